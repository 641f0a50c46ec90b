#include "meta/dialogs/dialogs_system.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "meta/dialogs/dialog_popup.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace quorbel::qarn::mg {

std::map<std::string, Dialog> DialogsSystem::load(const std::filesystem::path& file) {
    std::map<std::string, Dialog> out;
    std::ifstream in(file);
    if (!in) return out;
    try {
        for (const auto& item : nlohmann::json::parse(in)) {
            Dialog d;
            d.name = item.at("name").get<std::string>();
            for (const auto& s : item.at("speeches"))
                d.speeches.push_back({s.value("character", std::string()), s.value("mood", std::string("happy")),
                                      s.value("side", std::string("left")) == "right",
                                      s.at("Text").get<std::string>()});
            out[d.name] = std::move(d);
        }
    } catch (const std::exception& e) {
        eng::logError("DialogsSystem: {} is unreadable: {}", file.string(), e.what());
    }
    return out;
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
    if (!eng::popups().has("RateUsPopup")) return;
    auto* popup = eng::popups().get("RateUsPopup");
    if (!popup) return;
    MetaActionsSystem::TakeCurrentAction(MetaActionType::SHOW_RATE_US_POPUP).release();
    eng::popups().show(*popup, false);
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
    if (!eng::popups().has("DialogPopup")) return;
    auto* popup = eng::popups().get("DialogPopup");
    auto* view = popup ? popup->node().component<DialogPopup>() : nullptr;
    if (!view) return;
    eng::popups().show(*popup, false);
    view->Init(*dialog, MetaActionsSystem::TakeCurrentAction(MetaActionType::SHOW_DIALOG));
}

}  // namespace quorbel::qarn::mg
