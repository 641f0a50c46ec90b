#pragma once
// Moved to core, below the board's popups that show the shop's offers.
#include "core/shop_offer_data.hpp"
