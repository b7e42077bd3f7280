/*
 * Reads and writes the text files that hold a test's marking settings and one comma-separated row
 * per sheet. Loading first settles what a run left half placed, then tells the two layouts apart
 * by the first line, takes the settings block if there is one and splits each row into per-sheet
 * lists that share one index. Saving goes the other way: table rows become the same fields again,
 * and settings, column header and rows are built as one text before it is written. The link cell
 * ties both directions together, since reading cuts the image name out of it by position.
 */
#include "results/result_file.h"

#include "model/save_file.h"
#include "model/short_list.h"
#include "results/graded_sheet.h"
#include "results/row_reading.h"
#include "results/run_placing.h"
#include "results/text_lines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The file name starts at this position of a link cell.
constexpr int kLinkNameStart = 15;
// The table reaches up to and including the row and column that code_group_cell gives to unread
// values.
constexpr int kCountRows = kNoCodeRow + 1;
constexpr int kCountColumns = kNoGroupColumn + 1;

bool read_int(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

int number_or_zero(const QString& text) {
    int value = 0;
    return read_int(text, value) ? value : 0;
}

// Counts the sheet in the table of sheets per code and group.
void count_code_group(QVector<QVector<int>>& counts, const QString& code, const QString& group) {
    const std::optional<CodeGroupCell> cell = code_group_cell(code, group);
    if (!cell)
        return;
    // A record handed in by a caller may bring a smaller table. Growing the outer list adds empty
    // rows, so the row's own length is checked afterwards, before the count is raised.
    if (counts.size() < kCountRows)
        counts.resize(kCountRows);
    if (counts[cell->row].size() < kCountColumns)
        counts[cell->row].resize(kCountColumns);
    ++counts[cell->row][cell->column];
}

// The first line of a file of the old layout: the test code alone, in decimal digits.
bool is_test_code_line(const QString& line) {
    return is_complete_id(line.trimmed());
}

} // namespace

// The code goes through a number, so leading zeros drop out: "0123" and "123" name the same file,
// and a code that is not a number gives 0.
QString result_file_name(const QString& test_code) {
    return QString::number(number_or_zero(test_code)) + kResultFileSuffix;
}

// Returns 1 when the first line holds "%YAML", 0 for any other first line, -1 for an empty file,
// -2 when it cannot be opened, and -3 when it is too large or not a regular file.
// read_file_results turns each negative value into a refusal of its own.
int is_results_file(const QString& path) {
    QFile file;
    const FileFit fit = open_text_file(path, file);
    if (fit == FileFit::kNotAFile || fit == FileFit::kTooLarge)
        return -3;
    if (fit != FileFit::kFits)
        return -2;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    if (in.atEnd())
        return -1;
    return in.readLine().trimmed().contains(QLatin1String("%YAML")) ? 1 : 0;
}

// ResultLoad::NotAFile covers both cases, so the file is looked at again to choose the text. The
// shift by 20 turns the limit from bytes into MB.
QString unfit_result_file_message(const QString& path) {
    if (text_file_fit(path) == FileFit::kTooLarge)
        return QCoreApplication::translate(
                   "correction_results", "%1 is larger than any result file (over %2 MB): it was not opened.")
            .arg(path, QString::number(kLargestTextFileBytes >> 20));
    return QCoreApplication::translate(
               "correction_results", "%1 is not a result file but a pipe, a device or a folder (or a link to "
                                     "one): it was not opened.")
        .arg(path);
}

// In the old layout the whole first line is the code. In the other it is what stands between the
// first and second colon of the TEST_CODE line, with the spaces after the colon kept. The result
// is empty when the file does not open or has no such line.
QString read_result_test_code(const QString& path) {
    QFile file;
    if (open_text_file(path, file) != FileFit::kFits)
        return QString();
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QString first = in.readLine();
    if (!first.trimmed().contains(QLatin1String("%YAML")))
        return first;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().trimmed().split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (parts.first() == QLatin1String("TEST_CODE"))
            return parts.value(1);
    }
    return QString();
}

