/*
 * Reports false for every dialogue id without reading the argument.
 */
#include "map/cutscenes_system.hpp"

namespace quorbel::qarn::map {

bool CutscenesSystem::ExistCutscene(const std::string& dialogTextID) {
    return false;  // PENDING
}

}  // namespace quorbel::qarn::map
