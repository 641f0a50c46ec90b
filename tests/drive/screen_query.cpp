/*
 * Answers questions about the live scene by walking its active nodes from the world's root,
 * parents before children. Scripts name a node, findVisible returns the first match of that walk,
 * and screenRect turns it into window pixels where a gesture can land. The rectangle comes from
 * the canvas for interface nodes and from a camera for drawn ones, both flipped to y down. Nothing
 * is cached, so each answer holds for the current frame, and a node pointer should be asked for
 * again after frames have run.
 */
#include "drive/screen_query.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/draw_group.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/pointer_listener.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "meta/task_popup.hpp"

namespace drive {

namespace {

/// Named so, or its path ends with the name: the bots ask this of every node on screen several
/// times a frame, so the path is not built as a string each time.
bool matches(const eng::Node& n, std::string_view name) { return n.name() == name || n.pathEndsWith(name); }

// An inactive node ends its branch, so its children are not visited. There is no way to stop
// early: a visitor that has what it wants must ignore the later calls, as findVisible does.
template <class Visit>
void walk(eng::Node& n, const Visit& visit) {
    if (!n.activeInHierarchy()) return;
    visit(n);
    for (std::size_t i = 0; i < n.children().size(); ++i) walk(*n.children()[i], visit);
}

eng::Camera* firstCamera() {
    std::vector<eng::Camera*> cameras;
    eng::world().root().componentsInChildren(cameras);
    for (auto* c : cameras)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// A listener that is switched off does not count, so a node with a disabled button on it is left
// out of the tappable ones.
bool takesPointers(const eng::Node& n) {
    return std::any_of(n.components().begin(), n.components().end(), [](const auto& c) {
        return c->isActiveAndEnabled() && dynamic_cast<eng::PointerListener*>(c.get()) != nullptr;
    });
}

}  // namespace

eng::Node* findVisible(std::string_view name) {
    eng::Node* found = nullptr;
    walk(eng::world().root(), [&](eng::Node& n) {
        if (!found && matches(n, name)) found = &n;
    });
    return found;
}

float drawnAlpha(const eng::Node& node) {
    if (!node.activeInHierarchy()) return 0;
    float alpha = 1;
    if (const auto* graphic = node.component<eng::Graphic>(); graphic && graphic->isActiveAndEnabled())
        alpha = graphic->drawColor().a;
    // Fades multiply: a graphic of alpha 0.5 under one draw group of 0.5 comes out at 0.25. The
    // loop starts at the node itself, so a group on the node counts as well as those above it.
    alpha *= eng::CanvasGroup::alphaAt(node);
    for (const eng::Node* n = &node; n; n = n->parent())
        for (const auto& c : n->components())
            if (const auto* group = dynamic_cast<const eng::DrawGroup*>(c.get()); group && group->isActiveAndEnabled())
                alpha *= group->groupAlpha();
    return alpha;
}

std::optional<eng::Rect> screenRect(eng::Node& node) {
    const float height = eng::screen().size().y;
    // Both are needed, a canvas above and a rect transform on the node; a node with only one of
    // them goes on to the drawable branch.
    if (auto* canvas = node.componentInParent<eng::Canvas>(); canvas && node.component<eng::RectTransform>()) {
        const auto world = node.component<eng::RectTransform>()->worldRect();
        // The flip swaps top and bottom: in a window 1000 high, a span from y 100 to 300 becomes
        // 700 to 900.
        const auto a = canvas->worldToScreen(world.min), b = canvas->worldToScreen(world.max);
        // Screen pixels are y up; the window's are y down.
        return eng::Rect{{std::min(a.x, b.x), height - std::max(a.y, b.y)},
                         {std::max(a.x, b.x), height - std::min(a.y, b.y)}};
    }
    if (auto* drawable = node.component<eng::Drawable>()) {
        // The camera that really draws the node (the map's, not the interface's), and, as for
        // interface nodes, the window's y-down pixels.
        auto* camera = eng::Camera::drawing(node);
        if (!camera) camera = firstCamera();
        const auto bounds = drawable->bounds();
        if (!camera || !bounds) return std::nullopt;
        const auto a = camera->worldToScreen(bounds->min), b = camera->worldToScreen(bounds->max);
        return eng::Rect{{std::min(a.x, b.x), height - std::max(a.y, b.y)},
                         {std::max(a.x, b.x), height - std::min(a.y, b.y)}};
    }
    return std::nullopt;
}

std::vector<eng::Rect> tappableRects() {
    std::vector<eng::Rect> out;
    walk(eng::world().root(), [&](eng::Node& n) {
        if (&n == &eng::world().root() || !takesPointers(n)) return;
        // A listener without a rectangle, or with one of zero width or height, offers no spot to
        // tap and is left out.
        if (const auto r = screenRect(n); r && r->size().x > 0 && r->size().y > 0) out.push_back(*r);
    });
    return out;
}

std::string describeTree() {
    std::string out;
    walk(eng::world().root(), [&](eng::Node& n) {
        if (&n == &eng::world().root()) return;
        auto* label = n.component<eng::Label>();
        const bool shows = label && label->isActiveAndEnabled() && !label->text().empty();
        if (!takesPointers(n) && !shows) return;
        out += n.path();
        if (const auto r = screenRect(n))
            out += fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", r->min.x, r->min.y, r->size().x, r->size().y);
        if (shows) out += fmt::format(" \"{}\"", label->text());
        out += '\n';
    });
    return out;
}

std::string taskPopupCompleteButton() {
    auto* popup = findVisible("TaskPopup");
    auto* view = popup ? popup->component<quorbel::qarn::mg::TaskPopup>() : nullptr;
    // The button's path ends in the task's name, so it can't be built before the popup has its
    // task.
    if (!view || !view->task()) return {};
    return "TaskPopup/Container/" + std::string(quorbel::qarn::mg::TaskPopup::COMPLETE_BUTTON_PREFIX) +
           view->task()->name;
}

}  // namespace drive
