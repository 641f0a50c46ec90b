#pragma once
// Offered after an order is handed in: watching a rewarded advert pays the order's coins once
// more, flown from the popup's coins into the HUD. It reports "complete" once the advert button
// was used and "close" otherwise, when it goes. The piggy bank that the same coins brought to its
// minimum is an offer of its own: it keeps the screen until the player answers it, and the
// doubling waits its turn in the popup queue.

#include <string>

#include "core/popups/base_popup.hpp"
#include "engine/async/task.hpp"
#include "engine/fwd.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::db {
struct PlayerProfileDiff;
}

namespace quorbel::qarn::shop {

class DoubleCoinsPopup : public ui::BasePopup<DoubleCoinsPopup> {
public:
    static constexpr std::string_view className = "DoubleCoinsPopup";
    static constexpr const char* GPS_COMPLETE_STRING = "complete";
    static constexpr const char* GPS_CLOSE_STRING = "close";

    /// Offers to double the coins of an order just handed in; the popup, or nullptr when there is none.
    static DoubleCoinsPopup* Offer(const db::propSO::Task& order);

    void load(const eng::Props& props) override;
    void Init(const db::propSO::Task& order);
    void AdsButtonClickHandler();
    void PlayResourceFlightAnimation(const db::PlayerProfileDiff& change);
    const std::string& gpsAction() const { return gpsAction_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static eng::Task<> watch(eng::Handle<DoubleCoinsPopup> self);

    const db::propSO::Task* order_ = nullptr;
    std::string gpsAction_ = GPS_CLOSE_STRING;
    eng::Handle<eng::Button> adsButton_;
    eng::Handle<eng::Image> coinsImage_;
    eng::Handle<eng::Label> amount_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::shop
