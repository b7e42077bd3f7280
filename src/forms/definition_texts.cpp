/*
 * Converts typed texts into the forms the sheet builders take, and finds texts the server link
 * cannot carry. Captions stay QStrings, while survey questions and subjects become byte arrays.
 */
#include "forms/definition_texts.h"

#include "forms/definition_checks.h"
#include "model/conversions.h"

namespace {

// The converted text holds one character per UTF-8 byte, so toLatin1 yields the bytes themselves:
// "é" becomes two characters, then the bytes C3 A9.
QList<QByteArray> utf8_bytes_of(const QStringList& texts) {
    QList<QByteArray> bytes;
    for (const QString& text : texts)
        bytes << to_utf8_qstring(text).toLatin1();
    return bytes;
}

} // namespace

QString blank_if_empty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString caption_text(const QString& text) {
    return blank_if_empty(to_utf8_qstring(text));
}

survey_texts survey_texts_of(const QStringList& questions, const QStringList& subjects) {
    return survey_texts{utf8_bytes_of(questions), utf8_bytes_of(subjects)};
}

ExamSheetTexts survey_sheet_texts(const encuesta_parameters& survey) {
    return ExamSheetTexts{survey.QS_id_title,      survey.QS_code_title,     survey.QS_group_title,
                          survey.QS_test_title,    survey.QS_test_enunciado, survey.QS_field_name,
                          survey.QS_field_surname, survey.QS_field_date};
}

int first_text_latin1_cannot_carry(const QStringList& texts) {
    // The search stops at the first hit, so an index of 0 is a real result; compare with -1.
    for (int k = 0; k < texts.size(); ++k)
        if (!latin1_can_carry(texts.at(k)))
            return k;
    return -1;
}
