#pragma once
// What the step engine needs of the on-screen guidance: the marked interface elements (their
// interface is core's, `core/ui/marked_element.hpp`), the board's finger hints and the character
// message. The views implement these and register with the engine; without them a step still
// restricts input and only shows less.

#include <string>
#include <vector>

#include "core/ui/marked_element.hpp"
#include "engine/fwd.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;

/// The board's finger hint: which cells it points at, and turning it on and off.
class BoardFingerHints {
public:
    virtual ~BoardFingerHints() = default;
    /// Empty while no hint shows; a tap hint's one cell; a drag hint's source, then its target.
    virtual std::vector<db::orm::FieldCellView> hintedCells() const = 0;
    virtual void SetMergeHighlight(const std::string& accent, const TutorialStepConfig& config) = 0;
    virtual void DisableHighlightAnimation() = 0;
};

/// A character message shown for a step; it ends itself when its step ends.
class InfoMessage {
public:
    virtual ~InfoMessage() = default;
    virtual void Setup(const std::string& characterTextID, const std::string& messageTextID, bool isMeta,
                       const TutorialStepConfig& config) = 0;
};

}  // namespace quorbel::qarn::tutorial
