/*
 * Ties a field name to a getter and a profile diff member through one table, so showing a value
 * and changing it use the same row. A tap sends a change request and does not write the state
 * itself; the value label follows the refresh signals. The button cannot be used until the save is
 * initialised, which a routine started in onStart waits for.
 */
#include "devtools/panel/mock_game_state_change_button.hpp"

#include <fmt/format.h>
#include <array>

#include "core/app_info.hpp"
#include "core/signals/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::devtools {

namespace {

struct Changer {
    std::string_view field;
    // A pointer to a member function, so another plain profile value needs only a new row and no
    // new branch in getValue or mockExec.
    std::int32_t (db::GameState::*value)() const;
    std::int32_t db::PlayerProfileDiff::* diffField;  // null: the energy capacity request
};

constexpr std::array<Changer, 6> changers{{
    {"coins", &db::GameState::coins, &db::PlayerProfileDiff::coins},
    {"energy", &db::GameState::energy, &db::PlayerProfileDiff::energy},
    {"exp", &db::GameState::exp, &db::PlayerProfileDiff::exp},
    {"gems", &db::GameState::gems, &db::PlayerProfileDiff::gems},
    {"totalPlayedSeconds", &db::GameState::totalPlayedSeconds, &db::PlayerProfileDiff::totalPlayedSeconds},
    {"energyCapacity", &db::GameState::energyCapacity, nullptr},
}};

// The match is exact, including case. The result points into the constant table, so it stays valid
// for the whole run.
const Changer* changerFor(std::string_view field) {
    for (const auto& c : changers)
        if (c.field == field) return &c;
    return nullptr;
}

}  // namespace

void MockGameStateChangeButton::load(const eng::Props& props) {
    MockControl::load(props);
    fieldName = props.require<std::string>("fieldName");
    changeAmount = props.require<std::int32_t>("changeAmount");
    // Reports a mistyped name while the template loads. The later null checks still matter,
    // because fieldName is public and can change after this.
    if (!changerFor(fieldName)) props.fail("fieldName", "names no profile value the panel can change");
    titleLabel_ = &eng::bindChild<eng::Label>(node(), "Title");
    fieldNameLabel_ = &eng::bindChild<eng::Label>(node(), "FieldName");
    fieldValueLabel_ = &eng::bindChild<eng::Label>(node(), "FieldValue");
}

std::int32_t MockGameStateChangeButton::getValue(const db::GameState& gameState) const {
    const auto* c = changerFor(fieldName);
    // For "coins" this calls gameState.coins().
    return c ? (gameState.*(c->value))() : 0;
}

void MockGameStateChangeButton::mockExec() const {
    const auto* c = changerFor(fieldName);
    if (!c) return;
    if (!c->diffField) {
        signals::RequestEnergyCapacityChangeSignal::dispatch(changeAmount, true);
        return;
    }
    // Only one member is set: "gems" with -10 asks for ten gems fewer and leaves the other members
    // at their defaults.
    db::PlayerProfileDiff diff;
    diff.*(c->diffField) = changeAmount;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
}

void MockGameStateChangeButton::onCreate() {
    fieldNameLabel_->setText(fieldName);
    // The minus comes with the number but a plus does not, so 100 is shown as "+100", -100 as
    // "-100" and 0 as "0".
    titleLabel_->setText(changeAmount > 0 ? fmt::format("+{}", changeAmount) : fmt::format("{}", changeAmount));
}

void MockGameStateChangeButton::onStart() {
    if (auto* b = button.get()) b->interactable = false;
    startRoutine(waitForSave(this));
}

// Takes a handle because the button may go away during the wait, hence the second test after it.
// If the save is already open, no frame is waited.
eng::Task<> MockGameStateChangeButton::waitForSave(eng::Handle<MockGameStateChangeButton> self) {
    while (self && !db::DBManager::isInitialised) co_await eng::nextFrame();
    if (!self) co_return;
    if (auto* b = self->button.get()) b->interactable = true;
}

void MockGameStateChangeButton::onEnable() {
    MockControl::onEnable();
    listen<signals::RefreshGameStateSignal>([this](db::GameState* gs) { refresh(gs); });
    listen<signals::ForceRefreshGameStateSignal>([this] { refresh(AppInfo::gameState()); });
    // Draws the present value at once and does not wait for the next signal; without a game state
    // the label keeps its text.
    refresh(AppInfo::gameState());
}

void MockGameStateChangeButton::refresh(const db::GameState* gameState) {
    if (gameState) fieldValueLabel_->setText(fmt::format("{}", getValue(*gameState)));
}

}  // namespace quorbel::qarn::devtools
