// The exam form driven as a teacher drives it, against the in-process test server: what Save
// sends and stores, the folders of a new test, editing a stored test, refusals and failures.

#include "form_session.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/exam_form.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <algorithm>

namespace {

// Compared with the whole text of the box, so any change of wording in the form has to be made
// here too.
const QString kFill = QStringLiteral("Please, fill all the fields!!");
const QString kTaken = QStringLiteral("Ups, this exam code is already in use. Please, change it!!");

// The form deletes itself after a successful save, so a caller that saves keeps the returned
// pointer in a QPointer. codes are the ones already in use.
myQtApp* open_new_form(FormSession& session, const std::vector<int>& codes = {}, bool correct_file = false) {
    auto* form = new myQtApp(session.user_path, session.user, &session.client.connection, codes, correct_file,
                             nullptr);
    show_definition_window(form, nullptr);
    return form;
}

// Space toggles the box, so the result depends on its state before the call.
void press_space(QWidget* box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

// The click is handled before this returns, so a box can be checked at once; the server's answer
// and the form's deletion need the event loop and have to be waited for.
void save(myQtApp* form) {
    QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
}

} // namespace

// Each test builds its own FormSession, whose working folder, server and message list start fresh
// and whose destructor removes the windows left open. A save is judged from three sides: the
// definition the server stored, the boxes the prompter recorded, and whether the form is still
// there.
class TestExamForm : public QObject {
    Q_OBJECT
private slots:
    void proposes_a_code_and_says_when_none_is_free() {
        FormSession session;
        QVERIFY(session.work.ok());
        QCOMPARE(open_new_form(session, {1111, 1112, 1114})->spinBox_code->value(), 1113);
        QVERIFY(session.prompter.messages.isEmpty());

        std::vector<int> all;
        for (int code = 1111; code <= 1399; ++code)
            all.push_back(code);
        // With all 289 codes used the spin box shows 1111, and one message names the end of the
        // range.
        QCOMPARE(open_new_form(session, all)->spinBox_code->value(), 1111);
        QCOMPARE(session.prompter.messages.size(), 1);
        QVERIFY(session.prompter.last_text().contains(QStringLiteral("1399")));
    }

