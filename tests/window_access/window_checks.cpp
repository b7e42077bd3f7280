/*
 * Inspects a live window through Qt's widget tree and its accessibility interfaces, and reports
 * what it finds as readable strings, an empty list meaning nothing was found. The text and Tab
 * checks pass over widgets that are hidden within the window, so for_each_page brings each tab or
 * tool box page forward and runs the caller's checks there. form_tab_stops and walk_with_tab
 * supply the two orders that tab_order_differences compares, and all three identify widgets
 * through widget_label. The catalogue is turned into a lookup by changed_translations or
 * sources_of_translations, and untranslated_texts searches that lookup for the texts gathered from
 * the window. No state is kept between calls, but the Tab walk moves the focus and the page visits
 * change current pages until they are restored.
 */
#include "window_checks.h"

#include "app/language_catalogues.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <algorithm>

namespace scorvo_test {

namespace {

// Parts of another widget: a spin box's or combo box's line edit, a view's cell editor or header,
// a tab bar's scroll buttons, the buttons of tool bars and menu bars.
bool is_part_of_another(const QWidget* widget, const QWidget* window) {
    // The climb starts at the parent, so a spin box or a view does not count as part of itself. A
    // line edit inside a combo box meets the combo box and is a part; one inside a plain frame
    // climbs to the window and is not.
    for (const QWidget* above = widget->parentWidget(); above && above != window;
         above = above->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(above) || qobject_cast<const QComboBox*>(above) ||
            qobject_cast<const QAbstractItemView*>(above) || qobject_cast<const QTabBar*>(above) ||
            qobject_cast<const QToolBar*>(above) || qobject_cast<const QMenuBar*>(above))
            return true;
    return false;
}

// findChildren also returns the widgets of dialogs parented to the window, and comparing window()
// keeps those out. The window passed in must be a top-level one, or nothing will belong to it.
bool belongs_to(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && !is_part_of_another(widget, window);
}

bool is_input(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget);
}

// What a person works with: inputs, buttons, lists and tables, tab bars, sliders, labels with links.
bool is_control(const QWidget* widget) {
    if (is_input(widget) || qobject_cast<const QAbstractButton*>(widget) ||
        qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTabBar*>(widget) ||
        qobject_cast<const QSlider*>(widget))
        return true;
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && (label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
}

// Qt's focus policies are bit sets, so the mask accepts StrongFocus and WheelFocus as well as
// TabFocus. isVisibleTo asks about visibility inside the window, which rules out widgets on a page
// that is not current. A widget with a focus proxy hands its focus on and is no stop of its own.
bool takes_tab_focus(const QWidget* widget, const QWidget* window) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisibleTo(window) &&
           widget->isEnabled() && !widget->focusProxy();
}

// Reduces a text to what can be compared: "<b>&Name:</b>" becomes "Name:". Catalogue texts and
// shown texts must both pass through here before they are matched in uncatalogued_texts, or a
// mnemonic or tag on one side alone would make them differ.
QString plain(QString text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return text.remove(tags).remove(QLatin1Char('&')).trimmed();
}

// The sources are tried in order: accessible name, buddy label, then a button's own text. A label
// holding only tags or a mnemonic sign gives no name. The result may still carry markup, which
// does not matter to unlabelled_inputs, since it only asks whether the name is empty.
QString name_of(const QWidget* widget, const QWidget* window) {
    if (!widget->accessibleName().trimmed().isEmpty())
        return widget->accessibleName();
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == widget && !plain(label->text()).isEmpty())
            return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return plain(button->text());
    return QString();
}

// The control a focused widget is part of (a spin box for its line edit, a view for its viewport).
QWidget* control_of(QWidget* focused, const QWidget* window) {
    // For a spin box's line edit the first step fails belongs_to although the edit is an input,
    // and the next one up, the spin box, passes both tests. When nothing on the way up qualifies,
    // the focused widget stands for itself, so the walk still has something to record.
    for (QWidget* widget = focused; widget && widget != window; widget = widget->parentWidget())
        if (is_control(widget) && belongs_to(widget, window))
            return widget;
    return focused;
}

// How many Tab presses a widget may keep the focus for. A view with Tab key navigation moves from
// cell to cell while the focus widget stays the same, so 3 rows of 2 columns allow 6 presses;
// everything else allows none.
int cells_of(const QWidget* widget) {
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    if (!view || !view->tabKeyNavigation() || !view->model())
        return 0;
    return view->model()->rowCount() * view->model()->columnCount();
}

