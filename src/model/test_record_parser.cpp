/*
 * Turns the fields of a test record into an exam or a survey definition, or into a refusal that
 * carries a translated sentence. parse_test_record picks the branch from field 9, and the branch
 * checks the counts against the sheet limits before it sets ok. The checks work on trimmed text,
 * but the definitions keep the fields exactly as they came. The limits on questions, subjects and
 * answer boxes depend on one another, and the small functions at the end hold those tables.
 */
#include "model/test_record_parser.h"

#include <QCoreApplication>

namespace {

// Element counts of the shortest record of each kind: an exam without the title-field captions,
// and a survey without them before its question and subject texts.
constexpr int kShortExamFields = 16;
// The big-letters flag is element 19, so it exists only from 20 elements on.
constexpr int kFullExamFields = 20;
constexpr int kShortSurveyFixedFields = 17;
constexpr int kSurveyFixedFieldsWithCaptions = 20;
// 17 fixed fields end with the logo (element 16), three captions make 20, and the big-letters flag
// makes 21.
constexpr int kFullSurveyFixedFields = 21;

// Free functions have no tr() of their own, so these texts are looked up in the "QObject" context
// and must be translated there.
QString tr(const char* text) {
    return QCoreApplication::translate("QObject", text);
}

// ok keeps its default of false, which is what marks the result as a refusal.
ParsedTestRecord refused(const QString& error) {
    ParsedTestRecord result;
    result.error = error;
    return result;
}

// A whole decimal number in [low, high]; false for anything else.
bool read_count(const QString& text, int low, int high, int& value) {
    bool ok = false;
    // value is overwritten even when the check fails (with 0 for text that is no number), so it
    // counts only after a true return.
    value = text.trimmed().toInt(&ok, 10);
    return ok && value >= low && value <= high;
}

// The fallback replaces only a field past the end of the record; a field that is present but empty
// stays empty.
QString field_or(const QStringList& record, int index, const QString& fallback) {
    return index < record.size() ? record.at(index) : fallback;
}

// what must be a literal marked with QT_TRANSLATE_NOOP where it is passed, because it is
// translated only here, at run time.
QString out_of_range(const char* what, const QString& value, int low, int high) {
    return tr("The test's %1 (%2) must be a number from %3 to %4.")
        .arg(tr(what), value.trimmed())
        .arg(low)
        .arg(high);
}

ParsedTestRecord parse_exam(const QStringList& record, int test_type) {
    // Guards the unconditional reads of elements 1 to 15 below; the later ones have fallbacks.
    if (record.size() < kShortExamFields)
        return refused(tr("The test's record is incomplete: %1 fields.").arg(record.size()));

    exam_parameters exam;
    exam.QS_code_in = record.at(1);
    exam.QS_num_quest = record.at(2);
    exam.QS_num_answers = record.at(3);
    exam.QS_use_id = record.at(4);
    exam.QS_use_code = record.at(5);
    exam.QS_use_group = record.at(6);
    exam.QS_correct_file = record.at(7);
    exam.QS_name = record.at(8);
    exam.QS_test_type = record.at(9);
    exam.QS_id_title = record.at(10);
    exam.QS_code_title = record.at(11);
    exam.QS_group_title = record.at(12);
    exam.QS_test_title = record.at(13);
    exam.QS_test_enunciado = record.at(14);
    exam.QS_logo = record.at(15);
    exam.QS_field_name = field_or(record, 16, tr("NamE"));
    exam.QS_field_surname = field_or(record, 17, tr("SurnamE"));
    exam.QS_field_date = field_or(record, 18, tr("DatE"));
    exam.QS_big_letters = record.size() >= kFullExamFields ? record.at(19) : QStringLiteral("0");

    // The parsed number serves only the range checks; the exam carries the texts on.
    int value = 0;
    if (!read_count(exam.QS_code_in, 0, kMaxTestCode, value))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "code"), exam.QS_code_in, 0, kMaxTestCode));
    // The correct-file field set to "1" halves the limit: 100 questions pass without it, but are
    // refused with it, where 64 is the most.
    const bool double_file = exam.QS_correct_file.trimmed() == QLatin1String("1");
    const int max_questions = double_file ? kMaxExamQuestionsDoubleFile : kMaxExamQuestions;
    if (!read_count(exam.QS_num_quest, 1, max_questions, value))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "number of questions"), exam.QS_num_quest, 1,
                                    max_questions));
    if (!read_count(exam.QS_num_answers, kMinExamAnswers, kMaxExamAnswers, value))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "number of answers"), exam.QS_num_answers,
                                    kMinExamAnswers, kMaxExamAnswers));

    ParsedTestRecord result;
    result.ok = true;
    result.test_type = test_type;
    result.exam = exam;
    return result;
}

