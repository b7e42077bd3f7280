#pragma once
// Another program holding a database file exclusively for a while, from a thread and a connection of
// its own, so that the test may wait on something else meanwhile (the server's stop).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

class HeldFile {
public:
    // Holds `database` for `hold_ms` from now; held() tells once the hold has begun. The hold ends by
    // then, and the object's end waits for it.
    HeldFile(const QString& database, int hold_ms)
        : thread_([this, database, hold_ms] {
              const QString name = QStringLiteral("held_file_%1").arg(quintptr(this));
              {
                  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                  db.setDatabaseName(database);
                  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
                  if (db.open()) {
                      QSqlQuery query(db);
                      if (query.exec(QStringLiteral("BEGIN EXCLUSIVE")) &&
                          query.exec(QStringLiteral("SELECT COUNT(*) FROM users")) && query.next()) {
                          query.finish();
                          held_ = true;
                          std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
                          query.exec(QStringLiteral("ROLLBACK"));
                      }
                      query.finish();
                      db.close();
                  }
              }
              QSqlDatabase::removeDatabase(name);
          }) {}
    ~HeldFile() { thread_.join(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return held_; }

private:
    std::atomic<bool> held_{false};
    std::thread thread_;
};
