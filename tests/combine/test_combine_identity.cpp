// Which rows of several result files are one scan: the fingerprint of the scanned file where the sheets'
// identity files tell it, else the older signs (same image, or the same complete ID and answers), and
// which row one row per sheet keeps when a teacher corrected one of them by hand.

#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/merge_plan.h"
#include "results/scan_identity.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kCombined = QStringLiteral("Files correctly combined!!!");

struct Sheet {
    QString name;
    QString id;
    QString answer;      // every answer field of the row
    QString image;       // the corrected image's bytes
    QString fingerprint; // empty: no identity file, as for sheets graded before they were kept
    QString read_answer; // the answer the run read; empty: the row's own
};

QString fingerprint_of(char c) {
    return QStringLiteral("sha256:") + QString(64, QLatin1Char(c));
}

// A results folder with the given sheets, their images, box files and identity files.
QString make_sheets_run(const QString& folder, const QVector<Sheet>& sheets) {
    QDir().mkpath(folder);
    QByteArray bytes = block("1234", 3, 4) + exam_column_header("DNI", 0, 3).toUtf8() + '\n';
    for (const Sheet& sheet : sheets) {
        const QString line = row_with_id(sheet.name, sheet.id, sheet.answer);
        bytes += line.toUtf8() + '\n';
        write_file(folder + "/" + sheet.name + "_corrected.jpg", sheet.image.toUtf8());
        write_file(folder + "/" + sheet.name + "_corrected.vbx", "1,2,3,4\n");
        if (!sheet.fingerprint.isEmpty()) {
            const QString read =
                sheet.read_answer.isEmpty() ? line : row_with_id(sheet.name, sheet.id, sheet.read_answer);
            write_file(folder + "/" + sheet.name + kScanIdentitySuffix,
                       scan_identity_text(ScanIdentity{sheet.fingerprint, read}));
        }
    }
    const QString path = folder + "/" + result_file_name("1234");
    write_file(path, bytes);
    return path;
}

QStringList ids_of(const QString& path) {
    QStringList ids;
    for (const QStringList& digits : load_results(path).id_digits)
        ids << digits.join(QString());
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Sheet)

class TestCombineIdentity : public QObject {
    Q_OBJECT
private slots:
    void the_identity_file_round_trips() {
        QTemporaryDir dir;
        const QString scan = dir.filePath("scan.png");
        write_file(scan, "the scanned bytes");
        // sha256 of "the scanned bytes"
        QCOMPARE(scan_fingerprint(scan),
                 QStringLiteral("sha256:") +
                     QString::fromLatin1(
                         QCryptographicHash::hash("the scanned bytes", QCryptographicHash::Sha256).toHex()));
        QVERIFY(scan_fingerprint(dir.filePath("missing.png")).isEmpty());
        const ScanIdentity identity{scan_fingerprint(scan), row_with_id("scan.png", "12345678", "2")};
        const QString path = dir.filePath("scan.png" + kScanIdentitySuffix);
        QVERIFY(write_scan_identity(path, identity));
        const std::optional<ScanIdentity> read = read_scan_identity(path);
        QVERIFY(read);
        QCOMPARE(read->fingerprint, identity.fingerprint);
        QCOMPARE(read->graded_row, identity.graded_row);
        write_file(path, "GRADED_ROW:0,1,a.png\n");
        QVERIFY(!read_scan_identity(path));
        QVERIFY(!read_scan_identity(dir.filePath("none" + kScanIdentitySuffix)));
    }

