/*
 * Draws progress as stars and lights the newly collected ones in turn. The widget picks the
 * level's child, hides the rest and passes the star count to that child's view. The view splits
 * the count into stars lit at once and stars to animate, parks that range in waiting_, and
 * onEnable turns it into a routine, so one path serves screens already on show and screens that
 * appear later. The size of the range comes from a process-wide counter, which the routine clears
 * after the last star.
 */
#include "events/constellation_widget.hpp"

#include <algorithm>
#include <string>

#include "core/sound_system.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn {

namespace {

// Each star's animator holds its pictures: unlit, lit, and the lighting up itself.
constexpr const char* StarAddStringToHash = "StarAdd";

void setLit(eng::Node& star, bool lit) {
    if (auto* animator = star.component<eng::Animator>()) animator->play(lit ? "lit" : "unlit");
}

}  // namespace

void ConstellationView::load(const eng::Props& props) {
    showStarsAnimDelay = props.get("showStarsAnimDelay", showStarsAnimDelay);
    delayBetweenStars = props.get("delayBetweenStars", delayBetweenStars);
}

// Counts from "Star0" to the first missing name, so a gap ends the count: Star0, Star1 and Star3
// give 2.
int ConstellationView::starCount() const {
    int n = 0;
    while (node().find("Star" + std::to_string(n))) ++n;
    return n;
}

void ConstellationView::ShowStars(int activeStars) {
    const int n = starCount();
    for (int i = 0; i < n; ++i)
        if (auto* star = node().find("Star" + std::to_string(i))) setLit(*star, i < activeStars);
}

void ConstellationView::Hide() {
    // Drops a parked range too, or the next activation would light stars for a show that was
    // called off.
    waiting_.reset();
    node().setActive(false);
}

void ConstellationView::ShowConstellationWithStars(int activeStars, std::function<void()> callback) {
    // Cleared before the node is activated, since onEnable would start a range left from an
    // earlier call.
    waiting_.reset();
    node().setActive(true);
    node().setScale(1.f);
    // More stars than the picture holds light it whole; a surplus collected earlier never lights
    // a star that is not there.
    const int to = std::clamp(activeStars, 0, starCount());
    // With ten stars in the picture, 7 active and 3 newly collected, from is 4 and stars 4, 5 and
    // 6 light in turn. With 3 active and 5 collected, from stops at 0.
    const int from = std::clamp(to - starsCountSinceLastShow, 0, to);
    if (starsCountSinceLastShow <= 0 || from == to) {
        ShowStars(to);
        return;
    }
    ShowStars(from);
    waiting_ = Lighting{from, to, std::move(callback)};
    // A queued screen is set up before it shows: its stars light once it is on screen.
    if (node().activeInHierarchy()) onEnable();
}

void ConstellationView::onEnable() {
    if (!waiting_) return;
    // Taken out of waiting_ before the routine starts, so enabling again does not light the same
    // range twice.
    auto lighting = std::move(*waiting_);
    waiting_.reset();
    startRoutine(lightStars(lighting.from, lighting.to, std::move(lighting.done)));
}

eng::Task<> ConstellationView::lightStars(int from, int to, std::function<void()> done) {
    co_await eng::delay(showStarsAnimDelay);
    for (int i = from; i < to; ++i) {
        if (auto* star = node().find("Star" + std::to_string(i))) {
            if (auto* animator = star->component<eng::Animator>()) animator->play(StarAddStringToHash);
            SoundSystem::PlaySound("common_AddingLvXp_Sound");
        }
        co_await eng::delay(delayBetweenStars);
    }
    // Cleared ahead of the callback, so a constellation shown from inside it finds nothing left to
    // animate.
    starsCountSinceLastShow = 0;
    if (done) done();
}

ConstellationView* ConstellationWidget::GetConstellationByLevel(int level) const {
    auto* n = level < 0 ? nullptr : node().find("Constellation" + std::to_string(level));
    return n ? n->component<ConstellationView>() : nullptr;
}

void ConstellationWidget::SetCurrentConstellation(int level, int stars, std::function<void()> done) {
    // The wanted constellation is hidden along with the others and shown again below. Views go
    // through Hide, which also drops their parked range.
    for (const auto& child : node().children())
        if (auto* view = child->component<ConstellationView>())
            view->Hide();
        else
            child->setActive(false);
    auto* c = GetConstellationByLevel(level);
    current_ = c;
    if (c) c->ShowConstellationWithStars(stars, std::move(done));
}

void ConstellationWidget::PlayNextConstellationAnimation(int level) {
    auto* nextView = GetConstellationByLevel(level);
    auto* oldView = current_.get();
    if (!nextView || nextView == oldView) return;
    current_ = nextView;
    // Unlit before it appears, so stars lit in an earlier show are not seen during the change.
    nextView->ShowStars(0);
    auto* next = &nextView->node();
    auto* old = oldView ? &oldView->node() : nullptr;
    auto* director = node().component<eng::TimelinePlayer>();
    // Without a player or an old picture there is nothing to blend, and the pictures are swapped
    // at once.
    if (!director || !old) {
        if (old) old->setActive(false);
        next->setActive(true);
        return;
    }
    // The old picture shrinks away, then the next one, still unlit, grows in its place.
    director->stop();
    // The old picture takes the two Start tracks and the new one the two Finish tracks. Neither
    // node is switched on or off in this branch, so the change rests on the timeline.
    director->setTimeline(eng::animations().timeline("constellationNext"));
    director->bind("ConstellationStartTrack", *old);
    director->bind("ConstellationStartGO", *old);
    director->bind("ConstellationFinishTrack", *next);
    director->bind("ConstellationFinishGO", *next);
    director->play();
}

void ConstellationWidget::PlayConstellationCompleteAnimation() {
    auto* view = current_.get();
    if (!view) return;
    auto* c = &view->node();
    if (auto* director = node().component<eng::TimelinePlayer>()) {
        director->stop();
        director->setTimeline(eng::animations().timeline("constellationDone"));
        director->bind("ConstellationFinishTrack", *c);
        director->play();
    }
    if (auto* glow = c->find("Glow")) {
        glow->setActive(true);
        if (auto* image = glow->component<eng::Image>()) {
            // Starts invisible, so the fade rises from nothing over half a second. The glow does
            // not depend on the timeline player.
            image->setAlpha(0.f);
            eng::tween::fade(*image, 1.f, 0.5f);
        }
    }
}

}  // namespace quorbel::qarn
