// scorvo-screenshots: takes the user guide's screenshots. It starts the program's test server on a
// free port over a temporary database, makes the demo account with the server's add-user command,
// and walks the program's real windows offscreen, in English, on the smoke corpus's exam and survey,
// writing one small PNG per window into the output folder.
//
//   scorvo-screenshots [--out FOLDER] [--server PROGRAM]
//
// FOLDER defaults to docs/images, PROGRAM to the scorvo-server beside this program.

#include "app/program/window_openers_setup.h"
#include "palette_png.h"
#include "review/ui/correction_results.h"
#include "server_process.h"
#include "window_tour.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <iostream>

namespace {

constexpr int kShotWidth = 820;

class Screenshots {
public:
    explicit Screenshots(QString folder) : folder_(std::move(folder)) {}

    void visit(const QString& stop, QWidget* window) {
        const QString name = scorvo_tour::stop_pictures().value(stop);
        if (name.isEmpty())
            return;
        if (auto* results = qobject_cast<correction_results*>(window);
            results && stop != scorvo_tour::kResultsEditingStop) {
            take_results(name, results);
            return;
        }
        if (auto* skipped = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget_skipped"));
            skipped && skipped->topLevelItemCount() > 0)
            skipped->setCurrentItem(skipped->topLevelItem(0)); // the summary shows the first skipped scan
        take(name, window);
    }

    QStringList written;
    QStringList failed;

private:
    void take(const QString& name, QWidget* window) {
        window->raise();
        QTest::qWait(200);
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (write_png(palette_image(window->grab().toImage(), kShotWidth), path))
            written << path;
        else
            failed << path;
    }

    // The first sheet on show with its marks; then the statistics tab.
    void take_results(const QString& name, correction_results* results) {
        if (results->treeWidget->topLevelItemCount() > 0)
            results->treeWidget->setCurrentItem(results->treeWidget->topLevelItem(0));
        results->checkBox_display_marks->setChecked(true);
        results->tabWidget->setCurrentIndex(0);
        take(name, results);
        results->tabWidget->setCurrentIndex(1);
        take(name + scorvo_tour::kStatisticsPictureSuffix, results);
        results->tabWidget->setCurrentIndex(0);
    }

    QString folder_;
};

QString option(const QStringList& arguments, const QString& name, const QString& fallback) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

int fail(const QString& why) {
    std::cerr << "scorvo-screenshots: " << why.toLocal8Bit().constData() << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString out =
        QDir(option(arguments, QStringLiteral("--out"), QStringLiteral("docs/images"))).absolutePath();
    const QString server_program =
        option(arguments, QStringLiteral("--server"),
               QCoreApplication::applicationDirPath() + QStringLiteral("/scorvo-server"));
    if (!QDir().mkpath(out))
        return fail(QStringLiteral("cannot create ") + out);

    QTranslator english;
    if (english.load(QStringLiteral(":/myresources/trans_en")))
        QCoreApplication::installTranslator(&english);

    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path()))
        return fail(QStringLiteral("cannot make a working folder"));
    QString error;
    scorvo_tour::TourSettings settings;
    settings.smoke_corpus = true;
    ServerProcess server(server_program, QDir(work.path()).filePath(QStringLiteral("server.sqlite")));
    if (!server.add_user(settings.account.user, settings.account.password, &error) || !server.start(&error))
        return fail(error);
    settings.port = server.port();

    install_window_openers();
    Screenshots shots(out);
    scorvo_tour::WindowTour tour(settings);
    const bool done =
        tour.run([&](const QString& stop, QWidget* window) { shots.visit(stop, window); }, &error);
    QDir::setCurrent(QDir::tempPath());
    for (const QString& path : shots.written)
        std::cout << path.toLocal8Bit().constData() << '\n';
    if (!done)
        return fail(error);
    if (!shots.failed.isEmpty())
        return fail(QStringLiteral("not written: ") + shots.failed.join(QStringLiteral(", ")));
    return 0;
}
