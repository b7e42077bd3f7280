#pragma once
// What a signed-in user's saves do to the store: a test's definition created or changed, a test
// deleted, a test's answer keys or people replaced. Each runs in one transaction on the connection it is
// given (the store's one writer) and returns the notice for the client: empty when it was stored.

#include "row_payload.h"
#include "server_store.h"
#include "test_definition.h"

#include <QByteArray>
#include <QDate>

// What bounds a user's saves.
struct SaveBounds {
    qsizetype max_list_bytes = 0; // the test list the client is sent
    qint64 max_user_bytes = 0;    // the texts the user stores
    QDate today;                  // the day a saved test is marked with
};

// `store` is nothing when the writer cannot open the database: the save is refused as not stored.
QByteArray save_test_definition(ServerStore* store, qint64 user_id, TestKind kind, bool create,
                                const CheckedDefinition& definition, const SaveBounds& bounds);
QByteArray delete_stored_test(ServerStore* store, qint64 user_id, const QByteArray& code);
QByteArray save_test_rows(ServerStore* store, qint64 user_id, bool people, const QByteArray& code,
                          const PayloadRows& rows, const SaveBounds& bounds);
