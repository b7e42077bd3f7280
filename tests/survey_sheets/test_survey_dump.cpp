/*
 * Runs the sheet-dump program as a child process on a survey record and checks its exit code and
 * the files it leaves in a temporary folder. One test reads back the image geometry, the PDF
 * geometry and the mask of a valid survey; the other expects a survey too large for the grid to
 * end with code 2 and no geometry.json. The program has to stand beside the test executable.
 */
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

// Code 55, 3 questions, 6 subjects, ID and group, 4 boxes, then the texts.
const QString kSurveyRecord =
    QStringLiteral("55;;;3;;;6;;;1;;;0;;;1;;;0;;;Opinion;;;2;;;4;;;ID;;;Code;;;Group;;;Course survey;;;"
                   "Say what you think;;; ;;;Name;;;Surname;;;Date;;;0;;;How clear?;;;How useful?;;;"
                   "How hard?;;;Maths;;;Physics;;;Art;;;Music;;;History;;;Biology");

// Gives -1 when the program cannot start or does not finish within 30 seconds, which matches
// neither expected code, 0 or 2.
int run_dump(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sheet-dump"), arguments);
    if (!process.waitForFinished(30000))
        return -1;
    return process.exitCode();
}

// An unreadable file or broken JSON gives an empty object, so the count checks fail before any row
// is indexed.
QJsonObject read_json(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonArray places(int a, int b = 1000, int c = 1000) {
    return QJsonArray{a, b, c};
}

} // namespace

class TestSurveyDump : public QObject {
    Q_OBJECT
private slots:
    void survey_record_end_to_end() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QCOMPARE(run_dump({"--record", kSurveyRecord, "--out", out, "--pdf"}), 0);
        for (const char* name : {"sheet.png", "mask.png", "geometry.json", "sheet.pdf", "geometry_pdf.json"})
            QVERIFY2(QFileInfo(out + QLatin1Char('/') + QLatin1String(name)).size() > 0, name);

        const QJsonObject geometry = read_json(out + QStringLiteral("/geometry.json"));
        QCOMPARE(geometry.value("blocks").toInt(), 4);
        const QJsonArray flags = geometry.value("row_flags").toArray();
        QCOMPARE(flags.size(), 128);
        int kept = 0;
        for (const QJsonValue& flag : flags)
            kept += flag.toBool() ? 1 : 0;
        QCOMPARE(kept, 18);
        // Six subjects take 1, 2, 2 and 1 rows per question in the four blocks, so question 1
        // keeps slot 1 in the first block and slots 33 and 34 in the second.
        QVERIFY(flags[1].toBool() && !flags[0].toBool() && flags[33].toBool() && flags[34].toBool());

        const QJsonArray rows = geometry.value("answer_rows").toArray();
        QCOMPARE(rows.size(), 18);
        // Four blocks of 4 boxes (135 pixels) with 51 pixels before each; question 2 is 104 lower.
        QCOMPARE(rows[0].toArray()[0].toArray(), (QJsonArray{76, 276, 96, 286}));
        QCOMPARE(rows[1].toArray()[0].toArray(), (QJsonArray{76, 380, 96, 390}));
        // Row 3 opens block 2 after the three questions of block 1: its first box is at 76 + 135 +
        // 51 = 262, the fourth 3 x 30 further at 352.
        QCOMPARE(rows[3].toArray()[3].toArray(), (QJsonArray{352, 276, 372, 286}));
        QCOMPARE(geometry.value("page_marks").toArray().size(), 13);

        const QJsonArray table = geometry.value("answer_box_table").toArray();
        QCOMPARE(table.size(), 3);
        // Blocks hold 3, 6, 6 and 3 rows, so they begin at rows 0, 3, 9 and 15.
        QCOMPARE(table[0].toArray(), (QJsonArray{places(0), places(3, 4), places(9, 10), places(15)}));
        QCOMPARE(table[2].toArray(), (QJsonArray{places(2), places(7, 8), places(13, 14), places(17)}));

        const QImage mask(out + QStringLiteral("/mask.png"));
        QCOMPARE(mask.size(), QSize(795, 1124));
        QCOMPARE(qGray(mask.pixel(76, 276)), 0);
        QCOMPARE(qGray(mask.pixel(76, 302)), 255);

        const QJsonObject pdf = read_json(out + QStringLiteral("/geometry_pdf.json"));
        QCOMPARE(pdf.value("answer_rows").toArray().size(), 18);
    }

    void survey_beyond_the_sheet_is_refused() {
        QTemporaryDir dir;
        // Eight questions with five subjects do not fit the grid.
        QString record = QStringLiteral(
            "55;;;8;;;5;;;0;;;0;;;0;;;0;;;Big;;;2;;;3;;; ;;; ;;; ;;; ;;; ;;; ;;;N;;;S;;;D;;;0");
        // Eight question texts and five subject texts complete the record, so the refusal comes
        // from the size of the survey.
        for (int i = 0; i < 13; ++i)
            record += QStringLiteral(";;;Text");
        QCOMPARE(run_dump({"--record", record, "--out", dir.filePath("out")}), 2);
        QVERIFY(!QFileInfo::exists(dir.filePath("out/geometry.json")));
    }
};

SCORVO_TEST_CLASS(TestSurveyDump)
#include "test_survey_dump.moc"
