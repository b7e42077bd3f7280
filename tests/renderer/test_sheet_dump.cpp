/*
 * Runs the sheet-dump program as a separate process and checks what it leaves behind: exit code,
 * error messages, images, JSON geometry and PDF. The tests pass a record whose fields are joined
 * by three semicolons and an output path inside a temporary directory, then look at the results on
 * disk. One test checks box positions and pixels, one compares the image with a drawing made
 * directly by the builder, and one checks that bad input is refused. The sheet-dump program has to
 * lie beside the test program.
 */
#include "model/exam_sheet_builders.h"
#include "model/sheet_geometry.h"
#include "model/test_record_parser.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A complete record of 19 fields. It starts with test code 1234, 40 questions and 5 alternatives;
// the three flags after that are all 1, so the geometry has ID, code and group rows to check.
const QString kExamRecord =
    QStringLiteral("1234;;;40;;;5;;;1;;;1;;;1;;;0;;;Physics;;;1;;;Student ID;;;Version;;;"
                   "Group;;;Physics final exam;;;Mark one answer.;;; ;;;Name;;;Surname;;;"
                   "Date;;;0");

struct Run {
    // Stays -1 when the program cannot be started or does not finish in time, which matches
    // neither the 0 nor the 2 that the tests expect.
    int exit_code = -1;
    QString errors;
};

Run run_dump(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sheet-dump"), arguments);
    Run run;
    // Gives up after 30 seconds. A child that is still running is then killed by the QProcess
    // destructor.
    if (!process.waitForFinished(30000))
        return run;
    run.exit_code = process.exitCode();
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QJsonObject read_json(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and a text that is no JSON object both end as an empty object,
    // so the caller fails at its next size or box check.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonArray box(double x1, double y1, double x2, double y2) {
    return QJsonArray{x1, y1, x2, y2};
}

bool near_box(const QJsonArray& actual, double x1, double y1, double x2, double y2) {
    const double expected[] = {x1, y1, x2, y2};
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i].toDouble() - expected[i]) > 1e-6)
            return false;
    return actual.size() == 4;
}

} // namespace

class TestSheetDump : public QObject {
    Q_OBJECT
private slots:
    void exam_record_end_to_end() {
        QTemporaryDir dir;
        // filePath() only builds the name, so the program itself has to create the directory.
        const QString out = dir.filePath(QStringLiteral("out"));
        const Run run = run_dump(
            {QStringLiteral("--record"), kExamRecord, QStringLiteral("--out"), out, QStringLiteral("--pdf")});
        QCOMPARE(run.exit_code, 0);
        // QFileInfo reports size 0 for a missing file, so this check catches absent and empty
        // output alike.
        for (const char* name : {"sheet.png", "mask.png", "geometry.json", "sheet.pdf", "geometry_pdf.json"})
            QVERIFY2(QFileInfo(out + QLatin1Char('/') + QLatin1String(name)).size() > 0, name);

        const QJsonObject geometry = read_json(out + QStringLiteral("/geometry.json"));
        const QJsonArray answers = geometry.value(QStringLiteral("answer_rows")).toArray();
        QCOMPARE(answers.size(), 40);
        QCOMPARE(answers[0].toArray()[0].toArray(), box(142, 250, 162, 260));
        // Row 32 is back at y 250 but 396 further right, so it opens the second column.
        // Alternatives are 30 apart: 538 + 4 * 30 = 658.
        QCOMPARE(answers[32].toArray()[0].toArray(), box(538, 250, 558, 260));
        QCOMPARE(answers[32].toArray()[4].toArray(), box(658, 250, 678, 260));
        // Digit rows are 14 apart from y 72 on: 72 + 9 * 14 = 198 here, and 72 + 2 * 14 = 100 for
        // group row 2 below.
        QCOMPARE(geometry.value(QStringLiteral("id_rows")).toArray()[9].toArray()[0].toArray(),
                 box(332, 198, 355, 206));
        QCOMPARE(geometry.value(QStringLiteral("code_rows")).toArray().size(), 10);
        QCOMPARE(geometry.value(QStringLiteral("group_rows")).toArray()[2].toArray()[0].toArray(),
                 box(672, 100, 695, 108));
        const QJsonArray marks = geometry.value(QStringLiteral("code_marks")).toArray();
        QCOMPARE(marks.size(), 13);
        // Code marks start at y 350 and margin cells at y 50, both 26 apart: 350 + 12 * 26 = 662
        // and 50 + 39 * 26 = 1064.
        QCOMPARE(marks[12].toArray()[0].toArray(), box(5, 662, 25, 672));
        QCOMPARE(geometry.value(QStringLiteral("page_marks")).toArray().size(), 0);
        const QJsonArray cells = geometry.value(QStringLiteral("margin_cells")).toArray();
        QCOMPARE(cells.size(), 40);
        QCOMPARE(cells[39].toArray()[0].toArray(), box(770, 1064, 790, 1074));
        const QJsonArray fields = geometry.value(QStringLiteral("title_fields")).toArray();
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields[0].toArray(), box(122, 85, 283, 98));
        QCOMPARE(fields[5].toArray(), box(235, 189, 283, 202));

