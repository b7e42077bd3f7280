#pragma once
// The entries a server keeps beside its database file (the lock, the write-ahead log and the log's
// index) must be plain files or not there: a pipe at the lock would hold the start for ever, a folder at
// the log's index would leave the database read-only, a link would have the database written elsewhere.

#include <QString>
#include <QStringList>

// The suffixes of the entries beside the database FILE: "FILE.lock", "FILE-wal", "FILE-shm".
inline const QStringList kServerEntrySuffixes{QStringLiteral(".lock"), QStringLiteral("-wal"),
                                              QStringLiteral("-shm")};
// Those the account commands use beside a running server.
inline const QStringList kDatabaseEntrySuffixes{QStringLiteral("-wal"), QStringLiteral("-shm")};

// Empty when each entry `database` + suffix is a plain file or missing; else says which is what, in
// one sentence for the start's refusal. A database in memory has none.
QString odd_database_entry(const QString& database, const QStringList& suffixes);
