#include "model/regular_file.h"

#include <QFileInfo>

FileFit file_fit(const QString& path, qint64 largest_bytes) {
    QFileInfo info(path);
    info.setCaching(false);
    // QFileInfo follows links: a link stands for what it points to.
    if (path.isEmpty() || !info.exists())
        return FileFit::kMissing;
    if (!info.isFile())
        return FileFit::kNotAFile;
    return info.size() > largest_bytes ? FileFit::kTooLarge : FileFit::kFits;
}
