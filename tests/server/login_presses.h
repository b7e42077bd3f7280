#pragma once
// Logins sent to a running server as a teacher and as guessers send them, each waited for to its answer.

#include "raw_client.h"

#include <QTest>
#include <memory>
#include <vector>

// Loopback addresses of their own, one for each number: 127.0.20.1, 127.0.20.2, ...
inline QHostAddress guesser(int i) {
    return QHostAddress(QStringLiteral("127.0.%1.%2").arg(20 + i / 250).arg(1 + i % 250));
}

// Signed in, refused, or told a notice (an empty one comes before the sign-in's user path).
inline QByteArray answer_of(const RawClient& client) {
    for (const ServerMessage& message : client.messages)
        if (message.key == "USER_PATH")
            return "signed in";
    for (const ServerMessage& message : client.messages)
        if (message.key == "NOT_CONNECTED" || (message.key == "VALIDATION" && !message.payload.isEmpty()))
            return message.key + ":" + message.payload;
    return {};
}

inline bool answered(const RawClient& client) {
    return !answer_of(client).isEmpty();
}

// Guesses of `account` from `count` addresses, sent together; true once all are answered.
inline bool guess(quint16 port, const QByteArray& account, int first, int count) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = first; i < first + count; ++i) {
        auto client = std::make_unique<RawClient>();
        if (!client->connect_to(port, guesser(i)))
            return false;
        clients.push_back(std::move(client));
    }
    for (const auto& client : clients) {
        client->send_login(account, "guess");
        client->socket.flush();
    }
    return QTest::qWaitFor(
        [&] {
            for (const auto& client : clients)
                if (!answered(*client))
                    return false;
            return true;
        },
        60000);
}

// One login of ana's from `from`, to its answer.
inline QByteArray press(quint16 port, const QHostAddress& from, const QByteArray& password = "s3cret") {
    RawClient teacher;
    if (!teacher.connect_to(port, from))
        return "cannot connect";
    teacher.send_login("ana", password);
    (void)QTest::qWaitFor([&] { return answered(teacher); }, 20000);
    return answered(teacher) ? answer_of(teacher) : QByteArray("no answer");
}
