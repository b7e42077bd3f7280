#pragma once
// For tests of files the program cannot change: a file made immutable for a while.

#include <QFile>
#include <QProcess>
#include <QString>

namespace scorvo_test {

// Makes a file immutable, where the system allows it, for the life of this object: not even the
// super-user changes or removes it then.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path) : path_(path) {
        locked_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0 &&
                  !QFile(path_).remove();
    }
    ~ImmutableFile() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_}); }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    // Whether the file is immutable (chattr is there and the file system keeps the flag).
    bool locked() const { return locked_; }

private:
    QString path_;
    bool locked_ = false;
};

} // namespace scorvo_test
