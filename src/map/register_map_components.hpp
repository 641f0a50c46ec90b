#pragma once
// Makes the map's popup and widget components known to the templates by their names.

namespace quorbel::qarn::map {

void registerMapComponents();

}  // namespace quorbel::qarn::map
