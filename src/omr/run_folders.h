#pragma once
// Whether a run's results folder is mixed up with its folder of scans.

#include <QString>

// Whether the two folders are one, or one lies inside the other, after links, "." and ".." are
// resolved; a folder that does not exist yet is placed where it would be made.
bool folders_overlap(const QString& first, const QString& second);

// Whether the folder holds a run's result file ("..._scorvo_result_global.qz"): it is a results
// folder, whose annotated images a run would grade as scans.
bool holds_result_file(const QString& folder);

// Why a run refuses such folders (translated, context "QObject"), and what to do instead.
QString folders_overlap_message();
QString folders_overlap_advice();
// Why a run refuses a scans folder that holds a result file, and what to do instead.
QString scans_hold_results_message();
QString scans_hold_results_advice();
