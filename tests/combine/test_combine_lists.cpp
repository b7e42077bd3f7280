// What Combine lists is what it counts and asks: the sheets of its question are asked in the order
// listed, a list of pairs counts pairs, and the window's inputs show enough of their folders to tell
// two days' result files apart.

#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/merge_plan.h"
#include "results/merge_texts.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kCombined = QStringLiteral("Files correctly combined!!!");
const QStringList kRead{"1", "1", "1"};

QString sheet_row(const QString& name, const QString& id, const QStringList& answers = kRead) {
    return (QStringList{"0", id, name, link_cell(name), "1", "02"} + answers).join(',');
}

// A sheet's ID in the class: 2026 and its number in four digits.
QString class_id(int sheet) {
    return QStringLiteral("2026%1").arg(sheet, 4, 10, QLatin1Char('0'));
}

// s.png of one pupil in files 1 and 3, read in full, and in file 2 read in part: two pairs of sheets,
// three sheets, one ID read in part.
QVector<ResultRows> one_id_read_in_part_beside_two() {
    return {{{sheet_row("s.png", "11111111"), sheet_row("s.png", "11111111"), 1}},
            {{sheet_row("s.png", "1111?111"), sheet_row("s.png", "1111?111"), 2}},
            {{sheet_row("s.png", "11111111"), sheet_row("s.png", "11111111"), 3}}};
}

const QString kPairs = QStringLiteral("1111?111 (s.png in file 2) and 11111111 (s.png in file 1); "
                                      "1111?111 (s.png in file 2) and 11111111 (s.png in file 3).");

} // namespace

class TestCombineLists : public QObject {
    Q_OBJECT

private slots:
    // Three files: scan_0001 to scan_0004 corrected by hand in file 1, scan_0003 and scan_0004 otherwise
    // in file 2, scan_0001 and scan_0002 otherwise in file 3. The question lists them in that order, and
    // the sheets are asked in it, each answer going to the sheet asked.
    void sheets_are_asked_in_the_order_listed() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QVector<ResultRows> files(3);
        for (int sheet = 1; sheet <= 4; ++sheet) {
            const QString name = QStringLiteral("scan_%1.jpg").arg(sheet, 4, 10, QLatin1Char('0'));
            const QString read = sheet_row(name, class_id(sheet));
            files[0] << FileRow{sheet_row(name, class_id(sheet), {"2", "1", "1"}), read, sheet};
            files[sheet <= 2 ? 2 : 1]
                << FileRow{sheet_row(name, class_id(sheet), {sheet <= 2 ? "4" : "3", "1", "1"}), read, sheet};
        }
        const QString output =
            combine_in_window(dir, prompter, make_files(dir, files),
                              {"Keep one row per sheet", "Values of file 1", "Values of file 3",
                               "Values of file 2", "Keep all its rows"});

