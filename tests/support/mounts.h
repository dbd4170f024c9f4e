#pragma once

// Folders that refuse writes, for tests of a save on a read-only folder or on a full disk.
//
// As root, permissions do not stop a write, so a read-only folder is the folder bind-mounted over
// itself read-only, and a full disk is a tiny tmpfs. Both are made in a mount namespace of the test
// process's own, entered once: they vanish with the process even when a test crashes, and never
// show outside it (the game processes a test starts inherit them). A guard unmounts each at the
// end of its test as well. Without root, a folder without write permission is read-only, and no
// full disk can be made.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Empty when this process may mount; else why not, for GTEST_SKIP.
inline const std::string& mountsUnavailable() {
    static const std::string why = []() -> std::string {
        if (::geteuid() != 0) return "mounting needs root";
        if (::unshare(CLONE_NEWNS) != 0) {
            return std::string("no private mount namespace here (") + std::strerror(errno) + ")";
        }
        // Nothing mounted from here on propagates back to the system's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("cannot make the mounts private (") + std::strerror(errno) + ")";
        }
        return {};
    }();
    return why;
}

// A folder that refuses writes for as long as the guard lives.
class UnwritableFolder {
public:
    enum Kind {
        ReadOnly,  // a read-only bind mount over itself as root, else no write permission
        FullDisk,  // a tmpfs of `bytes` over it, its files copied in and the rest of it filled
    };
    UnwritableFolder(Kind kind, const std::filesystem::path& folder, size_t bytes = 64 * 1024)
        : at_(folder) {
        if (kind == ReadOnly) {
            readOnly(folder);
        } else {
            fullDisk(folder, bytes);
        }
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    ~UnwritableFolder() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
        if (chmodded_) ::chmod(at_.c_str(), 0755);
    }

    // Empty when the folder refuses writes; else why it could not be made so.
    const std::string& failure() const { return failure_; }

    // Fills what is left of the disk (again, after something was removed from it).
    void fill() const {
        const std::string filler = (at_ / "filler").string();
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    void readOnly(const std::filesystem::path& folder) {
        if (::geteuid() != 0) {
            if (::chmod(folder.c_str(), 0555) == 0) {
                chmodded_ = true;
            } else {
                failure_ = std::string("chmod: ") + std::strerror(errno);
            }
            return;
        }
        if (!(failure_ = mountsUnavailable()).empty()) return;
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            failure_ = std::string("bind mount: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0) {
            failure_ = std::string("read-only remount: ") + std::strerror(errno);
        }
    }

    void fullDisk(const std::filesystem::path& folder, size_t bytes) {
        if (!(failure_ = mountsUnavailable()).empty()) return;
        namespace fs = std::filesystem;
        const fs::path keep = folder.string() + ".before-tmpfs";
        std::error_code error;
        fs::remove_all(keep, error);
        fs::rename(folder, keep, error);
        fs::create_directories(folder, error);
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            failure_ = std::string("tmpfs: ") + std::strerror(errno);
            fs::remove_all(folder, error);
            fs::rename(keep, folder, error);
            return;
        }
        mounted_ = true;
        for (const auto& entry : fs::directory_iterator(keep, error)) {
            fs::copy(entry.path(), folder / entry.path().filename(), error);
        }
        fs::remove_all(keep, error);
        fill();
    }

    std::filesystem::path at_;
    bool mounted_ = false;
    bool chmodded_ = false;
    std::string failure_;
};

}  // namespace test_support
