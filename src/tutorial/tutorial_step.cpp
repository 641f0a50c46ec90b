/*
 * Runs one tutorial step: it blocks, hides and highlights marked elements, locks the map camera,
 * shows the message and waits for the step's condition. The condition text is parsed into a signal
 * and an argument, and a match dispatches CompleteTutorialStepConditionIsMet; the step does not
 * end itself but waits for DeactivateTutorialStep. start fills blocked_, which the activation
 * routine later applies, so it has to run first. The coroutines, the block list refresh and the
 * condition handler check ended_ before they act.
 */
#include "tutorial/tutorial_step.hpp"

#include <algorithm>
#include <map>

#include "board/rules/chip_details.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/board_view_signals.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/tutorial_step_config.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "map/base_map_element_view.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/map.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/config/records.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"

namespace quorbel::qarn::tutorial {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The lambda captures nothing, which is what lets it convert to the plain function pointer
// ConditionConnector.
template <class S>
ConditionConnector connector() {
    return [](std::function<void(const std::string&)> fn) { return S::connect(std::move(fn)); };
}

// Built on the first lookup and shared afterwards. A new condition key needs a row here, with a
// signal whose handler takes the text argument.
const std::map<std::string, ConditionConnector>& signalsDictionary() {
    namespace s = signals;
    static const std::map<std::string, ConditionConnector> table = {
        {"metType", connector<s::MergeChipResultTutorialSignal>()},
        {"interactUI", connector<s::InteractWithUITutorialSignal>()},
        {"dialogComplete", connector<s::DialogFinishedSignal>()},
        {"kickGenerator", connector<s::KickGeneratorTutorialSignal>()},
        {"kickGeneratorNoCells", connector<s::KickGeneratorNoCellsLeftTutorialSignal>()},
        {"taskComplete", connector<s::TaskCompleteTutorialSignal>()},
        {"tapAny", connector<s::TapAnyTutorialSignal>()},
        {"tapChip", connector<s::TapChipTutorialSignal>()},
        {"tapChipInBubble", connector<s::TapChipInBubble>()},
        {"collectTarget", connector<s::CollectedTargetChipsForTaskSignal>()},
        {"switchTo", connector<s::SwitchToTutorialSignal>()},
        {"readyToComplete", connector<s::ReadyToCompleteTaskSignal>()},
        {"takeFromPocket", connector<s::ChipTakenFromPocketTutorialSignal>()},
        {"putInInventory", connector<s::PutToInventoryTutorialSignal>()},
        {"buyOffer", connector<s::OfferWasBoughtTutorialSignal>()},
    };
    return table;
}

}  // namespace

// "tapChip:abc" gives stop 11, colon 7, key "tapChip" and argument "abc". An unknown key still
// returns key and argument but leaves signal empty; a text with no usable line leaves both
// optionals empty.
TutorialSignalParseHelper::Parsed TutorialSignalParseHelper::GetCompleteSignalByString(const std::string& text) {
    Parsed out;
    // The first line that holds a key: characters without '-', greedy up to the last ':' that
    // still has text after it.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        for (std::size_t from = 0; from < line.size(); ++from) {
            if (line[from] == '-') continue;
            std::size_t stop = line.find('-', from);
            if (stop == std::string::npos) stop = line.size();
            // Searching backwards from the end of the run splits "a:b:c" into "a:b" and "c". A '-'
            // limits the key but not the argument: "a:b-c" gives "a" and "b-c".
            const std::size_t colon = line.rfind(':', stop - 1);
            if (colon == std::string::npos || colon < from + 1 || colon + 1 >= line.size()) {
                from = stop;
                continue;
            }
            out.key = line.substr(from, colon - from);
            out.argument = line.substr(colon + 1);
            if (auto it = signalsDictionary().find(out.key); it != signalsDictionary().end()) out.signal = it->second;
            return out;
        }
        start = end + 1;
    }
    return out;
}

bool TutorialSignalParseHelper::isKnownKey(const std::string& key) { return signalsDictionary().count(key) > 0; }

