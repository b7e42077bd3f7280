// Who is one pupil when result files are combined: a survey's pages are never one pupil scanned twice,
// rows of one file are never a pupil scanned again, an ID read in part never joins rows but is named,
// an identity file of another pupil is asked about, and many sheets whose files disagree are answered
// once. Through the plan and through the real combine window.

#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/merge_plan.h"
#include "results/merge_texts.h"
#include "results/row_reading.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kCombined = QStringLiteral("Files correctly combined!!!");

// A row of a sheet with its page id and three answers, code 1 and group 02.
QString paper(const QString& name, const QString& id, const QString& page = QStringLiteral("0"),
              const QStringList& answers = {"1", "2", "3"}) {
    return (QStringList{page, id, name, link_cell(name), "1", "02"} + answers).join(',');
}

// The inputs of files made in folders "file_1", "file_2", ...
QVector<MergeInput> make_inputs(const QTemporaryDir& dir, const QVector<ResultRows>& files) {
    QVector<MergeInput> inputs;
    for (int k = 0; k < files.size(); ++k) {
        const QString folder = dir.filePath(QStringLiteral("file_%1").arg(k + 1));
        inputs << MergeInput{make_rows_file(folder, files.at(k)), folder + "/", true};
    }
    return inputs;
}

QStringList paths_of(const QVector<MergeInput>& inputs) {
    QStringList paths;
    for (const MergeInput& input : inputs)
        paths << input.path;
    return paths;
}

QStringList ids_of_rows(const QStringList& rows) {
    QStringList ids;
    for (const QString& row : rows)
        ids << row.section(',', 1, 1);
    ids.sort();
    return ids;
}

// Class of `count` pupils, sheet k of the ID 2026 and k in four digits.
QString class_id(int pupil) {
    return QStringLiteral("2026%1").arg(pupil, 4, 10, QLatin1Char('0'));
}

QString class_sheet(int pupil) {
    return QStringLiteral("scan_%1.jpg").arg(pupil, 4, 10, QLatin1Char('0'));
}

} // namespace

class TestCombineSamePupil : public QObject {
    Q_OBJECT

