#pragma once
// The entries a server keeps beside its database file (the lock, the write-ahead log, the log's index
// and the rollback journal) must be plain files of its own or not there: a pipe at the lock would hold the
// start for ever, a folder at the log's index would leave the database read-only, a link would have the
// database written elsewhere, a log made by another account would be read as the database's last changes
// while that account reads every change written into it, and a journal made by another account would be
// played back into the database as it opens.

#include <QString>
#include <QStringList>

// The suffixes of the entries beside the database FILE: "FILE.lock", "FILE-wal", "FILE-shm",
// "FILE-journal".
inline const QStringList kServerEntrySuffixes{QStringLiteral(".lock"), QStringLiteral("-wal"),
                                              QStringLiteral("-shm"), QStringLiteral("-journal")};
// Those the account commands use beside a running server.
inline const QStringList kDatabaseEntrySuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                                QStringLiteral("-journal")};

// Empty when each entry `database` + suffix is missing, or a plain file that belongs to the server's
// account and that no other account may write, and when the database file, if there, belongs to that
// account; else says which is what, in one sentence for the start's refusal. Run as root, the account
// that owns the database file is the server's (SQLite gives what it makes beside it to that account). A
// database in memory has none.
QString odd_database_entry(const QString& database, const QStringList& suffixes);
