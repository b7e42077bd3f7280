// server_flood --server PATH [--port PORT] [--crowd N] [--clients N] [--idle N] [--bulk N] [--raised-caps]
//              [--only NAME,...] [--queue N] [--guessers N] [--seconds N] [--pause MS]
//
// Starts PATH (scorvo-server) on 127.0.0.1:PORT (default 7730) over a database of its own in a
// temporary folder, with one account (the guessers flood adds another), and measures these floods,
// each on a fresh server:
//  - crowd: N correct logins at once (default 500), each from its own address, then all from
//    127.0.0.1: how many are served, told the server is busy, or told their password is wrong;
//  - logins: N connections from 127.0.0.1 (default 3000) send a wrong password at once and stay
//    open; then 127.0.0.2 signs in with the right one: the time it takes, and how the flood was
//    answered (refused after its check, told too many wrong passwords were tried, unchecked, told the
//    server is busy, or closed without a word);
//  - idle: N connections (default 2000) send the start of a login line and nothing more;
//  - bulk: N connections (default 2000) each send 1 MiB without a line end;
//  - restart: 100 correct logins from 100 addresses the moment the server listens, then 100 more on
//    the same server five seconds later;
//  - hang-ups: on a server that has run five seconds, 100 correct logins from 100 addresses mixed
//    with 0, 100 and 300 (--hang-ups N,...) that connect, send a login and close at once (each on a
//    fresh server); hang-ups-at-start: the same the moment the server listens;
//  - idle-crowd: 1,024 connections from 8 addresses send nothing; then 100 correct logins from 100
//    addresses.
//  - guessers (only when named in --only): N addresses (default 400), one connection each at a time,
//    send the account's name with a wrong password again and again for N seconds (default 180), each
//    MS after its last answer (default 250); counted per minute: refused after a check, told too many
//    wrong passwords were tried, told busy, no answer. Meanwhile, every 20 s, three sign-ins with the
//    right password are timed: the account's teacher from the address it signed in from before the
//    flood, another account from an address that has not failed, and the account from an address that
//    has not failed but that it does not trust.
// --only runs the named floods alone (crowd, logins, idle, bulk, restart, hang-ups,
// hang-ups-at-start, idle-crowd, guessers);
// --queue N starts the server with --max-queued-logins N, so that the machine's load does not size it.
// For each it reports the server's peak and final resident memory. With --raised-caps the server
// takes 5000 connections at once and from one address, so that only the login rules hold a flood.
// Needs a descriptor per connection: `ulimit -n` of at least twice N plus some (run.sh sees to it).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

const QByteArray kEnd("\n\r", 2);

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

