// The results window writes only over the result file it read: before a save it checks that the file
// still holds what the window read or last wrote. A file another writer changed meanwhile (a run, a
// second copy of the program, a colleague on a shared folder) is never written over: the window says so
// and offers to read it again or to save its own table under another name. The edit history tells each
// answer change as saved or not.

#include "model/ui/prompts.h"
#include "review/ui/correction_results.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

bool correction_results::file_still_as_read() {
    if (!changed_since(_path_file_respuestas, read_stamp_))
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
        read_file_again();
    else if (choice == 1)
        save_table_elsewhere();
    return false;
}

void correction_results::read_file_again() {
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
    }
    saved_text_ = file_text();
    tell_edits_saved(false);
    if (!unsaved_edits_.empty())
        textEdit->append(tr("The results were read again from the result file: the changes above that were "
                            "not saved are dropped."));
    unsaved_edits_.clear();
    unsaved_edits_told_ = 0;
    // The rings of changes dropped are never drawn on the folder's images.
    unsaved_images_.clear();
}

void correction_results::save_table_elsewhere() {
    const QFileInfo file(_path_file_respuestas);
    const QString chosen = prompts::current().save_file(
        this, tr("Save this window's results under another name"),
        _path_results_folder + file.completeBaseName() + QStringLiteral("_copy.qz"),
        tr("Result files (*.qz)"));
    if (chosen.isEmpty())
        return;
    const QFileInfo target(chosen);
    if (target.absoluteFilePath() == file.absoluteFilePath() ||
        (target.exists() && target.canonicalFilePath() == file.canonicalFilePath())) {
        prompts::warning(this, tr("This window's results were not saved: %1 is the result file that was "
                                  "changed elsewhere. Please, choose another name.")
                                   .arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    const QString text = file_text();
    if (!write_table(chosen, text))
        return;
    tell_edits_saved(false);
    textEdit->append(tr("This window's results, with the changes above, are saved in %1.")
                         .arg(QDir::toNativeSeparators(chosen)));
    unsaved_edits_.clear();
    unsaved_edits_told_ = 0;
    prompts::information(
        this, tr("This window's results are saved in %1. The window now shows the results "
                 "in %2 as they are.")
                  .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(file.filePath())));
    read_file_again();
}

void correction_results::tell_edits_saved(bool saved) {
    if (saved) {
        for (const UnsavedEdit& edit : unsaved_edits_)
            textEdit->append(tr("%1 %2: %3 → %4 modified").arg(edit.sheet, edit.where, edit.from, edit.to));
        unsaved_edits_.clear();
        unsaved_edits_told_ = 0;
        return;
    }
    for (size_t i = unsaved_edits_told_; i < unsaved_edits_.size(); ++i) {
        const UnsavedEdit& edit = unsaved_edits_[i];
        textEdit->append(tr("%1 %2: %3 → %4 not saved: the result file keeps %3")
                             .arg(edit.sheet, edit.where, edit.from, edit.to));
    }
    unsaved_edits_told_ = unsaved_edits_.size();
}
