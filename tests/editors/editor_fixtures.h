#pragma once
// Test records as the main window keeps them, for the editors' tests.

#include <QStringList>

namespace editor_test {

// An exam: element 0 the server's own field, then the 19 definition fields.
QStringList exam_record(int code, int questions, int answers, bool use_id, bool use_code, bool use_group,
                        bool double_file = false);
// A survey with its question texts and subject captions (the subjects named first, as given).
QStringList survey_record(int code, int questions, const QStringList& subjects, int boxes, bool use_id,
                          bool use_code, bool use_group);

} // namespace editor_test
