// The answer-key editor: one PDF answer sheet per version, marked with its key.

#include "editors/sheet_pdf_files.h"
#include "editors/ui/per_row_export.h"
#include "editors/ui/set_permutations.h"
#include "model/ui/prompts.h"

#include <QDir>
#include <QPainter>

// The user picks one path, whose base name feeds the per-row file names. Rows are then exported
// one after another, and the outcome decides the closing message; a cancelled export ends with no
// message.
void set_permutations::export_permutation_tests() {
    const RunningDialogs::Scope running(running_dialogs);
    // The suggestion is the last PDF export path, then the path in QS_path_shared, then plain
    // "test".
    const QString start = !QS_path_export_pdf.isEmpty() ? QS_path_export_pdf
                          : !QS_path_shared.isEmpty()   ? QS_path_shared
                                                        : QStringLiteral("test");
    const QString chosen = prompts::current().save_file(this, tr("Save file"), start, tr("PDF (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // Stored before the name is checked, so even a name refused below is suggested next time.
    QS_path_export_pdf = chosen;
    // An already filled shared path is kept; this choice fills it only when it is empty.
    if (QS_path_shared.isEmpty())
        QS_path_shared = chosen;
    const std::optional<QString> base = pdf_base_name(chosen);
    if (!base) {
        prompts::information(nullptr, tr("Error when selecting a filename. Please, try it again!!!"));
        return;
    }

    const PerRowExportResult result =
        export_per_row(nullptr, tr("Export permutation Tests!!!"), tr("Cancel correction"),
                       table_answers->rowCount(), [&](int row, QString& path) {
                           // The row's key must be in sheet_data first: the file name and the
                           // marks are both made from it. After the export sheet_data still holds
                           // the last row loaded here, until a preview refresh loads another.
                           fill_struct_permutation_solutions(row);
                           path = permutation_pdf_file_name(*base, sheet_data, row);
                           return save_mask_image_label_pdf(path);
                       });
    switch (result.outcome) {
    case PerRowExportResult::kDone:
        prompts::information(nullptr, tr("Permutation tests exported successfully!!!"));
        break;
    case PerRowExportResult::kFailed:
        prompts::warning(nullptr, tr("The file %1 could not be written. The export has stopped.")
                                      .arg(QDir::toNativeSeparators(result.failed_path)));
        break;
    case PerRowExportResult::kCancelled:
        break;
    }
}

bool set_permutations::save_mask_image_label_pdf(QString& QS_path_save_images) {
    const PermutationMarks marks = marks_settings();
    return write_sheet_pdf(QS_path_save_images, [&](QPainter& painter) {
        // Drawing the sheet yields the geometry the marks are placed by, so it comes first and the
        // marks land on top.
        pdf_geometry = draw_editor_sheet_pdf(painter, sheet_test);
        draw_permutation_marks(painter, marks, pdf_geometry, sheet_data);
    });
}
