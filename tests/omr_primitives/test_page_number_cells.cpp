#include "model/sheet_geometry.h"
#include "omr/page_number_cells.h"
#include "omr/sheet_reader_core.h"
#include "test_registry.h"

#include <QTest>

namespace {

constexpr int kInset = 1;
// A cell whose measured window (inset 1) is 10 x 10 pixels: shares of it are whole pixels.
const box_rect kCell{100, 100, 111, 111};
constexpr uchar kFreeGrey = 200;

} // namespace

class TestPageNumberCells : public QObject {
    Q_OBJECT
private slots:
    void caption_ink_is_left_out_data() {
        QTest::addColumn<int>("covered"); // of the window's 100 pixels
        QTest::addColumn<double>("luminance");
        QTest::newRow("no caption") << 0 << 200.0;
        QTest::newRow("a caption over half the cell") << 50 << 200.0;
        QTest::newRow("captions over 70 %: the rest still tells") << 70 << 200.0;
        // Above 70 % the few pixels left would decide alone: the cell is measured as it is.
        QTest::newRow("captions over 71 %: measured as it is") << 71 << 58.0;
        QTest::newRow("captions over 90 %: measured as it is") << 90 << 20.0;
    }
    // The captions' ink (black on the working copy) is left out of a cell's measure while enough of
    // the cell is free of it; the free pixels here are grey 200.
    void caption_ink_is_left_out() {
        QFETCH(int, covered);
        QFETCH(double, luminance);
        cv::Mat working(kSheetHeight, kSheetWidth, CV_8UC3, cv::Scalar::all(255));
        cv::Mat ink(kSheetHeight, kSheetWidth, CV_8UC1, cv::Scalar(0));
        const box_rows cells{box_row{kCell}};
        const box_rect window = measured_windows(cells, kInset)[0][0];
        QCOMPARE((window.x2 - window.x1) * (window.y2 - window.y1), 100);
        int painted = 0;
        for (int y = window.y1; y < window.y2; ++y)
            for (int x = window.x1; x < window.x2; ++x) {
                const bool caption = painted++ < covered;
                working.at<cv::Vec3b>(y, x) = cv::Vec3b::all(caption ? 0 : kFreeGrey);
                ink.at<uchar>(y, x) = caption ? 255 : 0;
            }
        const LuminanceTable table = measure_page_cells(cells, working, kInset, ink);
        QCOMPARE(table.size(), size_t(1));
        QVERIFY2(qAbs(table[0][0] - luminance) < 0.5,
                 qPrintable(QStringLiteral("measured %1").arg(table[0][0])));
        // Without the captions' ink every cell is measured as it is.
        QVERIFY(qAbs(measure_page_cells(cells, working, kInset, cv::Mat())[0][0] -
                     kFreeGrey * (100 - covered) / 100.0) < 0.5);
    }

    void cells_decided_data() {
        QTest::addColumn<double>("share"); // of the way from the paper to the dark reference
        QTest::addColumn<bool>("under_captions");
        QTest::addColumn<bool>("decided");
        QTest::newRow("paper") << 0.0 << false << true;
        QTest::newRow("blank, a little grey") << 0.15 << false << true;
        // Lighter than the threshold, far darker than the paper: a page mark printed light.
        QTest::newRow("a quarter of the way") << 0.25 << false << false;
        QTest::newRow("0.45 of the way") << 0.45 << false << false;
        // Where older prints cross the cell with a caption, heavier printing darkens it that far.
        QTest::newRow("0.45 of the way, under a caption") << 0.45 << true << true;
        QTest::newRow("past the threshold, 0.6 of the way") << 0.6 << false << false;
        // Captions printed three times as heavy come this far: no printed mark is this light.
        QTest::newRow("0.89 of the way, under a caption") << 0.89 << true << false;
        QTest::newRow("a printed mark, 0.975 of the way") << 0.975 << false << true;
        QTest::newRow("a printed mark, black") << 1.0 << true << true;
    }
    // A cell is read only when it is plainly blank or plainly printed; the other cells are paper.
    void cells_decided() {
        QFETCH(double, share);
        QFETCH(bool, under_captions);
        QFETCH(bool, decided);
        const double dark = 10.0;
        const double paper = 240.0;
        const double threshold = (dark + paper) / 2.0;
        const LuminanceTable cells{{paper}, {paper - share * (paper - dark)}, {dark}};
        QCOMPARE(page_cells_decided(cells, threshold, dark, {false, under_captions, false}), decided);
        // Without the captions' cells every cell is judged as a clean one.
        if (under_captions && share < 0.5)
            QVERIFY(!page_cells_decided(cells, threshold, dark));
    }

    void cells_under_captions() {
        cv::Mat ink(kSheetHeight, kSheetWidth, CV_8UC1, cv::Scalar(0));
        const box_rows cells{box_row{kCell}, box_row{box_rect{200, 100, 211, 111}}};
        ink.at<uchar>(105, 205) = 255;
        QCOMPARE(page_cells_under_captions(cells, kInset, ink), (std::vector<bool>{false, true}));
        QCOMPARE(page_cells_under_captions(cells, kInset, cv::Mat()), (std::vector<bool>{false, false}));
    }
};

SCORVO_TEST_CLASS(TestPageNumberCells)
#include "test_page_number_cells.moc"
