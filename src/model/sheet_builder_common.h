#pragma once
// What the exam and the survey page builders both hand to the page header.

#include "model/exam_sheet_builders.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_header.h"

// The header values of a builder's input (ExamSheetInput or SurveySheetInput).
template <typename SheetInput> SheetHeaderValues sheet_header_values(const SheetInput& input) {
    SheetHeaderValues values;
    values.use_id = input.use_id;
    values.use_code = input.use_code;
    values.use_group = input.use_group;
    values.id_caption = input.texts.id_caption;
    values.code_caption = input.texts.code_caption;
    values.group_caption = input.texts.group_caption;
    values.title = input.texts.title;
    values.statement = input.texts.statement;
    values.test_code = input.test_code;
    values.big_letters = input.big_letters;
    return values;
}

// The captions of the title box's three writing fields, kept in the drawing state for the header.
inline void set_sheet_field_captions(const ExamSheetTexts& texts) {
    sheet_drawing_state().sheet_field_captions = {texts.name_caption, texts.surname_caption,
                                                  texts.date_caption};
}
