#pragma once
// One story character on the map. It walks when it has a walker beside it and stands otherwise;
// a tap on it makes it stop, turn to the player and wave, and three seconds later it walks on.
// The tap area is a rectangle of `touchSize` map units around the middle of its body.

#include <glm/vec2.hpp>

#include <string>

#include "engine/anim/tween_handle.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class CharacterView : public eng::Component {
public:
    /// Seconds a greeting lasts before the character walks on.
    static constexpr float HELLO_SECONDS = 3.f;

    void load(const eng::Props& props) override;

    const std::string& CharacterTextId() const { return characterTextId_; }
    float Height() const { return height_; }
    glm::vec2 touchSize() const { return touchSize_; }
    /// The point lies in the tap area.
    bool TryClick(glm::vec2 worldPosition) const;

    void Show();
    void Hide(bool withDestroy);
    void ToStateWalk();
    void ToStateHello();
    void ToStateTask();
    void ViewToCamera();
    /// The state last entered: "walk", "hello" or "idle".
    const std::string& state() const { return state_; }

protected:
    void onCreate() override;
    void onStart() override;

private:
    static eng::Task<> walkOnLater(eng::Handle<CharacterView> self);
    void setNavigation(bool on);
    void showPicture(const std::string& pose);

    std::string characterTextId_;
    glm::vec2 touchSize_{1.f, 1.4f};
    float height_ = 1.3f;
    std::string state_ = "idle";
    eng::Component* navigation_ = nullptr;
    eng::Handle<eng::SpriteRenderer> sprite_;
    eng::TweenHandle wave_;
    int greetings_ = 0;
};

}  // namespace quorbel::qarn::mg
