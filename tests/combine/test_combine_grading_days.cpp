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

// The answer field of a row for a question (from 1), as the loader reads it: 'A'.., or ' ' for blank.
char answer_in(const QString& row, int question) {
    return answer_from_field(row.section(QLatin1Char(','), 5 + question, 5 + question));
}

} // namespace

class TestCombineGradingDays : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int days = 0;

    QString scans(const QString& pile) const { return dir.filePath(pile) + "/"; }
    QString new_day() { return dir.filePath(QStringLiteral("day_%1").arg(++days)) + "/"; }

    // Combines the files through the window's own buttons, answering the questions in order.
    QString combine(ScriptedPrompter& prompter, const QStringList& files, const QStringList& answers) {
        const QString folder = dir.filePath(QStringLiteral("combined_%1").arg(++days));
        QDir().mkpath(folder);
        combine_results window(QString::number(kTestCode), 1, 4, 4, nullptr);
        choose(window, prompter, files, folder + "/all.qz");
        for (const QString& answer : answers)
            prompter.button_choices.enqueue(answer);
        prompter.messages.clear();
        prompter.buttons_shown.clear();
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        return folder + "/all.qz";
    }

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
            QCOMPARE(
                prompter.messages.at(1).text,
                QStringLiteral("Sheet pupil_2.png holds different values in different files:\n"
                               "answer 3: C in file 1 (by hand), D in file 2 (by hand)\n\n"
                               "Which file's values does its one row keep? Or keep all its rows, each as "
                               "its file holds it?"));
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
            question.startsWith(QStringLiteral("The same pupil on two scans: scanned again? %1 pupil(s) hold "
                                               "the same complete ID, code and group on different scans.")
                                    .arg(kPupils)),
            qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("%1 (pupil_1.png in file 1, pupil_1.png in file 2; keeps "
                                                  "pupil_1.png in file 2)")
                                       .arg(pupil_id(1))),
                 qPrintable(question));
        QVERIFY2(!question.contains(pupil_id(kPupils + 1).chopped(1) + "?"), qPrintable(question));
        QCOMPARE(prompter.last_text(), kCombined);

        const QStringList ids = result_ids(output);
        QCOMPARE(ids.size(), rows);
        for (int pupil = 1; pupil <= kPupils; ++pupil)
            QCOMPARE(ids.count(pupil_id(pupil)), rows == 2 * (kPupils + 1) ? 2 : 1);
        QCOMPARE(ids.count(pupil_id(kPupils + 1).chopped(1) + "?"), 2);
        QCOMPARE(int(load_results(output).num_overall_exams), rows);
    }

    // Day 1 was graded before sheets kept their identity files and pupil 2's question 3 set by hand;
    // day 2 grades the same scans. The two rows of each name and complete ID are one sheet.
    void an_old_file_with_a_hand_correction() {
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 3, 2);
        QVERIFY(!monday.isEmpty());
        QDirIterator identities(QFileInfo(monday).absolutePath(), {"*" + kScanIdentitySuffix}, QDir::Files);
        while (identities.hasNext())
            QVERIFY(QFile::remove(identities.next()));
        const QString tuesday = grade(scans("scans"), new_day());
        const QString output = combine(prompter, {monday, tuesday}, {"Keep one row per sheet"});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(question.startsWith(
                     QStringLiteral("%1 sheet(s) are the same scan in more than one file").arg(kPupils + 1)),
                 qPrintable(question));
        QVERIFY2(
            question.contains("1 of them differ by a hand correction made in a file graded before sheets "
                              "kept their scan's fingerprint: pupil_2.png."),
            qPrintable(question));
        QVERIFY2(question.contains("pupil_2.png (the row of file 1)"), qPrintable(question));
        QVERIFY2(!question.contains("different scans"), qPrintable(question));
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(result_rows(output).size(), kPupils + 1);
        QCOMPARE(answer_in(result_row(output, 2), 3), 'C');
    }
};

SCORVO_TEST_CLASS(TestCombineGradingDays)
#include "test_combine_grading_days.moc"
