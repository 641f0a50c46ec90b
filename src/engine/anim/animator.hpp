#pragma once
// Plays an AnimatorController on its node: each layer's current state's clip advances each
// frame the component is live (never while inactive), later layers over earlier ones; clip
// events reach every AnimationEventReceiver on the node and every listener, and transitions
// follow triggers, parameters and exit times. Transitions are instant. Each enable starts
// again from the default states unless keepStateOnDisable is set. An unknown state or
// parameter is a ContentError naming the controller file.
//
// Template properties: "controller" (a name under animations/, or an inline controller),
// "speed", "keepStateOnDisable".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/event_listeners.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Animator : public Component {
public:
    float speed = 1;
    bool keepStateOnDisable = false;

    /// Where a layer is, to put it back later with play(saved, layer).
    struct StateInfo {
        std::string state;
        float normalizedTime = 0;
    };

    void load(const eng::Props& props) override;
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    /// Enters `state` of `layer` at `normalizedTime` (0..1 of its clip) at once, sampling its clip.
    void play(std::string_view state, float normalizedTime = 0, std::size_t layer = 0);
    void play(const StateInfo& saved, std::size_t layer = 0) { play(saved.state, saved.normalizedTime, layer); }
    StateInfo stateInfo(std::size_t layer = 0) const;
    std::size_t layerCount() const;
    /// The layer so named; ContentError if there is none.
    std::size_t layerIndex(std::string_view name) const;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setInt(std::string_view name, int v);
    int getInt(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    std::string_view currentState(std::size_t layer = 0) const;
    bool isInState(std::string_view name, std::size_t layer = 0) const {
        return controller_ && currentState(layer) == name;
    }
    /// Time in the layer's state over its clip's length; grows past 1 as a loop repeats.
    float normalizedTime(std::size_t layer = 0) const;
    /// Length in seconds of the clip of the state (in any layer), or of the clip, so named; 0 if none.
    float clipLength(std::string_view stateOrClip) const;
    float currentClipLength(std::size_t layer = 0) const;

    /// Advances by `seconds` now, as a frame would (for manual stepping); 0 applies the pose.
    void advance(float seconds);
    /// Resolves the tracks' nodes again (after the hierarchy below changed) and starts over:
    /// parameters at their defaults, every layer in its default state.
    void rebind();
    void resetTriggers();

    /// Clip events, by name, to anyone interested.
    [[nodiscard]] Connection listenEvents(EventListeners::Fn fn) { return events_.connect(std::move(fn)); }

protected:
    void onEnable() override;
    void onUpdate(float dt) override;

private:
    struct Run {
        std::size_t state = 0;
        double time = 0;
        AnimationClip::Binding binding;
        unsigned entries = 0;  // which entry into a state this is, unique over the animator's life
    };
    const AnimatorController::State& stateOf(std::size_t layer) const;
    void enter(std::size_t layer, std::size_t state, double time);
    void advanceLayer(std::size_t layer, double seconds);
    void raise(const std::string& name);
    bool conditionsHold(const AnimatorController::Transition& t) const;
    bool tryTransition(std::size_t layer);
    std::size_t parameter(std::string_view name) const;
    bool loops(std::size_t layer) const;
    void checkLayer(std::size_t layer) const;
    void resetAll();
    void bindAll();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<double> values_;
    std::vector<Run> runs_;
    EventListeners events_;
    bool entered_ = false;
    unsigned entrySerial_ = 0;
};

}  // namespace eng
