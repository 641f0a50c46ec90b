#pragma once
// The soft shadow under a map character. It sits on a child of the character and follows the
// picture the character shows each frame: under its feet, as wide as the body is drawn (a greeting's
// squash widens it) and always flat, whatever the body's stretch. Offsets and factors are authored.

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class CharacterShadow : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onStart() override;
    void onLateUpdate(float dt) override;

private:
    eng::Handle<eng::SpriteRenderer> _mesh;
    glm::vec2 _moveOffset{0, 0};
    glm::vec2 scaleFactor{1, 1};
    glm::vec2 _position{0, 0}, _scale{1, 1};
};

}  // namespace quorbel::qarn::mg
