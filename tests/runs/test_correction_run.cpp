/*
 * Builds a folder of synthetic exam scans and one of survey scans, then corrects them through
 * three entry points: the correction run itself, the folder functions behind the windows, and the
 * omr-run program. Setup draws the pages once, with one sheet for each expected verdict, and the
 * tests read those folders while writing to output folders of their own. Expected rows are
 * computed from the same marks that were drawn, so a result file is checked against what was
 * filled in. Dialogs are answered by a scripted prompter, and summary windows left open are
 * deleted after each test.
 */
#include "model/ui/image_viewer.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "results/box_file.h"
#include "results/result_file.h"
#include "results/scan_identity.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <opencv2/imgcodecs.hpp>
#include <tuple>

using namespace runs_test;

namespace {

// These values are repeated as literals further down: in the 123_scorvo_result_global.qz names, in
// the ten-letter answer key and in the first fields of the omr-run records. A change here has to
// be made there too. At least six questions and three options are needed, since answers 3 and 5
// are set by index and one of them marks "C".
constexpr int kExamCode = 123;
constexpr int kQuestions = 10;
constexpr int kAnswers = 4;
constexpr int kSurveyCode = 77;

// The letters are shifted by the sheet number, so rows of neighbouring sheets cannot be confused.
// For sheet 1, question 0 gives (0 + 1) % 4 = 1, "B", and the whole list is B, C, D, blank, B, AC,
// D, A, B, C. The blank and the double mark put an unanswered and a multiple answer on each sheet.
QStringList answers_for(int sheet) {
    QStringList answers;
    for (int q = 0; q < kQuestions; ++q)
        answers << QString(QChar('A' + (q + sheet) % kAnswers));
    answers[3].clear();
    answers[5] = "AC";
    return answers;
}

// Each sheet carries the same ID, code and group; only the answers differ. The shared ID is what
// makes the duplicate-ID paragraph appear in correction_info.txt. Passing another printed_code
// yields a sheet that belongs to a different test.
ExamMarks marks_for(int sheet, int printed_code = kExamCode) {
    return ExamMarks{printed_code, "31415926", "2", "07", answers_for(sheet)};
}

// The leading 0 is the page field, followed by ID, file name, link, code and group, then one field
// per question. The code and group are compared as text, so the group must keep its leading zero:
// 07, not 7.
QString expected_exam_row(const QString& name, int sheet) {
    QString row = "0,31415926," + name + "," + link_cell(name) + ",2,07";
    for (const QString& answer : answers_for(sheet))
        row += "," + answer_field_of(answer);
    return row;
}

// A file that cannot be opened and an empty one both give an empty list. Text ending in a line
// break splits into one extra empty piece, which is dropped so that the size equals the number of
// lines; only one is dropped, so a blank last line still counts.
QStringList read_lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The data rows of a result file: the lines after its column header.
QStringList data_rows(const QString& path) {
    const QStringList lines = read_lines(path);
    const int header = lines.indexOf(QRegularExpression("^PAGE ID,.*"));
    // The marker text makes a missing header fail the comparison with a readable value, where an
    // empty list would look like a file with a header and no rows.
    return header < 0 ? QStringList{"<no header>"} : lines.mid(header + 1);
}

// The outcome holds its image names in std::vector<QString>, and QCOMPARE needs both sides to have
// the same type.
std::vector<QString> names(const QStringList& list) {
    return std::vector<QString>(list.begin(), list.end());
}

// QVERIFY returns only from this helper: a failed open is recorded as a test failure, but the
// caller carries on with its next statement.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Matches by meta-object class name and skips hidden windows, so a null result means that no such
// window is on screen, not that none exists.
QWidget* top_level(const char* class_name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits(class_name) && widget->isVisible())
            return widget;
    return nullptr;
}

void close_top_levels() {
    // Guarded pointers are collected first because deleting one window may also destroy another in
    // the list. Such an entry then reads as null, and deleting null does nothing. Hidden windows
    // are taken as well, unlike in top_level.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("correction_log"))
            windows << widget;
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

} // namespace