// The tab widgets and tool boxes of the window, with a name for each page.
struct PageHolder {
    // Guarded, because a check run between the visits could delete the holder; it then reads as
    // null and is skipped when the pages are restored. The pages themselves are plain pointers and
    // must outlive the visits.
    QPointer<QWidget> holder;
    QList<QWidget*> pages;
    // Runs parallel to pages: the name at an index belongs to the page at the same index.
    QStringList names;
};

// The search is recursive, so a tab widget inside another's page gets an entry of its own. A page
// is named by both object names, as in "tabs/general".
QList<PageHolder> page_holders(QWidget* window) {
    QList<PageHolder> holders;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        PageHolder holder{tabs, {}, {}};
        for (int i = 0; i < tabs->count(); ++i) {
            holder.pages << tabs->widget(i);
            holder.names << tabs->objectName() + QLatin1Char('/') + tabs->widget(i)->objectName();
        }
        holders << holder;
    }
    for (QToolBox* box : window->findChildren<QToolBox*>()) {
        PageHolder holder{box, {}, {}};
        for (int i = 0; i < box->count(); ++i) {
            holder.pages << box->widget(i);
            holder.names << box->objectName() + QLatin1Char('/') + box->widget(i)->objectName();
        }
        holders << holder;
    }
    return holders;
}

void show_page(QWidget* page) {
    // Outer holders first, so that each inner page is shown by the pages that hold it.
    QList<QWidget*> chain;
    for (QWidget* widget = page; widget; widget = widget->parentWidget())
        chain.prepend(widget);
    for (QWidget* widget : chain) {
        QWidget* above = widget->parentWidget();
        // A tab widget's pages sit in its stacked widget; a tool box's in its scroll areas.
        for (QWidget* holder = above; holder; holder = holder->parentWidget()) {
            // indexOf gives -1 for a widget that is not itself a page, so inner layout widgets
            // climb past without effect and only the page's own holder is switched. The search
            // stops at that nearest holder; holders further out were dealt with earlier in the
            // chain.
            if (auto* tabs = qobject_cast<QTabWidget*>(holder); tabs && tabs->indexOf(widget) >= 0) {
                tabs->setCurrentWidget(widget);
                break;
            }
            if (auto* box = qobject_cast<QToolBox*>(holder); box && box->indexOf(widget) >= 0) {
                box->setCurrentWidget(widget);
                break;
            }
        }
    }
}

void add_texts(QStringList& texts, const QMenu* menu) {
    texts << menu->title();
    for (const QAction* action : menu->actions()) {
        // A submenu is read through its menu, whose title the recursive call adds first, so the
        // action that opens it needs no text of its own here.
        if (action->menu())
            add_texts(texts, action->menu());
        else if (!action->isSeparator())
            texts << action->text() << action->statusTip() << action->toolTip();
    }
}

// The list may hold empty strings and repeats; the functions that use it drop both. The window is
// not among its own children, which is why its title is put in first.
QStringList shown_texts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        texts << widget->toolTip() << widget->statusTip() << widget->whatsThis() << widget->accessibleName()
              << widget->accessibleDescription();
        // What a screen reader says of it, its own name or the one it takes from its text or label.
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
            texts << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Description);
        if (qobject_cast<const QToolBar*>(widget))
            texts << widget->windowTitle();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts << edit->placeholderText();
        // The captions of all the tabs are read whichever page is current, since the tab bar shows
        // them together. The contents of the other pages stay out through the visibility test
        // above.
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        if (const auto* box = qobject_cast<const QToolBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i) << box->itemToolTip(i);
        if (const auto* tree = qobject_cast<const QTreeWidget*>(widget); tree && tree->headerItem())
            for (int c = 0; c < tree->columnCount(); ++c)
                texts << tree->headerItem()->text(c);
        // A column without a header item shows just its number in Qt, so there is no text to
        // collect, and the pointer must be tested before use.
        if (const auto* table = qobject_cast<const QTableWidget*>(widget))
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->horizontalHeaderItem(c))
                    texts << table->horizontalHeaderItem(c)->text();
    }
    // menuWidget is asked first because menuBar() creates an empty menu bar when the window has
    // none, and a check must not alter the window it looks at.
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget())
        for (const QAction* action : main->menuBar()->actions())
            if (action->menu())
                add_texts(texts, action->menu());
    return texts;
}

