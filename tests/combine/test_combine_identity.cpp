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
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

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

// A row of one sheet with its own code, group and three answers.
QString sheet_row(const QString& id, const QString& code, const QString& group, const QStringList& answers) {
    return (QStringList{"0", id, "p.png", link_cell("p.png"), code, group} + answers).join(',');
}

// A results folder of one sheet: its row, image, box file and identity file with the row as read.
QString make_sheet_run(const QString& folder, const QString& row, const QString& read_row, char fingerprint) {
    QDir().mkpath(folder);
    const QString name = row.section(',', 2, 2);
    write_file(folder + "/" + result_file_name("1234"),
               block("1234", 3, 4) + exam_column_header("DNI", 0, 3).toUtf8() + '\n' + row.toUtf8() + '\n');
    write_file(folder + "/" + name + "_corrected.jpg", folder.toUtf8());
    write_file(folder + "/" + name + "_corrected.vbx", "1,2,3,4\n");
    write_file(folder + "/" + name + kScanIdentitySuffix,
               scan_identity_text(ScanIdentity{fingerprint_of(fingerprint), read_row}));
    return folder + "/" + result_file_name("1234");
}

// Two pupils' sheets of one name in the folders "a" and "b": the first with its identity file, the
// second without one and with the answers given; the two result files.
std::pair<QString, QString> two_pupils_of_one_name(const QTemporaryDir& dir, const QString& second_answer) {
    return {
        make_sheets_run(dir.filePath("a"), {{"s.png", "11111111", "2", "pupil one", fingerprint_of('a')}}),
        make_sheets_run(dir.filePath("b"), {{"s.png", "22222222", second_answer, "pupil two"}})};
}

// What stands in the place of a sheet's identity file.
enum class IdentityPlace { Pipe, LinkToHugeFile, LinkToAnIdentity, Folder, HugeFile };

} // namespace

