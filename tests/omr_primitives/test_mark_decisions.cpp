/*
 * Checks how brightness values become decisions: single marks, lists of marks, numbers, digits and
 * answer letters, and how the marked boxes are shown by a cross on the image. The tests build
 * small tables with dark entries at known places and expect a box to count when its value is
 * strictly below the threshold. Tables are indexed by row and then position, and several tests pin
 * down the order in which the results are read out. Crosses are verified by exact pixel counts,
 * which is why the images start white and the marker colours are exact.
 */
#include "omr/mark_decisions.h"
#include "test_registry.h"

#include <QTest>

#include <opencv2/imgproc.hpp>

#include <limits>

// These declarations let the table and both vector types be stored as cells of Qt Test data rows.
Q_DECLARE_METATYPE(LuminanceTable)
Q_DECLARE_METATYPE(std::vector<bool>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

box_rect box(int x1, int y1, int x2, int y2) {
    return box_rect{x1, y1, x2, y2};
}

// A pixel counts when its three channels are all equal to the colour. The image must be CV_8UC3,
// because the elements are read as cv::Vec3b without conversion.
int count_colour(const cv::Mat& image, const cv::Vec3b& colour) {
    int count = 0;
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
            count += image.at<cv::Vec3b>(y, x) == colour;
    return count;
}

} // namespace

class TestMarkDecisions : public QObject {
    Q_OBJECT
private slots:
    void marked_is_strictly_below() {
        QVERIFY(is_marked(49.99, 50.0));
        QVERIFY(!is_marked(50.0, 50.0));
        // Comparisons with not a number are false, so a box that could not be measured is left
        // unmarked.
        QVERIFY(!is_marked(std::numeric_limits<double>::quiet_NaN(), 50.0));
        // The sheet's own rule end to end: a box equal to the threshold is not marked.
        const LuminanceTable code{{110.0}, {20.0}, {200.0}};
        // 110 is the midpoint of the darkest and lightest entries, (20 + 200) / 2, and the first
        // box sits exactly on it.
        const std::vector<bool> marks = marks_from_threshold(code, 110.0);
        QCOMPARE(marks, (std::vector<bool>{false, true, false}));
    }

