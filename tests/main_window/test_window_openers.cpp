// The program's openers: each window another window asks for opens on a copy of what was asked.

#include "app/program/window_openers_setup.h"
#include "app/ui/window_openers.h"
#include "editors/ui/set_names.h"
#include "editors/ui/set_permutations.h"
#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "forms/ui/test_model_chooser.h"
#include "test_registry.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

namespace {

// An exam of 20 questions with its ID, code and group blocks, as the main window keeps its record.
QStringList exam_record() {
    // The fields are told apart by position alone, so one added or dropped shifts the rest. Code,
    // question count and answer count stand at indexes 1 to 3 and the name at index 8.
    return {"0",  "1111", "20",    "4",     "1",          "1", "1",    "0",       "Maths", "1",
            "ID", "CoDe", "GRouP", "Title", "Answer all", " ", "NamE", "SurnamE", "DatE",  "0"};
}

// Common ground for both list editors; a test adds its own keys or people. The code, 20 questions
// and 4 answers appear both in the record and as separate members, so change them together.
ListEditorRequest list_request() {
    ListEditorRequest request;
    request.test_record = exam_record();
    request.test_code = "1111";
    request.use_id = 1;
    request.use_code = 1;
    request.use_group = 1;
    request.num_questions = 20;
    request.num_answers = 4;
    request.user = "ana";
    return request;
}

// Gives null when no visible window of the type exists and also when there are two or more, so a
// window left open by an earlier test makes a later one fail. Hidden top-level widgets are passed
// over. The QPointer turns null when the window is deleted, which the tests wait for.
template <typename Window> QPointer<Window> only_window() {
    QList<Window*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible())
            found << window;
    return found.size() == 1 ? found.first() : nullptr;
}

// A cell without an item yields an empty string, so texts keep their column positions.
QStringList row_texts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

} // namespace

// Each test fills a request, checks that the request function accepted it, finds the resulting
// window by type and compares its widgets with the request. It then closes the window and waits
// for its deletion, which only_window needs to find a single match in the next test.
class TestWindowOpeners : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests. The request functions depend on it, since they
    // reach the real windows through the openers installed here.
    void initTestCase() { install_window_openers(); }

    void answer_key_editor_opens_on_the_keys_asked_for() {
        ListEditorRequest request = list_request();
        permutations_answers key;
        key.code = 3;
        key.group = 7;
        // Twenty letters, one for each question announced by the request.
        key.answers = "ABCDABCDABCDABCDABCD";
        request.keys = {key};
        QVERIFY(request_answer_keys_editor(request));

        QPointer<set_permutations> editor = only_window<set_permutations>();
        QVERIFY(editor);
        QCOMPARE(editor->table_answers->rowCount(), 1);
        const QStringList row = row_texts(editor->table_answers, 0);
        // The code appears as given, the group is padded to two digits (7 becomes "07") and the
        // answers take one cell apiece. Only the start of the row is compared, so the later
        // columns are left open.
        QVERIFY2(row.join(',').startsWith("3,07,A,B,C,D"), qPrintable(row.join(',')));
        editor->close();
        // Closing has to delete the editor, not just hide it. The deletion may come from the event
        // loop, hence the waiting check.
        QTRY_VERIFY(editor.isNull());
    }

    void people_editor_opens_on_the_people_asked_for() {
        ListEditorRequest request = list_request();
        evaluated_person ana;
        ana.name = "Ana";
        ana.surname = "Ruiz";
        ana.id = "12345678";
        ana.code = 3;
        ana.group = 7;
        request.people = {ana};
        QVERIFY(request_people_editor(request));

        QPointer<set_names> editor = only_window<set_names>();
        QVERIFY(editor);
        QCOMPARE(editor->table_data->rowCount(), 1);
        const QStringList row = row_texts(editor->table_data, 0);
        // Looks for whole cell texts in whatever column they stand, so reordering the columns does
        // not break this test.
        QVERIFY2(row.contains("Ana") && row.contains("Ruiz") && row.contains("12345678"),
                 qPrintable(row.join(',')));
        editor->close();
        QTRY_VERIFY(editor.isNull());
    }

    void exam_form_opens_on_the_stored_exam() {
        ExamFormRequest request;
        request.user = "ana";
        request.exam.QS_code_in = "1111";
        request.exam.QS_num_quest = "20";
        request.exam.QS_num_answers = "4";
        request.exam.QS_name = "Maths";
        request.exam.QS_test_type = "1";
        // The exam's own code is among the codes in use, yet the form must still show 1111 and not
        // move on to a free one.
        request.test_codes = {1111};
        QVERIFY(request_exam_form(request));

        QPointer<myQtApp> form = only_window<myQtApp>();
        QVERIFY(form);
        QCOMPARE(form->lineEdit_name->text(), QString("Maths"));
        QCOMPARE(form->spinBox1->value(), 20);
        QCOMPARE(form->spinBox_code->value(), 1111);
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    // The counts travel as text and must arrive in the spin boxes as numbers. Questions (3),
    // answers (2) and QS_num_casillas_answers (5) differ on purpose of the check: a mix-up between
    // them would show.
    void survey_form_opens_on_the_stored_survey() {
        SurveyFormRequest request;
        request.user = "ana";
        request.survey.QS_code_in = "1200";
        request.survey.QS_num_quest = "3";
        request.survey.QS_num_ans = "2";
        request.survey.QS_name = "Opinion";
        request.survey.QS_test_type = "2";
        request.survey.QS_num_casillas_answers = "5";
        request.survey.vec_questions = {"One", "Two", "Three"};
        request.survey.vec_subjects = {"Maths", "Art"};
        request.test_codes = {1200};
        QVERIFY(request_survey_form(request));

        QPointer<temp_enc_kvd> form = only_window<temp_enc_kvd>();
        QVERIFY(form);
        QCOMPARE(form->spinBox1->value(), 3);
        QCOMPARE(form->spinBox2->value(), 2);
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    void new_opens_the_model_chooser() {
        NewTestChooserRequest request;
        request.user = "ana";
        request.test_codes = {1111};
        QVERIFY(request_new_test_chooser(request));

        // The chooser has no stored test to display, so being the single visible window of its
        // type is the whole check.
        QPointer<myQtApp_encuesta> chooser = only_window<myQtApp_encuesta>();
        QVERIFY(chooser);
        chooser->close();
        QTRY_VERIFY(chooser.isNull());
    }
};

SCORVO_TEST_CLASS(TestWindowOpeners)
#include "test_window_openers.moc"
