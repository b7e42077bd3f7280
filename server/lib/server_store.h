#pragma once
// The server's SQLite storage: accounts, and each account's tests with their answer keys and
// people. Texts are stored as the bytes that arrived; every statement binds its values.

#include "failed_logins.h"
#include "kept_rows.h"
#include "password_hash.h"
#include "row_payload.h"
#include "test_definition.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>

struct StoredUser {
    qint64 id = 0;
    QByteArray name;
    PasswordHash password;
};

struct StoredTest {
    qint64 id = 0;
    QByteArray code;
    TestKind kind = TestKind::Exam;
    QByteArray definition; // the fields joined by ";;;"
    QDate changed;         // day of the creation or of the last edit
};

struct UserSummary {
    QByteArray name;
    int tests = 0;
};

class ServerStore {
public:
    enum class Result { Ok, Exists, Missing, Failed };

    ServerStore();
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens or creates the database file (":memory:" keeps it in memory) and its tables, at its resolved
    // path (path()), making the missing folders its account's alone; the file, its write-ahead log and
    // the log's index are made its owner's alone before SQLite reads them. A folder, a file or an entry
    // beside it that is not the server's own (database_entries.h) is refused, before SQLite opens it and
    // again once it holds them. A disk too full to open it on is named so in error().
    bool open(const QString& path);
    void close();
    QString path() const { return path_; }
    QString error() const { return error_; }
    // Writes a copy of the whole database, as it stands now, into the new file `copy`, which only its
    // owner may read or write whatever the umask (the file holds every password hash). A file already
    // there is never written over, nor a name SQLite would read as other than a file, nor a folder
    // another account could change (backup_copy.h): false, with the reason in error().
    bool back_up(const QString& copy);
    // Whether SQLite finds the file sound (its quick check): false, with what it found in error(), for a
    // damaged file.
    bool check_integrity();

    Result add_user(const QByteArray& name, const PasswordHash& password);
    Result set_password(const QByteArray& name, const PasswordHash& password);
    Result delete_user(const QByteArray& name); // with all the user's tests
    // Nothing when there is no such user, or when the lookup failed: then `failed` is set and error()
    // says why.
    std::optional<StoredUser> find_user(const QByteArray& name, bool* failed = nullptr);
    QList<UserSummary> list_users();

    // The user's tests in creation order.
    QList<StoredTest> tests(qint64 user_id);
    std::optional<StoredTest> find_test(qint64 user_id, const QByteArray& code);
    bool create_test(qint64 user_id, TestKind kind, const CheckedDefinition& definition, QDate today);
    bool update_test(qint64 test_id, const CheckedDefinition& definition, QDate today);
    bool delete_test(qint64 test_id); // with its answer keys and people

    std::optional<PayloadRows> answer_keys(qint64 test_id);
    bool set_answer_keys(qint64 test_id, const PayloadRows& rows);
    std::optional<PayloadRows> people(qint64 test_id);
    bool set_people(qint64 test_id, const PayloadRows& rows);

    // The bytes of the texts a user keeps: definitions, answer-key cells and people cells.
    std::optional<qint64> stored_bytes(qint64 user_id);
    // The bytes of one test's answer-key cells, or of its people cells.
    std::optional<qint64> row_bytes(qint64 test_id, bool people);

    // What the bounds of wrong passwords keep across a restart (times since the epoch), in tables of
    // their own: read at start, each row checked as it is read (read_kept_logins), at most
    // `limits.failed_addresses_kept` failed addresses, the newest; changed in one transaction at a time:
    // entries older than `trusted_since_ms` and `failed_since_ms` go with each change, in one delete each.
    std::optional<ReadKeptLogins> read_kept_logins(qint64 now_ms, const FailedLoginLimits& limits = {});
    // Each table alone, into `read`.
    bool read_trusted_addresses(qint64 now_ms, const FailedLoginLimits& limits, ReadKeptLogins& read);
    bool read_failed_addresses(qint64 now_ms, const FailedLoginLimits& limits, ReadKeptLogins& read);
    // The same, on the wall clock, without what was found odd.
    std::optional<KeptLogins> kept_logins();
    bool keep_logins(const KeptLogins& changes, qint64 trusted_since_ms, qint64 failed_since_ms);

    // Begins a transaction that writes: it waits for the file's write lock within the busy wait.
    bool begin();
    bool commit();
    void rollback();

private:
    bool open_file(const QString& path);
    bool own_entries(const QString& path);
    bool create_schema();
    std::optional<PayloadRows> rows(const char* table, int cells, qint64 test_id);
    bool replace_rows(const char* table, int cells, qint64 test_id, const PayloadRows& rows);
    std::optional<qint64> sum_bytes(const QString& statement, const QVariantList& values);
    bool fail(const QString& what, const QString& why);
    bool fail(const QString& what, const QSqlError& why);
    Result failed(const QString& what, const QString& why);

    QString connection_name_;
    QString path_;
    QSqlDatabase db_;
    QString error_;
};

// Commits when told to, rolls back otherwise: one per protocol message that changes data.
class StoreTransaction {
public:
    explicit StoreTransaction(ServerStore& store) : store_(store), open_(store.begin()) {}
    ~StoreTransaction() {
        if (open_)
            store_.rollback();
    }
    bool ok() const { return open_; }
    bool commit() {
        const bool done = open_ && store_.commit();
        if (!done && open_)
            store_.rollback();
        open_ = false;
        return done;
    }

private:
    ServerStore& store_;
    bool open_;
};
