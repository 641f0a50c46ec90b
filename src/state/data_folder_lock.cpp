/*
 * Takes an flock on one file in the data folder and shares it among the holders in this process
 * through a registry of weak references. The registry keeps no lock alive: the descriptor closes,
 * and the lock goes, when the last holder is destroyed.
 */
#include "state/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

namespace quorbel::qarn::db {

struct DataFolderLock::Held {
    int fd = -1;
    ~Held() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {
// A second flock from the same process on a new descriptor would refuse, so holders share one.
std::mutex registryMutex;
// Held is private to the class, so the map stores it as void and tryAcquire casts it back.
std::map<std::filesystem::path, std::weak_ptr<void>> registry;
}  // namespace

std::optional<DataFolderLock> DataFolderLock::tryAcquire(const std::filesystem::path& folder) {
    std::error_code ec;
    auto key = std::filesystem::weakly_canonical(folder, ec);
    if (ec) key = std::filesystem::absolute(folder);
    std::lock_guard lock(registryMutex);
    if (auto it = registry.find(key); it != registry.end())
        if (auto held = it->second.lock()) return DataFolderLock(std::static_pointer_cast<Held>(held));
    const auto path = folder / "qarn.lock";
    // Close-on-exec keeps a child program from inheriting the descriptor, which would hold the
    // lock after this process let go.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    auto held = std::make_shared<Held>();
    held->fd = fd;
    registry[key] = held;
    return DataFolderLock(held);
}

}  // namespace quorbel::qarn::db
