// Every window a teacher meets, opened by the program's own buttons on a demo account, with the
// Spanish catalogue installed: each input is named, each control is reached by Tab in the order its
// form gives, and no text the catalogue translates shows in English.

#include "app/program/window_openers_setup.h"
#include "catalogue.h"
#include "live_server.h"
#include "test_registry.h"
#include "window_checks.h"
#include "window_tour.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace scorvo_test;

namespace {

const QString kSourceDir = QStringLiteral(SCORVO_SOURCE_DIR);

struct Findings {
    QStringList unlabelled;
    QStringList unreachable;
    QStringList tab_order;
    QStringList untranslated;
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

} // namespace

class TestWindowAccess : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QString old_folder;
    LiveServer server;
    QTranslator translator;
    QMap<QString, Findings> findings; // by "stop (form)"
    QStringList visited_forms;

    void check_window(const QString& stop, QWidget* window, const QHash<QString, QString>& translation_of) {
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
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        old_folder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QVERIFY(server.start());
        scorvo_tour::TourSettings settings;
        QVERIFY(server.add_user(settings.account.user.toLatin1(), settings.account.password.toLatin1()));
        settings.port = server.port();

        const Catalogue spanish = read_catalogue(kSourceDir + QStringLiteral("/myresources/trans_es.ts"));
        QVERIFY2(spanish.error.isEmpty(), qPrintable(spanish.error));
        const QHash<QString, QString> translation_of = changed_translations(spanish);
        QVERIFY(translator.load(QStringLiteral(":/myresources/trans_es")));
        QCoreApplication::installTranslator(&translator);

        install_window_openers();
        QString error;
        scorvo_tour::WindowTour tour(settings);
        const bool done = tour.run(
            [&](const QString& stop, QWidget* window) { check_window(stop, window, translation_of); },
            &error);
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(done, qPrintable(error));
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
};

SCORVO_TEST_CLASS(TestWindowAccess)
#include "test_window_access.moc"
