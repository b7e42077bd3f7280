/*
 * Builds the relative paths for a user's data and reads and writes the preferences and credentials
 * files. User names pass through safe_path_component before they enter a path. Both writers end in
 * save_text; both readers open through open_regular_file and return nullopt unless it reports
 * kFits. Reading credentials needs the credential_key they were written under.
 */
#include "app/user_files.h"

#include "app/credential_cipher.h"
#include "app/private_files.h"
#include "model/regular_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <limits>

namespace {

// Writes the whole text or nothing: a failed write leaves any earlier file in place.
bool save_text(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions = {}) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // Permissions are set before the first byte is written, so the text never sits in the
    // temporary file under wider ones. An empty set skips this step.
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return false;
    }
    // Buffered data may fail only when it reaches the disk, so a full count from write() is not
    // enough; flush() brings such an error out before the commit.
    if (file.write(text) != text.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    // Only here does the new file take the place of the one at path.
    return file.commit();
}

} // namespace

QString safe_path_component(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        // The Other_Control category adds the codes 0x80 to 0x9F to the two explicit tests.
        const bool control =
            c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
        safe += (control || c == QLatin1Char('/') || c == QLatin1Char('\\')) ? QLatin1Char('_') : c;
    }
    // Separators are already replaced here: "../a" became ".._a" and now becomes "___a". The
    // leading dot is tested last, for names such as ".a".
    safe.replace(QStringLiteral(".."), QStringLiteral("__"));
    if (safe.startsWith(QLatin1Char('.')))
        safe[0] = QLatin1Char('_');
    return safe;
}

QString user_tests_folder(const QString& user) {
    return QStringLiteral("user/my_tests/") + safe_path_component(user);
}

bool make_user_tests_folder(const QString& user) {
    const QString folder = user_tests_folder(user);
    if (!make_private_folder(folder))
        return false;
    // A folder made by an earlier version is open to every user; closing it closes every test below.
    QFile::setPermissions(folder, kPrivateFolderPermissions);
    return true;
}

QString user_config_file(const QString& user) {
    return safe_path_component(user) + QStringLiteral(".conf");
}

std::optional<QStringList> read_user_config_file(const QString& path) {
    QFile file;
    if (open_regular_file(path, std::numeric_limits<qint64>::max(), file,
                          QIODevice::ReadOnly | QIODevice::Text) != FileFit::kFits)
        return std::nullopt;
    QTextStream in(&file);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

bool write_user_config_file(const QString& path, const QString& language, int theme,
                            const QString& separator) {
    // Spanish, theme 2 and a comma give "es\n2\n,", which read_user_config_file returns as three
    // lines.
    const QString text =
        language + QLatin1Char('\n') + QString::number(theme) + QLatin1Char('\n') + separator;
    return save_text(path, text.toUtf8(), kPrivateFilePermissions);
}

std::optional<RememberedCredentials> read_credentials(const QString& path) {
    QFile file;
    if (open_regular_file(path, std::numeric_limits<qint64>::max(), file,
                          QIODevice::ReadOnly | QIODevice::Text) != FileFit::kFits)
        return std::nullopt;
    QTextStream in(&file);
    QString joined;
    while (!in.atEnd())
        joined += in.readLine();
    CredentialCipher cipher(credential_key);
    // Empty parts are kept so that an empty password still yields two. With any other count the
    // result is returned with readable false and both texts empty, which differs from the nullopt
    // of a file that did not open.
    const QStringList parts = cipher.decrypt_text(joined).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    RememberedCredentials credentials;
    if (parts.size() == 2) {
        credentials.readable = true;
        credentials.user = parts.at(0);
        credentials.password = parts.at(1);
    }
    return credentials;
}

bool write_credentials(const QString& path, const QString& user, const QString& password) {
    CredentialCipher cipher(credential_key);
    const QString record = cipher.encrypt_text(user + QLatin1Char('\n') + password);
    return save_text(path, record.toLatin1(), kPrivateFilePermissions);
}
