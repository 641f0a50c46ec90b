#pragma once
// How a benchmark starts the real game: a fresh data folder of its own, the source tree's content
// and the tutorial off, then the options of its own command line.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "core/launch/options.hpp"
#include "game/launch.hpp"

namespace bench {

struct Launch {
    quorbel::qarn::app::Options options;
    quorbel::qarn::app::Folders folders;
};

/// The options and folders for the benchmark `name` ("map" runs in qarn-bench-map-PID), with
/// `extra` from its command line. Tells what is wrong and gives nothing on a bad option or folder.
inline std::optional<Launch> launch(std::string_view name, const std::vector<std::string>& extra, const char* argv0) {
    namespace app = quorbel::qarn::app;
    const auto data = std::filesystem::temp_directory_path() / fmt::format("qarn-bench-{}-{}", name, ::getpid());
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--data-dir", data.string(), "--content-dir",
                                     std::string(QARN_SOURCE_DIR) + "/content", "--no-tutorial"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto parsed = app::parseOptions(args, true);
    if (!parsed.error.empty()) {
        fmt::print(stderr, "{} bench: {}\n", name, parsed.error);
        return std::nullopt;
    }
    auto resolved = app::resolveFolders(parsed.options, app::executablePath(argv0));
    if (auto* error = std::get_if<std::string>(&resolved)) {
        fmt::print(stderr, "{} bench: {}\n", name, *error);
        return std::nullopt;
    }
    return Launch{std::move(parsed.options), std::get<app::Folders>(std::move(resolved))};
}

}  // namespace bench
