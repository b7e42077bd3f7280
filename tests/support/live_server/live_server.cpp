/*
 * Runs a server inside the test's process and signs a client in to it. The store is separate from
 * the server object, so stopping or restarting the server closes links but keeps accounts and
 * tests, and the lookups read the store without going through a connection. On the client side
 * sign_in and next both take messages from the front of one signal spy, so whatever one call
 * passes over is gone for later calls.
 */
#include "live_server.h"

#include "app/server_protocol.h"
#include "password_hash.h"

#include <QTest>

namespace scorvo_test {

bool LiveServer::start(const QString& database) {
    return store_.open(database) && serve();
}

// The old server is destroyed before the new one listens. The store is not opened again, so even
// an in-memory database keeps its content.
bool LiveServer::restart() {
    server_.reset();
    return serve();
}

// The limits are copied, so changing those fields takes effect at the next start or restart. The
// date is read through the lambda at each call, so a test can change `today` while the server
// runs.
bool LiveServer::serve() {
    ServerOptions options;
    options.failed_login_delay_ms = failed_login_delay_ms;
    options.client_login_limit_ms = client_login_limit_ms;
    options.max_connections_per_address = max_connections_per_address;
    options.today = [this] { return today; };
    server_ = std::make_unique<TestServer>(store_, options);
    return server_->listen(QHostAddress(QHostAddress::LocalHost), 0);
}

bool LiveServer::add_user(const QByteArray& name, const QByteArray& password) {
    // Few hashing rounds: the tests make many accounts and the strength is not what they check.
    return store_.add_user(name, hash_password(password, 16)) == ServerStore::Result::Ok;
}

// An unknown user gives the same empty list as a user without tests.
QList<StoredTest> LiveServer::tests_of(const QByteArray& user) {
    const std::optional<StoredUser> found = store_.find_user(user);
    return found ? store_.tests(found->id) : QList<StoredTest>{};
}

namespace {

// A test is looked up by its code under one user's id, so the user has to be found first.
std::optional<StoredTest> find_test(ServerStore& store, const QByteArray& user, const QByteArray& code) {
    const std::optional<StoredUser> found = store.find_user(user);
    if (!found)
        return std::nullopt;
    return store.find_test(found->id, code);
}

} // namespace

std::optional<PayloadRows> LiveServer::answer_keys_of(const QByteArray& user, const QByteArray& code) {
    const std::optional<StoredTest> test = find_test(store_, user, code);
    return test ? store_.answer_keys(test->id) : std::nullopt;
}

std::optional<PayloadRows> LiveServer::people_of(const QByteArray& user, const QByteArray& code) {
    const std::optional<StoredTest> test = find_test(store_, user, code);
    return test ? store_.people(test->id) : std::nullopt;
}

bool SignedInClient::sign_in(quint16 port, const QString& user, const QString& password, int timeout_ms) {
    if (!connection.connectToServer(QStringLiteral("127.0.0.1"), port, user, password, kClientVersion))
        return false;
    bool accepted = false;
    // A refusal ends the wait early; either way the answer is in `accepted`.
    (void)QTest::qWaitFor(
        [&] {
            // Empties the queue on each check, since several messages may have come in between two
            // checks. Those behind USER_PATH stay queued for next().
            while (!messages.isEmpty()) {
                const QString command = messages.takeFirst().at(1).toString();
                if (command == QLatin1String("NOT_CONNECTED"))
                    return true;
                // The assignment is meant: it records the success and, being true, ends the wait.
                if (command == QLatin1String("USER_PATH"))
                    return accepted = true;
            }
            return false;
        },
        timeout_ms);
    return accepted;
}

// Messages already queued count as well. With A, B and C waiting, next("B") drops A, returns B's
// payload and leaves C; a following next("A") needs a new A.
QString SignedInClient::next(const QString& command, int timeout_ms) {
    QString payload;
    const bool found = QTest::qWaitFor(
        [&] {
            while (!messages.isEmpty()) {
                const QList<QVariant> args = messages.takeFirst();
                if (args.at(1).toString() == command) {
                    payload = args.at(2).toString();
                    return true;
                }
            }
            return false;
        },
        timeout_ms);
    // The text returned on a timeout names the key, so a failed comparison in a test shows which
    // message was awaited.
    return found ? payload : QStringLiteral("<no %1 message>").arg(command);
}

} // namespace scorvo_test