void wait_ms(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool wait_for(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Resident memory of a process in KiB: "VmHWM" (peak) or "VmRSS" (now).
qint64 memory_kib(qint64 pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct Server {
    QString program;
    QString database;
    quint16 port = 7730;
    bool raised_caps = false;
    int queued_logins = 0; // --max-queued-logins of the server; 0 for its own sizing
    QProcess process;
    QByteArray log; // what the server said since its start

    bool start() {
        QStringList arguments{"--db", database, "--port", QString::number(port)};
        if (raised_caps)
            arguments << "--max-connections"
                      << "5000"
                      << "--max-connections-per-address"
                      << "5000";
        if (queued_logins > 0)
            arguments << "--max-queued-logins" << QString::number(queued_logins);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(program, arguments);
        if (!process.waitForStarted())
            return false;
        log.clear();
        return wait_for(
            [&] {
                log += process.readAllStandardError();
                return log.contains("listening");
            },
            20000);
    }
    // How many lines of the server's log since its start hold `text`.
    int log_lines_with(const QByteArray& text) {
        log += process.readAllStandardError();
        int count = 0;
        for (const QByteArray& line : log.split('\n'))
            count += line.contains(text);
        return count;
    }
    // The queue the server sized for itself, as its log says it.
    QByteArray queue_said() {
        log += process.readAllStandardError();
        for (const QByteArray& line : log.split('\n'))
            if (line.contains("logins wait for their password check"))
                return line.mid(line.indexOf("up to")).trimmed();
        return "queue not sized yet";
    }
    void stop() {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(5000);
    }
    QString memory() const {
        return QStringLiteral("peak %1 MiB, now %2 MiB")
            .arg(memory_kib(process.processId(), "VmHWM:") / 1024.0, 0, 'f', 1)
            .arg(memory_kib(process.processId(), "VmRSS:") / 1024.0, 0, 'f', 1);
    }
};

struct Client {
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
    Client() {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, [this] { closed = true; });
    }
    void open(quint16 port, const QHostAddress& from) {
        socket.bind(from);
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    }
};

using Crowd = std::vector<std::unique_ptr<Client>>;

Crowd open_crowd(int count, quint16 port, const std::function<QHostAddress(int)>& from,
                 const QByteArray& first_bytes) {
    Crowd crowd;
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<Client>();
        Client* raw = client.get();
        if (!first_bytes.isEmpty())
            QObject::connect(&raw->socket, &QTcpSocket::connected,
                             [raw, first_bytes] { raw->socket.write(first_bytes); });
        raw->open(port, from(i));
        crowd.push_back(std::move(client));
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    return crowd;
}

int flood_logins(Server& server, int clients) {
    if (!server.start())
        return 1;
    const QByteArray wrong = "CAN:guess" + kEnd + "VER:1.5" + kEnd + "CON:ana" + kEnd;
    QElapsedTimer clock;
    clock.start();
    Crowd crowd = open_crowd(
        clients, server.port, [](int) { return QHostAddress(QStringLiteral("127.0.0.1")); }, wrong);
    wait_ms(1000);
    const qint64 flood_open_ms = clock.elapsed();

    // The sign-in runs on a thread of its own, so that the flood's sockets in this process do not
    // delay it: what is measured is the server.
    qint64 sign_in_ms = -1;
    std::unique_ptr<QThread> member(QThread::create([&] {
        QTcpSocket socket;
        socket.bind(QHostAddress(QStringLiteral("127.0.0.2")));
        QElapsedTimer clock;
        clock.start();
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.port);
        if (!socket.waitForConnected(60000))
            return;
        socket.write("CAN:s3cret" + kEnd + "VER:1.5" + kEnd + "CON:ana" + kEnd);
        QByteArray received;
        while (!received.contains("USER_EX_DATE:") && clock.elapsed() < 60000 &&
               socket.waitForReadyRead(60000))
            received += socket.readAll();
        if (received.contains("USER_EX_DATE:"))
            sign_in_ms = clock.elapsed();
    }));
    member->start();
    wait_for([&] { return member->isFinished(); }, 70000);
    member->wait();
    const bool signed_in = sign_in_ms >= 0;

    int refused = 0;
    int too_many = 0;
    int busy = 0;
    int closed_silently = 0;
    int waiting = 0;
    for (const auto& client : crowd) {
        if (client->received.contains("NOT_CONNECTED:"))
            ++refused;
        else if (client->received.contains("Too many wrong passwords"))
            ++too_many;
        else if (client->received.contains("Server busy"))
            ++busy;
        else if (client->closed)
            ++closed_silently;
        else
            ++waiting;
    }
    out() << "logins: " << clients << " wrong-password connections from 127.0.0.1 (opened in "
          << flood_open_ms << " ms); 127.0.0.2 " << (signed_in ? "signed in" : "did NOT sign in") << " in "
          << sign_in_ms << " ms; flood then: " << refused << " refused, " << too_many
          << " told too many wrong passwords, " << busy << " told busy, " << closed_silently
          << " closed without a word, " << waiting << " waiting; server memory " << server.memory()
          << Qt::endl;
    crowd.clear();
    server.stop();
    return signed_in ? 0 : 1;
}

// Correct logins at once: from `clients` addresses, or all from 127.0.0.1 (a school behind one
// router). Each connection is connected first, then every login goes out together; what each is told
// is counted once all have an answer or a minute has passed.
int flood_crowd(Server& server, int clients, bool one_address) {
    if (!server.start())
        return 1;
    const auto from = [one_address](int i) {
        return one_address ? QHostAddress(QStringLiteral("127.0.0.1"))
                           : QHostAddress(QStringLiteral("127.1.%1.%2").arg(i / 250).arg(i % 250 + 1));
    };
    Crowd crowd = open_crowd(clients, server.port, from, QByteArray());
    wait_for(
        [&] {
            for (const auto& client : crowd)
                if (!client->closed && client->socket.state() != QAbstractSocket::ConnectedState)
                    return false;
            return true;
        },
        30000);
    QElapsedTimer clock;
    clock.start();
    const QByteArray login = "CAN:s3cret" + kEnd + "VER:1.5" + kEnd + "CON:ana" + kEnd;
    for (const auto& client : crowd)
        if (!client->closed)
            client->socket.write(login);
    const auto answered = [](const Client& client) {
        return client.received.contains("USER_PATH:") || client.received.contains("NOT_CONNECTED:") ||
               client.received.contains("Server busy") || client.closed;
    };
    qint64 all_answered_ms = -1;
    if (wait_for(
            [&] {
                for (const auto& client : crowd)
                    if (!answered(*client))
                        return false;
                return true;
            },
            60000))
        all_answered_ms = clock.elapsed();
    int served = 0, busy = 0, wrong = 0, closed_silently = 0, waiting = 0;
    for (const auto& client : crowd) {
        if (client->received.contains("USER_PATH:"))
            ++served;
        else if (client->received.contains("Server busy"))
            ++busy;
        else if (client->received.contains("NOT_CONNECTED:"))
            ++wrong;
        else if (client->closed)
            ++closed_silently;
        else
            ++waiting;
    }
    out() << "crowd: " << clients << " correct logins at once from "
          << (one_address ? QStringLiteral("127.0.0.1") : QStringLiteral("%1 addresses").arg(clients)) << ": "
          << served << " served, " << busy << " told busy, " << wrong << " told wrong password, "
          << closed_silently << " closed without a word, " << waiting << " waiting; all answered in "
          << all_answered_ms << " ms; server memory " << server.memory() << Qt::endl;
    crowd.clear();
    server.stop();
    return wrong == 0 && closed_silently == 0 && waiting == 0 ? 0 : 1;
}

int flood_memory(Server& server, int clients, bool bulk) {
    if (!server.start())
        return 1;
    // Spread over 40 addresses, so that the limit per address alone does not hold the crowd.
    const auto from = [](int i) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + i % 40)); };
    const QByteArray first = bulk ? "CAN:" + QByteArray(1 << 20, 'x') : QByteArray("CAN:my-pass");
    Crowd crowd = open_crowd(clients, server.port, from, first);
    wait_ms(3000);
    int open = 0;
    for (const auto& client : crowd)
        open += !client->closed && client->socket.state() == QAbstractSocket::ConnectedState;
    out() << (bulk ? "bulk: " : "idle: ") << clients << " connections "
          << (bulk ? "sending 1 MiB without a line end" : "holding half a login line") << "; " << open
          << " still open after 3 s; server memory " << server.memory() << Qt::endl;
    crowd.clear();
    server.stop();
    return 0;
}

