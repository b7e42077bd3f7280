/*
 * Exercises the reading, writing, merging and refusing of result files and box files, on small
 * files built in temporary folders and a few kept in the data folder. Helpers build the bytes of
 * an engine file from a header block, a column header and comma-joined rows; the tests pass these
 * to the loaders and compare the parsed record, the settings and the outcome code. Saving is
 * checked by loading what was written and comparing bytes. Later tests make the file system itself
 * hostile, with a locked folder, a full disk, a pipe or a swapped file, and expect a refusal that
 * leaves existing data as it was. Each test makes its own folder and result objects, so none
 * depends on another having run.
 */
#include "folder_lock.h"
#include "named_pipes.h"
#include "pipe_swap.h"
#include "results/box_file.h"
#include "results/combine_files.h"
#include "results/result_file.h"
#include "results/whole_file_write.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

namespace {

// The file is opened without text translation, so a "\r\n" in a test's bytes reaches the disk
// unchanged. A failed QVERIFY here leaves only this helper: it marks the test as failed, but the
// calling test goes on.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, the same as an empty file, so callers compare
// against known non-empty contents or look for expected text.
QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A result file as the engine leaves it: default block, engine header, engine rows.
QByteArray engine_file(const QString& code, int questions, const QStringList& rows) {
    std::ostringstream out;
    // The number of answers is fixed at 4 for these files, whatever the rows hold; only the code
    // and the number of questions vary.
    write_results_header(out, code, QString::number(questions), "4");
    QByteArray bytes = QByteArray::fromStdString(out.str());
    // Questions are numbered from 0 here, so a file of 3 questions gets the columns Q0, Q1 and Q2.
    bytes += exam_column_header("DNI", 0, questions).toUtf8() + '\n';
    // An empty string in the list adds a bare line end, which is how tests put an empty line into
    // the table.
    for (const QString& row : rows)
        bytes += row.toUtf8() + '\n';
    return bytes;
}

// Six fixed fields come before the answers, the page id being 0. For id 12, file a.png, code 1,
// group 2 and answers 1, empty, 3 the row is 0,12,a.png,<link cell>,1,2,1,,3. The link cell
// contains no comma of its own unless the file name has one, so the field positions hold.
QString engine_row(const QString& id, const QString& file, const QString& code, const QString& group,
                   const QStringList& answers) {
    return QStringList{"0", id, file, link_cell(file), code, group}.join(',') + ',' + answers.join(',');
}

// The keys keep the order of the list, and key_matching relies on that because it compares
// positions. Every key gets the same answer letters, since the tests tell keys apart by code and
// group alone.
QVector<permutations_answers> keys_of(const QList<QPair<int, int>>& versions, const QByteArray& letters) {
    QVector<permutations_answers> keys;
    for (const auto& v : versions) {
        permutations_answers key;
        key.code = v.first;
        key.group = v.second;
        key.answers = letters;
        keys << key;
    }
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot named without that ending. The column names given to addColumn must match the
// QFETCH variable names and types exactly, or the fetch fails at run time.
class TestResultFile : public QObject {
    Q_OBJECT
private slots:
    // The code enters the file name as a number without leading zeros, so 0042 and 42 lead to the
    // same file.
    void file_names_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("leading zeros") << "0042"
                                       << "42_scorvo_result_global.qz";
        QTest::newRow("007") << "007"
                             << "7_scorvo_result_global.qz";
        QTest::newRow("plain") << "1234"
                               << "1234_scorvo_result_global.qz";
    }
    void file_names() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(result_file_name(code), name);
    }

    // The corrected image keeps the scan's own extension and adds to it, while the box file swaps
    // only the final .jpg for .vbx. The link cell is compared with its exact blanks, including the
    // one after the closing bracket, because it is part of the written format.
    void sheet_file_names() {
        QCOMPARE(corrected_image_name("scan01.png"), QStringLiteral("scan01.png_corrected.jpg"));
        QCOMPARE(box_file_path("/r/scan01.png_corrected.jpg"), QStringLiteral("/r/scan01.png_corrected.vbx"));
        QCOMPARE(link_cell("scan01.png"),
                 QStringLiteral("=HIPERVINCULO(\"scan01.png_corrected.jpg\" ; \" scan01.png_link\") "));
    }

