/*
 * Keeps users, their tests with answer keys and people, and the login history in one SQLite
 * database, over a Qt connection of the store's own. open() has to succeed first: it settles the
 * path, the file's rights and the tables before other methods run their SQL. Answer keys and
 * people go through the same two row methods, told apart by table name and cell count. Deleting a
 * user or a test removes what hangs on it by foreign keys alone, so the schema step refuses a
 * connection where those are off. Reported failures leave their text in error_ and come back as
 * false, Failed or an empty optional.
 */
#include "server_store.h"

#include "backup_copy.h"
#include "database_entries.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include <sys/stat.h>

namespace {

// Qt keeps connections by name for the whole process, so two stores under one name would replace
// each other's connection. The counter gives each store its own number; only uniqueness matters,
// so relaxed ordering is enough.
QAtomicInt connection_counter;
// Written to and parsed from the "changed" column alike. With another format here, dates already
// in a file would read back as invalid.
const char kDateFormat[] = "yyyy-MM-dd";

// Column names of the row tables, after test_id and position.
const char* const kAnswerKeyColumns[] = {"code", "grp", "answers"};
// Cell i of a row is stored in column i of this list, so the order here is the order of the cells
// in PayloadRows, and the list must hold kPersonCells names since the loops index it up to that
// count.
const char* const kPersonColumns[] = {"name", "surname", "id_text", "code", "grp", "day", "mail"};

// The name is compared as text, through QByteArray; comparing the two char pointers would compare
// addresses. A name other than "answer_keys" gets the columns of people.
const char* const* columns_of(const char* table) {
    return QByteArray(table) == "answer_keys" ? kAnswerKeyColumns : kPersonColumns;
}

// The sum of the lengths of a row table's cells, for the expression of a SELECT.
QString cell_bytes(const char* table, const QString& alias) {
    const char* const* columns = columns_of(table);
    const int cells = QByteArray(table) == "answer_keys" ? kAnswerKeyCells : kPersonCells;
    QStringList lengths;
    for (int i = 0; i < cells; ++i)
        lengths << QStringLiteral("LENGTH(%1.%2)").arg(alias, QString::fromLatin1(columns[i]));
    // For "answer_keys" under the alias "a" this gives COALESCE(SUM(LENGTH(a.code) + LENGTH(a.grp)
    // + LENGTH(a.answers)), 0). SUM over no rows is NULL, which COALESCE turns into 0. LENGTH of a
    // BLOB counts bytes, not characters.
    return QStringLiteral("COALESCE(SUM(%1), 0)").arg(lengths.join(QLatin1String(" + ")));
}

// Below this much room, a database that cannot be opened is taken for one on a full disk: SQLite needs
// its write-ahead log and the log's index beside the file before it reads a page.
constexpr qint64 kRoomToOpen = 1 << 20;

// Gives a file of the database its owner's rights alone; nothing for a file that is not there.
void keep_owner_only(const QString& path) {
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// "/srv/data/x.db" gives "/srv/data", and "/x.db" gives "/" rather than an empty text. Applied
// again and again it ends at "/", which is what stops the recursion of make_private_folders().
QString folder_of(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Makes the folders of `folder` that are missing, one level at a time, each this account's alone: one
// that other accounts may write (made under a user-private group's umask) is refused at the start.
bool make_private_folders(const QString& folder) {
    // A folder that is already there ends the recursion and keeps the rights it has; only those
    // made below get 0700.
    if (QFileInfo(folder).isDir())
        return true;
    if (folder == QLatin1String("/") || !make_private_folders(folder_of(folder)))
        return false;
    // mkdir also fails when another process made the folder since the check above. A folder that
    // is there by now counts as success.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || QFileInfo(folder).isDir();
}

// A NULL cell becomes an empty array, so callers need no case of their own for it.
QByteArray blob(const QVariant& value) {
    return value.toByteArray();
}

} // namespace

// Only the name is settled here; the connection is registered under it in open_file().
ServerStore::ServerStore()
    : connection_name_(
          QStringLiteral("scorvo_server_store_%1").arg(connection_counter.fetchAndAddRelaxed(1))) {}

ServerStore::~ServerStore() {
    close();
}

// The order matters: Qt wants no QSqlDatabase handle left on a connection when it is removed, so
// db_ is emptied before removeDatabase(). A second call does no harm, which open_file() relies on
// when it closes the store on a failure and the destructor closes it again.
void ServerStore::close() {
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_name_);
}

// Returns false so that a caller can record the reason and leave in one statement. Only the last
// failure is kept.
bool ServerStore::fail(const QString& what, const QString& why) {
    error_ = what + QStringLiteral(": ") + why;
    return false;
}

// SQLite's "database disk image is malformed" and "file is not a database" name the file as damaged.
bool ServerStore::fail(const QString& what, const QSqlError& why) {
    // The damage is recognised only when the QSqlError itself is passed; callers that pass its
    // text reach the other overload. A damaged file reads like "the database /srv/x.db is damaged
    // (cannot check the database): database disk image is malformed".
    const QString code = why.nativeErrorCode();
    if (code == QLatin1String("11") || code == QLatin1String("26"))
        return fail(QStringLiteral("the database %1 is damaged (%2)").arg(path_, what), why.text());
    return fail(what, why.text());
}

// The counterpart of fail() for methods that answer with a Result.
ServerStore::Result ServerStore::failed(const QString& what, const QString& why) {
    fail(what, why);
    return Result::Failed;
}

bool ServerStore::open(const QString& path) {
    if (open_file(path))
        return true;
    // SQLite says "disk I/O error" where it found no room for the files it keeps beside the database.
    if (path != QLatin1String(":memory:")) {
        // The free room is asked for only after a failure, and for the folder, since the file
        // itself may not exist. The first reason is kept in brackets inside the new message; if
        // the disk cannot be examined, it stands alone.
        const QStorageInfo disk(QFileInfo(path).absolutePath());
        if (disk.isValid() && disk.bytesAvailable() < kRoomToOpen)
            error_ = QStringLiteral("the disk that holds %1 is full (%2 bytes free): the database cannot be "
                                    "opened; make room on it (%3)")
                         .arg(path)
                         .arg(disk.bytesAvailable())
                         .arg(error_);
    }
    return false;
}

// The steps depend on their order: path, folders, a look at the entries, rights, connection,
// tables, rights of a new file, write-ahead log, second look at the entries. For ":memory:" the
// steps that touch files are skipped.
bool ServerStore::open_file(const QString& given) {
    QString error;
    const QString path = resolved_database_path(given, &error);
    if (path.isEmpty()) {
        // No usable path came back, so the given one is kept in path_ and the resolver's own
        // reason becomes the error.
        path_ = given;
        error_ = error;
        return false;
    }
    path_ = path;
    const bool in_memory = path == QLatin1String(":memory:");
    if (!in_memory && !make_private_folders(folder_of(path)))
        return fail(QStringLiteral("cannot create the folder"), folder_of(path));
    // The file holds the password hashes: only its owner reads it, nor the files SQLite makes beside it,
    // which take its mode as they are made, nor a log and an index left readable by an older server,
    // made so before SQLite reads them.
    if (!in_memory) {
        // Comes before the rights are changed, so that an entry found odd ends the opening with
        // its permissions untouched.
        if (!own_entries(path))
            return false;
        // The empty suffix stands for the database file itself, the others for its write-ahead log
        // and the log's index.
        for (const char* suffix : {"", "-wal", "-shm"})
            keep_owner_only(path + QLatin1String(suffix));
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_name_);
    db_.setDatabaseName(path);
    // Options count only when set before open(). With this one a statement that meets another
    // connection's lock waits up to 5000 ms before it fails; begin() depends on that wait.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open())
        return fail(QStringLiteral("cannot open ") + path, db_.lastError());
    if (!create_schema())
        return false;
    // A new file is made 0644 by SQLite: owner-only before the write-ahead log and its index are made,
    // which take its mode.
    if (!in_memory)
        keep_owner_only(path);
    // Readers and the one writer do not wait for each other: a backup, a report or an administrator's
    // session holding the file leaves the logins readable.
    QSqlQuery(db_).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    // Looked at again as SQLite holds them: made by another account between the first look and the open,
    // they are not the database's.
    if (!in_memory && !own_entries(path)) {
        // The connection is open by now, so it is given up before returning. close() leaves error_
        // alone, and the reason set by own_entries() survives.
        close();
        return false;
    }
    return true;
}

// An empty answer means nothing odd was found; otherwise the answer is itself the message and goes
// into error_ unchanged.
bool ServerStore::own_entries(const QString& path) {
    const QString odd = odd_database_entry(path, kDatabaseEntrySuffixes);
    if (odd.isEmpty())
        return true;
    error_ = odd;
    return false;
}

// Copies through SQLite rather than copying the file, so the copy is one consistent state that
// includes what is still in the write-ahead log. VACUUM cannot run inside a transaction, so none
// may be open on this connection.
bool ServerStore::back_up(const QString& copy) {
    const QString what = QStringLiteral("cannot back the database up into %1").arg(copy);
    // Made here, owner-only and empty, before SQLite fills it: a file SQLite made would take the umask.
    BackupCopy made;
    if (!made.make(copy))
        return fail(what, made.error());
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    // VACUUM INTO takes an existing target only if it is empty. The path is bound as a value, so
    // quotes in it need no escaping.
    query.addBindValue(made.path());
    if (!query.exec())
        return fail(what, query.lastError());
    // The backup counts as made only when this step succeeds as well; a filled copy alone is not
    // enough.
    if (!made.place())
        return fail(what, made.error());
    return true;
}

// quick_check reads through the whole file but, unlike integrity_check, does not compare the
// indexes with their tables, which makes it faster.
bool ServerStore::check_integrity() {
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return fail(QStringLiteral("cannot check the database"), query.lastError());
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    // next() returns false both at the end and on a failing step, so the error has to be looked at
    // before the list is taken as complete.
    if (query.lastError().isValid())
        return fail(QStringLiteral("cannot check the database"), query.lastError());
    // A sound database answers with exactly one row, "ok". Anything else, an empty answer
    // included, is reported as damage, with the rows joined by "; ".
    if (found == QStringList{QStringLiteral("ok")})
        return true;
    return fail(QStringLiteral("the database %1 is damaged").arg(path_), found.join(QLatin1String("; ")));
}

// Runs at every opening. IF NOT EXISTS leaves a table that is there as it is, so a column added to
// these texts does not reach a database made before. The statements stand apart because the driver
// runs one per exec().
bool ServerStore::create_schema() {
    const char* const statements[] = {
        "PRAGMA foreign_keys = ON",
        "CREATE TABLE IF NOT EXISTS users ("
        " id INTEGER PRIMARY KEY,"
        " name BLOB NOT NULL UNIQUE,"
        " salt BLOB NOT NULL,"
        " hash BLOB NOT NULL,"
        " iterations INTEGER NOT NULL)",
        // AUTOINCREMENT keeps ids rising, so ordering by id is the order of creation.
        "CREATE TABLE IF NOT EXISTS tests ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
        " code BLOB NOT NULL,"
        " kind INTEGER NOT NULL,"
        " definition BLOB NOT NULL,"
        " changed TEXT NOT NULL,"
        " UNIQUE (user_id, code))",
        "CREATE TABLE IF NOT EXISTS answer_keys ("
        " test_id INTEGER NOT NULL REFERENCES tests(id) ON DELETE CASCADE,"
        " position INTEGER NOT NULL,"
        " code BLOB NOT NULL, grp BLOB NOT NULL, answers BLOB NOT NULL,"
        " PRIMARY KEY (test_id, position))",
        "CREATE TABLE IF NOT EXISTS people ("
        " test_id INTEGER NOT NULL REFERENCES tests(id) ON DELETE CASCADE,"
        " position INTEGER NOT NULL,"
        " name BLOB NOT NULL, surname BLOB NOT NULL, id_text BLOB NOT NULL, code BLOB NOT NULL,"
        " grp BLOB NOT NULL, day BLOB NOT NULL, mail BLOB NOT NULL,"
        " PRIMARY KEY (test_id, position))",
        // What the bounds of wrong passwords keep across a restart.
        "CREATE TABLE IF NOT EXISTS trusted_addresses ("
        " account BLOB NOT NULL,"
        " address TEXT NOT NULL,"
        " signed_in_ms INTEGER NOT NULL,"
        " failed_since_sign_in INTEGER NOT NULL,"
        " PRIMARY KEY (account, address))",
        "CREATE TABLE IF NOT EXISTS failed_addresses ("
        " address TEXT PRIMARY KEY,"
        " failed_ms INTEGER NOT NULL,"
        " in_a_row INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS failed_addresses_by_time ON failed_addresses (failed_ms)",
        "CREATE INDEX IF NOT EXISTS trusted_addresses_by_time ON trusted_addresses (signed_in_ms)",
    };
    QSqlQuery query(db_);
    for (const char* statement : statements)
        if (!query.exec(QString::fromLatin1(statement)))
            return fail(QStringLiteral("cannot prepare the database"), query.lastError());
    // SQLite ignores the switch silently when built without foreign keys, so it is read back. The
    // setting belongs to the connection, not to the file. Without it ON DELETE CASCADE does
    // nothing, and deleting a user would leave the tests behind.
    query.exec(QStringLiteral("PRAGMA foreign_keys"));
    if (!query.next() || query.value(0).toInt() != 1)
        return fail(QStringLiteral("cannot prepare the database"), QStringLiteral("foreign keys are off"));
    return true;
}

// Both readers add to the same result. If either fails nothing is handed back, so a caller never
// takes half of the history for all of it.
std::optional<ReadKeptLogins> ServerStore::read_kept_logins(qint64 now_ms, const FailedLoginLimits& limits) {
    ReadKeptLogins read;
    if (!read_trusted_addresses(now_ms, limits, read) || !read_failed_addresses(now_ms, limits, read))
        return std::nullopt;
    return read;
}

bool ServerStore::read_trusted_addresses(qint64 now_ms, const FailedLoginLimits& limits,
                                         ReadKeptLogins& read) {
    KeptRowChecks checks(now_ms, limits, read);
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT account, address, signed_in_ms, failed_since_sign_in FROM trusted_addresses")))
        return fail(QStringLiteral("cannot read the trusted addresses"), query.lastError());
    // The cells are passed on unconverted, so the checks judge what the file really holds.
    while (query.next())
        checks.trusted(query.value(0), query.value(1), query.value(2), query.value(3));
    if (query.lastError().isValid())
        return fail(QStringLiteral("cannot read the trusted addresses"), query.lastError());
    return true;
}

bool ServerStore::read_failed_addresses(qint64 now_ms, const FailedLoginLimits& limits,
                                        ReadKeptLogins& read) {
    KeptRowChecks checks(now_ms, limits, read);
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    // No more than the bound is read, the addresses that failed last: what a start reads and keeps does
    // not grow with the file.
    const int bound = std::max(0, limits.failed_addresses_kept);
    query.prepare(QStringLiteral("SELECT address, failed_ms, in_a_row FROM failed_addresses"
                                 " ORDER BY failed_ms DESC LIMIT ?"));
    // The bound is zero or more by now; SQLite takes a negative LIMIT for no limit at all.
    query.addBindValue(bound);
    if (!query.exec())
        return fail(QStringLiteral("cannot read the failed addresses"), query.lastError());
    read.kept.failed.reserve(bound);
    int rows = 0;
    qint64 last_ms = 0;
    while (query.next()) {
        // Counted whatever the checks make of the row, because LIMIT counts it too and the
        // comparison with the bound below needs the same count.
        ++rows;
        last_ms = query.value(1).toLongLong();
        checks.failed(query.value(0), query.value(1), query.value(2));
    }
    if (query.lastError().isValid())
        return fail(QStringLiteral("cannot read the failed addresses"), query.lastError());
    // Rows come newest first, so last_ms ends as the oldest time read. With a bound of 3 and times
    // 900, 700, 400 and 200, the mark becomes 400: older failures may be unread. With a bound of 5
    // all four are read and no mark is set. A bound of 0 reads nothing, and last_ms at 0 keeps the
    // mark unset.
    if (rows == bound && last_ms > 0)
        read.unread_before_ms = last_ms;
    return true;
}

// Uses the wall clock, since the stored times must still mean something after a restart, and drops
// the mark for unread rows.
std::optional<KeptLogins> ServerStore::kept_logins() {
    std::optional<ReadKeptLogins> read = read_kept_logins(QDateTime::currentMSecsSinceEpoch());
    if (!read)
        return std::nullopt;
    return read->kept;
}

// Writes the changes of the login history in one transaction: trusted, untrusted, failed,
// forgotten, then the removal by age. Each failure returns before commit(), so a partial set is
// never committed.
bool ServerStore::keep_logins(const KeptLogins& changes, qint64 trusted_since_ms, qint64 failed_since_ms) {
    StoreTransaction transaction(*this);
    if (!transaction.ok())
        return false;
    QSqlQuery query(db_);
    // Prepares a statement only when its text differs from the last one: a hundred trusted
    // addresses cost one prepare and a hundred runs. Values are bound by position, so each run
    // overwrites those of the run before.
    const auto run = [&](const QString& statement, const QVariantList& values) {
        if (query.lastQuery() != statement && !query.prepare(statement))
            return false;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        return query.exec();
    };
    // The pair of account and address is the primary key, so a pair already stored is replaced
    // instead of failing the insert.
    const QString trust = QStringLiteral("INSERT OR REPLACE INTO trusted_addresses"
                                         " (account, address, signed_in_ms, failed_since_sign_in)"
                                         " VALUES (?, ?, ?, ?)");
    for (const TrustedAddress& trusted : changes.trusted)
        if (!run(trust,
                 {trusted.account, trusted.address, trusted.signed_in_ms, trusted.failed_since_sign_in}))
            return fail(QStringLiteral("cannot keep a trusted address"), query.lastError().text());
    // Deleting a pair that is not stored affects no row and is no failure.
    const QString untrust = QStringLiteral("DELETE FROM trusted_addresses WHERE account = ? AND address = ?");
    for (const auto& [account, address] : changes.untrusted)
        if (!run(untrust, {account, address}))
            return fail(QStringLiteral("cannot forget a trusted address"), query.lastError().text());
    const QString failed = QStringLiteral(
        "INSERT OR REPLACE INTO failed_addresses (address, failed_ms, in_a_row) VALUES (?, ?, ?)");
    for (auto it = changes.failed.cbegin(); it != changes.failed.cend(); ++it)
        if (!run(failed, {it.key(), it->failed_ms, it->in_a_row}))
            return fail(QStringLiteral("cannot keep a failed address"), query.lastError().text());
    const QString forget = QStringLiteral("DELETE FROM failed_addresses WHERE address = ?");
    for (const QString& address : changes.forgotten)
        if (!run(forget, {address}))
            return fail(QStringLiteral("cannot forget a failed address"), query.lastError().text());
    // Runs last, so a row written above with too old a time goes as well. The limit itself is
    // kept: with 1000, a row of 999 is deleted and one of 1000 stays.
    if (!run(QStringLiteral("DELETE FROM trusted_addresses WHERE signed_in_ms < ?"), {trusted_since_ms}) ||
        !run(QStringLiteral("DELETE FROM failed_addresses WHERE failed_ms < ?"), {failed_since_ms}))
        return fail(QStringLiteral("cannot forget old addresses"), query.lastError().text());
    return transaction.commit();
}

// Every transaction here writes, so it takes the file's write lock as it begins, waiting its turn
// within the busy wait: one that began by reading could not write once another connection had committed
// since its read, and would fail at once ("database is locked") instead of waiting.
bool ServerStore::begin() {
    QSqlQuery query(db_);
    // Written out because db_.transaction() sends a plain BEGIN, which takes no lock until a later
    // statement needs one.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(QStringLiteral("cannot begin a transaction"), query.lastError().text());
    return true;
}

bool ServerStore::commit() {
    // The driver simply sends COMMIT, so this ends the transaction that begin() opened by hand.
    if (!db_.commit())
        return fail(QStringLiteral("cannot commit"), db_.lastError().text());
    return true;
}

// Leaves error_ alone, so the failure that led here can still be read afterwards.
void ServerStore::rollback() {
    db_.rollback();
}

ServerStore::Result ServerStore::add_user(const QByteArray& name, const PasswordHash& password) {
    // The lookup is there to tell Exists from Failed. If it fails itself, or another connection
    // adds the name in between, the insert still runs and the UNIQUE name column stops a
    // duplicate, reported as Failed.
    if (find_user(name))
        return Result::Exists;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("INSERT INTO users (name, salt, hash, iterations) VALUES (?, ?, ?, ?)"));
    query.addBindValue(name);
    query.addBindValue(password.salt);
    query.addBindValue(password.hash);
    query.addBindValue(password.iterations);
    if (!query.exec())
        return failed(QStringLiteral("cannot add the user"), query.lastError().text());
    return Result::Ok;
}

