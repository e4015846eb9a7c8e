/*
 * Builds the dispatch table of the ticketprint58 methods: each id, its name and its typed
 * parameters. The table gives names to ids, and it checks and converts incoming arguments, before
 * TicketprintObject picks arguments out by position.
 */
#include "printclient/component/ticketprint_members.h"

namespace ticketprint {

namespace {

using com::Param;
using com::ParamType;

constexpr ParamType kLong = ParamType::Long;
constexpr ParamType kText = ParamType::Text;

// Pairs a parameter name with the type its argument is converted to.
Param p(const char *name, ParamType type)
{
    return {QLatin1StringView(name), type};
}

}  // namespace

const com::MemberTable &ticketprintMembers()
{
    // Built once, on the first call. A function-local static is initialised only once, even when
    // threads race. The order of each parameter list fixes both the parameter's position, which
    // idsOfNames answers, and the argument index that TicketprintObject::call reads.
    static const com::MemberTable table({
        {kLinewrite, QLatin1StringView("linewrite"), {p("str", kText)}},
        {kSetuppage, QLatin1StringView("setuppage"), {p("width", kLong), p("height", kLong)}},
        {kStartprint, QLatin1StringView("startprint"), {}},
        {kNewpage, QLatin1StringView("newpage"), {}},
        {kEndprint, QLatin1StringView("endprint"), {}},
        {kLt, QLatin1StringView("lt"),
         {p("Startx", kLong), p("Starty", kLong), p("endx", kLong), p("endy", kLong),
          p("linestyle", kLong), p("linewidth", kLong)}},
        {kInitprinter, QLatin1StringView("initprinter"),
         {p("custpaper", ParamType::Boolean), p("orient", kLong), p("width", kLong),
          p("height", kLong)}},
        {kSetfont, QLatin1StringView("setfont"),
         {p("fontname", kText), p("fontsize", kLong), p("fontcolor", kLong), p("fontth", kLong)}},
        {kWr, QLatin1StringView("wr"), {p("x", kLong), p("y", kLong), p("text", kText)}},
        {kWw, QLatin1StringView("ww"),
         {p("x", kLong), p("y", kLong), p("x1", kLong), p("y1", kLong), p("text", kText),
          p("ha", kLong), p("wa", kLong)}},
        {kTa, QLatin1StringView("ta"),
         {p("x1", kLong), p("y1", kLong), p("x2", kLong), p("y2", kLong), p("w", kLong),
          p("s", kLong)}},
        {kGr, QLatin1StringView("gr"),
         {p("x1", kLong), p("y1", kLong), p("x2", kLong), p("y2", kLong), p("rows", kLong),
          p("cols", kLong), p("colsw", kText), p("w", kLong), p("s", kLong)}},
        {kDg, QLatin1StringView("dg"),
         {p("url", kText), p("x", kLong), p("y", kLong), p("debug", kLong)}},
    });
    return table;
}

}  // namespace ticketprint