struct Tally {
    int served = 0, busy = 0, wrong = 0, closed_silently = 0, waiting = 0;
};

// Waits up to a minute for every client of the crowd to be answered, then counts the answers.
Tally tally(const Crowd& crowd, qint64* all_answered_ms = nullptr) {
    QElapsedTimer clock;
    clock.start();
    const auto answered = [](const Client& client) {
        return client.received.contains("USER_PATH:") || client.received.contains("NOT_CONNECTED:") ||
               client.received.contains("Server busy") || client.closed;
    };
    const bool all = wait_for(
        [&] {
            for (const auto& client : crowd)
                if (!answered(*client))
                    return false;
            return true;
        },
        60000);
    if (all_answered_ms)
        *all_answered_ms = all ? clock.elapsed() : -1;
    Tally tally;
    for (const auto& client : crowd) {
        if (client->received.contains("USER_PATH:"))
            ++tally.served;
        else if (client->received.contains("Server busy"))
            ++tally.busy;
        else if (client->received.contains("NOT_CONNECTED:"))
            ++tally.wrong;
        else if (client->closed)
            ++tally.closed_silently;
        else
            ++tally.waiting;
    }
    return tally;
}

QString described(const Tally& tally) {
    return QStringLiteral(
               "%1 served, %2 told busy, %3 told wrong password, %4 closed without a word, %5 waiting")
        .arg(tally.served)
        .arg(tally.busy)
        .arg(tally.wrong)
        .arg(tally.closed_silently)
        .arg(tally.waiting);
}

