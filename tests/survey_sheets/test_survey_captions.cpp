/*
 * Checks the captions that name a subject above the answer boxes of a survey: which subjects each
 * block lists, whether a row's caption agrees with the order in which its answers are read, and
 * where and in what style the texts are painted. The painting tests draw on a recording device and
 * compare the text items it kept, after the painter has ended.
 */
#include "model/global_settings.h"
#include "model/survey_answer_box_table.h"
#include "model/survey_captions.h"
#include "model/survey_cell_layout.h"
#include "recording_paint_device.h"
#include "test_registry.h"

#include <QPainter>
#include <QTest>

using scorvo_test::RecordedItem;
using scorvo_test::RecordingPaintDevice;

namespace {

// Left edges of the kept rows of a survey: block by block, q groups of r(c) rows each.
QVector<int> kept_row_edges(int subjects, int questions) {
    // All rows of block c get the left edge 100 * c, so the edge alone tells the block. A block
    // with 2 rows per question and 3 questions adds 6 equal edges.
    QVector<int> edges;
    for (int c = 1; c <= survey_block_count(subjects); ++c)
        for (int i = 0; i < questions * survey_rows_per_question(subjects, c); ++i)
            edges.append(100 * c);
    return edges;
}

// Subject s is stored at index s - 1 and reads "Subject s", so a recorded text shows which subject
// was drawn.
survey_texts subject_texts(int subjects) {
    survey_texts texts;
    for (int s = 1; s <= subjects; ++s)
        texts.subjects.append(QByteArray("Subject ") + QByteArray::number(s));
    return texts;
}

} // namespace

