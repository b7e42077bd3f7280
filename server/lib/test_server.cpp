#include "test_server.h"

#include "password_hash.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kAcceptRetryMs = 200;
// Connections the system may hold for the server before it accepts them: a crowd arriving at once
// is taken rather than left to retry.
constexpr int kListenBacklog = 1024;
// What the bounds of wrong passwords keep across a restart is written this often, all that changed in
// one transaction: a flood of guesses costs one write a second, not one per wrong password, and a crash
// loses no more than the last second of it.
constexpr int kKeepLoginsEveryMs = 1000;
// A save begun before the stop's time ran out ends within the store's busy wait; its answer is waited
// for this long.
constexpr int kBegunSaveMs = 10000;
// The connections closed at the stop are given this long to take their last answers.
constexpr int kClosingMs = 2000;
// How often a stop looks whether what it waits for is done.
constexpr int kStopLookMs = 20;

// Runs the events of this thread until `done` or the deadline. Not an event loop of its own: a stop
// asked for again (QCoreApplication::quit) does not cut the wait short.
template <typename Done> void run_events_until(Done done, const QDeadlineTimer& deadline) {
    QTimer look;
    look.start(kStopLookMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

TestServer::TestServer(ServerStore& store, ServerOptions options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)), gate_(login_limits(options_)) {
    restore_kept_logins();
    connect(&keep_logins_, &QTimer::timeout, this, &TestServer::keep_logins);
    keep_logins_.start(kKeepLoginsEveryMs);
    connect(&server_, &QTcpServer::newConnection, this, &TestServer::accept_connections);
    connect(&gate_, &LoginGate::checks_timed, this, &TestServer::password_checks_timed);
    // QTcpServer stops accepting for good after an error such as running out of file descriptors;
    // once other connections have closed, new clients must be taken again.
    connect(&server_, &QTcpServer::acceptError, this, [this] {
        qCWarning(lcServer) << "cannot accept a connection:" << server_.errorString();
        QTimer::singleShot(kAcceptRetryMs, this, [this] { server_.resumeAccepting(); });
    });
}

TestServer::~TestServer() {
    stop();
}

void TestServer::stop(int wait_ms) {
    if (stopping_)
        return;
    stopping_ = true;
    const QDeadlineTimer deadline(wait_ms);
    server_.close();
    for (ServerSession* session : sessions())
        session->stop_taking_lines();
    run_events_until([this] { return saves_unanswered_ == 0; }, deadline);
    if (writer_ && saves_unanswered_ > 0) {
        writer_->leave_waiting_saves();
        run_events_until([this] { return saves_unanswered_ == 0; }, QDeadlineTimer(kBegunSaveMs));
    }
    close_sessions();
    keep_logins_.stop();
    write_kept_logins(int(std::max<qint64>(0, deadline.remainingTime())));
    writer_.reset();
}

QList<ServerSession*> TestServer::sessions() const {
    return findChildren<ServerSession*>(Qt::FindDirectChildrenOnly);
}

// The sessions give their login places back to the gate, which goes before the children do.
void TestServer::close_sessions() {
    for (ServerSession* session : sessions())
        session->close_at_stop();
    run_events_until(
        [this] {
            const QList<ServerSession*> open = sessions();
            return std::all_of(open.cbegin(), open.cend(),
                               [](const ServerSession* session) { return session->link_closed(); });
        },
        QDeadlineTimer(kClosingMs));
    qDeleteAll(sessions());
}

// Each row is checked as it is read; what was found odd is logged and put right in the file with the
// first write. The failed addresses may be many: over a file, they are read on the writer's connection
// while the first logins are answered, and taken in as they come (what failed meanwhile stays).
void TestServer::restore_kept_logins() {
    const FailedLoginLimits limits = options_.wrong_passwords;
    const qint64 now = gate_.kept_clock_ms();
    if (store_.path() != QLatin1String(":memory:")) {
        writer_ = std::make_unique<StoreWriter>(store_.path(), [this, now, limits](ServerStore* store) {
            auto read = std::make_shared<ReadKeptLogins>();
            if (!store || !store->read_failed_addresses(now, limits, *read)) {
                qCWarning(lcServer) << (store ? store->error()
                                              : QStringLiteral("the failed addresses are not read"));
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, read, now] { take_kept(*read, now); }, Qt::QueuedConnection);
        });
    }
    ReadKeptLogins trusted;
    if (!store_.read_trusted_addresses(now, limits, trusted))
        qCWarning(lcServer) << store_.error();
    take_kept(trusted, now);
    if (writer_)
        return;
    ReadKeptLogins failed;
    if (!store_.read_failed_addresses(now, limits, failed))
        qCWarning(lcServer) << store_.error();
    take_kept(failed, now);
}

