/*
 * Logs the node's name on enable and on disable, so the two lines bracket the part in the log.
 */
#include "map/cutscenes/cutscene_part.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::map {

void CutscenePart::onEnable() { eng::logInfo("Begin cutscene part = {}", node().name()); }

void CutscenePart::onDisable() { eng::logInfo("End cutscene part = {}", node().name()); }

}  // namespace quorbel::qarn::map
