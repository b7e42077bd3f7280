// A class's sheets graded on several days, corrected by hand in the results window in between, scanned
// again, or graded before sheets kept their identity files, then combined through the real window:
// every hand correction reaches the row kept, what differs is asked, and the question and the end box
// say what is kept.

#include "combine_fixtures.h"
#include "grading_days.h"
#include "results/scan_identity.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using namespace grading_days;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kPupils = 5;
const QString kCombined = QStringLiteral("Files correctly combined!!!");

} // namespace

class TestCombineGradingDays : public QObject, protected DayFolders {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The class's pile, and the same pile scanned again: the same names, other bytes.
        for (const QString& pile : {"scans", "scanned_again"})
            QDir().mkpath(dir.filePath(pile));
        for (int pupil = 1; pupil <= kPupils + 1; ++pupil) {
            // The last pupil's ID is read in part: its last digit is left blank.
            const QString id = pupil > kPupils ? pupil_id(pupil).chopped(1) : QString();
            QVERIFY(write_pupil_scan(scans("scans") + scan_name(pupil), pupil, unsigned(pupil), id));
            QVERIFY(write_pupil_scan(scans("scanned_again") + scan_name(pupil), pupil, unsigned(100 + pupil),
                                     id));
        }
        QVERIFY(scan_fingerprint(scans("scans") + scan_name(1)) !=
                scan_fingerprint(scans("scanned_again") + scan_name(1)));
    }

    // Pupil 2 leaves questions 3 and 4 blank. Day 1 sets question 3 by hand; day 2 grades the same scans
    // and sets question 4, or question 3 to another letter.
    void corrections_of_two_days_data() {
        QTest::addColumn<int>("tuesday_question");
        QTest::addColumn<int>("tuesday_option");
        QTest::addColumn<QString>("conflict_answer"); // "": nothing asked
        QTest::addColumn<QString>("kept");            // the kept row's answers 3 and 4
        QTest::newRow("other questions: both kept") << 4 << 3 << ""
                                                    << "CD";
        QTest::newRow("one question two ways, file 1's kept") << 3 << 3 << "Values of file 1"
                                                              << "C ";
        QTest::newRow("one question two ways, file 2's kept") << 3 << 3 << "Values of file 2"
                                                              << "D ";
    }
    void corrections_of_two_days() {
        QFETCH(int, tuesday_question);
        QFETCH(int, tuesday_option);
        QFETCH(QString, conflict_answer);
        QFETCH(QString, kept);
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 3, 2);
        const QString tuesday =
            grade_and_correct(scans("scans"), new_day(), 2, tuesday_question, tuesday_option);
        QVERIFY(!monday.isEmpty() && !tuesday.isEmpty());
        QCOMPARE(answer_in(result_row(monday, 2), 3), 'C');
        QCOMPARE(answer_in(result_row(tuesday, 2), tuesday_question), char('A' + tuesday_option));

        QStringList answers{"Keep one row per sheet"};
        if (!conflict_answer.isEmpty())
            answers << conflict_answer;
        const QString output = combine(prompter, {monday, tuesday}, answers);

        const QString question = prompter.messages.at(0).text;
        QVERIFY2(question.startsWith(
                     QStringLiteral("%1 sheet(s) are the same scan in more than one file").arg(kPupils + 1)),
                 qPrintable(question));
        if (conflict_answer.isEmpty()) {
            QCOMPARE(prompter.buttons_shown.size(), 1);
            QVERIFY2(question.contains("pupil_2.png (the row of file 2, with answer 3 from file 1)"),
                     qPrintable(question));
            QCOMPARE(prompter.last_text(), kCombined);
            QCOMPARE(prompter.messages.last().informative_text,
                     QStringLiteral(
                         "1 hand correction(s) made in other files were carried over to the rows kept."));
        } else {
            QVERIFY2(
                question.contains("1 sheet(s) hold different values in different files") &&
                    question.contains("pupil_2.png (answer 3: C in file 1 (by hand), D in file 2 (by hand))"),
                qPrintable(question));
            QCOMPARE(prompter.buttons_shown.size(), 2);
            QCOMPARE(prompter.buttons_shown.at(1),
                     (QStringList{"Values of file 1", "Values of file 2", "Keep all its rows"}));
            // Counted, and the files named by their folder and date.
            const QString box = prompter.messages.at(1).text;
            QVERIFY2(box.startsWith("Sheet 1 of 1: pupil_2.png holds different values in different files:\n"
                                    "answer 3: C in file 1 (by hand), D in file 2 (by hand)\n\n"
                                    "File 1: " +
                                    QFileInfo(monday).dir().dirName() +
                                    "/4321_scorvo_result_global.qz, modified ") &&
                         box.contains("\nFile 2: " + QFileInfo(tuesday).dir().dirName() +
                                      "/4321_scorvo_result_global.qz, modified ") &&
                         box.endsWith("\n\nWhich file's values does its one row keep? Or keep all its rows, "
                                      "each as its file holds it?"),
                     qPrintable(box));
            QCOMPARE(prompter.last_text(), kCombined);
        }
        QCOMPARE(result_rows(output).size(), kPupils + 1);
        const QString row = result_row(output, 2);
        QCOMPARE(QString(QLatin1Char(answer_in(row, 3))) + QLatin1Char(answer_in(row, 4)), kept);
        QCOMPARE(answer_in(row, 1), 'A');
        QCOMPARE(answer_in(row, 2), 'B');
    }

    // The same pile scanned again (a jam, another scanner) and graded: each pupil is on two scans of
    // the same names; one whose ID is read in part is never taken for one pupil on its own.
    void a_class_scanned_again_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("rows");
        QTest::newRow("one row per pupil") << "Keep one row per pupil" << kPupils + 2;
        QTest::newRow("all rows") << "Keep all rows" << 2 * (kPupils + 1);
    }
    void a_class_scanned_again() {
        QFETCH(QString, choice);
        QFETCH(int, rows);
        ScriptedPrompter prompter;
        const QString first = grade(scans("scans"), new_day());
        const QString again = grade(scans("scanned_again"), new_day());
        QVERIFY(!first.isEmpty() && !again.isEmpty());
        const QString output = combine(prompter, {first, again}, {choice});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(prompter.buttons_shown.at(0), (QStringList{"Keep one row per pupil", "Keep all rows"}));
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(
            question.startsWith(QStringLiteral("The same pupil on two scans: scanned again? %1 pupil(s) have "
                                               "the same complete ID, code and group on different scans.")
                                    .arg(kPupils)),
            qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("%1 (pupil_1.png in file 1, pupil_1.png in file 2; keeps "
                                                  "pupil_1.png in file 2)")
                                       .arg(pupil_id(1))),
                 qPrintable(question));
        // The pupil whose ID is read in part is no pupil of the first paragraph, but named as maybe one
        // pupil scanned again, in the question and in the end box.
        const QString partly = pupil_id(kPupils + 1).chopped(1) + "?";
        QVERIFY2(!question.section("\n\n", 0, 0).contains(partly), qPrintable(question));
        const QString named =
            QStringLiteral("%1 (pupil_6.png in file 1) and %1 (pupil_6.png in file 2).").arg(partly);
        QVERIFY2(
            question.contains("1 pair(s) of sheets of different files, at least one of each pair with an ID "
                              "read in part, agree in every digit read of their IDs, and may be one pupil "
                              "scanned again.") &&
                question.contains(named),
            qPrintable(question));
        QCOMPARE(prompter.last_text(), kCombined);
        QVERIFY2(prompter.messages.last().informative_text.contains(named),
                 qPrintable(prompter.messages.last().informative_text));

        const QStringList ids = result_ids(output);
        QCOMPARE(ids.size(), rows);
        for (int pupil = 1; pupil <= kPupils; ++pupil)
            QCOMPARE(ids.count(pupil_id(pupil)), rows == 2 * (kPupils + 1) ? 2 : 1);
        QCOMPARE(ids.count(pupil_id(kPupils + 1).chopped(1) + "?"), 2);
        QCOMPARE(int(load_results(output).num_overall_exams), rows);
    }

    // Day 1 corrects pupil 2's question 3 on the class's scans; the pile is scanned again and day 2
    // corrects question 4 of the new scan, or question 3 to another letter. One row per pupil keeps both
    // corrections, or asks where they differ.
    void a_pupil_scanned_again_keeps_every_correction_data() {
        QTest::addColumn<int>("tuesday_question");
        QTest::addColumn<QString>("conflict_answer"); // "": nothing asked
        QTest::addColumn<QString>("kept");            // the kept row's answers 3 and 4
        QTest::newRow("other questions: both kept") << 4 << ""
                                                    << "CD";
        QTest::newRow("one question two ways, file 1's kept") << 3 << "Values of file 1"
                                                              << "C ";
        QTest::newRow("one question two ways, file 2's kept") << 3 << "Values of file 2"
                                                              << "D ";
    }
    void a_pupil_scanned_again_keeps_every_correction() {
        QFETCH(int, tuesday_question);
        QFETCH(QString, conflict_answer);
        QFETCH(QString, kept);
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 3, 2);
        const QString tuesday = grade_and_correct(scans("scanned_again"), new_day(), 2, tuesday_question, 3);
        QVERIFY(!monday.isEmpty() && !tuesday.isEmpty());
        QStringList answers{"Keep one row per pupil"};
        if (!conflict_answer.isEmpty())
            answers << conflict_answer;
        const QString output = combine(prompter, {monday, tuesday}, answers);

        const QString question = prompter.messages.at(0).text;
        const QString pupil =
            pupil_id(2) + " (pupil_2.png in file 1, pupil_2.png in file 2; keeps pupil_2.png in file 2";
        if (conflict_answer.isEmpty()) {
            QCOMPARE(prompter.buttons_shown.size(), 1);
            QVERIFY2(question.contains(pupil + ", with answer 3 from file 1)"), qPrintable(question));
            QVERIFY2(prompter.messages.last().informative_text.startsWith(
                         "1 hand correction(s) made in other files were carried over to the rows kept."),
                     qPrintable(prompter.messages.last().informative_text));
        } else {
            QVERIFY2(question.contains(pupil + ", asked next)"), qPrintable(question));
            QCOMPARE(prompter.buttons_shown.size(), 2);
            QVERIFY2(
                prompter.messages.at(1).text.startsWith(
                    "Sheet 1 of 1: the pupil " + pupil_id(2) +
                    " (pupil_2.png in file 1, pupil_2.png in file 2) holds different values in different "
                    "files:\nanswer 3: C in file 1 (by hand), D in file 2 (by hand)\n"),
                qPrintable(prompter.messages.at(1).text));
        }
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(result_rows(output).size(), kPupils + 2);
        const QString row = result_row(output, 2);
        QCOMPARE(QString(QLatin1Char(answer_in(row, 3))) + QLatin1Char(answer_in(row, 4)), kept);
        QCOMPARE(answer_in(row, 1), 'A');
        QCOMPARE(answer_in(row, 2), 'B');
    }

    // Day 1 was graded before sheets kept their identity files and pupil 2's question 3 set by hand;
    // day 2 grades the same scans. The two rows of each name and complete ID are one sheet. Day 1's
    // answer may be a hand correction or another version's reading: asked, day 2's reading kept unless
    // the teacher chooses day 1's.
    void an_old_file_with_a_hand_correction_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<char>("kept");
        QTest::newRow("the reading its fingerprint tells") << "Values of file 2" << ' ';
        QTest::newRow("the old file's") << "Values of file 1" << 'C';
    }
    void an_old_file_with_a_hand_correction() {
        QFETCH(QString, answer);
        QFETCH(char, kept);
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 3, 2);
        QVERIFY(!monday.isEmpty());
        QDirIterator identities(QFileInfo(monday).absolutePath(), {"*" + kScanIdentitySuffix}, QDir::Files);
        while (identities.hasNext())
            QVERIFY(QFile::remove(identities.next()));
        const QString tuesday = grade(scans("scans"), new_day());
        const QString output = combine(prompter, {monday, tuesday}, {"Keep one row per sheet", answer});

        QCOMPARE(prompter.buttons_shown.size(), 2);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(question.startsWith(
                     QStringLiteral("%1 sheet(s) are the same scan in more than one file").arg(kPupils + 1)),
                 qPrintable(question));
        QVERIFY2(question.contains("1 of them differ, in a file graded before sheets kept their scan's "
                                   "fingerprint, by a hand correction or another version's reading; each is "
                                   "asked, and keeps the reading its fingerprint tells unless you choose "
                                   "otherwise: pupil_2.png."),
                 qPrintable(question));
        QVERIFY2(question.contains("pupil_2.png (asked next)"), qPrintable(question));
        QVERIFY2(!question.contains("different scans"), qPrintable(question));
        QVERIFY2(
            prompter.messages.at(1).text.contains(
                "answer 3: C in file 1 (a hand correction or another version's reading), blank in file 2 "
                "(as read)"),
            qPrintable(prompter.messages.at(1).text));
        QCOMPARE(prompter.buttons_shown.at(1),
                 (QStringList{"Values of file 2", "Values of file 1", "Keep all its rows"}));
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(result_rows(output).size(), kPupils + 1);
        QCOMPARE(answer_in(result_row(output, 2), 3), kept);
    }
};

SCORVO_TEST_CLASS(TestCombineGradingDays)
#include "test_combine_grading_days.moc"
