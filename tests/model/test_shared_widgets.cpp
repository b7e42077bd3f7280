/*
 * Checks three parts of the user interface: the pointer state of the scroll area, the sorting of
 * the tree's rows, and the arithmetic that places windows. The scroll area is driven by events
 * sent directly to it, and the trees are built by a helper and then sorted or compared. The
 * placement functions take plain sizes and rectangles, so tables of worked positions cover them
 * without a window. Two last tests apply centring to real widgets that are never shown.
 */
#include "model/ui/my_qscrollarea.h"
#include "model/ui/my_qtreewidgetitem.h"
#include "model/ui/window_placement.h"
#include "test_registry.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// sendEvent delivers before it returns and does not take the event over, so the event can live on
// the stack and the caller can check the widget's state on its next line.
void send_enter(QWidget* widget) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(widget, &event);
}

void send_leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// A test row with one field row under it, as the main window's tree holds it.
my_QTreeWidgetItem* add_test(QTreeWidget& tree, const QString& text, const QStringList& fields = {"f"}) {
    auto* row = new my_QTreeWidgetItem(&tree, 0);
    row->setText(0, text);
    // An empty list gives a row with no children, which the comparison tests use to stand for a
    // field row. The tree owns the test row and the test row owns its field rows, so nothing is
    // deleted by hand.
    for (const QString& field : fields)
        (new my_QTreeWidgetItem(row, 1111))->setText(0, field);
    return row;
}

