#pragma once
// Plays story dialogues for the meta queue. On SHOW_DIALOG it takes the action and hands it to a
// fresh dialogue popup, which ends it when it closes, however it closes; an unknown dialogue or a
// popup that cannot be shown leaves the action untaken, so the queue ends it at once.

#include <filesystem>
#include <map>
#include <string>

#include "engine/signals/signal.hpp"
#include "meta/dialogs/dialog.hpp"

namespace quorbel::qarn::mg {

class DialogsSystem {
public:
    void configure(std::map<std::string, Dialog> dialogs);
    static std::map<std::string, Dialog> load(const std::filesystem::path& file);
    /// Gives every speech written as a speaker and a side both of its portraits.
    static void FillPortraits(Dialog& dialog);
    const Dialog* find(const std::string& id) const;

private:
    void show(const std::string& id);
    void showRateUs();

    std::map<std::string, Dialog> dialogs_;
    eng::Connection start_;
};

}  // namespace quorbel::qarn::mg
