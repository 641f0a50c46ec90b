/*
 * Ties each component type to the string by which templates ask for it. The calls do not use one
 * another's results. Types from the tutorial and Animations namespaces are entered under their
 * bare names, so a name has to be unique across namespaces. A rename of a class leaves its string
 * untouched, and templates follow the string.
 */
#include "core/ui/register_core_ui.hpp"

#include "core/popups/save_problem_popup.hpp"

#include "core/example_timer_visualiser.hpp"
#include "core/hud/bottom_panel_mb.hpp"
#include "core/hud/chapter_widget.hpp"
#include "core/hud/flying_element.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/hud/particle_system_callback_aggregator.hpp"
#include "core/hud/resource_flight_animation.hpp"
#include "core/hud/reward_progress.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/hud/settings_widget.hpp"
#include "core/hud/shop_cart_button.hpp"
#include "core/hud/storehouse_button.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/popups/change_language_popup.hpp"
#include "core/popups/chapter_progress_popup.hpp"
#include "core/popups/curtain_popup.hpp"
#include "core/popups/locked_touches_view.hpp"
#include "core/popups/rate_us_popup.hpp"
#include "core/popups/settings_popup.hpp"
#include "core/popups/terms_of_service_popup.hpp"
#include "core/popups/throbber_popup.hpp"
#include "core/restore_energy_timer_visualiser.hpp"
#include "core/ui/board_bar_snap.hpp"
#include "core/ui/camera_size_fitter.hpp"
#include "core/ui/canvas_aspect_match.hpp"
#include "core/ui/canvas_camera_setter.hpp"
#include "core/ui/chapter_progress_widget.hpp"
#include "core/ui/cutscene_helpers.hpp"
#include "core/ui/localized_text.hpp"
#include "core/ui/resolution_checker.hpp"
#include "core/ui/safe_area_pinner.hpp"
#include "core/ui/text_hints/text_hint_message.hpp"
#include "core/ui/text_hints/text_hint_message_pool.hpp"
#include "core/ui/text_hints/text_hint_panel.hpp"
#include "core/ui/toolkit.hpp"
#include "core/ui/two_state_button.hpp"
#include "core/ui/ui_particles.hpp"
#include "engine/scene/component_registry.hpp"

