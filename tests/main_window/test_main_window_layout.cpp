// Where the main window's widgets go for a window size, as a pure function and in the real window.

#include "app/main_window_layout.h"
#include "main_window_fixture.h"
#include "model/ui/my_qscrollarea.h"
#include "test_registry.h"

namespace {

// Input for a window without borders: the frame and the window have the same width. The other
// sizes are fixed, so results differ only through the frame and content_top.
MainWindowLayoutInput input_for(QSize frame, int content_top = 86) {
    MainWindowLayoutInput input;
    input.frame = frame;
    input.window_width = frame.width();
    input.content_top = content_top;
    input.logo_width = 171;
    input.advertise_width = 601;
    input.create_account_size = QSize(305, 21);
    input.advertise_edit_pos = QPoint(0, 0);
    return input;
}

} // namespace

// The first three tests feed the pure function made-up sizes; the last one checks that the real
// window gives its widgets the rectangles the function returns.
class TestMainWindowLayout : public QObject {
    Q_OBJECT
private slots:
    // At 921 by 726 the scale is 1, so the rules' own constants come out unrounded. The sums
    // written in the expectations show how one rectangle derives from another.
    void reference_frame_gives_the_numerators() {
        const MainWindowLayout layout = main_window_layout(input_for(QSize(921, 726), 86));
        QCOMPARE(layout.tree, QRect(21, 40, 320, 441));
        QCOMPARE(layout.preview_area, QRect(700, 86, 181, 241));
        QCOMPARE(layout.frame_4, QRect(425, 160, 191, 151)); // 341 + 179 - 95
        // Centred inside frame_4 with halves rounded down: 191 / 2 - 171 / 2 is 95 - 85 = 10, and
        // 151 / 2 - 131 / 2 is 75 - 65 = 10.
        QCOMPARE(layout.frame_4_inside, QRect(95 - 85, 75 - 65, 171, 131));
        // Centred on the frame's width: 921 / 2 is 460 and 271 / 2 is 135, so it starts at 325.
        QCOMPARE(layout.login, QRect(460 - 135, 200, 271, 150));
        QCOMPARE(layout.create_account, QRect(10, 10, 305, 21));
        QCOMPARE(layout.login_labels, QRect(325 + 30, 200 + 150 + 60, 369, 113));
        QCOMPARE(layout.remember, QRect(325, 200 + 150 + 10, 455, 20));
        QCOMPARE(layout.correction, QRect(350, 40, 530, 441));
        QCOMPARE(layout.submenu, QRect(425, 420, 191, 61));
        QCOMPARE(layout.submenu_inside, QRect(95 - 82, 30 - 23, 165, 47));
        // Shares the login frame's centre: 325 + 135 is 460, less half of 171, gives 375.
        QCOMPARE(layout.logo, QRect(325 + 135 - 85, 64, 171, 81));
        QCOMPARE(layout.logo_2, QRect(60, 526, 141, 61));
        QCOMPARE(layout.advertise, QRect(425 + 95 - 300, 526, 601, 61)); // right of the second logo's 201
        QCOMPARE(layout.advertise_edit, QRect(0, 0, 601, 61));
        QCOMPARE(layout.user, QRect(690, 0, 211, 41));
        QCOMPARE(layout.test_info, QRect(710, 300, 190, 41));
    }

    void narrow_window_puts_the_notice_at_280_of_the_width() {
        // W 400: the tree keeps its 265-pixel minimum, frame_4 starts at 248 and the centred notice at
        // 43, left of the second logo's right edge (26 + 141).
        const MainWindowLayout layout = main_window_layout(input_for(QSize(400, 726)));
        // In proportion to the width, 320 would shrink to about 139, so the minimum takes over.
        QCOMPARE(layout.tree.width(), 265);
        QCOMPARE(layout.frame_4.x(), 248);
        // Integer division: 112000 / 921 gives 121.
        QCOMPARE(layout.advertise.x(), 280 * 400 / 921);
    }

