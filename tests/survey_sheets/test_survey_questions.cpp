/*
 * Draws survey questions onto a recording paint device and checks where question texts, captions,
 * letters and box outlines land, then calls the template entry points for image and PDF output.
 * The answer rows come from a sheet drawn by kept_rows or are built by hand. The large-letter
 * setting sits in a drawing state shared by the tests, so it has to be put back after each one.
 */
#include "model/sheet_drawing_state.h"
#include "model/sheet_page.h"
#include "model/survey_questions.h"
#include "model/survey_sheet.h"
#include "recording_paint_device.h"
#include "test_registry.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

survey_texts texts_for(int questions, int subjects) {
    survey_texts texts;
    for (int q = 1; q <= questions; ++q)
        texts.questions.append("Question " + QByteArray::number(q));
    for (int s = 1; s <= subjects; ++s)
        texts.subjects.append("Subject " + QByteArray::number(s));
    return texts;
}

// The kept answer rows of a survey, as the image builder returns them.
box_rows kept_rows(int subjects, int questions, int boxes) {
    QImage image;
    cv::Mat mask = make_sheet_mask();
    SheetGeometry geometry;
    SurveySheetLayout layout;
    SurveySheetInput input;
    input.subjects = subjects;
    input.questions = unsigned(questions);
    input.boxes = boxes;
    // The two false flags leave out texts and page marks; the rows are taken from the geometry
    // that this call fills.
    draw_survey_sheet_image(image, mask, input, false, false, 0, geometry, layout);
    return geometry.answer_rows;
}

// Top of every drawn question text, by text.
QMap<QString, double> question_tops(const RecordingPaintDevice& device) {
    // Keyed by text, so the keys come out sorted and a text drawn twice would count once.
    QMap<QString, double> tops;
    for (const RecordedItem& item : device.items_of(RecordedItem::Text))
        if (item.text.startsWith("Question"))
            tops.insert(item.text, item.rect.top());
    return tops;
}

const ExamSheetTexts kSheetTexts{"ID", "Code", "Group", "Title", "Statement", "Name", "Surname", "Date"};

} // namespace