    void readings_compared_as_loaded_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        const QString row = row_with_id("a.png", "12345678", "2");
        QTest::newRow("the same row") << row << row << true;
        QTest::newRow("rewritten by the window, renamed by a merge")
            << row
            << QStringList{"", "12345678", "b.png", link_cell("b.png"), "1", "2", "2", "2", "2"}.join(',')
            << true;
        QTest::newRow("an answer corrected") << row << row_with_id("a.png", "12345678", "3") << false;
        QTest::newRow("the ID corrected") << row << row_with_id("a.png", "12345679", "2") << false;
        QTest::newRow("a blank answer left out")
            << row_with_id("a.png", "1", "") << "0,1,a.png,x,1,2" << true;
    }
    void readings_compared_as_loaded() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(same_row_reading(a, b), "same");
    }

    // Without fingerprints: one name, different images, the same answers; only a complete ID makes them
    // one scan.
    void only_a_complete_id_joins_sheets_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("one_scan");
        QTest::newRow("every digit read") << "12345678" << true;
        QTest::newRow("read in part, alike") << "12?45678" << false;
        QTest::newRow("no digit read") << "????????" << false;
        QTest::newRow("no ID field") << "" << false;
    }
    void only_a_complete_id_joins_sheets() {
        QFETCH(QString, id);
        QFETCH(bool, one_scan);
        QTemporaryDir dir;
        const QString a = make_sheets_run(dir.filePath("a"), {{"s.png", id, "2", "pupil one"}});
        const QString b = make_sheets_run(dir.filePath("b"), {{"s.png", id, "2", "pupil two"}});
        InputRows read;
        QString failed;
        QVERIFY(
            read_input_rows({{a, dir.filePath("a/"), true}, {b, dir.filePath("b/"), true}}, read, failed));
        QCOMPARE(read.rows.size(), 2);
        QCOMPARE(read.rows.at(0).scan == read.rows.at(1).scan, one_scan);
        const SheetNameSharing sharing = sheet_name_sharing(read);
        QCOMPARE(sharing.same_scan.size(), one_scan ? 1 : 0);
        QCOMPARE(sharing.different_scans.size(), one_scan ? 0 : 1);
    }

    // Two pupils without an ID field who give the same answers, through the window: both are kept and
    // nothing is asked.
    void two_pupils_without_id_are_two_sheets() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString a = make_sheets_run(dir.filePath("a"), {{"s.png", "", "2", "pupil one"}});
        const QString b = make_sheets_run(dir.filePath("b"), {{"s.png", "", "2", "pupil two"}});
        QDir().mkpath(dir.filePath("m"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, dir.filePath("m/all.qz"));
        prompter.button_choices.enqueue(QStringLiteral("Keep one row per sheet"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QVERIFY(prompter.buttons_shown.isEmpty());
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(load_results(dir.filePath("m/all.qz")).num_overall_exams, 2u);
    }

    // The fingerprint decides over names, images and readings.
    void the_fingerprint_decides_data() {
        QTest::addColumn<QVector<Sheet>>("first");
        QTest::addColumn<QVector<Sheet>>("second");
        QTest::addColumn<bool>("one_scan");
        QTest::newRow("other scans, alike in all else")
            << QVector<Sheet>{{"s.png", "12345678", "2", "same", fingerprint_of('a')}}
            << QVector<Sheet>{{"s.png", "12345678", "2", "same", fingerprint_of('b')}} << false;
        QTest::newRow("one scan, renamed and read otherwise")
            << QVector<Sheet>{{"s.png", "12345678", "2", "monday", fingerprint_of('a')}}
            << QVector<Sheet>{{"t.png", "12345670", "3", "tuesday", fingerprint_of('a')}} << true;
        QTest::newRow("one scan, a partly read ID")
            << QVector<Sheet>{{"s.png", "12?45678", "2", "monday", fingerprint_of('a')}}
            << QVector<Sheet>{{"s.png", "12?45678", "2", "tuesday", fingerprint_of('a')}} << true;
        QTest::newRow("graded before fingerprints, then after")
            << QVector<Sheet>{{"s.png", "12345678", "2", "monday"}}
            << QVector<Sheet>{{"s.png", "12345678", "2", "tuesday", fingerprint_of('a')}} << true;
    }
    void the_fingerprint_decides() {
        QFETCH(QVector<Sheet>, first);
        QFETCH(QVector<Sheet>, second);
        QFETCH(bool, one_scan);
        QTemporaryDir dir;
        const QString a = make_sheets_run(dir.filePath("a"), first);
        const QString b = make_sheets_run(dir.filePath("b"), second);
        const QVector<MergeInput> inputs{{a, dir.filePath("a/"), true}, {b, dir.filePath("b/"), true}};
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        QCOMPARE(read.rows.at(0).scan == read.rows.at(1).scan, one_scan);
        QDir().mkpath(dir.filePath("m"));
        const MergeReport report = merge_result_files(inputs, dir.filePath("m/all.qz"), dir.filePath("m/"),
                                                      SharedSheets::KeepLatest);
        QCOMPARE(report.outcome, MergeReport::Merged);
        QCOMPARE(report.rows, one_scan ? 1 : 2);
        QCOMPARE(report.failed_copies, 0);
    }

    // One row per sheet keeps a hand correction over a later reading of the same scan, and the question
    // names it; with no correction, or one in the later file, the later row is kept.
    void a_hand_correction_is_kept_data() {
        QTest::addColumn<QString>("monday_read"); // "": the row as read
        QTest::addColumn<QString>("tuesday_read");
        QTest::addColumn<QString>("kept_answer");
        QTest::addColumn<QString>("kept_image");
        QTest::addColumn<bool>("named");
        QTest::newRow("corrected on monday") << "1"
                                             << ""
                                             << "2"
                                             << "monday" << true;
        QTest::newRow("as read on both days") << ""
                                              << ""
                                              << "1"
                                              << "tuesday" << false;
        QTest::newRow("corrected on both days") << "1"
                                                << "4"
                                                << "2"
                                                << "tuesday" << false;
    }
    void a_hand_correction_is_kept() {
        QFETCH(QString, monday_read);
        QFETCH(QString, tuesday_read);
        QFETCH(QString, kept_answer);
        QFETCH(QString, kept_image);
        QFETCH(bool, named);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        // The other pupil is read alike on both days; pupil 2 holds "2" in monday's file, as corrected
        // there when monday_read is set, and "1" in tuesday's unless corrected there too.
        const QString monday = make_sheets_run(
            dir.filePath("mon"), {{"p1.png", "11111111", "1", "monday p1", fingerprint_of('1')},
                                  {"p2.png", "22222222", "2", "monday", fingerprint_of('2'), monday_read}});
        const QString tuesday_answer = tuesday_read.isEmpty() ? QStringLiteral("1") : QStringLiteral("2");
        const QString tuesday = make_sheets_run(
            dir.filePath("tue"),
            {{"p1.png", "11111111", "1", "tuesday p1", fingerprint_of('1')},
             {"p2.png", "22222222", tuesday_answer, "tuesday", fingerprint_of('2'), tuesday_read}});
        QDir().mkpath(dir.filePath("m"));
        const QString output = dir.filePath("m/all.qz");
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {monday, tuesday}, output);
        prompter.button_choices.enqueue(QStringLiteral("Keep one row per sheet"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY(question.startsWith("2 sheet(s) appear more than once as the same scan"));
        QCOMPARE(question.contains("1 sheet(s) were corrected by hand in one file and are held as read in a "
                                   "later one: one row per sheet keeps the corrected row: p2.png (row 1)."),
                 named);
        QVERIFY(!question.contains("different scans"));
        QCOMPARE(prompter.last_text(), kCombined);
        QStringList ids = ids_of(output);
        const struct_correction record = load_results(output);
        QCOMPARE(read_file(record.image_paths.at(int(ids.indexOf("22222222")))), kept_image.toUtf8());
        ids.sort();
        QCOMPARE(ids, (QStringList{"11111111", "22222222"}));
        QStringList kept_rows;
        for (const QString& line : QString::fromUtf8(read_file(output)).split('\n')) {
            if (line.contains(",22222222,"))
                kept_rows << line;
        }
        QCOMPARE(kept_rows.size(), 1);
        QCOMPARE(kept_rows.at(0).section(',', -1), kept_answer);
    }
};

SCORVO_TEST_CLASS(TestCombineIdentity)
#include "test_combine_identity.moc"
