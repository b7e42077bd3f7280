// The survey form's question and subject texts: the lists the sheet and the save read, and the
// length limit of the subject captions.

#include "forms/ui/survey_form.h"

#include "model/conversions.h"

#include <QSignalBlocker>
#include <QTextEdit>

void temp_enc_kvd::fill_quest_sub_utf8(const QString& QS_aux, bool quest_or_sub) {
    QList<QByteArray>& list = quest_or_sub ? quest_sub_texts.subjects : quest_sub_texts.questions;
    list << to_utf8_qstring(QS_aux).toLatin1();
}

void temp_enc_kvd::rellenar_quest_subject_enunciado() {
    // Every edit gives its entry, hidden or not: the sheet and the save take the first ones.
    quest_sub_texts.questions.clear();
    for (int row = 1; row <= kQuestionRows; ++row)
        fill_quest_sub_utf8(question_edit(row)->toPlainText(), false);
    quest_sub_texts.subjects.clear();
    for (int row = 1; row <= kSubjectRows; ++row)
        fill_quest_sub_utf8(subject_edit(row)->toPlainText(), true);
}

void temp_enc_kvd::check_text_length() {
    max_subject_length = 10;
    for (int row = 1; row <= kSubjectRows; ++row) {
        QTextEdit* edit = subject_edit(row);
        const QString text = edit->toPlainText();
        if (!edit->isVisible() || text.size() <= max_subject_length)
            continue;
        // Cut once, with the edit's signals held back, so that the check does not run again
        // inside itself; plain text, so that a caption such as "<b>x" stays as typed.
        const QSignalBlocker blocker(edit);
        edit->setPlainText(text.left(max_subject_length));
        edit->moveCursor(QTextCursor::End);
    }
}
