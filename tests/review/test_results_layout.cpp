/*
 * Checks the geometry that place_results_widgets() works out, without making any window.
 * form_layout() fills a ResultsLayout with the rectangles and size limits of the form; a test then
 * changes the frame or a single rectangle, calls the function, and compares the fields that it
 * changed in place. Qt Test runs a private slot once for each row of the slot with the same name
 * plus _data, or just once where there is no such slot. Calling the function twice on one layout
 * shows that repeated resizes do not make a widget drift.
 */
#include "review/results_layout.h"
#include "test_registry.h"

#include <QTest>

namespace {

// The default limits are those of an unconstrained QWidget: minimum 0 and maximum 16777215, Qt's
// QWIDGETSIZE_MAX. Passing the same size for both limits fixes the widget's size.
PlacedWidget widget(int x, int y, int width, int height, QSize minimum = QSize(0, 0),
                    QSize maximum = QSize(16777215, 16777215)) {
    return PlacedWidget{QRect(x, y, width, height), minimum, maximum};
}

// The window as the form builds it, in a frame of the given size; the tab widget fills the window
// but for a margin and the close button's row.
ResultsLayout form_layout(QSize frame) {
    // Positions expected by the tests are relative to the tab widget, not the frame: for a frame
    // of 1110 x 711 the tab widget is 1090 x 661.
    ResultsLayout l;
    l.frame = frame;
    l.tab_widget = QSize(frame.width() - 20, frame.height() - 50);
    l.label8_width = 90;
    l.numeric_list_width = 31;
    l.export_csv = widget(11, 586, 181, 27, QSize(181, 27), QSize(181, 27));
    l.export_tests = widget(600, 586, 181, 27, QSize(181, 27), QSize(181, 27));
    l.toolbox = widget(787, 2, 290, 611, QSize(290, 611), QSize(290, 16777215));
    l.tree = widget(11, 40, 341, 541, QSize(321, 541));
    l.sheet_area = widget(359, 40, 421, 541, QSize(421, 541));
    l.display_marks = widget(359, 12, 150, 20);
    l.show_toolbox_box = widget(658, 12, 119, 20);
    l.display_correction_info = widget(360, 588, 150, 20);
    l.stat_area = widget(300, 10, 421, 541, QSize(421, 541));
    l.next = widget(800, 100, 95, 27, QSize(95, 27), QSize(95, 27));
    l.previous = widget(800, 130, 95, 27, QSize(95, 27), QSize(95, 27));
    l.use_nc = widget(10, 200, 200, 20);
    l.label_5 = widget(10, 180, 150, 20);
    l.ov_perm_res = widget(10, 120, 200, 20);
    l.perm_res_stat = widget(10, 225, 200, 20);
    l.ov_perm_res_stat = widget(10, 250, 200, 20);
    l.label_8 = widget(40, 5, 90, 16);
    // The minimum width of 31 is larger than the maximum of 25; letter_captions_widen_once()
    // depends on the minimum winning.
    l.numeric_list = widget(5, 30, 31, 250, QSize(31, 250), QSize(25, 16777215));
    l.label_9 = widget(5, 5, 30, 16);
    l.marks_added = widget(70, 30, 51, 30, QSize(51, 0), QSize(51, 16777215));
    l.letters_frame = widget(9, 120, 190, 296, QSize(190, 296));
    return l;
}

} // namespace

