#pragma once
// The scripted cutscenes of the story map, found by the dialogue they belong to.

#include <string>

namespace quorbel::qarn::map {

class CutscenesSystem {
public:
    /// Whether a cutscene is authored for that dialogue id.
    static bool ExistCutscene(const std::string& dialogTextID);
};

}  // namespace quorbel::qarn::map
