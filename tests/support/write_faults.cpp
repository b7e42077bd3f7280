/*
 * Produces real disk faults through Linux system calls, each tied to the life of an object: the
 * constructor sets the fault up and records whether it took hold, and the destructor undoes what
 * was done. A test must ask `active()`, `mounted()` or `locked()` first, as the system may refuse.
 * The file size limit holds for the whole process, while the mount namespace and the dropped
 * rights belong to the calling thread, so the file work and the destructor must run there.
 */
#include "write_faults.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace scorvo_test {

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
        return;
    rlimit limited = saved_;
    // Only the soft limit is lowered. The hard one stays, which lets an ordinary process raise the
    // soft one again afterwards.
    limited.rlim_cur = rlim_t(bytes);
    if (saved_.rlim_max != RLIM_INFINITY && limited.rlim_cur > saved_.rlim_max)
        return;
    // Ignored before the limit is set, because SIGXFSZ ends the process by default at the first
    // write past the limit.
    saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    handler_saved_ = saved_handler_ != SIG_ERR;
    active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    // The limit is lifted before the signal's old handling returns. The two flags are separate
    // because setting the limit can fail after the handler was changed.
    if (active_)
        setrlimit(RLIMIT_FSIZE, &saved_);
    if (handler_saved_)
        std::signal(SIGXFSZ, saved_handler_);
}

namespace {

// The mount namespace of this thread, made private once, so that its mounts reach no one else.
QString enter_own_mount_namespace() {
    // Runs once per process and keeps its answer; an empty text means success.
    static QString why_not = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("cannot have a mount namespace of its own: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        // A new namespace can still share mount events with the one it was copied from, so without
        // this the small filesystem could appear outside.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("cannot make the mounts private: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }();
    return why_not;
}

} // namespace

SmallFilesystem::SmallFilesystem(const QString& folder, int kib) : folder_(folder) {
    QDir().mkpath(folder_);
    why_not_ = enter_own_mount_namespace();
    if (!why_not_.isEmpty())
        return;
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
    if (mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
        why_not_ = QStringLiteral("cannot mount a small filesystem: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallFilesystem::~SmallFilesystem() {
    // Detaching works even while a file in it is still open; the filesystem goes when its last
    // user does.
    if (mounted_)
        umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

bool SmallFilesystem::fill(qint64 spare) {
    if (!mounted_)
        return false;
    const QByteArray path = QFile::encodeName(folder_ + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // A short write just goes round again; the loop ends when not one more byte fits.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    ::close(fd);
    // Give back whole pages until `spare` bytes are free.
    const qint64 size = QFile(QString::fromLocal8Bit(path)).size();
    // Rounded up to pages of 4096: a `spare` of 0 frees none, 1 frees one and 5000 frees two, 8192
    // bytes.
    const qint64 pages = (spare + 4095) / 4096;
    return ::truncate(path.constData(), qMax<qint64>(0, size - pages * 4096)) == 0;
}

namespace {

// Tries to open the folder instead of reading its permission bits, so a super-user's rights count
// too.
bool can_list(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// This version of the call passes 64 rights as two 32-bit words, hence the array of two. The 0 in
// the header means the calling thread.
bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

UnlistableFolder::UnlistableFolder(const QString& folder) : folder_(folder) {
    QFile::setPermissions(folder_, QFileDevice::Permissions());
    if (can_list(folder_)) {
        // A super-user lists any folder unless the rights that pass over permissions are dropped.
        __user_cap_data_struct data[2] = {};
        if (capabilities(data, false)) {
            saved_effective_[0] = data[0].effective;
            saved_effective_[1] = data[1].effective;
            // Only the effective rights are cleared. The permitted ones stay, which is what allows
            // the destructor to raise them again.
            data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            dropped_rights_ = capabilities(data, true);
        }
    }
    locked_ = !can_list(folder_);
}

UnlistableFolder::~UnlistableFolder() {
    if (dropped_rights_) {
        __user_cap_data_struct data[2] = {};
        if (capabilities(data, false)) {
            data[0].effective = saved_effective_[0];
            data[1].effective = saved_effective_[1];
            capabilities(data, true);
        }
    }
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace scorvo_test
