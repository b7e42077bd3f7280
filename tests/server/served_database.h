#pragma once
// A database file with ana's account, made by the server program's own command, for tests that run the
// program over it; and what the program keeps in it, read back.

#include "password_hash.h"
#include "server_process.h"
#include "server_store.h"

#include <QCoreApplication>
#include <QString>

inline QString server_program_path() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scorvo-server");
}

// ana, password "s3cret", hashed with few rounds so that her checks take no time of this machine's.
inline bool make_database_with_ana(const QString& database, QString* error) {
    ServerProcess accounts(server_program_path(), database);
    if (!accounts.add_user(QStringLiteral("ana"), QStringLiteral("s3cret"), error))
        return false;
    ServerStore store;
    return store.open(database) &&
           store.set_password("ana", hash_password("s3cret", 1000)) == ServerStore::Result::Ok;
}

// Whether the file keeps that ana trusts the address.
inline bool keeps_trust(const QString& database, const QString& address) {
    ServerStore store;
    if (!store.open(database))
        return false;
    const std::optional<KeptLogins> kept = store.kept_logins();
    if (!kept)
        return false;
    for (const TrustedAddress& trust : kept->trusted)
        if (trust.account == "ana" && trust.address == address)
            return true;
    return false;
}