// The placement of the results window's widgets, on the pure function the window calls on resize.
class TestResultsLayout : public QObject {
    Q_OBJECT
private slots:
    void image_width_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("width_by_height");
        QTest::newRow("the form's size") << QSize(1110, 711) << 421 << 421;
        QTest::newRow("twice as wide: limited by the height") << QSize(2220, 711) << 421 << 421;
        QTest::newRow("twice as high: limited by the width") << QSize(1110, 1422) << 421 << 842;
        // The width allows 421 * 1400 / 1110 = 531 and the height 421 * 800 / 711 = 473.7, cut to
        // 473; the smaller one is taken.
        QTest::newRow("both larger") << QSize(1400, 800) << 473 << 473;
    }
    void image_width() {
        QFETCH(QSize, frame);
        QFETCH(int, width);
        QFETCH(int, width_by_height);
        ResultsLayout l = form_layout(frame);
        place_results_widgets(l);
        QCOMPARE(l.image_width, width);
        QCOMPARE(l.image_width_by_height, width_by_height);
        QCOMPARE(l.sheet_area.rect.width(), width);
    }

    // The image's height: one and a half times the frame's proportion, at most the tree's height.
    void image_height_data() {
        QTest::addColumn<int>("sheet_y");
        QTest::addColumn<int>("tree_height");
        QTest::addColumn<int>("height");
        QTest::newRow("tall tree") << 10 << 900 << 811;
        // The tree's 700 is below the 811 that the proportion gives in the row above, so the
        // tree's height decides.
        QTest::newRow("tree lower than the proportion") << 10 << 700 << 700;
        QTest::newRow("frame low on the page") << 100 << 900 << 900;
    }
    void image_height() {
        QFETCH(int, sheet_y);
        QFETCH(int, tree_height);
        QFETCH(int, height);
        ResultsLayout l = form_layout(QSize(1110, 711));
        l.sheet_area.rect.moveTop(sheet_y);
        // The tree ends 5 pixels above the CSV button, which stands 30 pixels above the tab's bottom.
        l.tab_widget.setHeight(l.tree.rect.y() + tree_height + 5 + 27 + 30);
        place_results_widgets(l);
        // Confirms that the tab height set above gave the wanted tree, for example 40 + 900 + 62 =
        // 1002 for a tree of 900; otherwise the next check would be made on another case.
        QCOMPARE(l.tree.rect.height(), tree_height);
        QCOMPARE(l.sheet_area.rect.height(), height);
    }

    void image_follows_the_tool_box() {
        ResultsLayout l = form_layout(QSize(1110, 711));
        place_results_widgets(l);
        // The tab is 1090 x 661, so the box starts at 1090 - 10 - 290 = 790, and the buttons stand
        // at 661 - 30 - 27 = 604.
        QCOMPARE(l.toolbox.rect, QRect(790, 2, 290, 604 + 27));
        // QRect::right() is x + width - 1, so 1 is added to get the edge from which the gap of 5
        // is counted.
        QCOMPARE(l.sheet_area.rect.right() + 1, l.toolbox.rect.x() - 5);
        QCOMPARE(l.tree.rect.right() + 1, l.sheet_area.rect.x() - 5);
        QCOMPARE(l.display_marks.rect.x(), l.sheet_area.rect.x());
        QCOMPARE(l.show_toolbox_box.rect.right(), l.sheet_area.rect.right());
        QCOMPARE(l.export_tests.rect.x(), l.sheet_area.rect.x());
        QCOMPARE(l.display_correction_info.rect.right(), l.sheet_area.rect.right());
        QCOMPARE(l.display_correction_info.rect.y(), l.export_tests.rect.y() + 4);

        // Without the tool box the image goes to the tab's right edge and the tree widens.
        ResultsLayout hidden = form_layout(QSize(1110, 711));
        hidden.show_toolbox = false;
        place_results_widgets(hidden);
        QCOMPARE(hidden.sheet_area.rect.right() + 1, hidden.tab_widget.width() - 10);
        // The tree gains the box's 290 pixels and the gap of 5 beside it.
        QCOMPARE(hidden.tree.rect.width(), l.tree.rect.width() + 295);
    }

    void buttons_follow_the_bottom() {
        ResultsLayout l = form_layout(QSize(1300, 900));
        place_results_widgets(l);
        QCOMPARE(l.export_csv.rect.y(), l.tab_widget.height() - 30 - 27);
        QCOMPARE(l.export_tests.rect.y(), l.export_csv.rect.y());
        QCOMPARE(l.tree.rect.bottom() + 1, l.export_csv.rect.y() - 5);
        QCOMPARE(l.toolbox.rect.height(), l.export_tests.rect.y() + 27);
    }

    // The statistics frame: centred with the width the height allows when there is room, else as wide as
    // the room and as high as the frame's proportion.
    void statistics_frame_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("controls_right");
        QTest::addColumn<QRect>("area");
        QTest::newRow("room to spare") << QSize(1400, 800) << 300 << QRect(561, 10, 473, 541);
        // The tab is 865 wide. The frame starts 15 pixels after the controls at 300 and is 450
        // wide, which gives the height 450 * 541 / 421 = 578.
        QTest::newRow("narrow room") << QSize(885, 800) << 300 << QRect(315, 10, 450, 578);
        // The tab is only 380 wide, so the frame keeps its minimum of 421 x 541 and runs past the
        // tab's edge.
        QTest::newRow("no room: the limits hold") << QSize(400, 800) << 300 << QRect(315, 10, 421, 541);
    }
    void statistics_frame() {
        QFETCH(QSize, frame);
        QFETCH(int, controls_right);
        QFETCH(QRect, area);
        ResultsLayout l = form_layout(frame);
        // The right edge of the controls is set through the width: with x at 10, a right edge of
        // 300 means a width of 290.
        l.use_nc.rect.setWidth(controls_right - l.use_nc.rect.x());
        place_results_widgets(l);
        QCOMPARE(l.stat_area.rect, area);
        QCOMPARE(l.next.rect.x(), area.x() + area.width() + 10);
        QCOMPARE(l.previous.rect.x(), area.x() + area.width() + 10);
    }

    void letter_captions_widen_once() {
        ResultsLayout l = form_layout(QSize(1110, 711));
        place_results_widgets(l);
        QCOMPARE(l.label_8.rect, QRect(70, 5, 130, 16));
        // The pool list's limits keep it at its minimum width.
        QCOMPARE(l.numeric_list.rect, QRect(12, 30, 31, 250));
        QCOMPARE(l.label_9.rect.x(), 12);
        place_results_widgets(l);
        // Widening adds 40 to the form's 90. Adding it to the current width at every call would
        // give 170 here.
        QCOMPARE(l.label_8.rect.width(), 130);
    }

    void statistics_choices_move_up_once() {
        ResultsLayout l = form_layout(QSize(1110, 711));
        l.label_5.rect.moveTop(300);
        place_results_widgets(l);
        QCOMPARE(l.label_5.rect.y(), 220);
        // The three choices are stacked under label_5 in steps of 25: 220, 245, 270, 295.
        QCOMPARE(l.use_nc.rect.y(), 245);
        QCOMPARE(l.perm_res_stat.rect.y(), 270);
        QCOMPARE(l.ov_perm_res_stat.rect.y(), 295);
        place_results_widgets(l);
        QCOMPARE(l.label_5.rect.y(), 220);
    }
};

// The .moc file is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same unit, after the class.
SCORVO_TEST_CLASS(TestResultsLayout)
#include "test_results_layout.moc"
