/*
 * Brings edited cells of the answer-key table to their stored form and builds its starting rows
 * and headers. normal_key_cell sends a cell to the rule of its column, and every column other than
 * Code and Group counts as an answer. The functions keep no state, so each result depends only on
 * the arguments and, for headers, the installed translation.
 */
#include "editors/answer_key_cells.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("set_permutations", text);
}

QStringList first_headers() {
    return {tr("Code"), tr("Group")};
}

} // namespace

QString normal_code_cell(const QString& text, int use_code) {
    if (use_code != 1)
        return QString();
    // The text is not trimmed: "7" stays, while " 7", "12" and an empty cell become "0".
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return text;
    return QStringLiteral("0");
}

QString normal_group_cell(const QString& text, int use_group) {
    if (use_group != 1)
        return QString();
    bool ok = false;
    int group = text.trimmed().toInt(&ok, 10);
    // With the padding below, " 7 " becomes "07", while "100", "-1" and "x" become "00".
    if (!ok || group < 0 || group > 99)
        group = 0;
    return QStringLiteral("%1").arg(group, 2, 10, QLatin1Char('0'));
}

QString normal_answer_cell(const QString& text, int num_answers) {
    if (text.isEmpty() || num_answers <= 0)
        return QStringLiteral("A");
    // A character outside Latin-1 converts to 0, matches neither range and ends as "A".
    const char first = text.at(0).toLatin1();
    // The cap keeps both ranges within the alphabet. With 4 answers "d" becomes "D", and "e" falls
    // through to "A".
    const int letters = qMin(num_answers, 26);
    if (first >= 'A' && first < 'A' + letters)
        return QString(QLatin1Char(first));
    if (first >= 'a' && first < 'a' + letters)
        return QString(QLatin1Char(char(first - 'a' + 'A')));
    return QStringLiteral("A");
}

QString normal_key_cell(int column, const QString& text, int use_code, int use_group, int num_answers) {
    if (column == kCodeColumn)
        return normal_code_cell(text, use_code);
    if (column == kGroupColumn)
        return normal_group_cell(text, use_group);
    return normal_answer_cell(text, num_answers);
}

QStringList key_row_cells(const permutations_answers& key, int use_code, int use_group, int answer_columns) {
    QStringList cells;
    cells << (use_code == 1 ? QString::number(key.code) : QStringLiteral(" "));
    if (use_group == 1)
        cells << (key.group <= 9 ? QStringLiteral("0") : QString()) + QString::number(key.group);
    else
        cells << QStringLiteral(" ");
    // Letters beyond answer_columns are left out, so the row always has answer_columns + 2 cells.
    for (int i = 0; i < answer_columns; ++i) {
        if (i >= key.answers.size())
            cells << QStringLiteral("A");
        else if (key.answers.at(i) == '\0')
            cells << QString();
        else
            cells << QString(QLatin1Char(key.answers.at(i)));
    }
    return cells;
}

QStringList exam_key_headers(int questions) {
    QStringList headers = first_headers();
    for (int i = 1; i <= questions; ++i)
        headers << tr("Q") + QString::number(i);
    return headers;
}

QStringList survey_key_headers(int questions, int subjects, const QStringList& subject_texts) {
    QStringList headers = first_headers();
    for (int i = 1; i <= questions; ++i)
        for (int j = 1; j <= subjects; ++j) {
            // Subjects without a text use their number: two subjects with only "Math" given yield
            // Q1_Math, Q1_2, Q2_Math, Q2_2.
            const QString subject = j <= subject_texts.size() ? subject_texts.at(j - 1) : QString::number(j);
            headers << tr("Q") + QString::number(i) + QLatin1Char('_') + subject;
        }
    return headers;
}