const QByteArray kRightLogin = "CAN:s3cret" + kEnd + "VER:1.5" + kEnd + "CON:ana" + kEnd;

QHostAddress crowd_address(int i, int block) {
    return QHostAddress(QStringLiteral("127.%1.%2.%3").arg(block).arg(i / 250).arg(i % 250 + 1));
}

// 100 correct logins the moment the server listens, then 100 more five seconds later.
int flood_restart(Server& server) {
    if (!server.start())
        return 1;
    int failures = 0;
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            wait_ms(5000);
        Crowd crowd = open_crowd(
            100, server.port, [round](int i) { return crowd_address(i, 2 + round); }, kRightLogin);
        qint64 ms = -1;
        const Tally answers = tally(crowd, &ms);
        out() << "restart: 100 correct logins "
              << (round == 0 ? "as the server starts" : "five seconds later") << ": " << described(answers)
              << "; all answered in " << ms << " ms" << Qt::endl;
        failures += answers.wrong + answers.closed_silently + answers.waiting > 0;
    }
    server.stop();
    return failures;
}

// On a server that has run five seconds (or the moment it listens, `at_start`), 100 correct logins
// mixed with `hang_ups` that connect, send a login and close at once, each from an address of its own.
int flood_hang_ups(Server& server, int hang_ups, bool at_start) {
    if (!server.start())
        return 1;
    if (!at_start)
        wait_ms(5000);
    Crowd honest;
    std::vector<std::unique_ptr<QTcpSocket>> gone;
    const int total = 100 + hang_ups;
    for (int i = 0, h = 0; i < total; ++i) {
        // Honest logins spread evenly among the hang-ups.
        if (honest.size() * total < std::size_t(i + 1) * 100) {
            auto client = std::make_unique<Client>();
            Client* raw = client.get();
            QObject::connect(&raw->socket, &QTcpSocket::connected, [raw] { raw->socket.write(kRightLogin); });
            raw->open(server.port, crowd_address(int(honest.size()), 4));
            honest.push_back(std::move(client));
        } else {
            auto socket = std::make_unique<QTcpSocket>();
            QTcpSocket* raw = socket.get();
            QObject::connect(raw, &QTcpSocket::connected, [raw] {
                raw->write(kRightLogin);
                raw->flush();
                raw->abort();
            });
            raw->bind(crowd_address(h++, 5));
            raw->connectToHost(QHostAddress(QHostAddress::LocalHost), server.port);
            gone.push_back(std::move(socket));
        }
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    qint64 ms = -1;
    const Tally answers = tally(honest, &ms);
    wait_ms(1000);
    const int passed_over = server.log_lines_with("hung up before its login");
    out() << "hang-ups" << (at_start ? " as the server starts" : "") << ": 100 correct logins among "
          << hang_ups << " that hang up at once: " << described(answers) << "; all answered in " << ms
          << " ms; " << passed_over << " hang-ups passed over unchecked; " << server.queue_said()
          << "; server memory " << server.memory() << Qt::endl;
    honest.clear();
    gone.clear();
    server.stop();
    return answers.wrong + answers.closed_silently + answers.waiting > 0;
}

// 1,024 connections from 8 addresses that send nothing, then 100 correct logins from 100 addresses.
int flood_idle_crowd(Server& server) {
    if (!server.start())
        return 1;
    Crowd idle = open_crowd(
        1024, server.port, [](int i) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(100 + i % 8)); },
        QByteArray());
    wait_ms(2000);
    Crowd crowd = open_crowd(
        100, server.port, [](int i) { return crowd_address(i, 6); }, kRightLogin);
    qint64 ms = -1;
    const Tally answers = tally(crowd, &ms);
    int idle_open = 0;
    for (const auto& client : idle)
        idle_open += !client->closed && client->socket.state() == QAbstractSocket::ConnectedState;
    out() << "idle-crowd: 1,024 silent connections, then 100 correct logins: " << described(answers)
          << "; all answered in " << ms << " ms; " << idle_open << " silent connections still open"
          << Qt::endl;
    wait_ms(11000);
    idle_open = 0;
    for (const auto& client : idle)
        idle_open += !client->closed && client->socket.state() == QAbstractSocket::ConnectedState;
    out() << "idle-crowd: " << idle_open << " silent connections open 11 s after the logins" << Qt::endl;
    crowd.clear();
    idle.clear();
    server.stop();
    return answers.wrong + answers.closed_silently + answers.waiting > 0;
}

