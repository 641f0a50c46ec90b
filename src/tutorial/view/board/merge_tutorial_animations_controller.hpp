#pragma once
// The finger over the board during tutorial steps: it drags a chip onto its twin, taps a
// generator once or twice, taps a bubble, or drags a chip into the storehouse, and remembers the
// cells it points at so that the tutorial allows only the move shown. A caller may rely on this:
// a hint waits, frame by frame, until its chips are on the board; a new hint or any step end
// removes the old finger; after a board action the finger moves to the chips' new cells, at most
// once a second; the fingers show only while the board does.

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/tween_handle.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"
#include "tutorial/tutorial_guidance.hpp"

namespace quorbel::qarn {
class MergeFieldMB;
}

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;

class MergeTutorialAnimationsController : public eng::Component, public BoardFingerHints {
public:
    using FCV = db::orm::FieldCellView;

    std::string tapChipAnimationTemplate = "tutorial/finger_tap";
    std::string tapTwiceChipAnimationTemplate = "tutorial/finger_tap_twice";
    std::string mergeChipsAnimationTemplate = "tutorial/finger_drag";
    float animationMergeDuration = 2.5f;
    float animationCycleDelay = 1.0f;
    float animationInventoryKoef = 3.5f;
    std::vector<std::string> _tutorialGeneratorStep;
    std::string workplace_01 = "workplace_01";
    std::string inventoryButtonName = "StorehouseButton";

    /// The accent of the hint shown now; empty when none.
    static const std::string& activeAnimationString();

    // ---- BoardFingerHints
    std::vector<FCV> hintedCells() const override { return tutorialHintSelectedFCVsList; }
    void SetMergeHighlight(const std::string& accent, const TutorialStepConfig& config) override;
    void DisableHighlightAnimation() override;

    /// The two cells a merge hint would point at for a chip type, in the order shown (from the
    /// first to the second); fewer when the board has fewer.
    std::vector<FCV> FindPair(const std::string& chipType) const;
    std::optional<FCV> FindBubble() const;
    /// The fingers shown now, by step.
    std::size_t fingerCount() const;
    /// Where a finger at a cell stands in the fingers' parent.
    glm::vec2 fingerPosition(const FCV& cell) const;

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class Kind { MERGE, TAP, TAP_TWICE, TAP_BUBBLE, TAP_IF_NEEDED, PUT_IN_INVENTORY };
    static std::optional<std::pair<Kind, std::string>> parse(const std::string& accent);

    eng::Task<> hintRoutine(std::uint64_t generation, Kind kind, std::string chip);
    eng::Task<> cooldown();
    MergeFieldMB* board() const;
    bool isGeneratorStep(const TutorialStepConfig* config) const;
    void onBoardAction();
    void listenForBoardActions(bool generatorStep);
    void placeTapFinger(const std::string& templateName, const FCV& cell);
    void placeDragFinger(glm::vec2 from, glm::vec2 to, bool inventory);
    void destroyFingers();
    void forgetFingerOf(const TutorialStepConfig* config);
    glm::vec2 screenToParent(glm::vec2 screen) const;
    glm::vec2 boardToParent(glm::vec2 world) const;
    float pixelsPerCell() const;

    eng::Handle<eng::Node> mergeAnimationParent;
    std::string parentPath_ = "Fingers";
    std::map<const TutorialStepConfig*, eng::Handle<eng::Node>> animationGODict;
    std::vector<FCV> tutorialHintSelectedFCVsList;
    eng::TweenHandle mergeAnimationSequence;
    const TutorialStepConfig* currentStepConfig = nullptr;
    std::uint64_t hintGeneration_ = 0;
    bool hintEverStarted_ = false;
    bool coolingDown_ = false;
    std::vector<eng::Connection> boardActions_;
    std::vector<eng::Connection> untilDestroyed_;
};

}  // namespace quorbel::qarn::tutorial
