#include "results/result_file_fit.h"

#include "results/result_file.h"
#include "results/run_placing.h"
#include "results/text_lines.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

// The six columns that start every column header: page id, ID, file name, link, code, group.
constexpr int kFixedColumns = 6;

int whole_number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : -1;
}

// A count of a test definition; 0 when its text is no number.
int count_of(const QString& text) {
    return qMax(0, whole_number(text));
}

bool same_code(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed())
        return true;
    const int x = whole_number(a);
    return x >= 0 && x == whole_number(b);
}

// The first line of the old layout: the test code alone, in decimal digits.
bool is_test_code(const QString& line) {
    const QString code = line.trimmed();
    return !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The answer columns of a header. Every column is followed by ",", so its last field is empty.
QStringList answer_column_titles(const QString& header) {
    QStringList fields = header.split(QLatin1Char(','));
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields.mid(kFixedColumns);
}

// A survey header names its first question's cells "Q1 Math", "Q1 Art", ...: the subjects in order.
QStringList subjects_of_header(const QString& header, int subjects) {
    const QStringList titles = answer_column_titles(header);
    QStringList texts;
    for (int s = 0; s < subjects && s < titles.size(); ++s) {
        const QString& title = titles.at(s);
        const int blank = title.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return {};
        texts << title.mid(blank + 1);
    }
    return texts.size() == subjects ? texts : QStringList();
}

// The box lines of the box file of a row's sheet, beside the result file; -1 when there is none.
int box_lines_of_row(const QString& result_path, const QString& row) {
    const QString file_name = row.section(QLatin1Char(','), 2, 2);
    if (file_name.isEmpty())
        return -1;
    const QString folder = result_path.left(result_path.lastIndexOf(QLatin1Char('/')) + 1);
    QStringList lines;
    if (!read_text_lines(box_file_path(folder + corrected_image_name(file_name)), lines))
        return -1;
    return int(
        std::count_if(lines.begin(), lines.end(), [](const QString& line) { return !line.isEmpty(); }));
}

// Whether a survey's box file was written with the test's boxes per subject: its sheet has one group of
// boxes for every answer cell of the header, or for every cell the block states.
bool survey_boxes_fit(const ResultFileShape& file, const TestShape& test) {
    if (file.first_sheet_boxes < 0 || test.boxes <= 0)
        return true;
    const int block_cells =
        file.block_questions >= 0 && file.block_answers >= 0 ? file.block_questions * file.block_answers : -1;
    for (const int cells : {file.answer_columns, block_cells}) {
        if (cells > 0 && file.first_sheet_boxes == cells * test.boxes)
            return true;
    }
    return false;
}

} // namespace

ResultFileShape read_result_file_shape(const QString& path) {
    ResultFileShape shape;
    // Its first sheet's box file is read too: a run cut short while placing is finished or cleared first,
    // and a folder where that cannot be done now is left to the loader to refuse.
    if (!settle_result_placing(path).readable())
        return shape;
    const int kind = is_results_file(path);
    QStringList lines;
    if (kind < 0 || !read_text_lines(path, lines))
        return shape;
    // Only a file the loader takes is compared: it names any other itself.
    int header = 1; // old layout: the test code, then the column header
    if (kind == 0 && !is_test_code(lines.value(0)))
        return shape;
    if (kind == 1) {
        header = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const QString key = line.trimmed().section(QLatin1Char(':'), 0, 0);
            if (key == QLatin1String("TEST_CODE") && shape.test_code.isEmpty())
                shape.test_code = line.trimmed().section(QLatin1Char(':'), 1, 1);
            else if (key == QLatin1String("NUM_QUESTIONS") && shape.block_questions < 0)
                shape.block_questions = whole_number(line.trimmed().section(QLatin1Char(':'), 1, 1));
            else if (key == QLatin1String("NUM_ANSWERS") && shape.block_answers < 0)
                shape.block_answers = whole_number(line.trimmed().section(QLatin1Char(':'), 1, 1));
            if (line == QLatin1String("TEST RESULTS:")) {
                header = i + 1;
                break;
            }
        }
        if (header < 0)
            return ResultFileShape();
    } else {
        shape.test_code = lines.value(0);
    }
    if (header >= 0 && header < lines.size() && !lines.at(header).isEmpty()) {
        shape.column_header = lines.at(header);
        shape.answer_columns = int(answer_column_titles(shape.column_header).size());
        if (header + 1 < lines.size())
            shape.first_sheet_boxes = box_lines_of_row(path, lines.at(header + 1));
    }
    return shape;
}

