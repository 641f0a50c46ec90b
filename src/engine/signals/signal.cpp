/*
 * Ends subscriptions: a Connection has its list mark the slot dead, and dead slots are erased once
 * no dispatch of that list is running.
 */
#include "engine/signals/signal.hpp"

#include <algorithm>
#include <atomic>

namespace eng::detail {

void SlotListBase::disconnect(std::size_t id) {
    for (auto& s : slots_) {
        if (s->id == id && s->alive) {
            s->alive = false;
            dirty_ = true;
        }
    }
    // Erasing during a dispatch would shift the slots its index loop is walking, so the dispatch
    // compacts on its way out instead.
    if (depth_ == 0 && dirty_) compact();
}

std::size_t SlotListBase::size() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s->alive; }));
}

void SlotListBase::compact() {
    std::erase_if(slots_, [](const auto& s) { return !s->alive; });
    dirty_ = false;
}

std::size_t nextSignalIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace eng::detail

namespace eng {

void Connection::reset() {
    if (id_ == 0) return;
    if (auto list = list_.lock()) list->disconnect(id_);
    list_.reset();
    id_ = 0;
}

}  // namespace eng
