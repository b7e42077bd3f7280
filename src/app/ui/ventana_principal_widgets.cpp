// The widgets of the logged-out window: login frame and its links, logos, template preview area,
// test tree and the buttons of the test commands.

#include "app/service_site.h"
#include "app/ui/ventana_principal.h"
#include "model/ui/my_qscrollarea.h"

#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

namespace {

// With no shape and zero widths the border takes up no room. That matters for frame_test_info,
// because show_test_name measures its contentsRect to decide how wide the name may be.
void make_flat(QFrame* frame) {
    frame->setFrameShadow(QFrame::Plain);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setLineWidth(0);
    frame->setMidLineWidth(0);
}

// The text is an HTML anchor, so the label must be in rich text mode. TextBrowserInteraction lets
// mouse and keyboard follow the link, and setOpenExternalLinks makes the label open the address
// itself; without it a click would only emit linkActivated.
void show_link(QLabel* label, const QString& anchor) {
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    label->setText(anchor);
}

// The window is only a temporary parent: setWidget moves the label into the scroll area, which
// then owns it. Calling this again for the same area deletes the label returned before, so older
// pointers to it must not be kept. The picture is stretched to whatever size the label has,
// without keeping its proportions.
QLabel* make_logo_label(QScrollArea* area) {
    auto* label = new QLabel(area->window());
    label->setBackgroundRole(QPalette::Base);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    area->setBackgroundRole(QPalette::Dark);
    area->setWidget(label);
    return label;
}

} // namespace

void VentanaPrincipal::make_frames_flat() {
    for (QFrame* frame :
         {frame_login_labels, frame_user, frame_4_inside, frame_submenu_inside, frame_test_info})
        make_flat(frame);
}

void VentanaPrincipal::show_test_name(const QString& text) {
    // A test's name may be longer than the small frame beside the tree has room for.
    QLabel* label = label_test_name;
    // The label keeps its left edge and reaches to the right edge of the frame's contents: a width
    // of 200 with the label at x 50 gives 150. This has to come before the text is cut, since
    // elidedText is given the label's new width.
    label->setGeometry(label->x(), label->y(), frame_test_info->contentsRect().width() - label->x(),
                       label->height());
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width()));
    label->setToolTip(text);
}

// The title is a snapshot of current_test, so the record must be filled in first, and a later
// change of test shows only after another call.
void VentanaPrincipal::show_correction_title() {
    label_4->setText(tr("Test to correct: ") + current_test.name + QStringLiteral(" ;   #") +
                     current_test.code);
}

void VentanaPrincipal::set_up_test_tree() {
    pushButton_NEncuesta->setGeometry(380, 340, 191, 51);
    pushButton_NEncuesta->setEnabled(false);
    treeWidget->hide();
    treeWidget->header()->resizeSection(0, 150);
    treeWidget->header()->resizeSection(1, 80);
    treeWidget->header()->resizeSection(2, 150);
    // The date shows whole however narrow the tree: the names take the room that is left.
    treeWidget->header()->setStretchLastSection(false);
    // Of the widths given above, only column 1 keeps its 80: column 0 now stretches and column 2
    // follows its contents. Setting the mode of a single section needs that section to exist, so
    // the tree must already have its three columns.
    treeWidget->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    treeWidget->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    treeWidget->header()->setStyleSheet(
        QStringLiteral("QWidget { font-weight: bold; font-family: sans-serif;}"));
    treeWidget->sortByColumn(0, Qt::AscendingOrder);
    pushButton_NEncuesta->hide();
}

void VentanaPrincipal::place_login_frame() {
    frame_login->setGeometry(360, 200, 271, 150);
    // Placed relative to frame_login, so it must follow the line above: x is 360 + 30 = 390 and y
    // is 200 + 150 + 60 = 410.
    frame_login_labels->setGeometry(frame_login->x() + 30, frame_login->y() + frame_login->height() + 60, 369,
                                    113);
}

// The address is put in after translation, so every translated text has to keep the %1 inside its
// anchor tag.
void VentanaPrincipal::fill_links() {
    show_link(label_login_forget, tr("<a href=\"%1\">Did you forget your password?</a>")
                                      .arg(service_page_url(QStringLiteral("reset.html"))));
    show_link(label_login_forget_2, tr("<a href=\"%1\">Did you forget your user name?</a>")
                                        .arg(service_page_url(QStringLiteral("remind.html"))));
    show_link(label_login_create_account, tr("<a href=\"%1\">Don't you have an account? Create one!</a>")
                                              .arg(service_page_url(QStringLiteral("register.html"))));
}