    // Combines through the window's own buttons, answering the questions in order.
    static QString combine(const QTemporaryDir& dir, ScriptedPrompter& prompter, const QStringList& files,
                           const QStringList& answers, int test_kind = 1) {
        QDir().mkpath(dir.filePath("all"));
        combine_results window("1234", test_kind, 3, test_kind == 2 ? 1 : 4, nullptr);
        choose(window, prompter, files, dir.filePath("all/all.qz"));
        for (const QString& answer : answers)
            prompter.button_choices.enqueue(answer);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        return dir.filePath("all/all.qz");
    }

private slots:
    // What the finding makes of the rows, and what the question's first answer keeps.
    void one_pupil_data() {
        QTest::addColumn<QVector<ResultRows>>("files");
        QTest::addColumn<bool>("survey");
        QTest::addColumn<int>("pupils");  // pupils scanned again
        QTest::addColumn<int>("in_file"); // pupils on several sheets of one file
        QTest::addColumn<int>("rows");    // kept by the first answer

        // The results window used to rewrite a survey's rows without their page ids.
        QTest::newRow("a survey's pages rewritten without page id, beside another class")
            << QVector<ResultRows>{{as_read(paper("x1.png", "11111111", ""), 1),
                                    as_read(paper("x2.png", "11111111", ""), 2),
                                    as_read(paper("y1.png", "22222222", ""), 3),
                                    as_read(paper("y2.png", "22222222", ""), 4)},
                                   {as_read(paper("z1.png", "33333333", "1"), 5),
                                    as_read(paper("w1.png", "44444444", "1"), 6)}}
            << true << 0 << 0 << 6;
        QTest::newRow("a survey's pages with their page ids, scanned again")
            << QVector<ResultRows>{{as_read(paper("x1.png", "11111111", "1"), 1),
                                    as_read(paper("x2.png", "11111111", "2"), 2)},
                                   {as_read(paper("x1.png", "11111111", "1"), 3),
                                    as_read(paper("x2.png", "11111111", "2"), 4)}}
            << true << 2 << 0 << 2;
        QTest::newRow("a survey's pages of one person in one file, rewritten without page id, scanned again")
            << QVector<ResultRows>{{as_read(paper("x1.png", "11111111", ""), 1),
                                    as_read(paper("x2.png", "11111111", ""), 2)},
                                   {as_read(paper("x1.png", "11111111", "1"), 3),
                                    as_read(paper("x2.png", "11111111", "2"), 4)}}
            << true << 0 << 0 << 4;
        // An exam's page id is no part of who the pupil is.
        QTest::newRow("an exam rewritten without page id, scanned again")
            << QVector<ResultRows>{{as_read(paper("p.png", "11111111", ""), 1),
                                    as_read(paper("q.png", "22222222", ""), 2)},
                                   {as_read(paper("p.png", "11111111"), 3),
                                    as_read(paper("q.png", "22222222"), 4)}}
            << false << 2 << 0 << 2;
        QTest::newRow("the same paper twice in one file, scanned again")
            << QVector<ResultRows>{{as_read(paper("a.png", "11111111"), 1),
                                    as_read(paper("b.png", "11111111"), 2),
                                    as_read(paper("c.png", "22222222"), 3)},
                                   {as_read(paper("a.png", "11111111"), 4),
                                    as_read(paper("b.png", "11111111"), 5),
                                    as_read(paper("c.png", "22222222"), 6)}}
            << false << 1 << 1 << 5;
        QTest::newRow("the same scanned file twice in one file")
            << QVector<ResultRows>{{as_read(paper("a.png", "11111111"), 1),
                                    as_read(paper("a_copy.png", "11111111"), 1)},
                                   {as_read(paper("c.png", "22222222"), 3)}}
            << false << 0 << 1 << 3;
        // The ID read in part on the scan, completed by hand in one of its files, finds the pupil's
        // other scan.
        QTest::newRow("an ID completed by hand in one file")
            << QVector<ResultRows>{{{paper("p.png", "12345678"), paper("p.png", "1234?678"), 1}},
                                   {as_read(paper("p.png", "1234?678"), 1)},
                                   {as_read(paper("p.png", "12345678"), 2)}}
            << false << 1 << 0 << 1;
    }
    void one_pupil() {
        QFETCH(QVector<ResultRows>, files);
        QFETCH(bool, survey);
        QFETCH(int, pupils);
        QFETCH(int, in_file);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QVector<MergeInput> inputs = make_inputs(dir, files);
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read, survey);
        QCOMPARE(findings.pupils.size(), pupils);
        QCOMPARE(findings.pupils_in_file.size(), in_file);
        const MergeQuestion question = merge_question(inputs, read, findings);
        const KeepRule first = question.asked() ? question.rules.first() : KeepRule::AllRows;
        QVERIFY(conflict_questions(inputs, read, findings, first).isEmpty());
        QDir().mkpath(dir.filePath("all"));
        const MergeReport report =
            merge_result_files(inputs, read, findings, dir.filePath("all/all.qz"), dir.filePath("all/"),
                               MergeChoice{first, {}}, rows_file_test(survey));
        QCOMPARE(report.outcome, MergeReport::Merged);
        QCOMPARE(report.rows, rows);
        QCOMPARE(rows_after_header(dir.filePath("all/all.qz")).size(), rows);
        if (pupils > 0)
            QVERIFY(is_complete_id(rows_after_header(dir.filePath("all/all.qz")).first().section(',', 1, 1)));
    }

    // A survey's pages combined through the window: no page of a person is taken for another scan of
    // the same pupil, also where the file was rewritten without page ids.
    void a_survey_keeps_every_page() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QVector<MergeInput> inputs =
            make_inputs(dir, {{as_read(paper("x1.png", "11111111", "", {"1", "2", "3"}), 1),
                               as_read(paper("x2.png", "11111111", "", {"1", "2", "3"}), 2)},
                              {as_read(paper("z1.png", "33333333", "1", {"1", "2", "3"}), 3),
                               as_read(paper("z2.png", "33333333", "2", {"1", "2", "3"}), 4)}});
        for (const MergeInput& input : inputs) {
            // The block of a survey of 3 questions and 1 subject.
            QByteArray bytes = read_file(input.path);
            bytes.replace("NUM_ANSWERS:4", "NUM_ANSWERS:1");
            write_file(input.path, bytes);
        }
        const QString output = combine(dir, prompter, paths_of(inputs), {}, 2);
        QVERIFY2(prompter.buttons_shown.isEmpty(), qPrintable(prompter.messages.value(0).text));
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(rows_after_header(output).size(), 4);
    }

    // The same paper twice in one file, beside a class scanned again: named apart from the pupils
    // scanned again, whose list is cut short, and kept whole by the first answer.
    void a_paper_twice_is_not_hidden_among_many_pupils() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QVector<ResultRows> files(2);
        int scan = 0;
        for (ResultRows& file : files) {
            for (int pupil = 1; pupil <= 10; ++pupil)
                file << as_read(paper(class_sheet(pupil), class_id(pupil)), ++scan);
            file << as_read(paper("twice_a.png", "77777777"), ++scan)
                 << as_read(paper("twice_b.png", "77777777"), ++scan);
        }
        const QVector<MergeInput> inputs = make_inputs(dir, files);
        const QString output = combine(dir, prompter, paths_of(inputs), {"Keep one row per pupil"});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(
            question.contains("10 pupil(s) have the same complete ID, code and group on different scans") &&
                question.contains(" and 6 more."),
            qPrintable(question));
        const QString named =
            "77777777 (twice_a.png in file 1, twice_b.png in file 1, twice_a.png in file 2, "
            "twice_b.png in file 2)";
        QVERIFY2(
            question.contains("1 pupil(s) are on more than one sheet of one file (the same paper scanned "
                              "twice, or an ID misread), never a pupil scanned again: every choice keeps "
                              "all their rows: " +
                              named + "."),
            qPrintable(question));
        QCOMPARE(prompter.last_text(), kCombined);
        QVERIFY2(prompter.messages.last().informative_text.contains(named),
                 qPrintable(prompter.messages.last().informative_text));
        // Named once in the end box, by the detail of the sheets of one file.
        QCOMPARE(prompter.messages.last().informative_text.count("77777777 ("), 1);
        const QStringList ids = ids_of_rows(rows_after_header(output));
        QCOMPARE(ids.count("77777777"), 4);
        QCOMPARE(ids.size(), 14);
    }

    // Whatever the rule chosen, the end box names each pupil the combined file holds on more than one
    // row, from the rows written: a pupil on two scans (the same complete ID, code and group under
    // other sheet names) beside a sheet graded on both days.
    void the_end_box_names_every_pupil_on_several_rows_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("named");
        const QString pupil = "11111111 (a.png in file 1, b.png in file 2)";
        QTest::newRow("one row per sheet") << "Keep one row per sheet" << QStringList{pupil};
        QTest::newRow("all rows") << "Keep all rows"
                                  << QStringList{pupil, "22222222 (c.png in file 1, c.png in file 2)"};
        QTest::newRow("one row per pupil") << "Keep one row per pupil" << QStringList{};
    }
    void the_end_box_names_every_pupil_on_several_rows() {
        QFETCH(QString, rule);
        QFETCH(QStringList, named);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QVector<MergeInput> inputs = make_inputs(
            dir, {{as_read(paper("a.png", "11111111"), 1), as_read(paper("c.png", "22222222"), 3)},
                  {as_read(paper("b.png", "11111111"), 2), as_read(paper("c.png", "22222222"), 3)}});
        const QString output = combine(dir, prompter, paths_of(inputs), {rule});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        QVERIFY2(prompter.messages.at(0).text.contains("11111111 (a.png in file 1, b.png in file 2; keeps"),
                 qPrintable(prompter.messages.at(0).text));
        QCOMPARE(prompter.last_text(), kCombined);
        const QString details = prompter.messages.last().informative_text;
        if (named.isEmpty()) {
            QVERIFY2(!details.contains("are on more than one row of the combined file"), qPrintable(details));
        } else {
            QVERIFY2(details.contains(QStringLiteral("%1 pupil(s) are on more than one row of the combined "
                                                     "file, with the same complete ID, code and group: ")
                                          .arg(named.size()) +
                                      named.join("; ") + "."),
                     qPrintable(details));
        }
        // What the box tells is what the file holds: each ID on more than one row, named once.
        const QStringList ids = ids_of_rows(rows_after_header(output));
        QStringList twice;
        for (const QString& id : ids) {
            if (ids.count(id) > 1 && !twice.contains(id))
                twice << id;
        }
        QStringList told;
        for (const QString& entry : named)
            told << entry.section(' ', 0, 0);
        QCOMPARE(twice, told);
        for (const QString& id : told)
            QCOMPARE(details.count(id + " ("), 1);
    }

    // A class of 12 scanned again where the new scan reads three IDs only in part (same sheet names,
    // every digit read agrees, every answer equal): never joined, each named in the question and the
    // end box.
    void partly_read_ids_of_a_class_scanned_again_are_named() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QVector<ResultRows> files(2);
        QStringList partly;
        for (int pupil = 1; pupil <= 12; ++pupil) {
            files[0] << as_read(paper(class_sheet(pupil), class_id(pupil)), pupil);
            QString id = class_id(pupil);
            if (pupil % 4 == 0) {
                id[5] = QLatin1Char('?');
                partly << QStringLiteral("%1 (%2 in file 2) and %3 (%2 in file 1)")
                              .arg(id, class_sheet(pupil), class_id(pupil));
            }
            files[1] << as_read(paper(class_sheet(pupil), id), 100 + pupil);
        }
        const QVector<MergeInput> inputs = make_inputs(dir, files);
        const QString output = combine(dir, prompter, paths_of(inputs), {"Keep one row per pupil"});

        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(question.contains("9 pupil(s) have the same complete ID"), qPrintable(question));
        QVERIFY2(question.contains(
                     "3 pair(s) of sheets of different files, at least one of each pair with an ID "
                     "read in part, agree in every digit read of their IDs, and may be one pupil "
                     "scanned again. An ID read in part never makes one pupil, so every choice keeps "
                     "each sheet on a row of its own: " +
                     partly.join("; ") + "."),
                 qPrintable(question));
        QCOMPARE(prompter.last_text(), kCombined);
        const QString details = prompter.messages.last().informative_text;
        QVERIFY2(details.contains("3 pair(s) of sheets of different files, at least one of each pair with an "
                                  "ID read in part, are kept on rows of their own") &&
                     details.contains(partly.join("; ") + "."),
                 qPrintable(details));
        QCOMPARE(rows_after_header(output).size(), 15);
    }

    // Another pupil's identity file copied or linked beside a row, the IDs read in part: one
    // fingerprint, IDs that disagree in a digit. Asked, and every pupil kept when told.
    void an_identity_file_of_another_pupil_is_asked_data() {
        QTest::addColumn<bool>("hard_link");
        QTest::newRow("copied") << false;
        QTest::newRow("hard-linked") << true;
    }
    void an_identity_file_of_another_pupil_is_asked() {
        QFETCH(bool, hard_link);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QVector<MergeInput> inputs = make_inputs(
            dir, {{as_read(paper("s.png", "1111?111"), 1), as_read(paper("t.png", "3333?333"), 3)},
                  {as_read(paper("s.png", "1111?111"), 2), FileRow{paper("u.png", "2222?222"), {}, 0}}});
        const QString own = dir.filePath("file_1/s.png" + kScanIdentitySuffix);
        const QString other = dir.filePath("file_2/u.png" + kScanIdentitySuffix);
        if (hard_link)
            QCOMPARE(::link(QFile::encodeName(own).constData(), QFile::encodeName(other).constData()), 0);
        else
            QVERIFY(QFile::copy(own, other));
        const QString output =
            combine(dir, prompter, paths_of(inputs), {"Keep one row per sheet", "Keep all its rows"});

        QCOMPARE(prompter.buttons_shown.size(), 2);
        QVERIFY2(prompter.messages.at(1).text.contains(
                     "ID: 1111?111 in file 1 (as read), 2222?222 in file 2 (by hand)"),
                 qPrintable(prompter.messages.at(1).text));
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(ids_of_rows(rows_after_header(output)),
                 (QStringList{"1111?111", "1111?111", "2222?222", "3333?333"}));
    }

    // 25 sheets whose hand corrections differ between two days: counted, the files named by folder and
    // date, and one answer for all of them; Cancel at any box writes nothing.
    void many_conflicts_one_answer_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<bool>>("checks");
        QTest::addColumn<int>("boxes");    // besides the first question
        QTest::addColumn<QString>("kept"); // the first answer of every row; empty: nothing written
        QTest::newRow("file 2's for all")
            << QStringList{"Keep one row per sheet", "Values of file 2"} << QList<bool>{true} << 1 << "3";
        QTest::newRow("all rows for all")
            << QStringList{"Keep one row per sheet", "Keep all its rows"} << QList<bool>{true} << 1 << "";
        QTest::newRow("file 1's, one by one")
            << (QStringList{"Keep one row per sheet"} + QStringList(25, "Values of file 1")) << QList<bool>{}
            << 25 << "2";
        QTest::newRow("cancelled at sheet 11")
            << (QStringList{"Keep one row per sheet"} + QStringList(10, "Values of file 1")) << QList<bool>{}
            << 11 << "";
    }
    void many_conflicts_one_answer() {
        QFETCH(QStringList, answers);
        QFETCH(QList<bool>, checks);
        QFETCH(int, boxes);
        QFETCH(QString, kept);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QVector<ResultRows> files(2);
        for (int pupil = 1; pupil <= 25; ++pupil) {
            const QString read = paper(class_sheet(pupil), class_id(pupil), "0", {"1", "1", "1"});
            files[0] << FileRow{paper(class_sheet(pupil), class_id(pupil), "0", {"2", "1", "1"}), read,
                                pupil};
            files[1] << FileRow{paper(class_sheet(pupil), class_id(pupil), "0", {"3", "1", "1"}), read,
                                pupil};
        }
        const QVector<MergeInput> inputs = make_inputs(dir, files);
        for (const bool check : checks)
            prompter.check_choices.enqueue(check);
        const QString output = combine(dir, prompter, paths_of(inputs), answers);

        QCOMPARE(prompter.buttons_shown.size(), 1 + boxes);
        const QString last = prompter.messages.at(boxes).text;
        QVERIFY2(
            last.startsWith(QStringLiteral("Sheet %1 of 25: %2 holds different values in different files:")
                                .arg(boxes)
                                .arg(class_sheet(boxes))),
            qPrintable(last));
        QVERIFY2(last.contains("\nFile 1: file_1/1234_scorvo_result_global.qz, modified ") &&
                     last.contains("\nFile 2: file_2/1234_scorvo_result_global.qz, modified "),
                 qPrintable(last));
        QCOMPARE(prompter.checks_shown.size(), boxes < 25 ? boxes : 24);
        QCOMPARE(prompter.checks_shown.value(0), QStringLiteral("The same for all remaining sheets"));
        if (answers.size() <= boxes) {
            QVERIFY(!QFile::exists(output));
            QCOMPARE(QDir(dir.filePath("all")).entryList(QDir::Files), QStringList());
            return;
        }
        QCOMPARE(prompter.last_text(), kCombined);
        const QStringList rows = rows_after_header(output);
        if (kept.isEmpty()) {
            QCOMPARE(rows.size(), 50);
            return;
        }
        QCOMPARE(rows.size(), 25);
        for (const QString& row : rows)
            QCOMPARE(row.section(',', 6, 6), kept);
    }

    // The file chosen for all remaining sheets holds no row of a later sheet: that sheet is asked.
    void a_sheet_without_the_file_chosen_for_all_is_asked() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString read_p = paper("p.png", "11111111", "0", {"1", "1", "1"});
        const QString read_q = paper("q.png", "22222222", "0", {"1", "1", "1"});
        const QVector<MergeInput> inputs =
            make_inputs(dir, {{{paper("p.png", "11111111", "0", {"2", "1", "1"}), read_p, 1},
                               {paper("q.png", "22222222", "0", {"2", "1", "1"}), read_q, 2}},
                              {{paper("p.png", "11111111", "0", {"3", "1", "1"}), read_p, 1},
                               {paper("q.png", "22222222", "0", {"3", "1", "1"}), read_q, 2}},
                              {as_read(read_p, 1)}});
        prompter.check_choices << true;
        const QString output = combine(dir, prompter, paths_of(inputs),
                                       {"Keep one row per sheet", "Values of file 3", "Values of file 2"});
        QCOMPARE(prompter.buttons_shown.size(), 3);
        QVERIFY(prompter.messages.at(1).text.startsWith("Sheet 1 of 2: p.png "));
        QVERIFY(prompter.messages.at(2).text.startsWith("Sheet 2 of 2: q.png "));
        QCOMPARE(prompter.last_text(), kCombined);
        QStringList answers;
        for (const QString& row : rows_after_header(output))
            answers << row.section(',', 2, 2) + ":" + row.section(',', 6, 6);
        QCOMPARE(answers, (QStringList{"p.png:1", "q.png:3"}));
    }
};

SCORVO_TEST_CLASS(TestCombineSamePupil)
#include "test_combine_same_pupil.moc"