class TestSurveyQuestions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after each test function and each of its data rows. Without it, tests
    // that run after the large-letter row would draw large letters too.
    void cleanup() { sheet_drawing_state().big_letters_mode = false; }

    // The texts stand above the first row of each question of block 1, whatever the other blocks hold.
    void texts_head_each_question_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        // The pitch is a whole number of 26-pixel slots: 3, 4 or 5 of them make 78, 104 or 130.
        QTest::addColumn<int>("pitch");
        QTest::newRow("3 subjects") << 3 << 2 << 78;
        QTest::newRow("6 subjects") << 6 << 3 << 104;
        QTest::newRow("10 subjects") << 10 << 4 << 130;
        QTest::newRow("12 subjects") << 12 << 6 << 130;
    }
    void texts_head_each_question() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        QFETCH(int, pitch);
        const box_rows rows = kept_rows(subjects, questions, 3);
        RecordingPaintDevice device(795, 1124, 72);
        QPainter painter(&device);
        draw_survey_questions_image(rows, unsigned(questions), subjects, texts_for(questions, subjects),
                                    painter);
        painter.end();
        const QMap<QString, double> tops = question_tops(device);
        QCOMPARE(tops.size(), questions);
        // Text tops start 50 pixels above the first row at 276, so with six subjects the third
        // question belongs at 226 + 2 x 104 = 434, give or take a pixel.
        for (int q = 0; q < questions; ++q)
            QVERIFY2(qAbs(tops.value(QString("Question %1").arg(q + 1)) - (226 + pitch * q)) <= 1,
                     qPrintable(QString::number(tops.value(QString("Question %1").arg(q + 1)))));
        // Every kept box outlined once and lettered once.
        QCOMPARE(device.items_of(RecordedItem::Rect).size(), questions * subjects * 3);
        // C is the last of three boxes, so it counts rows: 72 for six questions with twelve
        // subjects. The caption of the last subject comes once per question.
        QCOMPARE(device.texts("C").size(), questions * subjects);
        QCOMPARE(device.texts(QString("Subject %1").arg(subjects)).size(), questions);
    }

    void letters_sit_inside_their_boxes_data() {
        QTest::addColumn<bool>("big");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("normal") << false << QPoint(8, 8);
        QTest::newRow("big letters") << true << QPoint(7, 9);
    }
    void letters_sit_inside_their_boxes() {
        QFETCH(bool, big);
        QFETCH(QPoint, offset);
        sheet_drawing_state().big_letters_mode = big;
        box_row row;
        for (int i = 0; i < 13; ++i)
            row.append(box_rect{100 + 30 * i, 300, 120 + 30 * i, 310});
        RecordingPaintDevice device(795, 1124, 72);
        QPainter painter(&device);
        draw_survey_questions_image({row}, 1, 1, survey_texts{}, painter);
        painter.end();
        const QString letters = "ABCDEFGHIJKLM";
        for (int i = 0; i < 13; ++i) {
            const auto items = device.texts(letters.mid(i, 1));
            QCOMPARE(items.size(), 1);
            // Measured from the top left corner of the box: A at (100, 300) has its baseline point
            // at (108, 308), or at (107, 309) in the bold large letters.
            QCOMPARE(items[0].baseline, QPointF(100 + 30 * i + offset.x(), 300 + offset.y()));
            QCOMPARE(items[0].font.bold(), big);
        }
        // No texts: no question text, no caption.
        QVERIFY(device.all_text().indexOf("Question") < 0);
    }

    void missing_text_leaves_only_that_question_bare() {
        const box_rows rows = kept_rows(2, 3, 3);
        // Two texts for three questions: the third loses only its heading and keeps its captions,
        // hence three captions for the first subject.
        survey_texts texts = texts_for(2, 2);
        RecordingPaintDevice device(795, 1124, 72);
        QPainter painter(&device);
        draw_survey_questions_image(rows, 3, 2, texts, painter);
        painter.end();
        QCOMPARE(question_tops(device).keys(), (QStringList{"Question 1", "Question 2"}));
        QCOMPARE(device.texts("Subject 1").size(), 3);
    }

    void entry_points_give_the_builders_geometry() {
        QImage image;
        SheetGeometry geometry;
        const survey_texts texts = texts_for(4, 3);
        // The blank and the zero in front do not change the number: the marks checked below are
        // those of 123.
        QVERIFY(create_survey_template_image_geometry(" 0123", "name", 4, 3, 5, true, false, true,
                                                      kSheetTexts, true, 0, texts, image, geometry));
        QCOMPARE(image.size(), QSize(795, 1124));
        // This is 72 dots per inch: 72 / 0.0254 = 2834.6, rounded to 2835 per metre.
        QCOMPARE(image.dotsPerMeterX(), 2835);
        QCOMPARE(geometry.answer_rows.size(), 12);
        QCOMPARE(geometry.id_rows.size(), 10);
        QVERIFY(geometry.code_rows.isEmpty());
        // Test code 123 = 1111011 in binary: the third mark from the top is white.
        QVERIFY(image.pixelColor(15, 355) == QColor(0, 0, 0));
        // The lowest bit is at the top and marks are 26 pixels apart: 355 shows bit 0, which is 1,
        // and 407 shows bit 2, the single 0 of 1111011.
        QVERIFY(image.pixelColor(15, 407) == QColor(255, 255, 255));
        // Called again with the same lists: the same contents, not twice as many.
        QVERIFY(create_survey_template_image_geometry("123", "name", 4, 3, 5, true, false, true, kSheetTexts,
                                                      true, 0, texts, image, geometry));
        QCOMPARE(geometry.answer_rows.size(), 12);
        QCOMPARE(sheet_drawing_state().sheet_field_captions[0], QString("Name"));

        QImage refused;
        // Eleven questions exceed the ten that one subject allows, yet the image still comes back
        // at page size.
        QVERIFY(!create_survey_template_image("1", "name", 11, 1, 5, false, false, false, kSheetTexts, true,
                                              0, texts, refused));
        QCOMPARE(refused.size(), QSize(795, 1124));
    }

    void pdf_entry_writes_a_page() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SheetGeometryF geometry;
        {
            // Leaving this block destroys the painter and then the writer, so the PDF is complete
            // before the buffer is read.
            QPdfWriter writer(&buffer);
            prepare_sheet_pdf_writer(writer);
            QPainter painter(&writer);
            QVERIFY(create_survey_template_pdf_geometry(painter, "42", "name", 5, 8, 4, true, true, true,
                                                        kSheetTexts, 1, QString(), texts_for(5, 8),
                                                        geometry));
        }
        QVERIFY(buffer.data().startsWith("%PDF"));
        QCOMPARE(geometry.answer_rows.size(), 40);
        QCOMPARE(geometry.margin_cells.size(), 40);
    }
};

SCORVO_TEST_CLASS(TestSurveyQuestions)
#include "test_survey_questions.moc"
