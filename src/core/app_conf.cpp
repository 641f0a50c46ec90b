/*
 * Keeps the hub's run-time references current through signals and switches energy restoring on and
 * off. While enabled, its listeners store panels, cameras and the timer view as they register and
 * clear them as they unregister, and AppInfo reads from this hub. A request to check energy
 * compares the game state's energy with its capacity, then starts or ends the restore timer
 * through the time system. Without a game state that check does nothing.
 */
#include "core/app_conf.hpp"

#include <algorithm>

#include "core/app_info.hpp"
#include "core/restore_energy_time_consumer.hpp"
#include "core/restore_energy_timer_visualiser.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "core/ui/text_hints/text_hint_panel.hpp"
#include "engine/render/camera.hpp"
#include "state/config/config_store.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

AppConf::AppConf() = default;
// The listeners capture this, so they must go, and AppInfo must let go of the hub, before the
// members die.
AppConf::~AppConf() { disable(); }

void AppConf::enable() {
    using namespace signals;
    using namespace signals::binding;
    listeners_.clear();
    listeners_.push_back(AskToCheckRestoreEnergySignal::connect([this] { checkRestoreEnergy(); }));
    listeners_.push_back(RegisterTopPanelMBSignal::connect([this](const auto& p) { topPanelMB = p; }));
    listeners_.push_back(RegisterBottomPanelMBSignal::connect([this](const auto& p) { bottomPanelMB = p; }));
    listeners_.push_back(RegisterRestoreEnergyTimerVisualiserSignal::connect([this](const auto& view) {
        restoreEnergyTimerVisualiser = view;
        if (timeSystem) timeSystem->attachTimeVisualiserIfNeed(view.get());
    }));
    listeners_.push_back(UnregisterTopPanelMBSignal::connect([this] { topPanelMB.reset(); }));
    listeners_.push_back(UnregisterBottomPanelMBSignal::connect([this] { bottomPanelMB.reset(); }));
    listeners_.push_back(
        UnregisterRestoreEnergyTimerVisualiserSignal::connect([this] { restoreEnergyTimerVisualiser.reset(); }));
    listeners_.push_back(BindCameraSignal::connect(
        [this](const eng::Handle<eng::Camera>& c, CameraType t) { setCameraByType(c.get(), t); }));
    listeners_.push_back(UnbindCameraSignal::connect([this](CameraType t) { setCameraByType(nullptr, t); }));
    AppInfo::configure(this);
}

void AppConf::disable() {
    // An empty list means not enabled. A hub that was never enabled, or is disabled twice, thus
    // leaves alone the hub AppInfo reads now, which may be another one.
    if (listeners_.empty()) return;
    listeners_.clear();
    AppInfo::configure(nullptr);
}

const db::ExpLevel* AppConf::currentExpLevel() const {
    if (!gs) return nullptr;
    auto it = std::find_if(expLevels.begin(), expLevels.end(), [&](auto* l) { return l->level == gs->expLevel(); });
    return it == expLevels.end() ? nullptr : *it;
}

const db::ExpLevel* AppConf::nextExpLevel() const {
    if (!gs) return nullptr;
    auto it = std::find_if(expLevels.begin(), expLevels.end(), [&](auto* l) { return l->level == gs->expLevel() + 1; });
    return it == expLevels.end() ? nullptr : *it;
}

// False at the last level, where no next record exists. If the next level needs 300, exp 299 gives
// false and 300 true.
bool AppConf::canUpdateExpLevel() const {
    const auto* next = nextExpLevel();
    return next && gs && gs->exp() >= next->exp;
}

// Compares addresses, not names, so only the content's own chip records are found; a copy gives
// null.
const db::Hierarchy* AppConf::getChipHierarchy(const db::Chip* chip) const {
    if (!content || !chip) return nullptr;
    for (const auto& h : content->hierarchies.all())
        if (std::find(h->chips.begin(), h->chips.end(), chip) != h->chips.end()) return h.get();
    return nullptr;
}

// Acts only when energy and timer disagree. With capacity 100, energy 99 and no restore in
// progress starts one, 100 with one in progress ends it, and 99 with one in progress is left
// alone.
void AppConf::checkRestoreEnergy() {
    if (!gs) return;
    const bool below = gs->energy() < gs->energyCapacity();
    const bool running = gs->isRestoreEnergyInProgress();
    if (below && !running)
        runRestoreEnergyTimer();
    else if (!below && running)
        stopRestoreEnergyTimer();
}

void AppConf::runRestoreEnergyTimer() {
    if (!timeSystem || !restoreEnergyTimeConsumer) return;
    auto* kind = timeSystem->getTimeConsumerByTextID(restoreEnergyTimeConsumer->name());
    if (!kind) return;
    const auto propID = gs->createTimerProp("");
    // The timer is started on this id, so without a positive one there is no timer.
    if (propID <= 0) return;
    const auto timerID = timeSystem->startTimer(propID, *kind, kind->getInitSeconds());
    timeSystem->bindTimerVisualiser(restoreEnergyTimerVisualiser.get(), timerID);
}

// Does not stop the timers itself: it hands all timers of this kind to the signal that processes
// completed ones.
void AppConf::stopRestoreEnergyTimer() {
    if (!timeSystem || !restoreEnergyTimeConsumer) return;
    auto timers = timeSystem->getTimersByConsumerTypeName(restoreEnergyTimeConsumer->name());
    signals::AskToProcessCompletedTimersSignal::dispatch(timers);
}

void AppConf::setCameraByType(eng::Camera* camera, CameraType type) {
    switch (type) {
        case CameraType::META:
            cameraMeta = camera;
            break;
        case CameraType::MERGE:
            cameraMerge = camera;
            break;
        case CameraType::UI:
            cameraUI = camera;
            break;
    }
    // Only a real camera is passed on; unbinding arrives here with null and just clears the stored
    // handle.
    if (type == CameraType::UI && camera && soundSystem) soundSystem->configure(camera);
    if (type == CameraType::MERGE && camera) tutorial::TextHintPanel::SetMergeCamera(camera);
    if (type == CameraType::UI && camera) tutorial::TextHintPanel::SetUICamera(camera);
}

}  // namespace quorbel::qarn