// The text before the name is 15 characters long, which is what kLinkNameStart skips; a change to
// it must change that constant too. The two arguments are parted by a semicolon because a comma
// would split the cell into two fields of the row.
QString link_cell(const QString& file_name) {
    return QStringLiteral("=HIPERVINCULO(\"") + file_name + kCorrectedImageSuffix +
           QStringLiteral("\" ; \" ") + file_name + QStringLiteral("_link\") ");
}

QString corrected_image_name(const QString& file_name) {
    return file_name + kCorrectedImageSuffix;
}

// Undoes corrected_image_name after dropping the folder. A name without the suffix stays whole,
// extension included.
QString scanned_file_name(const QString& corrected_image_path) {
    QString name = corrected_image_path.section(QLatin1Char('/'), -1);
    if (name.endsWith(kCorrectedImageSuffix))
        name.chop(kCorrectedImageSuffix.size());
    return name;
}

QString box_file_path(const QString& corrected_image_path) {
    if (corrected_image_path.endsWith(kCorrectedImageSuffix))
        return corrected_image_path.chopped(kCorrectedImageSuffix.size()) + kBoxFileSuffix;
    const int dot = corrected_image_path.lastIndexOf(QLatin1Char('.'));
    const int slash = corrected_image_path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last slash belongs to a folder: "a.b/scan" becomes "a.b/scan.vbx" instead
    // of being cut inside the folder's name.
    if (dot < 0 || dot < slash)
        return corrected_image_path + QStringLiteral(".vbx");
    return corrected_image_path.left(dot + 1) + QStringLiteral("vbx");
}

// The six fixed labels stand for the fields process_line reads before the first answer, at index
// 6. Each label brings its own comma, so the header ends in one, which read_file_results allows
// for when it counts columns.
QString exam_column_header(const QString& id_column, int first_question, int num_questions,
                           const QString& question_letter) {
    QString header =
        QStringLiteral("PAGE ID,") + id_column + QStringLiteral(",FILE NAME,EXAM LINK,CODE, GROUP,");
    for (int i = 0; i < num_questions; ++i)
        header += question_letter + QString::number(i + first_question) + QLatin1Char(',');
    return header;
}

QString survey_column_header(const QString& id_column, int first_question, int num_questions,
                             const QStringList& subjects, bool question_major,
                             const QString& question_letter) {
    QString header =
        QStringLiteral("PAGE ID,") + id_column + QStringLiteral(",FILE NAME,EXAM LINK,CODE, GROUP,");
    // A comma inside a caption would split its label into two columns.
    QStringList labels = subjects;
    labels.replaceInStrings(QStringLiteral(","), QStringLiteral(";"));
    // For two questions and the subjects X and Y, question-major order gives "Q1 X,Q1 Y,Q2 X,Q2
    // Y," and the other order gives "X Q1,X Q2,Y Q1,Y Q2,".
    if (question_major) {
        for (int q = 0; q < num_questions; ++q) {
            for (const QString& subject : labels)
                header += question_letter + QString::number(q + first_question) + QLatin1Char(' ') + subject +
                          QLatin1Char(',');
        }
    } else {
        for (const QString& subject : labels) {
            for (int q = 0; q < num_questions; ++q)
                header += subject + QLatin1Char(' ') + question_letter + QString::number(q + first_question) +
                          QLatin1Char(',');
        }
    }
    return header;
}

// Numbers 1 to 14 become the letters A to N, so "3" gives 'C'. "?" stays as it is; an empty field,
// 15 or any other text becomes a space.
char answer_from_field(const QString& field) {
    int value = 0;
    if (read_int(field, value) && value >= 1 && value <= 14)
        return char('A' + value - 1);
    if (field == QLatin1String("?"))
        return '?';
    return ' ';
}

// The number starts as kNoAnswer, so a cell that yields no answer number goes into the file as its
// own text.
QString answer_to_field(const QString& cell) {
    int number = kNoAnswer;
    answer_letter_to_number(cell, number);
    return number == kNoAnswer ? cell : QString::number(number);
}

