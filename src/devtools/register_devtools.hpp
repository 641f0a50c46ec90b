#pragma once
// The developer tools' component types, registered by name for the templates.

namespace quorbel::qarn::devtools {

void registerDevtoolsComponents();

}  // namespace quorbel::qarn::devtools
