#include "omr/answer_thresholds.h"
#include "omr/box_luminance.h"
#include "omr/paper_ink.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(LuminanceTable)

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Twenty rows of two options, blank at 220 (option A) and 200 (option B), with `a` and `b` in the
// first row and the marks of `others` in option A of the next rows.
LuminanceTable sheet(double a, double b, const std::vector<double>& others = {}) {
    LuminanceTable table(20, std::vector<double>{220.0, 200.0});
    table[0] = {a, b};
    for (size_t i = 0; i < others.size(); ++i)
        table[i + 1][0] = others[i];
    return table;
}

// Six boxes of 12 x 8 pixels, one per row 10 pixels apart, each with a printed letter (a dark bar)
// in its middle, on white paper: the paper around the letters is their clear paper.
box_rows boxes_with_letters(cv::Mat& image) {
    image = cv::Mat(60, 16, CV_8UC3, cv::Scalar::all(255));
    box_rows windows;
    for (int r = 0; r < 6; ++r) {
        const int y = r * 10;
        windows.append(box_row{box_rect{2, y, 14, y + 8}});
        image(cv::Rect(7, y, 2, 8)).setTo(cv::Scalar::all(0));
    }
    return windows;
}

LuminanceTable unknown_cover(const LuminanceTable& answers) {
    LuminanceTable cover;
    for (const std::vector<double>& row : answers)
        cover.emplace_back(row.size(), kNaN);
    return cover;
}

bool counts(const LuminanceTable& answers, const LuminanceTable& cover, size_t row, size_t option) {
    const LuminanceTable thresholds = answer_thresholds(answers, 110.0, 0.0, cover);
    return answers[row][option] < thresholds[row][option];
}

} // namespace

class TestAnswerThresholds : public QObject {
    Q_OBJECT
private slots:
    void each_option_against_its_own_blank_boxes() {
        const LuminanceTable answers = sheet(150.0, 150.0);
        const LuminanceTable thresholds = answer_thresholds(answers, 110.0, 0.0, unknown_cover(answers));
        QCOMPARE(thresholds[5][0], 220.0 - kMarkShare * 220.0);
        QCOMPARE(thresholds[5][1], 200.0 - kMarkShare * 200.0);
    }

    void light_box_data() {
        QTest::addColumn<double>("luminance");
        QTest::addColumn<double>("cover");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<bool>("counted");
        // Option A: blank at 220, a share of 0.3 is 154, of 0.5 110.
        QTest::newRow("a fifth of the way: blank") << 176.0 << kNaN << "solid" << false;
        QTest::newRow("past half the way: a mark") << 100.0 << 0.0 << "solid" << true;
        QTest::newRow("a third of the way, paper covered: a mark") << 145.0 << 0.8 << "solid" << true;
        QTest::newRow("a third of the way, paper clear, solid marks: residue")
            << 145.0 << 0.3 << "solid" << false;
        QTest::newRow("a third of the way, paper clear, marks as light: a mark")
            << 145.0 << 0.3 << "light" << true;
        QTest::newRow("a third of the way, paper unknown: a mark") << 145.0 << kNaN << "solid" << true;
    }
    // A box between a third and half of the way from its blank boxes to the dark reference that
    // leaves its clear paper mostly white counts only on a sheet whose own marks are as light.
    void light_box() {
        QFETCH(double, luminance);
        QFETCH(double, cover);
        QFETCH(QString, marks);
        QFETCH(bool, counted);
        const std::vector<double> others(5, marks == "solid" ? 10.0 : 140.0);
        const LuminanceTable answers = sheet(luminance, 200.0, others);
        LuminanceTable paper = unknown_cover(answers);
        paper[0][0] = cover;
        QCOMPARE(counts(answers, paper, 0, 0), counted);
    }

    void option_with_few_blank_boxes_takes_the_sheets() {
        // Option B marked in all rows but two: its reference is every option's blank boxes.
        LuminanceTable answers = sheet(220.0, 200.0);
        for (size_t r = 0; r < 18; ++r)
            answers[r][1] = 10.0;
        const LuminanceTable thresholds = answer_thresholds(answers, 110.0, 0.0, unknown_cover(answers));
        QCOMPARE(thresholds[0][1], 220.0 - kMarkShare * 220.0);
    }

