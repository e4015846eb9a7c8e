#include "terminal/sale/item_lookup.h"

#include <gtest/gtest.h>
