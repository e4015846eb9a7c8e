/*
 * Collects SUM, COUNT, MIN, MAX and AVG figures for memos in report bands. Registration walks each
 * memo expression and keys a Slot by the pair of call node and band showing it, so the same
 * expression in two bands counts separately. The band engine feeds rows through collect and
 * restarts figures with afterShown and resetFor. value() is installed as the context's aggregate
 * source and finds its slot through currentBand_.
 */
#include "pagecast/engine/aggregates.h"

#include "pagecast/engine/memo_text.h"
#include "pagecast/expr/report_error.h"

namespace pagecast {

namespace {

// Numbers and dates compare as numbers, even against each other; anything else compares as text,
// so 9 < 10 but "10" < "9".
bool lessThan(const Value &a, const Value &b)
{
    if ((isNumber(a) || isDateTime(a)) && (isNumber(b) || isDateTime(b)))
        return toNumber(a) < toNumber(b);
    return toText(a) < toText(b);
}

}  // namespace

Aggregates::Aggregates(ReportContext &context) : context_(context)
{
    // Routes every aggregate call the context evaluates to value(); the destructor clears the
    // source, so this object must outlive any evaluation of those memos.
    context_.setAggregateSource([this](const Node &call) { return value(call); });
}

Aggregates::~Aggregates()
{
    context_.setAggregateSource({});
}

void Aggregates::registerBand(const Band &band, const Band *defaultDataBand,
                              const QHash<QString, const Band *> &bandsByName)
{
    for (const LayoutObject &object : band.objects) {
        const auto *memo = std::get_if<MemoObject>(&object);
        if (!memo || !memo->allowExpressions)
            continue;
        // Only the expression parts of memos that allow expressions can hold aggregate calls.
        for (const MemoPart &part : splitMemoText(memo->text, memo->openDelimiter, memo->closeDelimiter)) {
            if (!part.isExpression)
                continue;
            try {
                registerCalls(*context_.parsed(part.text), band, defaultDataBand, bandsByName);
            } catch (const ReportError &) {
                // A malformed expression fails when its band prints, not before.
            }
        }
    }
}

void Aggregates::registerCalls(const Node &node, const Band &container, const Band *defaultDataBand,
                               const QHash<QString, const Band *> &bandsByName)
{
    // Children first, so an aggregate nested inside another call's arguments gets its own slot.
    for (const auto &child : node.children)
        registerCalls(*child, container, defaultDataBand, bandsByName);
    if (node.kind != Node::Kind::Call || !isAggregateName(node.name))
        return;
    Slot slot;
    slot.function = node.name.toLower();
    const bool isCount = slot.function == u"count";
    // COUNT takes no value, so its band name comes first; SUM(x, Band, flags) has them second and
    // third.
    const std::size_t bandArgument = isCount ? 0 : 1;
    if (!isCount && !node.children.empty())
        slot.argument = node.children[0].get();
    slot.dataBand = defaultDataBand;
    // A band name that is unknown, or an argument that is not an identifier, leaves the default
    // data band.
    if (node.children.size() > bandArgument && node.children[bandArgument]->kind == Node::Kind::Identifier) {
        if (const Band *named = bandsByName.value(node.children[bandArgument]->name.toLower()))
            slot.dataBand = named;
    }
    if (node.children.size() > bandArgument + 1 && node.children[bandArgument + 1]->kind == Node::Kind::Literal)
        slot.runningTotal = (toInteger(node.children[bandArgument + 1]->literal) & 2) != 0;
    // try_emplace keeps the first slot for a key, so registering a band again does not clear its
    // figures.
    slots_.try_emplace({&node, &container}, slot);
}

void Aggregates::collect(const Band &dataBand, const Band *onlyFor)
{
    const Band *previous = currentBand_;
    currentBand_ = &dataBand;
    // Without onlyFor, slots filled by a read-ahead are skipped so rows they already hold are not
    // counted twice; with it, only slots shown in that band take the row and are marked as read
    // ahead.
    for (auto &[key, slot] : slots_) {
        if (slot.dataBand != &dataBand || (onlyFor ? key.second != onlyFor : slot.readAhead))
            continue;
        slot.readAhead = onlyFor != nullptr;
        // COUNT and AVG include rows whose argument is null, which SUM, MIN and MAX leave out: AVG
        // over 10, null and 20 gives 30 / 3 = 10.
        ++slot.count;
        if (!slot.argument)
            continue;
        const Value value = evaluate(*slot.argument, context_);
        if (isNull(value))
            continue;
        if (slot.function == u"min" || slot.function == u"max") {
            if (!slot.min || lessThan(value, *slot.min))
                slot.min = value;
            if (!slot.max || lessThan(*slot.max, value))
                slot.max = value;
        } else {
            slot.sum += toNumber(value);
        }
    }
    currentBand_ = previous;
}

void Aggregates::afterShown(const Band &container)
{
    for (auto &[key, slot] : slots_) {
        // Running totals go on across prints, and read-ahead figures stay for a header reprinted
        // on a later page.
        if (key.second == &container && !slot.runningTotal && !slot.readAhead)
            reset(slot);
    }
}

void Aggregates::resetFor(const Band &container)
{
    for (auto &[key, slot] : slots_) {
        if (key.second == &container)
            reset(slot);
    }
}

bool Aggregates::showsIn(const Band &container) const
{
    return std::any_of(slots_.cbegin(), slots_.cend(), [&container](const auto &entry) { return entry.first.second == &container; });
}

void Aggregates::reset(Slot &slot)
{
    slot.readAhead = false;
    slot.sum = 0;
    slot.count = 0;
    slot.min.reset();
    slot.max.reset();
}

Value Aggregates::value(const Node &call) const
{
    // The same expression text in two bands gives two slots; the band being laid out picks one.
    // AVG over no rows gives 0.0, MIN and MAX with no values give 0, and SUM returns the double
    // total.
    const auto found = slots_.find({&call, currentBand_});
    if (found == slots_.end())
        throw ReportError(QStringLiteral("Exception"), QStringLiteral("%1 is allowed only in a memo of a band").arg(call.name));
    const Slot &slot = found->second;
    if (slot.function == u"count")
        return slot.count;
    if (slot.function == u"avg")
        return slot.count == 0 ? 0.0 : slot.sum / static_cast<double>(slot.count);
    if (slot.function == u"min")
        return slot.min.value_or(Value(qint64(0)));
    if (slot.function == u"max")
        return slot.max.value_or(Value(qint64(0)));
    return slot.sum;
}

}  // namespace pagecast
