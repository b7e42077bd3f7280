// A server started over a file that remembers more failed addresses than it keeps (a flood of many
// addresses, a bound lowered since) answers as soon as over an empty one: it reads no more than its
// bound, and the rest goes from the file in one delete, beside the answers.

#include "failed_logins.h"
#include "login_presses.h"
#include "served_database.h"
#include "test_registry.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

constexpr int kFailedRows = 400000;

// Failed addresses, all within the last hour, written in one transaction.
bool add_failed_addresses(const QString& database, int count) {
    const QString name = QStringLiteral("many_rows");
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        if (db.open() && db.transaction()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral(
                "INSERT INTO failed_addresses (address, failed_ms, in_a_row) VALUES (?, ?, 1)"));
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            done = true;
            for (int i = 0; i < count && done; ++i) {
                query.bindValue(0,
                                QStringLiteral("10.%1.%2.%3").arg(i >> 16).arg((i >> 8) & 255).arg(i & 255));
                query.bindValue(1, now - i * 9); // an hour spread over them
                done = query.exec();
            }
            done = done && db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

qint64 failed_rows(const QString& database) {
    const QString name = QStringLiteral("many_rows_count");
    qint64 rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT COUNT(*) FROM failed_addresses")) && query.next())
            rows = query.value(0).toLongLong();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

struct StartTimes {
    qint64 listening_ms = -1; // from the start of the process until it said it listens
    qint64 sign_in_ms = -1;   // the slowest of sign-ins sent then and for the next three seconds
};

StartTimes start_times(const QString& database) {
    StartTimes times;
    ServerProcess server(server_program_path(), database);
    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!server.start(&error, {QStringLiteral("--max-queued-logins"), QStringLiteral("64")})) {
        qWarning("%s", qPrintable(error));
        return times;
    }
    times.listening_ms = clock.elapsed();
    qint64 slowest = 0;
    for (int i = 0; i < 4; ++i) {
        QElapsedTimer press_clock;
        press_clock.start();
        if (press(server.port(), QHostAddress(QStringLiteral("127.0.4.%1").arg(1 + i))) != "signed in")
            return times;
        slowest = std::max(slowest, press_clock.elapsed());
        QTest::qWait(1000);
    }
    times.sign_in_ms = slowest;
    return times;
}

} // namespace

class TestStartOverManyRows : public QObject {
    Q_OBJECT
private slots:
    // Over 400,000 failed addresses, twice the bound, against an empty file: the server listens and
    // signs teachers in as soon, give or take a second of a busy machine's; the file keeps the bound.
    void a_start_over_many_failed_addresses_answers_as_over_none() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString empty = folder.filePath(QStringLiteral("empty.sqlite"));
        const QString full = folder.filePath(QStringLiteral("full.sqlite"));
        QString error;
        QVERIFY2(make_database_with_ana(empty, &error), qPrintable(error));
        QVERIFY2(make_database_with_ana(full, &error), qPrintable(error));
        QVERIFY(add_failed_addresses(full, kFailedRows));
        const StartTimes over_none = start_times(empty);
        const StartTimes over_many = start_times(full);
        QVERIFY(over_none.sign_in_ms >= 0);
        QVERIFY(over_many.sign_in_ms >= 0);
        qInfo("over none: listening after %lld ms, sign-ins within %lld ms; over %d rows: %lld ms, %lld ms",
              over_none.listening_ms, over_none.sign_in_ms, kFailedRows, over_many.listening_ms,
              over_many.sign_in_ms);
        QVERIFY(over_many.listening_ms <= over_none.listening_ms + 1000);
        QVERIFY(over_many.sign_in_ms <= over_none.sign_in_ms + 1000);
        QVERIFY(QTest::qWaitFor(
            [&] { return failed_rows(full) <= FailedLoginLimits().failed_addresses_kept; }, 20000));
    }
};

SCORVO_TEST_CLASS(TestStartOverManyRows)
#include "test_start_over_many_rows.moc"
