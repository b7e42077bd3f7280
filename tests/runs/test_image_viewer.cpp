/*
 * Drives a real ImageViewer through its actions, slots and synthetic wheel events, then reads back
 * the scale factor, the label size and the enabled state of the actions. Most tests start from the
 * same 200 by 100 image, so expected sizes follow directly from the scale. The action tests pin
 * the limits at which zooming by action is switched off, and the wheel tests show that Ctrl with
 * the wheel may go further, up to a cap on the pixels of the zoomed image. The remaining tests
 * cover fit to window, closing and the about message.
 */
#include "model/ui/image_viewer.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

namespace {

// Delivers the event synchronously through sendEvent, so the new scale can be read as soon as this
// returns. Only the angle delta is filled in and the pixel delta stays null; 120 is one notch of
// an ordinary wheel, and a negative delta turns it back.
void turn_wheel(QWidget* window, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &event);
}

// The viewer has no parent, so the returned pointer is its only owner.
std::unique_ptr<ImageViewer> make_viewer() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return std::make_unique<ImageViewer>(image, nullptr);
}

} // namespace

class TestImageViewer : public QObject {
    Q_OBJECT
private slots:
    void opens_at_natural_size() {
        auto viewer = make_viewer();
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Scorvo Viewer"));
        QCOMPARE(viewer->size(), QSize(818, 400));
        QCOMPARE(viewer->scale_factor(), 1.0);
        QCOMPARE(viewer->image_label()->size(), QSize(200, 100));
        QVERIFY(viewer->zoom_in_action()->isEnabled());
        QVERIFY(viewer->zoom_out_action()->isEnabled());
        QVERIFY(viewer->fit_to_window_action()->isEnabled());
        QVERIFY(!viewer->fit_to_window_action()->isChecked());
    }

    // The rows stand on both sides of each limit. The fifth step in is still taken, because the
    // action is enabled at 2.44, and only its result, 3.05, switches zooming in off. Zooming out
    // does the same between 0.41 and 0.328.
    void zoom_limits_data() {
        QTest::addColumn<bool>("zoom_in");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("in_enabled");
        QTest::addColumn<bool>("out_enabled");
        QTest::newRow("four in") << true << 4 << true << true;    // 2.44
        QTest::newRow("five in") << true << 5 << false << true;   // 3.05
        QTest::newRow("four out") << false << 4 << true << true;  // 0.41
        QTest::newRow("five out") << false << 5 << true << false; // 0.328
    }
    void zoom_limits() {
        QFETCH(bool, zoom_in);
        QFETCH(int, steps);
        QFETCH(bool, in_enabled);
        QFETCH(bool, out_enabled);
        auto viewer = make_viewer();
        for (int i = 0; i < steps; ++i)
            (zoom_in ? viewer->zoom_in_action() : viewer->zoom_out_action())->trigger();
        // QCOMPARE compares doubles with a small relative tolerance, so repeated multiplication
        // may differ from pow in the last digits.
        QCOMPARE(viewer->scale_factor(), std::pow(zoom_in ? 1.25 : 0.8, steps));
        QCOMPARE(viewer->zoom_in_action()->isEnabled(), in_enabled);
        QCOMPARE(viewer->zoom_out_action()->isEnabled(), out_enabled);
        // Sizes round to the nearest pixel. Four steps out give 0.4096, so 81.92 by 40.96 becomes
        // 82 by 41, where truncation would give 81 by 40.
        const QSize expected(int(std::floor(200 * viewer->scale_factor() + 0.5)),
                             int(std::floor(100 * viewer->scale_factor() + 0.5)));
        QCOMPARE(viewer->image_label()->size(), expected);
    }

    // The two steps are reciprocal: 1.25 times 0.8 is 1.
    void zoom_in_then_out_is_natural_size() {
        auto viewer = make_viewer();
        viewer->zoomIn();
        viewer->zoomOut();
        QCOMPARE(viewer->scale_factor(), 1.0);
        QCOMPARE(viewer->image_label()->size(), QSize(200, 100));
    }

