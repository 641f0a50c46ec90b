#pragma once
// The loading screen. Created, it chooses the interface language; started, it runs the loading
// routine: network, the terms once, the notification permission, the asset catalogue and the
// backend sign-in, then the game scene "app" loaded behind the progress bar for a counted
// minimum time (31 passes of 0.1 s for 3 s), then activated. It survives the change of scene and
// removes itself once the save and the meta layer are ready; its disabling (by that removal)
// dispatches OnPreloaderFinished exactly once. An incompatible save stops it under its popup.

#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SceneLoad;
}  // namespace eng
namespace quorbel::qarn::services {
class BackendAuthSystem;
}

namespace quorbel::qarn::app {

class AssetCatalogue;

class Preloader : public eng::Component {
public:
    static constexpr float SCENE_LOADING_LIMIT = 0.9f;
    static constexpr float SCENE_LOADING_STEP_LIMIT = 0.75f;
    static constexpr float SCENE_LOADING_STEP_SPEED = 0.02f;
    static constexpr const char* LABEL_LOADING_TEXT = "label_LoadingText";
    static constexpr const char* DEFAULT_LANGUAGE = "English";
    static constexpr const char* ANDROID_NOTIFICATIONS_PERMISSION = "android.permission.POST_NOTIFICATIONS";
    static constexpr int LOADING_TEXT_COUNT = 7;

    void load(const eng::Props& props) override;

    /// Picks the language: the remembered one if offered, else the device's, else English.
    static void SetStartupLanguage();
    void CollectTexts();
    void ShowAppVersionLabel();
    void ShowBackendIdLabel();
    void afterMainSceneLoadInitialisationStuff();
    void destroyPreloaderStuff();

    float sceneLoadingTime() const { return sceneLoadingTime_; }
    float sliderValue() const { return slider_; }
    bool dbInitialisationIsInProgress() const { return dbInitialisationIsInProgress_; }
    /// Passes of the scene wait so far, and how many times the hint changed.
    int scenePasses() const { return scenePasses_; }
    int hintChanges() const { return hintChanges_; }
    const std::vector<std::string>& textsLeft() const { return texts_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    static eng::Task<> StartRoutine(eng::Handle<Preloader> self);
    static eng::Task<> ShowTermsOfServicePopupIfNeeded();
    static eng::Task<> RequestAndroidNotificationPermission();
    void setSlider(float value);
    void showHint(const std::string& text);
    void onIncompatibleSave();

    eng::Handle<eng::Slider> sliderView_;
    eng::Handle<eng::Label> text_, backendIdLabel_, appVersionLabel_;
    /// Behind the hint; shown with the first one.
    eng::Handle<eng::Node> hintPanel_;
    float sceneLoadingTime_ = 3.0f;
    float slider_ = 0;
    bool dbInitialisationIsInProgress_ = true;
    bool finished_ = false;
    std::vector<std::string> texts_;
    int scenePasses_ = 0;
    int hintChanges_ = 0;
};

}  // namespace quorbel::qarn::app
