/*
 * Shows the animated finger that tells the player which chip to tap or drag on the board during a
 * tutorial step. An accent text such as "mergeFinger:cup" is parsed into a kind and a chip, then a
 * routine waits until the board holds matching cells and places the finger over them. Each hint
 * carries a generation number; raising hintGeneration_ makes any older routine end at its next
 * resume. Board actions remove the finger and start the hint again, at most once per second, from
 * the accent kept in a service shared by the whole game. Positions go from the board's world
 * through the screen into the space of the finger's parent node.
 */
#include "tutorial/view/board/merge_tutorial_animations_controller.hpp"

#include <algorithm>
#include <cmath>
#include <regex>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/tutorial_step_config.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/board/tutorial_finger.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {
namespace {

/// The accent of the hint shown now, one per game.
struct ActiveFingerHint {
    // Holds the whole authored text and not the parsed parts, because the cooldown hands it back
    // to SetMergeHighlight. Empty means that no hint is active.
    std::string accent;
};
// Returns a mutable reference, so assigning to it or clearing it changes what every reader in this
// context sees.
std::string& activeAccent() { return eng::Context::current().service<ActiveFingerHint>().accent; }

// Null until the configuration exists, so callers check it before use.
mergeSystem::MergeSystem* rulesSystem() { return AppInfo::conf() ? AppInfo::conf()->mergeSystem : nullptr; }

}  // namespace

const std::string& MergeTutorialAnimationsController::activeAnimationString() { return activeAccent(); }

// Each property falls back to the member's present value, so a template has to name only what
// differs from the defaults.
void MergeTutorialAnimationsController::load(const eng::Props& props) {
    tapChipAnimationTemplate = props.get("tapTemplate", tapChipAnimationTemplate);
    tapTwiceChipAnimationTemplate = props.get("tapTwiceTemplate", tapTwiceChipAnimationTemplate);
    mergeChipsAnimationTemplate = props.get("dragTemplate", mergeChipsAnimationTemplate);
    animationMergeDuration = props.get("animationMergeDuration", animationMergeDuration);
    animationCycleDelay = props.get("animationCycleDelay", animationCycleDelay);
    animationInventoryKoef = props.get("animationInventoryKoef", animationInventoryKoef);
    _tutorialGeneratorStep = props.get("generatorSteps", _tutorialGeneratorStep);
    workplace_01 = props.get("rightToLeftChip", workplace_01);
    inventoryButtonName = props.get("inventoryButton", inventoryButtonName);
    parentPath_ = props.get("parent", parentPath_);
}

// The board listeners start in the swap and move mode. The deactivation listener is kept apart in
// untilDestroyed_, so this class drops it only on destruction and not on disabling.
void MergeTutorialAnimationsController::onCreate() {
    mergeAnimationParent = node().find(parentPath_);
    listenForBoardActions(false);
    untilDestroyed_.push_back(signals::DeactivateTutorialSignal::connect([this] {
        DisableHighlightAnimation();
        tutorialHintSelectedFCVsList.clear();
    }));
}

void MergeTutorialAnimationsController::onDestroy() {
    untilDestroyed_.clear();
    boardActions_.clear();
}

