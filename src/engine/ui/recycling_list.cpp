/*
 * Shows a long list through a few cells, binding those in view and pooling the rest by kind.
 * reload builds offsets_, the running starts of the items, sizes the content from it and ends in
 * contentMoved, which does the binding. contentMoved asks visibleRange which items are in view,
 * releases cells outside it and fills the gaps from the pool or with new cells. bound_ and
 * boundKind_ are keyed by item index and must change together. Handles may outlive their nodes, so
 * they are tested before use.
 */
#include "engine/ui/recycling_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

/// Lays out the canvas `node` is drawn on, now.
void layOutCanvasOf(Node& node) {
    // The walk goes on past the first canvas found, so the outermost enabled one is kept.
    Canvas* root = nullptr;
    for (Node* n = &node; n; n = n->parent())
        if (auto* c = n->component<Canvas>(); c && c->enabled()) root = c;
    if (root && root->isRoot()) root->layout();
}

}  // namespace

void RecyclingList::setDataSource(DataSource source) {
    // Cells of another source may be built differently: start from none.
    for (auto& [index, cell] : bound_)
        if (cell) cell->destroy();
    for (auto& [kind, pool] : pools_)
        for (auto& cell : pool)
            if (cell) cell->destroy();
    // Emptied before reload, so that it starts without handles to the old cells and binds cells
    // made by the new source.
    bound_.clear();
    boundKind_.clear();
    pools_.clear();
    source_ = std::move(source);
    reload();
}

void RecyclingList::sizeContent() {
    Node* c = contentNode();
    if (!c) return;
    auto& rt = rectOf(*c);
    // The last offset includes the spacing after the last item, which is taken off: three items of
    // 100 with spacing 10 end at 330, but the length is 320.
    const float length = count_ > 0 ? offsets_.back() - spacing : 0;
    if (isVertical()) {
        // Pinned to its parent's top edge with the pivot there, the content grows downwards when
        // items are added.
        rt.setAnchors({0, 1}, {1, 1});
        rt.setPivot({0.5f, 1});
        rt.setSizeDelta({0, length + padding.top + padding.bottom});
    } else {
        rt.setAnchors({0, 0}, {0, 1});
        rt.setPivot({0, 0.5f});
        rt.setSizeDelta({length + padding.left + padding.right, 0});
    }
}

void RecyclingList::place(Node& cell, int index) {
    auto& rt = rectOf(cell);
    const float at = offsetOf(index);
    const float extent = extentOf(index);
    if (isVertical()) {
        rt.setAnchors({0, 1}, {1, 1});
        rt.setPivot({0.5f, 1});
        rt.setSizeDelta({-(padding.left + padding.right), extent});
        // Unequal side paddings shift the centre by half their difference: left 20 and right 10
        // make the cell 30 narrower and move it 5 to the right.
        rt.setAnchoredPosition({(padding.left - padding.right) * 0.5f, -(padding.top + at)});
    } else {
        rt.setAnchors({0, 0}, {0, 1});
        rt.setPivot({0, 0.5f});
        rt.setSizeDelta({extent, -(padding.top + padding.bottom)});
        rt.setAnchoredPosition({padding.left + at, (padding.bottom - padding.top) * 0.5f});
    }
    // A cell that was never laid out is resolved now, so it shows in place this frame.
    if (Node* c = contentNode(); c && !rt.resolvedOnce()) rt.resolve(rectOf(*c).rect());
}

std::pair<int, int> RecyclingList::visibleRange() const {
    Node* c = contentNode();
    // An empty range, last before first: contentMoved then releases all bound cells and binds
    // none.
    if (!c || count_ == 0) return {0, -1};
    const Rect view = rectOf(const_cast<Node&>(node())).rect();
    const Rect own = rectOf(*c).rect();
    float from, length;
    if (isVertical()) {
        from = (c->position().y + own.max.y) - view.max.y - padding.top;  // scrolled past the top
        length = view.size().y;
    } else {
        from = view.min.x - (c->position().x + own.min.x) - padding.left;
        length = view.size().x;
    }
    // The item whose span holds a point: the last one starting at or before it.
    auto itemAt = [&](float at) {
        // The search needs ascending offsets and leaves out the closing entry, which starts no
        // item. With starts 0, 110 and 220, a point at 115 gives item 1; a point in the spacing
        // after an item counts as that item, and one before the first gives -1.
        const auto it = std::upper_bound(offsets_.begin(), offsets_.begin() + count_, at);
        return static_cast<int>(it - offsets_.begin()) - 1;
    };
    const int first = std::max(0, itemAt(from));
    const int last = std::min(count_ - 1, itemAt(from + length));
    return {first, last};
}

float RecyclingList::offsetOf(int index) const {
    if (offsets_.empty()) return 0;
    // Index count_ is valid too and gives the end of the list, trailing spacing included.
    return offsets_[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(offsets_.size()) - 1))];
}

float RecyclingList::extentOf(int index) const {
    if (index < 0 || index >= count_) return cellExtent;
    // The entry at index + 1 exists for the last item as well, since offsets_ holds count_ + 1
    // values.
    return offsets_[static_cast<std::size_t>(index) + 1] - offsets_[static_cast<std::size_t>(index)] - spacing;
}

