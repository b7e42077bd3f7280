#pragma once
// What a window that rewrites a result file remembers of the file as it read it, so that it can tell
// before a save whether the file was changed since by another writer (a run, another copy of the
// program, a colleague on a shared folder): its bytes' digest, or that it was not there.

#include <QByteArray>
#include <QString>

struct ReadFileStamp {
    bool taken = false;
    QByteArray digest; // empty: nothing readable stood there (missing, a pipe, a folder, too large)
};

// The file at path as it stands now.
ReadFileStamp read_file_stamp(const QString& path);
// The stamp of a file that holds exactly these bytes: what a save leaves.
ReadFileStamp written_file_stamp(const QByteArray& bytes);

// Whether the file at path holds something other than what the stamp recorded. A file rewritten with
// the same bytes is no change: writing over it loses nothing.
bool changed_since(const QString& path, const ReadFileStamp& stamp);
