#pragma once
// The card table's recharge: the time left and a skip for gems. The price is fixed when the popup
// opens (the remaining share of the reboot times the building's full skip price, rounded up); a
// building timer completing anywhere closes it. It opens only while time remains.

#include <cstdint>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "map/popups/map_popup.hpp"

namespace quorbel::qarn::db {
struct MiniGameBuilding;
}
namespace quorbel::qarn::db::orm {
struct QarnTimer;
}

namespace quorbel::qarn::map {

class MatchGameRechargePopup : public MapPopup<MatchGameRechargePopup> {
public:
    static constexpr const char* NAME = "MatchGameRechargePopup";
    static constexpr std::string_view className = NAME;
    static MatchGameRechargePopup* open(const db::MiniGameBuilding& building);
    /// ceil(remaining / duration * full price) in single precision; never below zero.
    static std::int32_t CalculatePrice(std::int32_t remaining, std::int32_t duration, std::int32_t fullPrice);

    void load(const eng::Props& props) override;
    void Init(const db::MiniGameBuilding& building);
    void OnClickSpeedUp();
    std::int32_t price() const { return price_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const db::MiniGameBuilding* building_ = nullptr;
    std::int32_t price_ = 0;
    bool clicked_ = false;
    eng::Handle<eng::Button> speedUp_;
    eng::Handle<eng::Label> timeLeft_, priceLabel_, hint_;
    eng::Connection speedClick_;
};

}  // namespace quorbel::qarn::map
