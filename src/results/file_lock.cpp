/*
 * Takes an exclusive flock on a regular file and then reads, writes, dates or removes that file
 * through the descriptor that holds the lock. take() comes first, and on Unix the other calls
 * refuse or return an empty value while no descriptor is open. Since a name can be given to a new
 * file at any moment, take() and remove() compare the open file with the one at the name before
 * they rely on it. release() closes the descriptor, which lets the lock go; the destructor and
 * each new take() call it too.
 */
#include "results/file_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Every account reads a lock: one that cannot be opened could not be waited for.
constexpr int kLockMode = 0644;
// The deadline is looked at only after a failed attempt, so a wait can overrun by about one step:
// with wait_ms 250 the attempts fall near 0, 100, 200 and 300 ms.
constexpr int kWaitStepMs = 100;

#ifdef Q_OS_UNIX
// Device and inode number together identify a file. lstat does not follow a link, so a link put at
// the name counts as another entry even when it leads to the held file.
bool same_entry(int fd, const QByteArray& name) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

QByteArray first_bytes(int fd) {
    char buffer[512];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    return got > 0 ? QByteArray(buffer, int(got)) : QByteArray();
}

// Opens the entry at name without following a link: for writing where this account may, else for
// reading; made new when `make` and nothing stands there. -1 with errno set otherwise, ENOENT when
// nothing stands there (or it could not be made).
int open_entry(const QByteArray& name, bool make, bool& own) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a partner, O_NOFOLLOW makes a link
    // fail with ELOOP, and O_CLOEXEC keeps a started program from inheriting the descriptor, which
    // would hold the lock on after this process closed its own.
    constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    own = false;
    // A round repeats only when the file existed at the exclusive create and was gone at the plain
    // open. The bound ends an endless race with other processes; errno is then still ENOENT.
    for (int tries = 0; tries < 100; ++tries) {
        if (make) {
            const int made = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, kLockMode);
            if (made >= 0) {
                // The umask takes no right away.
                if (::fchmod(made, kLockMode) != 0) {
                    ::close(made);
                    ::unlink(name.constData());
                    // Set after close and unlink, since either may change errno, and take() reads
                    // it to choose its answer.
                    errno = ENOENT;
                    return -1;
                }
                own = true;
                return made;
            }
            if (errno != EEXIST) {
                errno = ENOENT;
                return -1;
            }
        }
        int fd = ::open(name.constData(), O_RDWR | kFlags);
        if (fd >= 0) {
            struct stat held {};
            own = ::fstat(fd, &held) == 0 && held.st_uid == ::geteuid();
            // A lock this account made under a stricter umask before is opened to every account.
            if (own && make && (held.st_mode & 07777) != kLockMode && ::fchmod(fd, kLockMode) != 0)
                own = false;
            return fd;
        }
        // flock does not ask for write access, so a descriptor opened for reading is enough to
        // wait for another account's file. own stays false for it, and write() then refuses.
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            fd = ::open(name.constData(), O_RDONLY | kFlags);
        if (fd >= 0 || errno != ENOENT || !make)
            return fd;
        // Removed by its holder meanwhile: made anew.
    }
    return -1;
}
#endif

} // namespace

FileLock::Taken FileLock::take(const QString& path, bool make, int wait_ms,
                               const std::function<bool(const QByteArray&)>& keep_waiting) {
    release();
    path_ = path;
    other_.clear();
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // One deadline covers all rounds of the loop, so a file replaced again and again does not
    // prolong the wait. With wait_ms 0 a single attempt is made and keep_waiting is not asked.
    const QDeadlineTimer deadline(wait_ms);
    for (;;) {
        // Looked at before opening, because opening a device can itself have an effect.
        struct stat entry {};
        if (::lstat(name.constData(), &entry) == 0 && !S_ISREG(entry.st_mode))
            return kNotAFile;
        fd_ = open_entry(name, make, own_);
        if (fd_ < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                return kNotAFile;
            return errno == ENOENT ? kGone : kCannotOpen;
        }
        struct stat held {};
        // The entry may have changed between lstat and open; fstat tells what was really opened.
        if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
            release();
            return kNotAFile;
        }
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                release();
                return kCannotOpen;
            }
            // Read anew after each failed attempt, as the holder may write its bytes only after it
            // has the lock.
            other_ = first_bytes(fd_);
            if (deadline.hasExpired()) {
                release();
                return kWouldWait;
            }
            if (keep_waiting && !keep_waiting(other_)) {
                release();
                return kGaveUp;
            }
            QThread::msleep(kWaitStepMs);
        }
        // The holder before may have removed the file it held, and another process made a new one.
        if (same_entry(fd_, name))
            return kTaken;
        // This lock is on a file no longer at the name, where no newcomer would meet it, so it is
        // dropped and the next round opens what stands there now.
        release();
        if (!make && ::lstat(name.constData(), &entry) != 0)
            return kGone;
        if (deadline.hasExpired())
            return kWouldWait;
    }
#else
    Q_UNUSED(make);
    Q_UNUSED(wait_ms);
    Q_UNUSED(keep_waiting);
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return kGone;
    own_ = entry.isWritable();
    return entry.isFile() && !entry.isSymLink() && entry.isReadable() ? kTaken : kCannotOpen;
#endif
}

bool FileLock::write(const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    // The old content is cut off first, so a failure further on leaves the file empty or holding
    // only the first part of the bytes.
    if (fd_ < 0 || !own_ || ::ftruncate(fd_, 0) != 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put =
            ::pwrite(fd_, bytes.constData() + written, size_t(bytes.size() - written), written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // pwrite may take fewer bytes than asked; the next round goes on from this offset.
        written += put;
    }
    return true;
#else
    Q_UNUSED(bytes);
    return false;
#endif
}

std::optional<QByteArray> FileLock::bytes(qint64 largest) const {
#ifdef Q_OS_UNIX
    struct stat held {};
    if (fd_ < 0 || ::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode) || held.st_size > largest ||
        ::lseek(fd_, 0, SEEK_SET) != 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, int(got));
        // The size is checked again while reading because the file can grow after fstat. Exactly
        // `largest` bytes are still accepted.
        if (bytes.size() > largest)
            return std::nullopt;
    }
#else
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return std::nullopt;
    return file.readAll();
#endif
}

QDateTime FileLock::modified() const {
#ifdef Q_OS_UNIX
    struct stat held {};
    if (fd_ >= 0 && ::fstat(fd_, &held) == 0)
        return QDateTime::fromSecsSinceEpoch(held.st_mtime);
    return QDateTime();
#else
    return QFileInfo(path_).lastModified();
#endif
}

bool FileLock::remove() {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path_);
    // The descriptor stays open and locked after the unlink until release(). A process waiting on
    // the old file then finds in take() that the name no longer leads to it.
    return fd_ >= 0 && same_entry(fd_, name) && ::unlink(name.constData()) == 0;
#else
    return QFile::remove(path_);
#endif
}

void FileLock::release() {
#ifdef Q_OS_UNIX
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
#endif
    // path_ and other_ are kept, so other_bytes() still answers after take() has released and
    // returned kWouldWait or kGaveUp.
    own_ = false;
}
