/*
 * Draws whole survey sheets as an image with its mask and as a PDF page, and checks that the two
 * agree with each other and with the answer-box table. The survey helper fills an input,
 * draw_image runs the image builder and returns its outputs together, and the PDF builder is
 * called directly on a recording device or an enlarged page image. Boxes are zero pixels on a
 * white mask, so counting zeros shows missing and leftover boxes alike. Further tests cover
 * refused surveys, page marks, captions, the footer, reused outputs and a skipped page.
 */
#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_header.h"
#include "model/sheet_page.h"
#include "model/sheet_texts.h"
#include "model/survey_answer_box_table.h"
#include "model/survey_captions.h"
#include "model/survey_grid.h"
#include "model/survey_sheet.h"
#include "recording_paint_device.h"
#include "test_registry.h"

#include <QPainter>
#include <QTest>
#include <QtMath>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// Question and subject texts are numbered from 1, which lets a test tell from a drawn caption
// which subject a row belongs to. All three identity blocks are on until a test switches them off.
SurveySheetInput survey(int subjects, int questions, int boxes, int big_letters = 0) {
    SurveySheetInput input;
    input.questions = unsigned(questions);
    input.subjects = subjects;
    input.boxes = boxes;
    input.use_id = 1;
    input.use_code = 1;
    input.use_group = 1;
    input.texts = {"ID", "Code", "Group", "Survey", "Mark one box per row", "Name", "Surname", "Date"};
    input.test_code = 77;
    input.big_letters = big_letters;
    for (int q = 1; q <= questions; ++q)
        input.survey.questions.append("Question " + QByteArray::number(q));
    for (int s = 1; s <= subjects; ++s)
        input.survey.subjects.append("Subject " + QByteArray::number(s));
    return input;
}

// The most boxes per subject that the survey sheet holds for this many subjects.
int widest_boxes(int subjects) {
    // The limit depends on the number of blocks, one per subject up to four, and a block is 30 b +
    // 15 wide. Four blocks of five boxes take 660 of the 795 pixels; with six boxes they would
    // take 780 and leave too little space between them.
    const int limits[] = {12, 11, 7, 5};
    return limits[qMin(subjects, 4) - 1];
}

// Holds everything one drawing call gives back, so that a refused sheet can be examined too: ok is
// the builder's result, and the rest is whatever it left in the outputs.
struct ImageSheet {
    bool ok = false;
    QImage image;
    cv::Mat mask = make_sheet_mask();
    SheetGeometry geometry;
    SurveySheetLayout layout;
};

ImageSheet draw_image(const SurveySheetInput& input, bool draw_texts = true, bool page_marks = false,
                      int page_number = 0) {
    ImageSheet sheet;
    sheet.ok = draw_survey_sheet_image(sheet.image, sheet.mask, input, draw_texts, page_marks, page_number,
                                       sheet.geometry, sheet.layout);
    return sheet;
}

// Both corners count, as they do in a box: 20 by 10 in coordinates is 21 x 11 = 231 pixels. OpenCV
// takes the row first, hence at(y, x).
int zeros(const cv::Mat& mask, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            count += mask.at<uchar>(y, x) == 0;
    return count;
}

int true_flags(const grid_row_flags& flags) {
    return int(std::count(flags.begin(), flags.end(), true));
}

// The answer area without the test-code marks at the left and the margin cells at the right.
constexpr int kAreaLeft = 30, kAreaTop = 240, kAreaRight = 769, kAreaBottom = 1069;

} // namespace

