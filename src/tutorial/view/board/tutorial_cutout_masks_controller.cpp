/*
 * Answers tutorial signals by opening windows in the dimmed overlay. Tap and merge hints reach
 * CreateMergeMask as board cells, while a lit interface element goes to CreateElementMask as a
 * rectangle. Both instantiate the mask template under the masks node, size the copy and pass it to
 * addMask, which records it and points the overlay's cutout at it. The end of a step or of the
 * tutorial runs destroyMasks, which empties the list and clears that target.
 */
#include "tutorial/view/board/tutorial_cutout_masks_controller.hpp"

#include "tutorial/view/board/tutorial_cutout_mask_merge.hpp"

#include <algorithm>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/tutorial_step_config.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/cutout_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/config/field.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {
namespace {

bool stepRuns(const std::string& textID) {
    const auto active = activeStepConfigs();
    return std::any_of(active.begin(), active.end(),
                       [&](const TutorialStepConfig* c) { return c && c->textID == textID; });
}

}  // namespace

void TutorialCutoutMasksController::load(const eng::Props& props) {
    mergeMaskTemplate = props.get("maskTemplate", mergeMaskTemplate);
    step_05_merge_tapGenerator = props.get("tapGeneratorStep", step_05_merge_tapGenerator);
    step_23_merge_meetBubble = props.get("meetBubbleStep", step_23_merge_meetBubble);
    bigGeneratorChip = props.get("bigGeneratorChip", bigGeneratorChip);
    elementPadding = props.get("elementPadding", elementPadding);
    masksPath_ = props.get("masks", masksPath_);
    overlayPath_ = props.get("overlay", overlayPath_);
}

void TutorialCutoutMasksController::onCreate() {
    maskTransform = node().find(masksPath_);
    overlayGO = node().find(overlayPath_);
    if (auto* overlay = overlayGO.get()) {
        cut_ = overlay->component<eng::CutoutMask>();
        // An overlay without a cutout gets one here. With no overlay node `cut_` stays empty,
        // which is why its later uses test it.
        if (!cut_) cut_ = &overlay->addComponent<eng::CutoutMask>();
    }
    using namespace signals;
    conns_.push_back(TutorialTapSignal::connect([this](const FCV& cell) { CreateTapMask(cell); }));
    conns_.push_back(TutorialMergeSignal::connect([this](const FCV& a, const FCV& b) {
        CreateMergeMask({a.colNumber, a.rowNumber}, {b.colNumber, b.rowNumber});
    }));
    conns_.push_back(
        TutorialStepDeactivatedTutorialSignal::connect([this](const TutorialStepConfig*) { destroyMasks(); }));
    conns_.push_back(DeactivateTutorialSignal::connect([this] { destroyMasks(); }));
    conns_.push_back(SetHighlightMarkedUIElement::connect(
        [this](const bool& enabled, const std::string& id) { onElementHighlight(enabled, id); }));
}

// Switching a highlight off leaves its window open until destroyMasks runs. A window opens only
// when one active step meets all the conditions at once: a map step that dims the screen and lists
// this id.
void TutorialCutoutMasksController::onElementHighlight(bool enabled, const std::string& id) {
    if (!enabled) return;
    const auto active = activeStepConfigs();
    const bool dimmedMapStep = std::any_of(active.begin(), active.end(), [&](const TutorialStepConfig* c) {
        return c && c->isMeta() && c->highlightWithOverlay &&
               std::find(c->accentElementStringIDs.begin(), c->accentElementStringIDs.end(), id) !=
                   c->accentElementStringIDs.end();
    });
    auto* system = anyTutorial();
    if (!dimmedMapStep || !system) return;
    // The search ends at the first match that is active in the hierarchy, so an id shared by
    // several elements still yields one window per signal.
    for (auto* element : system->MarkedUITutorialElements())
        if (auto* n = element ? element->markedNode() : nullptr;
            n && element->markedUIElementTextId() == id && n->activeInHierarchy()) {
            CreateElementMask(*n);
            return;
        }
}

