/*
 * Checks the settings block at the head of a result file from both sides: the text that
 * write_results_header and write_settings_block produce, and what read_settings_block and
 * apply_settings_lines take from it. The writing tests look lines up by position, so a line added
 * to the block shifts their indexes. The reading tests start from settings and discard records
 * that already hold values; a PERMUTATION line finds its record by code and group, so those must
 * be filled in before the read.
 */
#include "model/global_settings.h"
#include "results/settings_block.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <sstream>

namespace {

QString default_block(const QString& code, const QString& questions, const QString& answers) {
    std::ostringstream out;
    write_results_header(out, code, questions, answers);
    return QString::fromStdString(out.str());
}

// Returns the block as a list whose size is its number of lines and whose indexes count from 0.
// The code 1234, 8 questions and 4 answers are fixed, since callers vary just the settings and the
// records.
QStringList window_block(const MarkingSettings& settings, const QVector<str_discard_questions>& records) {
    QString text;
    QTextStream out(&text);
    write_settings_block(out, QStringLiteral("1234"), QStringLiteral("8"), QStringLiteral("4"), settings,
                         records);
    out.flush();
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast(); // after the final line end
    return lines;
}

// The evaluated list comes before the discarded one, in the order a PERMUTATION line has them.
// Nothing checks that the two are disjoint.
str_discard_questions record(const QString& code, const QString& group, const QStringList& evaluated,
                             const QStringList& discarded) {
    str_discard_questions r;
    r.code = code;
    r.group = group;
    r.evaluated_questions = evaluated;
    r.discarded_questions = discarded;
    return r;
}

} // namespace

class TestSettingsBlock : public QObject {
    Q_OBJECT
private slots:
    // Fixes the order and the exact text of each line, the blank ones included. The two
    // CORRESPONDENCE lines hold eleven empty fields, hence ten semicolons, to go with the eleven
    // marks 0 to 10.
    void default_block_is_the_28_known_lines() {
        const QString expected =
            QStringLiteral("%YAML:1.0\n"
                           "TEST_CODE:1234\n"
                           "NUM_QUESTIONS:20\n"
                           "NUM_ANSWERS:5\n"
                           "\n"
                           "DISPLAY_MARKS_IN_TEST:1\n"
                           "RECOMPUTE_MARKS\n"
                           "PUNCTUATION\n"
                           "DECIMALS:2\n"
                           "CORRECT_SCORE:1\n"
                           "WRONG_SCORE:0.33\n"
                           "BLANK_SCORE:0\n"
                           "USE_THRESHOLD_MARK:1\n"
                           "THRESHOLD:5\n"
                           "TEXT_APPROVED:Pass\n"
                           "TEXT_FAILED:Failed\n"
                           "STYLE\n"
                           "NUMERIC:1\n"
                           "MAX_MARK:10\n"
                           "QUALITATIVE:0\n"
                           "NUM_QUALITATIVE:1\n"
                           "MARK_QUALITATIVE:0;1;2;3;4;5;6;7;8;9;10\n"
                           "CORRESPONDENCE_QUALITATIVE:;;;;;;;;;;\n"
                           "CORRESPONDENCE_TEXT:;;;;;;;;;;\n"
                           "DISCARD_QUESTIONS:\n"
                           "PERMUTATION_ALL:1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20:\n"
                           "\n"
                           "TEST RESULTS:\n");
        QCOMPARE(default_block("1234", "20", "5"), expected);
    }

    void default_discard_line_data() {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("line");
        QTest::newRow("one question") << "1"
                                      << "PERMUTATION_ALL:1:";
        // A count of zero and a text that is no number both give an empty question list. The two
        // colons stay, so the line keeps its two fields.
        QTest::newRow("zero") << "0"
                              << "PERMUTATION_ALL::";
        QTest::newRow("not a number") << "abc"
                                      << "PERMUTATION_ALL::";
        QTest::newRow("survey of 12") << "12"
                                      << "PERMUTATION_ALL:1;2;3;4;5;6;7;8;9;10;11;12:";
    }
    void default_discard_line() {
        QFETCH(QString, questions);
        QFETCH(QString, line);
        const QStringList lines = default_block("77", questions, "4").split(QLatin1Char('\n'));
        // The count is copied as the text it was given, so even abc appears here unchanged while
        // the discard line falls back to an empty list.
        QCOMPARE(lines.at(2), "NUM_QUESTIONS:" + questions);
        QCOMPARE(lines.at(3), QStringLiteral("NUM_ANSWERS:4"));
        QCOMPARE(lines.at(25), line);
    }

