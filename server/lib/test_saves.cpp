/*
 * Decides whether a user's save may go into the store and writes it when it may. Each of the three
 * save functions first words its own store-failure notice, then hands a lambda to
 * in_one_transaction, which opens the transaction, runs the lambda and commits. Inside, the test
 * is looked up by user and code, the bounds are measured against what is already stored, and the
 * write comes last. An empty notice means success at every step, so whatever stops a save must
 * return some text.
 */
#include "test_saves.h"

#include "server_session.h"

namespace {

const QByteArray kUserSeparator("---");

// Whether storing `added_bytes` more would pass the user's quota; nothing when the store cannot tell.
// What shrinks the user's texts is never refused, even past a lowered quota.
std::optional<bool> over_quota(ServerStore& store, qint64 user_id, qint64 added_bytes,
                               const SaveBounds& bounds) {
    // A text of unchanged size passes here too, and the store is not asked, so a failed count
    // cannot hold up such a save.
    if (added_bytes <= 0)
        return false;
    const std::optional<qint64> stored = store.stored_bytes(user_id);
    if (!stored)
        return std::nullopt;
    // Reaching the quota exactly is allowed: with 900 bytes stored and a quota of 1000, adding 100
    // passes and adding 101 does not.
    return *stored + added_bytes > bounds.max_user_bytes;
}

// The bytes of the test list with the definition in place of `replaced_test`'s.
qsizetype list_bytes_with(ServerStore& store, qint64 user_id, const CheckedDefinition& definition,
                          qint64 replaced_test) {
    // The new definition is counted without a separator and each other test with one: 300 bytes
    // beside tests of 200 and 100 give 300 + 203 + 103 = 606. A create passes 0 as
    // `replaced_test`, which must match no stored id.
    qsizetype bytes = definition.stored().size();
    for (const StoredTest& test : store.tests(user_id))
        if (test.id != replaced_test)
            bytes += test.definition.size() + kUserSeparator.size();
    return bytes;
}

// Runs a save's checks and writes in one transaction that writes, and commits it when they return no
// notice. They return the client's refusal, or `failed` where the store could not tell or write; the
// store's reason for that is logged, and nothing of the save is kept.
template <typename CheckAndWrite>
QByteArray in_one_transaction(ServerStore* store, const QByteArray& failed, CheckAndWrite check_and_write) {
    // Returns before the logging below, which needs a store to ask for its error.
    if (!store)
        return failed;
    StoreTransaction transaction(*store);
    QByteArray notice = transaction.ok() ? check_and_write(*store) : failed;
    if (notice.isEmpty() && !transaction.commit())
        notice = failed;
    // Store failures are told from refusals by their text alone, so the lambda must return exactly
    // `failed` for the one and never that wording for the other.
    if (notice == failed)
        qCWarning(lcServer) << store->error();
    return notice;
}

} // namespace

QByteArray save_test_definition(ServerStore* store, qint64 user_id, TestKind kind, bool create,
                                const CheckedDefinition& definition, const SaveBounds& bounds) {
    const QByteArray not_stored = "Test not saved: the server could not store it.";
    return in_one_transaction(store, not_stored, [&](ServerStore& store) -> QByteArray {
        // Looked up inside the transaction, so the checks below and the write rest on the same
        // state of the store.
        const std::optional<StoredTest> existing = store.find_test(user_id, definition.code);
        const QByteArray code = definition.code;
        if (create && existing)
            return "Test not saved: the code " + code + " is already in use.";
        if (!create && !existing)
            return "Test not saved: there is no test with the code " + code + ".";
        // `existing` can be read here because an edit without a test has returned above.
        if (!create && existing->kind != kind)
            return "Test not saved: the test with the code " + code + " is of another kind.";
        if (list_bytes_with(store, user_id, definition, existing ? existing->id : 0) > bounds.max_list_bytes)
            return "Test not saved: the list of tests would grow too long.";
        // Only the growth counts: a definition of 500 bytes replaced by one of 450 adds -50, while
        // a create adds its whole size.
        const std::optional<bool> full =
            over_quota(store, user_id,
                       definition.stored().size() - (existing ? existing->definition.size() : 0), bounds);
        if (!full)
            return not_stored;
        if (*full)
            return "Test not saved: the storage of this account is full.";
        const bool stored = create ? store.create_test(user_id, kind, definition, bounds.today)
                                   : store.update_test(existing->id, definition, bounds.today);
        return stored ? QByteArray() : not_stored;
    });
}

QByteArray delete_stored_test(ServerStore* store, qint64 user_id, const QByteArray& code) {
    const QByteArray not_deleted = "Test not deleted: the server could not delete it.";
    return in_one_transaction(store, not_deleted, [&](ServerStore& store) -> QByteArray {
        // The delete below goes by id alone; this lookup is what ties the test to the user.
        const std::optional<StoredTest> test = store.find_test(user_id, code);
        if (!test)
            return "Test not deleted: there is no test with the code " + code + ".";
        return store.delete_test(test->id) ? QByteArray() : not_deleted;
    });
}

QByteArray save_test_rows(ServerStore* store, qint64 user_id, bool people, const QByteArray& code,
                          const PayloadRows& rows, const SaveBounds& bounds) {
    const QByteArray what = people ? "People not saved: " : "Answer keys not saved: ";
    const QByteArray not_stored = what + "the server could not store them.";
    return in_one_transaction(store, not_stored, [&](ServerStore& store) -> QByteArray {
        const std::optional<StoredTest> test = store.find_test(user_id, code);
        if (!test)
            return what + "there is no test with the code " + code + ".";
        // When the size of the old rows cannot be told, `full` stays empty as well, and the save
        // ends as not stored. Otherwise 2600 bytes replacing 2000 count as 600 more.
        const std::optional<qint64> replaced = store.row_bytes(test->id, people);
        const std::optional<bool> full =
            replaced ? over_quota(store, user_id, payload_bytes(rows) - *replaced, bounds) : std::nullopt;
        if (!full)
            return not_stored;
        if (*full)
            return what + "the storage of this account is full.";
        const bool stored = people ? store.set_people(test->id, rows) : store.set_answer_keys(test->id, rows);
        return stored ? QByteArray() : not_stored;
    });
}
