/*
 * Shows one message and keeps touches locked while it is up. Creation takes the lock, Setup picks
 * a text by shop block and hands it to SetupText, which raises the shared flag and makes the node
 * active. The animator's finish event or the node being disabled both lead through release, which
 * undoes lock and flag, and then to the destruction of the parent object.
 */
#include "core/hud/info_message_controller.hpp"

#include "core/popups/popup_signals.hpp"
#include "core/ui/localized_text.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::ui {

namespace {
struct MessageState {
    bool showing = false;
};
}  // namespace

bool InfoMessageController::IsShowing() { return eng::Context::current().service<MessageState>().showing; }
void InfoMessageController::setShowing(bool showing) {
    eng::Context::current().service<MessageState>().showing = showing;
}

void InfoMessageController::load(const eng::Props& props) {
    gemsLoc = props.get<std::string>("gemsLoc", gemsLoc);
    coinsLoc = props.get<std::string>("coinsLoc", coinsLoc);
    energyLoc = props.get<std::string>("energyLoc", energyLoc);
    eng::bindChild<LocalizedText>(node(), "Text");
}

void InfoMessageController::onCreate() {
    // Remembers that this message owes an unlock; release checks it so that lock and unlock stay
    // paired.
    holdsLock_ = true;
    signals::LockedTouchesSignal::dispatch();
    if (auto* animator = node().component<eng::Animator>())
        events_ = animator->listenEvents([this](const std::string& name) {
            if (name == "OnShowAnimationFinished") OnShowAnimationFinished();
        });
}

std::string InfoMessageController::GetResourceMessageTextIdByBlockShop(shop::BlockType block) const {
    switch (block) {
        case shop::BlockType::GEMS:
            return gemsLoc;
        case shop::BlockType::COINS:
            return coinsLoc;
        case shop::BlockType::ENERGY:
            return energyLoc;
        // Other blocks have no shortfall text and yield an empty key.
        default:
            return {};
    }
}

void InfoMessageController::Setup(shop::BlockType block, shop::InfoMessageType) {
    SetupText(GetResourceMessageTextIdByBlockShop(block));
}

void InfoMessageController::SetupText(const std::string& key) {
    setShowing(true);
    eng::bindChild<LocalizedText>(node(), "Text").setKey(key);
    // It is the parent that is moved to its anchor, the same object that is destroyed when the
    // message ends.
    if (auto* parent = node().parent())
        if (auto* rect = parent->component<eng::RectTransform>()) rect->setAnchoredPosition({0, 0});
    node().setActive(true);
}

void InfoMessageController::OnShowAnimationFinished() {
    // Comes before the destruction, so the release in onDisable then finds nothing left to do.
    release();
    if (auto* parent = node().parent())
        parent->destroy();
    else
        node().destroy();
}

void InfoMessageController::onDisable() {
    // A parent that goes first (the shop popup) must not leave the board without touches.
    release();
    // When the parent is already being destroyed it is left alone; when only this node is
    // disabled, the parent goes too.
    if (auto* parent = node().parent(); parent && !parent->destroyed()) parent->destroy();
}

void InfoMessageController::release() {
    if (!holdsLock_) return;
    // Cleared before the signal, so a listener that closes the message again cannot unlock twice.
    // The flag drops first as well, so listeners already see IsShowing as false.
    holdsLock_ = false;
    setShowing(false);
    signals::UnlockedTouchesSignal::dispatch();
}

}  // namespace quorbel::qarn::ui
