// The results window on the screens teachers grade on: opened on a screen smaller than its form it
// gives way to the screen's available area, its buttons on the screen, in either language and also
// where a window manager places it anew once shown; on a larger one it keeps the form's size. Its
// alerts show their whole text there, the sheets that share an ID included.

#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "review/ui/correction_results.h"
#include "screen_run.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <QWindow>
#include <sstream>

namespace {

const QSize kFormSize(1110, 711);

// One row per sheet, sheet_<k>.jpg holding the k-th ID.
QByteArray result_file(const QStringList& ids = {QStringLiteral("12345678")}) {
    std::ostringstream out;
    write_results_header(out, "77", "20", "5");
    QByteArray bytes = QByteArray::fromStdString(out.str());
    bytes += exam_column_header("DNI", 0, 20).toUtf8() + '\n';
    for (int k = 0; k < ids.size(); ++k) {
        const QString file = QStringLiteral("sheet_%1.jpg").arg(k + 1);
        bytes += (QStringList{"0", ids[k], file, link_cell(file), "1", "1"}.join(',') + ',' +
                  QStringList(20, QStringLiteral("1")).join(','))
                     .toUtf8() +
                 '\n';
    }
    return bytes;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

CorrectionResultsRequest exam_request(const QString& path) {
    CorrectionResultsRequest request;
    request.exam.QS_code_in = "77";
    request.exam.QS_num_quest = "20";
    request.exam.QS_num_answers = "5";
    request.exam.QS_use_id = "1";
    request.exam.QS_use_code = "1";
    request.exam.QS_use_group = "1";
    request.exam.QS_correct_file = "0";
    request.exam.QS_name = "Physics";
    request.exam.QS_test_type = "1";
    permutations_answers key;
    key.code = 1;
    key.group = 1;
    key.answers = "ABCDEABCDEABCDEABCDE";
    request.answer_keys = {key};
    request.result_path = path;
    return request;
}

QRect global_rect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString rect_text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestResultsWindowScreen : public QObject {
    Q_OBJECT

private slots:
    void fits_the_screen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    }
    // A second run of this program, on an offscreen screen of the row's size, opens the window.
    void fits_the_screen() {
        QFETCH(QSize, screen);
        const scorvo_test::ScreenRun run =
            scorvo_test::run_class_on_screen(QStringLiteral("ResultsWindowOnThisScreen"), screen);
        const QByteArray& output = run.output;
        QVERIFY2(run.finished, output.constData());
        QVERIFY2(output.contains(" 0 failed, 0 skipped"), output.constData());
    }

    // Three papers scanned twice each: "Show Alerts" on the smallest screen shows the count and every
    // sheet that shares an ID, without scrolling; sixty: the count, the first sheets and how many more.
    void shows_every_alert_on_the_small_screen() {
        const scorvo_test::ScreenRun run =
            scorvo_test::run_class_on_screen(QStringLiteral("AlertsOnThisScreen"), QSize(1024, 768));
        const QByteArray& output = run.output;
        QVERIFY2(run.finished, output.constData());
        QVERIFY2(output.contains("PASS   : AlertsOnThisScreen::shows_the_whole_text(three papers twice)") &&
                     output.contains("PASS   : AlertsOnThisScreen::shows_the_whole_text(sixty papers twice)"),
                 output.constData());
    }
};
SCORVO_TEST_CLASS(TestResultsWindowScreen)

// The run that TestResultsWindowScreen starts; on its own it has no screen size to check against.
class ResultsWindowOnThisScreen : public QObject {
    Q_OBJECT

private slots:
    // A window manager may place the window anew once it is shown (openbox put it 58 pixels down, its
    // bottom below the screen): the window is fitted again to the place it was given.
    void opens_within_the_screen_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("placed_by_manager");
        QTest::newRow("English") << "en" << false;
        QTest::newRow("Spanish") << "es" << false;
        QTest::newRow("English, placed anew by a window manager") << "en" << true;
        QTest::newRow("Spanish, placed anew by a window manager") << "es" << true;
    }
    void opens_within_the_screen() {
        QFETCH(QString, language);
        QFETCH(bool, placed_by_manager);
        const QSize screen = scorvo_test::screen_of_this_run();
        if (!screen.isValid())
            QSKIP("Started by TestResultsWindowScreen on a screen of a given size.");
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(available.size(), screen);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/trans_") + language));
        QCoreApplication::installTranslator(&translator);
        const auto remove_translator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

        scorvo_test::ScriptedPrompter prompter;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("77_scorvo_result_global.qz"));
        QVERIFY(write_file(path, result_file()));
        QPointer<correction_results> window = open_correction_results(exam_request(path));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (placed_by_manager) {
            // The window system tells the new place after a while, as a window manager's would be.
            QSignalSpy placed(window->windowHandle(), &QWindow::yChanged);
            window->windowHandle()->setFramePosition(QPoint(window->frameGeometry().x(), available.y() + 58));
            QTRY_VERIFY(!placed.isEmpty());
        }