// The texts of the rows of the window's lists, tables, trees and combo boxes.
QStringList item_texts(QWidget* window) {
    QStringList texts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            // Top-level rows only: the rows beneath them (a test's fields in the main window's
            // tree) hold the texts of the record as the teacher typed them.
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                for (int c = 0; c < tree->columnCount(); ++c)
                    texts << tree->topLevelItem(i)->text(c) << tree->topLevelItem(i)->toolTip(c);
        } else if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
            // An empty cell has no item at all, so item() can return null inside the table's
            // range.
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const QTableWidgetItem* item = table->item(r, c))
                        texts << item->text() << item->toolTip();
        } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int r = 0; r < list->count(); ++r)
                texts << list->item(r)->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            // The rows are read from the combo box itself, so they are covered while its list is
            // closed.
            for (int r = 0; r < combo->count(); ++r)
                texts << combo->itemText(r);
        }
    }
    return texts;
}

// A button that shows a picture and no text: a screen reader has only its accessible name to say.
bool is_icon_only(const QAbstractButton* button) {
    if (button->icon().isNull())
        return false;
    // A tool button in this style draws only its icon even when a text is set, so the style
    // decides before the text is looked at.
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return true;
    return plain(button->text()).isEmpty();
}

// What assistive technology finds wanting in an icon-only button: a name to say, an action to press
// (a disabled button offers none, whatever it is).
QStringList icon_button_problems(QAbstractButton* button) {
    QStringList problems;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    // Without an accessible interface there is neither a name nor an action, so an enabled button
    // of that kind is reported twice, once by each test.
    if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
        problems << QStringLiteral("icon-only button without a name: ") + widget_label(button);
    if (button->isEnabled() && (!accessible || !accessible->actionInterface() ||
                                accessible->actionInterface()->actionNames().isEmpty()))
        problems << QStringLiteral("icon-only button that cannot be pressed: ") + widget_label(button);
    return problems;
}

// How wide a text is laid out, on its widest line, as Qt measures the room a widget needs for it; a
// mnemonic's '&' takes no room.
int text_width(const QFontMetrics& metrics, const QString& text) {
    // Each line is measured separately and the widest counts, because a line break starts again at
    // the left: lines of 40 and 70 pixels need 70, not 110.
    int widest = 0;
    for (const QString& line : QString(text).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString clipped_text(const QWidget* widget, const QString& text, int needed, int given) {
    // The room comes before the need in the message, the reverse of the parameters: needed 120 and
    // given 80 reads "80 pixels for 120".
    return QStringLiteral("%1 \"%2\": %3 pixels for %4")
        .arg(widget_label(widget), text)
        .arg(given)
        .arg(needed);
}

// A label's text against the room inside its frame and margin; a label that wraps its text or shows
// rich text lays it out itself.
QString clipped_label(const QLabel* label) {
    const QString text = label->text();
    if (plain(text).isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
        return QString();
    const int margin = label->margin();
    // contentsRect already leaves out the frame but not the label's own margin, which has to be
    // taken off each side here.
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics metrics = label->fontMetrics();
    const int needed = text_width(metrics, text);
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    // The height is one line spacing for each line but the last, plus the height of that one: 3
    // lines with a spacing of 18 and a height of 15 need 2 * 18 + 15 = 51 pixels.
    if (needed <= room.width() && (lines - 1) * metrics.lineSpacing() + metrics.height() <= room.height())
        return QString();
    return clipped_text(label, text, needed, room.width());
}

// A push button's caption (and icon) against the room inside its bevel; a check box's or radio
// button's against the room beside its indicator.
QString clipped_button(QAbstractButton* button) {
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(button))
        return QString();
    // Buttons of other kinds, tool buttons among them, have already returned an empty string,
    // which clipped_texts takes as nothing to report.
    const QString text = button->text();
    if (plain(text).isEmpty())
        return QString();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The style in use decides how much of the button its bevel or indicator takes, so the room is
    // asked of it with an option filled from the real button rather than worked out here.
    const QRect room = button->style()->subElementRect(contents, &option, button);
    int needed = text_width(button->fontMetrics(), text);
    // Only a push button's contents area is shared with its icon in this sum: a caption of 60
    // pixels with a 16 pixel icon needs 60 + 16 + 4 = 80.
    if (!option.icon.isNull() && contents == QStyle::SE_PushButtonContents)
        needed += option.iconSize.width() + 4; // the gap a push button leaves after its icon
    return needed > room.width() ? clipped_text(button, text, needed, room.width()) : QString();
}

QStringList clipped_header(const QHeaderView* header, const QAbstractItemModel* model) {
    QStringList problems;
    if (!header->isVisible() || model == nullptr)
        return problems;
    // Measured in bold, the width a caption takes when the header highlights it, so that a column
    // which fits only the normal weight is reported too.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int column = 0; column < header->count(); ++column) {
        // A hidden section has size 0, and without this test its caption would always be too wide.
        if (header->isSectionHidden(column))
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.state |= QStyle::State_Horizontal;
        // initFrom has set the rectangle to the whole header and the state afresh, so both the
        // section's rectangle and the horizontal flag must be set after it.
        option.rect = QRect(0, 0, header->sectionSize(column), header->height());
        option.text = model->headerData(column, Qt::Horizontal).toString();
        const bool sorted = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
        // The direction of the arrow is of no interest; the indicator is set so that the style
        // takes the arrow's space out of the label's room.
        option.sortIndicator = sorted ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const int needed = text_width(metrics, option.text);
        if (needed > room.width())
            problems << clipped_text(header->parentWidget(), option.text, needed, room.width());
    }
    return problems;
}

} // namespace

