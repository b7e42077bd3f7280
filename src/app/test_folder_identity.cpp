/*
 * Reads and writes a small JSON record inside a test folder and decides which changes of it are
 * allowed. The ordinary transitions go through change(), which reads the file afresh, asks
 * next_identity() for the wanted record, and writes only when that differs from what stands.
 * Nothing is held in memory between calls, so the file is the only state.
 * record_deletion_refused() goes round next_identity(), since that function never leads out of the
 * deleted state.
 */
#include "app/test_folder_identity.h"

#include "app/private_files.h"
#include "app/test_folders.h"
#include "model/regular_file.h"
#include "model/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Keys in the stored file: with a changed code key, records already on disk would parse as none
// and be open to replacement.
const QString kCodeKey = QStringLiteral("code");
const QString kNameKey = QStringLiteral("name");
const QString kRenamingKey = QStringLiteral("renaming_to");
const QString kDeletedKey = QStringLiteral("deleted");

// A record larger than this is no record of ours.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

// A record's file as this program writes it: a regular file, not a link, of a record's size.
bool is_record_file(const QFileInfo& info) {
    return !info.isSymLink() && info.isFile() && info.size() <= kMaxRecordBytes;
}

std::optional<TestFolderIdentity> parse_record(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TestFolderIdentity identity;
    // A missing key, or a value of another type, reads as an empty string or false, so optional
    // keys need no test here.
    identity.code = object.value(kCodeKey).toString();
    identity.name = object.value(kNameKey).toString();
    identity.renaming_to = object.value(kRenamingKey).toString();
    identity.deleted = object.value(kDeletedKey).toBool();
    // A record without its code tells nothing about whose folder it is.
    if (identity.code.isEmpty())
        return std::nullopt;
    return identity;
}

bool same_identity(const TestFolderIdentity& a, const TestFolderIdentity& b) {
    return a.code == b.code && a.name == b.name && a.renaming_to == b.renaming_to && a.deleted == b.deleted;
}

// The record as given, through the checked save: it replaces a regular file only, never what a link
// that took the record's place since it was read points to.
SaveOutcome write_record(const QString& folder, const TestFolderIdentity& identity) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return SaveOutcome::kFailed;
    QJsonObject object;
    object.insert(kCodeKey, identity.code);
    object.insert(kNameKey, identity.name);
    // Left out when empty, as deleted is when false; parse_record() gives the same defaults back.
    if (!identity.renaming_to.isEmpty())
        object.insert(kRenamingKey, identity.renaming_to);
    if (identity.deleted)
        object.insert(kDeletedKey, true);
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return save_file_through(
        test_folder_identity_path(folder), QIODevice::WriteOnly, [&bytes](QFileDevice& file) {
            // Permissions are set before the first byte goes in, and a short write counts as
            // failure.
            return file.setPermissions(kPrivateFilePermissions) && file.write(bytes) == bytes.size();
        });
}

enum class Transition { Made, Found, RenameSent, RenameRefused, Renamed, Deleted };

// The record a transition leads to from `now`; nothing when the transition is refused. `name` is the
// test's name (Made, Found, Renamed), the old name (RenameSent) or the name the folder was made for
// (Deleted); `new_name` the rename's.
std::optional<TestFolderIdentity> next_identity(const std::optional<TestFolderIdentity>& now,
                                                Transition transition, const QString& code,
                                                const QString& name, const QString& new_name) {
    const bool ours = now && now->code == code;
    // Checked before the transition and whatever the code: a deleted record yields itself for a
    // second deletion, which change() reports as Unchanged, and nothing for the rest.
    if (now && now->deleted)
        return transition == Transition::Deleted ? now : std::nullopt;
    switch (transition) {
    case Transition::Made:
    case Transition::Renamed:
        return TestFolderIdentity{code, name, QString(), false};
    case Transition::Found: {
        // Returned as it stands, with any awaited rename, so listing a test under its known name
        // writes nothing.
        if (ours && same_test_folder_name(now->name, name))
            return now;
        TestFolderIdentity found{code, name, QString(), false};
        // A record A renaming to B becomes plain B when found as B, since the rename has arrived;
        // found as C, it becomes C still renaming to B. A record of another code passes on no
        // rename.
        if (ours && !same_test_folder_name(now->renaming_to, name))
            found.renaming_to = now->renaming_to;
        return found;
    }
    case Transition::RenameSent: {
        // A second rename sent before the answer keeps the recorded name: A renaming to B, then to
        // C, is A renaming to C.
        TestFolderIdentity renaming = ours ? *now : TestFolderIdentity{code, name, QString(), false};
        renaming.renaming_to = new_name;
        return renaming;
    }
    case Transition::RenameRefused: {
        // Without a record no rename is pending, and none must be made up; change() reports this
        // as Unchanged.
        if (!now)
            return std::nullopt;
        TestFolderIdentity kept = *now;
        kept.renaming_to.clear();
        return kept;
    }
    case Transition::Deleted:
        // Our own record's name wins over the caller's, and a pending rename is dropped.
        return TestFolderIdentity{code, ours ? now->name : name, QString(), true};
    }
    return std::nullopt;
}

// What a record's write made of it: a record that is not a regular file of ours is left as it is.
RecordChange change_of(SaveOutcome written) {
    switch (written) {
    case SaveOutcome::kSaved:
        return RecordChange::Written;
    case SaveOutcome::kNotAFile:
        return RecordChange::Refused;
    case SaveOutcome::kFailed:
    case SaveOutcome::kDiskFull:
    case SaveOutcome::kCannotChange:
        break;
    }
    return RecordChange::Failed;
}

