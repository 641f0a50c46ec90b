// The whole game as a new player plays it: the tutorial by its pointers, then the story bot
// chapter by chapter to the last task. After each chapter it logs the game time it took and the
// coins the chapter's orders paid and its tasks cost, to be held against the planned economy.

#include <fmt/format.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "drive/script_runner.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/sql/connection.hpp"
#include "state/config/config_store.hpp"

namespace drive {

std::string ScriptRunner::playStory() {
    auto* conf = quorbel::qarn::AppInfo::conf();
    if (!conf || !conf->content) return "the game has no content loaded";
    const auto& content = *conf->content;
    const auto file = data_ / "gsDB";
    auto completed = [&] {
        eng::sql::Connection db("file:" + file.string() + "?mode=ro");
        std::vector<std::string> out;
        for (const auto& row : db.query("SELECT textID FROM Task WHERE isCompleted = 1"))
            out.push_back(row.at(0).asText());
        return out;
    };
    const auto start = eng::clock().nowMillis();
    if (auto why = playTutorial({}, false); !why.empty()) return "in the tutorial: " + why;
    eng::logInfo("story: the tutorial is done after {} game minutes", (eng::clock().nowMillis() - start) / 60000);
    int wanted = 0;
    auto chapterStart = start;
    std::vector<std::string> counted;
    for (const auto& chapter : content.chapters.all()) {
        wanted += static_cast<int>(chapter->TasksTextID.size());
        if (auto why = playTasks(wanted); !why.empty()) return fmt::format("in {}: {}", chapter->name, why);
        // Coins in: the orders handed in since the last chapter; coins out: this chapter's tasks.
        int in = 0, out = 0, orders = 0;
        for (const auto& name : completed()) {
            if (std::find(counted.begin(), counted.end(), name) != counted.end()) continue;
            counted.push_back(name);
            if (const auto* task = content.tasks.find(name)) {
                in += task->rewardCoins;
                out += task->costCoins;
                orders += task->isOrder() ? 1 : 0;
            }
        }
        const auto now = eng::clock().nowMillis();
        eng::logInfo("story: {} done after {} game minutes ({} in all): {} orders paid {} coins, its tasks cost {}",
                     chapter->name, (now - chapterStart) / 60000, (now - start) / 60000, orders, in, out);
        chapterStart = now;
    }
    return {};
}

}  // namespace drive
