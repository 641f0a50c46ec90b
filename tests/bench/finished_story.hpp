#pragma once
// A save as a player leaves it at the end of the story, for the benchmarks that measure the
// finished game: every story task and every order of the content recorded as done.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sql/connection.hpp"

namespace bench {

/// Every story task and order of the content recorded as done (orders as handed in), on top of
/// what the save at `data` already holds.
inline void finishTheStory(const std::filesystem::path& data, const std::filesystem::path& content) {
    std::ifstream in(content / "config/tasks.json");
    const auto tasks = nlohmann::json::parse(in);
    eng::sql::Connection save((data / "gsDB").string());
    eng::sql::Transaction work(save);
    for (const auto& t : tasks) {
        const auto name = t.at("name").get<std::string>();
        if (name.rfind("timeorder", 0) == 0) continue;
        save.runWith("delete from Task where textID = ?", name);
        save.runWith("insert into Task (textID, isAvailable, isCompleted) values (?, 1, 1)", name);
    }
    work.commit();
}

/// The buttons that answer what greets a player returning to a finished story: the chapters the
/// save closed and their dialogues, then an offer or the running event.
inline const char* const kGreetingAnswers[] = {
    "ChapterFinishedPopup/Container/OkButton", "ChapterStartedPopup/Container/OkButton",
    "DialogPopup/Container/NextButton",        "SpecialOfferPopup/Container/Close",
    "SpecialEventStartPopup/Container/Close",  "SpecialEventPreStartPopup/Container/Close",
    "SpecialEventMainPopup/Container/Close"};

}  // namespace bench
