#pragma once
// Base of every view on the story map (buildings, decorations, folders, icons). Show and Hide take
// a trigger ("show", "hide" or empty) and a completion; every path (the clip's end, no clip, an
// inactive view, a view disabled mid-clip) runs that completion exactly once. After a hide the
// view is destroyed when it is meant to die, else only deactivated.

#include <functional>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/scene/component.hpp"
#include "map/map_config.hpp"

namespace quorbel::qarn::db {
struct BaseBuilding;
}

namespace quorbel::qarn::map {

class BaseMapElementView : public eng::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float SHOW_SECONDS = 0.35f;
    static constexpr float HIDE_SECONDS = 0.25f;

    bool destroyAfterHide = true;

    virtual void Init(const MapElementConfig& config, const db::BaseBuilding* building);
    virtual void Refresh() {}
    virtual void OnTimerComplete() {}

    void Show(const std::string& trigger, const std::string& sound, Callback callbackComplete);
    void Hide(const std::string& trigger, const std::string& sound, Callback callbackComplete);
    bool isShown() const { return isShow_; }
    const std::string& TextId() const { return config_.TextId; }
    const MapElementConfig& config() const { return config_; }

protected:
    void onDisable() override;
    virtual const char* className() const { return "BaseMapElementView"; }
    virtual void EndShowWithoutAnimation();
    virtual void EndHideWithoutAnimation();
    virtual void StartShowAnimation(const std::string&) {}
    virtual void StartHideAnimation(const std::string&) {}
    void PlaySound(const std::string& sound);

    MapElementConfig config_;

private:
    static Callback take(Callback& slot);
    bool isShow_ = false;
    Callback showDone_, hideDone_;
    eng::Tween clip_;
    glm::vec2 restScale_{1, 1};
    bool restScaleKnown_ = false;
};

}  // namespace quorbel::qarn::map
