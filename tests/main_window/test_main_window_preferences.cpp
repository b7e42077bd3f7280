// The Preferences menu: language, colour and decimal separator, and the window retranslating itself.

#include "main_window_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Triggers the Preferences actions of a real window and checks what it then shows, along with the
// globals language_code, style_theme and decimal_separator that the choices write. The language
// tests find an action by the code held in its data. The translation test takes a map of the shown
// texts before and after each switch and compares the maps key by key. After a language trigger
// the first check waits with QTRY_COMPARE, and the checks behind it rely on that wait having
// succeeded.
QAction* language_action(VentanaPrincipal& window, const QString& code) {
    for (QAction* action : window.language_group->actions())
        if (action->data().toString() == code)
            return action;
    return nullptr;
}

// Every text the window shows: its title, actions, menus, labels, buttons and tree header.
QMap<QString, QString> shown_texts(VentanaPrincipal& window) {
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("title"), window.windowTitle());
    // One counter numbers the actions and, further down, the widgets without an object name. Keys
    // of two snapshots match only while the window keeps the same children in the same order.
    int n = 0;
    for (QAction* action : window.findChildren<QAction*>()) {
        // Skipped actions take no number, because n grows only after this test: the first action
        // kept is always "action 0 ".
        if (action->isSeparator() || window.language_group->actions().contains(action))
            continue;
        const QString key = QStringLiteral("action %1 ").arg(n++);
        texts.insert(key + QStringLiteral("text"), action->text());
        texts.insert(key + QStringLiteral("tip"), action->statusTip());
    }
    // The object name is the whole key, so of several labels sharing a name, or having none, only
    // the last one's text is kept.
    for (QLabel* label : window.findChildren<QLabel*>())
        texts.insert(label->objectName(), label->text());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts.insert(button->objectName() + QStringLiteral(" text"), button->text());
        texts.insert(button->objectName() + QStringLiteral(" tool tip"), button->toolTip());
        texts.insert(button->objectName() + QStringLiteral(" status tip"), button->statusTip());
    }
    for (int column = 0; column < 3; ++column)
        texts.insert(QStringLiteral("header %1").arg(column), window.treeWidget->headerItem()->text(column));
    texts.insert(QStringLiteral("tree tip"), window.treeWidget->statusTip());
    texts.insert(QStringLiteral("notice name"), window.lineEdit_advertise->accessibleName());
    texts.insert(QStringLiteral("tool bar"), window.tool_bar->windowTitle());
    // What a screen reader says of each widget.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // The status bar is named by the message it shows.
        if (qobject_cast<QStatusBar*>(widget))
            continue;
        // A nameless widget gets its class name plus the next number, such as "QWidget42", so that
        // nameless widgets don't overwrite each other.
        const QString key =
            widget->objectName().isEmpty()
                ? QString::fromLatin1(widget->metaObject()->className()) + QString::number(n++)
                : widget->objectName();
        // The accessible name is the property set on the widget. The spoken name is what Qt's
        // accessibility interface answers, which can be derived from the widget's own text when
        // that property is empty.
        texts.insert(key + QStringLiteral(" accessible name"), widget->accessibleName());
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
            texts.insert(key + QStringLiteral(" spoken name"), accessible->text(QAccessible::Name));
    }
    // Empty texts are dropped here, so a text that is lost or gained in a switch shows up as a
    // difference between the keys of two snapshots.
    QMap<QString, QString> shown;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (!it.value().isEmpty())
            shown.insert(it.key(), it.value());
    return shown;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name without that ending.
class TestMainWindowPreferences : public QObject {
    Q_OBJECT
private slots:
    void spanish_translates_the_form_and_the_menus() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        const QMap<QString, QString> english = shown_texts(w);
        // The loops below would pass on an empty snapshot without checking anything, so a minimum
        // size is required first.
        QVERIFY(english.size() > 60);

