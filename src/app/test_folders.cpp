#include "app/test_folders.h"

#include "app/private_files.h"
#include "app/server_protocol.h"
#include "app/test_folder_identity.h"
#include "app/test_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <utility>

namespace {

QString folder_safe(QString name) {
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

// The name as the test folder carries it: two names that give one folder are one name.
QString folder_name_of(const QString& name) {
    return folder_safe(make_safe_text(name));
}

// The folder's record, which says nothing of the test's files.
bool holds_files(const QString& folder) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!is_test_folder_identity_file(it.next()))
            return true;
    return false;
}

// Removes a folder that holds only empty folders (and its record); false, with nothing of it lost,
// when it holds more.
bool remove_empty_folders(const QString& folder) {
    if (holds_files(folder) || read_test_folder_record(folder).kind == TestFolderRecord::Kind::Bad)
        return false;
    QDir dir(folder);
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!remove_empty_folders(dir.filePath(sub)))
            return false;
    return remove_test_folder_identity(folder) && QDir().rmdir(folder);
}

// The folders beside the test folder whose names start with the test's code: the test's folders
// under every name it had here, and those of deleted tests of the same code.
QStringList folders_of_code(const QString& folder, const QString& code) {
    const QFileInfo test_folder(folder);
    const QDir parent = test_folder.dir();
    QStringList found;
    for (const QString& name :
         parent.entryList({code + QLatin1Char('_') + QLatin1Char('*')},
                          QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (name != test_folder.fileName())
            found << parent.filePath(name);
    return found;
}

// Whether the folder, under a name other than the test's, is known to be the test's: it records that
// it was being renamed to the test's name, or it was made for that name.
bool known_as_test(const std::optional<TestFolderIdentity>& identity, const QString& code,
                   const QString& name) {
    return identity && !identity->deleted && identity->code == code &&
           ((!identity->renaming_to.isEmpty() && same_test_folder_name(identity->renaming_to, name)) ||
            same_test_folder_name(identity->name, name));
}

// "deleted_<code>_<name>", or with "_2", "_3" … after it when that is taken.
QString unused_deleted_name(const QString& folder) {
    const QFileInfo info(folder);
    const QString base = info.dir().filePath(QStringLiteral("deleted_") + info.fileName());
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('_') + QString::number(n);
    return candidate;
}

// A deleted test's folder under a name a live test is to have makes way: set aside when it holds
// files (its new place in set_aside), gone when it holds nothing. False when it stays in the way.
bool clear_deleted_folder(const QString& folder, QString& set_aside) {
    if (!holds_files(folder))
        return remove_empty_folders(folder);
    const QString aside = unused_deleted_name(folder);
    if (!QDir().rename(folder, aside))
        return false;
    set_aside = aside;
    return true;
}

// Marks, as a deleted test's, every folder of the code beside the test's own folder; a folder without
// a record is taken to be made for the name it has.
QList<SetAsideStep> marks_of_other_folders(const QString& folder, const QString& code) {
    QList<SetAsideStep> marks;
    for (const QString& other : folders_of_code(folder, code))
        marks.append({SetAsideStep::Kind::Mark, other, QFileInfo(other).fileName().mid(code.size() + 1), {}});
    return marks;
}

} // namespace

bool same_test_folder_name(const QString& a, const QString& b) {
    return folder_name_of(a) == folder_name_of(b);
}

QString test_folder_path(const QString& user, const QString& code, const QString& name) {
    if (!is_test_code(code))
        return QString();
    return kMyTestsFolder + user + QLatin1Char('/') + code + QLatin1Char('_') + folder_name_of(name);
}

QString scanned_tests_path(const QString& user, const QString& code, const QString& name) {
    const QString folder = test_folder_path(user, code, name);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kScannedTestsFolder;
}

QString results_path(const QString& user, const QString& code, const QString& name) {
    const QString folder = test_folder_path(user, code, name);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kResultsFolder;
}

QStringList create_test_folders(const QString& user, const QString& code, const QString& name) {
    const QString folder = test_folder_path(user, code, name);
    if (folder.isEmpty())
        return {code + QLatin1Char('_') + folder_name_of(name)};
    // Left by a set-aside that ended before its last step, or made by Browse for a deleted test.
    if (QFileInfo(folder).isDir() && is_deleted_test_folder(folder) && holds_files(folder))
        return {folder};
    if (QFileInfo(folder).isDir() && is_deleted_test_folder(folder))
        remove_empty_folders(folder);
    QStringList failed;
    for (const QString& path : {scanned_tests_path(user, code, name), results_path(user, code, name)})
        if (!make_private_folder(path))
            failed << path;
    // A record that cannot be written leaves a folder without one, which the next list records.
    if (failed.isEmpty())
        record_made(folder, code, name);
    return failed;
}

QList<SetAsideStep> set_aside_steps(const QString& user, const QString& code, const QString& name) {
    const QString folder = test_folder_path(user, code, name);
    if (folder.isEmpty())
        return {};
    QList<SetAsideStep> marks = marks_of_other_folders(folder, code);
    // A folder of the new test's name that holds nothing serves the new test (create_test_folders).
    if (!QFileInfo(folder).isDir() || !holds_files(folder))
        return marks;
    marks.prepend({SetAsideStep::Kind::Mark, folder, name, {}});
    // Marked before it moves: ended in between, it is a deleted test's folder under the new name, which
    // every later step and every list sets aside in turn.
    marks.append({SetAsideStep::Kind::MoveAside, folder, name, unused_deleted_name(folder)});
    return marks;
}

bool take_set_aside_step(const SetAsideStep& step, const QString& code) {
    if (step.kind == SetAsideStep::Kind::MoveAside)
        return QDir().rename(step.folder, step.to);
    const RecordChange marked = record_deleted(step.folder, code, step.name);
    return marked == RecordChange::Written || marked == RecordChange::Unchanged;
}

SetAside set_aside_deleted_test_folders(const QString& user, const QString& code, const QString& name) {
    SetAside result;
    QStringList folders;
    for (const SetAsideStep& step : set_aside_steps(user, code, name)) {
        const bool taken = take_set_aside_step(step, code);
        if (step.kind == SetAsideStep::Kind::Mark) {
            folders << step.folder;
            // Not marked, it is still moved aside where it has the new test's name: under "deleted_"
            // no test takes it.
            if (!taken)
                result.unmarked << step.folder;
        } else if (taken) {
            folders.replaceInStrings(step.folder, step.to);
            result.unmarked.replaceInStrings(step.folder, step.to);
        }
    }
    for (const QString& folder : std::as_const(folders))
        if (holds_files(folder))
            result.holding << folder;
    return result;
}

DeletionMarks mark_test_folders_for_deletion(const QString& user, const QString& code, const QString& name) {
    DeletionMarks marks;
    const QString folder = test_folder_path(user, code, name);
    if (folder.isEmpty())
        return marks;
    // The code is free at the server once it answers: whatever folder of it is here is a deleted test's.
    QList<SetAsideStep> steps = marks_of_other_folders(folder, code);
    if (QFileInfo(folder).isDir())
        steps.prepend({SetAsideStep::Kind::Mark, folder, name, {}});
    for (const SetAsideStep& step : std::as_const(steps)) {
        const TestFolderRecord before = read_test_folder_record(step.folder);
        const RecordChange marked = record_deleted(step.folder, code, step.name);
        if (marked != RecordChange::Written && marked != RecordChange::Unchanged) {
            marks.unmarked << step.folder;
            continue;
        }
        if (marked == RecordChange::Unchanged)
            continue; // an earlier deleted test's folder: none of this test's files
        marks.made.append({step.folder, before.kind == TestFolderRecord::Kind::Read
                                            ? std::optional(before.identity)
                                            : std::nullopt});
        if (holds_files(step.folder))
            marks.kept << step.folder;
    }
    return marks;
}

void unmark_refused_deletion(const DeletionMarks& marks, const QString& code) {
    for (const DeletionMarks::Mark& mark : marks.made)
        record_deletion_refused(mark.folder, code, mark.before);
}

bool rename_sent(const QString& user, const QString& code, const QString& old_name, const QString& new_name) {
    const QString folder = test_folder_path(user, code, old_name);
    if (folder.isEmpty() || same_test_folder_name(old_name, new_name) || !QFileInfo(folder).isDir())
        return true;
    return record_rename_sent(folder, code, old_name, new_name) != RecordChange::Failed;
}

void rename_refused(const QString& user, const QString& code, const QString& old_name) {
    const QString folder = test_folder_path(user, code, old_name);
    if (!folder.isEmpty())
        record_rename_refused(folder, code);
}

TestFolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                                const QString& new_name) {
    TestFolderMove move;
    const QString from = test_folder_path(user, code, old_name);
    const QString to = test_folder_path(user, code, new_name);
    if (from.isEmpty() || to.isEmpty() || from == to || !QFileInfo(from).isDir())
        return move;
    move.outcome = FolderMove::NewNameTaken;
    if (QFileInfo::exists(to) && !QFileInfo(to).isDir())
        return move;
    if (QFileInfo::exists(to) && is_deleted_test_folder(to)) {
        if (!clear_deleted_folder(to, move.set_aside))
            return move;
    } else if (QFileInfo::exists(to) && (holds_files(to) || !remove_empty_folders(to))) {
        // An empty folder of the new name (a press of Browse makes one) gives way to the test's own.
        return move;
    }
    if (!QDir().rename(from, to)) {
        move.outcome = FolderMove::Failed;
        return move;
    }
    record_renamed(to, code, new_name);
    move.outcome = FolderMove::Moved;
    return move;
}

