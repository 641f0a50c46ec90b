#pragma once
// The top HUD panel: the three resource counters, the shop button with its badge and the parent
// of the missing-resource message; the one place that opens the shop or the energy popup at a
// block. A caller may rely on this: every refresh and every arrival of a flight shows, on all
// three counters, the profile minus the changes still queued on that counter (and, for coins,
// minus coins granted without a flight until the next arrival), so a number never runs ahead of
// its flights nor counts an arrival twice, and once the flights are done it shows the save. A save
// swapped in during play is shown as it is, without the old save's flights.

#include "core/hud/coins_widget.hpp"
#include "core/hud/energy_widget.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/hud/shop_cart_button.hpp"
#include "core/signals/shop_state_signals.hpp"
#include "engine/anim/tween.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn {

class ChapterWidget;

class TopPanelMB : public eng::Component {
public:
    using BlockType = shop::BlockType;

    void load(const eng::Props& props) override;

    EnergyWidget& GetEnergyWidget() const { return *energyWidget; }
    CoinsWidget& GetCoinsWidget() const { return *coinsWidget; }
    GemsWidget& GetGemsWidget() const { return *gemsWidget; }
    ChapterWidget* GetChapterWidget() const { return chapterWidget.get(); }
    eng::Node* InfoMessageParentTransform() const { return infoMessageParentTransform.get(); }

    void InitialPanelSetup(db::GameState& gs) { SetupIndicators(gs); }
    void SetupIndicators(db::GameState& gs);
    /// Each sets its counter to the profile less its queued changes when any are queued, and
    /// answers whether it did; the value set is kept in `_currentValue…` (0: not tracking).
    bool TryToSetEnergyBeforeQueue(db::GameState& gs);
    bool TryToSetCoinsBeforeQueue(db::GameState& gs);
    bool TryToSetGemsBeforeQueue(db::GameState& gs);
    void ShowEnergyPopup(bool clickedOnEnergyWidget);
    void ShowShop(BlockType targetBlockType, bool fromKickGenerator);
    void ShowShopRoutineByTargetBlock(BlockType targetBlockType, bool fromKickGenerator) {
        ShowShop(targetBlockType, fromKickGenerator);
    }
    void SetCartButtonActive(bool isActive);
    /// The not-enough message under `parent`, then the shop at `block`. A message for the open
    /// shop stands at `position`'s height, centred on its parent; the others where their
    /// template puts them.
    void ShowShopWithMessageAtPosition(BlockType block, glm::vec3 position, shop::InfoMessageType type,
                                       eng::Node* parent);
    bool cartBadgeShown() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int coinsWithoutFlight() const;
    void onVisualisationFinished(const db::PlayerProfileDiff& diff, const signals::gamestate::VisualisationInfo& info);
    void onShowShop(BlockType block);
    void onCartClick();
    eng::Task<> cartClickRoutine();
    /// The cart tapped before the shop is taught: the message line says when it opens.
    void showCartLockedMessage();
    static constexpr const char* kShopLockedText = "label_ShopOpensLater";
    eng::Task<> messageRoutine(BlockType block, glm::vec3 position, shop::InfoMessageType type,
                               eng::Handle<eng::Node> parent);

    eng::Handle<EnergyWidget> energyWidget;
    eng::Handle<CoinsWidget> coinsWidget;
    eng::Handle<GemsWidget> gemsWidget;
    eng::Handle<eng::Button> _cartBtn;
    eng::Handle<eng::Animator> _cartBtnOSDAnimator;
    eng::Handle<ShopCartButton> shopCartButton;
    eng::Handle<ChapterWidget> chapterWidget;
    eng::Handle<eng::Node> infoMessageParentTransform;
    std::string infoMessageTemplate = "hud/info_message";
    std::int32_t _currentValueCoins = 0, _currentValueGems = 0, _currentValueEnergy = 0;
    eng::Tween cartFade_;
    eng::Connection cartClick_;
};

}  // namespace quorbel::qarn
