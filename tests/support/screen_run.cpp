/*
 * Runs a test class in a second process of the same test program, on a simulated screen of a
 * chosen size. The size travels to the child twice: in a configuration file for Qt's offscreen
 * platform and in an environment variable that the child's tests can read back. A further helper
 * starts the program to list the data tags of a test function.
 */
#include "screen_run.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace scorvo_test {

namespace {

// Set in the run: the size of the screen it was started on, "<width>x<height>".
constexpr char kScreenVariable[] = "SCORVO_TEST_SCREEN";

QString screen_config(const QSize& screen) {
    // Equal logical and base dpi and a ratio of 1 mean no scaling, so the child sees exactly the
    // given size.
    return QStringLiteral(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": %1, "height": %2,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
        .arg(screen.width())
        .arg(screen.height());
}

} // namespace

ScreenRun run_class_on_screen(const QString& class_name, const QSize& screen,
                              const QStringList& test_arguments) {
    ScreenRun result;
    // Holds the configuration file and serves as the child's working directory, so it must live
    // until the child has ended.
    QTemporaryDir dir;
    if (!dir.isValid())
        return result;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly) || config.write(screen_config(screen).toUtf8()) < 0)
        return result;
    // Closing flushes the file; otherwise the child could read an incomplete configuration.
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config.fileName());
    environment.insert(QString::fromLatin1(kScreenVariable),
                       QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(dir.path());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              QStringList{QStringLiteral("--class"), class_name} + test_arguments);
    const bool ended = run.waitForFinished(120000);
    result.output = run.readAll();
    // True only for a normal exit with code 0 within two minutes; failed tests, a crash and a
    // timeout all give false.
    result.finished = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    return result;
}

QStringList data_tags_of(const QString& class_name, const QString& function) {
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--class"), class_name, QStringLiteral("-datatags")});
    if (!run.waitForFinished(60000))
        return {};
    // Each line: the class, the function and the data tag, a space between.
    const QString prefix = class_name + QLatin1Char(' ') + function + QLatin1Char(' ');
    QStringList tags;
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The blank that ends the prefix keeps a function "show" from matching "showAll". The rest
        // of the line is the tag, blanks included.
        if (line.startsWith(prefix))
            tags << line.mid(prefix.size()).trimmed();
    }
    return tags;
}

QSize screen_of_this_run() {
    const QStringList size = QString::fromLatin1(qgetenv(kScreenVariable)).split(QLatin1Char('x'));
    // Without the variable the split yields one empty part, and an invalid size tells the caller
    // that no screen was set.
    if (size.size() != 2)
        return {};
    return QSize(size[0].toInt(), size[1].toInt());
}

} // namespace scorvo_test
