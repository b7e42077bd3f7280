#include "omr/unfinished_files.h"

#include "model/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int remove_unfinished_run_files(const QString& results_folder) {
    int removed = 0;
    const QDir folder(results_folder);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (is_unfinished_copy_name(info.fileName()) && QFile::remove(info.filePath()))
            ++removed;
    return removed;
}
