#include "server_session.h"

#include "password_hash.h"
#include "test_definition.h"
#include "test_saves.h"

#include <QPointer>
#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#endif

Q_LOGGING_CATEGORY(lcServer, "scorvo.server", QtInfoMsg)

namespace {

const QByteArray kTerminator("\n\r", 2);
const QByteArray kUserSeparator("---");
constexpr qint64 kReadChunk = 256 * 1024;
// Before the login the socket holds no more than this of what the client sends.
constexpr qint64 kLoginReadChunk = 8 * 1024;
// A client that asks and asks but never reads its replies is cut off before they pile up.
constexpr qint64 kMaxPendingOutput = qint64(32) << 20;
// Why a save handed to the writer was not stored: the server stopped before the database was free.
const QByteArray kStoppingNotice("the server stopped before its database was free. Please, try again "
                                 "once the server is back.");

bool is_key(const QByteArray& key) {
    if (key.size() < 2 || !key.endsWith(':'))
        return false;
    for (qsizetype i = 0; i + 1 < key.size(); ++i) {
        const char c = key.at(i);
        if (!((c >= 'A' && c <= 'Z') || c == '_'))
            return false;
    }
    return true;
}

// Whether the client has closed its end or reset the link, seen from the socket without reading
// from it: what the client sends while its login is checked stays there.
bool client_has_gone(QTcpSocket& socket) {
    if (socket.state() != QAbstractSocket::ConnectedState)
        return true;
#ifdef Q_OS_UNIX
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return true;
    char byte = 0;
    const ssize_t peeked = ::recv(int(descriptor), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked == 0)
        return true;
    if (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        return true;
#endif
    return false;
}

} // namespace

LoginLimits login_limits(const ServerOptions& options) {
    LoginLimits limits;
    limits.pending_per_address = options.max_pending_logins_per_address;
    limits.check_threads = options.password_check_threads;
    limits.queued_checks = options.max_queued_password_checks;
    // The queue holds what the threads check in the answer time, no login waits past it, and no refusal
    // is held longer.
    const int answer_ms = server_login_answer_ms(options.client_login_limit_ms);
    limits.wait_ms = answer_ms;
    limits.answer_ms = answer_ms;
    limits.failure_delay_ms = options.failed_login_delay_ms;
    limits.max_failure_delay_ms = answer_ms;
    limits.wrong_passwords = options.wrong_passwords;
    return limits;
}

ServerSession::ServerSession(QTcpSocket* socket, ServerStore& store, LoginGate& gate,
                             const ServerOptions& options, StoreSaves saves, QObject* parent)
    : QObject(parent), socket_(socket), store_(store), saves_(std::move(saves)), gate_(gate),
      options_(options), peer_(socket->peerAddress()), framer_(options.login_limits) {
    socket_->setParent(this);
    socket_->setReadBufferSize(kLoginReadChunk);
    // Replies are small and awaited one by one; no reason to hold them back for coalescing.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::readyRead, this, &ServerSession::read_socket);
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        state_ = State::Closed;
        // A login waiting for its check gives its place back now, not when the session goes.
        release_login_place();
        deleteLater();
    });
    login_timer_.setSingleShot(true);
    connect(&login_timer_, &QTimer::timeout, this, [this] { drop(QStringLiteral("no login in time")); });
    login_timer_.start(options_.login_timeout_ms);
    // Bytes may have arrived before the session was made.
    QMetaObject::invokeMethod(this, &ServerSession::read_socket, Qt::QueuedConnection);
}

ServerSession::~ServerSession() {
    release_login_place();
}

void ServerSession::read_socket() {
    if (stopping_)
        return;
    for (;;) {
        if (!process_frames() || state_ == State::Closed || socket_->bytesAvailable() <= 0)
            return;
        // While the password is checked, what the client sends next stays in the socket, whose buffer
        // is bounded, instead of piling up here for a client that has not signed in; while a save is
        // stored, the requests behind it wait there too.
        if (state_ == State::Checking || state_ == State::Saving)
            return;
        const QByteArray bytes = socket_->read(kReadChunk);
        // A refused connection is only waiting for its answer; what it sends meanwhile is dropped.
        if (state_ == State::Refusing)
            continue;
        if (!framer_.append(bytes))
            return drop(framer_.error());
    }
}