Q_DECLARE_METATYPE(Sheet)
Q_DECLARE_METATYPE(IdentityPlace)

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
        QVERIFY(write_scan_identity(path, identity) == SaveOutcome::kSaved);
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
        const MergeFindings findings = find_merge_findings(read);
        QCOMPARE(findings.shared_scans(), one_scan ? 1 : 0);
        QCOMPARE(findings.different_scan_names.size(), one_scan ? 0 : 1);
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
        QTest::addColumn<int>("rows"); // kept by one row per sheet
        QTest::newRow("other scans, alike in all else")
            << QVector<Sheet>{{"s.png", "12345678", "2", "same", fingerprint_of('a')}}
            << QVector<Sheet>{{"s.png", "12345678", "2", "same", fingerprint_of('b')}} << false << 2;
        QTest::newRow("one scan, renamed and read otherwise")
            << QVector<Sheet>{{"s.png", "12345678", "2", "monday", fingerprint_of('a')}}
            << QVector<Sheet>{{"t.png", "12345678", "3", "tuesday", fingerprint_of('a')}} << true << 1;
        // Complete IDs that differ may be two pupils behind a copied identity file: asked, and kept
        // both unless answered.
        QTest::newRow("one scan, complete IDs that differ")
            << QVector<Sheet>{{"s.png", "12345678", "2", "monday", fingerprint_of('a')}}
            << QVector<Sheet>{{"t.png", "12345670", "3", "tuesday", fingerprint_of('a')}} << true << 2;
        QTest::newRow("one scan, a partly read ID")
            << QVector<Sheet>{{"s.png", "12?45678", "2", "monday", fingerprint_of('a')}}
            << QVector<Sheet>{{"s.png", "12?45678", "2", "tuesday", fingerprint_of('a')}} << true << 1;
        QTest::newRow("graded before fingerprints, then after")
            << QVector<Sheet>{{"s.png", "12345678", "2", "monday"}}
            << QVector<Sheet>{{"s.png", "12345678", "2", "tuesday", fingerprint_of('a')}} << true << 1;
    }
    void the_fingerprint_decides() {
        QFETCH(QVector<Sheet>, first);
        QFETCH(QVector<Sheet>, second);
        QFETCH(bool, one_scan);
        QFETCH(int, rows);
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
                                                      MergeChoice{KeepRule::OneRowPerSheet, {}});
        QCOMPARE(report.outcome, MergeReport::Merged);
        QCOMPARE(report.rows, rows);
        QCOMPARE(report.failed_copies, 0);
    }

    // One row per sheet keeps a hand correction over a later reading of the same scan, and the question
    // names it; with no correction, or one in the later file, the later row is kept.
    void a_hand_correction_is_kept_data() {
        QTest::addColumn<QString>("monday_read"); // "": the row as read
        QTest::addColumn<QString>("tuesday_read");
        QTest::addColumn<QString>("kept_answer");
        QTest::addColumn<QString>("kept_image");
        QTest::addColumn<int>("kept_file");
        QTest::newRow("corrected on monday") << "1"
                                             << ""
                                             << "2"
                                             << "monday" << 1;
        QTest::newRow("as read on both days") << ""
                                              << ""
                                              << "1"
                                              << "tuesday" << 2;
        QTest::newRow("corrected on both days") << "1"
                                                << "4"
                                                << "2"
                                                << "tuesday" << 2;
    }
    void a_hand_correction_is_kept() {
        QFETCH(QString, monday_read);
        QFETCH(QString, tuesday_read);
        QFETCH(QString, kept_answer);
        QFETCH(QString, kept_image);
        QFETCH(int, kept_file);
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
        QVERIFY(question.startsWith("2 sheet(s) are the same scan in more than one file"));
        QVERIFY2(question.contains(QStringLiteral("p2.png (the row of file %1)").arg(kept_file)),
                 qPrintable(question));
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

    // A hand correction of any field of the reading is one: corrected in one file, it reaches the row
    // kept from another file that was corrected elsewhere.
    void every_field_corrected_by_hand_is_carried_data() {
        QTest::addColumn<QString>("monday_row");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the ID") << sheet_row("12345678", "1", "02", {"2", "2", "2"})
                                << sheet_row("12345678", "1", "02", {"3", "2", "2"});
        QTest::newRow("the code") << sheet_row("1234?678", "4", "02", {"2", "2", "2"})
                                  << sheet_row("1234?678", "4", "02", {"3", "2", "2"});
        QTest::newRow("the group") << sheet_row("1234?678", "1", "07", {"2", "2", "2"})
                                   << sheet_row("1234?678", "1", "07", {"3", "2", "2"});
        QTest::newRow("an answer") << sheet_row("1234?678", "1", "02", {"2", "2", "4"})
                                   << sheet_row("1234?678", "1", "02", {"3", "2", "4"});
    }
    void every_field_corrected_by_hand_is_carried() {
        QFETCH(QString, monday_row);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        // Both days read the sheet alike; Monday corrected one field of the table by hand, Tuesday the
        // first answer.
        const QString read_row = sheet_row("1234?678", "1", "02", {"2", "2", "2"});
        const QString monday = make_sheet_run(dir.filePath("mon"), monday_row, read_row, 'a');
        const QString tuesday = make_sheet_run(
            dir.filePath("tue"), sheet_row("1234?678", "1", "02", {"3", "2", "2"}), read_row, 'a');
        const QVector<MergeInput> inputs{{monday, dir.filePath("mon/"), true},
                                         {tuesday, dir.filePath("tue/"), true}};
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read);
        QCOMPARE(findings.scans.size(), 1);
        QCOMPARE(findings.scans.at(0).carrier, 1);
        QCOMPARE(findings.scans.at(0).carried.size(), 1);
        QVERIFY(findings.scans.at(0).conflicts.isEmpty());
        QDir().mkpath(dir.filePath("m"));
        const MergeReport report = merge_result_files(inputs, dir.filePath("m/all.qz"), dir.filePath("m/"),
                                                      MergeChoice{KeepRule::OneRowPerSheet, {}});
        QCOMPARE(report.outcome, MergeReport::Merged);
        QCOMPARE(report.rows, 1);
        QCOMPARE(report.carried_corrections, 1);
        QCOMPARE(read_file(dir.filePath("m/all.qz")).split('\n').at(read.leading.size()), kept.toUtf8());
    }

    // An identity file is read only as a regular file of sensible size: whatever else stands in its
    // place is no identity, read at once, and the merge goes on as for a sheet without one.
    void only_a_regular_identity_file_is_read_data() {
        QTest::addColumn<IdentityPlace>("place");
        QTest::newRow("a pipe") << IdentityPlace::Pipe;
        QTest::newRow("a link to a huge file") << IdentityPlace::LinkToHugeFile;
        QTest::newRow("a link to another sheet's identity file") << IdentityPlace::LinkToAnIdentity;
        QTest::newRow("a folder") << IdentityPlace::Folder;
        QTest::newRow("a file of 200 MB") << IdentityPlace::HugeFile;
    }
    void only_a_regular_identity_file_is_read() {
        QFETCH(IdentityPlace, place);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const auto [a, b] = two_pupils_of_one_name(dir, "2");
        const QString identity = dir.filePath("b/s.png" + kScanIdentitySuffix);
        switch (place) {
        case IdentityPlace::Pipe:
            QCOMPARE(mkfifo(QFile::encodeName(identity).constData(), 0600), 0);
            break;
        case IdentityPlace::LinkToHugeFile: {
            // Zeros of the test's own folder, never a device.
            QFile zeros(dir.filePath("zeros"));
            QVERIFY(zeros.open(QIODevice::WriteOnly) && zeros.resize(qint64(1) << 30));
            QVERIFY(QFile::link(zeros.fileName(), identity));
            break;
        }
        case IdentityPlace::LinkToAnIdentity:
            QVERIFY(QFile::link(dir.filePath("a/s.png" + kScanIdentitySuffix), identity));
            break;
        case IdentityPlace::Folder:
            QVERIFY(QDir().mkpath(identity));
            break;
        case IdentityPlace::HugeFile: {
            write_file(identity, scan_identity_text(ScanIdentity{fingerprint_of('a'), "0,11111111,s.png"}));
            QFile file(identity);
            QVERIFY(file.resize(200 * 1024 * 1024));
            break;
        }
        }
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!read_scan_identity(identity));
        QVERIFY(timer.elapsed() < 2000);

        QDir().mkpath(dir.filePath("m"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, dir.filePath("m/all.qz"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY2(prompter.buttons_shown.isEmpty(), qPrintable(prompter.messages.value(0).text));
        QCOMPARE(prompter.last_text(), kCombined);
        QStringList ids = ids_of(dir.filePath("m/all.qz"));
        ids.sort();
        QCOMPARE(ids, (QStringList{"11111111", "22222222"}));
    }

    // Another sheet's identity file copied beside a row: one fingerprint, two complete IDs. Never made
    // one unasked: the question shows both, and the sheet's own question keeps both rows if told.
    void a_copied_identity_file_is_asked_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("both rows kept") << "Keep all its rows" << QStringList{"11111111", "22222222"};
        QTest::newRow("file 1's values") << "Values of file 1" << QStringList{"11111111"};
        QTest::newRow("cancelled") << "" << QStringList{};
    }
    void a_copied_identity_file_is_asked() {
        QFETCH(QString, answer);
        QFETCH(QStringList, ids);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const auto [a, b] = two_pupils_of_one_name(dir, "3");
        QVERIFY(QFile::copy(dir.filePath("a/s.png" + kScanIdentitySuffix),
                            dir.filePath("b/s.png" + kScanIdentitySuffix)));
        QDir().mkpath(dir.filePath("m"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, dir.filePath("m/all.qz"));
        prompter.button_choices << QStringLiteral("Keep one row per sheet");
        if (!answer.isEmpty())
            prompter.button_choices << answer;
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.buttons_shown.size(), 2);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(
            question.contains("1 sheet(s) hold different values in different files") &&
                question.contains("s.png (ID: 11111111 in file 1 (as read), 22222222 in file 2 (by hand))"),
            qPrintable(question));
        QVERIFY2(question.contains("s.png (asked next)"), qPrintable(question));
        if (ids.isEmpty()) {
            QVERIFY(!QFile::exists(dir.filePath("m/all.qz")));
            return;
        }
        QCOMPARE(prompter.last_text(), kCombined);
        QStringList kept = ids_of(dir.filePath("m/all.qz"));
        kept.sort();
        QCOMPARE(kept, ids);
    }
};

SCORVO_TEST_CLASS(TestCombineIdentity)
#include "test_combine_identity.moc"