TestShape exam_test_shape(const exam_parameters& exam) {
    return counted_test_shape(exam.QS_code_in, 1, count_of(exam.QS_num_quest), count_of(exam.QS_num_answers),
                              0);
}

TestShape survey_test_shape(const encuesta_parameters& survey) {
    TestShape test =
        counted_test_shape(survey.QS_code_in, 2, count_of(survey.QS_num_quest), count_of(survey.QS_num_ans),
                           count_of(survey.QS_num_casillas_answers));
    // The columns its sheet lays out: one per question text and subject text.
    test.answer_columns = int(survey.vec_questions.size() * survey.vec_subjects.size());
    return test;
}

TestShape counted_test_shape(const QString& test_code, int test_kind, int questions, int answers,
                             int boxes_per_subject) {
    TestShape test;
    test.test_code = test_code;
    test.questions = questions;
    test.survey = test_kind == 2;
    test.subjects = test.survey ? answers : 0;
    test.answer_columns = test.survey ? questions * answers : questions;
    test.boxes = test.survey ? boxes_per_subject : 0;
    test.options = test.survey ? 0 : answers;
    return test;
}

bool result_file_code_fits(const ResultFileShape& file, const TestShape& test) {
    return file.test_code.trimmed().isEmpty() || same_code(file.test_code, test.test_code);
}

FileMisfit result_file_misfit(const ResultFileShape& file, const TestShape& test) {
    if (!result_file_code_fits(file, test))
        return FileMisfit::Code;
    if (file.block_questions >= 0 && file.block_questions != test.questions)
        return FileMisfit::Questions;
    if (!test.survey)
        return file.answer_columns < 0 || file.answer_columns == test.answer_columns ? FileMisfit::None
                                                                                     : FileMisfit::Columns;
    if (file.block_answers >= 0 && file.block_answers != test.subjects)
        return FileMisfit::Subjects;
    if (file.answer_columns > test.answer_columns)
        return FileMisfit::Columns;
    return survey_boxes_fit(file, test) ? FileMisfit::None : FileMisfit::Boxes;
}

bool result_file_fits(const ResultFileShape& file, const TestShape& test) {
    return result_file_misfit(file, test) == FileMisfit::None;
}

StatedLayout stated_layout(const ResultFileShape& file, bool survey) {
    StatedLayout layout;
    if (!survey) {
        layout.questions = file.block_questions >= 0 ? file.block_questions : file.answer_columns;
        layout.answers_per_row = layout.questions;
        return layout;
    }
    // Only the block states a survey's questions and subjects: its header may leave subjects out.
    if (file.block_questions < 0 || file.block_answers < 0)
        return layout;
    layout.questions = file.block_questions;
    layout.subjects = file.block_answers;
    layout.answers_per_row = layout.questions * layout.subjects;
    if (layout.answers_per_row > 0 && file.first_sheet_boxes > 0 &&
        file.first_sheet_boxes % layout.answers_per_row == 0)
        layout.boxes = file.first_sheet_boxes / layout.answers_per_row;
    if (file.answer_columns == layout.answers_per_row)
        layout.subject_texts = subjects_of_header(file.column_header, layout.subjects);
    return layout;
}

bool answer_keys_fit(const QVector<permutations_answers>& keys, int answers_per_row) {
    if (keys.isEmpty() || answers_per_row <= 0)
        return false;
    return std::all_of(keys.begin(), keys.end(), [answers_per_row](const permutations_answers& key) {
        return key.answers.size() == answers_per_row;
    });
}
