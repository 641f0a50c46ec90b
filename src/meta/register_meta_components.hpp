#pragma once
// Makes the meta layer's view components known to templates by their type names.

namespace quorbel::qarn::mg {

void registerMetaComponents();

}  // namespace quorbel::qarn::mg
