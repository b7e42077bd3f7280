// The correction panel of the main window: its folders, the runs it starts on copies of the current
// test's record, keys and people, and opening a result file of the test in the results window.

#include "app/correction_folders.h"
#include "app/program/window_openers_setup.h"
#include "app/server_protocol.h"
#include "app/test_folder_identity.h"
#include "app/test_folders.h"
#include "correction_fixture.h"
#include "file_modes.h"
#include "forms/ui/exam_form.h"
#include "model/save_file.h"
#include "named_pipes.h"
#include "results/run_placing.h"
#include "run_fixtures.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWindow>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace {

// The question before a re-grade into a folder that holds the test's results.
const QString kRegradeQuestion = QStringLiteral(
    "The results folder already holds the results of this test. Correcting again replaces them, "
    "and the pictures, box files and identity files of their sheets go with them.");

// Runs an action when its window closes: the moment a form that sends and closes has sent.
class OnClose : public QObject {
public:
    OnClose(QWidget* window, std::function<void()> action) : action_(std::move(action)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && action_)
            std::exchange(action_, nullptr)();
        return false;
    }

private:
    std::function<void()> action_;
};

using scorvo_test::RecordingResultsOpener;
using scorvo_test::ScriptedPeer;
using scorvo_test::ScriptedPrompter;
using scorvo_test::SessionFixture;
using scorvo_test::shown_windows;

const QString kResultName = QStringLiteral("1111_scorvo_result_global.qz");

QString rect_text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}
const QByteArray kTwentyAnswers = "A;B;C;D;A;B;C;D;A;B;C;D;A;B;C;D;A;B;C;D";

// A survey of three questions and two subjects, the second subject "été" as the server keeps it.
const QByteArray kSurveyFields =
    "2345;;;3;;;2;;;1;;;0;;;0;;;0;;;Opinion;;;2;;;4;;;ID;;;CoDe;;;GRouP;;;Title;;;"
    "Answer;;; ;;;Nom;;;Ape;;;Fec;;;0;;;Q1;;;Q2;;;Q3;;;Math;;;\xe9t\xe9";

// Replies to the answer-key and people requests the window sent last, once both have arrived.
void answer_lists(ScriptedPeer& peer, const QByteArray& keys, const QByteArray& people) {
    QVERIFY(peer.wait_for("ANS:ana---1111\n\r"));
    QVERIFY(peer.wait_for("NAM:ana---1111\n\r"));
    peer.received.clear();
    peer.send("USER_EX_ANS:" + keys);
    peer.send("USER_EX_NAM:" + people);
}

// A filled exam sheet of the window's current test, scanned into folder.
bool scan_exam_sheet(VentanaPrincipal& w, const QString& folder) {
    runs_test::ExamMarks marks;
    marks.printed_code = 1111;
    marks.id = QStringLiteral("31415926");
    marks.code = QStringLiteral("2");
    marks.group = QStringLiteral("01");
    marks.answers = QStringList{"A", "B", "C", "D", "", "A"};
    return QDir().mkpath(folder) &&
           runs_test::write_scan(runs_test::filled_exam_page(w.current_test.sheet.exam, marks),
                                 folder + QStringLiteral("/sheet.png"), runs_test::ordinary_scan(3));
}

// Fills the two folder fields as the choosers would.
void fill_folders(VentanaPrincipal& w, const QString& scans, const QString& results) {
    QVERIFY(QDir().mkpath(scans));
    QVERIFY(QDir().mkpath(results));
    w.lineEdit->setText(scans + QLatin1Char('/'));
    w.lineEdit_2->setText(results + QLatin1Char('/'));
}

// Signed in with the test 1111 "Algebra", the correction window open on the folders "scans" (one
// filled sheet in it) and "out", as the choosers fill them.
bool open_correction_of_one_sheet(SessionFixture& session, ScriptedPeer& peer) {
    VentanaPrincipal& w = session.window();
    if (!sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")))
        return false;
    w.action_correct->trigger();
    const QString scans = session.folder.path(QStringLiteral("scans"));
    const QString results = session.folder.path(QStringLiteral("out"));
    if (!QDir().mkpath(results))
        return false;
    w.lineEdit->setText(scans + QLatin1Char('/'));
    w.lineEdit_2->setText(results + QLatin1Char('/'));
    return scan_exam_sheet(w, scans);
}

const QString kLinkLost =
    QStringLiteral("The connection with the server has been lost. Please try to connect it again.");

int index_of_text(const ScriptedPrompter& prompter, const QString& text) {
    for (int k = 0; k < prompter.messages.size(); ++k)
        if (prompter.messages[k].text == text)
            return k;
    return -1;
}

// New → the standard model → Next: the new exam's form, or null.
QPointer<myQtApp> open_new_exam_form(VentanaPrincipal& w) {
    install_window_openers();
    w.action_new->trigger();
    QWidget* chooser = nullptr;
    const auto shown_chooser = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->objectName() == QLatin1String("myQtAppDLG_encuesta"))
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
    QPointer<myQtApp> form;
    if (!QTest::qWaitFor([&] { return (chooser = shown_chooser()) != nullptr; }))
        return form;
    QTest::mouseClick(chooser->findChild<QCheckBox*>("checkBox_temp_basic"), Qt::LeftButton);
    QTest::mouseClick(chooser->findChild<QPushButton*>("pushButton_next"), Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return (form = shown_windows<myQtApp>().value(0)) != nullptr; });
    return form;
}

// Fills the new exam's form: this code and name, 20 questions of 4 answers, with code and group (so
// that only the folders' boxes are shown once it is saved); then Save.
void save_exam_form(myQtApp& form, int code, const QString& name) {
    form.spinBox_code->setValue(code);
    QTest::keyClicks(form.lineEdit_name, name);
    form.spinBox1->setValue(20);
    form.spinBox2->setValue(4);
    form.checkBox_2->setChecked(true);
    QTest::mouseClick(form.pushButton_do, Qt::LeftButton);
}

// A new exam of this name with the code the form proposes, 1111; true once the list names it as the
// current test.
bool save_new_exam(VentanaPrincipal& w, const QString& name) {
    QPointer<myQtApp> form = open_new_exam_form(w);
    if (!form || form->spinBox_code->value() != 1111)
        return false;
    save_exam_form(*form, 1111, name);
    const bool listed =
        QTest::qWaitFor([&] { return w.current_test.code == QStringLiteral("1111") && w.exam_name == name; });
    set_exam_form_opener({});
    set_new_test_chooser_opener({});
    // The new test's sheet, shown once it is saved: the user looks and closes it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits("ImageViewer"))
            widget->close();
    return listed;
}

// The server holds Maths (1111) and Geometry (1112) for ana, who signs in.
bool sign_in_with_maths_and_geometry(scorvo_test::LiveServer& server, SessionFixture& session) {
    return scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Maths"),
                                                  scorvo_test::exam_fields("1112", "Geometry")}) &&
           session.sign_in(server.port(), "ana", "secret");
}

// Maths (1111), listed first, was made here with its folders, and a grading day left a scan of this
// name and a result file in them; the teacher deletes it. With renaming_to, its folder records a rename
// to that name whose answer was lost. True once the server and the list have it no more.
bool delete_graded_maths(SessionFixture& session, scorvo_test::LiveServer& server, const QString& scan,
                         const QString& renaming_to = QString()) {
    const QString folder = QStringLiteral("user/my_tests/ana/1111_Maths");
    VentanaPrincipal& w = session.window();
    if (!create_test_folders("ana", "1111", "Maths").isEmpty() ||
        (!renaming_to.isEmpty() &&
         !write_test_folder_identity(folder, TestFolderIdentity{"1111", "Maths", renaming_to, false})) ||
        !session.folder.write(folder + "/scanned_tests/" + scan, "scan") ||
        !QDir().mkpath(folder + "/results/5_3_2026") ||
        !session.folder.write(folder + "/results/5_3_2026/" + kResultName, "result"))
        return false;
    const int tests = int(server.tests_of("ana").size());
    w.treeWidget->setCurrentItem(session.row_of("1111"));
    if (w.exam_name != QStringLiteral("Maths"))
        return false;
    session.prompter().button_answers.enqueue(QMessageBox::Ok);
    w.action_delete->trigger();
    return QTest::qWaitFor(
        [&] { return server.tests_of("ana").size() == tests - 1 && !session.row_of("1111"); });
}

// The files below the folder, by their paths inside it, sorted.
QStringList files_below(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(QDir(folder).absolutePath()).relativeFilePath(QFileInfo(it.next()).absoluteFilePath());
    files.sort();
    return files;
}

// Edit → the new name → Save; true once the list names the current test so.
bool rename_current_exam(VentanaPrincipal& w, const QString& name) {
    install_window_openers();
    w.action_edit->trigger();
    QPointer<myQtApp> form = shown_windows<myQtApp>().value(0);
    if (!form)
        return false;
    form->lineEdit_name->clear();
    QTest::keyClicks(form->lineEdit_name, name);
    QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
    const bool renamed = QTest::qWaitFor([&] { return w.exam_name == name; });
    set_exam_form_opener({});
    return renamed;
}

} // namespace

