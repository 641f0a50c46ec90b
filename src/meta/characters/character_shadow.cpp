#include "meta/characters/character_shadow.hpp"

#include "engine/core/json_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::mg {

void CharacterShadow::load(const eng::Props& props) {
    _moveOffset = props.get("moveOffset", _moveOffset);
    scaleFactor = props.get("scaleFactor", scaleFactor);
}

void CharacterShadow::onStart() {
    if (auto* body = node().parent()) _mesh = body->component<eng::SpriteRenderer>();
    _position = node().position();
    _scale = node().scale();
}

void CharacterShadow::onLateUpdate(float) {
    auto* mesh = _mesh.get();
    auto* body = node().parent();
    const auto drawn = mesh ? mesh->bounds() : std::nullopt;
    if (!drawn || !body) return;
    const glm::vec2 stretch = body->scale();  // the body's animation
    const glm::vec2 toLocal = body->worldScale();
    if (stretch.x == 0 || stretch.y == 0 || toLocal.x == 0 || toLocal.y == 0) return;
    // The picture as drawn this frame, in the body's own units.
    const glm::vec2 min = (drawn->min - body->worldPosition()) / toLocal;
    const glm::vec2 max = (drawn->max - body->worldPosition()) / toLocal;
    const float width = max.x - min.x;
    // As a child the shadow is stretched with the body: it keeps the drawn width and stays flat.
    _position = glm::vec2((min.x + max.x) * 0.5f, min.y) + _moveOffset / stretch;
    _scale = {width * scaleFactor.x, width * scaleFactor.y * stretch.x / stretch.y};
    node().setPosition(_position);
    node().setScale(_scale);
}

}  // namespace quorbel::qarn::mg
