#pragma once
// One chip of a bundle with its amount, as the special offer shows it: a resource (coins, gems,
// energy) of the first level shows its pack picture, infinite energy its own sign and the hours
// it lasts, any other chip its tile picture. Only one of the three pictures is on show.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::shop {

class OfferWidget : public eng::Component {
public:
    static constexpr const char* LABEL_HOUR = "label_HourFullTitle";
    static constexpr const char* LABEL_HOURS = "label_HoursFullTitle";

    void load(const eng::Props& props) override;
    void Init(const std::string& chipTextID, int amount);

    /// The text for `amount` of `chipTextID`: hours for infinite energy, else the number.
    static std::string amountText(const std::string& chipTextID, int amount);

private:
    eng::Handle<eng::Label> amountLabel_;
    eng::Handle<eng::Image> chipImage_, resourceImage_, infinityResourceImage_;
};

/// The pack picture of a first-level resource chip (coins, gems, energy); empty for any other.
std::string resourceOfferSprite(const std::string& chipTextID);
/// The chip's picture on the board.
std::string chipTileSprite(const std::string& chipTextID);
/// The id names an infinite-energy grant.
bool isInfinityEnergyOffer(const std::string& chipTextID);

}  // namespace quorbel::qarn::shop