    // The probe answers with a number: 1 when the first line is the block marker, 0 when there is
    // text but no marker, -1 for an empty file and -2 for a missing one. A pipe or an oversized
    // file gives -3, tested further down.
    void probe_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("result");
        // Blanks around the marker are tolerated, but the next row shows that its upper case is
        // required.
        QTest::newRow("block with blanks") << QByteArray("  %YAML:1.0  \nTEST_CODE:1\n") << true << 1;
        QTest::newRow("lower case") << QByteArray("%yaml:1.0\n") << true << 0;
        QTest::newRow("old layout") << QByteArray("1234\r\nPAGE ID,\r\n") << true << 0;
        QTest::newRow("empty") << QByteArray() << true << -1;
        QTest::newRow("missing") << QByteArray() << false << -2;
    }
    void probe() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, create);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        if (create)
            write_file(path, bytes);
        QCOMPARE(is_results_file(path), result);
    }

    // The engine's exam columns start at Q0 and the window's at Q1, and the second column title
    // differs too, so the two headers are not interchangeable. Each header ends in a comma.
    void headers_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("expected");
        QTest::newRow("engine exam") << exam_column_header("DNI", 0, 3)
                                     << "PAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q0,Q1,Q2,";
        ResultFileHead exam;
        exam.question_columns = 3;
        QTest::newRow("window exam") << window_column_header(exam)
                                     << "PAGE ID,ID,FILE NAME,EXAM LINK,CODE, GROUP,Q1,Q2,Q3,";
        QTest::newRow("engine survey")
            << survey_column_header("DNI", 1, 2, {"Math", "Art"}, true)
            << "PAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q1 Math,Q1 Art,Q2 Math,Q2 Art,";
        ResultFileHead survey;
        // This value makes the window build survey columns, one for each pair of question and
        // subject, instead of one for each question.
        survey.test_kind = 2;
        survey.question_columns = 2;
        survey.subjects = QStringList{"Math", "Art"};
        QTest::newRow("window survey")
            << window_column_header(survey)
            << "PAGE ID,ID,FILE NAME,EXAM LINK,CODE, GROUP,Q1 Math,Q1 Art,Q2 Math,Q2 Art,";
        // A comma inside a caption would split its column in two, so the window writes it as a
        // semicolon.
        survey.subjects = QStringList{"Physics, Chemistry", "Art"};
        QTest::newRow("window survey caption with a comma")
            << window_column_header(survey)
            << "PAGE ID,ID,FILE NAME,EXAM LINK,CODE, GROUP,Q1 Physics; Chemistry,Q1 Art,Q2 Physics; "
               "Chemistry,Q2 Art,";
        // The last argument chooses the caption order: true gives "Q1 Math" and false gives "Math
        // Q1".
        QTest::newRow("subject major") << survey_column_header("ID", 1, 2, {"Math"}, false)
                                       << "PAGE ID,ID,FILE NAME,EXAM LINK,CODE, GROUP,Math Q1,Math Q2,";
    }
    void headers() {
        QFETCH(QString, header);
        QFETCH(QString, expected);
        QCOMPARE(header, expected);
    }

    // Six fixed columns, two questions and the empty text after the closing comma make nine parts.
    // Code that counts questions by splitting the header has to allow for that last empty part.
    void two_question_header_splits_into_nine() {
        QCOMPARE(exam_column_header("DNI", 0, 2).split(',').size(), 9);
        QVERIFY(exam_column_header("DNI", 0, 2).split(',').last().isEmpty());
    }

    // Numbers 1 to 14 become the letters A to N, so 12 gives L. Anything outside that range reads
    // as a blank, as does a letter, and only the question mark is kept as it is.
    void answer_fields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<char>("answer");
        QTest::newRow("1") << "1" << 'A';
        QTest::newRow("12") << "12" << 'L';
        QTest::newRow("14") << "14" << 'N';
        QTest::newRow("15") << "15" << ' ';
        QTest::newRow("0") << "0" << ' ';
        QTest::newRow("empty") << "" << ' ';
        QTest::newRow("blank") << " " << ' ';
        QTest::newRow("?") << "?" << '?';
        QTest::newRow("letter") << "A" << ' ';
        QTest::newRow("text") << "x" << ' ';
    }
    void answer_fields() {
        QFETCH(QString, field);
        QFETCH(char, answer);
        QCOMPARE(answer_from_field(field), answer);
    }

    // The way back from a table cell to a file field: letters become their number, M being 13,
    // while a blank, a question mark and N pass through unchanged.
    void answer_cells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("field");
        QTest::newRow("B") << "B"
                           << "2";
        QTest::newRow("L") << "L"
                           << "12";
        QTest::newRow("M") << "M"
                           << "13";
        QTest::newRow("?") << "?"
                           << "?";
        QTest::newRow("blank") << " "
                               << " ";
        QTest::newRow("N") << "N"
                           << "N";
    }
    void answer_cells() {
        QFETCH(QString, cell);
        QFETCH(QString, field);
        QCOMPARE(answer_to_field(cell), field);
    }

    // The id is split into single characters with an unread digit kept as a question mark. The
    // five answers 2, empty, 12, ? and x become "B L? ", so each field yields exactly one
    // character and positions stay aligned with the questions.
    void row_is_parsed() {
        LoadedResults results;
        const QString row = engine_row("12?4", "scan01.png", "3", "05", {"2", "", "12", "?", "x"});
        QCOMPARE(process_line(row, "/res/", keys_of({{3, 5}}, "BBBBB"), results), 1);
        const struct_correction& r = results.record;
        QCOMPARE(r.id_digits.at(0), (QStringList{"1", "2", "?", "4"}));
        QCOMPARE(r.image_paths.at(0), QStringLiteral("/res/scan01.png_corrected.jpg"));
        QCOMPARE(r.code_digits.at(0), QStringList{"3"});
        QCOMPARE(r.group_digits.at(0), (QStringList{"0", "5"}));
        QCOMPARE(r.vec_respuestas.at(0), QByteArray("B L? "));
        QCOMPARE(results.codes, QStringList{"3"});
        // The group keeps its text "05" in the list, but is counted by its number, hence column 5
        // in the count table below.
        QCOMPARE(results.groups, QStringList{"05"});
        QCOMPARE(r.code_group_counts[3][5], 1);
    }

    // A row needs at least one field after the group. The second case has a trailing comma and
    // splits into six fields, one too few.
    void short_rows_are_passed_over_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("empty") << "";
        QTest::newRow("six fields") << "0,1,a.png,link,1,";
        QTest::newRow("three fields") << "0,1,a.png";
    }
    void short_rows_are_passed_over() {
        QFETCH(QString, row);
        LoadedResults results;
        QCOMPARE(process_line(row, "/", {}, results), -1);
        // The lists of a record are read side by side by sheet index, so a rejected row must add
        // to none of them; a partial addition would shift the data of later sheets.
        QVERIFY(results.record.id_digits.isEmpty() && results.record.image_paths.isEmpty());
        QVERIFY(results.codes.isEmpty() && results.record.vec_respuestas.isEmpty());
    }

    // The table has rows 0 to 9 for codes and row 10 for a code that is missing, unread or out of
    // range; column 100 takes groups that are unread or above 99. For example code 12 with group 3
    // lands in row 10, column 3, and code 4 with group 123 in row 4, column 100. Some mixes are
    // not counted at all, such as a readable code with an empty or unread group.
    void counts_table_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("row"); // -1: no cell
        QTest::addColumn<int>("column");
        // With code and group both empty the sheet is counted at column 0, not at column 100,
        // which is for a group that was marked but not readable.
        QTest::newRow("both empty") << ""
                                    << "" << 10 << 0;
        QTest::newRow("no code, unread group") << ""
                                               << "?" << 10 << 100;
        QTest::newRow("no code, group 7") << ""
                                          << "7" << 10 << 7;
        QTest::newRow("code, no group") << "2"
                                        << "" << -1 << -1;
        QTest::newRow("code and group") << "2"
                                        << "15" << 2 << 15;
        QTest::newRow("code, unread group") << "2"
                                            << "1?" << -1 << -1;
        QTest::newRow("unread code, no group") << "?"
                                               << "" << -1 << -1;
        QTest::newRow("unread code, group 2") << "?"
                                              << "2" << 10 << 2;
        QTest::newRow("both unread") << "?"
                                     << "??" << 10 << 100;
        QTest::newRow("code above 9") << "12"
                                      << "3" << 10 << 3;
        QTest::newRow("group above 99") << "4"
                                        << "123" << 4 << 100;
        QTest::newRow("negative code") << "-1"
                                       << "3" << 10 << 3;
    }
    void counts_table() {
        QFETCH(QString, code);
        QFETCH(QString, group);
        QFETCH(int, row);
        QFETCH(int, column);
        LoadedResults results;
        process_line(engine_row("1", "a.png", code, group, {"1"}), "/", {}, results);
        // Summing the whole table proves that no second cell was raised besides the expected one.
        int total = 0;
        for (const QVector<int>& r : results.record.code_group_counts)
            for (int c : r)
                total += c;
        QCOMPARE(results.record.code_group_counts.size(), 11);
        if (row < 0) {
            QCOMPARE(total, 0);
        } else {
            QCOMPARE(total, 1);
            QCOMPARE(results.record.code_group_counts[row][column], 1);
        }
    }

    // Code and group are compared as numbers, so "05" matches group 5. Empty or unreadable text
    // must not turn into 0, or it would match the key of version 0 and 0, which is in the list for
    // that reason.
    void key_matching_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("key");
        QTest::newRow("3 and 05") << "3"
                                  << "05" << 1;
        QTest::newRow("zero version") << "0"
                                      << "0" << 0;
        QTest::newRow("unread code") << "?"
                                     << "0" << -1;
        QTest::newRow("empty group") << "0"
                                     << "" << -1;
        QTest::newRow("empty both") << ""
                                    << "" << -1;
        QTest::newRow("not a number") << "A"
                                      << "0" << -1;
        QTest::newRow("no such key") << "3"
                                     << "6" << -1;
        // Positions 2 and 3 hold equal keys; the search stops at the first one.
        QTest::newRow("first of two equal") << "7"
                                            << "7" << 2;
    }
    void key_matching() {
        QFETCH(QString, code);
        QFETCH(QString, group);
        QFETCH(int, key);
        QCOMPARE(find_answer_key(code, group, keys_of({{0, 0}, {3, 5}, {7, 7}, {7, 7}}, "A")), key);
    }

    void engine_file_loads() {
        QTemporaryDir dir;
        const QString path = dir.filePath("1234_scorvo_result_global.qz");
        write_file(path, engine_file("1234", 3,
                                     {engine_row("12", "a.png", "1", "2", {"1", "", "3"}),
                                      engine_row("", "b.png", "?", "2", {"2", "2", "2"}),
                                      engine_row("", "c.png", "1", "2", {"?", "14", "1"}), QString()}));
        MarkingSettings settings;
        // A value other than the file's is set first, so the 5.0 expected after loading can only
        // have come from the file's block.
        settings.threshold = 9;
        QVector<str_discard_questions> records = make_discard_records(keys_of({{1, 2}}, "ABC"), 3);
        // Emptied so that the list of questions 1 to 3 checked below must have been filled in by
        // the load.
        records[0].evaluated_questions.clear();
        LoadedResults results;
        QCOMPARE(
            read_file_results(path, dir.path() + "/", keys_of({{1, 2}}, "ABC"), settings, records, results),
            ResultLoad::Loaded);
        QCOMPARE(settings.threshold, 5.0);
        QCOMPARE(records.at(0).evaluated_questions, (QStringList{"1", "2", "3"}));
        // The empty line at the end is not counted as an exam. Of the three rows only two have a
        // key, because the code of the second is unread.
        QCOMPARE(results.record.num_overall_exams, 3u);
        QCOMPARE(results.record.num_overall_exams_has_permutation, 2u);
        QCOMPARE(results.record.vec_respuestas.at(2), QByteArray("?NA"));
        QCOMPARE(results.record.image_paths.at(1), dir.path() + "/b.png_corrected.jpg");
        QCOMPARE(results.record.marks.size(), 3);
        // The first and third rows share this cell. The second has an unread code, so it is not
        // counted here.
        QCOMPARE(results.record.code_group_counts[1][2], 2);
    }

    // A row with fewer answers than the header has questions is still loaded with what it has, and
    // its image is reported. A row cut off before the answers is not loaded, but is reported too
    // if it reached the file name, here as "c.pn".
    void torn_rows_are_loaded_and_named() {
        QTemporaryDir dir;
        const QString path = dir.filePath("torn.qz");
        const QString full = engine_row("12", "a.png", "1", "2", {"1", "2", "3"});
        const QString torn = engine_row("12", "b.png", "1", "2", {"1"});
        const QString cut_in_its_name = "0,34,c.pn";
        write_file(path, engine_file("1234", 3, {full, torn, cut_in_its_name}));
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults results;
        QCOMPARE(read_file_results(path, "/", {}, settings, records, results), ResultLoad::Loaded);
        QCOMPARE(results.record.num_overall_exams, 2u);
        QCOMPARE(results.record.vec_respuestas.at(1), QByteArray("A"));
        QCOMPARE(results.torn_rows, (QStringList{"b.png", "c.pn"}));
        const QString message = torn_rows_message(results.torn_rows);
        QVERIFY(message.endsWith("\nb.png\nc.pn"));

        // The same results object is used again, so the empty list below shows that a new load
        // clears the names of the previous one. It also shows that an empty line is not taken for
        // a torn row.
        write_file(path, engine_file("1234", 3, {full, QString()}));
        QCOMPARE(read_file_results(path, "/", {}, settings, records, results), ResultLoad::Loaded);
        QVERIFY(results.torn_rows.isEmpty());
        QVERIFY(torn_rows_message(results.torn_rows).isEmpty());
    }

    // The old layout has no settings block: the first line is the test code, the second the column
    // header, and rows follow. The threshold therefore stays at the caller's 9, and a file with no
    // rows still counts as loaded.
    void old_layout_loads() {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.qz");
        write_file(path, "1234\nPAGE ID,DNI,FILE NAME,EXAM LINK,CODE, GROUP,Q0,\n");
        MarkingSettings settings;
        settings.threshold = 9;
        QVector<str_discard_questions> records;
        LoadedResults results;
        QCOMPARE(read_file_results(path, "/", {}, settings, records, results), ResultLoad::Loaded);
        QCOMPARE(results.record.num_overall_exams, 0u);
        QCOMPARE(settings.threshold, 9.0);
        // With Windows line ends the last answer is followed by a carriage return. It has to be
        // removed before parsing, since "1\r" is not a number the answer rule accepts and "A" is
        // expected.
        write_file(path, "1234\r\nheader,\r\n" + engine_row("", "a.png", "1", "1", {"1"}).toUtf8() + "\r\n");
        QCOMPARE(read_file_results(path, "/", {}, settings, records, results), ResultLoad::Loaded);
        QCOMPARE(results.record.num_overall_exams, 1u);
        QCOMPARE(results.record.vec_respuestas.at(0), QByteArray("A"));
    }

    void bad_files_are_refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("outcome");
        QTest::newRow("missing") << QByteArray() << false << int(ResultLoad::CannotOpen);
        QTest::newRow("empty") << QByteArray() << true << int(ResultLoad::NoFileType);
        // The blank after the colon means this line is not recognised as the start of the table.
        // The threshold of 7 stands before it, so the test can tell whether settings were taken
        // from a file that was then refused.
        QTest::newRow("no results line") << QByteArray("%YAML:1.0\nTHRESHOLD:7\nTEST RESULTS: \nheader,\n"
                                                       "0,1,a.png,link,1,1,1\n")
                                         << true << int(ResultLoad::NoResultsLine);
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end. The run of commas gives the line enough fields to pass for a row, so the refusal
        // must come from the file type.
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,,,,,,,,\n", 25) << true
                                 << int(ResultLoad::UnknownType);
        QTest::newRow("text without a test code")
            << QByteArray("Name;Surname\nAna;Ruiz\n0,1,a.png,link,1,1,1\n") << true
            << int(ResultLoad::UnknownType);
    }
    // A refused file must leave the caller's data alone, because the window may still show the
    // results loaded before.
    void bad_files_are_refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, create);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.qz");
        if (create)
            write_file(path, bytes);
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults results;
        // A marker in the old results; it has to survive the refused load.
        results.codes << "kept";
        QCOMPARE(int(read_file_results(path, "/", {}, settings, records, results)), outcome);
        // 5.0 is the default and not the 7 written in one of the files, so settings are not handed
        // over unless the load succeeds.
        QCOMPARE(settings.threshold, 5.0);
        QCOMPARE(results.codes, QStringList{"kept"});
        QVERIFY(result_load_message(ResultLoad(outcome), path).endsWith("\n Error in file: " + path));
    }

    // Two different outcomes share one text for the user, so the text cannot be used to tell them
    // apart.
    void load_messages() {
        QCOMPARE(result_load_message(ResultLoad::UnknownType, "/x.qz"),
                 result_load_message(ResultLoad::NoFileType, "/x.qz"));
        QCOMPARE(result_load_message(ResultLoad::NoFileType, "/x.qz"),
                 QStringLiteral(
                     "Could not  find the file type. Please, select a correct one!!\n Error in file: /x.qz"));
        QCOMPARE(result_load_message(ResultLoad::CannotOpen, "/x.qz"),
                 QStringLiteral(
                     "Could not open the input file. Please, select a correct one!!\n Error in file: /x.qz"));
    }

    // The window leaves the page id empty, strips the folder from the image path and writes a
    // blank answer as a blank, where the engine writes nothing. Both spellings must parse to the
    // same record, or a file would change its meaning once saved from the window.
    void engine_row_is_rewritten_by_the_window() {
        ResultTableRow row;
        row.id = "12?4";
        row.image_path = "/res/scan01.png_corrected.jpg";
        row.code = "1";
        row.group = "2";
        row.answers = QStringList{"B", " ", "C"};
        QCOMPARE(window_result_row(row), ",12?4,scan01.png," + link_cell("scan01.png") + ",1,2,2, ,3");
        LoadedResults engine;
        LoadedResults window;
        process_line(engine_row("12?4", "scan01.png", "1", "2", {"2", "", "3"}), "/res/", {}, engine);
        process_line(window_result_row(row), "/res/", {}, window);
        QCOMPARE(window.record.vec_respuestas, engine.record.vec_respuestas);
        QCOMPARE(window.record.image_paths, engine.record.image_paths);
        QCOMPARE(window.record.id_digits, engine.record.id_digits);
    }

    // The first save turns the engine's layout into the window's, with other column titles and no
    // page id, so bytes are compared only between files the window has written.
    void rewrite_round_trips_byte_for_byte() {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        const QString path = dir.filePath("5_scorvo_result_global.qz");
        const QVector<permutations_answers> keys = keys_of({{1, 2}, {3, 12}}, "ABCD");
        write_file(path, engine_file("5", 4,
                                     {engine_row("07", "año 1.png", "1", "2", {"1", "", "?", "4"}),
                                      engine_row("08", "b.png", "3", "12", {"2", "2", "13", "1"})}));

        // Loads the target and saves it over itself, going through the same table rows a window
        // would hold. The records are built afresh on each call, so a discarded question seen in a
        // later pass must have been read from the file.
        auto load_and_save = [&](const QString& target, bool discard_one) {
            MarkingSettings settings;
            QVector<str_discard_questions> records = make_discard_records(keys, 4);
            LoadedResults results;
            if (read_file_results(target, folder, keys, settings, records, results) != ResultLoad::Loaded)
                return false;
            if (discard_one)
                records[0].discarded_questions << "9";
            QVector<ResultTableRow> rows;
            // The lists of the record run in parallel, one entry for each sheet, and index s joins
            // them into a table row.
            for (int s = 0; s < results.codes.size(); ++s) {
                ResultTableRow row;
                row.id = results.record.id_digits.at(s).join(QString());
                row.image_path = results.record.image_paths.at(s);
                row.code = results.codes.at(s);
                row.group = results.groups.at(s);
                for (char c : results.record.vec_respuestas.at(s))
                    row.answers << QString(QLatin1Char(c));
                rows << row;
            }
            ResultFileHead head;
            head.test_code = "5";
            head.num_questions = "4";
            head.num_answers = "4";
            head.question_columns = 4;
            return save_text_results(target, head, settings, records, rows) == SaveOutcome::kSaved;
        };
        QVERIFY(load_and_save(path, true));
        const QByteArray first = read_file(path);
        // The line holds the code, the group padded to two digits, the evaluated questions and
        // then the discarded ones. Question 9 is the one added by the lambda.
        QVERIFY(first.contains("\nPERMUTATION:1|02:1;2;3;4:9\n"));
        QVERIFY(first.contains(",07,año 1.png,=HIPERVINCULO(\"año 1.png_corrected.jpg\""));
        QVERIFY(first.endsWith(",08,b.png," + link_cell("b.png").toUtf8() + ",3,12,2,2,13,1\n"));
        QVERIFY(load_and_save(path, true));
        const QByteArray second = read_file(path);
        // The second pass reads the stored 9 and adds another. The pair shows that the list
        // survived the load and that duplicates are neither merged nor dropped.
        QVERIFY(second.contains("\nPERMUTATION:1|02:1;2;3;4:9;9\n"));
        // Apart from the extra 9, the second file must equal the first, so the expected bytes are
        // made from the first by that one replacement.
        QByteArray expected = first;
        expected.replace(":9\n", ":9;9\n");
        QCOMPARE(second, expected);
        // Read and written again without a change, the file keeps every byte.
        QVERIFY(load_and_save(path, false));
        QCOMPARE(read_file(path), second);
    }

    // These files are kept on disk with their faults; do not tidy them, as their blanks and short
    // rows are what is tested.
    void kept_broken_files_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("rows");
        QTest::newRow("short and empty rows") << "short_rows.qz" << int(ResultLoad::Loaded) << 2;
        QTest::newRow("end line with a blank")
            << "end_line_with_blank.qz" << int(ResultLoad::NoResultsLine) << 0;
        QTest::newRow("code above 9") << "code_above_nine.qz" << int(ResultLoad::Loaded) << 1;
    }
    void kept_broken_files() {
        QFETCH(QString, file);
        QFETCH(int, outcome);
        QFETCH(int, rows);
        // QFINDTESTDATA gives an empty string when the file is not found, which the next check
        // turns into a clear failure.
        const QString path = QFINDTESTDATA("data/" + file);
        QVERIFY(!path.isEmpty());
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults results;
        QCOMPARE(int(read_file_results(path, "/", {}, settings, records, results)), outcome);
        // The count and the lists must agree in length even when rows were skipped, because other
        // code walks them with one index.
        QCOMPARE(int(results.record.num_overall_exams), rows);
        QCOMPARE(results.record.vec_respuestas.size(), rows);
        QCOMPARE(results.record.image_paths.size(), rows);
        QCOMPARE(results.codes.size(), rows);
    }

    // A save without rows or discard records still writes the complete block, so the result stays
    // a recognisable file.
    void empty_table_writes_block_and_header() {
        QTemporaryDir dir;
        const QString path = dir.filePath("e.qz");
        ResultFileHead head;
        head.question_columns = 2;
        QCOMPARE(int(save_text_results(path, head, MarkingSettings(), {}, {})), int(SaveOutcome::kSaved));
        const QList<QByteArray> lines = read_file(path).split('\n');
        QCOMPARE(lines.size(), 29); // 27 block lines, header, and the empty text after the last line end
        QCOMPARE(lines.at(27), QByteArray("PAGE ID,ID,FILE NAME,EXAM LINK,CODE, GROUP,Q1,Q2,"));
    }

    void failed_save_keeps_the_old_file() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/r.qz";
        write_file(path, "old contents\n");
        {
            // The lock lasts until the end of this inner block, so the folder is usable again when
            // the contents are read and the temporary folder is removed.
            FolderLock lock(folder);
            // Where the lock has no effect, the save would succeed and the test would prove
            // nothing, so it is skipped.
            if (!lock.locked())
                QSKIP("this system lets every file of the folder be replaced");
            ResultFileHead head;
            // A folder that takes no file is told as one that cannot be changed, not as a missing one.
            QCOMPARE(int(save_text_results(path, head, MarkingSettings(), {}, {})),
                     int(SaveOutcome::kCannotChange));
        }
        QCOMPARE(read_file(path), QByteArray("old contents\n"));
        // A missing parent folder has its own outcome, kept apart from a folder that exists but
        // refuses changes.
        QVERIFY(save_text_results(dir.filePath("missing/r.qz"), ResultFileHead(), MarkingSettings(), {},
                                  {}) == SaveOutcome::kFailed);
    }

    void full_disk_keeps_the_old_file() {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        write_file(path, "old contents\n");
        const QString input = dir.filePath("in.qz");
        // The input is written before the limit starts, since no file can grow while it is in
        // force.
        write_file(input, engine_file("1234", 1, {engine_row("1", "a.png", "1", "1", {"1"})}));
        const QString merged = dir.filePath("merged.qz");
        // Declared outside the block so that the outcome can be checked once the limit has ended.
        MergeReport report;
        {
            // A limit of 0 bytes makes the first write to a file fail, which stands in for a full
            // disk without filling one.
            scorvo_test::FileSizeLimit full(0);
            QVERIFY(full.active());
            QVERIFY(save_text_results(path, ResultFileHead(), MarkingSettings(), {}, {}) !=
                    SaveOutcome::kSaved);
            report =
                merge_result_files({MergeInput{input, dir.path() + "/", true}}, merged, dir.path() + "/");
        }
        QCOMPARE(read_file(path), QByteArray("old contents\n"));
        // A file that may not grow is told as a full disk, not as a folder without the right to write.
        QCOMPARE(int(report.outcome), int(MergeReport::DiskFull));
        // A merge that fails part way must not leave a partial file under the target name.
        QVERIFY(!QFile::exists(merged));
    }

    // A save whose last step, putting the file in place, fails is a failure: here a folder took the
    // file's place after it was opened.
    void a_failed_commit_is_a_failure() {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.qz");
        // The callback writes its bytes and then creates a folder at the target path with another
        // folder inside, so the finished file cannot be moved over it. It returns true, so the
        // failure can come only from the final step.
        const SaveOutcome outcome = save_file_through(path, QIODevice::WriteOnly, [&path](QFileDevice& file) {
            return file.write("TEST RESULTS:\n") > 0 && QDir().mkpath(path + "/taken");
        });
        QCOMPARE(int(outcome), int(SaveOutcome::kNotAFile));
        QVERIFY(QFileInfo(path).isDir());
        // Hidden files are listed too, because a temporary file left behind by the failed save
        // could carry a hidden name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Each line fills one table entry in order. Surplus lines and surplus values are ignored, and
    // a blank line at the end is not counted.
    void box_file_lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVector<int>>("flat"); // the table of 3 entries after reading, 4 ints each
        QTest::addColumn<int>("lines");         // the entries the file filled
        QTest::newRow("complete") << QByteArray("1,2,3,4\n5,6,7,8\n9,10,11,12\n\n")
                                  << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 3;
        QTest::newRow("more lines") << QByteArray("1,2,3,4\n5,6,7,8\n9,10,11,12\n13,14,15,16\n")
                                    << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 3;
        // Entries with no line keep their earlier contents, here -1, so a caller has to look at
        // the line count to know which ones are fresh.
        QTest::newRow("fewer lines keep old")
            << QByteArray("1,2,3,4\r\n") << QVector<int>{1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1} << 1;
        // Inside a line that exists, missing values and text become 0 rather than keeping the old
        // value: "1,2" gives 1, 2, 0, 0. In the second line x becomes 0 and the fifth value is
        // dropped.
        QTest::newRow("short line") << QByteArray("1,2\nx,6,7,8,9\n")
                                    << QVector<int>{1, 2, 0, 0, 0, 6, 7, 8, -1, -1, -1, -1} << 2;
    }
    void box_file_lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QVector<int>, flat);
        QFETCH(int, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.png_corrected.vbx");
        write_file(path, bytes);
        // Filled with -1, which appears in none of the files, so untouched entries can be told
        // from values that were read as 0.
        std::vector<std::vector<int>> table(3, std::vector<int>(4, -1));
        int read = -1;
        QVERIFY(read_file_vbx(path, table, &read));
        QCOMPARE(read, lines);
        QVector<int> got;
        for (const auto& entry : table)
            for (int v : entry)
                got << v;
        QCOMPARE(got, flat);
        // A missing file returns false and also resets the count to 0, so the number from an
        // earlier read cannot be mistaken for this one.
        QVERIFY(!read_file_vbx(dir.filePath("none.vbx"), table, &read));
        QCOMPARE(read, 0);
    }

    void box_lines_by_question_and_option() {
        // Question q, option o of an exam of A options sits on line q * A + o.
        QTemporaryDir dir;
        const QString path = dir.filePath("q.vbx");
        QByteArray bytes;
        for (int q = 0; q < 3; ++q)
            for (int o = 0; o < 4; ++o)
                bytes += QByteArray::number(q * 100 + o) + ",0,0,0\n";
        write_file(path, bytes);
        std::vector<std::vector<int>> table(12, std::vector<int>(4, 0));
        QVERIFY(read_file_vbx(path, table));
        QCOMPARE(table[2 * 4 + 3][0], 203);
    }
    // What is not a result file to open is refused by every reader without being opened: a pipe would
    // hold it for ever, a file far larger than any result file (one without a line end above all) for
    // minutes. The refusal names the file and says why.
    void what_is_no_result_file_is_never_opened_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a pipe") << "link";
        QTest::newRow("a line-less file of 300 MB") << "huge";
    }
    void what_is_no_result_file_is_never_opened() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + "/";
        const QString pipe = dir.filePath("pipe");
        QVERIFY(scorvo_test::make_named_pipe(pipe));
        // The watch has to exist before the readers run, as it is what tells whether one of them
        // opened the pipe.
        const scorvo_test::PipeWatch watch({pipe});
        QString path = folder + "1234_scorvo_result_global.qz";
        if (kind == "pipe") {
            path = pipe;
        } else if (kind == "link") {
            QVERIFY(scorvo_test::make_link(pipe, path));
        } else {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // The length is set without writing contents, so 300 MB are quickly made; it is far
            // above the 32 MB limit named in the message.
            QVERIFY(huge.resize(qint64(300) << 20)); // no line end in it
        }
        const QString message =
            kind == "huge"
                ? QString("%1 is larger than any result file (over 32 MB): it was not opened.").arg(path)
                : QString("%1 is not a result file but a pipe, a device or a folder (or a link to one): it "
                          "was not opened.")
                      .arg(path);
        QElapsedTimer timer;
        timer.start();

        // The same path now goes through each reader in turn: the probe, the test code, the full
        // load, the check, the merge and the box reader. Each has its own way to say no, so each
        // is compared separately.
        QCOMPARE(is_results_file(path), -3);
        QCOMPARE(read_result_test_code(path), QString());
        MarkingSettings settings;
        QVector<str_discard_questions> records;
        LoadedResults loaded;
        const ResultLoad load = read_file_results(path, folder, {}, settings, records, loaded);
        QCOMPARE(int(load), int(ResultLoad::NotAFile));
        QCOMPARE(result_load_message(load, path), message);

        const ResultFileCheck check = check_result_file(path, "1234", 1, 6, 4);
        QCOMPARE(int(check.outcome), int(ResultFileCheck::NotAFile));
        QCOMPARE(check.result(), 0);
        // The check and the load must give the user the same words for the same cause.
        QCOMPARE(check_message(check, path), message);
        const QString merged = folder + "merged.qz";
        const MergeReport report = merge_result_files({MergeInput{path, folder, true}}, merged, folder);
        QCOMPARE(int(report.outcome), int(MergeReport::InputNotReadable));
        // With its only input refused, the merge must not create an output file.
        QVERIFY(!QFileInfo::exists(merged));
        BoxTable boxes(4, std::vector<int>(4, 0));
        QVERIFY(!read_file_vbx(path, boxes));

        // A generous bound that catches a reader going through the large file before refusing it.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(watch.opened(), QStringList());
    }

    // The readers of a result file (the results window's, the statistics', stats-dump's) and of a box
    // file check the file they opened: one swapped for a pipe between a look at its name and its
    // opening is refused at once, never waited on, and never read as an empty file.
    void a_result_file_swapped_for_a_pipe_is_refused_at_once_data() {
        QTest::addColumn<QString>("reader");
        QTest::newRow("the rows") << "rows";
        QTest::newRow("the test code") << "code";
        QTest::newRow("the box file") << "boxes";
    }
    void a_result_file_swapped_for_a_pipe_is_refused_at_once() {
        QFETCH(QString, reader);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("1234_scorvo_result_global.qz");
        const QString row = engine_row("12", "a.png", "1", "2", {"1", "2", "3"});
        // The box reader needs number lines, while the other two readers share a complete engine
        // file with one row.
        const QByteArray bytes =
            reader == "boxes" ? QByteArray("1,2,3,4\n5,6,7,8\n") : engine_file("1234", 3, {row});
        QElapsedTimer timer;
        timer.start();
        // The callback sorts each read into three kinds: 1 for the full contents, 0 for a clean
        // refusal and -1 for anything else. Partial or empty data must give -1, since that is the
        // fault looked for.
        const scorvo_test::SwapReads reads = scorvo_test::read_while_swapped(path, bytes, [&] {
            if (reader == "code") {
                const QString code = read_result_test_code(path);
                return code == "1234" ? 1 : code.isEmpty() ? 0 : -1;
            }
            if (reader == "boxes") {
                BoxTable boxes(2, std::vector<int>(4, 0));
                int lines = 0;
                if (!read_file_vbx(path, boxes, &lines))
                    return 0;
                // The line count and the very last value are both checked, so a read that stopped
                // early is not accepted as complete.
                return lines == 2 && boxes[1][3] == 8 ? 1 : -1;
            }
            MarkingSettings settings;
            QVector<str_discard_questions> records;
            LoadedResults results;
            const ResultLoad load = read_file_results(path, "/", {}, settings, records, results);
            if (load == ResultLoad::Loaded)
                return results.record.num_overall_exams == 1u ? 1 : -1;
            // Only these two outcomes count as refusals. An empty file would give NoFileType,
            // which falls to -1 and so exposes a pipe read as if it were an empty file.
            return load == ResultLoad::NotAFile || load == ResultLoad::CannotOpen ? 0 : -1;
        });
        QVERIFY(reads.made);
        qInfo("%d reads of the file, %d refusals, %d others", reads.content, reads.refused, reads.other);
        QCOMPARE(reads.other, 0);
        // Both kinds must have occurred at least once; with only contents or only refusals, the
        // run would not have covered both sides of the swap.
        QVERIFY(reads.content > 0);
        QVERIFY(reads.refused > 0);
        QVERIFY(timer.elapsed() < 10000);
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the moc output has to be included
// here, after the class definition, for its meta-object code to be compiled.
SCORVO_TEST_CLASS(TestResultFile)
#include "test_result_file.moc"
