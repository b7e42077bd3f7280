// The lines of dirt through the digit columns on boxes at the image's edges and on narrow boxes: no
// pixel is read outside the image, and a line seen at one place only lies level.

#include "omr/box_luminance.h"
#include "omr/digit_grids.h"
#include "omr/dirt_lines.h"
#include "omr/sheet_reader_core.h"
#include "test_registry.h"

#include <QTest>
#include <algorithm>
#include <opencv2/imgproc.hpp>

Q_DECLARE_METATYPE(LineFacts)
Q_DECLARE_METATYPE(LineIs)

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

// `count` digit columns (3 by default) of ten boxes 23 x 8 pixels, 12 apart across and 6 down, as the
// reading copy holds the ID grid, their outlines printed in grey 60 (`print_dx` pixels right of their
// places and `print_dy` below them) and a stroke of their digit in grey 140.
box_rows printed_columns(cv::Mat& image, int print_dx = 0, int print_dy = 0, int count = 3) {
    image = cv::Mat(200, 55 + 35 * count, CV_8UC3, cv::Scalar::all(255));
    box_rows columns;
    for (int c = 0; c < count; ++c) {
        box_row column;
        for (int r = 0; r < 10; ++r) {
            const box_rect box{20 + c * 35, 20 + r * 14, 43 + c * 35, 28 + r * 14};
            cv::rectangle(image, {box.x1 + print_dx, box.y1 + print_dy},
                          {box.x2 + print_dx, box.y2 + print_dy}, cv::Scalar::all(60), 1);
            cv::line(image, {box.x1 + print_dx + 11, box.y1 + print_dy + 2},
                     {box.x1 + print_dx + 11, box.y2 + print_dy - 2}, cv::Scalar::all(140), 1);
            column.append(box);
        }
        columns.append(column);
    }
    return columns;
}

// `draw` (on an image 4 times as large) laid over `image` as the measuring copy shows a scan of it: its
// edges grey, blurred over a pixel (`blurred`, as a scan at 150 dpi shows them; else as at 300 dpi,
// grey by their share of the edge pixels only), paper white.
template <typename Draw> void draw_blurred(cv::Mat& image, Draw draw, bool blurred = true) {
    cv::Mat large(image.rows * 4, image.cols * 4, CV_8UC3, cv::Scalar::all(255));
    draw(large);
    cv::Mat small;
    cv::resize(large, small, image.size(), 0, 0, cv::INTER_AREA);
    if (blurred)
        cv::GaussianBlur(small, small, {3, 3}, 0.6);
    cv::min(image, small, image);
    // As the measuring copy shows it: paper lighter than the paper level is white.
    lift_paper(image, kPaperLevel);
}

// What was measured of a line through boxes in line, that runs through `boxes` of them.
LineFacts through_boxes(int boxes) {
    LineFacts facts;
    facts.found = LineFound::kThroughBoxes;
    facts.boxes_crossed = boxes;
    return facts;
}

// What was measured of a line across the row over the paper between a box and the box beside it.
LineFacts across_row(int boxes, bool inside_other_outline, bool across_box, bool into_both, bool tick,
                     bool two_ticks) {
    LineFacts facts;
    facts.found = LineFound::kAcrossRow;
    facts.boxes_crossed = boxes;
    facts.row.inside_other_outline = inside_other_outline;
    facts.row.across_box = across_box;
    facts.row.into_both = into_both;
    facts.row.tick_running_on = tick;
    facts.row.two_ticks = two_ticks;
    return facts;
}

// What was measured of a line seen level through one box alone, 8 pixels tall.
LineFacts in_one_box(int left, int right, bool inside, bool dark, int across, int seen, bool outline) {
    LineFacts facts;
    facts.found = LineFound::kInOneBox;
    facts.one_box.reach_left = left;
    facts.one_box.reach_right = right;
    facts.one_box.inside = inside;
    facts.one_box.dark_all_across = dark;
    facts.one_box.thickness = across;
    facts.one_box.thickness_seen = seen;
    facts.one_box.box_height = 8;
    facts.one_box.on_outline = outline;
    return facts;
}

// `facts` of a line seen level through one box alone, where most of the sheet's columns hold one such
// stroke (OneBoxLineFacts::columns_dashed).
LineFacts where_columns_dashed(LineFacts facts) {
    facts.one_box.columns_dashed = true;
    return facts;
}

