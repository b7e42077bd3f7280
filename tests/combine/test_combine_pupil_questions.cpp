// Who one pupil is when result files are combined, and what is asked of a pupil's rows: an older file's
// value beside a later scan's reading is asked as on one scan; an ID under another code or group is
// another pupil; an ID with no digit read stands for any; an ID completed by hand in one file finds the
// pupil's other scans; and each sheet's question is asked for the groups the rule chosen makes. Through
// the real combine window where the window asks, through the merge functions otherwise.

#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/merge_plan.h"
#include "results/merge_texts.h"
#include "results/same_pupil.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kCombined = QStringLiteral("Files correctly combined!!!");
const QStringList kRead{"1", "1", "1"}; // every answer A

// A row of a sheet with its code, group and three answers.
QString pupil_row(const QString& name, const QString& id, const QStringList& answers = kRead,
                  const QString& code = QStringLiteral("1"), const QString& group = QStringLiteral("02")) {
    return (QStringList{"0", id, name, link_cell(name), code, group} + answers).join(',');
}

// A row of a file graded before identity files were kept.
FileRow without_identity(const QString& row) {
    return FileRow{row, QString(), 0};
}

QVector<MergeInput> inputs_of(const QStringList& paths) {
    QVector<MergeInput> inputs;
    for (const QString& path : paths)
        inputs << MergeInput{path, QFileInfo(path).absolutePath() + "/", true};
    return inputs;
}

// "name:ID:answer 1" of every row of a result file, in the order written.
QStringList kept_of(const QString& path) {
    QStringList kept;
    for (const QString& row : rows_after_header(path))
        kept << row.section(',', 2, 2) + ":" + row.section(',', 1, 1) + ":" + row.section(',', 6, 6);
    return kept;
}

// The first line of every sheet's question after the first.
QStringList sheet_questions(const ScriptedPrompter& prompter) {
    QStringList lines;
    for (int k = 1; k < prompter.messages.size(); ++k) {
        if (k <= prompter.buttons_shown.size() - 1)
            lines << prompter.messages.at(k).text.section('\n', 0, 0);
    }
    return lines;
}

} // namespace

class TestCombinePupilQuestions : public QObject {
    Q_OBJECT

private slots:
    // Day 1 was graded before identity files were kept and question 1 set to B by hand; day 2 scanned
    // the pupil again under another sheet name and read A. Keeping one row per pupil asks which holds,
    // as for the rows of one scan, and keeps what is answered.
    void an_older_file_of_a_pupil_scanned_again_is_asked_data() {
        QTest::addColumn<bool>("day_2_identity"); // false: day 2 graded before identity files too
        QTest::addColumn<QString>("conflict");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("kept");
        const QString with_identity =
            "answer 1: B in file 1 (a hand correction or another version's reading), A in file 2 (as read)";
        const QStringList fingerprint_first{"Values of file 2", "Values of file 1", "Keep all its rows"};
        QTest::newRow("day 2's reading kept") << true << with_identity << fingerprint_first
                                              << "Values of file 2" << QStringList{"day2.png:20260002:1"};
        QTest::newRow("day 1's value kept") << true << with_identity << fingerprint_first
                                            << "Values of file 1" << QStringList{"day2.png:20260002:2"};
        QTest::newRow("both rows kept") << true << with_identity << fingerprint_first << "Keep all its rows"
                                        << QStringList{"day1.png:20260002:2", "day2.png:20260002:1"};
        QTest::newRow("no identity file on either day")
            << false << "answer 1: B in file 1, A in file 2"
            << QStringList{"Values of file 1", "Values of file 2", "Keep all its rows"} << "Values of file 1"
            << QStringList{"day2.png:20260002:2"};
    }
    void an_older_file_of_a_pupil_scanned_again_is_asked() {
        QFETCH(bool, day_2_identity);
        QFETCH(QString, conflict);
        QFETCH(QStringList, buttons);
        QFETCH(QString, answer);
        QFETCH(QStringList, kept);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString day_2 = pupil_row("day2.png", "20260002");
        const QStringList files =
            make_files(dir, {{without_identity(pupil_row("day1.png", "20260002", {"2", "1", "1"}))},
                             {day_2_identity ? as_read(day_2, 7) : without_identity(day_2)}});
        const QString output = combine_in_window(dir, prompter, files, {"Keep one row per pupil", answer});

        QCOMPARE(prompter.buttons_shown.size(), 2);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(question.contains("20260002 (day1.png in file 1, day2.png in file 2; keeps day2.png in file "
                                   "2, asked next)"),
                 qPrintable(question));
        const QString sheet = prompter.messages.at(1).text;
        QVERIFY2(sheet.startsWith("Sheet 1 of 1: the pupil 20260002 (day1.png in file 1, day2.png in file 2) "
                                  "holds different values in different files:\n" +
                                  conflict + "\n"),
                 qPrintable(sheet));
        QCOMPARE(prompter.buttons_shown.at(1), buttons);
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(kept_of(output), kept);
    }