bool ServerSession::process_frames() {
    ServerFrame frame;
    // While a login is being checked, what follows it waits in the framer.
    while (!stopping_ && (state_ == State::AwaitPassword || state_ == State::AwaitVersion ||
                          state_ == State::AwaitUser || state_ == State::SignedIn)) {
        const MessageFramer::Status status = framer_.next(frame);
        if (status == MessageFramer::Status::Broken) {
            drop(framer_.error());
            return false;
        }
        if (status == MessageFramer::Status::NeedMore)
            break;
        // The image block carries nothing the server keeps; it is read past.
        if (frame.kind == ServerFrame::Kind::Line)
            handle_line(frame.data);
    }
    return true;
}

void ServerSession::handle_line(const QByteArray& line) {
    // The client cuts a line at a NUL byte, so no such text is taken in; a signed-in client is told,
    // or it would take the silence for a save.
    if (line.contains('\0')) {
        if (state_ == State::SignedIn)
            send_notice("Not saved: the request holds a NUL character, which the server does not take.");
        return;
    }
    const qsizetype colon = line.indexOf(':');
    const QByteArray key = colon < 0 ? QByteArray() : line.left(colon + 1);
    if (!is_key(key)) {
        if (state_ != State::SignedIn)
            refuse_login(options_.failed_login_delay_ms);
        return;
    }
    const QByteArray rest = line.mid(colon + 1);
    if (state_ == State::SignedIn) {
        // Every request names the session's own user before "---"; anything else is ignored.
        const qsizetype split = rest.indexOf(kUserSeparator);
        if (split < 0 || rest.left(split) != user_name_)
            return;
        handle_request(key, rest.mid(split + kUserSeparator.size()));
        return;
    }
    handle_login_line(key, rest);
}

void ServerSession::handle_login_line(const QByteArray& key, const QByteArray& value) {
    switch (state_) {
    case State::AwaitPassword:
        if (key != "CAN:")
            return refuse_login(options_.failed_login_delay_ms);
        password_ = value;
        state_ = State::AwaitVersion;
        return;
    case State::AwaitVersion:
        if (key != "VER:")
            return refuse_login(options_.failed_login_delay_ms);
        version_ = value;
        state_ = State::AwaitUser;
        return;
    case State::AwaitUser:
        break;
    default:
        return;
    }
    if (key != "CON:")
        return refuse_login(options_.failed_login_delay_ms);
    // From here the gate bounds how long the login may take, whatever the queue of password checks.
    login_timer_.stop();
    since_user_line_.start();
    user_name_ = value;
    bool lookup_failed = false;
    const std::optional<StoredUser> user = store_.find_user(user_name_, &lookup_failed);
    if (lookup_failed)
        return refuse_unreadable();
    user_id_ = user ? user->id : 0;
    const PasswordHash stored = user ? user->password : unmatched_hash();
    const bool known = user.has_value();
    const QByteArray password = password_;
    password_.fill('\0');
    // The hash takes a noticeable time; it runs beside the event loop so that other clients are
    // served meanwhile.
    const auto check = [verify = options_.check_password, stored, known, password] {
        return verify(password, stored) && known;
    };
    // A client that sent its login and hung up at once is gone already: nobody waits for its answer.
    if (client_has_gone(*socket_))
        return drop(QStringLiteral("the client hung up before its login was answered"));
    std::variant<LoginAttempt, TooManyFailures> attempt = gate_.begin_login(user_name_, peer_);
    if (const auto* refused = std::get_if<TooManyFailures>(&attempt))
        return refuse_too_many(*refused);
    LoginHooks hooks;
    hooks.present = [this] { return client_present(); };
    hooks.busy = [this] {
        if (state_ == State::Checking)
            refuse_busy();
    };
    hooks.too_many = [this](const TooManyFailures& refusal) {
        if (state_ == State::Checking)
            refuse_too_many(refusal);
    };
    state_ = State::Checking;
    if (!gate_.submit(
            peer_, this, check, [this](bool accepted) { finish_login(accepted); }, std::move(hooks),
            std::get<LoginAttempt>(std::move(attempt))))
        return refuse_busy();
    holds_login_place_ = true;
}

void ServerSession::finish_login(bool accepted) {
    if (state_ != State::Checking)
        return;
    if (!accepted) {
        qCInfo(lcServer) << "login refused for" << user_name_ << "from" << address_key(peer_);
        // The hold runs from the user line, so that a check that waited its turn is not held as long again.
        return refuse_login(int(qMax<qint64>(0, gate_.refusal_hold_ms(peer_) - since_user_line_.elapsed())));
    }
    release_login_place();
    state_ = State::SignedIn;
    framer_.set_limits(options_.limits);
    socket_->setReadBufferSize(kReadChunk);
    qCInfo(lcServer) << "signed in:" << user_name_ << "from" << socket_->peerAddress().toString();
    send("VALIDATION:", {});
    send("USER_PATH:", "user/my_tests/" + user_name_);
    send_test_list();
    // Requests sent right behind the login lines wait in the framer.
    read_socket();
}