ServerStore::Result ServerStore::set_password(const QByteArray& name, const PasswordHash& password) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("UPDATE users SET salt = ?, hash = ?, iterations = ? WHERE name = ?"));
    query.addBindValue(password.salt);
    query.addBindValue(password.hash);
    query.addBindValue(password.iterations);
    query.addBindValue(name);
    if (!query.exec())
        return failed(QStringLiteral("cannot change the password"), query.lastError().text());
    // SQLite counts the rows that matched, even if the new values equal the old. Names are unique,
    // so the count is 1 or 0, and 0 means there is no such user.
    return query.numRowsAffected() == 1 ? Result::Ok : Result::Missing;
}

ServerStore::Result ServerStore::delete_user(const QByteArray& name) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("DELETE FROM users WHERE name = ?"));
    query.addBindValue(name);
    if (!query.exec())
        return failed(QStringLiteral("cannot delete the user"), query.lastError().text());
    // Tests, answer keys and people go with the user by cascade, but SQLite leaves cascaded rows
    // out of this count, so it is still 1 for a user with many tests.
    return query.numRowsAffected() == 1 ? Result::Ok : Result::Missing;
}

// Has three outcomes: the user; nothing with *failed false, when there is no such name; nothing
// with *failed true, when the database could not answer. A caller that passes no flag cannot tell
// the last two apart.
std::optional<StoredUser> ServerStore::find_user(const QByteArray& name, bool* failed) {
    if (failed)
        *failed = false;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT id, name, salt, hash, iterations FROM users WHERE name = ?"))) {
        if (failed)
            *failed = true;
        fail(QStringLiteral("cannot look the user up"), query.lastError().text());
        return std::nullopt;
    }
    query.addBindValue(name);
    if (!query.exec() || !query.next()) {
        // A step that fails leaves its error; a user that is not there leaves none.
        if (query.lastError().isValid()) {
            if (failed)
                *failed = true;
            fail(QStringLiteral("cannot look the user up"), query.lastError().text());
        }
        return std::nullopt;
    }
    StoredUser user;
    user.id = query.value(0).toLongLong();
    user.name = blob(query.value(1));
    user.password.salt = blob(query.value(2));
    user.password.hash = blob(query.value(3));
    user.password.iterations = query.value(4).toInt();
    return user;
}

