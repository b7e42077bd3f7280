#pragma once
// Test records as the main window keeps them, for the editors' tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace editor_test {

// An exam: element 0 the server's own field, then the 19 definition fields.
QStringList exam_record(int code, int questions, int answers, bool use_id, bool use_code, bool use_group,
                        bool double_file = false);
// A survey with its question texts and subject captions (the subjects named first, as given).
QStringList survey_record(int code, int questions, const QStringList& subjects, int boxes, bool use_id,
                          bool use_code, bool use_group);

// A file's bytes (empty when it cannot be read), and a file written with these bytes.
QByteArray read_bytes(const QString& path);
bool write_bytes(const QString& path, const QByteArray& bytes);

} // namespace editor_test