class TestSurveyCaptions : public QObject {
    Q_OBJECT
private slots:
    // Each list holds one entry per block. Subjects run across the blocks, so with 9 the fifth is
    // back in block 1 and the ninth again. The last ones do not always start at block 1: with 6,
    // subjects 5 and 6 go to blocks 2 and 3, and with 10 so do 9 and 10. A single subject is
    // repeated in all four blocks, and 0 and 13 lie outside the range and give nothing.
    void cells_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<QVector<QVector<int>>>("cells");
        using C = QVector<QVector<int>>;
        QTest::newRow("1") << 1 << C{{1}, {1}, {1}, {1}};
        QTest::newRow("2") << 2 << C{{1}, {2}, {}, {}};
        QTest::newRow("5") << 5 << C{{1, 5}, {2}, {3}, {4}};
        QTest::newRow("6") << 6 << C{{1}, {2, 5}, {3, 6}, {4}};
        QTest::newRow("9") << 9 << C{{1, 5, 9}, {2, 6}, {3, 7}, {4, 8}};
        QTest::newRow("10") << 10 << C{{1, 5}, {2, 6, 9}, {3, 7, 10}, {4, 8}};
        QTest::newRow("11") << 11 << C{{1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {4, 8}};
        QTest::newRow("12") << 12 << C{{1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {4, 8, 12}};
        QTest::newRow("0") << 0 << C{{}, {}, {}, {}};
        QTest::newRow("13") << 13 << C{{}, {}, {}, {}};
    }
    void cells() {
        QFETCH(int, subjects);
        QFETCH(QVector<QVector<int>>, cells);
        // Blocks count from 1 and the expected lists from 0. A fifth block must be empty for every
        // number of subjects.
        for (int block = 1; block <= 4; ++block)
            QCOMPARE(caption_subjects(subjects, block), cells[block - 1]);
        QVERIFY(caption_subjects(subjects, 5).isEmpty());
    }

    // The caption above every row names the subject to which the reading gives that row.
    void captions_follow_the_reading_order_data() {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("questions");
        // Covers every number of subjects from 1 to 12 with every number of questions up to its
        // capacity.
        for (int s = 1; s <= 12; ++s)
            for (int q = 1; q <= survey_question_capacity(s); ++q)
                QTest::addRow("s%d q%d", s, q) << s << q;
    }
    void captions_follow_the_reading_order() {
        QFETCH(int, subjects);
        QFETCH(int, questions);
        const QVector<int> edges = kept_row_edges(subjects, questions);
        const QVector<SubjectCaption> captions = subject_captions(edges, subjects);
        QCOMPARE(captions.size(), edges.size());
        QVector<int> subject_of_row(edges.size(), 0);
        for (const SubjectCaption& caption : captions) {
            // A 0 means that the row has no caption yet, so a second caption for the same row
            // fails here. As there are as many captions as rows, each row then has exactly one.
            QCOMPARE(subject_of_row[caption.row], 0);
            subject_of_row[caption.row] = caption.subject;
        }
        answer_box_table table;
        // The second route to the same answer: the table is built from the same edges, and its
        // order for question i gives one row per subject. The row at position j must carry the
        // caption of subject j + 1.
        build_answer_box_table_from_edges(edges, unsigned(questions), subjects, table);
        for (int i = 0; i < questions; ++i) {
            const QVector<int> order = answer_box_reading_order(table, i);
            QCOMPARE(order.size(), subjects);
            for (int j = 0; j < order.size(); ++j)
                QCOMPARE(subject_of_row[order[j]], j + 1);
        }
    }

    void image_caption_sits_three_pixels_above_the_row() {
        RecordingPaintDevice device;
        QPainter painter(&device);
        // One row per subject, with tops at 300, so the baselines are expected at 297 and start at
        // the boxes' left edges.
        box_rows rows{{box_rect{100, 300, 120, 310}}, {box_rect{200, 300, 220, 310}}};
        draw_subject_captions_image(rows, 2, subject_texts(2), painter);
        painter.end();
        const auto texts = device.items_of(RecordedItem::Text);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].text, QString("Subject 1"));
        QCOMPARE(texts[0].baseline, QPointF(100, 297));
        QCOMPARE(texts[1].text, QString("Subject 2"));
        QCOMPARE(texts[0].pen.color(), QColor(180, 180, 180));
        // The offset is a setting of the program, so the expected size follows it instead of being
        // fixed at 8.
        QCOMPARE(texts[0].font.pointSize(), 8 + font_size_offset);
    }

    void pdf_caption_lands_on_whole_units() {
        RecordingPaintDevice device;
        QPainter painter(&device);
        // The fraction in 100.9 shows how the position is made whole: 100 is expected, so it is
        // cut off, where rounding would give 101.
        box_rowsf rows{{box_rectf{100.9, 300.0, 120.0, 310.0}}};
        draw_subject_captions_pdf(rows, 1.2486631016042782, 1, subject_texts(1), painter);
        painter.end();
        const auto texts = device.items_of(RecordedItem::Text);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].baseline, QPointF(100, 296));
        QCOMPARE(texts[0].font.pointSize(), 10 + font_size_offset);
    }

    void missing_subject_texts_draw_only_what_exists() {
        RecordingPaintDevice device;
        QPainter painter(&device);
        box_rows rows{{box_rect{100, 300, 120, 310}}, {box_rect{200, 300, 220, 310}}};
        // Two rows ask for two subjects but only one text exists, so the second caption has to be
        // left out without reading past the list.
        survey_texts texts = subject_texts(1);
        // The text has 45 characters, so a length of 46 takes in the literal's closing null byte.
        // The drawn text must come out without it, and not shortened to the width of the box.
        texts.subjects[0] = QByteArray("Long subject text that runs on past the boxes", 46);
        draw_subject_captions_image(rows, 2, texts, painter);
        // Without rows nothing is drawn, so the count below stays at the one item of the call
        // before.
        draw_subject_captions_image({}, 2, texts, painter);
        painter.end();
        const auto items = device.items_of(RecordedItem::Text);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].text, QString("Long subject text that runs on past the boxes"));
    }
};

// The class is declared in a source file, so its moc output is included at the end, after the
// declaration it needs.
SCORVO_TEST_CLASS(TestSurveyCaptions)
#include "test_survey_captions.moc"
