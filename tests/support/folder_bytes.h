#pragma once
// For tests that a folder is left byte for byte: its files' bytes, and every other entry by what it is.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace scorvo_test {

// A file's bytes, "<missing>" when it cannot be read.
inline QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry of a folder, hidden ones too, with its bytes; a link, a folder or a pipe by what it is,
// never opened.
inline QMap<QString, QByteArray> folder_contents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo entry(dir.filePath(name));
        if (entry.isSymLink())
            contents.insert(name, "<link to " + entry.symLinkTarget().toUtf8() + ">");
        else if (entry.isDir())
            contents.insert(name, "<folder>");
        else if (!entry.isFile())
            contents.insert(name, "<not a file>");
        else
            contents.insert(name, read_all(entry.filePath()));
    }
    return contents;
}

} // namespace scorvo_test
