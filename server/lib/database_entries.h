#pragma once
// The entries a server keeps beside its database file (the lock, the write-ahead log, the log's index
// and the rollback journal) must be plain files of its own or not there: a pipe at the lock would hold the
// start for ever, a folder at the log's index would leave the database read-only, a link would have the
// database written elsewhere, a log made by another account would be read as the database's last changes
// while that account reads every change written into it, and a journal made by another account would be
// played back into the database as it opens. Nor may another account be able to make entries in the
// database's folder at all: one that renames a journal in between the start's looks and SQLite's first
// read has it played back, so the folder, and those that hold it, must be closed to other accounts.

#include <QString>
#include <QStringList>

// The suffixes of the entries beside the database FILE: "FILE.lock", "FILE-wal", "FILE-shm",
// "FILE-journal".
inline const QStringList kServerEntrySuffixes{QStringLiteral(".lock"), QStringLiteral("-wal"),
                                              QStringLiteral("-shm"), QStringLiteral("-journal")};
// Those the account commands use beside a running server.
inline const QStringList kDatabaseEntrySuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                                QStringLiteral("-journal")};

// The one path of the database that every check, the lock, SQLite and a backup use: `database` with
// every link and ".." resolved, the folders not made yet named as they will be. Empty, with the reason
// in `error`, when it cannot be found (a link to nowhere, a folder out of this account's reach). A
// database in memory is its own name.
QString resolved_database_path(const QString& database, QString* error);

// Empty when the database's folder, and every folder that holds it, is closed to other accounts
// (private_folders.h: the database's own folder even to those the sticky bit keeps to their own
// entries), when the database file, if there, belongs to the server's account and no other account may
// write it, and when each entry `database` + suffix is missing, or a plain file of the server's account
// that no other account may write; else says which is what, and how to fix it, in one sentence for the
// start's refusal. Run as root, the account that owns the database file is the server's (SQLite gives
// what it makes beside it to that account). `database` is a resolved path. A database in memory has
// none.
QString odd_database_entry(const QString& database, const QStringList& suffixes);