// A sheet whose code is empty or holds "?" counts in the row of unread codes; a read code counts
// only together with a read group. So code "3" with group "12" gives row 3, column 12, and an
// empty code with an empty group gives the unread row, column 0. Code "3" with group "?" gives no
// cell, nor does code "?" with an empty group.
std::optional<CodeGroupCell> code_group_cell(const QString& code, const QString& group) {
    const QString unread = QStringLiteral("?");
    const bool code_unread = code.contains(unread);
    const bool group_unread = group.contains(unread);
    CodeGroupCell cell;
    if (code.isEmpty() || code_unread) {
        if (code_unread && group.isEmpty())
            return std::nullopt;
        cell.row = kNoCodeRow;
        cell.column = group_unread ? kNoGroupColumn : number_or_zero(group);
    } else {
        if (group.isEmpty() || group_unread)
            return std::nullopt;
        cell.row = number_or_zero(code);
        cell.column = number_or_zero(group);
    }
    // A code or group beyond the table goes to the row or column of unread values, so no text can
    // reach outside it.
    if (cell.row < 0 || cell.row > 9)
        cell.row = kNoCodeRow;
    if (cell.column < 0 || cell.column > 99)
        cell.column = kNoGroupColumn;
    return cell;
}

// The table starts at full size with zeros, so that a file without any sheet still has a count in
// every cell.
LoadedResults::LoadedResults() {
    record.code_group_counts = QVector<QVector<int>>(kCountRows, QVector<int>(kCountColumns, 0));
}

// Returns the index of the key, or -1. Code and group are compared as numbers, so "01" matches 1,
// and the first of several equal keys wins. An empty value or one with "?" matches no key.
int find_answer_key(const QString& code, const QString& group, const QVector<permutations_answers>& keys) {
    if (code.isEmpty() || group.isEmpty() || code.contains(QLatin1Char('?')) ||
        group.contains(QLatin1Char('?')))
        return -1;
    int code_value = 0;
    int group_value = 0;
    if (!read_int(code, code_value) || !read_int(group, group_value))
        return -1;
    for (int k = 0; k < keys.size(); ++k) {
        if (keys.at(k).code == code_value && keys.at(k).group == group_value)
            return k;
    }
    return -1;
}

int process_line(const QString& line, const QString& result_folder, const QVector<permutations_answers>& keys,
                 LoadedResults& results) {
    return process_line(line, result_folder, keys, results.record, results.codes, results.groups);
}

// Returns -1 for a line that is no sheet, 1 when an answer key exists for its code and group, and
// 0 when none does. On -1 nothing has been appended; otherwise each per-sheet list grows by one
// entry. The totals of sheets are left to the caller.
int process_line(const QString& line, const QString& result_folder, const QVector<permutations_answers>& keys,
                 struct_correction& record, QStringList& codes, QStringList& groups) {
    const QStringList fields = line.split(QLatin1Char(','));
    // Every per-sheet list must stay of one length, so a row without its fixed fields is not a sheet.
    if (fields.size() < 7)
        return -1;
    auto characters = [](const QString& text) {
        QStringList chars;
        for (const QChar c : text)
            chars << QString(c);
        return chars;
    };
    record.page_ids << fields.at(0);
    record.id_digits << characters(fields.at(1));
    // The length comes from the file name field: "scan1" takes 5 characters plus those of the
    // suffix. The folder is put in front without a separator, so it has to bring its own closing
    // slash.
    record.image_paths << result_folder + fields.at(3).mid(kLinkNameStart, fields.at(2).size() +
                                                                               kCorrectedImageSuffix.size());
    record.code_digits << characters(fields.at(4));
    record.group_digits << characters(fields.at(5));
    QByteArray answers;
    QVector<int32_t> numbers;
    for (int i = 6; i < fields.size(); ++i) {
        const char answer = answer_from_field(fields.at(i));
        answers += answer;
        // "?" and a blank both become kNoAnswer here; only the answer characters still tell them
        // apart.
        numbers << (answer >= 'A' && answer <= 'N' ? answer - 'A' + 1 : kNoAnswer);
    }
    record.vec_respuestas << answers;
    record.answer_numbers << numbers;
    // No marks are worked out here. The zeros keep these lists as long as the others.
    record.marks << 0.0;
    record.correct << 0.0;
    record.wrong << 0.0;
    record.blank << 0.0;
    codes << fields.at(4);
    groups << fields.at(5);
    count_code_group(record.code_group_counts, fields.at(4), fields.at(5));
    return find_answer_key(fields.at(4), fields.at(5), keys) >= 0 ? 1 : 0;
}

