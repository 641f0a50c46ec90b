/*
 * Builds the storehouse popup from a chip list and turns taps on it into signals. The rules reach
 * it through window(), which shows or finds the popup and hands Init the list; Init rebuilds the
 * whole grid and adds a sale tile when the shop has an offer. A tapped cell disarms itself and
 * dispatches DropToFieldFromStorehouse, and the answer comes back as rearm() or DropAnimation().
 * When StorehouseCellAmountUpdatedSignal arrives, the popup reads the list from the game state
 * again.
 */
#include "board/view/storehouse_qarn_popup.hpp"

#include "board/rules/merge_signals.hpp"
#include "board/view/chip_hierarchy_popup.hpp"
#include "board/view/chip_sprites.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/shop_port.hpp"
#include "core/signals/shop_state_signals.hpp"
#include "core/signals/tutorial_signals.hpp"
#include "core/sound_system.hpp"
#include "core/tutorial_gates.hpp"
#include "core/tutorial_step_config.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn {

StorehouseQarnPopup* StorehouseQarnPopup::Show(bool onApplicationCanvas) {
    return BasePopup::Show(true, false, onApplicationCanvas ? TargetCanvases::AppCanvas : TargetCanvases::PopupsCanvas);
}

StorehouseQarnPopup* StorehouseQarnPopup::CurrentVisible() {
    // The current popup may be of another class; the component lookup then gives null, as for no
    // popup at all.
    auto* popup = eng::popups().current();
    return popup && popup->visible() ? popup->node().component<StorehouseQarnPopup>() : nullptr;
}

namespace {
// The storehouse window keeps no state of its own: the popup base finds the popup each time.
class StorehouseQarnWindow : public mergeSystem::StorehouseWindow {
public:
    void Show(bool onApplicationCanvas, const std::function<Chips()>& chips) override {
        // The list is asked for only once a popup is there, so it is as fresh as the cells it
        // fills.
        if (auto* popup = StorehouseQarnPopup::Show(onApplicationCanvas)) popup->Init(chips());
    }
    void refreshShown(const std::function<Chips()>& chips) override {
        if (auto* popup = StorehouseQarnPopup::CurrentVisible()) popup->Init(chips());
    }
    void DropAnimation(StorehouseCellQarn& cell) override { cell.DropAnimation(); }
};
}  // namespace

mergeSystem::StorehouseWindow& StorehouseQarnPopup::window() {
    static StorehouseQarnWindow window;
    return window;
}

void StorehouseQarnPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    grid_ = &eng::bindNode(node(), "Container/Grid");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
}

void StorehouseQarnPopup::onEnable() {
    BasePopup::onEnable();
    title_->setText(util::localizeOrSrc("label_Storehouse"));
    // A bought place shows at once; the list is read again, as a drop may be under way.
    listen<signals::StorehouseCellAmountUpdatedSignal>([this] { refreshFromSave(); });
    // The tutorial step that takes a chip out of the storehouse closes it a second after.
    listen<signals::TutorialStepCompletedSignal>([this](const tutorial::TutorialStepConfig* const& step) {
        auto* tutorial = AppInfo::conf() ? app::InjectService::Get<TutorialGates>() : nullptr;
        if (step && tutorial && step->textID == tutorial->GetChipFromInventoryStepID())
            startRoutine(hideAfterTutorial());
    });
}

eng::Task<> StorehouseQarnPopup::hideAfterTutorial() {
    co_await eng::delay(1.0f);
    // The player may have closed the popup during the second, so it is hidden only if still
    // visible.
    if (auto* popup = popUp(); popup && popup->visible()) Hide();
}

void StorehouseQarnPopup::refreshFromSave() {
    if (auto* gs = AppInfo::gameState()) Init(gs->getChipsInInventory());
}

void StorehouseQarnPopup::onDisable() {
    BasePopup::onDisable();
    signals::ShowStorehouseSignal::dispatch(false);  // the after-drop effects play on the board
    // A "board full" word raised over one of its cells goes with the storehouse.
    signals::HideTextHintMessageSignal::dispatch(true);
}

int StorehouseQarnPopup::cellCount() const { return static_cast<int>(grid_->children().size()); }

void StorehouseQarnPopup::Init(std::vector<db::orm::ChipInInventoryView> chips) {
    const auto* storehouse = AppInfo::GetBuiltStorehouse();
    auto* shop = app::InjectService::Get<ShopPort>();
    const int bought = shop ? shop->getCurrentCellsPurchasedCount() : 0;
    // No stored chip may be left without a cell: with capacity 6, 2 bought and 9 chips, max(6 + 2,
    // 9) gives 9 cells; with 3 chips it gives 8, five of them empty. A missing storehouse or shop
    // counts as 0.
    const int places =
        std::max<int>((storehouse ? storehouse->storehouseCapacity : 0) + bought, static_cast<int>(chips.size()));
    // Cells are destroyed at the end of the frame; the new ones come first in the grid's order.
    for (const auto& old : grid_->children()) {
        // Destruction waits, so the old cells are switched off now; otherwise they would show
        // beside the new ones for the rest of the frame.
        old->setActive(false);
        old->destroy();
    }
    for (int i = 0; i < places; ++i) {
        auto& n = eng::templates().instantiate("popups/storehouse_cell", *grid_);
        if (auto* cell = n.component<StorehouseCellQarn>())
            cell->setChip(i < static_cast<int>(chips.size()) ? std::optional(chips[static_cast<std::size_t>(i)])
                                                             : std::nullopt);
    }
    // No shop or no offer means no sale tile.
    if (const auto* offer = shop ? shop->GetStorehouseCellPurchaseAvailable() : nullptr) {
        auto& n = eng::templates().instantiate("popups/storehouse_buy_cell", *grid_);
        if (auto* buy = n.component<BuyStorehouseCell>()) buy->Init(*offer);
    }
}