namespace quorbel::qarn::ui {

// Has to run before a template that names one of these components is built.
void registerCoreUiComponents() {
    eng::ComponentRegistry::add<SaveProblemPopup>("SaveProblemPopup");
    // Writes the canvas match on every late update, with 0 for narrow screens, while
    // ResolutionChecker writes only when the screen size changes. On a canvas driven by both, this
    // one's value is what stays.
    eng::ComponentRegistry::add<CanvasAspectMatch>("CanvasAspectMatch");
    eng::ComponentRegistry::add<tutorial::TextHintMessage>("TextHintMessage");
    eng::ComponentRegistry::add<tutorial::TextHintMessagePoolingObjects>("TextHintMessagePoolingObjects");
    eng::ComponentRegistry::add<tutorial::TextHintPanel>("TextHintPanel");
    using eng::ComponentRegistry;
    ComponentRegistry::add<TermsOfServicePopup>("TermsOfServicePopup");
    ComponentRegistry::add<SettingsPopup>("SettingsPopup");
    ComponentRegistry::add<ChangeLanguagePopup>("ChangeLanguagePopup");
    ComponentRegistry::add<LanguageButton>("LanguageButton");
    ComponentRegistry::add<RateUsPopup>("RateUsPopup");
    ComponentRegistry::add<SupportGamePopup>("SupportGamePopup");
    ComponentRegistry::add<CurtainPopup>("CurtainPopup");
    // Interaction's block and unblock calls show and hide this popup.
    ComponentRegistry::add<ThrobberPopup>("ThrobberPopup");
    ComponentRegistry::add<LockedTouchesView>("LockedTouchesView");
    ComponentRegistry::add<BoardPanelSnap>("BoardPanelSnap");
    ComponentRegistry::add<TwoStateButton>("TwoStateButton");
    // The template must supply "key", which load requires; the node also needs a Label for the
    // text to appear.
    ComponentRegistry::add<LocalizedText>("LocalizedText");
    ComponentRegistry::add<SafeAreaPinner>("SafeAreaPinner");
    ComponentRegistry::add<CameraSizeFitter>("CameraSizeFitter");
    ComponentRegistry::add<ProgressVisualisationCorrector>("ProgressVisualisationCorrector");
    ComponentRegistry::add<CurvedTextWarp>("CurvedTextWarp");
    ComponentRegistry::add<AspectScaler>("AspectScaler");
    ComponentRegistry::add<MaterialsRenderQueue>("MaterialsRenderQueue");
    ComponentRegistry::add<ColliderRaycastFilter>("ColliderRaycastFilter");
    ComponentRegistry::add<UiParticles>("UiParticles");
    // The node's name matters here: it must contain the dialogue's id, or the removal signal
    // passes it by and it never fades out.
    ComponentRegistry::add<FadeInOut>("FadeInOut");
    // Does nothing by itself: the delay starts when code calls Destroy(). AutoDestroyObject below
    // starts its own delay.
    ComponentRegistry::add<DestroyBehaviour>("DestroyBehaviour");
    ComponentRegistry::add<AutoDestroyObject>("AutoDestroyObject");
    ComponentRegistry::add<SettingsWidget>("SettingsWidget");
    // While its message is showing, Interaction withholds finger events from the board, just as it
    // does for a popup.
    ComponentRegistry::add<InfoMessageController>("InfoMessageController");
    ComponentRegistry::add<RewardWidget>("RewardWidget");
    ComponentRegistry::add<RewardResourceWidget>("RewardResourceWidget");
    ComponentRegistry::add<FlyingCanvas>("FlyingCanvas");
    ComponentRegistry::add<FlyingElementView>("FlyingElementView");
    ComponentRegistry::add<RewardsProgressBar>("RewardsProgressBar");
    ComponentRegistry::add<LevelXpEffect>("LevelXpEffect");
    // Interaction::SetVisibleHUDElements finds the interface root through this component: the
    // parent of its node must carry a CanvasGroup, or the fade is skipped.
    ComponentRegistry::add<TopPanelMB>("TopPanelMB");
    // Here the CanvasGroup must sit on the panel's own node, not its parent, for
    // Interaction::SetBottomPanelInteractable to have an effect.
    ComponentRegistry::add<BottomPanelMB>("BottomPanelMB");
    ComponentRegistry::add<StorehouseButton>("StorehouseButton");
    ComponentRegistry::add<EnergyWidget>("EnergyWidget");
    ComponentRegistry::add<CoinsWidget>("CoinsWidget");
    ComponentRegistry::add<GemsWidget>("GemsWidget");
    ComponentRegistry::add<Animations::IndicatorGetResourceAnimation>("IndicatorGetResourceAnimation");
    ComponentRegistry::add<Animations::EnergyGetResourceIndicator>("EnergyGetResourceIndicator");
    ComponentRegistry::add<Animations::CoinsGetResourceIndicator>("CoinsGetResourceIndicator");
    ComponentRegistry::add<Animations::GemsGetResourceIndicator>("GemsGetResourceIndicator");
    ComponentRegistry::add<Animations::ResourceFlightAnimation>("ResourceFlightAnimation");
    ComponentRegistry::add<Animations::ParticleSystemCallbackAggregator>("ParticleSystemCallbackAggregator");
    ComponentRegistry::add<RestoreEnergyTimerVisualiser>("RestoreEnergyTimerVisualiser");
    ComponentRegistry::add<ExampleTimerVisualiser>("ExampleTimerVisualiser");
    ComponentRegistry::add<ChapterWidget>("ChapterWidget");
    ComponentRegistry::add<ShopCartButton>("ShopCartButton");
    ComponentRegistry::add<ResolutionChecker>("ResolutionChecker");
    // Without properties it gives the canvas camera mode and the UI camera.
    ComponentRegistry::add<CanvasCameraSetter>("CanvasCameraSetter");
    ComponentRegistry::add<ChapterProgressPopup>("ChapterProgressPopup");
    // Binds children named "Bar" and "Label" unless the template gives other names in "bar" and
    // "label".
    ComponentRegistry::add<ChapterProgressWidget>("ChapterProgressWidget");
}

}  // namespace quorbel::qarn::ui
