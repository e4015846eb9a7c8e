#include "terminal/sale/item_lookup.h"
