#pragma once
// What every window of the program must offer a person who cannot use the mouse or see the screen,
// and a Spanish reader: each input named by a label or an accessible name, each control reached by
// Tab in the order its form gives, no text left in English, every text whole on a window within its
// screen.

#include "catalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace scorvo_test {

// "objectName (Class)", or the class alone for a widget without a name.
QString widget_label(const QWidget* widget);

// The line edits, spin boxes, combo boxes, text edits and check boxes of the window (shown or not)
// that have no label naming them as its buddy, no accessible name and no text of their own; and the
// buttons showing only a picture that assistive technology finds without a name, or (enabled) without
// an action to press.
QStringList unlabelled_inputs(QWidget* window);

struct TabWalk {
    QStringList order;    // the controls Tab reached, as widget labels, in order, each once
    QStringList problems; // controls shown and enabled that Tab never reached; Tab held by a widget
};

// Starts at the window's first control and presses Tab until the focus comes back to it.
TabWalk walk_with_tab(QWidget* window);

// Where the Tab walk reached the form's tab stops (shown and enabled) in another order than the form
// gives; empty when the form gives no order.
QStringList tab_order_differences(QWidget* window, const QStringList& walk_order,
                                  const QStringList& tab_stops);

// The form's tab stops, in order, from its .ui file; empty when it sets none.
QStringList form_tab_stops(const QString& ui_path);

// Texts the window shows (title, labels, buttons, tabs, headers, menus, tips, accessible names, the
// rows of its lists and tables) that are keys of translation_of: with the source → translation map of
// changed_translations, texts the catalogue translates but the window shows in the source language;
// with the translation → source map of sources_of_translations, texts shown translated in a program
// that shows the sources.
QStringList untranslated_texts(QWidget* window, const QHash<QString, QString>& translation_of);
// Texts the window shows that are no translation of the catalogue (of the language in force): texts
// the code shows as they stand. A text that starts with a translation ("User: " and a name) counts
// as translated; so does a language's name, and a text without a word (numbers, signs).
QStringList uncatalogued_texts(QWidget* window, const Catalogue& catalogue);
// The same for texts shown otherwise (message boxes, dialogs' captions).
QStringList uncatalogued_texts(const QStringList& texts, const Catalogue& catalogue);
// Translation → source text, for the messages whose translation differs from their source and is
// no source of its own.
QHash<QString, QString> sources_of_translations(const Catalogue& catalogue);
// Source text → translation, for the messages whose translation differs from their source.
QHash<QString, QString> changed_translations(const Catalogue& catalogue);

// Texts the window shows cut short: a label, push button, check box or radio button whose text
// reaches past the room its widget gives it, a column header of a list or table narrower than its
// caption in bold (as a header draws a highlighted caption) beside its sort arrow.
QStringList clipped_texts(QWidget* window);
// The window's frame where it reaches past its screen's available area; empty when it stands within.
QStringList off_screen(QWidget* window);

// Calls `check` once for each page of every tab widget and tool box of the window (each made current
// with the pages that hold it), then once more with the pages as they were; the page's name is given.
void for_each_page(QWidget* window, const std::function<void(const QString& page)>& check);

} // namespace scorvo_test
