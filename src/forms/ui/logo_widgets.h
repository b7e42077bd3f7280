#pragma once
// The logo widgets of a definition form: the "Insert logo" box, the list of the logo store, the
// hidden field holding the chosen name (one blank for no logo) and a small preview. Both forms hand
// theirs over and run these from their logo slots.

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPoint;
class QScrollArea;
class QWidget;

class LogoWidgets {
public:
    LogoWidgets(QWidget* form, QCheckBox* insert_box, QListWidget* list, QLineEdit* name_field,
                QScrollArea* preview_area, QLabel* preview_label);

    // The stored test's logo, before the form connects its slots: names of four characters or
    // fewer turn the widgets off; otherwise the box is checked and the logo selected and shown
    // when the store has it.
    void apply_stored_logo(const QString& logo);
    // The box's state: off blanks the name and hides the list and the preview; on shows them and
    // reads the store again.
    void set_logo_on(bool on);
    // Makes the selected entry the chosen logo and shows it; nothing when none is selected.
    void preview_selected();
    // The right-click menu of the list, at a point in the list's coordinates: "Add logo", "Remove logo".
    void show_menu(const QPoint& position);
    // Asks for an image, copies it into the store and lists it; a failure is reported.
    void add_logo();
    // Deletes the selected entry's file from the store; the chosen name is kept.
    void remove_selected();
    void refresh_list();

private:
    QWidget* form_;
    QCheckBox* insert_box_;
    QListWidget* list_;
    QLineEdit* name_field_;
    QScrollArea* preview_area_;
    QLabel* preview_label_;
};
