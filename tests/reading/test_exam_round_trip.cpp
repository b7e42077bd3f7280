#include "model/exam_sheet_builders.h"
#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "test_registry.h"

#include <QTest>

using namespace reading_test;
using scorvo_test::ScanParams;

Q_DECLARE_METATYPE(ScanParams)

namespace {

const QString kId = "31415926";
const QString kCode = "2";
const QString kGroup = "07";

// What a person marks on one exam sheet: per question the options filled in its answer row and, on
// double-file sheets, in its correction row.
struct ExamMarks {
    QStringList answer_rows;
    QStringList correction_rows;
};

// A spread of single marks, blanks and double marks over the questions; with double_file also marks
// taken back in the correction row, a double mark made single by it and a stray correction mark.
ExamMarks marks_for(int questions, int answers, bool double_file) {
    ExamMarks marks;
    for (int q = 0; q < questions; ++q) {
        QString answer(QChar('A' + (q * 3) % answers));
        QString correction;
        if (q % 6 == 5)
            answer.clear();
        else if (q % 7 == 3)
            answer = QString("%1%2").arg(QChar('A' + (q + 1) % answers)).arg(QChar('A' + (q + 3) % answers));
        if (double_file && q % 5 == 1)
            correction = answer.left(1); // taken back: no answer
        if (double_file && q % 7 == 3)
            correction = answer.right(1); // double mark, one taken back
        if (double_file && q % 6 == 5)
            correction = "C"; // only in the correction row: no effect
        marks.answer_rows << answer;
        marks.correction_rows << correction;
    }
    return marks;
}

// The answers the sheet must read as: a letter, "" or "?".
QStringList expected_answers(const ExamMarks& marks) {
    QStringList expected;
    for (int q = 0; q < marks.answer_rows.size(); ++q) {
        QString counted;
        for (QChar c : marks.answer_rows[q])
            if (!marks.correction_rows[q].contains(c))
                counted += c;
        expected << (counted.size() > 1 ? QString("?") : counted);
    }
    return expected;
}

// Draws the exam as printed, fills it in and returns the page.
QImage filled_exam(const exam_parameters& exam, int printed_code, const ExamMarks& marks) {
    ExamSheetInput input;
    input.questions = unsigned(exam.QS_num_quest.toInt());
    input.answers = unsigned(exam.QS_num_answers.toInt());
    input.use_id = exam.QS_use_id.toInt();
    input.use_code = exam.QS_use_code.toInt();
    input.use_group = exam.QS_use_group.toInt();
    input.correct_option = exam.QS_correct_file.toInt() != 0;
    input.test_code = printed_code;
    input.texts.title = "Physics, second term";
    input.texts.id_caption = "ID";
    input.texts.code_caption = "CODE";
    input.texts.group_caption = "GROUP";
    QImage page;
    cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1);
    unsigned columns = 0;
    SheetGeometry geometry;
    if (!draw_exam_sheet_image(page, mask, input, columns, geometry))
        qFatal("the exam sheet could not be drawn");

    int filled = 0;
    const auto fill = [&](const box_rect& box) {
        fill_box(page, box, filled++ % 2 ? Fill::kMostly : Fill::kSolid);
    };
    const int step = input.correct_option ? 2 : 1;
    for (int q = 0; q < marks.answer_rows.size(); ++q) {
        for (QChar c : marks.answer_rows[q])
            fill(geometry.answer_rows[q * step][c.unicode() - 'A']);
        for (QChar c : marks.correction_rows[q])
            fill(geometry.answer_rows[q * step + 1][c.unicode() - 'A']);
    }
    for (int i = 0; i < kId.size() && input.use_id; ++i)
        fill_digit(page, geometry.id_rows, i, kId[i].digitValue(), Fill::kSolid);
    for (int i = 0; i < kCode.size() && input.use_code; ++i)
        fill_digit(page, geometry.code_rows, i, kCode[i].digitValue(), Fill::kMostly);
    for (int i = 0; i < kGroup.size() && input.use_group; ++i)
        fill_digit(page, geometry.group_rows, i, kGroup[i].digitValue(), Fill::kSolid);
    return page;
}

// Keys of three versions; the sheet's (code 2, group 7) agrees with the expected answers on every
// question but each third one, and stops short of the last question when `short_key` is set.
QVector<permutations_answers> version_keys(const QStringList& expected, int answers, bool short_key) {
    QVector<permutations_answers> keys;
    permutations_answers other;
    other.code = 2;
    other.group = 8;
    other.answers = QByteArray(expected.size(), 'A');
    keys << other;
    permutations_answers sheet_version;
    sheet_version.code = 2;
    sheet_version.group = 7;
    for (int q = 0; q < expected.size(); ++q) {
        const QString& e = expected[q];
        char letter = 'A';
        if (e.size() == 1 && e != "?")
            letter = q % 3 == 0 ? char('A' + (e[0].unicode() - 'A' + 1) % answers) : e[0].toLatin1();
        sheet_version.answers += letter;
    }
    if (short_key)
        sheet_version.answers.chop(1);
    keys << sheet_version;
    permutations_answers shadow = sheet_version;
    shadow.answers = QByteArray(expected.size(), 'B');
    keys << shadow; // the same code and group later in the list: never chosen
    return keys;
}

} // namespace

class TestExamRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void exam_sheet_reads_back_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<ScanParams>("scan");

        QTest::newRow("40 x 5 at 200 dpi") << 40 << 5 << false << ordinary_scan(200);
        ScanParams coarse = ordinary_scan(150);
        coarse.rotation_deg = -0.8;
        coarse.keystone = 0.004;
        QTest::newRow("double file, 30 x 4 at 150 dpi") << 30 << 4 << true << coarse;
        ScanParams fine = ordinary_scan(300);
        fine.upside_down = true;
        fine.rotation_deg = 0.3;
        fine.paper_tint = cv::Scalar(225, 240, 245);
        fine.gradient = 0.1;
        fine.jpeg_quality = 85;
        QTest::newRow("70 x 5 upside down at 300 dpi, JPEG") << 70 << 5 << false << fine;
    }
    // Code, ID, version code and group and every answer come back through a simulated scan, and the
    // sheet is scored against the key of its own version.
    void exam_sheet_reads_back() {
        QFETCH(int, questions);
        QFETCH(int, answers);
        QFETCH(bool, double_file);
        QFETCH(ScanParams, scan);

        const exam_parameters exam = exam_record(1234, questions, answers, true, true, true, double_file);
        SheetTemplate sheet;
        QCOMPARE(build_exam_template(exam, sheet), TemplateStatus::kReady);
        const ExamMarks marks = marks_for(questions, answers, double_file);
        const QStringList expected = expected_answers(marks);
        cv::Mat image = scan_page(filled_exam(exam, 1234, marks), 0, scan);

        ReaderWorkspace workspace = make_reader_workspace();
        const QVector<permutations_answers> keys = version_keys(expected, answers, questions == 70);
        const SheetResult result = read_scanned_sheet(image, sheet, workspace, keys);

        QCOMPARE(result.alignment_result, scan.upside_down ? 1 : 0);
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        QCOMPARE(result.reading.code_read, 1234);
        QCOMPARE(as_strings(result.reading.answers), expected);
        QCOMPARE(digits_text(result.id_digits), kId);
        QCOMPARE(digits_text(result.code_digits), kCode);
        QCOMPARE(digits_text(result.group_digits), kGroup);
        QCOMPARE(result.annotated.size(), cv::Size(kSheetWidth, kSheetHeight));
        QCOMPARE(result.moved_boxes.size(), sheet.geometry.answer_rows.size());

        unsigned ok = 0, wrong = 0, blank = 0;
        const QByteArray& key = keys[1].answers;
        for (int q = 0; q < expected.size(); ++q) {
            if (expected[q].isEmpty())
                ++blank;
            else if (q < key.size() && expected[q][0].toLatin1() == key[q])
                ++ok;
            else
                ++wrong;
        }
        QVERIFY(result.score.has_key);
        QCOMPARE(result.score.num_ok, ok);
        QCOMPARE(result.score.num_wrong, wrong);
        QCOMPARE(result.score.num_blank, blank);
        QCOMPARE(ok + wrong + blank, unsigned(questions));
    }

    // A sheet printed for another test is refused, and the code it carries is the one read.
    void sheet_of_another_test() {
        const exam_parameters exam = exam_record(1234, 20, 4, false, false, false, false);
        SheetTemplate sheet;
        QCOMPARE(build_exam_template(exam, sheet), TemplateStatus::kReady);
        const ExamMarks marks = marks_for(20, 4, false);
        cv::Mat image = scan_page(filled_exam(exam, 4321, marks), 0, ordinary_scan(150));
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(image, sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kOtherTest));
        QCOMPARE(result.reading.code_read, 4321);
        QVERIFY(result.reading.answers.empty());
        QVERIFY(!result.score.has_key);
    }

    void page_without_marks_is_not_aligned() {
        const exam_parameters exam = exam_record(1234, 20, 4, false, false, false, false);
        SheetTemplate sheet;
        QCOMPARE(build_exam_template(exam, sheet), TemplateStatus::kReady);
        cv::Mat image(1754, 1240, CV_8UC3, cv::Scalar::all(255));
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(image, sheet, workspace, {});
        QVERIFY(result.alignment_result < 0);
        QCOMPARE(int(result.outcome), int(SheetOutcome::kNotAligned));
        QVERIFY(result.annotated.empty());

        cv::Mat nothing;
        QCOMPARE(int(read_scanned_sheet(nothing, sheet, workspace, {}).outcome),
                 int(SheetOutcome::kNotAligned));
    }
};

SCORVO_TEST_CLASS(TestExamRoundTrip)
#include "test_exam_round_trip.moc"