void MergeTutorialAnimationsController::onEnable() {
    if (auto* system = anyTutorial()) system->RegisterMergeTutorialAnimationsController(this, lifetime());
    using namespace signals;
    // From here until the step ends, any change of a field cell counts as a board action, in place
    // of swaps and moves.
    listen<StepActivatedTutorialSignal>([this](const TutorialStepConfig* config) {
        if (isGeneratorStep(config)) listenForBoardActions(true);
    });
    listen<StepDeactivatedTutorialSignal>([this](const TutorialStepConfig* config) {
        // A routine still waiting for its chips sees the new number and ends, so it cannot place a
        // finger for a step that is over.
        ++hintGeneration_;
        forgetFingerOf(config);
        // With the accent left in place, the next board action would bring the finished step's
        // hint back through cooldown.
        activeAccent().clear();
        if (isGeneratorStep(config)) listenForBoardActions(false);
    });
    // Unlike the listener above, which removes one step's finger, this one removes all of them and
    // forgets the hinted cells.
    listen<TutorialStepDeactivatedTutorialSignal>([this](const TutorialStepConfig*) {
        DisableHighlightAnimation();
        tutorialHintSelectedFCVsList.clear();
    });
    // Steps may have ended while the board was hidden, so on return the fingers whose config is no
    // longer active are destroyed.
    listen<MergeIsActiveSignal>([this] {
        if (auto* parent = mergeAnimationParent.get()) parent->setActive(true);
        const auto active = activeStepConfigs();
        for (auto it = animationGODict.begin(); it != animationGODict.end();) {
            if (std::find(active.begin(), active.end(), it->first) != active.end()) {
                ++it;
                continue;
            }
            if (auto* finger = it->second.get()) finger->destroy();
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = animationGODict.erase(it);
            activeAccent().clear();
        }
    });
    listen<MetaIsActiveSignal>([this] {
        if (auto* parent = mergeAnimationParent.get()) parent->setActive(false);
    });
    // The two signals above report only later switches, so the present mode has to be read once
    // here.
    if (auto* parent = mergeAnimationParent.get()) parent->setActive(GameModeSelector::IsShowMerge());
}

// If disabling cuts the cooldown off before its last line, the flag would stay set and
// onBoardAction would ignore every later action.
void MergeTutorialAnimationsController::onDisable() { coolingDown_ = false; }

bool MergeTutorialAnimationsController::isGeneratorStep(const TutorialStepConfig* config) const {
    return config && std::find(_tutorialGeneratorStep.begin(), _tutorialGeneratorStep.end(), config->textID) !=
                         _tutorialGeneratorStep.end();
}

// Exactly one mode listens at a time: cell changes for a generator step, swaps and moves for the
// others. The old connections are cleared first so that a switch does not leave both sets running.
void MergeTutorialAnimationsController::listenForBoardActions(bool generatorStep) {
    boardActions_.clear();
    using namespace signals;
    if (generatorStep) {
        boardActions_.push_back(
            FieldCellWasChangedSignal::connect([this](const std::vector<FCV>&) { onBoardAction(); }));
    } else {
        boardActions_.push_back(SwapSignal::connect([this](const FCV&, const FCV&) { onBoardAction(); }));
        boardActions_.push_back(MoveToSignal::connect([this](const FCV&, const FCV&) { onBoardAction(); }));
    }
}

// Splits an accent into its kind and chip: "tapFinger:cup" gives TAP and "cup". An unknown kind or
// a text without a colon gives nothing, and the caller then shows no hint.
std::optional<std::pair<MergeTutorialAnimationsController::Kind, std::string>> MergeTutorialAnimationsController::parse(
    const std::string& accent) {
    // A kind without "-", a colon, then the chip: the kind runs to the last colon it can.
    static const std::regex pattern("([^-]+):(.+)");
    std::smatch m;
    // A search and not a full match, so a prefix ending in "-" is skipped: "x-tapFinger:cup" still
    // yields the kind "tapFinger".
    if (!std::regex_search(accent, m, pattern)) return std::nullopt;
    const std::string kind = m[1].str();
    Kind k;
    if (kind == "mergeFinger")
        k = Kind::MERGE;
    else if (kind == "tapFinger")
        k = Kind::TAP;
    else if (kind == "tapFingerTwice")
        k = Kind::TAP_TWICE;
    else if (kind == "tapFingerBubble")
        k = Kind::TAP_BUBBLE;
    else if (kind == "tapIfNeeded")
        k = Kind::TAP_IF_NEEDED;
    else if (kind == "putInInventory")
        k = Kind::PUT_IN_INVENTORY;
    else
        return std::nullopt;
    return std::pair{k, m[2].str()};
}

