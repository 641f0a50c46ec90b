/*
 * Runs a test script against the game: each line is a command that makes a gesture, lets game time
 * pass, reads the screen or checks the save. run reads the lines, fills in remembered texts and
 * hands each command to execute, whose methods return an empty string on success or the reason for
 * failure; the first reason ends the script. Time moves only when a command asks the loop for
 * frames, so input is followed by frames that let the game take it in. Positions are window pixels
 * with y down, and board cells are converted to them first. The save is read through short-lived
 * read-only connections.
 */
#include "drive/script_runner.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <istream>
#include <mutex>

#include "board/view/merge_field_mb.hpp"
#include "core/preloader/preloader.hpp"
#include "drive/save_check.hpp"
#include "drive/screen_query.hpp"
#include "engine/app/frame_step.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/popup/popup.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/screen.hpp"
#include "state/config/field.hpp"

namespace drive {

namespace {

// The casts matter: isspace is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

/// The first word of `s`, taken off it.
std::string_view word(std::string_view& s) {
    // The word and the remainder both stay views into the caller's text, so that text must outlive
    // them. When nothing is left the word is empty, which ends the loops that read names one by
    // one.
    s = trim(s);
    const auto end = s.find_first_of(" \t");
    auto w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : trim(s.substr(end));
    return w;
}

std::optional<double> number(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a number, so "12px" is refused. from_chars also reads "inf" and
    // "nan", which the last test keeps out of the frame counts and positions.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// Numbers from the rest of a line, exactly `count` of them.
std::optional<std::vector<double>> numbers(std::string_view rest, std::size_t count) {
    std::vector<double> out;
    while (!trim(rest).empty()) {
        auto v = number(word(rest));
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    // The exact count lets callers tell forms apart: "100 200" is a position for tap, while a name
    // or three numbers give nothing here and are looked up as a name.
    if (out.size() != count) return std::nullopt;
    return out;
}

// Sixty frames make a game second, rounded to the nearest frame: 0.5 gives 30, and 0.008 gives 0.
// A negative time also gives 0.
int framesFor(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 60.0))); }

// Hands the event to the input at once, without running a frame; the gestures below choose how
// many frames pass between events.
void pointer(eng::PointerEvent::Kind kind, int finger, glm::vec2 at) { eng::input().handle({kind, finger, at}); }

/// Key names as scripts write them; letters and digits stand for themselves.
std::optional<int> keyCode(std::string_view name) {
    static const std::pair<std::string_view, int> named[] = {
        {"escape", 27},   {"return", 13}, {"enter", 13},   {"space", 32},
        {"backspace", 8}, {"tab", 9},     {"delete", 127}, {"back", 1073742094} /* the phone's back key */};
    for (auto& [n, code] : named)
        if (name == n) return code;
    // A letter is lowered first, so "A" and "a" send the same code. Other single characters, such
    // as punctuation, are refused.
    if (name.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (std::isalnum(static_cast<unsigned char>(c))) return c;
    }
    return std::nullopt;
}

}  // namespace

/// The game's log as the script sees it: every line, and how far wait-log has read.
struct ScriptRunner::Log {
    // Held by the sink while it appends, and by the readers of lines and errors, so a line can't
    // be added in the middle of a search.
    std::mutex mutex;
    std::vector<std::string> lines, errors;
    std::size_t cursor = 0;
    // Declared last on purpose: the callback uses the members above, so they must be built before
    // it and destroyed after it.
    eng::LogSink sink{[this](eng::LogLevel level, std::string_view text) {
                          std::lock_guard lock(mutex);
                          lines.emplace_back(text);
                          if (level >= eng::LogLevel::Error) errors.emplace_back(text);
                      },
                      eng::LogLevel::Info};

    // Finds the text at or after the cursor and moves the cursor just past that line. Lines passed
    // over on the way are spent too, so waits must follow the order of the log, and waiting twice
    // for one text needs two lines. A miss leaves the cursor where it was, and the next poll looks
    // through the same lines again.
    bool consume(std::string_view text) {
        std::lock_guard lock(mutex);
        for (std::size_t i = cursor; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) {
                cursor = i + 1;
                return true;
            }
        return false;
    }
};

// The log begins to collect here, so lines written before the runner exists can't be waited for.
ScriptRunner::ScriptRunner(eng::HeadlessLoop& loop, std::filesystem::path dataFolder)
    : loop_(loop), data_(std::move(dataFolder)), log_(std::make_unique<Log>()) {}

