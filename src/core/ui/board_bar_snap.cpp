#include "core/ui/board_bar_snap.hpp"

#include <algorithm>
#include <cmath>

#include "core/ui/camera_size_fitter.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::ui {

namespace {
bool samePoint(glm::vec2 p, glm::vec2 q) { return std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f; }
bool samePlace(const std::optional<eng::Rect>& a, const std::optional<eng::Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (samePoint(a->min, b->min) && samePoint(a->max, b->max));
}
}  // namespace

float BoardBarSnap::taskBarFactor(float f) { return f > 0.5f && f < 1.f ? f * 0.95f : 1.f; }

float BoardBarSnap::bottomPanelFactor(float f) {
    if (f >= 1.f || f <= 0.5f) return 1.f;
    return std::min(f + (1.f - f) * 0.4f, 1.f);
}

void BoardBarSnap::place(eng::Node& bar, Side side, float factor, std::optional<eng::Rect> board, float gap) {
    if (factor >= 1.f) board.reset();
    // A bar whose parent moved (the safe area changed) is placed again too.
    if (factor == factor_ && samePlace(board, board_) && samePoint(bar.worldPosition(), placedAt_)) return;
    auto* rect = bar.component<eng::RectTransform>();
    if (!rect || !rect->resolvedOnce()) return;
    factor_ = factor;
    board_ = board;
    const glm::vec2 at = bar.position();
    const float laidOut = at.y - applied_;
    float move = board ? laidOut * (factor - 1.f) : 0.f;
    if (board) {
        // In the parent's space, with the bar's own rectangle as laid out (a show animation may be
        // scaling it now).
        const auto own = rect->rect();
        if (side == Side::AboveBoard) {
            // The bar comes down no lower than the board's top edge and the gap.
            const float lowest = bar.toLocal(board->max).y + gap - (laidOut + own.min.y);
            move = std::clamp(move, std::min(lowest, 0.f), 0.f);
        } else {
            const float highest = bar.toLocal(board->min).y - gap - (laidOut + own.max.y);
            move = std::clamp(move, 0.f, std::max(highest, 0.f));
        }
    }
    // Moving the node moves its anchored position, so later layouts keep it.
    bar.setPosition({at.x, laidOut + move});
    applied_ = move;
    appliedOnScreen_ = move * (bar.parent() ? bar.parent()->worldScale().y : 1.f);
    placedAt_ = bar.worldPosition();
}

void BoardPanelSnap::load(const eng::Props& props) { gap_ = props.get<float>("gap", gap_); }

void BoardPanelSnap::onUpdate(float) {
    if (!CameraSizeFitter::fitKnown()) return;
    snap_.place(node(), BoardBarSnap::Side::BelowBoard, BoardBarSnap::bottomPanelFactor(CameraSizeFitter::offset()),
                CameraSizeFitter::boardOnScreen(), gap_);
}

}  // namespace quorbel::qarn::ui
