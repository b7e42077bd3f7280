#pragma once
// The result file of a correction run: its name, the probe of its layout, the column headers, the
// rows, the loader into the per-sheet record and the rewriter from the results window's table.

#include "model/save_file.h"
#include "model/test_records.h"
#include "results/settings_block.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class QTextStream;

// "<code as a decimal integer>_scorvo_result_global.qz": "0042" gives "42_scorvo_result_global.qz".
QString result_file_name(const QString& test_code);
// What every result file's name ends with.
inline const QString kResultFileSuffix = QStringLiteral("_scorvo_result_global.qz");

// -3 it is no file to open (a pipe, a device, a folder or a link to one, or larger than any result
// file: text_lines.h), -2 the file cannot be opened, -1 it has no line, 1 its first line holds "%YAML"
// (settings block), 0 any other first line (the old layout: test code, then the column header).
int is_results_file(const QString& path);
// Why the file at path, which is_results_file gave -3, was not opened; the path in it.
QString unfit_result_file_message(const QString& path);
// The test code a result file states: with a settings block, the value of its first "TEST_CODE" line
// (the text between the first and the second ":" of the trimmed line; empty when there is no such
// line); in the old layout, its whole first line as it stands. Empty when the file cannot be read.
QString read_result_test_code(const QString& path);

// The spreadsheet link to a sheet's corrected image, as the link cell of a row holds it.
QString link_cell(const QString& file_name);
// The corrected image of a scanned file name: "scan01.png" gives "scan01.png_corrected.jpg".
QString corrected_image_name(const QString& file_name);
// The scanned file name of a corrected image path: ".../scan01.png_corrected.jpg" gives "scan01.png".
QString scanned_file_name(const QString& corrected_image_path);
// The box file beside a corrected image: "scan01.png_corrected.jpg" gives "scan01.png_corrected.vbx";
// any other path has its last extension replaced by "vbx".
QString box_file_path(const QString& corrected_image_path);

// Column headers, each column followed by ",". Exam: "Q" and the number from first_question on.
QString exam_column_header(const QString& id_column, int first_question, int num_questions,
                           const QString& question_letter = QStringLiteral("Q"));
// Survey, question-major ("Q1 Math") or subject-major ("Math Q1").
QString survey_column_header(const QString& id_column, int first_question, int num_questions,
                             const QStringList& subjects, bool question_major,
                             const QString& question_letter = QStringLiteral("Q"));

// An answer field as the loader reads it: "1".."14" give 'A'..'N', "?" gives '?', anything else ' '.
char answer_from_field(const QString& field);
// An answer cell as the window writes it: "A".."M" give "1".."13", any other cell unchanged.
QString answer_to_field(const QString& cell);

// What the loader fills besides the settings: the per-sheet record and the code and group texts.
struct LoadedResults {
    struct_correction record; // code_group_counts is 11 rows of 101 counters
    QStringList codes;        // field 4 of every row, whole
    QStringList groups;       // field 5 of every row, whole
    // Rows with fewer fields than the column header (a row cut short, as by a full disk): the sheet's
    // file name, or "line N" when the row is cut before it. Those with seven fields or more are loaded,
    // their missing answers blank; shorter ones are passed over.
    QStringList torn_rows;
    // Said once by the reader that finished a killed correction's placing in the folder; empty otherwise.
    QString placing_notice;
    LoadedResults();
};

// The table of sheets per code and group: rows by code 0 to 9, columns by group 0 to 99.
constexpr int kNoCodeRow = 10;      // no code, an unread one or one beyond 0 to 9
constexpr int kNoGroupColumn = 100; // an unread group or one beyond 0 to 99
struct CodeGroupCell {
    int row = 0;
    int column = 0;
};
// The one rule by which a sheet is counted in that table: the cell of its code and group texts, or
// none (a readable code without a readable group, an unread code without a group).
std::optional<CodeGroupCell> code_group_cell(const QString& code, const QString& group);

