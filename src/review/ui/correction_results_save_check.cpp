// The results window writes only over the result file it read: before a save it checks that the file
// still holds what the window read or last wrote. A file another writer changed meanwhile (a run, a
// second copy of the program, a colleague on a shared folder) is never written over: the window says so
// and offers to read it again or to save its own table under another name. The edit history tells each
// answer change as saved or not.

#include "model/short_list.h"
#include "model/ui/prompts.h"
#include "results/result_file.h"
#include "results/run_placing.h"
#include "review/table_copy_sheets.h"
#include "review/ui/correction_results.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalBlocker>

bool correction_results::file_still_as_read() {
    if (!table_save_.changed_elsewhere(_path_file_respuestas))
        return true;
    const QString path = QDir::toNativeSeparators(_path_file_respuestas);
    const int choice = prompts::current().choose_button(
        this, QStringLiteral("ScorVO"),
        tr("The results in %1 were changed elsewhere since this window read them (by another correction, "
           "another copy of the program or another person): this window's table was not saved over them. "
           "Read the results again, dropping the changes of this window that were not saved, or save this "
           "window's table under another name?")
            .arg(path),
        {tr("Read the results again"), tr("Save under another name")});
    if (choice == 0)
        read_file_again(table_save_.read_again());
    else if (choice == 1)
        save_table_elsewhere();
    else
        tell(table_save_.refused(true));
    return false;
}

void correction_results::read_file_again(const HistoryNews& news) {
    // The changes dropped and their rings are gone from the save state already: the table and the
    // sheet shown below come from the file alone.
    {
        const QSignalBlocker blocker(treeWidget);
        treeWidget->clear();
    }
    // A file that can no longer be read leaves the window without rows, and then it never writes.
    _b_file_loaded = false;
    reload_results();
    fill_tree(people_);
    recompute_marks();
    if (QTreeWidgetItem* first = treeWidget->topLevelItem(0)) {
        treeWidget->setCurrentItem(first);
        show_exam(first);
    } else {
        // No row holds the sheet shown before: its picture, ringed for a change dropped, goes too.
        clear_sheet_picture();
    }
    table_save_.table_as_read(file_text());
    tell(news);
}

void correction_results::save_table_elsewhere() {
    const QString proposed = proposed_table_copy(_path_file_respuestas);
    // The copy's own folder is made for the dialog to open in, and taken away again when left empty.
    const QString proposed_folder = QFileInfo(proposed).absolutePath();
    const bool folder_made = !QFileInfo::exists(proposed_folder) && QDir().mkdir(proposed_folder);
    const auto unmake_folder = qScopeGuard([&] {
        if (folder_made)
            QDir().rmdir(proposed_folder);
    });
    const QString chosen = prompts::current().save_file(
        this, tr("Save this window's results under another name"), proposed, tr("Result files (*.qz)"));
    if (chosen.isEmpty()) {
        tell(table_save_.refused(true));
        return;
    }
    if (is_result_file_itself(chosen, _path_file_respuestas)) {
        tell(table_save_.refused(true));
        prompts::warning(this, tr("This window's results were not saved: %1 is the result file that was "
                                  "changed elsewhere. Please, choose another name.")
                                   .arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    // The copy's folder may be another day's, where a run writes: held as a run holds it.
    FolderHold hold;
    if (!hold_folder_for_save(
            hold, QFileInfo(chosen).absolutePath(),
            tr("This window's results were not saved in %1").arg(QDir::toNativeSeparators(chosen)))) {
        tell(table_save_.refused(true));
        return;
    }
    if (!write_table(chosen, file_text())) {
        tell(table_save_.refused(true));
        return;
    }
    // Before the changes are dropped from the save state: their ringed pictures go with the copy.
    QStringList names;
    for (const ResultTableRow& row : table_rows())
        names << scanned_file_name(row.image_path);
    const CopySheets sheets =
        bring_sheets_to_copy(_path_results_folder, chosen, names,
                             [this](const QString& path) { return table_save_.picture(path); });
    read_file_again(table_save_.saved_elsewhere(chosen));
    prompts::information(this, copy_saved_text(chosen, sheets));
}

bool correction_results::hold_folder_for_save(FolderHold& hold, const QString& folder,
                                              const QString& not_saved) {
    const QCursor cursor = this->cursor();
    setCursor(Qt::WaitCursor);
    const FolderHold::Taken taken =
        hold.take(folder, FolderHold::words_of(file_head().test_code), kFolderHoldWaitMs);
    setCursor(cursor);
    switch (taken) {
    case FolderHold::kHeld:
    case FolderHold::kNotHeld: // a folder that cannot be written is told by the write itself
    case FolderHold::kGaveUp:
        return true;
    case FolderHold::kInTheWay:
        keep_row_in_view();
        prompts::warning(this, not_saved + QStringLiteral(": ") + hold_in_the_way_text(folder));
        return false;
    case FolderHold::kHeldElsewhere:
        break;
    }
    keep_row_in_view();
    prompts::warning(this, tr("%1: another correction is writing in %2 right now: %3. This window keeps "
                              "its changes; they are saved with the next change, or when the window is "
                              "closed, once that correction has ended.")
                               .arg(not_saved, QDir::toNativeSeparators(folder), hold.holder_told()));
    return false;
}

QString correction_results::copy_saved_text(const QString& copy_path, const CopySheets& sheets) const {
    QString text =
        tr("This window's results are saved in %1. The window now shows the results "
           "in %2 as they are.")
            .arg(QDir::toNativeSeparators(copy_path), QDir::toNativeSeparators(_path_file_respuestas));
    if (!sheets.brought)
        return text;
    text += QStringLiteral("\n\n") +
            tr("The corrected images, box files and identity files of its sheets are beside it: it can be "
               "opened and corrected, and the \"Combine\" command brings its changes back into %1.")
                .arg(QDir::toNativeSeparators(_path_file_respuestas));
    if (!sheets.not_brought.isEmpty())
        text += QStringLiteral("\n\n") +
                tr("The files of these sheets could not be brought beside it, so it shows no picture of "
                   "them:\n%1")
                    .arg(short_list(sheets.not_brought));
    return text;
}

void correction_results::tell(const HistoryNews& news) {
    for (const TableEdit& edit : news.saved)
        textEdit->append(tr("%1 %2: %3 → %4 modified").arg(edit.sheet, edit.where, edit.from, edit.to));
    for (const TableEdit& edit : news.not_saved)
        textEdit->append(news.file_changed_elsewhere
                             ? tr("%1 %2: %3 → %4 not saved: the result file was changed elsewhere")
                                   .arg(edit.sheet, edit.where, edit.from, edit.to)
                             : tr("%1 %2: %3 → %4 not saved: the result file keeps %3")
                                   .arg(edit.sheet, edit.where, edit.from, edit.to));
    if (!news.copy_path.isEmpty())
        textEdit->append(tr("This window's results, with the changes above, are saved in %1.")
                             .arg(QDir::toNativeSeparators(news.copy_path)));
    if (news.read_again)
        textEdit->append(tr("The results were read again from the result file as another writer left it: "
                            "the table shows what the file holds now, and each change above, saved or not, "
                            "stands only where the file still holds it."));
}