QList<UserSummary> ServerStore::list_users() {
    QList<UserSummary> out;
    QSqlQuery query(db_);
    // The LEFT JOIN keeps users without tests. COUNT(tests.id) skips the NULL such a user gets and
    // gives 0, where COUNT(*) would give 1.
    if (!query.exec(QStringLiteral("SELECT users.name, COUNT(tests.id) FROM users"
                                   " LEFT JOIN tests ON tests.user_id = users.id"
                                   " GROUP BY users.id ORDER BY users.name")))
        return out;
    while (query.next())
        out << UserSummary{blob(query.value(0)), query.value(1).toInt()};
    return out;
}

QList<StoredTest> ServerStore::tests(qint64 user_id) {
    QList<StoredTest> out;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT id, code, kind, definition, changed FROM tests"
                                 " WHERE user_id = ? ORDER BY id"));
    query.addBindValue(user_id);
    if (!query.exec())
        return out;
    while (query.next()) {
        StoredTest test;
        test.id = query.value(0).toLongLong();
        test.code = blob(query.value(1));
        // Any number other than that of Survey is read as an exam.
        test.kind = query.value(2).toInt() == int(TestKind::Survey) ? TestKind::Survey : TestKind::Exam;
        test.definition = blob(query.value(3));
        test.changed = QDate::fromString(query.value(4).toString(), QLatin1String(kDateFormat));
        out << test;
    }
    return out;
}

