/*
 * Checks the helpers that draw an answer sheet: the blank page and its mask, rows of boxes,
 * registration marks, code and page marks, and option letters. A test lets a helper paint on a
 * white image, an all-255 mask or a recording device, then compares pixels, the box lists the
 * helper filled and the recorded shapes. Box coordinates include both ends, so a box 20 wide and
 * 10 high covers 21 x 11 pixels. PDF variants are checked through recorded items, with page
 * coordinates multiplied by kPdfScaleX and kPdfScaleY.
 */
#include "model/sheet_box_rows.h"
#include "model/sheet_code_marks.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_page.h"
#include "model/sheet_registration_marks.h"
#include "model/sheet_texts.h"
#include "recording_paint_device.h"
#include "render_checks.h"
#include "test_registry.h"

#include <QPainter>
#include <QTest>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

class TestSheetPrimitives : public QObject {
    Q_OBJECT
private slots:
    void page_image_and_mask() {
        const QImage image = make_sheet_image();
        QCOMPARE(image.size(), QSize(795, 1124));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.dotsPerMeterX(), 2835);
        QCOMPARE(image.dotsPerMeterY(), 2835);
        QCOMPARE(image.pixelColor(400, 600), QColor(255, 255, 255));
        const cv::Mat mask = make_sheet_mask();
        QCOMPARE(mask.cols, 795);
        QCOMPARE(mask.rows, 1124);
        QCOMPARE(mask.type(), CV_8UC1);
        QCOMPARE(cv::countNonZero(mask), 795 * 1124);
    }

    void int_to_bits_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("bits"); // least significant first
        QTest::newRow("5") << 5u << 13 << "1010000000000";
        QTest::newRow("0") << 0u << 13 << "0000000000000";
        QTest::newRow("8191") << 8191u << 13 << "1111111111111";
        // 8192 needs a fourteenth bit. A value too large for the count gives all ones instead of
        // its low bits, which would all be 0 here.
        QTest::newRow("8192 saturates") << 8192u << 13 << "1111111111111";
        // 1234 = 2 + 16 + 64 + 128 + 1024, so the ones stand at positions 1, 4, 6, 7 and 10,
        // counted from 0.
        QTest::newRow("1234") << 1234u << 13 << "0100101100100";
        QTest::newRow("no count") << 5u << 0 << "";
        QTest::newRow("negative count") << 5u << -3 << "";
        // More cells than a 32-bit value has bits: the cells past its end must read as 0.
        QTest::newRow("40 zero cells") << 0u << 40 << QString(40, QLatin1Char('0'));
    }
    void int_to_bits() {
        QFETCH(uint, value);
        QFETCH(int, count);
        QFETCH(QString, bits);
        // Starts with two bits already held, so appending instead of replacing would give a longer
        // text than expected, also for the counts 0 and -3.
        QVector<bool> out{true, true};
        ::int_to_bits(value, count, out);
        QString text;
        for (bool bit : out)
            text += bit ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(text, bits);
    }

    void box_row_paints_black_and_leaves_white_brush() {
        QImage image = make_sheet_image();
        QPainter painter(&image);
        painter.setBrush(Qt::NoBrush);
        box_row row{box_rect{1, 2, 3, 4}};
        // Three boxes 20 wide and 10 high with a gap of 10, so each starts 30 after the one
        // before: 5, 35, 65. The box already in the row stays in front.
        push_box_row(painter, 3, 20, 10, 10, 5, 350, row);
        QCOMPARE(painter.brush(), QBrush(QColor(255, 255, 255), Qt::SolidPattern));
        painter.end();
        const box_row expected{box_rect{1, 2, 3, 4}, box_rect{5, 350, 25, 360}, box_rect{35, 350, 55, 360},
                               box_rect{65, 350, 85, 360}};
        QCOMPARE(row, expected);
        // The outline covers x1..x2 and y1..y2, both included.
        QVERIFY(is_black(image, 5, 350) && is_black(image, 25, 360) && is_black(image, 15, 355));
        QVERIFY(!is_black(image, 26, 355) && !is_black(image, 15, 361) && !is_black(image, 30, 355));
    }

    void mask_answer_row_starts_after_the_number() {
        cv::Mat mask = make_sheet_mask();
        box_row row{box_rect{9, 9, 9, 9}};
        // The first box starts 25 to the right of the given x: 100 + 25 = 125, then 125 + 20 + 10
        // = 155. The old box is dropped, unlike in push_mask_box_row, which adds to the row.
        push_mask_answer_row(mask, 2, 20, 10, 10, 100, 250, row);
        QCOMPARE(row, (box_row{box_rect{125, 250, 145, 260}, box_rect{155, 250, 175, 260}}));
        QVERIFY(mask_has_exact_box(mask, row[0]));
        QVERIFY(mask_has_exact_box(mask, row[1]));
        QCOMPARE(mask_zeros(mask, 146, 250, 154, 260), 0);
        push_mask_answer_row(mask, 0, 20, 10, 10, 100, 250, row);
        QVERIFY(row.isEmpty());
    }

    void mask_box_row_appends() {
        cv::Mat mask = make_sheet_mask();
        box_row row;
        push_mask_box_row(mask, 1, 20, 10, 10, 5, 350, row);
        push_mask_box_row(mask, 1, 20, 10, 10, 5, 376, row);
        QCOMPARE(row, (box_row{box_rect{5, 350, 25, 360}, box_rect{5, 376, 25, 386}}));
    }

    void fills_blank_boxes() {
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        // The last box reaches y 1130, below the page's last row 1123, so filling it has to be
        // clipped.
        box_rows rows{{box_rect{100, 100, 120, 110}, box_rect{130, 100, 150, 110}},
                      {box_rect{100, 1120, 120, 1130}}};
        QPainter painter(&image);
        fill_boxes(rows, painter, 0);
        draw_mask_boxes(rows, mask, 0);
        QVERIFY(is_black(image, 100, 100) && is_black(image, 150, 110) && !is_black(image, 125, 105));
        // Two whole boxes of 21 x 11 pixels, plus rows 1120 to 1123 of the third: 462 + 84 = 546.
        QCOMPARE(mask_zeros(mask, 0, 0, 794, 1123), 2 * 21 * 11 + 21 * 4);
        fill_boxes(rows, painter, 255);
        painter.end();
        draw_mask_boxes(rows, mask, 255);
        QVERIFY(!is_black(image, 100, 100) && !is_black(image, 150, 110));
        QCOMPARE(mask_zeros(mask, 0, 0, 794, 1123), 0);
    }

    void registration_marks_on_mask() {
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        QPainter painter(&image);
        draw_registration_marks(painter, mask, mask.cols, mask.rows);
        painter.end();
        // Outlines only: on the circles, not inside them.
        const QVector<QPoint> on{{10, 0},     {0, 10},    {774, 0},    {794, 0},    {784, 10},
                                 {0, 1103},   {10, 1113}, {784, 1103}, {774, 1113}, {794, 1113},
                                 {784, 1123}, {387, 0},   {407, 20},   {397, 20},   {387, 10}};
        for (const QPoint& point : on)
            QVERIFY2(mask.at<uchar>(point.y(), point.x()) == 0, qPrintable(QString::number(point.x())));
        // The first four points are the centres of the mask circles, radius 10: around (784, 0)
        // the points (774, 0), (794, 0) and (784, 10) are on the line. A circle centred on the
        // page border is cut off by it. (397, 10) is the middle of the square from (387, 0) to
        // (407, 20).
        const QVector<QPoint> off{{0, 0}, {784, 0}, {784, 1113}, {0, 1113}, {397, 10}, {393, 500}};
        for (const QPoint& point : off)
            QCOMPARE(int(mask.at<uchar>(point.y(), point.x())), 255);
        // Nothing else on the mask.
        QCOMPARE(mask_zeros(mask, 30, 30, 764, 1090), 0);
        // The image circles are filled, their squares end short of the last column and row.
        QVERIFY(is_black(image, 10, 10) && is_black(image, 784, 10) && is_black(image, 10, 1113));
        QVERIFY(is_black(image, 784, 1113) && is_black(image, 397, 10));
        QVERIFY(!is_black(image, 794, 10) && !is_black(image, 784, 1123));
    }

    void registration_marks_on_pdf_page() {
        RecordingPaintDevice device;
        QPainter painter(&device);
        // Here the marks reach the page edges exactly: the last circle starts at 795 - 20 = 775
        // and 1124 - 20 = 1104 before scaling, and the rectangle is centred at the top, (795 - 20)
        // / 2 = 387.5.
        draw_registration_marks_pdf(painter, kPdfScaleX, kPdfScaleY, 795.0, 1124.0);
        QCOMPARE(painter.brush(), QBrush(QColor(255, 255, 255), Qt::SolidPattern));
        painter.end();
        const auto ellipses = device.items_of(RecordedItem::Ellipse);
        QCOMPARE(ellipses.size(), 4);
        const double w = 20 * kPdfScaleX;
        const double h = 20 * kPdfScaleY;
        QCOMPARE(ellipses[0].rect, QRectF(0, 0, w, h));
        QCOMPARE(ellipses[3].rect, QRectF(775 * kPdfScaleX, 1104 * kPdfScaleY, w, h));
        QVERIFY(near(ellipses[3].rect.right(), 795 * kPdfScaleX) &&
                near(ellipses[3].rect.bottom(), 1124 * kPdfScaleY));
        QCOMPARE(device.rects(), (QVector<QRectF>{QRectF(387.5 * kPdfScaleX, 0, w, h)}));
        QCOMPARE(ellipses[0].brush.color(), QColor(0, 0, 0));
    }

    void code_marks_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<int>>("black"); // 1-based marks
        QTest::newRow("1") << 1 << QVector<int>{1};
        QTest::newRow("6") << 6 << QVector<int>{2, 3};
        QTest::newRow("1234") << 1234 << QVector<int>{2, 5, 7, 8, 11};
        QTest::newRow("0") << 0 << QVector<int>{};
    }
    void code_marks() {
        QFETCH(int, code);
        QFETCH(QVector<int>, black);
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        box_rows rows{box_row{}};
        QVector<bool> bits;
        ::int_to_bits(uint32_t(code), 13, bits);
        {
            QPainter painter(&image);
            // Top comes before left here: the column starts at y 350 and x 5. Marks are 10 high
            // with a gap of 16, so they follow every 26, the thirteenth at 350 + 12 * 26 = 662.
            draw_code_marks(painter, mask, 350, 5, 13, 1, 20, 10, 10, 16, bits, rows);
        }
        QCOMPARE(rows.size(), 14); // the list already held keeps its place in front
        QVERIFY(rows[0].isEmpty());
        for (int k = 1; k <= 13; ++k) {
            const box_rect box{5, 350 + 26 * (k - 1), 25, 360 + 26 * (k - 1)};
            QCOMPARE(rows[k], box_row{box});
            // The mask gets an outline for each of the 13 marks, set or not; the code shows in the
            // image, where only set marks are black.
            QVERIFY(mask_has_exact_box(mask, box));
            QCOMPARE(is_black(image, 15, box.y1 + 5), black.contains(k));
        }
        QCOMPARE(rows[13].first(), (box_rect{5, 662, 25, 672}));

        RecordingPaintDevice device;
        box_rowsf rows_pdf;
        {
            QPainter painter(&device);
            // The top is cut to a whole number, 437, before the call, while the steps below it
            // keep the full scale.
            draw_code_marks_pdf(painter, int(350 * kPdfScaleY), 5 * kPdfScaleX, 13, 1, 20 * kPdfScaleX,
                                10 * kPdfScaleY, 10 * kPdfScaleX, 16 * kPdfScaleY, bits, rows_pdf);
        }
        QCOMPARE(rows_pdf.size(), 13);
        QCOMPARE(device.rects().size(), black.size());
        for (int k = 1; k <= 13; ++k) {
            // The PDF list keeps a row for an unset mark too, but an empty one: code 6 gives 13
            // rows with boxes only in the second and third.
            QCOMPARE(rows_pdf[k - 1].size(), black.contains(k) ? 1 : 0);
            if (black.contains(k))
                QVERIFY(near(rows_pdf[k - 1][0], 5 * kPdfScaleX, 437 + (k - 1) * 26 * kPdfScaleY,
                             25 * kPdfScaleX, 437 + (k - 1) * 26 * kPdfScaleY + 10 * kPdfScaleY));
        }
    }

    void page_marks() {
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        box_rows rows{box_row{}, box_row{}};
        QVector<bool> bits;
        ::int_to_bits(3, 13, bits);
        {
            QPainter painter(&image);
            // The value 3 sets bits 0 and 1, so the first two marks are black. They run across
            // from x 324, 30 apart, and the two rows already in the list do not stay in front,
            // unlike in draw_code_marks.
            draw_page_marks(painter, mask, 50, 324, 20, 10, 10, bits, rows);
        }
        QCOMPARE(rows.size(), 13);
        for (int k = 1; k <= 13; ++k) {
            const box_rect box{324 + 30 * (k - 1), 50, 344 + 30 * (k - 1), 60};
            QCOMPARE(rows[k - 1], box_row{box});
            QVERIFY(mask_has_exact_box(mask, box));
            QCOMPARE(is_black(image, box.x1 + 10, 55), k <= 2);
        }
    }

    void option_letters() {
        QCOMPARE(option_letter(0), QStringLiteral("A"));
        QCOMPARE(option_letter(12), QStringLiteral("M"));
        QCOMPARE(option_letter(13), QString());
        QCOMPARE(option_letter(-1), QString());
        RecordingPaintDevice device(795, 1124, 72);
        QPainter painter(&device);
        const QFont font = sheet_font(11, true);
        draw_option_letter(painter, font, 363, 258, 0);
        // Index 13 has no letter, as 0 to 12 map to A to M, so this call records no text but still
        // changes the font.
        draw_option_letter(painter, sheet_font(5), 400, 258, 13);
        QCOMPARE(painter.font().pointSize(), 5); // set even when no letter follows
        draw_option_letter_pdf(painter, font, QRectF(100, 100, 30, 20), 2);
        painter.end();
        const auto texts = device.items_of(RecordedItem::Text);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].text, QStringLiteral("A"));
        QCOMPARE(texts[0].baseline, QPointF(363, 258));
        QCOMPARE(texts[1].text, QStringLiteral("C"));
        QVERIFY(near(texts[1].rect.center().x(), 115, 2.0));
    }
};

SCORVO_TEST_CLASS(TestSheetPrimitives)
#include "test_sheet_primitives.moc"
