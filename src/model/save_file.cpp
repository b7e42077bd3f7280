#include "model/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {

// Ends the name of every unfinished copy: short, so that every name a save file's
// temporary name fitted still fits (".", the name and five characters, where a save file added seven).
const QString kUnfinishedMark = QStringLiteral(".~new");
// How an earlier version of the program marked its copies; a killed one may have left some.
const QString kEarlierUnfinishedMark = QStringLiteral(".scorvo-unfinished");

std::filesystem::path native_path(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

enum class Place { kFree, kRegularFile, kOther, kUnknown };

// What stands at path, the entry itself and not what a link points to.
Place place_at(const QString& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(native_path(path), error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
        return Place::kFree;
    case std::filesystem::file_type::regular:
        return Place::kRegularFile;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
        return Place::kUnknown;
    default:
        return Place::kOther;
    }
}

// What the save may replace: nothing at all, or a regular file.
bool replaceable(Place place) {
    return place == Place::kFree || place == Place::kRegularFile;
}

SaveOutcome refusal_of(Place place) {
    return place == Place::kOther ? SaveOutcome::kNotAFile : SaveOutcome::kFailed;
}

// An entry at path, a link to nowhere included.
bool entry_exists(const QString& path) {
    return place_at(path) != Place::kFree;
}

QString hidden_name(const QString& path, const QString& mark) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + mark;
}

// Qt reports a write refused for want of room as a resource error (ENOSPC, EDQUOT); any other failure
// is told by what the folder and the file allow.
SaveOutcome failure_of(const QFileDevice& file) {
    return file.error() == QFileDevice::ResourceError ? SaveOutcome::kDiskFull
                                                      : unchangeable_reason(file.fileName());
}

#ifdef Q_OS_UNIX
// Qt tells a write refused for want of room as a resource error for ENOSPC alone; a quota (EDQUOT) or a
// limit on the size of a file (EFBIG) leaves no more room either. Read right after the failed call.
SaveOutcome failure_of(const QFileDevice& file, int error_number) {
    if (error_number == ENOSPC || error_number == EDQUOT || error_number == EFBIG)
        return SaveOutcome::kDiskFull;
    return failure_of(file);
}
#else
SaveOutcome failure_of(const QFileDevice& file, int) {
    return failure_of(file);
}
#endif

SaveOutcome failure_of(const std::error_code& error) {
    if (error == std::errc::no_space_on_device || error == std::errc::file_too_large)
        return SaveOutcome::kDiskFull;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system)
        return SaveOutcome::kCannotChange;
    return SaveOutcome::kFailed;
}

#ifdef Q_OS_UNIX
// The device and inode of the entry at path itself, not of what a link leads to.
bool entry_identity(const QString& path, quint64& device, quint64& inode) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    device = quint64(status.st_dev);
    inode = quint64(status.st_ino);
    return true;
}
#endif

} // namespace

bool commit_save_file(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting(); // the temporary file is removed when the save file goes
        return false;
    }
    return file.commit();
}

QString unfinished_copy_path(const QString& path) {
    return hidden_name(path, kUnfinishedMark);
}

bool is_unfinished_copy_name(const QString& file_name) {
    static const QRegularExpression copy_name(QStringLiteral("^\\..+(%1|%2)(\\.[A-Za-z0-9]{6})?$")
                                                  .arg(QRegularExpression::escape(kUnfinishedMark),
                                                       QRegularExpression::escape(kEarlierUnfinishedMark)));
    return copy_name.match(file_name).hasMatch();
}

bool is_replaceable_place(const QString& path) {
    return replaceable(place_at(path));
}

bool is_removable(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0)
        return errno == ENOENT;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat parent {};
    if (::access(folder.constData(), W_OK | X_OK) != 0 || ::stat(folder.constData(), &parent) != 0)
        return false;
    // In a folder with the sticky bit only the owner of the file or of the folder removes it.
    const uid_t me = ::geteuid();
    if ((parent.st_mode & S_ISVTX) != 0 && me != 0 && entry.st_uid != me && parent.st_uid != me)
        return false;
#ifdef Q_OS_LINUX
    if (S_ISREG(entry.st_mode)) {
        const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            int flags = 0;
            const bool fixed =
                ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
            ::close(fd);
            if (fixed)
                return false;
        }
    }
#endif
    return true;
#else
    const QFileInfo entry(path);
    return !entry.exists() || QFileInfo(entry.absolutePath()).isWritable();
#endif
}

SaveOutcome unchangeable_reason(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct statvfs disk {};
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? SaveOutcome::kCannotChange
                                                                   : SaveOutcome::kFailed;
    if (::statvfs(folder.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0)
        return SaveOutcome::kCannotChange;
#else
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable())
        return SaveOutcome::kCannotChange;
#endif
    return is_removable(path) ? SaveOutcome::kFailed : SaveOutcome::kCannotChange;
}

SaveOutcome put_in_place(const QString& copy, const QString& path) {
    const Place place = place_at(path);
    if (!replaceable(place)) {
        QFile::remove(copy);
        return refusal_of(place);
    }
    // A rename replaces the entry at path itself: were a link put there since, it is not written through.
    std::error_code error;
    std::filesystem::rename(native_path(copy), native_path(path), error);
    if (error) {
        QFile::remove(copy);
        return failure_of(error);
    }
    return SaveOutcome::kSaved;
}

UnfinishedCopy::UnfinishedCopy(const QString& path, CopyName name)
    : path_(path), copy_(unfinished_copy_path(path)), name_(name) {}

UnfinishedCopy::~UnfinishedCopy() {
    discard();
}

