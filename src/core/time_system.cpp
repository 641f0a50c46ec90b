/*
 * Drives the stored timers from one periodic tick. Each tick reads all timers and then the
 * completed ones from gameState, a frame apart, and sends them out as signals; the handlers
 * connected by enable() pass each timer to its kind and view, then finish the completed ones.
 * Kinds are found by name, views by timer id, or by prop until a tick binds them. gameState may be
 * absent: calls that need it then do nothing or return zero, null or an empty list. A kind has to
 * be added before its timers tick, or they are skipped.
 */
#include "core/time_system.hpp"

#include <algorithm>

#include "core/a_time_consumer.hpp"
#include "core/a_timer_visualiser.hpp"
#include "core/timer_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

using db::GameState;

TimeSystem::TimeSystem() = default;
TimeSystem::~TimeSystem() { stopBackgroundTicks(); }

void TimeSystem::addTimeConsumer(std::unique_ptr<ATimeConsumer> kind) {
    // The first kind of a name wins; a later one with the same name is destroyed on return. The
    // cache keeps a plain pointer, which stays valid because timeConsumersAll_ takes over the
    // object and moving a unique_ptr does not move what it owns.
    if (!kind || timeConsumersCache_.contains(kind->name())) return;
    timeConsumersCache_.emplace(kind->name(), kind.get());
    timeConsumersAll_.push_back(std::move(kind));
}

// This kind is not owned, so it must stay alive as long as it can be looked up here. A name that
// is already known keeps its first kind.
void TimeSystem::addTimeConsumer(ATimeConsumer& kind) { timeConsumersCache_.emplace(kind.name(), &kind); }

void TimeSystem::enable() {
    using namespace signals;
    // Without this a second enable() would connect each handler twice, and every tick would count
    // two played seconds.
    listeners_.clear();
    listeners_.push_back(MainTimerTickSignal::connect([this](const auto& t) { MainTimerTickSignalHandler(t); }));
    listeners_.push_back(
        OneSecondTotalPlayingPassedSignal::connect([this] { OneSecondTotalPlayingPassedSignalHandler(); }));
    listeners_.push_back(AskToDivideTimerInHalfSignal::connect([this](std::int32_t id) {
        if (gameState) gameState->divideTimerInHalf(id);
    }));
    listeners_.push_back(AskToTimeForwardSignal::connect([this] {
        if (gameState) gameState->timeForward();
    }));
    listeners_.push_back(AskToDeleteTimersPropSignal::connect([this](const QarnTimer& t) {
        if (gameState) gameState->destroyTimersProp(t);
    }));
    listeners_.push_back(TimerWasDestroyedSignal::connect(
        [this](const QarnTimer& t, bool completed) { TimerWasDestroyedSignalHandler(t, completed); }));
    listeners_.push_back(AskToProcessCompletedTimersSignal::connect(
        [this](const auto& t) { AskToProcessCompletedTimersSignalHandler(t); }));
    listeners_.push_back(AskToRegisterATimerVisualiserSignal::connect([this](const auto& v) { registerByProp(v); }));
    listeners_.push_back(
        AskToUnregisterATimerVisualiserSignal::connect([this](const auto& v) { unregisterByProp(v); }));
}

void TimeSystem::disable() { listeners_.clear(); }

// ---- the tick

void TimeSystem::playBackgroundTicks() {
    if (!gameState) return;
    stopBackgroundTicks();  // never two tick timers
    mainTimer_ = std::make_unique<eng::PeriodicTimer>([this] {
        // A tick spans several frames, so its task is kept in ticks_ until it is done, and
        // finished ones are swept at the next tick. A tick that ended at once, for example because
        // another was still reading, is not stored.
        std::erase_if(ticks_, [](const eng::Task<>& t) { return t.done(); });
        auto tick = signalToMainThreadRoutine(this);
        if (!tick.done()) ticks_.push_back(std::move(tick));
    });
    prevTickDelayMilliseconds_ = tickDelayMilliseconds;
    mainTimer_->start(tickDelayMilliseconds);
}

// Ends only the source of ticks; one that is already waiting for its next frame stays in ticks_
// and goes on.
void TimeSystem::stopBackgroundTicks() { mainTimer_.reset(); }

void TimeSystem::mainTimerTune(std::int32_t milliseconds) {
    // The argument is a change, not a new delay: 1000 tuned by -250 gives 750, and by -1500 gives
    // 1, as the delay never drops below one millisecond.
    tickDelayMilliseconds = std::max(1, tickDelayMilliseconds + milliseconds);
    refreshMainTimerSettings();
}

