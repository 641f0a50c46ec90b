#pragma once
// Base of every view on the story map (buildings, decorations, folders, icons). Show and Hide take
// a trigger ("show", "hide" or empty) and a completion. With an animator that knows the trigger,
// the trigger starts its clip and the clip's events end it: "EndAnimationShow" and
// "EndAnimationHide" complete the show or hide, "PlaySound" plays the sound handed over with it.
// Every path (the clip's end, no animator, an unknown trigger, an inactive view, a view disabled
// mid-clip) runs that completion exactly once. After a hide the view is destroyed when it is
// meant to die, else only deactivated.

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "map/map_config.hpp"

namespace eng {
class Animator;
}

namespace quorbel::qarn::db {
struct BaseBuilding;
}

namespace quorbel::qarn::map {

class BaseMapElementView : public eng::Component, public eng::AnimationEventReceiver {
public:
    using Callback = std::function<void()>;
    /// The animator every map element pops in and out with: "show" and "hide" triggers.
    static constexpr const char* ANIMATOR = "map/element";

    bool destroyAfterHide = true;

    virtual void Init(const MapElementConfig& config, const db::BaseBuilding* building);
    virtual void Refresh() {}
    virtual void OnTimerComplete() {}

    void Show(const std::string& trigger, const std::string& sound, Callback callbackComplete);
    void Hide(const std::string& trigger, const std::string& sound, Callback callbackComplete);
    /// Gives the view's node the common show and hide clips unless it has an animator already.
    void UseDefaultAnimator();
    /// Gives the view's node the named animator controller unless it has an animator already.
    void UseAnimator(const char* controller);
    eng::Animator* animator() const;
    bool isShown() const { return isShow_; }
    const std::string& TextId() const { return config_.TextId; }
    const MapElementConfig& config() const { return config_; }

    void onAnimationEvent(std::string_view name) override;

protected:
    void onDisable() override;
    virtual const char* className() const { return "BaseMapElementView"; }
    virtual void EndShowWithoutAnimation();
    virtual void EndHideWithoutAnimation();
    virtual void StartShowAnimation(const std::string&) {}
    virtual void StartHideAnimation(const std::string&) {}
    /// Whether the show and hide clips scale the view's own node; then a re-show first puts it
    /// back to its size. A view whose size is kept by someone else (a marker's follows the zoom)
    /// has clips that scale a child instead.
    virtual bool ClipsScaleNode() const { return true; }
    void EndAnimationShow() { EndShowWithoutAnimation(); }
    void EndAnimationHide() { EndHideWithoutAnimation(); }
    /// Plays the sound waiting for its moment in the clip, once.
    void PlaySound();

    MapElementConfig config_;

private:
    static Callback take(Callback& slot);
    /// Starts the trigger's clip; false (with the error logged) when the animator lacks it.
    bool Play(const std::string& trigger, const char* what, bool advanceAtOnce);
    void RestoreScale();
    bool isShow_ = false;
    Callback showDone_, hideDone_;
    std::string sfx_;
    glm::vec2 restScale_{1, 1};
    bool restScaleKnown_ = false;
};

}  // namespace quorbel::qarn::map
