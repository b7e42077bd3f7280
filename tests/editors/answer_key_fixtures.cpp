/*
 * Turns a test record and a list of keys into an answer-key editor that a test can drive.
 * key_request packs them into a request, and make_key_editor parses its record to pick the survey
 * or the exam constructor. type_into_cell then changes the table by key presses, so the editor's
 * own reactions to an edit run too. shown_rows reads the result back, and sorted_rows removes the
 * order from a comparison.
 */
#include "answer_key_fixtures.h"

#include "model/test_record_parser.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

namespace editor_test {

permutations_answers key(int code, int group, const QByteArray& answers) {
    permutations_answers k;
    k.code = code;
    k.group = group;
    k.answers = answers;
    return k;
}

AnswerKeyEditorRequest key_request(const QStringList& record, const QList<permutations_answers>& keys,
                                   ClientConnection* connection, const QString& user) {
    AnswerKeyEditorRequest request;
    request.test_record = record;
    request.keys = keys;
    // The fields are found by position. value() gives an empty string past the end and toInt()
    // then gives 0, so a short record yields zeros, not an out-of-range access.
    request.exam_code = record.value(1);
    request.use_code = record.value(5).toInt();
    request.use_group = record.value(6).toInt();
    request.num_questions = record.value(2).toInt();
    // Element 3 holds the answer options in an exam record but the number of subjects in a survey
    // record, so n changes meaning with the kind of test.
    request.n = record.value(3).toInt();
    request.user = user;
    request.connection = connection;
    return request;
}

std::unique_ptr<set_permutations> make_key_editor(const AnswerKeyEditorRequest& request) {
    const ParsedTestRecord parsed = parse_test_record(request.test_record);
    if (parsed.is_survey())
        return std::make_unique<set_permutations>(request.user, request.connection, request.keys,
                                                  request.use_code, request.use_group, request.exam_code,
                                                  request.num_questions, request.n, parsed.survey,
                                                  request.test_record, request.parent);
    return std::make_unique<set_permutations>(request.user, request.connection, request.keys,
                                              request.use_code, request.use_group, request.exam_code,
                                              request.num_questions, request.n, parsed.exam,
                                              request.test_record, request.parent);
}

void type_into_cell(QTableWidget* table, int row, int column, const QString& text) {
    // A cell editor takes key presses reliably only in an exposed window. A failed QVERIFY leaves
    // just this helper, and the calling test runs on.
    if (!table->window()->isVisible()) {
        table->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(table->window()));
    }
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // QPointer turns null when Qt deletes the line edit, which is what the wait at the end watches
    // for.
    QPointer<QLineEdit> editor = table->findChild<QLineEdit*>();
    QVERIFY2(editor, "the cell has no editor");
    editor->selectAll();
    // keyClicks with an empty text sends no key at all, so clearing a cell needs Delete on the
    // selected text.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell's editor hands its text to the table on the next turn of the event loop.
    QTRY_VERIFY(editor.isNull());
}

QList<QStringList> shown_rows(const set_permutations& editor) {
    return editor.table_rows();
}

QList<QStringList> sorted_rows(QList<QStringList> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace editor_test