        const QImage mask(out + QStringLiteral("/mask.png"));
        QCOMPARE(mask.size(), QSize(795, 1124));
        // x 150 is inside the first answer box, 142 to 162; x 165 is in the gap before the next
        // box at 172.
        QCOMPARE(qGray(mask.pixel(150, 255)), 0);
        QCOMPARE(qGray(mask.pixel(165, 255)), 255);
        QCOMPARE(QImage(out + QStringLiteral("/sheet.png")).size(), QSize(795, 1124));

        const QJsonObject pdf = read_json(out + QStringLiteral("/geometry_pdf.json"));
        const QJsonArray pdf_answers = pdf.value(QStringLiteral("answer_rows")).toArray();
        QCOMPARE(pdf_answers.size(), 40);
        QCOMPARE(pdf.value(QStringLiteral("margin_cells")).toArray().size(), 40);
        // PDF boxes are the image boxes times the two scales. Rounding rules out the exact
        // comparison used above.
        QVERIFY(near_box(pdf.value(QStringLiteral("title_fields")).toArray()[0].toArray(), 122 * kPdfScaleX,
                         85 * kPdfScaleY, 283 * kPdfScaleX, 98 * kPdfScaleY));
        QVERIFY(near_box(pdf.value(QStringLiteral("id_rows")).toArray()[0].toArray()[0].toArray(),
                         332 * kPdfScaleX, 72 * kPdfScaleY, 355 * kPdfScaleX, 80 * kPdfScaleY));
        QFile sheet_pdf(out + QStringLiteral("/sheet.pdf"));
        QVERIFY(sheet_pdf.open(QIODevice::ReadOnly));
        QVERIFY(sheet_pdf.readAll().startsWith("%PDF-"));
    }

    // The record is taken byte for byte as the server's Latin-1 line carries it, so accented texts
    // come out as the builders draw them from such a record, not as replacement characters.
    void accented_texts_are_drawn_as_written() {
        // The letter í takes the two UTF-8 bytes C3 AD. The program gets the text as written,
        // while the parser below gets the same bytes read as Latin-1, one character per byte.
        const QByteArray record =
            QStringLiteral("12;;;5;;;4;;;1;;;0;;;0;;;0;;;F\u00edsica;;;1;;;N\u00famero;;;"
                           "C;;;G;;;Examen de F\u00edsica;;;Se\u00f1ale una;;; ;;;"
                           "Nombre;;;Apellidos;;;Fecha;;;0")
                .toUtf8();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const Run run =
            run_dump({QStringLiteral("--record"), QString::fromUtf8(record), QStringLiteral("--out"), out});
        QCOMPARE(run.exit_code, 0);

        // The parser gets one empty entry in front, which moves the first field of the record to
        // index 1.
        const ParsedTestRecord parsed =
            parse_test_record(QStringList{QString()} + split_test_record(QString::fromLatin1(record)));
        QVERIFY(parsed.ok);
        QImage expected;
        // These arguments repeat the start of the record by hand: code 12, 5 questions, 4
        // alternatives, then flags 1, 0 and 0. Change both together.
        QVERIFY(create_exam_template_image("12", "", 5, 4, true, false, false, exam_sheet_texts(parsed.exam),
                                           false, 0, true, expected));
        const QImage dumped(out + QStringLiteral("/sheet.png"));
        // QImage comparison also takes the pixel format into account, and a loaded PNG can come
        // back in a different one.
        QCOMPARE(dumped.convertToFormat(QImage::Format_RGB32), expected);
    }

    void refused_records_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("too short") << QStringList{QStringLiteral("--record"), QStringLiteral("1;;;abc")}
                                   << QStringLiteral("incomplete");
        // All 19 fields are there, so this record gets past the length check and fails only on 20
        // questions with 12 alternatives.
        QTest::newRow("grid does not fit")
            << QStringList{QStringLiteral("--record"),
                           QStringLiteral(
                               "1;;;20;;;12;;;1;;;1;;;1;;;1;;;x;;;1;;;a;;;b;;;c;;;t;;;s;;; ;;;n;;;s;;;d;;;0")}
            << QStringLiteral("does not fit");
        // The test adds --out to the arguments of every row, so what is absent here is --record.
        QTest::newRow("no record") << QStringList{} << QStringLiteral("usage");
    }
    void refused_records() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const Run run = run_dump(arguments + QStringList{QStringLiteral("--out"), out});
        QCOMPARE(run.exit_code, 2);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // The refusal has to come before the geometry is written, so that no result is left behind
        // for a bad record.
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/geometry.json")));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output included below must carry this file's
// name and come after the class.
SCORVO_TEST_CLASS(TestSheetDump)
#include "test_sheet_dump.moc"
