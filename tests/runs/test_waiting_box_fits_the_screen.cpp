// The progress dialog of a run that waits for another correction holding its results folder tells who
// holds it and where: a long sentence with a folder's path. It wraps, and the dialog fits a 1024 x 768
// screen in both languages, its title bar and its Cancel button on the screen, for the whole wait.

#include "box_fit_prompter.h"
#include "model/ui/prompts.h"
#include "omr/run_folders.h"
#include "results/run_placing.h"
#include "screen_run.h"
#include "test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTranslator>

namespace {

QRect global_rect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

class TestWaitingBoxFitsTheScreen : public QObject {
    Q_OBJECT

private slots:
    // A second run of this program, on an offscreen screen of 1024 x 768, shows the waiting dialog.
    void the_waiting_box_fits_1024_x_768() {
        const scorvo_test::ScreenRun run =
            scorvo_test::run_class_on_screen(QStringLiteral("WaitingBoxOnThisScreen"), QSize(1024, 768));
        QVERIFY2(run.finished, run.output.constData());
        QVERIFY2(run.output.contains(" 0 failed, 0 skipped"), run.output.constData());
    }
};
SCORVO_TEST_CLASS(TestWaitingBoxFitsTheScreen)

// The run that TestWaitingBoxFitsTheScreen starts; on its own it has no screen size to check against.
class WaitingBoxOnThisScreen : public QObject {
    Q_OBJECT

private slots:
    void the_waiting_box_fits_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Spanish") << "es";
    }
    void the_waiting_box_fits() {
        QFETCH(QString, language);
        const QSize screen_size = scorvo_test::screen_of_this_run();
        if (!screen_size.isValid())
            QSKIP("Started by TestWaitingBoxFitsTheScreen on a screen of a given size.");
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/trans_") + language));
        QCoreApplication::installTranslator(&translator);
        const auto remove_translator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

        // A teacher's day folder on a shared disk, held by a colleague's re-grade.
        const QString folder = QStringLiteral(
            "/srv/school-share/teachers/ana.garcia-fernandez/ScorVO/1234_Mathematics_second_term_final_exam/"
            "results/2026-12-17/");
        const QString words = FolderHold::told(
            "test 1234\nbegun 2026-12-17T10:02:07\ncomputer aula-3-informatica-puesto-17.colegio.local\n"
            "process 4242\n");
        const std::unique_ptr<prompts::Progress> progress = prompts::current().progress(
            nullptr, QCoreApplication::translate("QObject", "Correcting Tests!!!"),
            QCoreApplication::translate("QObject", "Cancel correction"), 0, 181);
        const QString text = folder_held_waiting_message(folder, words);
        QVERIFY(text.contains(folder));
        progress->set_label(text);
        QProgressDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QProgressDialog*>(widget); shown && shown->isVisible())
                dialog = shown;
        QVERIFY(dialog);
        QTest::qWait(50);

        const QRect screen = dialog->screen()->availableGeometry();
        const QRect box = global_rect(dialog);
        QVERIFY2(box.width() <= screen.width() &&
                     box.height() + scorvo_test::kTitleBarHeight <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QVERIFY2(
            box.top() - scorvo_test::kTitleBarHeight >= screen.top() && screen.contains(box),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QVERIFY(screen.contains(global_rect(buttons.first())));
        // The whole sentence is shown: the label is as high as its wrapped text.
        QLabel* label = nullptr;
        for (QLabel* shown : dialog->findChildren<QLabel*>())
            if (shown->text() == text)
                label = shown;
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        QVERIFY2(
            label->height() >= label->heightForWidth(label->width()),
            qPrintable(
                QStringLiteral("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    }
};
SCORVO_TEST_CLASS(WaitingBoxOnThisScreen)

#include "test_waiting_box_fits_the_screen.moc"