void TimeSystem::refreshMainTimerSettings() {
    // With no timer running, the new delay just waits in the field until playBackgroundTicks()
    // starts with it.
    if (tickDelayMilliseconds == prevTickDelayMilliseconds_ || !mainTimer_) return;
    prevTickDelayMilliseconds_ = tickDelayMilliseconds;
    mainTimer_->start(tickDelayMilliseconds);
}

eng::Task<> TimeSystem::signalToMainThreadRoutine(TimeSystem* self) {
    if (self->isProcessing_) co_return;  // the previous tick is still running: drop this one
    self->isProcessing_ = true;
    struct ClearFlag {  // a failed read must not block every later tick
        TimeSystem* s;
        ~ClearFlag() { s->isProcessing_ = false; }
    } clearFlag{self};

    auto notReady = [] {
        eng::logInfo("Reset TimerVisualisers...");
        return !GameState::isSyncReady();
    };
    if (!GameState::isSyncReady() || !self->gameState) {
        notReady();
        co_return;
    }
    auto all = self->gameState->getAllQarnTimers();
    co_await eng::nextFrame();
    // Both conditions are tested again after each wait, because the state may be gone or out of
    // sync by the next frame. Stopping here sends none of the three signals, so a tick goes out
    // whole or not at all.
    if (!GameState::isSyncReady() || !self->gameState) {
        notReady();
        co_return;
    }
    auto completed = self->gameState->getAllCompletedQarnTimers();
    co_await eng::nextFrame();
    if (!GameState::isSyncReady() || !self->gameState) {
        notReady();
        co_return;
    }
    // The guard covers only the reads, so it is lifted before the handlers run. Running timers are
    // sent first and completed ones last, so a kind consumes a finished timer before it is asked
    // to complete it.
    self->isProcessing_ = false;
    signals::MainTimerTickSignal::dispatch(all);
    signals::OneSecondTotalPlayingPassedSignal::dispatch();
    signals::AskToProcessCompletedTimersSignal::dispatch(completed);
}

void TimeSystem::MainTimerTickSignalHandler(const std::vector<QarnTimer>& timers) {
    for (const auto& timer : timers) {
        ATimeConsumer* kind = getTimeConsumerByTimer(timer);
        if (!kind) {
            // An unknown kind must not starve every later timer of its ticks.
            eng::logError("timer {} has an unknown kind; skipped", timer.ID);
            continue;
        }
        ATimerVisualiser* view = getTimerVisualizerByTimerID(timer.ID);
        // A bound view is found by timer id; only an unbound timer goes through the slower search
        // by class name and prop. The result may still be null, and the kind is then called
        // without a view.
        if (!view) view = registeredViewFor(timer, *kind);
        try {
            kind->consume(timer, view);
        } catch (...) {
            eng::logCurrentException(fmt::format("timer {} of {}", timer.ID, kind->name()));
        }
    }
}

ATimerVisualiser* TimeSystem::registeredViewFor(const QarnTimer& timer, const ATimeConsumer& kind) {
    // Views register under the class name of the kind they serve; a kind's name ends with it.
    for (auto& [className, byProp] : chipsTimersVisualisers_) {
        // A kind named "x::EnergyTimer" would match views registered as "EnergyTimer". The first
        // class name that fits decides: if it has no live view for the prop, the search ends with
        // null instead of trying the others.
        if (!kind.name().ends_with(className)) continue;
        auto it = byProp.find(timer.propID);
        if (it == byProp.end() || !it->second) return nullptr;
        // Binding here lets the next tick find the view directly by timer id.
        bindTimerVisualiser(it->second.get(), timer.ID);
        return it->second.get();
    }
    return nullptr;
}

void TimeSystem::OneSecondTotalPlayingPassedSignalHandler() {
    if (!gameState) return;
    // One second is added per signal. A tick that was dropped or ended early in
    // signalToMainThreadRoutine sends none and so adds nothing.
    db::PlayerProfileDiff diff;
    diff.totalPlayedSeconds = 1;
    gameState->commitChangeToPlayerProfile(diff, false, true);
}

std::optional<TimeSystem::QarnTimer> TimeSystem::stillStored(const QarnTimer& timer, const std::string& kindName) {
    for (auto& stored : gameState->getTimersByPropIDAndConsumerName(timer.propID, kindName, 0)) {
        // The id alone does not identify a timer, because ids are reused. If timer 7 was read with
        // 60 seconds and is now stored with 30, it no longer matches and is left for a later tick.
        if (stored.ID == timer.ID && stored.startedAt == timer.startedAt && stored.durationSecs == timer.durationSecs)
            return stored;
    }
    return std::nullopt;
}

