/*
 * Walks from a folder up to the root and stops at the first one that fails, returning the reason
 * as text. Each folder is judged by itself from its owner and mode bits, and an empty text passes
 * the walk on to its parent.
 */
#include "private_folders.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString parent_of(const QString& folder) {
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    // "/srv/data" gives "/srv"; "/srv" has its only slash at 0 and gives "/", where the walk ends.
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

QString mode_of(const struct stat& status) {
    return QStringLiteral("%1").arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

// A folder left writable by its group under a user-private group's umask (002) is open to every account
// put in that group one day, though today the group is the account's own.
QString own_group_note(const struct stat& status) {
    if ((status.st_mode & S_IWOTH) || status.st_gid != ::getegid())
        return {};
    // A group without an entry gives null, and its number is shown instead.
    const struct group* found = ::getgrgid(status.st_gid);
    const QString name = found ? QString::fromLocal8Bit(found->gr_name) : QString::number(status.st_gid);
    return QStringLiteral("; its group, %1, is this account's own, but any account put in that group "
                          "could write there too")
        .arg(name);
}

QString one_folder(const QString& folder, const struct stat& status, uid_t also_owner, bool sticky_will_do) {
    const uid_t self = ::geteuid();
    // Ownership comes before the mode bits, since an owner can grant itself write access at any
    // time.
    if (status.st_uid != self && status.st_uid != 0 && status.st_uid != also_owner)
        return QStringLiteral("the folder %1 belongs to another account (user %2)")
            .arg(folder)
            .arg(status.st_uid);
    if (!(status.st_mode & (S_IWGRP | S_IWOTH)))
        return {};
    const bool sticky = status.st_mode & S_ISVTX;
    if (sticky && sticky_will_do)
        return {};
    // Root's shared folders (/tmp, with the sticky bit), and root's for another account, stay as they
    // are: the files move instead.
    const bool ours = status.st_uid == self || status.st_uid == also_owner;
    const QString fix = ours && !(status.st_uid == 0 && sticky)
                            ? QStringLiteral("; chmod go-w %1 makes it fit").arg(folder)
                            : QString();
    const QString sticky_note = sticky ? QStringLiteral(", the sticky bit keeps them off the entries of "
                                                        "others but not from making new ones")
                                : sticky_will_do ? QStringLiteral(", without the sticky bit")
                                                 : QString();
    // One call fills all five places, so a "%2" in the folder's name is not taken for a place to
    // fill.
    return QStringLiteral("other accounts may write in the folder %1 (mode %2%3%4%5)")
        .arg(folder, mode_of(status), sticky_note, own_group_note(status), fix);
}

} // namespace

QString folder_open_to_others(const QString& folder, uid_t also_owner, bool sticky_will_do) {
    QString step = folder;
    for (bool first = true;; first = false) {
        struct stat status {};
        // lstat looks at the entry itself, not at a link's target. A folder that cannot be looked
        // at counts as a failure, not as a pass.
        if (::lstat(QFile::encodeName(step).constData(), &status) != 0)
            return QStringLiteral("the folder %1 cannot be looked at").arg(step);
        // Above the first folder the sticky bit is enough: for /tmp/a, a root-owned /tmp of mode
        // 1777 passes, but as the starting folder it passes only with sticky_will_do.
        const QString why = one_folder(step, status, also_owner, sticky_will_do || !first);
        if (!why.isEmpty())
            return why;
        if (step == QLatin1String("/"))
            return {};
        step = parent_of(step);
    }
}
