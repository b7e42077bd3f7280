#pragma once
// The template of a correction run: the box geometry and mask of the test's sheet, rebuilt once per
// run with the same builders that drew the printed sheet, and the test values every sheet is read by.

#include "model/sheet_geometry.h"
#include "model/survey_answer_box_table.h"
#include "model/test_records.h"

#include <opencv2/core.hpp>

#include <vector>

enum class SheetKind { kExam, kSurvey };

// Why a template could not be built.
enum class TemplateStatus {
    kReady,
    kNotDrawable,            // the builder refused the test or its answer grid does not fit the page
    kMissingSubjectCaptions, // a survey with fewer subject captions than subjects
};

// Rows of the answer grid per column, as the printed squares are laid out.
constexpr int kSquareRowsPerColumn = 32;
// One flag per position of the answer grid: four columns of kSquareRowsPerColumn.
constexpr int kSquareFlagCount = 128;

struct SheetTemplate {
    SheetKind kind = SheetKind::kExam;
    int test_code = 0;
    int question_count = 0;
    // Options per question (exam) or answer boxes per subject (survey).
    int boxes_per_row = 0;
    int subject_count = 0; // surveys only
    int use_id = 0;
    int use_code = 0;
    int use_group = 0;
    bool double_file = false;

    // The builder's lists; answer_rows are the unmoved template boxes.
    SheetGeometry geometry;
    box_rows page_marks; // surveys only: the 13 page-number marks
    // Surveys only: where older prints carry the identity captions' ink (page_cell_caption_ink).
    cv::Mat page_mark_caption_ink;
    int answer_columns = 0;
    // Exam: all set. Survey: as the builder left them (clear where the layout leaves a position empty).
    std::vector<bool> square_flags;
    answer_box_table table; // surveys only
    cv::Mat mask;           // the builder's mask, 795 x 1124, one channel
};

// The test values of a record: decimal texts, 0 where a text is no number.
int record_number(const QString& text);

// Rebuilds the template of an exam from its record.
TemplateStatus build_exam_template(const exam_parameters& exam, SheetTemplate& sheet);
// Rebuilds the template of a survey (page 0, with its page-number marks) and its answer-box table.
TemplateStatus build_survey_template(const encuesta_parameters& survey, const survey_texts& texts,
                                     SheetTemplate& sheet);