QStringList top_level_texts(const QTreeWidget& tree) {
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TestSharedWidgets : public QObject {
    Q_OBJECT
private slots:
    void scroll_area_follows_the_pointer() {
        QWidget window;
        auto* area = new my_QScrollArea(&window);
        area->setWidget(new QLabel("sheet"));
        QVERIFY(!area->mouse_inside);
        QVERIFY(area->widgetResizable());
        send_enter(area);
        QVERIFY(area->mouse_inside);
        QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
        // A second enter with no leave between must keep the flag set: it is a state, not a
        // toggle.
        send_enter(area);
        QVERIFY(area->mouse_inside);
        send_leave(area);
        QVERIFY(!area->mouse_inside);
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
        // The meta-object gives this name only if the class has its own Q_OBJECT; without it the
        // name would be that of the base class.
        QCOMPARE(area->metaObject()->className(), "my_QScrollArea");
    }

    void tree_sorts_tests_ignoring_case() {
        QTreeWidget tree;
        add_test(tree, "b", {"b1", "b2", "b3"});
        add_test(tree, "A", {"z", "a", "m"});
        add_test(tree, "c");
        tree.sortItems(0, Qt::AscendingOrder);
        QCOMPARE(top_level_texts(tree), (QStringList{"A", "b", "c"}));
        // Sorting a QTreeWidget sorts the children of each row too. That is why the field rows
        // "z", "a", "m", which are out of order in either direction, are looked at after the
        // sorts.
        tree.sortItems(0, Qt::DescendingOrder);
        QCOMPARE(top_level_texts(tree), (QStringList{"c", "b", "A"}));
        // The field rows keep the order in which they were inserted.
        QTreeWidgetItem* a = tree.topLevelItem(2);
        QCOMPARE(a->child(0)->text(0), "z");
        QCOMPARE(a->child(1)->text(0), "a");
        QCOMPARE(a->child(2)->text(0), "m");
        tree.sortItems(0, Qt::AscendingOrder);
        QCOMPARE(tree.topLevelItem(1)->child(2)->text(0), "b3");
    }

    void tree_sorts_by_the_sort_column() {
        QTreeWidget tree;
        tree.setColumnCount(2);
        // The two columns disagree on purpose: by column 0 the order would be a, b, and by column
        // 1 it is b, a. A comparison that always read column 0 would fail here.
        add_test(tree, "a")->setText(1, "2");
        add_test(tree, "b")->setText(1, "1");
        tree.sortItems(1, Qt::AscendingOrder);
        QCOMPARE(top_level_texts(tree), (QStringList{"b", "a"}));
    }

    void row_comparison_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("left_has_children");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("right_has_children");
        QTest::addColumn<bool>("less");
        // A row without children is never less than a test nor a test less than it, whatever their
        // texts: "abc" against "zzz" gives false here, and so does the next row. An empty text is
        // likewise unordered against "abc", both ways, despite what the row names suggest.
        QTest::newRow("test before field row") << "abc" << true << "zzz" << false << false;
        QTest::newRow("field row before test") << "zzz" << false << "abc" << true << false;
        QTest::newRow("empty text before any") << "" << true << "abc" << true << false;
        QTest::newRow("any before empty text") << "abc" << true << "" << true << false;
        // False in both directions means that the two are equal for sorting, so case alone does
        // not order rows.
        QTest::newRow("abc before ABC") << "abc" << true << "ABC" << true << false;
        QTest::newRow("ABC before abc") << "ABC" << true << "abc" << true << false;
        QTest::newRow("a before Z") << "a" << true << "Z" << true << true;
        QTest::newRow("Z before a") << "Z" << true << "a" << true << false;
        // The accented capital comes after Z, as by character code; a language's own collation
        // would put it beside E.
        QTest::newRow("E acute after Z") << QStringLiteral("\u00C9cole") << true << "Z" << true << false;
        QTest::newRow("Z before E acute") << "Z" << true << QStringLiteral("\u00C9cole") << true << true;
    }
    void row_comparison() {
        QFETCH(QString, left);
        QFETCH(bool, left_has_children);
        QFETCH(QString, right);
        QFETCH(bool, right_has_children);
        QFETCH(bool, less);
        QTreeWidget tree;
        my_QTreeWidgetItem* l = add_test(tree, left, left_has_children ? QStringList{"f"} : QStringList{});
        my_QTreeWidgetItem* r = add_test(tree, right, right_has_children ? QStringList{"f"} : QStringList{});
        QCOMPARE(*l < *r, less);
    }

    void centred_on_parent_data() {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        // Each half is rounded down by itself: y = 50 + 600/2 - 301/2 = 50 + 300 - 150 = 200.
        // Halving the difference instead, 299/2 = 149, would give 199 and fail this row.
        QTest::newRow("odd sizes") << QRect(100, 50, 801, 600) << QSize(400, 301) << QPoint(300, 200);
        QTest::newRow("child larger") << QRect(0, 0, 200, 100) << QSize(401, 301) << QPoint(-100, -100);
        QTest::newRow("same size") << QRect(10, 20, 300, 200) << QSize(300, 200) << QPoint(10, 20);
    }
    void centred_on_parent() {
        QFETCH(QRect, parent);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        QCOMPARE(centred_on_parent_position(parent, frame), position);
    }

    void centred_on_screen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("position");
        // Here the difference is halved, unlike centring on a parent: (1280 - 818)/2 = 231 and
        // (1024 - 437)/2 = 293.
        QTest::newRow("fits") << QSize(1280, 1024) << QSize(818, 437) << QPoint(231, 293);
        // A frame larger than the screen keeps its negative position, and the division rounds
        // towards zero: (1024 - 1101)/2 = -77/2 = -38.
        QTest::newRow("larger than the screen") << QSize(1280, 1024) << QSize(1400, 1101) << QPoint(-60, -38);
    }
    void centred_on_screen() {
        QFETCH(QSize, screen);
        QFETCH(QSize, frame);
        QFETCH(QPoint, position);
        QCOMPARE(centred_on_screen_position(screen, frame), position);
    }

    // A form centred on a window low on the screen is brought up within the screen's available area,
    // moved no further than it must; one larger than the area starts at its corner.
    void within_area_data() {
        QTest::addColumn<QPoint>("top_left");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("position");
        const QRect desk(0, 0, 1024, 768);
        QTest::newRow("inside stays") << QPoint(21, 30) << QSize(982, 731) << desk << QPoint(21, 30);
        // The lowest top edge that still fits is 768 - 731 = 37, so y goes from 83 to 37 and x
        // stays. In the next row the same limit across is 1024 - 982 = 42.
        QTest::newRow("below the bottom") << QPoint(21, 83) << QSize(982, 731) << desk << QPoint(21, 37);
        QTest::newRow("past the right") << QPoint(100, 10) << QSize(982, 731) << desk << QPoint(42, 10);
        QTest::newRow("above and left") << QPoint(-40, -5) << QSize(300, 200) << desk << QPoint(0, 0);
        QTest::newRow("below a top panel")
            << QPoint(10, 0) << QSize(300, 200) << QRect(0, 28, 1024, 740) << QPoint(10, 28);
        // The limit 1024 - 1110 = -86 lies left of the area, so the area's own corner has to win
        // over it; otherwise the title bar could go off the screen.
        QTest::newRow("larger than the area") << QPoint(50, 50) << QSize(1110, 800) << desk << QPoint(0, 0);
    }
    void within_area() {
        QFETCH(QPoint, top_left);
        QFETCH(QSize, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, position);
        QCOMPARE(within_area_position(top_left, frame, area), position);
    }

    // The results window and the correction summary beside it; where they cannot stand apart, the
    // summary above, on the screen, clear of the results window's menu (its right-hand part).
    void side_by_side_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("keep_clear");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<bool>("overlap");
        // Measured from the top left corner of the first window, not from the screen: the test
        // moves it by placed.first before checking it.
        const QRect menu(800, 30, 290, 640);
        // With the sizes and the gap of 10 used below, the pair needs 1110 + 10 + 800 = 1920. The
        // 640 left over is halved, giving x = 320 and then 320 + 1110 + 10 = 1440. Each window is
        // centred in height by itself: (1400 - 711)/2 = 344 and (1400 - 430)/2 = 485.
        QTest::newRow("wide screen: together, centred")
            << QRect(0, 0, 2560, 1400) << menu << QPoint(320, 344) << QPoint(1440, 485) << false;
        QTest::newRow("screen right of another")
            << QRect(1920, 0, 2560, 1400) << menu << QPoint(2240, 344) << QPoint(3360, 485) << false;
        // 1600 is less than 1920, so the windows overlap, each 10 from its own edge: the first at
        // 1600 - 1110 - 10 = 480, the second at 10.
        QTest::newRow("1600 x 1000: the summary left, the results right")
            << QRect(0, 0, 1600, 1000) << menu << QPoint(480, 144) << QPoint(10, 285) << true;
        QTest::newRow("narrow screen right of another")
            << QRect(1920, 0, 1366, 740) << menu << QPoint(2166, 14) << QPoint(1930, 155) << true;
        QTest::newRow("nothing to keep clear")
            << QRect(0, 0, 1366, 740) << QRect() << QPoint(246, 14) << QPoint(10, 155) << true;
        // (600 - 711)/2 is negative, so the first window's top is held at 0.
        QTest::newRow("lower than a window")
            << QRect(0, 0, 1366, 600) << menu << QPoint(246, 0) << QPoint(10, 85) << true;
        // The first window is wider than the screen and starts at 0, so the menu begins at x =
        // 800. The second, 800 wide, clears it only at x = 0; the usual margin of 10 would cover
        // part of it.
        QTest::newRow("1024 x 768: both at the edge, the menu still clear")
            << QRect(0, 0, 1024, 768) << menu << QPoint(0, 28) << QPoint(0, 169) << true;
    }
    void side_by_side() {
        QFETCH(QRect, screen);
        QFETCH(QRect, keep_clear);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        QFETCH(bool, overlap);
        const QSize first_size(1110, 711);
        const QSize second_size(800, 430);
        const SideBySide placed = side_by_side_positions(first_size, second_size, screen, 10, keep_clear);
        QCOMPARE(placed.first, first);
        QCOMPARE(placed.second, second);
        QCOMPARE(placed.overlap, overlap);
        const QRect second_frame(placed.second, second_size);
        // Only the second window must lie wholly on the screen; the first may be larger than the
        // screen.
        QVERIFY(screen.contains(second_frame));
        if (keep_clear.isValid())
            QVERIFY(!second_frame.intersects(keep_clear.translated(placed.first)));
    }

    void center_child_moves_the_window() {
        QWidget parent;
        parent.setGeometry(100, 50, 801, 600);
        QWidget child;
        child.resize(400, 301);
        center_child(&parent, &child);
        QCOMPARE(child.pos(), QPoint(300, 200));
        // A null parent or child must be tolerated; these calls check only that they return.
        center_child(nullptr, &child);
        center_child(&parent, nullptr);
    }

    void center_on_screen_moves_the_window() {
        QWidget window;
        window.resize(301, 201);
        center_on_screen(&window);
        // The expected position uses the first screen's size alone, without its origin, and halves
        // the difference as the table for centring on a screen does.
        const QSize screen = QGuiApplication::screens().first()->geometry().size();
        QCOMPARE(window.pos(), QPoint((screen.width() - 301) / 2, (screen.height() - 201) / 2));
        center_on_screen(nullptr);
    }
};

SCORVO_TEST_CLASS(TestSharedWidgets)
#include "test_shared_widgets.moc"
