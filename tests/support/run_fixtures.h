#pragma once
// Folders of scanned sheets for the run tests: exam and survey sheets drawn by the real renderer,
// filled in, and written as scans through the scan simulation.

#include "model/sheet_geometry.h"
#include "model/survey_answer_box_table.h"
#include "model/test_records.h"
#include "scan_sim.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace runs_test {

// What a person marks on an exam sheet; answers hold "" (blank), one letter or several letters; a
// "?" in the ID, code or group marks two digits of its column.
struct ExamMarks {
    int printed_code = 0;
    QString id;
    QString code;
    QString group;
    QStringList answers;
};

exam_parameters exam_record(int code, int questions, int answers);
encuesta_parameters survey_record(int code, int questions, int subjects, int boxes);
survey_texts survey_captions(int questions, int subjects);

// The printed exam sheet, filled in.
QImage filled_exam_page(const exam_parameters& exam, const ExamMarks& marks);
// The printed survey sheet of the page with row r of its answer rows marked with rows[r] ("" blank) and
// the ID's digits marked (none when empty). `table` receives the answer-box table of the layout.
QImage filled_survey_page(const encuesta_parameters& survey, const survey_texts& texts, int printed_code,
                          const QStringList& rows, answer_box_table* table = nullptr, int page_number = 0,
                          const QString& id = {});
// The number of answer rows of a survey's sheet.
int survey_answer_rows(const encuesta_parameters& survey, const survey_texts& texts);

scorvo_test::ScanParams ordinary_scan(unsigned seed);
// Writes the scan of page to path (its ending picks the format); false when it cannot be written.
bool write_scan(const QImage& page, const QString& path, const scorvo_test::ScanParams& params);

// A landscape photo of a desk: shapes and a gradient, no sheet.
QImage desk_photo();
// The answer-box table of a survey of one question whose one subject has its row in slot 0 of block 0.
answer_box_table one_question_table();

// The row field of an answer as the result file holds it: "" blank, "3" for C, "?" for several.
QString answer_field_of(const QString& answer);

} // namespace runs_test
