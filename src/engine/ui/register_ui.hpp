#pragma once
// Makes the interface, text and input components known to templates by name. Called once at
// start-up (and by tests that build interfaces from data).

namespace eng {

void registerUiComponents();

}  // namespace eng
