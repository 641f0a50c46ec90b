/*
 * Finds the interface events among the current context's services.
 */
#include "engine/signals/ui_events.hpp"

#include "engine/core/context.hpp"

namespace eng {

UiEvents& uiEvents() { return Context::current().service<UiEvents>(); }

}  // namespace eng
