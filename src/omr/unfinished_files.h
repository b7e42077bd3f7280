#pragma once
// What a program ended in the middle of a write leaves in a results folder: the unfinished copies this
// program writes every file through, known by their marked names (model/save_file.h), which the file
// system keeps when the program is killed before the copy takes the file's place; and the placing list
// of a run killed while it put its finished copies in place.

#include "model/save_file.h"

#include <QString>
#include <QStringList>

// The hidden list a run writes, once every copy of its files is written and flushed, of the files whose
// copies it is about to put in place beside the result file at result_path: their names in the folder.
QString placing_list_path(const QString& result_path);
SaveOutcome write_placing_list(const QString& result_path, const QStringList& file_names);
void remove_placing_list(const QString& result_path);

// Finishes or clears what a run killed while placing left. A run puts its new result file in place in
// one step, after its list is written and before any listed file: where the result file's copy is gone,
// the new result file stands and the listed copies still there are put in place; where it is still
// there, the earlier result file stands and nothing more is placed. The lists go either way.
void finish_interrupted_placing(const QString& results_folder);

// Finishes an interrupted placing, then removes the unfinished copies from the folder and leaves every
// other file as it is, however like a file of the run its name is (a teacher's "….qz.backup" or
// "….jpg.151226"). Returns how many copies it removed.
int remove_unfinished_run_files(const QString& results_folder);
