/*
 * Exercises the window that picks result files and merges them, from its first state to its
 * closing, and in places calls the checking and merging functions directly. A file picked with a
 * browse button is checked at once: if it fits, its path fills that row, otherwise a message names
 * the reason and the row stays empty. The merge button checks again, since files can change in
 * between, then writes the rows and copies the sheets. The dialogs are answered by a
 * ScriptedPrompter, whose file and button answers have to be queued before the click that uses
 * them.
 */
#include "combine_fixtures.h"
#include "named_pipes.h"
#include "results/combine_files.h"
#include "results/result_file.h"
#include "results/settings_block.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <sstream>

namespace {

using scorvo_test::ScriptedPrompter;

using namespace combine_fixtures;

} // namespace

// The constructor arguments after the code are the kind, 1 for an exam and 2 for a survey, and two
// sizes: questions and options for an exam, questions and subjects for a survey.
class TestCombineWindow : public QObject {
    Q_OBJECT
private slots:
    void new_window() {
        combine_results window("1234", 1, 3, 4, nullptr);
        QCOMPARE(window.windowTitle(), QStringLiteral("Combine Results"));
        QCOMPARE(window.label_code->text(), QStringLiteral("Test Code: 1234"));
        // Ten rows exist from the start and two are shown, as a merge needs at least two files.
        QCOMPARE(window.spinBox1->value(), 2);
        QCOMPARE(window.spinBox1->minimum(), 2);
        QCOMPARE(window.spinBox1->maximum(), 10);
        QCOMPARE(window.size(), QSize(860, 527));
        // isHidden is asked instead of isVisible because the window is not shown here, and
        // children of an unshown window are never visible.
        QVERIFY(!window.lineEdit->isHidden() && !window.lineEdit_2->isHidden());
        QVERIFY(window.lineEdit_3->isHidden() && window.pushButton_browse_10->isHidden());
        QCOMPARE(window.input_paths.size(), 10);
        QVERIFY(window.styleSheet().startsWith("combine_results{"));
    }

