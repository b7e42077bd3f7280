// The definition forms on the screens teachers work on: opened from a main window that does not fill
// the screen from its top, each form stands within the screen's available area, its last rows and
// its buttons in sight.

#include "forms/ui/definition_windows.h"
#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "forms/ui/test_model_chooser.h"
#include "screen_run.h"
#include "scripted_prompter.h"
#include "survey_form_helpers.h"
#include "test_registry.h"
#include "working_folder.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTest>
#include <QTranslator>

namespace {

QRect global_rect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString rect_text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

enum class Opened { NewSurvey, EditedSurvey, NewExam };

// A style that leaves no room for a title bar where a frame must be guessed.
class NoTitleBarStyle : public QProxyStyle {
public:
    explicit NoTitleBarStyle(const QString& base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_TitleBarHeight ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

Q_DECLARE_METATYPE(Opened)

class TestFormsOnScreen : public QObject {
    Q_OBJECT

private slots:
    void fits_the_screen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1366 x 768") << QSize(1366, 768);
    }
    // A second run of this program, on an offscreen screen of the row's size, opens the forms.
    void fits_the_screen() {
        QFETCH(QSize, screen);
        const scorvo_test::ScreenRun run =
            scorvo_test::run_class_on_screen(QStringLiteral("FormsOnThisScreen"), screen);
        const QByteArray& output = run.output;
        QVERIFY2(run.finished, output.constData());
        QVERIFY2(output.contains(" 0 failed, 0 skipped"), output.constData());
    }
};
SCORVO_TEST_CLASS(TestFormsOnScreen)

// The run that TestFormsOnScreen starts; on its own it has no screen size to check against.
class FormsOnThisScreen : public QObject {
    Q_OBJECT

private slots:
    void opens_within_the_screen_data() {
        QTest::addColumn<Opened>("opened");
        QTest::newRow("new survey from the chooser") << Opened::NewSurvey;
        QTest::newRow("survey edited from the main window") << Opened::EditedSurvey;
        QTest::newRow("new exam from the chooser") << Opened::NewExam;
    }
    void opens_within_the_screen() {
        QFETCH(Opened, opened);
        const QSize screen = scorvo_test::screen_of_this_run();
        if (!screen.isValid())
            QSKIP("Started by TestFormsOnScreen on a screen of a given size.");
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(available.size(), screen);

        WorkingFolder work;
        QVERIFY(work.ok());
        scorvo_test::ScriptedPrompter prompter;
        // A main window below a panel and its own title bar: its middle is well below the screen's.
        QWidget main_window;
        main_window.setGeometry(0, 100, available.width(), available.height() - 100);
        main_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main_window));

        QPointer<QWidget> form;
        if (opened == Opened::EditedSurvey) {
            form = open_survey_form(
                QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"), nullptr,
                plain_survey(QStringLiteral("1111"), QStringLiteral("Canteen"),
                             QStringList(5, QStringLiteral("Q")), QStringList(12, QStringLiteral("S"))),
                {1111}, &main_window);
        } else {
            QPointer<myQtApp_encuesta> chooser =
                open_test_model_chooser(QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"),
                                        {}, nullptr, &main_window);
            QVERIFY(QTest::qWaitForWindowExposed(chooser));
            QCheckBox* model =
                opened == Opened::NewSurvey ? chooser->checkBox_temp_kvd : chooser->checkBox_temp_basic;
            model->setChecked(true);
            QTest::mouseClick(chooser->pushButton_next, Qt::LeftButton);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                const bool wanted = opened == Opened::NewSurvey
                                        ? qobject_cast<temp_enc_kvd*>(window) != nullptr
                                        : qobject_cast<myQtApp*>(window) != nullptr;
                if (wanted && window->isVisible())
                    form = window;
            }
        }
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));

        const QRect frame = form->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(rect_text(frame) + " on " + rect_text(available)));
        QList<QWidget*> in_sight;
        if (auto* survey = qobject_cast<temp_enc_kvd*>(form.data())) {
            if (opened == Opened::NewSurvey) {
                survey->spinBox1->setValue(5);
                survey->spinBox2->setValue(12);
            }
            in_sight = {survey->question_edit(5), survey->subject_edit(12), survey->checkBox_logo,
                        survey->pushButton_do, survey->Button_cancel};
        } else {
            auto* exam = qobject_cast<myQtApp*>(form.data());
            QVERIFY(exam);
            in_sight = {exam->pushButton_do, exam->Button_cancel};
        }
        for (QWidget* widget : in_sight) {
            QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
            QVERIFY2(available.contains(global_rect(widget)),
                     qPrintable(widget->objectName() + ": " + rect_text(global_rect(widget))));
        }
        // Every window of the row goes with it, so that the next row finds only its own.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &main_window)
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The frame the window system gives a form can be larger than the one guessed before it is shown
    // (guessed from a maximized window, which has no borders): once framed, the survey form stands with
    // its whole frame within the screen, in either language. Here the guess is made to fall short: the
    // opener has no frame to borrow from and the style leaves no room for a title bar.
    void survey_frame_within_the_screen_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Spanish") << "es";
    }
    void survey_frame_within_the_screen() {
        QFETCH(QString, language);
        const QSize screen = scorvo_test::screen_of_this_run();
        if (!screen.isValid())
            QSKIP("Started by TestFormsOnScreen on a screen of a given size.");
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QTranslator spanish;
        if (language == "es") {
            QVERIFY(spanish.load(QStringLiteral(":/myresources/trans_es.qm")));
            QCoreApplication::installTranslator(&spanish);
        }
        // Put back whatever the row ends with, so that the next row finds none of it.
        struct Restore {
            QString style = QApplication::style()->name();
            QTranslator* translator;
            QPointer<QWidget> form;
            ~Restore() {
                delete form.data();
                QApplication::setStyle(style);
                QCoreApplication::removeTranslator(translator);
            }
        } restore{QApplication::style()->name(), &spanish, nullptr};
        QApplication::setStyle(new NoTitleBarStyle(restore.style));

        WorkingFolder work;
        QVERIFY(work.ok());
        scorvo_test::ScriptedPrompter prompter;
        QWidget main_window;
        main_window.setWindowFlag(Qt::FramelessWindowHint);
        main_window.setGeometry(0, 100, available.width(), available.height() - 100);
        main_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main_window));
        QPointer<QWidget> form = open_survey_form(
            QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"), nullptr,
            plain_survey(QStringLiteral("1111"), QStringLiteral("Canteen"),
                         QStringList(5, QStringLiteral("Q")), QStringList(12, QStringLiteral("S"))),
            {1111}, &main_window);
        restore.form = form;
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(form->frameGeometry().size() != form->size());
        if (language == "es")
            QCOMPARE(form->windowTitle(), QStringLiteral("SCORVO  -- Crear/Editar test"));
        QTRY_VERIFY2(available.contains(form->frameGeometry()),
                     qPrintable(rect_text(form->frameGeometry()) + " on " + rect_text(available)));
    }
};
SCORVO_TEST_CLASS(FormsOnThisScreen)

#include "test_forms_on_screen.moc"
