/*
 * Checks PartnerFilter against the seeded partners. Each case sets a search text and compares the
 * ids left in the filtered rows, which keep their source order.
 */
#include "picker_store.h"

#include "terminal/sale/pickers/partner_filter.h"
#include "terminal/sale/pickers/picker_lists.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(PartnerFilter, KeepsThePartnersWhoseCodeNameOrNumbersContainTheTextAsTyped)
{
    PickerStore store;
    const auto partners = loadTradingPartners(store.dm());
    PartnerFilter filter;
    filter.setSourceModel(partners.get());

    struct Case {
        QString text;
        QStringList ids;
    };
    // "139" keeps partner 1 through its telephone and mobile, and partner 4 through "555-0139".
    // "%" keeps only partner 3, whose name holds a real percent sign.
    const Case cases[] = {
        {u""_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}},
        {u"13"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {u"139"_s, {u"1"_s, u"4"_s}},
        {u"p00"_s, {u"1"_s, u"2"_s}},
        {u"kMART"_s, {u"3"_s}},
        {u"ABC"_s, {u"5"_s}},
        {u"小店"_s, {u"5"_s}},
        {u"8888"_s, {u"2"_s}},
        // Typed characters are never wildcards, quotes or filter syntax.
        {u"13%"_s, {u"3"_s}},
        {u"%"_s, {u"3"_s}},
        {u"5_0"_s, {}},
        {u"O'B"_s, {u"4"_s}},
        {u"' or '1'='1"_s, {}},
        // Initials are shown but not searched.
        {u"HLCS"_s, {}},
    };
    for (const Case &c : cases) {
        filter.setSearchText(c.text);
        EXPECT_EQ(filter.searchText(), c.text);
        QStringList ids;
        for (int row = 0; row < filter.rowCount(); ++row)
            ids << filter.index(row, 0).data().toString();
        EXPECT_EQ(ids, c.ids) << c.text.toStdString();
    }
}

}  // namespace