        QAction* spanish = language_action(w, QStringLiteral("es"));
        QVERIFY(spanish);
        spanish->trigger();
        // QTRY_COMPARE keeps the event loop running until the text matches or its timeout ends, so
        // a retranslation that arrives through an event is still seen.
        QTRY_COMPARE(w.pushButton_login_accept->text(), QStringLiteral("Aceptar"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Idioma cambiado a Español"));
        QCOMPARE(language_code, QStringLiteral("es"));
        QCOMPARE(w.current_language, QStringLiteral("es"));
        QVERIFY(spanish->isChecked());

        // Texts whose Spanish is the same word.
        const QSet<QString> same{QStringLiteral("&Color"), QStringLiteral("&Manual"), QStringLiteral("Abrir"),
                                 QStringLiteral("Nuevo")};
        const QMap<QString, QString> translated = shown_texts(w);
        // Must come before the loop: value() gives an empty string for a missing key, which
        // differs from the English text and would pass as translated.
        QCOMPARE(translated.keys(), english.keys());
        for (auto it = english.cbegin(); it != english.cend(); ++it)
            if (!same.contains(it.value()))
                QVERIFY2(translated.value(it.key()) != it.value(),
                         qPrintable(it.key() + QStringLiteral(": ") + it.value()));
        QCOMPARE(w.treeWidget->headerItem()->text(2), QStringLiteral("Fecha"));
        QCOMPARE(w.menu_user->title(), QStringLiteral("&Usuario"));
        // Compares pointers, so the menu must still hold the same action objects in the same order
        // after the switch. The extra parentheses keep the commas of the braced list from
        // splitting the macro's arguments.
        QCOMPARE(w.menu_user->actions(), (QList<QAction*>{w.action_logout, w.action_exit}));
        QCOMPARE(w.tool_bar->actions(), (QList<QAction*>{w.action_new, w.action_export, w.action_delete}));
        QVERIFY(
            w.label_login_forget->text().contains(QStringLiteral("href=\"http://site.test/reset.html\"")));

        // Back to English: every text as it was.
        language_action(w, QStringLiteral("en"))->trigger();
        QTRY_COMPARE(w.pushButton_login_accept->text(), QStringLiteral("Accept"));
        const QMap<QString, QString> again = shown_texts(w);
        // Keys pick out the header and the code label, where startsWith also covers entries with a
        // suffix such as "label_test_code spoken name". The two Spanish actions are picked by
        // their first text, since their keys are only numbers.
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            // The English catalogue itself changes these: the tree's header, the code label and the
            // form's two Spanish actions.
            if (it.key() == QStringLiteral("header 2"))
                QCOMPARE(again.value(it.key()), QStringLiteral("Date"));
            else if (it.key().startsWith(QStringLiteral("label_test_code")))
                QCOMPARE(again.value(it.key()), QStringLiteral("Test code: #"));
            else if (it.value() == QStringLiteral("Abrir"))
                QCOMPARE(again.value(it.key()), QStringLiteral("Open"));
            else if (it.value() == QStringLiteral("Nuevo"))
                QCOMPARE(again.value(it.key()), QStringLiteral("New"));
            else
                QCOMPARE(again.value(it.key()), it.value());
        }
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Current Language changed to English"));
    }