    // The two readers flatten the same table differently. By position the index is position * 2 +
    // row, by row it is row * 3 + position. For [0][1] that gives 2 and 1, for [1][1] it gives 3
    // and 4.
    void mark_orders_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("by_position");
        QTest::addColumn<int>("by_row");
        // A table of 2 rows of 3 entries with only [row][position] marked.
        QTest::newRow("[0][0]") << 0 << 0 << 0 << 0;
        QTest::newRow("[1][0]") << 1 << 0 << 1 << 3;
        QTest::newRow("[0][1]") << 0 << 1 << 2 << 1;
        QTest::newRow("[1][1]") << 1 << 1 << 3 << 4;
        QTest::newRow("[0][2]") << 0 << 2 << 4 << 2;
        QTest::newRow("[1][2]") << 1 << 2 << 5 << 5;
    }
    void mark_orders() {
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(int, by_position);
        QFETCH(int, by_row);
        LuminanceTable table(2, std::vector<double>(3, 200.0));
        table[row][position] = 10.0;
        std::vector<bool> expected(6, false);
        expected[by_position] = true;
        QCOMPARE(marks_from_threshold(table, 100.0), expected);
        // The vector is used again, so it is cleared first; otherwise the mark of the other order
        // would stay in it.
        expected.assign(6, false);
        expected[by_row] = true;
        QCOMPARE(marks_from_threshold_per_question(table, 100.0), expected);
    }

    void empty_tables_give_no_marks() {
        QVERIFY(marks_from_threshold({}, 50.0).empty());
        // An empty first row means no marks, even though the second row has an entry below the
        // threshold.
        QVERIFY(marks_from_threshold({{}, {1.0}}, 50.0).empty());
        QVERIFY(marks_from_threshold_per_question({{}, {1.0}}, 50.0).empty());
        QVERIFY(read_digit_columns({}, 50.0).empty());
    }

    // Bit i is worth 2 to the power i, so the first box is the lowest bit. Thirteen bits reach at
    // most 8191, which is 2^13 - 1.
    void bits_data() {
        QTest::addColumn<std::vector<bool>>("bits");
        QTest::addColumn<int>("number");
        std::vector<bool> bits(13, false);
        QTest::newRow("none") << bits << 0;
        // The rows hold copies of the vector, so changing it here does not touch the row added
        // before.
        bits[0] = true;
        QTest::newRow("first box is worth 1") << bits << 1;
        bits.assign(13, false);
        bits[12] = true;
        QTest::newRow("thirteenth") << bits << 4096;
        QTest::newRow("all") << std::vector<bool>(13, true) << 8191;
        bits.assign(13, false);
        // The second and fourth bits are worth 2 and 8, together 10.
        bits[1] = bits[3] = true;
        QTest::newRow("second and fourth") << bits << 10;
        QTest::newRow("fewer bits than asked") << std::vector<bool>{true, true} << 3;
        // Twenty set bits still give 8191, as only the first 13 asked for are added up.
        QTest::newRow("bits past n ignored") << std::vector<bool>(20, true) << 8191;
    }
    void bits() {
        QFETCH(std::vector<bool>, bits);
        QFETCH(int, number);
        // No row expects -1, so a result that was not written would fail the comparison.
        int out = -1;
        bits_to_number(13, bits, &out);
        QCOMPARE(out, number);
    }

    void digit_columns_data() {
        QTest::addColumn<int>("marked_row");
        QTest::addColumn<int>("index");
        // Rows are printed for the digits 1..9 then 0.
        const char* digits = "1234567890";
        // The expected value is the row index and not the printed digit: the row printed 0 is the
        // last one and gives 9.
        for (int row = 0; row < 10; ++row)
            QTest::addRow("digit %c", digits[row]) << row << row;
        QTest::newRow("no mark") << -1 << -1;
        // Row 10 does not exist in the table of ten rows and tells the test to mark two of them.
        // No mark and two marks both read as -1.
        QTest::newRow("two marks") << 10 << -1;
    }
    void digit_columns() {
        QFETCH(int, marked_row);
        QFETCH(int, index);
        // Ten rows, three positions; the test column is the middle one, the others are fixed.
        LuminanceTable table(10, std::vector<double>(3, 230.0));
        // The first column is marked in row 4 and the third nowhere, so the outer results stay 4
        // and -1 whatever the middle column holds.
        table[4][0] = 15.0;
        if (marked_row == 10) {
            table[2][1] = 15.0;
            table[7][1] = 15.0;
        } else if (marked_row >= 0) {
            table[marked_row][1] = 15.0;
        }
        const std::vector<int> read = read_digit_columns(table, 120.0);
        QCOMPARE(read, (std::vector<int>{4, index, -1}));
    }

    void answers_letters_indices_and_markers() {
        cv::Mat image(100, 200, CV_8UC3, cv::Scalar(255, 255, 255));
        const box_rows layout{{box(10, 10, 30, 20), box(40, 10, 60, 20), box(70, 10, 90, 20)},
                              {box(10, 40, 30, 50), box(40, 40, 60, 50), box(70, 40, 90, 50)},
                              {box(10, 70, 30, 80), box(40, 70, 60, 80), box(70, 70, 90, 80)}};
        const LuminanceTable table{{30, 200, 40}, {200, 200, 200}, {200, 50, 200}};
        // The list starts with an entry to show that the indices are appended after it and not
        // written over it.
        std::vector<std::vector<unsigned char>> indices{{9}};
        // With the threshold at 100 the first row has 30 and 40 below it, at positions 0 and 2,
        // hence the letters A and C. The row with no mark still yields an empty entry, which keeps
        // answers and questions aligned.
        const auto answers = answers_and_option_indices(layout, table, image, 100.0, indices);
        QCOMPARE(answers, (std::vector<std::vector<char>>{{'A', 'C'}, {}, {'B'}}));
        QCOMPARE(indices, (std::vector<std::vector<unsigned char>>{{9}, {0, 2}, {}, {1}}));
        const cv::Vec3b answer_colour(255, 50, 0);
        // The cross is centred in the box: (10 + 30) / 2 = 20 across and (10 + 20) / 2 = 15 down,
        // read as (row, column).
        QCOMPARE(image.at<cv::Vec3b>(15, 20), answer_colour);
        QCOMPARE(image.at<cv::Vec3b>(15, 80), answer_colour);
        QCOMPARE(image.at<cv::Vec3b>(75, 50), answer_colour);
        QCOMPARE(image.at<cv::Vec3b>(45, 20), cv::Vec3b(255, 255, 255));
        QCOMPARE(count_colour(image, answer_colour), 3 * 37);
    }

    void answers_of_no_rows() {
        cv::Mat image(10, 10, CV_8UC3, cv::Scalar(255, 255, 255));
        std::vector<std::vector<unsigned char>> indices{{1, 2}};
        QVERIFY(answers_and_option_indices({}, {}, image, 100.0, indices).empty());
        // A layout without rows adds nothing, and the entry that was there before remains.
        QCOMPARE(indices.size(), size_t(1));
    }

    void tables_shorter_than_their_layout() {
        // Entries a table lacks are not marked and are never read.
        cv::Mat image(40, 40, CV_8UC3, cv::Scalar(255, 255, 255));
        const box_rows layout{{box(0, 0, 10, 10), box(10, 0, 20, 10)}, {box(0, 20, 10, 30)}};
        std::vector<std::vector<unsigned char>> indices;
        // The table has one value for three boxes. The second box of the first row and the whole
        // second row are missing, so the result is A and then an empty answer.
        const auto answers = answers_and_option_indices(layout, {{10.0}}, image, 100.0, indices);
        QCOMPARE(answers, (std::vector<std::vector<char>>{{'A'}, {}}));
        draw_box_markers(layout, {}, image, 100.0);
        // The first column is marked in row 1 and the second in row 0; the absent value at [1][1]
        // does not count as a mark.
        QCOMPARE(read_digit_columns({{200.0, 10.0}, {10.0}}, 100.0), (std::vector<int>{1, 0}));
        // The first row sets the width of 2, so four marks come out, read position by position:
        // [0][0], [1][0], [0][1] and the missing [1][1], which is false.
        QCOMPARE(marks_from_threshold({{200.0, 10.0}, {10.0}}, 100.0),
                 (std::vector<bool>{false, true, true, false}));
    }

    void box_markers_are_black_on_marked_boxes() {
        cv::Mat image(60, 60, CV_8UC3, cv::Scalar(255, 255, 255));
        const box_rows code{{box(10, 10, 20, 20)}, {box(30, 30, 41, 41)}, {box(5, 40, 15, 50)}};
        draw_box_markers(code, {{10.0}, {20.0}, {150.0}}, image, 100.0);
        QCOMPARE(image.at<cv::Vec3b>(15, 15), cv::Vec3b(0, 0, 0));
        // The sum 30 + 41 = 71 is odd and halves to 35, so the centre is rounded down.
        QCOMPARE(image.at<cv::Vec3b>(35, 35), cv::Vec3b(0, 0, 0));
        // This is the end of an arm, 9 pixels along the diagonal from the centre at 35.
        QCOMPARE(image.at<cv::Vec3b>(44, 44), cv::Vec3b(0, 0, 0));
        QCOMPARE(image.at<cv::Vec3b>(45, 10), cv::Vec3b(255, 255, 255));
        QCOMPARE(count_colour(image, cv::Vec3b(0, 0, 0)), 37 + 37);
    }

    void x_marker_shape() {
        cv::Mat image(100, 100, CV_8UC3, cv::Scalar(255, 255, 255));
        const cv::Vec3b colour(1, 2, 3);
        draw_x_marker(image, 100, 100, 10, 50, 50, colour);
        // A size of 10 gives four diagonal arms of 9 pixels around one centre pixel: 1 + 4 * 9 =
        // 37.
        QCOMPARE(count_colour(image, colour), 37);
        cv::Mat marked;
        cv::inRange(image, cv::Scalar(1, 2, 3), cv::Scalar(1, 2, 3), marked);
        // The arms reach from 50 - 9 = 41 to 50 + 9 = 59, which is 19 pixels each way.
        QCOMPARE(cv::boundingRect(marked), cv::Rect(41, 41, 19, 19));
        QCOMPARE(image.at<cv::Vec3b>(41, 59), colour);
    }

    void x_marker_clipped_at_edges() {
        cv::Mat image(30, 30, CV_8UC3, cv::Scalar(255, 255, 255));
        const cv::Vec3b colour(1, 2, 3);
        draw_x_marker(image, 30, 30, 10, 3, 5, colour);
        // Centre 1, three full rings of 4, two of 2 (left arms gone), four of 1 (upper arms gone too).
        QCOMPARE(count_colour(image, colour), 1 + 12 + 4 + 4);
        // The centre is x 3, y 5, so five steps up and to the right end at x 8 in row 0, the last
        // pixel of that arm on the image.
        QCOMPARE(image.at<cv::Vec3b>(0, 8), colour);
        QCOMPARE(image.at<cv::Vec3b>(14, 12), colour);
        // Near the bottom-right corner.
        cv::Mat corner(30, 30, CV_8UC3, cv::Scalar(255, 255, 255));
        draw_x_marker(corner, 30, 30, 10, 28, 29, colour);
        // The centre is x 28, y 29 on a 30 by 30 image. The lower arms fall off at once, the upper
        // right one keeps one pixel and the upper left one all 9: ring 1 gives 2 and rings 2 to 9
        // give 8.
        QCOMPARE(count_colour(corner, colour), 1 + 2 + 8);
    }

    void letters_data() {
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("number");
        // A to M map to 1 to 13. Other characters give 1000, lower case letters included, so case
        // is not folded.
        for (char c = 'A'; c <= 'M'; ++c)
            QTest::addRow("%c", c) << c << (c - 'A' + 1);
        QTest::newRow("N") << 'N' << 1000;
        QTest::newRow("a") << 'a' << 1000;
        QTest::newRow("?") << '?' << 1000;
        QTest::newRow("blank") << ' ' << 1000;
    }
    void letters() {
        QFETCH(char, letter);
        QFETCH(int, number);
        // The B after the tested letter would be worth 2 on its own; it is there to show that just
        // the first character decides.
        const char text[] = {letter, 'B', '\0'};
        int out = -1;
        omr_answer_letter_to_number(text, &out);
        QCOMPARE(out, number);
    }
};

SCORVO_TEST_CLASS(TestMarkDecisions)
#include "test_mark_decisions.moc"