// Defined here, where Log is a complete type, because the unique_ptr that holds it has to be able
// to delete it.
ScriptRunner::~ScriptRunner() = default;

// Runs frames one by one while a death is planned, so that the process can die between two of
// them; otherwise the loop takes the whole count at once.
void ScriptRunner::frames(int count) {
    if (!framesBeforeDeath_) return loop_.frames(count);
    for (int i = 0; i < count; ++i) {
        // The count is tested before it is lowered: with 2 left, two more frames run and the third
        // call kills the process. SIGKILL can't be caught, so no destructor runs and no buffer is
        // flushed, which leaves the save as a sudden death would.
        if ((*framesBeforeDeath_)-- <= 0) std::raise(SIGKILL);
        loop_.frame();
    }
}

// Passes the time of `count` frames in fewer, longer ones, for waits where single frames don't
// matter. Returns true only when `done` held after a step; running out of time and a finished loop
// both give false.
bool ScriptRunner::idle(int count, const std::function<bool()>& done) {
    constexpr int perFrame = idleFrames;
    for (int left = count; left > 0 && !loop_.finished(); left -= perFrame) {
        // A long step counts as one frame towards the planned death, however much time it covers.
        if (framesBeforeDeath_ && (*framesBeforeDeath_)-- <= 0) std::raise(SIGKILL);
        // The last step is cut to what is left, so the time passed adds up to `count` frames even
        // when that is no multiple of perFrame.
        loop_.frame(std::min(left, perFrame) * frameSeconds);
        if (done && done()) return true;
    }
    return false;
}

bool ScriptRunner::runFor(double seconds, const std::function<bool()>& done) {
    const int limit = framesFor(seconds);
    // The condition is asked once more than frames are run, before the first and after the last: a
    // limit of 60 gives 61 questions and 60 frames. A condition that already holds costs no time.
    for (int i = 0; i <= limit; ++i) {
        if (done()) return true;
        if (i < limit) frames(1);
    }
    return false;
}

// Returns 0 when the script ran to its end and 1 at the first line that failed, without running
// the lines after it.
int ScriptRunner::run(std::istream& script, std::string_view source) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::string_view text = line;
        // A hash starts a comment wherever it stands, inside quotes too, so a query can't contain
        // one. The cut comes before remembered texts are filled in, so a hash inside a remembered
        // text survives.
        if (const auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        text = trim(text);
        if (text.empty()) continue;
        // From here on `text`, `command` and `rest` are views into this string, so it has to live
        // until the command and its error message are done.
        const std::string filled = withRemembered(text);
        text = filled;
        std::string_view rest = text;
        const auto command = word(rest);
        std::string why;
        // What a command throws, a failed query for instance, becomes an ordinary failure with the
        // script's line in the message.
        try {
            why = execute(command, rest);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!why.empty()) {
            std::fprintf(stderr, "qarn-drive: %.*s:%d: '%.*s' failed: %s\n", static_cast<int>(source.size()),
                         source.data(), number, static_cast<int>(text.size()), text.data(), why.c_str());
            return 1;
        }
    }
    return 0;
}

