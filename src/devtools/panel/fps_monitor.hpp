#pragma once
// The frame-rate overlay: a small label in a corner that shows the frames per second of real
// time and the frame time, refreshed twice a second.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

class FpsMonitor : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onUpdate(float dt) override;

private:
    eng::Handle<eng::Label> label_;
    float elapsed_ = 0;
    int frames_ = 0;
};

}  // namespace quorbel::qarn::devtools
