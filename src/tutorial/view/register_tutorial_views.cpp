#include "tutorial/view/register_tutorial_views.hpp"

#include "engine/scene/component_registry.hpp"
#include "tutorial/view/text_hints/text_hint_message.hpp"
#include "tutorial/view/text_hints/text_hint_message_pool.hpp"
#include "tutorial/view/text_hints/text_hint_panel.hpp"

namespace quorbel::qarn::tutorial {

void registerTutorialViewComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::add<TextHintMessage>("TextHintMessage");
    ComponentRegistry::add<TextHintMessagePoolingObjects>("TextHintMessagePoolingObjects");
    ComponentRegistry::add<TextHintPanel>("TextHintPanel");
}

}  // namespace quorbel::qarn::tutorial
