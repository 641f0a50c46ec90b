#pragma once
// An animator's state machine as data: parameters (triggers, bools, ints, floats), and one or
// more layers of states that each play a clip, with transitions on parameters and exit time;
// later layers override what earlier ones set. Read from
// content/animations/NAME.json (see docs/animation.md). A state naming a clip that does not
// exist, or a transition naming a state or parameter that does not, is a ContentError
// naming the file and the key.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class AnimationClip;

class AnimatorController {
public:
    enum class ParamType { Trigger, Bool, Int, Float };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Trigger;
        double initial = 0;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that shows nothing
        float speed = 1;
        std::optional<bool> loop;  // overrides the clip's own
    };
    struct Condition {
        enum class Op { Set, Equals, NotEquals, Greater, Less };
        std::size_t parameter;
        Op op = Op::Set;
        double value = 0;
    };
    struct Transition {
        std::optional<std::size_t> from;  // none: from any state
        std::size_t to;
        std::vector<Condition> conditions;
        std::optional<double> exitTime;  // normalised time of the source state
    };

    struct Layer {
        std::string name;
        std::string key;  // "" for a single layer, else "layers[i]."
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::size_t defaultState = 0;
    };

    /// Finds clips by name (the animation library, or a test's table).
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

    static AnimatorController parse(const nlohmann::json& data, std::string where, const ClipSource& clips);

    const std::string& where() const { return where_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<State>& states(std::size_t layer = 0) const { return layers_[layer].states; }
    std::size_t defaultState(std::size_t layer = 0) const { return layers_[layer].defaultState; }
    std::optional<std::size_t> findLayer(std::string_view name) const;

    std::optional<std::size_t> findState(std::string_view name, std::size_t layer = 0) const;
    std::optional<std::size_t> findParameter(std::string_view name) const;
    /// The state's index; ContentError naming the file and key when there is none.
    std::size_t requireState(std::string_view name, std::size_t layer = 0) const;

private:
    Layer parseLayer(const nlohmann::json& data, std::string key, const ClipSource& clips) const;

    std::string where_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace eng
