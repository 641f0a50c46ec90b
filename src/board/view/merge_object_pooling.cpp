/*
 * Hands out chip presenters by board cell and takes them back for reuse. Presenters wait in
 * pooled_, move to received_ under their cell's x and y when asked for, and go back when the cell
 * is released or the board is cleared. Moves and swaps on the board only rekey received_ and leave
 * the nodes alone. The first pool created in a context also claims the slot behind I() and
 * registers itself as the rules' tile pool.
 */
#include "board/view/merge_object_pooling.hpp"

#include "board/view/chip_on_field_presenter.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"

namespace quorbel::qarn {

namespace {
// The pool of the board in the current context; a second board never takes the slot.
struct PoolSlot {
    eng::Handle<MergeObjectPooling> pool;
};
PoolSlot& slot() { return eng::Context::current().service<PoolSlot>(); }
}  // namespace

MergeObjectPooling* MergeObjectPooling::I() { return slot().pool.get(); }

void MergeObjectPooling::load(const eng::Props& props) {
    pooledTemplate = props.get("template", pooledTemplate);
    capacity = props.get("capacity", capacity);
    willGrow = props.get("willGrow", willGrow);
}

void MergeObjectPooling::onCreate() {
    if (!slot().pool) {
        slot().pool = eng::Handle<MergeObjectPooling>(this);
        registration_.emplace(this);
    }
    // With the default capacity of 0 nothing is built here, and the first request makes a
    // presenter on demand if willGrow is set.
    for (int i = 0; i < capacity; ++i) {
        auto* p = make();
        pooled_.emplace_back(p);
    }
}

void MergeObjectPooling::onDestroy() {
    // A pool that never got the slot must not empty it for the one that did.
    if (slot().pool.get() == this) slot().pool = {};
    registration_.reset();
}

ChipOnFieldPresenter* MergeObjectPooling::make() {
    auto& n = eng::templates().instantiate(pooledTemplate, node());
    n.setActive(false);
    auto* p = n.component<ChipOnFieldPresenter>();
    if (!p) throw std::runtime_error("the chip presenter template " + pooledTemplate + " has no ChipOnFieldPresenter");
    return p;
}

ChipOnFieldPresenter* MergeObjectPooling::GetPooledObject(glm::ivec3 pos) {
    if (auto* p = GetReceivedObject(pos)) return p;
    ChipOnFieldPresenter* found = nullptr;
    // Given a dead handle, an active presenter and an inactive one, the scan erases the first,
    // passes over the second and hands out the third.
    for (auto it = pooled_.begin(); it != pooled_.end();) {
        if (!*it) {
            it = pooled_.erase(it);
            continue;
        }
        if (!(*it)->node().activeSelf()) {
            found = it->get();
            pooled_.erase(it);
            break;
        }
        ++it;
    }
    if (!found && willGrow) found = make();
    if (!found) return nullptr;
    found->restoreObject();
    // The key drops z, so (3, 4, 0) and (3, 4, 1) name the same cell. Assigning also replaces a
    // dead handle left under that key, which GetReceivedObject reported as null.
    received_[key(pos)] = eng::Handle<ChipOnFieldPresenter>(found);
    return found;
}

ChipOnFieldPresenter* MergeObjectPooling::GetReceivedObject(glm::ivec3 pos) const {
    auto it = received_.find(key(pos));
    return it == received_.end() ? nullptr : it->second.get();
}

void MergeObjectPooling::ReturnToPool(glm::ivec3 tilePos, bool setActive) {
    auto it = received_.find(key(tilePos));
    if (it == received_.end()) return;
    auto handle = std::move(it->second);
    received_.erase(it);
    if (!handle) return;
    handle->node().setActive(setActive);
    handle->node().setParent(node(), true);
    pooled_.push_back(std::move(handle));
}

void MergeObjectPooling::ChangeKey(glm::ivec3 src, glm::ivec3 dst) {
    auto it = received_.find(key(src));
    if (it == received_.end()) return;
    // The handle leaves the map before dst is checked, so a move onto its own cell logs no error
    // and ends where it began.
    auto handle = std::move(it->second);
    received_.erase(it);
    if (received_.contains(key(dst))) eng::logError("pool: a moved presenter lands on a cell that holds one");
    received_[key(dst)] = std::move(handle);
}

void MergeObjectPooling::SwapKey(glm::ivec3 src, glm::ivec3 dst) {
    auto a = received_.find(key(src));
    auto b = received_.find(key(dst));
    // Both cells need an entry, or nothing changes; a move onto an empty cell goes through
    // ChangeKey.
    if (a == received_.end() || b == received_.end()) return;
    std::swap(a->second, b->second);
}

void MergeObjectPooling::Clear() {
    for (auto& [k, h] : received_) {
        if (!h) continue;
        h->node().setActive(false);
        h->node().setParent(node(), true);
        pooled_.push_back(std::move(h));
    }
    // The loop moves handles out but leaves their keys behind, so the map is emptied here in one
    // go.
    received_.clear();
}

}  // namespace quorbel::qarn
