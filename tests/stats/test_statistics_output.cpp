/*
 * These tests check how statistics pages are painted and how pages and CSV lines reach the disk.
 * Small draw_record values go through paint_statistics_page, and the resulting image is judged by
 * its size, its first painted row or its difference from another image. The file tests write into
 * a temporary folder of their own and read the bytes back, so they share no state. Under Qt Test,
 * a slot whose name ends in _data fills a table, and the slot of the same name without that ending
 * runs once for each row.
 */
#include "stats/results_csv.h"
#include "stats/statistics_files.h"
#include "stats/statistics_painter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cmath>
#include <limits>

namespace {

// The titles, percentages and colours are parallel lists with one entry per piece, so a chart
// without pieces needs all three emptied together. No title is set, and the check of the chart's
// top row relies on that: a caption would be painted first.
draw_record pie_with(float value) {
    draw_record item;
    item.x = 20;
    item.y = 30;
    item.width = 100;
    item.height = 100;
    item.chart_type = 1;
    item.is_chart = true;
    item.small_titles = {QStringLiteral("A")};
    item.percentages = {value};
    item.colors = {QColor(Qt::red)};
    return item;
}

// The first row, from the top, that holds a pixel other than white; -1 when none does.
int first_painted_row(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return y;
        }
    }
    return -1;
}

// Gives an empty array both for a file that cannot be opened and for an empty one. The file is
// opened without text translation, so the comparisons see the line ends exactly as they were
// written.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Painting statistics pages and writing them, and the CSV lines, to disk.
class TestStatisticsOutput : public QObject {
    Q_OBJECT
private slots:
    void page_without_items_is_white() {
        const QImage page = paint_statistics_page({}, 300, 200);
        QCOMPARE(page.size(), QSize(300, 200));
        QCOMPARE(page.format(), QImage::Format_RGB888);
        // 3780 dots per metre is about 96 dots per inch (96 / 0.0254 = 3779.5).
        QCOMPARE(page.dotsPerMeterX(), 3780);
        QCOMPARE(page.dotsPerMeterY(), 3780);
        QCOMPARE(first_painted_row(page), -1);
    }

    void page_that_cannot_be_made_is_null() {
        QVERIFY(paint_statistics_page({}, 0, 100).isNull());
        // Wider than an image's line can be: refused before any memory is asked for. (A page merely
        // too large for the memory would make an allocator that aborts on failure, as under the address
        // sanitizer, end the test.)
        QVERIFY(paint_statistics_page({}, std::numeric_limits<int>::max(), 2).isNull());
    }

