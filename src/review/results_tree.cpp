/*
 * Builds the texts of the results tree: the headings of the answer columns and the cells of one
 * loaded sheet. Both put the answers in reading order, so a row's answers line up with the
 * headings once the fixed columns stand before them.
 */
#include "review/results_tree.h"

#include <QLocale>

QStringList answer_column_labels(int test_kind, int questions, int subjects, const QString& question_letter,
                                 const QString& subject_letter) {
    QStringList labels;
    for (int q = 1; q <= questions; ++q) {
        if (test_kind == 2) {
            // Subjects run fastest: two questions with two subjects and the letters Q and S give
            // Q1S1, Q1S2, Q2S1, Q2S2. Other test kinds ignore the subject count.
            for (int s = 1; s <= subjects; ++s)
                labels << question_letter + QString::number(q) + subject_letter + QString::number(s);
        } else {
            labels << question_letter + QString::number(q);
        }
    }
    return labels;
}

QStringList initial_row_cells(const struct_correction& record, int sheet,
                              const QVector<evaluated_person>& people, const InitialRowStyle& style) {
    using namespace results_columns;
    QStringList cells;
    // The eleven fixed cells must exist before they are set by index, and the answers appended at
    // the end then start at kFirstAnswer.
    for (int c = 0; c < kFirstAnswer; ++c)
        cells << QString();
    cells[kId] = record.id_digits.value(sheet).join(QString());
    for (const evaluated_person& person : people) {
        if (person.id == cells[kId]) {
            cells[kName] = person.name;
            cells[kSurname] = person.surname;
        }
    }
    cells[kCode] = record.code_digits.value(sheet).join(QString());
    cells[kGroup] = record.group_digits.value(sheet).join(QString());
    const double mark = record.marks.value(sheet);
    if (style.numeric)
        cells[kMark] = QString::number(mark, 'g', 6);
    else if (style.letters)
        cells[kMark] = letter_mark_text(mark, style.letter_groups, style.letter_texts);
    bool ok = false;
    // The verdict follows the mark as shown, not the stored number: 4.9999999 is shown as "5" and
    // reaches a threshold of 5. The C locale reads the decimal point that QString::number writes.
    // Text that is no number counts as 0.
    double shown = QLocale::c().toDouble(cells[kMark], &ok);
    if (!ok)
        shown = 0.0;
    cells[kPassFail] = shown < style.threshold ? style.text_failed : style.text_approved;
    cells[kImagePath] = record.image_paths.value(sheet);
    cells[kCorrect] = QString::number(record.correct.value(sheet), 'g', 6);
    cells[kWrong] = QString::number(record.wrong.value(sheet), 'g', 6);
    cells[kBlank] = QString::number(record.blank.value(sheet), 'g', 6);
    for (const char answer : record.vec_respuestas.value(sheet))
        cells << QString(QLatin1Char(answer));
    return cells;
}
