#pragma once
// The folders of a user's test below the working directory: the test folder, named by the code and
// the name, with "scanned_tests" for the scans and "results" for the corrections.

#include <QString>
#include <QStringList>

// Where every user's tests live, relative to the working directory.
inline const QString kMyTestsFolder = QStringLiteral("user/my_tests/");
inline const QString kScannedTestsFolder = QStringLiteral("scanned_tests");
inline const QString kResultsFolder = QStringLiteral("results");

// "user/my_tests/<user>/<code>_<name>". The name is made safe as the definition line carries it
// (quotes doubled), so the name as typed and the name as the server lists it give one folder;
// "/", "\" and control characters become "_" so that the name stays one folder.
QString test_folder_path(const QString& user, const QString& code, const QString& name);
// The same with "/scanned_tests" or "/results" after it.
QString scanned_tests_path(const QString& user, const QString& code, const QString& name);
QString results_path(const QString& user, const QString& code, const QString& name);

// Makes the test folder with its two subfolders where they are missing, leaving what exists as it
// is. Returns the folders that could not be made (none when all exist afterwards).
QStringList create_test_folders(const QString& user, const QString& code, const QString& name);

// What moving a renamed test's folder to its new name did.
enum class FolderMove {
    Moved,         // the folder, with its scans and results, now has the new name
    NothingToMove, // the name did not change, or the test has no folder here
    NewNameTaken,  // a folder of the new name exists already: the old folder is left as it is
    Failed,        // the folder could not be renamed: it is left as it is
};
// Moves the test folder of old_name to the new name, when the new name's folder does not exist yet.
FolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                            const QString& new_name);
