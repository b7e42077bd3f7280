// Every window a teacher meets, opened by the program's own buttons on a demo account on the smallest
// screen teachers work on (1024 x 768), with the Spanish catalogue installed: each input is named,
// each control is reached by Tab in the order its form gives, no text the catalogue translates shows
// in English (accessible names and the rows of lists and tables included), no text a window or a
// message box shows is missing from the catalogue, every text shows whole and every window stands
// within the screen; then with the English catalogue, where no Spanish may show, and every text shows
// whole on a window within the screen again.

#include "app/program/window_openers_setup.h"
#include "catalogue.h"
#include "live_server.h"
#include "screen_run.h"
#include "test_registry.h"
#include "window_checks.h"
#include "window_tour.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace scorvo_test;

namespace {

const QString kSourceDir = QStringLiteral(SCORVO_SOURCE_DIR);

struct Findings {
    QStringList unlabelled;
    QStringList unreachable;
    QStringList tab_order;
    QStringList untranslated;
    QStringList uncatalogued;
    QStringList spanish_left; // in the English program
    QStringList clipped;
    QStringList off_screen;
};

void add_once(QStringList& list, const QStringList& items) {
    for (const QString& item : items)
        if (!list.contains(item))
            list << item;
}

QString report(const QMap<QString, Findings>& findings, QStringList Findings::*which) {
    QStringList lines;
    for (auto it = findings.cbegin(); it != findings.cend(); ++it)
        for (const QString& problem : it.value().*which)
            lines << it.key() + QStringLiteral(": ") + problem;
    // Qt Test cuts long failure messages: every problem is written out first, one a line.
    for (const QString& line : lines)
        qWarning().noquote() << line;
    return lines.isEmpty() ? QString()
                           : QString::number(lines.size()) + QStringLiteral(" found, listed above");
}

// What the tour's boxes and dialogs showed: messages, captions, progress labels, buttons.
QStringList prompted_texts(const ScriptedPrompter& prompter) {
    QStringList texts = prompter.file_captions + prompter.progress_labels;
    for (const ShownMessage& message : prompter.messages)
        texts << message.title << message.text << message.informative_text;
    for (const QStringList& buttons : prompter.buttons_shown)
        texts << buttons;
    return texts;
}

} // namespace

// The checks below, in a second run of this program on an offscreen screen of 1024 x 768.
class TestWindowAccess : public QObject {
    Q_OBJECT

private slots:
    void every_window_on_the_smallest_screen() {
        const ScreenRun run =
            run_class_on_screen(QStringLiteral("WindowAccessOnThisScreen"), QSize(1024, 768));
        const bool passed = run.finished && run.output.contains(" 0 failed, 0 skipped");
        // Qt Test cuts long failure messages: the run's own report is written out whole first.
        if (!passed)
            qWarning().noquote() << run.output;
        QVERIFY2(passed, "the run on 1024 x 768 failed, its report is above");
    }
};
SCORVO_TEST_CLASS(TestWindowAccess)

// The run that TestWindowAccess starts; on its own it has no screen size to check against.
class WindowAccessOnThisScreen : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QString old_folder;
    LiveServer server;
    QMap<QString, Findings> findings; // by "stop (form)"
    QStringList visited_forms;

    void check_window(const QString& stop, QWidget* window, const Catalogue& spanish,
                      const QHash<QString, QString>& translation_of) {
        const QString form = window->objectName().isEmpty()
                                 ? QString::fromLatin1(window->metaObject()->className())
                                 : window->objectName();
        visited_forms << form;
        Findings& found = findings[stop + QStringLiteral(" (") + form + QLatin1Char(')')];
        const QStringList tab_stops =
            form_tab_stops(kSourceDir + QStringLiteral("/forms/") + form + QStringLiteral(".ui"));
        add_once(found.unlabelled, unlabelled_inputs(window));
        for_each_page(window, [&](const QString& page) {
            const QString where = page.isEmpty() ? QString() : QStringLiteral(" [") + page + QLatin1Char(']');
            const TabWalk walk = walk_with_tab(window);
            add_once(found.unreachable, walk.problems);
            for (const QString& difference : tab_order_differences(window, walk.order, tab_stops))
                add_once(found.tab_order, {difference + where});
            add_once(found.untranslated, untranslated_texts(window, translation_of));
            add_once(found.uncatalogued, uncatalogued_texts(window, spanish));
            for (const QString& clipped : clipped_texts(window))
                add_once(found.clipped, {clipped + where});
        });
        add_once(found.off_screen, off_screen(window));
    }

    // The same windows in the English program: what Spanish shows there is left over.
    void check_english_window(const QString& stop, QWidget* window, const Catalogue& english,
                              const QHash<QString, QString>& source_of) {
        Findings& found = findings[QStringLiteral("English: ") + stop];
        for_each_page(window, [&](const QString& page) {
            const QString where = page.isEmpty() ? QString() : QStringLiteral(" [") + page + QLatin1Char(']');
            add_once(found.spanish_left, untranslated_texts(window, source_of));
            add_once(found.uncatalogued, uncatalogued_texts(window, english));
            for (const QString& clipped : clipped_texts(window))
                add_once(found.clipped, {clipped + where});
        });
        add_once(found.off_screen, off_screen(window));
    }

    // Walks the windows on a demo account of its own, in a folder of its own, with the catalogue of
    // `language` installed.
    bool tour_in(const QString& language, const scorvo_tour::TourVisit& visit, QStringList* prompted,
                 QString* error) {
        scorvo_tour::TourSettings settings;
        settings.account.user = QStringLiteral("demo_") + language;
        if (!server.add_user(settings.account.user.toLatin1(), settings.account.password.toLatin1())) {
            *error = QStringLiteral("no account for ") + settings.account.user;
            return false;
        }
        settings.port = server.port();
        const QString where = folder.filePath(language);
        QDir().mkpath(where);
        QDir::setCurrent(where);
        QTranslator translator;
        if (!translator.load(QStringLiteral(":/myresources/trans_") + language)) {
            *error = QStringLiteral("no catalogue for ") + language;
            return false;
        }
        QCoreApplication::installTranslator(&translator);
        scorvo_tour::WindowTour tour(settings);
        const bool done = tour.run(visit, error);
        QCoreApplication::removeTranslator(&translator);
        *prompted = prompted_texts(tour.prompter());
        return done;
    }

