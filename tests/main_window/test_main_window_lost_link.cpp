// Work typed for the server outlives a lost link: the definition forms, the answer-key editor and the
// people editor stay open with it beside the login frame, Save says to sign in first (as whom, when
// another teacher is signed in), and once the teacher has signed in again the form or editor blocks the
// main window again and saves. A window holding nothing unsaved closes with the link, and Exit does not
// count it.

#include "app/program/window_openers_setup.h"
#include "correction_fixture.h"
#include "editors/people_cells.h"
#include "editors/ui/set_names.h"
#include "editors/ui/set_permutations.h"
#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "model/ui/image_viewer.h"
#include "omr/ui/correct_folder.h"
#include "row_payload.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

using scorvo_test::LiveServer;
using scorvo_test::SessionFixture;

const QString kLinkLost =
    QStringLiteral("The connection with the server has been lost. Please try to connect it again.");
const QString kSignInForTest =
    QStringLiteral("You are not signed in to the server, so the test was not saved. Please, sign in again as "
                   "\"ana\" in the main window, then press Save again: this form keeps what you typed.");
const QString kSignInForKeys = QStringLiteral(
    "You are not signed in to the server, so the answer keys were not saved. Please, sign in again as "
    "\"ana\" in the main window, then press Save again: the editor keeps your changes.");
const QString kSignInForPeople = QStringLiteral(
    "You are not signed in to the server, so the list was not saved. Please, sign in again as \"ana\" in "
    "the main window, then press Save again: the editor keeps your changes.");
const QString kBeaSignedInForTest = QStringLiteral(
    "This test belongs to \"ana\", and \"bea\" is signed in now, so it was not saved. Please, log out, sign "
    "in as \"ana\" in the main window, then press Save again: this form keeps what you typed.");
const QString kBeaSignedInForKeys = QStringLiteral(
    "These answer keys belong to \"ana\", and \"bea\" is signed in now, so they were not saved. Please, log "
    "out, sign in as \"ana\" in the main window, then press Save again: the editor keeps your changes.");
const QString kBeaSignedInForPeople = QStringLiteral(
    "This list of people belongs to \"ana\", and \"bea\" is signed in now, so it was not saved. Please, log "
    "out, sign in as \"ana\" in the main window, then press Save again: the editor keeps your changes.");
const QString kKeysKept = QStringLiteral(
    "The answer keys changed in the editor of the test \"Algebra\" have not been saved: the editor stays "
    "open with them and comes back once you sign in again; then press Save in it.");
const QString kPeopleKept = QStringLiteral(
    "The list of people changed in the editor of the test \"Algebra\" has not been saved: the editor "
    "stays open with it and comes back once you sign in again; then press Save in it.");
const QString kExit = QStringLiteral("You are going to exit the program.");

const QString kExitDroppingOneWindow = QStringLiteral(
    "You are going to exit the program. 1 window(s) kept open since the connection to the server was lost "
    "still hold what has not been saved: exiting now drops it.");

// A survey of three questions and two subjects, as the server keeps it.
const QByteArray kSurveyFields =
    "2345;;;3;;;2;;;1;;;0;;;0;;;0;;;Opinion;;;2;;;4;;;ID;;;CoDe;;;GRouP;;;Title;;;"
    "Answer;;; ;;;Nom;;;Ape;;;Fec;;;0;;;Q1;;;Q2;;;Q3;;;Math;;;Art";
const QByteArray kTwentyAnswers = "A;B;C;D;A;B;C;D;A;B;C;D;A;B;C;D;A;B;C;D";

template <typename Window> QPointer<Window> shown_window() {
    return scorvo_test::shown_windows<Window>().value(0);
}

// New → the model of this object name → Next: the form it opens.
QWidget* open_new_form(VentanaPrincipal& w, const char* model) {
    w.action_new->trigger();
    QWidget* chooser = nullptr;
    if (!QTest::qWaitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible() && widget->objectName() == QLatin1String("myQtAppDLG_encuesta"))
                    chooser = widget;
            return chooser != nullptr;
        }))
        return nullptr;
    QTest::mouseClick(chooser->findChild<QCheckBox*>(model), Qt::LeftButton);
    QTest::mouseClick(chooser->findChild<QPushButton*>("pushButton_next"), Qt::LeftButton);
    QWidget* form = nullptr;
    (void)QTest::qWaitFor([&] {
        form = shown_window<myQtApp>();
        if (!form)
            form = shown_window<temp_enc_kvd>();
        return form != nullptr;
    });
    return form;
}