// The code is looked up within one user: another user may have a test of the same code, and it is
// not found here. UNIQUE (user_id, code) allows at most one match.
std::optional<StoredTest> ServerStore::find_test(qint64 user_id, const QByteArray& code) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT id, code, kind, definition, changed FROM tests"
                                 " WHERE user_id = ? AND code = ?"));
    query.addBindValue(user_id);
    query.addBindValue(code);
    if (!query.exec() || !query.next())
        return std::nullopt;
    StoredTest test;
    test.id = query.value(0).toLongLong();
    test.code = blob(query.value(1));
    test.kind = query.value(2).toInt() == int(TestKind::Survey) ? TestKind::Survey : TestKind::Exam;
    test.definition = blob(query.value(3));
    test.changed = QDate::fromString(query.value(4).toString(), QLatin1String(kDateFormat));
    return test;
}

// A second test with the same code for the same user fails on the UNIQUE constraint. SQLite gives
// out the id.
bool ServerStore::create_test(qint64 user_id, TestKind kind, const CheckedDefinition& definition,
                              QDate today) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("INSERT INTO tests (user_id, code, kind, definition, changed)"
                                 " VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(user_id);
    query.addBindValue(definition.code);
    // The enum's number goes into the file, so renumbering TestKind would change the meaning of
    // stored tests.
    query.addBindValue(int(kind));
    query.addBindValue(definition.stored());
    query.addBindValue(today.toString(QLatin1String(kDateFormat)));
    if (!query.exec())
        return fail(QStringLiteral("cannot create the test"), query.lastError().text());
    return true;
}

