/*
 * Checks the typed image and matrix classes that sit on top of cv::Mat: their element order,
 * filling, copying, moving and type checks. The classes address elements as (x, y) while cv::Mat
 * uses (row, column), so most tests write through one view and read through the other. Ownership
 * is told apart by changing the source or comparing data pointers afterwards. The validators test
 * feeds unsuitable matrices to constructors and assignments and compares the error texts.
 */
#include "omr/image_classes.h"
#include "squares/region_labelling.h"
#include "test_registry.h"

#include <QTest>

#include <opencv2/imgproc.hpp>

class TestImageClasses : public QObject {
    Q_OBJECT
private slots:
    void new_mask_is_clear_with_columns_first() {
        // The arguments are width then height, the reverse of cv::Mat's own constructor, so (3, 5)
        // gives 5 rows of 3 columns.
        ImageMask mask(3, 5);
        QCOMPARE(mask.x_size(), 3);
        QCOMPARE(mask.y_size(), 5);
        QCOMPARE(mask.rows, 5);
        QCOMPARE(mask.cols, 3);
        QCOMPARE(mask.type(), CV_8UC1);
        QCOMPARE(cv::countNonZero(mask), 0);
    }

    void mask_pixel_is_matrix_element() {
        ImageMask mask(7, 4);
        // x 5, y 2 is row 2, column 5. The mask is not square, so swapped indices would address a
        // different element.
        mask(5, 2) = 255;
        QCOMPARE(mask.at<uint8_t>(2, 5), uint8_t(255));
        QCOMPARE(cv::countNonZero(mask), 1);
        mask.at<uint8_t>(3, 6) = 77;
        QCOMPARE(mask(6, 3), uint8_t(77));
    }

    void drawn_line_is_seen_through_the_mask() {
        ImageMask mask(40, 30);
        cv::line(mask, cv::Point(2, 3), cv::Point(30, 20), cv::Scalar(255));
        // The iterator walks the same 8-connected pixels that cv::line sets by default. The equal
        // count at the end shows that nothing else was drawn.
        cv::LineIterator it(mask, cv::Point(2, 3), cv::Point(30, 20));
        for (int i = 0; i < it.count; ++i, ++it)
            QCOMPARE(mask(it.pos().x, it.pos().y), uint8_t(255));
        QCOMPARE(cv::countNonZero(mask), it.count);
    }

    void mask_is_labelled_as_a_matrix() {
        ImageMask mask(20, 20);
        cv::rectangle(mask, cv::Rect(4, 5, 6, 3), cv::Scalar(255), cv::FILLED);
        std::vector<int32_t> labels;
        RegionList regions;
        detect_CCs(mask, labels, regions, 8);
        QCOMPARE(regions.size(), size_t(1));
        // The filled rectangle is 6 by 3 pixels and touches nothing else, which makes one region
        // of 18.
        QCOMPARE(regions[0].size(), size_t(18));
    }

    void fills_and_resets() {
        ImageMask mask(4, 2);
        mask.fill(true);
        QCOMPARE(cv::countNonZero(mask), 8);
        // Without arguments the pixels are cleared and the size is kept; with arguments, as below,
        // the mask takes the new width and height.
        mask.reset();
        QCOMPARE(cv::countNonZero(mask), 0);
        QCOMPARE(mask.x_size(), 4);
        mask.reset(9, 6);
        QCOMPARE(mask.size(), cv::Size(9, 6));

        ImageRGB rgb(2, 3);
        rgb.fill(ColorRGB(10, 20, 30));
        // The colour is given as red, green, blue but stored in OpenCV's blue, green, red order.
        QCOMPARE(rgb.at<cv::Vec3b>(2, 1), cv::Vec3b(30, 20, 10));
        // The third index is the stored channel, so channel 2 at x 1, y 2 is red, the 10 of the
        // fill colour.
        QCOMPARE(rgb(1, 2, 2), uint8_t(10));
        // The cast picks the fill with a single byte, which goes into all three channels.
        rgb.fill(uint8_t(7));
        QCOMPARE(rgb.at<cv::Vec3b>(0, 0), cv::Vec3b(7, 7, 7));

        ImageGray grey(3, 3);
        grey(2, 1) = 9;
        QCOMPARE(grey.at<uint8_t>(1, 2), uint8_t(9));

        Mat_2D_float64 values(3, 2);
        values.fill(1.5);
        values(2, 1) = -4.0;
        QCOMPARE(values.at<double>(1, 2), -4.0);
        QCOMPARE(values(0, 0), 1.5);
    }

    void rgb_from_scalar() {
        ImageRGB rgb(2, 2);
        // Fractions are cut and not rounded, so 5.9 becomes 5, and 300 - 256 = 44. The channels
        // are then stored in reverse order.
        rgb = cv::Scalar(300.7, 20.2, 5.9); // (R, G, B); 300 keeps its low byte, 44
        QCOMPARE(rgb.at<cv::Vec3b>(1, 1), cv::Vec3b(5, 20, 44));
    }

    void copies_are_deep_assignments_share() {
        cv::Mat source(2, 2, CV_8UC1, cv::Scalar(1));
        // Constructing from a matrix clones its pixels, while the assignment below keeps pointing
        // at them. The later write of 200 to the source therefore shows in shared but not in copy.
        ImageMask copy(source);
        ImageMask shared;
        shared = source;
        source.at<uint8_t>(0, 0) = 200;
        QCOMPARE(copy(0, 0), uint8_t(1));
        QCOMPARE(shared(0, 0), uint8_t(200));
        ImageMask copy_of_copy(copy);
        copy(1, 1) = 3;
        QCOMPARE(copy_of_copy(1, 1), uint8_t(1));
        ImageRGB empty;
        // An image that holds no pixels must be copyable too, and the copy is empty as well.
        ImageRGB empty_copy(empty);
        QVERIFY(empty_copy.empty());
    }