TestFolderSearch find_test_folder(const QString& user, const QString& code, const QString& name) {
    TestFolderSearch search;
    search.folder = test_folder_path(user, code, name);
    if (search.folder.isEmpty())
        return search;
    if (QFileInfo(search.folder).isDir()) {
        const TestFolderRecord record = read_test_folder_record(search.folder);
        QString aside;
        if (record.kind == TestFolderRecord::Kind::Bad)
            search.bad_records << search.folder;
        else if (record.kind == TestFolderRecord::Kind::Read && record.identity.deleted)
            clear_deleted_folder(search.folder, aside);
        else if (record_found(search.folder, code, name) == RecordChange::Refused)
            search.bad_records << search.folder; // no record of ours by the time it was to be written
        if (!aside.isEmpty())
            search.set_aside << aside;
    }
    const bool here = QFileInfo(search.folder).isDir();
    // A deleted test's folder that could not make way is not the test's: its files are pointed out.
    if (here && is_deleted_test_folder(search.folder)) {
        search.outcome = TestFolderSearch::Outcome::NotKnown;
        search.not_known << search.folder;
        return search;
    }
    // A test in use in its own folder is left alone: another folder of its code is more likely a deleted
    // test's whose code was given again than an old name of this one.
    if (here && holds_files(search.folder)) {
        search.outcome = TestFolderSearch::Outcome::InPlace;
        return search;
    }
    QStringList known;
    for (const QString& other : folders_of_code(search.folder, code)) {
        const TestFolderRecord record = read_test_folder_record(other);
        if (record.kind == TestFolderRecord::Kind::Bad)
            search.bad_records << other;
        const std::optional<TestFolderIdentity> identity =
            record.kind == TestFolderRecord::Kind::Read ? std::optional(record.identity) : std::nullopt;
        if (known_as_test(identity, code, name))
            known << other;
        else if (!(identity && identity->deleted) && holds_files(other))
            search.not_known << other;
    }
    // Which of several old folders is the test's is not for the program to guess. The folder moves
    // before its record follows: ended in between, the record still names the rename it waited for.
    if (known.size() == 1 && (!here || remove_empty_folders(search.folder)) &&
        QDir().rename(known.first(), search.folder)) {
        record_renamed(search.folder, code, name);
        search.outcome = TestFolderSearch::Outcome::Renamed;
        search.elsewhere = known;
        return search;
    }
    for (const QString& other : std::as_const(known))
        if (holds_files(other))
            search.elsewhere << other;
    if (!search.elsewhere.isEmpty())
        search.outcome = TestFolderSearch::Outcome::Elsewhere;
    else if (!search.not_known.isEmpty())
        search.outcome = TestFolderSearch::Outcome::NotKnown;
    else
        search.outcome = QFileInfo(search.folder).isDir() ? TestFolderSearch::Outcome::InPlace
                                                          : TestFolderSearch::Outcome::NoFolder;
    return search;
}

bool first_telling_of(const QStringList& folders) {
    static QSet<QString> told;
    bool first = false;
    for (const QString& folder : folders) {
        const QString key = QFileInfo(folder).absoluteFilePath();
        if (!told.contains(key)) {
            told.insert(key);
            first = true;
        }
    }
    return first;
}
