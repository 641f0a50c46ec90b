/*
 * Runs an idol on the map: two icons tell whether the player's artifacts cover its price, a click
 * opens the popup, and a confirmed exchange plays an animation. That animation goes from
 * StartExchangeAnimation through a camera move to PlayExchangeEffect and a flying chip, and ends
 * in FinishExchangeAnimation. exchanging_ spans the whole run and holds back clicks and icon
 * swaps, while touchesLocked_ covers only the part from the effect on. iconsSerial_ cancels icon
 * swaps that a later change has overtaken.
 */
#include "map/idols/idol_building_view.hpp"

#include <any>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/hud/bottom_panel_mb.hpp"
#include "core/hud/flying_element.hpp"
#include "core/sound_system.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "map/idols/idol_icon_view.hpp"
#include "map/idols/idol_popup.hpp"
#include "map/map.hpp"
#include "map/map_signals.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {

// The class tag is checked before the cast, so no building or one of another class gives nullptr;
// the other methods use that as their test.
const db::IdolBuilding* IdolBuildingView::idol() const {
    return building_ && building_->cls == db::BaseBuilding::Class::IdolBuilding
               ? static_cast<const db::IdolBuilding*>(building_)
               : nullptr;
}

void IdolBuildingView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BuildingView::Init(config, building);
    // Each icon is built once; a later Init finds it through its handle and only refreshes it.
    if (!priceIcon_) {
        auto& icon = addIcon("ArtifactIcon", "sprites/ui/icons/artifact", IdolIconView::ICON_SIZE);
        priceIcon_ = &icon.addComponent<IdolIconView>();
        priceIcon_->Build(IdolIconView::Kind::Price);
    }
    if (!exchangeIcon_) {
        auto& icon = addIcon("ExchangeIcon", "sprites/ui/icons/gift", IdolIconView::ICON_SIZE * 1.1f);
        icon.addComponent<tutorial::TutorialMarkedUIElement>();
        exchangeIcon_ = &icon.addComponent<IdolIconView>();
        exchangeIcon_->Build(IdolIconView::Kind::Exchange);
    }
    RefreshIcons();
}

void IdolBuildingView::onCreate() {
    // The artifact count can change while the map is hidden: the icons follow it all the time.
    forLife_.push_back(signals::RequestPlayerProfileChangeSignal::connect([this](const db::PlayerProfileDiff& d, bool) {
        // Profile changes that leave the artifacts alone are ignored.
        if (d.artifacts == 0 || !idol()) return;
        for (auto* icon : {priceIcon_.get(), exchangeIcon_.get()})
            if (icon) icon->RefreshPrice();
        // During an exchange only the price is refreshed; the choice of icon waits for
        // FinishExchangeAnimation.
        if (AppInfo::GetFirstTimeOrderIsCompleted() && !exchanging_) RefreshIcons();
    }));
    // The first time order completed wakes the idols up.
    forLife_.push_back(signals::TimeOrderCompletedSignal::connect([this](const db::propSO::Task*) {
        if (!exchanging_) RefreshIcons();
    }));
}

void IdolBuildingView::onEnable() {
    BuildingView::onEnable();
    listen<signals::ExchangeArtifactsFromIdolSignal>([this](const db::IdolBuilding* i) {
        // The signal reaches every enabled idol view, so the id picks out the one that was
        // exchanged.
        if (i && idol() && i->textID == idol()->textID) StartExchangeAnimation();
    });
    listen<signals::MetaActionStart>([this](mg::MetaActionType type, const std::any& data) {
        if (type != mg::MetaActionType::MOVE_CAMERA_TO_TASK || !listenToMetaActionFinish_) return;
        const auto* step = std::any_cast<MapCameraConfig>(&data);
        // Other camera moves use the same action type; the target position tells this exchange's
        // move from them.
        if (!step || step->Position != exchangeCameraTo_) return;
        const auto* running = mg::MetaActionsSystem::CurrentAction();
        const auto* runningStep = running ? std::any_cast<MapCameraConfig>(&running->Data) : nullptr;
        if (running && running->Type() == mg::MetaActionType::MOVE_CAMERA_TO_TASK && runningStep &&
            runningStep->Position == exchangeCameraTo_) {
            // From here on the action's id identifies the move, which the finish handler needs
            // because its signal carries only a type.
            ownCameraMove_ = running->id;
            return;
        }
        // The move ended while it was being started, before this view heard of it: the camera
        // is at the idol already.
        listenToMetaActionFinish_ = false;
        ownCameraMove_.reset();
        PlayExchangeEffect();
    });
    listen<signals::MetaActionFinish>([this](mg::MetaActionType type) {
        // Without an id the own move has not started yet, so this end belongs to another one.
        if (type != mg::MetaActionType::MOVE_CAMERA_TO_TASK || !listenToMetaActionFinish_ || !ownCameraMove_) return;
        // The queue hears an end first and starts the next action at once, so an earlier step's
        // end reaches this view while its own move is already the running one.
        const auto* running = mg::MetaActionsSystem::CurrentAction();
        if (running && running->id == *ownCameraMove_) return;
        // Only the camera move this exchange queued plays the effect, once.
        listenToMetaActionFinish_ = false;
        ownCameraMove_.reset();
        PlayExchangeEffect();
    });
    // Every enable starts with no exchange pending.
    exchanging_ = false;
    listenToMetaActionFinish_ = false;
    ownCameraMove_.reset();
}

