#include "terminal/sale/sale_statements.h"

const Statement kSaleItemsSelect{
    u"SaleItemsSelect",
    u"select * from  m_sales_t where saleid=:A",
    u"select * from m_sales_t where saleid=:A order by id",
};

std::span<const Statement> saleStatements()
{
    static const Statement all[] = {kSaleItemsSelect};
    return all;
}
