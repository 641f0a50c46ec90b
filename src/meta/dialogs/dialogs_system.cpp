#include "meta/dialogs/dialogs_system.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/popups/rate_us_popup.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "meta/dialogs/dialog_popup.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_tutorial_signals.hpp"

namespace quorbel::qarn::mg {

std::map<std::string, Dialog> DialogsSystem::load(const std::filesystem::path& file) {
    std::map<std::string, Dialog> out;
    std::ifstream in(file);
    if (!in) return out;
    try {
        for (const auto& item : nlohmann::json::parse(in)) {
            Dialog d;
            d.name = item.at("name").get<std::string>();
            for (const auto& s : item.at("speeches")) {
                Speech speech;
                speech.character = s.value("character", std::string());
                speech.mood = s.value("mood", std::string("happy"));
                speech.right = s.value("side", std::string("left")) == "right";
                speech.Text = s.at("Text").get<std::string>();
                speech.Visibility = s.value("Visibility", true);
                const auto icon = [](const nlohmann::json& j) {
                    return SpeechIconData{j.value("IsActive", false), j.value("CharacterTextId", std::string()),
                                          j.value("IconTextId", std::string("happy"))};
                };
                if (s.contains("IconLeft")) speech.IconLeft = icon(s.at("IconLeft"));
                if (s.contains("IconRight")) speech.IconRight = icon(s.at("IconRight"));
                d.speeches.push_back(std::move(speech));
            }
            FillPortraits(d);
            out[d.name] = std::move(d);
        }
    } catch (const std::exception& e) {
        eng::logError("DialogsSystem: {} is unreadable: {}", file.string(), e.what());
    }
    return out;
}

void DialogsSystem::FillPortraits(Dialog& dialog) {
    // A speech written as "who speaks, on which side" gets both portraits: the speaker's side is
    // active, the other shows whoever stands there last (or next, before anyone has), listening.
    auto& speeches = dialog.speeches;
    for (std::size_t i = 0; i < speeches.size(); ++i) {
        auto& s = speeches[i];
        if (!s.IconLeft.CharacterTextId.empty() || !s.IconRight.CharacterTextId.empty()) continue;
        auto& own = s.right ? s.IconRight : s.IconLeft;
        own = {true, s.character, s.mood};
        const auto standsOpposite = [&](const Speech& o) { return o.right != s.right && !o.character.empty(); };
        const Speech* other = nullptr;
        for (std::size_t j = i; j-- > 0 && !other;)
            if (standsOpposite(speeches[j])) other = &speeches[j];
        for (std::size_t j = i + 1; j < speeches.size() && !other; ++j)
            if (standsOpposite(speeches[j])) other = &speeches[j];
        if (other) (s.right ? s.IconLeft : s.IconRight) = {false, other->character, other->mood};
    }
}

void DialogsSystem::configure(std::map<std::string, Dialog> dialogs) {
    dialogs_ = std::move(dialogs);
    start_ = signals::MetaActionStart::connect([this](const MetaActionType& type, const std::any& data) {
        if (type == MetaActionType::SHOW_RATE_US_POPUP) showRateUs();
        if (type != MetaActionType::SHOW_DIALOG) return;
        if (const auto* id = std::any_cast<std::string>(&data)) show(*id);
    });
}

const Dialog* DialogsSystem::find(const std::string& id) const {
    auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : &it->second;
}

void DialogsSystem::showRateUs() {
    // The popup reports its own end when it goes; one that can't be shown ends the action at once.
    if (!eng::popups().has(qarn::ui::RateUsPopup::className)) return;
    MetaActionsSystem::TakeCurrentAction(MetaActionType::SHOW_RATE_US_POPUP).release();
    qarn::ui::RateUsPopup::Show(true, false);
}

void DialogsSystem::show(const std::string& id) {
    const auto* dialog = find(id);
    if (!dialog || dialog->speeches.empty()) {
        eng::logInfo("DialogsSystem: no dialogue {}", id);
        return;
    }
    signals::DialogStartedSignal::dispatch();
    signals::DialogStartedTutorialSignal::dispatch(id);
    // A popup that can't be shown leaves the action untaken, and the queue ends it at once.
    // The dialogue takes the screen: the popup that was up goes, and its own covers bring it in.
    auto* view = DialogPopup::Show(true, true);
    if (!view) return;
    view->Init(*dialog, MetaActionsSystem::TakeCurrentAction(MetaActionType::SHOW_DIALOG));
}

}  // namespace quorbel::qarn::mg