void ServerSession::refuse_login(int delay_ms) {
    if (state_ == State::Refusing || state_ == State::Closed)
        return;
    state_ = State::Refusing;
    password_.fill('\0');
    // The login keeps its place at the gate while it waits, so an address cannot try faster than
    // its places and its delay allow.
    QTimer::singleShot(delay_ms, this, [this] {
        if (state_ == State::Closed)
            return;
        refuse_at_once();
    });
}

void ServerSession::refuse_at_once() {
    password_.fill('\0');
    send("NOT_CONNECTED:", "User not identified");
    release_login_place();
    state_ = State::Closed;
    socket_->disconnectFromHost();
}

void ServerSession::refuse_busy() {
    password_.fill('\0');
    send_notice(kBusyNotice);
    release_login_place();
    state_ = State::Closed;
    socket_->disconnectFromHost();
}

// The account could not be looked up: the client is told so, not that its password was wrong.
void ServerSession::refuse_unreadable() {
    qCWarning(lcServer) << "login not judged for" << user_name_ << "from" << address_key(peer_) << ":"
                        << store_.error();
    password_.fill('\0');
    send_notice(kUnreadableDataNotice);
    release_login_place();
    state_ = State::Closed;
    socket_->disconnectFromHost();
}

void ServerSession::refuse_too_many(const TooManyFailures& refusal) {
    qCInfo(lcServer) << "login not checked for" << user_name_ << "from" << address_key(peer_)
                     << (refusal.for_account ? ": too many wrong passwords for the user"
                                             : ": too many wrong passwords from the address");
    password_.fill('\0');
    const WrongPasswordsNotice notice{refusal.for_account ? WrongPasswordsFrom::User
                                                          : WrongPasswordsFrom::Address,
                                      int((refusal.retry_in_ms + 999) / 1000)};
    send_notice(wrong_passwords_notice(notice));
    release_login_place();
    state_ = State::Closed;
    socket_->disconnectFromHost();
}

void ServerSession::release_login_place() {
    if (!holds_login_place_)
        return;
    holds_login_place_ = false;
    gate_.release(peer_, this);
}

// False, and the session closes, when the client has hung up.
bool ServerSession::client_present() {
    if (state_ == State::Closed)
        return false;
    if (!client_has_gone(*socket_))
        return true;
    QMetaObject::invokeMethod(
        this, [this] { drop(QStringLiteral("the client hung up before its login was answered")); },
        Qt::QueuedConnection);
    return false;
}

bool ServerSession::awaiting_login() const {
    return state_ == State::AwaitPassword || state_ == State::AwaitVersion || state_ == State::AwaitUser;
}

void ServerSession::turn_away() {
    if (state_ == State::Closed)
        return;
    login_timer_.stop();
    refuse_busy();
}

void ServerSession::stop_taking_lines() {
    stopping_ = true;
    login_timer_.stop();
}

void ServerSession::close_at_stop() {
    stopping_ = true;
    login_timer_.stop();
    password_.fill('\0');
    release_login_place();
    if (state_ == State::Closed && socket_->state() == QAbstractSocket::UnconnectedState)
        return;
    state_ = State::Closed;
    socket_->flush();
    socket_->disconnectFromHost();
}

bool ServerSession::link_closed() const {
    return socket_->state() == QAbstractSocket::UnconnectedState;
}

void ServerSession::handle_request(const QByteArray& key, const QByteArray& argument) {
    // The account may have been deleted since the login, and its row id given to a new account.
    bool lookup_failed = false;
    const std::optional<StoredUser> account = store_.find_user(user_name_, &lookup_failed);
    if (lookup_failed) {
        qCWarning(lcServer) << store_.error();
        return send_notice(kUnreadableDataNotice);
    }
    if (!account || account->id != user_id_)
        return drop(QStringLiteral("the account of %1 is gone").arg(QString::fromLatin1(user_name_)));
    if (key == "IAMHERE:")
        return;
    if (key == "ANS:")
        return send_answer_keys(argument, false);
    if (key == "NAM:")
        return send_answer_keys(argument, true);
    if (key == "DIN:")
        return delete_test(argument);
    if (key == "CIN:")
        return save_definition(TestKind::Exam, true, argument);
    if (key == "CEN:")
        return save_definition(TestKind::Exam, false, argument);
    if (key == "CUN:")
        return save_definition(TestKind::Survey, true, argument);
    if (key == "BEN:")
        return save_definition(TestKind::Survey, false, argument);
    if (key == "ANS_MOD:")
        return save_rows(false, argument);
    if (key == "NAM_MOD:")
        return save_rows(true, argument);
}

