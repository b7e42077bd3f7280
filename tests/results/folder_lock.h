#pragma once
// Makes a folder refuse new files for the length of a test, also for a super-user where the system
// allows it, so that a failed save can be checked.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

class FolderLock {
public:
    explicit FolderLock(const QString& folder) : folder_(folder) {
        QFile::setPermissions(folder_,
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        if (writable()) {
            immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
        }
        locked_ = !writable();
    }
    ~FolderLock() {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool locked() const { return locked_; }

private:
    bool writable() const {
        QFile probe(folder_ + QStringLiteral("/.probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        probe.remove();
        return true;
    }
    QString folder_;
    bool immutable_ = false;
    bool locked_ = false;
};
