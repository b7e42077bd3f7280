// The sheets of the people editor: the blank sheet, the preview of the current person, and one
// personalised PDF file per person.

#include "app/test_folders.h"
#include "editors/personal_test_files.h"
#include "editors/sheet_pdf_files.h"
#include "editors/ui/per_row_export.h"
#include "editors/ui/set_names.h"
#include "model/ui/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

void set_names::compute_template_image() {
    const EditorSheetImage sheet = build_editor_sheet_image(sheet_test);
    image_template = sheet.image;
    sheet_boxes = sheet.geometry;
    show_in_preview(image_template);
    image_preview = image_template;
}

void set_names::fill_struct_student_data(int row) {
    student_sheet = row >= 0 && row < table_data->rowCount() ? student_sheet_from_cells(row_cells(row))
                                                             : student_sheet_data();
}

PersonPrintOptions set_names::print_options() const {
    PersonPrintOptions options;
    options.name_surname = checkBox_name_surname->checkState() == Qt::Checked;
    options.id = checkBox_ID->checkState() == Qt::Checked;
    options.code_group = checkBox_code_group->checkState() == Qt::Checked;
    options.date = checkBox_date->checkState() == Qt::Checked;
    options.use_code = use_code;
    options.use_group = use_group;
    return options;
}

void set_names::show_save_mask_image_label(bool /*b_save_display*/, QString& /*QS_path_save_images*/) {
    image_preview = image_template.copy();
    QPainter painter(&image_preview);
    draw_person_on_sheet_image(painter, sheet_boxes, student_sheet, print_options());
    painter.end();
    show_in_preview(image_preview);
}

bool set_names::save_mask_image_label_pdf(QString& QS_path_save_images) {
    return write_personal_sheet_pdf(QS_path_save_images, sheet_test, student_sheet, print_options());
}

QString set_names::proposed_tests_file() const {
    const QString name = sheet_test.survey ? encuesta_params.QS_name : exam_params.QS_name;
    const QString folder = test_folder_path(QS_user, code_exam, name);
    // A test made on another computer has no folder here yet; its sheets belong in it all the same. The
    // user's own folder is there from the sign-in on.
    if (!QFileInfo(folder).isDir() && QFileInfo(kMyTestsFolder + QS_user).isDir())
        create_test_folders(QS_user, code_exam, name);
    return proposed_personal_tests_file(folder, code_exam, name);
}

void set_names::export_personalized_tests() {
    const RunningDialogs::Scope running(running_dialogs);
    // Never the first choice of the other dialogs: that may be the imported list, which the export
    // would offer to replace.
    const QString start = !QS_path_tests_export.isEmpty() ? QS_path_tests_export : proposed_tests_file();
    const QString answer = prompts::current().save_file(this, tr("Save file"), start, tr("PDF (*.pdf)"));
    if (answer.isEmpty())
        return;
    remember_choice(QS_path_tests_export, answer);

    const std::optional<QString> base = pdf_base_name(answer);
    if (!base) {
        prompts::information(nullptr, tr("Error when selecting a filename. Please, try it again!!!"));
        return;
    }

    const PerRowExportResult result = export_per_row(
        nullptr, tr("Export personalized Tests!!!"), tr("Cancel correction"), table_data->rowCount(),
        [&](int row, QString& path) {
            fill_struct_student_data(row);
            const QStringList cells = row_cells(row);
            path = personal_test_file_name(*base, cells.value(kPeopleName), cells.value(kPeopleSurname),
                                           cells.value(kPeopleId), row + 1);
            return save_mask_image_label_pdf(path);
        });
    if (result.outcome == PerRowExportResult::kFailed)
        prompts::warning(nullptr, tr("The file %1 could not be written; no further file was written.")
                                      .arg(QDir::toNativeSeparators(result.failed_path)));
    else if (result.outcome == PerRowExportResult::kDone)
        prompts::information(nullptr, tr("Tests exported successfully!!!"));
}