// These labels also serve as keys: tab_order_differences matches the walk against the form by
// comparing them, so both sides must be built here. Unnamed widgets of one class share a label.
QString widget_label(const QWidget* widget) {
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    return widget->objectName().isEmpty()
               ? type
               : widget->objectName() + QStringLiteral(" (") + type + QLatin1Char(')');
}

// Visibility is not tested, so inputs on pages that are not current are covered in a single call.
// Buttons in tool bars are left out by belongs_to.
QStringList unlabelled_inputs(QWidget* window) {
    QStringList problems;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (is_input(widget) && belongs_to(widget, window) && name_of(widget, window).isEmpty())
            problems << widget_label(widget);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (is_icon_only(button) && belongs_to(button, window))
            problems << icon_button_problems(button);
    return problems;
}

TabWalk walk_with_tab(QWidget* window) {
    TabWalk walk;
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (is_control(widget) && belongs_to(widget, window) && widget->isVisibleTo(window) &&
            widget->isEnabled())
            controls << widget;

    QWidget* start = nullptr;
    // The focus chain is a ring through the window, so coming back to the window means that
    // nothing takes Tab. start then stays null, no key is pressed, and every control collected
    // above is reported as unreached.
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
        if (takes_tab_focus(widget, window)) {
            start = widget;
            break;
        }
    QSet<QWidget*> reached;
    if (start) {
        start->setFocus(Qt::TabFocusReason);
        // The window is asked for its own focus widget, not the application, so the walk does not
        // depend on which window is active.
        QWidget* current = window->focusWidget();
        int held = 0;
        // Bounds a walk that circles among some widgets without meeting the start again: 10
        // controls allow 240 presses.
        const int budget = 4 * controls.size() + 200;
        for (int press = 0; current && press < budget; ++press) {
            QWidget* control = control_of(current, window);
            if (!reached.contains(control)) {
                reached.insert(control);
                walk.order << widget_label(control);
            }
            QTest::keyClick(current, Qt::Key_Tab);
            QWidget* next = window->focusWidget();
            // Round the chain, or a window whose one control keeps the focus (one that held
            // the Tab instead leaves the window's other controls unreached).
            if (next == start)
                break;
            // held counts presses in a row that left the focus in place. A table of 6 cells is
            // reported at the seventh, an ordinary widget at the first.
            if (next == current && ++held > cells_of(current)) {
                walk.problems << QStringLiteral("Tab does not leave ") + widget_label(control);
                break;
            }
            // The count belongs to one widget, so it starts again as soon as the focus moves.
            if (next != current)
                held = 0;
            current = next;
        }
    }
    for (QWidget* control : controls)
        if (!reached.contains(control))
            walk.problems << QStringLiteral("never reached by Tab: ") + widget_label(control);
    return walk;
}