// Keeps plain pointers, so the config and the system have to outlive the step.
TutorialStep::TutorialStep(TutorialStepConfig& config, TutorialSystem& tutorialSystem)
    : config_(&config), system_(&tutorialSystem) {}

TutorialStep::~TutorialStep() = default;

void TutorialStep::start() {
    // An element registered after the start would otherwise miss the block list, so each
    // registration computes it again.
    elementAdded_ = signals::TutorialMarkedElementWasAdded::connect([this] { SetupElementsToBlockList(); });
    // The result is ignored: a step with an empty or unknown condition runs without a condition
    // signal and has to end another way, such as isAutoComplete.
    SetupCompleteSignal(config_->stepDeactivationConditionString);
    if (config_->isMeta()) SetupBlockCameraMove(true);
    SetupElementsToBlockList();
}

const std::vector<std::string>& TutorialStep::interactiveElementsList() const {
    return config_->interactiveElementsStringIDList;
}

bool TutorialStep::stillAvailable() const { return !ended_ && system_->IsActiveTutorialStep(*this); }

// With canMove set, neither the system's flag nor the camera is touched, in either direction.
void TutorialStep::SetupBlockCameraMove(bool block) {
    if (config_->canMove) return;
    system_->ZoomAndCameraMoveBlockedByTutorial = block;
    if (auto* camera = system_->mapCameraController()) camera->setMoveEnabled(!block);
}

// Refreshes blocked_ in any running step but applies it at once only if the system counts the step
// as active; otherwise the activation routine applies it later.
void TutorialStep::SetupElementsToBlockList() {
    if (ended_) return;
    blocked_ = GetBlockedItemList();
    if (system_->IsActiveTutorialStep(*this)) {
        SetupUIElementsToBlock(true);
        SetupUIElementsToHide(true);
    }
}

// Without interactivesDefaultOn, every marked id missing from the interactive list is blocked.
// Explicit blocks win over that list: marks a, b, c with interactive a and blocked a give b, c, a.
std::vector<std::string> TutorialStep::GetBlockedItemList() const {
    std::vector<std::string> out;
    if (!config_->interactivesDefaultOn) {
        for (const auto& id : system_->MarkedTutorialElementList())
            if (!contains(config_->interactiveElementsStringIDList, id)) out.push_back(id);
    }
    for (const auto& id : config_->blockedInteractiveElementsStringIDs)
        if (!contains(out, id)) out.push_back(id);
    return out;
}

// An id with no registered element is skipped, so the call can be repeated as elements appear.
void TutorialStep::SetupUIElementsToHide(bool hide) {
    const auto elements = system_->MarkedUITutorialElements();
    for (const auto& id : config_->hiddenElementsStringIDList) {
        auto it = std::find_if(elements.begin(), elements.end(),
                               [&](MarkedElement* e) { return e->markedUIElementTextId() == id; });
        if (it != elements.end()) (*it)->SetIsHidden(hide);
    }
}

// Iterates over a copy because a handler of the dispatch may reach SetupElementsToBlockList, which
// replaces blocked_. The elements are fetched again for each id, as handlers may also change what
// is registered.
void TutorialStep::SetupUIElementsToBlock(bool block) {
    const auto ids = blocked_;
    for (const auto& id : ids) {
        const auto elements = system_->MarkedUITutorialElements();
        auto it = std::find_if(elements.begin(), elements.end(),
                               [&](MarkedElement* e) { return e->markedUIElementTextId() == id; });
        if (it == elements.end()) continue;
        (*it)->SetIsInteractable(!block);
        signals::SetBlockMarkedUIElement::dispatch(block, id);
    }
}