// The guessers flood: `addresses` addresses (127.7.X.Y), one connection each at a time, send ana's
// name with a wrong password, again and again for `seconds`, each `pause_ms` after its last answer.
// Before the flood ana signs in once from 127.0.0.1, so that the account trusts that address; during
// it, every 20 s, three sign-ins with the right password are timed on a thread of their own: ana from
// 127.0.0.1 (trusted), pedro from 127.0.0.2 (an address and account that have not failed) and ana
// from 127.0.0.3 (an address that has not failed, that the account does not trust yet).
struct Guess {
    qint64 at_ms = 0; // since the flood began, when the answer came
    int kind = 0;     // index in kGuessKinds
};
const char* const kGuessKinds[] = {"wrong password", "too many", "busy", "no answer"};

class Guesser : public QObject {
public:
    Guesser(int index, quint16 port, int pause_ms, const QElapsedTimer& clock, qint64 end_ms,
            std::vector<Guess>& guesses)
        : from_(QStringLiteral("127.7.%1.%2").arg(index / 250).arg(index % 250 + 1)), port_(port),
          pause_ms_(pause_ms), clock_(clock), end_ms_(end_ms), guesses_(guesses) {}

    void guess() {
        if (clock_.elapsed() >= end_ms_)
            return;
        ++tries_;
        received_.clear();
        answered_ = false;
        socket_ = new QTcpSocket(this);
        QTcpSocket* socket = socket_;
        QObject::connect(socket, &QTcpSocket::connected, this, [this, socket] {
            socket->write("CAN:guess-" + QByteArray::number(tries_) + kEnd + "VER:1.5" + kEnd + "CON:ana" +
                          kEnd);
        });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            received_ += socket->readAll();
            if (received_.contains("NOT_CONNECTED:"))
                settle(socket, 0);
            else if (received_.contains("Too many wrong passwords"))
                settle(socket, 1);
            else if (received_.contains("Server busy"))
                settle(socket, 2);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] { settle(socket, 3); });
        QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { settle(socket, 3); });
        QTimer::singleShot(30000, socket, [this, socket] { settle(socket, 3); });
        socket->bind(from_);
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port_);
    }

private:
    void settle(QTcpSocket* socket, int kind) {
        if (socket != socket_ || answered_)
            return;
        answered_ = true;
        guesses_.push_back({clock_.elapsed(), kind});
        socket_ = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        QTimer::singleShot(pause_ms_, this, [this] { guess(); });
    }

    QHostAddress from_;
    quint16 port_;
    int pause_ms_;
    const QElapsedTimer& clock_;
    qint64 end_ms_;
    std::vector<Guess>& guesses_;
    QTcpSocket* socket_ = nullptr;
    QByteArray received_;
    bool answered_ = false;
    int tries_ = 0;
};

