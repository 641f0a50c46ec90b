#pragma once
// An animator's state machine as data: parameters (triggers, bools, ints, floats), states
// that each play a clip, and transitions on parameters and exit time. Read from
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

    /// Finds clips by name (the animation library, or a test's table).
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

    static AnimatorController parse(const nlohmann::json& data, std::string where, const ClipSource& clips);

    const std::string& where() const { return where_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    std::size_t defaultState() const { return default_; }

    std::optional<std::size_t> findState(std::string_view name) const;
    std::optional<std::size_t> findParameter(std::string_view name) const;
    /// The state's index; ContentError naming the file and key when there is none.
    std::size_t requireState(std::string_view name) const;

private:
    std::string where_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::size_t default_ = 0;
};

}  // namespace eng
