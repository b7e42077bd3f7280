#pragma once
// Where a backup of the database goes: a new plain file at the name given, made by the server's account
// for itself alone, in a folder no other account can change. SQLite reads some names as other things
// than a file (a name beginning with "file:" as a URI, ":memory:" as a database in memory), and a file it
// is handed by name in a folder others can change may be swapped for theirs before the copy is written.

#include <QString>
#include <optional>

#include <sys/types.h>

// The new, empty file a backup is written into, owner-only, made at once at its name (never over an
// entry that is there); what SQLite then writes at that name is checked to be this file still.
class BackupCopy {
public:
    // Makes the file; false, with the reason in error(), when it cannot be made, or when the name or
    // the folder is refused.
    bool make(const QString& copy);
    // The name to hand SQLite: an absolute path, which it cannot read as anything but a file.
    QString path() const { return path_; }
    // Whether the entry at the name is still the file made, the server's account's alone.
    bool still_ours() const;
    QString error() const { return error_; }

private:
    QString path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    QString error_;
};
