/*
 * Reads a test's record by position into one selection: the plain fields first, then either the
 * exam or the survey form of the definition, chosen by field 9. The exam layout is fixed, while a
 * survey's optional fields sit before a variable number of question and subject texts and have to
 * be found by counting. The same record also goes whole to the parser, whose result is kept beside
 * the forms.
 */
#include "app/test_selection.h"

#include "app/test_list.h"

#include <QCoreApplication>

namespace {

int number_field(const QStringList& record, int k) {
    return record_field(record, k).trimmed().toInt(nullptr, 10);
}

// Looks the caption up in the "QObject" translation context; without a translation the text comes
// back as it is.
QString default_caption(const char* text) {
    return QCoreApplication::translate("QObject", text);
}

exam_parameters exam_from_record(const QStringList& record) {
    const auto field = [&record](int k) { return record_field(record, k); };
    const int n = int(record.size());
    exam_parameters exam;
    exam.QS_code_in = field(1);
    exam.QS_num_quest = field(2);
    exam.QS_num_answers = field(3);
    exam.QS_use_id = field(4);
    exam.QS_use_code = field(5);
    exam.QS_use_group = field(6);
    exam.QS_correct_file = field(7);
    exam.QS_name = field(8);
    exam.QS_test_type = field(9);
    exam.QS_id_title = field(10);
    exam.QS_code_title = field(11);
    exam.QS_group_title = field(12);
    exam.QS_test_title = field(13);
    exam.QS_test_enunciado = field(14);
    exam.QS_logo = field(15);
    // The length of the record decides, not the content: a caption that is there but empty stays
    // empty, and the default stands in only when the record ends before it.
    exam.QS_field_name = n > 16 ? field(16) : default_caption("NamE");
    exam.QS_field_surname = n > 17 ? field(17) : default_caption("SurnamE");
    exam.QS_field_date = n > 18 ? field(18) : default_caption("DatE");
    exam.QS_big_letters = n >= 20 ? field(19) : QStringLiteral("0");
    return exam;
}

// The captions and the big-letters flag are told apart only by how many elements the record has
// besides its question and subject texts.
encuesta_parameters survey_from_record(const QStringList& record) {
    const auto field = [&record](int k) { return record_field(record, k); };
    const int n = int(record.size());
    encuesta_parameters survey;
    survey.QS_code_in = field(1);
    survey.QS_num_quest = field(2);
    survey.QS_num_ans = field(3);
    survey.QS_use_id = field(4);
    survey.QS_use_code = field(5);
    survey.QS_use_group = field(6);
    survey.QS_correct_file = field(7);
    survey.QS_name = field(8);
    survey.QS_test_type = field(9);
    survey.QS_num_casillas_answers = field(10);
    survey.QS_id_title = field(11);
    survey.QS_code_title = field(12);
    survey.QS_group_title = field(13);
    survey.QS_test_title = field(14);
    survey.QS_test_enunciado = field(15);
    survey.QS_logo = field(16);
    // A negative count becomes 0, as it would otherwise lower the lengths tested below and shift
    // where the texts start.
    const int questions = qMax(0, number_field(record, 2));
    const int subjects = qMax(0, number_field(record, 3));
    // Added in 64 bits, since two large counts from a record could overflow an int.
    const qint64 texts = qint64(questions) + subjects;
    int first = 17;
    // With 10 questions and 3 subjects, 30 elements are 17 fields and 13 texts, so there are no
    // captions and the texts start at 17. With 33 there are captions at 17 to 19 and texts from
    // 20; with 34 the big-letters flag is at 20 and the texts start at 21.
    if (n > 17 + texts) {
        survey.QS_field_name = field(17);
        survey.QS_field_surname = field(18);
        survey.QS_field_date = field(19);
        first = 20;
    } else {
        survey.QS_field_name = default_caption("NamE");
        survey.QS_field_surname = default_caption("SurnamE");
        survey.QS_field_date = default_caption("DatE");
    }
    if (n > 20 + texts) {
        survey.QS_big_letters = field(20);
        first = 21;
    } else {
        survey.QS_big_letters = QStringLiteral("0");
    }
    // Only the texts the record holds: a count beyond them is no reason to make up empty ones.
    for (qint64 k = first; k < qMin<qint64>(n, first + qint64(questions)); ++k)
        survey.vec_questions << record.at(int(k));
    // Subjects start after the full declared number of questions, so a record that ends among its
    // questions yields no subjects.
    for (qint64 k = first + qint64(questions); k < qMin<qint64>(n, first + texts); ++k)
        survey.vec_subjects << record.at(int(k));
    return survey;
}

} // namespace

TestSelection select_test_record(const QStringList& record) {
    TestSelection selection;
    selection.record = record;
    selection.code = record_field(record, 1);
    selection.name = record_field(record, 8);
    selection.type = number_field(record, 9);
    selection.use_id = number_field(record, 4);
    selection.use_code = number_field(record, 5);
    selection.use_group = number_field(record, 6);
    // Just one form is filled; the other keeps its default values. A type that is not a number
    // reads as 0 and takes the exam form.
    if (selection.type == 2)
        selection.survey = survey_from_record(record);
    else
        selection.exam = exam_from_record(record);
    selection.sheet = parse_test_record(record);
    return selection;
}
