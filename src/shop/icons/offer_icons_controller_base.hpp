#pragma once
// What the controllers of the icons outside the shop (the piggy bank's, the offers') share: the
// waits before an icon may change, and the icon's show once nothing else is on screen.
// Routines carry the controller's generation: one started under an older generation has been
// called off and does nothing more.

#include <cstdint>
#include <functional>

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::shop {

/// The shop is ready and has its save.
bool offerIconsShopReady();
/// The map is being set up.
bool offerIconsMetaInitialising();
/// The shop has been introduced, nothing is on screen or waiting in the popup queue, and the meta
/// action queue is idle: before the shop's tutorial step nothing interrupts the guidance.
bool offerIconsMayShow();

template <class Derived, class Place>
class OfferIconsControllerBase : public eng::Component {
public:
    /// The shop is ready, this controller is alive and the map is not being set up.
    bool GetShopIconControllerIsReadyAndEnabled() const {
        return offerIconsShopReady() && !node().destroyed() && !offerIconsMetaInitialising();
    }
    bool showIconIsInProgress() const { return showIconIsInProgress_; }

protected:
    using Then = std::function<void(Derived&)>;

    /// Runs `then` once the shop is ready (and, unless `waitForShopOnly`, the map is set up).
    static eng::Task<> whenReady(eng::Handle<Derived> self, std::uint64_t generation, Then then,
                                 bool waitForShopOnly = false) {
        while (self && self->generation_ == generation &&
               !(waitForShopOnly ? offerIconsShopReady() : self->GetShopIconControllerIsReadyAndEnabled()))
            co_await eng::nextFrame();
        if (self && self->generation_ == generation) then(*self);
    }

    /// The map came back: after the controller's delay and the shop, `then`.
    static eng::Task<> afterMetaActive(eng::Handle<Derived> self, std::uint64_t generation, Then then) {
        co_await eng::delayRealtime(static_cast<float>(self ? self->soPopUpDelayInMsec_ : 0) / 1000.f);
        while (self && self->generation_ == generation && !offerIconsShopReady()) co_await eng::nextFrame();
        if (self && self->generation_ == generation) then(*self);
    }

    /// Shows the icon once nothing else is on screen; prompts wait while this runs.
    static eng::Task<> showIconRoutine(eng::Handle<Derived> self, eng::Handle<Place> icon) {
        if (!self) co_return;
        self->showIconIsInProgress_ = true;
        while (self && !offerIconsMayShow()) co_await eng::nextFrame();
        if (!self) co_return;
        if (icon && !icon->IsActive()) icon->Show();
        self->showIconIsInProgress_ = false;
    }

    std::int32_t soPopUpDelayInMsec_ = 1500;
    bool showIconIsInProgress_ = false;
    std::uint64_t generation_ = 1;
};

}  // namespace quorbel::qarn::shop
