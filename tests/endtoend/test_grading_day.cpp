// A whole grading day through the real program: a teacher signs in to the test server (a process of
// its own), defines an exam, types its answer keys and people, prints the template and the
// personalised sheets, has them filled and scanned, corrects them, reviews and rescores the results
// and exports their statistics; then a survey the same way; then leaves and comes back.
//
// Each step does what a user does (clicks, keys, choices in the program's boxes) and checks what a
// user would see: widgets found by object name or visible text, files on disk, what the server keeps.

#include "app/network_watcher.h"
#include "app/process_end.h"
#include "app/program/window_openers_setup.h"
#include "app/ui/ventana_principal.h"
#include "model/test_record_parser.h"
#include "road_truth.h"
#include "scripted_prompter.h"
#include "server_process.h"
#include "server_store.h"
#include "test_registry.h"
#include "window_finder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeWidget>
#include <iostream>
#include <memory>

using namespace endtoend;

namespace {

// The name serves to sign in, to find the user's record in the server's store, where it goes as
// Latin-1, and to find the preferences file, which is this name with .conf. It has to suit all
// three.
const QString kUser = QStringLiteral("maestra");
const QString kPassword = QStringLiteral("tiza y pizarra");

// Answers the program's boxes and dialogs as the test scripts them; a folder dialog with no scripted
// answer takes the folder it proposes, as a user pressing "Choose" does.
class RoadPrompter : public scorvo_test::ScriptedPrompter {
public:
    QString existing_directory(QWidget* parent, const QString& caption, const QString& dir) override {
        // Looked at before the base class runs, because that call may take the last answer out of
        // the queue. With nothing queued the base class is still called, but its answer is dropped
        // for the proposed folder.
        const bool scripted = !file_answers.isEmpty();
        const QString answer = ScriptedPrompter::existing_directory(parent, caption, dir);
        return scripted ? answer : dir;
    }
    // The texts of the boxes shown since `from`.
    QStringList texts_since(int from) const {
        // from is the value messages.size() had before the action under test, so boxes of earlier
        // steps are left out.
        QStringList texts;
        for (int i = from; i < messages.size(); ++i)
            texts << messages.at(i).text;
        return texts;
    }
    // Only the Warning and Critical icons count; questions and plain notices shown since then do
    // not make it true.
    bool warned_since(int from) const {
        for (int i = from; i < messages.size(); ++i)
            if (messages.at(i).icon == prompts::Icon::Warning ||
                messages.at(i).icon == prompts::Icon::Critical)
                return true;
        return false;
    }
};

QByteArray read_file(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers that must tell the two apart check
    // first that it exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The image viewers the program opened on a sheet: the user looks and closes them.
void close_viewers() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits("ImageViewer"))
            widget->close();
}

// Takes the first top-level row whose cell equals the text exactly, and gives nullptr when there
// is none; click_tree_row turns that into a failure.
QTreeWidgetItem* tree_row(QTreeWidget* tree, int column, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(column) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

// The row is scrolled into view before its rectangle is taken, since visualItemRect is in viewport
// coordinates and a row outside the view would be clicked at a point the viewport does not show.
void click_tree_row(QTreeWidget* tree, QTreeWidgetItem* row) {
    QVERIFY(row);
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
}

void click_list_item(QListWidget* list, const QString& text) {
    // The match is on the whole text, so 5 does not also find 15 or 25, and exactly one item must
    // bear it for the click to be unambiguous.
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable("no item " + text));
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(items.first()).center());
}

void click_tab(QTabWidget* tabs, QWidget* page) {
    // indexOf gives -1 for a page that is not in this tab widget. The comparison after the click
    // shows that the tab bar really took it.
    const int index = tabs->indexOf(page);
    QVERIFY(index >= 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentWidget(), page);
}

// Opens the tool box page whose title is shown as `title`.
void open_tool_page(QToolBox* box, const QString& title) {
    // The buttons with the page titles are direct children of the tool box. A button inside one of
    // its pages may bear the same text, so the parent is tested too.
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text() == title && button->parent() == box) {
            click(button);
            QCOMPARE(box->itemText(box->currentIndex()), title);
            return;
        }
    QFAIL(qPrintable("no tool box page " + title));
}

// Selecting the old number lets the typed digits replace it, and Tab leaves the field as a user
// would, which ends the editing. The last check catches a number the spin box did not take, such
// as one outside its range.
void type_number(QSpinBox* spin, int value) {
    QVERIFY(spin);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(spin->value(), value);
}

void type_text(QTextEdit* edit, const QString& text) {
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    type_keys(edit, text);
}

// A click toggles the box, so it is made only when the state differs. The check afterwards catches
// a box that did not react, for instance because it is disabled.
void make_checked(QCheckBox* box, bool checked) {
    QVERIFY(box);
    if (box->isChecked() != checked)
        click(box);
    QCOMPARE(box->isChecked(), checked);
}

// A result file's rows: every line after the column header, split at its commas. The header is the
// run's until the results window first writes the file.
QList<QStringList> result_rows(const QString& path) {
    QList<QStringList> rows;
    // Lines are skipped until one looks like a column header in any of the three forms below; the
    // header itself is not returned. A file with no such line, or one that cannot be read, gives
    // no rows.
    bool after_header = false;
    for (const QString& line : QString::fromUtf8(read_file(path)).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        if (after_header)
            rows << line.split(QLatin1Char(','));
        else if (line.startsWith(QLatin1String("NUM_EXAM")) || line.startsWith(QLatin1String("PAGE ID,")) ||
                 line.contains(QLatin1String(",ID,")))
            after_header = true;
    }
    return rows;
}

// The statistics CSV's lines, split at ";".
QList<QStringList> csv_lines(const QString& path) {
    // Blank lines stay in the list, because callers find a title and then count lines down from
    // it.
    QList<QStringList> lines;
    for (const QString& line : QString::fromUtf8(read_file(path)).split(QLatin1Char('\n')))
        lines << line.split(QLatin1Char(';'));
    return lines;
}

