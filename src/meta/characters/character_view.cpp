#include "meta/characters/character_view.hpp"

#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/json_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "meta/characters/character_navigation.hpp"

namespace quorbel::qarn::mg {

void CharacterView::load(const eng::Props& props) {
    characterTextId_ = props.get<std::string>("characterTextId", "");
    touchSize_ = props.get<glm::vec2>("touchSize", touchSize_);
    height_ = props.get<float>("height", height_);
}

void CharacterView::onCreate() {
    // The walker is optional: a character without one stands where it was placed.
    navigation_ = node().component<CharacterNavigation>();
    sprite_ = node().component<eng::SpriteRenderer>();
}

void CharacterView::onStart() {
    if (navigation_) {
        ToStateWalk();
    } else {
        // Nearer characters are drawn over farther ones, as walkers keep themselves.
        node().setDepth(-node().position().y);
        showPicture("idle");
    }
}

bool CharacterView::TryClick(glm::vec2 worldPosition) const {
    // The picture stands on its feet at the node; the area is centred on the body.
    const glm::vec2 centre = node().worldPosition() + glm::vec2(0, height_ * 0.5f);
    const glm::vec2 d = worldPosition - centre;
    return std::abs(d.x) <= touchSize_.x * 0.5f && std::abs(d.y) <= touchSize_.y * 0.5f;
}

void CharacterView::Show() { node().setActive(true); }

void CharacterView::Hide(bool withDestroy) {
    if (withDestroy)
        node().destroy();
    else
        node().setActive(false);
}

void CharacterView::setNavigation(bool on) {
    if (navigation_) navigation_->setEnabled(on);
}

void CharacterView::showPicture(const std::string& pose) {
    if (auto* s = sprite_.get(); s && !characterTextId_.empty())
        s->setSprite("sprites/map/walkers/" + characterTextId_ + "_" + pose);
}

void CharacterView::ToStateWalk() {
    state_ = "walk";
    setNavigation(true);
    if (!navigation_) showPicture("idle");
}

void CharacterView::ToStateHello() {
    state_ = "hello";
    setNavigation(false);
    ViewToCamera();
    showPicture("hello");
    // A squash and stretch about the feet: the character bounces where it stands.
    wave_ = eng::tween::punchScale(node(), {0.12f, -0.1f}, 0.6f, 4, 0.5f);
    ++greetings_;
    startRoutine(walkOnLater(this));
}

eng::Task<> CharacterView::walkOnLater(eng::Handle<CharacterView> self) {
    const int greeting = self ? self->greetings_ : 0;
    co_await eng::delay(HELLO_SECONDS);
    // A later greeting restarts the wait.
    if (auto* v = self.get(); v && v->greetings_ == greeting && v->state_ == "hello") v->ToStateWalk();
}

void CharacterView::ToStateTask() {
    state_ = "idle";
    setNavigation(false);
    ViewToCamera();
    showPicture("idle");
}

void CharacterView::ViewToCamera() {
    if (auto* s = sprite_.get()) s->flipX = false;
}

}  // namespace quorbel::qarn::mg