// Checks run from the single counts to their combination and then to the record's length, since
// each step relies on the numbers before it being in range.
ParsedTestRecord parse_survey(const QStringList& record) {
    const int n = record.size();
    if (n < kShortSurveyFixedFields)
        return refused(tr("The test's record is incomplete: %1 fields.").arg(n));

    int code = 0, questions = 0, subjects = 0, boxes = 0;
    if (!read_count(record.at(1), 0, kMaxTestCode, code))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "code"), record.at(1), 0, kMaxTestCode));
    if (!read_count(record.at(2), 1, kMaxSurveyQuestions, questions))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "number of questions"), record.at(2), 1,
                                    kMaxSurveyQuestions));
    if (!read_count(record.at(3), 1, kMaxSurveySubjects, subjects))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "number of subjects"), record.at(3), 1,
                                    kMaxSurveySubjects));
    // Both counts can be in range and still not fit together: 8 questions allow 4 subjects, so 8
    // with 5 is refused.
    if (subjects > max_survey_subjects(questions))
        return refused(tr("A survey of %1 questions holds at most %2 subjects, not %3.")
                           .arg(questions)
                           .arg(max_survey_subjects(questions))
                           .arg(subjects));
    // subjects is already known to be 1 to 12, so this limit is between 5 and 12 and not the 0
    // given for an impossible count.
    const int max_boxes = max_survey_boxes(subjects);
    if (!read_count(record.at(10), kMinSurveyBoxes, max_boxes, boxes))
        return refused(out_of_range(QT_TRANSLATE_NOOP("QObject", "number of answer boxes"), record.at(10),
                                    kMinSurveyBoxes, max_boxes));

    // Where the texts begin follows from the record alone: what is left before them after the
    // question and subject texts are counted off.
    const int fixed = n - questions - subjects;
    // With 32 elements, 5 questions and 6 subjects, 21 fixed fields are left and the record is
    // accepted; with 33 there would be 22 and it is refused. Passing this test also keeps the text
    // loops below inside the record.
    if (fixed != kShortSurveyFixedFields && fixed != kSurveyFixedFieldsWithCaptions &&
        fixed != kFullSurveyFixedFields) {
        return refused(tr("The test's record holds %1 fields, which do not match its %2 questions and %3 "
                          "subjects.")
                           .arg(n)
                           .arg(questions)
                           .arg(subjects));
    }

    encuesta_parameters survey;
    survey.QS_code_in = record.at(1);
    survey.QS_num_quest = record.at(2);
    survey.QS_num_ans = record.at(3);
    survey.QS_use_id = record.at(4);
    survey.QS_use_code = record.at(5);
    survey.QS_use_group = record.at(6);
    survey.QS_correct_file = record.at(7);
    survey.QS_name = record.at(8);
    survey.QS_test_type = record.at(9);
    // The box count sits at element 10, so the titles after it lie one place later than in an exam
    // record.
    survey.QS_num_casillas_answers = record.at(10);
    survey.QS_id_title = record.at(11);
    survey.QS_code_title = record.at(12);
    survey.QS_group_title = record.at(13);
    survey.QS_test_title = record.at(14);
    survey.QS_test_enunciado = record.at(15);
    survey.QS_logo = record.at(16);
    // The three captions come together or not at all, unlike in an exam, where each one falls back
    // separately.
    if (fixed >= kSurveyFixedFieldsWithCaptions) {
        survey.QS_field_name = record.at(17);
        survey.QS_field_surname = record.at(18);
        survey.QS_field_date = record.at(19);
    } else {
        survey.QS_field_name = tr("NamE");
        survey.QS_field_surname = tr("SurnamE");
        survey.QS_field_date = tr("DatE");
    }
    survey.QS_big_letters = fixed == kFullSurveyFixedFields ? record.at(20) : QStringLiteral("0");

    ParsedTestRecord result;
    result.ok = true;
    result.test_type = 2;
    result.first_question_field = fixed;
    // Subjects follow the questions directly: with fixed 17 and 5 questions, the questions are
    // elements 17 to 21 and the subjects start at 22. Each text is stored twice, as a string in
    // the definition and as UTF-8 bytes in texts.
    for (int k = 0; k < questions; ++k) {
        survey.vec_questions << record.at(fixed + k);
        result.texts.questions << record.at(fixed + k).toUtf8();
    }
    for (int k = 0; k < subjects; ++k) {
        survey.vec_subjects << record.at(fixed + questions + k);
        result.texts.subjects << record.at(fixed + questions + k).toUtf8();
    }
    result.survey = survey;
    return result;
}

} // namespace

// Fields are found by position, so dropping an empty one would shift all that follow it.
QStringList split_test_record(const QString& record) {
    return record.split(kRecordSeparator, Qt::KeepEmptyParts);
}

ParsedTestRecord parse_test_record(const QStringList& record) {
    // Field 9 has to exist before the type can be read; each branch then checks its own, greater
    // minimum.
    if (record.size() < 10)
        return refused(tr("The test's record is incomplete: %1 fields.").arg(record.size()));
    bool ok = false;
    int test_type = record.at(9).trimmed().toInt(&ok, 10);
    if (!ok)
        test_type = 0;
    if (test_type == 2)
        return parse_survey(record);
    return parse_exam(record, test_type);
}

// Must agree with max_survey_subjects, which reads the same table the other way: 8 subjects allow
// 7 questions, and 7 questions allow 8 subjects.
int max_survey_questions(int subjects) {
    if (subjects < 1 || subjects > kMaxSurveySubjects)
        return 0;
    if (subjects <= 4)
        return kMaxSurveyQuestions;
    return subjects <= 8 ? 7 : 6;
}

// Up to 6 questions leave room for all 12 subjects, 7 for 8 subjects, and 8 to 10 for only 4.
int max_survey_subjects(int questions) {
    if (questions < 1 || questions > kMaxSurveyQuestions)
        return 0;
    if (questions <= 6)
        return kMaxSurveySubjects;
    return questions == 7 ? 8 : 4;
}

int max_survey_boxes(int subjects) {
    if (subjects < 1 || subjects > kMaxSurveySubjects)
        return 0;
    // Indexed by subjects - 1 for one to three subjects: 2 subjects give 11 boxes. From 4 subjects
    // on the limit is 5.
    static const int kBoxes[] = {12, 11, 7};
    return subjects <= 3 ? kBoxes[subjects - 1] : 5;
}
