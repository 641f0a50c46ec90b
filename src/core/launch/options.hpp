#pragma once
// The command line of the game (and, with the harness's extras, of qarn-drive). Parsing
// touches nothing: it only reads the arguments and says what is wrong in one line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorbel::qarn::app {

struct Options {
    std::optional<std::filesystem::path> dataDir, servicesDir, contentDir;
    int width = 540, height = 960;
    bool sizeGiven = false;
    bool dev = false, help = false, version = false;
    /// A new save starts with the tutorial switched off, as a finished one would be.
    bool noTutorial = false;
    // The harness only.
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> script;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the line was good
};

ParsedOptions parseOptions(std::span<const std::string> args, bool harness);
std::string usage(std::string_view program, bool harness);
std::string_view versionText();

}  // namespace quorbel::qarn::app
