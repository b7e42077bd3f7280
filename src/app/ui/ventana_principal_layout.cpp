// Placement of the widgets whenever the window changes size (the first time when it shows maximised).

#include "app/main_window_layout.h"
#include "app/ui/ventana_principal.h"
#include "model/ui/my_qscrollarea.h"

// Reads the current sizes, has main_window_layout() work out all the rectangles, then applies
// them. Some inputs come from widgets placed below, such as the logo's width, so what one resize
// sets, the next one reads.
void VentanaPrincipal::resizeEvent(QResizeEvent*) {
    if (!preview_area) // not built yet
        return;
    MainWindowLayoutInput input;
    // This size includes the title bar and borders that the system draws, whereas width() below is
    // the inside of the window alone.
    input.frame = frameGeometry().size();
    input.window_width = width();
    input.content_top = content_top;
    input.logo_width = scrollArea_logo_scorvo->width();
    input.advertise_width = frame_advertise->width();
    input.create_account_size = label_login_create_account->size();
    input.advertise_edit_pos = lineEdit_advertise->pos();
    const MainWindowLayout layout = main_window_layout(input);

    // Qt takes each rectangle relative to the widget's own parent, so the rectangle of a nested
    // widget is not in window coordinates.
    treeWidget->setGeometry(layout.tree);
    preview_area->setGeometry(layout.preview_area);
    frame_4->setGeometry(layout.frame_4);
    frame_4_inside->setGeometry(layout.frame_4_inside);
    frame_login->setGeometry(layout.login);
    label_login_create_account->setGeometry(layout.create_account);
    frame_login_labels->setGeometry(layout.login_labels);
    checkBox_remember_credentials->setGeometry(layout.remember);
    frame_2->setGeometry(layout.correction);
    frame_submenu->setGeometry(layout.submenu);
    frame_submenu_inside->setGeometry(layout.submenu_inside);
    scrollArea_logo_scorvo->setGeometry(layout.logo);
    scrollArea_logo_scorvo_2->setGeometry(layout.logo_2);
    frame_advertise->setGeometry(layout.advertise);
    lineEdit_advertise->setGeometry(layout.advertise_edit);
    frame_user->setGeometry(layout.user);
    frame_test_info->setGeometry(layout.test_info);
}
