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

// Makes the test folder with its two subfolders where they are missing, readable by their owner
// only, leaving what exists as it is. Returns the folders that could not be made (none when all exist
// afterwards).
QStringList create_test_folders(const QString& user, const QString& code, const QString& name);

// What moving a renamed test's folder to its new name did.
enum class FolderMove {
    Moved,         // the folder, with its scans and results, now has the new name
    NothingToMove, // the name did not change, or the test has no folder here
    NewNameTaken,  // a folder of the new name holds files already: the old folder is left as it is
    Failed,        // the folder could not be renamed: it is left as it is
};
// Moves the test folder of old_name to the new name, when the new name's folder does not exist yet or
// holds only empty folders (which go).
FolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                            const QString& new_name);

// What looking for a listed test's folder found, or did. A test's folder is known by its code: a rename
// whose answer never came back leaves it under the test's old name.
struct TestFolderSearch {
    enum class Outcome {
        InPlace,   // the folder of the test's name is there, holding files or with no other to point out
        NoFolder,  // there is no folder of the test's name, and no other folder of its code holds files
        Renamed,   // the test's one folder, under an old name, now has the test's name
        Elsewhere, // the test's own folder is missing or holds no file; other folders of its code hold
                   // files and are left as they are
    };
    Outcome outcome = Outcome::NoFolder;
    QString folder;        // the folder of the test's name
    QStringList elsewhere; // Renamed: the old folder; Elsewhere: the folders of the code that hold files
};
// Finds the folder of the test of this code and name. When there is no folder of that name and one
// folder of the code under another name, that folder is renamed to it.
TestFolderSearch find_test_folder(const QString& user, const QString& code, const QString& name);

// Whether the user is yet to be told, in this run of the program, that a test's files lie in these
// folders; afterwards they count as told. So a folder left under an old name is pointed out once, not
// at every list of tests.
bool first_telling_of(const QStringList& folders);
