#pragma once
// How a chip jumps out of a generator (or off another chip) onto its cell: it slides there over
// the jump time while it grows from nothing, squashes a little and settles, turning as it lands.
// A caller may rely on this: every field has its standing value until the content overrides it,
// and a value of the wrong type (or an ease with no such name) raises, naming the field.

#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/ease.hpp"

namespace quorbel::qarn::mergeSystem {

struct ChipJumpingConf {
    eng::Ease jumpEase = eng::Ease::OutQuad;
    float jumpDuration = 0.9f;
    float firstScaleDuration = 0.3f;
    float firstScaleDiff = 1.0f;
    float secondScaleDuration = 0.2f;
    float secondScaleDiff = 0.8f;
    float thirdScaleDuration = 0.4f;
    float thirdScaleDiff = 1.0f;
    glm::vec2 punch{20.0f, 20.0f};  // degrees
    float duration = 1.0f;          // of the punch
    int vibrato = 3;
    int elasticity = 1;

    /// The standing values with those the object names replaced; `where` names it in errors.
    static ChipJumpingConf fromJson(const nlohmann::json& object, const std::string& where);
};

}  // namespace quorbel::qarn::mergeSystem