std::string ScriptRunner::execute(std::string_view command, std::string_view rest) {
    if (command == "wait") {
        const auto s = numbers(rest, 1);
        if (!s || (*s)[0] < 0) return "wants SECONDS";
        frames(framesFor((*s)[0]));
        return {};
    }
    if (command == "wait-log") {
        if (rest.empty()) return "wants TEXT";
        const std::string text(rest);
        if (!runFor(waitLimitSeconds, [&] { return log_->consume(text); }))
            return fmt::format("no log line with '{}' within {} game seconds", text, waitLimitSeconds);
        return {};
    }
    if (command == "wait-for") {
        if (rest.empty()) return "wants NAME";
        const std::string name(rest);
        if (!runFor(waitLimitSeconds, [&] { return findVisible(name) != nullptr; }))
            return fmt::format("'{}' did not appear within {} game seconds", name, waitLimitSeconds);
        return {};
    }
    if (command == "expect-drawn") {
        // On screen and not faded out: a node can stay switched on while its fade leaves it unseen.
        if (rest.empty()) return "wants NAME";
        auto* n = findVisible(rest);
        if (!n) return fmt::format("'{}' is not on screen", rest);
        // Alpha is a product of fades and may end near zero without reaching it, so up to 0.01
        // counts as unseen.
        if (const float alpha = drawnAlpha(*n); alpha <= 0.01f)
            return fmt::format("'{}' is on screen but drawn with alpha {}", rest, alpha);
        return {};
    }
    if (command == "expect-in-view") {
        // "expect-in-view NAME [COVER...]": the node is drawn wholly inside the window, and none of
        // the named covers (the HUD, a panel) lies over any of it.
        std::string_view names = rest;
        const std::string name(word(names));
        if (name.empty()) return "wants NAME [COVER...]";
        auto* n = findVisible(name);
        if (!n) return fmt::format("'{}' is not on screen", name);
        const auto r = screenRect(*n);
        if (!r) return fmt::format("'{}' has no size on screen", name);
        const glm::vec2 window = eng::screen().size();
        if (r->min.x < 0 || r->min.y < 0 || r->max.x > window.x || r->max.y > window.y)
            return fmt::format("'{}' at [{:.0f},{:.0f} {:.0f}x{:.0f}] reaches out of the {:.0f}x{:.0f} window", name,
                               r->min.x, r->min.y, r->size().x, r->size().y, window.x, window.y);
        for (auto cover = word(names); !cover.empty(); cover = word(names)) {
            auto* c = findVisible(cover);
            const auto cr = c ? screenRect(*c) : std::nullopt;
            // A cover that is not on screen, or has no rectangle, hides nothing and is passed over
            // without failing the command.
            if (!cr) continue;
            // The comparisons are strict, so rectangles that only touch don't overlap: a node
            // ending at x 100 is clear of a panel starting at x 100.
            if (r->min.x < cr->max.x && cr->min.x < r->max.x && r->min.y < cr->max.y && cr->min.y < r->max.y)
                return fmt::format(
                    "'{}' at [{:.0f},{:.0f} {:.0f}x{:.0f}] lies under '{}' at [{:.0f},{:.0f} {:.0f}x{:.0f}]", name,
                    r->min.x, r->min.y, r->size().x, r->size().y, cover, cr->min.x, cr->min.y, cr->size().x,
                    cr->size().y);
        }
        return {};
    }
    if (command == "expect-no-errors") {
        std::lock_guard lock(log_->mutex);
        if (log_->errors.empty()) return {};
        return fmt::format("{} error lines in the log, the first: {}", log_->errors.size(), log_->errors.front());
    }
    if (command == "boot") return boot();
    if (command == "boot-or-refusal") return boot(true);
    if (command == "answer") {
        // "answer POPUP BUTTON": from now on, boot taps BUTTON whenever POPUP is shown.
        const auto space = rest.find(' ');
        // The split is at the first space: the popup's name can't contain one, but the button's
        // may.
        if (space == std::string_view::npos) return "wants POPUP BUTTON";
        answers_.emplace_back(std::string(rest.substr(0, space)), std::string(trim(rest.substr(space + 1))));
        return {};
    }
    if (command == "tap") return tap(rest, 0);
    if (command == "hold") {
        // The split is at the last space, so the target may hold spaces itself: "100 200 1.5"
        // presses the point 100 200 for a second and a half.
        const auto seconds = rest.rfind(' ');
        if (seconds == std::string_view::npos) return "wants NAME SECONDS";
        const auto s = number(trim(rest.substr(seconds + 1)));
        if (!s || *s < 0) return "wants NAME SECONDS";
        return tap(trim(rest.substr(0, seconds)), *s);
    }
    if (command == "swipe") return swipe(rest);
    if (command == "tap-cell") return tapCell(rest);
    if (command == "tap-chip") return tapChip(rest);
    if (command == "where-cell") {
        const auto v = numbers(rest, 2);
        if (!v) return "wants COL ROW";
        const auto at = cellOnScreen(int((*v)[0]), int((*v)[1]));
        if (!at) return fmt::format("cell {} {} is not on the board on screen", (*v)[0], (*v)[1]);
        std::printf("cell %d %d at %d %d\n", int((*v)[0]), int((*v)[1]), int(std::lround(at->x)),
                    int(std::lround(at->y)));
        return {};
    }
    if (command == "drag") return drag(rest);
    if (command == "pinch") return pinch(rest);
    if (command == "key") return key(rest);
    if (command == "type") {
        eng::input().handleText(std::string(rest));
        frames(1);
        return {};
    }
    if (command == "pause" || command == "resume") {
        command == "pause" ? loop_.lifecycle().pause() : loop_.lifecycle().resume();
        frames(1);
        return {};
    }
    if (command == "skip") {
        const auto s = numbers(rest, 1);
        if (!s) return "wants SECONDS";
        // The clock jumps without the frames in between being run, 1.5 seconds being 1500
        // milliseconds; the one frame after it lets the game meet the new time.
        eng::clock().skip(std::chrono::milliseconds(std::llround((*s)[0] * 1000)));
        frames(1);
        return {};
    }
    if (command == "play") {
        // The endings are taken off from the back, so they must be written in one order: "tasks 5
        // slowly declining until TEXT" loses "until TEXT", then "declining", then "slowly", and
        // leaves "tasks 5". The stop text and both flags are set anew by each play command, so
        // nothing carries over from the one before.
        stopAt_.clear();
        if (const auto until = rest.find(" until "); until != std::string_view::npos) {
            stopAt_ = std::string(trim(rest.substr(until + 7)));
            rest = trim(rest.substr(0, until));
        }
        declineRefills_ = rest.ends_with(" declining");
        if (declineRefills_) rest = trim(rest.substr(0, rest.size() - std::string_view(" declining").size()));
        slow_ = rest.ends_with(" slowly");
        if (slow_) rest = trim(rest.substr(0, rest.size() - std::string_view(" slowly").size()));
        // Found only after the endings are gone, since it marks the end of the goal's name in what
        // remains. Without a space, substr takes the whole rest as that name.
        const auto space = rest.find(' ');
        if (trim(rest) == "dialog") return readDialog();
        if (trim(rest) == "pocket") return emptyPocket();
        if (rest.substr(0, space) == "story") {
            if (space == std::string_view::npos) return playStory(0);
            const auto n = number(trim(rest.substr(space + 1)));
            if (!n || *n < 1) return "wants story [CHAPTERS]";
            return playStory(int(*n));
        }
        if (trim(rest) == "cards win" || trim(rest) == "cards lose") return playCards(trim(rest) == "cards win");
        if (trim(rest) == "cards win last-pair") return playCards(true, true);
        if (rest.substr(0, space) == "tutorial") {
            auto what = space == std::string_view::npos ? std::string() : std::string(trim(rest.substr(space + 1)));
            // Pictures of each step are taken only when the script names a folder for them.
            std::string shots;
            // The added space lets "shots" match as the first word too, and makes `at` the index
            // of that word in `what` itself. For "next shots out" it is 5: the folder starts at 11
            // and the part before it is "next".
            if (const auto at = (" " + what).find(" shots "); at != std::string::npos) {
                shots = std::string(trim(std::string_view(what).substr(at + 6)));
                what = std::string(trim(std::string_view(what).substr(0, at)));
                if (shots.empty()) return "wants tutorial [next] [STEP] [shots FOLDER]";
            }
            const bool next = what.rfind("next", 0) == 0;
            if (next) what = std::string(trim(std::string_view(what).substr(4)));
            return playTutorial(what, next, shots);
        }
        const auto goal = rest.substr(0, space);
        if ((goal != "tasks" && goal != "artifacts" && goal != "coins") || space == std::string_view::npos)
            return "wants tasks N, artifacts N, coins N, tutorial [next] [STEP] [shots FOLDER], story [CHAPTERS], "
                   "dialog, pocket, "
                   "cards win [last-pair] or cards lose";
        const auto n = number(trim(rest.substr(space + 1)));
        if (!n || *n < 1) return "wants tasks, artifacts or coins N";
        return playTasks(int(*n), std::string(goal));
    }
    if (command == "shot") return shot(rest);
    if (command == "expect-no-seam") return expectNoSeam(rest);
    if (command == "tree") {
        std::fputs(describeTree().c_str(), stdout);
        // Flushed at once, because text still in the buffer would be lost if the process is killed
        // later in the script.
        std::fflush(stdout);
        return {};
    }
    if (command == "monkey") {
        // "unchecked" plays on a save that was damaged on purpose, where only a crash is a fault.
        const bool checked = !rest.ends_with(" unchecked");
        if (!checked) rest.remove_suffix(std::string_view(" unchecked").size());
        const auto v = numbers(rest, 2);
        if (!v || (*v)[0] < 1 || (*v)[1] < 0) return "wants GESTURES SEED [unchecked]";
        return monkey(int((*v)[0]), unsigned((*v)[1]), checked);
    }
    if (command == "die-at") return dieAt(rest);
    if (command == "log-commits") return logCommits(trim(rest));
    if (command == "check-save") return checkSave(data_ / "gsDB");
    if (command == "sql") return sql(rest, false);
    if (command == "expect") return sql(rest, true);
    if (command == "remember") return remember(rest);
    return fmt::format("unknown command '{}'", command);
}

