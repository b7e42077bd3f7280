#include "omr/unfinished_files.h"

#include "model/regular_file.h"
#include "results/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Marks the placing list: not the mark of an unfinished copy, so that it is never cleared as one.
const QString kPlacingMark = QStringLiteral(".~placing");

// The result file a placing list speaks for: its name without the leading "." and the mark.
QString listed_result_path(const QFileInfo& list) {
    const QString name = list.fileName();
    return list.dir().filePath(name.mid(1, name.size() - 1 - kPlacingMark.size()));
}

QStringList read_listed_names(const QString& list_path) {
    if (!is_replaceable_place(list_path))
        return {};
    const FileBytes file = read_regular_file(list_path, kLargestTextFileBytes);
    if (file.fit != FileFit::kFits)
        return {};
    QStringList names;
    for (const QByteArray& line : file.bytes.split('\n'))
        if (!line.isEmpty())
            names << QFile::decodeName(line);
    return names;
}

// A listed name is a plain file name of the folder, never a path out of it.
bool is_plain_name(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

QString placing_list_path(const QString& result_path) {
    const QFileInfo result(result_path);
    return result.dir().filePath(QLatin1Char('.') + result.fileName() + kPlacingMark);
}

SaveOutcome write_placing_list(const QString& result_path, const QStringList& file_names) {
    QByteArray bytes;
    for (const QString& name : file_names)
        bytes += QFile::encodeName(name) + '\n';
    return save_file_outcome(placing_list_path(result_path), bytes);
}

void remove_placing_list(const QString& result_path) {
    QFile::remove(placing_list_path(result_path));
}

void finish_interrupted_placing(const QString& results_folder) {
    const QDir folder(results_folder);
    const QFileInfoList lists = folder.entryInfoList({QStringLiteral(".*") + kPlacingMark},
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& list : lists) {
        const QString result_path = listed_result_path(list);
        // The result file's copy still there: the run stopped before its results took the earlier ones'
        // place, and its copies are cleared with the others.
        if (!QFileInfo::exists(unfinished_copy_path(result_path))) {
            for (const QString& name : read_listed_names(list.filePath())) {
                const QString path = folder.filePath(name);
                if (is_plain_name(name) && QFileInfo(unfinished_copy_path(path)).isFile())
                    put_in_place(unfinished_copy_path(path), path);
            }
        }
        QFile::remove(list.filePath());
    }
}

int remove_unfinished_run_files(const QString& results_folder) {
    finish_interrupted_placing(results_folder);
    int removed = 0;
    const QDir folder(results_folder);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (is_unfinished_copy_name(info.fileName()) && QFile::remove(info.filePath()))
            ++removed;
    return removed;
}
