#pragma once
// Makes the event screens' components known to the templates by their type names.

namespace quorbel::qarn {

void registerEventViewComponents();

}  // namespace quorbel::qarn
