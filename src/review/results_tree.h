#pragma once
// The results tree of the results window: its fixed columns, its answer column labels, and the cells
// of a sheet's row as the window first fills them from a loaded result file.

#include "model/test_records.h"
#include "results/marking.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtCore/qnamespace.h>

// Columns of the results tree; the answers follow from kFirstAnswerColumn on, one per column.
namespace results_columns {
constexpr int kId = 0;
constexpr int kName = 1;
constexpr int kSurname = 2;
constexpr int kCode = 3;
constexpr int kGroup = 4;
constexpr int kMark = 5;
constexpr int kPassFail = 6;
constexpr int kImagePath = 7;
constexpr int kCorrect = 8;
constexpr int kWrong = 9;
constexpr int kBlank = 10;
constexpr int kFirstAnswer = 11;
// The item data of the ID column: the row's place in the file last read (Qt::UserRole), and the page
// id the file holds for it, which the rewrite keeps.
constexpr int kPageIdRole = Qt::UserRole + 1;
} // namespace results_columns

// The answer columns' labels: an exam's question_letter and 1..questions ("Q1"); a survey's, question
// by question and subject by subject inside, question_letter, q, subject_letter, s ("Q2S3").
QStringList answer_column_labels(int test_kind, int questions, int subjects, const QString& question_letter,
                                 const QString& subject_letter);

// What the first filling of a row needs besides the loaded sheet.
struct InitialRowStyle {
    bool numeric = true;
    bool letters = false;
    QVector<QVector<int>> letter_groups;
    QStringList letter_texts;
    double threshold = 5.0;
    QString text_approved;
    QString text_failed;
};

// The cells of sheet's row as the window first shows it: identity joined from its digits, the person
// whose ID equals the row's (the last such person of the list), the mark as read from the record
// ('g' 6, or the letter text), the verdict, the image path, the counts and one answer per cell.
QStringList initial_row_cells(const struct_correction& record, int sheet,
                              const QVector<evaluated_person>& people, const InitialRowStyle& style);
