#pragma once
// Faults of the disk for the tests of the writers: every file this process writes stops growing at a
// given size, as on a full disk; a small filesystem of its own that can be filled up; a folder that
// cannot be listed. Each holds for the life of its object.

#include <QString>
#include <csignal>
#include <sys/resource.h>

namespace scorvo_test {

// Writes past `bytes` in any file fail (EFBIG, as ENOSPC would on a full disk); the signal the system
// sends for them is ignored meanwhile. Needs no privilege.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = SIG_DFL;
    bool handler_saved_ = false;
    bool active_ = false;
};

// A memory filesystem of `kib` KiB mounted on `folder`, in a mount namespace of the calling thread
// alone: nothing shows outside the test, and nothing stays mounted if the test dies. Needs the right
// to mount; mounted() is false, with the reason in why_not(), where it is missing.
class SmallFilesystem {
public:
    SmallFilesystem(const QString& folder, int kib);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;
    bool mounted() const { return mounted_; }
    QString why_not() const { return why_not_; }
    // Fills the filesystem up to its last `spare` bytes with one file; false when it cannot.
    bool fill(qint64 spare = 0);

private:
    QString folder_;
    QString why_not_;
    bool mounted_ = false;
};

// A folder that exists but cannot be listed: its permissions taken away and, for a super-user, the
// rights that pass over them dropped from the calling thread. locked() is false where that fails.
class UnlistableFolder {
public:
    explicit UnlistableFolder(const QString& folder);
    ~UnlistableFolder();
    UnlistableFolder(const UnlistableFolder&) = delete;
    UnlistableFolder& operator=(const UnlistableFolder&) = delete;
    bool locked() const { return locked_; }

private:
    QString folder_;
    bool dropped_rights_ = false;
    bool locked_ = false;
    unsigned saved_effective_[2] = {0, 0};
};

} // namespace scorvo_test
