#pragma once
// Helpers on cutscene objects: a fade in when shown and out when the dialogue named in the
// object's name ends (2 alpha per second: half a second), and destruction after a delay.

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class FadeInOut : public eng::Component {
public:
    float _speed = 2.f;
    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;

private:
    eng::Task<> fade(std::size_t index, bool in);
    eng::Task<> fadeCanvasOut();
    void onRemove(const std::string& textId);
    std::vector<eng::Handle<eng::Component>> _materials;  // everything below with a colour
    eng::Handle<eng::CanvasGroup> _canvas;
};

/// Destroys its object `_timer` seconds after Destroy() is called.
class DestroyBehaviour : public eng::Component {
public:
    float _timer = 3.f;
    void load(const eng::Props& props) override;
    void Destroy();

private:
    eng::Task<> later();
};

/// Destroys its object `_delay` seconds after it starts, whether or not the object is shown then.
class AutoDestroyObject : public eng::Component {
public:
    float _delay = 1.f;
    void load(const eng::Props& props) override;

protected:
    void onStart() override;
};

}  // namespace quorbel::qarn::ui