class TestMainWindowCorrection : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        scorvo_test::close_opened_windows();
        set_clock_hook({});
        set_results_window_opener({});
    }

    void opens_the_panel_and_chooses_its_folders() {
        set_clock_hook([] { return QDate(2014, 3, 5); });
        const scorvo_test::UsualUmask mask;
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Qu\xedmica")));
        QCOMPARE(w.exam_name, QStringLiteral("Qu\u00edmica"));
        QVERIFY(peer.wait_for("NAM:ana---1111\n\r"));
        peer.received.clear();

        QTest::mouseClick(w.pushButton_NEncuesta_correct, Qt::LeftButton);
        QVERIFY(!w.frame_2->isHidden());
        QVERIFY(w.frame_4->isHidden());
        QVERIFY(w.preview_area->isHidden());
        QVERIFY(!w.preview_active);
        QVERIFY(peer.wait_for("ANS:ana---1111\n\rNAM:ana---1111\n\r"));

        // The scans: a file chosen in a folder whose name holds a blank gives that folder.
        const QString test_folder = QStringLiteral("user/my_tests/ana/1111_Qu\u00edmica");
        QVERIFY(QDir().mkpath(QStringLiteral("my scans")));
        QVERIFY(session.folder.write(QStringLiteral("my scans/sheet 1.png"), "x"));
        prompter.file_answers.enqueue(session.folder.path(QStringLiteral("my scans/sheet 1.png")));
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton);
        QCOMPARE(w.lineEdit->text(), session.folder.path(QStringLiteral("my scans/")));
        QCOMPARE(prompter.file_dirs.last(), session.folder.path(test_folder + "/scanned_tests"));
        QVERIFY(session.folder.exists(test_folder + "/scanned_tests"));
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton); // cancelled
        QCOMPARE(prompter.file_dirs.last(), session.folder.path(QStringLiteral("my scans/")));
        QCOMPARE(w.lineEdit->text(), session.folder.path(QStringLiteral("my scans/")));

        // The results: today's folder is made even when the chooser is cancelled.
        const QString today = session.folder.path(test_folder + "/results/5_3_2014");
        QTest::mouseClick(w.pushButton_browse_2, Qt::LeftButton);
        QVERIFY(QFileInfo(today).isDir());
        QCOMPARE(prompter.file_dirs.last(), today);
        QVERIFY(w.lineEdit_2->text().isEmpty());
        prompter.file_answers.enqueue(today);
        QTest::mouseClick(w.pushButton_browse_2, Qt::LeftButton);
        QCOMPARE(w.lineEdit_2->text(), today + "/");
        QTest::mouseClick(w.pushButton_browse_2, Qt::LeftButton);
        QCOMPARE(prompter.file_dirs.last(), today + "/");
        QCOMPARE(w.lineEdit_2->text(), today + "/");
        // The folders the program made are readable by their owner only.
        for (const QString& folder :
             {QStringLiteral("user/my_tests/ana"), test_folder, test_folder + "/scanned_tests",
              test_folder + "/results", test_folder + "/results/5_3_2014"})
            QCOMPARE(scorvo_test::file_mode(folder), 0700);
        QCOMPARE(prompter.file_captions,
                 (QStringList{"Choose a file inside to select the folder",
                              "Choose a file inside to select the folder", "Choose a folder to open",
                              "Choose a folder to open", "Choose a folder to open"}));
        QVERIFY(prompter.messages.isEmpty());

        // Back and Correct again: the two folders are still there.
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);
        QVERIFY(w.frame_2->isHidden());
        QVERIFY(w.preview_active);
        QTest::mouseClick(w.pushButton_NEncuesta_correct, Qt::LeftButton);
        QVERIFY(!w.frame_2->isHidden());
        QCOMPARE(w.lineEdit->text(), session.folder.path(QStringLiteral("my scans/")));
        QCOMPARE(w.lineEdit_2->text(), today + "/");
    }

    // The tree of tests shows each test's whole date, without scrolling sideways.
    void the_date_column_shows_the_whole_date() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTreeWidgetItem* row = session.row_of("1111");
        QVERIFY(row);
        QTRY_VERIFY(!row->text(2).isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QTreeWidget* tree = w.treeWidget;
        // An item's text is elided when it is wider than its cell less the item's margins.
        const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        const int needed = tree->fontMetrics().horizontalAdvance(row->text(2)) + margins;
        QVERIFY(tree->columnWidth(2) >= needed);
        QVERIFY(tree->header()->sectionPosition(2) + needed <= tree->viewport()->width());
    }

    // The folder fields belong to the current test: another test, or signing out, empties them.
    void another_test_or_signing_out_empties_the_folders() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra"),
                                                       scorvo_test::exam_fields("2222", "Botany")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTreeWidgetItem* first = session.row_of("1111");
        QTreeWidgetItem* second = session.row_of("2222");
        QVERIFY(first && second);
        const auto click_row = [&](QTreeWidgetItem* row) {
            w.treeWidget->scrollToItem(row);
            QTest::mouseClick(w.treeWidget->viewport(), Qt::LeftButton, {},
                              w.treeWidget->visualItemRect(row).center());
        };
        click_row(first);
        QTRY_COMPARE(w.current_test.code, QStringLiteral("1111"));
        w.action_correct->trigger();
        fill_folders(w, session.folder.path("scans"), session.folder.path("results"));
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);
        click_row(first);
        QVERIFY(!w.lineEdit->text().isEmpty() && !w.lineEdit_2->text().isEmpty());
        click_row(second);
        QTRY_COMPARE(w.current_test.code, QStringLiteral("2222"));
        QVERIFY(w.lineEdit->text().isEmpty() && w.lineEdit_2->text().isEmpty());

        w.action_correct->trigger();
        fill_folders(w, session.folder.path("scans"), session.folder.path("results"));
        session.prompter().button_answers.enqueue(QMessageBox::Ok);
        w.action_logout->trigger();
        QVERIFY(w.logged_out);
        QVERIFY(w.lineEdit->text().isEmpty() && w.lineEdit_2->text().isEmpty());
    }

    void refuses_a_run_with_an_empty_field_data() {
        QTest::addColumn<bool>("scans");
        QTest::addColumn<bool>("results");
        QTest::newRow("no scans folder") << false << true;
        QTest::newRow("no results folder") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void refuses_a_run_with_an_empty_field() {
        QFETCH(bool, scans);
        QFETCH(bool, results);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        w.action_correct->trigger();
        fill_folders(w, session.folder.path(QStringLiteral("scans")),
                     session.folder.path(QStringLiteral("out")));
        if (!scans)
            w.lineEdit->clear();
        if (!results)
            w.lineEdit_2->clear();
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);
        ScriptedPrompter& prompter = session.prompter();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QCOMPARE(prompter.messages[0].title, QStringLiteral("Empty fields"));
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Please, fill all the fields!!"));
        QVERIFY(prompter.progress_labels.isEmpty());
        QVERIFY(!session.folder.exists(QStringLiteral("out/") + kResultName));
    }

    // The link goes down while the run reads: the run and its results window keep what it started with.
    void corrects_on_copies_that_a_lost_link_leaves_alone() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        answer_lists(peer, "1+++1+++" + kTwentyAnswers, "Old+++Key+++11111111+++1+++1++++++");
        QTRY_COMPARE(w.persons.size(), 1);
        w.action_correct->trigger();
        answer_lists(peer, "2+++1+++" + kTwentyAnswers, "Ann+++Lee+++31415926+++2+++1++++++");
        QTRY_VERIFY(!w.persons.isEmpty() && w.persons[0].name == QStringLiteral("Ann"));
        QCOMPARE(w.permutations.size(), 1);
        QCOMPARE(w.permutations[0].code, 2);

        const QString scans = session.folder.path(QStringLiteral("scans"));
        const QString results = session.folder.path(QStringLiteral("results"));
        QVERIFY(scan_exam_sheet(w, scans));
        fill_folders(w, scans, results);
        const QList<permutations_answers> keys = w.permutations;
        const QList<evaluated_person> people = w.persons;
        const exam_parameters exam = w.current_test.sheet.exam;
        RecordingResultsOpener opener;
        prompter.on_progress = [&] {
            peer.close();
            QVERIFY(QTest::qWaitFor([&] { return w.link_lost_in_run; }));
        };
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);

        QVERIFY(w.logged_out);
        QVERIFY(w.permutations.isEmpty());
        const int lost = index_of_text(prompter, kLinkLost);
        QVERIFY(lost >= 0);
        QVERIFY(index_of_text(prompter, QStringLiteral("Tests corrected!!!")) < lost);
        QCOMPARE(opener.requests.size(), 1);
        const CorrectionResultsRequest& request = opener.requests[0];
        QVERIFY(!request.is_survey);
        QCOMPARE(request.result_path, results + "/" + kResultName);
        QCOMPARE(request.parent, &w);
        QCOMPARE(request.answer_keys.size(), 1);
        QCOMPARE(request.answer_keys[0].code, keys[0].code);
        QCOMPARE(request.answer_keys[0].group, keys[0].group);
        QCOMPARE(request.answer_keys[0].answers, keys[0].answers);
        QCOMPARE(request.people.size(), 1);
        QCOMPARE(request.people[0].name, people[0].name);
        QCOMPARE(request.people[0].id, people[0].id);
        QCOMPARE(request.exam.QS_code_in, exam.QS_code_in);
        QCOMPARE(request.exam.QS_num_quest, exam.QS_num_quest);
        QCOMPARE(request.exam.QS_name, exam.QS_name);
        QCOMPARE(request.exam.QS_test_enunciado, exam.QS_test_enunciado);

        QVERIFY(session.folder.read(QStringLiteral("results/") + kResultName).contains("31415926"));
        QVERIFY(session.folder.exists(QStringLiteral("results/sheet.png_corrected.jpg")));
        QCOMPARE(shown_windows<correction_log>().size(), 1);
    }

    // The server goes down a quarter into a run of forty sheets while the teacher leaves the box of the
    // lost link open for three seconds: the run goes on to its end, and the box and the login frame
    // come after it.
    void a_lost_server_does_not_hold_a_run_up() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        w.action_correct->trigger();
        const QString scans = session.folder.path(QStringLiteral("scans"));
        const QString results = session.folder.path(QStringLiteral("results"));
        QVERIFY(scan_exam_sheet(w, scans));
        for (int k = 1; k <= 40; ++k)
            QVERIFY(QFile::copy(scans + QStringLiteral("/sheet.png"),
                                scans + QStringLiteral("/scan_%1.png").arg(k, 4, 10, QLatin1Char('0'))));
        QVERIFY(QFile::remove(scans + QStringLiteral("/sheet.png")));
        fill_folders(w, scans, results);
        RecordingResultsOpener opener;

        QElapsedTimer clock;
        qint64 run_ended_ms = -1;
        bool login_shown_in_run = false;
        prompter.on_progress_value = [&](int handled) {
            QCoreApplication::processEvents(); // as the progress dialog on the desktop does
            if (handled == 10)
                server.stop();
            login_shown_in_run = login_shown_in_run || w.logged_out;
        };
        prompter.on_message = [&](const scorvo_test::ShownMessage& shown) {
            if (shown.text == QStringLiteral("Tests corrected!!!"))
                run_ended_ms = clock.elapsed();
            else if (shown.text == kLinkLost)
                QTest::qWait(3000); // a modal box runs its own event loop while it is open
        };
        clock.start();
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);
        const qint64 total_ms = clock.elapsed();
        qInfo("run of 40 sheets ended after %lld ms; with the box, %lld ms", run_ended_ms, total_ms);

        QVERIFY(!login_shown_in_run);
        const int ended = index_of_text(prompter, QStringLiteral("Tests corrected!!!"));
        const int lost = index_of_text(prompter, kLinkLost);
        QVERIFY(ended >= 0);
        QVERIFY2(lost > ended, "the box of the lost link was shown inside the run");
        QVERIFY(run_ended_ms >= 0 && run_ended_ms < total_ms - 2500);
        QCOMPARE(prompter.progress_values.last(), 41); // every sheet, then the placing of the results
        QCOMPARE(opener.requests.size(), 1);
        int rows = 0;
        for (const QByteArray& line :
             session.folder.read(QStringLiteral("results/") + kResultName).split('\n'))
            rows += line.split(',').value(2).startsWith("scan_") ? 1 : 0;
        QCOMPARE(rows, 40);
        QVERIFY(w.logged_out);
        QVERIFY(w.frame_login->isVisible());
    }

    // The teacher renames a test whose scans wait in its folder: Correct → Browse opens them under the
    // new name; when a folder of the new name holds files already, the box says so and the old one stays.
    void a_renamed_test_keeps_its_scans_data() {
        QTest::addColumn<bool>("new_name_taken");
        QTest::newRow("moved") << false;
        QTest::newRow("new name taken") << true;
    }
    void a_renamed_test_keeps_its_scans() {
        QFETCH(bool, new_name_taken);
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        const QString old_folder = QStringLiteral("user/my_tests/ana/1111_Algebra");
        const QString new_folder = QStringLiteral("user/my_tests/ana/1111_Algebra II");
        QVERIFY(QDir().mkpath(old_folder + "/scanned_tests") &&
                QDir().mkpath(old_folder + "/results/5_3_2026"));
        QVERIFY(session.folder.write(old_folder + "/scanned_tests/scan_0001.jpg", "scan"));
        if (new_name_taken) {
            QVERIFY(QDir().mkpath(new_folder + "/scanned_tests"));
            QVERIFY(session.folder.write(new_folder + "/scanned_tests/other.jpg", "other"));
        }

        install_window_openers();
        w.action_edit->trigger();
        QPointer<myQtApp> form = shown_windows<myQtApp>().value(0);
        QVERIFY(form);
        form->lineEdit_name->clear();
        QTest::keyClicks(form->lineEdit_name, QStringLiteral("Algebra II"));
        prompter.messages.clear();
        QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
        QTRY_COMPARE(w.exam_name, QStringLiteral("Algebra II"));
        set_exam_form_opener({});

        QCOMPARE(prompter.messages.size(), 1);
        if (new_name_taken) {
            QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
            QCOMPARE(
                prompter.last_text(),
                QStringLiteral("A folder of the new test name exists already: %1. The scanned tests and "
                               "results of this test stay in %2.")
                    .arg(QFileInfo(new_folder).absoluteFilePath(), QFileInfo(old_folder).absoluteFilePath()));
            QVERIFY(QFileInfo::exists(old_folder + "/scanned_tests/scan_0001.jpg"));
            QVERIFY(!QFileInfo::exists(new_folder + "/scanned_tests/scan_0001.jpg"));
            return;
        }
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("The folder of this test, with its scanned tests and results, has moved to "
                                "follow its new name: ") +
                     QFileInfo(new_folder).absoluteFilePath());
        QVERIFY(!QFileInfo::exists(old_folder));
        QVERIFY(QFileInfo::exists(new_folder + "/results/5_3_2026"));

        w.action_correct->trigger();
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton);
        const QString browsed = prompter.file_dirs.last();
        QCOMPARE(browsed, QDir(new_folder + "/scanned_tests").absolutePath());
        QCOMPARE(QDir(browsed).entryList(QDir::Files), QStringList{"scan_0001.jpg"});
    }

    // The server keeps a rename whose answer never comes back (the link is cut as the line leaves):
    // without the answer the folder keeps its old name; after a restart the list names the test as the
    // server kept it, the folder follows, and Browse opens the scans.
    void a_rename_whose_answer_is_lost_keeps_its_scans() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        SessionFixture session;
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        const QString old_folder = QStringLiteral("user/my_tests/ana/1111_Algebra");
        const QString new_folder = QStringLiteral("user/my_tests/ana/1111_Algebra II");
        QVERIFY(QDir().mkpath(old_folder + "/scanned_tests") &&
                QDir().mkpath(old_folder + "/results/5_3_2026"));
        QVERIFY(session.folder.write(old_folder + "/scanned_tests/scan_0001.jpg", "scan"));

        install_window_openers();
        session.window().action_edit->trigger();
        QPointer<myQtApp> form = shown_windows<myQtApp>().value(0);
        QVERIFY(form);
        form->lineEdit_name->clear();
        QTest::keyClicks(form->lineEdit_name, QStringLiteral("Algebra II"));
        // The form reads the stored test again first, then sends the rename and closes: the link
        // goes right after the rename's line.
        OnClose cut_link(form, [&session] { session.window().conn->disconnect(); });
        QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(!form || !form->isVisible());
        set_exam_form_opener({});
        QTRY_VERIFY(scorvo_test::stored_test(server, "ana", "1111")->definition.contains(";;;Algebra II;;;"));
        QTRY_VERIFY(session.window().logged_out);
        QTest::qWait(100);
        QVERIFY2(QFileInfo::exists(old_folder + "/scanned_tests/scan_0001.jpg"),
                 "the folder moved on a rename the server never confirmed");
        QVERIFY(!QFileInfo::exists(new_folder));

        // The program ends and starts again.
        session.main.window.reset();
        session.main.window = std::make_unique<VentanaPrincipal>();
        VentanaPrincipal& w = session.window();
        prompter.messages.clear();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QCOMPARE(w.exam_name, QStringLiteral("Algebra II"));
        QVERIFY(!QFileInfo::exists(old_folder));
        QVERIFY(QFileInfo::exists(new_folder + "/results/5_3_2026"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Information);
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("The folder of the test \"Algebra II\" (code 1111) had an old name of the test: "
                           "it has been renamed, with its scanned tests and results, to ") +
                QFileInfo(new_folder).absoluteFilePath());

        w.action_correct->trigger();
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton);
        const QString browsed = prompter.file_dirs.last();
        QCOMPARE(browsed, QDir(new_folder + "/scanned_tests").absolutePath());
        QCOMPARE(QDir(browsed).entryList(QDir::Files), QStringList{"scan_0001.jpg"});
    }

    // A renamed test's folder moves once the server has confirmed the rename, never before: while the
    // answer is awaited, and when the server refuses the rename or the link goes first, it stays.
    // The second computer's edit form finds the test renamed from the first and reloads it: the main
    // window's list names the test as the server keeps it once the form is done, not at the next
    // sign-in, and the edited test stays current (the second of two, so that it is not the first row).
    void reload_in_the_form_renames_the_listed_test_data() {
        QTest::addColumn<bool>("save_after");
        QTest::newRow("then Back") << false;
        QTest::newRow("then Save") << true;
    }
    void reload_in_the_form_renames_the_listed_test() {
        QFETCH(bool, save_after);
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra"),
                                                       scorvo_test::exam_fields("1112", "Biology")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        w.treeWidget->setCurrentItem(session.row_of("1112"));
        QTRY_COMPARE(w.current_test.code, QStringLiteral("1112"));

        install_window_openers();
        w.action_edit->trigger();
        QPointer<myQtApp> form = shown_windows<myQtApp>().value(0);
        set_exam_form_opener({});
        QVERIFY(form);

        scorvo_test::SignedInClient other;
        QVERIFY(other.sign_in(server.port(), QStringLiteral("ana"), QStringLiteral("secret")));
        exam_parameters renamed = w.exam_parameters;
        renamed.QS_name = QStringLiteral("Biology II");
        other.connection.send(exam_definition_request(QStringLiteral("ana"), renamed, true));
        QVERIFY(other.next(kCmdUserExams).contains(QStringLiteral(";;;Biology;;;")));
        QVERIFY(other.next(kCmdUserExams).contains(QStringLiteral(";;;Biology II;;;")));

        prompter.messages.clear();
        prompter.button_choices << QStringLiteral("Reload");
        QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
        QTRY_COMPARE(form->lineEdit_name->text(), QStringLiteral("Biology II"));
        QVERIFY(form->isVisible());
        QTest::mouseClick(save_after ? form->pushButton_do : form->Button_cancel, Qt::LeftButton);
        QTRY_VERIFY(form.isNull());

        QTRY_COMPARE(session.row_of("1112") ? session.row_of("1112")->text(0) : QString(),
                     QStringLiteral("Biology II"));
        QTRY_COMPARE(w.exam_name, QStringLiteral("Biology II"));
        QCOMPARE(w.current_test.code, QStringLiteral("1112"));
        QTest::qWait(100);
        QCOMPARE(w.current_test.code, QStringLiteral("1112"));
        QCOMPARE(prompter.messages.size(), 1);
    }

    void a_rename_moves_the_folder_once_confirmed_data() {
        QTest::addColumn<QByteArray>("answer"); // a notice, or nothing when the link goes instead
        QTest::addColumn<bool>("moved");
        QTest::newRow("confirmed") << QByteArray("VALIDATION:") << true;
        QTest::newRow("refused") << QByteArray(
                                        "VALIDATION:Test not saved: there is no test with the code 1111.")
                                 << false;
        QTest::newRow("link lost") << QByteArray() << false;
    }
    void a_rename_moves_the_folder_once_confirmed() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, moved);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        // The selected test's keys and people, asked for at sign-in.
        QVERIFY(peer.wait_for("NAM:ana---1111\n\r"));
        QTest::qWait(200);
        for (int asked = peer.received.count("NAM:ana---1111\n\r"); asked > 0; --asked) {
            peer.send("USER_EX_ANS:NULL");
            peer.send("USER_EX_NAM:NULL");
        }
        const QString old_folder = QStringLiteral("user/my_tests/ana/1111_Algebra");
        const QString new_folder = QStringLiteral("user/my_tests/ana/1111_Algebra II");
        QVERIFY(QDir().mkpath(old_folder + "/scanned_tests"));
        QVERIFY(session.folder.write(old_folder + "/scanned_tests/scan_0001.jpg", "scan"));

        install_window_openers();
        w.action_edit->trigger();
        QPointer<myQtApp> form = shown_windows<myQtApp>().value(0);
        QVERIFY(form);
        form->lineEdit_name->clear();
        QTest::keyClicks(form->lineEdit_name, QStringLiteral("Algebra II"));
        prompter.messages.clear();
        QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
        set_exam_form_opener({});
        // The form reads the stored test again before it replaces it: the server refuses the empty
        // definition and answers with the list, which still holds the test as the form opened it.
        QVERIFY(peer.wait_for("CEN:ana---\n\r"));
        peer.send("VALIDATION:Test not saved.");
        peer.send("USER_EXAMS:" + scorvo_test::exam_fields("1111", "Algebra"));
        peer.send("USER_EX_DATE:6/3/2026");
        QVERIFY2(peer.wait_for("CEN:ana---1111;;;"), peer.received.constData());
        QTest::qWait(200);
        QVERIFY2(QFileInfo::exists(old_folder + "/scanned_tests/scan_0001.jpg"),
                 "the folder moved before the server confirmed the rename");
        QVERIFY(!QFileInfo::exists(new_folder));

        if (answer.isEmpty()) {
            peer.close();
            QTRY_VERIFY(w.logged_out);
        } else {
            peer.send(answer);
        }
        if (moved) {
            QTRY_VERIFY(QFileInfo::exists(new_folder + "/scanned_tests/scan_0001.jpg"));
            QVERIFY(!QFileInfo::exists(old_folder));
            QCOMPARE(
                prompter.last_text(),
                QStringLiteral("The folder of this test, with its scanned tests and results, has moved to "
                               "follow its new name: ") +
                    QFileInfo(new_folder).absoluteFilePath());
            return;
        }
        if (!answer.isEmpty())
            QTRY_COMPARE(w.lineEdit_advertise->text(),
                         QString::fromLatin1(answer.mid(answer.indexOf(':') + 1)));
        QTest::qWait(200);
        QVERIFY(QFileInfo::exists(old_folder + "/scanned_tests/scan_0001.jpg"));
        QVERIFY(!QFileInfo::exists(new_folder));
        QVERIFY(prompter.messages.isEmpty() || !prompter.last_text().contains(QStringLiteral("has moved")));
        // A refused rename is forgotten; one whose answer was lost stays noted, for the next list.
        const std::optional<TestFolderIdentity> identity = read_test_folder_identity(old_folder);
        QVERIFY(identity);
        QCOMPARE(identity->name, QStringLiteral("Algebra"));
        QCOMPARE(identity->renaming_to, answer.isEmpty() ? QStringLiteral("Algebra II") : QString());
    }

    // A code that is not digits names no folder: the list lets none through, and should one become
    // current all the same, the choosers and the result file command refuse it with a word, open no
    // dialog and make nothing.
    void a_code_that_is_no_test_code_names_no_folder() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        QVERIFY(w.has_current_test());
        w.current_test.code = QStringLiteral("../1111");
        const QStringList before =
            QDir(".").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        const QString refused = QStringLiteral("The test code \"../1111\" cannot name a folder: a test code "
                                               "holds digits only.");

        w.action_correct->trigger();
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton);
        QTest::mouseClick(w.pushButton_browse_2, Qt::LeftButton);
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);
        prompter.button_choices.enqueue(QStringLiteral("Select file"));
        w.action_open->trigger();
        QCOMPARE(prompter.file_dirs, QStringList());
        QStringList warnings;
        for (const auto& message : prompter.messages)
            if (message.icon == prompts::Icon::Warning)
                warnings << message.text;
        QCOMPARE(warnings, (QStringList{refused, refused, refused}));
        QCOMPARE(w.lineEdit->text(), QString());
        QCOMPARE(w.lineEdit_2->text(), QString());
        QCOMPARE(QDir(".").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/1111_Algebra")));
    }

    // A deleted test leaves its folder, with its scans and results, behind. The next new test gets its
    // code, and its own folder: the deleted test's stays as it is, or is set aside when the new test
    // has its very name, and the user is told where it is. Browse offers the new test's folder, and
    // neither that list nor the next start takes the deleted test's folder for the new test's.
    void a_deleted_tests_folder_is_never_a_new_tests_data() {
        QTest::addColumn<QString>("new_name");
        QTest::addColumn<QString>("deleted_folder"); // where the deleted test's files are afterwards
        QTest::newRow("another name") << QStringLiteral("Physics") << QStringLiteral("1111_Maths");
        QTest::newRow("the same name") << QStringLiteral("Maths") << QStringLiteral("deleted_1111_Maths");
    }
    void a_deleted_tests_folder_is_never_a_new_tests() {
        QFETCH(QString, new_name);
        QFETCH(QString, deleted_folder);
        scorvo_test::LiveServer server;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_with_maths_and_geometry(server, session));
        const QString user_folder = QStringLiteral("user/my_tests/ana/");
        QVERIFY(delete_graded_maths(session, server, "scan_0001.jpg"));

        prompter.messages.clear();
        QVERIFY(save_new_exam(w, new_name));

        const QString new_folder = user_folder + "1111_" + new_name;
        QStringList texts;
        for (const auto& message : prompter.messages) {
            QCOMPARE(message.icon, prompts::Icon::Information);
            texts << message.text;
        }
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Scanned tests or results of a deleted test that had the "
                                             "code 1111 are in %1. They stay there, apart from this "
                                             "new test.")
                                  .arg(QFileInfo(user_folder + deleted_folder).absoluteFilePath()),
                              QStringLiteral("You can put your scanned test in the following folder: ") +
                                  QFileInfo(new_folder + "/scanned_tests").absoluteFilePath()}));
        const QStringList deleted_files{"results/5_3_2026/" + kResultName, "scanned_tests/scan_0001.jpg"};
        QCOMPARE(files_below(user_folder + deleted_folder), deleted_files);
        QCOMPARE(files_below(new_folder), QStringList());

        w.action_correct->trigger();
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton);
        QCOMPARE(prompter.file_dirs.last(), QDir(new_folder + "/scanned_tests").absolutePath());
        QCOMPARE(QDir(prompter.file_dirs.last()).entryList(QDir::Files), QStringList());
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);

        // The program ends and starts again: its list leaves both folders as they are, and says nothing.
        session.main.window.reset();
        session.main.window = std::make_unique<VentanaPrincipal>();
        prompter.messages.clear();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_VERIFY(session.row_of("1111"));
        session.window().treeWidget->setCurrentItem(session.row_of("1111"));
        QCOMPARE(session.window().exam_name, new_name);
        QCOMPARE(prompter.messages.size(), 0);
        QCOMPARE(files_below(user_folder + deleted_folder), deleted_files);
        QCOMPARE(files_below(new_folder), QStringList());
    }

    // Delete, OK: once the server has deleted the test, the box says that its scans and results are kept,
    // and where; they stay in its folder, which is marked as a deleted test's and moved nowhere, also
    // when the list the server sends back is empty.
    void deleting_a_test_says_where_its_files_are_kept_data() {
        QTest::addColumn<bool>("only_test");
        QTest::newRow("the only test") << true;
        QTest::newRow("one of two tests") << false;
    }
    void deleting_a_test_says_where_its_files_are_kept() {
        QFETCH(bool, only_test);
        scorvo_test::LiveServer server;
        SessionFixture session;
        ScriptedPrompter& prompter = session.prompter();
        QList<QByteArray> exams{scorvo_test::exam_fields("1111", "Maths")};
        if (!only_test)
            exams << scorvo_test::exam_fields("1112", "Geometry");
        QVERIFY(scorvo_test::start_with_exams(server, exams));
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        const QString folder = QStringLiteral("user/my_tests/ana/1111_Maths");
        prompter.messages.clear();
        QVERIFY(delete_graded_maths(session, server, "scan_0001.jpg"));
        QTRY_COMPARE(prompter.messages.size(), 2); // the confirmation, then what became of the folder
        QCOMPARE(prompter.messages[1].icon, prompts::Icon::Information);
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("The test \"Maths\" (code 1111) has been deleted. Its scanned tests and "
                                "results are kept in %1.")
                     .arg(QFileInfo(folder).absoluteFilePath()));
        QCOMPARE(files_below(folder),
                 (QStringList{"results/5_3_2026/" + kResultName, "scanned_tests/scan_0001.jpg"}));
        QVERIFY(is_deleted_test_folder(folder));
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/ana/deleted_1111_Maths")));
        QTest::qWait(200);
        QCOMPARE(prompter.messages.size(), 2);
    }

    // The folders are marked before the deletion is sent. A program ended before the server's answer
    // leaves them marked: a new test of the code and the name, listed later, does not take them. A
    // deletion the server refuses takes the marks back: the folder's record is as it was.
    void a_deletion_marks_the_folders_before_it_is_sent_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("record"); // the folder has a record (none: made by an earlier version)
        QTest::newRow("the program ends before the answer") << "ended" << true;
        QTest::newRow("refused") << "refused" << true;
        QTest::newRow("refused, a folder without a record") << "refused" << false;
    }
    void a_deletion_marks_the_folders_before_it_is_sent() {
        QFETCH(QString, end);
        QFETCH(bool, record);
        scorvo_test::LiveServer server;
        SessionFixture session;
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_with_maths_and_geometry(server, session));
        const QString user_folder = QStringLiteral("user/my_tests/ana/");
        const QString folder = user_folder + "1111_Maths";
        QCOMPARE(create_test_folders("ana", "1111", "Maths"), QStringList());
        QVERIFY(session.folder.write(folder + "/scanned_tests/scan_0001.jpg", "scan"));
        if (!record)
            QVERIFY(remove_test_folder_identity(folder));
        const std::optional<TestFolderIdentity> before = read_test_folder_identity(folder);
        QCOMPARE(bool(before), record);
        session.window().treeWidget->setCurrentItem(session.row_of("1111"));
        QCOMPARE(session.window().exam_name, QStringLiteral("Maths"));
        // Refused: the test is gone from the server already.
        if (end == "refused")
            QVERIFY(server.store().delete_test(scorvo_test::stored_test(server, "ana", "1111")->id));

        prompter.button_answers.enqueue(QMessageBox::Ok);
        session.window().action_delete->trigger();
        QVERIFY(is_deleted_test_folder(folder)); // before any answer could come

        if (end == "refused") {
            QTRY_VERIFY(!is_deleted_test_folder(folder));
            const std::optional<TestFolderIdentity> after = read_test_folder_identity(folder);
            QCOMPARE(bool(after), record);
            if (record) {
                QCOMPARE(after->code, before->code);
                QCOMPARE(after->name, before->name);
                QCOMPARE(after->renaming_to, before->renaming_to);
            }
            QCOMPARE(files_below(folder), QStringList{"scanned_tests/scan_0001.jpg"});
            return;
        }
        // The program ends before the answer; the server deletes the test, and a new test of its code and
        // name is made elsewhere.
        session.main.window.reset();
        QTest::qWait(300); // whatever of the request left the program reaches the server
        if (const std::optional<StoredTest> maths = scorvo_test::stored_test(server, "ana", "1111"))
            QVERIFY(server.store().delete_test(maths->id));
        QVERIFY(scorvo_test::add_exam(server, "ana", scorvo_test::exam_fields("1111", "Maths")));
        session.main.window = std::make_unique<VentanaPrincipal>();
        prompter.messages.clear();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_VERIFY(session.row_of("1111"));
        QCOMPARE(files_below(user_folder + "deleted_1111_Maths"), QStringList{"scanned_tests/scan_0001.jpg"});
        QCOMPARE(files_below(folder), QStringList());
    }

    // Maths is deleted here with its scans; a new test of its code is then made on another computer,
    // with Maths's very name, or with the name Maths's folder records a rename to whose answer was lost.
    // At the next list here the new test does not take the deleted test's folder: under the same name
    // the folder is set aside and the user told, under the other it stays as it is; Browse offers the
    // new test's own folder, empty.
    void a_test_deleted_here_leaves_its_folder_to_no_test_made_elsewhere_data() {
        QTest::addColumn<QString>("renaming_to"); // the rename Maths's folder records, lost
        QTest::addColumn<QString>("new_name");
        QTest::addColumn<QString>("deleted_folder"); // where the deleted test's files are afterwards
        QTest::newRow("the same name")
            << QString() << QStringLiteral("Maths") << QStringLiteral("deleted_1111_Maths");
        QTest::newRow("the name of a lost rename")
            << QStringLiteral("Algebra") << QStringLiteral("Algebra") << QStringLiteral("1111_Maths");
    }
    void a_test_deleted_here_leaves_its_folder_to_no_test_made_elsewhere() {
        QFETCH(QString, renaming_to);
        QFETCH(QString, new_name);
        QFETCH(QString, deleted_folder);
        scorvo_test::LiveServer server;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_with_maths_and_geometry(server, session));
        const QString user_folder = QStringLiteral("user/my_tests/ana/");
        QVERIFY(delete_graded_maths(session, server, "scan_0001.jpg", renaming_to));
        QTRY_VERIFY(is_deleted_test_folder(user_folder + "1111_Maths"));

        QVERIFY(scorvo_test::add_exam(server, "ana", scorvo_test::exam_fields("1111", new_name.toLatin1())));
        prompter.button_answers.enqueue(QMessageBox::Ok);
        w.action_logout->trigger();
        QTRY_VERIFY(w.logged_out);
        prompter.messages.clear();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QTRY_VERIFY(session.row_of("1111"));
        w.treeWidget->setCurrentItem(session.row_of("1111"));
        QCOMPARE(w.exam_name, new_name);

        const QStringList deleted_files{"results/5_3_2026/" + kResultName, "scanned_tests/scan_0001.jpg"};
        QCOMPARE(files_below(user_folder + deleted_folder), deleted_files);
        QVERIFY(is_deleted_test_folder(user_folder + deleted_folder));
        if (deleted_folder.startsWith(QLatin1String("deleted_"))) {
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(prompter.messages[0].icon, prompts::Icon::Information);
            QCOMPARE(
                prompter.last_text(),
                QStringLiteral("Scanned tests or results of a deleted test that had the code 1111 were in "
                               "the folder of the test \"%1\": they have been moved to %2, apart from it.")
                    .arg(new_name, QFileInfo(user_folder + deleted_folder).absoluteFilePath()));
        } else {
            QCOMPARE(prompter.messages.size(), 0);
        }

        w.action_correct->trigger();
        QTest::mouseClick(w.pushButton_browse, Qt::LeftButton);
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);
        QCOMPARE(prompter.file_dirs.last(),
                 QDir(user_folder + "1111_" + new_name + "/scanned_tests").absolutePath());
        QCOMPARE(QDir(prompter.file_dirs.last()).entryList(QDir::Files), QStringList());
    }

    // The teacher renames a test while the server is down: its form stays open with the new name, one
    // box says that the link was lost and that the test has not been renamed, and the folder keeps its
    // name.
    void a_rename_while_the_server_is_down_is_told_once_data() {
        QTest::addColumn<bool>("save_pressed"); // as the server goes, before the program has noticed
        QTest::newRow("the server gone first") << false;
        QTest::newRow("Save pressed as the server goes") << true;
    }
    void a_rename_while_the_server_is_down_is_told_once() {
        QFETCH(bool, save_pressed);
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        const QString folder = QStringLiteral("user/my_tests/ana/1111_Algebra");
        QCOMPARE(create_test_folders("ana", "1111", "Algebra"), QStringList());
        QVERIFY(session.folder.write(folder + "/scanned_tests/scan_0001.jpg", "scan"));

        install_window_openers();
        w.action_edit->trigger();
        QPointer<myQtApp> form = shown_windows<myQtApp>().value(0);
        QVERIFY(form);
        form->lineEdit_name->clear();
        QTest::keyClicks(form->lineEdit_name, QStringLiteral("Algebra II"));
        prompter.messages.clear();
        server.stop();
        if (save_pressed)
            QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(w.logged_out);
        set_exam_form_opener({});
        QTest::qWait(200);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(),
                 kLinkLost +
                     QStringLiteral("\n\nThe test \"Algebra\" has not been renamed to \"Algebra II\": "
                                    "its form stays open with what you typed and comes back once you "
                                    "sign in again; then press Save in it."));
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->lineEdit_name->text(), QStringLiteral("Algebra II"));
        QVERIFY(w.frame_login->isVisible());
        QVERIFY(QFileInfo::exists(folder + "/scanned_tests/scan_0001.jpg"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("user/my_tests/ana/1111_Algebra II")));
        delete form.data();
    }

    // The teacher deletes the only test and makes a new one with its code, printed on the class's
    // sheets: the list is empty, the code stays taken until the next sign-in, and the box says so; once
    // signed in again the code is free.
    void a_deleted_tests_code_is_said_to_be_free_after_signing_in() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1234", "Maths")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        prompter.button_answers.enqueue(QMessageBox::Ok);
        w.action_delete->trigger();
        QTRY_VERIFY(server.tests_of("ana").isEmpty());
        QTRY_COMPARE(w.treeWidget->topLevelItemCount(), 0);

        QPointer<myQtApp> form = open_new_exam_form(w);
        QVERIFY(form);
        prompter.messages.clear();
        save_exam_form(*form, 1234, QStringLiteral("Physics"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("Ups, this exam code is already in use: it belonged to a deleted test, and it "
                           "is free again once you sign in again. Please, change it!!"));
        QVERIFY(form->isVisible());
        QTest::mouseClick(form->Button_cancel, Qt::LeftButton);
        QTRY_VERIFY(!form);

        // A code of a listed test is refused as before.
        QVERIFY(save_new_exam(w, QStringLiteral("Art")));
        form = open_new_exam_form(w);
        QVERIFY(form);
        prompter.messages.clear();
        save_exam_form(*form, 1111, QStringLiteral("Music"));
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("Ups, this exam code is already in use. Please, change it!!"));
        QTest::mouseClick(form->Button_cancel, Qt::LeftButton);
        QTRY_VERIFY(!form);

        // Signed in again, the deleted test's code is free, as the box said.
        prompter.button_answers.enqueue(QMessageBox::Ok);
        w.action_logout->trigger();
        QTRY_VERIFY(w.logged_out);
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        form = open_new_exam_form(w);
        QVERIFY(form);
        prompter.messages.clear();
        save_exam_form(*form, 1234, QStringLiteral("Physics"));
        QTRY_COMPARE(server.tests_of("ana").size(), 2);
        set_exam_form_opener({});
        set_new_test_chooser_opener({});
    }

    // Maths is deleted with its scans; Physics takes its code, and is then renamed Maths. The deleted
    // test's folder makes way (set aside, and said so) and stays deleted: Browse and the next start
    // offer the test's own scans under its name, never the deleted test's.
    void a_rename_to_a_deleted_tests_name_leaves_its_folder_deleted() {
        scorvo_test::LiveServer server;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_with_maths_and_geometry(server, session));
        const QString user_folder = QStringLiteral("user/my_tests/ana/");
        QVERIFY(delete_graded_maths(session, server, "maths.jpg"));

        QVERIFY(save_new_exam(w, QStringLiteral("Physics")));
        QVERIFY(session.folder.write(user_folder + "1111_Physics/scanned_tests/physics.jpg", "physics"));
        prompter.messages.clear();
        QVERIFY(rename_current_exam(w, QStringLiteral("Maths")));
        QTRY_VERIFY(QFileInfo::exists(user_folder + "1111_Maths/scanned_tests/physics.jpg"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("The folder of this test, with its scanned tests and results, has moved to "
                           "follow its new name: %1. Scanned tests or results of a deleted test that had "
                           "that name are in %2, apart from this test.")
                .arg(QFileInfo(user_folder + "1111_Maths").absoluteFilePath(),
                     QFileInfo(user_folder + "deleted_1111_Maths").absoluteFilePath()));
        const auto browse_offers_the_tests_own_scans = [&](VentanaPrincipal& window) {
            window.action_correct->trigger();
            QTest::mouseClick(window.pushButton_browse, Qt::LeftButton);
            QTest::mouseClick(window.but_f2_cancel, Qt::LeftButton);
            QCOMPARE(prompter.file_dirs.last(),
                     QDir(user_folder + "1111_Maths/scanned_tests").absolutePath());
            QCOMPARE(QDir(prompter.file_dirs.last()).entryList(QDir::Files), QStringList{"physics.jpg"});
            const std::optional<TestFolderIdentity> deleted =
                read_test_folder_identity(user_folder + "deleted_1111_Maths");
            QVERIFY(deleted && deleted->deleted);
            QVERIFY(QFileInfo::exists(user_folder + "deleted_1111_Maths/scanned_tests/maths.jpg"));
            QVERIFY(QFileInfo::exists(user_folder + "deleted_1111_Maths/results/5_3_2026/" + kResultName));
        };
        browse_offers_the_tests_own_scans(w);

        // The program ends and starts again: the list takes nothing back, and says nothing.
        session.main.window.reset();
        session.main.window = std::make_unique<VentanaPrincipal>();
        prompter.messages.clear();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        session.window().treeWidget->setCurrentItem(session.row_of("1111"));
        QCOMPARE(session.window().exam_name, QStringLiteral("Maths"));
        QCOMPARE(prompter.messages.size(), 0);
        browse_offers_the_tests_own_scans(session.window());
    }

    // Each list of tests looks for every listed test's folder: a folder that records a rename to the
    // test's name whose answer was lost is renamed to it, and files in folders of the test's code that
    // the program cannot bring under that name, or cannot know to be the test's, are pointed out, once.
    void a_list_finds_each_test_folder_data() {
        QTest::addColumn<QStringList>("before");  // files below the user's folder; empty folders end in "/"
        QTest::addColumn<QStringList>("records"); // "folder|name it was made for|name it was renamed to"
        QTest::addColumn<int>("icon");            // of the box; -1 for none
        QTest::addColumn<QString>("told");        // the box's text, its folders relative to the user's
        QTest::addColumn<QStringList>("after");
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        const QString current = QStringLiteral("1111_Algebra II");
        const QString old = QStringLiteral("1111_Algebra");
        const QString renaming = old + "|Algebra|Algebra II";
        QTest::newRow("in place") << QStringList{current + scan} << QStringList{} << -1 << QString()
                                  << QStringList{current + scan};
        QTest::newRow("no folder") << QStringList{} << QStringList{} << -1 << QString() << QStringList{};
        QTest::newRow("under an old name")
            << QStringList{old + scan} << QStringList{renaming} << int(prompts::Icon::Information)
            << QStringLiteral(
                   "The folder of the test \"Algebra II\" (code 1111) had an old name of the test: it "
                   "has been renamed, with its scanned tests and results, to {1111_Algebra II}")
            << QStringList{current + scan};
        QTest::newRow("under two old names")
            << QStringList{old + scan, "1111_Algebra I" + scan}
            << QStringList{renaming, "1111_Algebra I|Algebra I|Algebra II"} << int(prompts::Icon::Warning)
            << QStringLiteral(
                   "Scanned tests or results of the test \"Algebra II\" (code 1111) are in "
                   "{1111_Algebra}, {1111_Algebra I}, under an old name of the test. The test's own "
                   "folder is {1111_Algebra II}")
            << QStringList{"1111_Algebra I" + scan, old + scan};
        // A deleted test's folder, whose code a new test made elsewhere has taken.
        QTest::newRow("another test's")
            << QStringList{old + scan} << QStringList{old + "|Algebra|"} << int(prompts::Icon::Warning)
            << QStringLiteral(
                   "Scanned tests or results of the code 1111 are in {1111_Algebra}, which "
                   "nothing shows to be the folder of the test \"Algebra II\": it may be a "
                   "deleted test's. It is left as it is. The test's own folder is {1111_Algebra II}")
            << QStringList{old + scan};
        // Made before folders kept a record of their test.
        QTest::newRow("without a record")
            << QStringList{old + scan} << QStringList{} << int(prompts::Icon::Warning)
            << QStringLiteral(
                   "Scanned tests or results of the code 1111 are in {1111_Algebra}, which "
                   "nothing shows to be the folder of the test \"Algebra II\": it may be a "
                   "deleted test's. It is left as it is. The test's own folder is {1111_Algebra II}")
            << QStringList{old + scan};
        // As Browse left it when the folder did not follow the test.
        QTest::newRow("an empty folder of the name, without a record")
            << QStringList{old + scan, current + "/scanned_tests/"} << QStringList{}
            << int(prompts::Icon::Warning)
            << QStringLiteral(
                   "Scanned tests or results of the code 1111 are in {1111_Algebra}, which "
                   "nothing shows to be the folder of the test \"Algebra II\": it may be a "
                   "deleted test's. It is left as it is. The test's own folder is {1111_Algebra II}")
            << QStringList{old + scan};
        QTest::newRow("both hold files") << QStringList{old + scan, current + scan} << QStringList{} << -1
                                         << QString() << QStringList{current + scan, old + scan};
        QTest::newRow("two old names, without a record")
            << QStringList{old + scan, "1111_Algebra I" + scan} << QStringList{}
            << int(prompts::Icon::Warning)
            << QStringLiteral(
                   "Scanned tests or results of the code 1111 are in {1111_Algebra}, "
                   "{1111_Algebra I}, which nothing shows to be the folder of the test \"Algebra "
                   "II\": it may be a deleted test's. It is left as it is. The test's own folder is "
                   "{1111_Algebra II}")
            << QStringList{"1111_Algebra I" + scan, old + scan};
    }
    void a_list_finds_each_test_folder() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, records);
        QFETCH(int, icon);
        QFETCH(QString, told);
        QFETCH(QStringList, after);
        ScriptedPeer peer;
        SessionFixture session;
        ScriptedPrompter& prompter = session.prompter();
        const QString user_folder = QStringLiteral("user/my_tests/ana/");
        for (const QString& entry : before)
            QVERIFY(entry.endsWith('/') ? QDir().mkpath(user_folder + entry)
                                        : QDir().mkpath(QFileInfo(user_folder + entry).path()) &&
                                              session.folder.write(user_folder + entry, "x"));
        for (const QString& record : records) {
            const QStringList part = record.split('|');
            QVERIFY(write_test_folder_identity(user_folder + part[0],
                                               TestFolderIdentity{"1111", part[1], part[2], false}));
        }
        const QByteArray list = scorvo_test::exam_fields("1111", "Algebra II") + "---" +
                                scorvo_test::exam_fields("1112", "Geometry");
        QVERIFY(sign_in_to_peer(session, peer, list));

        if (icon < 0) {
            QVERIFY(prompter.messages.isEmpty());
        } else {
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(int(prompter.messages[0].icon), icon);
            QString text = told;
            for (const QString& name : {QStringLiteral("1111_Algebra II"), QStringLiteral("1111_Algebra I"),
                                        QStringLiteral("1111_Algebra")})
                text.replace("{" + name + "}", QFileInfo(user_folder + name).absoluteFilePath());
            QCOMPARE(prompter.last_text(), text);
        }
        QStringList files;
        QDirIterator it(user_folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(QDir(user_folder).absolutePath())
                         .relativeFilePath(QFileInfo(it.next()).absoluteFilePath());
        files.sort();
        QCOMPARE(files, after);

        // The next list points out nothing it has pointed out already.
        prompter.messages.clear();
        peer.send("USER_EXAMS:" + list);
        peer.send("USER_EX_DATE:6/3/2026---7/3/2026");
        QTRY_VERIFY(session.row_of("1112") && session.row_of("1112")->text(2) == "7/3/2026");
        QVERIFY(prompter.messages.isEmpty());
    }

    // A pipe in place of a test folder's record holds the list of tests up no more: it is named once,
    // left as it is, and the test's folder is used as it stands.
    void a_record_that_is_no_file_is_named_once() {
        ScriptedPeer peer;
        SessionFixture session;
        ScriptedPrompter& prompter = session.prompter();
        const QString folder = QStringLiteral("user/my_tests/ana/1111_Algebra II");
        QVERIFY(QDir().mkpath(folder + "/scanned_tests"));
        QVERIFY(session.folder.write(folder + "/scanned_tests/scan_0001.jpg", "scan"));
        const QString record = test_folder_identity_path(folder);
        QCOMPARE(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
        const QByteArray list = scorvo_test::exam_fields("1111", "Algebra II");
        QVERIFY(sign_in_to_peer(session, peer, list));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("%1 is not a test folder's record as this program writes it (it may be a link "
                           "or a pipe): it was neither read nor changed.")
                .arg(QFileInfo(record).absoluteFilePath()));
        QVERIFY(QFileInfo(record).exists() && !QFileInfo(record).isFile());

        prompter.messages.clear();
        peer.send("USER_EXAMS:" + list);
        peer.send("USER_EX_DATE:6/3/2026");
        QTRY_VERIFY(session.row_of("1111") && session.row_of("1111")->text(2) == "6/3/2026");
        QVERIFY(prompter.messages.isEmpty());
        session.window().action_correct->trigger();
        QTest::mouseClick(session.window().pushButton_browse, Qt::LeftButton);
        QCOMPARE(prompter.file_dirs.last(), QDir(folder + "/scanned_tests").absolutePath());
    }

    // The end of a run and "Open" both reach the real results window.
    void corrects_a_survey_and_opens_its_results() {
        scorvo_test::LiveServer server;
        QVERIFY(server.start() && server.add_user("ana", "secret"));
        QVERIFY(scorvo_test::add_test(server, "ana", TestKind::Survey, kSurveyFields));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QCOMPARE(w.exam_type, 2);
        QVERIFY2(w.current_test.sheet.ok, qPrintable(w.current_test.sheet.error));
        install_results_window();

        const QString scans = session.folder.path(QStringLiteral("scans"));
        const QString results = session.folder.path(QStringLiteral("results"));
        fill_folders(w, scans, results);
        const QImage page =
            runs_test::filled_survey_page(w.current_test.sheet.survey, w.current_test.sheet.texts, 2345,
                                          QStringList{"A", "B", "C", "D", "", "A"});
        QVERIFY(
            runs_test::write_scan(page, scans + QStringLiteral("/poll.png"), runs_test::ordinary_scan(5)));
        w.action_correct->trigger();
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);

        const QString result_path = results + QStringLiteral("/2345_scorvo_result_global.qz");
        const QByteArray written =
            session.folder.read(QStringLiteral("results/2345_scorvo_result_global.qz"));
        QVERIFY(written.contains("\xc3\xa9t\xc3\xa9")); // the subject in UTF-8
        QVERIFY(!written.contains("\xc3\x83"));         // and not twice
        QList<correction_results*> windows = shown_windows<correction_results>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->_path_file_respuestas, result_path);
        QCOMPARE(windows[0]->treeWidget->topLevelItemCount(), 1);
        QCOMPARE(shown_windows<correction_log>().size(), 1);
        // The summary stands beside the results window, not over it; where the screen is too small
        // for both, it is above it (it used to open behind), whole on the screen, and clear of the
        // results window's menu where the screen leaves room for that.
        correction_log* summary = shown_windows<correction_log>()[0];
        const QRect results_frame = windows[0]->frameGeometry();
        const QRect summary_frame = summary->frameGeometry();
        const QRect screen = windows[0]->screen()->availableGeometry();
        const bool summary_fits =
            summary_frame.width() <= screen.width() && summary_frame.height() <= screen.height();
        QVERIFY2(
            screen.contains(summary_fits ? summary_frame : QRect(summary_frame.topLeft(), QSize(1, 1))) &&
                screen.contains(results_frame.topLeft()),
            qPrintable(QString("summary %1, results %2, screen %3")
                           .arg(rect_text(summary_frame), rect_text(results_frame), rect_text(screen))));
        if (results_frame.width() + summary_frame.width() < screen.width())
            QVERIFY(!results_frame.intersects(summary_frame));
        QTRY_COMPARE(QApplication::activeWindow(), summary);
        const QRect menu(windows[0]->toolBox->mapToGlobal(QPoint(0, 0)), windows[0]->toolBox->size());
        if (menu.left() - screen.left() >= summary_frame.width())
            QVERIFY(!summary_frame.intersects(menu));
        // A window manager that frames the summary round the place given to the window puts its
        // border past the screen's left edge (openbox did, by a pixel): it is brought back within.
        {
            QSignalSpy framed(summary->windowHandle(), &QWindow::xChanged);
            summary->windowHandle()->setFramePosition(QPoint(screen.left() - 1, summary_frame.y()));
            QTRY_VERIFY(!framed.isEmpty());
            QTRY_VERIFY2(summary->frameGeometry().left() >= screen.left() &&
                             (!summary_fits || screen.contains(summary->frameGeometry())),
                         qPrintable(rect_text(summary->frameGeometry()) + " on " + rect_text(screen)));
        }
        // The same two windows on the screens of the day: on the screen and above; clear of the menu
        // where the screen leaves the summary room left of it (on 1024 x 768 the results window fits,
        // but the summary is wider than what its menu leaves).
        for (const QRect& day_screen :
             {QRect(0, 0, 1600, 1000), QRect(0, 0, 1024, 768), QRect(1600, 0, 1366, 768)}) {
            place_summary_beside_results(windows[0], summary, day_screen);
            const QRect placed = summary->frameGeometry();
            const QRect day_menu(windows[0]->toolBox->mapToGlobal(QPoint(0, 0)), windows[0]->toolBox->size());
            QVERIFY2(day_screen.contains(placed),
                     qPrintable(QString("%1 on %2").arg(rect_text(placed), rect_text(day_screen))));
            if (day_menu.left() - day_screen.left() >= placed.width())
                QVERIFY2(!placed.intersects(day_menu),
                         qPrintable(QString("%1 over %2").arg(rect_text(placed), rect_text(day_menu))));
            QVERIFY(day_screen.contains(windows[0]->frameGeometry().topLeft()));
            QTRY_COMPARE(QApplication::activeWindow(), summary);
        }
        scorvo_test::close_opened_windows();

        w.action_open->trigger(); // the panel is open
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("Leave the correction panel (Back) before you open a result file."));
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);
        prompter.button_choices.enqueue(QStringLiteral("Select file"));
        prompter.file_answers.enqueue(result_path);
        QTest::mouseClick(w.pushButton_NEncuesta_results, Qt::LeftButton);
        QCOMPARE(prompter.file_dirs.last(), QStringLiteral("user/my_tests/ana/2345_Opinion"));
        windows = shown_windows<correction_results>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->_path_file_respuestas, result_path);
        QCOMPARE(windows[0]->windowModality(), Qt::ApplicationModal);
    }

    // Correcting again asks first, and replaces the earlier results only with a run that grades a
    // sheet: pictures that are all refused leave them as they were, and the refusal box says so.
    void asks_before_replacing_earlier_results_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("scans"); // "sheet", "photo", "other"
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("refusal"); // the last box's text where the pictures are all refused
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "sheet" << false << false << QString();
        QTest::newRow("ok, a sheet graded") << int(QMessageBox::Ok) << "sheet" << true << true << QString();
        QTest::newRow("ok, pictures all refused")
            << int(QMessageBox::Ok) << "photo" << true << false
            << QStringLiteral("Errors while detecting the test images.");
        QTest::newRow("ok, another test's sheets")
            << int(QMessageBox::Ok) << "other" << true << false
            << QStringLiteral("The test images inside the folder don't correspond to the selected test "
                              "template!!!");
    }
    void asks_before_replacing_earlier_results() {
        QFETCH(int, answer);
        QFETCH(QString, scans);
        QFETCH(bool, runs);
        QFETCH(bool, replaced);
        QFETCH(QString, refusal);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        w.action_correct->trigger();
        fill_folders(w, session.folder.path(QStringLiteral("scans")),
                     session.folder.path(QStringLiteral("out")));
        if (scans == "sheet") {
            QVERIFY(scan_exam_sheet(w, session.folder.path(QStringLiteral("scans"))));
        } else if (scans == "other") {
            exam_parameters other = w.current_test.sheet.exam;
            other.QS_code_in = QStringLiteral("2222");
            runs_test::ExamMarks marks;
            marks.printed_code = 2222;
            marks.id = QStringLiteral("31415926");
            marks.code = QStringLiteral("2");
            marks.group = QStringLiteral("01");
            marks.answers = QStringList{"A", "B", "C", "D", "", "A"};
            QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(other, marks),
                                          session.folder.path(QStringLiteral("scans/other.png")),
                                          runs_test::ordinary_scan(5)));
        } else {
            QImage photo(1200, 1600, QImage::Format_RGB32);
            photo.fill(QColor(180, 160, 140));
            QVERIFY(photo.save(session.folder.path(QStringLiteral("scans/photo.png"))));
        }
        const QByteArray earlier = "%YAML:1.0\nTEST_CODE:1111\nearlier rows\n";
        QVERIFY(session.folder.write(QStringLiteral("out/") + kResultName, earlier));
        prompter.button_answers.enqueue(QMessageBox::StandardButton(answer));
        RecordingResultsOpener opener;
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);

        QVERIFY(!prompter.messages.isEmpty());
        const scorvo_test::ShownMessage question = prompter.messages[0];
        QCOMPARE(question.icon, prompts::Icon::Warning);
        QCOMPARE(question.text, kRegradeQuestion);
        QCOMPARE(question.informative_text, QStringLiteral("Do you want to continue?"));
        QCOMPARE(prompter.progress_labels.isEmpty(), !runs);
        QCOMPARE(session.folder.read(QStringLiteral("out/") + kResultName) != earlier, replaced);
        if (runs && !replaced) {
            QCOMPARE(prompter.last_text(), refusal);
            QVERIFY2(prompter.messages.last().informative_text.endsWith(
                         QStringLiteral("\n\nThe results that were in the folder are kept as they were.")),
                     qPrintable(prompter.messages.last().informative_text));
        }
        for (const QString& name :
             QDir(session.folder.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!is_unfinished_copy_name(name), qPrintable(name));
    }

    // Over a day whose answers were corrected by hand the question counts the corrections, names the
    // pupil and says how to keep them; Cancel, its default, leaves the day as it was.
    void the_question_counts_the_corrections_made_by_hand() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(open_correction_of_one_sheet(session, peer));
        RecordingResultsOpener opener;
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Tests corrected!!!"));
        // The pupil's ID corrected by hand, as the results window saves it.
        const QString result = QStringLiteral("out/") + kResultName;
        QByteArray day = session.folder.read(result);
        QVERIFY(day.contains(",31415926,"));
        day.replace(",31415926,", ",31415927,");
        QVERIFY(session.folder.write(result, day));
        prompter.messages.clear();
        const int dialogs = int(prompter.progress_labels.size());
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, kRegradeQuestion);
        QCOMPARE(prompter.messages[0].informative_text,
                 QStringLiteral(
                     "They hold 1 correction(s) made by hand, on the sheets of: 31415927. Correcting "
                     "again replaces them with what is read from the sheets.\n\nTo keep them, grade the "
                     "new sheets into a folder of their own, and put the two result files together "
                     "with Combine.\n\nDo you want to continue?"));
        QCOMPARE(int(prompter.progress_labels.size()), dialogs);
        QCOMPARE(session.folder.read(result), day);
    }

    // Over a day another account graded (a colleague's correction on a shared folder) the question says
    // whose the results are, how many rows it replaces with their sheets' files, and the road that keeps
    // them: a folder of one's own and Combine. Cancel, its default, leaves the day as it was.
    void the_question_names_another_accounts_results() {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another account");
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(open_correction_of_one_sheet(session, peer));
        RecordingResultsOpener opener;
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Tests corrected!!!"));
        const QString result = QStringLiteral("out/") + kResultName;
        QCOMPARE(::chown(QFile::encodeName(session.folder.path(result)).constData(), 65534, 65534), 0);
        const QByteArray day = session.folder.read(result);
        prompter.messages.clear();
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, kRegradeQuestion);
        const QString owner = QFileInfo(session.folder.path(result)).owner();
        QCOMPARE(
            prompter.messages[0].informative_text,
            QStringLiteral("These results were written by another account, %1: correcting again replaces "
                           "its 1 row(s), and the pictures, box files and identity files of its sheets go "
                           "with them. To keep them, correct these sheets into a folder of your own, and "
                           "put the two result files together with Combine.\n\nDo you want to continue?")
                .arg(owner.isEmpty() ? QStringLiteral("65534") : owner));
        QCOMPARE(session.folder.read(result), day);
    }

    // "Open" on a day whose folder is not read (a correction cut short there left a list of what it
    // placed that cannot be read whole) says so and opens no results window.
    void open_refuses_a_folder_not_read_without_a_window() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(open_correction_of_one_sheet(session, peer));
        {
            RecordingResultsOpener opener;
            QTest::mouseClick(w.pushButton_do, Qt::LeftButton);
            QCOMPARE(opener.requests.size(), 1);
        }
        scorvo_test::close_opened_windows();
        const QString result =
            QFileInfo(session.folder.path(QStringLiteral("out/") + kResultName)).absoluteFilePath();
        QFile list(RunPlacing(result).list_path());
        QVERIFY(list.open(QIODevice::WriteOnly) && list.write("not a list\n") > 0);
        list.close();

        install_results_window();
        QTest::mouseClick(w.but_f2_cancel, Qt::LeftButton);
        prompter.messages.clear();
        prompter.button_choices.enqueue(QStringLiteral("Select file"));
        prompter.file_answers.enqueue(result);
        w.action_open->trigger();
        set_results_window_opener({});
        QCOMPARE(shown_windows<correction_results>(), QList<correction_results*>());
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("Select the scorvo file (.qz) of the test that you want to analyze."));
        QVERIFY2(prompter.last_text().startsWith("A correction was cut short while it put its results in " +
                                                 QDir::toNativeSeparators(QFileInfo(result).absolutePath())),
                 qPrintable(prompter.last_text()));
        scorvo_test::close_opened_windows();
    }

    // A link in the result file's place, to a file of the test's own folder, is not written through:
    // correcting again refuses before it reads a sheet, and says why.
    void a_result_file_that_is_a_link_is_not_written_through() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(open_correction_of_one_sheet(session, peer));
        const QByteArray linked = "%YAML:1.0\nTEST_CODE:1111\nthe file linked to\n";
        QVERIFY(session.folder.write(QStringLiteral("elsewhere.qz"), linked));
        const QString result = session.folder.path(QStringLiteral("out/") + kResultName);
        QVERIFY(QFile::link(session.folder.path(QStringLiteral("elsewhere.qz")), result));
        prompter.button_answers.enqueue(QMessageBox::Ok);
        RecordingResultsOpener opener;
        QTest::mouseClick(w.pushButton_do, Qt::LeftButton);

        QCOMPARE(session.folder.read(QStringLiteral("elsewhere.qz")), linked);
        QVERIFY(QFileInfo(result).isSymLink());
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[1].icon, prompts::Icon::Warning);
        QCOMPARE(prompter.messages[1].text,
                 result + QStringLiteral(" is a link, a folder or a device, not a "
                                         "result file: the correction does not write "
                                         "in its place."));
        QVERIFY(prompter.progress_labels.isEmpty());
        QCOMPARE(QDir(session.folder.path(QStringLiteral("out")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{kResultName});
    }

    void opens_a_result_file_of_the_test_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // %1: the file's path
        QTest::addColumn<bool>("opens");
        const QByteArray settings = "%YAML:1.0\nTEST_CODE:1111\nTEST RESULTS:\n";
        const QString mismatch = QStringLiteral(
            "Answers file doesn't match with the test you want to correct. Select a correct one.");
        QTest::newRow("prompt cancelled") << settings << false << false << QString() << QString() << false;
        QTest::newRow("dialog cancelled") << settings << true << false << QString() << QString() << false;
        QTest::newRow("unreadable") << QByteArray() << true << true << "Error when opening the file"
                                    << "Try again." << false;
        QTest::newRow("empty")
            << QByteArray("") << true << true << "ScorVO"
            << "Could not  find the file type. Please, select a correct one!!\n Error in file: %1" << false;
        QTest::newRow("settings block") << settings << true << true << QString() << QString() << true;
        QTest::newRow("blank after the colon")
            << QByteArray("%YAML:1.0\nTEST_CODE: 1111\n") << true << true << "Error " << mismatch << false;
        QTest::newRow("no test code line")
            << QByteArray("%YAML:1.0\nNAME:1111\n") << true << true << "Error " << mismatch << false;
        QTest::newRow("another test")
            << QByteArray("%YAML:1.0\nTEST_CODE:1112\n") << true << true << "Error " << mismatch << false;
        QTest::newRow("old layout") << QByteArray("1111\nID,Q1,\n") << true << true << QString() << QString()
                                    << true;
        QTest::newRow("old layout, trailing blank")
            << QByteArray("1111 \nID,Q1,\n") << true << true << "Error " << mismatch << false;
    }
    void opens_a_result_file_of_the_test() {
        QFETCH(QByteArray, content);
        QFETCH(bool, select);
        QFETCH(bool, pick);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        answer_lists(peer, "2+++1+++" + kTwentyAnswers, "Ann+++Lee+++31415926+++2+++1++++++");
        QTRY_COMPARE(w.persons.size(), 1);
        const QString path = session.folder.path(kResultName);
        if (!content.isNull())
            QVERIFY(session.folder.write(kResultName, content));
        if (select)
            prompter.button_choices.enqueue(QStringLiteral("Select file"));
        if (pick)
            prompter.file_answers.enqueue(path);
        RecordingResultsOpener opener;
        w.action_open->trigger();

        QCOMPARE(prompter.messages[0].title, QStringLiteral("ScorVO. Results"));
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("Select the scorvo file (.qz) of the test that you want to analyze."));
        QCOMPARE(prompter.buttons_shown, QList<QStringList>{{"Select file"}});
        QCOMPARE(prompter.file_captions, select ? QStringList{"Open scorvo result file"} : QStringList());
        if (select)
            QCOMPARE(prompter.file_dirs.last(), QStringLiteral("user/my_tests/ana/1111_Algebra"));
        QCOMPARE(prompter.messages.size(), title.isEmpty() ? 1 : 2);
        if (!title.isEmpty()) {
            QCOMPARE(prompter.messages[1].title, title);
            QCOMPARE(prompter.messages[1].text, text.contains("%1") ? text.arg(path) : text);
        }
        QCOMPARE(opener.requests.size(), opens ? 1 : 0);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        if (opens) {
            const CorrectionResultsRequest& request = opener.requests[0];
            QVERIFY(!request.is_survey);
            QCOMPARE(request.result_path, path);
            QCOMPARE(request.exam.QS_code_in, QStringLiteral("1111"));
            QCOMPARE(request.exam.QS_name, QStringLiteral("Algebra"));
            QCOMPARE(request.answer_keys.size(), 1);
            QCOMPARE(request.answer_keys[0].answers, w.permutations[0].answers);
            QCOMPARE(request.people.size(), 1);
            QCOMPARE(request.people[0].id, QStringLiteral("31415926"));
            QCOMPARE(request.parent, &w);
        }
    }

    // A pipe, or a link named like a result file to one, picked as the result file is refused without
    // being opened: the box names it and says why, and no results window opens.
    void a_pipe_picked_as_the_result_file_is_refused_unopened_data() {
        QTest::addColumn<bool>("through_a_link");
        QTest::newRow("a pipe") << false;
        QTest::newRow("a link to a pipe") << true;
    }
    void a_pipe_picked_as_the_result_file_is_refused_unopened() {
        QFETCH(bool, through_a_link);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        ScriptedPrompter& prompter = session.prompter();
        QVERIFY(sign_in_to_peer(session, peer, scorvo_test::exam_fields("1111", "Algebra")));
        const QString pipe = session.folder.path(QStringLiteral("pipe"));
        QVERIFY(scorvo_test::make_named_pipe(pipe));
        const scorvo_test::PipeWatch watch({pipe});
        const QString path = through_a_link ? session.folder.path(kResultName) : pipe;
        if (through_a_link)
            QVERIFY(scorvo_test::make_link(pipe, path));
        prompter.button_choices.enqueue(QStringLiteral("Select file"));
        prompter.file_answers.enqueue(path);
        RecordingResultsOpener opener;
        w.action_open->trigger();

        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[1].icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), path + " is not a result file but a pipe, a device or a folder (or a "
                                              "link to one): it was not opened.");
        QCOMPARE(opener.requests.size(), 0);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(watch.opened(), QStringList());
    }
};

SCORVO_TEST_CLASS(TestMainWindowCorrection)
#include "test_main_window_correction.moc"
