#pragma once
// The answer-key table as a CSV file: what the export writes, which lines the import takes, and
// what the import's notice counts.

#include <QList>
#include <QString>
#include <QStringList>

// The exported file's lines: "Permutations for Test ID: <code>", an empty line, the headers joined
// by ";", then every row's cells joined by ";".
QStringList answer_key_csv_lines(const QString& test_code, const QStringList& headers,
                                 const QList<QStringList>& rows);

// Whether an imported line, split into fields, is a version: at least Code and Group; a Code that
// is a whole number and a Group that is not empty, except that a block the test does not use may
// be empty or blank (as the editor exports it).
bool keep_answer_key_line(const QStringList& fields, int use_code, int use_group);

// What the editor will correct in rows appended by an import (each its cells as written).
struct AnswerKeyImportCorrections {
    bool long_code_or_group = false;    // a Code longer than 1 character or a Group longer than 2
    int rows_with_answers_set_to_a = 0; // rows with a missing answer or a letter the test does not use
};
AnswerKeyImportCorrections answer_key_import_corrections(const QList<QStringList>& rows, int num_answers);
