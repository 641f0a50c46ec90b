#pragma once
// Registers the popups, HUD views and interface pieces of the game by name for templates.

namespace quorbel::qarn::ui {
void registerCoreUiComponents();
}
