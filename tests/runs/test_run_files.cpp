#include "omr/box_file_writer.h"
#include "omr/correction_run.h"
#include "omr/image_listing.h"
#include "omr/result_writer.h"
#include "results/result_file.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

std::vector<char> letters(const char* text) {
    return std::vector<char>(text, text + qstrlen(text));
}

// Two questions of three subjects, one row per block as the sheet lays them out: rows 0 and 1 in
// block 0, 2 and 3 in block 1, 4 and 5 in block 2.
answer_box_table three_subject_table() {
    answer_box_table table(2);
    for (auto& entry : table)
        for (auto& block : entry)
            block.fill(kNoAnswer);
    for (int q = 0; q < 2; ++q)
        for (int block = 0; block < 3; ++block)
            table[q][block][0] = block * 2 + q;
    return table;
}

} // namespace

class TestRunFiles : public QObject {
    Q_OBJECT
private slots:
    void listing_takes_images_in_code_order() {
        QTemporaryDir dir;
        const QStringList files{"b9.png", "a1.png", "Z1.png", "b10.png",   "A.PNG",      "b.Jpeg",
                                "c.BMP",  "x.jpg",  "d.tif",  "notes.txt", ".hidden.png"};
        for (const QString& name : files)
            touch(dir.filePath(name));
        QVERIFY(QDir(dir.path()).mkdir("folder.png"));
        const QStringList expected{"A.PNG",   "Z1.png", "a1.png", "b.Jpeg",
                                   "b10.png", "b9.png", "c.BMP",  "x.jpg"};
        QCOMPARE(list_scanned_images(dir.path()), expected);
        QCOMPARE(count_scanned_images(dir.path() + "/"), 8);
    }

    void listing_of_missing_folder_is_empty() {
        QTemporaryDir dir;
        QTest::ignoreMessage(QtWarningMsg, "Cannot find the input directory");
        QCOMPARE(count_scanned_images(dir.filePath("missing")), 0);
        QTest::ignoreMessage(QtWarningMsg, "Cannot find the input directory");
        QVERIFY(list_scanned_images(dir.filePath("missing")).isEmpty());
    }

