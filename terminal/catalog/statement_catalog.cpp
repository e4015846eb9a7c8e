/*
 * Gathers the statements of every terminal module into one list, in the module order of the loop
 * below.
 */
#include "terminal/catalog/statement_catalog.h"

#include "terminal/checkout/commit_statements.h"
#include "terminal/checkout/payment_statements.h"
#include "terminal/identity/identity_statements.h"
#include "terminal/members/member_statements.h"
#include "terminal/sale/held/held_statements.h"
#include "terminal/sale/lookup_statements.h"
#include "terminal/printing/receipts/receipt_statements.h"
#include "terminal/reports/sales_report_statements.h"
#include "terminal/returns/return_statements.h"
#include "terminal/sale/pickers/picker_statements.h"
#include "terminal/sale/sale_statements.h"
#include "terminal/shift/shift_statements.h"
#include "terminal/shift/slips/shift_slips_statements.h"

#include <span>

std::vector<Statement> everyStatement()
{
    // The sales report statements bring the detail window's table function, whose two forms
    // (kFinacMdsaleDetialTsql and the embedded SQL) the schema folder keeps.
    std::vector<Statement> all;
    // Each module returns a span over its own static array, and the elements are copied into the
    // result. A module left out of this list is never seen by the catalog checks or the JSON tool
    // that read everyStatement.
    for (const std::span<const Statement> module :
         {identityStatements(), memberStatements(), lookupStatements(), pickerStatements(),
          saleStatements(), heldSalesStatements(), paymentStatements(), commitStatements(),
          returnStatements(), receiptStatements(), shiftStatements(), shiftSlipsStatements(),
          salesReportStatements()})
        all.insert(all.end(), module.begin(), module.end());
    return all;
}