    void signed_in_labels_get_the_user_back() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // The session fields are set by hand and before the trigger, because the labels checked
        // below are rebuilt from them during the switch: "1234" becomes "#1234" behind the
        // translated caption.
        w.logged_out = false;
        w.user = QStringLiteral("u1");
        w.exam_name = QStringLiteral("Final");
        w.exam_code = "1234";
        language_action(w, QStringLiteral("es"))->trigger();
        // As the sign-in and the selection write them: one blank after each caption.
        QTRY_COMPARE(w.label_user->text(), QStringLiteral("Usuario: u1"));
        QCOMPARE(w.label_test_name->text(), QStringLiteral("Nombre del test: Final"));
        QCOMPARE(w.label_test_code->text(), QStringLiteral("C\u00f3digo del test: #1234"));
    }

    // A long test name is cut to the room beside the tree, never clipped, and shown whole in the tip.
    void a_long_test_name_fits_its_label_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        // The caption keeps its trailing blank, since the test joins it directly to the exam name
        // to get the full text.
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Test name: ");
        QTest::newRow("Spanish") << QStringLiteral("es") << QStringLiteral("Nombre del test: ");
    }
    void a_long_test_name_fits_its_label() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        w.logged_out = false;
        w.user = QStringLiteral("u1");
        w.exam_name = QStringLiteral("Walk exam renamed for the second term");
        w.exam_code = "1234";
        // The window starts in English, so the English row goes to Spanish first; its second
        // trigger is then a real change that rewrites the label.
        language_action(w, QStringLiteral("es"))->trigger();
        if (language != QStringLiteral("es"))
            language_action(w, language)->trigger();
        const QString whole = caption + w.exam_name;
        QTRY_COMPARE(w.label_test_name->toolTip(), whole);
        QLabel* label = w.label_test_name;
        // Measures the text with the label's own font, so the limit holds for whatever font is in
        // use.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
        // geometry() is in the coordinates of the label's parent, here compared with the inner
        // area of the frame.
        QVERIFY(w.frame_test_info->contentsRect().contains(label->geometry()));
        // The caption must survive whole and the text must end in an ellipsis (U+2026), so the cut
        // falls in the name. A name short enough to fit would fail here.
        QVERIFY2(label->text().startsWith(caption) && label->text().endsWith(QChar(0x2026)),
                 qPrintable(label->text()));
    }

    void a_language_without_catalogue_says_nothing() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // This action belongs to no group or menu, so the slot is called directly with it.
        QAction unknown;
        unknown.setData(QStringLiteral("xx"));
        w.slotLanguageChanged(&unknown);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Welcome"));
        QCOMPARE(w.pushButton_login_accept->text(), QStringLiteral("Accept"));

        QAction empty_code;
        empty_code.setData(QString());
        w.slotLanguageChanged(&empty_code);
        w.slotLanguageChanged(nullptr);
        // The unknown code is stored even though no text changed. The empty code and the null
        // action come after it, so finding "xx" here also shows that neither replaced it.
        QCOMPARE(language_code, QStringLiteral("xx"));
        // QLocale() is the default locale, so the unknown code has reached that too.
        QCOMPARE(QLocale().language(), QLocale(QStringLiteral("xx")).language());
    }

    void colours() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // The position in the group is also the theme number: the action at index 2 sets
        // style_theme to 2.
        QAction* blue = w.color_group->actions()[2];
        blue->trigger();
        QCOMPARE(style_theme, 2);
        QCOMPARE(w.styleSheet(), QStringLiteral("VentanaPrincipal{") + theme_style_sheet_blue);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Color changed to blue"));
        QVERIFY(blue->isChecked());

        // With the message cleared first, an empty status bar afterwards shows that choosing the
        // current colour again reports nothing.
        w.statusBar()->clearMessage();
        blue->trigger();
        QVERIFY(blue->isChecked());
        QCOMPARE(w.statusBar()->currentMessage(), QString());
        QCOMPARE(w.styleSheet(), QStringLiteral("VentanaPrincipal{") + theme_style_sheet_blue);

        // The number 7 is stored as given, while the style sheet and the message are those of
        // grey.
        w.change_bg_color(7);
        QCOMPARE(style_theme, 7);
        QCOMPARE(w.styleSheet(), QStringLiteral("VentanaPrincipal{") + theme_style_sheet_grey);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Color changed to gray"));

        w.color_group->actions()[1]->trigger();
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Color changed to black"));
        w.color_group->actions()[3]->trigger();
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Color changed to brown"));
        QCOMPARE(w.styleSheet(), QStringLiteral("VentanaPrincipal{") + theme_style_sheet_brown);
    }

    void decimal_comma_is_silent() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& w = *fixture.window;
        // Index 1 is the comma and index 0 the point. The welcome message must still stand after
        // the choice, and the global ends the test back at the point.
        w.decimal_group->actions()[1]->trigger();
        QCOMPARE(decimal_separator, QStringLiteral(","));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Welcome"));
        w.decimal_group->actions()[0]->trigger();
        QCOMPARE(decimal_separator, QStringLiteral("."));
    }
};

SCORVO_TEST_CLASS(TestMainWindowPreferences)
#include "test_main_window_preferences.moc"
