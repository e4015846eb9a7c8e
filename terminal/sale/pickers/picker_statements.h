#pragma once

#include "terminal/session/statement.h"

#include <span>

// The store's items (piece rows, "否") and cases (case rows, "是") whose code, barcode or
// initials are like :c, in store :e; identical rows once.
extern const Statement kItemPickerSearch;
// Every trading partner, read once for the partner picker.
extern const Statement kPartnerPickerList;

std::span<const Statement> pickerStatements();