// Call this while the page the walk ran on is still showing, because the form's stops are filtered
// by their present visibility and state. A stop the walk missed makes its list shorter and so
// counts as a difference too.
QStringList tab_order_differences(QWidget* window, const QStringList& walk_order,
                                  const QStringList& tab_stops) {
    QStringList expected;
    for (const QString& name : tab_stops) {
        const QWidget* widget = window->findChild<QWidget*>(name);
        if (widget && takes_tab_focus(widget, window))
            expected << widget_label(widget);
    }
    QStringList walked;
    for (const QString& label : walk_order)
        if (expected.contains(label))
            walked << label;
    // Either list being empty leaves nothing to compare, and the call to first() below needs an
    // entry.
    if (expected.isEmpty() || walked.isEmpty())
        return {};
    // The walk starts wherever the focus chain starts: compare from there, round the form's list.
    const int first = expected.indexOf(walked.first());
    // With a form order of a, b, c and a walk of c, a, b, first is 2 and the rotated list is c, a,
    // b, so they agree; a walk of c, b, a would be reported.
    const QStringList rotated = expected.mid(first) + expected.mid(0, first);
    if (walked == rotated)
        return {};
    return {QStringLiteral("Tab goes ") + walked.join(QStringLiteral(" → ")) +
            QStringLiteral("; the form gives ") + rotated.join(QStringLiteral(" → "))};
}

// A file that cannot be opened gives the same empty list as a form without tab stops. Malformed
// XML ends the loop, since atEnd() is true after an error, and the stops read so far are returned.
QStringList form_tab_stops(const QString& ui_path) {
    QStringList stops;
    QFile file(ui_path);
    if (!file.open(QIODevice::ReadOnly))
        return stops;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("tabstop"))
            stops << xml.readElementText();
    return stops;
}

QStringList uncatalogued_texts(const QStringList& texts, const Catalogue& catalogue) {
    QSet<QString> whole;
    QStringList prefixes;
    // Two or more letters in a row make a word: "12 kg" has one, "A 7" has none and is not
    // checked.
    static const QRegularExpression words(QStringLiteral("[^\\W\\d_]{2,}"));
    for (const CatalogueMessage& message : catalogue.messages)
        for (const QString& translation :
             message.numerus ? message.numerus_forms : QStringList{message.translation}) {
            const QString text = plain(translation);
            whole.insert(text);
            // A text with place markers is composed from its part before the first one.
            static const QRegularExpression marker(QStringLiteral("%(?:L?\\d{1,2}|n)"));
            // "Page %1 of %2" leaves "Page ", which accepts "Page 3 of 9". A translation without a
            // marker gives index -1, for which left() returns the whole text, so it also serves as
            // a prefix for texts that go on after it.
            const QString fixed = text.left(text.indexOf(marker));
            // Very short or wordless beginnings would accept almost anything: "No %1" leaves 3
            // characters and "%1 files" leaves nothing, so neither becomes a prefix.
            if (fixed.size() >= 4 && fixed.contains(words))
                prefixes << fixed;
        }
    // The program's name, and the language menu's names of the languages, in English whatever the
    // language in force.
    whole.insert(QStringLiteral("ScorVO"));
    for (int language = QLocale::AnyLanguage + 1; language <= QLocale::LastLanguage; ++language)
        whole.insert(QLocale::languageToString(QLocale::Language(language)));
    for (const LanguageOption& option : language_options(QCoreApplication::applicationDirPath(), QString()))
        whole.insert(option.name);

    QStringList problems;
    for (const QString& shown : texts) {
        const QString text = plain(shown);
        if (!text.contains(words) || whole.contains(text) || problems.contains(shown))
            continue;
        const bool composed = std::any_of(prefixes.cbegin(), prefixes.cend(),
                                          [&](const QString& prefix) { return text.startsWith(prefix); });
        // The text is reported as shown, with its markup and mnemonic, although it was compared in
        // its plain form.
        if (!composed)
            problems << shown;
    }
    return problems;
}

// Only shown_texts is used here, not item_texts, so data filling the rows of lists and tables is
// not expected to be in the catalogue.
QStringList uncatalogued_texts(QWidget* window, const Catalogue& catalogue) {
    return uncatalogued_texts(shown_texts(window), catalogue);
}

QHash<QString, QString> changed_translations(const Catalogue& catalogue) {
    QHash<QString, QString> changed;
    QSet<QString> translations;
    // The set must be complete before the second pass, because a source may be the translation of
    // a message that comes later.
    for (const CatalogueMessage& message : catalogue.messages)
        translations.insert(message.translation);
    for (const CatalogueMessage& message : catalogue.messages)
        // A source that is also some text's translation is a text of both languages ("Inspector").
        if (!message.numerus && message.translation != message.source &&
            !translations.contains(message.source))
            changed.insert(message.source, message.translation);
    return changed;
}

