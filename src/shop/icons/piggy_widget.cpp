/*
 * Raises a small HUD widget when the piggy bank gains gems, plays the gain on its bar and lowers
 * it again. One signal leaves the order's name in lastOrder_; another starts a
 * PlayOrderCompleteParticles coroutine for each gain. Coroutines that overlap share count_: the
 * one that finds it at zero shows the widget, and the one that brings it back to zero hides it.
 * The widget may be destroyed during a wait, so each coroutine tests its handle before going on.
 */
#include "shop/icons/piggy_widget.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/hud/indicator_get_resource_animation.hpp"
#include "core/hud/resource_flight_animation.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/ease.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_signals.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

// Children missing from the layout leave their handles empty, and the code that uses them is
// skipped.
void PiggyWidget::load(const eng::Props& props) {
    orderCompleteResParticles_ = props.get<std::string>("orderCompleteResParticles", orderCompleteResParticles_);
    piggyWidget_ = node().find("Widget");
    if (auto* n = node().find("Widget/Bar/Fill")) fill_ = n->component<eng::Image>();
    if (auto* n = node().find("Widget/Bar/Count")) countLabel_ = n->component<eng::Label>();
    if (auto* n = node().find("Widget/Pig"))
        indicatorAnimation_ = n->component<Animations::IndicatorGetResourceAnimation>();
}

void PiggyWidget::onCreate() {
    if (piggyWidget_) piggyWidget_->setActive(false);
    // Gems enter the bank only from handed-in orders: each change of its count is one order.
    heard_.push_back(signals::OrderCompletedSignal::connect([this](const db::propSO::Task* order) {
        if (order) lastOrder_ = order->name;
    }));
    heard_.push_back(signals::PiggyBankGemsCountChangedSignal::connect([this](std::int32_t count) {
        auto* system = currentShopSystem();
        if (!system) return;
        const int gems = system->piggyBank().lastAddedGems();
        if (gems > 0) eng::spawn(PlayOrderCompleteParticles(this, count, gems));
    }));
}

// Returns a screen point, which the coroutine turns into a position on its own root canvas.
glm::vec2 PiggyWidget::flightStart() const {
    // From the order's cell on the task bar when it is on screen, else from above the widget.
    eng::Node* cell = nullptr;
    if (!lastOrder_.empty()) cell = eng::world().root().find("OrderCell_" + lastOrder_);
    const auto* from = cell && cell->activeInHierarchy() ? cell : &node();
    auto* canvas = from->componentInParent<eng::Canvas>();
    if (!canvas) return {270, 300};
    auto point = canvas->rootCanvas().worldToScreen(from->worldPosition());
    if (from == &node()) point.y += 140;
    return point;
}

void PiggyWidget::onDestroy() { heard_.clear(); }

// The target is at least 1, so the division holds without a shop. With a target of 120, 30 gems
// fill a quarter of the bar, while 150 read "150 / 120" on a full one.
void PiggyWidget::showCount(int gems) {
    auto* system = currentShopSystem();
    const int target = system ? std::max(1, system->piggyBank().GemsTarget()) : 1;
    if (countLabel_) countLabel_->setText(fmt::format("{} / {}", gems, target));
    if (fill_) fill_->fillAmount = std::clamp(static_cast<float>(gems) / static_cast<float>(target), 0.f, 1.f);
}

eng::Task<> PiggyWidget::PlayOrderCompleteParticles(eng::Handle<PiggyWidget> self, int now, int gems) {
    // The order's cell and coins are on screen from the next frame.
    co_await eng::nextFrame();
    if (!self) co_return;
    eng::logInfo("piggy widget: {} gems fly in", gems);
    // Later gains leave the open widget alone. With now 50 and gems 20 the first one starts the
    // bar at 30.
    if (self->count_ == 0) {
        self->PlayShowAnimation();
        self->showCount(std::max(0, now - gems));
    }
    // Each raise is matched by the drop at the end; the exits between them are taken only when the
    // widget is gone.
    ++self->count_;
    if (auto* canvas = self->node().componentInParent<eng::Canvas>(); canvas && self->indicatorAnimation_) {
        auto& root = canvas->rootCanvas();
        auto& flight = eng::templates().instantiate(self->orderCompleteResParticles_, root.node());
        flight.setWorldPosition(root.screenToWorld(self->flightStart()));
        if (auto* f = flight.component<Animations::ResourceFlightAnimation>())
            f->PlayAnimationByResAmount(gems, *self->indicatorAnimation_);
    }
    co_await eng::delay(0.5f);
    if (!self) co_return;
    SoundSystem::PlaySound("common_AddingCoins_Sound");
    const int from = std::max(0, now - gems);
    // Two tweens at once would fight over the label and the bar.
    self->progress_.kill();
    self->progress_ = eng::tween::value(static_cast<float>(from), static_cast<float>(now), 0.6f, [self](float v) {
                          if (self) self->showCount(static_cast<int>(std::lround(v)));
                      }).link(self->node());
    // Outlasts the 0.6 second tween, so the final count stays readable for a moment.
    co_await eng::delay(1.f);
    if (!self) co_return;
    if (--self->count_ == 0) self->PlayHideAnimation();
}

void PiggyWidget::PlayShowAnimation() {
    if (!piggyWidget_) return;
    // A hide still running would end by deactivating the widget just shown.
    sequence_.kill();
    auto* group = piggyWidget_->component<eng::CanvasGroup>();
    // Set before activation, so the widget does not flash at full size.
    if (group) group->alpha = 0.f;
    piggyWidget_->setScale({0.8f, 0.8f});
    piggyWidget_->setActive(true);
    auto show = eng::tween::sequence();
    show.append(eng::tween::scale(*piggyWidget_, 1.f, 0.3f).setEase(eng::Ease::OutBack));
    if (group) show.join(eng::tween::fade(*group, 1.f, 0.3f));
    show.link(*piggyWidget_);
    sequence_ = show;
}

void PiggyWidget::PlayHideAnimation() {
    if (!piggyWidget_) return;
    sequence_.kill();
    auto* group = piggyWidget_->component<eng::CanvasGroup>();
    piggyWidget_->setScale({1.f, 1.f});
    eng::Handle<eng::Node> widget = piggyWidget_;
    auto hide = eng::tween::sequence();
    hide.append(eng::tween::scale(*piggyWidget_, 0.8f, 0.3f).setEase(eng::Ease::InBack));
    if (group) hide.join(eng::tween::fade(*group, 0.f, 0.3f));
    hide.appendCallback([widget] {
        if (!widget) return;
        // Only the scale is put back here; the next show sets the alpha itself.
        widget->setScale({1.f, 1.f});
        widget->setActive(false);
    });
    hide.link(*piggyWidget_);
    sequence_ = hide;
}

}  // namespace quorbel::qarn::shop