// All the checks come before newMask, so a missing rectangle or canvas leaves no unsized window
// behind.
void TutorialCutoutMasksController::CreateElementMask(eng::Node& element) {
    auto* parent = maskTransform.get();
    auto* rect = element.component<eng::RectTransform>();
    auto* from = element.componentInParent<eng::Canvas>();
    if (!parent || !rect || !from) return;
    const auto* to = parent->componentInParent<eng::Canvas>();
    const auto world = rect->worldRect();
    // The element and the masks may sit under different canvases, so each corner passes through
    // screen space, which both share.
    auto local = [&](glm::vec2 p) {
        const glm::vec2 screen = from->worldToScreen(p);
        return parent->worldToLocalPoint(to ? to->rootCanvas().screenToWorld(screen) : screen);
    };
    const glm::vec2 a = local(world.min), b = local(world.max);
    parent->setActive(true);
    auto& mask = newMask();
    // Half the padding goes on each side: with 40, a rectangle of 100 by 60 becomes 140 by 100.
    const glm::vec2 min = glm::min(a, b) - glm::vec2(elementPadding / 2);
    const glm::vec2 max = glm::max(a, b) + glm::vec2(elementPadding / 2);
    auto& rt = eng::rectOf(mask);
    rt.setAnchor({0.5f, 0.5f});
    rt.setPivot({0, 0});
    rt.setSizeDelta(max - min);
    rt.setAnchoredPosition(min);
    mask.setPosition(min);
    mask.setActive(true);
    addMask(mask);
}

// The slots capture `this`, so the connections must not outlive the component.
void TutorialCutoutMasksController::onDestroy() { conns_.clear(); }

// For the big generator at (4, 3) in its step, the cells passed on are (2, 4) and (5, 3), so the
// window covers columns 2 to 5 and rows 3 to 4. Any other tap passes its cell twice and gets a
// window of one cell.
void TutorialCutoutMasksController::CreateTapMask(const FCV& cell) {
    const glm::ivec2 at{cell.colNumber, cell.rowNumber};
    // The first generator's window also shows the free cells it drops into.
    if (cell.propTypeTextID == bigGeneratorChip && stepRuns(step_05_merge_tapGenerator))
        CreateMergeMask(at + glm::ivec2(-2, 1), at + glm::ivec2(1, 0));
    else
        CreateMergeMask(at, at);
}

void TutorialCutoutMasksController::CreateMergeMask(glm::ivec2 first, glm::ivec2 second) {
    auto* parent = maskTransform.get();
    if (!parent) return;
    parent->setActive(true);
    auto& mask = newMask();
    auto* merge = mask.component<TutorialCutoutMaskMerge>();
    if (!merge) merge = &mask.addComponent<TutorialCutoutMaskMerge>();
    merge->Setup(first, second, stepRuns(step_23_merge_meetBubble));
    addMask(mask);
}

// Callers check `maskTransform` first, because it is dereferenced here without a test.
eng::Node& TutorialCutoutMasksController::newMask() {
    return eng::templates().instantiate(mergeMaskTemplate, *maskTransform);
}

// The cutout holds a single target, so a new window takes over from the one before, which stays in
// `masks_` until the next clearing.
void TutorialCutoutMasksController::addMask(eng::Node& mask) {
    masks_.emplace_back(&mask);
    if (auto* cut = cut_.get()) cut->target = &mask;
}

// Masks already destroyed elsewhere resolve to null and are passed over. The target is cleared as
// well, since it would otherwise still refer to a destroyed mask.
void TutorialCutoutMasksController::destroyMasks() {
    for (auto& m : masks_)
        if (auto* n = m.get()) n->destroy();
    masks_.clear();
    if (auto* cut = cut_.get()) cut->target = nullptr;
    forgetInfoWidgetPlace();
}

// Counts the handles that still resolve, so a mask destroyed elsewhere drops out even while its
// entry remains.
std::size_t TutorialCutoutMasksController::maskCount() const {
    return static_cast<std::size_t>(std::count_if(masks_.begin(), masks_.end(), [](const auto& m) { return m.get(); }));
}

std::optional<eng::Rect> TutorialCutoutMasksController::openWindow() const {
    auto* cut = cut_.get();
    return cut ? cut->holeWorld() : std::nullopt;
}

// Touches only the overlay node; the masks and the cutout's target stay as they are.
void TutorialCutoutMasksController::HideOverlay() {
    if (auto* overlay = overlayGO.get()) overlay->setActive(false);
}

}  // namespace quorbel::qarn::tutorial
