/*
 * Drives the logo part of a form through widgets it is handed and does not own, so the form must
 * keep them alive. The name field carries the chosen logo; selecting a list entry sets it through
 * preview_selected. Adding, removing and switching on all end in refresh_list, which reads the
 * store again and drops the selection, while the name field stays as it was.
 */
#include "forms/ui/logo_widgets.h"

#include "forms/logo_store.h"
#include "forms/ui/definition_widgets.h"
#include "model/conversions.h"
#include "model/ui/prompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>

namespace {

// LogoWidgets is no QObject and has no tr() of its own, so its texts are looked up under this
// context name.
QString tr_text(const char* text) {
    return QCoreApplication::translate("definition_forms", text);
}

} // namespace

LogoWidgets::LogoWidgets(QWidget* form, QCheckBox* insert_box, QListWidget* list, QLineEdit* name_field,
                         QScrollArea* preview_area, QLabel* preview_label)
    : form_(form), insert_box_(insert_box), list_(list), name_field_(name_field), preview_area_(preview_area),
      preview_label_(preview_label) {}

void LogoWidgets::apply_stored_logo(const QString& logo) {
    if (logo.size() < kShortestLogoName) {
        set_logo_on(false);
        return;
    }
    insert_box_->setChecked(true);
    // Called directly because the form has not connected the box's signal yet. It also fills the
    // list, which the search below needs.
    set_logo_on(true);
    const QList<QListWidgetItem*> found = list_->findItems(logo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    found.first()->setSelected(true);
    // The list's selection signal is not connected yet either, so selecting the entry shows
    // nothing by itself.
    preview_selected();
}

void LogoWidgets::set_logo_on(bool on) {
    if (!on)
        name_field_->setText(QStringLiteral(" "));
    name_field_->setEnabled(on);
    list_->setEnabled(on);
    list_->setVisible(on);
    preview_area_->setEnabled(on);
    preview_area_->setVisible(on);
    if (on)
        refresh_list();
    else
        preview_label_->clear();
}

void LogoWidgets::preview_selected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    const QString name = selected.first()->text();
    // Set before the picture is loaded, so an entry that cannot be read as an image still becomes
    // the chosen logo.
    name_field_->setText(name);
    const QImage logo(kLogoFolder + name);
    if (logo.isNull())
        return;
    // The proportions are kept: a 400 by 200 logo in a 100 by 100 area is drawn 100 by 50.
    show_picture(preview_label_, preview_area_,
                 logo.scaled(preview_area_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation), false);
}

void LogoWidgets::show_menu(const QPoint& position) {
    QMenu menu;
    QAction* add = menu.addAction(tr_text("Add logo"));
    QAction* remove = menu.addAction(tr_text("Remove logo"));
    QAction* chosen = prompts::current().exec_menu(&menu, list_->mapToGlobal(position));
    // A result that is neither action changes nothing.
    if (chosen == add)
        add_logo();
    else if (chosen == remove)
        remove_selected();
}

void LogoWidgets::add_logo() {
    const QString path =
        prompts::current().open_file(form_, tr_text("Choose logo image"), QString(),
                                     tr_text("Image Files (*.png *.jpg *.bmp *.gif *.jpeg)"));
    if (path.isEmpty())
        return;
    QString name;
    switch (store_logo(path, &name)) {
    case LogoStoreResult::Stored:
        break;
    case LogoStoreResult::NotAnImage:
        prompts::warning(form_, tr_text("%1 could not be read as a PNG, JPEG or BMP image, so it was not "
                                        "added to the logos.")
                                    .arg(path));
        return;
    case LogoStoreResult::NotWritten:
        prompts::warning(form_, tr_text("The logo could not be written to %1.").arg(kLogoFolder + name));
        return;
    }
    refresh_list();
}

void LogoWidgets::remove_selected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    remove_logo(selected.first()->text());
    refresh_list();
}

void LogoWidgets::refresh_list() {
    QStringList names;
    list_logo_files(names);
    list_->clear();
    list_->insertItems(0, names);
}
