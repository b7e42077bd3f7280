/*
 * Checks the helpers that convert text, numbers and images and that paint text and logos onto a
 * sheet. Most tests are table driven: a function ending in _data supplies rows of input and
 * expected output, and its partner runs once for each row. The painting tests start from a white
 * image and measure what changed with changed_area, so they depend on exact pixel positions. Logo
 * tests run inside a WorkingDirectory because logo paths are relative to the current folder. Tests
 * that alter the global decimal separator or font size offset put the former value back for the
 * tests that follow.
 */
#include "model/conversions.h"
#include "model/global_settings.h"
#include "test_registry.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <opencv2/imgcodecs.hpp>

namespace {

// The smallest rectangle holding every pixel of image that differs from background.
QRect changed_area(const QImage& image, QRgb background) {
    // The limits start inside out, so the first differing pixel sets all four. If none differs,
    // right stays at -1 and the result is a null rectangle.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A QRect made from two points includes both corners: (25, 20) to (324, 69) is 300 wide and 50
    // high.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Runs the test body in a fresh working directory, where the logo store "user/logos/" lives.
class WorkingDirectory {
public:
    // The old path is taken in the initialiser list, before the body changes the current folder.
    WorkingDirectory() : previous_(QDir::currentPath()) {
        QDir::setCurrent(dir_.path());
        QDir().mkpath(QStringLiteral("user/logos"));
    }
    // The destructor body runs before the members are destroyed, so the process has left the
    // temporary folder by the time QTemporaryDir removes it. Some systems refuse to delete a
    // current folder.
    ~WorkingDirectory() { QDir::setCurrent(previous_); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// PNG keeps pixels exactly, so tests can compare colours for equality; the fill reads back as
// qRgb(200, 60, 40). A failed QVERIFY here marks the test as failed but returns only from this
// helper.
void write_logo(const QString& path, int width, int height) {
    const cv::Mat logo(height, width, CV_8UC3, cv::Scalar(40, 60, 200)); // BGR: red-ish
    QVERIFY(cv::imwrite(QFile::encodeName(path).toStdString(), logo));
}

} // namespace

class TestConversions : public QObject {
    Q_OBJECT
private slots:
    // In the carrier form each character holds one byte of the text's UTF-8: U+00E9 becomes the
    // two characters C3 and A9, and the euro sign becomes three.
    void utf8_carrier_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("carrier");
        QTest::newRow("e acute") << QString(QChar(0xE9)) << QString::fromLatin1("\xC3\xA9");
        QTest::newRow("ascii") << "Exam 1"
                               << "Exam 1";
        QTest::newRow("empty") << ""
                               << "";
        // Conversion ends at a zero character, so "cd" is lost. That is why the return trip below
        // is left out for this row.
        QTest::newRow("stops at zero") << QString("ab") + QChar(0) + "cd"
                                       << "ab";
        QTest::newRow("euro sign") << QString(QChar(0x20AC)) << QString::fromLatin1("\xE2\x82\xAC");
    }
    void utf8_carrier() {
        QFETCH(QString, text);
        QFETCH(QString, carrier);
        const QString out = to_utf8_qstring(text);
        QCOMPARE(out, carrier);
        if (!text.contains(QChar(0)))
            QCOMPARE(from_utf8_qstring(out), text);
    }

    void sheet_text_without_translation_decodes_carrier() {
        // With no translation found, the text comes back as it went in and still has to be decoded
        // from the carrier form.
        QCOMPARE(translated_sheet_text(to_utf8_qstring(QStringLiteral("Año"))), QStringLiteral("Año"));
        QCOMPARE(translated_sheet_text(QStringLiteral("Plain")), QStringLiteral("Plain"));
    }

    // Halves go towards the greater value, whatever the sign: 0.25 becomes 0.3, but -0.25 becomes
    // -0.2 and -3.5 becomes -3. The number-to-text functions further down treat negative halves
    // differently.
    void round_to_decimals_vectors_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<unsigned>("n");
        QTest::addColumn<float>("result");
        QTest::newRow("12.34") << 12.34f << 1u << 12.3f;
        QTest::newRow("0.25") << 0.25f << 1u << 0.3f;
        QTest::newRow("-0.25") << -0.25f << 1u << -0.2f;
        QTest::newRow("2.25") << 2.25f << 1u << 2.3f;
        QTest::newRow("-2.25") << -2.25f << 1u << -2.2f;
        QTest::newRow("n0 up") << 3.5f << 0u << 4.0f;
        QTest::newRow("n0 down") << 3.49f << 0u << 3.0f;
        QTest::newRow("n0 negative") << -3.5f << 0u << -3.0f;
        QTest::newRow("n9") << 1.5f << 9u << 1.5f;
        QTest::newRow("n12 counts as 9") << 1.5f << 12u << 1.5f;
    }
    void round_to_decimals_vectors() {
        QFETCH(float, x);
        QFETCH(unsigned, n);
        QFETCH(float, result);
        // QCOMPARE allows floats a small relative difference, so the last binary digit of 12.3
        // does not matter.
        QCOMPARE(round_to_decimals(x, n), result);
    }

    // Here the magnitude is rounded and the sign put back, so negative halves move away from zero:
    // -2.0005 gives "-2.001". Rounding can carry into the whole part, as 1.9995 giving "2.000"
    // shows.
    void three_decimals_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 2.0 << "2.000";
        QTest::newRow("7.4996") << 7.4996 << "7.500";
        QTest::newRow("1.9995") << 1.9995 << "2.000";
        QTest::newRow("100") << 100.0 << "100.000";
        QTest::newRow("123.4574") << 123.4574 << "123.457";
        QTest::newRow("1234567.8") << 1234567.8 << "1234567.800";
        QTest::newRow("zero") << 0.0 << "0.000";
        // Negative marks: sign and magnitude rounded half up, never a negative zero.
        QTest::newRow("-1.5") << -1.5 << "-1.500";
        QTest::newRow("-1.4996") << -1.4996 << "-1.500";
        // The magnitude rounds to zero, so the minus sign is dropped. One step further, -0.001
        // keeps it.
        QTest::newRow("-0.0004") << -0.0004 << "0.000";
        QTest::newRow("-0.001") << -0.001 << "-0.001";
        QTest::newRow("-0.33") << -0.33 << "-0.330";
        QTest::newRow("-2.0005") << -2.0005 << "-2.001";
        QTest::newRow("negative zero") << -0.0 << "0.000";
    }
    void three_decimals() {
        QFETCH(double, v);
        QFETCH(QString, text);
        QCOMPARE(number_to_text_3_decimals(v), text);
    }