namespace {

/// The loading screen is still there.
bool loading() {
    std::vector<quorbel::qarn::app::Preloader*> found;
    eng::world().root().componentsInChildren(found, true);
    return !found.empty();
}

/// The button of a prompt the player would answer now (the terms popup, a stand-in's sheet, or
/// one the script named), as a path tail from the popup's own name.
std::optional<std::string> openPrompt(const std::vector<std::pair<std::string, std::string>>& answers) {
    std::vector<eng::Popup*> popups;
    eng::world().root().componentsInChildren(popups);
    for (auto* popup : popups) {
        // Only a popup that is fully shown is answered; one in another state is met again on a
        // later turn of boot.
        if (popup->state() != eng::Popup::State::Shown) continue;
        for (const auto& [name, button] : answers) {
            if (popup->popupName() != name) continue;
            // The button may be missing or switched off while its popup is up; then there is
            // nothing to tap yet and the search goes on.
            const auto* b = popup->node().findTail(button);
            if (!b || !b->activeInHierarchy()) continue;
            // The part of the path above the popup is dropped: for a popup at "Root/UI/Terms" with
            // a button at "Root/UI/Terms/Box/Ok" the result is "Terms/Box/Ok", which tap finds as
            // the tail of a path.
            const auto base = popup->node().path();
            return std::string(name) + b->path().substr(base.size());
        }
    }
    return std::nullopt;
}

/// The popup that stops the loading screen because the save can't be used, if one is up.
std::optional<std::string> refusingPopup() {
    static const std::string_view refusals[] = {"SaveProblemPopup", "UpdateRequiredPopup"};
    std::vector<eng::Popup*> popups;
    eng::world().root().componentsInChildren(popups);
    for (auto* popup : popups)
        if (popup->state() == eng::Popup::State::Shown &&
            std::find(std::begin(refusals), std::end(refusals), popup->popupName()) != std::end(refusals))
            return popup->popupName();
    return std::nullopt;
}

}  // namespace