void TimeSystem::AskToProcessCompletedTimersSignalHandler(const std::vector<QarnTimer>& timers) {
    if (!gameState) return;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        // An index and a copy keep no iterator or reference into the list while processComplete
        // and the signal handlers run other code.
        const QarnTimer timer = timers[i];
        ATimeConsumer* kind = getTimeConsumerByTimer(timer);
        if (!kind) {
            eng::logError("completed timer {} has an unknown kind; skipped", timer.ID);
            continue;
        }
        // The list may be a frame old: a timer sped up, deleted or lengthened meanwhile, or a new
        // one that inherited the id, is not this timer any more.
        if (!stillStored(timer, kind->name())) continue;
        // One failing completion does not hold up the timers after it. If processComplete throws,
        // destroyTimer is not reached, so the row is not deleted here.
        try {
            kind->processComplete(timer);
            // A completion may delete the timer's prop and start a new timer that takes the freed
            // id; only the row of this very timer is deleted, though the signal still goes out.
            if (stillStored(timer, kind->name()))
                gameState->destroyTimer(timer, true);
            else
                signals::TimerWasDestroyedSignal::dispatch(timer, true);
        } catch (...) {
            eng::logCurrentException(fmt::format("completing timer {} of {}", timer.ID, kind->name()));
        }
    }
}

void TimeSystem::TimerWasDestroyedSignalHandler(const QarnTimer& timer, bool) {
    auto it = timersVisualizers_.find(timer.ID);
    if (it == timersVisualizers_.end()) return;
    // The handle is copied out and the entry erased before hide() runs, so whatever hide() sets
    // off can change the map without invalidating the iterator in use here.
    auto view = it->second;
    timersVisualizers_.erase(it);
    if (view && view->autoHideOnTimerComplete()) view->hide();
}

// ---- timers

std::int32_t TimeSystem::startTimer(std::int32_t propID, const ATimeConsumer& kind, std::int32_t durationSecs) {
    if (!gameState) return 0;
    QarnTimer t;
    t.propID = propID;
    t.durationSecs = durationSecs;
    // Times are stored in whole seconds: a start at 10.9 seconds is kept as 10. updatedAt begins
    // equal to startedAt.
    t.startedAt = std::chrono::time_point_cast<std::chrono::seconds>(eng::clock().now());
    t.updatedAt = t.startedAt;
    return gameState->CreateAndSaveTimer(t, kind.name());
}

void TimeSystem::startTimerIfNotExistTimerInProgress(std::int32_t propID, const ATimeConsumer& kind,
                                                     std::int32_t durationSecs, std::int32_t skipTimerID) {
    // While processComplete runs, the completing timer is still stored. A kind that restarts
    // itself from there must pass that timer's id as skipTimerID, or the old row counts as a timer
    // in progress and no new one starts.
    if (!hasTimerInProgress(propID, kind.name(), skipTimerID)) startTimer(propID, kind, durationSecs);
}

bool TimeSystem::hasTimerInProgress(std::int32_t propID, const std::string& kindName, std::int32_t skipTimerID) {
    return !getTimersByPropIDAndConsumerName(propID, kindName, skipTimerID).empty();
}

std::int32_t TimeSystem::CreateTimerPropId(const std::string& prefix) {
    return gameState ? gameState->createTimerProp(prefix) : 0;
}

void TimeSystem::updateTimer(QarnTimer timer) {
    if (gameState) gameState->updateTimer(timer, true);
}

void TimeSystem::destroyTimers(std::int32_t propID, const ATimeConsumer& kind) {
    if (!gameState) return;
    // The loop walks a list fetched beforehand, so deleting rows does not disturb it. The false
    // marks these timers as not completed, unlike the true used after processComplete.
    for (const auto& t : getTimersByPropIDAndConsumerName(propID, kind.name(), 0)) gameState->destroyTimer(t, false);
}

void TimeSystem::destroyTimerPropsByConsumerTypeNames(const std::vector<std::string>& kindNames) {
    if (gameState) gameState->destroyTimerPropsByConsumerNames(kindNames);
}

std::vector<TimeSystem::QarnTimer> TimeSystem::getTimersByConsumerTypeName(const std::string& name) {
    return gameState ? gameState->getTimersByConsumerType(name) : std::vector<QarnTimer>{};
}

std::vector<TimeSystem::QarnTimer> TimeSystem::getTimersByPropIDAndConsumerName(std::int32_t propID,
                                                                                const std::string& kindName,
                                                                                std::int32_t skipTimerID) {
    return gameState ? gameState->getTimersByPropIDAndConsumerName(propID, kindName, skipTimerID)
                     : std::vector<QarnTimer>{};
}

// ---- kinds and views

ATimeConsumer* TimeSystem::getTimeConsumerByTextID(const std::string& name) const {
    auto it = timeConsumersCache_.find(name);
    return it == timeConsumersCache_.end() ? nullptr : it->second;
}

