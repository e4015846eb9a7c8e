/*
 * Defines the two picker statements, each as a name followed by two SQL texts, which are identical
 * here, and lists both for pickerStatements.
 */
#include "terminal/sale/pickers/picker_statements.h"

// The first select gives case rows (case barcode, case unit, case price, literal '是'), matched on
// case barcode or initials. The second gives piece rows (barcode, piece unit, price, '否'), matched
// on code, barcode or initials. Both keep only goods with goods_stop 0 that are priced in store
// :e. The union's column names come from the first select.
const Statement kItemPickerSearch{
    u"ItemPickerSearch",
    u"select goods_name,goods_bigbar barcode ,goods_unit2,bprice,'是' isbig from m_goods a,"
    u"goods b  where a.goods_id = b.id and b.goods_stop=0  and "
    u"( b.goods_bigbar like :c  or b.goods_letter like :c ) and a.macid=:e "
    u"union "
    u"select goods_name,goods_bar barcode ,goods_unit1,price ,'否' isbig from m_goods a,"
    u"goods b  where a.goods_id = b.id and b.goods_stop=0  and "
    u"(goods_code like :c or goods_bar like  :c  or b.goods_letter like :c )and a.macid=:e",
    u"select goods_name,goods_bigbar barcode ,goods_unit2,bprice,'是' isbig from m_goods a,"
    u"goods b  where a.goods_id = b.id and b.goods_stop=0  and "
    u"( b.goods_bigbar like :c  or b.goods_letter like :c ) and a.macid=:e "
    u"union "
    u"select goods_name,goods_bar barcode ,goods_unit1,price ,'否' isbig from m_goods a,"
    u"goods b  where a.goods_id = b.id and b.goods_stop=0  and "
    u"(goods_code like :c or goods_bar like  :c  or b.goods_letter like :c )and a.macid=:e",
};

const Statement kPartnerPickerList{
    u"PartnerPickerList",
    u"select id,contacts_code,contacts_name,contacts_letter,contacts_tel"
    u",contacts_shouji from contacts",
    u"select id,contacts_code,contacts_name,contacts_letter,contacts_tel"
    u",contacts_shouji from contacts",
};

std::span<const Statement> pickerStatements()
{
    // Built once, on the first call; the returned span points at this static array for the rest of
    // the program.
    static const Statement all[] = {kItemPickerSearch, kPartnerPickerList};
    return all;
}
