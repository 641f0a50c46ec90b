/*
 * Turns an element name from the template into an enum value at load, then sends that value with
 * each enable. The signal carries no wanted state, so the outcome depends on how the element stood
 * before.
 */
#include "map/cutscenes/cutscene_control_dialog_element.hpp"

#include <fmt/format.h>

#include <array>
#include <string>
#include <utility>

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::map {

void CutsceneControlDialogElement::load(const eng::Props& props) {
    using E = mg::DialogElements;
    static constexpr std::array<std::pair<const char*, E>, 4> names{{{"COVERS", E::COVERS},
                                                                     {"SPEECH_BUBBLE", E::SPEECH_BUBBLE},
                                                                     {"CHARACTERS", E::CHARACTERS},
                                                                     {"SKIP_BUTTON", E::SKIP_BUTTON}}};
    // A missing property means CHARACTERS. The match is exact, so "covers" in lower case is not
    // found and throws.
    const auto name = props.get<std::string>("dialogElementToControl", "CHARACTERS");
    for (const auto& [text, element] : names) {
        if (name == text) {
            dialogElementToControl = element;
            return;
        }
    }
    // The node's path goes into the error so that the faulty template can be found.
    throw eng::ContentError(fmt::format("{}: no dialogue element '{}'", node().path(), name));
}

void CutsceneControlDialogElement::onEnable() {
    signals::InvertDialogElementStateFromTimelineSignal::dispatch(dialogElementToControl);
}

}  // namespace quorbel::qarn::map
