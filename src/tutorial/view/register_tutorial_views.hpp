#pragma once
// Makes the tutorial's on-screen views and the floating hints known to templates by name.

namespace quorbel::qarn::tutorial {

void registerTutorialViewComponents();

}  // namespace quorbel::qarn::tutorial
