/*
 * Checks the exam sheet from its column arithmetic up to a finished PDF file. The sheet is drawn
 * in two ways: as an image with a pixel mask, and through a painter, mostly on a recording device
 * that keeps the texts, rectangles and ellipses drawn. Both return the geometry of their boxes,
 * which the tests compare with worked positions, the mask and the recorded items. Font offset,
 * letter mode, grey and captions live in state shared between sheets, so a value set by one test
 * can reach the next unless it is reset.
 */
#include "model/exam_answer_grid.h"
#include "model/exam_sheet_builders.h"
#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_page.h"
#include "recording_paint_device.h"
#include "render_checks.h"
#include "test_registry.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// Asks for the ID, code and group blocks and full texts, so that tests differ only in the counts
// and modes they pass. double_file ends up in correct_option, which gives every question a second
// row of boxes.
ExamSheetInput exam_input(unsigned questions, unsigned answers, bool double_file = false,
                          int big_letters = 0) {
    ExamSheetInput input;
    input.questions = questions;
    input.answers = answers;
    input.use_id = 1;
    input.use_code = 1;
    input.use_group = 1;
    input.texts = ExamSheetTexts{QStringLiteral("ID"),
                                 QStringLiteral("Code"),
                                 QStringLiteral("Group"),
                                 QStringLiteral("Physics"),
                                 QStringLiteral("Mark one box per question."),
                                 QStringLiteral("Name"),
                                 QStringLiteral("Surname"),
                                 QStringLiteral("Date")};
    input.correct_option = double_file;
    input.test_code = 77;
    input.big_letters = big_letters;
    return input;
}

struct ImageSheet {
    bool ok = false;
    QImage image;
    cv::Mat mask;
    unsigned columns = 0;
    SheetGeometry geometry;
};

// The mask has to exist before drawing; the builder marks it while it fills the other members. A
// refused grid shows as ok == false, not as a failed test, so callers can examine the rest of the
// sheet.
ImageSheet draw_image(const ExamSheetInput& input) {
    ImageSheet sheet;
    sheet.mask = make_sheet_mask();
    sheet.ok = draw_exam_sheet_image(sheet.image, sheet.mask, input, sheet.columns, sheet.geometry);
    return sheet;
}

// The painter ends when the function returns, so the caller reads a finished recording. Pass ok
// where a refused grid is expected; without it the result is dropped.
SheetGeometryF record_pdf(const ExamSheetInput& input, RecordingPaintDevice& device, bool* ok = nullptr) {
    SheetGeometryF geometry;
    QPainter painter(&device);
    const bool drawn = draw_exam_sheet_pdf(painter, input, QString(), geometry);
    if (ok)
        *ok = drawn;
    return geometry;
}

// Left edge of every answer column: first box of the column's first row, less the number's room.
QVector<int> column_lefts(const box_rows& rows) {
    QVector<int> lefts;
    // A column holds 32 list rows, on double sheets 16 questions of two rows each. A first box at
    // 355 gives the left edge 330.
    for (int i = 0; i < rows.size(); i += 32)
        lefts << rows[i].first().x1 - 25;
    return lefts;
}

} // namespace

