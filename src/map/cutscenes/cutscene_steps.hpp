#pragma once
// The steps of a cutscene, each acting when its object is switched on (and some when switched
// off): the camera moves or shakes, the map's light changes, a map element comes or goes, the
// screen darkens at its edges or black bars close in. The cutscene's root view applies every
// pending map change when the cutscene goes away.

#include <string>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "map/cutscenes/map_lights.hpp"
#include "meta/dialogs/dialog_cutscene.hpp"

namespace quorbel::qarn::map {

class MapCamera;

/// The root of a cutscene.
class CutsceneView : public mg::DialogCutscene {
public:
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

/// Moves (and zooms) the map camera to where this object stands, the first time it runs.
class CutsceneCameraAction : public eng::Component {
public:
    bool needChangeZoom = false;
    float zoom = 1, duration = 1;
    eng::Ease ease = eng::Ease::InOutSine;
    void load(const eng::Props& props) override;

protected:
    void onStart() override;
};

/// Shakes the map camera while on.
class CutsceneCameraShake : public eng::Component {
protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<MapCamera> mapCamera_;
};

/// Adds or removes a map element (not saved: the task's own change is), at most once.
class CutsceneChangeDecoration : public eng::Component {
public:
    enum class OperationType { REMOVE = 0, ADDED = 1 };
    OperationType operation = OperationType::ADDED;
    std::string decorationTextId, animationTextId, sound;
    void load(const eng::Props& props) override;
    void Activate();
    bool activated() const { return activated_; }

protected:
    void onStart() override { Activate(); }

private:
    bool activated_ = false;
};

/// The map's light goes to one setting when this step starts and to another when it ends.
class CutsceneMapLight : public eng::Component {
public:
    bool startConfigEnabled = true, endConfigEnabled = true;
    MapLightConfig startConfig, endConfig;
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

/// Plays one state of an animator elsewhere in the cutscene when switched on and another when
/// switched off: the animated object stays on, so its hide plays out after this step is off.
class CutsceneOverlayStep : public eng::Component {
public:
    /// The animated object, by path below the cutscene's root.
    std::string animPath;
    void load(const eng::Props& props) override;

protected:
    CutsceneOverlayStep(std::string showState, std::string hideState)
        : showState_(std::move(showState)), hideState_(std::move(hideState)) {}
    void onEnable() override;
    void onDisable() override;

private:
    eng::Animator* animator();

    std::string showState_, hideState_;
    eng::Handle<eng::Animator> animator_;
};

/// Black bars slide in from the top and the bottom of the screen, and out again.
class CutsceneCinematicCurtains : public CutsceneOverlayStep {
public:
    CutsceneCinematicCurtains() : CutsceneOverlayStep("CinematicCurtainsShow", "CinematicCurtainsHide") {}
};

/// The screen's edges darken, and clear again.
class CutsceneVignetteUI : public CutsceneOverlayStep {
public:
    CutsceneVignetteUI() : CutsceneOverlayStep("VignetteUIShow", "VignetteUIHide") {}
};

}  // namespace quorbel::qarn::map