// The reverse of changed_translations, with the overlap test turned round as well. When two
// sources share one translation the later replaces the earlier in the map, so the translation is
// still recognised but only one source is named.
QHash<QString, QString> sources_of_translations(const Catalogue& catalogue) {
    QHash<QString, QString> sources;
    QSet<QString> source_texts;
    for (const CatalogueMessage& message : catalogue.messages)
        source_texts.insert(message.source);
    for (const CatalogueMessage& message : catalogue.messages)
        // A translation that is also some source is a text of both languages ("Inspector").
        if (!message.numerus && message.translation != message.source &&
            !source_texts.contains(message.translation))
            sources.insert(message.translation, message.source);
    return sources;
}

QStringList untranslated_texts(QWidget* window, const QHash<QString, QString>& translation_of) {
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{2,}"));
    QStringList problems;
    // The lookup is exact, mnemonics and tags included, since the maps hold the catalogue's texts
    // unaltered; plain() must not be applied to one side alone.
    for (const QString& text : shown_texts(window) + item_texts(window))
        // A text without a word (a letter of an answer, a number) is the same in both languages.
        if (text.contains(word) && translation_of.contains(text)) {
            // Both strings go in through a single arg call, so a "%2" inside the shown text is not
            // taken for the second place.
            const QString problem =
                QStringLiteral("\"%1\" (not \"%2\")").arg(text, translation_of.value(text));
            if (!problems.contains(problem))
                problems << problem;
        }
    return problems;
}

QStringList clipped_texts(QWidget* window) {
    QStringList problems;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisible needs the window to be on show, unlike the isVisibleTo used elsewhere: widths
        // mean something only once the layout has given widgets their sizes. An unshown window
        // yields no problems.
        if (!belongs_to(widget, window) || !widget->isVisible())
            continue;
        QStringList found;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            found << clipped_label(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            found << clipped_button(button);
        else if (const auto* tree = qobject_cast<const QTreeView*>(widget); tree && !tree->isHeaderHidden())
            found << clipped_header(tree->header(), tree->model());
        else if (const auto* table = qobject_cast<const QTableView*>(widget))
            found << clipped_header(table->horizontalHeader(), table->model());
        // An empty string stands for a text that fits or was not measured, and is dropped here.
        for (const QString& problem : found)
            if (!problem.isEmpty() && !problems.contains(problem))
                problems << problem;
    }
    return problems;
}

QStringList off_screen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return {QStringLiteral("on no screen")};
    // The frame includes the title bar and borders, while the available area leaves out panels and
    // task bars. A frame at 1800,50 of 400x300 on an area 0,0 1920x1040 ends at 2200 and is
    // reported.
    const QRect frame = window->frameGeometry();
    const QRect available = screen->availableGeometry();
    if (available.contains(frame))
        return {};
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return {QStringLiteral("frame %1 on %2").arg(text(frame), text(available))};
}

void for_each_page(QWidget* window, const std::function<void(const QString& page)>& check) {
    const QList<PageHolder> holders = page_holders(window);
    // Taken before the first page is shown, because showing an inner page also switches the
    // holders around it.
    QList<QPair<QPointer<QWidget>, int>> original;
    for (const PageHolder& holder : holders) {
        if (auto* tabs = qobject_cast<QTabWidget*>(holder.holder.data()))
            original << qMakePair(holder.holder, tabs->currentIndex());
        else if (auto* box = qobject_cast<QToolBox*>(holder.holder.data()))
            original << qMakePair(holder.holder, box->currentIndex());
    }
    for (const PageHolder& holder : holders)
        for (int i = 0; i < holder.pages.size(); ++i) {
            show_page(holder.pages.at(i));
            check(holder.names.at(i));
        }
    for (const auto& [holder, index] : original) {
        if (auto* tabs = qobject_cast<QTabWidget*>(holder.data()))
            tabs->setCurrentIndex(index);
        else if (auto* box = qobject_cast<QToolBox*>(holder.data()))
            box->setCurrentIndex(index);
    }
    // Runs with the original pages restored and an empty name; for a window without tab widgets or
    // tool boxes this is the only call.
    check(QString());
}

} // namespace scorvo_test