    void two_decimals_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("text");
        // 8.125 is held exactly in binary, so this is a true half. Rounding halves to even would
        // give "8.12".
        QTest::newRow("8.125") << 8.125 << "8.13";
        QTest::newRow("8.124") << 8.124 << "8.12";
        QTest::newRow("2.995") << 2.995 << "3.00";
        QTest::newRow("10") << 10.0 << "10.00";
        QTest::newRow("-2.5") << -2.5 << "-2.50";
        QTest::newRow("-0.004") << -0.004 << "0.00";
        QTest::newRow("-0.005") << -0.005 << "-0.01";
        QTest::newRow("-8.125") << -8.125 << "-8.13";
    }
    void two_decimals() {
        QFETCH(double, v);
        QFETCH(QString, text);
        QCOMPARE(number_to_text_2_decimals(v), text);
    }

    void number_texts_ignore_decimal_separator() {
        // The separator is shared by the whole program, so it is put back afterwards. The texts
        // must keep the point even when the user has chosen a comma.
        const QString saved = decimal_separator;
        decimal_separator = QStringLiteral(",");
        QCOMPARE(number_to_text_2_decimals(1.5), QStringLiteral("1.50"));
        decimal_separator = saved;
    }

    void replace_all_vectors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("result");
        // Matches are taken from the left without overlap: two groups of three become "; " each
        // and the seventh semicolon remains, giving "; ; ;".
        QTest::newRow("seven semicolons") << ";;;;;;;"
                                          << ";;;"
                                          << "; "
                                          << "; ; ;";
        // One pass is not enough here. The first turns "---" into "-" and leaves "--" behind it,
        // which makes "---" again; the second gives "-". Replacing goes on until the pattern is
        // gone.
        QTest::newRow("five hyphens to one") << "-----"
                                             << "---"
                                             << "-"
                                             << "-";
        QTest::newRow("hyphens to hyphen blank") << "a---b"
                                                 << "---"
                                                 << "- "
                                                 << "a- b";
        QTest::newRow("no pattern") << "plain text"
                                    << ";;;"
                                    << "; "
                                    << "plain text";
        QTest::newRow("case matters") << "ABCabc"
                                      << "abc"
                                      << "x"
                                      << "ABCx";
        // Pairs that could run for ever end after one pass.
        QTest::newRow("empty before") << "abc"
                                      << ""
                                      << "x"
                                      << "abc";
        // Repeating would make this text grow without end, since "aa" contains "a". After a single
        // pass, "a-a" is "aa-aa".
        QTest::newRow("after holds before") << "a-a"
                                            << "a"
                                            << "aa"
                                            << "aa-aa";
        QTest::newRow("same length") << "xy"
                                     << "x"
                                     << "x"
                                     << "xy";
    }
    void replace_all_vectors() {
        QFETCH(QString, text);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, result);
        // The text is changed in place, so the fetched copy itself is compared.
        replace_all(text, before, after);
        QCOMPARE(text, result);
    }

    // Colour bytes lie in the order blue, green, red and, with four channels, alpha: 0A 14 1E 28
    // becomes 0x281E140A. Without an alpha channel the result is opaque.
    void mat_to_qimage_pixels_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("pixel");
        QTest::addColumn<uint>("argb");
        QTest::newRow("grey") << CV_8UC1 << QByteArray("\xC8", 1) << 0xFFC8C8C8u;
        QTest::newRow("bgr") << CV_8UC3 << QByteArray("\x0A\x14\x1E", 3) << 0xFF1E140Au;
        QTest::newRow("bgra") << CV_8UC4 << QByteArray("\x0A\x14\x1E\x28", 4) << 0x281E140Au;
        // A two-channel matrix is accepted but carries no usable colour: its pixels come out
        // opaque black.
        QTest::newRow("two channels") << CV_8UC2 << QByteArray("\x0A\x14", 2) << 0xFF000000u;
    }
    void mat_to_qimage_pixels() {
        QFETCH(int, type);
        QFETCH(QByteArray, pixel);
        QFETCH(uint, argb);
        cv::Mat mat(2, 3, type, cv::Scalar::all(0));
        // Writes the pixel in row 1, column 2, the last of the matrix. With 8-bit channels the
        // channel count equals the bytes in a pixel, so the offset is 2 * channels.
        std::memcpy(mat.ptr<uchar>(1) + 2 * mat.channels(), pixel.constData(), pixel.size());
        QImage image(3, 2, QImage::Format_ARGB32);
        // The filler matches none of the expected colours, so a pixel that was not written would
        // be noticed.
        image.fill(0x12345678u);
        QVERIFY(mat_to_qimage(mat, &image));
        QCOMPARE(uint(image.pixel(2, 1)), argb);
        QCOMPARE(mat_to_qimage(mat).pixel(2, 1), QRgb(argb));
    }

    void mat_to_qimage_follows_row_step() {
        // A view into a wider matrix has rows further apart than its width.
        cv::Mat wide(3, 5, CV_8UC3, cv::Scalar(0, 0, 0));
        // The view below starts at column 2, so row 2, column 3 of the wide matrix is row 2,
        // column 1 of the view. Its rows still lie 15 bytes apart although they use only 6;
        // reading them as packed would pick up other pixels.
        wide.at<cv::Vec3b>(2, 3) = cv::Vec3b(1, 2, 3);
        const QImage image = mat_to_qimage(wide(cv::Rect(2, 0, 2, 3)));
        QCOMPARE(image.size(), QSize(2, 3));
        QCOMPARE(image.pixel(1, 2), qRgb(3, 2, 1));
        QCOMPARE(image.pixel(0, 2), qRgb(0, 0, 0));
    }

    void mat_to_qimage_refuses_other_size() {
        const cv::Mat mat(4, 4, CV_8UC3, cv::Scalar(255, 255, 255));
        // QImage takes the width first: this one is 3 wide and 4 high, against a matrix of 4 by 4.
        QImage image(3, 4, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QVERIFY(!mat_to_qimage(mat, &image));
        // A refusal must leave the target as it was, still black.
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        QVERIFY(!mat_to_qimage(mat, nullptr));
        QImage palette(4, 4, QImage::Format_Indexed8);
        // The size fits, but an image with a colour table cannot take the pixels directly.
        QVERIFY(!mat_to_qimage(mat, &palette));
        QImage four(4, 4, QImage::Format_ARGB32);
        QVERIFY(mat_to_qimage(mat, &four));
        // The same target was accepted one line earlier, so it is the 16-bit depth that is
        // refused.
        QVERIFY(!mat_to_qimage(cv::Mat(4, 4, CV_16UC1, cv::Scalar(0)), &four));
        QImage empty;
        // An empty matrix and a null image agree in size, so this counts as success with nothing
        // to copy.
        QVERIFY(mat_to_qimage(cv::Mat(), &empty));
    }

    void qimage_to_mat_any_format_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
        // QImage pads each row to a multiple of four bytes: 7 pixels take 21 bytes and are padded
        // to 24. The 4-pixel row needs 12 and has no padding, so only this case shows whether the
        // padding is skipped.
        QTest::newRow("odd width RGB888") << int(QImage::Format_RGB888);
    }
    void qimage_to_mat_any_format() {
        QFETCH(int, format);
        // The width comes from the row's name, so renaming a row can change what it tests.
        const int width = QByteArray(QTest::currentDataTag()).startsWith("odd") ? 7 : 4;
        QImage image(width, 3, QImage::Format(format));
        image.fill(Qt::white);
        image.setPixel(width - 1, 2, qRgb(30, 20, 10));
        const cv::Mat mat = qimage_to_mat(image);
        QCOMPARE(mat.type(), CV_8UC4);
        QCOMPARE(mat.cols, width);
        QCOMPARE(mat.rows, 3);
        // OpenCV takes row before column, while setPixel above took x before y. Blue comes first,
        // hence 10, 20, 30.
        const cv::Vec4b p = mat.at<cv::Vec4b>(2, width - 1);
        QCOMPARE(int(p[0]), 10);
        QCOMPARE(int(p[1]), 20);
        QCOMPARE(int(p[2]), 30);
        const cv::Vec4b white = mat.at<cv::Vec4b>(0, 0);
        QCOMPARE(int(white[0]) + int(white[1]) + int(white[2]), 3 * 255);
        // Round trip back through the other conversion.
        QCOMPARE(mat_to_qimage(mat).pixel(width - 1, 2), qRgb(30, 20, 10));
    }

    // Drawing leaves its font and pen set on the painter, and the test reads the sizes from there.
    // With no offset, draw_text_in_rect turns a requested 17 into 13 points, while
    // draw_text_in_rect_int keeps 17. An offset of 3 is added on top: 13 becomes 16.
    void text_in_rect_font_sizes() {
        const int saved = font_size_offset;
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        font_size_offset = 0;
        draw_text_in_rect(&painter, "7", 0, 0, 200, 100, 17, Qt::black, false);
        QCOMPARE(painter.font().pointSize(), 13);
        QCOMPARE(painter.font().weight(), QFont::Normal);
        QCOMPARE(painter.pen().color(), QColor(Qt::black));
        draw_text_in_rect_int(&painter, "7", 0, 0, 200, 100, 17, Qt::black, true);
        QCOMPARE(painter.font().pointSize(), 17);
        QCOMPARE(painter.font().weight(), QFont::Bold);
        QCOMPARE(painter.font().family(), QStringLiteral("Arial"));
        font_size_offset = 3;
        draw_text_in_rect_int(&painter, "7", 0, 0, 200, 100, 13, Qt::black, false);
        QCOMPARE(painter.font().pointSize(), 16);
        font_size_offset = saved;
    }

    void text_in_rect_is_centred() {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            draw_text_in_rect_int(&painter, "WWW", 100, 50, 260, 150, 17, Qt::black, false);
        }
        const QRect ink = changed_area(image, qRgb(255, 255, 255));
        QVERIFY(!ink.isNull());
        // The four numbers passed above are two corners, not a corner and a size: from (100, 50)
        // to (260, 150) is 160 by 100, with its centre at (180, 100).
        QVERIFY(QRect(100, 50, 160, 100).contains(ink));
        QVERIFY(qAbs(ink.center().x() - 180) <= 3);
        // The tolerance is needed because text is centred by its font box, and the ink of capitals
        // does not fill that box evenly.
        QVERIFY(qAbs(ink.center().y() - 100) <= 4);
    }

    // The logo keeps its proportions and is scaled, up or down, to fit 300 by 50 with its top at
    // 20. The expected left edges fit 155 minus half the scaled width, but not less than 25:
    // 100x100 becomes 50x50 at 130, 30x10 becomes 150x50 at 80, and a width of 300 starts at 25.
    // For 1200x100 the width is the limit, so the height is only 25.
    void logo_placement_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("area");
        QTest::newRow("600x100") << 600 << 100 << QRect(QPoint(25, 20), QPoint(324, 69));
        QTest::newRow("100x100") << 100 << 100 << QRect(QPoint(130, 20), QPoint(179, 69));
        QTest::newRow("30x10") << 30 << 10 << QRect(QPoint(80, 20), QPoint(229, 69));
        QTest::newRow("300x50 unscaled") << 300 << 50 << QRect(QPoint(25, 20), QPoint(324, 69));
        QTest::newRow("1200x100") << 1200 << 100 << QRect(QPoint(25, 20), QPoint(324, 44));
    }
    void logo_placement() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, area);
        WorkingDirectory cwd;
        write_logo(QStringLiteral("user/logos/logo.png"), width, height);
        QImage sheet(795, 1124, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QVERIFY(paint_logo_into_sheet(kLogoFolder + "logo.png", &sheet));
        // The logo is a single colour unlike the white sheet, so the changed area is exactly the
        // area it covers.
        QCOMPARE(changed_area(sheet, qRgb(255, 255, 255)), area);
        QCOMPARE(sheet.pixel(area.center()), qRgb(200, 60, 40));
    }

    void logo_with_non_latin_name_loads() {
        WorkingDirectory cwd;
        // The second special character lies outside Latin-1, so a path squeezed through that
        // encoding would not find the file.
        const QString name = QStringLiteral("logo_\u00F1_\u4E2D.png");
        write_logo(kLogoFolder + name, 100, 100);
        QImage sheet(795, 1124, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QVERIFY(paint_logo_into_sheet(kLogoFolder + name, &sheet));
        // A 100x100 logo covers 130 to 179 across and 20 to 69 down, so this point lies inside it.
        QCOMPARE(sheet.pixel(150, 40), qRgb(200, 60, 40));
    }

    // Only a picture lying directly in the logo folder may be painted. A blank name stands for no
    // logo and is refused like the bare folder path.
    void logo_refused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << "user/logos/none.png";
        QTest::newRow("parent folder") << "user/logos/../outside.png";
        QTest::newRow("sub folder") << "user/logos/sub/inside.png";
        QTest::newRow("outside the store") << "user/outside.png";
        QTest::newRow("no logo") << "user/logos/ ";
        QTest::newRow("store itself") << "user/logos/";
        QTest::newRow("not an image") << "user/logos/notes.txt";
    }
    void logo_refused() {
        QFETCH(QString, path);
        WorkingDirectory cwd;
        // The files behind the refused paths really exist and are valid pictures, so those rows
        // fail because of where the path leads and not because loading failed.
        write_logo(QStringLiteral("user/outside.png"), 100, 100);
        QDir().mkpath(QStringLiteral("user/logos/sub"));
        write_logo(QStringLiteral("user/logos/sub/inside.png"), 100, 100);
        QFile notes(QStringLiteral("user/logos/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        QImage sheet(795, 1124, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QVERIFY(!paint_logo_into_sheet(path, &sheet));
        // A refused logo must leave no mark on the sheet.
        QVERIFY(changed_area(sheet, qRgb(255, 255, 255)).isNull());
    }

    void logo_on_a_small_image_is_clipped() {
        WorkingDirectory cwd;
        write_logo(QStringLiteral("user/logos/logo.png"), 600, 100);
        QImage small(100, 40, QImage::Format_RGB32);
        small.fill(Qt::white);
        QVERIFY(paint_logo_into_sheet(kLogoFolder + "logo.png", &small));
        // The logo is still placed as 300 by 50 at (25, 20), not shrunk to the small image. What
        // passes the right and bottom edges is cut, at 99 and 39, and the call still reports
        // success.
        QCOMPARE(changed_area(small, qRgb(255, 255, 255)), QRect(QPoint(25, 20), QPoint(99, 39)));
    }
};

SCORVO_TEST_CLASS(TestConversions)
#include "test_conversions.moc"
