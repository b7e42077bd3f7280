// A login that the server did not check because too many wrong passwords were tried: the teacher is
// told so, and when to try again, not that the password is wrong nor that the server is busy.

#include "app/client_connection.h"
#include "failed_logins.h"
#include "link/wrong_passwords_notice.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QTime>
#include <QTranslator>

namespace {

using scorvo_test::ScriptedPeer;
using scorvo_test::SessionFixture;

const QString kForUser =
    QStringLiteral("Too many wrong passwords were tried for this user. Please, try again at %1.");
const QString kFromAddress = QStringLiteral(
    "Too many wrong passwords were tried from this computer's network address. Please, try again at %1.");
const QString kRefused =
    QStringLiteral("User not identified. Please, try again with the correct user and password");

// Whether the text is `form` with a clock time from `seconds` after `before` to `seconds` after now,
// each rounded up to the second.
bool tells_time(const QString& text, const QString& form, const QTime& before, int seconds) {
    const QString last = retry_clock_time(QTime::currentTime(), seconds).toString(QStringLiteral("HH:mm:ss"));
    for (QTime at = retry_clock_time(before, seconds);; at = at.addSecs(1)) {
        if (text == form.arg(at.toString(QStringLiteral("HH:mm:ss"))))
            return true;
        if (at.toString(QStringLiteral("HH:mm:ss")) == last)
            return false;
    }
}

} // namespace

class TestMainWindowWrongPasswords : public QObject {
    Q_OBJECT
private slots:
    // The time shown is never before the time from which a login may be tried again.
    void the_time_shown_is_not_before_the_retry_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QTime>("shown");
        QTest::newRow("on the second") << QTime(10, 42, 0) << 5 << QTime(10, 42, 5);
        QTest::newRow("within a second") << QTime(10, 42, 0, 400) << 5 << QTime(10, 42, 6);
        QTest::newRow("past midnight") << QTime(23, 59, 58, 999) << 60 << QTime(0, 0, 59);
    }
    void the_time_shown_is_not_before_the_retry() {
        QFETCH(QTime, now);
        QFETCH(int, seconds);
        QFETCH(QTime, shown);
        QCOMPARE(retry_clock_time(now, seconds), shown);
    }

    void the_refusal_tells_why_and_when_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("form");
        QTest::newRow("for the user") << int(WrongPasswordsFrom::User) << 42 << kForUser;
        QTest::newRow("from the address") << int(WrongPasswordsFrom::Address) << 60 << kFromAddress;
    }
    void the_refusal_tells_why_and_when() {
        QFETCH(int, from);
        QFETCH(int, seconds);
        QFETCH(QString, form);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        const QTime before = QTime::currentTime();
        session.type_login(peer.port(), "ana", "pw");
        QVERIFY(peer.wait_for("CON:ana\n\r"));
        peer.send("VALIDATION:" + wrong_passwords_notice({WrongPasswordsFrom(from), seconds}));
        peer.close();
        QTRY_COMPARE(session.prompter().messages.size(), 1);
        const scorvo_test::ShownMessage& box = session.prompter().messages.first();
        QVERIFY2(tells_time(box.text, form, before, seconds), qPrintable(box.text));
        QCOMPARE(box.icon, prompts::Icon::Warning);
        // The server closes the link: no second box, and the login frame stays.
        QTRY_VERIFY(!w.conn->isConnected());
        QTest::qWait(50);
        QCOMPARE(session.prompter().messages.size(), 1);
        QVERIFY(w.logged_out);
        QVERIFY(!w.awaiting_validation);
        QVERIFY(w.password.isEmpty());
        QVERIFY(!w.frame_advertise->isVisible());
    }

    // Against the real server: wrong passwords, then the refusal that names the user's bound.
    void wrong_passwords_lead_to_the_refusal() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "A")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        const int bound = FailedLoginLimits().per_account_address;
        for (int i = 0; i < bound; ++i) {
            session.type_login(server.port(), "ana", "wrong");
            QTRY_COMPARE(session.prompter().messages.size(), i + 1);
            QCOMPARE(session.prompter().messages.last().text, kRefused);
            QTRY_VERIFY(!w.conn->isConnected());
        }
        const QTime before = QTime::currentTime();
        session.type_login(server.port(), "ana", "secret");
        QTRY_COMPARE(session.prompter().messages.size(), bound + 1);
        const QString text = session.prompter().messages.last().text;
        bool told = false;
        for (int seconds = 1; seconds <= 60 && !told; ++seconds)
            told = tells_time(text, kForUser, before, seconds);
        QVERIFY2(told, qPrintable(text));
        QTRY_VERIFY(!w.conn->isConnected());
        QVERIFY(w.logged_out);
    }

    void both_catalogues_have_the_refusals() {
        QTranslator spanish;
        QTranslator english;
        QVERIFY(spanish.load(QStringLiteral(":/myresources/trans_es.qm")));
        QVERIFY(english.load(QStringLiteral(":/myresources/trans_en.qm")));
        for (const QString& source : {kForUser, kFromAddress}) {
            const QByteArray key = source.toUtf8();
            const QString es = spanish.translate("VentanaPrincipal", key.constData());
            QVERIFY2(!es.isEmpty() && es != source && es.contains(QStringLiteral("%1")), key.constData());
            QCOMPARE(english.translate("VentanaPrincipal", key.constData()), source);
        }
    }
};

SCORVO_TEST_CLASS(TestMainWindowWrongPasswords)
#include "test_main_window_wrong_passwords.moc"
