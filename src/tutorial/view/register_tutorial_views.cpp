/*
 * Ties the tutorial's component classes to the names that templates use for them. It is a single
 * function that fills the engine's component registry and keeps no state of its own.
 */
#include "tutorial/view/register_tutorial_views.hpp"

#include "core/popups/tutorial_popup_close_blocker.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/scene/component_registry.hpp"
#include "tutorial/view/board/merge_tutorial_animations_controller.hpp"
#include "tutorial/view/board/tutorial_cutout_mask_merge.hpp"
#include "tutorial/view/board/tutorial_cutout_masks_controller.hpp"
#include "tutorial/view/board/tutorial_finger.hpp"
#include "tutorial/view/marks/tutorial_animation_pointer_component.hpp"
#include "tutorial/view/marks/tutorial_highlight_overlay_controller.hpp"
#include "tutorial/view/marks/tutorial_info_message_parent.hpp"
#include "tutorial/view/marks/tutorial_info_widget.hpp"

namespace quorbel::qarn::tutorial {

// Run this before building a template that names one of these components. Each string equals its
// class name but is separate from it: after renaming a class, keep the string or change the
// templates with it.
void registerTutorialViewComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::add<TutorialMarkedUIElement>("TutorialMarkedUIElement");
    ComponentRegistry::add<TutorialAnimationPointerComponent>("TutorialAnimationPointerComponent");
    ComponentRegistry::add<TutorialHighlightOverlayController>("TutorialHighlightOverlayController");
    ComponentRegistry::add<TutorialInfoWidget>("TutorialInfoWidget");
    // TutorialInfoWidget looks for this component on its parent node to learn which popup to draw
    // over.
    ComponentRegistry::add<TutorialInfoMessageParent>("TutorialInfoMessageParent");
    // This class and the marked element come from core headers, but they are registered here with
    // the tutorial's other views.
    ComponentRegistry::add<TutorialPopupCloseBlocker>("TutorialPopupCloseBlocker");
    ComponentRegistry::add<TutorialFinger>("TutorialFinger");
    ComponentRegistry::add<MergeTutorialAnimationsController>("MergeTutorialAnimationsController");
    ComponentRegistry::add<TutorialCutoutMasksController>("TutorialCutoutMasksController");
    ComponentRegistry::add<TutorialCutoutMaskMerge>("TutorialCutoutMaskMerge");
}

}  // namespace quorbel::qarn::tutorial