SaveOutcome UnfinishedCopy::create(QIODevice::OpenMode mode) {
    if (name_ == CopyName::kOwn) {
        // A name of this writer's alone, where nothing stands: nothing is removed for it.
        static const QString kLetters =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
        for (int tries = 0;; ++tries) {
            QString own = unfinished_copy_path(path_) + QLatin1Char('.');
            for (int i = 0; i < 6; ++i)
                own += kLetters.at(int(QRandomGenerator::global()->bounded(int(kLetters.size()))));
            copy_ = own;
            file_.setFileName(copy_);
            if (file_.open(mode | QIODevice::WriteOnly | QIODevice::NewOnly))
                break;
            if (!entry_exists(copy_) || tries >= 20)
                return failure_of(file_);
        }
    } else {
        // Whatever a killed writer left under the copy's name goes first; the copy is then made new, so
        // that a link put there meanwhile makes the creation fail instead of being followed.
        if (entry_exists(copy_) && !QFile::remove(copy_))
            return unchangeable_reason(copy_);
        file_.setFileName(copy_);
        if (!file_.open(mode | QIODevice::WriteOnly | QIODevice::NewOnly))
            return failure_of(file_);
    }
    made_ = true;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::fstat(file_.handle(), &status) != 0) {
        discard();
        return SaveOutcome::kFailed;
    }
    device_ = quint64(status.st_dev);
    inode_ = quint64(status.st_ino);
#endif
    if (place_at(path_) == Place::kRegularFile)
        file_.setPermissions(QFile::permissions(path_));
    return SaveOutcome::kSaved;
}

SaveOutcome UnfinishedCopy::write(const QByteArray& bytes) {
    if (!file_.isOpen())
        return SaveOutcome::kFailed;
    file_.unsetError(); // an earlier write's failure, already told
    errno = 0;
    // A write may stop short of the end without an error; the next one then says why.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file_.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    if (written == bytes.size() && file_.flush() && file_.error() == QFileDevice::NoError)
        return SaveOutcome::kSaved;
    return failure_of(file_, errno);
}

SaveOutcome UnfinishedCopy::finish() {
    if (!file_.isOpen())
        return made_ ? SaveOutcome::kSaved : SaveOutcome::kFailed;
    errno = 0;
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        return failure_of(file_, errno);
#ifdef Q_OS_UNIX
    if (::fsync(file_.handle()) != 0)
        return errno == ENOSPC || errno == EDQUOT ? SaveOutcome::kDiskFull : SaveOutcome::kFailed;
#endif
    file_.close();
    return file_.error() == QFileDevice::NoError ? SaveOutcome::kSaved : failure_of(file_);
}

SaveOutcome UnfinishedCopy::put_in_place() {
    if (!made_)
        return SaveOutcome::kFailed;
    if (placed_)
        return SaveOutcome::kSaved;
#ifdef Q_OS_UNIX
    // The name must still lead to the file written: whatever took its place is not put under the name.
    quint64 device = 0;
    quint64 inode = 0;
    if (!entry_identity(copy_, device, inode) || device != device_ || inode != inode_) {
        made_ = false;
        return SaveOutcome::kFailed;
    }
#endif
    const SaveOutcome outcome = ::put_in_place(copy_, path_);
    made_ = false;
    placed_ = outcome == SaveOutcome::kSaved;
    return outcome;
}

void UnfinishedCopy::discard() {
    if (file_.isOpen())
        file_.close();
    if (!made_ || placed_)
        return;
    made_ = false;
#ifdef Q_OS_UNIX
    // Only the file this copy made is removed, never what took its name.
    quint64 device = 0;
    quint64 inode = 0;
    if (!entry_identity(copy_, device, inode) || device != device_ || inode != inode_)
        return;
#endif
    QFile::remove(copy_);
}

bool UnfinishedCopy::still_in_place() const {
    if (!placed_)
        return false;
#ifdef Q_OS_UNIX
    // A closed file's inode may be given to what took its name: that is never a regular file here.
    quint64 device = 0;
    quint64 inode = 0;
    return place_at(path_) == Place::kRegularFile && entry_identity(path_, device, inode) &&
           device == device_ && inode == inode_;
#else
    return is_replaceable_place(path_) && QFileInfo::exists(path_);
#endif
}

namespace {

// The one way a whole file is saved: refused where no regular file may be replaced, written into its
// new unfinished copy by `fill`, then put in place. What a step said ends it; the copy goes with it.
SaveOutcome save_through_copy(const QString& path, QIODevice::OpenMode mode,
                              const std::function<SaveOutcome(UnfinishedCopy& copy)>& fill,
                              CopyName name = CopyName::kShared) {
    const Place place = place_at(path);
    if (!replaceable(place))
        return refusal_of(place);
    UnfinishedCopy copy(path, name);
    if (const SaveOutcome created = copy.create(mode); created != SaveOutcome::kSaved)
        return created;
    if (const SaveOutcome filled = fill(copy); filled != SaveOutcome::kSaved)
        return filled;
    if (const SaveOutcome finished = copy.finish(); finished != SaveOutcome::kSaved)
        return finished;
    return copy.put_in_place();
}

} // namespace

SaveOutcome save_file_through(const QString& path, QIODevice::OpenMode mode,
                              const std::function<bool(QFileDevice& file)>& fill) {
    return save_through_copy(path, mode, [&fill](UnfinishedCopy& copy) {
        // Told before the copy goes, which takes the file's own error away.
        return fill(copy.file()) ? SaveOutcome::kSaved : failure_of(copy.file());
    });
}

SaveOutcome save_file_outcome(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode,
                              CopyName name) {
    return save_through_copy(
        path, mode, [&bytes](UnfinishedCopy& copy) { return copy.write(bytes); }, name);
}
