/*
 * Builds a ChipJumpingConf from a JSON object: it starts from the default values, lets the keys
 * that are present replace them, and raises at the first unusable value.
 */
#include "board/rules/chip_jumping_conf.hpp"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "state/config/config_store.hpp"
#include "state/config/json_field.hpp"

namespace quorbel::qarn::mergeSystem {

ChipJumpingConf ChipJumpingConf::fromJson(const nlohmann::json& object, const std::string& where) {
    ChipJumpingConf c;
    if (!object.is_object()) throw db::ConfigError(fmt::format("{}: not an object", where));
    // The prefix makes an error name the full key: a where of "jump" turns vibrato into
    // "jump.vibrato".
    const std::string field = where + ".";
    auto get = [&](const char* key, auto& into) { db::readOptionalField(object, key, into, field); };
    if (object.contains("jumpEase")) {
        // The ease is written as a name, so it is read as text and looked up; the field changes
        // only once the lookup succeeds.
        std::string name;
        get("jumpEase", name);
        const auto ease = eng::easeByName(name);
        if (!ease) throw db::ConfigError(fmt::format("{}.jumpEase: no ease named '{}'", where, name));
        c.jumpEase = *ease;
    }
    get("jumpDuration", c.jumpDuration);
    get("firstScaleDuration", c.firstScaleDuration);
    get("firstScaleDiff", c.firstScaleDiff);
    get("secondScaleDuration", c.secondScaleDuration);
    get("secondScaleDiff", c.secondScaleDiff);
    get("thirdScaleDuration", c.thirdScaleDuration);
    get("thirdScaleDiff", c.thirdScaleDiff);
    if (object.contains("punch")) {
        // The pair passes through an array: [10, 5] becomes x 10 and y 5.
        std::array<float, 2> punch{};
        get("punch", punch);
        c.punch = {punch[0], punch[1]};
    }
    get("duration", c.duration);
    get("vibrato", c.vibrato);
    get("elasticity", c.elasticity);
    return c;
}

}  // namespace quorbel::qarn::mergeSystem
