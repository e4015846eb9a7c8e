#pragma once

#include "terminal/session/statement.h"

#include <span>

// Machines waiting for approval.
extern const Statement kFreePosCount;
extern const Statement kFreePosInsert;
// The approved terminal and its store.
extern const Statement kPosListEnrol;
extern const Statement kPosListContext;
extern const Statement kMacProfile;
// Operators.
extern const Statement kOperatorLookup;
extern const Statement kOperatorPermissions;
extern const Statement kOperatorPasswordUpdate;

std::span<const Statement> identityStatements();