void TestServer::take_kept(const ReadKeptLogins& read, qint64 now) {
    const FailedLoginLimits& limits = options_.wrong_passwords;
    for (const QString& odd : std::as_const(read.odd_rows))
        qCWarning(lcServer).noquote() << "odd row in" << store_.path() << ":" << odd;
    gate_.restore_kept(read.kept);
    // The failed addresses past the bound that were left unread go with the first write, in one delete.
    const qint64 failed_since = std::max(now - limits.fresh_memory_ms, read.unread_before_ms);
    if (!read.repairs.empty() || read.unread_before_ms > 0)
        write(read.repairs, now - limits.trust_ms, failed_since);
}

void TestServer::write(const KeptLogins& changes, qint64 trusted_since_ms, qint64 failed_since_ms) {
    if (writer_)
        writer_->owe(changes, trusted_since_ms, failed_since_ms);
    else if (!store_.keep_logins(changes, trusted_since_ms, failed_since_ms))
        qCWarning(lcServer) << store_.error();
}

void TestServer::keep_logins() {
    const KeptLogins changes = gate_.take_kept_changes();
    // Written and trimmed on the clock the times were taken on.
    const qint64 now = gate_.kept_clock_ms();
    const FailedLoginLimits& limits = options_.wrong_passwords;
    if (!changes.empty())
        write(changes, now - limits.trust_ms, now - limits.fresh_memory_ms);
}

bool TestServer::write_kept_logins(int wait_ms) {
    keep_logins();
    return !writer_ || writer_->flush(wait_ms);
}

bool TestServer::listen(const QHostAddress& address, quint16 port) {
    server_.setMaxPendingConnections(128);
    server_.setListenBacklogSize(kListenBacklog);
    return server_.listen(address, port);
}

void TestServer::time_password_checks() {
    gate_.time_checks([verify = options_.check_password] { return verify("timing", unmatched_hash()); });
}

// A client turned away for load is told so, as a notice, rather than left to guess at a closed link.
void TestServer::turn_away(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("VALIDATION:" + kBusyNotice + QByteArray("\n\r", 2));
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

// Connections that have sent no login hold places that clients signing in need: the oldest of them
// makes room for a new one. A client sends its login as it connects, so the oldest is the likeliest
// to send nothing at all.
bool TestServer::make_room() {
    for (ServerSession* session : findChildren<ServerSession*>(Qt::FindDirectChildrenOnly)) {
        if (session->awaiting_login()) {
            session->turn_away();
            return true;
        }
    }
    return false;
}

// Over a file, the sessions' saves go to the writer, whose answers come back on this thread; a store in
// memory has one connection, which the sessions write on at once.
StoreSaves TestServer::saves() {
    if (!writer_)
        return {};
    return [this](std::function<QByteArray(ServerStore*)> save, QByteArray not_begun,
                  std::function<void(const QByteArray&)> done) {
        ++saves_unanswered_;
        const auto answer = [this, done = std::move(done)](const QByteArray& notice) {
            --saves_unanswered_;
            done(notice);
        };
        writer_->save(
            [this, save = std::move(save), answer](ServerStore* store) {
                const QByteArray notice = save(store);
                QMetaObject::invokeMethod(
                    this, [answer, notice] { answer(notice); }, Qt::QueuedConnection);
            },
            [answer, not_begun = std::move(not_begun)] { answer(not_begun); });
    };
}

int TestServer::session_count() const {
    return int(findChildren<ServerSession*>().size());
}

void TestServer::accept_connections() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const QString address = address_key(socket->peerAddress());
        int& from_address = connections_by_address_[address];
        if (from_address >= options_.max_connections_per_address ||
            (connections_ >= options_.max_connections && !make_room())) {
            if (from_address == 0)
                connections_by_address_.remove(address);
            turn_away(socket);
            continue;
        }
        ++connections_;
        ++from_address;
        auto* session = new ServerSession(socket, store_, gate_, options_, saves(), this);
        connect(session, &QObject::destroyed, this, [this, address] {
            --connections_;
            if (--connections_by_address_[address] <= 0)
                connections_by_address_.remove(address);
        });
    }
}
