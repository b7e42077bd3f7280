#include "app/test_folders.h"

#include "app/private_files.h"
#include "app/server_protocol.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {

QString folder_safe(QString name) {
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

bool holds_files(const QString& folder) {
    return QDirIterator(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories)
        .hasNext();
}

// Removes a folder that holds only empty folders; false, with nothing of it lost, when it holds more.
bool remove_empty_folders(const QString& folder) {
    QDir dir(folder);
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!remove_empty_folders(dir.filePath(sub)))
            return false;
    return QDir().rmdir(folder);
}

// The folders beside the test folder whose names start with the test's code: the test's folders
// under every name it had here.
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

} // namespace

QString test_folder_path(const QString& user, const QString& code, const QString& name) {
    return kMyTestsFolder + user + QLatin1Char('/') + code + QLatin1Char('_') +
           folder_safe(make_safe_text(name));
}

QString scanned_tests_path(const QString& user, const QString& code, const QString& name) {
    return test_folder_path(user, code, name) + QLatin1Char('/') + kScannedTestsFolder;
}

QString results_path(const QString& user, const QString& code, const QString& name) {
    return test_folder_path(user, code, name) + QLatin1Char('/') + kResultsFolder;
}

QStringList create_test_folders(const QString& user, const QString& code, const QString& name) {
    QStringList failed;
    for (const QString& path : {scanned_tests_path(user, code, name), results_path(user, code, name)})
        if (!make_private_folder(path))
            failed << path;
    return failed;
}

FolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                            const QString& new_name) {
    const QString from = test_folder_path(user, code, old_name);
    const QString to = test_folder_path(user, code, new_name);
    if (from == to || !QFileInfo(from).isDir())
        return FolderMove::NothingToMove;
    // An empty folder of the new name (a press of Browse makes one) gives way to the test's own.
    if (QFileInfo::exists(to) && (!QFileInfo(to).isDir() || holds_files(to) || !remove_empty_folders(to)))
        return FolderMove::NewNameTaken;
    return QDir().rename(from, to) ? FolderMove::Moved : FolderMove::Failed;
}

TestFolderSearch find_test_folder(const QString& user, const QString& code, const QString& name) {
    TestFolderSearch search;
    search.folder = test_folder_path(user, code, name);
    const bool here = QFileInfo(search.folder).isDir();
    // A test in use in its own folder is left alone: another folder of its code is more likely a deleted
    // test's whose code was given again than an old name of this one.
    if (here && holds_files(search.folder)) {
        search.outcome = TestFolderSearch::Outcome::InPlace;
        return search;
    }
    const QStringList others = folders_of_code(search.folder, code);
    if (!here && others.size() == 1 && QDir().rename(others.first(), search.folder)) {
        search.outcome = TestFolderSearch::Outcome::Renamed;
        search.elsewhere = others;
        return search;
    }
    // Which of several old folders is the test's is not for the program to guess.
    for (const QString& other : others)
        if (holds_files(other))
            search.elsewhere << other;
    if (!search.elsewhere.isEmpty())
        search.outcome = TestFolderSearch::Outcome::Elsewhere;
    else
        search.outcome = here ? TestFolderSearch::Outcome::InPlace : TestFolderSearch::Outcome::NoFolder;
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
