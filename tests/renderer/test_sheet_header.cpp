/*
 * Checks the header of an exam sheet, which is drawn on an image with a mask and also on a PDF
 * page. header_values() fills in the settings, a helper draws the header on a real image or a
 * recording device, and the tests then examine the returned boxes, the pixels or the recorded
 * drawing commands. Image coordinates serve as the reference, and most PDF boxes are expected at
 * the same numbers times kPdfScaleX and kPdfScaleY. Captions and letter mode sit in the shared
 * sheet_drawing_state(), so the order of setting and drawing matters.
 */
#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_header.h"
#include "model/sheet_identity_grids.h"
#include "model/sheet_page.h"
#include "recording_paint_device.h"
#include "render_checks.h"
#include "test_registry.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// The flags are ints, not bools, because the value 2 is tested as well. The statement is long
// enough to wrap and repeats the word zeta, by which statement_area() and the pen check find it
// again, so the word must stay in step with them.
SheetHeaderValues header_values(int id, int code, int group, int test_code = 1234, int big_letters = 0) {
    SheetHeaderValues values;
    values.use_id = id;
    values.use_code = code;
    values.use_group = group;
    values.id_caption = QStringLiteral("Student ID");
    values.code_caption = QStringLiteral("Code");
    values.group_caption = QStringLiteral("Group");
    values.title = QStringLiteral("Final exam");
    values.statement =
        QStringLiteral("zeta words fill the statement zeta words fill the statement zeta words");
    values.test_code = test_code;
    values.big_letters = big_letters;
    return values;
}

// Draws the image header on a real sheet image and mask.
SheetGeometry draw_image_header(const SheetHeaderValues& values, cv::Mat& mask, QImage* image = nullptr) {
    // Each call starts with a new page and replaces the caller's mask, so pixel counts belong to a
    // single header.
    QImage page = make_sheet_image();
    mask = make_sheet_mask();
    SheetGeometry geometry;
    QPainter painter(&page);
    draw_exam_header_image(painter, mask, 20, 10, 10, 16, values, geometry);
    // Painting ends before the page is copied out, so the caller gets the finished image.
    painter.end();
    if (image)
        *image = page;
    return geometry;
}

// Draws the image header on a recording device with the sheet image's resolution.
SheetGeometry record_image_header(const SheetHeaderValues& values, RecordingPaintDevice& device) {
    // The drawing call needs a mask, but this one is dropped: callers look only at the geometry
    // and the recorded items. The position arguments are the same as in draw_image_header(), which
    // keeps the coordinates comparable.
    cv::Mat mask = make_sheet_mask();
    SheetGeometry geometry;
    QPainter painter(&device);
    draw_exam_header_image(painter, mask, 20, 10, 10, 16, values, geometry);
    return geometry;
}

SheetGeometryF record_pdf_header(const SheetHeaderValues& values, RecordingPaintDevice& device,
                                 const QString& logo = QString()) {
    SheetGeometryF geometry;
    QPainter painter(&device);
    // The positions 20, 10, 10 and 16 are those of the image helpers, multiplied by xs across and
    // ys down. That is what lets a test compare PDF boxes with scaled image boxes. The 795.0 is
    // passed without a scale.
    const double xs = kPdfScaleX;
    const double ys = kPdfScaleY;
    draw_exam_header_pdf(painter, xs, ys, 20 * xs, 10 * ys, 795.0, 10 * xs, 16 * ys, logo, values, geometry);
    return geometry;
}

// The statement can be recorded in several pieces, so their rectangles are joined. If no piece is
// found the result stays null, and the caller has to check for that before using the edges.
QRectF statement_area(const RecordingPaintDevice& device) {
    QRectF area;
    for (const RecordedItem& item : device.items_of(RecordedItem::Text))
        if (item.text.contains(QStringLiteral("zeta")))
            area = area.isNull() ? item.rect : area.united(item.rect);
    return area;
}

// Stands in for a loaded translation file.
class SpanishSheets : public QTranslator {
public:
    // A null string tells Qt that this translator has no entry, and the source text is used
    // instead. Outside the QObject context that holds for every text.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) != "QObject")
            return QString();
        const QByteArray text(source);
        if (text == "Powered by ScorVO")
            return QStringLiteral("Hecho con ScorVO");
        // The # is part of the translated text too; the sheet shows the number directly after it,
        // as in #42.
        if (text == "Test code: #")
            return QString::fromUtf8("Código: #");
        // This entry must not show up on a sheet. If digits were sent through the translator,
        // "uno" would be drawn in place of 1, and the test looks for exactly that word.
        if (text == "1")
            return QStringLiteral("uno");
        return QString();
    }
};

} // namespace

