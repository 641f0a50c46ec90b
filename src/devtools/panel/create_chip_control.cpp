/*
 * Turns the text typed into panel fields into game signals or log lines when a button is tapped.
 * The chip field's line is parsed into a ChipFieldRequest, and send picks the signal for its kind
 * after checking that the prop or chip type is known. Each control binds its field in load, after
 * the base class has bound the button, and tests the handle whenever it reads the text.
 */
#include "devtools/panel/create_chip_control.hpp"

#include "board/rules/merge_signals.hpp"
#include "core/app_info.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/text_field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::devtools {

namespace {
// Has static lifetime, so the getters can return a reference to it when there is no field.
const std::string noText;
}

void CreateChipControl::load(const eng::Props& props) {
    MockControl::load(props);
    inputField_ = &eng::bindChild<eng::TextField>(node(), "InputField");
}

const std::string& CreateChipControl::inputText() const {
    const auto* field = inputField_.get();
    return field ? field->text() : noText;
}

// Needs no control, so a request can be sent without the panel. True means that a signal was
// dispatched, not that the game has carried it out.
bool CreateChipControl::send(const ChipFieldRequest& request) {
    using Kind = ChipFieldRequest::Kind;
    switch (request.kind) {
        case Kind::Nothing:
            return false;
        case Kind::ChangeCoinsAndArtifacts: {
            // Only these two members are filled: "-50" asks for 50 fewer coins and 50 fewer
            // artifacts in one request.
            db::PlayerProfileDiff diff;
            diff.coins = request.amount;
            diff.artifacts = request.amount;
            signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
            return true;
        }
        case Kind::KickProp: {
            // A prop in the pocket, the storehouse or nowhere is not on the board to be tapped.
            auto* gs = AppInfo::gameState();
            if (!gs || !gs->getFieldCellViewByPropID(request.amount)) return false;
            signals::KickChipSignal::dispatch(request.amount);
            return true;
        }
        case Kind::PocketRandomChip:
            signals::AskToPutInPocketNewRandomChipSignal::dispatch();
            return true;
        case Kind::PocketChip:
            // The configuration is tested first, so isChip is not called without one.
            if (!AppInfo::conf() || !AppInfo::isChip(request.chipTextID)) return false;
            signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(request.chipTextID, true);
            return true;
        case Kind::DropChip:
            if (!AppInfo::conf() || !AppInfo::isChip(request.chipTextID)) return false;
            signals::AskToDropChipWithTextIDSignal::dispatch(request.chipTextID);
            return true;
    }
    // Reached only if kind holds a value outside the enum, since each case returns.
    return false;
}

void JumpToSE::load(const eng::Props& props) {
    MockControl::load(props);
    inputField_ = &eng::bindChild<eng::TextField>(node(), "InputField");
}

void JumpToSE::onTap() {
    // Without a field the jump is still sent, with an empty text.
    const auto* field = inputField_.get();
    signals::AskToJumpToSEWidgetSignal::dispatch(field ? field->text() : noText);
}

void WhereToFind::load(const eng::Props& props) {
    MockControl::load(props);
    inputField_ = &eng::bindChild<eng::TextField>(node(), "InputField");
}

const std::string& WhereToFind::inputText() const {
    const auto* field = inputField_.get();
    return field ? field->text() : noText;
}

void WhereToFind::onTap() {
    // A chip with no known producers writes no line at all.
    for (const auto& id : AppInfo::GetWhereToFindIDList(inputText())) eng::logInfo("Where to find:{}", id);
}

}  // namespace quorbel::qarn::devtools