ATimeConsumer* TimeSystem::getTimeConsumerByTimer(const QarnTimer& timer) {
    if (!gameState) return nullptr;
    // A timer stores only a numeric id of its kind; gameState translates it to the name under
    // which the kind was added. Null means that there is no state, no such name or no kind added
    // under it.
    auto name = gameState->getTimeConsumerTextIDByID(timer.timeConsumerID);
    return name ? getTimeConsumerByTextID(*name) : nullptr;
}

std::vector<std::string> TimeSystem::timeConsumersNames() const {
    std::vector<std::string> names;
    names.reserve(timeConsumersCache_.size());
    for (auto& [name, kind] : timeConsumersCache_) names.push_back(name);
    return names;
}

ATimerVisualiser* TimeSystem::getTimerVisualizerByTimerID(std::int32_t timerID) const {
    auto it = timersVisualizers_.find(timerID);
    return it == timersVisualizers_.end() ? nullptr : it->second.get();
}

void TimeSystem::bindTimerVisualiser(ATimerVisualiser* view, std::int32_t timerID) {
    if (!view) return;
    // Replaces an earlier view of this timer. The map and the view's own timer id are set together
    // because unregisterByProp uses that id to find the entry.
    timersVisualizers_[timerID] = view;
    view->setTimerID(timerID);
}

void TimeSystem::attachTimeVisualiserIfNeed(ATimerVisualiser* view) {
    if (view) attachTimeVisualiserIfNeed(view, view->getConsumerClassName());
}

void TimeSystem::attachTimeVisualiserIfNeed(ATimerVisualiser* view, const std::string& kindName) {
    if (!view) return;
    auto timers = getTimersByConsumerTypeName(kindName);
    if (timers.empty()) return;
    // Only the first timer of the kind is considered, and a live view already bound to it stays.
    // An entry whose view is gone reads as null and is filled again.
    if (!getTimerVisualizerByTimerID(timers.front().ID)) bindTimerVisualiser(view, timers.front().ID);
}

void TimeSystem::detachTimeVisualiser(ATimerVisualiser* view, const std::string& kindName) {
    if (!view) return;
    auto timers = getTimersByConsumerTypeName(kindName);
    if (timers.empty()) return;
    auto it = timersVisualizers_.find(timers.front().ID);
    // A view can release only its own binding. The entry stays with an empty handle, which lookups
    // report as null, so another view can take the timer.
    if (it != timersVisualizers_.end() && it->second.get() == view) it->second.reset();
}

void TimeSystem::registerByProp(const eng::Handle<ATimerVisualiser>& view) {
    if (!view) return;
    auto& byProp = chipsTimersVisualisers_[view->getConsumerClassName()];
    auto it = byProp.find(view->getPropID());
    // The first live view keeps the prop, and a newcomer replaces only a handle that has died.
    // Nothing is bound to a timer yet; registeredViewFor does that on a tick.
    if (it == byProp.end() || !it->second) byProp[view->getPropID()] = view;
}

void TimeSystem::unregisterByProp(const eng::Handle<ATimerVisualiser>& view) {
    ATimerVisualiser* v = view.get();
    if (!v) return;
    // Every kind's map loses the prop; and the view's own entries go wherever they are, so a
    // pooled or disabled view never stays bound to a timer.
    for (auto& [className, byProp] : chipsTimersVisualisers_) {
        if (auto it = byProp.find(v->getPropID()); it != byProp.end()) {
            timersVisualizers_.erase(v->getTimerID());
            byProp.erase(it);
        }
        std::erase_if(byProp, [v](const auto& e) { return !e.second || e.second.get() == v; });
    }
    // A view bound through attachTimeVisualiserIfNeed may have no entry in the prop maps, so the
    // bindings themselves are searched too.
    std::erase_if(timersVisualizers_, [v](const auto& e) { return e.second.get() == v; });
}

// ---- modifiers

void TimeSystem::addModifierToTimer(std::int32_t modifierPropID, const QarnTimer& timer) {
    // The modifier calls pass on only the timer's id, so a caller's outdated copy of the other
    // fields does not matter here.
    if (gameState) gameState->addModifierToTimer(modifierPropID, timer.ID);
}

std::vector<db::orm::QarnTimerModifierView> TimeSystem::getTimersModifiers(const QarnTimer& timer) {
    return gameState ? gameState->getTimersModifiers(timer.ID) : std::vector<db::orm::QarnTimerModifierView>{};
}

void TimeSystem::removeSpecificModifierFromTimer(std::int32_t modifierPropID, const QarnTimer& timer) {
    if (gameState) gameState->removeSpecificModifierFromTimer(modifierPropID, timer.ID);
}

void TimeSystem::removeAllModifiersFromTimer(const QarnTimer& timer) {
    if (gameState) gameState->removeAllModifiersFromTimer(timer.ID);
}

}  // namespace quorbel::qarn