QLineEdit* name_field(QWidget* form) {
    if (auto* exam = qobject_cast<myQtApp*>(form))
        return exam->lineEdit_name;
    return qobject_cast<temp_enc_kvd*>(form)->lineEdit_name;
}

QPushButton* save_button(QWidget* form) {
    if (auto* exam = qobject_cast<myQtApp*>(form))
        return exam->pushButton_do;
    return qobject_cast<temp_enc_kvd*>(form)->pushButton_do;
}

// Ana's exam 1111 "Algebra" with one answer key and one person, Eva.
bool start_with_keys_and_people(LiveServer& server) {
    if (!scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}) ||
        !scorvo_test::set_answer_keys(server, "ana", "1111", *split_rows("1+++01+++" + kTwentyAnswers, 3)))
        return false;
    const std::optional<StoredTest> test = scorvo_test::stored_test(server, "ana", "1111");
    return test && server.store().set_people(test->id, {{"Eva", "Diaz", "12345678", "1", "2", " ", " "}});
}

// The name the server keeps for the test of that code; empty when it keeps none.
QByteArray stored_name(LiveServer& server, const QByteArray& code) {
    const std::optional<StoredTest> test = scorvo_test::stored_test(server, "ana", code);
    return test ? test->definition.split(';').value(21) : QByteArray();
}

} // namespace

