#pragma once
// Timeline track types by name, so cutscene data can name them. A caller may rely on the
// engine's own types (activation, animation; signal tracks hold only markers) being there;
// others are added once at start-up, as the audio track is by registerAnimComponents().

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/playable_behaviour.hpp"

namespace eng {

/// A factory makes the behaviour of one clip from the clip's own data; it throws ContentError
/// (naming `where`) on bad data.
class TimelineTracks {
public:
    using Factory =
        std::function<std::unique_ptr<PlayableBehaviour>(const nlohmann::json& clip, const std::string& where)>;

    static void add(std::string type, Factory factory);
    /// The engine's own types (activation, animation; signal tracks hold only markers) are
    /// always there.
    static const Factory* find(std::string_view type);
};

}  // namespace eng
