// The survey form driven as a survey maker drives it, against the in-process test server: what Save
// sends and stores, the folders of a new survey, editing a stored survey, refusals and failures.

#include "form_session.h"
#include "model/conversions.h"
#include "survey_form_helpers.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// The exact wording of the boxes. They are compared whole with the prompter's last text, so a
// changed message in the form fails here. A taken code is worded differently on Save and on
// Preview, hence two constants for it.
const QString kFill = QStringLiteral("Please, fill all the fields!!");
const QString kTestCodeTaken = QStringLiteral("Ups, this test code is already in use. Please, change it!!");
const QString kExamCodeTaken = QStringLiteral("Ups, this exam code is already in use. Please, change it!!");

// Opens an empty form on the session's own connection, so that a save reaches the test server. The
// codes are those already in use: the form must refuse them.
temp_enc_kvd* open_form(FormSession& session, const std::vector<int>& codes = {}) {
    return open_new_survey(&session.client.connection, codes);
}

// Goes through the real button, so its enabled state and its slot are tested too. A save that
// succeeds closes and deletes the form, which is why callers hold it in a QPointer.
void save(temp_enc_kvd* form) {
    QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
}

// Stores a survey as a save would, and returns the list the server answers with.
QString store(FormSession& session, const encuesta_parameters& survey) {
    // The last argument is false for a survey the server does not have yet; the edits sent from
    // another computer in these tests pass true.
    session.client.connection.send(survey_definition_request(session.user, survey, false));
    // Taking the answer here also keeps the lists in step: left unread, it would be what the next
    // wait for a list returns.
    return session.client.next(kCmdUserExams);
}

// Turns a list from the server into the parameters a form is opened with, the way the stored
// record would reach it. Field 1 of a record is the code.
encuesta_parameters listed_survey(FormSession& session, const QString& payload, const QString& code) {
    for (const QStringList& record : test_records_from_list(session.user_path, payload))
        if (record.value(1) == code)
            return parse_test_record(record).survey;
    // An unknown code gives default parameters and no failure here; it shows up later, when the
    // form's fields are compared.
    return {};
}

} // namespace

// Each test starts its own FormSession, opens a form on it, presses Save or Preview and then looks
// at three places: the boxes the prompter recorded, the definition the server stored and the
// folders below user/my_tests/teacher1. A save is answered with a fresh list, so tests wait for
// that list before they read the stored definition. Folder paths are relative to the current
// directory.
class TestSurveyForm : public QObject {
    Q_OBJECT
private slots:
    void saves_a_new_survey_with_its_folders_and_sheet() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<temp_enc_kvd> form = open_form(session);
        type_into(form->lineEdit_name, QStringLiteral("Opinion"));
        type_into(form->lineEdit_test_title, QStringLiteral("Título"));
        form->lineEdit_DNI->clear();
        // Five hyphens are stored as "- --": no run of three hyphens is left in the definition
        // checked below.
        type_into(form->lineEdit_DNI, QStringLiteral("-----"));
        // Texts typed into rows that are hidden again are not sent.
        form->spinBox1->setValue(5);
        // Five questions and three subjects are shown first, so that the rows later hidden can be
        // typed into.
        form->spinBox2->setValue(3);
        type_into(form->question_edit(1), QStringLiteral("Clear?"));
        type_into(form->question_edit(3), QStringLiteral("Café"));
        type_into(form->question_edit(5), QStringLiteral("Hidden"));
        type_into(form->subject_edit(1), QStringLiteral("Maths"));
        type_into(form->subject_edit(2), QStringLiteral("Art"));
        type_into(form->subject_edit(3), QStringLiteral("Hidden"));
        // Hides question 5 and subject 3, the two rows that hold "Hidden". Question 2 stays
        // visible and empty, so it must be sent as an empty field, not skipped.
        form->spinBox1->setValue(3);
        form->spinBox2->setValue(2);
        form->spinBox_num_casillas->setValue(4);
        save(form);

