#pragma once
// An in-process test server over its own store, with accounts made quickly, and the definition
// lines that the client's forms send.

#include "check_times.h"
#include "password_hash.h"
#include "server_store.h"
#include "test_server.h"

#include <QDate>
#include <memory>

struct ServerFixture {
    ServerStore store;
    std::unique_ptr<TestServer> server;
    QDate today{2026, 3, 5};
    qsizetype max_list_bytes = qsizetype(8) << 20;
    int failed_login_delay_ms = 20;
    int login_timeout_ms = 60000;
    ServerOptions options; // the rest of the options, as the server's defaults have them
    // What each password check takes: the hashing alone unless the test says otherwise. Declared after
    // the server so that it goes first and lets its held checks go: the server waits for them.
    CheckTimes checks;

    bool start(const QString& database = QStringLiteral(":memory:")) {
        if (!store.open(database))
            return false;
        options.check_password = checks.check();
        options.failed_login_delay_ms = failed_login_delay_ms;
        options.login_timeout_ms = login_timeout_ms;
        options.today = [this] { return today; };
        options.max_list_bytes = max_list_bytes;
        server = std::make_unique<TestServer>(store, options);
        return server->listen(QHostAddress(QHostAddress::LocalHost), 0);
    }
    quint16 port() const { return server->port(); }
    bool add_user(const QByteArray& name, const QByteArray& password) {
        return store.add_user(name, hash_password(password, 16)) == ServerStore::Result::Ok;
    }
};

// The 19 fields of an exam as the exam form sends them.
inline QList<QByteArray> exam_fields(const QByteArray& code, const QByteArray& name = "Exam") {
    return {code,   "10",    "4",     "1",         "1",        "1",    "0",       name,   "1", "ID",
            "CODE", "GROUP", "Title", "Statement", "logo.png", "Name", "Surname", "Date", "0"};
}

// A survey of `questions` questions and `subjects` subjects as the survey form sends it.
inline QList<QByteArray> survey_fields(const QByteArray& code, int questions, int subjects) {
    QList<QByteArray> fields{code,
                             QByteArray::number(questions),
                             QByteArray::number(subjects),
                             "0",
                             "0",
                             "0",
                             "0",
                             "Survey",
                             "2",
                             "5",
                             "ID",
                             "CODE",
                             "GROUP",
                             "Title",
                             " ",
                             " ",
                             "Name",
                             "Surname",
                             "Date",
                             "1"};
    for (int q = 1; q <= questions; ++q)
        fields << "Question " + QByteArray::number(q);
    for (int s = 1; s <= subjects; ++s)
        fields << "Subject " + QByteArray::number(s);
    return fields;
}

inline QByteArray request(const QByteArray& key, const QByteArray& user, const QByteArray& argument) {
    return key + user + "---" + argument;
}

inline QByteArray joined(const QList<QByteArray>& fields) {
    return fields.join(";;;");
}
