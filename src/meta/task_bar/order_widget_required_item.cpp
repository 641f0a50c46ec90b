/*
 * Runs one chip slot of an order cell: the chip's picture, its tap for chip info and its mark. The
 * order cell sets the slot up with a chip id, shows it, and then feeds the result of MarkOf into
 * SetColorImage, which stores the mark and lights the matching node. MarkOf works from the id
 * alone, reading the board's chip count first and the shop's offers second.
 */
#include "meta/task_bar/order_widget_required_item.hpp"

#include "board/view/chip_sprites.hpp"
#include "board/view/show_chip_info_on_click.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/shop_port.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/order_collect_resource_widget.hpp"

namespace quorbel::qarn::mg {
namespace {

/// Whether the shop's sale may be pointed at; asked once a frame however many slots are empty
/// (the answer lives in the save and changes once in a game).
bool saleMayShow() {
    struct Memo {
        std::uint64_t frame = 0;
        bool known = false, value = false;
    };
    // The memo is a service of the engine context, so the slots share it. The known flag tells a
    // memo never filled from one filled in frame 0.
    auto& memo = eng::Context::current().service<Memo>();
    const auto frame = eng::Context::current().clock.frameCount();
    if (!memo.known || memo.frame != frame) memo = {frame, true, AppInfo::GetIsShopTutorialStepCompleted()};
    return memo.value;
}

}  // namespace

void OrderWidgetRequiredItem::load(const eng::Props&) {
    // Both components may be absent, so each use checks for null; the three bound nodes are used
    // unchecked.
    itemImage = node().component<eng::Image>();
    chipInfoWidget = node().component<ShowChipInfoOnClick>();
    readyToCompleteColorGO = &eng::bindNode(node(), "ReadyColor");
    needForOrderColorGO = &eng::bindNode(node(), "NeedColor");
    saleLabelGO = &eng::bindNode(node(), "SaleLabel");
}

void OrderWidgetRequiredItem::SetupRequiredItem(const std::string& textId) {
    itemTextId = textId;
    if (itemImage) itemImage->setSprite(ChipSprites::tileSprite(textId));
    SetupChipInfoClickable(textId);
}

void OrderWidgetRequiredItem::SetupChipInfoClickable(const std::string& chipTextID) {
    if (chipInfoWidget) chipInfoWidget->SetChipTextID(chipTextID);
}

void OrderWidgetRequiredItem::Show() { node().setActive(true); }
void OrderWidgetRequiredItem::Hide() { node().setActive(false); }
// Asks for the slot's own switch and not its parents', so a slot in a hidden bar still counts
// towards its order.
bool OrderWidgetRequiredItem::isShown() const { return node().activeSelf(); }

void OrderWidgetRequiredItem::SetItemInteractable(bool interactable) {
    if (chipInfoWidget) chipInfoWidget->SetButtonInteractable(interactable);
}

bool OrderWidgetRequiredItem::isItemInteractable() const { return chipInfoWidget && chipInfoWidget->isInteractable(); }

void OrderWidgetRequiredItem::ResetAllColors() {
    readyToCompleteColorGO->setActive(false);
    needForOrderColorGO->setActive(false);
    saleLabelGO->setActive(false);
}

void OrderWidgetRequiredItem::SetColorImage(ChipStateMark mark) {
    currentState = mark;
    ResetAllColors();
    // Needed and ready light the same node, so the two differ only in currentState. Empty lights
    // none.
    if (mark == ChipStateMark::NeededForTask || mark == ChipStateMark::ReadyToComplete)
        needForOrderColorGO->setActive(true);
    else if (mark == ChipStateMark::OnSale)
        saleLabelGO->setActive(true);
}

OrderCollectResourceWidget* OrderWidgetRequiredItem::collectResWidget() const {
    return node().component<OrderCollectResourceWidget>();
}

// The board wins over the shop: a chip that is both on the board and on sale gives NeededForTask.
ChipStateMark OrderWidgetRequiredItem::MarkOf(const std::string& chipTextID) {
    auto* conf = AppInfo::conf();
    // Counted against none but the board: a slot is marked as soon as one such chip is there.
    if (conf && conf->metaSystem && conf->metaSystem->tasksSystem().AccessibleChipCount(chipTextID) > 0)
        return ChipStateMark::NeededForTask;
    // The first offer for the chip decides, even when sold out: it then gives Empty and later
    // offers are not looked at.
    if (auto* shop = app::InjectService::Get<ShopPort>(); shop && saleMayShow())
        for (const auto& offer : shop->GetActiveFlashSaleOffersList())
            if (offer && offer->conf && offer->conf->chipTextID == chipTextID)
                return offer->hasSomeToBuy() ? ChipStateMark::OnSale : ChipStateMark::Empty;
    return ChipStateMark::Empty;
}

}  // namespace quorbel::qarn::mg