    // Fewer rows hide and disable the surplus ones without clearing them, so a path comes back
    // when the count grows again: row 5 is hidden at 3 and returns with its file at 6.
    void rows_follow_the_spin_box() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString file = make_run(dir.filePath("a"), "1234", {"s1.png"});
        combine_results window("1234", 1, 3, 4, nullptr);
        window.spinBox1->setValue(10);
        QVERIFY(!window.pushButton_delete_10->isHidden() && window.lineEdit_10->isEnabled());
        prompter.file_answers.enqueue(file);
        QTest::mouseClick(window.pushButton_browse_5, Qt::LeftButton);
        QCOMPARE(window.lineEdit_5->text(), QStringLiteral("a/1234_scorvo_result_global.qz"));
        window.spinBox1->setValue(3);
        QVERIFY(window.lineEdit_5->isHidden() && !window.lineEdit_5->isEnabled());
        window.spinBox1->setValue(6);
        QCOMPARE(window.lineEdit_5->text(), QStringLiteral("a/1234_scorvo_result_global.qz"));
        // The field shows folder and file name, while input_paths holds the full path; row 5 is
        // index 4.
        QCOMPARE(window.input_paths.at(4), file);
    }

    // Follows where the next dialog opens: at / before any choice, at default_dialog_path for a
    // row that has had no file, and at the row's own last folder after its file is deleted.
    void browse_and_delete() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString file = make_run(dir.filePath("a"), "1234", {"s1.png"});
        combine_results window("1234", 1, 3, 4, nullptr);
        QCOMPARE(window.dialog_start(0), QStringLiteral("/"));
        QTest::mouseClick(window.pushButton_browse, Qt::LeftButton); // cancelled
        QVERIFY(window.default_dialog_path.isEmpty());
        QCOMPARE(prompter.file_captions.last(), QStringLiteral("Choose one file .qz to combine"));
        prompter.file_answers.enqueue(file);
        QTest::mouseClick(window.pushButton_browse, Qt::LeftButton);
        QCOMPARE(window.lineEdit->text(), QStringLiteral("a/1234_scorvo_result_global.qz"));
        QCOMPARE(window.input_folders.at(0), dir.filePath("a") + "/");
        QCOMPARE(window.default_dialog_path, file);
        QCOMPARE(window.dialog_start(1), file);
        QTest::mouseClick(window.pushButton_delete, Qt::LeftButton);
        QVERIFY(window.lineEdit->text().isEmpty() && window.input_paths.at(0).isEmpty());
        QCOMPARE(window.dialog_start(0), dir.filePath("a") + "/");
        QVERIFY(prompter.messages.isEmpty());
    }

    // The text shown is message, path and tail joined. A tail reads found!=expected and is empty
    // where no two values can be compared.
    void refused_files_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // before the path
        QTest::addColumn<QString>("tail");    // after the path
        QTest::newRow("empty") << 1 << QByteArray() << kNoType << "";
        QTest::newRow("other code") << 1 << block("99", 3, 4) + "h,\n" << kCodeDiffers << "\n99!=1234";
        QTest::newRow("other count") << 1 << block("1234", 5, 4) + "h,\n" << kCountDiffers << "\n5!=3";
        QTest::newRow("no results line")
            << 1 << QByteArray("%YAML:1.0\nTEST_CODE:1234\nNUM_QUESTIONS:3\n") << kNoType << "";
        QTest::newRow("no code line")
            << 1 << QByteArray("%YAML:1.0\nTEST RESULTS:\n") << kCodeDiffers << "\n!=1234";
        QTest::newRow("old layout, other code") << 1 << QByteArray("12\nh\n") << kCodeDiffers << "\n12!=1234";
        // The closing comma counts: the 6 fixed and 3 question headings split into 9 pieces
        // without it and into 10 with it, the number wanted for 3 questions.
        QTest::newRow("old layout, no closing comma")
            << 1 << QByteArray("1234\nPAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q0,Q1,Q2\n")
            << kCountDiffers << "\n9!=10";
        // 3 x 5 is 15 answer columns against 2 x 6 = 12, so the count alone refuses it; the next
        // two cases have 12 as well and need the shape compared.
        QTest::newRow("survey 3 x 5 for 2 x 6") << 2 << block("1234", 3, 5) << kCountDiffers << "\n15!=12";
        // The same twelve answer columns under other headings: "Q1 Book" would become "Q1 Music".
        QTest::newRow("survey 3 x 4 for 2 x 6")
            << 2 << block("1234", 3, 4) << kShapeDiffers << "\n3 x 4!=2 x 6";
        QTest::newRow("survey 6 x 2 for 2 x 6")
            << 2 << block("1234", 6, 2) << kShapeDiffers << "\n6 x 2!=2 x 6";
        // The settings block agrees with 3 questions and the column header has 5, so the header is
        // checked on its own.
        QTest::newRow("exam header of other columns")
            << 1 << block("1234", 3, 4) + exam_column_header("DNI", 0, 5).toUtf8() + "\n"
            << kCountDiffers << "\n5!=3";
    }
    void refused_files() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, tail);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        write_file(path, bytes);
        combine_results window("1234", kind, kind == 1 ? 3 : 2, kind == 1 ? 4 : 6, nullptr);
        prompter.file_answers.enqueue(path);
        QTest::mouseClick(window.pushButton_browse, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.at(0).title, QStringLiteral("ScorVO"));
        QCOMPARE(prompter.messages.at(0).icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), message + path + tail);
        QVERIFY(window.lineEdit->text().isEmpty() && window.input_paths.at(0).isEmpty());
        QCOMPARE(window.default_dialog_path, path); // a refused file is still the first path chosen
    }

    // A pipe, or a link named like a result file to one, picked as an input is refused by the window's
    // check without being opened, and named.
    void a_pipe_picked_as_an_input_is_refused_unopened_data() {
        QTest::addColumn<bool>("through_a_link");
        QTest::newRow("a pipe") << false;
        QTest::newRow("a link to a pipe") << true;
    }
    // Opening a pipe that nobody writes to would block the program, so the check has to tell the
    // file's type without opening it. Through the link the name looks like a result file's, which
    // shows that the target's type decides.
    void a_pipe_picked_as_an_input_is_refused_unopened() {
        QFETCH(bool, through_a_link);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe");
        QVERIFY(scorvo_test::make_named_pipe(pipe));
        // Has to exist before the pick, so that an opening during the check is noticed.
        const scorvo_test::PipeWatch watch({pipe});
        const QString path = through_a_link ? dir.filePath("1234_scorvo_result_global.qz") : pipe;
        if (through_a_link)
            QVERIFY(scorvo_test::make_link(pipe, path));
        combine_results window("1234", 1, 3, 4, nullptr);
        prompter.file_answers.enqueue(path);
        QTest::mouseClick(window.pushButton_browse, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.at(0).icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), path + " is not a result file but a pipe, a device or a folder (or a "
                                              "link to one): it was not opened.");
        QVERIFY(window.lineEdit->text().isEmpty() && window.input_paths.at(0).isEmpty());
        QCOMPARE(watch.opened(), QStringList());
    }

    void accepted_files_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // The block tells 9 answers where the window expects 4; for an exam a differing answer
        // count is no reason to refuse.
        QTest::newRow("other answer count")
            << 1 << block("1234", 3, 9) + exam_column_header("DNI", 0, 3).toUtf8() + "\n";
        QTest::newRow("survey 2 x 6") << 2 << block("1234", 2, 6) + "h,\n";
        // The spaces after the code are ignored, and the header's closing comma gives the 10
        // pieces wanted for 3 questions.
        QTest::newRow("old layout") << 1
                                    << QByteArray(
                                           "1234  \nPAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q0,Q1,Q2,\n");
        // Without a header line there is no question count to compare, so the code alone decides.
        QTest::newRow("old layout, code only") << 1 << QByteArray("1234\n");
    }
    void accepted_files() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        write_file(path, bytes);
        // Asks the check directly, without a window or a prompter. A result() of 1 means accepted,
        // and has_settings_block separates files that begin with %YAML from the old layout.
        const ResultFileCheck check =
            check_result_file(path, "1234", kind, kind == 1 ? 3 : 2, kind == 1 ? 4 : 6);
        QCOMPARE(check.result(), 1);
        QCOMPARE(check.has_settings_block, bytes.startsWith("%YAML"));
    }

    // This term's survey is 6 questions x 2 subjects; last term's file of the same code was graded at
    // 4 x 3: twelve answer columns both, under other headings. It is refused when chosen, and again
    // when the files are combined, and nothing is written.
    void a_survey_file_of_another_shape_is_not_combined() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        // Writes a survey file with one row: six fixed cells, then an answer of 1 for each
        // question and subject, 6 x 2 = 12 or 4 x 3 = 12.
        const auto survey_file = [&](const QString& name, int questions, int subjects,
                                     const QStringList& captions) {
            const QString path = dir.filePath(name);
            QByteArray bytes = block("1234", questions, subjects) +
                               survey_column_header("DNI", 1, questions, captions, true).toUtf8() + '\n';
            bytes += QStringList{"0", "12", "s.png", link_cell("s.png"), "", ""}.join(',').toUtf8() +
                     QByteArray(",1").repeated(questions * subjects) + '\n';
            write_file(path, bytes);
            return path;
        };
        const QString now = survey_file("now.qz", 6, 2, {"Math", "Art"});
        const QString last_term = survey_file("last_term.qz", 4, 3, {"Book", "Math", "Art"});
        combine_results window("1234", 2, 6, 2, nullptr);
        choose(window, prompter, {now, last_term}, dir.filePath("all.qz"));
        // The refusal came while choosing: choose picked both files, the first stayed and the
        // second left its row empty.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), kShapeDiffers + last_term + "\n4 x 3!=6 x 2");
        QCOMPARE(window.input_paths.at(0), now);
        QVERIFY(window.input_paths.at(1).isEmpty());

        // Chosen while it still fitted, and written again in the other shape since.
        const QString changed = survey_file("changed.qz", 6, 2, {"Math", "Art"});
        prompter.file_answers.enqueue(changed);
        QTest::mouseClick(window.pushButton_browse_2, Qt::LeftButton);
        QCOMPARE(window.input_paths.at(1), changed);
        // Overwritten after it passed the check, so input_paths still holds it and the merge
        // itself has to find the new shape.
        write_file(changed, read_file(last_term));
        prompter.messages.clear();
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.at(0).text, kShapeDiffers + changed + "\n4 x 3!=6 x 2");
        QVERIFY(!QFile::exists(dir.filePath("all.qz")));
    }

    // A survey's boxes per subject, as the first sheet's box file tells them, must be the test's.
    void a_survey_file_of_other_boxes_is_refused() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        write_file(path, block("1234", 2, 3) +
                             survey_column_header("DNI", 1, 2, {"A", "B", "C"}, true).toUtf8() +
                             "\n0,12,s.png," + link_cell("s.png").toUtf8() + ",,,1,1,1,1,1,1\n");
        // 2 questions x 3 subjects are 6 answers, and 6 x 5 lines make 5 boxes for each, against
        // the 4 the window is opened with. The file is found by the sheet name in the first row
        // plus the suffix.
        write_file(dir.filePath("s.png_corrected.vbx"), QByteArray("1,2,3,4\n").repeated(6 * 5) + "\n");
        auto* window = open_combine_results("1234", 2, 2, 3, nullptr, 4);
        QPointer<combine_results> guard(window);
        prompter.file_answers.enqueue(path);
        QTest::mouseClick(window->pushButton_browse, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kBoxesDiffer + path + "\n5!=4");
        QVERIFY(window->input_paths.at(0).isEmpty());
        window->boxes_per_subject = 5;
        prompter.file_answers.enqueue(path);
        QTest::mouseClick(window->pushButton_browse, Qt::LeftButton);
        QCOMPARE(window->input_paths.at(0), path);
        window->close();
        // The window deletes itself on closing, by way of the event loop, hence the waiting check;
        // the guard turns null when it is gone.
        QTRY_VERIFY(guard.isNull());
    }

    void two_files_merge_with_their_sheets() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString first = make_run(dir.filePath("run1"), "1234", {"s1.png", "s2.png"});
        const QString second = make_run(dir.filePath("run2"), "1234", {"ñu 3.png"});
        const QString output = dir.filePath("merged/all.qz");
        QDir().mkpath(dir.filePath("merged"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {first, second}, output);
        QCOMPARE(window.lineEdit_output->text(), QStringLiteral("all.qz"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), QStringLiteral("Files correctly combined!!!"));

        const QByteArray merged = read_file(output);
        // The head is all that comes before the first row. It is taken from the first input, and
        // the merged file has to begin with it, byte for byte; the head of the second input must
        // not appear.
        const QByteArray head =
            read_file(first).left(read_file(first).indexOf("0," + sheet_id("s1.png").toUtf8() + ",s1.png"));
        QVERIFY(merged.startsWith(head));
        QCOMPARE(
            merged.mid(head.size()),
            (row("s1.png", "2") + "\n" + row("s2.png", "2") + "\n" + row("ñu 3.png", "2") + "\n").toUtf8());
        for (const QString& sheet : {"s1.png", "s2.png", "ñu 3.png"}) {
            QCOMPARE(read_file(dir.filePath("merged/" + sheet + "_corrected.jpg")),
                     "image of " + QString(sheet).toUtf8() + " 2");
            QCOMPARE(read_file(dir.filePath("merged/" + sheet + "_corrected.vbx")), QByteArray("1,2,3,4\n"));
        }
        // The merged file loads like any result file.
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults results;
        QCOMPARE(read_file_results(output, dir.filePath("merged/"), {}, settings, records, results),
                 ResultLoad::Loaded);
        QCOMPARE(results.record.num_overall_exams, 3u);
    }

    void only_rows_shown_take_part() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString a = make_run(dir.filePath("a"), "1234", {"a.png"});
        const QString b = make_run(dir.filePath("b"), "1234", {"b.png"});
        const QString c = make_run(dir.filePath("c"), "1234", {"c.png"});
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b, c}, dir.filePath("out.qz"));
        // Empties the middle row, which must not cut off the row after it: a and c are merged.
        QTest::mouseClick(window.pushButton_delete_2, Qt::LeftButton);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Files correctly combined!!!"));
        const QByteArray merged = read_file(dir.filePath("out.qz"));
        QVERIFY(merged.contains(",a.png,") && merged.contains(",c.png,") && !merged.contains(",b.png,"));
        window.spinBox1->setValue(2); // row 3 hidden: only row 1 left
        // The third row still holds its path, but a hidden row does not count as an input.
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Please, select at least 2 input files to merge!!"));
    }

    // Each step mends what the step before left wrong, so that one reason remains at a time. With
    // neither output nor inputs set, the missing output is reported first.
    void refusals_before_merging() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString a = make_run(dir.filePath("a"), "1234", {"a.png"});
        const QString b = make_run(dir.filePath("b"), "1234", {"b.png"});
        const QByteArray a_bytes = read_file(a);
        combine_results window("1234", 1, 3, 4, nullptr);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Output file is empty. Please, select one !!"));

        choose(window, prompter, {a}, dir.filePath("out.qz"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Please, select at least 2 input files to merge!!"));

        choose(window, prompter, {a, b}, a);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("The output file is one of the input files. Please, select "
                                "another output file!!\n Error in file: ") +
                     a);
        // The refusal has to come before the output is opened for writing, which would have
        // emptied the input.
        QCOMPARE(read_file(a), a_bytes);

        // The window does not create a missing output folder; it reports that the file cannot be
        // opened.
        prompter.file_answers.enqueue(dir.filePath("missing/out.qz"));
        QTest::mouseClick(window.pushButton_browse_output, Qt::LeftButton);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("Could not open the output file. Please, check that you have "
                                "permissions to write in the selected folder, and try again!!"));

        prompter.file_answers.enqueue(dir.filePath("out.qz"));
        QTest::mouseClick(window.pushButton_browse_output, Qt::LeftButton);
        QFile::remove(b);
        prompter.messages.clear();
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2); // the check's own box, then the merge's
        QCOMPARE(prompter.messages.at(0).text, kCannotOpen + b);
        QCOMPARE(prompter.messages.at(1).text, kCannotOpen + b);
        QVERIFY(!QFile::exists(dir.filePath("out.qz")));

        // b is still in its row after the failed merge, so another click meets the rewritten file.
        // The merge's box gives reason and path without the tail that the check adds.
        write_file(b, block("77", 3, 4));
        prompter.messages.clear();
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages.at(1).text, kCodeDiffers + b);
        QVERIFY(!QFile::exists(dir.filePath("out.qz")));
    }

    void copy_problems_are_reported() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString a = make_run(dir.filePath("a"), "1234", {"same.png", "lost.png"});
        QFile::remove(dir.filePath("a/lost.png_corrected.jpg"));
        const QString b = make_run(dir.filePath("b"), "1234", {"same.png"});
        // A row naming a file outside its folder must not reach outside the output folder.
        write_file(b, read_file(b) + row("../escape.png", "1").toUtf8() + "\n");
        // From b's folder the row's name leads to this file, so it could be copied; from out/deep
        // it would land in out, where a check below looks for it.
        write_file(dir.filePath("escape.png_corrected.jpg"), "outside");
        QDir().mkpath(dir.filePath("out/deep"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, dir.filePath("out/deep/m.qz"));
        prompter.button_choices.enqueue(QStringLiteral("Keep all rows"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2); // what to do with "same.png", then the outcome
        QCOMPARE(prompter.messages.at(1).icon, prompts::Icon::Warning);
        // The 3 are lost.png's image and the image and box file of ../escape.png; the second
        // same.png adds none, as its image has the same bytes as the first.
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("Files combined, but 3 corrected image(s), box file(s) or identity file(s) could "
                           "not be copied to the output folder."));
        QCOMPARE(read_file(dir.filePath("out/deep/same.png_corrected.jpg")),
                 QByteArray("image of same.png 2"));
        QVERIFY(!QFile::exists(dir.filePath("out/escape.png_corrected.jpg")));
        QCOMPARE(QDir(dir.filePath("out/deep")).entryList(QDir::Files).size(), 4); // m.qz, same x2, lost.vbx
        // The row itself is merged unchanged; the name is refused for the copying alone.
        QVERIFY(read_file(dir.filePath("out/deep/m.qz")).contains("../escape.png"));
    }

    void merge_layouts() {
        QTemporaryDir dir;
        const QString old_layout = dir.filePath("old.qz");
        write_file(old_layout, "1234\nHEADER,\r\n" + row("o.png", "1").toUtf8() + "\r\n");
        const QString with_block = make_run(dir.filePath("b"), "1234", {"b.png"});
        // The first input sets the layout of the merged file: its code line and header are kept,
        // CRLF becomes LF, and of the second file the rows alone are taken. The flag in each input
        // tells whether it has a settings block, and so where its rows begin.
        const MergeReport report = merge_result_files(
            {{old_layout, dir.path() + "/", false}, {with_block, dir.filePath("b") + "/", true}},
            dir.filePath("m.qz"), dir.filePath("m/"));
        // o.png has no image on disk, yet the outcome is Merged: sheets that cannot be copied do
        // not stop the rows.
        QCOMPARE(report.outcome, MergeReport::Merged);
        QCOMPARE(report.rows, 2);
        QCOMPARE(read_file(dir.filePath("m.qz")),
                 ("1234\nHEADER,\n" + row("o.png", "1") + "\n" + row("b.png", "2") + "\n").toUtf8());
    }

    // Sheet names come from the rows of a result file and become part of a path, so a name has to
    // be one plain path component. The backslash is refused too, being a separator on Windows.
    void sheet_names() {
        QVERIFY(is_plain_sheet_name("scan 1.png"));
        QVERIFY(!is_plain_sheet_name("a/b.png"));
        QVERIFY(!is_plain_sheet_name("a\\b.png"));
        QVERIFY(!is_plain_sheet_name(".."));
        QVERIFY(!is_plain_sheet_name(""));
    }

    // A language chosen while the window is open shows at once; what the window was given and what
    // was typed into it stay.
    void an_open_window_follows_the_language() {
        ScriptedPrompter prompter;
        auto* window = open_combine_results("1234", 1, 3, 4, nullptr);
        QPointer<combine_results> guard(window);
        window->lineEdit->setText(QStringLiteral("first.qz"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Combine Results"));

        QTranslator spanish;
        // The test program needs trans_es.qm in its own folder.
        QVERIFY(spanish.load(QStringLiteral("trans_es.qm"), QCoreApplication::applicationDirPath()));
        // Installing a translator posts a language change to the windows instead of changing them
        // at once, hence the QTRY checks.
        QCoreApplication::installTranslator(&spanish);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Combinar resultados"));
        QCOMPARE(window->label_code->text(), QStringLiteral("Código del test: 1234"));
        QCOMPARE(window->lineEdit->accessibleName(), QStringLiteral("Archivo de entrada 1"));
        QCOMPARE(window->lineEdit->text(), QStringLiteral("first.qz"));

        // Removing it brings the English texts back and keeps Spanish out of the tests that
        // follow.
        QCoreApplication::removeTranslator(&spanish);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Combine Results"));
        QCOMPARE(window->label_code->text(), QStringLiteral("Test Code: 1234"));
        window->close();
        QTRY_VERIFY(guard.isNull());
    }

    // Cancelling ends the window without a word: no message, and the object is gone once the event
    // loop has run.
    void back_closes_without_writing() {
        ScriptedPrompter prompter;
        auto* window = open_combine_results("1234", 1, 3, 4, nullptr);
        QPointer<combine_results> guard(window);
        QVERIFY(window->isModal());
        QTest::mouseClick(window->Button_cancel, Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(prompter.messages.isEmpty());
    }
};

SCORVO_TEST_CLASS(TestCombineWindow)
#include "test_combine_window.moc"