// Only the definition and the date change; code and kind stay as created. An id that matches no
// test counts as a failure.
bool ServerStore::update_test(qint64 test_id, const CheckedDefinition& definition, QDate today) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("UPDATE tests SET definition = ?, changed = ? WHERE id = ?"));
    query.addBindValue(definition.stored());
    query.addBindValue(today.toString(QLatin1String(kDateFormat)));
    query.addBindValue(test_id);
    if (!query.exec() || query.numRowsAffected() != 1)
        return fail(QStringLiteral("cannot change the test"), query.lastError().text());
    return true;
}

// The answer keys and people of the test go with it by cascade. Here too an unknown id is a
// failure.
bool ServerStore::delete_test(qint64 test_id) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("DELETE FROM tests WHERE id = ?"));
    query.addBindValue(test_id);
    if (!query.exec() || query.numRowsAffected() != 1)
        return fail(QStringLiteral("cannot delete the test"), query.lastError().text());
    return true;
}

// Table and column names cannot be bound as values, so they are put into the text; the callers
// here pass literals. A test without rows gives an empty list, a failed query gives no list.
std::optional<PayloadRows> ServerStore::rows(const char* table, int cells, qint64 test_id) {
    const char* const* columns = columns_of(table);
    QStringList names;
    for (int i = 0; i < cells; ++i)
        names << QString::fromLatin1(columns[i]);
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE test_id = ? ORDER BY position")
                      .arg(names.join(QLatin1String(", ")), QString::fromLatin1(table)));
    query.addBindValue(test_id);
    if (!query.exec()) {
        fail(QStringLiteral("cannot read the rows"), query.lastError().text());
        return std::nullopt;
    }
    PayloadRows out;
    while (query.next()) {
        QList<QByteArray> row;
        for (int i = 0; i < cells; ++i)
            row << blob(query.value(i));
        out << row;
    }
    return out;
}

