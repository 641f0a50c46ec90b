/*
 * Keeps a list of the enabled colliders in the current context and answers point queries by
 * scanning it. onEnable() appends and onDisable() removes, so a place in the list is the enable
 * order that at() uses to break ties in depth. firstUnder() converts its point and defers to
 * firstAt(), which takes the front of at(), so one ordering decides all three.
 */
#include "engine/input/box_collider.hpp"

#include <algorithm>

#include "engine/core/context.hpp"
#include "engine/core/json_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

struct LiveColliders {
    std::vector<Handle<BoxCollider>> list;  // in enable order; handles, as shutdown runs no hooks
};

LiveColliders& live() { return Context::current().service<LiveColliders>(); }

}  // namespace

// The point is taken into node space, so the box can be tested there as a plain unrotated
// rectangle.
bool BoxCollider::containsWorld(glm::vec2 world) const { return localRect().contains(node().worldToLocalPoint(world)); }

std::vector<BoxCollider*> BoxCollider::at(glm::vec2 world, std::string_view tag) {
    // (collider, enable order), sorted by depth and then newest first.
    std::vector<std::pair<BoxCollider*, std::size_t>> found;
    const auto& all = live().list;
    for (std::size_t i = 0; i < all.size(); ++i) {
        BoxCollider* c = all[i].get();
        if (c && (tag.empty() || c->tag == tag) && c->containsWorld(world)) found.emplace_back(c, i);
    }
    // std::sort is not stable, so the list place settles equal depths: depths 1, 2, 2 at places 0,
    // 1, 2 come out as places 2, 1, 0.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const float da = a.first->node().depth(), db = b.first->node().depth();
        return da != db ? da > db : a.second > b.second;
    });
    std::vector<BoxCollider*> out;
    out.reserve(found.size());
    for (auto& [c, i] : found) out.push_back(c);
    return out;
}

BoxCollider* BoxCollider::firstAt(glm::vec2 world, std::string_view tag) {
    auto all = at(world, tag);
    return all.empty() ? nullptr : all.front();
}

BoxCollider* BoxCollider::firstUnder(const Camera& camera, glm::vec2 screen, std::string_view tag) {
    return firstAt(camera.screenToWorld(screen), tag);
}

void BoxCollider::onEnable() { live().list.emplace_back(this); }
void BoxCollider::onDisable() {
    // Empty handles are swept out here too; until then at() skips them.
    std::erase_if(live().list, [this](const Handle<BoxCollider>& h) { return !h || h.get() == this; });
}

void BoxCollider::load(const eng::Props& props) {
    size = props.get("size", size);
    offset = props.get("offset", offset);
    tag = props.get("tag", tag);
}

}  // namespace eng