class TestExamSheet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, also after a failed check, so a
    // font offset left behind by an early return can't reach the next test.
    void cleanup() { font_size_offset = 0; }

    void columns_that_fit_data() {
        QTest::addColumn<unsigned>("answers");
        QTest::addColumn<unsigned>("fit");
        // The pitch for n answers is 30 * n + 15, and the counts match whole pitches in a width of
        // 690 to 719: 15 * 45 = 675 fits and 16 * 45 = 720 doesn't, while 2 * 345 = 690 still does
        // for 11 answers.
        const unsigned fits[] = {15, 9, 6, 5, 4, 3, 3, 2, 2, 2, 2, 1, 1};
        for (unsigned n = 1; n <= 13; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n << fits[n - 1];
    }
    void columns_that_fit() {
        QFETCH(unsigned, answers);
        QFETCH(unsigned, fit);
        QCOMPARE(exam_columns_that_fit(answers), fit);
        QCOMPARE(exam_column_pitch(answers), 30 * answers + 15);
    }

    void answer_columns_data() {
        QTest::addColumn<unsigned>("questions");
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<unsigned>("columns");
        // Even an empty sheet counts one column. Beyond that a column takes 32 questions, or 16
        // when each has two rows, so 33 and 17 are the first to need a second.
        QTest::newRow("0") << 0u << false << 1u;
        QTest::newRow("32") << 32u << false << 1u;
        QTest::newRow("33") << 33u << false << 2u;
        QTest::newRow("64") << 64u << false << 2u;
        QTest::newRow("65") << 65u << false << 3u;
        QTest::newRow("97") << 97u << false << 4u;
        QTest::newRow("double 16") << 16u << true << 1u;
        QTest::newRow("double 17") << 17u << true << 2u;
        QTest::newRow("double 33") << 33u << true << 3u;
        QTest::newRow("double 49") << 49u << true << 4u;
    }
    void answer_columns() {
        QFETCH(unsigned, questions);
        QFETCH(bool, double_file);
        QFETCH(unsigned, columns);
        QCOMPARE(exam_answer_columns(questions, double_file), columns);
    }

    void grid_fits_data() {
        QTest::addColumn<unsigned>("questions");
        QTest::addColumn<unsigned>("answers");
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<bool>("fits");
        QTest::newRow("40 x 12") << 40u << 12u << false << false;
        QTest::newRow("64 x 11") << 64u << 11u << false << true;
        QTest::newRow("100 x 5") << 100u << 5u << false << true;
        QTest::newRow("100 x 6") << 100u << 6u << false << false;
        QTest::newRow("128 x 5") << 128u << 5u << false << true;
        // Two answers would leave room for 9 columns; the refusal comes from the limit of four
        // columns, that is 128 questions or 64 double ones.
        QTest::newRow("129 x 2") << 129u << 2u << false << false;
        QTest::newRow("double 16 x 12") << 16u << 12u << true << true;
        QTest::newRow("double 17 x 12") << 17u << 12u << true << false;
        QTest::newRow("double 32 x 12") << 32u << 12u << true << false;
        QTest::newRow("double 64 x 5") << 64u << 5u << true << true;
        QTest::newRow("double 65 x 2") << 65u << 2u << true << false;
        QTest::newRow("no questions") << 0u << 4u << false << false;
        QTest::newRow("no answers") << 5u << 0u << false << false;
        // 30 * 143165577 + 15 is 29 past 2^32, so a pitch computed in 32 bits would wrap to 29 and
        // look narrow enough. Such a count has to be refused before that product is used.
        QTest::newRow("answers past any column") << 1u << 143165577u << false << false;
    }
    void grid_fits() {
        QFETCH(unsigned, questions);
        QFETCH(unsigned, answers);
        QFETCH(bool, double_file);
        QFETCH(bool, fits);
        QCOMPARE(exam_grid_fits(questions, answers, double_file), fits);

        // The builders draw the grid exactly when it fits and say so; the rest of the sheet is there.
        const ImageSheet sheet = draw_image(exam_input(questions, answers, double_file));
        QCOMPARE(sheet.ok, fits);
        QCOMPARE(sheet.geometry.answer_rows.isEmpty(), !fits);
        if (fits)
            QCOMPARE(sheet.geometry.answer_rows.size(), int(questions * (double_file ? 2 : 1)));
        // From here on the checks hold for refused grids too, so the builder may not return before
        // the code marks, margin cells and outline are done.
        QCOMPARE(sheet.geometry.code_marks.size(), 13);
        QCOMPARE(sheet.geometry.margin_cells.size(), 40);
        QCOMPARE(int(sheet.mask.at<uchar>(0, 10)), 0); // registration outline
        RecordingPaintDevice device;
        bool ok = false;
        const SheetGeometryF pdf = record_pdf(exam_input(questions, answers, double_file), device, &ok);
        QCOMPARE(ok, fits);
        QCOMPARE(pdf.answer_rows.size(), sheet.geometry.answer_rows.size());
        QCOMPARE(device.items_of(RecordedItem::Ellipse).size(), 4);
    }

    void column_positions_data() {
        QTest::addColumn<unsigned>("questions");
        QTest::addColumn<unsigned>("answers");
        QTest::addColumn<QVector<int>>("lefts");
        // A column of n answers is 30 * n + 15 wide. One is centred on the 795 pixel page: (795 -
        // 135) / 2 = 330. Two are centred in their halves; three and four have equal gaps around
        // them: with four of 135, (795 - 540) / 5 = 51, and the next starts at 51 + 135 + 51 =
        // 237. Fractions end up on whole pixels, 97.5 as 98.
        QTest::newRow("1 column, 4 answers") << 5u << 4u << QVector<int>{330};
        QTest::newRow("1 column, 12 answers") << 5u << 12u << QVector<int>{210};
        QTest::newRow("2 columns, 5 answers") << 40u << 5u << QVector<int>{117, 513};
        QTest::newRow("2 columns, 11 answers") << 64u << 11u << QVector<int>{27, 423};
        QTest::newRow("3 columns, 4 answers") << 70u << 4u << QVector<int>{98, 330, 563};
        QTest::newRow("3 columns, 7 answers") << 96u << 7u << QVector<int>{30, 285, 540};
        QTest::newRow("4 columns, 4 answers") << 100u << 4u << QVector<int>{51, 237, 423, 609};
        QTest::newRow("4 columns, 5 answers") << 100u << 5u << QVector<int>{27, 219, 411, 603};
    }
    void column_positions() {
        QFETCH(unsigned, questions);
        QFETCH(unsigned, answers);
        QFETCH(QVector<int>, lefts);
        const ImageSheet sheet = draw_image(exam_input(questions, answers));
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.columns, unsigned(lefts.size()));
        QCOMPARE(column_lefts(sheet.geometry.answer_rows), lefts);
        for (const box_row& row : sheet.geometry.answer_rows) {
            QCOMPARE(row.size(), int(answers));
            for (int i = 0; i < row.size(); ++i) {
                QCOMPARE(row[i].x1, row[0].x1 + 30 * i);
                QCOMPARE(row[i].x2 - row[i].x1, 20);
                QCOMPARE(row[i].y2 - row[i].y1, 10);
            }
            QVERIFY(mask_has_exact_box(sheet.mask, row.last()));
        }
    }

    void five_questions_of_four() {
        const ImageSheet sheet = draw_image(exam_input(5, 4));
        const box_rows& rows = sheet.geometry.answer_rows;
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], (box_row{box_rect{355, 250, 375, 260}, box_rect{385, 250, 405, 260},
                                   box_rect{415, 250, 435, 260}, box_rect{445, 250, 465, 260}}));
        const int tops[] = {250, 276, 302, 328, 354};
        for (int j = 0; j < 5; ++j)
            QCOMPARE(rows[j][0].y1, tops[j]);
        // x2 and y2 belong to the box here, so it clears 21 x 11 pixels; the gap up to the next
        // box at 385 stays unmarked.
        QCOMPARE(mask_zeros(sheet.mask, 355, 250, 375, 260), 21 * 11);
        QCOMPARE(mask_zeros(sheet.mask, 376, 250, 384, 260), 0);

        // Numbers and letters, on both kinds of sheet.
        for (bool big : {false, true}) {
            // The layout function is called directly here, so mode and grey must be put into the
            // shared state first. The boxes have to come out the same in both modes; only the
            // letters change.
            sheet_drawing_state().big_letters_mode = big;
            sheet_drawing_state().sheet_grey() = big ? QColor(180, 180, 180) : QColor(100, 100, 100);
            RecordingPaintDevice device(795, 1124, 72);
            cv::Mat mask = make_sheet_mask();
            box_rows recorded;
            {
                QPainter painter(&device);
                // 135 is the column's width: 25 for the number, 4 * 20 for the boxes and 3 * 10
                // for the gaps between them.
                layout_answer_grid(painter, mask, 1, 135, 16, 5, 4, 20, 10, 10, 250, recorded);
            }
            QCOMPARE(recorded, rows);
            QCOMPARE(device.texts(QStringLiteral("1")).first().baseline, QPointF(330, 258));
            const RecordedItem a = device.texts(QStringLiteral("A")).first();
            QCOMPARE(a.baseline, big ? QPointF(362, 260) : QPointF(363, 258));
            QCOMPARE(a.pen.color(), big ? QColor(180, 180, 180) : QColor(100, 100, 100));
            QCOMPARE(a.font.weight(), big ? QFont::Bold : QFont::Normal);
            QCOMPARE(a.font.pointSize(), big ? 11 : 7);
            QCOMPARE(device.texts(QStringLiteral("E")).size(), 0);
        }
        // The state outlives this test, so the mode goes back to normal for later direct calls of
        // the layouts.
        sheet_drawing_state().big_letters_mode = false;
    }

    void forty_questions_of_five() {
        const ImageSheet sheet = draw_image(exam_input(40, 5));
        const box_rows& rows = sheet.geometry.answer_rows;
        QCOMPARE(rows.size(), 40);
        QCOMPARE(rows[0][0], (box_rect{142, 250, 162, 260}));
        // 250 + 31 * 26 = 1056 is the last row of a full column; row 32 starts again at the top,
        // 396 pixels further right.
        QCOMPARE(rows[31][0].y1, 1056);
        QCOMPARE(rows[31][0].y2, 1066);
        QCOMPARE(rows[32].first(), (box_rect{538, 250, 558, 260}));
        QCOMPARE(rows[32].last(), (box_rect{658, 250, 678, 260}));
        QCOMPARE(rows[39][0].y1, 432);
    }

    void hundred_questions_of_five() {
        const ImageSheet sheet = draw_image(exam_input(100, 5));
        const box_row& last = sheet.geometry.answer_rows[99];
        QCOMPARE(last.first(), (box_rect{628, 328, 648, 338}));
        QCOMPARE(last.last().x1, 748);
    }

    void double_file_rows() {
        const ImageSheet sheet = draw_image(exam_input(19, 3, true));
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.columns, 2u);
        const box_rows& rows = sheet.geometry.answer_rows;
        QCOMPARE(rows.size(), 38);
        // List rows 2 * q and 2 * q + 1 belong to question q, counted from 0. The pair lies 23
        // apart, less than the usual 26, and pairs follow every 52: question 15 starts at 250 + 15
        // * 52 = 1030. Question 16 opens the second column.
        auto top_of = [&](int list) { return rows[list][0].y1; };
        auto left_of = [&](int list) { return rows[list][0].x1 - 25; };
        QCOMPARE(left_of(0), 147);
        QCOMPARE(top_of(0), 250);
        QCOMPARE(top_of(1), 273);
        QCOMPARE(top_of(2), 302);
        QCOMPARE(top_of(3), 325);
        QCOMPARE(top_of(30), 1030);
        QCOMPARE(top_of(31), 1053);
        QCOMPARE(left_of(32), 543);
        QCOMPARE(top_of(32), 250);
        QCOMPARE(top_of(33), 273);
        QVERIFY(mask_has_exact_box(sheet.mask, rows[1][2]));

        // The second row of a question carries no number.
        RecordingPaintDevice device(795, 1124, 72);
        cv::Mat mask = make_sheet_mask();
        box_rows recorded;
        {
            QPainter painter(&device);
            layout_answer_grid_double(painter, mask, 2, 105, 16, 19, 3, 20, 10, 10, 250, recorded);
        }
        QCOMPARE(recorded, rows);
        QCOMPARE(device.texts(QStringLiteral("1")).size(), 1);
        QCOMPARE(device.texts(QStringLiteral("A")).size(), 38);
        // A number would have its baseline at the column's left edge, 8 below the box top; a blank
        // text there is allowed.
        for (const RecordedItem& item : device.items_of(RecordedItem::Text))
            if (item.baseline == QPointF(147, 273 + 8))
                QVERIFY(item.text.trimmed().isEmpty());
    }

    void grids_append_to_what_the_list_holds() {
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        // The entry put in beforehand must survive at index 0, with the two new questions after
        // it. The call with five columns adds nothing, so the list ends at three.
        box_rows rows{box_row{box_rect{1, 2, 3, 4}}};
        {
            QPainter painter(&image);
            layout_answer_grid(painter, mask, 1, 135, 16, 2, 4, 20, 10, 10, 250, rows);
            layout_answer_grid(painter, mask, 5, 135, 16, 2, 4, 20, 10, 10, 250,
                               rows); // no such column count
        }
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], box_row{(box_rect{1, 2, 3, 4})});
        QCOMPARE(rows[1][0], (box_rect{355, 250, 375, 260}));
        RecordingPaintDevice device;
        box_rowsf pdf_rows{box_rowf{}};
        {
            QPainter painter(&device);
            // With zero columns the PDF layout adds nothing either, and the entry already in the
            // list remains.
            layout_answer_grid_pdf(painter, 795.0, kPdfScaleX, kPdfScaleY, 0, 100, 10, 2, 4, 20, 10, 10, 250,
                                   pdf_rows);
        }
        QCOMPARE(pdf_rows.size(), 1);
    }

    void big_letters_keep_the_geometry() {
        const ImageSheet normal = draw_image(exam_input(40, 5, false, 0));
        const ImageSheet big = draw_image(exam_input(40, 5, false, 1));
        QCOMPARE(big.geometry.answer_rows, normal.geometry.answer_rows);
        QCOMPARE(big.geometry.id_rows, normal.geometry.id_rows);
        QCOMPARE(big.geometry.fields, normal.geometry.fields);
        QCOMPARE(cv::norm(big.mask, normal.mask, cv::NORM_INF), 0.0);
    }

    void pdf_one_column() {
        RecordingPaintDevice device;
        const SheetGeometryF geometry = record_pdf(exam_input(2, 4), device);
        QCOMPARE(geometry.answer_rows.size(), 2);
        const box_rowf& first = geometry.answer_rows[0];
        QCOMPARE(first.size(), 4);
        // The PDF uses the image positions times its two scales, about 1.2473 across and 1.2487
        // down: 355 becomes 442.80 and 250 becomes 312.17.
        QVERIFY(near(first[0], 442.8005, 312.1658, 467.7470, 324.6524, 1e-3));
        QVERIFY(near(first[1].x1 - first[0].x1, 37.4198, 1e-3));
        QVERIFY(near(geometry.answer_rows[1][0].y1, 344.6310, 1e-3));
        bool number_found = false;
        // The number's place, 330 * 1.2473 = 411.6 and 258 * 1.2487 = 322.2, is cut to whole
        // units, unlike the boxes, which keep their fractions.
        for (const RecordedItem& item : device.texts(QStringLiteral("1")))
            number_found = number_found || item.baseline == QPointF(411, 322);
        QVERIFY(number_found);
    }

    void pdf_two_columns() {
        RecordingPaintDevice device;
        const SheetGeometryF geometry = record_pdf(exam_input(40, 11), device);
        QCOMPARE(geometry.answer_rows.size(), 40);
        const double xs = kPdfScaleX;
        const double ys = kPdfScaleY;
        // Two columns of 345 leave 105 of the 795 free, a quarter of it on each side of a column:
        // 26.25 and 423.75 before scaling. The image sheet has whole pixels there, 27 and 423.
        QVERIFY(near(geometry.answer_rows[0][0].x1 - 25 * xs, 32.742, 1e-3));
        QVERIFY(near(geometry.answer_rows[32][0].x1 - 25 * xs, 528.554, 1e-3));
        QVERIFY(near(geometry.answer_rows[32][0].y1, 250 * ys, 1e-9));
        QVERIFY(near(geometry.answer_rows[31][0].y1, 250 * ys + 31 * 26 * ys, 1e-6));
        QVERIFY(near(geometry.answer_rows[32][10].x2 - geometry.answer_rows[32][0].x1, 320 * xs, 1e-6));
        // Every drawn box is where the geometry says.
        int boxes = 0;
        for (const box_rowf& row : geometry.answer_rows)
            boxes += row.size();
        QCOMPARE(boxes, 440);
        const QVector<QRectF> rects = device.rects();
        const box_rectf& probe = geometry.answer_rows[35][7];
        // Row 35 is the fourth of the second column; its eighth box is looked up among the
        // rectangles the painter really drew, with the size rebuilt from the corners.
        QVERIFY(rects.contains(QRectF(probe.x1, probe.y1, probe.x2 - probe.x1, probe.y2 - probe.y1)));
    }

    void pdf_double_file() {
        RecordingPaintDevice device;
        const SheetGeometryF geometry = record_pdf(exam_input(17, 4, true), device);
        QCOMPARE(geometry.answer_rows.size(), 34);
        const double ys = kPdfScaleY;
        QVERIFY(near(geometry.answer_rows[1][0].y1 - geometry.answer_rows[0][0].y1, 23 * ys, 1e-9));
        QVERIFY(near(geometry.answer_rows[2][0].y1 - geometry.answer_rows[0][0].y1, 52 * ys, 1e-9));
        QVERIFY(near(geometry.answer_rows[32][0].y1, 250 * ys, 1e-9));
    }

    void pdf_fonts_are_four_points_smaller() {
        for (int offset : {0, 2}) {
            font_size_offset = offset;
            RecordingPaintDevice device;
            record_pdf(exam_input(5, 4), device);
            // The builder must hand back the shared offset as it found it, or fonts would change
            // from sheet to sheet. The footer shows that the offset still counts while drawing: 8
            // points at 0, 10 at 2.
            QCOMPARE(font_size_offset, offset);
            const auto footer = device.texts(QStringLiteral("Powered by ScorVO"));
            QCOMPARE(footer.size(), 1);
            QCOMPARE(footer[0].font.pointSize(), 8 + offset);
        }
        font_size_offset = 0;
        RecordingPaintDevice device(795, 1124, 72);
        QImage image = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        unsigned columns = 0;
        SheetGeometry geometry;
        draw_exam_sheet_image(image, mask, exam_input(5, 4), columns, geometry);
        QCOMPARE(font_size_offset, 0);
    }

    void builders_set_the_field_captions() {
        ExamSheetInput input = exam_input(5, 4);
        input.texts.name_caption = QStringLiteral("Nom");
        draw_image(input);
        QCOMPARE(sheet_drawing_state().sheet_field_captions[0], QStringLiteral("Nom"));
        QCOMPARE(sheet_drawing_state().sheet_field_captions[2], QStringLiteral("Date"));
    }

    void code_text_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("plain") << QByteArray("1234") << 1234;
        // Read as decimal despite the zero; as octal it would be 83.
        QTest::newRow("leading zero") << QByteArray("0123") << 123;
        QTest::newRow("blanks and sign") << QByteArray("  +42x") << 42;
        QTest::newRow("no digits") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        // Reading stops at the first character after the number that is no digit, so the 3 isn't
        // appended.
        QTest::newRow("digits then text") << QByteArray("12ab3") << 12;
    }
    void code_text() {
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        QCOMPARE(test_code_from_text(text), code);
    }

    void entry_points() {
        const ExamSheetTexts texts = exam_input(1, 1).texts;
        QImage image;
        SheetGeometry geometry;
        // Puts a stray row in first. The entry point has to replace what the geometry holds,
        // unlike the layout functions, which append; the second call below checks the same with a
        // full geometry.
        geometry.answer_rows << box_row{box_rect{}};
        QVERIFY(create_exam_template_image_geometry("0123", "name", 40, 5, true, false, true, texts, false, 0,
                                                    true, image, geometry));
        QCOMPARE(image.size(), QSize(795, 1124));
        QCOMPARE(geometry.answer_rows.size(), 40);
        QCOMPARE(geometry.id_rows.size(), 10);
        QVERIFY(geometry.code_rows.isEmpty());
        QCOMPARE(geometry.group_rows.size(), 10);
        // 123 = 1111011 in binary: marks 1, 2, 4, 5, 6 and 7 black.
        QVERIFY(is_black(image, 15, 355) && !is_black(image, 15, 355 + 2 * 26) &&
                is_black(image, 15, 355 + 6 * 26));
        const SheetGeometry first = geometry;
        QVERIFY(create_exam_template_image_geometry("0123", "name", 40, 5, true, false, true, texts, false, 0,
                                                    true, image, geometry));
        QCOMPARE(geometry.answer_rows, first.answer_rows);
        QCOMPARE(geometry.code_marks.size(), 13);

        QVERIFY(
            !create_exam_template_image("1", "name", 40, 12, true, true, true, texts, false, 0, true, image));
        // 16 questions of two rows just fill the one column of 12 answers that fits; the 17th
        // would need a second.
        QVERIFY(
            create_exam_template_image("1", "name", 16, 12, true, true, true, texts, true, 0, true, image));
        QVERIFY(
            !create_exam_template_image("1", "name", 17, 12, true, true, true, texts, true, 0, true, image));

        RecordingPaintDevice device;
        SheetGeometryF pdf;
        {
            QPainter painter(&device);
            QVERIFY(create_exam_template_pdf_geometry(painter, "0123", "name", 40, 5, true, false, true,
                                                      texts, false, 0, true, QString(), pdf));
            QVERIFY(!create_exam_template_pdf(painter, "5", "name", 40, 12, true, true, true, texts, false, 0,
                                              true, QString()));
        }
        QCOMPARE(pdf.answer_rows.size(), 40);
        // An unset bit keeps its place as an empty row: 123 lacks the value 4, so the third of the
        // 13 entries has no box.
        QCOMPARE(pdf.code_marks[0].size(), 1);
        QCOMPARE(pdf.code_marks[2].size(), 0);
    }

    void real_pdf_file() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        {
            // Painter and writer live in this block so that the file is finished and closed before
            // it is read. The writer is prepared before the painter starts, because the first page
            // takes its size from those settings.
            QPdfWriter writer(path);
            prepare_sheet_pdf_writer(writer);
            QPainter painter(&writer);
            QVERIFY(painter.isActive());
            QCOMPARE(painter.device()->width(), 992);
            SheetGeometryF geometry;
            QVERIFY(draw_exam_sheet_pdf(painter, exam_input(40, 5), QString(), geometry));
            QVERIFY(painter.end());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // The character after the name keeps the page tree's /Type /Pages out of the count, so
        // this is the number of single pages.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
                 1);
        QVERIFY(bytes.contains("/FontFile")); // fonts are embedded
    }
};

SCORVO_TEST_CLASS(TestExamSheet)
#include "test_exam_sheet.moc"