// A sign-in with the right password, with blocking calls on the caller's thread: the milliseconds to
// the answer and what it was ("signed in", "too many", "busy", "wrong password", "no answer").
QPair<qint64, QString> timed_sign_in(quint16 port, const QString& from, const QByteArray& user,
                                     const QByteArray& password) {
    QTcpSocket socket;
    socket.bind(QHostAddress(from));
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!socket.waitForConnected(20000))
        return {clock.elapsed(), QStringLiteral("no answer")};
    socket.write("CAN:" + password + kEnd + "VER:1.5" + kEnd + "CON:" + user + kEnd);
    QByteArray received;
    while (clock.elapsed() < 20000 && socket.waitForReadyRead(int(20000 - clock.elapsed()))) {
        received += socket.readAll();
        if (received.contains("USER_PATH:"))
            return {clock.elapsed(), QStringLiteral("signed in")};
        if (received.contains("Too many wrong passwords"))
            return {clock.elapsed(), QStringLiteral("too many")};
        if (received.contains("Server busy"))
            return {clock.elapsed(), QStringLiteral("busy")};
        if (received.contains("NOT_CONNECTED:"))
            return {clock.elapsed(), QStringLiteral("wrong password")};
    }
    return {clock.elapsed(), QStringLiteral("no answer")};
}