void StorehouseCellQarn::load(const eng::Props&) {
    image_ = &eng::bindChild<eng::Image>(node(), "Chip");
    button_ = node().component<eng::Button>();
}

void StorehouseCellQarn::onEnable() {
    if (!button_) return;
    click_ = button_->onClick.connect([this] { onTap(); });
    longTap_ = button_->onLongTap.connect([this] {
        // The long tap asks for a chip but not for armed_, so the hierarchy opens even while a
        // drop is pending.
        if (chip_) ShowChipInfoPopup();
    });
}

void StorehouseCellQarn::onDisable() {
    click_ = {};
    longTap_ = {};
}

namespace {
// Held apart from the cell: the storehouse (and this cell) is rebuilt or gone by the time the
// hierarchy popup closes, and the storehouse must still come back.
struct BackToStorehouse {
    eng::Connection onHidden;
};
}  // namespace

void StorehouseCellQarn::ShowChipInfoPopup() {
    if (!chip_) return;
    SoundSystem::PlaySound("common_Click_Sound");
    // Copied before the other popup opens: nothing below reads the cell again.
    const std::string textID = chip_->textID;
    auto* hierarchy = ChipHierarchyPopup::Show();
    if (!hierarchy) return;
    hierarchy->Init(textID, static_cast<int>(db::propSO::ShopBlock::BlockType::OTHER));
    auto* popup = hierarchy->node().component<eng::Popup>();
    if (!popup) return;
    auto& back = eng::Context::current().service<BackToStorehouse>();
    // The one slot holds at most one pending return: a new long tap replaces the connection before
    // it. The callback captures nothing, so it does not need the cell to live.
    back.onHidden = popup->hideCompleted.connect([] {
        auto& slot = eng::Context::current().service<BackToStorehouse>();
        auto keep = std::move(slot.onHidden);  // once only; ends with this call
        signals::ShowStorehouseSignal::dispatch(true);
    });
}

void StorehouseCellQarn::setChip(std::optional<db::orm::ChipInInventoryView> chip) {
    chip_ = std::move(chip);
    armed_ = chip_.has_value();
    image_->node().setActive(armed_);
    // DropAnimation may have shrunk this image to 0, and a chip set afterwards would stay
    // invisible without the reset.
    image_->node().setScale(1.0f);
    if (chip_) image_->setSprite(ChipSprites::tileSprite(chip_->textID));
}

void StorehouseCellQarn::onTap() {
    if (!armed_ || !chip_) return;
    // Disarmed before the dispatch: a refusal may call rearm() while the signal is still being
    // handled, and disarming afterwards would undo it.
    armed_ = false;
    SoundSystem::PlaySound("common_Click_Sound");
    signals::DropToFieldFromStorehouse::dispatch(*chip_, this);
}

void StorehouseCellQarn::DropAnimation() {
    armed_ = false;
    // The handle turns null when the cell dies, so a cell rebuilt during the 0.8 seconds sends no
    // completion signal.
    auto self = eng::Handle<StorehouseCellQarn>(this);
    shrink_ = eng::tween::scale(image_->node(), 0.0f, 0.8f)
                  .setEase(eng::Ease::InBack)
                  .onComplete([self] {
                      if (self) signals::OnStorehouseDropCompleteSignal::dispatch();
                  })
                  .link(*this);
}

}  // namespace quorbel::qarn

namespace quorbel::qarn {

void BuyStorehouseCell::load(const eng::Props&) {
    priceText_ = &eng::bindChild<eng::Label>(node(), "Price");
    button_ = node().component<eng::Button>();
}

void BuyStorehouseCell::onEnable() {
    if (button_) click_ = button_->onClick.connect([this] { OnBuyButtonClicked(); });
    listen<signals::StorehouseCellAmountUpdatedSignal>([this] { renderPrice(); });
}

void BuyStorehouseCell::onDisable() { click_ = {}; }

void BuyStorehouseCell::Init(const db::StorehouseCellOffer& offer) {
    // Only the address is kept, so the offer must outlive the tile.
    data_ = &offer;
    renderPrice();
}

void BuyStorehouseCell::renderPrice() {
    auto* shop = app::InjectService::Get<ShopPort>();
    // Until Init has run data_ is null, and the label keeps its text.
    if (!data_ || !shop) return;
    const auto price = shop->storehouseCellPrice(*data_);
    // A price of 0 shows the localized label; a price of 50 shows "50".
    priceText_->setText(price == 0 ? util::localizeOrSrc(LABEL_FREE) : std::to_string(price));
}

void BuyStorehouseCell::OnBuyButtonClicked() {
    auto* shop = app::InjectService::Get<ShopPort>();
    if (!data_ || !shop) return;
    const bool bought = shop->buyStorehouseCell(*data_);
    // The result only picks the sound; the new place and price appear when
    // StorehouseCellAmountUpdatedSignal reaches the popup and this tile.
    SoundSystem::PlaySound(bought ? "common_SpeedUp_Sound" : "common_Click_Sound");
}

}  // namespace quorbel::qarn