// Deletes the old rows, then inserts the new ones numbered from 0. It begins no transaction:
// outside one each statement commits by itself, so the caller needs one if the old rows are to
// survive a failed insert.
bool ServerStore::replace_rows(const char* table, int cells, qint64 test_id, const PayloadRows& rows) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE test_id = ?").arg(QString::fromLatin1(table)));
    query.addBindValue(test_id);
    if (!query.exec())
        return fail(QStringLiteral("cannot replace the rows"), query.lastError().text());
    const char* const* columns = columns_of(table);
    QStringList names{QStringLiteral("test_id"), QStringLiteral("position")};
    for (int i = 0; i < cells; ++i)
        names << QString::fromLatin1(columns[i]);
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // Prepared once and run for each row. For answer keys the text is INSERT INTO answer_keys
    // (test_id, position, code, grp, answers) VALUES (?, ?, ?, ?, ?).
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QString::fromLatin1(table), names.join(QLatin1String(", ")),
                           marks.join(QLatin1String(", "))));
    for (int position = 0; position < rows.size(); ++position) {
        // Values are bound in the order of the names above, starting afresh after each exec(). A
        // row must have exactly `cells` cells, or the number of values does not match the marks
        // and the insert fails.
        query.addBindValue(test_id);
        query.addBindValue(position);
        // An empty QByteArray binds as NULL; the cell must stay an empty text.
        for (const QByteArray& cell : rows[position])
            query.addBindValue(cell.isEmpty() ? QByteArray("") : cell);
        if (!query.exec())
            return fail(QStringLiteral("cannot store a row"), query.lastError().text());
    }
    return true;
}