int flood_guessers(Server& server, int addresses, int seconds, int pause_ms) {
    QProcess add;
    add.start(server.program, {"--db", server.database, "add-user", "pedro"});
    add.write("pedro-pw\n");
    add.closeWriteChannel();
    if (!add.waitForFinished(30000) || add.exitCode() != 0)
        return 1;
    if (!server.start())
        return 1;
    const auto first = timed_sign_in(server.port, QStringLiteral("127.0.0.1"), "ana", "s3cret");
    out() << "guessers: ana signs in from 127.0.0.1 before the flood: " << first.second << " in "
          << first.first << " ms" << Qt::endl;
    std::vector<Guess> guesses;
    QElapsedTimer clock;
    clock.start();
    const qint64 end_ms = qint64(seconds) * 1000;
    std::vector<std::unique_ptr<Guesser>> crowd;
    for (int i = 0; i < addresses; ++i) {
        crowd.push_back(std::make_unique<Guesser>(i, server.port, pause_ms, clock, end_ms, guesses));
        crowd.back()->guess();
    }
    // The honest sign-ins, every 20 s from the flood's 10th second, while the flood runs here.
    struct Probe {
        qint64 at_s;
        QString who;
        QPair<qint64, QString> answer;
    };
    QList<Probe> probes;
    std::unique_ptr<QThread> honest(QThread::create([&] {
        QElapsedTimer since;
        since.start();
        for (qint64 at = 10000; at + 20000 <= end_ms; at += 20000) {
            while (clock.elapsed() < at)
                QThread::msleep(50);
            const qint64 at_s = clock.elapsed() / 1000;
            probes.append({at_s, "ana from 127.0.0.1 (trusted)",
                           timed_sign_in(server.port, QStringLiteral("127.0.0.1"), "ana", "s3cret")});
            probes.append({at_s, "pedro from 127.0.0.2",
                           timed_sign_in(server.port, QStringLiteral("127.0.0.2"), "pedro", "pedro-pw")});
            probes.append({at_s, "ana from 127.0.0.3 (not trusted)",
                           timed_sign_in(server.port, QStringLiteral("127.0.0.3"), "ana", "s3cret")});
        }
    }));
    honest->start();
    wait_for([&] { return clock.elapsed() >= end_ms + 31000 && honest->isFinished(); }, int(end_ms) + 120000);
    honest->wait();
    out() << "guessers: " << addresses << " addresses guess ana's password for " << seconds << " s, each "
          << pause_ms << " ms after its last answer; server memory " << server.memory() << Qt::endl;
    const int minutes = (seconds + 59) / 60 + 1;
    for (int m = 0; m < minutes; ++m) {
        int counts[4] = {0, 0, 0, 0};
        for (const Guess& guess : guesses)
            if (guess.at_ms / 60000 == m)
                ++counts[guess.kind];
        if (counts[0] + counts[1] + counts[2] + counts[3] == 0)
            continue;
        out() << "guessers: minute " << m + 1 << ":";
        for (int k = 0; k < 4; ++k)
            out() << ' ' << counts[k] << ' ' << kGuessKinds[k] << (k < 3 ? "," : "");
        out() << Qt::endl;
    }
    int failures = 0;
    for (const Probe& probe : probes) {
        out() << "guessers: at " << probe.at_s << " s, " << probe.who << ": " << probe.answer.second << " in "
              << probe.answer.first << " ms" << Qt::endl;
        failures += probe.answer.second != QLatin1String("signed in") || probe.answer.first > 20000;
    }
    crowd.clear();
    server.stop();
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    const QStringList args = app.arguments();
    const auto value = [&](const QString& name, const QString& fallback) {
        const int at = int(args.indexOf(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    QTemporaryDir folder;
    Server server;
    server.program = value("--server", QString());
    server.port = quint16(value("--port", "7730").toUInt());
    server.raised_caps = args.contains("--raised-caps");
    server.queued_logins = value("--queue", "0").toInt();
    server.database = folder.filePath("bench.sqlite");
    if (server.program.isEmpty()) {
        out() << "usage: server_flood --server PATH [--port PORT] [--crowd N] [--clients N] [--idle N] "
                 "[--bulk N] "
                 "[--raised-caps] [--only NAME,...] [--queue N] [--guessers N] [--seconds N] [--pause MS]"
              << Qt::endl;
        return 2;
    }
    QProcess add;
    add.start(server.program, {"--db", server.database, "add-user", "ana"});
    add.write("s3cret\n");
    add.closeWriteChannel();
    if (!add.waitForFinished(30000) || add.exitCode() != 0) {
        out() << "server_flood: cannot create the account" << Qt::endl;
        return 1;
    }
    out() << "server: "
          << (server.raised_caps ? "5000 connections at once and per address" : "default limits") << Qt::endl;
    const QStringList only = value("--only", QString()).split(',', Qt::SkipEmptyParts);
    const auto runs = [&only](const char* name) {
        return only.isEmpty() || only.contains(QLatin1String(name));
    };
    int failures = 0;
    if (runs("crowd")) {
        failures += flood_crowd(server, value("--crowd", "500").toInt(), false);
        failures += flood_crowd(server, value("--crowd", "500").toInt(), true);
    }
    if (runs("logins"))
        failures += flood_logins(server, value("--clients", "3000").toInt());
    if (runs("idle"))
        failures += flood_memory(server, value("--idle", "2000").toInt(), false);
    if (runs("bulk"))
        failures += flood_memory(server, value("--bulk", "2000").toInt(), true);
    if (runs("restart"))
        failures += flood_restart(server);
    for (const bool at_start : {false, true}) {
        if (!runs(at_start ? "hang-ups-at-start" : "hang-ups"))
            continue;
        for (const QString& count : value("--hang-ups", "0,100,300").split(',', Qt::SkipEmptyParts))
            failures += flood_hang_ups(server, count.toInt(), at_start);
    }
    if (runs("idle-crowd"))
        failures += flood_idle_crowd(server);
    // Minutes long: only when named.
    if (only.contains(QLatin1String("guessers")))
        failures += flood_guessers(server, value("--guessers", "400").toInt(),
                                   value("--seconds", "180").toInt(), value("--pause", "250").toInt());
    return failures == 0 ? 0 : 1;
}