    // Both ends of the range belong to it, so a piece of 0 percent must still leave a trace on the
    // page. NaN has its own row because it compares false with both limits: a test for "below 0 or
    // above 100" alone would let it through.
    void pieces_outside_the_percent_range_are_left_out_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("0") << 0.0f << true;
        QTest::newRow("100") << 100.0f << true;
        QTest::newRow("-0.1") << -0.1f << false;
        QTest::newRow("100.1") << 100.1f << false;
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false;
    }

    void pieces_outside_the_percent_range_are_left_out() {
        draw_record without = pie_with(0);
        without.small_titles.clear();
        without.percentages.clear();
        without.colors.clear();
        // The reference is the same chart without pieces, not a blank page, so whatever the chart
        // paints by itself cannot pass for a drawn piece.
        const QImage empty = paint_statistics_page({without}, 300, 250);
        QFETCH(float, value);
        QFETCH(bool, drawn);
        const QImage page = paint_statistics_page({pie_with(value)}, 300, 250);
        QCOMPARE(page != empty, drawn);
    }

    void chart_stands_below_its_caption() {
        draw_record pie = pie_with(100);
        pie.y = 100;
        const QImage page = paint_statistics_page({pie}, 300, 300);
        // The pie's rim and the legend start at y + 50, give or take their antialiased edge.
        const int chart_top = first_painted_row(page);
        // With y at 100 the chart is due at row 150, and up to two rows of soft edge above it are
        // accepted. A page with nothing painted gives -1 and fails here.
        QVERIFY2(chart_top >= 148 && chart_top <= 150, qPrintable(QString::number(chart_top)));

        draw_record text;
        text.x = 10;
        text.y = 40;
        text.title = QStringLiteral("Marks");
        const int top = first_painted_row(paint_statistics_page({text}, 300, 300));
        // A text's y lies below its topmost pixels, so the first painted row comes before row 40.
        // The lower bound also refuses the -1 of a page on which no text appeared.
        QVERIFY2(top > 0 && top < 40, qPrintable(QString::number(top)));
    }

    // A known suffix is recognised in either case and kept as typed, while an unknown one counts
    // as part of the name and gets .png after it. A dot in the folder's name is no suffix.
    void image_names_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("one_page");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("base");
        QTest::newRow("no suffix") << "out/r"
                                   << "out/r.png" << QByteArray("PNG") << "out/r";
        QTest::newRow("png") << "out/r.png"
                             << "out/r.png" << QByteArray("PNG") << "out/r";
        QTest::newRow("JPG") << "out/r.JPG"
                             << "out/r.JPG" << QByteArray("JPEG") << "out/r";
        QTest::newRow("jpeg") << "out/r.jpeg"
                              << "out/r.jpeg" << QByteArray("JPEG") << "out/r";
        QTest::newRow("other suffix") << "out/r.tif"
                                      << "out/r.tif.png" << QByteArray("PNG") << "out/r.tif";
        QTest::newRow("png in the folder") << "out.png/r"
                                           << "out.png/r.png" << QByteArray("PNG") << "out.png/r";
    }

    void image_names() {
        QFETCH(QString, chosen);
        QFETCH(QString, one_page);
        QFETCH(QByteArray, format);
        QFETCH(QString, base);
        const PageImageTarget target = page_image_target(chosen);
        QCOMPARE(target.path, one_page);
        QCOMPARE(target.format, format);
        QCOMPARE(all_pages_base(chosen), base);
        // The page index counts from 0 and the name from 1, so index 2 of 12 gives _3_12. The
        // files of a whole set end in .png even when a JPEG name was chosen: out/r.JPG gives
        // out/r_3_12.png.
        QCOMPARE(all_pages_file(all_pages_base(chosen), 2, 12), base + "_3_12.png");
    }

    void csv_file_is_utf8_lines() {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.csv");
        QCOMPARE(write_csv_file(path, {"a;b", "\nñ", ""}), CsvWrite::Written);
        // Each entry gets one line feed after it, so an entry that starts with a line feed leaves
        // a blank line before its text, and an empty entry is a blank line itself. No byte order
        // mark comes first.
        QCOMPARE(read_all(path), QByteArray("a;b\n\n\xc3\xb1\n\n"));
        QCOMPARE(write_csv_file(path, {"x"}), CsvWrite::Written);
        // The second, shorter write must replace the file; leftovers of the first would follow the
        // x.
        QCOMPARE(read_all(path), QByteArray("x\n"));
        QCOMPARE(write_csv_file(dir.filePath("missing/s.csv"), {"x"}), CsvWrite::CannotOpen);
        QCOMPARE(write_csv_file(QString(), {"x"}), CsvWrite::CannotOpen);
    }

    // The results sheet opens in the interface's language, its first line too.
    void results_csv_heading_in_the_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("en") << "en" << QStringList{"Exam Code: 77", "", "Threshold mark pass/fail: 5", ""};
        QTest::newRow("es") << "es"
                            << QStringList{QString::fromUtf8("C\u00f3digo del test: 77"), "",
                                           "Nota de corte apto/no apto: 5", ""};
    }
    void results_csv_heading_in_the_language() {
        QFETCH(QString, language);
        QFETCH(QStringList, heading);
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        // The lines are built as finished strings, so the translator must be installed before
        // results_csv_lines runs and can be removed before the comparison. The mark of 5 in the
        // heading comes from the input's defaults, as only the test code is set.
        QCoreApplication::installTranslator(&translator);
        ResultsCsvInput input;
        input.test_code = "77";
        const QStringList lines = results_csv_lines(input);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(lines.mid(0, 4), heading);
    }

    void page_image_is_written_whole_or_not_at_all() {
        QTemporaryDir dir;
        const QImage page = paint_statistics_page({pie_with(40)}, 300, 250);
        const QString png = dir.filePath("p.png");
        QVERIFY(save_page_image(page, png, "PNG"));
        // PNG loses nothing, so the pixels must match exactly once the image read back has the
        // page's format. JPEG is lossy, so for it only the two bytes that open such a file are
        // compared.
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB888), page);
        QVERIFY(save_page_image(page, dir.filePath("p.jpg"), "JPEG"));
        QCOMPARE(read_all(dir.filePath("p.jpg")).left(2), QByteArray("\xff\xd8"));
        QVERIFY(!save_page_image(page, dir.filePath("missing/p.png"), "PNG"));
        QVERIFY(!save_page_image(QImage(), dir.filePath("q.png"), "PNG"));
        // A refused image must not leave even an empty file under the chosen name.
        QVERIFY(!QFile::exists(dir.filePath("q.png")));
    }
};
SCORVO_TEST_CLASS(TestStatisticsOutput)

#include "test_statistics_output.moc"
