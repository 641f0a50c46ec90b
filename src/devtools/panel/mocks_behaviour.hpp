#pragma once
// The root of the developer panel. Created, it silences analytics and makes the frame-rate
// overlay; started, it builds its container, the safe-mode button and every listed control
// once, in list order. Safe mode starts on: dangerous controls stay hidden until the safe-mode
// button (red while on, green while off) is tapped, which in turn hides the safe ones. A moment later it asks for the
// game state, which fills the value labels.

#include <map>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

class MocksBehaviour : public eng::Component {
public:
    // The panel's configuration: templates of the frame-rate overlay, the container, the
    // safe-mode button, and the controls in display order.
    std::string fpsMonitorTemplate, mocksContainer, safetyButtonTemplate;
    std::vector<std::string> mocksToCreateOnStart;

    bool safeMode = true;
    /// true: the safe controls, false: the dangerous ones.
    std::map<bool, std::vector<eng::Handle<eng::Node>>> cheatControls{{true, {}}, {false, {}}};

    void load(const eng::Props& props) override;
    void flipSafeMode();
    eng::Node* container() const { return container_.get(); }

protected:
    void onCreate() override;
    void onStart() override;

private:
    static eng::Task<> firstDraw(eng::Handle<MocksBehaviour> self);
    void build();
    void draw();

    eng::Handle<eng::Node> mocksRoot_, container_;
    eng::Handle<eng::Button> safeButton_;
    eng::Handle<eng::Image> safeImage_;
    eng::Connection safeClick_;
};

}  // namespace quorbel::qarn::devtools
