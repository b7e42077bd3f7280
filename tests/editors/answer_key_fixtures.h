#pragma once
// Answer-key editors for the tests: requests built from a test record, keys, typing into a cell,
// and reading what the table and the preview show.

#include "editors/ui/set_permutations.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>

namespace editor_test {

permutations_answers key(int code, int group, const QByteArray& answers);

// The request the main window would make for this record (element 0 the server's own field).
AnswerKeyEditorRequest key_request(const QStringList& record, const QList<permutations_answers>& keys,
                                   ClientConnection* connection = nullptr, const QString& user = "ana");
// The editor of the request, built as open_set_permutations builds it but owned by the test.
std::unique_ptr<set_permutations> make_key_editor(const AnswerKeyEditorRequest& request);

// Types text into a cell through the table's own cell editor and commits it with Return.
void type_into_cell(QTableWidget* table, int row, int column, const QString& text);

// The texts of every row in the order shown.
QList<QStringList> shown_rows(const set_permutations& editor);
// The same rows whatever their order.
QList<QStringList> sorted_rows(QList<QStringList> rows);

} // namespace editor_test
