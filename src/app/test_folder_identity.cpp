#include "app/test_folder_identity.h"

#include "app/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString kCodeKey = QStringLiteral("code");
const QString kNameKey = QStringLiteral("name");
const QString kRenamingKey = QStringLiteral("renaming_to");
const QString kDeletedKey = QStringLiteral("deleted");

// A record larger than this is no record of ours.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

QString record_path(const QString& folder) {
    return folder + QLatin1Char('/') + kTestFolderIdentityFile;
}

} // namespace

std::optional<TestFolderIdentity> read_test_folder_identity(const QString& folder) {
    if (folder.isEmpty())
        return std::nullopt;
    QFile file(record_path(folder));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRecordBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TestFolderIdentity identity;
    identity.code = object.value(kCodeKey).toString();
    identity.name = object.value(kNameKey).toString();
    identity.renaming_to = object.value(kRenamingKey).toString();
    identity.deleted = object.value(kDeletedKey).toBool();
    // A record without its code tells nothing about whose folder it is.
    if (identity.code.isEmpty())
        return std::nullopt;
    return identity;
}

bool write_test_folder_identity(const QString& folder, const TestFolderIdentity& identity) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QJsonObject object;
    object.insert(kCodeKey, identity.code);
    object.insert(kNameKey, identity.name);
    if (!identity.renaming_to.isEmpty())
        object.insert(kRenamingKey, identity.renaming_to);
    if (identity.deleted)
        object.insert(kDeletedKey, true);
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    QSaveFile file(record_path(folder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!file.setPermissions(kPrivateFilePermissions) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool remove_test_folder_identity(const QString& folder) {
    const QString path = record_path(folder);
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool is_test_folder_identity_file(const QString& path) {
    return QFileInfo(path).fileName() == kTestFolderIdentityFile;
}
