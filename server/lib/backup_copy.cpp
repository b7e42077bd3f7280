#include "backup_copy.h"

#include "private_folders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The absolute path of `copy` as it stands, without reading it through Qt's resource names (":...").
QString absolute(const QString& copy) {
    return copy.startsWith(QLatin1Char('/')) ? copy : QDir::currentPath() + QLatin1Char('/') + copy;
}

QString folder_of(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The folder as the system finds it, links resolved, in `real`; or why it cannot be found.
QString resolve(const QString& folder, QString* real) {
    char found[PATH_MAX];
    if (!::realpath(QFile::encodeName(folder).constData(), found))
        return QStringLiteral("the folder %1 cannot be used (%2)")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    *real = QFile::decodeName(found);
    return {};
}

QString name_problem(const QString& copy) {
    if (copy.isEmpty())
        return QStringLiteral("the copy's name is empty");
    if (copy == QLatin1String(":memory:"))
        return QStringLiteral("SQLite keeps a database named \":memory:\" in memory, not in a file: name "
                              "the file the copy goes into (./:memory: for a file named so)");
    if (copy.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QStringLiteral("SQLite reads a name that begins with \"file:\" as a URI, not as a file name: "
                              "name the file the copy goes into (./%1 for a file named so)")
            .arg(copy);
    return {};
}

// Why SQLite does not find the copy at `path` a sound database of the server's; empty when it does.
QString unsound(const QString& path) {
    const QString connection = QStringLiteral("scorvo_backup_check");
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            why = db.lastError().text();
        QSqlQuery query(db);
        if (why.isEmpty() && !query.exec(QStringLiteral("PRAGMA quick_check")))
            why = query.lastError().text();
        QStringList found;
        while (why.isEmpty() && query.next())
            found << query.value(0).toString();
        if (why.isEmpty() && found != QStringList{QStringLiteral("ok")})
            why = found.join(QLatin1String("; "));
        if (why.isEmpty() && !query.exec(QStringLiteral("SELECT COUNT(*) FROM users")))
            why = query.lastError().text();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return why;
}

// Renames `from` to `to`, never over an entry at `to`.
bool rename_to_new(const QByteArray& from, const QByteArray& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without that rename: a second name, made only where there is none, then the first
    // one removed.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// What the handlers of SIGINT, SIGTERM and SIGHUP need, set before they are installed: they may only
// remove files and write.
const int kCutSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction kept_actions[3];
char unfinished_name[PATH_MAX + 16];
char unfinished_journal[PATH_MAX + 32];
std::string cut_short_before; // "... did not finish (", then the signal's name
std::string cut_short_after;  // "): ..."

void say(const char* text, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= size_t(written);
    }
}

extern "C" void on_cut_short(int signal) {
    ::unlink(unfinished_journal);
    ::unlink(unfinished_name);
    const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    say(cut_short_before.data(), cut_short_before.size());
    say(name, std::strlen(name));
    say(cut_short_after.data(), cut_short_after.size());
    // The program ends as the signal asks, so that a script that ran the backup stops too.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    ::raise(signal);
}

// Holds SIGINT, SIGTERM and SIGHUP back for its life, so that the temporary copy and its handlers are
// made, or put in place and let go, as one step.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kCutSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_;
};

} // namespace

BackupCopy::~BackupCopy() {
    if (watching_signals_)
        remove_temporary();
}