// Runs frames until the loading screen is gone, tapping the prompts the script has answers for. A
// refusal of the save counts as success only when the caller accepts one; otherwise boot keeps
// waiting and fails at the limit.
std::string ScriptRunner::boot(bool refusalIsAnAnswer) {
    const int limit = framesFor(waitLimitSeconds);
    for (int i = 0; i < limit; ++i) {
        if (!loading()) return {};
        if (const auto refusal = refusingPopup(); refusal && refusalIsAnAnswer) {
            eng::logInfo("boot: the game refuses the save with {}", *refusal);
            return {};
        }
        if (const auto prompt = openPrompt(answers_)) {
            eng::logInfo("boot: taps {}", *prompt);
            if (auto why = tap(*prompt, 0); !why.empty()) return why;
            // The tap has run frames of its own, so the screen is looked at again without another
            // one.
            continue;
        }
        frames(1);
    }
    return fmt::format("the loading screen was still there after {} game seconds", waitLimitSeconds);
}

std::string ScriptRunner::tap(std::string_view rest, double holdSeconds) {
    glm::vec2 at;
    // Two numbers are read as a position before names are tried, so only other text is looked up
    // in the scene.
    if (auto xy = numbers(rest, 2)) {
        at = {float((*xy)[0]), float((*xy)[1])};
    } else {
        if (rest.empty()) return "wants NAME or X Y";
        auto* node = findVisible(rest);
        if (!node) return fmt::format("nothing visible is named '{}'", rest);
        const auto r = screenRect(*node);
        if (!r) return fmt::format("'{}' has no place on screen", rest);
        at = r->center();
    }
    pointer(eng::PointerEvent::Kind::Down, 0, at);
    // At least one frame passes between press and release, even for a hold of 0 seconds, so the
    // game sees the finger down before it goes up.
    frames(std::max(1, framesFor(holdSeconds)));
    pointer(eng::PointerEvent::Kind::Up, 0, at);
    frames(1);
    return {};
}

// Gives the place of a cell in window pixels, or nothing when no board is active, the board has no
// field yet, or the cell lies outside it. Callers use the empty result to tell that the player is
// not on the board.
std::optional<glm::vec2> ScriptRunner::cellOnScreen(int col, int row) const {
    auto* board = quorbel::qarn::MergeFieldMB::current();
    if (!board || !board->isEnabled() || !board->isActiveAndEnabled() || !board->field()) return std::nullopt;
    if (!board->field()->contains({col, row, 0})) return std::nullopt;
    // Script positions are pixels from the top left, as the tree prints them.
    const auto at = board->cellScreenPosition({col, row, 0});
    return glm::vec2(at.x, eng::screen().size().y - at.y);
}