// Replaces whatever hint is shown. If the new text cannot be parsed, the old hint is still removed
// and none takes its place. The config is kept as a raw pointer and becomes the key of the finger,
// so it must outlive the hint.
void MergeTutorialAnimationsController::SetMergeHighlight(const std::string& accent, const TutorialStepConfig& config) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the caller's string may be the one cleared below
    const std::string text = accent;
    currentStepConfig = &config;
    DisableHighlightAnimation();
    const auto parsed = parse(text);
    if (!parsed) return;
    hintEverStarted_ = true;
    // Must come after DisableHighlightAnimation, which clears the accent. It is set even when the
    // component is inactive, although no routine starts then.
    activeAccent() = text;
    if (!isActiveAndEnabled()) return;
    startRoutine(hintRoutine(++hintGeneration_, parsed->first, parsed->second));
}

// Ends the hint completely: the fingers, the waiting routine and the accent. Use destroyFingers
// alone when the hint is to be started again, since it leaves the accent in place.
void MergeTutorialAnimationsController::DisableHighlightAnimation() {
    destroyFingers();
    ++hintGeneration_;
    activeAccent().clear();
}

void MergeTutorialAnimationsController::destroyFingers() {
    for (auto& [config, finger] : animationGODict)
        if (auto* f = finger.get()) f->destroy();
    animationGODict.clear();
    mergeAnimationSequence.reset();
}

void MergeTutorialAnimationsController::forgetFingerOf(const TutorialStepConfig* config) {
    auto it = animationGODict.find(config);
    if (it == animationGODict.end()) return;
    if (auto* f = it->second.get()) f->destroy();
    animationGODict.erase(it);
    mergeAnimationSequence.reset();
}

// Entries whose node has already died are not counted, so this may be less than the size of the
// map.
std::size_t MergeTutorialAnimationsController::fingerCount() const {
    return static_cast<std::size_t>(
        std::count_if(animationGODict.begin(), animationGODict.end(), [](const auto& e) { return e.second.get(); }));
}

MergeFieldMB* MergeTutorialAnimationsController::board() const {
    auto* rules = rulesSystem();
    return rules ? rules->field().mergeFieldMB : nullptr;
}

// Returns the first two usable cells with this chip, in field order; one or none if there are no
// more. The order of a pair matters, since the drag runs from the first to the second.
std::vector<MergeTutorialAnimationsController::FCV> MergeTutorialAnimationsController::FindPair(
    const std::string& chipType) const {
    std::vector<FCV> pair;
    auto* gs = AppInfo::gameState();
    auto* rules = rulesSystem();
    if (!gs || !rules) return pair;
    const auto active = activeStepConfigs();
    // Half-locked chips count only when the first active step allows merging them.
    const bool halfLockedToo = !active.empty() && active.front() && active.front()->halflockedMergeAllowed;
    for (const auto& cell : gs->getFieldCells("chips")) {
        if (cell.isEmpty() || cell.propTypeTextID != chipType) continue;
        if (!AppInfo::isParticularUnlockedChip(cell) && !(halfLockedToo && AppInfo::isParticularHalflockedChip(cell)))
            continue;
        pair.push_back(cell);
        if (pair.size() == 2) break;
    }
    // For example, two workplace_01 chips found in columns 2 and 5 are swapped, so that the finger
    // drags from column 5 to column 2.
    if (pair.size() == 2) {
        const bool firstLocked = rules->getChipDetails(pair[0]).isLocked;
        // The locked one is the target; two hammers are shown from right to left.
        if (firstLocked || (pair[0].colNumber < pair[1].colNumber && pair[0].propTypeTextID == workplace_01))
            std::swap(pair[0], pair[1]);
    }
    return pair;
}

