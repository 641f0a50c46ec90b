#pragma once
// The floating "not enough coins/gems/energy" message shown for a moment before the shop opens.
// A caller may rely on this: touches stay locked and IsShowing stays set from its creation until
// its show animation ends, or until it goes for any other reason (its parent closing included);
// either way the lock is released once and the message's whole object is destroyed.

#include <string>

#include "core/hud/hud_signals.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class InfoMessageController : public eng::Component {
public:
    /// A message is up (per game context).
    static bool IsShowing();
    std::string gemsLoc = "label_NotEnoughGems", coinsLoc = "label_NotEnoughCoins", energyLoc = "label_NotEnoughEnergy";

    void load(const eng::Props& props) override;
    void Setup(shop::BlockType targetBlockType, shop::InfoMessageType type);
    /// Shows the message with the text of `key` in place of a shortfall's.
    void SetupText(const std::string& key);
    std::string GetResourceMessageTextIdByBlockShop(shop::BlockType block) const;
    void OnShowAnimationFinished();

protected:
    void onCreate() override;
    void onDisable() override;

private:
    void release();
    static void setShowing(bool showing);
    bool holdsLock_ = false;
    eng::Connection events_;
};

}  // namespace quorbel::qarn::ui
