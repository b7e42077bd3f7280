#pragma once
// The folders of a user's test below the working directory: the test folder, named by the code and
// the name, with "scanned_tests" for the scans and "results" for the corrections.

#include "app/test_folder_identity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Where every user's tests live, relative to the working directory.
inline const QString kMyTestsFolder = QStringLiteral("user/my_tests/");
inline const QString kScannedTestsFolder = QStringLiteral("scanned_tests");
inline const QString kResultsFolder = QStringLiteral("results");

// "user/my_tests/<user>/<code>_<name>". The name is made safe as the definition line carries it
// (quotes doubled), so the name as typed and the name as the server lists it give one folder;
// "/", "\" and control characters become "_" so that the name stays one folder. Empty when the code
// is not a test code (digits only): no path is built from it, and every caller refuses an empty one.
QString test_folder_path(const QString& user, const QString& code, const QString& name);
// The same with "/scanned_tests" or "/results" after it; empty as above.
QString scanned_tests_path(const QString& user, const QString& code, const QString& name);
QString results_path(const QString& user, const QString& code, const QString& name);
// Whether two test names give one test folder.
bool same_test_folder_name(const QString& a, const QString& b);

// Makes the test folder with its two subfolders where they are missing, readable by their owner
// only, leaving what exists as it is, and records in it the test it was made for. A deleted test's
// folder of that name that holds nothing gives way to it; one that holds files is never taken. Returns
// the folders that could not be made (none when all exist afterwards); for a code that is not a test
// code, the test folder's name alone, as nothing can be made for it.
QStringList create_test_folders(const QString& user, const QString& code, const QString& name);

// For a new test, before its definition is sent: its code was free, so every folder of that code here
// is an earlier, deleted test's. Each is marked as such first, so that no test takes it for its own;
// then one that has the new test's very name and holds files is set aside as "deleted_<code>_<name>"
// (a number after it when that is taken). Ended at any step, what is left is either untouched or
// marked: a test listed afterwards never takes those folders.
struct SetAsideStep {
    enum class Kind { Mark, MoveAside };
    Kind kind = Kind::Mark;
    QString folder;
    QString name; // Mark: the name the folder was made for, should it carry no record
    QString to;   // MoveAside: where it goes
};
QList<SetAsideStep> set_aside_steps(const QString& user, const QString& code, const QString& name);
// Takes one step; false when it failed.
bool take_set_aside_step(const SetAsideStep& step, const QString& code);
struct SetAside {
    QStringList holding;  // the deleted tests' folders that hold files, where they are afterwards
    QStringList unmarked; // those whose mark could not be written (a full disk): nothing tells them apart
};
SetAside set_aside_deleted_test_folders(const QString& user, const QString& code, const QString& name);

// Before the deletion of the test of this code and name is sent: its folder, and every other folder of
// its code here (the test's under old names, or earlier deleted tests'), is marked as a deleted test's
// and left where it is with what it holds, so that no test listed later takes it for its own, were the
// program ended before the server answers. What each record was is kept, for a refused deletion.
struct DeletionMarks {
    struct Mark {
        QString folder;
        std::optional<TestFolderIdentity> before; // none: the folder had no record
    };
    QList<Mark> made;     // the records the marks changed, as they were before
    QStringList unmarked; // folders whose mark could not be written (a full disk)
    QStringList kept;     // the folders of this test that hold its scans or results, where they stay
};
DeletionMarks mark_test_folders_for_deletion(const QString& user, const QString& code, const QString& name);
// The server refused the deletion (or it could not be sent): every record the marks changed is as it
// was before them.
void unmark_refused_deletion(const DeletionMarks& marks, const QString& code);

// While a rename waits for the server's answer, the test's folder records the new name it is going
// to have: a rename whose answer never comes back is then known by it. The answer decides:
// move_test_folder once the server kept the rename, rename_refused when it did not. False when the
// rename could not be noted (the folder's record is left as it was).
bool rename_sent(const QString& user, const QString& code, const QString& old_name, const QString& new_name);
void rename_refused(const QString& user, const QString& code, const QString& old_name);

// What moving a renamed test's folder to its new name did.
enum class FolderMove {
    Moved,         // the folder, with its scans and results, now has the new name
    NothingToMove, // the name did not change, or the test has no folder here
    NewNameTaken,  // a folder of the new name holds files already: the old folder is left as it is
    Failed,        // the folder could not be renamed: it is left as it is
};
struct TestFolderMove {
    FolderMove outcome = FolderMove::NothingToMove;
    QString set_aside; // Moved: where a deleted test's folder of the new name, holding files, went
};
// Moves the test folder of old_name to the new name, when the new name's folder does not exist yet,
// holds only empty folders (which go) or is a deleted test's (set aside as a new test sets it aside);
// the folder then records the new name. The folder moves before its record follows, so that a rename
// ended between the two is still known by the name it was renaming to.
TestFolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                                const QString& new_name);

// What looking for a listed test's folder found, or did. A rename whose answer never came back leaves
// the test's folder under its old name, recording the name it was going to have; other folders of the
// code may be deleted tests' (a new test can take a freed code) and are never taken for the test's.
struct TestFolderSearch {
    enum class Outcome {
        InPlace,   // the folder of the test's name is there, holding files or with no other to point out
        NoFolder,  // there is no folder of the test's name, and no other folder of its code holds files
        Renamed,   // the test's one folder, under an old name, now has the test's name
        Elsewhere, // the test's own folder is missing or holds no file; folders known to be the test's,
                   // under old names, hold files and are left as they are
        NotKnown,  // the test's own folder is missing or holds no file; other folders of its code hold
                   // files, but nothing says they are the test's: they are left as they are
    };
    Outcome outcome = Outcome::NoFolder;
    QString folder;          // the folder of the test's name; empty for a code that is not a test code
    QStringList elsewhere;   // Renamed: the old folder; Elsewhere: the test's folders under old names
    QStringList not_known;   // Elsewhere and NotKnown: the other folders of the code that hold files
    QStringList set_aside;   // a deleted test's folder of the test's name, holding files, set aside there
    QStringList bad_records; // folders whose record is no record of ours: left as they are
};
// Finds the folder of the test of this code and name, and records in it the test it belongs to. A
// deleted test's folder of that name is never the test's: it is set aside (or goes, when it holds
// nothing). When there is no folder of that name, or one that holds nothing, and one folder of the code
// records that it was being renamed to that name, that folder is renamed to it.
TestFolderSearch find_test_folder(const QString& user, const QString& code, const QString& name);

// Whether the user is yet to be told, in this run of the program, that a test's files lie in these
// folders; afterwards they count as told. So a folder left under an old name is pointed out once, not
// at every list of tests.
bool first_telling_of(const QStringList& folders);