// The table name and the cell count must belong together; these four methods are where they are
// paired.
std::optional<PayloadRows> ServerStore::answer_keys(qint64 test_id) {
    return rows("answer_keys", kAnswerKeyCells, test_id);
}

bool ServerStore::set_answer_keys(qint64 test_id, const PayloadRows& rows) {
    return replace_rows("answer_keys", kAnswerKeyCells, test_id, rows);
}

std::optional<PayloadRows> ServerStore::people(qint64 test_id) {
    return rows("people", kPersonCells, test_id);
}

bool ServerStore::set_people(qint64 test_id, const PayloadRows& rows) {
    return replace_rows("people", kPersonCells, test_id, rows);
}

// Expects a statement that gives one number, with the values in the order of its question marks. A
// sum always gives a row, even over nothing, so no row is treated as a failure.
std::optional<qint64> ServerStore::sum_bytes(const QString& statement, const QVariantList& values) {
    QSqlQuery query(db_);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        fail(QStringLiteral("cannot measure the stored texts"), query.lastError().text());
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

// Adds up what one user's texts take: definitions of 300 bytes, answer keys of 120 and people of
// 80 give 500. The row tables know only their test, hence the joins to find the user.
std::optional<qint64> ServerStore::stored_bytes(qint64 user_id) {
    const QString statement =
        QStringLiteral(
            "SELECT (SELECT COALESCE(SUM(LENGTH(definition)), 0) FROM tests WHERE user_id = ?)"
            " + (SELECT %1 FROM answer_keys a JOIN tests t ON a.test_id = t.id WHERE t.user_id = ?)"
            " + (SELECT %2 FROM people p JOIN tests t ON p.test_id = t.id WHERE t.user_id = ?)")
            .arg(cell_bytes("answer_keys", QStringLiteral("a")), cell_bytes("people", QStringLiteral("p")));
    // One value for each of the three question marks.
    return sum_bytes(statement, {user_id, user_id, user_id});
}

// The same measure for one row table of one test; a test without rows gives 0.
std::optional<qint64> ServerStore::row_bytes(qint64 test_id, bool people) {
    const char* table = people ? "people" : "answer_keys";
    return sum_bytes(QStringLiteral("SELECT %1 FROM %2 r WHERE r.test_id = ?")
                         .arg(cell_bytes(table, QStringLiteral("r")), QString::fromLatin1(table)),
                     {test_id});
}
