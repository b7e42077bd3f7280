/*
 * Composes the settings block, column header and sheet rows of a result file and puts them on
 * disk. The text is built first by functions that touch no file; thin wrappers then pass it to
 * save_file_outcome for a new file, or to append_result_line for one more row. Exam and survey
 * rows share their leading fields through row_head, and both headers go through
 * new_result_file_text. Nothing is remembered between calls, so the header has to be written
 * before the first row, and a survey's rows need the same table as its header for the columns to
 * line up.
 */
#include "omr/result_writer.h"

#include "model/save_file.h"
#include "omr/mark_decisions.h"
#include "results/result_file.h"
#include "results/settings_block.h"

#include <QFile>
#include <sstream>

namespace {

const QString kIdColumn = QStringLiteral("DNI");

// The code digits are written before the group digits although group_columns comes first in the
// parameters. Both are vectors of int, so the compiler does not notice a swap. The text ends
// without a comma because the callers put one before each answer.
QString row_head(int page_id, const std::vector<int>& id_columns, const std::vector<int>& group_columns,
                 const std::vector<int>& code_columns, const QString& image_name) {
    return QString::number(page_id) + QLatin1Char(',') + digit_field(id_columns) + QLatin1Char(',') +
           image_name + QLatin1Char(',') + link_cell(image_name) + QLatin1Char(',') +
           digit_field(code_columns) + QLatin1Char(',') + digit_field(group_columns);
}

// The settings block, then header and its line end.
QByteArray new_result_file_text(const QString& test_code, const QString& num_questions,
                                const QString& num_answers, const QString& header) {
    // The block is collected in memory so that settings and header reach the disk as one piece of
    // text.
    std::ostringstream block;
    write_results_header(block, test_code, num_questions, num_answers);
    return QByteArray::fromStdString(block.str()) + header.toUtf8() + '\n';
}

} // namespace

QString digit_field(const std::vector<int>& columns) {
    QString field;
    for (int index : columns) {
        // For example {0, 9, -1, 4} gives "10?5": a column without a mark keeps its place as "?",
        // so the digits after it do not shift.
        if (index == -1)
            field += QLatin1Char('?');
        else if (index >= 0 && index <= 8)
            field += QString::number(index + 1);
        else if (index == 9)
            field += QLatin1Char('0');
    }
    return field;
}

QString answer_field(const std::vector<char>& answer) {
    QString field;
    for (char letter : answer) {
        // Set again for each letter, so a number found for one letter cannot carry over to the
        // next. {'A', 'C'} gives "13"; an empty answer gives an empty field.
        int number = kNoAnswer;
        omr_answer_letter_to_number(&letter, &number);
        field += number == kNoAnswer ? QString(QLatin1Char(letter)) : QString::number(number);
    }
    return field;
}

QString exam_result_line(int page_id, const std::vector<int>& id_columns,
                         const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                         const QString& image_name, const std::vector<std::vector<char>>& answers) {
    QString line = row_head(page_id, id_columns, group_columns, code_columns, image_name);
    // The comma is added even when the answer is empty, which keeps the later questions in their
    // own columns.
    for (const std::vector<char>& answer : answers)
        line += QLatin1Char(',') + answer_field(answer);
    return line;
}

QString survey_result_line(int page_id, const std::vector<int>& id_columns,
                           const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                           const QString& image_name, const std::vector<std::vector<char>>& answers,
                           const answer_box_table& table) {
    QString line = row_head(page_id, id_columns, group_columns, code_columns, image_name);
    for (int q = 0; q < table.size(); ++q) {
        // The reading order yields indexes into answers, not the answers themselves. An index
        // outside answers still gets its comma and leaves the field empty: with three answers and
        // the order 0, 3, 1, the row gains the first answer, an empty field, then the second.
        for (int row : answer_box_reading_order(table, q)) {
            line += QLatin1Char(',');
            if (row >= 0 && std::size_t(row) < answers.size())
                line += answer_field(answers[std::size_t(row)]);
        }
    }
    return line;
}

QByteArray exam_results_header_text(unsigned question_count, const QString& test_code,
                                    const QString& num_questions, const QString& num_answers) {
    return new_result_file_text(test_code, num_questions, num_answers,
                                exam_column_header(kIdColumn, 0, int(question_count)));
}

QByteArray survey_results_header_text(const answer_box_table& table, const survey_texts& texts,
                                      bool question_major, int first_question, const QString& test_code,
                                      const QString& num_questions, const QString& num_subjects) {
    QStringList captions;
    // Question 0 can be asked for its reading order only when the table has a question; otherwise
    // the captions stay empty.
    if (!table.isEmpty()) {
        // The first question's count stands for the whole header, while each row follows every
        // question's own order, so the columns agree when all questions fill equally many slots.
        const int filled = int(answer_box_reading_order(table, 0).size());
        // A comma inside a caption would split its label into two columns of the header.
        for (int s = 0; s < filled; ++s)
            captions
                << QString::fromUtf8(texts.subjects.value(s)).replace(QLatin1Char(','), QLatin1Char(';'));
    }
    // The number of subjects goes where an exam has its number of answers.
    return new_result_file_text(
        test_code, num_questions, num_subjects,
        survey_column_header(kIdColumn, first_question, int(table.size()), captions, question_major));
}

SaveOutcome write_exam_results_header(const QString& path, unsigned question_count, const QString& test_code,
                                      const QString& num_questions, const QString& num_answers) {
    return save_file_outcome(path,
                             exam_results_header_text(question_count, test_code, num_questions, num_answers));
}

SaveOutcome write_survey_results_header(const QString& path, const answer_box_table& table,
                                        const survey_texts& texts, bool question_major, int first_question,
                                        const QString& test_code, const QString& num_questions,
                                        const QString& num_subjects) {
    return save_file_outcome(path, survey_results_header_text(table, texts, question_major, first_question,
                                                              test_code, num_questions, num_subjects));
}

// The row must come without a line end, as it is added here. Append mode also creates a file that
// does not exist, and that file would then hold no header.
bool append_result_line(const QString& path, const QString& line) {
    QFile file(path);
    // Unbuffered: a write that fails leaves nothing held back that would stop the cut below.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // Taken before the write, this is the end of the last whole row. If 30 bytes of an 80-byte row
    // reach a 500-byte file, the cut takes it from 530 back to 500. Nobody else may append in
    // between, or the cut would remove their row too.
    const qint64 former_size = file.size();
    // The length is compared in UTF-8 bytes, since an accented letter in a file name takes more
    // bytes than characters.
    const QByteArray bytes = line.toUtf8() + '\n';
    if (file.write(bytes) == bytes.size())
        return true;
    // A torn row would be read as a sheet with answers missing: the file goes back to its rows.
    file.resize(former_size);
    return false;
}

bool append_exam_result_line(int page_id, const std::vector<int>& id_columns,
                             const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                             const QString& image_name, const std::vector<std::vector<char>>& answers,
                             const QString& path) {
    return append_result_line(
        path, exam_result_line(page_id, id_columns, group_columns, code_columns, image_name, answers));
}

// Here path comes before image_name, unlike in the exam version, where it is last. Both are
// QString, so swapping them still compiles.
bool append_survey_result_line(int page_id, const std::vector<int>& id_columns,
                               const std::vector<int>& group_columns, const std::vector<int>& code_columns,
                               const std::vector<std::vector<char>>& answers, const QString& path,
                               const QString& image_name, const answer_box_table& table) {
    return append_result_line(path, survey_result_line(page_id, id_columns, group_columns, code_columns,
                                                       image_name, answers, table));
}
