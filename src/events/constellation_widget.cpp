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

int starCount(const eng::Node& constellation) {
    int n = 0;
    while (constellation.find("Star" + std::to_string(n))) ++n;
    return n;
}

void setLit(eng::Node& star, bool lit) {
    if (auto* animator = star.component<eng::Animator>()) animator->play(lit ? "lit" : "unlit");
}

}  // namespace

void ConstellationWidget::load(const eng::Props& props) {
    showStarsAnimDelay = props.get("showStarsAnimDelay", showStarsAnimDelay);
    delayBetweenStars = props.get("delayBetweenStars", delayBetweenStars);
}

eng::Node* ConstellationWidget::GetConstellationByLevel(int level) const {
    return level < 0 ? nullptr : node().find("Constellation" + std::to_string(level));
}

void ConstellationWidget::ShowStars(eng::Node& constellation, int stars) {
    const int n = starCount(constellation);
    for (int i = 0; i < n; ++i)
        if (auto* star = constellation.find("Star" + std::to_string(i))) setLit(*star, i < stars);
}

void ConstellationWidget::SetCurrentConstellation(int level, int stars, std::function<void()> done) {
    waiting_.reset();
    for (const auto& child : node().children()) child->setActive(false);
    auto* c = GetConstellationByLevel(level);
    current_ = c;
    if (!c) return;
    c->setActive(true);
    c->setScale(1.f);
    // More stars than the picture holds light it whole; a surplus collected earlier never lights
    // a star that is not there.
    const int total = starCount(*c);
    const int to = std::clamp(stars, 0, total);
    const int from = std::clamp(to - starsCountSinceLastShow, 0, to);
    if (starsCountSinceLastShow <= 0 || from == to) {
        ShowStars(*c, to);
        return;
    }
    ShowStars(*c, from);
    waiting_ = Lighting{from, to, std::move(done)};
    // A queued screen is set up before it shows: its stars light once it is on screen.
    if (node().activeInHierarchy()) onEnable();
}

void ConstellationWidget::onEnable() {
    if (!waiting_ || !current_) return;
    auto lighting = std::move(*waiting_);
    waiting_.reset();
    startRoutine(lightStars(current_, lighting.from, lighting.to, std::move(lighting.done)));
}

eng::Task<> ConstellationWidget::lightStars(eng::Handle<eng::Node> constellation, int from, int to,
                                            std::function<void()> done) {
    co_await eng::delay(showStarsAnimDelay);
    for (int i = from; i < to; ++i) {
        auto* c = constellation.get();
        if (!c) co_return;
        if (auto* star = c->find("Star" + std::to_string(i))) {
            if (auto* animator = star->component<eng::Animator>()) animator->play(StarAddStringToHash);
            SoundSystem::PlaySound("common_AddingLvXp_Sound");
        }
        co_await eng::delay(delayBetweenStars);
    }
    starsCountSinceLastShow = 0;
    if (done) done();
}

void ConstellationWidget::PlayNextConstellationAnimation(int level) {
    auto* next = GetConstellationByLevel(level);
    auto* old = current_.get();
    if (!next || next == old) return;
    current_ = next;
    ShowStars(*next, 0);
    auto* director = node().component<eng::TimelinePlayer>();
    if (!director || !old) {
        if (old) old->setActive(false);
        next->setActive(true);
        return;
    }
    // The old picture shrinks away, then the next one, still unlit, grows in its place.
    director->stop();
    director->setTimeline(eng::animations().timeline("constellationNext"));
    director->bind("ConstellationStartTrack", *old);
    director->bind("ConstellationStartGO", *old);
    director->bind("ConstellationFinishTrack", *next);
    director->bind("ConstellationFinishGO", *next);
    director->play();
}

void ConstellationWidget::PlayConstellationCompleteAnimation() {
    auto* c = current_.get();
    if (!c) return;
    if (auto* director = node().component<eng::TimelinePlayer>()) {
        director->stop();
        director->setTimeline(eng::animations().timeline("constellationDone"));
        director->bind("ConstellationFinishTrack", *c);
        director->play();
    }
    if (auto* glow = c->find("Glow")) {
        glow->setActive(true);
        if (auto* image = glow->component<eng::Image>()) {
            image->setAlpha(0.f);
            eng::tween::fade(*image, 1.f, 0.5f);
        }
    }
}

}  // namespace quorbel::qarn
