#pragma once
// How a bar of the board's screen closes up on a board drawn smaller on a narrow screen: the bar's
// height above or below its parent's centre is multiplied by its rule's factor, once the board's
// fit is known, and again whenever the fit or the board's place changes. A bar never comes nearer
// the board than a small gap: where the board already fills the room between the bars, the factor
// would put the bar over its first or last row.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class BoardBarSnap {
public:
    enum class Side { AboveBoard, BelowBoard };

    /// The task bar's factor for the fit ratio f: f × 0.95 for f strictly between 0.5 and 1, else 1.
    static float taskBarFactor(float f);
    /// A bottom panel's factor: f + (1 - f) × 0.4 for f strictly between 0.5 and 1, else 1.
    static float bottomPanelFactor(float f);

    /// Places `bar` by `factor` (1: where it is laid out) for the board drawn at `board` (screen
    /// pixels); `gap` is the least room left to the board, in the bar's parent's units. Does
    /// nothing while the board's place and the factor are those it last placed the bar for.
    void place(eng::Node& bar, Side side, float factor, std::optional<eng::Rect> board, float gap);
    /// How far the bar stands from where it is laid out, in its parent's units.
    float applied() const { return applied_; }
    /// The same in screen pixels (up is positive).
    float appliedOnScreen() const { return appliedOnScreen_; }

private:
    float applied_ = 0, appliedOnScreen_ = 0;
    float factor_ = 1;
    std::optional<eng::Rect> board_;
    glm::vec2 placedAt_{0, 0};  // where the bar stood in the world once placed
};

/// On the board's own bottom panel (the storehouse button and the chip's details): it closes up on
/// the board by the bottom panel's rule, as the HUD's bottom panel does. Template property "gap".
class BoardPanelSnap : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onUpdate(float dt) override;

private:
    BoardBarSnap snap_;
    float gap_ = 12;
};

}  // namespace quorbel::qarn::ui
