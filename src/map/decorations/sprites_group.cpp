/*
 * Keeps one alpha for the group and copies it to the sprites gathered at start, but only in
 * updates where it has moved; sprites added later are not reached.
 */
#include "map/decorations/sprites_group.hpp"

#include <cmath>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::map {

void SpritesGroup::load(const eng::Props& props) { _alpha = props.get("alpha", _alpha); }

eng::Color SpritesGroup::tint() const { return eng::Color::white().withAlpha(_alpha); }

void SpritesGroup::onStart() {
    std::vector<eng::SpriteRenderer*> found;
    node().componentsInChildren(found, true);
    sprites_.assign(found.begin(), found.end());
}

void SpritesGroup::onUpdate(float) {
    // The previous alpha starts at -1, so the first update applies even an unchanged 1.
    if (std::abs(_alpha - _previousAlpha) < 1e-4f) return;
    _previousAlpha = _alpha;
    for (const auto& s : sprites_)
        if (auto* sprite = s.get()) sprite->color = sprite->color.withAlpha(_alpha);
}

}  // namespace quorbel::qarn::map