ResultLoad read_file_results(const QString& path, const QString& result_folder,
                             const QVector<permutations_answers>& keys, MarkingSettings& settings,
                             QVector<str_discard_questions>& records, LoadedResults& results) {
    // Rows beside the files of another run's sheets are never shown: a run of this test cut short while
    // placing is finished or cleared first. Another test's placing is that test's alone.
    const QString folder = QFileInfo(path).absolutePath();
    const LeftPlacing left = settle_result_placing(path);
    switch (left.state) {
    case LeftPlacing::kNone:
    case LeftPlacing::kFinished:
        break;
    case LeftPlacing::kRunning:
        return ResultLoad::PlacingRunning;
    case LeftPlacing::kDamaged:
        return ResultLoad::PlacingDamaged;
    case LeftPlacing::kUnreadable:
        return ResultLoad::PlacingUnreadable;
    case LeftPlacing::kCannotFinish:
        return ResultLoad::PlacingLeft;
    }
    const int kind = is_results_file(path);
    if (kind == -3)
        return ResultLoad::NotAFile;
    if (kind == -2)
        return ResultLoad::CannotOpen;
    if (kind == -1)
        return ResultLoad::NoFileType;
    QStringList lines;
    // The file is opened a second time, so this can fail even though its first line was just read.
    if (!read_text_lines(path, lines))
        return ResultLoad::CannotOpen;

    // The block is applied to copies, and the caller's settings, records and results are replaced
    // only at the end, so a refused file leaves all three as they were.
    MarkingSettings new_settings = settings;
    QVector<str_discard_questions> new_records = records;
    int first_row = 2; // old layout: the test code, then the column header
    // Any other file would be taken for a result file without rows, and the next rewrite would
    // replace it.
    if (kind == 0 && !is_test_code_line(lines.value(0)))
        return ResultLoad::UnknownType;
    if (kind == 1) {
        int header_lines = 0;
        bool has_results_line = false;
        for (const QString& line : lines) {
            ++header_lines;
            if (line == QLatin1String("TEST RESULTS:")) {
                has_results_line = true;
                break;
            }
        }
        // Without its end line the rows cannot be told from the block; taking the file anyway would
        // let the next rewrite store it without them.
        if (!has_results_line)
            return ResultLoad::NoResultsLine;
        apply_settings_lines(lines.mid(0, header_lines), new_settings, new_records);
        // header_lines counts the end line too, so it is also the index of the column header. If
        // "TEST RESULTS:" is the 30th line, lines[30] is the header and the sheets start at
        // lines[31].
        first_row = header_lines + 1;
    }

    LoadedResults loaded;
    const QString header = lines.value(first_row - 1);
    // A closing comma ends the last label and starts no new one: "A,B," and "A,B" both count as
    // two columns.
    const qsizetype header_fields =
        header.count(QLatin1Char(',')) + (header.endsWith(QLatin1Char(',')) ? 0 : 1);
    for (int i = first_row; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // A short row is listed here and still goes to process_line, which takes it if it has at
        // least seven fields. Longer rows are not reported, and empty lines are passed over.
        if (!line.isEmpty() && line.count(QLatin1Char(',')) + 1 < header_fields) {
            const QString name = line.section(QLatin1Char(','), 2, 2);
            // Without a file name the row is named by its line in the file, counted from 1.
            loaded.torn_rows << (name.isEmpty() ? QStringLiteral("line %1").arg(i + 1) : name);
        }
        const int matched = process_line(line, result_folder, keys, loaded);
        if (matched < 0)
            continue;
        ++loaded.record.num_overall_exams;
        if (matched == 1)
            ++loaded.record.num_overall_exams_has_permutation;
    }
    // Only the states kNone and kFinished get this far, so the notice can tell of a placing that
    // was completed just before the load.
    loaded.placing_notice = left_placing_notice(left, folder);
    settings = new_settings;
    records = new_records;
    results = loaded;
    return ResultLoad::Loaded;
}

