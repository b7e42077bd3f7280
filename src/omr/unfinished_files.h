#pragma once
// What a program ended in the middle of a write leaves in a results folder: the unfinished copies this
// program writes every file through, known by their marked names (model/save_file.h), which the file
// system keeps when the program is killed before the copy takes the file's place.

#include <QString>

// Removes the unfinished copies from the folder and leaves every other file as it is, however like a
// file of the run its name is (a teacher's "….qz.backup" or "….jpg.151226"). Returns how many it removed.
int remove_unfinished_run_files(const QString& results_folder);