std::string ScriptRunner::tapCell(std::string_view rest) {
    const auto v = numbers(rest, 2);
    if (!v) return "wants COL ROW";
    const auto at = cellOnScreen(int((*v)[0]), int((*v)[1]));
    if (!at) return fmt::format("cell {} {} is not on the board on screen", (*v)[0], (*v)[1]);
    pointer(eng::PointerEvent::Kind::Down, 0, *at);
    frames(2);
    pointer(eng::PointerEvent::Kind::Up, 0, *at);
    frames(1);
    return {};
}

std::string ScriptRunner::tapChip(std::string_view rest) {
    const auto chip = std::string(trim(rest));
    // The id is pasted into the query below, so only letters, digits and underscores pass: a quote
    // would end the SQL string early.
    const bool plain = !chip.empty() && std::all_of(chip.begin(), chip.end(),
                                                    [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (!plain) return "wants a chip id";
    const auto file = data_ / "gsDB";
    if (!std::filesystem::exists(file)) return fmt::format("there is no save at {}", file.string());
    eng::sql::Connection db(eng::sql::fileUri(file, "mode=ro"));
    // The place comes from the save, not from the scene. With several chips of the kind, the one
    // in the lowest row number is taken, then the lowest column number.
    const auto found = db.query(
        "SELECT f.colNumber, f.rowNumber FROM FieldCell f JOIN FieldLayer l ON l.ID = f.layerID JOIN Prop p ON "
        "p.ID = f.propID JOIN KnownPropType k ON k.ID = p.propTypeID WHERE l.textID = 'chips' AND k.textID = '" +
        chip + "' ORDER BY f.rowNumber, f.colNumber LIMIT 1");
    if (found.empty()) return fmt::format("no {} on the board", chip);
    return tapCell(fmt::format("{} {}", found.front().at(0).asText(), found.front().at(1).asText()));
}

std::string ScriptRunner::drag(std::string_view rest) {
    std::optional<glm::vec2> from, to;
    // Four numbers mean cell to cell. Other text is split at its second space into a cell and a
    // node's name, as in "2 3 InventoryButton", and the drop goes to the middle of that node.
    if (auto v = numbers(rest, 4)) {
        from = cellOnScreen(int((*v)[0]), int((*v)[1]));
        to = cellOnScreen(int((*v)[2]), int((*v)[3]));
        if (!from || !to) return "a cell is not on the board on screen";
    } else {
        const auto space = rest.find(' ');
        const auto second = space == std::string_view::npos ? std::string_view::npos : rest.find(' ', space + 1);
        if (second == std::string_view::npos) return "wants COL ROW COL ROW or COL ROW NAME";
        const auto v2 = numbers(rest.substr(0, second), 2);
        if (!v2) return "wants COL ROW COL ROW or COL ROW NAME";
        from = cellOnScreen(int((*v2)[0]), int((*v2)[1]));
        if (!from) return "the cell is not on the board on screen";
        const auto name = trim(rest.substr(second + 1));
        auto* node = findVisible(name);
        if (!node) return fmt::format("nothing visible is named '{}'", name);
        const auto r = screenRect(*node);
        if (!r) return fmt::format("'{}' has no place on screen", name);
        to = r->center();
    }
    // Slower than a flick, so the release is a drop and not a swipe.
    constexpr int steps = 24;
    pointer(eng::PointerEvent::Kind::Down, 0, *from);
    frames(1);
    // Counting from 1 to `steps` puts the last move right on the target: a drag of 240 pixels goes
    // 10 at a time and ends at 240.
    for (int i = 1; i <= steps; ++i) {
        pointer(eng::PointerEvent::Kind::Move, 0, *from + (*to - *from) * (float(i) / steps));
        frames(1);
    }
    // The finger rests on the target before it lifts, so the release comes without speed.
    frames(2);
    pointer(eng::PointerEvent::Kind::Up, 0, *to);
    frames(1);
    return {};
}

std::string ScriptRunner::swipe(std::string_view rest) {
    const auto v = numbers(rest, 4);
    if (!v) return "wants X Y X Y";
    const glm::vec2 from{float((*v)[0]), float((*v)[1])}, to{float((*v)[2]), float((*v)[3])};
    // Fewer steps than a drag and no rest at the end: 240 pixels go 24 a frame, and the finger is
    // lifted one frame after its last move.
    constexpr int steps = 10;
    pointer(eng::PointerEvent::Kind::Down, 0, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        pointer(eng::PointerEvent::Kind::Move, 0, from + (to - from) * (float(i) / steps));
        frames(1);
    }
    pointer(eng::PointerEvent::Kind::Up, 0, to);
    frames(1);
    return {};
}

std::string ScriptRunner::pinch(std::string_view rest) {
    const auto v = numbers(rest, 1);
    if (!v || (*v)[0] <= 0) return "wants FACTOR above 0";
    const glm::vec2 centre = eng::screen().size() * 0.5f;
    // Half the distance between the fingers, which stand level on either side of the centre. They
    // start 200 pixels apart; a factor of 2 ends them 400 apart, and 0.5 ends them 100 apart.
    const float start = 100, end = start * float((*v)[0]);
    constexpr int steps = 10;
    auto place = [&](float half) { return std::pair{centre - glm::vec2(half, 0), centre + glm::vec2(half, 0)}; };
    auto [a0, b0] = place(start);
    // Fingers 1 and 2 are used, as the one-finger gestures here use 0. Both go down before a frame
    // runs, so the game meets them together.
    pointer(eng::PointerEvent::Kind::Down, 1, a0);
    pointer(eng::PointerEvent::Kind::Down, 2, b0);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        auto [a, b] = place(start + (end - start) * (float(i) / steps));
        pointer(eng::PointerEvent::Kind::Move, 1, a);
        pointer(eng::PointerEvent::Kind::Move, 2, b);
        frames(1);
    }
    // The hand leaves the glass one finger after the other, the last one drifting a little as it
    // goes, slowly enough not to fling the map: lifted where the first left it, the last finger
    // would be a tap, on whatever stands under it.
    auto [a1, b1] = place(end);
    pointer(eng::PointerEvent::Kind::Up, 1, a1);
    frames(1);
    constexpr int driftSteps = 4;
    constexpr float driftStep = 4;  // pixels; past the map's tap distance in all
    glm::vec2 last = b1;
    // Four steps of 4 pixels move the last finger 16 to the right, whichever way the pinch went.
    for (int i = 0; i < driftSteps; ++i) {
        last.x += driftStep;
        pointer(eng::PointerEvent::Kind::Move, 2, last);
        frames(1);
    }
    frames(1);  // still before it lifts
    pointer(eng::PointerEvent::Kind::Up, 2, last);
    frames(1);
    return {};
}

std::string ScriptRunner::key(std::string_view rest) {
    const auto code = keyCode(trim(rest));
    // An unknown name fails before anything is sent, so no key is left pressed.
    if (!code) return fmt::format("unknown key '{}'", rest);
    eng::input().handle(eng::KeyEvent{*code, true, false});
    frames(1);
    eng::input().handle(eng::KeyEvent{*code, false, false});
    frames(1);
    return {};
}

namespace {

/// The longest run of the sea's blue showing as a hairline, one pixel across, between two
/// neighbours alike that are not the sea, along a row (`across`) or a column; and where it is.
std::pair<int, int> longestHairline(const std::vector<std::uint32_t>& pixels, glm::ivec2 size, bool across) {
    // Pixels lie row by row, so the index is y times the width plus x.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * size.x + x]; };
    auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); };
    // The lowest byte is red and the third is blue. Red 40 with blue 120 passes, being 80 apart,
    // while a grey has equal channels and doesn't.
    auto sea = [&](std::uint32_t p) { return channel(p, 0) > channel(p, 16) + 60; };  // blue over red
    // The differences of the three colour channels are added up: 10 in each makes 30 and counts as
    // alike, 20 in two of them makes 40 and doesn't.
    auto alike = [&](std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8) d += std::abs(channel(a, shift) - channel(b, shift));
        return d < 40;
    };
    std::pair<int, int> longest{0, -1};
    const int lines = across ? size.y : size.x, along = across ? size.x : size.y;
    // The outermost lines are left out because each pixel is compared with a neighbour on both
    // sides.
    for (int line = 1; line + 1 < lines; ++line) {
        // Counts the matching pixels of the whole line; gaps between them don't start the count
        // again.
        int count = 0;
        for (int i = 0; i < along; ++i) {
            const std::uint32_t p = across ? at(i, line) : at(line, i);
            const std::uint32_t before = across ? at(i, line - 1) : at(line - 1, i);
            const std::uint32_t after = across ? at(i, line + 1) : at(line + 1, i);
            if (sea(p) && !sea(before) && !sea(after) && alike(before, after)) ++count;
        }
        // Pairs compare by count first and by line second, so of two equal lines the later one is
        // kept.
        longest = std::max(longest, std::pair{count, line});
    }
    return longest;
}

}  // namespace

