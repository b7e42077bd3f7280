#pragma once
// The free texts of a test definition as the sheet and the definition line take them: captions as
// UTF-8 carrier text, the blank that stands for an empty text, and a survey's question and subject
// texts as the sheet builders read them.

#include "model/exam_sheet_builders.h"
#include "model/test_records.h"

#include <QString>
#include <QStringList>

// One blank for an empty text: the sheet and the server keep no empty caption.
QString blank_if_empty(const QString& text);
// A caption, the title or the statement as the sheet and the server take it: UTF-8 carrier text,
// one blank when empty.
QString caption_text(const QString& text);

// The UTF-8 bytes of every text up to its first NUL character, in the order given.
survey_texts survey_texts_of(const QStringList& questions, const QStringList& subjects);
// The eight texts a survey's sheet prints, as the survey holds them.
ExamSheetTexts survey_sheet_texts(const encuesta_parameters& survey);

// The index of the first text holding a character that Latin-1 cannot carry; -1 when none does.
int first_text_latin1_cannot_carry(const QStringList& texts);
