/*
 * Checks the scoring of an exam on hand-made input: box indices become digits, digits join into a
 * number, and decided answers are counted against the key whose code and group match. The scoring
 * cases share one constant key list and helpers that build answers, a grid of box rectangles and a
 * mask of green pixels. Scoring draws on the image it is given, so each run starts from a fresh
 * white one, then compares the counts and looks for green.
 */
#include "omr/exam_scoring.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

permutations_answers key(int code, int group, const QByteArray& letters) {
    permutations_answers k;
    k.code = code;
    k.group = group;
    k.answers = letters;
    return k;
}

// Versions as the main window holds them: two share code 7 and group 12.
const QVector<permutations_answers> kKeys{key(1, 12, "ABCD"), key(7, 12, "CCCC"), key(7, 12, "DDDD"),
                                          key(5, 12, "AB")};

// Each entry becomes the list of its characters, so "" gives an empty list, a blank answer, and
// "?" gives one character that matches no key letter.
DecidedAnswers answers_of(const QStringList& entries) {
    DecidedAnswers answers;
    for (const QString& e : entries) {
        const QByteArray bytes = e.toLatin1();
        answers.emplace_back(bytes.begin(), bytes.end());
    }
    return answers;
}

// Four answer rows of four boxes, 30 pixels apart.
box_rows answer_grid(int rows) {
    box_rows grid;
    for (int r = 0; r < rows; ++r) {
        box_row row;
        for (int k = 0; k < 4; ++k)
            row << box_rect{100 + 30 * k, 100 + 26 * r, 120 + 30 * k, 110 + 26 * r};
        grid << row;
    }
    return grid;
}

// Both bounds are equal, so only pixels of exactly this green enter the mask; a shade blended with
// the white page is left out.
cv::Mat green_pixels(const cv::Mat& image) {
    cv::Mat green;
    cv::inRange(image, cv::Scalar(0, 255, 0), cv::Scalar(0, 255, 0), green);
    return green;
}

} // namespace

class TestExamScoring : public QObject {
    Q_OBJECT
private slots:
    void indices_become_digits() {
        std::vector<int> id{0, 4, 8, 9, -1};
        std::vector<int> group{1};
        std::vector<int> code;
        box_indices_to_digits(id, group, code);
        // The conversion works in place: index 0 stands for digit 1, index 8 for 9 and the last
        // index, 9, for 0. The unread mark -1 stays as it is, and an empty column list stays
        // empty.
        QCOMPARE(id, (std::vector<int>{1, 5, 9, 0, -1}));
        QCOMPARE(group, (std::vector<int>{2}));
        QVERIFY(code.empty());
    }

    void digits_to_number_data() {
        QTest::addColumn<std::vector<int>>("digits");
        QTest::addColumn<int>("number"); // -1: none
        QTest::newRow("0 7") << std::vector<int>{0, 7} << 7;
        QTest::newRow("1 2") << std::vector<int>{1, 2} << 12;
        QTest::newRow("unread first digit") << std::vector<int>{-1, 3} << -1;
        QTest::newRow("no column") << std::vector<int>{} << -1;
    }
    void digits_to_number() {
        QFETCH(std::vector<int>, digits);
        QFETCH(int, number);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside the class.
        const std::optional<int> value = ::digits_to_number(digits);
        QCOMPARE(value.value_or(-1), number);
    }

