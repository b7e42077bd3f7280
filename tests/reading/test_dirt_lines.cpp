// The lines of dirt through the digit columns on boxes at the image's edges and on narrow boxes: no
// pixel is read outside the image, and a line seen at one place only lies level.

#include "omr/digit_grids.h"
#include "omr/dirt_lines.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgproc.hpp>

namespace {

// Every box of `columns` known to be blank.
BlankBoxes all_blank(const box_rows& columns) {
    BlankBoxes blank;
    for (const box_row& column : columns)
        blank.emplace_back(size_t(column.size()), true);
    return blank;
}

// A line down the column through `box`, over pixel columns `from` to `to`, crossing the paper
// 3 pixels above and below it.
BoxLine down_line(const box_rect& box, int from, int to) {
    BoxLine line;
    line.down = true;
    line.near_at = box.y1 - 3;
    line.near_from = from;
    line.near_to = to;
    line.far_at = box.y2 + 3;
    line.far_from = from;
    line.far_to = to;
    return line;
}

} // namespace

class TestDirtLines : public QObject {
    Q_OBJECT
private slots:
    // A box lying partly past the image's left edge or top edge (a sheet cropped close): the line
    // through it is taken out of the pixels inside the image, painted as the row's blank print, and
    // nothing past the edge is read. The image is a window of a larger black one, so that a pixel
    // read past its edge would darken the band (the engine before read it and painted the band black).
    void a_line_through_a_box_past_the_image_edge_data() {
        QTest::addColumn<bool>("left");
        QTest::addRow("past the left edge") << true;
        QTest::addRow("past the top edge") << false;
    }
    void a_line_through_a_box_past_the_image_edge() {
        QFETCH(bool, left);
        cv::Mat surround(240, 240, CV_8UC3, cv::Scalar::all(0));
        cv::Mat image = surround(cv::Rect(20, 20, 200, 200));
        image.setTo(cv::Scalar::all(255));
        // The box past the edge and one of its row wholly inside the image, each alone in its column.
        const box_rect past = left ? box_rect{-6, 40, 17, 48} : box_rect{40, -4, 63, 4};
        const box_rect inside = left ? box_rect{40, 40, 63, 48} : box_rect{80, 20, 103, 28};
        const box_rows columns{box_row{past}, box_row{inside}};
        BoxLine line = down_line(past, 2, 4);
        if (!left)
            line = down_line(past, past.x1 + 10, past.x1 + 12);
        cv::line(image, {line.near_from + 1, 0}, {line.near_from + 1, 60}, cv::Scalar::all(40), 3);
        ColumnLines lines(2);
        lines[0] = {{line}};
        lines[1] = {{}};
        const cv::Mat clean = without_lines(columns, lines, all_blank(columns), image);
        for (int y = std::max(past.y1, 0); y <= past.y2; ++y)
            for (int x = std::max(past.x1, 0); x <= past.x2; ++x)
                QVERIFY2(clean.at<cv::Vec3b>(y, x)[0] == 255,
                         qPrintable(QStringLiteral("(%1, %2) left at %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(clean.at<cv::Vec3b>(y, x)[0])));
    }

    // A line seen at one place only (its near and far crossings at one pixel column, as in a box too
    // narrow to see it apart by both outlines) lies level there: its band is its run across, over
    // the whole box (the engine before divided by the distance between them, zero, and drew no band).
    void a_line_seen_at_one_place_lies_level() {
        const box_rect box{20, 20, 31, 28};
        const box_rows columns{box_row{box}};
        BoxLine line;
        line.down = false;
        line.near_at = line.far_at = 26;
        line.near_from = line.far_from = 23;
        line.near_to = line.far_to = 24;
        line.kind = LineKind::kAcrossOneBox;
        ColumnLines lines(1);
        lines[0] = {{line}};
        const cv::Mat bands = line_bands(columns, lines, cv::Size(60, 60), 0);
        for (int y = box.y1; y <= box.y2; ++y)
            for (int x = box.x1; x <= box.x2; ++x) {
                const bool in_band = y >= 23 - kDigitGridTuning.band_margin_across &&
                                     y <= 24 + kDigitGridTuning.band_margin_across;
                QVERIFY2((bands.at<uchar>(y, x) == 255) == in_band,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
    }

    // Boxes 8 to 12 pixels wide, a dark line across one of them alone and on past both its sides: it
    // is found and taken out without reading past the band's ends (the engine before divided by zero
    // where the line was seen at one pixel column only).
    void a_line_across_a_narrow_box_data() {
        QTest::addColumn<int>("width");
        for (int width : {8, 10, 12})
            QTest::addRow("%d pixels wide", width) << width;
    }
    void a_line_across_a_narrow_box() {
        QFETCH(int, width);
        box_rows columns;
        for (int c = 0; c < 3; ++c) {
            box_row column;
            for (int r = 0; r < 4; ++r)
                column.append(
                    box_rect{20 + c * (width + 12), 20 + r * 14, 20 + c * (width + 12) + width, 28 + r * 14});
            columns.append(column);
        }
        cv::Mat image(120, 120, CV_8UC3, cv::Scalar::all(255));
        for (const box_row& column : columns)
            for (const box_rect& box : column)
                cv::rectangle(image, {box.x1, box.y1}, {box.x2, box.y2}, cv::Scalar::all(60), 1);
        const box_rect& lined = columns[1][2];
        cv::line(image, {lined.x1 - 6, lined.y1 + 4}, {lined.x2 + 6, lined.y1 + 4}, cv::Scalar::all(30), 2);
        const ColumnLines lines = lines_through_boxes(columns, image, 8);
        const cv::Mat clean = without_lines(columns, lines, all_blank(columns), image);
        QCOMPARE(clean.size(), image.size());
        const cv::Mat bands = line_bands(columns, lines, image.size(), 0);
        QCOMPARE(cv::countNonZero(bands(cv::Rect(0, 0, 120, lined.y1 - 1))), 0);
    }
};

SCORVO_TEST_CLASS(TestDirtLines)
#include "test_dirt_lines.moc"
