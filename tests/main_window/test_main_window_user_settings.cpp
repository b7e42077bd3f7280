// What the window remembers between runs: the remembered name and password ("cre.c") and each user's
// preferences ("<user>.conf").

#include "app/credential_cipher.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QActionGroup>

namespace {

using scorvo_test::ScriptedPeer;
using scorvo_test::SessionFixture;

} // namespace

// The tests act through the window's own widgets and menu actions, then compare the bytes left in
// the fixture's folder. Several checks follow an action with no wait, so they also pin that files
// are written or removed within the handler and not later from the event loop.
class TestMainWindowUserSettings : public QObject {
    Q_OBJECT
private slots:
    void credentials_remembered_after_an_accepted_login() {
        scorvo_test::LiveServer server;
        QVERIFY(server.start());
        QVERIFY(server.add_user("ana", "se cret"));
        QVERIFY(scorvo_test::add_exam(server, "ana", scorvo_test::exam_fields("1111", "A")));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // The click aims near the left edge at half height because a check box reacts on its
        // indicator and label, not across the full width that a layout may give it. A click in the
        // centre could miss.
        QTest::mouseClick(w.checkBox_remember_credentials, Qt::LeftButton, {},
                          QPoint(5, w.checkBox_remember_credentials->height() / 2));
        QVERIFY(w.remember_credentials_checked);
        QVERIFY(!session.folder.exists("cre.c")); // ticking writes nothing
        QVERIFY(session.sign_in(server.port(), "ana", "se cret"));
        QVERIFY(session.folder.exists("cre.c"));
        // Qt reports the rights of the file's owner and of the current user separately, so mode
        // 0600 on one's own file yields these four flags. The comparison is exact: a single group
        // or other bit makes it fail.
        QCOMPARE(QFile::permissions(session.folder.path("cre.c")),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
        QVERIFY(!session.folder.read("cre.c").contains("se cret"));

        // The next start finds them.
        scorvo_test::MainWindowFixture next;
        // The second window is built while the first session still exists, so both work in the
        // same folder. Nothing is awaited here, so the box and both fields must be filled by the
        // time the fixture is constructed.
        QVERIFY(next.window->checkBox_remember_credentials->isChecked());
        QVERIFY(next.window->remember_credentials_checked);
        QCOMPARE(next.window->lineEdit_user->text(), QStringLiteral("ana"));
        QCOMPARE(next.window->lineEdit_pass->text(), QStringLiteral("se cret"));

        // Unticking forgets them at once.
        QTest::mouseClick(next.window->checkBox_remember_credentials, Qt::LeftButton, {},
                          QPoint(5, next.window->checkBox_remember_credentials->height() / 2));
        QVERIFY(!next.window->remember_credentials_checked);
        QVERIFY(!session.folder.exists("cre.c"));
    }

    // Pairs a file content with the fields expected from it. The text inside the cipher is the
    // name, one line feed and the password; with no line feed or with two, both fields stay empty,
    // although "ana\npw\nx" does begin with a usable pair.
    void credentials_that_do_not_decipher_tick_the_box_only_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The rows are enciphered with the same key as the program's, so a refused row fails on
        // its content and not on a foreign key.
        CredentialCipher cipher(credential_key);
        const QByteArray no_password = cipher.encrypt_text(QStringLiteral("ana")).toLatin1();
        const QByteArray three_lines = cipher.encrypt_text(QStringLiteral("ana\npw\nx")).toLatin1();
        const QByteArray broken = cipher.encrypt_text(QStringLiteral("ana\npw")).toLatin1();
        QTest::newRow("damaged") << QByteArray("!!not base64!!") << ""
                                 << "";
        QTest::newRow("no line feed") << no_password << ""
                                      << "";
        QTest::newRow("three lines") << three_lines << ""
                                     << "";
        // A line feed put after the seventh character of the cipher text has to be ignored when
        // reading, so this row does fill in "ana" and "pw".
        QTest::newRow("split over lines") << broken.left(7) + "\n" + broken.mid(7) << "ana"
                                          << "pw";
    }
    void credentials_that_do_not_decipher_tick_the_box_only() {
        QFETCH(QByteArray, file);
        scorvo_test::WorkingFolder folder;
        // The file has to exist before the fixture is built, because the window reads it while
        // starting.
        QVERIFY(folder.write("cre.c", file));
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QVERIFY(w.checkBox_remember_credentials->isChecked());
        QVERIFY(w.remember_credentials_checked);
        QTEST(w.lineEdit_user->text(), "user");
        QTEST(w.lineEdit_pass->text(), "password");
        // An unreadable file is passed over in silence: the box stays ticked and no message is
        // shown.
        QVERIFY(fixture.prompter.messages.isEmpty());
    }

    void preferences_written_when_changed_after_a_login() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        // No name given yet: nothing to write to.
        w.color_group->actions().at(3)->trigger();
        // The theme takes effect without a user; only the saving needs a name, as the next check
        // shows.
        QCOMPARE(style_theme, 3);
        QVERIFY(QDir(session.folder.path(".")).entryList({"*.conf"}).isEmpty());

        // The name becomes part of a file name, so the slash and both dots are each replaced by an
        // underscore: "ana/.." gives "ana___", and the file stays inside the folder.
        session.type_login(peer.port(), "ana/..", "pw");
        peer.send("USER_PATH:user/my_tests/ana");
        QTRY_VERIFY(!w.logged_out);
        w.color_group->actions().at(2)->trigger();
        // No language applied in this run: the first line is empty.
        QCOMPARE(session.folder.read("ana___.conf"), QByteArray("\n2\n."));
        w.decimal_group->actions().at(1)->trigger();
        QCOMPARE(session.folder.read("ana___.conf"), QByteArray("\n2\n,"));
        // The folder takes the cleaned name too, although the path sent by the peer ended in plain
        // "ana".
        QVERIFY(session.folder.exists("user/my_tests/ana___"));
    }
};

SCORVO_TEST_CLASS(TestMainWindowUserSettings)
#include "test_main_window_user_settings.moc"