void TutorialStep::SetupHighlightElement(bool enable) {
    const auto accents = config_->accentElementStringIDs;
    if (enable) {
        if (accents.empty()) return;
        // Remembered so that a step ended before its highlights appeared sends no general
        // switch-off signal.
        highlightOn_ = true;
        signals::TutorialUIHighlightIsSetEnabled::dispatch(true, config_);
        for (const auto& id : accents) {
            CentreMapOn(id);
            if (AppInfo::isChip(id) || id.find(':') != std::string::npos) {
                if (auto* hints = system_->mergeTutorialAnimationsController()) hints->SetMergeHighlight(id, *config_);
            } else {
                signals::SetHighlightMarkedUIElement::dispatch(true, id);
            }
        }
        return;
    }
    if (auto* hints = system_->mergeTutorialAnimationsController()) hints->DisableHighlightAnimation();
    for (const auto& id : accents) {
        // An accent shared with the following step stops the switching off, so the highlight
        // carries over. With accents a, b and b also in the next step, a is switched off, b gets
        // no signal and highlightOn_ stays set.
        if (IsFollowingStepContainingSameElement(id)) return;
        signals::SetHighlightMarkedUIElement::dispatch(false, id);
    }
    if (highlightOn_) signals::TutorialUIHighlightIsSetEnabled::dispatch(false, config_);
    highlightOn_ = false;
}

void TutorialStep::CentreMapOn(const std::string& id) const {
    auto* camera = system_->mapCameraController();
    if (!camera) return;
    // A lit mark that hangs on a map element without being one (a building's icon) brings its
    // element into view, or the player may never see what the step points at.
    for (auto* element : system_->MarkedUITutorialElements()) {
        // Marks outside the map are passed over; if none on the map has this id, the camera is
        // asked to centre by the id itself.
        auto* marked = element->markedUIElementTextId() == id ? element->markedNode() : nullptr;
        if (!marked || !marked->componentInParent<map::Map>()) continue;
        auto* owner = marked->componentInParent<map::BaseMapElementView>();
        camera->ToPosition((owner ? owner->node() : *marked).worldPosition(), true, 0, eng::Ease::Linear);
        return;
    }
    camera->ToCenter(id, true, 0, eng::Ease::Linear);
}

// Looks at the first following step alone; an empty list or a null entry is no match.
bool TutorialStep::IsFollowingStepContainingSameElement(const std::string& id) const {
    const auto& next = config_->openTutorialStepsOnComplete;
    return !next.empty() && next.front() && contains(next.front()->accentElementStringIDs, id);
}

void TutorialStep::SetupTutorialInfoMessage(bool activate) {
    if (!activate || config_->messageTextID.empty()) return;
    auto [widget, isMeta] = system_->GetTutorialInfoPanel(*config_);
    if (widget) widget->Setup(config_->characterTextID, config_->messageTextID, isMeta, *config_);
}

// Holds back the inventory step alone, while the chest tutorial is active, a meta action is queued
// or running, or the meta view is shown.
bool TutorialStep::DelayTaskActivationConditionIsMet() const {
    if (config_->textID != INVENTORY_STEP_ID) return false;
    return system_->GetChestTutorialIsActive() || !mg::MetaActionsSystem::isQueueEmpty() ||
           mg::MetaActionsSystem::CurrentAction() != nullptr || GameModeSelector::IsShowMeta();
}

// Returns false for an unknown key. The argument is stored before connecting because the handler
// compares against it.
bool TutorialStep::SetupCompleteSignal(const std::string& conditionString) {
    auto parsed = TutorialSignalParseHelper::GetCompleteSignalByString(conditionString);
    if (!parsed.signal) return false;
    argument_ = parsed.argument.value_or("");
    conditionSet_ = true;
    condition_ = (*parsed.signal)([this](const std::string& argument) { CompleteStepSignalHandler(argument); });
    return true;
}

// The signal reports any argument, so a step waiting for "tapChip:abc" ignores a tap on "xyz". The
// local shared pointer keeps the step alive if a handler drops the last other reference.
void TutorialStep::CompleteStepSignalHandler(const std::string& argument) {
    if (argument != argument_ || !stillAvailable()) return;
    auto keep = shared_from_this();
    signals::CompleteTutorialStepConditionIsMet::dispatch(this);
}

void TutorialStep::UnsubscribeSignalHandlers() { condition_.reset(); }

void TutorialStep::ActivateTutorialStep() { eng::spawn(activationRoutine(shared_from_this())); }

