#pragma once
// The record a test's folder keeps of the test it belongs to, and the one owner of its states. Folder
// names follow the test's name, which renames change and a new test of a freed code repeats; the
// record says which test the folder was made for, so that a folder under another name is taken as the
// test's only when it is known to be. A record is in one of three states: made for a name, renaming
// to another name while the server's answer is awaited, or deleted. The folder functions ask for a
// transition below and never write a record of their own: a deleted record is never made live again
// (but by the refusal of the deletion that marked it), and a record that is not a regular file of ours
// is left as it is.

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

enum class TestFolderState { Made, Renaming, Deleted };
TestFolderState state_of(const TestFolderIdentity& identity);

// What a folder holds as its record.
struct TestFolderRecord {
    enum class Kind {
        None, // no record (made by an earlier version), or a damaged one that a transition may replace
        Bad,  // not a regular file of a record's size (a pipe, a device, a link): never read nor replaced
        Read,
    };
    Kind kind = Kind::None;
    TestFolderIdentity identity; // Read only
};
// Reads only a regular file of at most a record's size, so that no pipe or device holds the caller up.
TestFolderRecord read_test_folder_record(const QString& folder);
// The folder's record when it could be read.
std::optional<TestFolderIdentity> read_test_folder_identity(const QString& folder);
// Whether the record, when there is one, is read and says the test was deleted.
bool is_deleted_test_folder(const QString& folder);
// The record's path in the folder.
QString test_folder_identity_path(const QString& folder);

// What asking for a transition did.
enum class RecordChange {
    Written,   // the record is in its new state
    Unchanged, // it was in that state already
    Refused,   // the transition does not leave its state (a deleted test's), or the record is bad, also
               // when it became bad (a link put in its place) between its reading and its writing
    Failed,    // it could not be written (a full disk): the record that stood is left whole
};
// A folder made for a new test of this name; a folder without a record taken as the test's.
RecordChange record_made(const QString& folder, const QString& code, const QString& name);
// The folder of a listed test's name is the test's: a record of another name takes the test's, while a
// rename to yet another name is still awaited.
RecordChange record_found(const QString& folder, const QString& code, const QString& name);
// A rename was sent: the folder is renaming from old_name to new_name until the answer comes.
RecordChange record_rename_sent(const QString& folder, const QString& code, const QString& old_name,
                                const QString& new_name);
// The server refused the rename: the folder keeps the name it was made for.
RecordChange record_rename_refused(const QString& folder, const QString& code);
// The folder now carries the test's new name.
RecordChange record_renamed(const QString& folder, const QString& code, const QString& new_name);
// The folder's test was deleted: name is the one it was made for when the folder has no record.
RecordChange record_deleted(const QString& folder, const QString& code, const QString& name);
// The server refused a deletion whose marks were made before it was sent: the mark of this code is
// taken back, and the record is again as it was before (none when there was none). The one way a
// deleted record becomes live again; any other record is left as it is (Refused).
RecordChange record_deletion_refused(const QString& folder, const QString& code,
                                     const std::optional<TestFolderIdentity>& before);

// Sets the record as given whatever record stood before, through the checked save, which replaces a
// regular file only (false for a link in its place): for tests that lay out a folder. The program
// changes records only through the transitions above.
bool write_test_folder_identity(const QString& folder, const TestFolderIdentity& identity);
// Removes the folder's record, so that the folder can go when it holds nothing else; a bad record stays.
bool remove_test_folder_identity(const QString& folder);
// Whether the file is a record of this kind (which is not one of the test's files).
bool is_test_folder_identity_file(const QString& path);
