#pragma once
// The files the program keeps for its users in the working directory: each user's folder of tests,
// each user's preferences file ("<user>.conf") and the one file of remembered credentials ("cre.c").

#include <QString>
#include <QStringList>
#include <optional>

// The user name as one file-name component that stays where it is put: "/", "\" and control
// characters become "_", every ".." becomes "__" and a leading "." becomes "_". Blanks are kept.
QString safe_path_component(const QString& name);

// "user/my_tests/<user>", relative to the working directory.
QString user_tests_folder(const QString& user);
// Makes the user's folder with its parents, readable by its owner only (also when it was there
// already); false when it is not there afterwards.
bool make_user_tests_folder(const QString& user);

// "<user>.conf", relative to the working directory.
QString user_config_file(const QString& user);
// The lines of the preferences file (terminators dropped); nothing when it cannot be opened.
std::optional<QStringList> read_user_config_file(const QString& path);
// Writes language, colour number and decimal separator, one a line, the last without a line break,
// readable and writable by its owner only. False when the file could not be written whole (an old file is
// then left as it was).
bool write_user_config_file(const QString& path, const QString& language, int theme,
                            const QString& separator);

// The remembered-credentials file, relative to the working directory.
inline const QString kCredentialsFile = QStringLiteral("cre.c");

// What a credentials file gave.
struct RememberedCredentials {
    // The file deciphered to a user name and a password (one line feed between them).
    bool readable = false;
    QString user;
    QString password;
};
// Reads the file with the key in force (credential_key); nothing when it cannot be opened. Its lines
// are joined before the Base64 text is read, so a file broken into lines still reads.
std::optional<RememberedCredentials> read_credentials(const QString& path);
// Writes user, a line feed and password enciphered under credential_key, as one line of Base64 text,
// readable and writable by its owner only. False when the file could not be written whole.
bool write_credentials(const QString& path, const QString& user, const QString& password);