// Qt Test calls initTestCase once before the tests and cleanup after each of them. The scan
// folders are shared, so a test must not write into them; results go to a differently named folder
// per test. The temporary directory and everything in it is removed with the object.
class TestCorrectionRun : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString exam_folder;
    QString survey_folder;
    // Two questions with three subjects each make the six answer rows that setup checks for, and
    // the row lists of both pages need exactly that many entries. The captions must cover the same
    // counts, or the run is refused.
    encuesta_parameters survey = survey_record(kSurveyCode, 2, 3, 4);
    survey_texts texts = survey_captions(2, 3);
    QStringList survey_rows_p1;
    QStringList survey_rows_p2;
    answer_box_table survey_table;

    // The code 2 and group 7 correspond to the "2" and "07" marked on the sheets.
    QVector<permutations_answers> keys() const {
        permutations_answers key;
        key.code = 2;
        key.group = 7;
        key.answers = "ABCDABCDAB";
        return {key};
    }

    // The returned path ends in "/" because callers append file names by plain concatenation. An
    // existing folder is accepted and not emptied, so a name used twice shares its contents.
    QString new_output(const QString& name) {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name) + "/";
    }

private slots:
    // The first three exam sheets are to be corrected: one PNG, one JPEG and one scanned upside
    // down. Each of the others has a single flaw: s04 prints code 456, s05 lacks a corner mark,
    // one has a comma in its name and broken.png does not decode. Together they make seven images;
    // notes.txt must not be counted.
    void initTestCase() {
        QVERIFY(dir.isValid());
        exam_folder = dir.filePath("exam") + "/";
        QVERIFY(QDir().mkpath(exam_folder));
        const exam_parameters exam = exam_record(kExamCode, kQuestions, kAnswers);
        QVERIFY(write_scan(filled_exam_page(exam, marks_for(1)), exam_folder + "s01.png", ordinary_scan(1)));
        QVERIFY(write_scan(filled_exam_page(exam, marks_for(2)), exam_folder + "s02.jpg", ordinary_scan(2)));
        scorvo_test::ScanParams turned = ordinary_scan(3);
        turned.upside_down = true;
        QVERIFY(write_scan(filled_exam_page(exam, marks_for(3)), exam_folder + "s03.png", turned));
        QVERIFY(
            write_scan(filled_exam_page(exam, marks_for(4, 456)), exam_folder + "s04.png", ordinary_scan(4)));
        QImage covered = filled_exam_page(exam, marks_for(5));
        // Paints over the bottom-left corner so that its mark is gone. The painter is a temporary
        // that ends with this statement, so painting is finished before the image is read by
        // write_scan.
        QPainter(&covered).fillRect(0, kSheetHeight - 40, 40, 40, Qt::white);
        QVERIFY(write_scan(covered, exam_folder + "s05.png", ordinary_scan(5)));
        QVERIFY(
            write_scan(filled_exam_page(exam, marks_for(6)), exam_folder + "odd,name.png", ordinary_scan(6)));
        write_bytes(exam_folder + "broken.png", QByteArray("\x89PNG\r\n\x1a\n not really", 20));
        write_bytes(exam_folder + "notes.txt", "not a sheet");

        survey_folder = dir.filePath("survey") + "/";
        QVERIFY(QDir().mkpath(survey_folder));
        survey_rows_p1 = QStringList{"A", "", "D", "B", "AB", "C"};
        survey_rows_p2 = QStringList{"D", "C", "B", "A", "", "A"};
        QCOMPARE(survey_answer_rows(survey, texts), 6);
        // Drawing p1 also fills survey_table with the answer box layout, which the survey test
        // needs to put its expected answers in order. p2 uses the same record and captions, so
        // that one table serves both pages.
        QVERIFY(write_scan(filled_survey_page(survey, texts, kSurveyCode, survey_rows_p1, &survey_table),
                           survey_folder + "p1.png", ordinary_scan(11)));
        QVERIFY(write_scan(filled_survey_page(survey, texts, kSurveyCode, survey_rows_p2, nullptr, 3),
                           survey_folder + "p2.png", ordinary_scan(12)));
        // Printed with code 78 instead of 77, so this page belongs to another survey. The blank p4
        // below has no marks at all, which gives two skipped pages beside two corrected ones.
        QVERIFY(write_scan(filled_survey_page(survey, texts, kSurveyCode + 1, survey_rows_p2),
                           survey_folder + "p3.png", ordinary_scan(13)));
        QImage blank(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(blank.save(survey_folder + "p4.png"));
    }

    void cleanup() { close_top_levels(); }

    void exam_folder_gives_rows_images_and_box_files() {
        const QString out = new_output("exam_out");
        ExamRunInput input{exam_folder, out, exam_record(kExamCode, kQuestions, kAnswers), keys(), false};
        QList<int> progress;
        RunCallbacks callbacks;
        int started_with = -1;
        callbacks.started = [&](int count) { started_with = count; };
        callbacks.progress = [&](int handled) { progress << handled; };
        const CorrectionOutcome outcome = run_exam_correction(input, callbacks);

        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        // Seven images are announced but only six progress steps follow, as many as the three
        // corrected and three skipped sheets together. The unloadable broken.png gets a verdict in
        // outcome.sheets, yet it appears in neither image list.
        QCOMPARE(started_with, 7);
        QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(outcome.corrected_images, names({"s01.png", "s02.jpg", "s03.png"}));
        QCOMPARE(outcome.skipped_images, names({"odd,name.png", "s04.png", "s05.png"}));
        QVERIFY(outcome.alignment_failed);
        QVERIFY(outcome.unwritten_files.isEmpty());
        QStringList verdicts;
        for (const SheetReport& sheet : outcome.sheets)
            verdicts << sheet.name + ": " + sheet_verdict_text(sheet.verdict);
        // Reports come in file name order, which puts broken.png and odd,name.png ahead of the
        // numbered sheets.
        QCOMPARE(verdicts, (QStringList{"broken.png: skipped (not a loadable image)",
                                        "odd,name.png: skipped (name holds a comma, a quote or a line break)",
                                        "s01.png: corrected", "s02.jpg: corrected", "s03.png: corrected",
                                        "s04.png: skipped (sheet of another test)",
                                        "s05.png: skipped (corner marks not found)"}));

        QCOMPARE(outcome.result_path, out + "123_scorvo_result_global.qz");
        QCOMPARE(data_rows(outcome.result_path),
                 (QStringList{expected_exam_row("s01.png", 1), expected_exam_row("s02.jpg", 2),
                              expected_exam_row("s03.png", 3)}));
        for (const QString& name : {"s01.png", "s02.jpg", "s03.png"}) {
            const cv::Mat annotated = cv::imread((out + name + "_corrected.jpg").toStdString());
            QCOMPARE(annotated.cols, kSheetWidth);
            QCOMPARE(annotated.rows, kSheetHeight);
            // Prefilled with -1 so that a box the file does not supply fails the box[0] > 0 check
            // below instead of passing as a zero or leftover value.
            std::vector<std::vector<int>> boxes(kQuestions * kAnswers, std::vector<int>(4, -1));
            QVERIFY(read_file_vbx(out + name + "_corrected.vbx", boxes));
            // One line for each of the 10 * 4 = 40 boxes and one line more, 41 in all.
            QCOMPARE(read_lines(out + name + "_corrected.vbx").size(), kQuestions * kAnswers + 1);
            for (const auto& box : boxes) // x1, x2, y1, y2 of a box inside the page
                QVERIFY(box[0] > 0 && box[0] < box[1] && box[1] < kSheetWidth && box[2] < box[3]);
        }
        // A refused sheet must leave none of its three files behind, whether it was refused by
        // name, by loading, by code or by alignment.
        for (const QString& name : {"s04.png", "s05.png", "odd,name.png", "broken.png"})
            QVERIFY(!QFile::exists(out + name + "_corrected.jpg") &&
                    !QFile::exists(out + name + "_corrected.vbx") &&
                    !QFile::exists(out + name + kScanIdentitySuffix));
        // Each corrected sheet's identity: its scan's fingerprint and its row as written.
        const QStringList rows = data_rows(outcome.result_path);
        for (int k = 0; k < 3; ++k) {
            // Field 2, counted from 0, is the file name: in "0,31415926,s01.png,..." it is
            // s01.png. This works because names holding a comma never reach the result file.
            const QString name = rows.at(k).section(',', 2, 2);
            const std::optional<ScanIdentity> identity = read_scan_identity(out + name + kScanIdentitySuffix);
            QVERIFY2(identity, qPrintable(name));
            QCOMPARE(identity->fingerprint, scan_fingerprint(exam_folder + name));
            QVERIFY(identity->fingerprint.startsWith("sha256:"));
            QCOMPARE(identity->graded_row, rows.at(k));
        }
    }

    void survey_folder_gives_rows_in_question_order() {
        // The prompter has to exist before the folder is corrected, since the closing message goes
        // through it and is then checked from its record.
        scorvo_test::ScriptedPrompter prompter;
        CorrectionResultsRequest handed;
        set_results_window_opener([&](const CorrectionResultsRequest& request) { handed = request; });
        const QString out = new_output("survey_out");
        QVector<permutations_answers> answer_keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_encuesta_folder(survey_folder, survey, out, texts, false, answer_keys,
                                         str_punctuation(), people, false, nullptr),
                 0);
        // The opener captures the local variable handed by reference, so it is removed before that
        // variable goes out of scope; a later run would otherwise call it with a dangling
        // reference.
        set_results_window_opener({});
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Tests corrected!!!"));
        QVERIFY(handed.is_survey);
        QCOMPARE(handed.survey.QS_code_in, QStringLiteral("77"));
        const QString result_path = out + "77_scorvo_result_global.qz";
        QCOMPARE(handed.result_path, result_path);

        auto* summary = qobject_cast<correction_log*>(top_level("correction_log"));
        QVERIFY(summary);
        QCOMPARE(summary->form().label_corrected->text(), QStringLiteral("2"));
        QCOMPARE(summary->form().label_skipped->text(), QStringLiteral("2"));
        QVERIFY(summary->form().treeWidget_skipped->findItems("p3.png", Qt::MatchExactly).size() == 1);
        QVERIFY(summary->form().treeWidget_skipped->findItems("p4.png", Qt::MatchExactly).size() == 1);

        const QStringList lines = read_lines(result_path);
        QVERIFY(lines.contains("NUM_ANSWERS:3"));
        QVERIFY(lines.contains(
            "PAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q1 S1,Q1 S2,Q1 S3,Q2 S1,Q2 S2,Q2 S3,"));
        QStringList expected;
        for (const auto& [name, page, rows] :
             {std::tuple<QString, QString, QStringList>{"p1.png", "0", survey_rows_p1},
              {"p2.png", "3", survey_rows_p2}}) {
            // Surveys have no ID, code or group marks: the ID is written as eight question marks,
            // and the two commas after the link leave code and group empty. The first field is the
            // page number, 0 for p1 and the 3 that p2 was drawn with.
            QString row = page + ",????????," + name + "," + link_cell(name) + ",,";
            for (int q = 0; q < survey_table.size(); ++q)
                for (int r : answer_box_reading_order(survey_table, q))
                    row += "," + answer_field_of(rows[r]);
            expected << row;
        }
        QCOMPARE(data_rows(result_path), expected);
        for (int k = 0; k < 2; ++k) {
            const QString name = QStringLiteral("p%1.png").arg(k + 1);
            const std::optional<ScanIdentity> identity = read_scan_identity(out + name + kScanIdentitySuffix);
            QVERIFY2(identity, qPrintable(name));
            QCOMPARE(identity->fingerprint, scan_fingerprint(survey_folder + name));
            QCOMPARE(identity->graded_row, expected.at(k));
        }
        QVERIFY(scan_fingerprint(survey_folder + "p1.png") != scan_fingerprint(survey_folder + "p2.png"));
        // Six rows of four boxes plus one line give 25.
        QCOMPARE(read_lines(out + "p1.png_corrected.vbx").size(), 6 * 4 + 1);
        QVERIFY(QFile::exists(out + "p2.png_corrected.jpg"));
        QVERIFY(!QFile::exists(out + "p3.png_corrected.jpg"));
    }

    // Each row breaks one value and keeps the others acceptable, so a refusal can only come from
    // that value. The largest code that fits 13 bits is 8191, which makes 8192 the first one
    // beyond it. The values are strings because the exam record stores them as text.
    void refused_tests_run_nothing_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("answers");
        QTest::newRow("no question") << "5"
                                     << "0"
                                     << "4";
        QTest::newRow("code beyond 13 bits") << "8192"
                                             << "10"
                                             << "4";
        QTest::newRow("negative code") << "-1"
                                       << "10"
                                       << "4";
        QTest::newRow("too many options") << "5"
                                          << "10"
                                          << "14";
        QTest::newRow("no option") << "5"
                                   << "10"
                                   << "0";
    }
    void refused_tests_run_nothing() {
        QFETCH(QString, code);
        QFETCH(QString, questions);
        QFETCH(QString, answers);
        exam_parameters exam = exam_record(1, 1, 2);
        exam.QS_code_in = code;
        exam.QS_num_quest = questions;
        exam.QS_num_answers = answers;
        const QString out = new_output("refused");
        bool started = false;
        RunCallbacks callbacks;
        callbacks.started = [&](int) { started = true; };
        const CorrectionOutcome outcome = run_exam_correction({exam_folder, out, exam, {}, false}, callbacks);
        QCOMPARE(int(outcome.end), int(RunEnd::kTestRefused));
        QVERIFY(!outcome.refusal.isEmpty());
        QVERIFY(!started);
        // The rows of this test share one output folder, so finding it empty also shows that the
        // earlier refusals wrote nothing.
        QVERIFY(QDir(out).isEmpty());
    }

    void survey_without_enough_captions_is_refused() {
        survey_texts short_texts = texts;
        // Leaves two subject captions for a survey of three subjects.
        short_texts.subjects.removeLast();
        const CorrectionOutcome outcome =
            run_survey_correction({survey_folder, new_output("captions"), survey, short_texts});
        QCOMPARE(int(outcome.end), int(RunEnd::kTestRefused));
    }

    void exam_run_opens_the_summary_and_hands_over_the_result_file() {
        scorvo_test::ScriptedPrompter prompter;
        QString handed_path;
        // The opener is called while correct_exam_folder runs, so the path is copied out here and
        // compared afterwards.
        set_results_window_opener([&](const CorrectionResultsRequest& request) {
            QVERIFY(!request.is_survey);
            QCOMPARE(request.answer_keys.size(), 1);
            handed_path = request.result_path;
        });
        const QString out = new_output("exam_window");
        exam_parameters exam = exam_record(kExamCode, kQuestions, kAnswers);
        QVector<permutations_answers> answer_keys = keys();
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(exam_folder, exam, out, answer_keys, str_punctuation(), people, false,
                                     nullptr),
                 0);
        set_results_window_opener({});

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Information));
        QCOMPARE(prompter.messages[0].title, QStringLiteral("ScorVO"));
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Tests corrected!!!"));
        QCOMPARE(prompter.messages[0].informative_text,
                 QStringLiteral("Press OK to see a summary of the results."));
        QCOMPARE(prompter.messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Once every sheet is read, the dialog says that Cancel is no longer taken.
        QCOMPARE(
            prompter.progress_labels,
            (QStringList{"Correcting Tests!!!",
                         "Writing the results in the folder: the correction can no longer be cancelled."}));
        QCOMPARE(prompter.progress_values.last(), 8); // the maximum at the end: 7 images, then the placing
        // Cancel is closed right after the run's last question, as the dialog's label changes, and
        // nothing asks for a cancel after it.
        QVERIFY(prompter.canceled_checks > 0);
        QCOMPARE(prompter.cancel_closed_after, prompter.canceled_checks);
        QCOMPARE(prompter.checks_after_cancel_closed, 0);
        QCOMPARE(prompter.labels_at_cancel_closed, 1);
        QCOMPARE(handed_path, out + "123_scorvo_result_global.qz");

        auto* summary = qobject_cast<correction_log*>(top_level("correction_log"));
        QVERIFY(summary);
        QVERIFY(summary->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(summary->form().label_corrected->text(), QStringLiteral("3"));
        QCOMPARE(summary->form().label_skipped->text(), QStringLiteral("3"));
        QCOMPARE(summary->form().treeWidget->topLevelItemCount(), 3);
        QCOMPARE(summary->form().treeWidget_skipped->topLevelItemCount(), 3);

        // Picking a row previews its scan; a left press on the preview opens the viewer.
        QTreeWidgetItem* item = summary->form().treeWidget->findItems("s02.jpg", Qt::MatchExactly).value(0);
        QVERIFY(item);
        summary->form().treeWidget->setCurrentItem(item);
        QVERIFY(summary->previewed_image().width() > 10);
        QTest::mouseClick(summary, Qt::RightButton, {}, QPoint(600, 100));
        QVERIFY(!summary->viewer());
        QTest::mouseClick(summary, Qt::LeftButton, {}, QPoint(781, 361)); // the edge counts
        QVERIFY(summary->viewer());
        QCOMPARE(summary->viewer()->windowModality(), Qt::ApplicationModal);
        // The viewer is application-modal and keeps input from other windows, so it must be closed
        // before the summary's button can be clicked.
        summary->viewer()->close();

        QTest::mouseClick(summary->form().pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages[1].text, "Correction information saved in file: " +
                                                QFileInfo(out + "correction_info.txt").absoluteFilePath());
        QCOMPARE(prompter.messages[1].informative_text,
                 QStringLiteral("Find in this file all the files corrected and skipped!!!"));
        // Blank lines are part of the expected layout, including the last one. broken.png is not
        // listed, in line with the count of three skipped images.
        QCOMPARE(
            read_lines(out + "correction_info.txt"),
            (QStringList{
                "Corrected Tests: 3", "s01.png", "s02.jpg", "s03.png", "", "", "", "Skipped images: 3",
                "odd,name.png (name holds a comma, a quote or a line break)",
                "s04.png (sheet of another test)", "s05.png (corner marks not found)", "",
                // The three sheets were filled in with one ID.
                "1 complete ID(s) on more than one sheet, 3 sheets in all (the same paper scanned twice, or "
                "an ID misread): 31415926: s01.png, s02.jpg, s03.png.",
                ""}));
    }

    void omr_run_corrects_the_folder_like_the_program() {
        const QString out = dir.filePath("tool_out"); // created by the tool, given without its "/"
        QProcess tool;
        // The program is looked for next to the test executable, so both must be built into the
        // same folder. The record starts with code 123, 10 questions and 4 options; the keys are
        // separated by "|", and the first equals the one keys() returns.
        tool.start(QCoreApplication::applicationDirPath() + "/omr-run",
                   {"--record",
                    "123;;;10;;;4;;;1;;;1;;;1;;;0;;;Runs;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;; ;;;Name;;;"
                    "Surname;;;Date;;;0",
                    "--keys", "2+++7+++A;B;C;D;A;B;C;D;A;B|3+++1+++A;A;A;A;A;A;A;A;A;A", "--in", exam_folder,
                    "--out", out});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        // Standard output ends in a line break, which gives the empty last element. The totals add
        // up as 3 corrected + 3 skipped + 1 not loaded = 7 images.
        QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardOutput()).split('\n'),
                 (QStringList{"broken.png skipped (not a loadable image)",
                              "odd,name.png skipped (name holds a comma, a quote or a line break)",
                              "s01.png corrected", "s02.jpg corrected", "s03.png corrected",
                              "s04.png skipped (sheet of another test)",
                              "s05.png skipped (corner marks not found)",
                              "images 7, corrected 3, skipped 3, not loaded 1", ""}));
        QCOMPARE(data_rows(out + "/123_scorvo_result_global.qz"),
                 (QStringList{expected_exam_row("s01.png", 1), expected_exam_row("s02.jpg", 2),
                              expected_exam_row("s03.png", 3)}));
    }

    void omr_run_prints_one_line_per_image_whatever_its_name() {
        const QString in = dir.filePath("line_break");
        QVERIFY(QDir().mkpath(in));
        // The content is no image, yet the file is expected as skipped for its name and not as
        // "not loaded": the name decides first. The output must show the line break as a backslash
        // and an n, keeping one line per image. A run that corrects nothing still exits with 0.
        write_bytes(in + "/two\nlines.png", "not read");
        QProcess tool;
        tool.start(
            QCoreApplication::applicationDirPath() + "/omr-run",
            {"--record",
             "5;;;10;;;4;;;0;;;0;;;0;;;0;;;T;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;; ;;;Name;;;Surname;;;"
             "Date;;;0",
             "--keys", "", "--in", in, "--out", dir.filePath("line_break_out")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardOutput()).split('\n'),
                 (QStringList{"two\\nlines.png skipped (name holds a comma, a quote or a line break)",
                              "images 1, corrected 0, skipped 1, not loaded 0", ""}));
    }

    void omr_run_refuses_bad_arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        const QString record = "5;;;10;;;4;;;0;;;0;;;0;;;0;;;T;;;1;;;;;;;;;;;;;;;;;;;;;;;;;;;0";
        QTest::newRow("nothing") << QStringList{};
        // The option itself is absent here. An empty value for --keys is accepted, as the line
        // break test shows, so the other rows pass one.
        QTest::newRow("no keys") << QStringList{"--record", record, "--in", ".", "--out", "o"};
        QTest::newRow("unknown option")
            << QStringList{"--record", record, "--keys", "", "--in", ".", "--out", "o", "--fast", "1"};
        QTest::newRow("missing folder")
            << QStringList{"--record", record, "--keys", "", "--in", "no/such/folder", "--out", "o"};
        QTest::newRow("refused record") << QStringList{
            "--record", "5;;;500;;;4;;;0;;;0;;;0;;;0;;;T;;;1", "--keys", "", "--in", ".", "--out", "o"};
    }
    void omr_run_refuses_bad_arguments() {
        QFETCH(QStringList, arguments);
        QProcess tool;
        // The rows use the relative paths "." and "o", which resolve inside the temporary
        // directory; that is also where the check below looks for an output folder created in
        // spite of the refusal.
        tool.setWorkingDirectory(dir.path());
        tool.start(QCoreApplication::applicationDirPath() + "/omr-run", arguments);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("o")));
    }

    // A first grading cancelled keeps the sheets graded up to the cancel, the sheet in hand included,
    // and says how many, where their results are and which images were not graded.
    void cancel_keeps_the_rows_written() {
        scorvo_test::ScriptedPrompter prompter;
        prompter.cancel_progress_after = 3; // the fourth sheet handled: s03.png, kept with the others
        const QString out = new_output("cancelled");
        exam_parameters exam = exam_record(kExamCode, kQuestions, kAnswers);
        QVector<permutations_answers> answer_keys = keys();
        QVector<evaluated_person> people;
        // A cancelled run returns -1, even though its graded sheets are kept; a finished one
        // returns 0.
        QCOMPARE(correct_exam_folder(exam_folder, exam, out, answer_keys, str_punctuation(), people, false,
                                     nullptr),
                 -1);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Information);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The correction was cancelled: 3 sheet(s) graded and kept."));
        // The sheets come in name order: odd,name.png, s01, s02, then s03, during which the cancel
        // is taken. That leaves s04 and s05 as not read, and odd,name.png as read and set aside.
        QCOMPARE(
            prompter.messages[0].informative_text,
            QStringLiteral(
                "Their results are in %1.\n\nThe sheets graded and those set aside are listed "
                "in %2.\n\nThese images were not read: the cancel came before them.\ns04.png\n"
                "s05.png\n\nThese images were read and set aside:\nodd,name.png (name holds a comma, a quote "
                "or a line break)")
                .arg(QDir::toNativeSeparators(out + "123_scorvo_result_global.qz"),
                     QDir::toNativeSeparators(QFileInfo(out + "correction_info.txt").absoluteFilePath())));
        // After a cancel the message replaces the summary window. This holds only because cleanup
        // has deleted the windows of earlier tests.
        QVERIFY(!top_level("correction_log"));
        QCOMPARE(data_rows(out + "123_scorvo_result_global.qz"),
                 (QStringList{expected_exam_row("s01.png", 1), expected_exam_row("s02.jpg", 2),
                              expected_exam_row("s03.png", 3)}));
        QVERIFY(QFile::exists(out + "s03.png_corrected.jpg"));
        QVERIFY(QFile::exists(out + "s03.png_corrected.vbx"));
        QVERIFY(!QFile::exists(out + "s04.png_corrected.jpg"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc file has to be included here,
// after the class definition.
SCORVO_TEST_CLASS(TestCorrectionRun)
#include "test_correction_run.moc"
