#pragma once
// One client's connection to the test server: the login lines, then the requests of the signed-in
// user, answered from the store.

#include "message_framer.h"
#include "row_payload.h"
#include "server_store.h"

#include <QDate>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

struct ServerOptions {
    int failed_login_delay_ms = 1000; // before a refused login is answered
    int login_timeout_ms = 60000;     // a connection that has not signed in by then is closed
    FrameLimits limits;
    // The longest test list a user may have: the client drops a link whose line passes 16 MiB.
    qsizetype max_list_bytes = qsizetype(8) << 20;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};

class QTcpSocket;

class ServerSession : public QObject {
    Q_OBJECT
public:
    // Takes the socket over; the session deletes itself once the socket has disconnected.
    ServerSession(QTcpSocket* socket, ServerStore& store, const ServerOptions& options,
                  QObject* parent = nullptr);

    QByteArray user() const { return user_name_; }
    bool signed_in() const { return state_ == State::SignedIn; }

private:
    enum class State { AwaitPassword, AwaitVersion, AwaitUser, Checking, Refusing, SignedIn, Closed };

    void read_socket();
    bool process_frames();
    void handle_line(const QByteArray& line);
    void handle_login_line(const QByteArray& key, const QByteArray& value);
    void finish_login(bool accepted);
    void refuse_login();
    void handle_request(const QByteArray& key, const QByteArray& argument);

    void send_answer_keys(const QByteArray& code, bool people);
    void save_definition(TestKind kind, bool create, const QByteArray& payload);
    void delete_test(const QByteArray& code);
    qsizetype list_bytes_with(const CheckedDefinition& definition, qint64 replaced_test);
    void save_rows(bool people, const QByteArray& argument);

    void send(const QByteArray& key, const QByteArray& payload);
    void send_notice(const QByteArray& notice);
    void send_test_list();
    void drop(const QString& why);

    QTcpSocket* socket_;
    ServerStore& store_;
    ServerOptions options_;
    MessageFramer framer_;
    State state_ = State::AwaitPassword;
    QByteArray password_;
    QByteArray version_;
    QByteArray user_name_;
    qint64 user_id_ = 0;
    QTimer login_timer_;
    QFutureWatcher<bool> password_check_;
};
