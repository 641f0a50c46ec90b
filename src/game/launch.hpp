#pragma once
// Getting a run under way, shared by the game and the harness: where the folders are, whether
// the content is a game, and the data folder held for this run (created if needed, locked
// against a second copy, proven writable, with qarn.log). Each check either passes or gives
// one clear line, and none of them changes anything before the data folder is taken.

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "core/launch/options.hpp"

namespace quorbel::qarn::app {

struct Folders {
    std::filesystem::path data, services, content;
    /// What the build made beside the program (build/resources: the shipped replacement saves).
    std::filesystem::path resources;
};

/// The folders from the options and the environment; content defaults to content/ beside
/// the program (build/qarn finds content/ next to build/).
std::variant<Folders, std::string> resolveFolders(const Options& options, const std::filesystem::path& executable);

/// The running program's own file.
std::filesystem::path executablePath(const char* argv0);

/// The data folder for this run; released (and qarn.log closed) when destroyed.
class DataFolder {
public:
    /// An error line when the folder is in use, can't be made, or can't be written.
    static std::variant<std::unique_ptr<DataFolder>, std::string> take(const Folders& folders);
    ~DataFolder();

    const std::filesystem::path& path() const;

private:
    struct Held;
    explicit DataFolder(std::unique_ptr<Held> held);
    std::unique_ptr<Held> held_;
};

}  // namespace quorbel::qarn::app