// QtTest calls the private slots in the order they are declared. A slot whose name ends in _data
// only fills a table, and the slot of the same name without that ending then runs once for each
// row.
class TestSheetHeader : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test run, also after a failed one, so a changed font offset
    // cannot reach the next test. It does not touch sheet_drawing_state().
    void cleanup() { font_size_offset = 0; }

    // Row 0 holds digit 1 and row 9 holds digit 0. Rows are 14 apart and ID columns 35 apart, so
    // digit 5 in the fourth ID column is at x 332 + 3 * 35 = 437 and y 72 + 4 * 14 = 128. The two
    // group columns are 33 apart, at 672 and 705.
    void identity_boxes_data() {
        QTest::addColumn<int>("grid"); // 0 ID, 1 code, 2 group
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("digit_row");
        QTest::addColumn<box_rect>("box");
        QTest::newRow("ID digit 1, first column") << 0 << 0 << 0 << box_rect{332, 72, 355, 80};
        QTest::newRow("ID digit 0, first column") << 0 << 0 << 9 << box_rect{332, 198, 355, 206};
        QTest::newRow("ID digit 1, last column") << 0 << 7 << 0 << box_rect{577, 72, 600, 80};
        QTest::newRow("ID digit 5, fourth column") << 0 << 3 << 4 << box_rect{437, 128, 460, 136};
        QTest::newRow("code digit 1") << 1 << 0 << 0 << box_rect{624, 72, 647, 80};
        QTest::newRow("code digit 0") << 1 << 0 << 9 << box_rect{624, 198, 647, 206};
        QTest::newRow("group tens 3") << 2 << 0 << 2 << box_rect{672, 100, 695, 108};
        QTest::newRow("group units 5") << 2 << 1 << 4 << box_rect{705, 128, 728, 136};
        QTest::newRow("group units 0") << 2 << 1 << 9 << box_rect{705, 198, 728, 206};
    }
    void identity_boxes() {
        QFETCH(int, grid);
        QFETCH(int, column);
        QFETCH(int, digit_row);
        QFETCH(box_rect, box);
        // Letter size must not move a box: both settings are held against the same coordinates, in
        // the geometry and in the mask.
        for (int big_letters : {0, 1}) {
            cv::Mat mask;
            const SheetGeometry geometry = draw_image_header(header_values(1, 1, 1, 1234, big_letters), mask);
            const box_rows& rows = grid == 0   ? geometry.id_rows
                                   : grid == 1 ? geometry.code_rows
                                               : geometry.group_rows;
            // A failed QCOMPARE leaves the test at once, so checking the sizes first protects the
            // indexing below. A row has 8 boxes for the ID, 1 for the code and 2 for the group.
            QCOMPARE(rows.size(), 10);
            QCOMPARE(rows[digit_row].size(), grid == 0 ? 8 : grid == 1 ? 1 : 2);
            QCOMPARE(rows[digit_row][column], box);
            QVERIFY(mask_has_exact_box(mask, box));
        }
        RecordingPaintDevice device;
        const SheetGeometryF pdf = record_pdf_header(header_values(1, 1, 1), device);
        const box_rowsf& rows = grid == 0 ? pdf.id_rows : grid == 1 ? pdf.code_rows : pdf.group_rows;
        QVERIFY(near(rows[digit_row][column], box.x1 * kPdfScaleX, box.y1 * kPdfScaleY, box.x2 * kPdfScaleX,
                     box.y2 * kPdfScaleY));
    }

    void identity_grid_edges() {
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        // The list starts with one entry to show that the grid is appended and nothing already
        // there is cleared.
        box_rows rows{box_row{box_rect{1, 1, 1, 1}}};
        QPainter painter(&image);
        // No rows and 8 columns: nothing is added. The box size 23 by 8 with the gaps 12 and 6
        // gives the steps of 35 and 14 found in the ID grid.
        draw_identity_grid(painter, mask, 72, 332, 0, 8, 23, 8, 12, 6, rows);
        QCOMPARE(rows.size(), 1);
        // Ten rows without columns still add ten empty rows, 1 + 10 = 11, so a digit keeps its row
        // index even when it has no box.
        draw_identity_grid(painter, mask, 72, 332, 10, 0, 23, 8, 12, 6, rows);
        painter.end();
        QCOMPARE(rows.size(), 11);
        for (int i = 1; i < 11; ++i)
            QVERIFY(rows[i].isEmpty());
        QCOMPARE(mask_zeros(mask, 0, 0, 794, 1123), 0);
    }

    // Counts the black mask pixels of the whole page: 110 * 216 = 23760 for digit boxes and 53 *
    // 231 = 12243 for marks and cells, 36003 in all. Box corners are inclusive, so x 332 to 355
    // makes 24 pixels. A caption, frame or digit drawn into the mask outside the boxes would raise
    // the sum.
    void the_mask_holds_boxes_only() {
        cv::Mat mask;
        QImage image;
        // Test code 0 is chosen because no mark is then painted black on the image, while the mask
        // must still hold all 13 of them.
        draw_image_header(header_values(1, 1, 1, 0), mask, &image);
        // 80 + 10 + 20 digit boxes of 24 x 9, 13 code marks and 40 margin cells of 21 x 11.
        QCOMPARE(mask_zeros(mask, 0, 0, 794, 1123), 110 * 24 * 9 + 53 * 21 * 11);
        // Margin cells: mask only.
        QVERIFY(mask_has_exact_box(mask, box_rect{770, 50, 790, 60}));
        QVERIFY(mask_has_exact_box(mask, box_rect{770, 1064, 790, 1074}));
        QVERIFY(!is_black(image, 780, 55));
        // Code 0: no mark is black on the image.
        QVERIFY(!is_black(image, 15, 355));
    }

    void rows_per_block_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("ID only") << 1 << 0 << 0;
        QTest::newRow("code and group") << 0 << 1 << 1;
        // A block is on only for the value 1. Code that treats the flag as "not zero" would fail
        // on this row.
        QTest::newRow("flag 2 is off") << 2 << 0 << 1;
    }
    void rows_per_block() {
        QFETCH(int, id);
        QFETCH(int, code);
        QFETCH(int, group);
        cv::Mat mask;
        const SheetGeometry geometry = draw_image_header(header_values(id, code, group), mask);
        QCOMPARE(geometry.id_rows.size(), id == 1 ? 10 : 0);
        QCOMPARE(geometry.code_rows.size(), code == 1 ? 10 : 0);
        QCOMPARE(geometry.group_rows.size(), group == 1 ? 10 : 0);
        // The 13 code marks and 40 margin cells come with every combination of flags, whereas the
        // header adds no answer rows.
        QCOMPARE(geometry.code_marks.size(), 13);
        QCOMPARE(geometry.margin_cells.size(), 40);
        // The inner parentheses are needed: without them the macro would split its arguments at
        // the commas between the braces.
        QCOMPARE(geometry.margin_cells[39], box_row{(box_rect{770, 1064, 790, 1074})});
        QVERIFY(geometry.answer_rows.isEmpty());
    }

    void title_fields_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<QVector<box_rect>>("fields");
        const box_rect absent{-1000, -1000, -1000, -1000};
        const box_rect name{122, 85, 283, 98}, surname{122, 111, 283, 124}, date{122, 137, 283, 150},
            id{122, 163, 283, 176}, last_left{122, 189, 160, 202}, last_right{235, 189, 283, 202};
        const box_rect short_date{122, 85, 283, 98}, second_left{122, 111, 160, 124},
            second_right{235, 111, 283, 124};
        QTest::newRow("ID only") << 1 << 0 << 0 << QVector<box_rect>{name, surname, date, id, absent, absent};
        QTest::newRow("ID, code") << 1 << 1 << 0
                                  << QVector<box_rect>{name, surname, date, id, last_left, absent};
        QTest::newRow("ID, group") << 1 << 0 << 1
                                   << QVector<box_rect>{name, surname, date, id, absent, last_left};
        QTest::newRow("ID, code, group")
            << 1 << 1 << 1 << QVector<box_rect>{name, surname, date, id, last_left, last_right};
        QTest::newRow("code only") << 0 << 1 << 0 << QVector<box_rect>{absent, absent,      short_date,
                                                                       absent, second_left, absent};
        QTest::newRow("group only") << 0 << 0 << 1 << QVector<box_rect>{absent, absent, short_date,
                                                                        absent, absent, second_left};
        QTest::newRow("code, group") << 0 << 1 << 1 << QVector<box_rect>{absent, absent,      short_date,
                                                                         absent, second_left, second_right};
        // With all three blocks off even the date is absent, so all six entries hold the absent
        // box.
        QTest::newRow("none") << 0 << 0 << 0 << QVector<box_rect>(6, absent);
    }
    void title_fields() {
        QFETCH(int, id);
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(QVector<box_rect>, fields);
        cv::Mat mask;
        const SheetGeometry geometry = draw_image_header(header_values(id, code, group), mask);
        RecordingPaintDevice device;
        const SheetGeometryF pdf = record_pdf_header(header_values(id, code, group), device);
        for (int f = 0; f < kTitleFieldCount; ++f) {
            QCOMPARE(geometry.fields[f], fields[f]);
            const box_rect& expected = fields[f];
            // An absent field is marked with -1000 on the PDF too. The mark is not a position and
            // must not be scaled, or a reader comparing with -1000 would miss it.
            if (expected.x1 == kAbsentField)
                QCOMPARE(pdf.fields[f], (box_rectf{-1000.0, -1000.0, -1000.0, -1000.0}));
            else
                QVERIFY(near(pdf.fields[f], expected.x1 * kPdfScaleX, expected.y1 * kPdfScaleY,
                             expected.x2 * kPdfScaleX, expected.y2 * kPdfScaleY, 1e-9));
        }
    }

    void title_box_frame_and_lines_on_pdf() {
        // With the ID the box holds five lines, for name, surname, date, ID and code. Without it
        // only date and code are left, and the frame height drops from 166 to 83.
        for (int id : {1, 0}) {
            RecordingPaintDevice device;
            record_pdf_header(header_values(id, 1, 0), device);
            const auto paths = device.items_of(RecordedItem::Path);
            QCOMPARE(paths.size(), 1); // the rounded frame
            QCOMPARE(paths[0].rect, QRectF(39, 91, 330, id == 1 ? 166 : 83));
            // Name line with the ID; without it the first line is the date's, at the same place.
            QVector<QLineF> lines;
            for (const RecordedItem& line : device.items_of(RecordedItem::Line))
                lines << line.line;
            QCOMPARE(lines.first(), QLineF(152, 122, 352, 122));
            QCOMPARE(lines.size(), id == 1 ? 5 : 2);
        }
    }

    // The editors print one sheet after another on the same painter; the previous sheet leaves a
    // solid brush behind, which must not fill the block frames over the digit boxes inside them.
    void frames_stay_outlines_on_a_painter_that_holds_a_brush() {
        // The header is drawn directly here, because record_pdf_header() makes its own painter and
        // the brush has to be set before drawing starts.
        RecordingPaintDevice device;
        SheetGeometryF geometry;
        QPainter painter(&device);
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        const double xs = kPdfScaleX;
        const double ys = kPdfScaleY;
        draw_exam_header_pdf(painter, xs, ys, 20 * xs, 10 * ys, 795.0, 10 * xs, 16 * ys, QString(),
                             header_values(1, 1, 1), geometry);
        painter.end();
        // The frames stand side by side: 323 + 290 = 613 and 613 + 46 = 659. The third one ends at
        // 659 + 78 = 737.
        const QVector<QRectF> frames = {QRectF(323 * xs, 65 * ys, 290 * xs, 147 * ys),
                                        QRectF(613 * xs, 65 * ys, 46 * xs, 147 * ys),
                                        QRectF(659 * xs, 65 * ys, 78 * xs, 147 * ys)};
        // The loop skips items that match no expected frame. The count keeps the test from passing
        // when a frame has moved and was therefore never checked.
        int found = 0;
        for (const RecordedItem& item : device.items()) {
            const bool frame = (item.kind == RecordedItem::Rect && frames.contains(item.rect)) ||
                               item.kind == RecordedItem::Path;
            if (!frame)
                continue;
            ++found;
            QCOMPARE(item.brush.style(), Qt::NoBrush);
        }
        QCOMPARE(found, 4); // three block frames and the rounded title box
    }

    void title_box_captions() {
        // These captions are read from the shared state and not from SheetHeaderValues, so they
        // have to be set before the header is drawn.
        sheet_drawing_state().sheet_field_captions = {QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                                                      QStringLiteral("Fecha")};
        RecordingPaintDevice device(795, 1124, 72);
        record_image_header(header_values(1, 1, 1), device);
        for (const QString& caption :
             {QStringLiteral("Nombre"), QStringLiteral("Apellidos"), QStringLiteral("Fecha")}) {
            const auto texts = device.texts(caption);
            QCOMPARE(texts.size(), 1);
            // The captions have to stay between x 41 and 109, clear of the fields, which begin at
            // x 122.
            QVERIFY(texts[0].rect.left() >= 41 && texts[0].rect.right() <= 109);
        }
    }

    // The rectangle ends 20 before the first block that is drawn, or before x 737 if there is
    // none: 33 + 270 = 303 for the ID block at 323, 33 + 560 = 593 for the code at 613, 33 + 606 =
    // 639 for the group at 659, and 33 + 684 = 717. Its bottom is y 212 in all rows, while the top
    // is 65 with the ID and 150 without.
    void statement_rectangle_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<QRect>("area");
        QTest::newRow("none") << 0 << 0 << 0 << QRect(33, 150, 684, 62);
        QTest::newRow("ID only") << 1 << 0 << 0 << QRect(33, 65, 270, 147);
        QTest::newRow("code and group") << 0 << 1 << 1 << QRect(33, 150, 560, 62);
        QTest::newRow("group only") << 0 << 0 << 1 << QRect(33, 150, 606, 62);
    }
    void statement_rectangle() {
        QFETCH(int, id);
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(QRect, area);
        RecordingPaintDevice device(795, 1124, 72);
        record_image_header(header_values(id, code, group), device);
        const QRectF drawn = statement_area(device);
        // A null rectangle means the statement was not found at all. It has to be ruled out first,
        // since its edges are all 0 and would only give a misleading message below.
        QVERIFY(!drawn.isNull());
        // Left- and top-aligned in the rectangle and wrapped inside its width.
        QVERIFY2(std::abs(drawn.left() - area.left()) < 1 && std::abs(drawn.top() - area.top()) < 1,
                 qPrintable(QStringLiteral("%1,%2").arg(drawn.left()).arg(drawn.top())));
        // The sum is written out because QRect::right() is one less than left plus width. The next
        // check demands more than a third of the width, so a statement squeezed into a narrow
        // strip fails too.
        QVERIFY(drawn.right() <= area.left() + area.width() + 0.5);
        QVERIFY(drawn.width() > area.width() / 3.0);
        // The statement is drawn in the dark grey and leaves the pen as it was.
        for (const RecordedItem& item : device.items_of(RecordedItem::Text))
            if (item.text.contains(QStringLiteral("zeta")))
                QCOMPARE(item.pen.color(), QColor(100, 100, 100));
    }

    // One label column stands on each side of the whole group of blocks, not of each block. The
    // left one is 11 before the first frame, for example 323 - 11 = 312, 613 - 11 = 602 and 659 -
    // 11 = 648. The value -1 stands for no labels.
    void digit_labels_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("ID only") << 1 << 0 << 0 << 312 << 619;
        QTest::newRow("ID, code") << 1 << 1 << 0 << 312 << 665;
        QTest::newRow("ID, code, group") << 1 << 1 << 1 << 312 << 741;
        QTest::newRow("code, group") << 0 << 1 << 1 << 602 << 741;
        QTest::newRow("code only") << 0 << 1 << 0 << 602 << 665;
        QTest::newRow("group only") << 0 << 0 << 1 << 648 << 741;
        QTest::newRow("none") << 0 << 0 << 0 << -1 << -1;
    }
    void digit_labels() {
        QFETCH(int, id);
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(int, left);
        QFETCH(int, right);
        RecordingPaintDevice device(795, 1124, 72);
        record_image_header(header_values(id, code, group), device);
        QVector<int> columns;
        // Other texts "1" may be on the sheet, so the baseline picks out the labels: y 80 is the
        // bottom of the first box row, 72 to 80.
        for (const RecordedItem& item : device.texts(QStringLiteral("1")))
            if (item.baseline.y() == 80)
                columns << int(item.baseline.x());
        if (left < 0) {
            QVERIFY(columns.isEmpty());
        } else {
            // The items are compared in the order they were drawn, so the left column has to come
            // before the right one.
            QCOMPARE(columns, (QVector<int>{left, right}));
            // The label "0" closes each column at the bottom of the last box row.
            int zeros = 0;
            for (const RecordedItem& item : device.texts(QStringLiteral("0")))
                zeros +=
                    item.baseline.y() == 206 && (item.baseline.x() == left || item.baseline.x() == right);
            QCOMPARE(zeros, 2);
        }

        RecordingPaintDevice pdf_device;
        record_pdf_header(header_values(id, code, group), pdf_device);
        QVector<int> pdf_columns;
        // On the PDF the labels are picked by x, within 0.1 of the scaled position, and divided
        // back to image units. For the row without blocks -1 becomes a position left of the page,
        // so nothing is expected to match.
        for (const RecordedItem& item : pdf_device.texts(QStringLiteral("1")))
            if (std::abs(item.baseline.x() - left * kPdfScaleX) < 0.1 ||
                std::abs(item.baseline.x() - right * kPdfScaleX) < 0.1)
                pdf_columns << qRound(item.baseline.x() / kPdfScaleX);
        QCOMPARE(pdf_columns, (left < 0 ? QVector<int>{} : QVector<int>{left, right}));
    }

    void header_texts() {
        RecordingPaintDevice device(795, 1124, 72);
        record_image_header(header_values(1, 0, 0, 1234), device);
        QVERIFY(device.all_text().contains(QStringLiteral("Test code: #1234")));
        QCOMPARE(device.texts(QStringLiteral("Final exam")).size(), 1);
        const RecordedItem title = device.texts(QStringLiteral("Final exam")).first();
        QCOMPARE(title.font.pointSize(), 15);
        QCOMPARE(title.font.weight(), QFont::Bold);
        // The title is centred on the page: 397 is about half of the page width of 795, and a
        // difference below 2 is accepted.
        QVERIFY(std::abs(title.rect.center().x() - 397) < 2);
        QCOMPARE(device.texts(QStringLiteral("Student ID")).size(), 2); // block and title box
        QVERIFY(device.all_text().contains(QStringLiteral("Powered by ScorVO")));
    }

    void texts_go_through_the_translator() {
        // The translator has to be installed before drawing, because the texts are looked up while
        // the header is drawn.
        SpanishSheets translator;
        QCoreApplication::installTranslator(&translator);
        // The ID block is switched on so that digits and digit labels are really drawn; without
        // them the last check would prove nothing. In the title below, í is held as the two
        // characters C3 and AD and must be joined again when drawn.
        SheetHeaderValues values = header_values(1, 0, 0, 42);
        // A title held as UTF-8 carrier text comes out as written.
        values.title = QString::fromLatin1(QString::fromUtf8("Examen de Física").toUtf8());
        RecordingPaintDevice device(795, 1124, 72);
        record_image_header(values, device);
        // The texts are already recorded, so the translator can go before the first check. A
        // failed check returns at once and would skip a removal placed further down.
        QCoreApplication::removeTranslator(&translator);
        const QString text = device.all_text();
        QVERIFY(text.contains(QStringLiteral("Hecho con ScorVO")));
        QVERIFY(text.contains(QString::fromUtf8("Código: #42")));
        QVERIFY(text.contains(QString::fromUtf8("Examen de Física")));
        // Digits in boxes and the digit labels are drawn as they are.
        QVERIFY(!text.contains(QStringLiteral("uno")));
    }

    // Mark k is black when the test code contains 2 to the power k - 1. 1234 = 2 + 16 + 64 + 128 +
    // 1024, which gives marks 2, 5, 7, 8 and 11. The image geometry lists the boxes of all 13
    // marks, black or not.
    void code_marks_1234_on_both_paths() {
        cv::Mat mask;
        QImage image;
        const SheetGeometry geometry = draw_image_header(header_values(0, 0, 0, 1234), mask, &image);
        const QVector<int> black{2, 5, 7, 8, 11};
        for (int k = 1; k <= 13; ++k) {
            QCOMPARE(geometry.code_marks[k - 1],
                     box_row{(box_rect{5, 350 + 26 * (k - 1), 25, 360 + 26 * (k - 1)})});
            QCOMPARE(is_black(image, 15, 355 + 26 * (k - 1)), black.contains(k));
        }
        RecordingPaintDevice device;
        const SheetGeometryF pdf = record_pdf_header(header_values(0, 0, 0, 1234), device);
        QCOMPARE(pdf.code_marks.size(), 13);
        QCOMPARE(pdf.margin_cells.size(), 40);
        // The PDF geometry keeps one entry per cell or mark, but margin cells have no box there
        // and a mark has one only if it is black. The index therefore still tells the mark number.
        for (const box_rowf& cell : pdf.margin_cells)
            QVERIFY(cell.isEmpty());
        for (int k = 1; k <= 13; ++k)
            QCOMPARE(pdf.code_marks[k - 1].size(), black.contains(k) ? 1 : 0);
        // Mark 2 is one step of 26 below the first. Its y is a fixed 437 plus the scaled distance,
        // so 437 itself is already in PDF units.
        QVERIFY(near(pdf.code_marks[1][0], 5 * kPdfScaleX, 437 + 26 * kPdfScaleY, 25 * kPdfScaleX,
                     437 + 36 * kPdfScaleY));
    }

    // Only 1 turns the mode on, with grey 180, and 0 gives grey 100. Other values turn the mode
    // off but leave the grey of the previous drawing: 5 after 1 gives mode false with 180.
    void big_letters_state_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("big_letters");
        QTest::addColumn<bool>("mode");
        QTest::addColumn<int>("grey");
        QTest::newRow("1") << 0 << 1 << true << 180;
        QTest::newRow("0") << 1 << 0 << false << 100;
        QTest::newRow("5 after 1 keeps light") << 1 << 5 << false << 180;
        QTest::newRow("2 after 0 keeps dark") << 0 << 2 << false << 100;
    }
    void big_letters_state() {
        QFETCH(int, before);
        QFETCH(int, big_letters);
        QFETCH(bool, mode);
        QFETCH(int, grey);
        cv::Mat mask;
        // The first drawing only puts the shared state into a known condition. The second one is
        // tested, and its own mask and geometry do not matter.
        draw_image_header(header_values(1, 0, 0, 1, before), mask);
        draw_image_header(header_values(1, 0, 0, 1, big_letters), mask);
        QCOMPARE(sheet_drawing_state().big_letters_mode, mode);
        QCOMPARE(sheet_drawing_state().sheet_grey(), QColor(grey, grey, grey));
    }

    // The logo is always 50 high and its width follows the proportions: 600 x 100 becomes 300 x
    // 50, and 30 x 10 is enlarged to 150 x 50. The two narrower logos are centred on x 155, as in
    // 130 + 25 and 80 + 75, while the one 300 wide starts at 25.
    void pdf_logo_placement_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("target"); // design units
        QTest::newRow("600 x 100") << QSize(600, 100) << QRectF(25, 20, 300, 50);
        QTest::newRow("100 x 100") << QSize(100, 100) << QRectF(130, 20, 50, 50);
        QTest::newRow("30 x 10") << QSize(30, 10) << QRectF(80, 20, 150, 50);
    }
    void pdf_logo_placement() {
        QFETCH(QSize, size);
        QFETCH(QRectF, target);
        QTemporaryDir dir;
        // The header takes a file path and not an image, so the logo has to be written to disk
        // first.
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        QImage logo(size, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(path));
        RecordingPaintDevice device;
        record_pdf_header(header_values(1, 0, 0), device, path);
        const auto images = device.items_of(RecordedItem::Image);
        QCOMPARE(images.size(), 1);
        const QRectF drawn = images[0].rect;
        QVERIFY2(near(drawn.x(), target.x() * kPdfScaleX, 1e-6) &&
                     near(drawn.y(), target.y() * kPdfScaleY, 1e-6) &&
                     near(drawn.width(), target.width() * kPdfScaleX, 1e-6) &&
                     near(drawn.height(), target.height() * kPdfScaleY, 1e-6),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(drawn.width())
                                .arg(drawn.height())));
        QCOMPARE(images[0].image_size, QSizeF(size)); // the whole loaded image, not the scaled copy
    }

    void pdf_missing_logo_draws_nothing() {
        RecordingPaintDevice device;
        // The path is given but cannot be loaded, unlike the empty path that the other PDF tests
        // use.
        record_pdf_header(header_values(1, 0, 0), device, QStringLiteral("/nonexistent/logo.png"));
        QVERIFY(device.items_of(RecordedItem::Image).isEmpty());
    }
};

// The moc include has to follow the class, since the generated code needs its full declaration.
SCORVO_TEST_CLASS(TestSheetHeader)
#include "test_sheet_header.moc"