    // Both frames are twice the reference width, but only the first is also twice its height, so a
    // value equal in both does not depend on the height.
    void sizes_follow_the_width_where_the_rules_say() {
        const MainWindowLayout tall = main_window_layout(input_for(QSize(1842, 1452)));
        const MainWindowLayout wide = main_window_layout(input_for(QSize(1842, 726)));
        QCOMPARE(tall.preview_area.height(), wide.preview_area.height());
        QCOMPARE(wide.preview_area.height(), 482);
        // A vertical position that follows the width: 300 doubles although this frame keeps the
        // reference height.
        QCOMPARE(wide.test_info.y(), 600);
        QCOMPARE(tall.tree.height(), 882); // the tree's maximum
        // The logo and the notice keep their reference sizes at double width.
        QCOMPARE(wide.logo.size(), QSize(171, 81));
        QCOMPARE(wide.advertise.size(), QSize(601, 61));
    }

    void window_places_its_widgets_by_the_rules() {
        scorvo_test::MainWindowFixture fixture;
        VentanaPrincipal& window = *fixture.window;
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // resize() sets the size without the borders while the rules use the frame, so the borders
        // are subtracted. With borders adding 10 by 30, the window would be resized to 911 by 696.
        const QSize margins = window.frameGeometry().size() - window.size();
        window.resize(QSize(921, 726) - margins);
        // The window system may apply a resize later, so the size is polled before any geometry is
        // read.
        QTRY_COMPARE(window.frameGeometry().size(), QSize(921, 726));
        QCOMPARE(window.treeWidget->geometry(), QRect(21, 40, 320, 441));
        QCOMPARE(window.preview_area->geometry(), QRect(700, window.content_top, 181, 241));
        QCOMPARE(window.frame_2->geometry(), QRect(350, 40, 530, 441));
        QCOMPARE(window.frame_4->x(), 425);

        // A size off the reference makes scaling and rounding count; the expected values now come
        // from the function instead of constants.
        window.resize(1000, 760);
        QTRY_COMPARE(window.size(), QSize(1000, 760));

        MainWindowLayoutInput input;
        input.frame = window.frameGeometry().size();
        // Unlike in input_for, this can be smaller than the frame's width, since real borders are
        // left out.
        input.window_width = window.width();
        input.content_top = window.content_top;
        input.logo_width = 171;
        input.advertise_width = 601;
        input.create_account_size = window.label_login_create_account->size();
        input.advertise_edit_pos = QPoint(0, 0);
        const MainWindowLayout layout = main_window_layout(input);
        QCOMPARE(window.treeWidget->geometry(), layout.tree);
        QCOMPARE(window.preview_area->geometry(), layout.preview_area);
        QCOMPARE(window.frame_4->geometry(), layout.frame_4);
        QCOMPARE(window.frame_4_inside->geometry(), layout.frame_4_inside);
        QCOMPARE(window.frame_login->geometry(), layout.login);
        // Only the position is compared: the label's size was itself given to the function as
        // input.
        QCOMPARE(window.label_login_create_account->pos(), QPoint(10, 10));
        QCOMPARE(window.frame_login_labels->geometry(), layout.login_labels);
        QCOMPARE(window.checkBox_remember_credentials->geometry(), layout.remember);
        QCOMPARE(window.frame_2->geometry(), layout.correction);
        QCOMPARE(window.frame_submenu->geometry(), layout.submenu);
        QCOMPARE(window.frame_submenu_inside->geometry(), layout.submenu_inside);
        QCOMPARE(window.scrollArea_logo_scorvo->geometry(), layout.logo);
        QCOMPARE(window.scrollArea_logo_scorvo_2->geometry(), layout.logo_2);
        QCOMPARE(window.frame_advertise->geometry(), layout.advertise);
        QCOMPARE(window.lineEdit_advertise->geometry(), layout.advertise_edit);
        QCOMPARE(window.frame_user->geometry(), layout.user);
        QCOMPARE(window.frame_test_info->geometry(), layout.test_info);
    }
};

SCORVO_TEST_CLASS(TestMainWindowLayout)
#include "test_main_window_layout.moc"
