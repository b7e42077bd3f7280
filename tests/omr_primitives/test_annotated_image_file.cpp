/*
 * Checks that an annotated sheet is written as a JPEG with a comment segment that marks it, and
 * that the mark alone tells it from other images. A small drawn picture is encoded twice, by the
 * program and by plain OpenCV, and the two results are compared by size and by decoded pixels.
 * Altered copies of those bytes then test the recognition. The last test goes through real files,
 * from a QImage to the saved file and its check.
 */
#include "model/conversions.h"
#include "results/annotated_image_file.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace {

cv::Mat sheet_picture() {
    // cv::Mat takes rows before columns, so the picture is 90 wide and 120 high. Its channels are
    // in the order blue, green, red, which makes the rectangle red; a swap of red and blue on the
    // way through QImage would therefore change the encoded bytes.
    cv::Mat image(120, 90, CV_8UC3, cv::Scalar(240, 240, 240));
    cv::rectangle(image, cv::Rect(10, 20, 30, 15), cv::Scalar(0, 0, 255), cv::FILLED);
    return image;
}

QByteArray encoded(const cv::Mat& image, const char* ending) {
    std::vector<uchar> bytes;
    cv::imencode(ending, image, bytes);
    // The QByteArray copies the bytes, as the vector is gone once the function returns.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

cv::Mat decoded(const QByteArray& bytes) {
    const std::vector<uchar> data(bytes.begin(), bytes.end());
    return cv::imdecode(data, cv::IMREAD_COLOR);
}

// A JPEG with a comment segment of another program after its start-of-image marker.
QByteArray with_comment(const QByteArray& jpeg, const QByteArray& text) {
    // A JPEG segment's length counts its own two bytes but not the marker, and is stored high byte
    // first. For "edited by a viewer", 18 characters, it is 20, stored as 00 14. Two bytes limit
    // the text to 65533 characters.
    const int length = int(text.size()) + 2;
    QByteArray segment("\xFF\xFE", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(text);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

class TestAnnotatedImageFile : public QObject {
    Q_OBJECT
private slots:
    // The comment changes nothing of the picture: the pixels decode as OpenCV's own JPEG does.
    void comment_leaves_the_picture() {
        const cv::Mat image = sheet_picture();
        const QByteArray marked = annotated_jpeg_bytes(image);
        const QByteArray plain = encoded(image, ".jpg");
        // The 4 are the segment's marker and length, two bytes each; with the text they are all
        // that the mark may add.
        QCOMPARE(marked.size(), plain.size() + 4 + kAnnotatedImageComment.size());
        QVERIFY(marked.contains(kAnnotatedImageComment));
        const cv::Mat a = decoded(marked);
        const cv::Mat b = decoded(plain);
        QVERIFY(!a.empty());
        // NORM_INF is the largest difference in any channel of any pixel, so 0 means that the
        // pictures are identical.
        QCOMPARE(cv::norm(a, b, cv::NORM_INF), 0.0);
    }

    void only_marked_images_count_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("annotated");
        const cv::Mat image = sheet_picture();
        const QByteArray marked = annotated_jpeg_bytes(image);
        const QByteArray plain = encoded(image, ".jpg");
        QTest::newRow("annotated image") << marked << true;
        // The foreign comment comes first, so the check must go on past a comment that does not
        // match.
        QTest::newRow("annotated image behind another comment")
            << with_comment(marked, "edited by a viewer") << true;
        QTest::newRow("plain JPEG") << plain << false;
        QTest::newRow("JPEG with another comment") << with_comment(plain, "ScorVO annotated") << false;
        // The text stands after the end of the image and in no comment segment; a plain search
        // through the bytes would wrongly accept it.
        QTest::newRow("the text in the image data only") << plain + kAnnotatedImageComment << false;
        QTest::newRow("PNG") << encoded(image, ".png") << false;
        QTest::newRow("cut inside the comment") << marked.left(10) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void only_marked_images_count() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, annotated);
        QCOMPARE(has_annotated_comment(bytes), annotated);
    }

    void empty_image_is_not_written() {
        // Both overloads, for cv::Mat and for QImage, report an empty picture by returning no
        // bytes.
        QVERIFY(annotated_jpeg_bytes(cv::Mat()).isEmpty());
        QVERIFY(annotated_jpeg_bytes(QImage()).isEmpty());
    }

    // The results window's picture of a sheet, in whatever format it holds it, is written as a run
    // writes the same sheet: byte for byte, mark included, and a run's check knows the file.
    void window_pictures_are_written_as_a_run_writes_them_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("with alpha") << int(QImage::Format_ARGB32);
        QTest::newRow("opaque") << int(QImage::Format_RGB32);
        QTest::newRow("three bytes") << int(QImage::Format_RGB888);
    }
    void window_pictures_are_written_as_a_run_writes_them() {
        QFETCH(int, format);
        const cv::Mat image = sheet_picture();
        const QImage picture = mat_to_qimage(image).convertToFormat(QImage::Format(format));
        // Equal bytes need the same channel order, encoder and quality on both paths, whatever the
        // QImage's format.
        QCOMPARE(annotated_jpeg_bytes(picture), annotated_jpeg_bytes(image));

        QTemporaryDir dir;
        const QString path = dir.filePath("a.png_corrected.jpg");
        QVERIFY(save_annotated_image(path, picture) == SaveOutcome::kSaved);
        QVERIFY(is_annotated_image_file(path));
        // The folder "missing" does not exist, and a save into it must be reported as not saved.
        QVERIFY(save_annotated_image(dir.filePath("missing/a.jpg"), picture) != SaveOutcome::kSaved);
        // A plain JPEG of the same picture is a scan.
        const QString plain = dir.filePath("scan.jpg");
        QVERIFY(picture.save(plain));
        QVERIFY(!is_annotated_image_file(plain));
    }
};

SCORVO_TEST_CLASS(TestAnnotatedImageFile)
#include "test_annotated_image_file.moc"
