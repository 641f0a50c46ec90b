#pragma once
// The storehouse popup: one cell per storehouse place, the stored chips in them, oldest first.
// A tap on a chip asks the rules to put it on the board, a long tap shows its hierarchy (closing
// that brings the storehouse back), and the last tile sells the next place. A caller may rely on this: a cell
// takes one tap, then stays disarmed until the rules refuse the drop (board full) or the
// popup is filled again, so one stored chip never lands twice.

#include <vector>

#include "board/rules/storehouse_window.hpp"
#include "core/popups/base_popup.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/async/task.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::db {
struct StorehouseCellOffer;
}

namespace quorbel::qarn {

class StorehouseCellQarn;

class StorehouseQarnPopup : public ui::BasePopup<StorehouseQarnPopup> {
public:
    static constexpr std::string_view className = "StorehouseQarnPopup";
    static constexpr const char* POPUP_NAME = "StorehouseQarnPopup";

    /// Shows the popup, hiding the one shown now; on the application canvas when asked.
    static StorehouseQarnPopup* Show(bool onApplicationCanvas);
    /// The storehouse popup while it is the visible popup of the queue.
    static StorehouseQarnPopup* CurrentVisible();
    /// The storehouse window the rules open and fill, for the whole game.
    static mergeSystem::StorehouseWindow& window();

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    /// Fills the cells afresh: the chips in their places, the rest empty, then the next place
    /// for sale when there is one.
    void Init(std::vector<db::orm::ChipInInventoryView> chips);
    int cellCount() const;

private:
    void refreshFromSave();
    eng::Task<> hideAfterTutorial();

    eng::Node* grid_ = nullptr;
    eng::Label* title_ = nullptr;
};

/// One cell of the storehouse popup.
class StorehouseCellQarn : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    void setChip(std::optional<db::orm::ChipInInventoryView> chip);
    bool armed() const { return armed_; }
    /// The rules refused the drop: the chip stays and may be tapped again.
    void rearm() { armed_ = chip_.has_value(); }
    /// Shrinks the chip image away, then dispatches OnStorehouseDropCompleteSignal.
    void DropAnimation();

private:
    void onTap();
    void ShowChipInfoPopup();

    eng::Image* image_ = nullptr;
    eng::Button* button_ = nullptr;
    std::optional<db::orm::ChipInInventoryView> chip_;
    bool armed_ = false;
    eng::Connection click_, longTap_;
    eng::TweenHandle shrink_;
};

/// The last tile of the storehouse: the next place for sale and its price ("Free" the first time).
class BuyStorehouseCell : public eng::Component {
public:
    static constexpr const char* LABEL_FREE = "label_Free";

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    void Init(const db::StorehouseCellOffer& offer);
    void OnBuyButtonClicked();

private:
    void renderPrice();

    eng::Label* priceText_ = nullptr;
    eng::Button* button_ = nullptr;
    const db::StorehouseCellOffer* data_ = nullptr;
    eng::Connection click_;
};

}  // namespace quorbel::qarn
