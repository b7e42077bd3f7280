#pragma once
// What a run ended in the middle of a write leaves in its results folder: the save file's temporary
// copy of a file it was writing, named as that file with "." and six letters or digits after it, which
// the file system keeps where it cannot hide it (a memory stick, a network folder).

#include <QString>

// Removes from the folder the temporary copies of the files a run writes there (the annotated images,
// box files and identity files of its sheets, its result file and its summary); leaves every other
// file as it is. Returns how many it removed.
int remove_unfinished_run_files(const QString& results_folder);
