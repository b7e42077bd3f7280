#pragma once
// Whether a run's results folder is mixed up with its folder of scans.

#include <QString>

// Whether the two folders are one, or one lies inside the other, after links, "." and ".." are
// resolved; a folder that does not exist yet is placed where it would be made.
bool folders_overlap(const QString& first, const QString& second);

// The name of a run's result file ("..._scorvo_result_global.qz") the folder holds, empty when none:
// such a folder is a results folder, whose annotated images a run would grade as scans.
QString result_file_in(const QString& folder);

// Why a run refuses such folders (translated, context "QObject"), and what to do instead.
QString folders_overlap_message();
QString folders_overlap_advice();
// Why a run refuses a scans folder that holds a result file, and what to do instead.
QString scans_hold_results_message(const QString& result_file);
QString scans_hold_results_advice();
// Why a run does not write its result file where a link, a folder or a device stands in its place, and
// what to do instead.
QString result_place_refused_message(const QString& result_path);
QString result_place_refused_advice();
// The same for any other file of the run (a sheet's image, box file or identity file, the placing list):
// the entry in the way named.
QString place_refused_message(const QString& path);
// Why a run does not start while another correction is putting its results in the same folder.
QString placing_running_message(const QString& results_folder);
// What a run is told while another correction, told by its words (FolderHold::told), holds its results
// folder: that it waits for it; and, when that one still holds it after the wait, that it did not start.
QString folder_held_waiting_message(const QString& results_folder, const QString& other);
QString folder_held_message(const QString& results_folder, const QString& other);
