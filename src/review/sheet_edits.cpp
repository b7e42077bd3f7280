/*
 * Splits the flat index of a clicked box into answer, row, question and subject by division and
 * remainder, and checks identity texts; each result depends on the arguments alone.
 */
#include "review/sheet_edits.h"

std::optional<ExamBox> decode_exam_box(int index, int answers, bool double_file) {
    if (answers <= 0 || index < 0)
        return std::nullopt;
    const ExamBox box{index % answers, index / answers};
    // With 4 options, index 7 is answer 3 of row 1, which double_file refuses as the second row of
    // question 0.
    if (double_file && box.row % 2 == 1)
        return std::nullopt;
    return box;
}

int question_of_row(int row, bool double_file) {
    return double_file ? row / 2 : row;
}

std::optional<SurveyBox> decode_survey_box(int index, int boxes_per_subject, int subjects, int questions) {
    if (boxes_per_subject <= 0 || subjects <= 0 || questions <= 0 || index < 0)
        return std::nullopt;
    const int cell = index / boxes_per_subject;
    // With 3 boxes per subject, 2 subjects and 4 questions, index 17 is answer 2 in cell 5:
    // question 5 / 2 = 2, subject 5 % 2 = 1.
    return SurveyBox{index % boxes_per_subject, cell / subjects % questions, cell % subjects};
}

bool is_identity_text(const QString& text, int longest) {
    if (text.isEmpty() || text.size() > longest)
        return false;
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('?'))
            return false;
    }
    return true;
}