int RecyclingList::kindOf(int index) const { return shapes_.kind ? shapes_.kind(index) : 0; }

std::size_t RecyclingList::pooledCount() const {
    std::size_t n = 0;
    // Can include handles whose nodes are gone, as contentMoved drops them when it next draws on
    // that kind's pool.
    for (auto& [kind, pool] : pools_) n += pool.size();
    return n;
}

void RecyclingList::release(int index) {
    auto it = bound_.find(index);
    if (it == bound_.end()) return;
    if (Node* cell = it->second.get()) {
        cell->setActive(false);
        // The kind recorded at binding is used, because the shapes may by now name another for
        // this index.
        pools_[boundKind_[index]].emplace_back(cell);
    }
    bound_.erase(it);
    boundKind_.erase(index);
}

void RecyclingList::contentMoved() {
    // The flag stops a nested call, should making, binding or activating a cell move the content
    // again.
    if (binding_ || !source_.bind || (!source_.makeCell && !shapes_.makeCellOfKind)) return;
    Node* c = contentNode();
    if (!c) return;
    binding_ = true;
    struct Done {
        bool& flag;
        // Runs on every way out, an exception from a callback included, so the list cannot stay
        // locked.
        ~Done() { flag = false; }
    } done{binding_};
    const auto [first, last] = visibleRange();
    // Collected first, since release erases from bound_ and would invalidate the loop's iterator.
    // Releasing before binding lets a cell that leaves the view serve an item that enters it in
    // the same pass. Entries whose node is gone are released too, so their items get a cell again.
    std::vector<int> gone;
    for (auto& [index, cell] : bound_)
        if (index < first || index > last || !cell) gone.push_back(index);
    for (int index : gone) release(index);
    for (int index = first; index <= last; ++index) {
        if (bound_.contains(index)) continue;
        const int kind = kindOf(index);
        auto& pool = pools_[kind];
        std::erase_if(pool, [](const Handle<Node>& h) { return !h; });
        boundKind_[index] = kind;
        if (!pool.empty()) {
            Node& cell = *pool.back();
            pool.pop_back();
            bound_[index] = &cell;
            // Placed before binding, so bind finds the cell at its final size.
            place(cell, index);
            source_.bind(cell, index);
            cell.setActive(true);
        } else {
            Node& cell = shapes_.makeCellOfKind ? shapes_.makeCellOfKind(*c, kind) : source_.makeCell(*c);
            bound_[index] = &cell;
            place(cell, index);
            source_.bind(cell, index);
        }
    }
}

void RecyclingList::reload() {
    // A list filled before its canvas was first laid out (in a popup just made) does not know
    // its viewport yet: laid out now, it binds the cells in view at once, so that a picture of
    // the popup made this frame holds them rather than an empty list.
    if (!rectOf(node()).resolvedOnce() && node().activeInHierarchy()) layOutCanvasOf(node());
    count_ = source_.count ? std::max(0, source_.count()) : 0;
    std::vector<int> all;
    all.reserve(bound_.size());
    for (auto& [index, cell] : bound_) all.push_back(index);
    // Cells still on show go to the pool as well, so contentMoved rebinds them to fresh data
    // instead of making new ones.
    for (int index : all) release(index);
    offsets_.assign(static_cast<std::size_t>(count_) + 1, 0);
    for (int i = 0; i < count_; ++i) {
        const float extent = shapes_.extent ? std::max(0.f, shapes_.extent(i)) : cellExtent;
        // Extents 100 and 50 with spacing 10 give the offsets 0, 110 and 170.
        offsets_[static_cast<std::size_t>(i) + 1] = offsets_[static_cast<std::size_t>(i)] + extent + spacing;
    }
    sizeContent();
    stop();
    if (Node* c = contentNode()) {
        auto& rt = rectOf(*c);
        if (!rt.resolvedOnce()) rt.resolve(rectOf(node()).rect());
        // Done after sizeContent, as a shorter list can leave the old scroll position beyond its
        // end.
        c->setPosition(c->position() + overshoot(c->position()));
    }
    contentMoved();
}

void RecyclingList::scrollToIndex(int index, float seconds) {
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp must not get a
    // bound below its lower one.
    const float at = offsetOf(std::clamp(index, 0, std::max(0, count_ - 1)));
    scrollTo(isVertical() ? glm::vec2(0, at) : glm::vec2(at, 0), seconds);
}

std::vector<int> RecyclingList::boundIndices() const {
    std::vector<int> out;
    // The map is ordered by index, which gives the ascending result.
    for (auto& [index, cell] : bound_)
        if (cell) out.push_back(index);
    return out;
}

Node* RecyclingList::cellAt(int index) const {
    auto it = bound_.find(index);
    return it == bound_.end() ? nullptr : it->second.get();
}

void RecyclingList::load(const eng::Props& props) {
    ScrollView::load(props);
    // New values of cellExtent and spacing reach offsets_ at the next reload.
    cellExtent = props.get("cellExtent", cellExtent);
    spacing = props.get("spacing", spacing);
    if (props.has("padding")) {
        const eng::Props p = props.child("padding");
        padding = {p.get("left", 0.f), p.get("right", 0.f), p.get("top", 0.f), p.get("bottom", 0.f)};
    }
}

}  // namespace eng