bool IdolBuildingView::GetIsAbleToExchange() const {
    auto* gs = AppInfo::gameState();
    return idol() && gs && gs->artifacts() >= idol()->artifactPriceCount;
}

void IdolBuildingView::RefreshIcons() {
    auto* price = priceIcon_.get();
    auto* exchange = exchangeIcon_.get();
    if (!idol() || !price || !exchange) return;
    price->Init(*idol(), *this);
    exchange->Init(*idol(), *this);
    // Until the first time order is completed the icons are initialised but neither is brought up
    // here.
    if (!AppInfo::GetFirstTimeOrderIsCompleted()) return;
    // The icon that should show stays; the other one shrinks away before this one pops up.
    auto& wanted = GetIsAbleToExchange() ? *exchange : *price;
    // With a price of 5, 5 artifacts want the exchange icon and 4 the price icon; the other is
    // whichever is left.
    auto& other = &wanted == exchange ? *price : *exchange;
    if (other.node().activeSelf()) {
        SwapIcons(other, wanted);
    } else if (!wanted.node().activeSelf()) {
        // Neither icon is up, so there is no hide to wait for; the new serial also voids a swap
        // still pending.
        ++iconsSerial_;
        other.Hide("", "", nullptr);
        wanted.Show("show", ICON_SHOW_SOUND, nullptr);
    }
}

void IdolBuildingView::SwapIcons(IdolIconView& from, IdolIconView& to) {
    // The callback keeps its own number. If a swap takes 7 and another change raises the counter
    // to 8 before the hide ends, the first callback finds 7 against 8 and shows nothing.
    const unsigned serial = ++iconsSerial_;
    eng::Handle<IdolBuildingView> self(this);
    eng::Handle<IdolIconView> next(&to);
    from.Hide("hide", ICON_HIDE_SOUND, [self, next, serial] {
        auto* view = self.get();
        auto* icon = next.get();
        if (view && icon && view->iconsSerial_ == serial && !view->exchanging_)
            icon->Show("show", ICON_SHOW_SOUND, nullptr);
    });
}

void IdolBuildingView::HideIcons() {
    // Raising the serial keeps a hide that ends later from bringing an icon back.
    ++iconsSerial_;
    for (auto* icon : {priceIcon_.get(), exchangeIcon_.get()})
        if (icon) icon->node().setActive(false);
}

void IdolBuildingView::OnBuildingClicked() {
    if (!idol() || exchanging_) return;
    if (AppInfo::getIsMarkedElementInteractionBlocked(idol()->name) || !AppInfo::GetFirstTimeOrderIsCompleted()) return;
    // The tutorial mark sits on the exchange icon, so a click on the building is passed on to it.
    if (auto* icon = exchangeIcon_.get())
        if (auto* mark = icon->node().component<tutorial::TutorialMarkedUIElement>()) mark->OnButtonClickHandler();
    if (auto* sound = AppInfo::soundSystem()) sound->playSfx("common_Click_Sound");
    IdolPopup::open(*idol());
}

