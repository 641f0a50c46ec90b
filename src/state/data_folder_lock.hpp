#pragma once
// Exclusive hold on a data folder, so two copies of the game never write one save. The lock is
// an advisory lock on "qarn.lock" in the folder, held as long as the object lives; the system
// drops it when the process dies, so a killed game never leaves the folder locked.

#include <filesystem>
#include <optional>

namespace quorbel::qarn::db {

class DataFolderLock {
public:
    /// None when another process holds the folder; throws when the folder cannot be used at all.
    static std::optional<DataFolderLock> tryAcquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& o) noexcept;
    DataFolderLock& operator=(DataFolderLock&& o) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace quorbel::qarn::db