        QTRY_VERIFY2(available.contains(window->frameGeometry()),
                     qPrintable(rect_text(window->frameGeometry()) + " on " + rect_text(available)));
        for (QWidget* button : {static_cast<QWidget*>(window->pushButton_export_csv),
                                static_cast<QWidget*>(window->pushButton_export_tests),
                                static_cast<QWidget*>(window->pushButton_do)}) {
            QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
            QVERIFY2(available.contains(global_rect(button)) &&
                         global_rect(window).contains(global_rect(button)),
                     qPrintable(button->objectName() + ": " + rect_text(global_rect(button))));
        }
        // The first tab's parts stand side by side within it, none over another.
        const QRect page = global_rect(window->tab);
        const QWidget* parts[] = {window->treeWidget, window->scrollArea_1, window->toolBox};
        for (const QWidget* part : parts)
            QVERIFY2(page.contains(global_rect(part)), qPrintable(part->objectName()));
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                QVERIFY2(!global_rect(parts[i]).intersects(global_rect(parts[j])),
                         qPrintable(parts[i]->objectName() + " over " + parts[j]->objectName()));
        QVERIFY(!global_rect(window->pushButton_export_csv).intersects(global_rect(window->treeWidget)));
        // Where the form has room, it keeps its size.
        if (available.width() >= kFormSize.width() + 10 && available.height() >= kFormSize.height() + 10)
            QCOMPARE(window->size(), kFormSize);
        window->close();
    }
};
SCORVO_TEST_CLASS(ResultsWindowOnThisScreen)

// The run that shows_every_alert_on_the_small_screen starts.
class AlertsOnThisScreen : public QObject {
    Q_OBJECT

private slots:
    // Three papers scanned twice are all named; of sixty, the first are named and the rest counted.
    void shows_the_whole_text_data() {
        QTest::addColumn<QStringList>("ids"); // one per row
        QTest::addColumn<QStringList>("named");
        QTest::newRow("three papers twice")
            << QStringList{"20260001", "20260001", "20260002", "20260002", "20260003", "20260003", "2026000?"}
            << QStringList{"20260003", "sheet_6.jpg"};
        QStringList class_fed_twice;
        for (int pupil = 1; pupil <= 60; ++pupil)
            class_fed_twice << QStringLiteral("2026%1").arg(pupil, 4, 10, QLatin1Char('0'))
                            << QStringLiteral("2026%1").arg(pupil, 4, 10, QLatin1Char('0'));
        QTest::newRow("sixty papers twice")
            << class_fed_twice
            << QStringList{"60 complete ID(s) on more than one sheet, 120 sheets in all",
                           "20260004: sheet_7.jpg, sheet_8.jpg and 56 more."};
    }
    void shows_the_whole_text() {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, named);
        if (!scorvo_test::screen_of_this_run().isValid())
            QSKIP("Started by TestResultsWindowScreen on a screen of a given size.");
        scorvo_test::ScriptedPrompter prompter;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("77_scorvo_result_global.qz"));
        QVERIFY(write_file(path, result_file(ids)));
        QPointer<correction_results> window = open_correction_results(exam_request(path));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->toolBox->setCurrentWidget(window->page);
        QTest::mouseClick(window->button_alerts, Qt::LeftButton);

        QTextEdit* alerts = window->textEdit_alert;
        QVERIFY(alerts->isVisible());
        const QString text = alerts->toPlainText();
        // The panel is laid out again once the box is shown.
        QTRY_VERIFY2(alerts->verticalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("the text is %1 high in a box of %2")
                                    .arg(alerts->document()->size().height())
                                    .arg(alerts->viewport()->height())));
        QVERIFY(alerts->horizontalScrollBar()->maximum() == 0);
        for (const QString& name : named)
            QVERIFY2(text.contains(name), qPrintable(name + "\n---\n" + text));
        // Within the panel, and the moves still below it.
        const QRect page = global_rect(window->page);
        QVERIFY2(page.contains(global_rect(alerts)), qPrintable(rect_text(global_rect(alerts))));
        QVERIFY(page.contains(global_rect(window->frame_alerts)));
        QVERIFY(!global_rect(alerts).intersects(global_rect(window->frame_alerts)));
        QVERIFY(window->button_last_alert->isVisible());
        window->close();
    }
};
SCORVO_TEST_CLASS(AlertsOnThisScreen)

#include "test_results_window_screen.moc"