    // The line is built as code|group, then the evaluated questions, then the discarded ones, with
    // colons between them and semicolons inside a list. An empty list leaves its colon in place:
    // with all discarded the line reads 2|01::1;2.
    void window_block_discard_lines_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("evaluated");
        QTest::addColumn<QStringList>("discarded");
        QTest::addColumn<QString>("line");
        QTest::newRow("two discarded") << "01" << QStringList{"1", "2", "4", "5", "6", "8"}
                                       << QStringList{"3", "7"} << "PERMUTATION:2|01:1;2;4;5;6;8:3;7";
        QTest::newRow("group 12") << "12" << QStringList{"1"} << QStringList{} << "PERMUTATION:2|12:1:";
        QTest::newRow("all discarded")
            << "01" << QStringList{} << QStringList{"1", "2"} << "PERMUTATION:2|01::1;2";
    }
    void window_block_discard_lines() {
        QFETCH(QString, group);
        QFETCH(QStringList, evaluated);
        QFETCH(QStringList, discarded);
        QFETCH(QString, line);
        const QStringList lines = window_block(MarkingSettings(), {record("2", group, evaluated, discarded)});
        // One record gives one line at index 25, so the block is as long as the default one. Each
        // further record moves TEST RESULTS: down by one.
        QCOMPARE(lines.size(), 28);
        QCOMPARE(lines.at(24), QStringLiteral("DISCARD_QUESTIONS:"));
        QCOMPARE(lines.at(25), line);
        QCOMPARE(lines.at(27), QStringLiteral("TEST RESULTS:"));
    }

    // With no records there is no PERMUTATION line at all, and the blank line before TEST RESULTS:
    // moves up to index 25.
    void window_block_without_keys_has_27_lines() {
        const QStringList lines = window_block(MarkingSettings(), {});
        QCOMPARE(lines.size(), 27);
        QCOMPARE(lines.at(24), QStringLiteral("DISCARD_QUESTIONS:"));
        QVERIFY(lines.at(25).isEmpty());
    }

    void window_block_values() {
        MarkingSettings s;
        s.decimals = 3;
        s.numeric = false;
        s.qualitative = true;
        s.correct_score = 0.25;
        s.wrong_score = 0.1;
        s.blank_score = 0;
        s.threshold = 4.5;
        s.max_mark = 9999.99;
        s.mark_pool.clear();
        // Commas join the marks of one letter and semicolons part the letters, so these two groups
        // become 9,10;7,8 followed by nine empty fields.
        s.letter_groups[0] = QStringList{"9", "10"};
        s.letter_groups[1] = QStringList{"7", "8"};
        // A semicolon in a text would split it into two fields, so it is written as a comma.
        s.letter_texts[0] = QStringLiteral("A;B");
        const QStringList lines = window_block(s, {});
        QCOMPARE(lines.at(8), QStringLiteral("DECIMALS:3"));
        QCOMPARE(lines.at(9), QStringLiteral("CORRECT_SCORE:0.25"));
        QCOMPARE(lines.at(10), QStringLiteral("WRONG_SCORE:0.1"));
        QCOMPARE(lines.at(11), QStringLiteral("BLANK_SCORE:0"));
        QCOMPARE(lines.at(13), QStringLiteral("THRESHOLD:4.5"));
        QCOMPARE(lines.at(17), QStringLiteral("NUMERIC:0"));
        QCOMPARE(lines.at(18), QStringLiteral("MAX_MARK:9999.99"));
        QCOMPARE(lines.at(19), QStringLiteral("QUALITATIVE:1"));
        QCOMPARE(lines.at(21), QStringLiteral("MARK_QUALITATIVE:"));
        QCOMPARE(lines.at(22), QStringLiteral("CORRESPONDENCE_QUALITATIVE:9,10;7,8;;;;;;;;;"));
        QCOMPARE(lines.at(23), QStringLiteral("CORRESPONDENCE_TEXT:A,B;;;;;;;;;;"));
    }

    // The value read must not depend on the user's decimal separator: both a dot and a comma mark
    // the decimals, and a text that is no number gives 0.
    void block_numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<double>("value");
        QTest::newRow("dot") << "0.333"
                             << "," << 0.333;
        // With a comma as the user's separator the dot could pass for a thousands mark and give
        // 10350; it has to give 10.35.
        QTest::newRow("three decimals") << "10.350"
                                        << "," << 10.35;
        QTest::newRow("whole") << "10"
                               << "." << 10.0;
        QTest::newRow("user comma") << "0,5"
                                    << "," << 0.5;
        // A "," is never a thousands separator in the block.
        QTest::newRow("user comma, three decimals") << "0,333"
                                                    << "," << 0.333;
        QTest::newRow("user comma, 10,350") << "10,350"
                                            << "," << 10.35;
        QTest::newRow("no number") << "abc"
                                   << "." << 0.0;
        QTest::newRow("empty") << ""
                               << "." << 0.0;
    }
    void block_numbers() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(double, value);
        const QString saved = decimal_separator;
        decimal_separator = separator;
        const double read = read_block_number(text);
        // The separator is a global, and a failed QCOMPARE returns from the function at once.
        // Putting it back before the comparison keeps a failing row from changing the ones after
        // it.
        decimal_separator = saved;
        QCOMPARE(read, value);
    }

    // Six significant digits, not six decimals: 1234.567 loses its last digit and becomes 1234.57,
    // and 10.0 is written without a point. A value with more digits does not survive writing and
    // reading.
    void numbers_are_written_with_six_digits() {
        QCOMPARE(block_number_text(1234.567), QStringLiteral("1234.57"));
        QCOMPARE(block_number_text(0.33), QStringLiteral("0.33"));
        QCOMPARE(block_number_text(10.0), QStringLiteral("10"));
    }

    void window_block_reads_back() {
        // The values set here differ from those of the default block, so a key that is not written
        // or not read shows up. The numbers have few enough digits to come back exactly.
        MarkingSettings s;
        s.display_marks = false;
        s.decimals = 3;
        s.correct_score = 0.75;
        s.wrong_score = 0.125;
        s.blank_score = 0.05;
        s.use_threshold_mark = false;
        s.threshold = 6.5;
        s.text_approved = QStringLiteral("Apto: bien");
        s.text_failed = QStringLiteral("  No apto");
        s.numeric = false;
        s.qualitative = true;
        s.max_mark = 20;
        s.num_qualitative = 3;
        s.mark_pool = QStringList{"0", "1", "2", "3", "4"};
        s.letter_groups[0] = QStringList{"5", "6"};
        // Letter 1 is left empty between two filled ones, so the test also shows that an empty
        // field keeps its place.
        s.letter_groups[2] = QStringList{"9", "10"};
        s.letter_texts[0] = QStringLiteral("Suficiente");
        s.letter_texts[2] = QStringLiteral("Sobresaliente: matrícula");
        QVector<str_discard_questions> written{record("1", "05", {"1", "2", "4"}, {"3"}),
                                               record("3", "12", {"2", "3", "4"}, {"1"})};

        QTemporaryDir dir;
        const QString path = dir.filePath("block.qz");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        write_settings_block(out, "5", "4", "4", s, written);
        out << "PAGE ID,ID,FILE NAME,EXAM LINK,CODE, GROUP,Q1,\n";
        // The stream is emptied into the file and the file closed before read_settings_block opens
        // the same path, so that it sees the whole block.
        out.flush();
        file.close();

        MarkingSettings read;
        // The records stand in another order than they were written, so matching by position would
        // swap their lists. No line names 4|01, which has to keep its x.
        QVector<str_discard_questions> records{record("3", "12", {}, {}), record("1", "05", {}, {}),
                                               record("4", "01", {"x"}, {})};
        SettingsBlockInfo info;
        QVERIFY(read_settings_block(path, read, records, info));
        // 25 lines up to DISCARD_QUESTIONS:, two PERMUTATION lines, a blank line and TEST RESULTS:
        // make 29. The column header written after them is not counted.
        QCOMPARE(info.header_lines, 29u);
        QVERIFY(info.has_results_line);
        QCOMPARE(read.display_marks, false);
        QCOMPARE(read.decimals, 3);
        QCOMPARE(read.correct_score, 0.75);
        QCOMPARE(read.wrong_score, 0.125);
        QCOMPARE(read.blank_score, 0.05);
        QCOMPARE(read.use_threshold_mark, false);
        QCOMPARE(read.threshold, 6.5);
        QCOMPARE(read.text_approved, s.text_approved); // a ":" inside the text survives
        QCOMPARE(read.text_failed, s.text_failed);     // leading blanks stay
        QCOMPARE(read.numeric, false);
        QCOMPARE(read.qualitative, true);
        QCOMPARE(read.max_mark, 20.0);
        QCOMPARE(read.num_qualitative, 3);
        QCOMPARE(read.mark_pool, s.mark_pool);
        QCOMPARE(read.letter_groups, s.letter_groups);
        QCOMPARE(read.letter_texts, s.letter_texts);
        QCOMPARE(records.at(0).discarded_questions, QStringList{"1"});
        QCOMPARE(records.at(1).evaluated_questions, (QStringList{"1", "2", "4"}));
        QCOMPARE(records.at(1).discarded_questions, QStringList{"3"});
        QCOMPARE(records.at(2).evaluated_questions, QStringList{"x"}); // no line names it
    }

    // Reads a block from write_results_header into settings and records that hold other values.
    // Its one PERMUTATION_ALL line has to reach both records, whatever their code and group, and
    // replace their lists.
    void engine_block_reads_into_a_new_window() {
        QTemporaryDir dir;
        const QString path = dir.filePath("engine.qz");
        {
            std::ostringstream out;
            write_results_header(out, "9", "3", "4");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(out.str()));
        }
        MarkingSettings read;
        // Emptied so that the pool compared below must come from the MARK_QUALITATIVE line and not
        // from the constructor.
        read.mark_pool.clear();
        read.letter_texts[4] = QStringLiteral("old");
        QVector<str_discard_questions> records{record("1", "01", {"1"}, {"2", "3"}),
                                               record("2", "00", {}, {})};
        SettingsBlockInfo info;
        QVERIFY(read_settings_block(path, read, records, info));
        QCOMPARE(info.header_lines, 28u);
        QCOMPARE(read.mark_pool, default_mark_pool());
        // The line holds all eleven fields, so its empty ones overwrite the old text too.
        QCOMPARE(read.letter_texts, QStringList(QVector<QString>(11)));
        for (const str_discard_questions& r : records) {
            QCOMPARE(r.evaluated_questions, (QStringList{"1", "2", "3"}));
            QVERIFY(r.discarded_questions.isEmpty());
        }
    }

    void key_lines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("num_qualitative");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QStringList>("evaluated_1");
        QTest::addColumn<QStringList>("evaluated_2");
        QTest::newRow("decimals 3") << QStringList{"DECIMALS:3"} << 3 << 1 << true << QStringList{"a"}
                                    << QStringList{"b"};
        // Both 5 and an empty value come out as 3, not as the 2 that the settings start with.
        QTest::newRow("decimals 5") << QStringList{"DECIMALS:5"} << 3 << 1 << true << QStringList{"a"}
                                    << QStringList{"b"};
        QTest::newRow("decimals empty")
            << QStringList{"DECIMALS:"} << 3 << 1 << true << QStringList{"a"} << QStringList{"b"};
        QTest::newRow("later line decides") << QStringList{"DECIMALS:3", "DECIMALS:2"} << 2 << 1 << true
                                            << QStringList{"a"} << QStringList{"b"};
        // The number is taken as it stands, although there are just eleven letters, so code that
        // uses it as an index must check it first.
        QTest::newRow("qualitative 15 as read")
            << QStringList{"NUM_QUALITATIVE:15"} << 2 << 15 << true << QStringList{"a"} << QStringList{"b"};
        // The value is not trimmed: a blank followed by 1 does not count as 1, and the flag turns
        // false. In the next row the blank is part of the key, so the line is ignored.
        QTest::newRow("blank before flag")
            << QStringList{"NUMERIC: 1"} << 2 << 1 << false << QStringList{"a"} << QStringList{"b"};
        QTest::newRow("key with blank ignored")
            << QStringList{"NUMERIC :0"} << 2 << 1 << true << QStringList{"a"} << QStringList{"b"};
        // Lines apply in file order. PERMUTATION_ALL replaces what the earlier line gave 3|12; in
        // the next row the single line comes last and changes that record alone.
        QTest::newRow("all after one") << QStringList{"PERMUTATION:3|12:1;2:", "PERMUTATION_ALL:7;8:"} << 2
                                       << 1 << true << QStringList{"7", "8"} << QStringList{"7", "8"};
        QTest::newRow("one after all") << QStringList{"PERMUTATION_ALL:7;8:", "PERMUTATION:3|12:1;2:"} << 2
                                       << 1 << true << QStringList{"1", "2"} << QStringList{"7", "8"};
        QTest::newRow("unknown version")
            << QStringList{"PERMUTATION:4|12:1:"} << 2 << 1 << true << QStringList{"a"} << QStringList{"b"};
        // Neither line has the second colon that ends the evaluated list, so both are skipped and
        // the records keep a and b.
        QTest::newRow("short discard lines") << QStringList{"PERMUTATION:3|12:1", "PERMUTATION_ALL:1"} << 2
                                             << 1 << true << QStringList{"a"} << QStringList{"b"};
        QTest::newRow("empty field inside list") << QStringList{"PERMUTATION:3|12:1;;2:"} << 2 << 1 << true
                                                 << QStringList{"1", "", "2"} << QStringList{"b"};
    }
    void key_lines() {
        QFETCH(QStringList, lines);
        QFETCH(int, decimals);
        QFETCH(int, num_qualitative);
        QFETCH(bool, numeric);
        QFETCH(QStringList, evaluated_1);
        QFETCH(QStringList, evaluated_2);
        MarkingSettings s;
        // The records share code 3 and differ in group, so a match on the code alone would change
        // both.
        QVector<str_discard_questions> records{record("3", "12", {"a"}, {}), record("3", "02", {"b"}, {})};
        apply_settings_lines(lines, s, records);
        QCOMPARE(s.decimals, decimals);
        QCOMPARE(s.num_qualitative, num_qualitative);
        QCOMPARE(s.numeric, numeric);
        QCOMPARE(records.at(0).evaluated_questions, evaluated_1);
        QCOMPARE(records.at(1).evaluated_questions, evaluated_2);
    }

    // Short lines act differently on the two lists. The groups line clears the letters it does not
    // reach, so letter 5 loses its 4, while the texts line P;Q leaves Z at index 2. An empty field
    // within a texts line does clear its text, and fields past the eleventh are dropped.
    void short_letter_lines_fill_only_their_fields() {
        MarkingSettings s;
        s.letter_groups[5] = QStringList{"4"};
        s.letter_texts = QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
        QVector<str_discard_questions> none;
        apply_settings_lines(
            {"CORRESPONDENCE_QUALITATIVE: 1,2 ;3", "CORRESPONDENCE_TEXT:X;;Z;;;;;;;;;;;extra"}, s, none);
        QCOMPARE(s.letter_groups.at(0), (QStringList{"1", "2"}));
        QCOMPARE(s.letter_groups.at(1), QStringList{"3"});
        QVERIFY(s.letter_groups.at(5).isEmpty());
        QCOMPARE(s.letter_texts, (QStringList{"X", "", "Z", "", "", "", "", "", "", "", ""}));
        apply_settings_lines({"CORRESPONDENCE_TEXT:P;Q"}, s, none);
        QCOMPARE(s.letter_texts.at(0), QStringLiteral("P"));
        QCOMPARE(s.letter_texts.at(2), QStringLiteral("Z"));
    }

    // Group 5 becomes 05, because the key must equal the two-digit text on a PERMUTATION line. New
    // records start with each question from 1 to the count evaluated and none discarded.
    void discard_records_from_keys() {
        QVector<permutations_answers> keys(2);
        keys[0].code = 1;
        keys[0].group = 5;
        keys[1].code = 3;
        keys[1].group = 12;
        const QVector<str_discard_questions> records = make_discard_records(keys, 3);
        QCOMPARE(records.size(), 2);
        QCOMPARE(discard_record_key(records.at(0)), QStringLiteral("1|05"));
        QCOMPARE(discard_record_key(records.at(1)), QStringLiteral("3|12"));
        QCOMPARE(records.at(1).evaluated_questions, (QStringList{"1", "2", "3"}));
        QVERIFY(records.at(1).discarded_questions.isEmpty());
    }

    // The read reports failure by returning false and leaves the settings alone, so a caller can
    // go on with the values it had.
    void missing_file_changes_nothing() {
        MarkingSettings s;
        s.threshold = 7;
        QVector<str_discard_questions> records;
        SettingsBlockInfo info;
        QVERIFY(!read_settings_block("/nonexistent/x.qz", s, records, info));
        QCOMPARE(s.threshold, 7.0);
    }
};

SCORVO_TEST_CLASS(TestSettingsBlock)
#include "test_settings_block.moc"
