#pragma once
// Where a backup of the database goes: a new plain file at the name given, made by the server's account
// for itself alone, in a folder no other account can change. SQLite reads some names as other things
// than a file (a name beginning with "file:" as a URI, ":memory:" as a database in memory), and a file it
// is handed by name in a folder others can change may be swapped for theirs before the copy is written.
// A backup is whole or absent: the copy is written under a temporary name beside it, checked, and only
// then given its name; cut short by a signal, the temporary copy is removed; killed outright, it is left
// under its temporary name, never at the copy's.

#include <QString>

#include <sys/types.h>

// The temporary file a backup is written into ("COPY.unfinished"), owner-only, made at once (never over
// an entry that is there), then checked and put at the copy's name.
class BackupCopy {
public:
    BackupCopy() = default;
    // Removes the temporary copy unless it was put in place.
    ~BackupCopy();
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;

    // Makes the temporary file; false, with the reason in error(), when it cannot be made, or when the
    // name or the folder is refused, or an entry is at the copy's name already. From then until
    // place() or the end of this object, SIGINT, SIGTERM and SIGHUP remove the temporary copy, say that
    // the backup did not finish and end the program as the signal does.
    bool make(const QString& copy);
    // The name to hand SQLite: an absolute path, which it cannot read as anything but a file.
    QString path() const { return temporary_; }
    // Checks the copy written at path() (still the file made, the server's account's alone; SQLite opens
    // it and finds it sound) and renames it to the copy's name, never over an entry there; false, with
    // the reason in error(), when it cannot (the temporary copy is then removed).
    bool place();
    QString error() const { return error_; }

private:
    bool still_ours() const;
    void remove_temporary();

    QString copy_;
    QString temporary_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool watching_signals_ = false;
    QString error_;
};
