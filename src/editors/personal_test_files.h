#pragma once
// The names of the personalised answer-sheet files: one PDF per person, all in the folder the user
// chose, named after the chosen name, the person and the row.

#include <QString>

// The longest a person's name, surname or ID may run in a file name.
constexpr int kMaxFileNamePart = 40;

// A person's text made fit for a file name: "/ \ : * ? \" < > |" and control characters become "_",
// leading dots are dropped and at most kMaxFileNamePart characters are kept, so that the file
// stays in the chosen folder.
QString file_name_part(const QString& text);

// The name the export proposes before the user chose one: "<code>_<name>.pdf" in the test's folder
// when that folder exists, else the name alone; the test's name made fit by file_name_part. Each
// person's file adds "_tests_" after it, so the word stands once in every file name.
QString proposed_personal_tests_file(const QString& test_folder, const QString& code, const QString& name);

// base (see pdf_base_name) + "_" + name + "_" + surname + "_" + id + "_tests_" + row_number + ".pdf", the
// three person texts made fit by file_name_part; row_number counts from 1.
QString personal_test_file_name(const QString& base, const QString& name, const QString& surname,
                                const QString& id, int row_number);