private slots:
    void initTestCase() {
        const QSize screen = screen_of_this_run();
        if (!screen.isValid())
            QSKIP("Started by TestWindowAccess on a screen of a given size.");
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), screen);
        QVERIFY(folder.isValid());
        old_folder = QDir::currentPath();
        QVERIFY(server.start());
        install_window_openers();

        const Catalogue spanish = read_catalogue(kSourceDir + QStringLiteral("/myresources/trans_es.ts"));
        QVERIFY2(spanish.error.isEmpty(), qPrintable(spanish.error));
        const QHash<QString, QString> translation_of = changed_translations(spanish);
        QString error;
        QStringList prompted;
        QVERIFY2(tour_in(
                     QStringLiteral("es"),
                     [&](const QString& stop, QWidget* window) {
                         check_window(stop, window, spanish, translation_of);
                     },
                     &prompted, &error),
                 qPrintable(error));
        findings[QStringLiteral("message boxes and dialogs")].uncatalogued =
            uncatalogued_texts(prompted, spanish);

        const Catalogue english = read_catalogue(kSourceDir + QStringLiteral("/myresources/trans_en.ts"));
        QVERIFY2(english.error.isEmpty(), qPrintable(english.error));
        const QHash<QString, QString> source_of = sources_of_translations(spanish);
        QVERIFY2(tour_in(
                     QStringLiteral("en"),
                     [&](const QString& stop, QWidget* window) {
                         check_english_window(stop, window, english, source_of);
                     },
                     &prompted, &error),
                 qPrintable(error));
        Findings& english_boxes = findings[QStringLiteral("English: message boxes and dialogs")];
        english_boxes.uncatalogued = uncatalogued_texts(prompted, english);
        for (const QString& text : prompted)
            if (source_of.contains(text))
                add_once(english_boxes.spanish_left, {text});
    }
    void cleanupTestCase() {
        qunsetenv("SCORVO_SERVER_PORT");
        QDir::setCurrent(old_folder);
    }

    // Each form of the program is a window the tour opened.
    void the_tour_opens_every_window() {
        QStringList missing;
        for (const QString& file :
             QDir(kSourceDir + QStringLiteral("/forms")).entryList({QStringLiteral("*.ui")}))
            if (!visited_forms.contains(QFileInfo(file).completeBaseName()))
                missing << file;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not opened: ") + missing.join(QStringLiteral(", "))));
        QVERIFY(visited_forms.contains(QStringLiteral("ImageViewer")));
    }

    void every_input_is_labelled() {
        const QString problems = report(findings, &Findings::unlabelled);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void every_control_is_reached_by_tab() {
        const QString problems = report(findings, &Findings::unreachable);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void tab_goes_in_the_forms_order() {
        const QString problems = report(findings, &Findings::tab_order);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void every_text_shows_in_spanish() {
        const QString problems = report(findings, &Findings::untranslated);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // The reverse: the English program shows no Spanish.
    void no_text_shows_in_spanish_in_english() {
        const QString problems = report(findings, &Findings::spanish_left);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // In either language, no text is cut short by the room its widget has.
    void every_text_shows_whole() {
        const QString problems = report(findings, &Findings::clipped);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // In either language, every window stands within the screen, its frame included.
    void every_window_stands_on_the_screen() {
        const QString problems = report(findings, &Findings::off_screen);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // A text written into a window as it stands shows in one language only.
    void every_text_comes_from_the_catalogue() {
        const QString problems = report(findings, &Findings::uncatalogued);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // An icon-only button needs a name and, enabled, an action that presses it; one with a text
    // needs neither.
    void an_unnamed_or_unpressable_icon_button_is_found() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const QIcon icon(QStringLiteral(":/myresources/IconEdit.png"));
        const auto add_tool_button = [&](const QString& name, const QString& accessible_name,
                                         QToolButton::ToolButtonPopupMode mode) {
            auto* button = new QToolButton;
            button->setObjectName(name);
            button->setIcon(icon);
            button->setAccessibleName(accessible_name);
            button->setPopupMode(mode);
            layout->addWidget(button);
        };
        add_tool_button(QStringLiteral("named"), QStringLiteral("Edit"), QToolButton::DelayedPopup);
        add_tool_button(QStringLiteral("unnamed"), QString(), QToolButton::DelayedPopup);
        add_tool_button(QStringLiteral("popup"), QStringLiteral("Keys"), QToolButton::InstantPopup);
        auto* unnamed_push = new QPushButton(icon, QString());
        unnamed_push->setObjectName(QStringLiteral("push"));
        layout->addWidget(unnamed_push);
        layout->addWidget(new QPushButton(icon, QStringLiteral("&Save")));
        QCOMPARE(unlabelled_inputs(&window),
                 (QStringList{QStringLiteral("icon-only button without a name: unnamed (QToolButton)"),
                              QStringLiteral("icon-only button that cannot be pressed: popup (QToolButton)"),
                              QStringLiteral("icon-only button without a name: push (QPushButton)")}));
    }

    // A label, a push button and a check box narrower than their texts and a column narrower than its
    // caption beside the sort arrow are found; the same texts with room for them are not.
    void a_clipped_text_is_found() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const QString caption = QStringLiteral("Carpeta de tests escaneados");
        const auto add_pair = [&](QWidget* whole, QWidget* cut, const QString& name) {
            whole->setObjectName(name + QStringLiteral("_whole"));
            cut->setObjectName(name + QStringLiteral("_cut"));
            cut->setFixedWidth(whole->sizeHint().width() * 2 / 3);
            layout->addWidget(whole);
            layout->addWidget(cut);
        };
        add_pair(new QLabel(caption), new QLabel(caption), QStringLiteral("label"));
        add_pair(new QPushButton(caption), new QPushButton(caption), QStringLiteral("button"));
        add_pair(new QCheckBox(caption), new QCheckBox(caption), QStringLiteral("check"));
        auto* list = new QTreeWidget;
        list->setObjectName(QStringLiteral("list"));
        list->setHeaderLabels({QStringLiteral("nombre de archivo"), QStringLiteral("motivo")});
        list->setSortingEnabled(true);
        list->sortByColumn(0, Qt::AscendingOrder);
        layout->addWidget(list);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->setColumnWidth(0, list->header()->sectionSizeHint(0));
        QCOMPARE(clipped_texts(&window).size(), 3);
        list->setColumnWidth(0, list->header()->sectionSizeHint(0) - 20);
        const QStringList found = clipped_texts(&window);
        QCOMPARE(found.size(), 4);
        const QStringList names{QStringLiteral("label_cut"), QStringLiteral("button_cut"),
                                QStringLiteral("check_cut"), QStringLiteral("list")};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(found.filter(names[i] + QStringLiteral(" (")).size() == 1, qPrintable(found.join('\n')));
    }

    // A text with a translation, one made of a translation and data, numbers and a language's name
    // pass; a fixed text does not.
    void a_fixed_text_is_found() {
        Catalogue catalogue;
        CatalogueMessage message;
        message.context = QStringLiteral("w");
        message.source = QStringLiteral("User: ");
        message.translation = QStringLiteral("Usuario: ");
        catalogue.messages << message;
        message.source = QStringLiteral("&Accept");
        message.translation = QStringLiteral("&Aceptar");
        catalogue.messages << message;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        for (const QString& text :
             {QStringLiteral("Usuario: demo"), QStringLiteral("12 / 40"), QStringLiteral("Spanish")})
            layout->addWidget(new QLabel(text));
        layout->addWidget(new QPushButton(QStringLiteral("&Aceptar")));
        layout->addWidget(new QPushButton(QStringLiteral("Save file")));
        QCOMPARE(uncatalogued_texts(&window, catalogue), QStringList{QStringLiteral("Save file")});
    }
};

SCORVO_TEST_CLASS(WindowAccessOnThisScreen)

#include "test_window_access.moc"
