#pragma once
// The record a test's folder keeps of the test it belongs to. Folder names follow the test's name,
// which renames change and a new test of a freed code repeats; the record says which test the folder
// was made for, so that a folder under another name is taken as the test's only when it is known to
// be. This file pair is the only code that reads or writes the record.

#include <QString>
#include <optional>

// The record's file, inside the test folder beside "scanned_tests" and "results".
inline const QString kTestFolderIdentityFile = QStringLiteral(".scorvo_test_folder");

struct TestFolderIdentity {
    QString code;         // the test's code
    QString name;         // the test's name the folder was made or last renamed for
    QString renaming_to;  // the new name while a rename waits for the server's answer; empty otherwise
    bool deleted = false; // the test was deleted: the folder keeps its files for nothing else to take
};

// The folder's record; nothing when the folder has none (made by an earlier version) or it cannot be
// read.
std::optional<TestFolderIdentity> read_test_folder_identity(const QString& folder);
// Writes the whole record or nothing, readable by its owner only. False when it could not be written.
bool write_test_folder_identity(const QString& folder, const TestFolderIdentity& identity);
// Removes the folder's record, so that the folder can go when it holds nothing else.
bool remove_test_folder_identity(const QString& folder);
// Whether the file is a record of this kind (which is not one of the test's files).
bool is_test_folder_identity_file(const QString& path);
