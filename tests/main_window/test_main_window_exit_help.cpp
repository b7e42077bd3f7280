// Leaving the program only through the confirmation, the user guide and the about box of the Help
// menu, and the account links.

#include "app/client_connection.h"
#include "app/server_protocol.h"
#include "live_server.h"
#include "main_window_fixture.h"
#include "test_registry.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Takes the place of the browser for links: QDesktopServices hands a URL to a slot it finds by
// name on a QObject, so this has to be a QObject with Q_OBJECT and a slot taking a QUrl.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in the order of the calls, with repeats, so a comparison with a list also catches a
    // link opened twice.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class TestMainWindowExitHelp : public QObject {
    Q_OBJECT
private slots:
    // NoButton stands for a box dismissed without choosing a button; it has to count as a refusal
    // just as Cancel does, whichever way the exit was asked for.
    void exit_not_confirmed_keeps_running_data() {
        QTest::addColumn<bool>("by_closing");
        QTest::addColumn<int>("answer");
        QTest::newRow("Exit, Cancel") << false << int(QMessageBox::Cancel);
        QTest::newRow("Exit, box closed") << false << int(QMessageBox::NoButton);
        QTest::newRow("close, Cancel") << true << int(QMessageBox::Cancel);
        QTest::newRow("close, box closed") << true << int(QMessageBox::NoButton);
    }
    void exit_not_confirmed_keeps_running() {
        QFETCH(bool, by_closing);
        QFETCH(int, answer);
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A spy counts only what is emitted after its construction, so it has to exist before the
        // exit is asked for.
        QSignalSpy disconnected(w.conn, &ClientConnection::disconnected);
        // The answer is queued first because the box is put up and answered inside close() or
        // trigger(), before either returns.
        fixture.prompter.button_answers.enqueue(QMessageBox::StandardButton(answer));
        // close() returns false when the window ignores its close event, so this checks that the
        // refusal reaches Qt and not just that the window is still there.
        if (by_closing)
            QVERIFY(!w.close());
        else
            w.action_exit->trigger();
        QCOMPARE(fixture.prompter.messages.size(), 1);
        const scorvo_test::ShownMessage& box = fixture.prompter.messages.first();
        QCOMPARE(box.icon, prompts::Icon::Warning);
        QCOMPARE(box.title, QStringLiteral("ScorVO"));
        QCOMPARE(box.text, QStringLiteral("You are going to exit the program."));
        QCOMPARE(box.informative_text, QStringLiteral("Do you want to continue?"));
        QVERIFY(w.isVisible());
        // A confirmed exit leaves its status in this list, so an empty list means the program was
        // not told to end.
        QVERIFY(fixture.end_statuses.isEmpty());
        QCOMPARE(disconnected.count(), 0);
    }

    // No answer is queued here, so the outcome rests on what the prompter returns for a box nobody
    // answered; that must leave the program running.
    void default_answer_is_cancel() {
        scorvo_test::MainWindowFixture fixture;
        fixture.window->accionSalirLanzada();
        QVERIFY(fixture.end_statuses.isEmpty());
        QVERIFY(fixture.window->isVisible());
    }

    // Runs against a real server so that the closing of the link can be observed on the connection
    // itself, not only through the window's flags.
    void confirmed_exit_closes_the_link_and_ends_with_0() {
        // Declared before the fixture, so it is destroyed after it: the window and its connection
        // go while the server still exists.
        scorvo_test::LiveServer server;
        QVERIFY(server.start());
        QVERIFY(server.add_user("ana", "secret"));
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QVERIFY(w.conn->connectToServer(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("ana"),
                                        QStringLiteral("secret"), kClientVersion));
        // The connection was made directly on conn, not through the login frame, so the window is
        // told by hand that somebody is signed in. The exit has to turn the flag back to true.
        w.logged_out = false;
        QSignalSpy disconnected(w.conn, &ClientConnection::disconnected);
        fixture.prompter.button_answers.enqueue(QMessageBox::Ok);
        w.action_exit->trigger();
        // Comparing the whole list checks the status and also that the program was ended once, not
        // twice.
        QCOMPARE(fixture.end_statuses, QList<int>{0});
        QCOMPARE(disconnected.count(), 1);
        QVERIFY(!w.conn->isConnected());
        QVERIFY(w.logged_out);
        QCOMPARE(fixture.prompter.messages.size(), 1); // no box about a lost connection
    }

    void about_box() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        w.accionAcercaDeLanzada();
        QCOMPARE(fixture.prompter.messages.size(), 1);
        const scorvo_test::ShownMessage& box = fixture.prompter.messages.first();
        QCOMPARE(box.title, QStringLiteral("ScorVO. Version 1.5"));
        // The address appears both as the link's target and as its visible text, so the whole
        // markup is compared.
        QCOMPARE(box.text,
                 QStringLiteral("<p>More information at: </p><a href=\"http://site.test/index.html\">"
                                "http://site.test/index.html</a>"));
    }

    // Help → Manual hands the guide installed beside the program to the desktop's browser; when no
    // browser takes it, a box says where the guide is.
    void manual_opens_the_installed_guide_data() {
        QTest::addColumn<bool>("browser_opens");
        QTest::newRow("opened") << true;
        QTest::newRow("no browser") << false;
    }
    void manual_opens_the_installed_guide() {
        QFETCH(bool, browser_opens);
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // Sets what the attempt to open the browser reports back, so it must be in place before
        // the action runs.
        fixture.browser_opens = browser_opens;
        w.action_manual->trigger();
        const QString guide =
            QCoreApplication::applicationDirPath() + QStringLiteral("/manual/user-guide.html");
        // The window only passes an address on, so without this check a guide that was not
        // installed beside the program would go unnoticed.
        QVERIFY(QFileInfo::exists(guide));
        // The request is expected in both rows: even when no browser takes it, the guide is tried
        // once before the box appears.
        QCOMPARE(fixture.opened_in_browser, QList<QUrl>{QUrl::fromLocalFile(guide)});
        if (browser_opens) {
            QVERIFY(fixture.prompter.messages.isEmpty());
        } else {
            QCOMPARE(fixture.prompter.messages.size(), 1);
            QCOMPARE(fixture.prompter.messages.first().icon, prompts::Icon::Warning);
            QCOMPARE(fixture.prompter.last_text(),
                     QStringLiteral("The user guide could not be opened: ") + guide);
        }
    }

    // Help → Manual opens the guide in the language the window shows, chosen in the language menu.
    void manual_follows_the_language_data() {
        // A comma-separated list of language codes, chosen in that order; the last one decides the
        // page.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Spanish") << "es"
                                 << "user-guide.es.html"
                                 << "Guía de uso de ScorVO";
        QTest::newRow("English") << "en"
                                 << "user-guide.html"
                                 << "ScorVO user guide";
        // Going back to English catches a guide that stays with the first language chosen.
        QTest::newRow("English after Spanish") << "es,en"
                                               << "user-guide.html"
                                               << "ScorVO user guide";
    }
    void manual_follows_the_language() {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        for (const QString& code : language.split(QLatin1Char(','))) {
            // The entry is found by the code in its data, so the wording of the menu does not
            // matter. An unknown code leaves this null and ends the test with the code as its
            // message.
            QAction* chosen = nullptr;
            for (QAction* action : w.language_group->actions())
                if (action->data().toString() == code)
                    chosen = action;
            QVERIFY2(chosen, qPrintable(code));
            chosen->trigger();
        }
        w.action_manual->trigger();
        const QString guide = QCoreApplication::applicationDirPath() + QStringLiteral("/manual/") + page;
        QCOMPARE(fixture.opened_in_browser, QList<QUrl>{QUrl::fromLocalFile(guide)});
        QFile file(guide);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Decoded as UTF-8 so that the accented letter of the Spanish heading compares equal.
        const QString text = QString::fromUtf8(file.readAll());
        // The tag is left open so that a heading with attributes matches too.
        QVERIFY2(text.contains(QStringLiteral("<h1")) && text.contains(heading), qPrintable(guide));
        QVERIFY(fixture.prompter.messages.isEmpty());
    }

    void account_links_open_in_the_browser() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<QPair<QLabel*, QString>> links{
            {w.label_login_forget, QStringLiteral("http://site.test/reset.html")},
            {w.label_login_forget_2, QStringLiteral("http://site.test/remind.html")},
            {w.label_login_create_account, QStringLiteral("http://site.test/register.html")}};
        UrlRecorder recorder;
        // The handler is registered for the whole process and the slot is given by name, so
        // renaming open() would break this without a compile error.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
        // Typed before the clicks so that the last check can show that following a link leaves the
        // login fields alone.
        QTest::keyClicks(w.lineEdit_user, QStringLiteral("ana"));
        for (const auto& [label, url] : links) {
            QVERIFY(label->text().contains(QStringLiteral("href=\"%1\"").arg(url)));
            // With this property QLabel opens links through QDesktopServices, which is how the
            // clicks reach the recorder.
            QVERIFY(label->openExternalLinks());
            // Only a click on the link's own text activates it, so the point is near the left edge
            // at mid-height; the centre of a wide label could miss it.
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, label->height() / 2));
        }
        // Otherwise http links opened by later tests would still be sent to this recorder.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(recorder.opened,
                 (QList<QUrl>{QUrl(links[0].second), QUrl(links[1].second), QUrl(links[2].second)}));
        QCOMPARE(w.lineEdit_user->text(), QStringLiteral("ana"));
    }

    // Builds the window without the fixture, so the variable has to be removed and the watcher
    // factory installed before the constructor runs.
    void site_defaults_to_the_pages_beside_the_program() {
        qunsetenv("SCORVO_SITE_URL");
        set_network_watcher_factory([](QObject* parent) { return new NetworkWatcher(parent); });
        VentanaPrincipal w;
        set_network_watcher_factory({});
        // The slash at the end matters because the page name is appended directly to this text.
        const QString site =
            QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/site/").toString();
        QVERIFY2(w.label_login_forget->text().contains(site + QStringLiteral("reset.html")),
                 qPrintable(w.label_login_forget->text()));
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/site/register.html"));
    }
};

SCORVO_TEST_CLASS(TestMainWindowExitHelp)
#include "test_main_window_exit_help.moc"
