#pragma once
// The subject captions of a survey sheet: the name of the subject above every answer row, in
// light grey, numbered in the order in which the answer-box index table reads the rows.

#include "model/sheet_geometry.h"
#include "model/test_records.h"

#include <QVector>

class QPainter;

// Subjects (from 1) that label the rows of one question's group in block 1..4, top row first.
QVector<int> caption_subjects(int subjects, int block);

// One caption: the subject (from 1) and the answer row it stands above.
struct SubjectCaption {
    int subject = 0;
    int row = 0;
};

// The captions of a sheet, walking the rows' left edges (x1 of each row's first box) as the
// blocks change. Every caption names a row that exists.
QVector<SubjectCaption> subject_captions(const QVector<int>& row_left_edges, int subjects);
QVector<SubjectCaption> subject_captions(const QVector<double>& row_left_edges, int subjects);

// Draws the captions on the sheet image, 3 pixels above each row.
void draw_subject_captions_image(const box_rows& rows, int subjects, const survey_texts& texts,
                                 QPainter& painter);
// Draws the captions on a PDF page, 3 x y_scale units above each row, at whole page units.
void draw_subject_captions_pdf(const box_rowsf& rows, double y_scale, int subjects, const survey_texts& texts,
                               QPainter& painter);
