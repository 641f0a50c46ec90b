#pragma once
// What the shop tells the tutorial's step conditions: a purchase was tried, the starter pack was
// shown. Nothing in the shop waits for them, though its scroller hears the purchase too.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// The tutorial hears of every purchase attempt, by offer name.
struct OfferWasBoughtTutorialSignal : eng::Signal<OfferWasBoughtTutorialSignal, std::string> {};
struct StarterPackWasShownTutorialSignal : eng::Signal<StarterPackWasShownTutorialSignal> {};

}  // namespace quorbel::qarn::signals
