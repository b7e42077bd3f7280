// The model chooser that New opens: one model checked at a time, Next opening that model's form for
// the main window, Back, and the sheet pictures with the click that opens them.

#include "forms/ui/test_model_chooser.h"
#include "form_session.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "model/ui/my_qscrollarea.h"
#include "test_registry.h"

#include <QPointer>
#include <QTranslator>

namespace {

// A main window with the chooser opened for it, as New does. `window` is a QPointer and turns null
// when the chooser is deleted, which the tests use to see that it has gone. The helpers read
// through `window`, so models(), checked() and next() may be called only while the chooser is
// still there.
struct Chooser {
    QWidget* main_window = new QWidget;
    QPointer<myQtApp_encuesta> window;

    explicit Chooser(const std::vector<int>& codes = {}) {
        main_window->resize(1200, 900);
        // The main window is on screen before the chooser opens, as it is for a user.
        main_window->show();
        window = open_test_model_chooser(QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"),
                                         codes, nullptr, main_window);
    }
    // The order is a contract: checked() reports its states in it, and the `model` column of
    // opens_the_checked_model_for_the_main_window_data is an index into it.
    QList<QCheckBox*> models() const {
        return {window->checkBox_temp_basic, window->checkBox_temp_basic_correction_file,
                window->checkBox_temp_kvd};
    }
    QList<bool> checked() const {
        QList<bool> states;
        for (const QCheckBox* box : models())
            states << box->isChecked();
        return states;
    }
    // The window Next opened, once the chooser has gone.
    QWidget* next() {
        QTest::mouseClick(window->pushButton_next, Qt::LeftButton);
        // The closed chooser is deleted by a deferred event, which has to be sent here for
        // `window` to become null before the caller looks at it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The opened form is a direct child of the main window, while the chooser itself has no
        // parent and so cannot turn up here. isWindow() passes over children that are not windows
        // of their own.
        const QList<QWidget*> forms =
            main_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* form : forms)
            if (form->isWindow())
                return form;
        // Null means that Next opened no form; callers check for it before using the result.
        return nullptr;
    }
};

} // namespace

