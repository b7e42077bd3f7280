#pragma once
// One client's connection to the test server: the login lines, then the requests of the signed-in
// user, answered from the store.

#include "link/login_answer_time.h"
#include "link/wrong_passwords_notice.h"
#include "login_gate.h"
#include "message_framer.h"
#include "password_hash.h"
#include "row_payload.h"
#include "server_store.h"
#include "test_saves.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

struct ServerOptions {
    // How long the program waits for the answer to its login. The server answers every login within
    // server_login_answer_ms of it from the login's user line: checked, refused or told it is busy.
    int client_login_limit_ms = kLoginAnswerLimitMs;
    // A refused login is answered no sooner than this after its user line came; doubled with each
    // failure of one address, up to server_login_answer_ms of the client's limit.
    int failed_login_delay_ms = 1000;
    // A connection that has not sent its user line by then is closed. A client sends its login lines
    // as soon as it connects; a connection that sends nothing only holds a place others need.
    int login_timeout_ms = 10000;
    FrameLimits limits;
    // Before the login a line holds a few KiB only, and no image block is taken: nothing is kept for a
    // client that has not shown who it is.
    FrameLimits login_limits{4096, 16384, 0};
    // Connections at once, and from one address; more are told the server is busy and closed as soon
    // as they arrive. A school's rooms often share one address.
    int max_connections = 1024;
    int max_connections_per_address = 256;
    // Logins of one address between their user line and their answer; more are told the server is busy.
    int max_pending_logins_per_address = 256;
    // Password checks waiting for a thread, all addresses together; more logins are told the server is
    // busy, as are those of an address that would fill more than half of them. 0: as many as the check
    // threads get through in the server's answer time at what the checks take of late; while the checks
    // are timed (TestServer::time_password_checks) logins wait for that time, and without a timing one
    // per thread until a crowd of logins has timed them. Either way, a login that could not be checked
    // within the answer time any more, as the checks slow down, is told the server is busy.
    int max_queued_password_checks = 0;
    int password_check_threads = 0; // 0: one per core
    // Wrong passwords a minute per account and address, per address and per account, whatever the
    // connections: a login past them is refused before its check and told when to try again.
    FailedLoginLimits wrong_passwords;
    // The longest test list a user may have: the client drops a link whose line passes 16 MiB.
    qsizetype max_list_bytes = qsizetype(8) << 20;
    // The texts a user may store: definitions, answer keys and people.
    qint64 max_user_bytes = qint64(64) << 20;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Whether a password gives its stored hash: run on the check threads for every login and for the
    // timing of the checks, so that what it takes is what a check takes.
    std::function<bool(const QByteArray& password, const PasswordHash& stored)> check_password =
        verify_password;
};

// The login limits of the options.
LoginLimits login_limits(const ServerOptions& options);

// The notice that tells a client its login was not checked because the server is busy. It is a
// "VALIDATION:" line, which a client shows as the server's notice.
inline const QByteArray kBusyNotice("Server busy: please, try again in a moment.");

// The notice that tells a client the server could not read its own data: the login, or the request,
// was not judged. Shown as the server's notice, it is never taken for a wrong password.
inline const QByteArray
    kUnreadableDataNotice("The server cannot read its data: please, tell its administrator.");

class QTcpSocket;

// Runs a save on the store's one writer and hands back the notice it returns (empty when stored) by
// calling `done` on the thread that asked, later; `not_begun` is handed back instead when the server
// stops before the save began. Without it a session saves on its own store at once.
using StoreSaves = std::function<void(std::function<QByteArray(ServerStore*)> save, QByteArray not_begun,
                                      std::function<void(const QByteArray& notice)> done)>;

class ServerSession : public QObject {
    Q_OBJECT
public:
    // Takes the socket over; the session deletes itself once the socket has disconnected.
    ServerSession(QTcpSocket* socket, ServerStore& store, LoginGate& gate, const ServerOptions& options,
                  StoreSaves saves = {}, QObject* parent = nullptr);
    ~ServerSession() override;

    QByteArray user() const { return user_name_; }
    bool signed_in() const { return state_ == State::SignedIn; }
    // Connected, and its login lines not all sent yet.
    bool awaiting_login() const;
    // Makes room for another client: the client is told the server is busy and the link is closed.
    void turn_away();
    // As the server stops: no request is taken from here on (a save under way is still answered).
    void stop_taking_lines();
    // Whether a save of this session waits for its answer.
    bool saving() const { return state_ == State::Saving; }
    // Closes the link once what was sent to the client is written; the session goes once it is closed.
    void close_at_stop();
    bool link_closed() const;

private:
    // Saving: a save is with the store's writer; the requests behind it wait for its answer.
    enum class State { AwaitPassword, AwaitVersion, AwaitUser, Checking, Refusing, SignedIn, Saving, Closed };

    void read_socket();
    bool process_frames();
    void handle_line(const QByteArray& line);
    void handle_login_line(const QByteArray& key, const QByteArray& value);
    void finish_login(bool accepted);
    void refuse_login(int delay_ms);
    void refuse_at_once();
    void refuse_busy();
    void refuse_unreadable();
    void refuse_too_many(const TooManyFailures& refusal);
    void release_login_place();
    bool client_present();
    void handle_request(const QByteArray& key, const QByteArray& argument);

    void send_answer_keys(const QByteArray& code, bool people);
    void save_definition(TestKind kind, bool create, const QByteArray& payload);
    void delete_test(const QByteArray& code);
    void save_rows(bool people, const QByteArray& argument);
    // Hands the save to the writer; the notice it returns is sent, then the test list when asked.
    // `not_begun` is the notice when the server stops before the save began.
    void run_save(std::function<QByteArray(ServerStore*)> save, const QByteArray& not_begun, bool then_list);
    void saved(const QByteArray& notice, bool then_list);
    SaveBounds save_bounds() const;

    void send(const QByteArray& key, const QByteArray& payload);
    void send_notice(const QByteArray& notice);
    void send_test_list();
    void drop(const QString& why);

    QTcpSocket* socket_;
    ServerStore& store_;
    StoreSaves saves_;
    bool saving_at_once_ = false; // a save without a writer is answered inside run_save
    bool stopping_ = false;       // the server stops: no request is taken any more
    LoginGate& gate_;
    ServerOptions options_;
    QHostAddress peer_;
    bool holds_login_place_ = false;
    MessageFramer framer_;
    State state_ = State::AwaitPassword;
    QByteArray password_;
    QByteArray version_;
    QByteArray user_name_;
    qint64 user_id_ = 0;
    QTimer login_timer_;
    QElapsedTimer since_user_line_; // the login's answer is timed from its user line
};
