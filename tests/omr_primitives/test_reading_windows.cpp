#include "omr/sheet_reader_core.h"
#include "test_registry.h"

#include <QTest>
#include <opencv2/imgproc.hpp>

namespace {

// A white working copy with one printed box whose outline strokes, of the given width in pixels of
// the sheet, are centred on the box's first row and column and on the row and column just past it,
// where the sheet builders draw them.
cv::Mat box_with_outline(const box_rect& box, int outline) {
    cv::Mat image(60, 60, CV_8UC3, cv::Scalar::all(255));
    cv::rectangle(image, cv::Point(box.x1, box.y1), cv::Point(box.x2, box.y2), cv::Scalar::all(0), outline);
    return image;
}

} // namespace

class TestReadingWindows : public QObject {
    Q_OBJECT
private slots:
    void windows_lie_inside_the_outline() {
        const box_rows rows{{box_rect{10, 20, 30, 30}, box_rect{40, 20, 47, 28}}};
        const box_rows windows = measured_windows(rows);
        QCOMPARE(windows[0][0], (box_rect{13, 23, 28, 28}));
        // Too small to leave anything inside: measured whole.
        QCOMPARE(windows[0][1], rows[0][1]);
    }

    void heavy_outline_leaves_a_blank_box_blank_data() {
        QTest::addColumn<int>("outline");
        QTest::newRow("printed") << 1;
        QTest::newRow("twice as heavy, blurred to 3 pixels") << 3;
        QTest::newRow("4 pixels") << 4;
    }
    // The whole box of a heavy outline measures as dark as a light mark; its window does not.
    void heavy_outline_leaves_a_blank_box_blank() {
        QFETCH(int, outline);
        const box_rect box{10, 20, 30, 30};
        const cv::Mat image = box_with_outline(box, outline);
        const double window = measure_boxes({{box}}, image)[0][0];
        QVERIFY2(window > 250.0, qPrintable(QString::number(window)));
        if (outline >= 3)
            QVERIFY(luminance_vectors({{box}}, image)[0][0] < 160.0);
    }

    void the_outlines_weight_sets_the_inset_data() {
        QTest::addColumn<int>("outline");
        QTest::addColumn<int>("inset");
        QTest::newRow("printed") << 1 << kOutlineInset;
        QTest::newRow("twice as heavy, blurred to 3 pixels") << 3 << kHeavyOutlineInset;
        QTest::newRow("4 pixels") << 4 << kHeavyOutlineInset;
    }
    // A row of blank boxes and one mark: printed outlines keep their ink near the box's edge in the
    // measure; heavy ones are measured around.
    void the_outlines_weight_sets_the_inset() {
        QFETCH(int, outline);
        QFETCH(int, inset);
        cv::Mat image(40, 130, CV_8UC3, cv::Scalar::all(255));
        box_row row;
        for (int i = 0; i < 5; ++i) {
            const box_rect box{5 + 25 * i, 15, 25 + 25 * i, 25};
            cv::rectangle(image, cv::Point(box.x1, box.y1), cv::Point(box.x2, box.y2), cv::Scalar::all(0),
                          outline);
            row.push_back(box);
        }
        cv::rectangle(image, cv::Rect(32, 16, 17, 9), cv::Scalar(40, 40, 40), cv::FILLED);
        QCOMPARE(outline_inset({row}, image), inset);
    }

    // A mark over 70 % of the box, centred, covers the whole window.
    void a_mark_fills_its_window() {
        const box_rect box{10, 20, 30, 30};
        cv::Mat image = box_with_outline(box, 1);
        cv::rectangle(image, cv::Rect(12, 21, 17, 9), cv::Scalar(40, 40, 40), cv::FILLED);
        QVERIFY(measure_boxes({{box}}, image)[0][0] < 45.0);
    }
};

SCORVO_TEST_CLASS(TestReadingWindows)
#include "test_reading_windows.moc"
