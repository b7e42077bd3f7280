// The address the login connects to: the settings, unless the environment names another.

#include "app/server_address.h"
#include "test_registry.h"

#include <QTest>

class TestServerAddress : public QObject {
    Q_OBJECT
private slots:
    void settings_unless_the_environment_overrides_data() {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<QString>("host_used");
        QTest::addColumn<int>("port_used");
        QTest::newRow("unset") << QByteArray() << QByteArray() << "127.0.0.1" << 7777;
        QTest::newRow("both") << QByteArray("server.test") << QByteArray("7718") << "server.test" << 7718;
        // Blanks around a value are dropped, so a host of blanks counts as none while the port is
        // still used. The two are decided separately.
        QTest::newRow("blank host") << QByteArray("  ") << QByteArray(" 7718 ") << "127.0.0.1" << 7718;
        QTest::newRow("port 0") << QByteArray() << QByteArray("0") << "127.0.0.1" << 7777;
        // Ports run from 1 to 65535, so both 0 and 65536 fall back to the settings.
        QTest::newRow("port too big") << QByteArray() << QByteArray("65536") << "127.0.0.1" << 7777;
        QTest::newRow("port no number") << QByteArray() << QByteArray("77x") << "127.0.0.1" << 7777;
    }
    void settings_unless_the_environment_overrides() {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, port);
        // On Unix an empty array sets an empty variable and does not remove it, so the first row
        // tests that an empty value overrides nothing.
        qputenv("SCORVO_SERVER_HOST", host);
        qputenv("SCORVO_SERVER_PORT", port);
        const QString host_used = server_host_in_force();
        const int port_used = server_port_in_force();
        // The variables are removed before the comparisons, because a failed one leaves the
        // function at once and would pass them on to later tests.
        qunsetenv("SCORVO_SERVER_HOST");
        qunsetenv("SCORVO_SERVER_PORT");
        QTEST(host_used, "host_used");
        QTEST(port_used, "port_used");
    }
};

SCORVO_TEST_CLASS(TestServerAddress)
#include "test_server_address.moc"
