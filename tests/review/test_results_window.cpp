/*
 * Drives the results window on real files in a temporary folder and checks both what it shows and
 * what it leaves on disk. A test builds the bytes with engine_file() and engine_row(), stores them
 * with new_file(), opens them with open_exam() or the window's constructor, clicks, and reads the
 * file again. A ScriptedPrompter is made before the window, records its messages and hands out
 * queued answers, so no dialog waits for a user. A closed window is deleted later, so
 * flush_deletes() has to run before a test checks that its pointer is null.
 */
#include "folder_lock.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "results/scan_identity.h"
#include "results/settings_block.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <sstream>
#include <sys/stat.h>

using namespace results_columns;
using scorvo_test::ScriptedPrompter;

namespace {

// The message texts are compared whole, line breaks and spaces included, and the file's path is
// appended directly after them.
const QString kCannotOpen =
    QStringLiteral("Could not open the input file. Please, select a correct one!!\n Error in file: ");
const QString kNoType =
    QStringLiteral("Could not  find the file type. Please, select a correct one!!\n Error in file: ");
const QString kNotWritten = QStringLiteral("The result file could not be written. Please, check that the "
                                           "folder exists and that there is enough space in the disc.\n "
                                           "Error in file: ");

const QString kCannotChange = QStringLiteral(
    "The result file or its folder cannot be changed: you have no right to change them, or they "
    "are locked or read-only. The changes were not saved and the result file is as it was.\n "
    "Error in file: ");

// Starts with a blank line because it is appended to the notice about a file of another shape.
const QString kNoMarksNotice = QStringLiteral(
    "\n\nThe test's answer keys were not made for this file, so no mark is shown and the results "
    "cannot be exported to a spreadsheet.");

constexpr int kQuestions = 20;
// Needs at least kQuestions letters, because answer_fields() reads one for each question without
// checking the length.
const QByteArray kKey = "ABCDEABCDEABCDEABCDE";

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// goes on.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Where the difference matters, the test also asks QFile::exists().
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that ends in a line break gives one empty string as its last line.
QStringList lines_of(const QString& path) {
    return QString::fromUtf8(read_file(path)).split(QLatin1Char('\n'));
}

// Compares only the start of the line, so a short start catches several keys: "PERMUTATION" finds
// the PERMUTATION_ALL line as well as the PERMUTATION ones, while "PERMUTATION:" finds just the
// latter.
QStringList lines_starting(const QString& path, const QString& start) {
    QStringList found;
    for (const QString& line : lines_of(path)) {
        if (line.startsWith(start))
            found << line;
    }
    return found;
}

// The answer fields of a sheet against kKey: `right` right answers first, then `wrong` wrong ones, the
// rest blank.
QStringList answer_fields(int right, int wrong) {
    QStringList fields;
    for (int q = 0; q < kQuestions; ++q) {
        // Answers are stored as numbers, A as 1 to E as 5. A wrong answer is the next option, with
        // E going round to A: key 3 gives 3 % 5 + 1 = 4 and key 5 gives 1, so it never equals the
        // key and stays within 1 to 5.
        const int key = kKey.at(q) - 'A' + 1;
        if (q < right)
            fields << QString::number(key);
        else if (q < right + wrong)
            fields << QString::number(key % 5 + 1);
        else
            fields << QString();
    }
    return fields;
}

// The fixture's sheet: 12 right, 5 wrong and 3 blank answers.
QStringList fixture_answers() {
    return answer_fields(12, 5);
}

// Six cells come before the answers; the file name is the third, which is why tests find a row
// with section(',', 2, 2). The cells are joined without quoting, so a comma in an argument would
// shift the columns after it.
QString engine_row(const QString& id, const QString& file, const QString& code, const QString& group,
                   const QStringList& answers) {
    return QStringList{"0", id, file, link_cell(file), code, group}.join(',') + ',' + answers.join(',');
}

// A result file as a correction run writes it: its default block, its header and its rows.
QByteArray engine_file(const QStringList& rows, int questions = kQuestions) {
    // The column header is written here with "DNI" and 0, while the window writes it with "ID" and
    // 1. Tests use that difference to see that the window has rewritten the file.
    std::ostringstream out;
    write_results_header(out, "77", QString::number(questions), "5");
    QByteArray bytes = QByteArray::fromStdString(out.str());
    bytes += exam_column_header("DNI", 0, questions).toUtf8() + '\n';
    for (const QString& row : rows)
        bytes += row.toUtf8() + '\n';
    return bytes;
}

// The code 77 and the question count have to agree with those in engine_file(); when they differ
// the window opens the file read-only, which some tests provoke through the questions argument.
exam_parameters exam_record(int questions = kQuestions) {
    exam_parameters exam;
    exam.QS_code_in = "77";
    exam.QS_num_quest = QString::number(questions);
    exam.QS_num_answers = "5";
    exam.QS_use_id = "1";
    exam.QS_use_code = "1";
    exam.QS_use_group = "1";
    exam.QS_correct_file = "0";
    exam.QS_name = "Physics";
    exam.QS_test_type = "1";
    return exam;
}

// Code and group are numbers here but text in the rows: group 7 belongs to the cell "07", and the
// window shows the pair as "3 | 07".
permutations_answers key_of(int code, int group, const QByteArray& letters = kKey) {
    permutations_answers key;
    key.code = code;
    key.group = group;
    key.answers = letters;
    return key;
}

// Owns a window for the length of a test, also when a failing check returns early. If the window
// was closed and has deleted itself, the QPointer is null and the delete does nothing.
struct Opened {
    QPointer<correction_results> window;
    ~Opened() { delete window.data(); }
    correction_results* operator->() const { return window.data(); }
};

correction_results* open_exam(QVector<permutations_answers> keys, QString path,
                              QVector<evaluated_person> people = {}) {
    exam_parameters exam = exam_record();
    auto* window = new correction_results(keys, path, exam, people, 0, nullptr);
    // Makes the window delete itself after closing, so that a test can tell a window that really
    // closed from one that is only hidden.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Follows the order of the tree's rows, so after sorting the texts come in the sorted order.
QStringList column_texts(const QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

QStringList list_texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Both ends are included: numbers(1, 5, {3}) gives 1, 2, 4, 5.
QStringList numbers(int from, int to, const QList<int>& except = {}) {
    QStringList texts;
    for (int n = from; n <= to; ++n) {
        if (!except.contains(n))
            texts << QString::number(n);
    }
    return texts;
}

// The selection ends up as exactly these texts. Their order is lost, since the list is walked from
// top to bottom; a text that is not in the list is passed over.
void select_texts(QListWidget* list, const QStringList& texts) {
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(texts.contains(list->item(i)->text()));
}

// Sends real mouse events, which a disabled button ignores. That makes a click on a disabled
// button a valid check that nothing happens.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The file's identity on disk: a rewrite through a save file puts a new file in its place.
ino_t inode_of(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Runs the deferred deletes that closing a window posts.
void flush_deletes() {
    // processEvents() alone does not run deferred deletes that were posted outside a running event
    // loop, so they are sent by type first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// The results window on result files written by the core's writers, driven by clicks; what it shows
// and what it leaves on disk.
class TestResultsWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Goes on counting over all tests of the class, so each new file gets a folder of its own:
    // run1, run2 and so on.
    int files = 0;

    // Separate folders matter because some tests lock the folder, list its hidden files or put
    // other files beside the result, which would disturb a shared one.
    QString new_file(const QByteArray& bytes) {
        const QString folder = dir.filePath(QString("run%1").arg(++files));
        QDir().mkpath(folder);
        const QString path = folder + "/77_scorvo_result_global.qz";
        write_file(path, bytes);
        return path;
    }

private slots:
    void versions_and_discards_from_the_block() {
        ScriptedPrompter prompter;
        QByteArray bytes = engine_file({engine_row("11", "a.png", "3", "07", fixture_answers()),
                                        engine_row("12", "b.png", "3", "12", fixture_answers())});
        // Replaces the line for all versions with one for 3/07 alone. Its parts are the version,
        // the questions that count and the discarded ones, here "3|07", 1 to 20 without 3, and
        // "3". Version 3/12 gets no line and so counts every question.
        bytes.replace("PERMUTATION_ALL:" + numbers(1, kQuestions).join(';').toUtf8() + ":",
                      "PERMUTATION:3|07:" + numbers(1, kQuestions, {3}).join(';').toUtf8() + ":3");
        const QString path = new_file(bytes);
        Opened w{open_exam({key_of(3, 7), key_of(3, 12)}, path)};

        QCOMPARE(w->comboBox_discard_permutation->count(), 2);
        QCOMPARE(w->comboBox_discard_permutation->itemText(0), QString("3 | 07"));
        QCOMPARE(w->comboBox_discard_permutation->itemText(1), QString("3 | 12"));
        QCOMPARE(list_texts(w->listWidget_questions_discard), QStringList{"3"});
        QCOMPARE(list_texts(w->listWidget_question_evaluate), numbers(1, kQuestions, {3}));
        // Question 3 is left out of version 3/07 from the first count on, and of no other version.
        QCOMPARE(column_texts(w->treeWidget, kCorrect), (QStringList{"11", "12"}));
        QCOMPARE(column_texts(w->treeWidget, kWrong), (QStringList{"5", "5"}));
        QCOMPARE(column_texts(w->treeWidget, kBlank), (QStringList{"3", "3"}));
        // With 1 for a right and 0.33 for a wrong answer, sheet 12 gets (12 - 5 * 0.33) / 20 * 10
        // = 5.175, shown as 5.18. Sheet 11 loses question 3, a right one: (11 - 1.65) / 19 * 10 =
        // 4.92.
        QCOMPARE(column_texts(w->treeWidget, kMark), (QStringList{"4.92", "5.18"}));
        QVERIFY(prompter.messages.isEmpty());

        // Opening writes nothing; the first change rewrites the file in the window's own form.
        QCOMPARE(read_file(path), bytes);
        // Changing the value writes nothing by itself; the click on the apply button does.
        w->spin_box_wrong->setValue(0.25);
        click(w->button_apply_threshold);
        // The start without a colon would also find PERMUTATION_ALL, so this shows that the line
        // for all versions is not written back. Version 3/12, which had no line, now has one with
        // nothing after its last colon.
        QCOMPARE(lines_starting(path, "PERMUTATION"),
                 (QStringList{"PERMUTATION:3|07:" + numbers(1, kQuestions, {3}).join(';') + ":3",
                              "PERMUTATION:3|12:" + numbers(1, kQuestions).join(';') + ":"}));
        QCOMPARE(lines_starting(path, "PAGE ID"), QStringList{exam_column_header("ID", 1, kQuestions)});
        const QStringList rows = lines_starting(path, "0,11,");
        QCOMPARE(rows.size(), 1);
        // The first 17 answers are kept as numbers, the three blank ones become a single space
        // each, and group 07 keeps its zero.
        QVERIFY(rows.first().endsWith(",3,07," + answer_fields(12, 5).mid(0, 17).join(',') + ", , , "));
    }

    // The window rewrites every row in its own form; what the run read stays the same reading, so that a
    // merge never takes a row the window only rewrote for one corrected by hand, and the page id stays.
    void a_rewrite_keeps_every_reading() {
        ScriptedPrompter prompter;
        // The second row has an answer read as "?" and an empty one, besides question marks in its
        // ID, code and group. The other odd rows have no ID, or an ID of question marks only with
        // an empty code and group.
        QStringList odd = fixture_answers();
        odd[0] = "?";
        odd[1] = "";
        const QStringList rows{engine_row("11", "a.png", "3", "07", fixture_answers()),
                               engine_row("12?45678", "b.png", "?", "0?", odd),
                               engine_row("", "c.png", "3", "07", answer_fields(0, 20)),
                               engine_row("????????", "d.png", "", "", answer_fields(20, 0))};
        const QString path = new_file(engine_file(rows));
        Opened w{open_exam({key_of(3, 7)}, path)};
        w->spin_box_wrong->setValue(0.25);
        click(w->button_apply_threshold);
        QCOMPARE(lines_starting(path, "PAGE ID"), QStringList{exam_column_header("ID", 1, kQuestions)});
        const QStringList lines = lines_of(path);
        for (const QString& row : rows) {
            // Rows are matched by the image's name, because the cells around it are the ones whose
            // form may change.
            const QString name = row.section(',', 2, 2);
            QStringList rewritten;
            for (const QString& line : lines) {
                if (line.section(',', 2, 2) == name)
                    rewritten << line;
            }
            // Exactly one row for each image: the rewrite has neither dropped nor doubled any.
            QCOMPARE(rewritten.size(), 1);
            QCOMPARE(rewritten.first().section(',', 0, 0), row.section(',', 0, 0));
            // The text of the two rows may differ, so same_row_reading() compares what they mean
            // and not their bytes.
            QVERIFY2(same_row_reading(row, rewritten.first()), qPrintable(rewritten.first()));
        }
    }

    void survey_window() {
        ScriptedPrompter prompter;
        std::ostringstream out;
        write_results_header(out, "77", "2", "3");
        const QStringList subjects{"Math", "Art", "Music"};
        // A survey has one answer for each question and subject: 2 questions by 3 subjects make
        // the 6 answers of the row.
        QByteArray bytes = QByteArray::fromStdString(out.str()) +
                           survey_column_header("DNI", 1, 2, subjects, true).toUtf8() + '\n' +
                           engine_row("5", "s.png", "1", "2", {"1", "2", "3", "4", "", "1"}).toUtf8() + '\n';
        const QString path = new_file(bytes);
        encuesta_parameters survey;
        survey.QS_code_in = "77";
        survey.QS_num_quest = "2";
        survey.QS_num_ans = "3";
        survey.QS_use_code = "1";
        survey.QS_use_group = "1";
        survey.QS_test_type = "2";
        survey.QS_num_casillas_answers = "4";
        survey.vec_questions = QStringList{"How?", "Why?"};
        survey.vec_subjects = subjects;
        // The row's code 1 and group 2 pick the first key. The second one gives the version
        // chooser another entry to switch to further down.
        QVector<permutations_answers> keys{key_of(1, 2, "ABCDAA"), key_of(1, 3, "ABCDAA")};
        QVector<evaluated_person> people;
        QString file = path;
        Opened w{new correction_results(keys, file, survey, people, 0, nullptr)};
        w->show();

        // The 6 answer columns are the last of the 17, so index 16 is question 2 with subject 3.
        QCOMPARE(w->treeWidget->columnCount(), 17);
        QCOMPARE(w->treeWidget->headerItem()->text(16), QString("Q2S3"));
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(16), QString("A"));
        QVERIFY(w->toolBox->isItemEnabled(0));
        QVERIFY(!w->toolBox->isItemEnabled(1));
        QVERIFY(w->_vec_discard_questions.isEmpty());
        // The answers A, B, C, D, blank, A against the key ABCDAA give 5 right ones.
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kCorrect), QString("5"));

        // The chooser and "Recompute results" do nothing in a survey window: nothing is written.
        QVERIFY(QFile::remove(path));
        const QStringList evaluated = list_texts(w->listWidget_question_evaluate);
        w->comboBox_discard_permutation->setCurrentIndex(1);
        // The signal is sent directly because the page that holds the button is disabled, and a
        // mouse click would not reach it.
        emit w->pushButton_recompute_discard->clicked(false);
        QCOMPARE(list_texts(w->listWidget_question_evaluate), evaluated);
        QVERIFY(!QFile::exists(path));
        QVERIFY(prompter.messages.isEmpty());
    }

    // A survey without the ID, code or group block has nothing in those columns: they are hidden
    // (they used to stand empty); with the blocks they show.
    void survey_hides_the_columns_of_unused_blocks_data() {
        // The use_code column sets the group block too, so the code and group columns are hidden
        // or shown together.
        QTest::addColumn<QString>("use_id");
        QTest::addColumn<QString>("use_code");
        QTest::newRow("no blocks") << "0"
                                   << "0";
        QTest::newRow("ID only") << "1"
                                 << "0";
        QTest::newRow("code and group only") << "0"
                                             << "1";
        QTest::newRow("all blocks") << "1"
                                    << "1";
    }
    void survey_hides_the_columns_of_unused_blocks() {
        QFETCH(QString, use_id);
        QFETCH(QString, use_code);
        ScriptedPrompter prompter;
        std::ostringstream out;
        write_results_header(out, "77", "2", "3");
        const QStringList subjects{"Math", "Art", "Music"};
        const QByteArray bytes = QByteArray::fromStdString(out.str()) +
                                 survey_column_header("DNI", 1, 2, subjects, true).toUtf8() + '\n' +
                                 engine_row("5", "s.png", "1", "2", {"1", "2", "3", "4", "", "1"}).toUtf8() +
                                 '\n';
        QString file = new_file(bytes);
        encuesta_parameters survey;
        survey.QS_code_in = "77";
        survey.QS_num_quest = "2";
        survey.QS_num_ans = "3";
        survey.QS_use_id = use_id;
        survey.QS_use_code = use_code;
        survey.QS_use_group = use_code;
        survey.QS_test_type = "2";
        survey.QS_num_casillas_answers = "4";
        survey.vec_questions = QStringList{"How?", "Why?"};
        survey.vec_subjects = subjects;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        Opened w{new correction_results(keys, file, survey, people, 0, nullptr)};
        w->show();
        // The row has an ID, a code and a group in all cases, so hiding depends on the survey's
        // settings and not on whether the cells are empty.
        QCOMPARE(w->treeWidget->isColumnHidden(kId), use_id != "1");
        QCOMPARE(w->treeWidget->isColumnHidden(kCode), use_code != "1");
        QCOMPARE(w->treeWidget->isColumnHidden(kGroup), use_code != "1");
        QVERIFY(!w->treeWidget->isColumnHidden(kFirstAnswer));
    }

    void without_answer_keys() {
        ScriptedPrompter prompter;
        const QByteArray bytes = engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())});
        const QString path = new_file(bytes);
        // A plain QPointer is enough here because the test closes the window itself and then
        // checks that it is gone.
        QPointer<correction_results> w = open_exam({}, path);

        for (const int column : {kMark, kPassFail, kCorrect, kWrong, kBlank})
            QVERIFY(w->treeWidget->isColumnHidden(column));
        QVERIFY(!w->treeWidget->isColumnHidden(kFirstAnswer));
        // Without keys there is nothing to mark or discard, so both pages are disabled, while the
        // answers stay visible.
        QVERIFY(!w->toolBox->isItemEnabled(0));
        QVERIFY(!w->toolBox->isItemEnabled(1));
        QVERIFY(!w->radioButton_ov_res->isEnabled());
        QVERIFY(!w->has_marks);
        QCOMPARE(read_file(path), bytes);

        // Nothing was changed in the window: closing it leaves the file as it is.
        click(w->pushButton_do);
        flush_deletes();
        QVERIFY(w.isNull());
        QCOMPARE(read_file(path), bytes);
        QVERIFY(prompter.messages.isEmpty());
    }

    void closing_an_unchanged_window_writes_nothing() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        QPointer<correction_results> w = open_exam({key_of(3, 7)}, path);
        const QByteArray opened = read_file(path);
        // Equal bytes would not reveal a save that wrote the same content again; a new inode
        // would.
        const ino_t inode = inode_of(path);
        QVERIFY(inode != 0);
        // Choosing a row is not an edit, so it must not make the close button write the file.
        w->treeWidget->setCurrentItem(w->treeWidget->topLevelItem(0));
        click(w->pushButton_do);
        flush_deletes();
        QVERIFY(w.isNull());
        QCOMPARE(inode_of(path), inode);
        QCOMPARE(read_file(path), opened);
        QVERIFY(prompter.messages.isEmpty());
    }

    // A file written for the test before it was edited (another question count or code) is shown
    // and never rewritten in the edited test's shape.
    void a_file_of_another_shape_opens_read_only_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The window's key (20 answers, code 77) fits none of these files: no mark is shown.
        const QString text =
            QStringLiteral("This result file was written for a test of %1 questions with the code %2, but "
                           "the test has 20 questions with the code 77. The file is opened read-only, so "
                           "that nothing in it is lost: no change can be made.") +
            kNoMarksNotice;
        QStringList long_answers;
        for (int q = 0; q < 128; ++q)
            long_answers << QString::number(q % 5 + 1);
        const QString long_row = engine_row("11", "a.png", "3", "07", long_answers);
        // The same row is there twice, so the read-only opening is also tried with repeated rows.
        QTest::newRow("more questions") << engine_file({long_row, long_row}, 128) << text.arg(128).arg(77);
        QTest::newRow("fewer questions")
            << engine_file({engine_row("11", "a.png", "3", "07", long_answers.mid(0, 8))}, 8)
            << text.arg(8).arg(77);
        // Only the code differs here; the question count and the columns fit the test.
        QTest::newRow("another code")
            << engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())})
                   .replace("TEST_CODE:77", "TEST_CODE:78")
            << text.arg(20).arg(78);
        // The older layout has no settings block: its first line is the bare code, and the
        // question count of 128 can only come from the column header.
        QTest::newRow("old layout, more columns")
            << "77\n" + exam_column_header("DNI", 0, 128).toUtf8() + '\n' + long_row.toUtf8() + '\n'
            << text.arg(128).arg(77);
    }
    void a_file_of_another_shape_opens_read_only() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ScriptedPrompter prompter;
        const QString path = new_file(bytes);
        QPointer<correction_results> w = open_exam({key_of(3, 7)}, path);

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), message);
        QVERIFY(w->treeWidget->topLevelItemCount() > 0);
        // Unlike the case without keys, which checks the first two pages, all three must be
        // disabled here, since any of them could change the file.
        for (int page = 0; page < 3; ++page)
            QVERIFY(!w->toolBox->isItemEnabled(page));
        QCOMPARE(read_file(path), bytes);

        // Values changed on the panel are neither applied to the file nor written on close.
        w->spin_box_threshold->setValue(6.5);
        // The methods are called directly because the disabled pages would swallow a click. The
        // read-only rule therefore has to hold inside the methods too, and not just in the
        // buttons.
        w->apply_new_style_threshold();
        w->recompute_discard();
        QCOMPARE(read_file(path), bytes);
        click(w->pushButton_do);
        flush_deletes();
        QVERIFY(w.isNull());
        QCOMPARE(read_file(path), bytes);
        // Still the one message from opening: neither the refused changes nor the close adds
        // another.
        QCOMPARE(prompter.messages.size(), 1);
    }

    // A file graded on one question count opened after the test was stored with another: its marks are
    // the ones it was graded with when the keys fit it, else none, and then none are exported.
    void a_file_of_another_shape_keeps_its_graded_marks_data() {
        QTest::addColumn<int>("graded_questions");
        QTest::addColumn<int>("test_questions");
        QTest::addColumn<int>("key_answers");
        // The marks can be shown only where the key's length equals the graded count, which is so
        // in the second and the fourth row; the test's present count does not decide it.
        QTest::newRow("graded on 40, test now 20, keys of 20") << 40 << 20 << 20;
        QTest::newRow("graded on 40, test now 20, keys of 40") << 40 << 20 << 40;
        QTest::newRow("graded on 20, test now 40, keys of 40") << 20 << 40 << 40;
        QTest::newRow("graded on 20, test now 40, keys of 20") << 20 << 40 << 20;
    }
    void a_file_of_another_shape_keeps_its_graded_marks() {
        QFETCH(int, graded_questions);
        QFETCH(int, test_questions);
        QFETCH(int, key_answers);
        const QByteArray letters = QByteArray("ABCDE").repeated(8);
        // Right answers in the first questions, wrong ones in the last: the count of questions marked
        // changes every mark.
        auto answers = [&](int right, int wrong) {
            // Example for the first sheet graded on 40 questions: (15 - 4 * 0.33) / 40 * 10 =
            // 3.42. Counting just the first 20 would leave out the wrong ones and give 15 / 20 *
            // 10 = 7.50.
            QStringList fields;
            for (int q = 0; q < graded_questions; ++q) {
                const int key = letters.at(q) - 'A' + 1;
                if (q < right)
                    fields << QString::number(key);
                else if (q >= graded_questions - wrong)
                    fields << QString::number(key % 5 + 1);
                else
                    fields << QString();
            }
            return fields;
        };
        const QByteArray bytes = engine_file({engine_row("11", "a.png", "3", "07", answers(15, 4)),
                                              engine_row("12", "b.png", "3", "07", answers(9, 9))},
                                             graded_questions);
        const QString path = new_file(bytes);
        const QString folder = QFileInfo(path).absolutePath();

        ScriptedPrompter prompter;
        const QString export_path = folder + "/shown.csv";
        // The answer for the file dialog is queued before the window opens; it is used only if the
        // export button really asks for a name.
        prompter.file_answers.enqueue(export_path);
        QVector<permutations_answers> keys{key_of(3, 7, letters.left(key_answers))};
        QVector<evaluated_person> people;
        exam_parameters exam = exam_record(test_questions);
        QString opened_path = path;
        Opened w{new correction_results(keys, opened_path, exam, people, 0, nullptr)};
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();

        QCOMPARE(prompter.messages.size(), 1);
        const bool marks_shown = key_answers == graded_questions;
        QCOMPARE(prompter.last_text().endsWith(kNoMarksNotice), !marks_shown);
        // Every answer of the file is shown under its own question.
        QCOMPARE(w->treeWidget->columnCount(), kFirstAnswer + graded_questions);
        // The first sheet's last answer is wrong. Both question counts are multiples of 5, so the
        // last key is E and the wrong answer goes round to A.
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer + graded_questions - 1), QString("A"));
        QCOMPARE(w->pushButton_export_csv->isEnabled(), marks_shown);
        // The tool tip is there only while the button is disabled.
        QCOMPARE(w->pushButton_export_csv->toolTip().isEmpty(), marks_shown);
        for (const int column : {kMark, kPassFail, kCorrect, kWrong, kBlank})
            QCOMPARE(w->treeWidget->isColumnHidden(column), !marks_shown);
        // Copied now because the window, and the tree with it, is deleted before the comparison
        // with the second window.
        const QStringList marks = column_texts(w->treeWidget, kMark);
        const QStringList verdicts = column_texts(w->treeWidget, kPassFail);
        click(w->pushButton_export_csv);
        click(w->pushButton_do);
        flush_deletes();
        QVERIFY(w.window.isNull());
        QCOMPARE(read_file(path), bytes);
        if (!marks_shown) {
            // No caption was recorded, so the click on the disabled button did not even open the
            // file dialog.
            QVERIFY(prompter.file_captions.isEmpty());
            QVERIFY(!QFile::exists(export_path));
            return;
        }

        // The same file opened with the test as it was when the sheets were graded.
        ScriptedPrompter graded_prompter;
        const QString graded_export = folder + "/graded.csv";
        graded_prompter.file_answers.enqueue(graded_export);
        exam_parameters graded_exam = exam_record(graded_questions);
        Opened graded{new correction_results(keys, opened_path, graded_exam, people, 0, nullptr)};
        graded->show();
        QVERIFY(graded_prompter.messages.isEmpty());
        QCOMPARE(marks, column_texts(graded->treeWidget, kMark));
        QCOMPARE(verdicts, column_texts(graded->treeWidget, kPassFail));
        click(graded->pushButton_export_csv);
        QVERIFY(QFile::exists(graded_export));
        // Compares the exports byte by byte, so the question count now stored in the test must not
        // leak into any column, not only the marks.
        QCOMPARE(read_file(export_path), read_file(graded_export));
    }

    // A file that states no question count is never said to hold "-1 questions".
    void a_notice_names_no_unknown_count_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString text =
            QStringLiteral("This result file was not written for the test with the code 77 as it is now: "
                           "its code or its answer columns differ. The file is opened read-only, so that "
                           "nothing in it is lost: no change can be made.") +
            kNoMarksNotice;
        // Neither of these files states a question count, so the message has to be the general one
        // instead of the one that names both counts.
        QTest::newRow("old layout, another code, no header") << QByteArray("78\n") << text;
        QTest::newRow("block without questions, another code")
            << QByteArray("%YAML:1.0\nTEST_CODE:78\nTEST RESULTS:\n") << text;
    }
    void a_notice_names_no_unknown_count() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ScriptedPrompter prompter;
        const QString path = new_file(bytes);
        Opened w{open_exam({key_of(3, 7)}, path)};
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(!prompter.last_text().contains("-1"));
        QCOMPARE(prompter.last_text(), message);
        QVERIFY(!w->pushButton_export_csv->isEnabled());
        QCOMPARE(read_file(path), bytes);
    }

    void damaged_files_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << true << kNoType;
        // The length is given because the bytes contain zeros, and a plain C string would end at
        // the first of them.
        QTest::newRow("unknown") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,,,,,,,,\n", 25) << true
                                 << kNoType;
        // One space after the colon is enough: the line that ends the block has to match exactly,
        // or the file's type is not recognised.
        QTest::newRow("no exact TEST RESULTS:")
            << engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())})
                   .replace("TEST RESULTS:\n", "TEST RESULTS: \n")
            << true << kNoType;
        QTest::newRow("missing") << QByteArray() << false << kCannotOpen;
    }
    void damaged_files() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, create);
        QFETCH(QString, message);
        ScriptedPrompter prompter;
        QString path = new_file(bytes);
        // new_file() always writes a file, so the case of a missing one removes it again.
        if (!create)
            QVERIFY(QFile::remove(path));
        QPointer<correction_results> w = open_exam({key_of(3, 7)}, path);

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.messages.first().title, QString("ScorVO"));
        QCOMPARE(prompter.last_text(), message + path);
        QCOMPARE(w->treeWidget->topLevelItemCount(), 0);

        // None of the three clicks may write, since nothing was read: a missing file must not
        // appear and a damaged one must keep its bytes. The message count below shows that they do
        // not repeat the warning either.
        click(w->button_apply_threshold);
        click(w->button_recompute);
        click(w->pushButton_do);
        flush_deletes();
        QVERIFY(w.isNull());
        QCOMPARE(QFile::exists(path), create);
        QCOMPARE(read_file(path), bytes);
        QCOMPARE(prompter.messages.size(), 1);
    }

    void a_torn_row_is_named_once() {
        ScriptedPrompter prompter;
        const QString whole = engine_row("11", "whole.png", "3", "07", fixture_answers());
        // The row breaks off after 4 of its 20 answers. It is still listed in the tree, and the
        // warning ends with the name of its image.
        const QString torn = engine_row("12", "torn.png", "3", "07", fixture_answers().mid(0, 4));
        QString path = new_file(engine_file({whole, torn}));
        Opened w{open_exam({key_of(3, 7)}, path)};

        QCOMPARE(w->treeWidget->topLevelItemCount(), 2);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QVERIFY(prompter.last_text().endsWith("\ntorn.png"));
        QVERIFY(!prompter.last_text().contains("whole.png"));

        // Recomputing goes over the same torn row and must not warn a second time.
        click(w->button_recompute);
        QCOMPARE(prompter.messages.size(), 1);
    }

    void three_decimals() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kMark), QString("5.18"));
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kPassFail), QString("Pass"));

        w->toolBox->setCurrentIndex(0);
        click(w->radioButton_3decimals);
        QCOMPARE(w->spin_box_wrong->decimals(), 3);
        // The decimals act at the next recomputation.
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kMark), QString("5.18"));
        click(w->button_apply_threshold);
        // The exact mark is (12 - 5 * 0.33) / 20 * 10 = 5.175; two decimals had rounded it up to
        // 5.18.
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kMark), QString("5.175"));
        QCOMPARE(lines_starting(path, "DECIMALS:"), QStringList{"DECIMALS:3"});
        QVERIFY(prompter.messages.isEmpty());
    }

    void letter_marks_apply_and_come_back() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        {
            // The inner scope deletes the first window before the second one opens, so what the
            // second shows has come from the file.
            Opened w{open_exam({key_of(3, 7)}, path)};
            w->toolBox->setCurrentIndex(0);
            w->tabWidget_punctuation->setCurrentIndex(1);
            click(w->radioButton_letters);
            QVERIFY(w->frame_letters_mark->isEnabled());
            QVERIFY(!w->doubleSpinBox_max_mark->isEnabled());
            select_texts(w->listWidget_numeric_mark, {"6", "5"});
            click(w->pushButton_add_mark);
            // The marks were asked for as 6 and 5 but are added in the order of the list. They
            // leave the numeric list, so a mark cannot be given to two letters.
            QCOMPARE(list_texts(w->listWidget_marks_added), (QStringList{"5", "6"}));
            QCOMPARE(list_texts(w->listWidget_numeric_mark), numbers(0, 10, {5, 6}));
            QTest::keyClicks(w->lineEdit_correspondence_to_mark, "B");
            click(w->button_recompute_style);
            // The mark 5.18 comes to 5 whether it is cut or rounded, and 5 is one of the two marks
            // given to B.
            QCOMPARE(w->treeWidget->topLevelItem(0)->text(kMark), QString("B"));
            // Only the first list holds marks; the others are empty and still written, as bare
            // semicolons.
            QCOMPARE(lines_starting(path, "CORRESPONDENCE_QUALITATIVE:"),
                     QStringList{"CORRESPONDENCE_QUALITATIVE:5,6;;;;;;;;;;"});
        }
        Opened again{open_exam({key_of(3, 7)}, path)};
        QVERIFY(again->radioButton_letters->isChecked());
        QVERIFY(!again->radioButton_numeric->isChecked());
        QVERIFY(again->frame_letters_mark->isEnabled());
        QCOMPARE(list_texts(again->listWidget_marks_added), (QStringList{"5", "6"}));
        QCOMPARE(list_texts(again->listWidget_numeric_mark), numbers(0, 10, {5, 6}));
        QCOMPARE(again->lineEdit_correspondence_to_mark->text(), QString("B"));
        QCOMPARE(again->treeWidget->topLevelItem(0)->text(kMark), QString("B"));
        QVERIFY(prompter.messages.isEmpty());
    }

    void discarding_in_one_version() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers()),
                                                   engine_row("12", "b.png", "3", "12", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7), key_of(3, 12)}, path)};
        w->toolBox->setCurrentIndex(1);
        // Index 1 is version 3/12, the second key. The editor's two lists belong to the chosen
        // version, so the discards below leave 3/07 as it is.
        w->comboBox_discard_permutation->setCurrentIndex(1);
        QCOMPARE(w->_QS_discard_group, QString("12"));
        select_texts(w->listWidget_question_evaluate, {"7", "3"});
        click(w->pushButton_discard);
        QCOMPARE(list_texts(w->listWidget_questions_discard), (QStringList{"3", "7"}));
        // A move acts at the next recomputation.
        QCOMPARE(column_texts(w->treeWidget, kCorrect), (QStringList{"12", "12"}));
        click(w->pushButton_recompute_discard);

        // Questions 3 and 7 are both among the first 12, the right ones, so sheet 12 drops from 12
        // to 10. Sheet 11 is of the other version and keeps its 12.
        QCOMPARE(column_texts(w->treeWidget, kCorrect), (QStringList{"12", "10"}));
        QCOMPARE(lines_starting(path, "PERMUTATION:"),
                 (QStringList{"PERMUTATION:3|07:" + numbers(1, kQuestions).join(';') + ":",
                              "PERMUTATION:3|12:" + numbers(1, kQuestions, {3, 7}).join(';') + ":3;7"}));
        // The editor still shows the chosen version after the file was read again.
        QCOMPARE(w->comboBox_discard_permutation->currentIndex(), 1);
        QCOMPARE(list_texts(w->listWidget_questions_discard), (QStringList{"3", "7"}));
        QVERIFY(prompter.messages.isEmpty());
    }

    void failed_save_keeps_the_tree() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        const QByteArray before = read_file(path);
        {
            FolderLock lock(QFileInfo(path).absolutePath());
            // Some users, such as root, can write in spite of the lock; the refusal cannot be
            // provoked then, so the test is skipped.
            if (!lock.locked())
                QSKIP("this system lets every file of the folder be replaced");
            // With no penalty the mark becomes 12 / 20 * 10 = 6.00, clearly different from the
            // 5.18 shown before.
            w->spin_box_wrong->setValue(0.0);
            click(w->button_apply_threshold);
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(prompter.last_text(), kCannotChange + path);
            QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
            // The marks follow the weights the window shows, as the sheet's bar and the exports do,
            // while the file keeps its own.
            QCOMPARE(w->treeWidget->topLevelItem(0)->text(kMark), QString("6.00"));
            QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QString("A"));
        }
        QCOMPARE(read_file(path), before);
        // Once the folder takes files again, the next apply writes the weights and marks with them.
        click(w->button_apply_threshold);
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kMark), QString("6.00"));
        QCOMPARE(lines_starting(path, "WRONG_SCORE:"), QStringList{"WRONG_SCORE:0"});
    }

    // A save that is refused says why, and is never told as saved: a link put in the result file's
    // place is not written through, and a file whose replacement fails at its last step (the finished
    // copy put under its name; the file is immutable here) stays as it was.
    void a_refused_save_says_why_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link") << "link";
        QTest::newRow("the last step fails") << "immutable";
    }
    void a_refused_save_says_why() {
        QFETCH(QString, kind);
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        const QByteArray before = read_file(path);
        const QString elsewhere = QFileInfo(path).absolutePath() + "/elsewhere.qz";
        QString expected = kCannotChange + path;
        if (kind == "link") {
            // The real file is moved aside and a link to it takes its name. A save that followed
            // the link would change the moved file, which is the one read at the end.
            QVERIFY(QFile::rename(path, elsewhere));
            QVERIFY(QFile::link(elsewhere, path));
            expected = path + " is a link, a folder or a device, not a result file: the changes were not "
                              "saved in its place. Please, move it out of the results folder and open the "
                              "results again!!";
        } else if (QProcess::execute("chattr", {"+i", path}) != 0 || QFile(path).rename(elsewhere)) {
            // Renaming the file is a probe: if it works although chattr reported success, the flag
            // has no effect here. QProcess::execute() also gives a value other than 0 when chattr
            // cannot be started.
            QSKIP("The system cannot make a file immutable here.");
        }
        w->spin_box_wrong->setValue(0.0);
        click(w->button_apply_threshold);
        // The flag is cleared before any check: a failing check returns at once, and the temporary
        // folder could not be removed with an immutable file in it.
        if (kind == "immutable")
            QProcess::execute("chattr", {"-i", path});
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), expected);
        QCOMPARE(read_file(kind == "link" ? elsewhere : path), before);
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "link");
        // Looks for hidden files left in the folder: a refused save must also clear away its
        // unfinished copy.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({".*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Close after a refused save asks before the edit is dropped: kept open at Cancel, closed at Ok, and
    // the file is as it was either way.
    void close_after_a_refused_save_asks() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        const QByteArray before = read_file(path);
        if (QProcess::execute("chattr", {"+i", path}) != 0 || QFile(path).rename(path + ".moved"))
            QSKIP("The system cannot make a file immutable here.");
        w->spin_box_wrong->setValue(0.0);
        click(w->button_apply_threshold);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), kCannotChange + path);

        // Closing tries to save again, so it brings two messages: the warning, answered with Ok,
        // and the question, answered with Cancel. With the earlier warning that makes 3, and the
        // second close brings the count to 5.
        prompter.button_answers << QMessageBox::Ok << QMessageBox::Cancel;
        click(w->pushButton_do);
        QCOMPARE(prompter.messages.size(), 3);
        QCOMPARE(prompter.messages[1].text, kCannotChange + path);
        QCOMPARE(prompter.messages[2].icon, prompts::Icon::Question);
        QCOMPARE(prompter.messages[2].text,
                 QStringLiteral("The changes could not be saved. Close the results and lose them?"));
        QVERIFY(w->isVisible());

        prompter.button_answers << QMessageBox::Ok << QMessageBox::Ok;
        click(w->pushButton_do);
        QProcess::execute("chattr", {"-i", path});
        QCOMPARE(prompter.messages.size(), 5);
        // flush_deletes() has not run, so the window is closed but not yet deleted and can still
        // be asked.
        QVERIFY(!w->isVisible());
        QCOMPARE(read_file(path), before);
    }

    // Rows keep their own sheet: a merged file may hold one sheet name twice, and a sorted tree writes
    // its rows in its own order.
    void rows_keep_their_marks_when_sorted() {
        ScriptedPrompter prompter;
        const QString path =
            new_file(engine_file({engine_row("9", "a.png", "3", "07", fixture_answers()),
                                  engine_row("1", "a.png", "3", "07", answer_fields(20, 0)),
                                  engine_row("5", "c.png", "3", "07", answer_fields(0, 20))}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        QCOMPARE(column_texts(w->treeWidget, kId), (QStringList{"9", "1", "5"}));
        // All 20 right gives 10.00, and all 20 wrong gives -20 * 0.33 / 20 * 10 = -3.30: a mark is
        // not cut off at zero.
        QCOMPARE(column_texts(w->treeWidget, kMark), (QStringList{"5.18", "10.00", "-3.30"}));

        w->treeWidget->sortItems(kId, Qt::AscendingOrder);
        click(w->button_apply_threshold);
        QCOMPARE(column_texts(w->treeWidget, kId), (QStringList{"1", "5", "9"}));
        QCOMPARE(column_texts(w->treeWidget, kMark), (QStringList{"10.00", "-3.30", "5.18"}));
        QCOMPARE(column_texts(w->treeWidget, kPassFail), (QStringList{"Pass", "Failed", "Pass"}));
        // The pattern takes data rows with an ID of a single digit, as all three have here, and
        // leaves out the block and the header.
        const QStringList rows = lines_of(path).filter(QRegularExpression("^0,\\d,"));
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows.at(0).startsWith("0,1,a.png,"));
        QVERIFY(rows.at(1).startsWith("0,5,c.png,"));
        QVERIFY(rows.at(2).startsWith("0,9,a.png,"));

        // Marks written with the tree's signals blocked leave the selection where it was.
        w->treeWidget->setCurrentItem(w->treeWidget->topLevelItem(2));
        click(w->button_apply_threshold);
        QCOMPARE(w->treeWidget->currentItem(), w->treeWidget->topLevelItem(2));
        QVERIFY(prompter.messages.isEmpty());
    }

    void names_of_the_people() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers()),
                                                   engine_row("12", "b.png", "3", "07", fixture_answers())}));
        // The first and the third person have the same ID, 11. The later entry wins, so that sheet
        // shows Ada Sanz and not Ana Ruiz.
        QVector<evaluated_person> people(3);
        people[0] = {"Ana", "Ruiz", "11", 3, 7, "", ""};
        people[1] = {"Eva", "Gil", "12", 3, 7, "", ""};
        people[2] = {"Ada", "Sanz", "11", 3, 7, "", ""};
        Opened w{open_exam({key_of(3, 7)}, path, people)};
        QCOMPARE(column_texts(w->treeWidget, kName), (QStringList{"Ada", "Eva"}));
        QCOMPARE(column_texts(w->treeWidget, kSurname), (QStringList{"Sanz", "Gil"}));
        QVERIFY(!w->treeWidget->isColumnHidden(kName));

        // Without a list of people the two name columns would be empty, so they are hidden.
        Opened nobody{open_exam({key_of(3, 7)}, path)};
        QVERIFY(nobody->treeWidget->isColumnHidden(kName));
        QVERIFY(nobody->treeWidget->isColumnHidden(kSurname));
    }

    // In either language, the switch under the sheet shows its whole text beside the export button, and
    // the tree's Name and Surname headers their whole captions.
    void texts_are_not_clipped_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("es") << "es";
    }
    void texts_are_not_clipped() {
        QFETCH(QString, language);
        ScriptedPrompter prompter;
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        // Has to be installed before the window is built, as the window looks up its texts then;
        // it is needed no longer than that here.
        QCoreApplication::installTranslator(&translator);
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        QVector<evaluated_person> people(1);
        people[0] = {"Ana", "Ruiz", "11", 3, 7, "", ""};
        Opened w{open_exam({key_of(3, 7)}, path, people)};
        QCoreApplication::removeTranslator(&translator);
        // Waits until the window is on screen, because sizes read earlier may not be the final
        // ones.
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QCheckBox* info = w->checkBox_display_correction_info;
        QVERIFY2(info->width() >= info->sizeHint().width(),
                 qPrintable(QString("%1 < %2").arg(info->width()).arg(info->sizeHint().width())));
        // A wide enough box could still run under its neighbour, so overlap is checked apart from
        // width.
        QVERIFY(!info->geometry().intersects(w->pushButton_export_tests->geometry()));
        QVERIFY(info->geometry().right() <= w->scrollArea_1->geometry().right());
        // The export buttons show their whole captions ("Exportar a hoja de cálculo (.csv)" was cut).
        for (QPushButton* button :
             {w->pushButton_export_csv, w->pushButton_export_tests, w->pushButton_export_statistics_csv}) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QString("%1: %2 < %3")
                                    .arg(button->objectName())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())));
        }
        QVERIFY(!w->pushButton_export_csv->geometry().intersects(info->geometry()));
        QVERIFY(!w->pushButton_export_csv->geometry().intersects(w->pushButton_export_tests->geometry()));
        const QHeaderView* header = w->treeWidget->header();
        // Every header before the answer columns, "Pass/Fail" and "Respuestas correctas" among them.
        const QFontMetrics bold_metrics = header->fontMetrics();
        for (int column = kName; column < kFirstAnswer; ++column) {
            if (w->treeWidget->isColumnHidden(column))
                continue;
            const QString caption = w->treeWidget->headerItem()->text(column);
            // The section must hold the whole size hint of the header and be strictly wider than
            // the bare caption.
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column) &&
                         header->sectionSize(column) > bold_metrics.horizontalAdvance(caption),
                     qPrintable(QString("%1 \"%2\": %3 < %4")
                                    .arg(column)
                                    .arg(caption)
                                    .arg(header->sectionSize(column))
                                    .arg(header->sectionSizeHint(column))));
        }
    }

    void closing_writes_the_panel() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        QPointer<correction_results> w = open_exam({key_of(3, 7)}, path);
        // Values not applied yet are written all the same.
        w->spin_box_threshold->setValue(6.5);
        // Closing saves because a value differs from the file, even though it was never applied;
        // an unchanged window writes nothing on close.
        w->close();
        flush_deletes();
        QVERIFY(w.isNull());
        QCOMPARE(lines_starting(path, "THRESHOLD:"), QStringList{"THRESHOLD:6.5"});
        QVERIFY(prompter.messages.isEmpty());
    }

    void marking_panel_widgets() {
        ScriptedPrompter prompter;
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        // These values come from the default block that write_results_header() puts in the file.
        QCOMPARE(w->spin_box_correct->value(), 1.0);
        QCOMPARE(w->spin_box_wrong->value(), 0.33);
        QCOMPARE(w->spin_box_wrong->singleStep(), 0.01);
        QCOMPARE(w->lineEdit_approved->text(), QString("Pass"));
        QCOMPARE(list_texts(w->listWidget_numeric_mark), numbers(0, 10));
        // isHidden() tells whether the list itself was hidden; isVisible() would be false for any
        // list on a page that is not showing.
        QVERIFY(!w->listWidget_marks_added->isHidden());
        QVERIFY(w->listWidget_marks_added_1->isHidden());

        w->toolBox->setCurrentIndex(0);
        w->tabWidget_punctuation->setCurrentIndex(1);
        click(w->radioButton_letters);
        w->spinBox_qualitative->setValue(3);
        // Three letters need three lists: the one without a number, _1 and _2. So _2 appears and
        // _3 stays hidden.
        QVERIFY(!w->listWidget_marks_added_2->isHidden());
        QVERIFY(w->listWidget_marks_added_3->isHidden());

        w->tabWidget_punctuation->setCurrentIndex(0);
        // Switches the verdict off: its column and the text for failed go, while the threshold can
        // still be set.
        click(w->checkBox_apto);
        QVERIFY(w->treeWidget->isColumnHidden(kPassFail));
        QVERIFY(!w->lineEdit_failed->isEnabled());
        QVERIFY(w->spin_box_threshold->isEnabled());

        // "Show menu" off gives the tree the tool box's room.
        const int tree_width = w->treeWidget->width();
        click(w->checkBox_show_toolBox);
        QVERIFY(!w->toolBox->isVisible());
        // The same 295 as in the layout test: the tool box's width of 290 and the gap of 5.
        QCOMPARE(w->treeWidget->width(), tree_width + 295);
        QCOMPARE(w->scroll_area_test->geometry(), QRect(QPoint(0, 0), w->scrollArea_1->size()));
    }

    void a_finished_run_opens_the_window() {
        ScriptedPrompter prompter;
        // From here on a finished correction run opens the results window by itself. The setting
        // is global, so it is taken back right after the run.
        install_results_window();
        exam_parameters exam = runs_test::exam_record(4321, 10, 4);
        runs_test::ExamMarks marks;
        marks.printed_code = 4321;
        marks.id = "31415926";
        marks.code = "2";
        marks.group = "01";
        marks.answers = QStringList{"A", "B", "C", "D", "", "A", "B", "C", "D", "A"};
        const QString input = dir.filePath("scans") + "/";
        const QString output = dir.filePath("results") + "/";
        QDir().mkpath(input);
        QDir().mkpath(output);
        QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(exam, marks), input + "sheet.png",
                                      runs_test::ordinary_scan(7)));
        // Has to agree with the code 2, the group 01 and the 10 questions marked on the sheet. The
        // fifth answer is left blank, which gives the 9 right and 1 blank checked below.
        QVector<permutations_answers> keys{key_of(2, 1, "ABCDAABCDA")};
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(input, exam, output, keys, str_punctuation{}, people, false, nullptr),
                 0);
        set_results_window_opener({});

        QPointer<correction_results> window;
        // The run does not hand the window back, so it is looked for among the application's
        // top-level windows.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* results = qobject_cast<correction_results*>(widget))
                window = results;
        }
        QVERIFY(window);
        QCOMPARE(window->_path_file_respuestas, output + "4321_scorvo_result_global.qz");
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->treeWidget->topLevelItemCount(), 1);
        QCOMPARE(window->treeWidget->topLevelItem(0)->text(kId), QString("31415926"));
        QCOMPARE(window->treeWidget->topLevelItem(0)->text(kCorrect), QString("9"));
        QCOMPARE(window->treeWidget->topLevelItem(0)->text(kBlank), QString("1"));

        click(window->pushButton_do);
        flush_deletes();
        QVERIFY(window.isNull());
        // The run's log window is a top-level widget of its own and stays after the results close.
        // It is found by its class name and deleted so that it does not outlive the test. The loop
        // goes over a copy of the list, so deleting within it is fine.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("correction_log"))
                delete widget;
        }
    }

    void catalogues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>(
            "texts"); // title, score tab, pass caption, CSV button, its tip, name column
        QTest::newRow("es") << "es"
                            << QStringList{"ScorVO Resultado de las Correcciones",
                                           "Puntuación",
                                           "Texto para aprobados: ",
                                           "Exportar a hoja de cálculo (.csv)",
                                           "Exportar todos los exámenes corregidos a imágenes",
                                           "Nombre"};
        QTest::newRow("en") << "en"
                            << QStringList{"Scorvo Correction Results",
                                           "Score",
                                           "Text for passed:",
                                           "Export to spreadsheet (.csv)",
                                           "Export all corrected exams to images",
                                           "Name"};
    }
    void catalogues() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        ScriptedPrompter prompter;
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        QCoreApplication::installTranslator(&translator);
        const QString path = new_file(engine_file({engine_row("11", "a.png", "3", "07", fixture_answers())}));
        Opened w{open_exam({key_of(3, 7)}, path)};
        QCoreApplication::removeTranslator(&translator);
        // Texts are compared whole, so the space at the end of the Spanish pass caption counts
        // too.
        QCOMPARE(w->windowTitle(), texts.at(0));
        QCOMPARE(w->tabWidget_punctuation->tabText(0), texts.at(1));
        QCOMPARE(w->label_blank_punc_4->text(), texts.at(2));
        QCOMPARE(w->pushButton_export_csv->text(), texts.at(3));
        QCOMPARE(w->pushButton_export_tests->statusTip(), texts.at(4));
        QCOMPARE(w->treeWidget->headerItem()->text(kName), texts.at(5));
    }

    // The engine's pass and fail texts show in the user's language, in the table and the panel, and
    // stay as stored in the file; texts the teacher chose show as they are, in any language.
    void verdicts_follow_the_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("stored_pass");
        QTest::addColumn<QByteArray>("stored_fail");
        QTest::addColumn<QStringList>("shown"); // pass, fail
        QTest::newRow("es, engine's texts")
            << "es" << QByteArray("Pass") << QByteArray("Failed") << QStringList{"Apto", "No apto"};
        QTest::newRow("en, engine's texts")
            << "en" << QByteArray("Pass") << QByteArray("Failed") << QStringList{"Pass", "Failed"};
        QTest::newRow("es, teacher's texts")
            << "es" << QByteArray("Bien") << QByteArray("Repetir") << QStringList{"Bien", "Repetir"};
        // Only the engine's own texts are translated. A stored "Apto" counts as the teacher's
        // choice and stays Spanish in an English window.
        QTest::newRow("en, Spanish texts")
            << "en" << QByteArray("Apto") << QByteArray("No apto") << QStringList{"Apto", "No apto"};
    }
    void verdicts_follow_the_language() {
        QFETCH(QString, language);
        QFETCH(QByteArray, stored_pass);
        QFETCH(QByteArray, stored_fail);
        QFETCH(QStringList, shown);
        ScriptedPrompter prompter;
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        QCoreApplication::installTranslator(&translator);
        // One sheet with everything right and one with everything wrong show both verdicts in the
        // order of the "shown" column: pass, then fail.
        QByteArray bytes = engine_file({engine_row("1", "a.png", "3", "07", answer_fields(20, 0)),
                                        engine_row("5", "c.png", "3", "07", answer_fields(0, 20))});
        bytes.replace("TEXT_APPROVED:Pass", "TEXT_APPROVED:" + stored_pass);
        bytes.replace("TEXT_FAILED:Failed", "TEXT_FAILED:" + stored_fail);
        const QString path = new_file(bytes);
        QPointer<correction_results> w = open_exam({key_of(3, 7)}, path);
        QCOMPARE(column_texts(w->treeWidget, kPassFail), shown);
        QCOMPARE(w->lineEdit_approved->text(), shown.at(0));
        QCOMPARE(w->lineEdit_failed->text(), shown.at(1));
        // Applying writes the panel's texts back. In the first case the panel shows "Apto" while
        // the file must still say "Pass", so the translated text must not be taken for one that
        // was typed.
        click(w->button_apply_threshold);
        QCOMPARE(column_texts(w->treeWidget, kPassFail), shown);
        w->close();
        flush_deletes();
        // The translator stays until the window has closed, so the recomputation and the save on
        // close run in the same language as the opening.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(w.isNull());
        QCOMPARE(lines_starting(path, "TEXT_"),
                 (QStringList{"TEXT_APPROVED:" + QString::fromUtf8(stored_pass),
                              "TEXT_FAILED:" + QString::fromUtf8(stored_fail)}));
        QVERIFY(prompter.messages.isEmpty());
    }

    // A text typed into the panel is what the file keeps, the default's translation included.
    void a_typed_verdict_is_stored() {
        ScriptedPrompter prompter;
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_es"));
        QCoreApplication::installTranslator(&translator);
        const QString path =
            new_file(engine_file({engine_row("1", "a.png", "3", "07", answer_fields(20, 0))}));
        QPointer<correction_results> w = open_exam({key_of(3, 7)}, path);
        // setText() sends textChanged but not textEdited, so the change has to be noticed without
        // real typing.
        w->lineEdit_approved->setText(QStringLiteral("Aprobado"));
        click(w->button_apply_threshold);
        QCOMPARE(column_texts(w->treeWidget, kPassFail), QStringList{"Aprobado"});
        w->close();
        flush_deletes();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(lines_starting(path, "TEXT_APPROVED:"), QStringList{"TEXT_APPROVED:Aprobado"});
        QVERIFY(prompter.messages.isEmpty());
    }

    void tool_refuses_bad_arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("no file") << QStringList{"--record", "x", "--keys", ""};
        QTest::newRow("unknown option")
            << QStringList{"--record", "x", "--keys", "", "--color", "red", "f.qz"};
        QTest::newRow("refused record") << QStringList{"--record", "77;;;0;;;5", "--keys", "", "f.qz"};
    }
    void tool_refuses_bad_arguments() {
        QFETCH(QStringList, arguments);
        QProcess tool;
        // The tool is expected in the same folder as the test program. An argument error has to
        // end it before it opens a window; one that stayed open would run into the limit of 60
        // seconds.
        tool.start(QCoreApplication::applicationDirPath() + "/results-window", arguments);
        QVERIFY(tool.waitForFinished(60000));
        // The exit code means something only after a normal end, so a crash is ruled out first.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY(tool.readAllStandardError().contains("results-window: "));
    }
};

SCORVO_TEST_CLASS(TestResultsWindow)
#include "test_results_window.moc"
