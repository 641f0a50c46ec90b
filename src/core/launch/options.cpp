/*
 * Turns the command line into an Options value and stops at the first argument it cannot accept,
 * leaving one line in error. The harness switch widens both the parser and the help text, so an
 * option added to one belongs in the other. Help and version merely set flags; acting on them is
 * left to the caller.
 */
#include "core/launch/options.hpp"

#include <fmt/format.h>

#include <charconv>

namespace quorbel::qarn::app {

namespace {

// Every frame is drawn in buffers of the window's size: past these a window asks for gigabytes.
constexpr int MAX_SIDE = 8192;
// Both limits apply: 8192x2048 is exactly 16777216 pixels and passes, while 8192x2049 keeps within
// the side limit but is refused here.
constexpr long long MAX_PIXELS = 4096LL * 4096;

// Splits at the first lower-case x and requires each part to be a whole number with nothing after
// it: 540x960 gives 540 and 960, while 540x960x2 fails because "960x2" is not used up. w and h may
// already be changed when it returns false, so use them only after true.
bool parseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out >= 64 && out <= MAX_SIDE;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h) && static_cast<long long>(w) * h <= MAX_PIXELS;
}

}  // namespace

std::string_view versionText() { return "qarn 1.0"; }

std::string usage(std::string_view program, bool harness) {
    std::string text = fmt::format(
        "usage: {} [options]{}\n"
        "  --data-dir DIR      save, preferences and qarn.log (default $XDG_DATA_HOME/qarn)\n"
        "  --services-dir DIR  the local stand-ins' folder (default services/ in the data folder)\n"
        "  --content-dir DIR   the game's content (default content/ beside the program)\n"
        "  --size WxH          window size in pixels (default 540x960, shrunk to fit the screen)\n"
        "  --dev               scenes include the test panel\n"
        "  --help, --version\n",
        program, harness ? " [--seed N] [SCRIPT]" : "");
    if (harness)
        text +=
            "  --no-tutorial       a new save starts with the tutorial switched off\n"
            "  --seed N            the random seed (default 1)\n"
            "  SCRIPT              commands, one a line (default: standard input)\n";
    return text;
}

ParsedOptions parseOptions(std::span<const std::string> args, bool harness) {
    ParsedOptions r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            // Splits at the first equals sign, so --data-dir=a=b has the value "a=b". Arguments
            // without the two dashes stay whole, which lets a script path contain one.
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // An attached value wins; otherwise the next argument is consumed by moving i on, whatever
        // it looks like, so "--data-dir --dev" names a folder called --dev.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = fmt::format("option {} needs a value", arg);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--data-dir" || arg == "--services-dir" || arg == "--content-dir") {
            if (!value(v)) return r;
            // An attached value can be present yet empty, as in "--data-dir=", and is refused
            // here.
            if (v.empty()) {
                r.error = fmt::format("option {} needs a folder", arg);
                return r;
            }
            (arg == "--data-dir" ? o.dataDir : arg == "--services-dir" ? o.servicesDir : o.contentDir) = v;
        } else if (arg == "--size") {
            if (!value(v)) return r;
            if (!parseSize(v, o.width, o.height)) {
                r.error = fmt::format(
                    "option --size wants WIDTHxHEIGHT in pixels (like 540x960), from 64 to {} a side and at most "
                    "{} in all, not '{}'",
                    MAX_SIDE, MAX_PIXELS, v);
                return r;
            }
            // Tells a requested size from the default, since 540x960 can also be typed.
            o.sizeGiven = true;
        } else if (arg == "--dev" && !inlineValue) {
            // A plain switch takes no value: --dev=1 fails this test and ends as an unknown
            // option.
            o.dev = true;
        } else if (harness && arg == "--no-tutorial" && !inlineValue) {
            o.noTutorial = true;
        } else if ((arg == "--help" || arg == "-h") && !inlineValue) {
            o.help = true;
        } else if (arg == "--version" && !inlineValue) {
            o.version = true;
        } else if (harness && arg == "--seed") {
            if (!value(v)) return r;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            // Refuses trailing characters, a minus sign and numbers too large for 64 bits.
            if (ec != std::errc() || end != v.data() + v.size()) {
                r.error = fmt::format("option --seed wants a whole number, not '{}'", v);
                return r;
            }
        } else if (harness && !arg.starts_with("-") && !o.script) {
            // The first bare argument is the script; a second one falls through to the error
            // below.
            o.script = arg;
        } else {
            // Quotes args[i] because arg may have lost its attached value by now.
            r.error = fmt::format("unknown option '{}' (try --help)", args[i]);
            return r;
        }
    }
    return r;
}

}  // namespace quorbel::qarn::app
