/*
 * Formats a money amount via its double in the shortest general number form.
 */
#include "terminal/shift/shift_values.h"

#include "common/money/number_format.h"

QString amountText(Currency value)
{
    return formatGeneral(value.toDouble());
}
