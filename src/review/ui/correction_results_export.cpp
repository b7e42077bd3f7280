// The results window's export of every sheet as the window shows it, marks included, as a JPEG image
// in a folder the user chooses.

#include "model/short_list.h"
#include "model/ui/prompts.h"
#include "results/annotated_image_file.h"
#include "review/results_tree.h"
#include "review/sheet_image_files.h"
#include "review/ui/correction_results.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The most files a warning names one by one.
constexpr int kListedFiles = 10;

QString listed(const QStringList& files) {
    return short_list(files, kListedFiles, QStringLiteral("\n"));
}

} // namespace

void correction_results::export_exams_images() {
    const QString start =
        last_export_folder.isEmpty() ? proposed_export_folder(_path_results_folder) : last_export_folder;
    // A folder dialog opens only in a folder that exists: the one proposed is made for it, and taken
    // away again when another is chosen or none while it is still empty.
    const bool made = !QFileInfo::exists(start) && QDir().mkpath(start);
    const QString folder =
        prompts::current().existing_directory(this, tr("Choose a folder to save the images in"), start);
    // Compared as the folders they are, since a dialog may give the one chosen by another path.
    if (made &&
        (folder.isEmpty() || QFileInfo(folder).canonicalFilePath() != QFileInfo(start).canonicalFilePath()))
        QDir().rmdir(start);
    if (folder.isEmpty())
        return;
    last_export_folder = folder;
    const QString target = QDir(folder).absolutePath() + QLatin1Char('/');

    const int rows = treeWidget->topLevelItemCount();
    std::unique_ptr<prompts::Progress> progress =
        prompts::current().progress(nullptr, tr("Exporting results!!!"), tr("Cancel"), 0, rows);
    QCoreApplication::processEvents();
    setCursor(Qt::WaitCursor);

    QStringList unreadable;
    QStringList unwritten;
    bool canceled = false;
    for (int i = 0; i < rows && !canceled; ++i) {
        QTreeWidgetItem* item = treeWidget->topLevelItem(i);
        const QString image_path = item->text(results_columns::kImagePath);
        load_exam_at_label(item);
        if (!sheet_loaded_) {
            // The previous sheet is never written under this one's name.
            unreadable << image_path;
        } else {
            if (has_permutations)
                draw_sheet(item);
            const QString path = target + exported_sheet_name(image_path);
            if (save_annotated_image(path, Qim_aux) != SaveOutcome::kSaved)
                unwritten << path;
        }
        progress->set_value(i + 1);
        QCoreApplication::processEvents();
        canceled = progress->was_canceled();
    }
    setCursor(Qt::ArrowCursor);
    progress->set_value(rows);
    progress.reset();
    // The sheet area shows the selected sheet again, not the last one exported.
    show_exam2();

    if (!unreadable.isEmpty() || !unwritten.isEmpty()) {
        QStringList details;
        if (!unreadable.isEmpty())
            details << tr("These corrected images cannot be read:\n%1").arg(listed(unreadable));
        if (!unwritten.isEmpty())
            details << tr("These files could not be written; please, check that the folder exists and that "
                          "there is enough space in the disc:\n%1")
                           .arg(listed(unwritten));
        prompts::warning_details(nullptr, tr("Some corrected tests were not exported."),
                                 details.join(QStringLiteral("\n\n")));
    } else if (!canceled) {
        prompts::information(nullptr, tr("Corrected tests successfully exported!!!") + unsaved_export_note());
    }
}
