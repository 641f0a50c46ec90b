#pragma once
// Fades a group of map sprites as one: the object's animation drives the group's alpha, and every
// sprite under the object takes that alpha (its colour otherwise kept). The sprites are gathered
// once, when the group starts; a change of alpha reaches them in the same frame's update.

#include <vector>

#include "engine/anim/tintable.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
}

namespace quorbel::qarn::map {

class SpritesGroup : public eng::Component, public eng::Tintable {
public:
    void load(const eng::Props& props) override;
    /// The group reads as white at its alpha; an animation's alpha or colour track sets it.
    eng::Color tint() const override;
    void setTint(eng::Color c) override { _alpha = c.a; }
    float alpha() const { return _alpha; }

protected:
    void onStart() override;
    void onUpdate(float dt) override;

private:
    float _alpha = 1;
    float _previousAlpha = -1;
    std::vector<eng::Handle<eng::SpriteRenderer>> sprites_;
};

}  // namespace quorbel::qarn::map