// The first bubble on the field wins; the chip named in the accent plays no part for this kind.
std::optional<MergeTutorialAnimationsController::FCV> MergeTutorialAnimationsController::FindBubble() const {
    auto* gs = AppInfo::gameState();
    auto* rules = rulesSystem();
    if (!gs || !rules) return std::nullopt;
    for (const auto& cell : gs->getFieldCells("chips")) {
        if (cell.isEmpty()) continue;
        const auto details = rules->getChipDetails(cell);
        if (details.isLocked && details.isLockedByBubble) return cell;
    }
    return std::nullopt;
}

// Without a canvas the screen point is taken as a world point, and without a parent it is returned
// unchanged.
glm::vec2 MergeTutorialAnimationsController::screenToParent(glm::vec2 screen) const {
    auto* parent = mergeAnimationParent.get();
    if (!parent) return screen;
    const auto* canvas = parent->componentInParent<eng::Canvas>();
    const glm::vec2 world = canvas ? canvas->rootCanvas().screenToWorld(screen) : screen;
    return parent->worldToLocalPoint(world);
}

glm::vec2 MergeTutorialAnimationsController::boardToParent(glm::vec2 world) const {
    auto* cam = AppInfo::cameraMerge();
    return screenToParent(cam ? cam->worldToScreen(world) : world);
}

// Measures one board unit along x in the parent's units: if its ends land at 100 and 180, the
// result is 80. The floor of 1 matters because placeDragFinger divides by this value.
float MergeTutorialAnimationsController::pixelsPerCell() const {
    const auto a = boardToParent({0, 0});
    const auto b = boardToParent({1, 0});
    return std::max(1.0f, std::abs(b.x - a.x));
}

glm::vec2 MergeTutorialAnimationsController::fingerPosition(const FCV& cell) const {
    auto* view = board();
    if (!view) return {0, 0};
    // The offset is in board units and is added before projection, so it scales with the camera: a
    // tile at (3, 2) is pointed at from (3.5, 3).
    return boardToParent(view->getChipTileWorldPos(cell.tilePos()) + glm::vec2(0.5f, 1.0f));
}

// The chip is taken by value because the routine can outlast the parsed text in SetMergeHighlight.
// The generation is this hint's own number, compared with the current one after every wait.
eng::Task<> MergeTutorialAnimationsController::hintRoutine(std::uint64_t generation, Kind kind, std::string chip) {
    tutorialHintSelectedFCVsList.clear();
    while (!board()) {
        co_await eng::nextFrame();
        if (generation != hintGeneration_) co_return;
    }
    std::vector<FCV> found;
    std::optional<FCV> bubble;
    // The chip may not be on the board yet, so the search repeats every frame until it appears or
    // the hint is replaced.
    for (;;) {
        if (kind == Kind::TAP_BUBBLE)
            bubble = FindBubble();
        else
            found = FindPair(chip);
        // A merge needs both chips, while every other kind is content with one.
        const bool ready =
            kind == Kind::TAP_BUBBLE ? bubble.has_value() : found.size() >= (kind == Kind::MERGE ? 2u : 1u);
        if (ready) break;
        co_await eng::nextFrame();
        if (generation != hintGeneration_ || !board()) co_return;
    }
    // Nothing below suspends, so the board pointer and the cells found stay current until the
    // finger is placed.
    auto* view = board();
    switch (kind) {
        case Kind::MERGE:
            tutorialHintSelectedFCVsList = {found[0], found[1]};
            signals::TutorialMergeSignal::dispatch(found[0], found[1]);
            placeDragFinger(fingerPosition(found[0]), fingerPosition(found[1]), false);
            break;
        case Kind::TAP:
        case Kind::TAP_TWICE:
            signals::TutorialTapSignal::dispatch(found[0]);
            tutorialHintSelectedFCVsList.push_back(found[0]);
            placeTapFinger(kind == Kind::TAP ? tapChipAnimationTemplate : tapTwiceChipAnimationTemplate, found[0]);
            break;
        case Kind::TAP_BUBBLE:
            // NOLINTBEGIN(bugprone-unchecked-optional-access): the search above ends only with a bubble
            signals::TutorialTapSignal::dispatch(*bubble);
            placeTapFinger(tapChipAnimationTemplate, *bubble);
            // NOLINTEND(bugprone-unchecked-optional-access)
            break;
        // The finger is only the fallback here: when the board has a merge hint of its own to
        // offer, that one is shown and no cell is recorded as hinted.
        case Kind::TAP_IF_NEEDED:
            signals::TutorialTapSignal::dispatch(found[0]);
            if (view->IsHintAvailable()) {
                view->CheckDuplicateHint(true);  // the board's own merge hint says it better
            } else {
                view->CancelDuplicateHint();
                tutorialHintSelectedFCVsList = found;
                placeTapFinger(tapTwiceChipAnimationTemplate, found[0]);
            }
            break;
        case Kind::PUT_IN_INVENTORY: {
            // Only the first: with two hinted, they could merge and nothing would be left to store.
            tutorialHintSelectedFCVsList = {found[0]};
            const auto from = fingerPosition(found[0]);
            // The finger position is local to the parent, while the widget is placed in world
            // space, hence the conversion.
            placeInfoWidget(glm::vec3(mergeAnimationParent ? mergeAnimationParent->toWorld(from) : from, 0));
            eng::Node* button = eng::world().root().findTail(inventoryButtonName);
            // If the button is not found, the target is the start itself and the finger moves only
            // by the small offsets.
            const glm::vec2 to = button && mergeAnimationParent
                                     ? mergeAnimationParent->worldToLocalPoint(button->worldPosition())
                                     : from;
            // Aims slightly past the button's origin: at 80 units per cell the offset is 12 on
            // each axis.
            placeDragFinger(from, to + glm::vec2(0.15f, 0.15f) * pixelsPerCell(), true);
            break;
        }
    }
}

