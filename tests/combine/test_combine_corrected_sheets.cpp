// Sheets corrected by hand in some of the files combined, in the shapes a grading term gives them: one
// sheet in three files, an answer corrected to blank, an identity file missing beside one file's row,
// one file chosen twice, IDs read in part, a sheet asked about beside a pupil on two scans. The row kept
// holds every hand correction and no value nobody read or typed, and the end box counts exactly the
// fields it took from other files.

#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/merge_plan.h"
#include "results/merge_texts.h"
#include "results/row_reading.h"
#include "results/scan_identity.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

QString sheet(const QString& name, const QString& id, const QStringList& answers) {
    return (QStringList{"0", id, name, link_cell(name), "1", "02"} + answers).join(',');
}

const QString kRead = sheet("p.png", "12345678", {"1", "2", "3"});
const QString kPartRead = sheet("p.png", "1234?678", {"1", "2", "3"});
const QString kOther = sheet("q.png", "87654321", {"1", "1", "1"});

} // namespace

class TestCombineCorrectedSheets : public QObject {
    Q_OBJECT
private slots:
    void the_kept_row_holds_every_correction_data() {
        QTest::addColumn<QVector<ResultRows>>("files");
        QTest::addColumn<KeepRule>("rule");
        QTest::addColumn<int>("conflict_answer"); // the input whose values p.png keeps; -2: none asked
        QTest::addColumn<QStringList>("kept");    // the merged file's rows
        QTest::addColumn<int>("carried");

        QTest::newRow("one sheet in three files, corrected in the first and the last")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{kRead, kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"1", "4", "3"}), kRead, 'a'}}}
            << KeepRule::OneRowPerSheet << -2 << QStringList{sheet("p.png", "12345678", {"4", "4", "3"})}
            << 1;
        QTest::newRow("one sheet in three files, two corrections alike")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{kRead, kRead, 'a'}}}
            << KeepRule::OneRowPerSheet << -2 << QStringList{sheet("p.png", "12345678", {"4", "2", "3"})}
            << 0;
        QTest::newRow("one sheet in three files, two corrections apart, the reading chosen")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"3", "2", "3"}), kRead, 'a'}},
                                   {{kRead, kRead, 'a'}}}
            << KeepRule::OneRowPerSheet << 2 << QStringList{sheet("p.png", "12345678", {"1", "2", "3"})} << 0;
        QTest::newRow("an answer corrected to blank, another answer later")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"1", "4", "3"}), kRead, 'a'}}}
            << KeepRule::OneRowPerSheet << -2 << QStringList{sheet("p.png", "12345678", {"", "4", "3"})} << 1;
        QTest::newRow("an answer corrected to blank in one file and to D in the other")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}}}
            << KeepRule::OneRowPerSheet << 0 << QStringList{sheet("p.png", "12345678", {"", "2", "3"})} << 1;
        // A row without its identity file that differs from the reading may hold a hand correction or
        // another version's reading: asked, and taken when its file is chosen.
        QTest::newRow("a row corrected where its identity file is missing")
            << QVector<ResultRows>{{{kRead, kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"1", "4", "3"}), QString(), 0}}}
            << KeepRule::OneRowPerSheet << 1 << QStringList{sheet("p.png", "12345678", {"1", "4", "3"})} << 1;
        QTest::newRow("a row corrected where its identity file is missing, and the other too")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"1", "4", "3"}), QString(), 0}}}
            << KeepRule::OneRowPerSheet << 1 << QStringList{sheet("p.png", "12345678", {"4", "4", "3"})} << 1;
        QTest::newRow("a row that differs where its identity file is missing, the reading kept")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"1", "4", "3"}), QString(), 0}}}
            << KeepRule::OneRowPerSheet << 0 << QStringList{sheet("p.png", "12345678", {"4", "2", "3"})} << 0;
        const ResultRows twice{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'},
                               {kOther, kOther, 'b'}};
        QTest::newRow("one file chosen twice")
            << QVector<ResultRows>{twice, twice} << KeepRule::OneRowPerSheet << -2
            << QStringList{sheet("p.png", "12345678", {"4", "2", "3"}), kOther} << 0;
        QTest::newRow("IDs read in part in both, completed by hand in one")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"1", "2", "3"}), kPartRead, 'a'}},
                                   {{sheet("p.png", "1234?678", {"1", "4", "3"}), kPartRead, 'a'}}}
            << KeepRule::OneRowPerSheet << -2 << QStringList{sheet("p.png", "12345678", {"1", "4", "3"})}
            << 1;
        // Read in part on both days and corrected on neither: the "?" stays, and no pupil is made of it.
        QTest::newRow("IDs read in part in both, as read")
            << QVector<ResultRows>{{{kPartRead, kPartRead, 'a'},
                                    {sheet("r.png", "1234?678", {"1", "2", "3"}),
                                     sheet("r.png", "1234?678", {"1", "2", "3"}), 'c'}},
                                   {{kPartRead, kPartRead, 'a'}}}
            << KeepRule::OneRowPerSheet << -2
            << QStringList{sheet("r.png", "1234?678", {"1", "2", "3"}), kPartRead} << 0;
        // The pupil's scans are asked about as one: keeping all its rows keeps every row of every scan of
        // the pupil as it stands.
        const QString again = sheet("p2.png", "12345678", {"1", "2", "3"});
        QTest::newRow("all the rows of a pupil asked about, one row per pupil")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"1", "2", "4"}), kRead, 'a'}},
                                   {{sheet("p.png", "12345678", {"1", "2", "1"}), kRead, 'a'}},
                                   {{again, again, 'd'}}}
            << KeepRule::OneRowPerPupil << kKeepAllItsRows
            << QStringList{sheet("p.png", "12345678", {"1", "2", "4"}),
                           sheet("p_2.png", "12345678", {"1", "2", "1"}), again}
            << 0;
        // The same pupil's scans in three files, each corrected by hand in another answer: the row kept
        // holds all three corrections.
        const QString read_again = sheet("p2.png", "12345678", {"2", "2", "2"});
        QTest::newRow("a pupil scanned again, corrected on each scan")
            << QVector<ResultRows>{{{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'}},
                                   {{sheet("p2.png", "12345678", {"2", "4", "2"}), read_again, 'd'}},
                                   {{sheet("p2.png", "12345678", {"2", "2", "1"}), read_again, 'd'}}}
            << KeepRule::OneRowPerPupil << -2 << QStringList{sheet("p2.png", "12345678", {"4", "4", "1"})}
            << 2;
    }
    void the_kept_row_holds_every_correction() {
        QFETCH(QVector<ResultRows>, files);
        QFETCH(KeepRule, rule);
        QFETCH(int, conflict_answer);
        QFETCH(QStringList, kept);
        QFETCH(int, carried);
        QTemporaryDir dir;
        QVector<MergeInput> inputs;
        for (int k = 0; k < files.size(); ++k) {
            const QString folder = dir.filePath(QStringLiteral("day_%1").arg(k + 1));
            inputs << MergeInput{make_rows_file(folder, files.at(k)), folder + "/", true};
        }
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read);
        QVERIFY(merge_question(inputs, read, findings).rules.contains(rule));
        MergeChoice choice{rule, {}};
        const QVector<ConflictQuestion> questions = conflict_questions(inputs, read, findings, rule);
        QCOMPARE(questions.size(), conflict_answer == -2 ? 0 : 1);
        if (!questions.isEmpty()) {
            QVERIFY(questions.at(0).answers.contains(conflict_answer));
            choice.conflict_inputs.insert(questions.at(0).group, conflict_answer);
        }
        QDir().mkpath(dir.filePath("all"));
        const MergeReport report = merge_result_files(inputs, read, findings, dir.filePath("all/all.qz"),
                                                      dir.filePath("all/"), choice, rows_file_test());
        QCOMPARE(report.outcome, MergeReport::Merged);
        QCOMPARE(report.failed_copies, 0);
        const QStringList rows = rows_after_header(dir.filePath("all/all.qz"));
        QCOMPARE(rows, kept);
        QCOMPARE(report.carried_corrections, carried);

        // What the end box counts is what the row kept took from other files than its own by hand: the
        // fields where it holds neither its own file's value nor the reading. A sheet whose rows are all
        // kept takes nothing.
        if (conflict_answer == kKeepAllItsRows)
            return;
        int taken = 0;
        for (const QString& row : rows) {
            for (const MergedRows& scan : findings.scans) {
                const QStringList carrier = read.rows.at(scan.carrier).line.split(',');
                if (!scan.shared() || carrier.value(2) != row_sheet_name(row))
                    continue;
                QStringList reading;
                for (const int i : scan.rows)
                    if (!read.rows.at(i).graded_row.isEmpty())
                        reading = read.rows.at(i).graded_row.split(',');
                const QStringList kept_fields = row.split(',');
                for (const int field : differing_fields(carrier, kept_fields))
                    if (!same_field_reading(field, kept_fields.value(field), reading.value(field)))
                        ++taken;
            }
        }
        QCOMPARE(taken, carried);
        QCOMPARE(merge_details(report.renamed, report.carried_corrections)
                     .startsWith(QStringLiteral("%1 hand").arg(carried)),
                 carried > 0);
    }

    // A sheet whose files hold different complete IDs is left out of the search for one pupil on two
    // scans; the ID the teacher then chooses for it may be another scan's, and the end box says so.
    void a_pupil_kept_twice_after_a_sheets_values_is_told_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("the ID corrected by hand, which is another scan's")
            << "Values of file 1" << QStringList{"87654321 (p.png in file 1, q.png in file 2)"};
        QTest::newRow("the ID as read") << "Values of file 2" << QStringList{};
        QTest::newRow("all its rows")
            << "Keep all its rows" << QStringList{"87654321 (p.png in file 1, q.png in file 2)"};
    }
    void a_pupil_kept_twice_after_a_sheets_values_is_told() {
        QFETCH(QString, answer);
        QFETCH(QStringList, told);
        QTemporaryDir dir;
        const QString monday = dir.filePath("mon");
        const QString tuesday = dir.filePath("tue");
        const QVector<MergeInput> inputs{
            {make_rows_file(monday, {{sheet("p.png", "87654321", {"1", "2", "3"}), kRead, 'a'}}),
             monday + "/", true},
            {make_rows_file(tuesday, {{kRead, kRead, 'a'}, {kOther, kOther, 'b'}}), tuesday + "/", true}};
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read);
        QVERIFY(findings.pupils.isEmpty());
        MergeChoice choice{KeepRule::OneRowPerSheet, {}};
        const QVector<ConflictQuestion> questions = conflict_questions(inputs, read, findings, choice.rule);
        QCOMPARE(questions.size(), 1);
        choice.conflict_inputs.insert(questions.at(0).group,
                                      questions.at(0).answers.at(questions.at(0).buttons.indexOf(answer)));
        QDir().mkpath(dir.filePath("plan"));
        const MergeReport report = merge_result_files(inputs, read, findings, dir.filePath("plan/all.qz"),
                                                      dir.filePath("plan/"), choice, rows_file_test());
        QCOMPARE(report.pupils_on_several_rows, told);

        // The teacher meets it in the combine window's end box.
        ScriptedPrompter prompter;
        QDir().mkpath(dir.filePath("all"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {inputs.at(0).path, inputs.at(1).path}, dir.filePath("all/all.qz"));
        prompter.button_choices.enqueue("Keep one row per sheet");
        prompter.button_choices.enqueue(answer);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QStringLiteral("Files correctly combined!!!"));
        QCOMPARE(
            prompter.messages.last().informative_text.contains("87654321 (p.png in file 1, q.png in file 2)"),
            !told.isEmpty());
    }

    // In Spanish, a correction carried to a kept row reads with its article, a sheet's question asks from
    // which file its row takes the values, and the end box says the corrections were moved over.
    void the_texts_read_well_in_spanish() {
        QTemporaryDir dir;
        const QString monday = dir.filePath("mon");
        const QString tuesday = dir.filePath("tue");
        const QString r_read = sheet("r.png", "11112222", {"1", "1", "1"});
        const QVector<MergeInput> inputs{
            {make_rows_file(monday, {{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'},
                                     {sheet("r.png", "11112222", {"2", "1", "1"}), r_read, 'b'}}),
             monday + "/", true},
            {make_rows_file(tuesday, {{sheet("p.png", "12345678", {"1", "2", "4"}), kRead, 'a'},
                                      {sheet("r.png", "11112222", {"3", "1", "1"}), r_read, 'b'}}),
             tuesday + "/", true}};
        InputRows read;
        QString failed;
        QVERIFY(read_input_rows(inputs, read, failed));
        const MergeFindings findings = find_merge_findings(read);

        QTranslator spanish;
        QVERIFY(spanish.load(":/myresources/trans_es"));
        QCoreApplication::installTranslator(&spanish);
        const QString question = merge_question(inputs, read, findings).text;
        const QVector<ConflictQuestion> conflicts =
            conflict_questions(inputs, read, findings, KeepRule::OneRowPerSheet);
        const QString details = merge_details({}, 1);
        QCoreApplication::removeTranslator(&spanish);

        QVERIFY2(question.contains(QString::fromUtf8("p.png (la fila del archivo 2, con la respuesta 1 del "
                                                     "archivo 1)")),
                 qPrintable(question));
        QVERIFY2(question.contains(QString::fromUtf8("se pregunta de qué archivo toma los valores")),
                 qPrintable(question));
        QCOMPARE(conflicts.size(), 1);
        QVERIFY2(conflicts.at(0).text.contains(QString::fromUtf8("¿De qué archivo toma los valores su única "
                                                                 "fila?")),
                 qPrintable(conflicts.at(0).text));
        QCOMPARE(details, QString::fromUtf8("1 corrección a mano hecha en otros archivos se trasladó a las "
                                            "filas conservadas."));
    }

    // Cancel at any of the questions, the first or a sheet's, leaves nothing in the output folder.
    void cancel_at_any_question_writes_nothing_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("at the first") << QStringList{};
        QTest::newRow("at the first sheet's") << QStringList{"Keep one row per sheet"};
        QTest::newRow("at the second sheet's") << QStringList{"Keep one row per sheet", "Values of file 1"};
    }
    void cancel_at_any_question_writes_nothing() {
        QFETCH(QStringList, answers);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString read_q = sheet("q.png", "87654321", {"1", "2", "3"});
        const QString monday =
            make_rows_file(dir.filePath("mon"), {{sheet("p.png", "12345678", {"4", "2", "3"}), kRead, 'a'},
                                                 {sheet("q.png", "87654321", {"4", "2", "3"}), read_q, 'b'}});
        const QString tuesday =
            make_rows_file(dir.filePath("tue"), {{sheet("p.png", "12345678", {"3", "2", "3"}), kRead, 'a'},
                                                 {sheet("q.png", "87654321", {"3", "2", "3"}), read_q, 'b'}});
        QDir().mkpath(dir.filePath("all"));
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {monday, tuesday}, dir.filePath("all/all.qz"));
        for (const QString& answer : answers)
            prompter.button_choices.enqueue(answer);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.buttons_shown.size(), answers.size() + 1);
        QCOMPARE(QDir(dir.filePath("all")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
};

SCORVO_TEST_CLASS(TestCombineCorrectedSheets)
#include "test_combine_corrected_sheets.moc"