    // Each sheet's question is asked for the groups the rule chosen makes, and its answer goes to that
    // group: a pupil on two scans (p.png in files 1 and 2, q.png in file 3) whose scan p.png was
    // corrected two ways, a sheet r.png corrected two ways, and a pupil whose two scans (s.png, t.png)
    // were corrected two ways.
    void each_sheet_question_is_of_the_rule_chosen_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("one row per sheet")
            << QStringList{"Keep one row per sheet", "Values of file 1", "Values of file 2"}
            << QStringList{"Sheet 1 of 2: p.png holds different values in different files:",
                           "Sheet 2 of 2: r.png holds different values in different files:"}
            << QStringList{"s.png:33333333:3", "p.png:11111111:3", "r.png:22222222:4", "t.png:33333333:4",
                           "q.png:11111111:1"};
        QTest::newRow("one row per pupil")
            << QStringList{"Keep one row per pupil", "Values of file 1", "Values of file 2",
                           "Values of file 1"}
            << QStringList{"Sheet 1 of 3: the pupil 11111111 (p.png in file 2, q.png in file 3) holds "
                           "different "
                           "values in different files:",
                           "Sheet 2 of 3: r.png holds different values in different files:",
                           "Sheet 3 of 3: the pupil 33333333 (s.png in file 1, t.png in file 2) holds "
                           "different "
                           "values in different files:"}
            << QStringList{"p.png:11111111:3", "r.png:22222222:4", "t.png:33333333:3"};
    }
    void each_sheet_question_is_of_the_rule_chosen() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, kept);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QStringList files = make_files(
            dir, {{{pupil_row("p.png", "11111111", {"3", "1", "1"}), pupil_row("p.png", "11111111"), 1},
                   {pupil_row("r.png", "22222222", {"3", "1", "1"}), pupil_row("r.png", "22222222"), 2},
                   {pupil_row("s.png", "33333333", {"3", "1", "1"}), pupil_row("s.png", "33333333"), 3}},
                  {{pupil_row("p.png", "11111111", {"4", "1", "1"}), pupil_row("p.png", "11111111"), 1},
                   {pupil_row("r.png", "22222222", {"4", "1", "1"}), pupil_row("r.png", "22222222"), 2},
                   {pupil_row("t.png", "33333333", {"4", "1", "1"}), pupil_row("t.png", "33333333"), 4}},
                  {as_read(pupil_row("q.png", "11111111"), 5)}});
        const QString output = combine_in_window(dir, prompter, files, answers);

        QCOMPARE(sheet_questions(prompter), asked);
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(kept_of(output), kept);
    }

    // One complete ID under another code or group is another pupil's: nothing is asked and both rows
    // are kept. Under the same code and group it is one pupil scanned again. An ID read in part under
    // another code or group is never named beside it.
    void an_id_under_another_code_or_group_is_another_pupil_data() {
        QTest::addColumn<QString>("second_id");
        QTest::addColumn<QString>("second_name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<int>("partly_read");
        QTest::newRow("another code") << "11111111"
                                      << "b.png"
                                      << "2"
                                      << "02" << 0 << 0;
        QTest::newRow("another group") << "11111111"
                                       << "b.png"
                                       << "1"
                                       << "03" << 0 << 0;
        QTest::newRow("the same code and group") << "11111111"
                                                 << "b.png"
                                                 << "1"
                                                 << "02" << 1 << 0;
        QTest::newRow("read in part, another code") << "1111?111"
                                                    << "a.png"
                                                    << "2"
                                                    << "02" << 0 << 0;
        QTest::newRow("read in part, another group") << "1111?111"
                                                     << "a.png"
                                                     << "1"
                                                     << "03" << 0 << 0;
        QTest::newRow("read in part, the same code and group") << "1111?111"
                                                               << "a.png"
                                                               << "1"
                                                               << "02" << 0 << 1;
    }
    void an_id_under_another_code_or_group_is_another_pupil() {
        QFETCH(QString, second_id);
        QFETCH(QString, second_name);
        QFETCH(QString, code);
        QFETCH(QString, group);
        QFETCH(int, pupils);
        QFETCH(int, partly_read);
        QTemporaryDir dir;
        const QStringList files =
            make_files(dir, {{as_read(pupil_row("a.png", "11111111"), 1)},
                             {as_read(pupil_row(second_name, second_id, kRead, code, group), 2)}});
        const QVector<MergeInput> inputs = inputs_of(files);
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read);
        QCOMPARE(findings.pupils.size(), pupils);
        QCOMPARE(findings.partly_read.size(), partly_read);

        // Through the window, the one row per pupil is offered only for one pupil, and what is kept
        // and told follows.
        ScriptedPrompter prompter;
        QStringList answers;
        if (pupils > 0)
            answers << "Keep one row per pupil";
        else if (partly_read > 0)
            answers << "Keep all rows";
        const QString output = combine_in_window(dir, prompter, files, answers);
        QCOMPARE(prompter.buttons_shown.size(), answers.size());
        QCOMPARE(prompter.buttons_shown.value(0).contains("Keep one row per pupil"), pupils > 0);
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(rows_after_header(output).size(), pupils > 0 ? 1 : 2);
        const QString details = prompter.messages.last().informative_text;
        QVERIFY2(!details.contains("are on more than one row of the combined file"), qPrintable(details));
    }

    // An ID with no digit read agrees with every ID: where one file filled it in by hand, the other
    // file's row of the same scan takes it without a question.
    void an_id_with_no_digit_read_agrees_with_every_id_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("agree");
        QTest::newRow("no digit read") << "????????"
                                       << "12345678" << true;
        QTest::newRow("no digit read, the other way") << "87654321"
                                                      << "????????" << true;
        QTest::newRow("no digit read, a shorter ID") << "????"
                                                     << "12345678" << true;
        QTest::newRow("no ID") << ""
                               << "12345678" << true;
        QTest::newRow("read in part, alike") << "1234????"
                                             << "12345678" << true;
        QTest::newRow("read in part, a digit differs") << "1235????"
                                                       << "12345678" << false;
        QTest::newRow("complete, a digit differs") << "12345670"
                                                   << "12345678" << false;
        QTest::newRow("of other lengths") << "1234567"
                                          << "12345678" << false;
    }
    void an_id_with_no_digit_read_agrees_with_every_id() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, agree);
        QCOMPARE(ids_agree(a, b), agree);
        QCOMPARE(ids_agree(b, a), agree);
    }

    // The sheet read with no digit of its ID: file 1 filled the ID in by hand, file 2 corrected an
    // answer. One row per sheet keeps file 2's row with file 1's ID, and asks nothing more.
    void an_id_filled_in_by_hand_is_carried_without_a_question() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString read_row = pupil_row("p.png", "????????");
        const QStringList files =
            make_files(dir, {{{pupil_row("p.png", "12345678"), read_row, 1}},
                             {{pupil_row("p.png", "????????", {"1", "3", "1"}), read_row, 1}}});
        const QString output = combine_in_window(dir, prompter, files, {"Keep one row per sheet"});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        QVERIFY2(prompter.messages.at(0).text.contains("p.png (the row of file 2, with ID from file 1)"),
                 qPrintable(prompter.messages.at(0).text));
        QCOMPARE(prompter.last_text(), kCombined);
        QVERIFY2(prompter.messages.last().informative_text.startsWith(
                     "1 hand correction(s) made in other files were carried over to the rows kept."),
                 qPrintable(prompter.messages.last().informative_text));
        const QStringList rows = rows_after_header(output);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).section(',', 1, 1), QStringLiteral("12345678"));
        QCOMPARE(rows.at(0).section(',', 7, 7), QStringLiteral("3"));
    }

    // An ID read in part on a scan, completed by hand in file 1, while file 2's row of the same scan
    // (the one kept, since its answer was corrected by hand) still holds it in part: the completed ID
    // finds the pupil's other scan in file 3, and one row per pupil keeps one row with both corrections.
    void the_pupil_search_uses_an_id_completed_in_another_file() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString read_row = pupil_row("p.png", "1234?678");
        const QStringList files =
            make_files(dir, {{{pupil_row("p.png", "12345678"), read_row, 1}},
                             {{pupil_row("p.png", "1234?678", {"1", "3", "1"}), read_row, 1}},
                             {as_read(pupil_row("q.png", "12345678"), 2)}});
        const QString output = combine_in_window(dir, prompter, files, {"Keep one row per pupil"});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        QVERIFY2(
            prompter.messages.at(0).text.contains(
                "12345678 (p.png in file 2, q.png in file 3; keeps p.png in file 2, with ID from file 1)"),
            qPrintable(prompter.messages.at(0).text));
        QCOMPARE(prompter.last_text(), kCombined);
        const QStringList rows = rows_after_header(output);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).section(',', 1, 2), QStringLiteral("12345678,p.png"));
        QCOMPARE(rows.at(0).section(',', 7, 7), QStringLiteral("3"));
    }
};

SCORVO_TEST_CLASS(TestCombinePupilQuestions)
#include "test_combine_pupil_questions.moc"