// A percentage with one decimal: 1 of 3 gives round(333.33) / 10 = 33.3 and 2 of 3 gives 66.7. The
// export's numbers are compared with this exactly, so the rounding is part of what is checked.
// total must not be 0.
double share(int count, int total) {
    return std::round(count * 1000.0 / total) / 10.0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the steps here depend on it.
// They share one server, one main window and one temporary folder, and each takes up what earlier
// ones left in the members: the exam's code, its scans, the open results window, the result file.
// A step run alone, or moved, lacks that state.
class TestGradingDay : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // The folder the process stood in before initTestCase moved it; cleanupTestCase goes back
    // there.
    QString old_folder_;
    // The buffer std::cout had before it was taken away; it has to be put back before the process
    // ends, since the stream outlives this object.
    std::streambuf* engine_trace_ = nullptr;
    // Declared after root_, so it is destroyed first: the server is stopped before the temporary
    // folder with its database is removed.
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<RoadPrompter> prompter_;
    std::unique_ptr<QMainWindow> main_;
    QString exports_;

    // What the road has made so far.
    ParsedTestRecord exam_;
    QString exam_code_;
    QString exam_scans_;
    // Set by each correct_folder call, so after the survey it names the survey's run. File names
    // are appended to it directly, so the text has to end with a slash.
    QString results_folder_;
    // The exam's result file, kept apart from results_folder_ because the last step opens it after
    // the survey has been corrected.
    QString result_file_;
    QString template_pdf_;
    // File names without their folder, as entryList gives them; exports_ is put in front when one
    // is opened.
    QStringList personal_pdfs_;
    QList<ExamSheet> sheets_;
    QMap<QString, QStringList> answers_by_id_; // what each sheet holds now, edits included
    // Question numbers from 1, the same for both versions. Empty until a_question_is_discarded
    // fills it; from then on expected marks and shares leave these questions out.
    QSet<int> discarded_;

    // The server program is expected in the same folder as the test's own executable.
    QString server_program() const { return QCoreApplication::applicationDirPath() + "/scorvo-server"; }
    QString database() const { return root_.filePath("server/scorvo.sqlite"); }

    QMainWindow* main() const { return main_.get(); }

    // The server's own record of the user's test of this code.
    std::optional<StoredTest> stored_test(const QString& code) {
        // Opens the server's database file afresh on each call, so a caller that polls sees what
        // has been stored in the meantime. No database, no such user and no such test all give
        // nullopt.
        ServerStore store;
        if (!store.open(database()))
            return std::nullopt;
        const std::optional<StoredUser> user = store.find_user(kUser.toLatin1());
        return user ? store.find_test(user->id, code.toLatin1()) : std::nullopt;
    }
    std::optional<PayloadRows> stored_rows(const QString& code, bool people) {
        const std::optional<StoredTest> test = stored_test(code);
        if (!test)
            return std::nullopt;
        // A second store of its own, as the one stored_test used closed with that call. people
        // chooses between the people and the answer keys of the test.
        ServerStore store;
        if (!store.open(database()))
            return std::nullopt;
        return people ? store.people(test->id) : store.answer_keys(test->id);
    }

    void start_program() {
        // reset() builds the new window before it destroys the one it held. A caller that restarts
        // the program must therefore empty main_ first, or two main windows exist for a moment.
        main_.reset(new VentanaPrincipal());
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }

    void sign_in() {
        // Types only what the fields do not already hold, so the same helper serves the first
        // sign-in and the later one, where the program may offer remembered credentials.
        QLineEdit* name = part<QLineEdit>(main(), "lineEdit_user");
        QLineEdit* password = part<QLineEdit>(main(), "lineEdit_pass");
        QVERIFY(name && password);
        if (name->text() != kUser)
            type_into(name, kUser);
        if (password->text() != kPassword)
            type_into(password, kPassword);
        click(part<QPushButton>(main(), "pushButton_login_accept"));
        // The list shows only after the server has answered, so it is waited for rather than
        // checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(part<QTreeWidget>(main(), "treeWidget")->isVisible(), 20000);
        QVERIFY(part<QLabel>(main(), "label_user")->text().contains(kUser));
    }

    void trigger(const QString& action_text) {
        // The action is found by its visible text, so callers name it in the language the program
        // shows at that moment: New at first, Nuevo after the change to Spanish. trigger() does
        // nothing on a disabled action, which is why that is checked on its own.
        QAction* action = menu_action(main(), action_text);
        QVERIFY2(action, qPrintable("no action " + action_text));
        QVERIFY2(action->isEnabled(), qPrintable(action_text + " is disabled"));
        action->trigger();
    }

    // New → the chooser → the model of this check box → its form.
    QWidget* open_new_form(const char* model, const QString& form_name) {
        // Gives nullptr when the chooser or the form does not appear; the calling step checks for
        // it.
        trigger("New");
        QWidget* chooser = wait_for_window("myQtAppDLG_encuesta");
        if (!chooser)
            return nullptr;
        click(part<QCheckBox>(chooser, model));
        click(part<QPushButton>(chooser, "pushButton_next"));
        return wait_for_window(form_name);
    }

    // Saves a definition form; returns the scans folder the program names, empty on failure.
    QString save_definition(QWidget* form, const QString& name) {
        const QString form_name = form->objectName(); // the form goes when it closes
        // Boxes counted from here on belong to this save.
        const int before = prompter_->messages.size();
        click(part<QPushButton>(form, "pushButton_do"));
        const QString scans_notice =
            QStringLiteral("You can put your scanned test in the following folder: ");
        QString scans;
        // The folder is whatever follows the fixed notice. If no box starts with it, scans stays
        // empty and the save counts as failed.
        for (const QString& text : prompter_->texts_since(before))
            if (text.startsWith(scans_notice))
                scans = text.mid(scans_notice.size());
        close_viewers();
        // The server's new list makes the new test current.
        QTreeWidget* tree = part<QTreeWidget>(main(), "treeWidget");
        // Waits until exactly one row is selected and it bears the new name. Later steps act on
        // the current test, so a save that only adds the row is not enough.
        const bool listed = QTest::qWaitFor(
            [&] {
                return tree->selectedItems().size() == 1 && tree->selectedItems().first()->text(0) == name;
            },
            20000);
        const bool gone = window_gone(form_name);
        // The return value tells only that something went wrong, so what was shown is logged here.
        // A warning box by itself is logged too but does not make the save fail.
        if (!gone || !listed || scans.isEmpty() || prompter_->warned_since(before))
            qWarning() << "Save showed" << prompter_->texts_since(before) << "form closed" << gone
                       << "new test current" << listed;
        return gone && listed ? scans : QString();
    }

    // Reads the stored definition of the current test back as the sheets are drawn from it.
    ParsedTestRecord stored_record(const QString& code) {
        const std::optional<StoredTest> test = stored_test(code);
        if (!test)
            return {};
        // The parser is given the stored fields with one more, "0", in front, so each stands one
        // place later than in the stored text.
        return parse_test_record(QStringList{"0"} + split_test_record(QString::fromLatin1(test->definition)));
    }

    // The correction panel: the scans folder through one of its images, today's results folder, and
    // "Correct!!"; the results and summary windows open when it ends.
    void correct_folder(const QString& any_scan) {
        click(part<QToolButton>(main(), "pushButton_NEncuesta_correct"));
        QTRY_VERIFY(part<QFrame>(main(), "frame_2")->isVisible());
        // The answer is queued before the click because the dialog opens, and is answered, while
        // the click is being handled. An image is chosen, and the field must then show the folder
        // it lies in.
        prompter_->file_answers.enqueue(QFileInfo(any_scan).absoluteFilePath());
        click(part<QPushButton>(main(), "pushButton_browse"));
        QCOMPARE(QDir(part<QLineEdit>(main(), "lineEdit")->text()).absolutePath(),
                 QFileInfo(any_scan).absolutePath());
        // Nothing is queued now, so RoadPrompter takes the results folder the program proposes,
        // and the step reads it back from the field.
        click(part<QPushButton>(main(), "pushButton_browse_2"));
        results_folder_ = part<QLineEdit>(main(), "lineEdit_2")->text();
        QVERIFY(!results_folder_.isEmpty());
        const int before = prompter_->messages.size();
        click(part<QPushButton>(main(), "pushButton_do"));
        // Looked for as soon as the click returns, without waiting, so the whole correction has to
        // take place within the click.
        QVERIFY2(prompter_->texts_since(before).contains("Tests corrected!!!"),
                 qPrintable(prompter_->texts_since(before).join(" | ")));
    }

    QWidget* results_window() { return wait_for_window("corr_res_DLG"); }

    // Checks the summary window of a run of `sheets` sheets and closes it.
    void check_summary(int sheets) {
        // Needs a correct_folder call before it, both for the window and for results_folder_,
        // where the run's information file must lie. No sheet may have been skipped, and the list
        // must have a row for each.
        QWidget* summary = wait_for_window("corr_log_DLG");
        QVERIFY(summary);
        QCOMPARE(part<QLabel>(summary, "label_corrected")->text().trimmed(), QString::number(sheets));
        QCOMPARE(part<QLabel>(summary, "label_skipped")->text().trimmed(), QString("0"));
        QCOMPARE(part<QTreeWidget>(summary, "treeWidget")->topLevelItemCount(), sheets);
        click(part<QPushButton>(summary, "pushButton_do"));
        QVERIFY(window_gone("corr_log_DLG"));
        QVERIFY(QFileInfo::exists(results_folder_ + "correction_info.txt"));
    }

    // The mark the results window should show for a sheet, from its weights and the sheet's truth.
    double expected_mark(QWidget* results, const QStringList& answers, const QString& key) {
        // The weights and the maximum are read from the window rather than written here, so the
        // check follows whatever the program has set. Only the counts come from the test's own
        // truth.
        return mark(score(answers, key, discarded_),
                    part<QDoubleSpinBox>(results, "spin_box_correct")->value(),
                    part<QDoubleSpinBox>(results, "spin_box_wrong")->value(),
                    part<QDoubleSpinBox>(results, "spin_box_blank")->value(),
                    part<QDoubleSpinBox>(results, "doubleSpinBox_max_mark")->value());
    }

    QString key_of(const QString& code) const {
        // The code must be one of answer_keys(). Another one gives an empty key, which score()
        // cannot index.
        for (const Version& version : answer_keys())
            if (version.code == code)
                return version.answers;
        return QString();
    }

    // Every row of the results tree against the sheets' truth: identity, answers and mark.
    void check_exam_rows(QWidget* results) {
        QTreeWidget* tree = part<QTreeWidget>(results, "treeWidget");
        QCOMPARE(tree->topLevelItemCount(), sheets_.size());
        // Columns are found by their headings, so their order may change. The answers alone are
        // taken to stand side by side: question n is read n - 1 columns after Q1.
        const int id = header_column(tree, "ID");
        const int code = header_column(tree, "Code");
        const int group = header_column(tree, "Group");
        const int mark_column = header_column(tree, "Mark");
        const int first_answer = header_column(tree, "Q1");
        QVERIFY(id >= 0 && code >= 0 && group >= 0 && mark_column >= 0 && first_answer >= 0);
        for (const ExamSheet& sheet : sheets_) {
            // Rows are matched by ID and not by position, so the order of the tree does not
            // matter; the IDs of the four sheets differ.
            QTreeWidgetItem* row = tree_row(tree, id, sheet.id);
            QVERIFY2(row, qPrintable("no row for ID " + sheet.id));
            QCOMPARE(row->text(code), sheet.code);
            QCOMPARE(row->text(group), sheet.group);
            // Taken from answers_by_id_ and not from the sheet's filling, as a later step changes
            // an answer in the results window.
            const QStringList answers = answers_by_id_.value(sheet.id);
            for (int q = 0; q < kQuestions; ++q)
                QVERIFY2(row->text(first_answer + q).trimmed() == answers.at(q),
                         qPrintable(QString("ID %1 Q%2: %3 instead of %4")
                                        .arg(sheet.id)
                                        .arg(q + 1)
                                        .arg(row->text(first_answer + q), answers.at(q))));
            const double expected = expected_mark(results, answers, key_of(sheet.code));
            // The cell holds a mark written as text, so a small difference is allowed: 0.011
            // leaves room for one rounded or cut at the second decimal, such as 4.06 for 4.0625.
            QVERIFY2(qAbs(row->text(mark_column).toDouble() - expected) < 0.011,
                     qPrintable(QString("ID %1: mark %2, expected %3")
                                    .arg(sheet.id, row->text(mark_column))
                                    .arg(expected)));
        }
    }

    // The overall table of box shares whose title is `title`: for every question and subject, the share
    // of each box and (with NC) of no box, over all sheets or over the sheets that marked a box.
    void check_survey_table(const QList<QStringList>& lines, const QString& title, bool with_blank,
                            const QList<QList<QStringList>>& answers) {
        // The title alone does not settle which table this is, so the line below it must also be a
        // heading with "A %" in field 7. The data starts two lines below the title. first stays -1
        // when no such pair exists.
        int first = -1;
        for (int i = 0; i + 1 < lines.size() && first < 0; ++i)
            if (lines.at(i).value(1) == title && lines.at(i + 1).value(7) == "A %")
                first = i + 2;
        QVERIFY2(first >= 0, qPrintable("no table " + title));
        const QStringList subjects = survey_subjects();
        for (int q = 0; q < kSurveyQuestions; ++q)
            for (int s = 0; s < kSurveySubjects; ++s) {
                // Five counters for four boxes: indexes 0 to 3 are A to D, and index 4 counts the
                // sheets that left this subject blank.
                QList<int> counts(kSurveyBoxes + 1, 0); // the boxes A.., then none
                for (const QList<QStringList>& sheet : answers) {
                    const QString box = sheet.at(q).at(s);
                    ++counts[box.isEmpty() ? kSurveyBoxes : box.at(0).unicode() - 'A'];
                }
                // Question 2, subject 2 is blank on one sheet and B on the other. With the blank
                // column the total is 2 and B has 50; without it the total is 1 and B has 100. If
                // all sheets are blank the total is 0, and the shares are taken as 0 rather than
                // divided.
                const int total = int(answers.size()) - (with_blank ? 0 : counts.at(kSurveyBoxes));
                QStringList expected{QString::number(q + 1), subjects.at(s)};
                for (int box = 0; box < kSurveyBoxes + (with_blank ? 1 : 0); ++box)
                    expected << QString::number(total ? share(counts.at(box), total) : 0.0);
                // Lines run question by question and, within one, subject by subject: question 2,
                // subject 1 is at first + 2. value() gives an empty line past the end, which then
                // fails the comparison.
                const QStringList line = lines.value(first + q * kSurveySubjects + s);
                QStringList shown = line.mid(5, expected.size());
                // The shares start at index 2, after the question number and the subject. Reading
                // and writing them again makes 50.0 and 50 the same text.
                for (int k = 2; k < shown.size(); ++k)
                    shown[k] = QString::number(shown.at(k).toDouble());
                QCOMPARE(shown, expected);
            }
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        QVERIFY2(QFile::exists(server_program()), "scorvo-server is not built");
        // The database goes in a subfolder of the temporary folder, which has to exist before the
        // server is asked to make the file in it.
        QVERIFY(QDir().mkpath(QFileInfo(database()).path()));
        server_ = std::make_unique<ServerProcess>(server_program(), database());
        QString error;
        QVERIFY2(server_->add_user(kUser, kPassword, &error) && server_->start(&error), qPrintable(error));
        // Set before the window is made, so that the program finds the test's server instead of
        // its usual one.
        qputenv("SCORVO_SERVER_HOST", "127.0.0.1");
        qputenv("SCORVO_SERVER_PORT", QByteArray::number(server_->port()));

        // The program works in its data folder: user folders, preferences and credentials go there.
        QVERIFY(QDir().mkpath(root_.filePath("work")));
        QVERIFY(QDir().mkpath(root_.filePath("exports")));
        exports_ = root_.filePath("exports");
        // Remembered before the move. From here on relative names such as cre.c and the
        // preferences file are looked up in the work folder.
        old_folder_ = QDir::currentPath();
        QDir::setCurrent(root_.filePath("work"));

        // The engine's trace lines are dropped, as the program drops them.
        engine_trace_ = std::cout.rdbuf(nullptr);
        // The prompter, the two hooks and the window openers are all in place before start_program
        // makes the window, so that its first boxes and windows already use them.
        prompter_ = std::make_unique<RoadPrompter>();
        // The network's state is nobody's business here, and leaving must not end the test's process.
        set_network_watcher_factory([](QObject* parent) { return new NetworkWatcher(parent); });
        set_process_end_hook([](int) {});
        install_window_openers();
        start_program();
    }

    // Undoes initTestCase, and the order matters: the other windows close first, then the main
    // window goes, and the prompter and the hooks are taken away only when no window is left that
    // could use them.
    void cleanupTestCase() {
        close_viewers();
        // The main window is passed over because main_ owns it; it is destroyed just below.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != main())
                widget->close();
        main_.reset();
        prompter_.reset();
        set_process_end_hook({});
        set_network_watcher_factory({});
        // The temporary folder is removed with this object, so the process must no longer stand in
        // it.
        QDir::setCurrent(old_folder_);
        std::cout.rdbuf(engine_trace_);
        std::cout.clear();
        qunsetenv("SCORVO_SERVER_HOST");
        qunsetenv("SCORVO_SERVER_PORT");
    }

    // The box for remembering is ticked before signing in, so that this sign-in leaves cre.c
    // behind. the_teacher_leaves_and_comes_back relies on the name being remembered.
    void teacher_signs_in() {
        make_checked(part<QCheckBox>(main(), "checkBox_remember_credentials"), true);
        sign_in();
        // A new account has no test yet.
        QCOMPARE(part<QTreeWidget>(main(), "treeWidget")->topLevelItemCount(), 0);
        QVERIFY(QFileInfo::exists("cre.c"));
    }

    void teacher_defines_the_exam() {
        QWidget* form = open_new_form("checkBox_temp_basic", "myQtAppDLG");
        QVERIFY(form);
        // The program proposes the code. It is read now because the form is gone after saving, and
        // later steps find the stored test and its result file by it.
        exam_code_ = QString::number(part<QSpinBox>(form, "spinBox_code")->value());
        type_number(part<QSpinBox>(form, "spinBox1"), kQuestions);
        type_number(part<QSpinBox>(form, "spinBox2"), kOptions);
        make_checked(part<QCheckBox>(form, "checkBox"), true);
        make_checked(part<QCheckBox>(form, "checkBox_2"), true);
        type_into(part<QLineEdit>(form, "lineEdit_name"), kExamName);
        type_into(part<QLineEdit>(form, "lineEdit_test_title"), "Examen final");
        // Sets the folder the filled sheets are written to later; an empty text means that the
        // save failed.
        exam_scans_ = save_definition(form, kExamName);
        QVERIFY2(!exam_scans_.isEmpty(), "no scans folder was named");
        QVERIFY(QFileInfo(exam_scans_).isDir());

        QTreeWidget* tree = part<QTreeWidget>(main(), "treeWidget");
        QTreeWidgetItem* row = tree_row(tree, 0, kExamName);
        QVERIFY(row);
        QCOMPARE(row->text(1), exam_code_);
        // The new test must be the current one, as the editors, the export and the correction that
        // follow are opened for the current test.
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{row});
        QCOMPARE(part<QLabel>(main(), "label_test_code")->text(), "Test code: #" + exam_code_);

        // Read back from the server and not from the form, because the box positions of the
        // printed sheets are later worked out from this record. The checks below show that it
        // holds what was typed.
        exam_ = stored_record(exam_code_);
        QVERIFY2(exam_.ok, qPrintable(exam_.error));
        QCOMPARE(exam_.exam.QS_name, kExamName);
        QCOMPARE(exam_.exam.QS_num_quest, QString::number(kQuestions));
        QCOMPARE(exam_.exam.QS_num_answers, QString::number(kOptions));
        QCOMPARE(exam_.exam.QS_use_id, QString("1"));
        QCOMPARE(exam_.exam.QS_use_code, QString("1"));
        QCOMPARE(exam_.exam.QS_use_group, QString("1"));
    }

    void teacher_types_keys_and_people() {
        click(part<QToolButton>(main(), "pushButton_NEncuesta_setans"));
        QWidget* keys_editor = wait_for_window("set_perm_DLG");
        QVERIFY(keys_editor);
        QTableWidget* keys = part<QTableWidget>(keys_editor, "table_answers");
        // A test just defined has no keys, so row v of the table is version v of the truth.
        QCOMPARE(keys->rowCount(), 0);
        const QList<Version> versions = answer_keys();
        for (int v = 0; v < versions.size(); ++v) {
            click(part<QPushButton>(keys_editor, "pushButton_add_row"));
            QCOMPARE(keys->rowCount(), v + 1);
            type_into_cell(keys, v, header_column(keys, "Code"), versions.at(v).code);
            type_into_cell(keys, v, header_column(keys, "Group"), versions.at(v).group);
            // The letters are typed in lower case on purpose: the next step expects capitals when
            // the editor is opened again, so the conversion is tested with them.
            for (int q = 0; q < kQuestions; ++q)
                type_into_cell(keys, v, header_column(keys, QString("Q%1").arg(q + 1)),
                               versions.at(v).answers.at(q).toLower());
        }
        const int before = prompter_->messages.size();
        click(part<QPushButton>(keys_editor, "pushButton_do"));
        QVERIFY2(!prompter_->warned_since(before), qPrintable(prompter_->texts_since(before).join(" | ")));
        QVERIFY(window_gone("set_perm_DLG"));

        click(part<QPushButton>(main(), "pushButton_NEncuesta_set_names"));
        QWidget* people_editor = wait_for_window("set_name_DLG");
        QVERIFY(people_editor);
        QTableWidget* table = part<QTableWidget>(people_editor, "table_data");
        const int name = header_column(table, "Name");
        // Gives the row whose name cell holds this text, or -1. A cell without an item is passed
        // over.
        const auto row_named = [&](const QString& text) {
            for (int r = 0; r < table->rowCount(); ++r)
                if (table->item(r, name) && table->item(r, name)->text() == text)
                    return r;
            return -1;
        };
        for (const Person& person : people()) {
            click(part<QPushButton>(people_editor, "pushButton_add_row"));
            // The new row is the one without a name; the table keeps its rows sorted by name.
            const int fresh = row_named(" ");
            QVERIFY(fresh >= 0);
            // Once the name is typed the row may move to its sorted place, so it is looked up
            // again by name before each further cell. This needs names that differ from person to
            // person.
            type_into_cell(table, fresh, name, person.name);
            QVERIFY(row_named(person.name) >= 0);
            type_into_cell(table, row_named(person.name), header_column(table, "Surname"), person.surname);
            type_into_cell(table, row_named(person.name), header_column(table, "ID"), person.id);
            type_into_cell(table, row_named(person.name), header_column(table, "Code"), person.code);
            type_into_cell(table, row_named(person.name), header_column(table, "Group"), person.group);
        }
        const int saved = prompter_->messages.size();
        click(part<QPushButton>(people_editor, "pushButton_do"));
        QVERIFY2(!prompter_->warned_since(saved), qPrintable(prompter_->texts_since(saved).join(" | ")));
        QVERIFY(window_gone("set_name_DLG"));
    }

    // Checks the typed data twice: by the row counts in the server's database, then by what the
    // two editors show when opened again. Both editors are left by their cancel button, so this
    // step changes nothing.
    void what_was_typed_comes_back_from_the_server() {
        // What the server keeps.
        QTRY_VERIFY(stored_rows(exam_code_, false).value_or(PayloadRows()).size() == 2);
        // Saving goes over the network, so the count is polled. While the rows are not there yet,
        // value_or makes that an empty list instead of an error. The truth has three people.
        QTRY_VERIFY(stored_rows(exam_code_, true).value_or(PayloadRows()).size() == 3);

        // What the editors show when opened again.
        click(part<QToolButton>(main(), "pushButton_NEncuesta_setans"));
        QWidget* keys_editor = wait_for_window("set_perm_DLG");
        QVERIFY(keys_editor);
        QTableWidget* keys = part<QTableWidget>(keys_editor, "table_answers");
        const QList<Version> versions = answer_keys();
        QCOMPARE(keys->rowCount(), versions.size());
        for (int v = 0; v < versions.size(); ++v) {
            const Version& version = versions.at(v);
            // The expected row is code, group and forty capital letters, 42 cells in all.
            QStringList cells{version.code, version.group};
            for (const QChar letter : version.answers)
                cells << QString(letter);
            QCOMPARE(table_row(keys, v), cells);
        }
        click(part<QPushButton>(keys_editor, "Button_cancel"));
        QVERIFY(window_gone("set_perm_DLG"));

        click(part<QPushButton>(main(), "pushButton_NEncuesta_set_names"));
        QWidget* people_editor = wait_for_window("set_name_DLG");
        QVERIFY(people_editor);
        QTableWidget* table = part<QTableWidget>(people_editor, "table_data");
        QCOMPARE(table->rowCount(), people().size());
        // The table sorts by name while people() keeps its own order, so both sides are joined to
        // one text per person and sorted before they are compared. The first five columns are the
        // ones that were typed.
        QStringList shown;
        for (int r = 0; r < table->rowCount(); ++r)
            shown << table_row(table, r).mid(0, 5).join('|');
        QStringList typed;
        for (const Person& person : people())
            typed << QStringList{person.name, person.surname, person.id, person.code, person.group}.join('|');
        shown.sort();
        typed.sort();
        QCOMPARE(shown, typed);
        click(part<QPushButton>(people_editor, "Button_cancel"));
        QVERIFY(window_gone("set_name_DLG"));
    }

    void sheets_are_printed_filled_and_scanned() {
        // The template, exported from the main window.
        template_pdf_ = exports_ + "/plantilla.pdf";
        // Queued first, since the file dialog is answered while the action runs.
        prompter_->file_answers.enqueue(template_pdf_);
        trigger("Export");
        close_viewers();
        QCOMPARE(pdf_page_count(template_pdf_), 1);

        // One personalised sheet per person, from the people editor.
        click(part<QPushButton>(main(), "pushButton_NEncuesta_set_names"));
        QWidget* people_editor = wait_for_window("set_name_DLG");
        QVERIFY(people_editor);
        make_checked(part<QCheckBox>(people_editor, "checkBox_ID"), true);
        make_checked(part<QCheckBox>(people_editor, "checkBox_code_group"), true);
        make_checked(part<QCheckBox>(people_editor, "checkBox_name_surname"), true);
        prompter_->file_answers.enqueue(exports_ + "/personal.pdf");
        const int before = prompter_->messages.size();
        // One file name was given, but the program writes a file for each person, named personal_
        // and more; the check below counts them.
        click(part<QPushButton>(people_editor, "button_personalized_tests"));
        QVERIFY2(prompter_->texts_since(before).contains("Tests exported successfully!!!"),
                 qPrintable(prompter_->texts_since(before).join(" | ")));
        click(part<QPushButton>(people_editor, "Button_cancel"));
        QVERIFY(window_gone("set_name_DLG"));
        personal_pdfs_ = QDir(exports_).entryList({"personal_*.pdf"}, QDir::Files);
        QCOMPARE(personal_pdfs_.size(), people().size());

        // Printed, filled in by the pupils and scanned into the test's scans folder.
        const SheetGeometry geometry = exam_sheet_geometry(exam_.exam);
        // The builder must have laid out one row of boxes for each question; with fewer rows,
        // fill_exam_sheet would leave the last answers unmarked.
        QCOMPARE(geometry.answer_rows.size(), kQuestions);
        sheets_ = exam_sheets();
        unsigned seed = 1;
        // A sheet with a person uses that person's own PDF, where ID, code and group are printed
        // and only answers are marked. The one without a person uses the template and has those
        // fields marked as well.
        for (const ExamSheet& sheet : sheets_) {
            QString pdf = template_pdf_;
            if (!sheet.person_id.isEmpty()) {
                // The underscores on both sides keep an ID from matching part of a longer number.
                // Exactly one file must remain.
                const QStringList own = personal_pdfs_.filter("_" + sheet.person_id + "_");
                QCOMPARE(own.size(), 1);
                pdf = exports_ + "/" + own.first();
            }
            QImage page = render_pdf_page(pdf, 0, sheet.dpi);
            QVERIFY2(!page.isNull(), qPrintable(pdf));
            fill_exam_sheet(page, geometry, sheet.filling);
            // The seeds run from 1 to 4, so the sheets are tilted by 0.7, -0.5, 0.7 and -0.5
            // degrees.
            QVERIFY(write_pupil_scan(page, exam_scans_ + "/" + sheet.scan_name, seed++));
            // Starts the record of what each sheet holds, which the results are compared with from
            // now on.
            answers_by_id_.insert(sheet.id, sheet.filling.answers);
        }
    }

    // Leaves the results window open: the next three steps work in it, and statistics_are_exported
    // closes it. The summary window is checked and closed here.
    void the_scans_are_corrected() {
        correct_folder(exam_scans_ + "/" + sheets_.first().scan_name);
        result_file_ = results_folder_ + exam_code_ + "_scorvo_result_global.qz";
        QVERIFY(QFileInfo::exists(result_file_));
        // One row for each scan, so no sheet was dropped or counted twice in the file.
        QCOMPARE(result_rows(result_file_).size(), sheets_.size());
        for (const ExamSheet& sheet : sheets_)
            QVERIFY(QFileInfo::exists(results_folder_ + sheet.scan_name + "_corrected.jpg"));
        check_summary(int(sheets_.size()));
        QWidget* results = results_window();
        QVERIFY(results);
        check_exam_rows(results);
    }

    void an_answer_is_changed_on_the_sheet() {
        QWidget* results = results_window();
        QVERIFY(results);
        QTreeWidget* tree = part<QTreeWidget>(results, "treeWidget");
        const ExamSheet& sheet = sheets_.first();
        const QString key = key_of(sheet.code);
        QStringList answers = answers_by_id_.value(sheet.id);
        int question = -1;
        // Takes the first question that was answered wrongly. On the first sheet that is question
        // 2: its draw is 8, the key says E and the pupil marked B.
        for (int q = 0; q < kQuestions && question < 0; ++q)
            if (!answers.at(q).isEmpty() && answers.at(q) != key.at(q))
                question = q;
        QVERIFY(question >= 0);
        // For question 2 the key's E gives option 4, the box that is going to be clicked.
        const int option = key.at(question).unicode() - 'A';

        click_tree_row(tree, tree_row(tree, header_column(tree, "ID"), sheet.id));
        open_tool_page(part<QToolBox>(results, "toolBox"), "Edit Results");
        click(part<QPushButton>(results, "button_edit_res"));

        // The box's place on the corrected sheet, from the box file the run wrote beside it.
        const QStringList boxes =
            QString::fromLatin1(read_file(results_folder_ + sheet.scan_name + "_corrected.vbx")).split('\n');
        // The box file has one line per box, question by question. Question index 1 and option 4
        // give line index 1 * 5 + 4 = 9.
        const QStringList corners = boxes.value(question * kOptions + option).split(',');
        QCOMPARE(corners.size(), 4);
        // The sheet is shown by a scroll area nested in scrollArea_1; it is known by the label it
        // holds.
        QScrollArea* view = nullptr;
        for (QScrollArea* area : part<QWidget>(results, "scrollArea_1")->findChildren<QScrollArea*>())
            if (area->widget() && area->widget()->inherits("QLabel"))
                view = area;
        QVERIFY(view);
        const QSize shown = view->viewport()->size();
        // The line gives two x values, then two y values, in sheet pixels. Their middle is scaled
        // by the view's size over the sheet's, which takes the whole sheet to fill the view: with
        // x from 100 to 120 and a view half as wide as the sheet, the click lands at 55.
        const QPoint at(int((corners[0].toInt() + corners[1].toInt()) / 2.0 * shown.width() / kSheetWidth),
                        int((corners[2].toInt() + corners[3].toInt()) / 2.0 * shown.height() / kSheetHeight));
        // A real mouse enters the view before it clicks in it. The event is sent by hand, so that
        // the view gets it before the click whatever the pointer of the machine is doing.
        QEnterEvent enter(at, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &enter);
        QTest::mouseClick(view->widget(), Qt::LeftButton, Qt::NoModifier, at);

        answers[question] = key.at(question);
        // The truth changes with the click, so the checks below and in later steps expect the
        // right answer and the higher mark.
        answers_by_id_.insert(sheet.id, answers);
        // Looked up again and not kept from before the click, as the program may have rebuilt the
        // rows. After the one cell, check_exam_rows goes through all sheets, which also shows that
        // the others did not change.
        QTreeWidgetItem* row = tree_row(tree, header_column(tree, "ID"), sheet.id);
        QCOMPARE(row->text(header_column(tree, QString("Q%1").arg(question + 1))), QString(key.at(question)));
        check_exam_rows(results);
        // The file follows: the sheet's row holds the new answer as its option number.
        bool found = false;
        for (const QStringList& fields : result_rows(result_file_))
            if (fields.contains(sheet.scan_name)) {
                found = true;
                QVERIFY2(fields.contains(QString::number(option + 1)), qPrintable(fields.join(',')));
            }
        QVERIFY(found);
        // The edit button was clicked before the change and is clicked again here, so the next
        // step does not start in the middle of an edit.
        click(part<QPushButton>(results, "button_edit_res"));
    }

    void a_question_is_discarded() {
        QWidget* results = results_window();
        QVERIFY(results);
        open_tool_page(part<QToolBox>(results, "toolBox"), "Discard questions");
        QComboBox* versions = part<QComboBox>(results, "comboBox_discard_permutation");
        QCOMPARE(versions->count(), answer_keys().size());
        const int discarded = 5;
        // Discarding is done version by version, and the truth has one set for both. The question
        // is therefore discarded in each version before the marks are worked out again.
        for (int v = 0; v < versions->count(); ++v) {
            versions->setFocus();
            // Goes through the versions with the arrow keys, as a user would, until the wanted one
            // is current.
            while (versions->currentIndex() != v)
                QTest::keyClick(versions, v > versions->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
            click_list_item(part<QListWidget>(results, "listWidget_question_evaluate"),
                            QString::number(discarded));
            click(part<QPushButton>(results, "pushButton_discard"));
            QVERIFY(!part<QListWidget>(results, "listWidget_questions_discard")
                         ->findItems(QString::number(discarded), Qt::MatchExactly)
                         .isEmpty());
        }
        click(part<QPushButton>(results, "pushButton_recompute_discard"));
        // Set only now, after the program has recomputed. The marks are then over 39 questions
        // instead of 40, so a right answer with weight 1 earns 10 / 39, about 0.256 out of ten,
        // where it earned 0.25.
        discarded_ = {discarded};
        check_exam_rows(results);
    }

    void statistics_are_exported() {
        QWidget* results = results_window();
        QVERIFY(results);
        click_tab(part<QTabWidget>(results, "tabWidget"), part<QWidget>(results, "tab_2"));
        const QString csv = exports_ + "/estadisticas.csv";
        // The name the save dialog will answer with, queued before the click that opens it.
        prompter_->file_answers.enqueue(csv);
        click(part<QPushButton>(results, "pushButton_export_statistics_csv"));
        QVERIFY(QFileInfo::exists(csv));
        const QList<QStringList> lines = csv_lines(csv);

        // Passed sheets, from the truth.
        int passed = 0;
        // The pass mark is compared with the mark worked out here, not with the rounded text in
        // the window.
        for (const ExamSheet& sheet : sheets_)
            if (expected_mark(results, answers_by_id_.value(sheet.id), key_of(sheet.code)) >= kPassMark)
                ++passed;
        int at = -1;
        // The share of passed sheets is read two lines below this one, so the search stops early
        // enough for that line to exist.
        for (int i = 0; i + 2 < lines.size() && at < 0; ++i)
            if (lines.at(i).value(1).startsWith("Number of tests:"))
                at = i;
        QVERIFY2(at >= 0, "no overall results in the CSV");
        // The number follows the colon in the same field, so the part before it is cut off.
        QCOMPARE(lines.at(at).value(1).section(':', 1).trimmed().toInt(), int(sheets_.size()));
        QCOMPARE(lines.at(at + 2).value(1).toDouble(), share(passed, int(sheets_.size())));

        // Right, wrong and blank shares of every question over all versions, from the truth; a discarded
        // question counts nowhere.
        int overall = -1;
        // The title may also stand above tables of another kind, so the next line must have
        // Question in field 5. The first question's line is then two below the title.
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).value(1) == "Overall results taking into account all the permutations!!" &&
                lines.value(i + 1).value(5) == "Question") {
                overall = i + 2;
                break;
            }
        QVERIFY2(overall >= 0, "no overall question shares in the CSV");
        // Question 1 is right on two sheets, wrong on one and blank on one, so its line must read
        // 50, 25 and 25.
        for (int q = 0; q < kQuestions; ++q) {
            int right = 0;
            int wrong = 0;
            int blank = 0;
            for (const ExamSheet& sheet : sheets_) {
                const QString answer = answers_by_id_.value(sheet.id).at(q);
                // A discarded question keeps its line in the table, but all three of its shares
                // are expected to be 0.
                if (discarded_.contains(q + 1))
                    continue;
                if (answer.isEmpty())
                    ++blank;
                else if (answer == key_of(sheet.code).at(q))
                    ++right;
                else
                    ++wrong;
            }
            const QStringList& line = lines.at(overall + q);
            QCOMPARE(line.value(5).toInt(), q + 1);
            // The shares are over all sheets, blank answers included.
            const int n = int(sheets_.size());
            QVERIFY2(line.value(6).toDouble() == share(right, n) &&
                         line.value(7).toDouble() == share(wrong, n) &&
                         line.value(8).toDouble() == share(blank, n),
                     qPrintable(QString("question %1: %2 instead of %3;%4;%5")
                                    .arg(q + 1)
                                    .arg(line.join(';'))
                                    .arg(share(right, n))
                                    .arg(share(wrong, n))
                                    .arg(share(blank, n))));
        }

        // Ends the use of the exam's results window. The survey opens a window of the same name,
        // so this one has to be gone by then.
        click(part<QPushButton>(results, "pushButton_do"));
        QVERIFY(window_gone("corr_res_DLG"));
    }

    void a_survey_goes_the_same_road() {
        QWidget* form = open_new_form("checkBox_temp_kvd", "temp_enc_kvdDLG");
        QVERIFY(form);
        const QString code = QString::number(part<QSpinBox>(form, "spinBox_code")->value());
        // Result files are named by the code, and stored tests are found by it, so the two tests
        // must not share one.
        QVERIFY(code != exam_code_);
        type_into(part<QLineEdit>(form, "lineEdit_name"), kSurveyName);
        type_number(part<QSpinBox>(form, "spinBox1"), kSurveyQuestions);
        type_number(part<QSpinBox>(form, "spinBox2"), kSurveySubjects);
        type_number(part<QSpinBox>(form, "spinBox_num_casillas"), kSurveyBoxes);
        for (int q = 0; q < kSurveyQuestions; ++q)
            type_text(part<QTextEdit>(form, QString("textEdit_Q_%1").arg(q + 1)), survey_questions().at(q));
        for (int s = 0; s < kSurveySubjects; ++s)
            type_text(part<QTextEdit>(form, QString("textEdit_Q1_%1").arg(s + 1)), survey_subjects().at(s));
        const QString scans = save_definition(form, kSurveyName);
        QVERIFY2(!scans.isEmpty(), "no scans folder was named");
        QCOMPARE(part<QLabel>(main(), "label_test_code")->text(), "Test code: #" + code);

        const ParsedTestRecord survey = stored_record(code);
        QVERIFY2(survey.ok && survey.is_survey(), qPrintable(survey.error));
        // Questions and subjects hold letters outside ASCII; comparing the stored texts shows that
        // they came through typing, sending and storing unchanged.
        QCOMPARE(survey.survey.vec_questions, survey_questions());
        QCOMPARE(survey.survey.vec_subjects, survey_subjects());

        // Its template, printed twice, filled in and scanned.
        const QString pdf = exports_ + "/encuesta.pdf";
        prompter_->file_answers.enqueue(pdf);
        trigger("Export");
        close_viewers();
        QCOMPARE(pdf_page_count(pdf), 1);
        // Filled by survey_sheet_geometry; fill_survey_sheet needs it to find the row of each
        // question and subject.
        answer_box_table table;
        const SheetGeometry geometry = survey_sheet_geometry(survey.survey, survey.texts, &table);
        // Three questions with two subjects each take six rows of boxes.
        QCOMPARE(geometry.answer_rows.size(), kSurveyQuestions * kSurveySubjects);
        const QList<QList<QStringList>> answers = survey_answers();
        for (int sheet = 0; sheet < answers.size(); ++sheet) {
            QImage page = render_pdf_page(pdf, 0, sheet == 0 ? 200 : 300);
            QVERIFY(!page.isNull());
            fill_survey_sheet(page, geometry, table, answers.at(sheet));
            // Seeds 40 and 41 tilt the two scans in opposite directions.
            QVERIFY(write_pupil_scan(page, scans + QString("/opinion_%1.jpg").arg(sheet + 1), 40 + sheet));
        }

        // From here results_folder_ names the survey's run; the exam's file is still known through
        // result_file_.
        correct_folder(scans + "/opinion_1.jpg");
        QVERIFY(QFileInfo::exists(results_folder_ + code + "_scorvo_result_global.qz"));
        check_summary(int(answers.size()));
        QWidget* results = results_window();
        QVERIFY(results);
        QTreeWidget* tree = part<QTreeWidget>(results, "treeWidget");
        QCOMPARE(tree->topLevelItemCount(), answers.size());
        const int path = header_column(tree, "Test Path");
        QVERIFY(path >= 0);
        for (int sheet = 0; sheet < answers.size(); ++sheet) {
            // A survey sheet has no ID to find its row by, so the row is the one whose path holds
            // the scan's file name.
            QTreeWidgetItem* row = nullptr;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (tree->topLevelItem(i)->text(path).contains(QString("opinion_%1.jpg").arg(sheet + 1)))
                    row = tree->topLevelItem(i);
            QVERIFY(row);
            for (int q = 0; q < kSurveyQuestions; ++q)
                for (int s = 0; s < kSurveySubjects; ++s) {
                    // Columns are named by question and subject, such as Q2S1. A blank answer must
                    // show as an empty cell.
                    const int column = header_column(tree, QString("Q%1S%2").arg(q + 1).arg(s + 1));
                    QVERIFY(column >= 0);
                    QCOMPARE(row->text(column).trimmed(), answers.at(sheet).at(q).at(s));
                }
        }

        // The statistics CSV: each box's share of every question and subject, from the truth.
        click_tab(part<QTabWidget>(results, "tabWidget"), part<QWidget>(results, "tab_2"));
        const QString csv = exports_ + "/encuesta.csv";
        prompter_->file_answers.enqueue(csv);
        click(part<QPushButton>(results, "pushButton_export_statistics_csv"));
        const QList<QStringList> lines = csv_lines(csv);
        QVERIFY2(!lines.isEmpty(), "no statistics CSV");
        // The same answers are checked against two tables: here a blank counts as a share of its
        // own, and in the one below sheets without a box are left out of the total. The truth has
        // blanks on both sheets, so the two tables differ.
        check_survey_table(lines, "Overall results taking into account all the permutations!!", true,
                           answers);
        check_survey_table(lines, "Overall results taking into account all the permutations without NC!!!",
                           false, answers);

        click(part<QPushButton>(results, "pushButton_do"));
        QVERIFY(window_gone("corr_res_DLG"));
    }

    // Changes the colours and the language, signs out, then makes a new main window and checks
    // that the choices, the user name and the exam are still there. The program stays in Spanish
    // afterwards, which the last step needs.
    void the_teacher_leaves_and_comes_back() {
        trigger("Blue");
        trigger("Espa\u00f1ol");
        // The windows take the new language when its change reaches them.
        QTRY_COMPARE(part<QToolButton>(main(), "pushButton_NEncuesta_correct")->text(), QString("Corregir"));
        QVERIFY(QFileInfo::exists(kUser + ".conf"));

        // Signing out asks first; the Ok for that question is queued before the action runs.
        prompter_->button_answers.enqueue(QMessageBox::Ok);
        trigger("Cerrar sesi\u00f3n");
        QTRY_VERIFY(part<QPushButton>(main(), "pushButton_login_accept")->isVisible());
        QCOMPARE(part<QLineEdit>(main(), "lineEdit_user")->text(), kUser);

        // The program ends and starts again: the login frame offers the remembered name.
        main_.reset();
        // main_ was emptied just above, so the new window can only know the user from what was
        // written to disk.
        start_program();
        QCOMPARE(part<QLineEdit>(main(), "lineEdit_user")->text(), kUser);
        QVERIFY(part<QCheckBox>(main(), "checkBox_remember_credentials")->isChecked());
        sign_in();
        QTRY_COMPARE(part<QToolButton>(main(), "pushButton_NEncuesta_correct")->text(), QString("Corregir"));
        // Blue was chosen under its English name and is now found under its Spanish one, still
        // checked.
        QAction* blue = menu_action(main(), "Azul");
        QVERIFY(blue && blue->isChecked());
        QVERIFY(tree_row(part<QTreeWidget>(main(), "treeWidget"), 0, kExamName));
        QVERIFY(part<QLabel>(main(), "label_user")->text().startsWith("Usuario: "));
    }

    // In Spanish every window the road opened speaks Spanish; each is left by its own back button.
    void the_windows_speak_spanish() {
        // Makes the exam the current test, since the windows opened below, among them the exam's
        // own form, are for the current one.
        click_tree_row(part<QTreeWidget>(main(), "treeWidget"),
                       tree_row(part<QTreeWidget>(main(), "treeWidget"), 0, kExamName));
        // Checks the buttons' texts, then leaves by the back button, so nothing is saved. An empty
        // save text skips that check, for the chooser, which has a next button instead.
        const auto check_and_leave = [](QWidget* window, const QString& save, const QString& back) {
            QVERIFY(window);
            if (!save.isEmpty())
                QCOMPARE(part<QPushButton>(window, "pushButton_do")->text(), save);
            QCOMPARE(part<QPushButton>(window, "Button_cancel")->text(), back);
            // Copied before the click, because the window may be deleted when it closes.
            const QString name = window->objectName();
            click(part<QPushButton>(window, "Button_cancel"));
            QVERIFY(window_gone(name));
        };

        click(part<QToolButton>(main(), "pushButton_NEncuesta_setans"));
        check_and_leave(wait_for_window("set_perm_DLG"), "Guardar", "Atr\u00e1s");
        click(part<QPushButton>(main(), "pushButton_NEncuesta_set_names"));
        check_and_leave(wait_for_window("set_name_DLG"), "Guardar", "Volver");

        trigger("Nuevo");
        QWidget* chooser = wait_for_window("myQtAppDLG_encuesta");
        QVERIFY(chooser);
        QCOMPARE(part<QPushButton>(chooser, "pushButton_next")->text(), QString("Siguiente"));
        check_and_leave(chooser, QString(), "Atr\u00e1s");

        trigger("Editar");
        check_and_leave(wait_for_window("myQtAppDLG"), "Guardar", "Atr\u00e1s");

        // The morning's results, opened again.
        prompter_->button_choices.enqueue("Seleccionar archivo");
        // result_file_ and not a name built from results_folder_, which by now belongs to the
        // survey.
        prompter_->file_answers.enqueue(result_file_);
        trigger("Abrir");
        QWidget* results = results_window();
        QVERIFY(results);
        QToolBox* tools = part<QToolBox>(results, "toolBox");
        QStringList pages;
        for (int i = 0; i < tools->count(); ++i)
            pages << tools->itemText(i);
        QVERIFY2(pages.contains("Descartar preguntas"), qPrintable(pages.join(" | ")));
        QCOMPARE(part<QPushButton>(results, "pushButton_do")->text(), QString("Cerrar"));
        // The file must bring back all four sheets, although the window and the program that made
        // it are gone.
        QCOMPARE(part<QTreeWidget>(results, "treeWidget")->topLevelItemCount(), sheets_.size());
        click(part<QPushButton>(results, "pushButton_do"));
        QVERIFY(window_gone("corr_res_DLG"));
    }
};

SCORVO_TEST_CLASS(TestGradingDay)

#include "test_grading_day.moc"