std::string ScriptRunner::expectNoSeam(std::string_view rest) {
    const auto s = number(trim(rest));
    if (!s || *s <= 0) return "wants SECONDS";
    // Drawn frame by frame as the window draws them, with the pictures arriving as they do there.
    loop_.drawEveryFrame(true);
    frames(static_cast<int>(std::lround(*s * 60)));
    loop_.drawEveryFrame(false);
    // Read after the wait, so the check looks at the last frame drawn and not at those before it.
    const auto pixels = eng::renderer().outputPixels();
    const glm::ivec2 size = eng::renderer().outputSize();
    if (pixels.empty()) return "the frame could not be read";
    // A seam between two pictures of the ground runs across much of the screen; an edge of a
    // drawing that happens to show blue runs a few pixels.
    const auto [row, y] = longestHairline(pixels, size, true);
    const auto [column, x] = longestHairline(pixels, size, false);
    // The limit follows the size of the picture: at a width of 1280 a row may hold up to 160 such
    // pixels, and 161 fail.
    if (row > size.x / 8) return fmt::format("the sea shows through a seam along row {} ({} pixels)", y, row);
    if (column > size.y / 8) return fmt::format("the sea shows through a seam down column {} ({} pixels)", x, column);
    return {};
}

std::string ScriptRunner::shot(std::string_view rest) {
    if (rest.empty() || !rest.ends_with(".png")) return "wants FILE.png";
    // The picture needs a frame of its own, so the game moves on by one. It bypasses frames() and
    // is therefore not counted towards a planned death.
    eng::runFrame(frameSeconds, true);
    if (!eng::renderer().saveScreenshot(std::filesystem::path(rest))) return "the picture could not be saved";
    eng::logInfo("shot {}", rest);
    return {};
}