void IdolBuildingView::StartExchangeAnimation() {
    // Set before the icons go, so that signals arriving from now on cannot swap them back in.
    exchanging_ = true;
    HideIcons();
    auto* map = node().componentInParent<Map>();
    MapCameraConfig step;
    step.Enabled = true;
    step.NeedChangePos = true;
    step.Position = node().worldPosition();
    step.NeedChangeZoom = true;
    step.Zoom = 2;
    step.Duration = 1;
    // The camera move waits its turn in the meta queue behind earlier effects.
    if (mg::MetaActionsSystem::instance()) {
        // The flag and the target are set before queueing, because the move may start, or even
        // end, within that call and the handlers compare against them.
        listenToMetaActionFinish_ = true;
        ownCameraMove_.reset();
        exchangeCameraTo_ = step.Position;
        mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::MOVE_CAMERA_TO_TASK, step);
        return;
    }
    eng::Handle<IdolBuildingView> self(this);
    // With no queue the map moves the camera and calls back; with no map either, the effect plays
    // at once.
    if (map)
        map->MapCameraToSignalHandler(step, [self] {
            if (auto* v = self.get()) v->PlayExchangeEffect();
        });
    else
        PlayExchangeEffect();
}

void IdolBuildingView::PlayExchangeEffect() {
    // The view may have been disabled by the time the camera arrives; finishing still clears the
    // state and restores the icons.
    if (!isActiveAndEnabled() || !idol()) {
        FinishExchangeAnimation();
        return;
    }
    signals::LockedTouchesSignal::dispatch();
    // Remembers that this view holds the lock, so that it is released once and only by its holder.
    touchesLocked_ = true;
    // The glow is made at the first exchange and afterwards only hidden and reused, which is why
    // its place and scale are set anew each time.
    if (!exchangeEffect_) {
        auto& glow = node().createChild("ExchangeEffect");
        auto& sr = glow.addComponent<eng::SpriteRenderer>();
        sr.setSprite("sprites/ui/fx/rays");
        sr.setSize({4.0f, 4.0f});
        sr.sortingOrder = 30;
        glow.setDepth(-0.5f);
        exchangeEffect_ = &glow;
    }
    auto& glow = *exchangeEffect_;
    const glm::vec2 at = config().EffectPosition;
    glow.setWorldPosition(at);
    glow.setActive(true);
    glow.setScale(0.2f);
    eng::tween::scale(glow, 1.0f, 0.4f).setEase(eng::Ease::OutBack).link(glow);
    // The turn outlasts the wait and the flight by 1.2 seconds, so the glow does not stop before
    // the chip lands.
    eng::tween::rotate(glow, 90.0f, delayBeforeFly + flyDuration + 1.2f).link(glow);
    eng::tween::punchScale(node(), {0.15f, 0.15f}, 0.6f, 6, 1).link(*this);
    eng::Handle<IdolBuildingView> self(this);
    const std::string chip = idol()->rewardChipTextID;
    // Chip id and position are copied into the callback; the view itself is reached by handle, as
    // it may be gone after the delay.
    eng::tween::delayedCall(delayBeforeFly, [self, chip, at] {
        auto* view = self.get();
        if (!view) return;
        // The chip is in the pocket already: its tile flies from the glow to the button that
        // opens the board. Input stays off until it lands.
        auto landed = [self] {
            if (auto* v = self.get()) v->FinishExchangeAnimation();
        };
        // Without a play button the target stays at the start point, and the landing callback is
        // still handed over to end the exchange.
        glm::vec2 target = at;
        if (auto* panel = AppInfo::bottomPanelMB(); panel && panel->PlayButton()) {
            auto& button = panel->PlayButton()->node();
            if (auto* canvas = button.componentInParent<eng::Canvas>())
                target = canvas->rootCanvas().worldToScreen(button.worldPosition());
        }
        ui::FlyingElementData flight(chip, {at, 0}, {target, 0}, landed);
        flight.Duration = view->flyDuration;
        signals::FlyPropSignal::dispatch(flight);
    }).link(*this);
}

// May run twice for one exchange, when the view is disabled and the chip lands afterwards; the
// second call finds the flags cleared and sends no second unlock.
void IdolBuildingView::FinishExchangeAnimation() {
    if (exchanging_ && idol()) eng::logInfo("IdolBuildingView: exchange at {} finished", idol()->name);
    // Cleared before RefreshIcons, because a swap's delayed show is refused while it is set.
    exchanging_ = false;
    listenToMetaActionFinish_ = false;
    if (touchesLocked_) {
        touchesLocked_ = false;
        signals::UnlockedTouchesSignal::dispatch();
    }
    if (auto* glow = exchangeEffect_.get()) glow->setActive(false);
    RefreshIcons();
}

void IdolBuildingView::onDisable() {
    // Gone mid-exchange (the board opened, the idol replaced): the touches must not stay locked.
    if (exchanging_ || touchesLocked_) FinishExchangeAnimation();
}

}  // namespace quorbel::qarn::map