// The copy is made, and handed to SQLite, at the folder's own path, without a link on the way that
// another account could turn elsewhere once the folders have been looked at.
bool BackupCopy::make(const QString& copy) {
    error_ = name_problem(copy);
    if (!error_.isEmpty())
        return false;
    const QString path = absolute(copy);
    QString folder;
    error_ = resolve(folder_of(path), &folder);
    if (!error_.isEmpty())
        return false;
    error_ = folder_open_to_others(folder, ::geteuid(), true);
    if (!error_.isEmpty()) {
        error_ += QStringLiteral(": another account could swap the copy for a file of its own; back up into "
                                 "a folder only this account can change");
        return false;
    }
    copy_ =
        (folder == QLatin1String("/") ? QString() : folder) + path.mid(path.lastIndexOf(QLatin1Char('/')));
    temporary_ = copy_ + QStringLiteral(".unfinished");
    struct stat status {};
    if (::lstat(QFile::encodeName(copy_).constData(), &status) == 0) {
        error_ = QStringLiteral("the file is there already; a backup goes into a new file");
        return false;
    }
    const QByteArray name = QFile::encodeName(temporary_);
    if (name.size() >= PATH_MAX) {
        error_ = QStringLiteral("the copy's name is too long");
        return false;
    }
    const HeldSignals held;
    const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0) {
        error_ = errno == EEXIST ? QStringLiteral("%1 is there already: a backup into %2 that did not finish "
                                                  "left it (the program was killed, or the computer "
                                                  "stopped); remove it, and %1-journal if there, then back "
                                                  "up again")
                                       .arg(temporary_, copy)
                                 : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Whatever the umask took away, the copy is its owner's to write and read, and no one else's.
    const bool kept = ::fchmod(made, 0600) == 0 && ::fstat(made, &status) == 0;
    ::close(made);
    if (!kept) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(name.constData());
        return false;
    }
    device_ = status.st_dev;
    inode_ = status.st_ino;
    std::strcpy(unfinished_name, name.constData());
    std::strcpy(unfinished_journal, (name + "-journal").constData());
    cut_short_before =
        QStringLiteral("scorvo-server: the backup did not finish (").toLocal8Bit().toStdString();
    cut_short_after = QStringLiteral("): the part copied, %1, was removed; nothing was written at %2\n")
                          .arg(temporary_, copy)
                          .toLocal8Bit()
                          .toStdString();
    struct sigaction cut {};
    cut.sa_handler = on_cut_short;
    sigemptyset(&cut.sa_mask);
    for (const int signal : kCutSignals)
        sigaddset(&cut.sa_mask, signal);
    for (int i = 0; i < 3; ++i)
        ::sigaction(kCutSignals[i], &cut, &kept_actions[i]);
    watching_signals_ = true;
    return true;
}

bool BackupCopy::place() {
    if (!still_ours()) {
        error_ = QStringLiteral("the file there is not the one the backup made, or no longer its owner's "
                                "alone: do not trust it");
        return false;
    }
    const QString why = unsound(temporary_);
    if (!why.isEmpty()) {
        error_ = QStringLiteral("the copy is not sound (%1): it was removed").arg(why);
        remove_temporary();
        return false;
    }
    const HeldSignals held;
    if (!rename_to_new(QFile::encodeName(temporary_), QFile::encodeName(copy_))) {
        error_ = errno == EEXIST ? QStringLiteral("the file is there already; a backup goes into a new file")
                                 : QString::fromLocal8Bit(std::strerror(errno));
        remove_temporary();
        return false;
    }
    // Whole and in place: a signal held back meanwhile ends the program as it usually does.
    for (int i = 0; i < 3; ++i)
        ::sigaction(kCutSignals[i], &kept_actions[i], nullptr);
    watching_signals_ = false;
    return true;
}

bool BackupCopy::still_ours() const {
    struct stat status {};
    return ::lstat(QFile::encodeName(temporary_).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_dev == device_ && status.st_ino == inode_ && status.st_uid == ::geteuid() &&
           (status.st_mode & 07777) == 0600;
}

// The journal first, so that a kill in between leaves the temporary copy alone, under its own name.
void BackupCopy::remove_temporary() {
    const HeldSignals held;
    ::unlink(unfinished_journal);
    if (still_ours())
        ::unlink(unfinished_name);
    for (int i = 0; i < 3; ++i)
        ::sigaction(kCutSignals[i], &kept_actions[i], nullptr);
    watching_signals_ = false;
}