    void image_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("image");
        QTest::newRow("png") << "s.png" << true;
        QTest::newRow("mixed case jpeg") << "s.JpEg" << true;
        QTest::newRow("bmp") << "s.bmp" << true;
        QTest::newRow("tif") << "s.tif" << false;
        QTest::newRow("png inside") << "s.png.txt" << false;
        QTest::newRow("no dot") << "spng" << false;
    }
    void image_names() {
        QFETCH(QString, name);
        QFETCH(bool, image);
        QCOMPARE(is_scanned_image_name(name), image);
    }

    void digit_fields_data() {
        QTest::addColumn<std::vector<int>>("columns");
        QTest::addColumn<QString>("field");
        QTest::newRow("empty") << std::vector<int>{} << "";
        QTest::newRow("rows to digits") << std::vector<int>{0, 8, 9} << "190";
        QTest::newRow("unread") << std::vector<int>{-1, 2} << "?3";
        QTest::newRow("out of range") << std::vector<int>{10, -2, 4} << "5";
    }
    void digit_fields() {
        QFETCH(std::vector<int>, columns);
        QFETCH(QString, field);
        QCOMPARE(digit_field(columns), field);
    }

    void exam_row_holds_every_field() {
        const std::vector<std::vector<char>> answers{letters("A"), letters(""),  letters("?"),
                                                     letters("M"), letters("N"), letters("AB")};
        const QString row = exam_result_line(0, {0, 9, -1}, {0, 4}, {2}, "s1.png", answers);
        QCOMPARE(row, "0,10?,s1.png," + link_cell("s1.png") + ",3,15,1,,?,13,N,12");
        QVERIFY(link_cell("s1.png").endsWith(") "));
    }

    void exam_row_without_identity_starts_with_two_commas() {
        QVERIFY(exam_result_line(0, {}, {}, {}, "a.png", {letters("B")}).startsWith("0,,a.png,"));
    }

    void survey_row_follows_the_table() {
        // Rows 0..5: subjects of question 1 are rows 0, 2, 4 and of question 2 rows 1, 3, 5.
        const std::vector<std::vector<char>> answers{letters("A"), letters("B"), letters(""),
                                                     letters("?"), letters("C"), letters("E")};
        const QString row =
            survey_result_line(3, {0, 9, -1}, {9, 0}, {2}, "F.png", answers, three_subject_table());
        QCOMPARE(row, "3,10?,F.png," + link_cell("F.png") + ",3,01,1,,3,2,?,5");
    }

    void exam_header_numbers_questions_from_zero() {
        QTemporaryDir dir;
        const QString path = dir.filePath("7_scorvo_result_global.qz");
        touch(path); // an earlier run's file is replaced
        QVERIFY(write_exam_results_header(path, 3, "007", "3", "4") == SaveOutcome::kSaved);
        const QList<QByteArray> lines = read_all(path).split('\n');
        QCOMPARE(lines.first(), QByteArray("%YAML:1.0"));
        QVERIFY(lines.contains("TEST_CODE:007"));
        QVERIFY(lines.contains("PERMUTATION_ALL:1;2;3:"));
        QCOMPARE(lines[lines.size() - 3], QByteArray("TEST RESULTS:"));
        QCOMPARE(lines[lines.size() - 2],
                 QByteArray("PAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q0,Q1,Q2,"));
        QCOMPARE(lines.last(), QByteArray());

        QVERIFY(append_exam_result_line(0, {1}, {}, {}, "a.png", {letters("C")}, path));
        QVERIFY(append_exam_result_line(0, {2}, {}, {}, "b.png", {letters("")}, path));
        const QList<QByteArray> after = read_all(path).split('\n');
        QCOMPARE(after.size(), lines.size() + 2);
        QVERIFY(after[after.size() - 3].endsWith(",,,3"));
        QVERIFY(after[after.size() - 2].startsWith("0,3,b.png,"));
    }

    void survey_header_names_question_and_subject() {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        survey_texts texts;
        texts.subjects = {"S1", "S2", "S3", "unused"};
        QVERIFY(write_survey_results_header(path, three_subject_table(), texts, true, 1, "12", "2", "3") ==
                SaveOutcome::kSaved);
        QList<QByteArray> lines = read_all(path).split('\n');
        QVERIFY(lines.contains("NUM_ANSWERS:3"));
        QCOMPARE(
            lines[lines.size() - 2],
            QByteArray("PAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q1 S1,Q1 S2,Q1 S3,Q2 S1,Q2 S2,Q2 S3,"));
        QVERIFY(write_survey_results_header(path, three_subject_table(), texts, false, 1, "12", "2", "3") ==
                SaveOutcome::kSaved);
        lines = read_all(path).split('\n');
        QCOMPARE(
            lines[lines.size() - 2],
            QByteArray("PAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,S1 Q1,S1 Q2,S2 Q1,S2 Q2,S3 Q1,S3 Q2,"));
    }

    void survey_header_keeps_one_column_per_caption() {
        // A comma inside a caption would push every later label off its column.
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        survey_texts texts;
        texts.subjects = {"Física, Química", "Arte", "Música,"};
        QVERIFY(write_survey_results_header(path, three_subject_table(), texts, true, 1, "12", "2", "3") ==
                SaveOutcome::kSaved);
        const QList<QByteArray> lines = read_all(path).split('\n');
        const QByteArray header = lines[lines.size() - 2];
        QCOMPARE(header.count(','), 6 + 2 * 3);
        QVERIFY(header.endsWith(QByteArray("Q2 F\xc3\xadsica; Qu\xc3\xadmica,Q2 Arte,Q2 M\xc3\xbasica;,")));
    }

    void writers_report_a_file_they_cannot_write() {
        QTemporaryDir dir;
        const QString missing = dir.filePath("no/such/folder/file");
        QVERIFY(write_exam_results_header(missing, 1, "1", "1", "2") != SaveOutcome::kSaved);
        QVERIFY(!append_result_line(missing, "row"));
        QVERIFY(write_exam_box_file({}, missing) != SaveOutcome::kSaved);
        QVERIFY(write_survey_box_file({}, missing, {}) != SaveOutcome::kSaved);
    }

    void exam_box_file_lists_every_box() {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.png_corrected.vbx");
        const box_rows rows{{{10, 20, 30, 40}, {-3, 5, 7, 9}}, {}, {{1, 2, 3, 4}}};
        QVERIFY(write_exam_box_file(rows, path) == SaveOutcome::kSaved);
        QCOMPARE(read_all(path), QByteArray("10,30,20,40\n-3,7,5,9\n1,3,2,4\n\n"));
        QVERIFY(write_exam_box_file({}, path) == SaveOutcome::kSaved);
        QCOMPARE(read_all(path), QByteArray("\n"));
    }

    // Sheets this program wrote among the images: "program" alone, beside "crooked" scans, beside
    // scans of "another test", or beside a file that is "no image" at all.
    void end_report_follows_the_order_of_outcomes_data() {
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<bool>("row_failed");
        QTest::addColumn<bool>("had_images");
        QTest::addColumn<bool>("alignment_failed");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<int>("report");
        QTest::newRow("one corrected among failures")
            << true << true << true << true << QStringList{"program"} << int(RunReport::kSuccess);
        QTest::newRow("rows lost") << false << true << true << true << QStringList{"program"}
                                   << int(RunReport::kNothingWritten);
        QTest::newRow("no image") << false << false << false << false << QStringList{}
                                  << int(RunReport::kNoImage);
        QTest::newRow("alignment") << false << false << true << true << QStringList{"crooked"}
                                   << int(RunReport::kAlignmentErrors);
        QTest::newRow("another test")
            << false << false << true << false << QStringList{"another test"} << int(RunReport::kOtherTest);
        QTest::newRow("only sheets this program wrote")
            << false << false << true << false << QStringList{"program", "program"}
            << int(RunReport::kAnnotatedImages);
        QTest::newRow("sheets this program wrote beside a file that is no image")
            << false << false << true << false << QStringList{"no image", "program"}
            << int(RunReport::kAnnotatedImages);
        QTest::newRow("crooked scans beside a sheet this program wrote")
            << false << false << true << true << QStringList{"crooked", "program", "crooked"}
            << int(RunReport::kAlignmentErrors);
        QTest::newRow("another test's scans beside a sheet this program wrote")
            << false << false << true << false << QStringList{"program", "another test"}
            << int(RunReport::kOtherTest);
        QTest::newRow("nothing loads")
            << false << false << true << false << QStringList{"no image"} << int(RunReport::kOtherTest);
    }
    void end_report_follows_the_order_of_outcomes() {
        QFETCH(bool, corrected);
        QFETCH(bool, row_failed);
        QFETCH(bool, had_images);
        QFETCH(bool, alignment_failed);
        QFETCH(QStringList, sheets);
        QFETCH(int, report);
        const QHash<QString, SheetVerdict> verdicts{{"program", SheetVerdict::kAnnotatedImage},
                                                    {"crooked", SheetVerdict::kNotAligned},
                                                    {"another test", SheetVerdict::kOtherTest},
                                                    {"no image", SheetVerdict::kNotLoaded}};
        CorrectionOutcome outcome;
        QStringList program;
        if (corrected) {
            outcome.corrected_images.push_back("a.png");
            outcome.sheets.push_back({"a.png", SheetVerdict::kCorrected});
        }
        if (row_failed)
            outcome.sheets.push_back({"b.png", SheetVerdict::kRowNotWritten});
        for (int k = 0; k < sheets.size(); ++k) {
            const QString name = QStringLiteral("s%1.png").arg(k);
            outcome.sheets.push_back({name, verdicts.value(sheets[k])});
            if (sheets[k] == "program")
                program << name;
        }
        outcome.had_images = had_images;
        outcome.alignment_failed = alignment_failed;
        QCOMPARE(int(finished_run_report(outcome)), report);
        QCOMPARE(program_images(outcome), program);
    }

    void survey_box_file_follows_the_table() {
        // One question: slot 0 filled in blocks 0 and 1, slot 1 in block 0.
        answer_box_table table(1);
        for (auto& block : table[0])
            block.fill(kNoAnswer);
        table[0][0][0] = 2;
        table[0][1][0] = 0;
        table[0][0][1] = 1;
        const box_rows rows{{{0, 0, 1, 1}}, {{2, 2, 3, 3}}, {{4, 4, 5, 5}, {6, 6, 7, 7}}, {{9, 9, 9, 9}}};
        QCOMPARE(survey_box_file_text(rows, table), QByteArray("4,5,4,5\n6,7,6,7\n0,1,0,1\n2,3,2,3\n\n"));
        QCOMPARE(survey_box_file_text(rows, answer_box_table()), QByteArray("\n"));
    }
};

SCORVO_TEST_CLASS(TestRunFiles)
#include "test_run_files.moc"
