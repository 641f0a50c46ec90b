#pragma once
// Exclusive hold on a data folder, so two copies of the game never write one save. The lock is
// an advisory lock on "qarn.lock" in the folder, held while any holder in this process lives
// (the start-up check and the save manager may both hold it); the system drops it when the
// process dies, so a killed game never leaves the folder locked.

#include <filesystem>
#include <memory>
#include <optional>

namespace quorbel::qarn::db {

class DataFolderLock {
public:
    /// None when another process holds the folder; throws when the folder cannot be used at all.
    static std::optional<DataFolderLock> tryAcquire(const std::filesystem::path& folder);

private:
    struct Held;
    explicit DataFolderLock(std::shared_ptr<Held> held) : held_(std::move(held)) {}
    std::shared_ptr<Held> held_;
};

}  // namespace quorbel::qarn::db