// The first box of the three printed columns that does not hold `lines` lines in the middle column's
// fifth box and none elsewhere, told as "N lines in column C, row R"; empty when every box holds so.
QString lines_only_in_the_middle_box(const ColumnLines& found, int lines) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 10; ++r) {
            const int expected = c == 1 && r == 4 ? lines : 0;
            const int held = int(found[size_t(c)][size_t(r)].size());
            if (held != expected)
                return QStringLiteral("%1 lines in column %2, row %3").arg(held).arg(c).arg(r);
        }
    return QString();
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

    // A pupil's part fill in one box, an oval of 40 to 75 % of the box (ink or pencil of grey 110 to 170)
    // that leaves paper above and below it, is no line lying in that box alone: it grows from its ends to its
    // middle, where a line keeps its thickness. A line of that box alone is one (the engine before
    // took the oval for such a line: level and dark all across the box's middle, no taller than a
    // line).
    void a_part_fill_in_one_box_is_no_line_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("grey");
        QTest::addColumn<int>("lines");
        for (double share : {0.4, 0.5, 0.6, 0.75})
            for (int grey : {30, 110, 150, 170})
                QTest::addRow("oval of %.0f %%, grey %d", 100 * share, grey) << share << grey << 0;
        for (int grey : {30, 110})
            QTest::addRow("line 2.5 thick, grey %d, from 3 inside", grey) << 0.0 << grey << 1;
    }
    void a_part_fill_in_one_box_is_no_line() {
        QFETCH(double, share);
        QFETCH(int, grey);
        QFETCH(int, lines);
        cv::Mat image;
        const box_rows columns = printed_columns(image);
        const box_rect& box = columns[1][4];
        draw_blurred(image, [&](cv::Mat& large) {
            const cv::Point centre(4 * (box.x1 + box.x2) / 2 + 2, 4 * (box.y1 + box.y2) / 2 + 2);
            if (share > 0.0) {
                // As tall as 7 of the box's 8 pixels at most, as wide as its share asks.
                const double area = share * (box.x2 - box.x1) * (box.y2 - box.y1);
                const double half_height = std::min(2.0 * std::sqrt(share) * 4.0 / 2.0 * 2.0, 3.25);
                const double half_width = std::min(area / (3.14159 * half_height), 11.0);
                cv::ellipse(large, centre, cv::Size(int(4 * half_width), int(4 * half_height)), 0, 0, 360,
                            cv::Scalar::all(grey), cv::FILLED, cv::LINE_AA);
            } else {
                cv::line(large, {4 * (box.x1 + 3), centre.y}, {4 * (box.x2 - 3), centre.y},
                         cv::Scalar::all(grey), 10, cv::LINE_AA);
            }
        });
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        const QString wrong = lines_only_in_the_middle_box(found, lines);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The boxes moved by the offset most of them are printed at: their outlines drawn `dx`, `dy`
    // pixels off their places, a pixel thick or (`thick`) two, the second a pixel further right and
    // down, as a print a pixel and a half off shows through its blur; three boxes of each column filled
    // solid at their places, past their outlines, as marks hide them. Within a pixel of their places
    // they are kept there; half a pixel is rounded to the even pixel.
    void the_boxes_are_moved_to_where_most_are_printed_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("thick");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("down");
        QTest::addRow("in place") << 0 << 0 << false << 0 << 0;
        QTest::addRow("a pixel right and down") << 1 << 1 << false << 0 << 0;
        QTest::addRow("2 right, 2 down") << 2 << 2 << false << 2 << 2;
        QTest::addRow("2 left, 2 up") << -2 << -2 << false << -2 << -2;
        QTest::addRow("3 right, 2 up") << 3 << -2 << false << 3 << -2;
        QTest::addRow("a pixel and a half right and down") << 1 << 1 << true << 2 << 2;
        QTest::addRow("2 and a half right and down") << 2 << 2 << true << 2 << 2;
        QTest::addRow("a pixel and a half left and up") << -2 << -2 << true << -2 << -2;
        QTest::addRow("2 and a half left and up") << -3 << -3 << true << -2 << -2;
    }
    void the_boxes_are_moved_to_where_most_are_printed() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, thick);
        QFETCH(int, right);
        QFETCH(int, down);
        cv::Mat image;
        const box_rows columns = printed_columns(image, dx, dy);
        for (const box_row& column : columns)
            for (int r = 0; r < column.size(); ++r) {
                const box_rect& box = column[r];
                if (thick)
                    cv::rectangle(image, {box.x1 + dx + 1, box.y1 + dy + 1},
                                  {box.x2 + dx + 1, box.y2 + dy + 1}, cv::Scalar::all(60), 1);
                if (r == 1 || r == 5 || r == 8)
                    cv::rectangle(image, {box.x1 - 1, box.y1 - 1}, {box.x2 + 1, box.y2 + 1},
                                  cv::Scalar::all(30), cv::FILLED);
            }
        const box_rows moved = boxes_where_most_are_printed(columns, image);
        for (int c = 0; c < columns.size(); ++c)
            for (int r = 0; r < columns[c].size(); ++r) {
                const box_rect& box = columns[c][r];
                const box_rect want{box.x1 + right, box.y1 + down, box.x2 + right, box.y2 + down};
                const box_rect& got = moved[c][r];
                QVERIFY2(got.x1 == want.x1 && got.y1 == want.y1 && got.x2 == want.x2 && got.y2 == want.y2,
                         qPrintable(QStringLiteral("column %1, box %2: moved by %3, %4")
                                        .arg(c)
                                        .arg(r)
                                        .arg(got.x1 - box.x1)
                                        .arg(got.y1 - box.y1)));
            }
    }

    // A pale streak (grey 200, 2 pixels) along the fifth row of boxes across every column, the print
    // anywhere the alignment accepts, its outlines 3 pixels thick as their blur shows them: the working
    // copy shows the streak across each box of that row, the measuring copy leaves it as paper. Looked
    // for beside the boxes' places, the paper there held the outlines of a print two pixels off: the
    // streak's ends were not seen crossing it, and the film's paper level fell to the print's grey.
    void a_pale_streak_is_seen_wherever_the_print_lies_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        const int offsets[][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {-2, -2}, {2, -2}};
        for (const auto& offset : offsets)
            QTest::addRow("print %+d, %+d", offset[0], offset[1]) << offset[0] << offset[1];
    }
    void a_pale_streak_is_seen_wherever_the_print_lies() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        cv::Mat working;
        const box_rows columns = printed_columns(working, dx, dy);
        cv::erode(working, working, cv::Mat::ones(3, 3, CV_8U));
        const int y = (columns[0][4].y1 + columns[0][4].y2) / 2 + dy;
        cv::rectangle(working, {0, y}, {working.cols - 1, y + 1}, cv::Scalar::all(200), cv::FILLED);
        cv::Mat measuring = working.clone();
        lift_paper(measuring, kPaperLevel);
        const std::vector<std::vector<bool>> pale =
            under_pale_lines(boxes_where_most_are_printed(columns, measuring), working, measuring, 8);
        for (int c = 0; c < columns.size(); ++c)
            for (int r = 0; r < columns[c].size(); ++r)
                QVERIFY2(pale[size_t(c)][size_t(r)] == (r == 4),
                         qPrintable(QStringLiteral("column %1, box %2").arg(c).arg(r)));
    }

    // A band level in one box alone, from 3 pixels inside its left outline to 3 inside its right one, as
    // the measuring copy shows it: rows of grey from its top (a pixel below the box's top outline) down.
    // A pale pencil part fill shows a dark core between soft edges, half of them lighter than halfway from
    // the paper to its darkest: counted by those rows it is 4 pixels thick, as thick as where it is seen
    // and no more than half the box's height, as a line is; weighed by how dark each row is it holds more
    // ink across it than half the box's height, and is no line (the engine before took it for a line in
    // that box alone). A dark line 2.5 pixels thick whose blurred edges fall across two rows is one.
    void a_pale_fill_in_one_box_is_no_line_data() {
        QTest::addColumn<QList<int>>("greys");
        QTest::addColumn<int>("lines");
        QTest::addRow("pencil fill, its soft edge above") << QList<int>{140, 30, 0, 0, 60} << 0;
        QTest::addRow("pencil fill, its soft edge below") << QList<int>{60, 0, 0, 30, 140} << 0;
        QTest::addRow("dark line, blurred edges") << QList<int>{255, 100, 0, 0, 100} << 1;
        QTest::addRow("dark line, 3 rows") << QList<int>{255, 0, 0, 0, 255} << 1;
    }
    void a_pale_fill_in_one_box_is_no_line() {
        QFETCH(QList<int>, greys);
        QFETCH(int, lines);
        cv::Mat image;
        const box_rows columns = printed_columns(image);
        const box_rect& box = columns[1][4];
        for (int row = 0; row < greys.size(); ++row)
            cv::line(image, {box.x1 + 3, box.y1 + 2 + row}, {box.x2 - 3, box.y1 + 2 + row},
                     cv::Scalar::all(greys[row]), 1);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        const QString wrong = lines_only_in_the_middle_box(found, lines);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (lines > 0)
            QVERIFY(found[1][4][0].in_one_box);
    }

    // A dark line in one box alone, from 3 pixels inside its left outline to 3 inside its right one, 4
    // rows darker than halfway across the box's middle (its blurred edge rows a little darker than
    // halfway), whose blurred ends are thinner over `thin` pixels from each end: 3 rows of ink there, 2 of
    // them darker than halfway. A line stopping in the windows where it is looked for by the outlines is
    // measured a pixel past them, where it is as thick as across the middle: a line in that box alone
    // (measured in the windows only, it grew towards its middle as a part fill does, and its ink was
    // read as a mark). A band that grows over more pixels than the windows hold is a fill.
    void a_line_in_one_box_is_measured_past_its_ends_data() {
        QTest::addColumn<int>("thin");
        QTest::addColumn<int>("lines");
        for (int thin : {0, 1, 2, 3})
            QTest::addRow("ends thinner over %d pixels", thin) << thin << 1;
        QTest::addRow("ends thinner over 5 pixels") << 5 << 0;
    }
    void a_line_in_one_box_is_measured_past_its_ends() {
        QFETCH(int, thin);
        QFETCH(int, lines);
        cv::Mat image;
        const box_rows columns = printed_columns(image);
        const box_rect& box = columns[1][4];
        const QList<int> middle{255, 110, 0, 0, 110};
        const QList<int> ends{255, 255, 0, 0, 150};
        for (int x = box.x1 + 3; x <= box.x2 - 3; ++x) {
            const bool at_end = x < box.x1 + 3 + thin || x > box.x2 - 3 - thin;
            for (int row = 0; row < middle.size(); ++row)
                image.at<cv::Vec3b>(box.y1 + 2 + row, x) =
                    cv::Vec3b::all(uchar((at_end ? ends : middle)[row]));
        }
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        const QString wrong = lines_only_in_the_middle_box(found, lines);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (lines > 0)
            QVERIFY(found[1][4][0].in_one_box);
    }

    // A dark band in one box alone, 3 rows where it is seen by the outlines, whose lower blurred edge row
    // is as light as paper on the measuring copy but for the 7 middle pixel columns of the box, where it
    // is darker than halfway: there a printed digit of grey 200 lies under it, in every box of the row,
    // which the measuring copy lifts to paper and only the working copy shows. Thicker across the box's
    // middle than where it is seen only over that print, it is a line in that box alone. Where the working
    // copy shows no print there, or where the band is thicker off the print too (the 2 pixel columns beside
    // it, the farther one more than a pixel off it), it grows towards its middle as a part fill does: no
    // line.
    void a_line_over_a_faint_printed_digit_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("thicker_off_print");
        QTest::addColumn<int>("lines");
        QTest::addRow("thicker over the row's faint print only") << true << false << 1;
        QTest::addRow("no print under its edge") << false << false << 0;
        QTest::addRow("thicker off the print too") << true << true << 0;
    }
    void a_line_over_a_faint_printed_digit() {
        QFETCH(bool, print);
        QFETCH(bool, thicker_off_print);
        QFETCH(int, lines);
        cv::Mat working;
        const box_rows columns = printed_columns(working);
        const auto on_digit = [](const box_rect& box, int x) { return x >= box.x1 + 8 && x <= box.x1 + 14; };
        if (print)
            for (int c = 0; c < 3; ++c) {
                const box_rect& box = columns[c][4];
                for (int y = box.y1 + 2; y <= box.y2 - 2; ++y)
                    for (int x = box.x1; x <= box.x2; ++x)
                        if (on_digit(box, x))
                            working.at<cv::Vec3b>(y, x) = cv::Vec3b::all(200);
            }
        const box_rect& box = columns[1][4];
        const auto thicker = [&](int x) {
            return on_digit(box, x) || (thicker_off_print && (x == box.x1 + 15 || x == box.x1 + 16));
        };
        const QList<int> band{40, 0, 0, 200};
        for (int x = box.x1 + 3; x <= box.x2 - 3; ++x)
            for (int row = 0; row < band.size(); ++row) {
                const bool darkened = row + 1 == band.size() && thicker(x);
                working.at<cv::Vec3b>(box.y1 + 3 + row, x) = cv::Vec3b::all(uchar(darkened ? 90 : band[row]));
            }
        cv::Mat measuring = working.clone();
        lift_paper(measuring, kPaperLevel);
        const ColumnLines found = lines_through_boxes(columns, measuring, 8, working);
        const QString wrong = lines_only_in_the_middle_box(found, lines);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (lines > 0)
            QVERIFY(found[1][4][0].in_one_box);
    }

    // A band in one box alone, 4 rows darker than halfway both where it is seen and across the box's
    // middle (the box 8 pixels tall): a line in that box alone while the ink across it, each row weighed
    // by how dark it is, is no more than half the box's height; a pale pencil fill's soft edges hold more.
    void a_line_in_one_box_by_the_ink_across_it_data() {
        QTest::addColumn<double>("ink");
        QTest::addColumn<int>("expected");
        const int pupils = int(LineIs::kPupilsStroke);
        const int alone = int(LineIs::kInOneBox);
        QTest::addRow("a dark line, blurred edges: 3.2") << 3.2 << alone;
        QTest::addRow("half the box: 4") << 4.0 << alone;
        QTest::addRow("a pencil fill, soft edges: 4.4") << 4.4 << pupils;
    }
    void a_line_in_one_box_by_the_ink_across_it() {
        QFETCH(double, ink);
        QFETCH(int, expected);
        LineFacts line;
        line.found = LineFound::kInOneBox;
        OneBoxLineFacts& facts = line.one_box;
        facts.inside = true;
        facts.dark_all_across = true;
        facts.thickness = 4;
        facts.thickness_seen = 4;
        facts.ink_across = ink;
        facts.box_height = 8;
        QCOMPARE(int(line_kind(line)), expected);
    }

    // A streak across one blank box that stops inside the next box, a pixel past its outline, starting
    // 4 pixels before the crossed box's place, where the print lies a pixel or two left of the boxes'
    // places: it runs on past the crossed box's printed left outline no further than a pupil's dash
    // starts before its box, yet it crosses the paper on both sides of the box by its place and on into
    // the next box. It lies in the crossed box as a line short of dirt (its column a doubt where the
    // line alone is a mark), never as a pupil's dash.
    void a_streak_stopping_inside_the_next_box_is_a_line_data() {
        QTest::addColumn<int>("print_dx");
        for (int print_dx : {-1, -2})
            QTest::addRow("print %d pixels left", -print_dx) << print_dx;
    }
    void a_streak_stopping_inside_the_next_box_is_a_line() {
        QFETCH(int, print_dx);
        cv::Mat image;
        const box_rows columns = printed_columns(image, print_dx);
        const box_rect& crossed = columns[1][4];
        const box_rect& next = columns[2][4];
        cv::rectangle(image, {crossed.x1 - 4, crossed.y1 + 4}, {next.x1 + 1, crossed.y1 + 5},
                      cv::Scalar::all(40), cv::FILLED);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        const std::vector<BoxLine>& in = found[1][4];
        QCOMPARE(int(in.size()), 1);
        QVERIFY(in[0].short_of_dirt());
    }

    // A dark line (2.5 pixels, grey 40) over one blank box, with the print anywhere the alignment accepts
    // (up to 3 pixels off the boxes' places each way): its ends `left` and `right` quarter pixels past the
    // box's printed left and right outlines (negative: short of them, inside the box), through the
    // printed box's middle. The box is a doubt where the line alone is a mark (a line short of dirt,
    // no two ticks' strokes), and no other row holds a line. The engine before looked for the line by
    // the box's place: with the print 2 or 3 pixels off towards the outline a line stops 4.5 pixels short
    // of, it saw the line inside the box past its other outline only, and took the paper where it looked
    // past this one for paper in its way (a pupil's stroke); with the print 2 or 3 pixels up or down, a
    // line across the box into both boxes beside lay over the place's top or bottom outline, was seen
    // inside neither box, and was taken for two ticks' strokes.
    void a_line_over_one_box_wherever_the_print_lies_data() {
        QTest::addColumn<int>("print_dx");
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("blurred");
        const int gap = 4 * 12;
        const struct {
            const char* name;
            int left;
            int right;
        } lines[] = {
            {"in the box, 2.5 short of both outlines", -10, -10},
            {"in the box, 3 short of its left outline, 2.5 short of its right", -12, -10},
            {"in the box, from its left outline to 4.5 short of its right", 0, -18},
            {"in the box, 4.5 short of its left outline to its right", -18, 0},
            {"a pixel past both outlines", 4, 4},
            {"3 past both outlines", 12, 12},
            {"into both boxes beside, a pixel past their outlines", gap + 4, gap + 4},
        };
        const int offsets[][2] = {{0, 0}, {2, 0},  {-2, 0}, {0, 2},  {0, -2}, {2, 2},   {-2, -2},
                                  {3, 0}, {-3, 0}, {0, 3},  {0, -3}, {3, 3},  {-3, -3}, {3, -3}};
        for (bool blurred : {true, false})
            for (const auto& line : lines)
                for (const auto& offset : offsets)
                    QTest::addRow("%s, print %+d, %+d, %d dpi", line.name, offset[0], offset[1],
                                  blurred ? 150 : 300)
                        << offset[0] << offset[1] << line.left << line.right << blurred;
    }
    void a_line_over_one_box_wherever_the_print_lies() {
        QFETCH(int, print_dx);
        QFETCH(int, print_dy);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, blurred);
        cv::Mat image;
        const box_rows columns = printed_columns(image, print_dx, print_dy);
        const box_rect& box = columns[1][4];
        draw_blurred(
            image,
            [&](cv::Mat& large) {
                const int y = 4 * (box.y1 + box.y2 + 2 * print_dy) / 2 + 2;
                cv::line(large, {4 * (box.x1 + print_dx) - left, y}, {4 * (box.x2 + print_dx) + right, y},
                         cv::Scalar::all(40), 10);
            },
            blurred);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        QCOMPARE(int(lines_over_box(found[1][4], false)), int(LinesOverBox::kShortOfDirt));
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 10; ++r)
                QVERIFY2(r == 4 || found[size_t(c)][size_t(r)].empty(),
                         qPrintable(QStringLiteral("a line in column %1, row %2").arg(c).arg(r)));
    }

    // A pupil's tick on one box (pen grey 40 or a pencil as dark on the measuring copy, grey 20; 3 pixels
    // thick) whose long stroke rises from the box's bottom right over the gap into the next column's box,
    // with the print anywhere the alignment accepts: no line lies in the ticked box. About the box's place,
    // with the print 2 pixels above it, the printed bottom outline lies inside the box, and where the long
    // stroke meets it by the box's right outline the two were taken for a line in that box alone (its
    // column a doubt): where the box is printed, the stroke is seen running out of it, a pupil's.
    void a_tick_into_the_next_box_wherever_the_print_lies_data() {
        QTest::addColumn<int>("print_dx");
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<int>("grey");
        const int offsets[][2] = {{0, 0},   {2, 0},  {-2, 0}, {0, 2},  {0, -2}, {2, 2},
                                  {-2, -2}, {2, -2}, {0, 3},  {0, -3}, {3, -3}, {-3, 3}};
        for (int grey : {40, 20})
            for (const auto& offset : offsets)
                QTest::addRow("print %+d, %+d, grey %d", offset[0], offset[1], grey)
                    << offset[0] << offset[1] << grey;
    }
    void a_tick_into_the_next_box_wherever_the_print_lies() {
        QFETCH(int, print_dx);
        QFETCH(int, print_dy);
        QFETCH(int, grey);
        cv::Mat image;
        const box_rows columns = printed_columns(image, print_dx, print_dy);
        const box_rect& ticked = columns[1][4];
        const box_rect& next = columns[2][4];
        draw_blurred(image, [&](cv::Mat& large) {
            const int x1 = 4 * (ticked.x1 + print_dx);
            const int y1 = 4 * (ticked.y1 + print_dy);
            const int y2 = 4 * (ticked.y2 + print_dy);
            const cv::Point foot(x1 + 4 * 10, y2 - 4 * 1 - 2);
            cv::line(large, {x1 + 4 * 7, y1 + 4 * 2}, foot, cv::Scalar::all(grey), 12, cv::LINE_AA);
            cv::line(large, foot, {4 * (next.x1 + print_dx) + 4 * 5, y2 - 4 * 4}, cv::Scalar::all(grey), 12,
                     cv::LINE_AA);
        });
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        QCOMPARE(int(lines_over_box(found[1][4], false)), int(LinesOverBox::kNone));
    }

    // A pupil's blob over one box (ink grey 20), dark from its top outline to its bottom one and running
    // out over the paper past both its side outlines (`past` pixels, 2 or 3 rows across its middle), with
    // the print in place or 2 pixels off: a fill, no line across that box alone. Between the box's printed
    // outlines and their blur, as a line is measured, nothing was left of it (the fill is ink all along
    // the box from outline to outline): no thicker than nothing across the box's middle, it was taken for
    // a line past both outlines (its column a doubt).
    void a_blob_filling_its_box_is_no_line_data() {
        QTest::addColumn<int>("print_dx");
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<int>("past");
        QTest::addColumn<int>("rows");
        const int offsets[][2] = {{0, 0}, {0, -2}, {2, -2}, {-2, 2}, {0, 2}};
        for (int past : {3, 6})
            for (int rows : {2, 3})
                for (const auto& offset : offsets)
                    QTest::addRow("%d past both outlines, %d rows, print %+d, %+d", past, rows, offset[0],
                                  offset[1])
                        << offset[0] << offset[1] << past << rows;
    }
    void a_blob_filling_its_box_is_no_line() {
        QFETCH(int, print_dx);
        QFETCH(int, print_dy);
        QFETCH(int, past);
        QFETCH(int, rows);
        cv::Mat image;
        const box_rows columns = printed_columns(image, print_dx, print_dy);
        const box_rect& box = columns[1][4];
        const box_rect printed{box.x1 + print_dx, box.y1 + print_dy, box.x2 + print_dx, box.y2 + print_dy};
        cv::rectangle(image, {printed.x1 + 1, printed.y1 + 1}, {printed.x2 - 1, printed.y2 - 1},
                      cv::Scalar::all(20), cv::FILLED);
        const int from = (printed.y1 + printed.y2) / 2 - 1;
        cv::rectangle(image, {printed.x1 - past, from}, {printed.x2 + past, from + rows - 1},
                      cv::Scalar::all(20), cv::FILLED);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        QCOMPARE(int(lines_over_box(found[1][4], false)), int(LinesOverBox::kNone));
    }

    // With the print a pixel off the boxes' places (as its outline's grey edge lies from box to box on a
    // sheet printed in place), a line 3 pixels past both sides of one box is measured about the box's
    // place: it is seen inside the box past its outlines where a line is looked for by the place (4
    // pixels inside them). Off by 2 and more, about where the box is printed.
    void a_line_is_measured_about_the_place_within_a_pixel_of_it_data() {
        QTest::addColumn<int>("print_dx");
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<int>("measured_dx"); // where the line is measured, off the box's place
        for (int print_dx = -1; print_dx <= 1; ++print_dx)
            for (int print_dy = -1; print_dy <= 1; ++print_dy)
                QTest::addRow("print %+d, %+d", print_dx, print_dy) << print_dx << print_dy << 0;
        QTest::addRow("print 2 right") << 2 << 0 << 2;
        QTest::addRow("print 2 left, a pixel down") << -2 << 1 << -2;
    }
    void a_line_is_measured_about_the_place_within_a_pixel_of_it() {
        QFETCH(int, print_dx);
        QFETCH(int, print_dy);
        QFETCH(int, measured_dx);
        cv::Mat image;
        const box_rows columns = printed_columns(image, print_dx, print_dy);
        const box_rect& box = columns[1][4];
        draw_blurred(image, [&](cv::Mat& large) {
            const int y = 4 * (box.y1 + box.y2 + 2 * print_dy) / 2 + 2;
            cv::line(large, {4 * (box.x1 + print_dx) - 12, y}, {4 * (box.x2 + print_dx) + 12, y},
                     cv::Scalar::all(40), 10);
        });
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        QCOMPARE(int(found[1][4].size()), 1);
        const int middle = (kDigitGridTuning.inside_nearest + kDigitGridTuning.inside_farthest) / 2;
        QCOMPARE(found[1][4][0].near_at, box.x1 + measured_dx + middle);
        QCOMPARE(found[1][4][0].far_at, box.x2 + measured_dx - middle);
    }

    // A glass hair (1.2 pixels, grey 40) across the three boxes of a row, from the paper before the first
    // to `end` quarter pixels past the last one's printed right outline, lying along the boxes' printed
    // top outline with the print `print_dy` pixels below their places (inside the boxes by their
    // places): a line in every box it crosses, the last one too (about where the boxes are printed it
    // lies on their outline and was seen in none of them: its dark ink left in the last box was read as
    // a mark).
    void a_hair_along_the_printed_outline_is_dirt_in_every_box_data() {
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<int>("end");
        for (int print_dy : {2, 3})
            for (int end : {0, 4, 8})
                QTest::addRow("print %d below, the hair %d quarter pixels past", print_dy, end)
                    << print_dy << end;
    }
    void a_hair_along_the_printed_outline_is_dirt_in_every_box() {
        QFETCH(int, print_dy);
        QFETCH(int, end);
        cv::Mat image;
        const box_rows columns = printed_columns(image, 0, print_dy);
        draw_blurred(image, [&](cv::Mat& large) {
            const int y = 4 * (columns[0][4].y1 + print_dy) + 6;
            cv::line(large, {4 * columns[0][4].x1 - 32, y}, {4 * columns[2][4].x2 + end, y},
                     cv::Scalar::all(40), 5);
        });
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        for (int c = 0; c < 3; ++c)
            QVERIFY2(lines_over_box(found[size_t(c)][4], false) != LinesOverBox::kNone,
                     qPrintable(QStringLiteral("no line in column %1").arg(c)));
    }

    // A glass hair lying just under the boxes' printed top outline, with the print 2 or 3 pixels below
    // the boxes' places, ending on the last box's outline (no hair on the paper beyond it) or running
    // on past it: its band, taken out as the row's blank boxes show it, holds that printed outline. The
    // printed outline is no fill under the hair (the engine before took it for one, left the hair's
    // ink in the box and read it as a mark): the box is left as the row's blank boxes show it.
    void a_hair_along_the_printed_outline_is_taken_out_data() {
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<bool>("ends_on_outline");
        for (int print_dy : {0, 2, 3})
            for (bool ends_on_outline : {true, false})
                QTest::addRow("print %d below, %s", print_dy,
                              ends_on_outline ? "ending on the box's outline" : "running on past it")
                    << print_dy << ends_on_outline;
    }
    void a_hair_along_the_printed_outline_is_taken_out() {
        QFETCH(int, print_dy);
        QFETCH(bool, ends_on_outline);
        cv::Mat image;
        const box_rows columns = printed_columns(image, 0, print_dy);
        const box_rect& lined = columns[0][4];
        const box_rect& blank_box = columns[1][4];
        const int y = lined.y1 + print_dy + 2;
        draw_blurred(image, [&](cv::Mat& large) {
            // The row's printed top outlines heavy, as the reading copy shows them: black, two pixels thick.
            for (const box_row& column : columns) {
                const box_rect& box = column[4];
                cv::rectangle(large, {4 * box.x1, 4 * (box.y1 + print_dy)},
                              {4 * box.x2 + 3, 4 * (box.y1 + print_dy) + 7}, cv::Scalar::all(0), cv::FILLED);
            }
            const int from = ends_on_outline ? 4 * lined.x1 : 4 * (lined.x1 - 6);
            cv::line(large, {from, 4 * y + 2}, {4 * (lined.x2 + 6), 4 * y + 2}, cv::Scalar::all(40), 5);
        });
        BoxLine hair;
        hair.down = false;
        hair.near_at = lined.x1 - 3;
        hair.far_at = lined.x2 + 3;
        hair.near_from = hair.far_from = y;
        hair.near_to = hair.far_to = y + 1;
        hair.kind = LineKind::kDirt;
        ColumnLines lines(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            lines[size_t(c)].resize(size_t(columns[c].size()));
        lines[0][4] = {hair};
        BlankBoxes blank = all_blank(columns);
        blank[0][4] = false;
        const cv::Mat clean = without_lines(columns, lines, blank, image);
        // Off the printed outlines, the box shows what the blank box beside it shows.
        for (int dy = print_dy + 2; dy < lined.y2 - lined.y1 + print_dy; ++dy)
            for (int dx = 2; dx <= lined.x2 - lined.x1 - 2; ++dx) {
                const int left = clean.at<cv::Vec3b>(lined.y1 + dy, lined.x1 + dx)[0];
                const int shown = clean.at<cv::Vec3b>(blank_box.y1 + dy, blank_box.x1 + dx)[0];
                QVERIFY2(std::abs(left - shown) <= 40,
                         qPrintable(QStringLiteral("(%1, %2) left at %3, blank %4")
                                        .arg(lined.x1 + dx)
                                        .arg(lined.y1 + dy)
                                        .arg(left)
                                        .arg(shown)));
            }
    }

    // A glass hair over the first three of six columns' fifth boxes, lying just under their printed top
    // outline (the outlines black, two pixels thick, as the reading copy shows them), no paper between, the
    // print `print_dy` pixels below the boxes' places, its ends a pixel past the outer outlines of the
    // first and third boxes (no paper past them crossed). Where the row's boxes print paper it is ink:
    // it runs on into each of its boxes past their outlines, a line across their row short of dirt in
    // each; the other columns hold no line. With the print in place or a pixel below (taken for in
    // place), the engine before saw it in none of its boxes: the ink from the outline to the hair's far
    // edge left no paper on the outline's side, and the hair's ink read as a mark.
    void a_hair_against_the_printed_outline_is_seen_data() {
        QTest::addColumn<int>("print_dy");
        QTest::addColumn<bool>("blurred");
        for (int print_dy : {0, 1, 2, 3})
            for (bool blurred : {true, false})
                QTest::addRow("print %d below, %s", print_dy, blurred ? "150 dpi" : "300 dpi")
                    << print_dy << blurred;
    }
    void a_hair_against_the_printed_outline_is_seen() {
        QFETCH(int, print_dy);
        QFETCH(bool, blurred);
        cv::Mat image;
        const box_rows columns = printed_columns(image, 0, print_dy, 6);
        const int top = columns[0][4].y1 + print_dy;
        draw_blurred(
            image,
            [&](cv::Mat& large) {
                for (const box_row& column : columns) {
                    const box_rect& box = column[4];
                    const int bottom = box.y2 + print_dy;
                    cv::rectangle(large, {4 * box.x1, 4 * top}, {4 * box.x2 + 3, 4 * bottom + 3},
                                  cv::Scalar::all(0), cv::FILLED);
                    cv::rectangle(large, {4 * box.x1 + 8, 4 * top + 8}, {4 * box.x2 - 5, 4 * bottom - 5},
                                  cv::Scalar::all(255), cv::FILLED);
                }
                cv::line(large, {4 * (columns[0][4].x1 - 1), 4 * (top + 2) + 2},
                         {4 * (columns[2][4].x2 + 1) + 3, 4 * (top + 2) + 2}, cv::Scalar::all(40), 5);
            },
            blurred);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        for (int c = 0; c < columns.size(); ++c)
            for (int r = 0; r < 10; ++r) {
                const LinesOverBox seen = lines_over_box(found[size_t(c)][size_t(r)], false);
                const LinesOverBox expected =
                    c < 3 && r == 4 ? LinesOverBox::kShortOfDirt : LinesOverBox::kNone;
                QVERIFY2(seen == expected, qPrintable(QStringLiteral("column %1, row %2: %3 lines, %4")
                                                          .arg(c)
                                                          .arg(r)
                                                          .arg(found[size_t(c)][size_t(r)].size())
                                                          .arg(int(seen))));
            }
    }

    // A line across one blank box lying along its top outline, on over the gaps 2 pixels into the
    // boxes beside, where it lies along their top outline's grey blur: the blur is no line running on
    // through those boxes (as a neighbouring column's dash would), and the line is no two strokes
    // meeting in this box. It lies in this box as a line short of dirt, in neither box beside.
    void a_line_along_the_blur_of_the_outlines_beside_runs_through_no_box() {
        cv::Mat image(200, 160, CV_8UC3, cv::Scalar::all(255));
        box_rows columns;
        for (int c = 0; c < 3; ++c) {
            box_row column;
            for (int r = 0; r < 10; ++r) {
                const box_rect box{20 + c * 35, 20 + r * 14, 43 + c * 35, 28 + r * 14};
                cv::rectangle(image, {box.x1, box.y1}, {box.x2, box.y2}, cv::Scalar::all(60), 1);
                // The outline's blur inside the box, lighter than halfway from the paper to a pen's line.
                cv::line(image, {box.x1 + 1, box.y1 + 1}, {box.x2 - 1, box.y1 + 1}, cv::Scalar::all(170), 1);
                cv::line(image, {box.x1 + 1, box.y2 - 1}, {box.x2 - 1, box.y2 - 1}, cv::Scalar::all(170), 1);
                column.append(box);
            }
            columns.append(column);
        }
        const box_rect& before = columns[0][4];
        const box_rect& lined = columns[1][4];
        const box_rect& after = columns[2][4];
        cv::rectangle(image, {before.x2 - 2, lined.y1 + 1}, {after.x1 + 2, lined.y1 + 2}, cv::Scalar::all(20),
                      cv::FILLED);
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        const std::vector<BoxLine>& in = found[1][4];
        QVERIFY(!in.empty());
        QVERIFY(std::all_of(in.begin(), in.end(), [](const BoxLine& line) { return line.short_of_dirt(); }));
        QCOMPARE(int(found[0][4].size()), 0);
        QCOMPARE(int(found[2][4].size()), 0);
    }

    // What a line through a box is, case by case, from what was measured of it where it was found
    // (kDigitGridTuning: dirt runs through 3 boxes; a dash runs 6 pixels past one outline, a strike
    // reaches 4 past the other, a line past both runs 1 past each; the box 8 pixels tall).
    void a_line_by_what_was_measured_data() {
        QTest::addColumn<LineFacts>("facts");
        QTest::addColumn<LineIs>("expected");
        // Through boxes in line, down the column or across the row: dirt by how many it runs through.
        QTest::addRow("through 3 boxes: dirt") << through_boxes(3) << LineIs::kDirt;
        QTest::addRow("through 2 boxes") << through_boxes(2) << LineIs::kNothing;
        QTest::addRow("through this box alone") << through_boxes(1) << LineIs::kNothing;
        // Across the row over the paper between two boxes: the boxes it runs through (this box and those
        // beyond its side facing the box beside), seen inside this box past its other outline, across
        // this box, into both, rising as a tick, two ticks lining up.
        QTest::addRow("a line of dirt ending at this box's far outline")
            << across_row(3, true, false, false, false, false) << LineIs::kDirt;
        QTest::addRow("a line of dirt ending here, rising as a tick")
            << across_row(3, true, false, false, true, true) << LineIs::kDirt;
        QTest::addRow("through 3 boxes, not into this box's far outline")
            << across_row(3, false, false, false, false, false) << LineIs::kPupilsStroke;
        QTest::addRow("through 2 boxes into this box's far outline")
            << across_row(2, true, false, false, false, false) << LineIs::kPupilsStroke;
        QTest::addRow("through 2 boxes into this box's far outline, across it")
            << across_row(2, true, true, false, false, false) << LineIs::kAcrossOneBox;
        QTest::addRow("a dash into the next box's outline")
            << across_row(2, false, false, false, false, false) << LineIs::kPupilsStroke;
        QTest::addRow("a tick running on into the next box")
            << across_row(2, false, false, true, true, false) << LineIs::kPupilsStroke;
        QTest::addRow("a hair across two boxes")
            << across_row(2, false, false, true, false, false) << LineIs::kAcrossTwoBoxes;
        QTest::addRow("a streak across this box into the next box's outline")
            << across_row(2, false, true, false, false, false) << LineIs::kAcrossOneBox;
        QTest::addRow("a line across this box and into the next")
            << across_row(2, false, true, true, false, false) << LineIs::kAcrossTwoBoxes;
        QTest::addRow("two ticks on one digit lining up")
            << across_row(2, false, true, false, false, true) << LineIs::kTickStrokes;
        QTest::addRow("two ticks' strokes into both boxes")
            << across_row(2, false, false, true, false, true) << LineIs::kTickStrokes;
        // Level through one box alone: how far it runs past the box's left and right outlines, seen
        // inside the box, dark all across its middle, its thickness across the middle and where it is
        // seen, on the box's printed top or bottom outline.
        QTest::addRow("the box's printed outline")
            << in_one_box(0, 0, true, true, 2, 2, true) << LineIs::kNothing;
        QTest::addRow("the box's printed outline, a pixel past one side")
            << in_one_box(0, 1, true, true, 2, 2, true) << LineIs::kNothing;
        QTest::addRow("along the outline and past both: a strike")
            << in_one_box(1, 1, true, true, 2, 2, true) << LineIs::kAcrossOneBox;
        QTest::addRow("a dash from its outline across the gap")
            << in_one_box(0, 6, true, true, 3, 3, false) << LineIs::kPupilsStroke;
        QTest::addRow("a dash from 3 before its outline, back across the gap")
            << in_one_box(6, 3, true, true, 3, 3, false) << LineIs::kPupilsStroke;
        QTest::addRow("a stroke from 4 before, on across the gap")
            << in_one_box(4, 6, true, true, 3, 3, false) << LineIs::kAcrossOneBox;
        QTest::addRow("just past both outlines")
            << in_one_box(1, 1, false, true, 3, 3, false) << LineIs::kAcrossOneBox;
        QTest::addRow("5 past both outlines, 4 thick")
            << in_one_box(5, 5, true, false, 4, 4, false) << LineIs::kAcrossOneBox;
        QTest::addRow("5 past both outlines, 5 thick: a fill over the box")
            << in_one_box(5, 5, true, true, 5, 5, false) << LineIs::kPupilsStroke;
        QTest::addRow("in the box alone") << in_one_box(0, 0, true, true, 3, 3, false) << LineIs::kInOneBox;
        QTest::addRow("in the box alone, thinner across it")
            << in_one_box(0, 0, true, true, 2, 4, false) << LineIs::kInOneBox;
        QTest::addRow("in the box alone, past one outline")
            << in_one_box(0, 3, true, true, 3, 3, false) << LineIs::kInOneBox;
        QTest::addRow("a part fill growing towards its middle")
            << in_one_box(0, 0, true, true, 4, 3, false) << LineIs::kPupilsStroke;
        QTest::addRow("a part fill thicker than half the box")
            << in_one_box(0, 0, true, true, 5, 6, false) << LineIs::kPupilsStroke;
        QTest::addRow("paper in its way across the box")
            << in_one_box(0, 0, true, false, 3, 3, false) << LineIs::kPupilsStroke;
        QTest::addRow("seen over the paper beside only")
            << in_one_box(0, 0, false, true, 3, 3, false) << LineIs::kPupilsStroke;
        // The same where most of the sheet's columns hold one such stroke: a pupil who dashes.
        QTest::addRow("in the box alone, the columns dashed")
            << where_columns_dashed(in_one_box(0, 0, true, true, 3, 3, false)) << LineIs::kPupilsStroke;
        QTest::addRow("in the box alone, past one outline, the columns dashed")
            << where_columns_dashed(in_one_box(0, 3, true, true, 3, 3, false)) << LineIs::kPupilsStroke;
        QTest::addRow("just past both outlines, the columns dashed")
            << where_columns_dashed(in_one_box(1, 1, false, true, 3, 3, false)) << LineIs::kPupilsStroke;
        QTest::addRow("5 past both outlines, 4 thick, the columns dashed")
            << where_columns_dashed(in_one_box(5, 5, true, false, 4, 4, false)) << LineIs::kPupilsStroke;
        QTest::addRow("along the outline and past both, the columns dashed")
            << where_columns_dashed(in_one_box(1, 1, true, true, 2, 2, true)) << LineIs::kAcrossOneBox;
        QTest::addRow("the box's printed outline, the columns dashed")
            << where_columns_dashed(in_one_box(0, 0, true, true, 2, 2, true)) << LineIs::kNothing;
        QTest::addRow("in the box alone, nothing across its middle, the columns dashed")
            << where_columns_dashed(in_one_box(0, 0, true, true, 0, 2, false)) << LineIs::kInOneBox;
        QTest::addRow("in the box alone, thinner than half where seen, the columns dashed")
            << where_columns_dashed(in_one_box(0, 1, true, true, 1, 7, false)) << LineIs::kInOneBox;
        QTest::addRow("in the box alone, half as thick as where seen, the columns dashed")
            << where_columns_dashed(in_one_box(0, 0, true, true, 3, 6, false)) << LineIs::kPupilsStroke;
    }
    void a_line_by_what_was_measured() {
        QFETCH(LineFacts, facts);
        QFETCH(LineIs, expected);
        QCOMPARE(int(line_kind(facts)), int(expected));
    }

    // A dark line down the column or across the row over some boxes, on past the outer ones over the
    // paper: in the middle box it is dirt where it runs through 3 boxes or more, else no line of dirt.
    void a_line_through_boxes_is_dirt_by_how_many_data() {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("dirt");
        for (bool down : {true, false})
            for (int boxes : {2, 3})
                QTest::addRow("%s through %d boxes", down ? "down" : "across", boxes)
                    << down << boxes << (boxes >= 3);
    }
    void a_line_through_boxes_is_dirt_by_how_many() {
        QFETCH(bool, down);
        QFETCH(int, boxes);
        QFETCH(bool, dirt);
        cv::Mat image;
        const box_rows columns = printed_columns(image);
        // Down column 1 through rows 4 and 5 (and 3); across row 4 through columns 1 and 0 (and 2).
        if (down) {
            const box_rect& first = columns[1][boxes >= 3 ? 3 : 4];
            const box_rect& last = columns[1][5];
            cv::rectangle(image, {first.x1 + 5, first.y1 - 4}, {first.x1 + 6, last.y2 + 4},
                          cv::Scalar::all(40), cv::FILLED);
        } else {
            const box_rect& first = columns[0][4];
            const box_rect& last = columns[boxes >= 3 ? 2 : 1][4];
            cv::rectangle(image, {first.x1 - 4, first.y1 + 4}, {last.x2 + 4, first.y1 + 5},
                          cv::Scalar::all(40), cv::FILLED);
        }
        const ColumnLines found = lines_through_boxes(columns, image, 8);
        const std::vector<BoxLine>& in = found[1][4];
        const bool found_dirt = std::any_of(in.begin(), in.end(),
                                            [](const BoxLine& line) { return line.kind == LineKind::kDirt; });
        QCOMPARE(found_dirt, dirt);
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