        QCOMPARE(prompter.buttons_shown.size(), 5);
        const QString question = prompter.messages.at(0).text;
        int listed = -1;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            const QString name = QStringLiteral("scan_%1.jpg").arg(sheet, 4, 10, QLatin1Char('0'));
            const int at = int(question.indexOf(name + " (answer 1: "));
            QVERIFY2(at > listed, qPrintable(question));
            listed = at;
            QVERIFY2(prompter.messages.at(sheet).text.startsWith(
                         QStringLiteral("Sheet %1 of 4: %2 holds different values").arg(sheet).arg(name)),
                     qPrintable(prompter.messages.at(sheet).text));
        }
        QCOMPARE(prompter.last_text(), kCombined);
        // Both rows of scan_0004 kept whole, the second under a name of its own.
        QStringList kept;
        for (const QString& row : rows_after_header(output))
            kept << row.section(',', 2, 2) + ":" + row.section(',', 6, 6);
        kept.sort();
        QCOMPARE(kept, (QStringList{"scan_0001.jpg:2", "scan_0002.jpg:4", "scan_0003.jpg:3",
                                    "scan_0004.jpg:2", "scan_0004_2.jpg:3"}));
    }

    // Pupil 11111111 on a1.png (graded in files 1 and 3) and a2.png (file 2), pupil 22222222 on b1.png
    // (file 1) and b2.png (file 2), corrected by hand otherwise in each file: the pupils are listed and
    // asked in the order their sheets come, each answer going to the pupil asked.
    void pupils_are_asked_in_the_order_listed() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const auto corrected = [](const QString& name, const QString& id, const QString& answer, int scan) {
            return FileRow{sheet_row(name, id, {answer, "1", "1"}), sheet_row(name, id), scan};
        };
        const QString output = combine_in_window(
            dir, prompter,
            make_files(
                dir, {{corrected("a1.png", "11111111", "2", 1), corrected("b1.png", "22222222", "2", 2)},
                      {corrected("b2.png", "22222222", "3", 3), as_read(sheet_row("a2.png", "11111111"), 4)},
                      {corrected("a1.png", "11111111", "4", 1)}}),
            {"Keep one row per pupil", "Values of file 3", "Values of file 1"});

        QCOMPARE(prompter.buttons_shown.size(), 3);
        const QString question = prompter.messages.at(0).text;
        const int first = int(question.indexOf("11111111 ("));
        const int second = int(question.indexOf("22222222 ("));
        QVERIFY2(first >= 0 && second > first, qPrintable(question));
        QVERIFY2(prompter.messages.at(1).text.startsWith("Sheet 1 of 2: the pupil 11111111 "),
                 qPrintable(prompter.messages.at(1).text));
        QVERIFY2(prompter.messages.at(2).text.startsWith("Sheet 2 of 2: the pupil 22222222 "),
                 qPrintable(prompter.messages.at(2).text));
        QCOMPARE(prompter.last_text(), kCombined);
        QStringList kept;
        for (const QString& row : rows_after_header(output))
            kept << row.section(',', 1, 1) + ":" + row.section(',', 6, 6);
        kept.sort();
        QCOMPARE(kept, (QStringList{"11111111:4", "22222222:2"}));
    }

    // The sheets whose ID read in part may be a pupil of another file are listed in pairs: the question
    // and the end box count the pairs they list, not sheets.
    void a_list_of_pairs_counts_pairs() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString output = combine_in_window(
            dir, prompter, make_files(dir, one_id_read_in_part_beside_two()), {"Keep one row per pupil"});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(
            question.contains("2 pair(s) of sheets of different files, at least one of each pair with an "
                              "ID read in part, agree in every digit read of their IDs, and may be one "
                              "pupil scanned again. An ID read in part never makes one pupil, so every "
                              "choice keeps each sheet on a row of its own: " +
                              kPairs),
            qPrintable(question));
        QCOMPARE(prompter.last_text(), kCombined);
        const QString details = prompter.messages.last().informative_text;
        QVERIFY2(
            details.contains("2 pair(s) of sheets of different files, at least one of each pair with an "
                             "ID read in part, are kept on rows of their own, and may be one pupil: their "
                             "IDs agree in every digit read: " +
                             kPairs),
            qPrintable(details));
        QCOMPARE(rows_after_header(output).size(), 2);
    }

    // Both catalogues count the pairs too.
    void the_catalogues_count_pairs_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("details");
        QTest::newRow("English")
            << ":/myresources/trans_en"
            << "2 pairs of sheets of different files, at least one of each pair with an ID "
               "read in part, agree in every digit read of their IDs"
            << "2 pairs of sheets of different files, at least one of each pair with an ID "
               "read in part, are kept on rows of their own";
        QTest::newRow("Spanish") << ":/myresources/trans_es"
                                 << QString::fromUtf8(
                                        "2 pares de hojas de archivos distintos (en cada par, al "
                                        "menos una con un ID leído en parte) coinciden en cada "
                                        "cifra leída de sus ID")
                                 << QString::fromUtf8(
                                        "2 pares de hojas de archivos distintos (en cada par, al "
                                        "menos una con un ID leído en parte) se conservan en "
                                        "filas propias");
    }
    void the_catalogues_count_pairs() {
        QFETCH(QString, catalogue);
        QFETCH(QString, question);
        QFETCH(QString, details);
        QTemporaryDir dir;
        QVector<MergeInput> inputs;
        for (const QString& path : make_files(dir, one_id_read_in_part_beside_two()))
            inputs << MergeInput{path, QFileInfo(path).absolutePath() + "/", true};
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read);
        QTranslator translator;
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
        const QString asked = merge_question(inputs, read, findings).text;
        const QString told = merge_details({}, 0, {}, {}, partly_read_entries(inputs, read, findings));
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(asked.contains(question), qPrintable(asked));
        QVERIFY2(told.startsWith(details), qPrintable(told));
    }

    // Each input shown after as many of its folders as tell it from the others.
    void telling_paths_data() {
        QTest::addColumn<QStringList>("paths"); // under the test's folder
        QTest::addColumn<QStringList>("shown");
        const QString file = QStringLiteral("1234_scorvo_result_global.qz");
        QTest::newRow("two days") << QStringList{"results/2026-12-14/" + file, "results/2026-12-15/" + file}
                                  << QStringList{"2026-12-14/" + file, "2026-12-15/" + file};
        QTest::newRow("one day's folder name in two places")
            << QStringList{"copy/results/2026-12-14/" + file, "main/results/2026-12-14/" + file,
                           "main/results/2026-12-15/" + file}
            << QStringList{"copy/results/2026-12-14/" + file, "main/results/2026-12-14/" + file,
                           "2026-12-15/" + file};
        QTest::newRow("one file twice")
            << QStringList{"results/2026-12-14/" + file, "results/2026-12-14/" + file}
            << QStringList{"2026-12-14/" + file, "2026-12-14/" + file};
        QTest::newRow("one folder, two names")
            << QStringList{"results/all/a.qz", "results/all/b.qz"} << QStringList{"all/a.qz", "all/b.qz"};
    }
    void telling_paths() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        QStringList absolute;
        for (const QString& path : paths)
            absolute << dir.filePath(path);
        QCOMPARE(::telling_paths(absolute), shown);
    }

    // Two days' result files of one name, chosen in the window: each row shows its day's folder, and
    // the whole path as its tip; a row deleted leaves the other's as it was. The window fits 1024 x 768.
    void two_days_are_told_apart_in_the_window() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString monday = make_run(dir.filePath("results/2026-12-14"), "1234", {"s1.png"});
        const QString tuesday = make_run(dir.filePath("results/2026-12-15"), "1234", {"s2.png"});
        combine_results window("1234", 1, 3, 4, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        choose(window, prompter, {monday, tuesday}, QString());
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(window.lineEdit->text(), QStringLiteral("2026-12-14/1234_scorvo_result_global.qz"));
        QCOMPARE(window.lineEdit_2->text(), QStringLiteral("2026-12-15/1234_scorvo_result_global.qz"));
        QCOMPARE(window.lineEdit->toolTip(), QDir::toNativeSeparators(monday));
        QCOMPARE(window.lineEdit_2->toolTip(), QDir::toNativeSeparators(tuesday));
        for (QLineEdit* edit : {window.lineEdit, window.lineEdit_2})
            QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->width());
        QVERIFY(window.frameGeometry().width() <= 1024 && window.frameGeometry().height() <= 768);
        QTest::mouseClick(window.pushButton_delete_2, Qt::LeftButton);
        QVERIFY(window.lineEdit_2->text().isEmpty() && window.lineEdit_2->toolTip().isEmpty());
        QCOMPARE(window.lineEdit->text(), QStringLiteral("2026-12-14/1234_scorvo_result_global.qz"));
    }
};

SCORVO_TEST_CLASS(TestCombineLists)
#include "test_combine_lists.moc"
