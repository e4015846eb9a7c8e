#pragma once

#include "common/money/currency.h"
#include "terminal/session/store_values.h"

#include <QString>

// Amounts as the operator sees and types them: shortest general form.
QString amountText(Currency value);