void VentanaPrincipal::set_up_logos() {
    scrollArea_logo_scorvo->show();
    scrollArea_logo_scorvo_2->hide();
    frame_advertise->hide();
    logo_label = make_logo_label(scrollArea_logo_scorvo);
    logo_label_2 = make_logo_label(scrollArea_logo_scorvo_2);
    // An image that fails to load is null; both labels then stay blank and the window still opens.
    const QImage logo(QStringLiteral(":/myresources/LogoScorvo.png"));
    if (!logo.isNull()) {
        logo_label->setPixmap(QPixmap::fromImage(logo));
        logo_label_2->setPixmap(QPixmap::fromImage(logo));
    }
}

void VentanaPrincipal::set_up_preview_area() {
    preview_area = new my_QScrollArea(this);
    // The tool bar must exist before this runs. The heights are read once: bars of 22 and 40 give
    // 22 + 40 + 60 = 122, and a bar that changes height later does not move the preview area.
    content_top = menuBar()->height() + tool_bar->height() + 60;
    preview_area->setGeometry(700, content_top, 181, 241);
    // The style has no selector, so it also reaches the widgets placed inside the area unless they
    // set their own.
    preview_area->setStyleSheet(QStringLiteral(
        "background: qlineargradient(spread:reflect, x1:0.553, y1:0, x2:0.568, y2:1, stop:0 rgba(255, 255, "
        "255, 255), stop:0.495146 rgba(245, 245, 245, 255), stop:1 rgba(255, 255, 255, 255));border: 1px "
        "solid gray;border-radius: 5px;"));
    preview_area->hide();
}

// Disabling a frame disables the widgets inside it too, so showing one of these frames is not
// enough: it must also be enabled before its contents respond.
void VentanaPrincipal::place_command_frames() {
    frame_4->setGeometry(380, 160, 191, 151);
    frame_4->setEnabled(false);
    frame_4->hide();
    frame_submenu->setEnabled(false);
    frame_submenu->hide();
}

void VentanaPrincipal::set_up_command_buttons_tips() {
    pushButton_NEncuesta_edit->setToolTip(tr("Edit Template"));
    pushButton_NEncuesta_setans->setToolTip(tr("Set Permutations Results"));
    pushButton_NEncuesta_correct->setToolTip(tr("Correct Tests"));
    pushButton_NEncuesta_results->setToolTip(tr("Analyze Results"));
    pushButton_NEncuesta_set_names->setToolTip(tr("Associate ID with names,\npersonalize tests"));
    pushButton_combine_results->setToolTip(tr("Combine result files \ninto one result file "));
    // The two buttons that show a picture alone: what a screen reader says for them.
    pushButton_NEncuesta_set_names->setAccessibleName(tr("Evaluated people"));
    pushButton_combine_results->setAccessibleName(tr("Combine result files"));
}

void VentanaPrincipal::set_up_command_buttons() {
    set_up_command_buttons_tips();
    const QSize command_icon(41, 41);
    // QIcon reports no error for a path it cannot load, so a mistyped resource path shows up only
    // as a button without its picture. The icon size is an upper limit: a smaller picture is not
    // enlarged to fill it.
    const auto give_icon = [](QAbstractButton* button, const char* path, QSize size) {
        button->setIcon(QIcon(QString::fromLatin1(path)));
        button->setIconSize(size);
    };
    give_icon(pushButton_NEncuesta_edit, ":/myresources/IconEdit.png", command_icon);
    give_icon(pushButton_NEncuesta_correct, ":/myresources/IconCorrect.png", command_icon);
    give_icon(pushButton_NEncuesta_results, ":/myresources/IconResults.png", command_icon);
    give_icon(pushButton_NEncuesta_setans, ":/myresources/IconAnswers.png", command_icon);
    give_icon(pushButton_NEncuesta_set_names, ":/myresources/IconNames.png", command_icon);
    give_icon(pushButton_combine_results, ":/myresources/IconCombineResults.png", QSize(51, 28));
}
