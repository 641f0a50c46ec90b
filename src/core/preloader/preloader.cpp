/*
 * Takes the game from launch to a ready main scene, with StartRoutine as the single path: network,
 * terms, notification permission, sign-in and asset catalogue, scene load, then the wait for the
 * save and the first map. The signals heard in onEnable run beside it: one clears the flag the
 * last wait tests, while a refused save or a failed write puts up a popup and stops the routine
 * where it waits. The bar's value is kept in slider_, which both loading loops write and the
 * second also builds on. When the component is disabled, OnPreloaderFinished goes out once.
 */
#include "core/preloader/preloader.hpp"

#include "core/popups/save_problem_popup.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/assets/asset_catalogue.hpp"
#include "core/backend_sign_in.hpp"
#include "core/const.hpp"
#include "core/game_play_statistics.hpp"
#include "core/inject_service.hpp"
#include "core/launch/options.hpp"
#include "core/meta_init_progress.hpp"
#include "core/popups/service_popups.hpp"
#include "core/signals/app_signals.hpp"
#include "core/util/util.hpp"
#include "engine/assets/assets.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/core/random.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/scene_load.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "platform/services.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"

namespace quorbel::qarn::app {

using util::DebugLog;

void Preloader::load(const eng::Props& props) {
    sceneLoadingTime_ = props.get("sceneLoadingTime", sceneLoadingTime_);
    // The child names come from the props, with these defaults, so a scene can name its parts
    // differently.
    sliderView_ = &eng::bindChild<eng::Slider>(node(), props.get<std::string>("slider", "ProgressBar"));
    text_ = &eng::bindChild<eng::Label>(node(), props.get<std::string>("text", "HintText"));
    hintPanel_ = &eng::bindNode(node(), props.get<std::string>("hintPanel", "HintBack"));
    backendIdLabel_ = &eng::bindChild<eng::Label>(node(), props.get<std::string>("backendIdLabel", "AccountLabel"));
    appVersionLabel_ = &eng::bindChild<eng::Label>(node(), props.get<std::string>("appVersionLabel", "VersionLabel"));
}

void Preloader::onCreate() {
    // Moved beside the scene roots at the next drain, not in the middle of the scene's creation.
    eng::scheduler().post([screen = eng::Handle<eng::Node>(&node())] {
        if (screen) eng::scenes().keepAcrossScenes(*screen);
    });
    SetStartupLanguage();
    // Both labels stay hidden until StartRoutine has something to put in them.
    if (backendIdLabel_) backendIdLabel_->node().setActive(false);
    if (appVersionLabel_) appVersionLabel_->node().setActive(false);
}

// Tries the remembered language first, then the closest match to the device's, then the default. A
// remembered language that the content no longer offers is treated as if none had been remembered.
void Preloader::SetStartupLanguage() {
    auto& l = eng::localisation();
    if (l.languages().empty()) return;  // no texts in this content
    auto chosen = l.storedLanguage();
    DebugLog("Saved language " + chosen);
    if (chosen.empty() || !l.offers(chosen)) {
        const auto device = platform::services().device().language();
        DebugLog("System language " + device);
        chosen = l.match(device);
        if (chosen.empty()) {
            DebugLog(std::string("Set language ") + DEFAULT_LANGUAGE);
            chosen = DEFAULT_LANGUAGE;
        }
    }
    DebugLog("Chosen language " + chosen);
    l.setLanguage(chosen);
    // The result is stored even when it was only matched or the default, so the next start takes
    // it directly as long as the content offers it.
    l.rememberLanguage();
}

void Preloader::onEnable() {
    // StartRoutine tests this flag just before it removes the loading screen; until the signal
    // comes, the screen stays.
    listen<signals::DBInitialisationCompleteSignal>([this] { dbInitialisationIsInProgress_ = false; });
    listen<signals::GotIncompatibleSaveSignal>(&Preloader::onIncompatibleSave);
    listen<signals::GotUnusableSaveSignal>([this](signals::SaveProblem problem, const std::string&) {
        // The save manager logged why; the player reads what it means, and loading stops here.
        ui::SaveProblemPopup::ShowUnusable(problem);
        // Without this the routine would go on and load the main scene behind the popup.
        stopRoutines();
    });
    listen<signals::GSDBWriteFailedSignal>([this](signals::SaveProblem problem, const std::string&) {
        // A write the start needs failed (a full disk, for one) and was undone: the game cannot
        // start on this save as it is, so it says why instead of waiting for ever.
        if (finished_) return;
        ui::SaveProblemPopup::ShowUnusable(problem);
        stopRoutines();
    });
}

void Preloader::onStart() { startRoutine(StartRoutine(this)); }

void Preloader::onDisable() {
    // finished_ also tells the write-failure listener that the start is over, so later failures
    // are no longer its business.
    if (finished_) return;
    finished_ = true;
    signals::OnPreloaderFinished::dispatch();
}

void Preloader::onIncompatibleSave() {
    services::UpdateRequiredPopup::Show(true, true);
    // Stopped for good: the loading screen stays under the popup.
    stopRoutines();
}

void Preloader::setSlider(float value) {
    // Kept even when there is no bar to draw, because the scene loop adds to this value.
    slider_ = value;
    if (auto* s = sliderView_.get()) s->setValue(value, false, false);
}

void Preloader::showHint(const std::string& text) {
    ++hintChanges_;
    if (auto* t = text_.get()) t->setText(text);
    if (auto* panel = hintPanel_.get()) panel->setActive(true);
}

// Builds the pool of hints afresh from numbered keys, starting at 1. StartRoutine takes texts out
// of it as it shows them.
void Preloader::CollectTexts() {
    texts_.clear();
    for (int i = 1; i <= LOADING_TEXT_COUNT; ++i)
        texts_.push_back(util::localizeOrSrc(fmt::format("{}{}", LABEL_LOADING_TEXT, i)));
}

void Preloader::ShowAppVersionLabel() {
    if (auto* l = appVersionLabel_.get()) {
        l->setText(std::string(versionText()));
        l->node().setActive(true);
    }
}

void Preloader::ShowBackendIdLabel() {
    auto* label = backendIdLabel_.get();
    auto* signIn = AppInfo::conf() ? app::InjectService::Get<BackendSignIn>() : nullptr;
    // The label stays hidden when there is no sign-in service or no account id yet, so an empty
    // label is not shown.
    if (!label || !signIn) return;
    const auto& id = signIn->backendAccountId();
    if (id.empty()) return;
    label->setText(id);
    label->node().setActive(true);
}

void Preloader::afterMainSceneLoadInitialisationStuff() { DebugLog("GOT LOADED 90 % FROM LOADER"); }

void Preloader::destroyPreloaderStuff() { node().destroy(); }

eng::Task<> Preloader::ShowTermsOfServicePopupIfNeeded() {
    if (eng::preferences().getInt(Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 0) != 0) co_return;
    // A save that records the identity it is played under was played after the terms were
    // accepted: lost preferences do not ask the player again.
    if (!db::DBManager::identityRecordedIn(db::DBManager::fullPathGSDB()).empty()) {
        DebugLog("the save was played after the terms were accepted; they are not asked again");
        // Written back so that the next start returns at the first check without looking into the
        // save.
        eng::preferences().setInt(Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 1);
        co_return;
    }
    auto& popups = eng::popups();
    // Held as a handle because the wait at the end lasts until the popup is gone. It looks once a
    // second, so loading may resume up to a second after the popup goes.
    eng::Handle<eng::Popup> popup = popups.get("TermsOfServicePopup");
    // Nothing is recorded in this case, so the terms are looked for again at the next start.
    if (!popup) {
        eng::logError("there is no TermsOfServicePopup to show");
        co_return;
    }
    // Clears away whatever is current, such as the no-connection message, before the terms take
    // its place.
    popups.hideCurrent(true);
    popups.show(*popup, true);
    popups.setCurrent(*popup);
    while (popup) co_await eng::delayRealtime(1.0);
}

// Asks for the permission and holds the start until there is an answer. A refusal is reported like
// a grant, and loading goes on either way.
eng::Task<> Preloader::RequestAndroidNotificationPermission() {
    struct Answer {
        bool done = false, granted = false;
    };
    // Shared with the callback, so an answer that arrives after this routine was stopped still has
    // somewhere to be written.
    auto answer = std::make_shared<Answer>();
    platform::services().notificationPermission().request([answer](bool granted) {
        answer->done = true;
        answer->granted = granted;
    });
    while (!answer->done) {
        DebugLog("Notifications request pending");
        co_await eng::nextFrame();
    }
    DebugLog(fmt::format("Notifications request status: {0}", answer->granted ? "Granted" : "Denied"));
    services::GamePlayStatistics::AllowNotificationsDialog(answer->granted);
}

// Every count here is float on purpose: 0.1 added 30 times stays just below 3, so a loading time
// of 3 s gives 31 passes, and the held load's 0.9 is not below the float limit 0.9.
eng::Task<> Preloader::StartRoutine(eng::Handle<Preloader> self) {
    DebugLog("Start app loading...");
    // Used for two things in turn: it counts passes while sign-in and the catalogue run, then
    // holds the scene's load progress.
    float curProgress = 0;
    co_await eng::nextFrame();

    auto& device = platform::services().device();
    // Nothing else starts until the network is reachable. Asking for the popup each second reuses
    // the one already shown.
    while (!device.reachable()) {
        services::NoInternetPopup::ShowIfNeeded();
        co_await eng::delayRealtime(1.0);
    }
    co_await eng::delayRealtime(1.0);

    self->ShowAppVersionLabel();
    co_await ShowTermsOfServicePopupIfNeeded();

    DebugLog("Check Android Notifications permission");
    if (platform::services().notificationPermission().state() != platform::Permission::Granted)
        co_await RequestAndroidNotificationPermission();

    auto& catalogue = AssetCatalogue::instance();
    catalogue.initialise();
    auto* auth = app::InjectService::Get<BackendSignIn>();
    auth->StartAuth();
    // Both have to finish; the order does not matter. The bar moves by passes and not by real
    // progress, and stops at the step limit however long this takes.
    while (!(auth->isAuthCompleted() && catalogue.done())) {
        if (catalogue.valid()) DebugLog(fmt::format("{}", catalogue.percentComplete()));
        curProgress += 1;
        self->setSlider(std::min(SCENE_LOADING_STEP_LIMIT, curProgress * SCENE_LOADING_STEP_SPEED));
        co_await eng::delayRealtime(0.1);
    }

    self->ShowBackendIdLabel();
    if (auth->IsForcedUpdateAvailable()) {
        services::UpdateRequiredPopup::Show(true, true);
        // Ends the start before the main scene is requested; the loading screen remains under the
        // popup.
        co_return;
    }

    services::GamePlayStatistics::GameStartOnce();
    util::DebugMark();
    DebugLog("Start loading main scene...");
    self->CollectTexts();
    float curTime = 0;
    float changeTextTime = 0;
    int tick = 1;
    services::GamePlayStatistics::StartSceneLoadingMeasuring(services::SceneName::preloader0,
                                                             services::SceneName::preloader100);
    // The scene loads in the background but is not activated until allowActivation below, so the
    // loading screen can finish its minimum time first.
    auto load = eng::scenes().loadAsync(std::string(Const::MAIN_SCENE_NAME), true);
    DebugLog("SCENE LOADING PROGRESS");

    const float loadingTime = self->sceneLoadingTime_;
    // Runs until the load has reached the limit and the minimum time has been counted. At the
    // first check curProgress is still the pass count from sign-in; curTime at 0 lets the loop in
    // regardless, so the real progress is read.
    while (curProgress < SCENE_LOADING_LIMIT || curTime <= loadingTime) {
        ++self->scenePasses_;
        curProgress = load->progress();
        // Counts passes at a tenth of a second each. A pass also waits a frame, so the real time
        // is somewhat longer than the count.
        curTime += 0.1f;
        // Adds a growing share to the bar's last value. With a loading time of 3 the passes add
        // about 0.033, 0.067, 0.1 and so on, so from 0 the bar would stand at 0.7 after six passes
        // and meet the 0.9 limit on the seventh.
        self->setSlider(std::min(SCENE_LOADING_LIMIT, self->slider_ + curTime / loadingTime));
        co_await eng::delayRealtime(0.1);
        if (curTime >= changeTextTime) {
            // The first hint appears in the first pass, as the threshold starts at 0; the next
            // thresholds are 3, 6 and 9 counted seconds.
            changeTextTime = static_cast<float>(tick * 3);
            if (!self->texts_.empty()) {
                const int i = eng::random().range(0, static_cast<int>(self->texts_.size()) - 1);
                self->showHint(self->texts_[i]);
                // Removed so that no hint comes up twice in one load. Once the pool is empty, the
                // last hint stays.
                self->texts_.erase(self->texts_.begin() + i);
            }
            ++tick;
        }
        co_await eng::nextFrame();
    }

    self->afterMainSceneLoadInitialisationStuff();
    co_await eng::nextFrame();

    DebugLog("Activating main scene...");
    load->allowActivation();
    while (!load->done()) co_await eng::nextFrame();
    // Set only after the scene is active; until then the loop above holds the bar at its limit.
    self->setSlider(1);
    services::GamePlayStatistics::FinishSceneLoadingMeasuringAndSendEvent();
    services::GamePlayStatistics::SetCrashReportHandler();

    co_await eng::nextFrame();
    co_await eng::nextFrame();
    // The first map is also drawn whole before the loading screen goes.
    while (self->dbInitialisationIsInProgress_ || app::metaInitProgress().inProgress ||
           eng::assets().drawingAside() > 0)
        co_await eng::nextFrame();

    DebugLog("SCENE IS READY");
    co_await eng::nextFrame();
    eng::popups().refresh();
    // Has to stay the last step: it destroys the node this routine works on, and self must not be
    // used after it.
    self->destroyPreloaderStuff();
}

}  // namespace quorbel::qarn::app
