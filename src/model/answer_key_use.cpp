/*
 * Decides from a test's flags whether it takes answer keys, picks out the keys that name a
 * version, and supplies the texts for a test that takes none. The exam and survey overloads hand
 * their flags to one shared test, so both kinds follow the same rule.
 */
#include "model/answer_key_use.h"

#include <QCoreApplication>

namespace {

// Translations are looked up under this context, so they have to be filed under the same name.
QString tr_text(const char* text) {
    return QCoreApplication::translate("answer_key_use", text);
}

} // namespace

// Blanks around the flag are ignored: " 1 " counts as set, an empty flag as not set.
bool takes_answer_keys(const QString& use_code, const QString& use_group) {
    return use_code.trimmed() == QLatin1String("1") || use_group.trimmed() == QLatin1String("1");
}

bool takes_answer_keys(const exam_parameters& exam) {
    return takes_answer_keys(exam.QS_use_code, exam.QS_use_group);
}

bool takes_answer_keys(const encuesta_parameters& survey) {
    return takes_answer_keys(survey.QS_use_code, survey.QS_use_group);
}

// Both numbers are needed, and 0 is a valid one: code 0 with group 0 names a version, code 3 with
// group -1 does not.
bool names_a_version(const permutations_answers& key) {
    return key.code >= 0 && key.group >= 0;
}

QVector<permutations_answers> keys_naming_a_version(const QVector<permutations_answers>& keys) {
    QVector<permutations_answers> named;
    for (const permutations_answers& key : keys)
        if (names_a_version(key))
            named << key;
    return named;
}

QString UnmarkedTestTexts::why() {
    return tr_text("This test has no code and no group on its sheets, so it takes no answer key.");
}

QString UnmarkedTestTexts::never_marked() {
    return tr_text("Its sheets are read when they are corrected, but never marked.");
}

QString UnmarkedTestTexts::explanation() {
    return why() + QLatin1Char(' ') + never_marked() + QStringLiteral("\n\n") + remedy();
}

QString UnmarkedTestTexts::saved() {
    return tr_text("The test is saved without code and group.");
}

QString UnmarkedTestTexts::remedy() {
    return tr_text("To have the sheets marked, edit the test, tick \"PERMUTATION ID ->\", print its sheets "
                   "again and set an answer key for every code and group with \"Set perms\".");
}

QString UnmarkedTestTexts::read_not_marked() {
    return tr_text("The sheets were read, but not marked.");
}