    void sheet_without_blank_boxes_keeps_its_threshold() {
        const LuminanceTable answers(4, std::vector<double>{10.0, 20.0});
        const LuminanceTable thresholds = answer_thresholds(answers, 110.0, 0.0, unknown_cover(answers));
        QCOMPARE(thresholds, (LuminanceTable(4, std::vector<double>{110.0, 110.0})));
    }

    void dark_reference_never_above_100() {
        QCOMPARE(dark_reference({{150.0}, {230.0}}), 100.0);
        QCOMPARE(dark_reference({{12.0}, {230.0}}), 12.0);
    }

    void light_pixels_become_paper() {
        cv::Mat image(2, 3, CV_8UC3, cv::Scalar::all(255));
        image.at<cv::Vec3b>(0, 0) = cv::Vec3b::all(179);
        image.at<cv::Vec3b>(0, 1) = cv::Vec3b::all(180);
        image.at<cv::Vec3b>(1, 2) = cv::Vec3b::all(0);
        lift_paper(image, 180);
        QCOMPARE(image.at<cv::Vec3b>(0, 0), cv::Vec3b::all(179));
        QCOMPARE(image.at<cv::Vec3b>(0, 1), cv::Vec3b::all(255));
        QCOMPARE(image.at<cv::Vec3b>(1, 2), cv::Vec3b::all(0));
    }

    // A box whose clear paper is half grey covers half of it, and a letter the cleaning grew by a
    // pixel each side covers none.
    void paper_ink_counts_only_clear_paper() {
        cv::Mat image;
        const box_rows windows = boxes_with_letters(image);
        image(cv::Rect(6, 10, 4, 8)).setTo(cv::Scalar::all(0));
        image(cv::Rect(2, 24, 12, 4)).setTo(cv::Scalar::all(170));
        const LuminanceTable shares = paper_ink_shares(windows, image);
        QCOMPARE(shares[0][0], 0.0);
        QCOMPARE(shares[1][0], 0.0);
        QCOMPARE(shares[2][0], 0.5);
    }

    // The boxes on a working copy and the measuring copy lifted from it: a film of grey 230 over a box
    // lies under all of its clear paper, a film of 250 (within the depth of the paper) or of 160
    // (darker than a film) under none; a dark stroke across a box lies under no film, its grey edge does.
    void film_lies_over_clear_paper() {
        cv::Mat working;
        const box_rows windows = boxes_with_letters(working);
        const auto film_over = [&](int row, int grey) {
            working(cv::Rect(2, row * 10, 5, 8)).setTo(cv::Scalar::all(grey));
            working(cv::Rect(9, row * 10, 5, 8)).setTo(cv::Scalar::all(grey));
        };
        film_over(1, 230);
        film_over(2, 250);
        film_over(4, 160);
        working(cv::Rect(2, 33, 12, 1)).setTo(cv::Scalar::all(0));
        working(cv::Rect(2, 34, 12, 1)).setTo(cv::Scalar::all(220));
        cv::Mat measuring = working.clone();
        lift_paper(measuring, 180);
        const LuminanceTable film = paper_film_shares(windows, working, measuring, 10.0, 175.0);
        QCOMPARE(film[0][0], 0.0);
        QCOMPARE(film[1][0], 1.0);
        QCOMPARE(film[2][0], 0.0);
        QCOMPARE(film[3][0], 1.0 / 6.0); // one row of the six of clear paper
        QCOMPARE(film[4][0], 0.0);
        const LuminanceTable ink = paper_ink_shares(windows, measuring);
        QCOMPARE(ink[1][0], 0.0);
        QCOMPARE(ink[3][0], 1.0 / 6.0);
        QCOMPARE(ink[4][0], 1.0);
        // Without a working copy of the measuring copy's size nothing is told.
        QVERIFY(std::isnan(paper_film_shares(windows, cv::Mat(), measuring, 10.0, 175.0)[1][0]));
    }
};

SCORVO_TEST_CLASS(TestAnswerThresholds)
#include "test_answer_thresholds.moc"
