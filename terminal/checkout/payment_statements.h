#pragma once

#include "terminal/session/statement.h"

#include <span>

std::span<const Statement> paymentStatements();
