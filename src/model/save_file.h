#pragma once
// Writing the files that matter: the content goes into an unfinished copy beside the file, made new and
// for this writer alone, and the whole copy then takes the file's place. The copy's name is one no one
// types, so that a copy a killed program left is known for this program's own, and it adds no more to
// the file's name than a save file's temporary name did; the copy takes the place of a regular file
// only, never of a link, a folder or a device, and never writes through one.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>

class QSaveFile;

// What became of a write: the one outcome every writer of the program's files tells.
enum class SaveOutcome {
    kSaved,
    kFailed,   // not written (no right to write, the copy not put in place): what stood there is as it was
    kDiskFull, // the disk (or the user's share of it) had no room: what stood there is as it was
    kNotAFile, // a link, a folder, a device or a pipe stands at the path: it is left as it is
    // The file or its folder cannot be changed: no right to change it, locked, read-only (an immutable
    // file, a read-only share or disk). What stood there is as it was.
    kCannotChange,
};

// Commits a save file whose content has been written: its buffered bytes are flushed and checked
// first, since Qt 6.4's commit() puts an empty file in place and reports success when a small buffered
// write cannot be flushed (a full disk). On any failure the writing is cancelled and the file that
// stood at the path is left as it was.
bool commit_save_file(QSaveFile& file);

// The unfinished copy of the file at path: hidden, in the same folder, marked as this program's.
QString unfinished_copy_path(const QString& path);
// Whether a file name is that of an unfinished copy (also as an earlier version of the program named
// them, with a save file's own temporary name after).
bool is_unfinished_copy_name(const QString& file_name);

// Whether nothing stands at path, or a regular file, looked at without following a link.
bool is_replaceable_place(const QString& path);
// Whether the entry at path could be removed now (nothing there counts as removable): its folder lets
// this process remove entries, and no attribute of the file (immutable, append-only) forbids it. Asked
// before anything is removed, so that what cannot go whole is left whole.
bool is_removable(const QString& path);

// Why an entry at path cannot be changed or created now: kCannotChange when this process has no right
// to change its folder or the entry (is_removable), or the folder is on a read-only disk; otherwise
// kFailed.
SaveOutcome unchangeable_reason(const QString& path);

// Puts the whole copy in the place of path when is_replaceable_place(path) holds right before; the
// copy is removed when it is not put in place.
SaveOutcome put_in_place(const QString& copy, const QString& path);

// Whose name an unfinished copy bears. kShared: the copy's own name (unfinished_copy_path), which a
// correction run lists and places by, and which a writer killed on the way leaves for the next writer
// of the file to remove. kOwn: that name and six characters of this writer's alone, made new where nothing
// stands, so that a writer beside a run (the results window, Combine) never removes a copy it did not
// make, nor has its own placed by another; one a killed writer left is still known as an unfinished copy.
enum class CopyName { kShared, kOwn };

// The unfinished copy of one file while it is written: created new (never an entry that stood there,
// nor through a link), written through the file it opened, and put in place only while its name still
// leads to that same file.
class UnfinishedCopy {
public:
    explicit UnfinishedCopy(const QString& path, CopyName name = CopyName::kShared);
    ~UnfinishedCopy(); // a copy not put in place is removed
    UnfinishedCopy(const UnfinishedCopy&) = delete;
    UnfinishedCopy& operator=(const UnfinishedCopy&) = delete;

    const QString& path() const { return path_; }
    const QString& copy_path() const { return copy_; }
    // Removes what a killed writer left under the copy's name and creates the copy anew; the copy starts
    // with the permissions of the regular file at path, when there is one.
    SaveOutcome create(QIODevice::OpenMode mode = QIODevice::WriteOnly);
    QFile& file() { return file_; }
    // Writes all of bytes and flushes them; kDiskFull or kFailed when they are not all in the file.
    SaveOutcome write(const QByteArray& bytes);
    // The content is whole: flushed to the disk and the copy closed.
    SaveOutcome finish();
    // Puts the copy in the place of path; the copy is removed when it cannot be.
    SaveOutcome put_in_place();
    // Removes the copy when it has not been put in place.
    void discard();
    bool placed() const { return placed_; }
    // Whether the copy has been put in place and the file's name still leads to it, not to what took
    // the name since.
    bool still_in_place() const;

private:
    QString path_;
    QString copy_;
    CopyName name_;
    QFile file_;
    bool made_ = false;
    bool placed_ = false;
    quint64 device_ = 0; // of the file the copy was created as
    quint64 inode_ = 0;
};

// Writes the file at path through `fill` into its unfinished copy, then puts the copy in place. The
// copy starts with the permissions of the file it replaces; `fill` may set others. False from `fill`
// leaves everything as it stood.
SaveOutcome save_file_through(const QString& path, QIODevice::OpenMode mode,
                              const std::function<bool(QFileDevice& file)>& fill);
SaveOutcome save_file_outcome(const QString& path, const QByteArray& bytes,
                              QIODevice::OpenMode mode = QIODevice::WriteOnly,
                              CopyName name = CopyName::kShared);