std::string ScriptRunner::sql(std::string_view rest, bool expect) {
    std::string value;
    if (expect) {
        rest = trim(rest);
        // Quotes allow a value with spaces, or an empty one: 'two words' or '' before the query.
        // The closing quote must be the same character as the opening one, so the other kind may
        // stand inside.
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            const auto close = rest.find(rest.front(), 1);
            if (close == std::string_view::npos) return "an unclosed quote in VALUE";
            value = std::string(rest.substr(1, close - 1));
            rest = trim(rest.substr(close + 1));
        } else {
            value = std::string(word(rest));
        }
    }
    if (rest.empty()) return expect ? "wants VALUE QUERY" : "wants QUERY";
    const auto file = data_ / "gsDB";
    if (!std::filesystem::exists(file)) return fmt::format("there is no save at {}", file.string());
    eng::sql::Connection db(eng::sql::fileUri(file, "mode=ro"));
    const auto result = db.query(rest);
    // A null reads as the text NULL, so a script can expect it by writing NULL as the value.
    auto cell = [](const eng::sql::Value& v) { return v.isNull() ? std::string("NULL") : v.asText(); };
    if (expect) {
        if (result.empty()) return fmt::format("expected {}, got no row", value);
        // Only the first column of the first row is compared, as text; further rows and columns
        // are ignored.
        const auto got = cell(result.front().at(0));
        if (got != value) return fmt::format("expected {}, got {}", value, got);
        return {};
    }
    for (const auto& row : result) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + cell(row.at(i));
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
    return {};
}

std::string ScriptRunner::remember(std::string_view rest) {
    const auto key = std::string(word(rest));
    const auto name = std::string(trim(rest));
    if (key.empty() || name.empty()) return "wants KEY NODE";
    auto* node = findVisible(name);
    if (!node) return fmt::format("'{}' is not on screen", name);
    auto* label = node->component<eng::Label>();
    // A label on the node itself wins; otherwise one below it is used, so a script can name a
    // button and get its caption.
    if (!label) label = node->componentInChildren<eng::Label>();
    if (!label) return fmt::format("'{}' shows no text", name);
    // Remembering a key again replaces its text, and lines read afterwards get the new one.
    remembered_[key] = label->text();
    return {};
}

std::string ScriptRunner::withRemembered(std::string_view line) const {
    std::string out(line);
    for (const auto& [key, value] : remembered_) {
        const auto mark = "{" + key + "}";
        // The search goes on behind the text just put in, so a value that contains its own mark
        // can't be replaced without end. A mark whose key was not remembered stays in the line as
        // written.
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

}  // namespace drive