// The tests share the Chooser helper, and each creates its FormSession first, so that the session
// is in place before a window opens.
class TestModelChooser : public QObject {
    Q_OBJECT
private slots:
    void has_the_fixed_layout_and_pictures() {
        FormSession session;
        Chooser chooser;
        myQtApp_encuesta* window = chooser.window;
        QCOMPARE(window->minimumSize(), QSize(390, 510));
        QCOMPARE(window->maximumSize(), QSize(390, 510));
        QCOMPARE(window->windowType(), Qt::Window);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->parent() == nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("SCORVO  -- Create new test"));
        QCOMPARE(window->checkBox_temp_basic_correction_file->text(),
                 QStringLiteral("Standard model with \ncorrection file"));
        // The right edge used by the picture clicks comes from here: 240 + 81 = 321.
        QCOMPARE(window->scrollarea_two_files->geometry(), QRect(240, 170, 81, 111));
        // The labels hold the sheets at full size although their areas are small; the viewer test
        // expects the same 795 x 1124.
        for (const QLabel* label :
             {window->imageLabel_standard, window->imageLabel_two_files, window->imageLabel_statement})
            QCOMPARE(label->pixmap().size(), QSize(795, 1124));
        QCOMPARE(window->scrollarea_statement->widget(), window->imageLabel_statement);
    }

    void shows_the_catalogue_in_use_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("next");
        QTest::newRow("es") << "trans_es"
                            << "SCORVO  -- Crear nuevo test"
                            << "Siguiente";
        QTest::newRow("en") << "trans_en"
                            << "SCORVO  -- Create new test"
                            << "Next";
    }
    void shows_the_catalogue_in_use() {
        QFETCH(QString, catalogue);
        QFETCH(QString, title);
        QFETCH(QString, next);
        FormSession session;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/") + catalogue));
        // The chooser must be built between installing and removing the translator, because it
        // takes its texts while it is being made.
        QCoreApplication::installTranslator(&translator);
        Chooser chooser;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(chooser.window->windowTitle(), title);
        QCOMPARE(chooser.window->pushButton_next->text(), next);
    }

    void keeps_one_model_checked() {
        FormSession session;
        Chooser chooser;
        QCOMPARE(chooser.checked(), QList<bool>({true, false, false}));
        // Clicking the model that is already checked leaves it checked, so there is always a model
        // for Next to open.
        QTest::mouseClick(chooser.window->checkBox_temp_basic, Qt::LeftButton);
        QCOMPARE(chooser.checked(), QList<bool>({true, false, false}));
        QTest::mouseClick(chooser.window->checkBox_temp_kvd, Qt::LeftButton);
        QCOMPARE(chooser.checked(), QList<bool>({false, false, true}));
        chooser.window->checkBox_temp_basic_correction_file->setFocus();
        // The keyboard has to keep the rule as well as the mouse: Space checks this box and
        // unchecks the statement model.
        QTest::keyClick(chooser.window->checkBox_temp_basic_correction_file, Qt::Key_Space);
        QCOMPARE(chooser.checked(), QList<bool>({false, true, false}));
    }

    void opens_the_checked_model_for_the_main_window_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("survey");
        QTest::addColumn<bool>("correct_file");
        // The numbers are positions in models(): 0 standard, 1 with correction file, 2 statement.
        QTest::newRow("standard") << 0 << false << false;
        QTest::newRow("correction file") << 1 << false << true;
        QTest::newRow("statement") << 2 << true << false;
    }
    void opens_the_checked_model_for_the_main_window() {
        QFETCH(int, model);
        QFETCH(bool, survey);
        QFETCH(bool, correct_file);
        FormSession session;
        // The used code 1111 travels through the chooser to the opened form, which then proposes
        // 1112. Both kinds of form are checked for it.
        Chooser chooser({1111});
        // For row 0 this clicks the box that is checked from the start, which works because such a
        // click does not clear it.
        QTest::mouseClick(chooser.models().at(model), Qt::LeftButton);
        QWidget* form = chooser.next();
        // Next must close the chooser as well as open the form.
        QVERIFY(chooser.window.isNull());
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowType(), Qt::Window);
        QCOMPARE(form->windowModality(), Qt::ApplicationModal);
        QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
        if (survey) {
            auto* survey_form = qobject_cast<temp_enc_kvd*>(form);
            QVERIFY(survey_form);
            QVERIFY(!survey_form->editing);
            QCOMPARE(survey_form->spinBox_code->value(), 1112);
        } else {
            auto* exam_form = qobject_cast<myQtApp*>(form);
            QVERIFY(exam_form);
            QCOMPARE(exam_form->checkBox_4->isChecked(), correct_file);
            QCOMPARE(exam_form->spinBox_code->value(), 1112);
        }
    }

    void back_opens_nothing() {
        FormSession session;
        Chooser chooser;
        QTest::mouseClick(chooser.window->Button_cancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(chooser.window.isNull());
        // The main window starts without children, so an empty list shows that Back opened no form
        // for it.
        QVERIFY(chooser.main_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    }

    void opens_a_picture_in_a_viewer_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        // A null point stands for a click on the standard picture's label; the other points are in
        // chooser coordinates.
        QTest::newRow("on the picture") << QPoint() << int(Qt::LeftButton) << true;
        // As on the exam form, the edge at x plus width belongs to the picture: 240 + 81 = 321
        // opens it and 322 does not.
        QTest::newRow("right edge") << QPoint(321, 200) << int(Qt::LeftButton) << true;
        // The two-files area ends at 170 + 111 = 281, so y = 421 tests the bottom edge of a
        // picture further down.
        QTest::newRow("bottom edge") << QPoint(280, 421) << int(Qt::LeftButton) << true;
        QTest::newRow("one pixel out") << QPoint(322, 200) << int(Qt::LeftButton) << false;
        QTest::newRow("one row below") << QPoint(280, 422) << int(Qt::LeftButton) << false;
        // This point lies inside the two-files area, so the button alone is the reason that
        // nothing opens.
        QTest::newRow("right button") << QPoint(280, 200) << int(Qt::RightButton) << false;
    }
    void opens_a_picture_in_a_viewer() {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, opens);
        FormSession session;
        Chooser chooser;
        if (at.isNull())
            QTest::mouseClick(chooser.window->imageLabel_standard, Qt::MouseButton(button));
        else
            QTest::mouseClick(chooser.window, Qt::MouseButton(button), {}, at);
        ImageViewer* viewer = FormSession::open_viewer();
        QCOMPARE(viewer != nullptr, opens);
        if (viewer) {
            QCOMPARE(viewer->parent(), chooser.window.data());
            QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
            QCOMPARE(viewer->image_label()->pixmap().size(), QSize(795, 1124));
            // The chooser keeps its own pointer to the viewer, and it must be the very window that
            // the session finds open.
            QCOMPARE(chooser.window->picture_viewer.data(), viewer);
        }
    }
};

SCORVO_TEST_CLASS(TestModelChooser)
#include "test_model_chooser.moc"
