/*
 * Checks whether a run's folders can be used together and words the translated refusals shown when
 * they cannot. folders_overlap resolves both paths against the disk and then compares them as text
 * in both directions, while result_file_in looks for a result file directly in one folder. These
 * checks change nothing on disk. The remaining functions only build text, in which a message gives
 * the reason and its advice, where there is one, the way out.
 */
#include "omr/run_folders.h"

#include "results/result_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The folder's path with its links resolved: the part that exists made canonical, the rest, not made
// yet, appended as written.
QString resolved_path(const QString& folder) {
    // An empty name stands for the current folder, and a relative one is taken from there.
    QString existing = QDir::cleanPath(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absolutePath());
    QStringList missing;
    // Moves names from the end of the path into missing until the rest exists. If only /data
    // exists, /data/a/b leaves /data and the list a, b; prepending keeps their order. If /data
    // links to /mnt/d, the result is /mnt/d/a/b.
    while (!QFileInfo::exists(existing)) {
        // A root is its own parent. Without this stop, a drive that is not there would keep the
        // loop running forever.
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        missing.prepend(QFileInfo(existing).fileName());
        existing = parent;
    }
    QString path = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, as after the break above; the
    // path as written is then used.
    if (path.isEmpty())
        path = existing;
    for (const QString& part : missing)
        path += QLatin1Char('/') + part;
    // Below the root "/" the joining gives "//a", which is reduced to "/a" so that the prefix
    // comparison works.
    return QDir::cleanPath(path);
}

// Compares text only, so both paths must already be resolved. Equal paths count as inside.
bool is_inside(const QString& inner, const QString& outer) {
#ifdef Q_OS_WIN
    // C:/Scans and c:/scans name the same folder on Windows.
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (inner.compare(outer, cs) == 0)
        return true;
    // The closing slash keeps /data/scans2 from counting as inside /data/scans. A root already
    // ends in one, and a second would match nothing.
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix, cs);
}

} // namespace

bool folders_overlap(const QString& first, const QString& second) {
    const QString a = resolved_path(first);
    const QString b = resolved_path(second);
    return is_inside(a, b) || is_inside(b, a);
}

QString folders_overlap_message() {
    return QCoreApplication::translate(
        "QObject",
        "The results folder cannot be the folder of the scanned images, lie inside it or hold it.");
}

QString folders_overlap_advice() {
    return QCoreApplication::translate("QObject",
                                       "The annotated images of the results would be read as new scans and "
                                       "every sheet counted twice. Please, select another results folder!!!");
}

QString result_file_in(const QString& folder) {
    // QDir takes an empty path as the current folder, so an unset folder would otherwise be
    // searched there.
    if (folder.isEmpty())
        return QString();
    // Hidden files are included, and subfolders are not searched. The list is sorted by name, so
    // with several matches the first by name is returned.
    const QStringList names = QDir(folder).entryList({QStringLiteral("*") + kResultFileSuffix},
                                                     QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    return names.value(0);
}

QString scans_hold_results_message(const QString& result_file) {
    return QCoreApplication::translate(
               "QObject", "The folder of the scanned images holds %1, the result file of a correction: "
                          "it is a results folder, not a folder of scans.")
        .arg(result_file);
}

QString scans_hold_results_advice() {
    return QCoreApplication::translate(
        "QObject", "Its annotated images would be graded as new scans. Please, select the "
                   "folder of the scanned images, or move that file out of it if it does hold your scans!!!");
}

QString result_place_refused_message(const QString& result_path) {
    return QCoreApplication::translate("QObject",
                                       "%1 is a link, a folder or a device, not a result file: the "
                                       "correction does not write in its place.")
        .arg(QDir::toNativeSeparators(result_path));
}

QString place_refused_message(const QString& path) {
    return QCoreApplication::translate("QObject",
                                       "%1 is a link, a folder, a pipe or a device where the correction puts "
                                       "one of its files: the correction does not write in its place, and "
                                       "nothing of it was placed.")
        .arg(QDir::toNativeSeparators(path));
}

// "It" is the entry named in the refusal message, so this text makes sense only after that
// message.
QString result_place_refused_advice() {
    return QCoreApplication::translate("QObject", "The new results were not written. Please, move it out of "
                                                  "the results folder, or select another results folder!!!");
}

QString folder_held_waiting_message(const QString& results_folder, const QString& other) {
    // The two-argument arg fills both places in one pass, so a "%2" within the folder's name is
    // not replaced by the other correction's words.
    return QCoreApplication::translate("QObject", "Another correction is writing in %1: %2. This correction "
                                                  "waits a few seconds for it to end.")
        .arg(QDir::toNativeSeparators(results_folder), other);
}

QString folder_held_message(const QString& results_folder, const QString& other) {
    return QCoreApplication::translate(
               "QObject", "Another correction is writing in %1 right now: %2. This correction did not "
                          "start, and nothing of it was written. Please, correct the tests again once that "
                          "one has ended, or correct them into a folder of your own and put the two result "
                          "files together with Combine: correcting again into that folder replaces its "
                          "results.")
        .arg(QDir::toNativeSeparators(results_folder), other);
}

QString placing_running_message(const QString& results_folder) {
    return QCoreApplication::translate(
               "QObject", "Another correction is writing its results in %1 right now: this "
                          "correction did not start. Please, correct the tests again in a moment.")
        .arg(QDir::toNativeSeparators(results_folder));
}
