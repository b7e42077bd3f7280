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

bool same_test_name(const QString& a, const QString& b) {
    return folder_name_of(a) == folder_name_of(b);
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
    if (holds_files(folder))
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

// The test's own folder records the test, whatever an earlier version or a rename left in it; a rename
// still awaited keeps its new name.
void record_test(const QString& folder, const QString& code, const QString& name) {
    const std::optional<TestFolderIdentity> found = read_test_folder_identity(folder);
    if (found && found->code == code && same_test_name(found->name, name) && !found->deleted)
        return;
    TestFolderIdentity identity{code, name, QString(), false};
    if (found && found->code == code && !same_test_name(found->renaming_to, name))
        identity.renaming_to = found->renaming_to;
    write_test_folder_identity(folder, identity);
}

// Whether the folder, under a name other than the test's, is known to be the test's: it records that
// it was being renamed to the test's name, or it was made for that name.
bool known_as_test(const std::optional<TestFolderIdentity>& identity, const QString& code,
                   const QString& name) {
    return identity && !identity->deleted && identity->code == code &&
           ((!identity->renaming_to.isEmpty() && same_test_name(identity->renaming_to, name)) ||
            same_test_name(identity->name, name));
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

} // namespace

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
    QStringList failed;
    for (const QString& path : {scanned_tests_path(user, code, name), results_path(user, code, name)})
        if (!make_private_folder(path))
            failed << path;
    if (failed.isEmpty())
        write_test_folder_identity(folder, TestFolderIdentity{code, name, QString(), false});
    return failed;
}

QStringList set_aside_deleted_test_folders(const QString& user, const QString& code, const QString& name) {
    const QString folder = test_folder_path(user, code, name);
    if (folder.isEmpty())
        return {};
    // Each folder with the name an earlier version's folder was made for, should it carry no record.
    QList<std::pair<QString, QString>> deleted;
    if (QFileInfo(folder).isDir() && holds_files(folder)) {
        const QString aside = unused_deleted_name(folder);
        if (QDir().rename(folder, aside))
            deleted.append({aside, name});
    }
    for (const QString& other : folders_of_code(folder, code))
        deleted.append({other, QFileInfo(other).fileName().mid(code.size() + 1)});
    QStringList holding;
    for (const auto& [old, old_name] : std::as_const(deleted)) {
        const std::optional<TestFolderIdentity> found = read_test_folder_identity(old);
        TestFolderIdentity identity =
            found && found->code == code ? *found : TestFolderIdentity{code, old_name, QString(), false};
        identity.renaming_to.clear();
        identity.deleted = true;
        write_test_folder_identity(old, identity);
        if (holds_files(old))
            holding << old;
    }
    return holding;
}

void rename_sent(const QString& user, const QString& code, const QString& old_name, const QString& new_name) {
    const QString folder = test_folder_path(user, code, old_name);
    if (folder.isEmpty() || same_test_name(old_name, new_name) || !QFileInfo(folder).isDir())
        return;
    const std::optional<TestFolderIdentity> found = read_test_folder_identity(folder);
    TestFolderIdentity identity =
        found && found->code == code ? *found : TestFolderIdentity{code, old_name, QString(), false};
    identity.renaming_to = new_name;
    identity.deleted = false;
    write_test_folder_identity(folder, identity);
}

void rename_refused(const QString& user, const QString& code, const QString& old_name) {
    const QString folder = test_folder_path(user, code, old_name);
    if (folder.isEmpty())
        return;
    std::optional<TestFolderIdentity> found = read_test_folder_identity(folder);
    if (!found || found->renaming_to.isEmpty())
        return;
    found->renaming_to.clear();
    write_test_folder_identity(folder, *found);
}

FolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                            const QString& new_name) {
    const QString from = test_folder_path(user, code, old_name);
    const QString to = test_folder_path(user, code, new_name);
    if (from.isEmpty() || to.isEmpty() || from == to || !QFileInfo(from).isDir())
        return FolderMove::NothingToMove;
    // An empty folder of the new name (a press of Browse makes one) gives way to the test's own.
    if (QFileInfo::exists(to) && (!QFileInfo(to).isDir() || holds_files(to) || !remove_empty_folders(to)))
        return FolderMove::NewNameTaken;
    if (!QDir().rename(from, to))
        return FolderMove::Failed;
    write_test_folder_identity(to, TestFolderIdentity{code, new_name, QString(), false});
    return FolderMove::Moved;
}

TestFolderSearch find_test_folder(const QString& user, const QString& code, const QString& name) {
    TestFolderSearch search;
    search.folder = test_folder_path(user, code, name);
    if (search.folder.isEmpty())
        return search;
    const bool here = QFileInfo(search.folder).isDir();
    if (here)
        record_test(search.folder, code, name);
    // A test in use in its own folder is left alone: another folder of its code is more likely a deleted
    // test's whose code was given again than an old name of this one.
    if (here && holds_files(search.folder)) {
        search.outcome = TestFolderSearch::Outcome::InPlace;
        return search;
    }
    QStringList known;
    for (const QString& other : folders_of_code(search.folder, code)) {
        const std::optional<TestFolderIdentity> identity = read_test_folder_identity(other);
        if (known_as_test(identity, code, name))
            known << other;
        else if (!(identity && identity->deleted) && holds_files(other))
            search.not_known << other;
    }
    // Which of several old folders is the test's is not for the program to guess.
    if (known.size() == 1 && (!here || remove_empty_folders(search.folder)) &&
        QDir().rename(known.first(), search.folder)) {
        write_test_folder_identity(search.folder, TestFolderIdentity{code, name, QString(), false});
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
