#include "omr/image_listing.h"

#include <QDir>
#include <QtGlobal>
#include <algorithm>

bool is_scanned_image_name(const QString& file_name) {
    static const char* const kSuffixes[] = {".png", ".bmp", ".jpg", ".jpeg"};
    for (const char* suffix : kSuffixes) {
        if (file_name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList list_scanned_images(const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        qWarning("Cannot find the input directory");
        return {};
    }
    QStringList names;
    // Without QDir::Hidden, hidden files (".name" on Unix) are left out.
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (is_scanned_image_name(name))
            names << name;
    }
    // Plain code-unit order; QDir's own sorting may be locale-aware.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

int count_scanned_images(const QString& folder) {
    return int(list_scanned_images(folder).size());
}