class TestSurveySheet : public QObject {
    Q_OBJECT
private slots:
    void one_subject_ten_questions() {
        const ImageSheet sheet = draw_image(survey(1, 10, 5));
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.layout.blocks, 1);
        const box_rows& rows = sheet.geometry.answer_rows;
        QCOMPARE(rows.size(), 10);
        // One block of five boxes is 165 wide and starts at 315, so with the lead of 25 the first
        // box is at 340. Question i keeps slot 1 + 3 i; the tenth is slot 28, at 276 + 702 = 978.
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(rows[i].size(), 5);
            const int y = 276 + 78 * i;
            for (int b = 0; b < 5; ++b)
                QCOMPARE(rows[i][b], (box_rect{340 + 30 * b, y, 360 + 30 * b, y + 10}));
            QVERIFY(sheet.layout.flags[1 + 3 * i]);
        }
        QCOMPARE(true_flags(sheet.layout.flags), 10);
        QCOMPARE(sheet.mask.at<uchar>(276, 340), 0);
        QCOMPARE(sheet.mask.at<uchar>(286, 360), 0);
        // Slot 2 (y 302) was laid out and erased again.
        QCOMPARE(zeros(sheet.mask, 340, 302, 360, 312), 0);
        QCOMPARE(sheet.image.pixelColor(340, 276), QColor(0, 0, 0));
        // Erased slots have to be white in the image as well, or letters and outlines would remain
        // between the kept rows.
        QCOMPARE(sheet.image.pixelColor(340, 302), QColor(255, 255, 255));
        QCOMPARE(sheet.image.size(), QSize(795, 1124));
    }

    // Every valid survey, with the widest rows the sheet allows: q x s rows of b boxes, the kept
    // boxes and nothing else on the mask's answer area, the flags and the answer-box table agree.
    void every_survey_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        for (int s = 1; s <= 12; ++s)
            for (int q = 1; q <= survey_question_capacity(s); ++q)
                QTest::addRow("s%d q%d", s, q) << s << q;
    }
    void every_survey() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        const int boxes = widest_boxes(subjects);
        const ImageSheet sheet = draw_image(survey(subjects, questions, boxes), false);
        QVERIFY(sheet.ok);
        const box_rows& rows = sheet.geometry.answer_rows;
        QCOMPARE(rows.size(), questions * subjects);
        QCOMPARE(true_flags(sheet.layout.flags), questions * subjects);
        // Exact equality catches missing boxes, overlaps and remains of erased slots at once.
        // Twelve subjects, six questions and five boxes make 360 x 231 = 83160 black pixels.
        QCOMPARE(zeros(sheet.mask, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom),
                 questions * subjects * boxes * 21 * 11);
        for (const box_row& row : rows) {
            QCOMPARE(row.size(), boxes);
            QCOMPARE(sheet.mask.at<uchar>(row.front().y1, row.front().x1), 0);
            // The last box of each row must lie inside the counted area, or the count above would
            // miss part of it.
            QVERIFY(row.back().x2 <= kAreaRight && row.back().y2 <= kAreaBottom);
            // The reading engine rebuilds the sheet without texts: the boxes are on the mask only.
            QCOMPARE(sheet.image.pixelColor(row.front().x1, row.front().y1), QColor(255, 255, 255));
        }
        // The caption drawn above each row names the subject that the reading gives the row.
        RecordingPaintDevice captions(795, 1124, 72);
        {
            QPainter painter(&captions);
            draw_subject_captions_image(rows, subjects, survey(subjects, questions, boxes).survey, painter);
        }
        // Keyed by the baseline point in whole pixels. Two captions on the same point would
        // overwrite one another, which the size check below would reveal.
        QHash<QPair<int, int>, QString> caption_at;
        for (const RecordedItem& item : captions.items_of(RecordedItem::Text))
            caption_at.insert({int(item.baseline.x()), int(item.baseline.y())}, item.text);
        QCOMPARE(caption_at.size(), rows.size());
        answer_box_table table;
        build_answer_box_table(rows, unsigned(questions), subjects, table);
        for (int i = 0; i < questions; ++i) {
            const QVector<int> order = answer_box_reading_order(table, i);
            QCOMPARE(order.size(), subjects);
            for (int j = 0; j < order.size(); ++j) {
                const box_rect& first = rows[order[j]].front();
                // A caption starts at the left edge of the row's first box, with its baseline 3
                // pixels above the box. Place j in the reading order must carry subject j + 1;
                // where no caption stands, value gives an empty string and the comparison fails.
                QCOMPARE(caption_at.value({first.x1, first.y1 - 3}), QString("Subject %1").arg(j + 1));
            }
        }

        // The PDF page keeps the same rows at the same places, scaled.
        RecordingPaintDevice device;
        QPainter painter(&device);
        grid_row_flags flags = make_grid_row_flags();
        SheetGeometryF geometry;
        QVERIFY(
            draw_survey_sheet_pdf(painter, survey(subjects, questions, boxes), QString(), flags, geometry));
        QCOMPARE(flags, sheet.layout.flags);
        QCOMPARE(geometry.answer_rows.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(geometry.answer_rows[r].size(), boxes);
            QVERIFY(qAbs(geometry.answer_rows[r].front().y1 - rows[r].front().y1 * kPdfScaleY) < 1e-6);
            // Heights scale exactly, but the image has block edges in whole pixels and the PDF
            // does not: 147 against 146.25 for two blocks of three boxes, before scaling. So x
            // gets some room.
            QVERIFY(qAbs(geometry.answer_rows[r].front().x1 - rows[r].front().x1 * kPdfScaleX) < 3);
        }
    }

    void texts_draw_the_kept_boxes() {
        const ImageSheet sheet = draw_image(survey(6, 7, 5));
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.geometry.answer_rows.size(), 42);
        for (const box_row& row : sheet.geometry.answer_rows)
            for (const box_rect& box : row) {
                QCOMPARE(sheet.image.pixelColor(box.x1, box.y1), QColor(0, 0, 0));
                QCOMPARE(sheet.image.pixelColor(box.x2, box.y2), QColor(0, 0, 0));
            }
    }

    void grids_that_do_not_fit_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("boxes");
        // The blocks alone would still go into 795 pixels, with 4 x 195 = 780, 2 x 375 = 750 and 3
        // x 255 = 765; what is missing is enough space around them.
        QTest::newRow("4 subjects, 6 boxes") << 4 << 6;
        QTest::newRow("2 subjects, 12 boxes") << 2 << 12;
        QTest::newRow("3 subjects, 8 boxes") << 3 << 8;
        // The width 30 b + 15 is 4294967325 here, 29 more than 2 to the power of 32. Cut to 32
        // bits it would look like a very narrow row, and the survey must be refused all the same.
        QTest::newRow("1 subject, boxes past any row") << 1 << 143165577;
    }
    void grids_that_do_not_fit() {
        QFETCH(int, subjects);
        QFETCH(int, boxes);
        QVERIFY(!survey_grid_fits(survey_block_count(subjects), boxes));
        const ImageSheet sheet = draw_image(survey(subjects, 2, boxes));
        QVERIFY(!sheet.ok);
        QVERIFY(sheet.geometry.answer_rows.isEmpty());
        // A refused sheet comes back with all flags cleared, unlike survey_cell_layout, which
        // leaves them set when it refuses. Whoever reads the flags of the sheet then finds no
        // rows.
        QCOMPARE(true_flags(sheet.layout.flags), 0);
        QCOMPARE(zeros(sheet.mask, kAreaLeft, kAreaTop, kAreaRight, kAreaBottom), 0);
        // The rest of the sheet is there.
        QCOMPARE(sheet.geometry.code_marks.size(), 13);

        RecordingPaintDevice device;
        QPainter painter(&device);
        grid_row_flags flags = make_grid_row_flags();
        SheetGeometryF geometry;
        QVERIFY(!draw_survey_sheet_pdf(painter, survey(subjects, 2, boxes), QString(), flags, geometry));
        QVERIFY(geometry.answer_rows.isEmpty());
        QCOMPARE(true_flags(flags), 0);
        QCOMPARE(geometry.code_marks.size(), 13);
    }

    void surveys_beyond_the_layout_are_refused_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        QTest::newRow("1 subject, 11 questions") << 1 << 11;
        QTest::newRow("8 subjects, 8 questions") << 8 << 8;
        QTest::newRow("9 subjects, 7 questions") << 9 << 7;
        QTest::newRow("no questions") << 2 << 0;
        QTest::newRow("13 subjects") << 13 << 1;
    }
    void surveys_beyond_the_layout_are_refused() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        // Two boxes make narrow rows, so it is the number of questions or subjects that brings the
        // refusal.
        ImageSheet sheet = draw_image(survey(subjects, questions, 2));
        QVERIFY(!sheet.ok);
        QVERIFY(sheet.geometry.answer_rows.isEmpty());
        QCOMPARE(sheet.layout.flags.size(), kSurveyGridSlots);
        QCOMPARE(true_flags(sheet.layout.flags), 0);

        RecordingPaintDevice device;
        QPainter painter(&device);
        grid_row_flags flags = make_grid_row_flags();
        SheetGeometryF geometry;
        QVERIFY(!draw_survey_sheet_pdf(painter, survey(subjects, questions, 2), QString(), flags, geometry));
        QVERIFY(geometry.answer_rows.isEmpty());
        QCOMPARE(true_flags(flags), 0);
    }

    void page_marks_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QVector<int>>("black");
        QTest::newRow("0") << 0 << QVector<int>{};
        // The page number is written in binary with the lowest bit at the left: 3 is 11 in binary
        // and fills cells 0 and 1.
        QTest::newRow("3") << 3 << QVector<int>{0, 1};
    }
    void page_marks() {
        QFETCH(int, page);
        QFETCH(QVector<int>, black);
        const ImageSheet sheet = draw_image(survey(2, 3, 4), false, true, page);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.layout.page_marks.size(), 13);
        for (int k = 0; k < 13; ++k) {
            const box_rect box{324 + 30 * k, 50, 344 + 30 * k, 60};
            QCOMPARE(sheet.layout.page_marks[k], box_row{box});
            // The mask has all thirteen cells whatever the page number; only the image shows which
            // bits are set. The image is sampled in the middle of a cell, and comparing with
            // contains checks filled and empty cells alike.
            QCOMPARE(zeros(sheet.mask, box.x1, box.y1, box.x2, box.y2), 21 * 11);
            QCOMPARE(sheet.image.pixelColor(box.x1 + 10, box.y1 + 5) == QColor(0, 0, 0), black.contains(k));
        }
    }

    // The captions of the identity blocks lie on the row of page-number cells: whatever blocks,
    // captions and letter size a survey has, no ink of the header is left in a cell, on the image
    // (with or without page marks) and on paper.
    void page_number_cells_stay_blank_data() {
        QTest::addColumn<int>("blocks"); // bit 0 ID, bit 1 code, bit 2 group
        QTest::addColumn<int>("big_letters");
        for (int blocks = 0; blocks < 8; ++blocks)
            for (int big = 0; big < 2; ++big)
                QTest::addRow("blocks %d, big letters %d", blocks, big) << blocks << big;
    }
    void page_number_cells_stay_blank() {
        QFETCH(int, blocks);
        QFETCH(int, big_letters);
        SurveySheetInput input = survey(3, 4, 5, big_letters);
        // Each bit turns one block on: 5 is 101 in binary, so ID and group are present and code is
        // not.
        input.use_id = blocks & 1;
        input.use_code = (blocks >> 1) & 1;
        input.use_group = (blocks >> 2) & 1;
        // A caption this long would run over several cells if it were drawn on their row.
        input.texts.id_caption = "Student identity number of the person who answers";
        input.texts.code_caption = "CODE OF VERSION";
        input.texts.group_caption = "GROUP OF CLASS";
        // The same 21 x 11 pixels as the boxes in page_marks, since QRect takes width and height
        // and not the far corner.
        const auto cell = [](int k) { return QRect(324 + 30 * k, 50, 21, 11); };
        const auto blank = [](const QImage& image, const QRect& area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixelColor(x, y) != QColor(Qt::white))
                        return false;
            return true;
        };

        // Page 0 sets no bit, so even with page marks on the cells must stay white, and anything
        // darker comes from the header.
        for (const bool marks : {false, true}) {
            const ImageSheet sheet = draw_image(input, true, marks, 0);
            QVERIFY(sheet.ok);
            for (int k = 0; k < 13; ++k)
                QVERIFY2(blank(sheet.image, cell(k)), qPrintable(QString("image cell %1").arg(k)));
        }

        // The paper page at twice its PDF resolution; edges of a cell may be partly painted by
        // anti-aliasing, so one pixel inside them is looked at.
        const double scale = 2.0;
        QImage page(qRound(795 * kPdfScaleX * scale), qRound(1124 * kPdfScaleY * scale),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            grid_row_flags flags = make_grid_row_flags();
            SheetGeometryF geometry;
            QVERIFY(draw_survey_sheet_pdf(painter, input, QString(), flags, geometry));
        }
        for (int k = 0; k < 13; ++k) {
            const QRect c = cell(k);
            // Rounding inwards keeps only pixels wholly inside the scaled cell. c.right() + 1 is
            // the outer edge of the cell, so 1 of the 2 subtracted there gives the last whole
            // pixel and the other steps inside the border, as the 1 added at the left and top
            // does.
            const QRect on_page(
                QPoint(qCeil(c.left() * kPdfScaleX * scale) + 1, qCeil(c.top() * kPdfScaleY * scale) + 1),
                QPoint(qFloor((c.right() + 1) * kPdfScaleX * scale) - 2,
                       qFloor((c.bottom() + 1) * kPdfScaleY * scale) - 2));
            QVERIFY2(blank(page, on_page), qPrintable(QString("paper cell %1").arg(k)));
        }
    }

    // The identity captions print whole under their blocks, between the frames and the first
    // question, on the image and on paper; an exam keeps them above its blocks.
    void identity_captions_print_whole_under_their_blocks_data() {
        QTest::addColumn<int>("blocks"); // bit 0 ID, bit 1 code, bit 2 group
        QTest::addColumn<int>("big_letters");
        for (int blocks = 1; blocks < 8; ++blocks)
            for (int big = 0; big < 2; ++big)
                QTest::addRow("blocks %d, big letters %d", blocks, big) << blocks << big;
    }
    void identity_captions_print_whole_under_their_blocks() {
        QFETCH(int, blocks);
        QFETCH(int, big_letters);
        SurveySheetInput input = survey(3, 4, 5, big_letters);
        input.use_id = blocks & 1;
        input.use_code = (blocks >> 1) & 1;
        input.use_group = (blocks >> 2) & 1;
        input.texts.id_caption = "Student ID";
        input.texts.code_caption = "Code";
        input.texts.group_caption = "Group";
        const ImageSheet sheet = draw_image(input, true, true, 0);
        QVERIFY(sheet.ok);

        // The captions alone, drawn where the sheet puts them.
        QImage captions = make_sheet_image();
        {
            // A reference with the captions only, without frames, cells or questions; each of its
            // dark pixels is then looked up on the sheet.
            QPainter painter(&captions);
            const int size = sheet_font_sizes[kFontBlockCaption];
            const QColor black(0, 0, 0);
            if (input.use_id)
                draw_header_text(painter, "Student ID", 323, kCaptionBelowTop, 613, kCaptionBelowBottom, size,
                                 black, false);
            if (input.use_code)
                draw_header_text(painter, "Code", 593, kCaptionBelowTop, 679, kCaptionBelowBottom, size,
                                 black, false);
            if (input.use_group)
                draw_header_text(painter, "Group", 659, kCaptionBelowTop, 737, kCaptionBelowBottom, size,
                                 black, false);
        }
        int ink = 0;
        int top = kSheetHeight;
        int bottom = 0;
        for (int y = 0; y < kSheetHeight; ++y)
            for (int x = 0; x < kSheetWidth; ++x) {
                if (qGray(captions.pixel(x, y)) >= 128)
                    continue;
                ++ink;
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                // The comparison goes one way: all ink of the reference must be on the sheet,
                // while the sheet may hold more.
                QVERIFY2(qGray(sheet.image.pixel(x, y)) < 128,
                         qPrintable(QString("caption cut at %1, %2").arg(x).arg(y)));
            }
        // Needed because an empty reference would pass everything else: no pixel would be
        // compared, and top = kSheetHeight with bottom = 0 would satisfy the band check below.
        QVERIFY(ink > 20);
        // Below the frames (their last row 212), above the first question's text.
        const int first_row = sheet.geometry.answer_rows.front().front().y1;
        // The first row is at 276, so the captions have the pixel rows 213 to 225; at 226 the
        // question text begins.
        QVERIFY2(top > 212 && bottom < first_row - 50, qPrintable(QString("%1 to %2").arg(top).arg(bottom)));

        // On paper the same band holds the captions' ink.
        const double scale = 2.0;
        QImage page(qRound(795 * kPdfScaleX * scale), qRound(1124 * kPdfScaleY * scale),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.scale(scale, scale);
            grid_row_flags flags = make_grid_row_flags();
            SheetGeometryF geometry;
            QVERIFY(draw_survey_sheet_pdf(painter, input, QString(), flags, geometry));
        }
        int paper_ink = 0;
        // The scaled band from row 213 to the question text, across the blocks from 323 to 737.
        // Only the amount of ink is checked here, not its shape.
        for (int y = qCeil(213 * kPdfScaleY * scale); y < qFloor((first_row - 50) * kPdfScaleY * scale); ++y)
            for (int x = qCeil(323 * kPdfScaleX * scale); x < qFloor(737 * kPdfScaleX * scale); ++x)
                paper_ink += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(paper_ink > 40, qPrintable(QString::number(paper_ink)));
    }

    void reused_outputs_hold_only_the_last_sheet() {
        ImageSheet sheet = draw_image(survey(4, 10, 5));
        QCOMPARE(true_flags(sheet.layout.flags), 40);
        // The second sheet is drawn into the outputs of the first, which held 40 rows. If rows
        // were added instead of replaced there would be 42, and flags left over from before would
        // raise the count of two.
        QVERIFY(draw_survey_sheet_image(sheet.image, sheet.mask, survey(1, 2, 3), false, false, 0,
                                        sheet.geometry, sheet.layout));
        QCOMPARE(true_flags(sheet.layout.flags), 2);
        QCOMPARE(sheet.geometry.answer_rows.size(), 2);
        QCOMPARE(sheet.layout.blocks, 1);
    }

    void big_letters_keep_the_geometry() {
        const ImageSheet normal = draw_image(survey(5, 4, 5, 0));
        const ImageSheet big = draw_image(survey(5, 4, 5, 1));
        QVERIFY(normal.ok && big.ok);
        QCOMPARE(big.geometry.answer_rows, normal.geometry.answer_rows);
        QCOMPARE(big.layout.flags, normal.layout.flags);
        QVERIFY(big.geometry.fields == normal.geometry.fields);
        // The OpenCV comparison gives 255 where the masks differ, so a zero count means they are
        // equal pixel by pixel. The images, on the other hand, must differ, or the setting had no
        // effect.
        QCOMPARE(cv::countNonZero(big.mask != normal.mask), 0);
        QVERIFY(big.image != normal.image);
    }

    // The grid's slots below a block's 32nd would fall on the footer line; they leave it alone.
    void footer_stays_whole_data() {
        QTest::addColumn<int>("subjects");
        // Four blocks use up the 128 slots with 32 each. With fewer, the last block takes the
        // rest: for one block, slot 32 lies at 250 + 832 = 1082, inside the band compared below.
        QTest::newRow("1 block") << 1;
        QTest::newRow("2 blocks") << 2;
        QTest::newRow("3 blocks") << 3;
    }
    void footer_stays_whole() {
        QFETCH(int, subjects);
        const SurveySheetInput values = survey(subjects, 2, 5);
        const ImageSheet sheet = draw_image(values);
        QVERIFY(sheet.ok);
        QImage header_only = make_sheet_image();
        cv::Mat mask = make_sheet_mask();
        SheetGeometry geometry;
        {
            QPainter painter(&header_only);
            painter.setPen(QPen(QColor(0, 0, 0)));
            // Repeats the values that the survey helper sets, so that the footer is compared under
            // the same header; a change there has to be made here too.
            SheetHeaderValues header;
            header.use_id = header.use_code = header.use_group = 1;
            header.id_caption = "ID";
            header.code_caption = "Code";
            header.group_caption = "Group";
            header.title = "Survey";
            header.statement = "Mark one box per row";
            header.test_code = 77;
            draw_exam_header_image(painter, mask, 20, 10, 10, 16, header, geometry);
        }
        const QRect band(30, 1070, 735, 50);
        QCOMPARE(sheet.image.copy(band), header_only.copy(band));
        QCOMPARE(zeros(sheet.mask, 30, 1070, 769, 1119), 0);
    }

    void skipped_page_gives_a_blank_mask() {
        SurveySheetInput values = survey(2, 2, 3);
        QImage image(10, 10, QImage::Format_RGB32);
        // Filled with 7 so that the 255 found afterwards must have been written by the call. The
        // image keeps its odd 10 x 10 size, which shows that no page was drawn in its place.
        cv::Mat mask(kSheetHeight, kSheetWidth, CV_8UC1, cv::Scalar(7));
        SheetGeometry geometry;
        SurveySheetLayout layout;
        draw_survey_sheet_image(image, mask, values, true, false, 0, geometry, layout, true);
        QCOMPARE(image.size(), QSize(10, 10));
        QCOMPARE(cv::countNonZero(mask != 255), 0);
    }

    void pdf_sheet_matches_the_image_layout() {
        const SurveySheetInput values = survey(2, 3, 4);
        RecordingPaintDevice device;
        QPainter painter(&device);
        grid_row_flags flags = make_grid_row_flags();
        SheetGeometryF geometry;
        // This offset is global and must be the same after drawing, or the sheet would change the
        // font sizes of whatever uses it next.
        const int offset = font_size_offset;
        QVERIFY(draw_survey_sheet_pdf(painter, values, QString(), flags, geometry));
        painter.end();
        QCOMPARE(font_size_offset, offset);
        QCOMPARE(true_flags(flags), 6);
        const ImageSheet image = draw_image(values);
        QCOMPARE(flags, image.layout.flags);
        const box_rowsf& rows = geometry.answer_rows;
        QCOMPARE(rows.size(), 6);
        const double width = 795 * kPdfScaleX;
        // Four boxes, three gaps and the lead of 25: 80 + 30 + 25 = 135 in image pixels, the 30 b
        // + 15 of the grid, here scaled to the PDF.
        const double row_width = 4 * 20 * kPdfScaleX + 3 * 10 * kPdfScaleX + 25 * kPdfScaleX;
        // Blocks centred at a quarter and three quarters of the page width.
        QCOMPARE(rows[0].front().x1, width / 4 - row_width / 2 + 25 * kPdfScaleX);
        // Block 1 holds rows 0 to 2, one per question, so row 3 is the first of block 2.
        QCOMPARE(rows[3].front().x1, 3 * width / 4 - row_width / 2 + 25 * kPdfScaleX);
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(rows[r].size(), 4);
            const box_rect& pixel = image.geometry.answer_rows[r].front();
            QVERIFY(qAbs(rows[r].front().y1 - pixel.y1 * kPdfScaleY) < 1e-6);
        }
        // A question is headed once although its rows stand in two blocks, while the subject
        // captions repeat with each question.
        for (int q = 1; q <= 3; ++q)
            QCOMPARE(device.texts(QString("Question %1").arg(q)).size(), 1);
        QCOMPARE(device.texts("Subject 1").size(), 3);
        QCOMPARE(device.texts("Subject 2").size(), 3);
        // Every drawn grid row (32 per block) is lettered, blanked, and the kept rows lettered again.
        QCOMPARE(device.texts("A").size(), 64 + 6);
    }
};

SCORVO_TEST_CLASS(TestSurveySheet)
#include "test_survey_sheet.moc"
