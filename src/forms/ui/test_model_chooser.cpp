/*
 * Lets the user pick one of three test models by a tick box and look at a sample sheet of each.
 * The constructor lays a picture area over each placeholder of the generated window. A left press
 * inside a placeholder's rectangle opens the same picture in a viewer of its own. Next builds the
 * form of the ticked model, gives it the lists of codes and shows it before the chooser closes.
 */
#include "forms/ui/test_model_chooser.h"

#include "forms/ui/definition_widgets.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "model/global_settings.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/window_placement.h"

#include <QButtonGroup>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Each picture serves twice, in the chooser's area and in the viewer, so both show the same sheet.
const QString kStandardPicture = QStringLiteral(":/myresources/ImTestStandard.png");
const QString kTwoFilesPicture = QStringLiteral(":/myresources/ImTestStandard_two_files.png");
const QString kStatementPicture = QStringLiteral(":/myresources/ImTestStatement.png");

// Takes over the placeholder's place and size policy. The placeholder itself stays, because
// mousePressEvent() tests presses against its geometry.
my_QScrollArea* picture_area_over(QWidget* chooser, const QScrollArea* placeholder) {
    my_QScrollArea* area = make_picture_area(chooser, placeholder->geometry());
    area->setSizePolicy(placeholder->sizePolicy());
    return area;
}

} // namespace

myQtApp_encuesta::myQtApp_encuesta(const QString& user_path, const QString& user,
                                   const std::vector<int>& codes, ClientConnection* conn, QWidget* parent)
    : parent_widget(parent), QS_user_path(user_path), QS_user(user), client_connection(conn),
      test_codes(codes) {
    // Comes first: the placeholders, boxes and buttons used below exist only after it.
    setupUi(this);
    center_child(parent, this);
    apply_style();

    imageLabel_standard = new QLabel(this);
    imageLabel_two_files = new QLabel(this);
    imageLabel_statement = new QLabel(this);
    model_group = new QButtonGroup(this);
    scrollarea_standard = picture_area_over(this, scrollArea_image_standard);
    scrollarea_two_files = picture_area_over(this, scrollArea_image_standard_correction_file);
    scrollarea_statement = picture_area_over(this, scrollArea_image_statement);
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    put_image(kStandardPicture, imageLabel_standard, scrollarea_standard);
    put_image(kTwoFilesPicture, imageLabel_two_files, scrollarea_two_files);
    put_image(kStatementPicture, imageLabel_statement, scrollarea_statement);

    model_group->addButton(checkBox_temp_basic);
    model_group->addButton(checkBox_temp_basic_correction_file);
    model_group->addButton(checkBox_temp_kvd);
    // The boxes act like radio buttons: ticking one clears the others, and a click on the ticked
    // one does not clear it.
    model_group->setExclusive(true);

    connect(Button_cancel, &QPushButton::clicked, this, &myQtApp_encuesta::cancel_new_exam);
    connect(pushButton_next, &QPushButton::clicked, this, &myQtApp_encuesta::open_temp_dialog);
}

void myQtApp_encuesta::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("myQtApp_encuesta")));
}

void myQtApp_encuesta::put_image(const QString& QS_image, QLabel* imageLabel, QScrollArea* scrollarea) {
    show_picture(imageLabel, scrollarea, QImage(QS_image));
}

void myQtApp_encuesta::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Pairs each placeholder with its picture; a new model needs an entry here as well as its area
    // and its box.
    const std::pair<const QScrollArea*, const QString*> models[] = {
        {scrollArea_image_standard, &kStandardPicture},
        {scrollArea_image_standard_correction_file, &kTwoFilesPicture},
        {scrollArea_image_statement, &kStatementPicture}};
    // The placeholders do not overlap, so one press opens one picture at most.
    for (const auto& [placeholder, picture] : models) {
        if (!within_picture(event->position(), placeholder->geometry()))
            continue;
        picture_viewer = new ImageViewer(QImage(*picture), this);
        show_definition_window(picture_viewer, this);
    }
}

// With no box ticked, form stays null and Next just closes the chooser.
void myQtApp_encuesta::open_temp_dialog() {
    QWidget* form = nullptr;
    // Both exam models share one form class; the flag after test_codes is true for the one with a
    // correction file.
    if (checkBox_temp_basic->isChecked())
        form = new myQtApp(QS_user_path, QS_user, client_connection, test_codes, false, this);
    else if (checkBox_temp_basic_correction_file->isChecked())
        form = new myQtApp(QS_user_path, QS_user, client_connection, test_codes, true, this);
    else if (checkBox_temp_kvd->isChecked())
        form = new temp_enc_kvd(QS_user_path, QS_user, client_connection, test_codes, this);
    // The deleted codes are not a constructor argument, so they are set on the form before it is
    // shown. A cast of a null form gives null, so neither branch runs then.
    if (auto* exam = qobject_cast<myQtApp*>(form))
        exam->deleted_test_codes = deleted_test_codes;
    else if (auto* survey = qobject_cast<temp_enc_kvd*>(form))
        survey->deleted_test_codes = deleted_test_codes;
    // Handed to the main window before the chooser goes, so that the form outlives it.
    if (form)
        show_definition_window(form, parent_widget);
    close();
}

void myQtApp_encuesta::cancel_new_exam() {
    close();
}