class TestMainWindowLostLink : public QObject {
    Q_OBJECT
private slots:
    void init() { install_window_openers(); }
    void cleanup() {
        QList<QPointer<QWidget>> left;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<myQtApp*>(widget) || qobject_cast<temp_enc_kvd*>(widget) ||
                qobject_cast<set_permutations*>(widget) || qobject_cast<set_names*>(widget) ||
                qobject_cast<ImageViewer*>(widget))
                left << widget;
        for (const QPointer<QWidget>& widget : left)
            delete widget.data();
        set_new_test_chooser_opener({});
        set_exam_form_opener({});
        set_survey_form_opener({});
        set_answer_keys_editor_opener({});
        set_people_editor_opener({});
        set_results_window_opener({});
    }

    void a_form_keeps_its_typing_until_the_teacher_signs_in_again_data() {
        QTest::addColumn<QString>("form"); // the chooser's model of a new test; empty: Edit on the code
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("stored"); // the name the server keeps until the save
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unsaved");
        const QString kept = QStringLiteral("its form stays open with what you typed and comes back once you "
                                            "sign in again; then press Save in it.");
        QTest::newRow("new exam") << "checkBox_temp_basic" << QByteArray("1200") << QByteArray() << "Physics"
                                  << "The new test has not been saved: " + kept;
        QTest::newRow("new survey") << "checkBox_temp_kvd" << QByteArray("1200") << QByteArray() << "Poll"
                                    << "The new test has not been saved: " + kept;
        QTest::newRow("renamed exam")
            << "" << QByteArray("1111") << QByteArray("Algebra") << "Algebra II"
            << "The test \"Algebra\" has not been renamed to \"Algebra II\": " + kept;
        QTest::newRow("renamed survey")
            << "" << QByteArray("2345") << QByteArray("Opinion") << "Opinion II"
            << "The test \"Opinion\" has not been renamed to \"Opinion II\": " + kept;
    }
    void a_form_keeps_its_typing_until_the_teacher_signs_in_again() {
        QFETCH(QString, form);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QString, unsaved);
        LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        QVERIFY(scorvo_test::add_test(server, "ana", TestKind::Survey, kSurveyFields));
        QVERIFY(server.add_user("bea", "other"));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        scorvo_test::ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));

        QPointer<QWidget> window;
        if (!form.isEmpty()) {
            window = open_new_form(w, form.toLatin1().constData());
            QVERIFY(window);
            if (auto* exam = qobject_cast<myQtApp*>(window.data())) {
                exam->spinBox_code->setValue(code.toInt());
                exam->spinBox1->setValue(20);
                exam->spinBox2->setValue(4);
                exam->checkBox_2->setChecked(true);
            } else {
                qobject_cast<temp_enc_kvd*>(window.data())->spinBox_code->setValue(code.toInt());
            }
        } else {
            w.treeWidget->setCurrentItem(session.row_of(QString::fromLatin1(code)));
            QTRY_COMPARE(w.current_test.code, QString::fromLatin1(code));
            w.action_edit->trigger();
            window = shown_window<myQtApp>();
            if (!window)
                window = shown_window<temp_enc_kvd>();
            QVERIFY(window);
            name_field(window)->clear();
        }
        QTest::keyClicks(name_field(window), typed);
        QCOMPARE(QApplication::activeModalWidget(), window.data());
        prompter.button_answers.enqueue(QMessageBox::Cancel);
        w.action_exit->trigger();
        QCOMPARE(prompter.last_text(), QStringLiteral("You are going to exit the program."));

        // The server goes down and comes back: the form stays with what was typed, and the one box
        // says what it has not saved.
        prompter.messages.clear();
        server.stop();
        QTRY_VERIFY(w.logged_out);
        QVERIFY(window && window->isVisible());
        QCOMPARE(name_field(window)->text(), typed);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), kLinkLost + QStringLiteral("\n\n") + unsaved);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w.frame_login->isVisible());

        // Save before signing in again says to sign in first.
        QTest::mouseClick(save_button(window), Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kSignInForTest);
        QVERIFY(window && window->isVisible());

        // Exit, reachable now beside the form, says that the typing would go with the program.
        prompter.button_answers.enqueue(QMessageBox::Cancel);
        w.action_exit->trigger();
        QCOMPARE(prompter.last_text(), kExitDroppingOneWindow);
        QVERIFY(window && window->isVisible());
        QVERIFY(server.restart());
        QCOMPARE(stored_name(server, code), stored);

        // Another teacher signs in here meanwhile: Save says whose test it is and who must sign in.
        session.type_login(server.port(), "bea", "other");
        QTRY_VERIFY(!w.logged_out);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTest::mouseClick(save_button(window), Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kBeaSignedInForTest);
        prompter.button_answers.enqueue(QMessageBox::Ok);
        w.action_logout->trigger();
        QVERIFY(w.logged_out);

        // The teacher signs in through the login frame; the form blocks the main window again, and saves.
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_COMPARE(QApplication::activeModalWidget(), window.data());
        QCOMPARE(name_field(window)->text(), typed);
        QTest::mouseClick(save_button(window), Qt::LeftButton);
        QTRY_COMPARE(stored_name(server, code), typed.toLatin1());
        QTRY_VERIFY(window.isNull());
    }

    // What is changed in the answer-key or the people editor survives the server going down, a cell
    // still being typed into too: the editor steps behind the login frame and is named, Exit counts it,
    // Save says to sign in first and, while another teacher is signed in here, whose list it is. Once its
    // own teacher has signed in again the editor blocks the main window again, and one press of Save
    // keeps the change; Save never asks to check the connection meanwhile.
    void an_editor_keeps_its_change_until_the_teacher_signs_in_again_data() {
        QTest::addColumn<bool>("people"); // the people editor, else the answer-key editor
        QTest::addColumn<bool>("typing"); // the cell's editor still open with the change
        QTest::newRow("answer keys") << false << false;
        QTest::newRow("answer keys, cell being typed into") << false << true;
        QTest::newRow("people") << true << false;
        QTest::newRow("people, cell being typed into") << true << true;
    }
    void an_editor_keeps_its_change_until_the_teacher_signs_in_again() {
        QFETCH(bool, people);
        QFETCH(bool, typing);
        const QString changed = people ? QStringLiteral("Eve") : QStringLiteral("D");
        LiveServer server;
        QVERIFY(start_with_keys_and_people(server));
        QVERIFY(server.add_user("bea", "other"));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        scorvo_test::ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QPointer<QWidget> editor;
        QTableWidget* table = nullptr;
        QPushButton* save = nullptr;
        if (people) {
            w.show_set_names_form();
            QTRY_VERIFY((editor = shown_window<set_names>()) != nullptr);
            table = qobject_cast<set_names*>(editor)->table_data;
            save = qobject_cast<set_names*>(editor)->pushButton_do;
        } else {
            w.show_set_permutations_form();
            QTRY_VERIFY((editor = shown_window<set_permutations>()) != nullptr);
            table = qobject_cast<set_permutations*>(editor)->table_answers;
            save = qobject_cast<set_permutations*>(editor)->pushButton_do;
        }
        QTRY_COMPARE(table->rowCount(), 1);
        const int column = people ? kPeopleName : 2;
        if (typing) {
            table->setCurrentCell(0, column);
            table->editItem(table->item(0, column));
            auto* cell_editor =
                qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(0, column)));
            QVERIFY(cell_editor);
            cell_editor->setText(changed);
        } else {
            table->item(0, column)->setText(changed);
        }
        QCOMPARE(QApplication::activeModalWidget(), editor.data());

        prompter.messages.clear();
        server.stop();
        QTRY_VERIFY(w.logged_out);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(),
                 kLinkLost + QStringLiteral("\n\n") + (people ? kPeopleKept : kKeysKept));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w.frame_login->isVisible());
        prompter.button_answers.enqueue(QMessageBox::Cancel);
        w.action_exit->trigger();
        QCOMPARE(prompter.last_text(), kExitDroppingOneWindow);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), people ? kSignInForPeople : kSignInForKeys);

        // Another teacher signs in here meanwhile: the editor stays beside the window and does not save
        // under that name.
        QVERIFY(server.restart());
        session.type_login(server.port(), "bea", "other");
        QTRY_VERIFY(!w.logged_out);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), people ? kBeaSignedInForPeople : kBeaSignedInForKeys);
        prompter.button_answers.enqueue(QMessageBox::Ok);
        w.action_logout->trigger();
        QVERIFY(w.logged_out);

        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_COMPARE(QApplication::activeModalWidget(), editor.data());
        QCOMPARE(table->item(0, column)->text(), changed);
        for (const scorvo_test::ShownMessage& shown : prompter.messages)
            QVERIFY2(!shown.text.contains(QStringLiteral("check the connection")), qPrintable(shown.text));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        if (people) {
            const std::optional<PayloadRows> kept = server.people_of("ana", "1111");
            QVERIFY(kept && kept->size() == 1);
            QCOMPARE(kept->at(0).value(0), QByteArray("Eve"));
        } else {
            QCOMPARE(server.answer_keys_of("ana", "1111"),
                     split_rows("1+++01+++D" + kTwentyAnswers.mid(1), 3));
        }
    }

    // A form or editor in which nothing was changed holds nothing the server lacks: it closes with the
    // lost link, the box does not speak of it, and Exit warns of nothing. One whose change was undone
    // after the link went is not counted either.
    void a_window_holding_no_change_is_not_kept_nor_counted_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("undone"); // changed, then put back once the link is lost
        QTest::newRow("new exam, nothing typed") << "checkBox_temp_basic" << false;
        QTest::newRow("new survey, nothing typed") << "checkBox_temp_kvd" << false;
        QTest::newRow("stored exam, nothing changed") << "edit" << false;
        QTest::newRow("answer keys, nothing changed") << "keys" << false;
        QTest::newRow("people, nothing changed") << "people" << false;
        QTest::newRow("new exam, typing undone") << "checkBox_temp_basic" << true;
        QTest::newRow("people, change undone") << "people" << true;
    }
    void a_window_holding_no_change_is_not_kept_nor_counted() {
        QFETCH(QString, window);
        QFETCH(bool, undone);
        LiveServer server;
        QVERIFY(start_with_keys_and_people(server));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        scorvo_test::ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));

        QPointer<QWidget> opened;
        QLineEdit* typed_into = nullptr;
        QTableWidgetItem* cell = nullptr;
        if (window == QLatin1String("edit")) {
            w.action_edit->trigger();
            opened = shown_window<myQtApp>();
        } else if (window == QLatin1String("keys")) {
            w.show_set_permutations_form();
            QTRY_VERIFY((opened = shown_window<set_permutations>()) != nullptr);
            QTRY_COMPARE(qobject_cast<set_permutations*>(opened)->table_answers->rowCount(), 1);
        } else if (window == QLatin1String("people")) {
            w.show_set_names_form();
            QTRY_VERIFY((opened = shown_window<set_names>()) != nullptr);
            QTRY_COMPARE(qobject_cast<set_names*>(opened)->table_data->rowCount(), 1);
            cell = qobject_cast<set_names*>(opened)->table_data->item(0, kPeopleName);
        } else {
            opened = open_new_form(w, window.toLatin1().constData());
            typed_into = name_field(opened);
        }
        QVERIFY(opened);
        QCOMPARE(QApplication::activeModalWidget(), opened.data());
        if (undone && typed_into)
            QTest::keyClicks(typed_into, QStringLiteral("Physics"));
        if (undone && cell)
            cell->setText(QStringLiteral("Eve"));

        prompter.messages.clear();
        server.stop();
        QTRY_VERIFY(w.logged_out);
        QCOMPARE(prompter.messages.size(), 1);
        if (undone) {
            QVERIFY(opened && opened->isVisible());
            if (typed_into)
                typed_into->clear();
            if (cell)
                cell->setText(QStringLiteral("Eva"));
        } else {
            QCOMPARE(prompter.last_text(), kLinkLost);
            QTRY_VERIFY(opened.isNull());
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w.frame_login->isVisible());
        prompter.button_answers.enqueue(QMessageBox::Cancel);
        w.action_exit->trigger();
        QCOMPARE(prompter.last_text(), kExit);
    }
};

SCORVO_TEST_CLASS(TestMainWindowLostLink)
#include "test_main_window_lost_link.moc"