    void refuses_an_empty_name_or_a_taken_code_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box"); // empty: saved
        QTest::newRow("empty name") << "" << 1113 << kFill;
        QTest::newRow("blank name") << "   " << 1113 << "";
        QTest::newRow("taken code") << "Maths" << 1112 << kTaken;
        QTest::newRow("both") << "" << 1112 << kTaken;
    }
    void refuses_an_empty_name_or_a_taken_code() {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, box);
        FormSession session;
        QVERIFY(session.start());
        session.store(plain_exam("1112", "Other"));
        QPointer<myQtApp> form = open_new_form(session, {1112});
        type_into(form->lineEdit_name, name);
        form->spinBox_code->setValue(code);
        save(form);
        if (box.isEmpty()) {
            session.client.next(kCmdUserExams);
            // The untouched spin boxes give 1 question and 2 answers, four flags are off, and the
            // three spaces are stored as the name.
            QVERIFY(
                session.stored_definition("1113").startsWith("1113;;;1;;;2;;;0;;;0;;;0;;;0;;;   ;;;1;;;"));
            QTRY_VERIFY(form.isNull());
            return;
        }
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.last_text(), box);
        QCOMPARE(session.prompter.messages.last().icon, prompts::Icon::Warning);
        QVERIFY(!form.isNull() && form->isVisible());
        QVERIFY(session.nothing_saved());
    }

    void saves_a_new_exam_with_its_folders_and_sheet() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form = open_new_form(session);
        type_into(form->lineEdit_name, QStringLiteral("Maths"));
        form->spinBox1->setValue(20);
        form->spinBox2->setValue(4);
        // One box sets two flags: code and group both turn to 1 in the definition below.
        press_space(form->checkBox_2);
        type_into(form->textEdit_instructions, QStringLiteral("Answer all"));
        save(form);

        const QString list = session.client.next(kCmdUserExams);
        // The flags read 0, 1, 1, 0 for ID, code, group and correct file. The title left empty and
        // the logo not chosen are stored as one space each, around the instructions.
        QCOMPARE(
            session.stored_definition("1111"),
            QByteArray("1111;;;20;;;4;;;0;;;1;;;1;;;0;;;Maths;;;1;;;ID;;;CoDe;;;GRouP;;; ;;;Answer all;;; ;;;"
                       "NamE;;;SurnamE;;;DatE;;;0"));
        QVERIFY(list.startsWith(QStringLiteral("1111;;;20;;;4;;;")));
        QVERIFY(QFileInfo(QStringLiteral("user/my_tests/teacher1/1111_Maths/scanned_tests")).isDir());
        QVERIFY(QFileInfo(QStringLiteral("user/my_tests/teacher1/1111_Maths/results")).isDir());
        // Code and group are on, so the notice about unmarked tests stays away and the folder box
        // is the only one.
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Information);
        QCOMPARE(session.prompter.last_text(),
                 QStringLiteral("You can put your scanned test in the following folder: ") +
                     QDir::current().absoluteFilePath(
                         QStringLiteral("user/my_tests/teacher1/1111_Maths/scanned_tests")));
        QTRY_VERIFY(form.isNull());
        ImageViewer* viewer = FormSession::open_viewer();
        QVERIFY(viewer);
        // Without a parent the viewer outlives the form, which is already gone at this point.
        QVERIFY(viewer->parent() == nullptr);
        QCOMPARE(viewer->image_label()->pixmap().size(), QSize(795, 1124));
    }

    // A test without code and group takes no answer key: it is saved, and the user is told that its
    // sheets will be read but never marked, on a new test and on an edit that takes them away.
    void says_a_test_without_code_and_group_is_never_marked_data() {
        // had_code counts only when editing; ticked is the state at the moment of saving. The
        // notice is due when a new test lacks the code or an edit removes it, but an edit that
        // finds it already missing stays silent.
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("had_code");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("told");
        QTest::newRow("new without") << false << false << false << true;
        QTest::newRow("new with") << false << false << true << false;
        QTest::newRow("edit takes them away") << true << true << false << true;
        QTest::newRow("edit of one without") << true << false << false << false;
        QTest::newRow("edit gives them") << true << false << true << false;
    }
    void says_a_test_without_code_and_group_is_never_marked() {
        QFETCH(bool, editing);
        QFETCH(bool, had_code);
        QFETCH(bool, ticked);
        QFETCH(bool, told);
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form;
        if (editing) {
            exam_parameters stored = plain_exam("1111", "Maths");
            stored.QS_use_code = stored.QS_use_group = had_code ? "1" : "0";
            const exam_parameters listed = session.listed_exam(session.store(stored), "1111");
            form = open_exam_form(session.user_path, session.user, &session.client.connection, listed, {1111},
                                  nullptr);
            QCOMPARE(form->checkBox_2->isChecked(), had_code);
        } else {
            form = open_new_form(session);
            type_into(form->lineEdit_name, QStringLiteral("Maths"));
            form->spinBox1->setValue(20);
            form->spinBox2->setValue(4);
        }
        if (form->checkBox_2->isChecked() != ticked)
            press_space(form->checkBox_2);
        // Whatever opening the form showed is dropped, so the count at the end covers the save
        // alone.
        session.prompter.messages.clear();
        save(form);
        session.client.next(kCmdUserExams);
        const QByteArray flags = ticked ? ";;;1;;;1;;;" : ";;;0;;;0;;;";
        QVERIFY(session.stored_definition("1111").startsWith("1111;;;20;;;4;;;0" + flags));
        QTRY_VERIFY(form.isNull());

        const QString notice = QStringLiteral("The test is saved without code and group.");
        // Searched by text, since the folder box of a new test is in the same list and for some
        // rows is the only one.
        const auto shown = std::find_if(session.prompter.messages.begin(), session.prompter.messages.end(),
                                        [&](const scorvo_test::ShownMessage& m) { return m.text == notice; });
        QCOMPARE(shown != session.prompter.messages.end(), told);
        if (told) {
            QCOMPARE(shown->icon, prompts::Icon::Information);
            QVERIFY(shown->informative_text.contains(QStringLiteral(
                "no code and no group on its sheets, so it takes no answer key. Its sheets are read when "
                "they are corrected, but never marked.")));
            QVERIFY(shown->informative_text.contains(QStringLiteral("PERMUTATION ID ->")));
            // Told before the folder box of a new test, which ends the save.
            QCOMPARE(session.prompter.messages.first().text, notice);
        }
        // Notice and folder box are counted separately: a new test without code gives 2, a new one
        // with code 1, an edit that takes the code away 1, the other edits 0.
        QCOMPARE(session.prompter.messages.size(), (told ? 1 : 0) + (editing ? 0 : 1));
        // An edit opens no viewer, and open_viewer() would return null there.
        if (!editing)
            FormSession::open_viewer()->close();
    }

    void makes_free_texts_safe_and_sends_captions_as_utf8() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form = open_new_form(session);
        // The ;;; in the name is also what divides the fields of a definition; left whole, it
        // would shift the fields behind the name.
        type_into(form->lineEdit_name, QStringLiteral("Bob's ;;; --- test"));
        type_into(form->lineEdit_test_title, QStringLiteral("A---B"));
        // Typed first, while the field is still enabled; turning the ID on disables it, and the
        // text is then stored as a single space.
        type_into(form->textEdit_instructions, QStringLiteral("Not sent while the ID is on"));
        press_space(form->checkBox);
        QVERIFY(!form->textEdit_instructions->isEnabled());
        // The caption starts with a default, and typing would only add to it.
        form->lineEdit_DNI->clear();
        type_into(form->lineEdit_DNI, QStringLiteral("é"));
        save(form);
        session.client.next(kCmdUserExams);

        const QByteArray stored = session.stored_definition("1111");
        // é takes the two bytes C3 A9 in UTF-8; in Latin-1 it would be the single byte E9.
        QVERIFY2(stored.startsWith("1111;;;1;;;2;;;1;;;0;;;0;;;0;;;Bob's ;  -  test;;;1;;;\xC3\xA9;;;"),
                 stored);
        QVERIFY2(stored.contains(";;;A-B;;; ;;; ;;;"), stored); // title, statement, logo
        // The folder doubles the apostrophe; the stored name keeps one.
        QVERIFY(QFileInfo(QStringLiteral("user/my_tests/teacher1/1111_Bob''s ;  -  test/results")).isDir());
        QTRY_VERIFY(form.isNull());
    }

    void edits_a_stored_exam_and_keeps_what_was_typed() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form = open_new_form(session);
        // A line break, markup and an apostrophe: the text must come back exactly as plain text,
        // with no tag interpreted.
        const QString statement = QStringLiteral("Línea uno\n<b>dos</b> d'ella");
        type_into(form->lineEdit_name, QStringLiteral("Física 1"));
        type_into(form->lineEdit_test_title, QStringLiteral("Exámen «final»"));
        form->lineEdit_CODE->setText(QStringLiteral("Código"));
        form->textEdit_instructions->setPlainText(statement);
        form->spinBox1->setValue(40);
        form->spinBox2->setValue(5);
        press_space(form->checkBox_big_letters);
        save(form);
        const QString list = session.client.next(kCmdUserExams);
        const QByteArray first = session.stored_definition("1111");
        QTRY_VERIFY(form.isNull());
        // Closed now, or the check at the end would find this viewer and take it for one opened by
        // the edit.
        FormSession::open_viewer()->close();

        const exam_parameters listed = session.listed_exam(list, QStringLiteral("1111"));
        form = open_exam_form(session.user_path, session.user, &session.client.connection, listed, {1111},
                              nullptr);
        // The code names the stored test, so an edit may not change it.
        QVERIFY(!form->spinBox_code->isEnabled());
        QCOMPARE(form->spinBox_code->value(), 1111);
        QCOMPARE(form->lineEdit_name->text(), QStringLiteral("Física 1"));
        QCOMPARE(form->lineEdit_test_title->text(), QStringLiteral("Exámen «final»"));
        QCOMPARE(form->lineEdit_CODE->text(), QStringLiteral("Código"));
        QCOMPARE(form->textEdit_instructions->toPlainText(), statement);
        QCOMPARE(form->spinBox1->value(), 40);
        QCOMPARE(form->spinBox2->value(), 5);
        QVERIFY(form->checkBox_big_letters->isChecked());
        QVERIFY(form->checkBox_4->isVisible());
        QVERIFY(form->preview_shown);

        session.prompter.messages.clear();
        save(form);
        session.client.next(kCmdUserExams);
        // Nothing was changed in the form, so the second save must give the same bytes as the
        // first.
        QCOMPARE(session.stored_definition("1111"), first);
        QVERIFY(session.prompter.messages.isEmpty()); // no folder box for an edited test
        QTRY_VERIFY(form.isNull());
        QVERIFY(!FormSession::open_viewer());
    }

    void edits_the_stored_code_even_outside_the_offered_range() {
        FormSession session;
        QVERIFY(session.start());
        // 1399 is the end of the offered range. Had the spin box kept that limit, 1500 would be
        // clamped to 1399 and the save would overwrite this test, so its definition is compared at
        // the end.
        session.store(plain_exam("1399", "Kept"));
        const QString list = session.store(plain_exam("1500", "Old"));
        const QByteArray kept = session.stored_definition("1399");

        QPointer<myQtApp> form = open_exam_form(session.user_path, session.user, &session.client.connection,
                                                session.listed_exam(list, "1500"), {1399, 1500}, nullptr);
        QCOMPARE(form->spinBox_code->value(), 1500);
        form->lineEdit_name->setText(QStringLiteral("New"));
        form->spinBox1->setValue(30);
        save(form);
        session.client.next(kCmdUserExams);
        QVERIFY(session.stored_definition("1500").startsWith("1500;;;30;;;4;;;"));
        QVERIFY(session.stored_definition("1500").contains(";;;New;;;"));
        QCOMPARE(session.stored_definition("1399"), kept);
        QVERIFY(session.prompter.messages.isEmpty());
    }

    void confirms_counts_the_sheet_cannot_hold() {
        FormSession session;
        QVERIFY(session.start());
        // 40 questions allow 11 answers on a standard sheet, so the stored 12 are one too many and
        // the form opens with 11.
        const QString list = session.store(plain_exam("1111", "Wide", 40, 12));
        QPointer<myQtApp> form = open_exam_form(session.user_path, session.user, &session.client.connection,
                                                session.listed_exam(list, "1111"), {1111}, nullptr);
        QCOMPARE(form->spinBox2->value(), 11);

        save(form); // the scripted answer is the default button: Cancel
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Question);
        // Cancelling leaves the form open and the server untouched, so the same form can save
        // again below.
        QVERIFY(session.nothing_saved());
        QVERIFY(!form.isNull());

        // Queued before the save, because the box is answered while it runs.
        session.prompter.button_answers.enqueue(QMessageBox::Ok);
        save(form);
        session.client.next(kCmdUserExams);
        QVERIFY(session.stored_definition("1111").startsWith("1111;;;40;;;11;;;"));
    }

    void keeps_the_form_when_the_link_is_down() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form = open_new_form(session);
        type_into(form->lineEdit_name, QStringLiteral("Maths"));
        // The link is cut after the form was opened, so it is the save that meets the failure.
        session.client.connection.disconnect();
        save(form);
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Warning);
        QVERIFY(!form.isNull() && form->isVisible());
        // No folder and no viewer: both wait until the request could be sent.
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/teacher1/1111_Maths")));
        QVERIFY(!FormSession::open_viewer());
    }

    void warns_when_the_folders_cannot_be_made() {
        FormSession session;
        QVERIFY(session.start());
        QFile blocker(QStringLiteral("user/my_tests/teacher1/1111_Maths"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QPointer<myQtApp> form = open_new_form(session);
        type_into(form->lineEdit_name, QStringLiteral("Maths"));
        press_space(form->checkBox_2); // with code and group: the folder warning is the only box
        save(form);
        // The test is stored all the same; a folder failure does not hold back the save.
        session.client.next(kCmdUserExams);
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Warning);
        QVERIFY(session.prompter.last_text().contains(
            QStringLiteral("user/my_tests/teacher1/1111_Maths/scanned_tests")));
        // The warning replaces the usual folder box rather than following it.
        QVERIFY(!session.prompter.last_text().contains(QStringLiteral("You can put")));
    }

    void keeps_a_slash_out_of_the_folder_name() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form = open_new_form(session);
        type_into(form->lineEdit_name, QStringLiteral("A/B"));
        save(form);
        session.client.next(kCmdUserExams);
        // Only the folder swaps the slash for an underscore; the stored name keeps it.
        QVERIFY(session.stored_definition("1111").contains(";;;A/B;;;"));
        QVERIFY(QFileInfo(QStringLiteral("user/my_tests/teacher1/1111_A_B/scanned_tests")).isDir());
    }

    void refuses_names_latin1_cannot_carry() {
        FormSession session;
        QVERIFY(session.start());
        QPointer<myQtApp> form = open_new_form(session);
        // The euro sign lies outside Latin-1, so the form refuses, shows one box and sends
        // nothing.
        type_into(form->lineEdit_name, QStringLiteral("Test €"));
        save(form);
        QCOMPARE(session.prompter.messages.size(), 1);
        QVERIFY(!form.isNull());
        QVERIFY(session.nothing_saved());
    }
};

SCORVO_TEST_CLASS(TestExamForm)
#include "test_exam_form.moc"
