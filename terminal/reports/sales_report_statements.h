#pragma once

#include "terminal/session/statement.h"

#include <span>

// The sales detail and summary windows: the store's shift plan for the shift list, the
// terminal's lines of one shift and day, and the shift document's item totals.
extern const Statement kReportShiftList;
extern const Statement kSalesDetailRows;
extern const Statement kReportShiftDocument;
extern const Statement kShiftSalesByItem;
extern const Statement kShiftReturnsByItem;

std::span<const Statement> salesReportStatements();
