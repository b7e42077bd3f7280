// The window tests' signed-in client: a login reaches the server's lists, a wrong password does not.

#include "app/server_protocol.h"
#include "live_server.h"
#include "test_registry.h"

#include <QTest>

using scorvo_test::LiveServer;
using scorvo_test::SignedInClient;

class TestLiveServerSupport : public QObject {
    Q_OBJECT
private slots:
    void signs_in_and_sees_what_the_store_keeps() {
        LiveServer server;
        QVERIFY(server.start());
        // The user has to be in the store before sign_in(), which logs in under the same name and
        // password.
        QVERIFY(server.add_user("ana", "secret"));
        SignedInClient client;
        QVERIFY(client.sign_in(server.port(), QStringLiteral("ana"), QStringLiteral("secret")));
        QVERIFY(server.tests_of("ana").isEmpty());
        // No value means that there are no keys to give, which differs from an empty set of keys.
        QVERIFY(!server.answer_keys_of("ana", "1111").has_value());
    }

    void refuses_a_wrong_password() {
        LiveServer server;
        QVERIFY(server.start());
        QVERIFY(server.add_user("ana", "secret"));
        SignedInClient client;
        // Apart from the added limit, only the password differs from the successful sign-in above,
        // so the refusal must be due to it.
        QVERIFY(!client.sign_in(server.port(), QStringLiteral("ana"), QStringLiteral("wrong"), 2000));
    }
};

SCORVO_TEST_CLASS(TestLiveServerSupport)
#include "test_live_server_support.moc"
