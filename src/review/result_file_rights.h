#pragma once
// Whether the results window may change a result file at all: a file made read-only, or one in a folder
// the teacher may only read (a colleague's folder, a locked share, a write-protected disk), is opened
// read-only instead of being refused at every save.

#include <QString>

enum class ResultFileRight {
    kCanChange,
    kFileReadOnly,      // the file has no write permission for anyone, or not for this user, or is locked
    kFolderCannotChange // its folder takes no new file: no right to change it, locked or a read-only disk
};

// What may be done to the result file at path now; a missing file counts as one that can be changed.
ResultFileRight result_file_right(const QString& path);