    void moves_hand_over_pixels() {
        ImageMask mask(4, 4);
        // The address is taken before the moves; finding it again in the last owner proves that no
        // pixels were copied on the way.
        const uchar* pixels = mask.data;
        ImageMask moved(std::move(mask));
        QCOMPARE(moved.data, pixels);
        ImageMask target;
        target = std::move(moved);
        QCOMPARE(target.data, pixels);
        Mat_2D_float64 values(2, 2);
        const uchar* elements = values.data;
        Mat_2D_float64 moved_values(std::move(values));
        QCOMPARE(moved_values.data, elements);
    }

    void matrix_sharing_part_of_another() {
        cv::Mat whole(4, 6, CV_64FC1, cv::Scalar(0));
        whole.at<double>(2, 3) = 8.0;
        Mat_2D_float64 part;
        // Rows of the part are still 6 doubles apart in memory although the part is 3 wide, so
        // element access must follow the matrix step. Its (1, 1) is x 2 + 1, y 1 + 1 of the whole,
        // where the 8 was put.
        part = whole(cv::Rect(2, 1, 3, 3));
        QCOMPARE(part(1, 1), 8.0);
    }

    // An empty message stands for no error. The texts are compared whole, spelling and spacing
    // included. Where both the channels and the type are unsuitable, as for an RGB image from
    // CV_8UC1, the channel message is expected, so that check has to come before the one on the
    // type.
    void validators_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("dims");
        QTest::addColumn<QString>("message");
        // kind: 0 RGB, 1 grey, 2 mask, 3 Mat_2D of double, 4 Mat_2D of int
        QTest::newRow("rgb channels") << 0 << CV_8UC1 << 2 << "RGB image must have 3 channels";
        QTest::newRow("rgb dims") << 0 << CV_8UC3 << 3 << "A RGB image must have x and y dimensions";
        QTest::newRow("rgb type") << 0 << CV_16UC3 << 2 << "A RGB image must have CV_8UC3 type";
        QTest::newRow("rgb ok") << 0 << CV_8UC3 << 2 << "";
        QTest::newRow("grey channels") << 1 << CV_8UC3 << 2 << "Gray image must have 1 channel";
        QTest::newRow("grey dims") << 1 << CV_8UC1 << 3 << "A Gray image must have x and y dimensions";
        QTest::newRow("grey type") << 1 << CV_32FC1 << 2 << "A Gray image  must have CV_8UC1 type";
        QTest::newRow("mask channels") << 2 << CV_8UC2 << 2 << "Mask image must have 1 channel";
        QTest::newRow("mask dims") << 2 << CV_8UC1 << 3 << "A Mask image must have x and y dimensions";
        QTest::newRow("mask type") << 2 << CV_16SC1 << 2 << "A Maks image  must have CV_8UC1 type";
        QTest::newRow("mask ok") << 2 << CV_8UC1 << 2 << "";
        QTest::newRow("mat channels")
            << 3 << CV_64FC2 << 2 << "Mat_2D_float64 data matrix must have just 1 channel";
        QTest::newRow("mat dims") << 3 << CV_64FC1 << 3
                                  << "A Mat_2D_float64 matrix must have x and y dimensions";
        QTest::newRow("mat type") << 3 << CV_32SC1 << 2 << "Error in Mat_2D type";
        QTest::newRow("int mat type") << 4 << CV_64FC1 << 2 << "Error in Mat_2D type";
        QTest::newRow("int mat ok") << 4 << CV_32SC1 << 2 << "";
    }
    void validators() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(int, dims);
        QFETCH(QString, message);
        const int sizes[] = {2, 3, 4};
        // Only the first dims entries of sizes are used: 2 by 3 for a plane, 2 by 3 by 4 for the
        // rows with three dimensions.
        const cv::Mat source(dims, sizes, type, cv::Scalar::all(0));
        QString thrown;
        try {
            switch (kind) {
            case 0:
                // The braces make a temporary. With parentheses the statement would declare a new
                // variable named source and check nothing.
                ImageRGB{source};
                break;
            case 1:
                ImageGray{source};
                break;
            case 2:
                ImageMask{source};
                break;
            case 3:
                Mat_2D_float64{source};
                break;
            default:
                Mat_2D_int32{source};
                break;
            }
        } catch (const VELKOError& error) {
            thrown = QString::fromLatin1(error.what());
        }
        QCOMPARE(thrown, message);
        // Assignment checks the same way.
        thrown.clear();
        // The text was cleared first, since the message left by the constructor would otherwise
        // satisfy the second comparison even if the assignment threw nothing.
        try {
            ImageMask mask;
            ImageRGB rgb;
            switch (kind) {
            case 0:
                rgb = source;
                break;
            case 2:
                mask = source;
                break;
            default:
                // Assignment is tried for kinds 0 and 2; the other rows end here, before the
                // second comparison.
                return;
            }
        } catch (const BacktracedVELKOException& error) {
            thrown = QString::fromLatin1(error.what());
        }
        QCOMPARE(thrown, message);
    }
};

SCORVO_TEST_CLASS(TestImageClasses)
#include "test_image_classes.moc"