    void score_against_versions_data() {
        QTest::addColumn<std::vector<int>>("code");
        QTest::addColumn<std::vector<int>>("group");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("has_key");
        QTest::addColumn<unsigned>("ok");
        QTest::addColumn<unsigned>("wrong");
        QTest::addColumn<unsigned>("blank");
        // Against the key ABCD this gives two right, one blank and one wrong, since "?" counts as
        // wrong and not as blank.
        const QStringList sheet{"A", "B", "", "?"};
        QTest::newRow("version 1") << std::vector<int>{1} << std::vector<int>{1, 2} << sheet << true << 2u
                                   << 1u << 1u;
        // The digits 0 and 7 make 7, which two keys carry with group 12. The first, CCCC, yields
        // two right answers; the second, DDDD, would yield none.
        QTest::newRow("first of two versions 7") << std::vector<int>{0, 7} << std::vector<int>{1, 2}
                                                 << QStringList{"C", "B", "", "C"} << true << 2u << 1u << 1u;
        QTest::newRow("no such version")
            << std::vector<int>{3} << std::vector<int>{1, 2} << sheet << false << 0u << 0u << 0u;
        QTest::newRow("no code column")
            << std::vector<int>{} << std::vector<int>{1, 2} << sheet << false << 0u << 0u << 0u;
        QTest::newRow("no group column")
            << std::vector<int>{1} << std::vector<int>{} << sheet << false << 0u << 0u << 0u;
        // The unread digit must not be skipped: 7 alone would find a key.
        QTest::newRow("unread code digit")
            << std::vector<int>{-1, 7} << std::vector<int>{1, 2} << sheet << false << 0u << 0u << 0u;
        QTest::newRow("unread group digit")
            << std::vector<int>{1} << std::vector<int>{1, -1} << sheet << false << 0u << 0u << 0u;
        // The key AB has no letter for the last two questions, so their answers C and D count as
        // wrong.
        QTest::newRow("key shorter than the test")
            << std::vector<int>{5} << std::vector<int>{1, 2} << QStringList{"A", "B", "C", "D"} << true << 2u
            << 2u << 0u;
        // A matching key is still reported when there is nothing to score.
        QTest::newRow("no answers") << std::vector<int>{1} << std::vector<int>{1, 2} << QStringList{} << true
                                    << 0u << 0u << 0u;
    }
    void score_against_versions() {
        QFETCH(std::vector<int>, code);
        QFETCH(std::vector<int>, group);
        QFETCH(QStringList, answers);
        QFETCH(bool, has_key);
        QFETCH(unsigned, ok);
        QFETCH(unsigned, wrong);
        QFETCH(unsigned, blank);
        cv::Mat annotated(400, 400, CV_8UC3, cv::Scalar::all(255));
        const ExamScore score =
            score_exam(group, code, answers_of(answers), kKeys, answer_grid(4), annotated, false);
        QCOMPARE(score.has_key, has_key);
        QCOMPARE(score.num_ok, ok);
        QCOMPARE(score.num_wrong, wrong);
        QCOMPARE(score.num_blank, blank);
        // Green must appear exactly when at least one answer is right.
        QCOMPARE(cv::countNonZero(green_pixels(annotated)) > 0, ok > 0);
    }

    // The right answer "C" of the question gets the green circle on its box; with double-file rows
    // question q owns row 2q.
    void right_answer_is_circled_on_its_box_data() {
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<int>("row");
        QTest::newRow("single rows") << false << 3;
        QTest::newRow("double file") << true << 6;
    }
    void right_answer_is_circled_on_its_box() {
        QFETCH(bool, double_file);
        QFETCH(int, row);
        const box_rows grid = answer_grid(8);
        cv::Mat annotated(400, 400, CV_8UC3, cv::Scalar::all(255));
        // Code 7 and group 12 select CCCC, so only the last question, index 3, is right; its row
        // is 3, or 6 with double-file rows.
        const ExamScore score =
            score_exam({1, 2}, {7}, answers_of({"", "B", "?", "C"}), kKeys, grid, annotated, double_file);
        QCOMPARE(score.num_ok, 1u);
        QCOMPARE(score.num_wrong, 2u);
        QCOMPARE(score.num_blank, 1u);
        // The rectangle spans all green pixels, so a second circle elsewhere would move its centre
        // off the box. For row 6 the expected centre is x 170, y 261.
        const cv::Rect ring = cv::boundingRect(green_pixels(annotated));
        const box_rect& box = grid[row][2];
        QCOMPARE(ring.x + ring.width / 2, (box.x1 + box.x2) / 2);
        QCOMPARE(ring.y + ring.height / 2, (box.y1 + box.y2) / 2);
    }
};

SCORVO_TEST_CLASS(TestExamScoring)
#include "test_exam_scoring.moc"