// Holds the step shared because the coroutine can outlive its caller, and reads ended_ again after
// each wait.
eng::Task<> TutorialStep::activationRoutine(std::shared_ptr<TutorialStep> self) {
    signals::TutorialStepPreActivatedSignal::dispatch(self->config_);
    eng::logInfo("[*TUTORIAL STEP] started: {}", self->config_->textID);
    while (!self->ended_ && self->DelayTaskActivationConditionIsMet()) co_await eng::nextFrame();
    if (self->ended_) co_return;
    if (self->config_->textID == INVENTORY_STEP_ID) self->SetTargetChipForInventoryStep();
    self->SetupUIElementsToHide(true);
    self->SetupUIElementsToBlock(true);
    self->SetupBlockCameraMove(true);
    // The setting is in milliseconds and delay takes seconds; dividing by 1000.0 keeps the
    // fraction, so 1500 becomes 1.5.
    co_await eng::delay(self->system_->settings().activateFollowingStepsDelayMsec / 1000.0);
    // A step that ended during the pause shows nothing more: its undo has already run.
    if (self->ended_) co_return;
    self->SetupHighlightElement(true);
    self->SetupTutorialInfoMessage(true);
    if (self->config_->isAutoComplete) eng::spawn(StartAutoComplete(self, self->config_->autoCompleteTime));
}

// The step may have ended or stopped being active during the wait, in which case nothing is sent.
eng::Task<> TutorialStep::StartAutoComplete(std::shared_ptr<TutorialStep> self, int seconds) {
    co_await eng::delay(seconds);
    if (self->stillAvailable()) signals::CompleteTutorialStepConditionIsMet::dispatch(self.get());
}

// Writes the generator chip to point at into the step's config, before the routine reads the
// accents. The config stays unchanged if no generator of the configured hierarchy lies on the
// field.
void TutorialStep::SetTargetChipForInventoryStep() {
    auto* gs = db::DBManager::instance() ? AppInfo::gameState() : nullptr;
    auto* conf = AppInfo::conf();
    if (!gs || !conf || !conf->mergeSystem) return;
    auto& rules = *conf->mergeSystem;
    const auto* hierarchy =
        conf->content ? conf->content->hierarchies.find(system_->settings().inventoryStepTargetChipHierarchy) : nullptr;
    if (!hierarchy) return;
    std::vector<std::pair<int, std::string>> candidates;
    for (const auto& cell : gs->getFieldCells(rules.chipsLayer())) {
        if (cell.isEmpty() || !rules.getChipDetails(cell).isGenerator) continue;
        const bool inHierarchy = std::any_of(hierarchy->chips.begin(), hierarchy->chips.end(),
                                             [&](const db::Chip* c) { return c && c->name == cell.propTypeTextID; });
        if (!inHierarchy) continue;
        const auto* chip = AppInfo::getChipConfig(cell.propTypeTextID);
        candidates.emplace_back(chip ? chip->level : 0, cell.propTypeTextID);
    }
    if (candidates.empty()) return;
    // The highest level wins; the first found among equals.
    auto best = candidates.begin();
    for (auto it = candidates.begin(); it != candidates.end(); ++it)
        if (it->first > best->first) best = it;
    const auto type = best->second;
    const auto accent = "putInInventory:" + type;
    // The config is edited in place, so these checks keep a repeated run from adding the same
    // entry twice. The colon in the accent routes it to the merge hints.
    if (!contains(config_->accentElementStringIDs, accent)) config_->accentElementStringIDs.push_back(accent);
    if (!contains(config_->interactiveElementsStringIDList, type))
        config_->interactiveElementsStringIDList.push_back(type);
}

// A repeated call returns at once. The undo runs while blocked_ still lists what was blocked; once
// ended_ is set, waiting coroutines stop at their next check.
void TutorialStep::DeactivateTutorialStep() {
    if (ended_) return;
    eng::logInfo("[*TUTORIAL STEP] finished: {}", config_->textID);
    SetupUIElementsToHide(false);
    SetupUIElementsToBlock(false);
    SetupHighlightElement(false);
    ended_ = true;
    elementAdded_.reset();
    UnsubscribeSignalHandlers();
}

}  // namespace quorbel::qarn::tutorial
