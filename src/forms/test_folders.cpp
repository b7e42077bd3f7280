/*
 * Builds the paths of a test's folders and creates or renames them on disk. The other paths all
 * derive from test_folder_path, so creating and moving agree on where a test lives.
 */
#include "forms/test_folders.h"

#include "app/server_protocol.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString folder_safe(QString name) {
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

} // namespace

QString test_folder_path(const QString& user, const QString& code, const QString& name) {
    // User "ana", code "1111" and name "a/b" give "user/my_tests/ana/1111_a_b". The user and the
    // code are inserted unchanged.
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
    // mkpath also creates the missing parents, so the test folder needs no step of its own. One
    // failure does not stop the other folder from being tried.
    for (const QString& path : {scanned_tests_path(user, code, name), results_path(user, code, name)})
        if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
            failed << path;
    return failed;
}

FolderMove move_test_folder(const QString& user, const QString& code, const QString& old_name,
                            const QString& new_name) {
    const QString from = test_folder_path(user, code, old_name);
    const QString to = test_folder_path(user, code, new_name);
    // Paths are compared, not names: renaming "a/b" to "a_b" leaves the same folder and moves
    // nothing.
    if (from == to || !QFileInfo(from).isDir())
        return FolderMove::NothingToMove;
    // Checked before the rename so that two tests' folders are not mixed; a plain file of that
    // name blocks the move too.
    if (QFileInfo::exists(to))
        return FolderMove::NewNameTaken;
    return QDir().rename(from, to) ? FolderMove::Moved : FolderMove::Failed;
}