QString torn_rows_message(const QStringList& torn_rows) {
    if (torn_rows.isEmpty())
        return QString();
    return QCoreApplication::translate("correction_results",
                                       "Some rows of the result file are cut short: the answers missing from "
                                       "them count as blank. Please, check these sheets:\n%1")
        .arg(short_list(torn_rows, kListedNames, QStringLiteral("\n")));
}

QString result_load_message(ResultLoad outcome, const QString& path) {
    const char* text = nullptr;
    switch (outcome) {
    case ResultLoad::Loaded:
        return QString();
    case ResultLoad::NotAFile:
        return unfit_result_file_message(path);
    case ResultLoad::PlacingLeft:
        return left_placing_refusal(LeftPlacing::kCannotFinish, path);
    case ResultLoad::PlacingRunning:
        return left_placing_refusal(LeftPlacing::kRunning, path);
    case ResultLoad::PlacingDamaged:
        return left_placing_refusal(LeftPlacing::kDamaged, path);
    case ResultLoad::PlacingUnreadable:
        return left_placing_refusal(LeftPlacing::kUnreadable, path);
    case ResultLoad::CannotOpen:
        // The macro only marks the text for the translation tools. The lookup is done by the
        // translate call after the switch, which has to use the same context, and the path is
        // appended there.
        text = QT_TRANSLATE_NOOP(
            "correction_results",
            "Could not open the input file. Please, select a correct one!!\n Error in file: ");
        break;
    case ResultLoad::NoFileType:
    case ResultLoad::UnknownType:
    case ResultLoad::NoResultsLine:
        text = QT_TRANSLATE_NOOP(
            "correction_results",
            "Could not  find the file type. Please, select a correct one!!\n Error in file: ");
        break;
    }
    return QCoreApplication::translate("correction_results", text) + path;
}

// The fields stand in the order process_line reads them. The file name is derived from the image
// path and used for both its own field and the link cell, because reading takes the length of the
// one to cut the other.
QString window_result_row(const ResultTableRow& row) {
    const QString file_name = scanned_file_name(row.image_path);
    QStringList fields;
    fields << row.page << row.id << file_name << link_cell(file_name) << row.code << row.group;
    for (const QString& cell : row.answers)
        fields << answer_to_field(cell);
    return fields.join(QLatin1Char(','));
}

QString window_column_header(const ResultFileHead& head) {
    const QString letter = QCoreApplication::translate("correction_results", "Q");
    // For a survey question_columns counts questions, not cells: with 5 of them and 3 subjects the
    // header has 15 answer labels, question by question.
    if (head.test_kind == 2)
        return survey_column_header(QStringLiteral("ID"), 1, head.question_columns, head.subjects, true,
                                    letter);
    return exam_column_header(QStringLiteral("ID"), 1, head.question_columns, letter);
}

void write_results_head(QTextStream& out, const ResultFileHead& head, const MarkingSettings& settings,
                        const QVector<str_discard_questions>& records) {
    if (head.test_kind != 1 && head.test_kind != 2)
        return;
    write_settings_block(out, head.test_code, head.num_questions, head.num_answers, settings, records);
    // The header must be the line right after the block's end line, since read_file_results takes
    // that line as the header and starts the sheets below it.
    out << window_column_header(head) << '\n';
}

QString result_file_text(const ResultFileHead& head, const MarkingSettings& settings,
                         const QVector<str_discard_questions>& records, const QVector<ResultTableRow>& rows) {
    QString text;
    QTextStream out(&text);
    write_results_head(out, head, settings, records);
    for (const ResultTableRow& row : rows)
        out << window_result_row(row) << '\n';
    out.flush();
    return text;
}

SaveOutcome save_text_results(const QString& path, const ResultFileHead& head,
                              const MarkingSettings& settings, const QVector<str_discard_questions>& records,
                              const QVector<ResultTableRow>& rows) {
    return write_result_text(path, result_file_text(head, settings, records, rows));
}

// UTF-8 is what the readers above decode. Text mode asks for the platform's line ends, so on
// Windows each line feed is written as a carriage return and a line feed.
SaveOutcome write_result_text(const QString& path, const QString& text) {
    // The results window writes beside a run's copies: its own copy's name is never one of theirs.
    return save_file_outcome(path, text.toUtf8(), QIODevice::WriteOnly | QIODevice::Text, CopyName::kOwn);
}