RecordChange change(const QString& folder, Transition transition, const QString& code, const QString& name,
                    const QString& new_name = QString()) {
    const TestFolderRecord record = read_test_folder_record(folder);
    // Stops before any write. A damaged record has kind None instead, so now stays empty and the
    // transition proceeds as if there were no record.
    if (record.kind == TestFolderRecord::Kind::Bad)
        return RecordChange::Refused;
    std::optional<TestFolderIdentity> now;
    if (record.kind == TestFolderRecord::Kind::Read)
        now = record.identity;
    const std::optional<TestFolderIdentity> next = next_identity(now, transition, code, name, new_name);
    // Only RenameRefused yields nothing without a record; with one, nothing means it is deleted.
    if (!next)
        return now ? RecordChange::Refused : RecordChange::Unchanged;
    if (now && same_identity(*now, *next))
        return RecordChange::Unchanged;
    return change_of(write_record(folder, *next));
}

} // namespace

TestFolderState state_of(const TestFolderIdentity& identity) {
    if (identity.deleted)
        return TestFolderState::Deleted;
    return identity.renaming_to.isEmpty() ? TestFolderState::Made : TestFolderState::Renaming;
}

QString test_folder_identity_path(const QString& folder) {
    return folder + QLatin1Char('/') + kTestFolderIdentityFile;
}

TestFolderRecord read_test_folder_record(const QString& folder) {
    TestFolderRecord record;
    if (folder.isEmpty())
        return record;
    const QFileInfo info(test_folder_identity_path(folder));
    // exists() is false for a link whose target is gone; the second test keeps such a link from
    // passing as no record, and it ends up Bad.
    if (!info.exists() && !info.isSymLink())
        return record;
    if (!is_record_file(info)) {
        record.kind = TestFolderRecord::Kind::Bad;
        return record;
    }
    // Whatever took the file's place since it was looked at is checked again once opened.
    const FileBytes file = read_regular_file(info.filePath(), kMaxRecordBytes);
    if (file.fit == FileFit::kNotAFile || file.fit == FileFit::kTooLarge) {
        record.kind = TestFolderRecord::Kind::Bad;
        return record;
    }
    if (file.fit != FileFit::kFits)
        return record;
    const QByteArray& bytes = file.bytes;
    // Bytes that do not parse leave the kind at None, which lets the next transition write over
    // them.
    if (const std::optional<TestFolderIdentity> identity = parse_record(bytes)) {
        record.kind = TestFolderRecord::Kind::Read;
        record.identity = *identity;
    }
    return record;
}

std::optional<TestFolderIdentity> read_test_folder_identity(const QString& folder) {
    const TestFolderRecord record = read_test_folder_record(folder);
    if (record.kind != TestFolderRecord::Kind::Read)
        return std::nullopt;
    return record.identity;
}

bool is_deleted_test_folder(const QString& folder) {
    const std::optional<TestFolderIdentity> identity = read_test_folder_identity(folder);
    // A missing, bad or damaged record gives false, so false does not prove that the folder
    // belongs to a live test.
    return identity && identity->deleted;
}

RecordChange record_made(const QString& folder, const QString& code, const QString& name) {
    return change(folder, Transition::Made, code, name);
}

RecordChange record_found(const QString& folder, const QString& code, const QString& name) {
    return change(folder, Transition::Found, code, name);
}

RecordChange record_rename_sent(const QString& folder, const QString& code, const QString& old_name,
                                const QString& new_name) {
    return change(folder, Transition::RenameSent, code, old_name, new_name);
}

RecordChange record_rename_refused(const QString& folder, const QString& code) {
    return change(folder, Transition::RenameRefused, code, QString());
}

RecordChange record_renamed(const QString& folder, const QString& code, const QString& new_name) {
    return change(folder, Transition::Renamed, code, new_name);
}

RecordChange record_deleted(const QString& folder, const QString& code, const QString& name) {
    return change(folder, Transition::Deleted, code, name);
}

RecordChange record_deletion_refused(const QString& folder, const QString& code,
                                     const std::optional<TestFolderIdentity>& before) {
    const TestFolderRecord record = read_test_folder_record(folder);
    // Read again now, since the record may have changed after the mark: one no longer deleted, or
    // of another code, is not this deletion's mark to undo.
    if (record.kind != TestFolderRecord::Kind::Read || !record.identity.deleted ||
        record.identity.code != code)
        return RecordChange::Refused;
    // With no earlier record to put back, the marked file itself is removed.
    if (!before)
        return remove_test_folder_identity(folder) ? RecordChange::Written : RecordChange::Failed;
    return change_of(write_record(folder, *before));
}

bool write_test_folder_identity(const QString& folder, const TestFolderIdentity& identity) {
    return write_record(folder, identity) == SaveOutcome::kSaved;
}

bool remove_test_folder_identity(const QString& folder) {
    const QFileInfo info(test_folder_identity_path(folder));
    // Nothing to remove counts as success, so a repeated call is true; a link, even a dangling
    // one, goes on and fails is_record_file().
    if (!info.exists() && !info.isSymLink())
        return true;
    return is_record_file(info) && QFile::remove(info.filePath());
}

bool is_test_folder_identity_file(const QString& path) {
    return QFileInfo(path).fileName() == kTestFolderIdentityFile;
}