void ServerSession::send_answer_keys(const QByteArray& code, bool people) {
    const QByteArray key = people ? "USER_EX_NAM:" : "USER_EX_ANS:";
    const std::optional<StoredTest> test = store_.find_test(user_id_, code);
    if (!test)
        return send(key, "NULL");
    const std::optional<PayloadRows> rows = people ? store_.people(test->id) : store_.answer_keys(test->id);
    if (!rows) {
        // An empty reply would read as "none yet": the editor would open empty and its save would
        // wipe the stored rows.
        qCWarning(lcServer) << store_.error();
        send_notice(people ? "People not read: the server could not read them."
                           : "Answer keys not read: the server could not read them.");
        return send(key, "NULL");
    }
    send(key, join_rows(*rows));
}

SaveBounds ServerSession::save_bounds() const {
    return SaveBounds{options_.max_list_bytes, options_.max_user_bytes, options_.today()};
}

void ServerSession::save_definition(TestKind kind, bool create, const QByteArray& payload) {
    const CheckedDefinition definition = check_definition(kind, payload);
    if (!definition.ok) {
        send_notice(definition.notice);
        return send_test_list();
    }
    run_save(
        [user = user_id_, kind, create, definition, bounds = save_bounds()](ServerStore* store) {
            return save_test_definition(store, user, kind, create, definition, bounds);
        },
        "Test not saved: " + kStoppingNotice, true);
}

void ServerSession::delete_test(const QByteArray& code) {
    run_save([user = user_id_, code](ServerStore* store) { return delete_stored_test(store, user, code); },
             "Test not deleted: " + kStoppingNotice, true);
}

void ServerSession::save_rows(bool people, const QByteArray& argument) {
    const QByteArray what = people ? "People not saved: " : "Answer keys not saved: ";
    const qsizetype split = argument.indexOf(kUserSeparator);
    if (split < 0)
        return send_notice(what + "the test code is missing.");
    const QByteArray code = argument.left(split);
    const int cells = people ? kPersonCells : kAnswerKeyCells;
    const std::optional<PayloadRows> rows = split_rows(argument.mid(split + kUserSeparator.size()), cells);
    if (!rows)
        return send_notice(what + "every row needs " + QByteArray::number(cells) + " cells.");
    // An empty notice confirms the save, as after a test's definition.
    run_save([user = user_id_, people, code, rows = *rows, bounds = save_bounds()](
                 ServerStore* store) { return save_test_rows(store, user, people, code, rows, bounds); },
             what + kStoppingNotice, false);
}

void ServerSession::run_save(std::function<QByteArray(ServerStore*)> save, const QByteArray& not_begun,
                             bool then_list) {
    state_ = State::Saving;
    if (!saves_) {
        saving_at_once_ = true;
        saved(save(&store_), then_list);
        saving_at_once_ = false;
        return;
    }
    saves_(std::move(save), not_begun,
           [session = QPointer<ServerSession>(this), then_list](const QByteArray& notice) {
               if (session)
                   session->saved(notice, then_list);
           });
}

void ServerSession::saved(const QByteArray& notice, bool then_list) {
    if (state_ != State::Saving)
        return;
    state_ = State::SignedIn;
    send_notice(notice);
    if (then_list)
        send_test_list();
    // The requests that came behind the save wait in the framer and the socket; a save answered at once
    // is followed by the frames that were being read.
    if (!saving_at_once_ && state_ == State::SignedIn)
        read_socket();
}

void ServerSession::send(const QByteArray& key, const QByteArray& payload) {
    if (state_ == State::Closed)
        return;
    socket_->write(key + payload + kTerminator);
    if (socket_->bytesToWrite() > kMaxPendingOutput)
        drop(QStringLiteral("replies are not being read"));
}

void ServerSession::send_notice(const QByteArray& notice) {
    send("VALIDATION:", notice);
}

void ServerSession::send_test_list() {
    QList<QByteArray> tests;
    QList<QByteArray> dates;
    for (const StoredTest& test : store_.tests(user_id_)) {
        tests << test.definition;
        dates << test.changed.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    }
    send("USER_EXAMS:", tests.join(kUserSeparator));
    send("USER_EX_DATE:", dates.join(kUserSeparator));
}

void ServerSession::drop(const QString& why) {
    if (state_ == State::Closed)
        return;
    qCInfo(lcServer) << "connection dropped:" << why;
    state_ = State::Closed;
    socket_->abort();
    deleteLater();
}
