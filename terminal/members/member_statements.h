/*
 * Declares the member statements used by lookup and registration, and memberStatements, which
 * lists them together.
 */
#pragma once

#include "terminal/session/statement.h"

#include <span>

// Member lookup and registration.
extern const Statement kFindMember;
extern const Statement kReadMemberCheckTime;
extern const Statement kCountMembersWithNumber;
extern const Statement kInsertMember;

std::span<const Statement> memberStatements();
