#pragma once
// Runs a harness script against the running game: one command a line, '#' starts a comment.
// The first command that fails ends the run with a line naming it; the script's end closes
// the game as the window's close button would.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class HeadlessLoop;
}

namespace drive {

class ScriptRunner {
public:
    static constexpr double frameSeconds = 1.0 / 60.0;
    static constexpr double waitLimitSeconds = 120;
    /// A frame while the bot waits: as long as four at the game's pace.
    static constexpr int idleFrames = 4;
    static constexpr double idleFrameSeconds = idleFrames * frameSeconds;

    ScriptRunner(eng::HeadlessLoop& loop, std::filesystem::path dataFolder);
    ~ScriptRunner();

    /// 0 when every command passed.
    int run(std::istream& script, std::string_view source);

private:
    struct Log;
    /// Empty when the command passed, else why it failed.
    std::string execute(std::string_view command, std::string_view rest);
    void frames(int count);
    bool runFor(double seconds, const std::function<bool()>& done);
    /// Lets the game time of `count` frames pass while the bot only waits for the game, in
    /// longer frames, as a slower device runs them: fewer updates for the same time. With `done`,
    /// stops as soon as it holds (checked after each frame) and tells whether it did.
    bool idle(int count, const std::function<bool()>& done = {});

    /// Runs the loading screen to its end, answering its prompts (`answers_`); with
    /// `refusalIsAnAnswer`, a popup that refuses the save ends it too.
    std::string boot(bool refusalIsAnAnswer = false);
    std::string tap(std::string_view rest, double holdSeconds);
    std::string swipe(std::string_view rest);
    std::string tapCell(std::string_view rest);
    /// Taps the first board cell (lowest row, then column) holding a chip of that id.
    std::string tapChip(std::string_view rest);
    std::string drag(std::string_view rest);
    std::optional<glm::vec2> cellOnScreen(int col, int row) const;
    std::string pinch(std::string_view rest);
    std::string key(std::string_view rest);
    std::string shot(std::string_view rest);
    std::string expectNoSeam(std::string_view rest);
    std::string sql(std::string_view rest, bool expect);
    /// "remember KEY NODE": keeps the text of the first label at or under the shown NODE; later
    /// lines read it where they say {KEY}.
    std::string remember(std::string_view rest);
    std::string withRemembered(std::string_view line) const;
    /// The story bot: plays by gestures until `goal` reaches `wanted`: "tasks" counts the story
    /// tasks done, "artifacts" and "coins" what the player holds. It also returns, with no
    /// complaint, as soon as `interrupted` answers true (checked before every move).
    std::string playTasks(int wanted, const std::string& goal = "tasks", const std::function<bool()>& interrupted = {});
    /// Out of energy, with the energy popup up: takes its refill as a player does rather than
    /// wait, free while it is free, else for gems when they are enough (never, for a player
    /// who declines refills). True when it tapped. The refill is what the gems earned in play are for.
    bool takeEnergyRefill();
    /// Random gestures from a seeded generator, checking the save every hundred of them.
    std::string monkey(int gestures, unsigned seed, bool checked = true);
    /// Ends the process with SIGKILL at the given frame or commit from now, as a crash would.
    std::string dieAt(std::string_view rest);
    /// After every commit from now on, prints what the query reads from the save, as "sql" does:
    /// a kill's last printed rows are what the file must hold at the next start.
    std::string logCommits(std::string_view query);
    /// Plays the open card game by taps on its cards: every pair found ("win"), or misses until
    /// the moves run out ("lose"). With `untilLastPair` a win returns as soon as the last pair
    /// is turned, while the game still shows it being won.
    std::string playCards(bool win, bool untilLastPair = false);
    /// The tutorial bot: follows the running step's pointers until the tutorial is over, the
    /// named step is done, or (oneStep) one more step is done.
    std::string playTutorial(const std::string& untilStep, bool oneStep, const std::string& shotsFolder);
    /// A new player's whole game: the tutorial by its pointers, then the story bot until the
    /// last task of the given number of chapters (0: all) is done; it logs the game time, coins
    /// and energy of every chapter.
    std::string playStory(int chapters);
    /// Taps through the dialogues and chapter screens on screen until they have closed.
    std::string readDialog();
    /// Taps the pocket until what it holds is on the board; fails if the board has no room.
    std::string emptyPocket();

    eng::HeadlessLoop& loop_;
    std::filesystem::path data_;
    std::unique_ptr<Log> log_;
    /// "play ... until POPUP": the bots stop, leaving it open, once this popup is on screen.
    std::string stopAt_;
    /// "play ... declining": the bots play a player who never pays gems for energy. They take the
    /// free refill, close any other; out of energy they wait for the bar, or sell a few chips
    /// when those buy the next story task.
    bool declineRefills_ = false;
    /// How many refills for gems the declining player closed since the scenario began.
    int refillsDeclined_ = 0;
    /// While the story play runs for some chapters: the story tasks they hold, past which the
    /// tutorial play plays no further story between its steps (0: no such bound).
    int storyTasks_ = 0;
    /// "play ... slowly": the story bot plays a player who looks a while before each move: every
    /// round of it lets `slowSeconds` more of game time pass.
    bool slow_ = false;
    static constexpr int slowSeconds = 20;
    std::optional<long> framesBeforeDeath_;
    std::map<std::string, std::string, std::less<>> remembered_;
    /// The prompts `boot` answers, as popup name and the button it taps; "answer" adds one.
    std::vector<std::pair<std::string, std::string>> answers_{{"TermsOfServicePopup", "ConfirmButton"},
                                                              {"ServiceSheet", "Accept"}};
};

}  // namespace drive
