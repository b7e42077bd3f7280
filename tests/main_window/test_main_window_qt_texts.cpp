// Qt's own dialogs speak the language chosen in the Preferences menu: the file dialog of Export and the
// standard buttons of the exit box, as the desktop shows them.

#include "session_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace {

// Signs in to a local test server, chooses one or more languages in turn, then opens the Export
// file dialog and the exit box and checks the words on them. Both dialogs are modal and block the
// action that opens them, so a timer reads and closes each from inside its event loop.
QAction* language_action(VentanaPrincipal& window, const QString& code) {
    for (QAction* action : window.language_group->actions())
        if (action->data().toString() == code)
            return action;
    return nullptr;
}

// Runs command with the desktop's own dialogs; the modal dialog it opens is read (its labels' and
// buttons' texts) and closed as Escape would.
QStringList texts_of_the_dialog_of(const std::function<void()>& command) {
    QStringList texts;
    QTimer poll;
    poll.setInterval(20);
    // The lambda holds texts and poll by reference, which is sound because poll is destroyed on
    // return and no tick can follow. If command opens no dialog, the list comes back empty and the
    // callers' checks fail.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before reading, so one call handles a single dialog; a second one opened by the
        // same command would stay open.
        poll.stop();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            texts << button->text();
        // Ends the dialog's event loop, which lets command() return.
        dialog->reject();
    });
    // Must start before command(), which doesn't return while the dialog is open.
    poll.start();
    prompts::install(nullptr);
    command();
    return texts;
}

} // namespace

class TestMainWindowQtTexts : public QObject {
    Q_OBJECT
private slots:
    void qt_dialogs_speak_the_chosen_language_data() {
        QTest::addColumn<QStringList>("languages"); // chosen in this order
        QTest::addColumn<QStringList>("box_buttons");
        QTest::addColumn<QString>("look_in");
        // Button 0 accepts and button 1 cancels. The file dialog is checked for button 1 only, the
        // exit box for both.
        QTest::newRow("Spanish") << QStringList{"es"} << QStringList{"Aceptar", "Cancelar"} << "Ver en:";
        QTest::newRow("English after Spanish")
            << QStringList{"es", "en"} << QStringList{"OK", "Cancel"} << "Look in:";
    }
    void qt_dialogs_speak_the_chosen_language() {
        QFETCH(QStringList, languages);
        QFETCH(QStringList, box_buttons);
        QFETCH(QString, look_in);
        // Declared before the session, so it is destroyed after it and outlives the window.
        scorvo_test::LiveServer server;
        scorvo_test::SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}));
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        for (const QString& code : languages) {
            QAction* action = language_action(w, code);
            QVERIFY(action);
            action->trigger();
        }

        const QStringList file_dialog = texts_of_the_dialog_of([&] { w.action_export->trigger(); });
        QVERIFY2(file_dialog.contains(look_in), qPrintable(file_dialog.join(QStringLiteral(" | "))));
        QVERIFY2(file_dialog.contains(box_buttons.at(1)),
                 qPrintable(file_dialog.join(QStringLiteral(" | "))));

        const QStringList exit_box = texts_of_the_dialog_of([&] { w.action_exit->trigger(); });
        for (const QString& button : box_buttons)
            QVERIFY2(exit_box.contains(button), qPrintable(exit_box.join(QStringLiteral(" | "))));
        // The exit box was rejected, so no end status may have been recorded.
        QVERIFY(session.main.end_statuses.isEmpty());
    }
};

SCORVO_TEST_CLASS(TestMainWindowQtTexts)
#include "test_main_window_qt_texts.moc"
