#include "omr/unfinished_files.h"

#include "omr/correction_run.h"
#include "results/graded_sheet.h"
#include "results/result_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "<file>.XXXXXX": the save file names its copy after the file it replaces.
QRegularExpression unfinished_copy_name() {
    const auto quoted = [](const QString& text) { return QRegularExpression::escape(text); };
    const QString sheet_file =
        QStringLiteral("(.+(%1|%2|%3))")
            .arg(quoted(kCorrectedImageSuffix), quoted(kBoxFileSuffix), quoted(kScanIdentitySuffix));
    const QString result_file = QStringLiteral("(\\d+%1)").arg(quoted(kResultFileSuffix));
    return QRegularExpression(QStringLiteral("^(%1|%2|%3)\\.[A-Za-z0-9]{6}$")
                                  .arg(sheet_file, result_file, quoted(kCorrectionInfoName)));
}

} // namespace

int remove_unfinished_run_files(const QString& results_folder) {
    static const QRegularExpression unfinished = unfinished_copy_name();
    int removed = 0;
    const QDir folder(results_folder);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (unfinished.match(info.fileName()).hasMatch() && QFile::remove(info.filePath()))
            ++removed;
    return removed;
}
