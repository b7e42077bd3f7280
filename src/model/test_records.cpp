/*
 * Converts answer letters to numbers and empties a result record for reuse.
 */
#include "model/test_records.h"

void answer_letter_to_number(const QString& letter, int& number) {
    number = kNoAnswer;
    if (letter.size() != 1)
        return;
    // "C" gives 3, while "c", "N" or "AB" leave number at kNoAnswer.
    const QChar c = letter.at(0);
    if (c >= QLatin1Char('A') && c <= QLatin1Char('M'))
        number = c.unicode() - 'A' + 1;
}

// Keep the letter range the same as in answer_letter_to_number, so that both forms of an answer
// agree.
int answer_byte_to_number(char letter) {
    if (letter >= 'A' && letter <= 'M')
        return letter - 'A' + 1;
    return kNoAnswer;
}

void clear_result_record(struct_correction& record) {
    record.marks.clear();
    record.correct.clear();
    record.wrong.clear();
    record.blank.clear();
    record.id_digits.clear();
    record.code_digits.clear();
    record.group_digits.clear();
    record.image_paths.clear();
    record.page_ids.clear();
    record.vec_respuestas.clear();
    record.answer_numbers.clear();
    record.num_overall_exams_has_permutation = 0;
    record.num_overall_exams = 0;
    record.counter_3 = 0;
    record.counter_4 = 0;
    record.code_group_counts.clear();
}
