#include "omr/unfinished_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

int remove_unfinished_run_files(const QString& results_folder) {
    // The save file names its copy after the file it replaces: "<file>.XXXXXX".
    static const QRegularExpression unfinished(QStringLiteral(
        R"(^(.+_corrected\.(jpg|vbx|scan)|\d+_scorvo_result_global\.qz|correction_info\.txt)\.[A-Za-z0-9]{6}$)"));
    int removed = 0;
    const QDir folder(results_folder);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (unfinished.match(info.fileName()).hasMatch() && QFile::remove(info.filePath()))
            ++removed;
    return removed;
}
