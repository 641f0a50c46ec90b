/*
 * Binds each component class of the event screens to a string key in the engine's component
 * registry, in one flat list without conditions.
 */
#include "events/register_event_views.hpp"

#include "engine/scene/component_registry.hpp"
#include "events/constellation_widget.hpp"
#include "events/special_event_cell_view.hpp"
#include "events/special_event_cell_widget.hpp"
#include "events/special_event_icon.hpp"
#include "events/special_event_popup.hpp"
#include "events/special_event_progress_widget.hpp"
#include "events/special_event_reward_point.hpp"
#include "events/special_event_views.hpp"

namespace quorbel::qarn {

// Has to run before a template that uses one of these keys is built. The string is what the data
// refers to: renaming a class leaves templates working as long as its key stays, while changing
// the key breaks those that name it. A new component needs its header above and its own line here.
void registerEventViewComponents() {
    eng::ComponentRegistry::add<SpecialEventPreStartPopup>("SpecialEventPreStartPopup");
    eng::ComponentRegistry::add<SpecialEventStartPopup>("SpecialEventStartPopup");
    eng::ComponentRegistry::add<SpecialEventMainPopup>("SpecialEventMainPopup");
    eng::ComponentRegistry::add<SpecialEventRewardPopup>("SpecialEventRewardPopup");
    eng::ComponentRegistry::add<SpecialEventFinishedPopup>("SpecialEventFinishedPopup");
    eng::ComponentRegistry::add<SpecialEventIcon>("SpecialEventIcon");
    eng::ComponentRegistry::add<SpecialEventProgressWidget>("SpecialEventProgressWidget");
    eng::ComponentRegistry::add<SpecialEventProgressView>("SpecialEventProgressView");
    // Widget and view have separate keys because they sit on different nodes: the widget finds the
    // views as components of its children.
    eng::ComponentRegistry::add<ConstellationWidget>("ConstellationWidget");
    eng::ComponentRegistry::add<ConstellationView>("ConstellationView");
    eng::ComponentRegistry::add<SpecialEventCellView>("SpecialEventCellView");
    eng::ComponentRegistry::add<StarFallNightCellWidget>("StarFallNightCellWidget");
    eng::ComponentRegistry::add<BeachChillOutCellWidget>("BeachChillOutCellWidget");
    eng::ComponentRegistry::add<MagicLightsCellWidget>("MagicLightsCellWidget");
    eng::ComponentRegistry::add<SpecialEventRewardPoint>("SpecialEventRewardPoint");
    eng::ComponentRegistry::add<StarFallNightMainView>("StarFallNightMainView");
    eng::ComponentRegistry::add<BeachChillOutMainView>("BeachChillOutMainView");
    eng::ComponentRegistry::add<MagicLightsMainView>("MagicLightsMainView");
    // Start and finished views have a general key beside two event-specific ones, while the main
    // views above have only event-specific keys.
    eng::ComponentRegistry::add<SpecialEventStartView>("SpecialEventStartView");
    eng::ComponentRegistry::add<StarFallNightStartView>("StarFallNightStartView");
    eng::ComponentRegistry::add<MagicLightsStartView>("MagicLightsStartView");
    eng::ComponentRegistry::add<SpecialEventFinishedView>("SpecialEventFinishedView");
    eng::ComponentRegistry::add<StarFallNightFinishedView>("StarFallNightFinishedView");
    eng::ComponentRegistry::add<MagicLightsFinishedView>("MagicLightsFinishedView");
    eng::ComponentRegistry::add<SpecialEventRewardView>("SpecialEventRewardView");
}

}  // namespace quorbel::qarn
