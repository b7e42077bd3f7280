// What a start of the server program reads of the trusted and failed addresses it kept is checked row by
// row: a time ahead of the clock is taken as now and written back so; a value no server writes drops its
// row, which is deleted and named in the log. A count read at its highest does not overflow.

#include "failed_logins.h"
#include "login_presses.h"
#include "served_database.h"
#include "test_registry.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

constexpr qint64 kYear = qint64(365) * 24 * 60 * 60 * 1000;

enum class Fate { Dropped, TakenAsNow };

// A connection of the test's own to the database file, closed with this object.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        db_.open();
    }
    ~RawDatabase() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    bool run(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(db_);
        if (!query.prepare(statement))
            return false;
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec();
    }
    // The time column of the row of that address; nothing when there is no such row.
    std::optional<QVariant> time_of(bool trusted, const QString& address) {
        QSqlQuery query(db_);
        query.prepare(trusted ? QStringLiteral("SELECT signed_in_ms FROM trusted_addresses WHERE address = ?")
                              : QStringLiteral("SELECT failed_ms FROM failed_addresses WHERE address = ?"));
        query.addBindValue(address);
        if (!query.exec() || !query.next())
            return std::nullopt;
        return query.value(0);
    }

private:
    QString name_ = QStringLiteral("kept_rows_%1").arg(quintptr(this));
    QSqlDatabase db_;
};

} // namespace

class TestKeptRows : public QObject {
    Q_OBJECT
private slots:
    void odd_rows_are_dropped_or_taken_as_now_data() {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QVariant>("time");
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<int>("fate");
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 lowest = std::numeric_limits<qint64>::min();
        const int highest = std::numeric_limits<int>::max();
        const auto row = [](const char* name, bool trusted, const QVariant& time, const QVariant& count,
                            Fate fate) { QTest::newRow(name) << trusted << time << count << int(fate); };
        row("trusted, a year ahead", true, now + kYear, 0, Fate::TakenAsNow);
        row("failed, a year ahead", false, now + kYear, 3, Fate::TakenAsNow);
        row("trusted, signed in at the lowest time", true, lowest, 0, Fate::Dropped);
        row("trusted, signed in before 1970", true, qint64(-1), 0, Fate::Dropped);
        row("trusted, the highest count of wrong passwords", true, now, highest, Fate::Dropped);
        row("trusted, a negative count", true, now, -5, Fate::Dropped);
        row("trusted, its trust spent", true, now, FailedLoginLimits().trust_failures, Fate::Dropped);
        row("trusted, a text for a time", true, QStringLiteral("soon"), 0, Fate::Dropped);
        row("failed at the lowest time", false, lowest, 1, Fate::Dropped);
        row("failed, the highest count in a row", false, now, highest, Fate::Dropped);
        row("failed, a negative count in a row", false, now, -1, Fate::Dropped);
        row("failed, a real far ahead", false, 1e300, 1, Fate::Dropped);
    }
    // Each row is written into the file before the server starts over it; the server names it, puts it
    // right in the file and serves as ever.
    void odd_rows_are_dropped_or_taken_as_now() {
        QFETCH(bool, trusted);
        QFETCH(QVariant, time);
        QFETCH(QVariant, count);
        QFETCH(int, fate);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString database = folder.filePath(QStringLiteral("rows.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(database, &error), qPrintable(error));
        const QString address = QStringLiteral("10.1.2.3");
        RawDatabase raw(database);
        QVERIFY(trusted
                    ? raw.run(QStringLiteral("INSERT INTO trusted_addresses (account, address, signed_in_ms,"
                                             " failed_since_sign_in) VALUES (?, ?, ?, ?)"),
                              {QByteArray("ana"), address, time, count})
                    : raw.run(QStringLiteral("INSERT INTO failed_addresses (address, failed_ms, in_a_row)"
                                             " VALUES (?, ?, ?)"),
                              {address, time, count}));
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        ServerProcess server(server_program_path(), database);
        QVERIFY2(server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")}),
                 qPrintable(error));
        const auto put_right = [&] {
            const std::optional<QVariant> kept = raw.time_of(trusted, address);
            if (Fate(fate) == Fate::Dropped)
                return !kept.has_value();
            return kept && kept->typeId() == QMetaType::LongLong && kept->toLongLong() >= before &&
                   kept->toLongLong() <= QDateTime::currentMSecsSinceEpoch();
        };
        QVERIFY2(QTest::qWaitFor(put_right, 10000),
                 qPrintable(raw.time_of(trusted, address).value_or(QStringLiteral("none")).toString()));
        QVERIFY2(server.output().contains(address.toLatin1()), server.output().constData());
        QCOMPARE(press(server.port(), QHostAddress(QStringLiteral("127.0.0.2"))), QByteArray("signed in"));
    }

    // A count of wrong passwords in a row taken back at its highest stays there with one more.
    void a_count_at_its_highest_does_not_overflow() {
        FailedLogins failures;
        const QString at = QStringLiteral("10.0.0.1");
        KeptLogins kept;
        kept.failed.insert(at, FailedAddress{1000, std::numeric_limits<int>::max()});
        failures.restore(kept, 2000);
        auto begun = failures.begin("ana", at, 3000);
        QVERIFY(std::holds_alternative<LoginAttempt>(begun));
        LoginAttempt attempt = std::get<LoginAttempt>(begun);
        QCOMPARE(int(failures.start(attempt, 3000, nullptr)), int(FailedLogins::Start::Now));
        failures.failed(attempt, 3000);
        QVERIFY2(failures.failures_in_a_row(at, 3000) > 0,
                 qPrintable(QString::number(failures.failures_in_a_row(at, 3000))));
    }
};

SCORVO_TEST_CLASS(TestKeptRows)
#include "test_kept_rows.moc"
