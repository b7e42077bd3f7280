#pragma once
// The truth of a synthetic corpus, "truth.csv": per scan, what a correction run must make of it
// and the defects it was made with.

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace omr_synth {

inline const QString kTruthFileName = QStringLiteral("truth.csv");
// The test record the corpus was drawn for, one line, as omr-run takes it.
inline const QString kRecordFileName = QStringLiteral("test.txt");

// What the run must do with a scan.
inline const QString kExpectCorrected = QStringLiteral("corrected");
inline const QString kExpectOtherTest = QStringLiteral("other_test");     // printed for another test
inline const QString kExpectMissingMark = QStringLiteral("missing_mark"); // a corner mark is gone

struct TruthRow {
    QString image;
    QString expected;
    // What its result row must hold when corrected: the page number (surveys), the identity digit
    // fields ("?" for a column left blank or marked twice), and one answer per result field ("" blank,
    // a letter, "?" several).
    int page = 0;
    QString id;
    QString code;
    QString group;
    QStringList answers;
    // Per answer row of the sheet (the builder's order), the letters of the boxes a person marked.
    QStringList row_marks;
    // The defects the scan was made with, as named columns.
    QVector<QPair<QString, QString>> conditions;

    QString condition(const QString& name) const;
};

// Writes the table through a save file; false when it cannot be written.
bool write_truth(const QString& path, const QVector<TruthRow>& rows);
// Reads a table written by write_truth; false with `error` set when it cannot be read.
bool read_truth(const QString& path, QVector<TruthRow>& rows, QString* error);

} // namespace omr_synth