// The one rule by which a sheet meets its answer key: both texts whole decimal numbers without "?",
// the first key with those numbers. -1 when none.
int find_answer_key(const QString& code, const QString& group, const QVector<permutations_answers>& keys);

// Parses one row into results: 1 when its code and group meet an answer key, 0 when not, -1 when
// the row has fewer than seven fields and was passed over.
int process_line(const QString& line, const QString& result_folder, const QVector<permutations_answers>& keys,
                 LoadedResults& results);
// The same into the record and the code and group lists as the results window holds them.
int process_line(const QString& line, const QString& result_folder, const QVector<permutations_answers>& keys,
                 struct_correction& record, QStringList& codes, QStringList& groups);

enum class ResultLoad {
    Loaded,
    CannotOpen,    // the file cannot be opened
    NoFileType,    // the file is empty
    UnknownType,   // no settings block, and its first line is no test code: not a result file
    NoResultsLine, // a settings block without its exact "TEST RESULTS:" line: no row can be told
    NotAFile,      // is_results_file gave -3: never opened
    // A correction killed while it put its results in the file's folder left there what cannot be
    // finished now (results/run_placing.h): the folder is not read.
    PlacingLeft,
    PlacingRunning, // a correction is putting its results in the folder now: read it again in a moment
    PlacingDamaged, // a killed correction's placing list cannot be read whole: not read until a run
    // What stands at the name of the file's placing list cannot be opened and read (a link, a pipe, a
    // folder, a file of another account): not read until it is moved or can be read.
    PlacingUnreadable,
};

// Loads a result file of either layout, once a placing a killed run left in its folder is finished or
// cleared. On Loaded, settings and records hold what the block set and
// results the rows; on any other outcome nothing given is changed.
ResultLoad read_file_results(const QString& path, const QString& result_folder,
                             const QVector<permutations_answers>& keys, MarkingSettings& settings,
                             QVector<str_discard_questions>& records, LoadedResults& results);
// The warning of a load that failed, the path appended (context "correction_results").
QString result_load_message(ResultLoad outcome, const QString& path);
// The warning of a load with torn rows, naming their sheets one per line; empty when there are none.
QString torn_rows_message(const QStringList& torn_rows);

// One row of the results window's table, as the rewrite takes it.
struct ResultTableRow {
    QString page; // the page id the row was read with, kept as the file held it
    QString id;
    QString image_path; // the corrected image: result folder, file name, "_corrected.jpg"
    QString code;
    QString group;
    QStringList answers; // one character per answer cell
};

// What the rewrite puts before the rows: the block's three texts and the question columns.
struct ResultFileHead {
    int test_kind = 1; // 1 exam, 2 survey
    QString test_code;
    QString num_questions;
    QString num_answers;      // exam: options per question; survey: subjects
    int question_columns = 0; // exam: questions; survey: number of question texts
    QStringList subjects;     // survey only
    int first_question = 1;
    bool question_major = true; // survey columns "Q1 Math" rather than "Math Q1"
};

// A row as the window writes it: its page id kept, the link cell, answers coded as numbers.
QString window_result_row(const ResultTableRow& row);
// The window's column header (id column "ID", questions from 1, translated "Q").
QString window_column_header(const ResultFileHead& head);

// Writes the settings block and the column header that the rewrite puts before the rows.
void write_results_head(QTextStream& out, const ResultFileHead& head, const MarkingSettings& settings,
                        const QVector<str_discard_questions>& records);

// The whole file as the rewrite writes it.
QString result_file_text(const ResultFileHead& head, const MarkingSettings& settings,
                         const QVector<str_discard_questions>& records, const QVector<ResultTableRow>& rows);

// Rewrites the whole file through its unfinished copy: the block from settings and records, the header
// and the rows. Anything but kSaved leaves the old file as it was.
SaveOutcome save_text_results(const QString& path, const ResultFileHead& head,
                              const MarkingSettings& settings, const QVector<str_discard_questions>& records,
                              const QVector<ResultTableRow>& rows);
// Writes a result file's whole text (as result_file_text makes it) the same way.
SaveOutcome write_result_text(const QString& path, const QString& text);