        // The list comes once the server has dealt with the save, so the definition can be read
        // right after it without retrying.
        const QString list = session.client.next(kCmdUserExams);
        const QByteArray stored = session.stored_definition("1111");
        // The counts 3, 2 and 4 are the questions, subjects and boxes set above. Two encodings
        // meet in one record: the title goes out as UTF-8 (í is C3 AD), the questions and subjects
        // as Latin-1 (é is E9). Captions nobody touched are sent as the form opened with them.
        QCOMPARE(stored,
                 QByteArray("1111;;;3;;;2;;;0;;;0;;;0;;;0;;;Opinion;;;2;;;4;;;- --;;;CoDe;;;GRouP;;;"
                            "T\xC3\xADtulo;;; ;;; ;;;NamE;;;SurnamE;;;DatE;;;0;;;Clear?;;;;;;Caf\xE9;;;"
                            "Maths;;;Art"));
        // Twenty fixed fields, three questions and two subjects make 25, the empty question
        // included. Reading the bytes as Latin-1 gives one character per byte, so the UTF-8 title
        // cannot upset the split.
        QCOMPARE(QString::fromLatin1(stored).split(QStringLiteral(";;;")).size(), 25);
        QVERIFY(list.startsWith(QStringLiteral("1111;;;3;;;2;;;")));
        QVERIFY(QFileInfo(QStringLiteral("user/my_tests/teacher1/1111_Opinion/scanned_tests")).isDir());
        QVERIFY(QFileInfo(QStringLiteral("user/my_tests/teacher1/1111_Opinion/results")).isDir());
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Information);
        QCOMPARE(session.prompter.last_text(),
                 QStringLiteral("You can put your scanned test in the following folder: ") +
                     QDir::current().absoluteFilePath(
                         QStringLiteral("user/my_tests/teacher1/1111_Opinion/scanned_tests")));
        // The form is deleted on close, which happens later from the event loop, hence the retry.
        QTRY_VERIFY(form.isNull());
        // The sheet opens in a viewer that outlives the form. With the form as its parent it would
        // be deleted along with it.
        ImageViewer* viewer = FormSession::open_viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->parent() == nullptr);
        QCOMPARE(viewer->image_label()->pixmap().size(), QSize(795, 1124));
    }

    // The last column is the box expected, and it also decides whether the test enters the taken
    // code.
    void refuses_a_taken_code_or_an_empty_name_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("box");
        QTest::newRow("save") << "Opinion" << false << kTestCodeTaken;
        QTest::newRow("preview") << "Opinion" << true << kExamCodeTaken;
        // Both faults at once: the taken code is reported, not the empty name, so the code is
        // checked first.
        QTest::newRow("save with empty name") << "" << false << kTestCodeTaken;
        QTest::newRow("empty name") << "" << true << kFill;
    }
    // Code 1112 is given to the form as in use, then Save or Preview is pressed. The refusal must
    // come within the click itself, as the box is counted without waiting.
    void refuses_a_taken_code_or_an_empty_name() {
        QFETCH(QString, name);
        QFETCH(bool, preview);
        QFETCH(QString, box);
        FormSession session;
        QVERIFY(session.start());
        QPointer<temp_enc_kvd> form = open_form(session, {1112});
        type_into(form->lineEdit_name, name);
        // The row that expects kFill keeps the code the form opened with; a taken code would bring
        // up its own box first.
        if (box != kFill)
            form->spinBox_code->setValue(1112);
        QTest::mouseClick(preview ? form->pushButton_preview : form->pushButton_do, Qt::LeftButton);
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.last_text(), box);
        QCOMPARE(session.prompter.messages.last().icon, prompts::Icon::Warning);
        QVERIFY(!form.isNull() && form->isVisible());
        // A refused preview must not leave the form believing it has a sheet to open.
        QVERIFY(!form->preview_shown);
        QVERIFY(session.nothing_saved());
    }

    // A round trip: a stored survey is opened, every field compared, then saved untouched. The
    // bytes on the server must be the same afterwards, so neither opening nor saving may alter a
    // text.
    void edits_a_stored_survey_and_keeps_what_is_stored() {
        FormSession session;
        QVERIFY(session.start());
        // Texts that are easily damaged: markup that must stay plain text, an apostrophe, an
        // accent, and a caption of 14 characters where typing allows 10.
        encuesta_parameters survey = plain_survey("1200", "Bob's survey", {"<b>1</b>", "Two d'ella", "Tres"},
                                                  {"Fourteen chars", "Art", "Músic", "Drama", "Dance"}, 5);
        survey.QS_use_id = "1";
        survey.QS_use_code = survey.QS_use_group = "1";
        survey.QS_big_letters = "1";
        // The titles are held in the form to_utf8_qstring gives, unlike the questions and
        // subjects; the form has to turn them back for its line edits.
        survey.QS_code_title = to_utf8_qstring(QStringLiteral("Código"));
        survey.QS_test_title = to_utf8_qstring(QStringLiteral("Encuesta «final»"));
        const QString list = store(session, survey);
        const QByteArray first = session.stored_definition("1200");
        // Without this check a store that failed would go unnoticed: two empty definitions compare
        // equal below.
        QVERIFY(!first.isEmpty());

        QPointer<temp_enc_kvd> form =
            open_survey_form(session.user_path, session.user, &session.client.connection,
                             listed_survey(session, list, "1200"), {1200}, nullptr);
        // The code of a stored survey is fixed, so saving replaces that record and cannot create a
        // second one.
        QVERIFY(!form->spinBox_code->isEnabled());
        QCOMPARE(form->spinBox_code->value(), 1200);
        QCOMPARE(form->spinBox1->value(), 3);
        QCOMPARE(form->spinBox2->value(), 5);
        QCOMPARE(form->spinBox_num_casillas->value(), 5);
        // Checks both sides of each limit: the last row in use is shown and the one after it is
        // hidden.
        QVERIFY(form->question_edit(3)->isVisible() && !form->question_edit(4)->isVisible());
        QVERIFY(form->subject_edit(5)->isVisible() && !form->subject_edit(6)->isVisible());
        QCOMPARE(form->question_edit(1)->toPlainText(), QStringLiteral("<b>1</b>"));
        QCOMPARE(form->question_edit(2)->toPlainText(), QStringLiteral("Two d'ella"));
        // The long caption is shown whole. Cut on opening, it would be saved as "Fourteen c" and
        // break the comparison of the stored bytes.
        QCOMPARE(form->subject_edit(1)->toPlainText(), QStringLiteral("Fourteen chars"));
        QCOMPARE(form->subject_edit(3)->toPlainText(), QStringLiteral("Músic"));
        QCOMPARE(form->lineEdit_CODE->text(), QStringLiteral("Código"));
        QCOMPARE(form->lineEdit_test_title->text(), QStringLiteral("Encuesta «final»"));
        QCOMPARE(form->lineEdit_name->text(), QStringLiteral("Bob's survey"));
        QVERIFY(form->checkBox->isChecked());
        QVERIFY(form->checkBox_2->isChecked());
        // With QS_use_id at "1" checkBox opens ticked, and a ticked checkBox goes with
        // statement_on being false.
        QVERIFY(!form->statement_on);
        QVERIFY(form->checkBox_big_letters->isChecked());
        QVERIFY(form->preview_shown);
        QVERIFY(session.prompter.messages.isEmpty());

        save(form);
        session.client.next(kCmdUserExams);
        QCOMPARE(session.stored_definition("1200"), first);
        QVERIFY(session.prompter.messages.isEmpty()); // no folder box for an edited survey
        QTRY_VERIFY(form.isNull());
        // The sheet viewer and the folders belong to the first save of a new survey; an edit
        // brings neither.
        QVERIFY(!FormSession::open_viewer());
        QVERIFY(QDir(QStringLiteral("user/my_tests/teacher1")).isEmpty());
    }

    // A lost link keeps the form only while it holds what the server lacks: a question or subject text
    // counts as typed before any preview or save has read it, and typing put back counts as none.
    void tells_whether_it_holds_typing_the_server_lacks() {
        FormSession session;
        QVERIFY(session.start());
        const QString list =
            store(session, plain_survey("1200", "Poll", {"One", "Two"}, {"Art", "Maths"}, 4));
        QPointer<temp_enc_kvd> stored =
            open_survey_form(session.user_path, session.user, &session.client.connection,
                             listed_survey(session, list, "1200"), {1200}, nullptr);
        QVERIFY(!stored->holds_unsaved_typing());
        // One character is enough, and no preview or save has read the edit yet.
        type_into(stored->question_edit(2), QStringLiteral("!"));
        QVERIFY(stored->holds_unsaved_typing());
        // Putting the old text back clears the state, so it comes from comparing texts and not
        // from a flag set by typing.
        stored->question_edit(2)->setPlainText(QStringLiteral("Two"));
        QVERIFY(!stored->holds_unsaved_typing());
        type_into(stored->subject_edit(1), QStringLiteral("s"));
        QVERIFY(stored->holds_unsaved_typing());
        QCOMPARE(stored->unsaved_typing_text(),
                 QStringLiteral("The changes to the test \"Poll\" have not been saved: its form stays open "
                                "with them and comes back once you sign in again; then press Save in it."));
        // Deleted directly, as nothing closes this form; the new one is then opened alone.
        delete stored.data();

        QPointer<temp_enc_kvd> fresh = open_form(session);
        // A new form has default captions and counts of its own, and these do not count as typing.
        QVERIFY(!fresh->holds_unsaved_typing());
        type_into(fresh->question_edit(1), QStringLiteral("Why?"));
        QVERIFY(fresh->holds_unsaved_typing());
        delete fresh.data();
    }

    // A rename the server refuses leaves the folder with the name the server keeps.
    void a_refused_rename_keeps_the_folder() {
        FormSession session;
        QVERIFY(session.start());
        const QString list = store(session, plain_survey("1200", "Poll", {"One"}, {"Art"}, 5));
        // mkpath makes a directory called scan_1.png. QFileInfo::exists accepts it like a file, so
        // it shows where the folder's contents end up.
        QVERIFY(QDir().mkpath(QStringLiteral("user/my_tests/teacher1/1200_Poll/scanned_tests/scan_1.png")));
        QPointer<temp_enc_kvd> form =
            open_survey_form(session.user_path, session.user, &session.client.connection,
                             listed_survey(session, list, "1200"), {1200}, nullptr);
        // Deleted meanwhile (from another computer): the server has no survey of that code to rename.
        session.client.connection.send(delete_test_request(session.user, QStringLiteral("1200")));
        // Takes the list that answers the deletion. Otherwise the wait after the save would return
        // this one, before the server had seen the rename.
        session.client.next(kCmdUserExams);
        form->lineEdit_name->setText(QStringLiteral("Poll 2"));
        save(form);
        session.client.next(kCmdUserExams);
        // The refused edit must not bring the deleted survey back either.
        QVERIFY(session.stored_definition("1200").isEmpty());
        QVERIFY(
            QFileInfo::exists(QStringLiteral("user/my_tests/teacher1/1200_Poll/scanned_tests/scan_1.png")));
        // Together with the next test this pins the order: the folder moves only after the server
        // has accepted the new name, not when Save is pressed.
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/teacher1/1200_Poll 2")));
    }

    // A renamed survey takes its folder, with the scans put there, to its new name.
    void a_renamed_survey_takes_its_folder_along() {
        FormSession session;
        QVERIFY(session.start());
        const QString list = store(session, plain_survey("1200", "Poll", {"One"}, {"Art"}, 5));
        QVERIFY(QDir().mkpath(QStringLiteral("user/my_tests/teacher1/1200_Poll/scanned_tests/scan_1.png")));
        QPointer<temp_enc_kvd> form =
            open_survey_form(session.user_path, session.user, &session.client.connection,
                             listed_survey(session, list, "1200"), {1200}, nullptr);
        form->lineEdit_name->setText(QStringLiteral("Poll 2"));
        save(form);
        session.client.next(kCmdUserExams);
        QVERIFY(session.stored_definition("1200").contains(";;;Poll 2;;;"));
        // absoluteFilePath only builds the path; whether the folder is really there is checked
        // next.
        QCOMPARE(session.prompter.last_text(),
                 QStringLiteral("The folder of this test, with its scanned tests and results, has moved to "
                                "follow its new name: ") +
                     QFileInfo(QStringLiteral("user/my_tests/teacher1/1200_Poll 2")).absoluteFilePath());
        QVERIFY(
            QFileInfo::exists(QStringLiteral("user/my_tests/teacher1/1200_Poll 2/scanned_tests/scan_1.png")));
        // The old folder is gone, so it was moved and not copied.
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/teacher1/1200_Poll")));
        QTRY_VERIFY(form.isNull());
    }

    void keeps_the_form_when_the_link_is_down() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<temp_enc_kvd> form = open_form(session);
        type_into(form->lineEdit_name, QStringLiteral("Opinion"));
        // The link is cut before the click, so the save has nowhere to go.
        session.client.connection.disconnect();
        save(form);
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Warning);
        QVERIFY(!form.isNull() && form->isVisible());
        // Neither folder nor sheet may appear for a survey that was never sent; the form stays
        // open with its typing.
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/teacher1/1111_Opinion")));
        QVERIFY(!FormSession::open_viewer());
    }

    // Latin-1 has é but no euro sign, so each row puts one € in a different kind of field. The
    // last column is what the box must call that field.
    void refuses_texts_latin1_cannot_carry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("names");
        QTest::newRow("name") << "Opinion €"
                              << ""
                              << ""
                              << "name";
        // Rows are named to the user counting from 1, as on the form.
        QTest::newRow("question") << "Opinion"
                                  << "Cost in €?"
                                  << ""
                                  << "Question 2";
        QTest::newRow("subject") << "Opinion"
                                 << ""
                                 << "€"
                                 << "Subject 1";
    }
    void refuses_texts_latin1_cannot_carry() {
        QFETCH(QString, name);
        QFETCH(QString, question);
        QFETCH(QString, subject);
        QFETCH(QString, names);
        FormSession session;
        QVERIFY(session.start());
        QPointer<temp_enc_kvd> form = open_form(session);
        form->lineEdit_name->setText(name);
        // Two questions make row 2 a visible one, while row 3, filled below, stays hidden.
        form->spinBox1->setValue(2);
        form->question_edit(2)->setPlainText(question);
        form->subject_edit(1)->setPlainText(subject);
        form->question_edit(3)->setPlainText(QStringLiteral("€ in a hidden row is not sent"));
        save(form);
        QCOMPARE(session.prompter.messages.size(), 1);
        // Only the field's name is looked for; the whole text is printed if it is missing.
        QVERIFY2(session.prompter.last_text().contains(names), qPrintable(session.prompter.last_text()));
        QVERIFY(!form.isNull());
        QVERIFY(session.nothing_saved());
    }
};

// Q_OBJECT in a .cpp file needs the moc include that follows, placed after the class because the
// generated code uses its definition.
SCORVO_TEST_CLASS(TestSurveyForm)
#include "test_survey_form.moc"