void MergeTutorialAnimationsController::placeTapFinger(const std::string& templateName, const FCV& cell) {
    auto* parent = mergeAnimationParent.get();
    // One finger per step: a second request for the same config leaves the first in place.
    if (!parent || animationGODict.contains(currentStepConfig)) return;
    auto& finger = eng::templates().instantiate(templateName, *parent);
    placeAt(finger, fingerPosition(cell));
    finger.setActive(true);
    animationGODict[currentStepConfig] = &finger;
}

// Plays an endless drag from one point to the other, both in the parent's space. The template must
// carry a TutorialFinger with a group and a tap image; otherwise the new node is destroyed and no
// hint appears.
void MergeTutorialAnimationsController::placeDragFinger(glm::vec2 from, glm::vec2 to, bool inventory) {
    auto* parent = mergeAnimationParent.get();
    if (!parent) return;
    auto& node = eng::templates().instantiate(mergeChipsAnimationTemplate, *parent);
    placeAt(node, from);
    node.setActive(true);
    auto* finger = node.component<TutorialFinger>();
    auto* group = finger ? finger->group() : nullptr;
    auto* tap = finger ? finger->tapImage() : nullptr;
    if (!group || !tap) {
        node.destroy();
        return;
    }
    const float cell = pixelsPerCell();
    const float delay = animationCycleDelay;
    group->alpha = 0;
    node.setScale(0.6f);
    tap->setAlpha(0);
    auto s = eng::tween::sequence();
    s.appendInterval(delay);
    // Each loop ends with the finger shrunk, faded and moved past the target, so the start state
    // is restored before the tweens begin again. Handles are captured because the node may be
    // destroyed while the sequence exists.
    s.insertCallback(delay, [h = eng::Handle<eng::Node>(&node), from, g = eng::Handle<eng::CanvasGroup>(group),
                             t = eng::Handle<eng::Image>(tap)] {
        if (!h || !g || !t) return;
        h->setPosition(from);
        h->setScale(0.6f);
        g->alpha = 0;
        t->setAlpha(0);
        t->node().setScale(1.0f);
    });
    if (!inventory) {
        // The steps are fractions of the merge duration, apart from the short fixed tweens. With a
        // duration of 2 the move runs from 0.4 to 1.6, the finger dips in size, and at 2 it fades
        // out in 0.2, all counted after the delay.
        const float d = animationMergeDuration;
        s.insert(delay, eng::tween::fade(*group, 1, 0.3f))
            .insert(delay, eng::tween::scale(node, 1.0f, d * 0.15f))
            .insert(delay + d * 0.2f, eng::tween::move(node, to, d * 0.6f).setEase(eng::Ease::OutCirc))
            .insert(delay + d * 0.8f, eng::tween::scale(node, 0.8f, 0.2f))
            .insert(delay + d * 0.88f, eng::tween::scale(node, 1.0f, 0.2f))
            .insert(delay + d, eng::tween::scale(node, 0.6f, 0.2f))
            .insert(delay + d, eng::tween::move(node, to + glm::vec2(0.3f, -0.3f) * cell, 0.2f))
            .insert(delay + d, eng::tween::fade(*group, 0, 0.2f));
    } else {
        // The farther the storehouse, the longer the drag: a tenth of the factor per cell, and never
        // so short that the move is squeezed out by the fixed press before it and the fade after it.
        const float cells = glm::length(to - from) / cell;
        // With a factor of 4, a distance of 10 cells gives 4 seconds, while 2 cells would give 0.8
        // and are raised to 1.6.
        const float d = std::max(1.6f, cells * animationInventoryKoef / 10.0f);
        // The move starts at 0.8, so it ends 0.05 before the fade at d: for d = 4 it takes 3.15
        // and ends at 3.95.
        const float travel = std::max(0.0f, d - 0.85f);
        s.insert(delay, eng::tween::fade(*group, 1, 0.3f))
            .insert(delay, eng::tween::scale(node, 1.0f, 0.4f))
            .insert(delay + 0.3f, eng::tween::fade(*tap, 1, 0.05f))
            .insert(delay + 0.4f, eng::tween::fade(*tap, 0.6f, 0.4f))
            .insert(delay + 0.4f, eng::tween::scale(tap->node(), 1.3f, 0.4f))
            .insert(delay + 0.8f, eng::tween::move(node, to, travel).setEase(eng::Ease::OutCirc))
            .insert(delay + 0.8f, eng::tween::scale(node, 1.3f, travel).setEase(eng::Ease::OutCirc))
            .insert(delay + d - 0.15f, eng::tween::fade(*tap, 0, 0.3f))
            .insert(delay + d, eng::tween::scale(node, 0.6f, 0.2f))
            .insert(delay + d, eng::tween::move(node, to + glm::vec2(0.6f, -0.6f) * cell, 0.2f))
            .insert(delay + d, eng::tween::fade(*group, 0, 0.2f));
    }
    s.setLoops(-1);
    mergeAnimationSequence = s.link(node);
    if (!animationGODict.contains(currentStepConfig)) animationGODict[currentStepConfig] = &node;
}

// Actions during the cooldown are dropped, not queued: of three at 0, 0.3 and 1.2 seconds, only
// the first and the last restart the hint.
void MergeTutorialAnimationsController::onBoardAction() {
    if (coolingDown_ || !isActiveAndEnabled()) return;
    startRoutine(cooldown());
}

eng::Task<> MergeTutorialAnimationsController::cooldown() {
    coolingDown_ = true;
    if (hintEverStarted_) {
        // Stops a search still under way, so that it cannot place a finger beside the restarted
        // one.
        ++hintGeneration_;
        // Only the fingers are removed here; DisableHighlightAnimation would also clear the accent
        // that is read next.
        destroyFingers();
        const std::string accent = activeAccent();
        const auto active = activeStepConfigs();
        // The hint is started again for the first active step, and only if an accent is still set;
        // a step that ended has cleared it.
        if (!accent.empty() && !active.empty() && active.front()) SetMergeHighlight(accent, *active.front());
    }
    co_await eng::delay(1.0f);
    coolingDown_ = false;
}

}  // namespace quorbel::qarn::tutorial
