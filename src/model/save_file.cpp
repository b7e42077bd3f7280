#include "model/save_file.h"

#include <QSaveFile>

bool commit_save_file(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting(); // the temporary file is removed when the save file goes
        return false;
    }
    return file.commit();
}

bool save_file_bytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QSaveFile file(path);
    if (!file.open(mode | QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commit_save_file(file);
}