    void fit_to_window_switches_the_zoom_actions() {
        auto viewer = make_viewer();
        // Zooming first makes the later check of 1.0 meaningful: leaving fit to window must reset
        // the scale, not bring back 1.25.
        viewer->zoomIn();
        viewer->fit_to_window_action()->trigger();
        QVERIFY(!viewer->zoom_in_action()->isEnabled());
        QVERIFY(!viewer->zoom_out_action()->isEnabled());
        QVERIFY(!viewer->normal_size_action()->isEnabled());
        QVERIFY(viewer->image_area()->widgetResizable());
        viewer->fit_to_window_action()->trigger();
        QCOMPARE(viewer->scale_factor(), 1.0);
        QCOMPARE(viewer->image_label()->size(), QSize(200, 100));
        QVERIFY(viewer->zoom_in_action()->isEnabled());
        QVERIFY(viewer->normal_size_action()->isEnabled());
    }

    // The zoom-in action goes off after five steps, yet the sixth turn still counts and reaches
    // about 3.81. One notch back then lands on about 3.05.
    void ctrl_wheel_zooms_one_step_past_the_limits() {
        auto viewer = make_viewer();
        for (int i = 0; i < 6; ++i)
            turn_wheel(viewer.get(), 360, Qt::ControlModifier); // three notches still make one step
        QCOMPARE(viewer->scale_factor(), std::pow(1.25, 6));
        QVERIFY(!viewer->zoom_in_action()->isEnabled());
        turn_wheel(viewer.get(), -120, Qt::ControlModifier);
        QCOMPARE(viewer->scale_factor(), std::pow(1.25, 6) * 0.8);
    }

    void ctrl_wheel_stops_before_the_zoomed_image_grows_too_large() {
        // The label paints a scaled copy of the whole image: past about ten times an answer sheet's
        // size that copy would take gigabytes.
        QImage sheet(795, 1124, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        ImageViewer viewer(sheet, nullptr);
        // Forty unchecked steps would multiply the size by about 7500, so the cap must stop the
        // loop well before its end.
        for (int i = 0; i < 40; ++i)
            turn_wheel(&viewer, 120, Qt::ControlModifier);
        QVERIFY(viewer.scale_factor() > ImageViewer::kZoomInLimit);
        const QSize zoomed = viewer.image_label()->size();
        // The product is formed in 64 bits, because an uncapped size would overflow an int.
        QVERIFY2(qint64(zoomed.width()) * zoomed.height() <= ImageViewer::kLargestZoomedPixels,
                 qPrintable(QStringLiteral("%1 x %2").arg(zoomed.width()).arg(zoomed.height())));
        const double largest = viewer.scale_factor();
        // Turns refused at the cap must leave nothing to undo: the first notch back already
        // shrinks the image.
        turn_wheel(&viewer, -120, Qt::ControlModifier);
        QCOMPARE(viewer.scale_factor(), largest * 0.8);
    }

    // Each row misses the zoom condition by one thing: a delta one short of 120, an extra modifier
    // beside Ctrl, or no Ctrl at all.
    void other_wheel_turns_do_not_zoom_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("less than a notch") << 119 << int(Qt::ControlModifier);
        QTest::newRow("ctrl shift") << 120 << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("no modifier") << 120 << int(Qt::NoModifier);
    }
    void other_wheel_turns_do_not_zoom() {
        QFETCH(int, delta);
        QFETCH(int, modifiers);
        auto viewer = make_viewer();
        turn_wheel(viewer.get(), delta, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer->scale_factor(), 1.0);
    }

    void closing_releases_the_image() {
        auto viewer = make_viewer();
        // QPointer turns null when the label is destroyed. No event loop runs before the check, so
        // the label has to be gone by the time close2 returns, while the viewer itself lives on in
        // its unique_ptr.
        QPointer<QLabel> label = viewer->image_label();
        viewer->show();
        viewer->close2();
        QVERIFY(label.isNull());
        QVERIFY(!viewer->isVisible());
    }

    void about_goes_through_the_prompts() {
        scorvo_test::ScriptedPrompter prompter;
        auto viewer = make_viewer();
        viewer->about();
        // A mismatch leaves the test here, so messages[0] is not read from an empty list.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].title, QStringLiteral("About Image Viewer"));
    }
};

SCORVO_TEST_CLASS(TestImageViewer)
#include "test_image_viewer.moc"
