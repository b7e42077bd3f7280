// The results window's exports: the statistics page shown or every page as images, the statistics
// CSV lines, and the results table as a CSV file. Each dialog starts at the name chosen last time,
// at first in the result file's folder; every failure is reported and no success follows it.

#include "model/global_settings.h"
#include "model/ui/prompts.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"
#include "stats/results_csv.h"
#include "stats/statistics_files.h"

#include <QTreeWidgetItemIterator>

namespace {

// The outcome of a CSV export, in a box: a warning, or the success when the file was written, with
// the note given after it.
void report_csv(CsvWrite outcome, const QString& note = QString()) {
    // Only a written file gets the note, which explains what the file holds; both failures ask for
    // another name instead.
    switch (outcome) {
    case CsvWrite::Written:
        prompts::information(nullptr,
                             correction_results::tr("Results successfully exported to .csv file!!!") + note);
        break;
    case CsvWrite::CannotOpen:
        prompts::warning(nullptr,
                         correction_results::tr("Unable to open .csv file. Please, select a new one!!!"));
        break;
    case CsvWrite::CannotWrite:
        prompts::warning(nullptr, correction_results::tr(
                                      "The .csv file could not be written. Please, select a new one!!!"));
        break;
    }
}

} // namespace

// The folder and the name are joined as they are, so _path_results_folder has to end in its own
// separator. An empty name, as the CSV exports give, starts the dialog in the folder with no name
// proposed.
QString correction_results::export_start(const QString& remembered, const QString& name) const {
    return remembered.isEmpty() ? _path_results_folder + name : remembered;
}

void correction_results::save_result() {
    // Also covers a window with no statistics pages, where the size is 0 and any index is too
    // large.
    if (_current_graph >= _str_graph_res.size())
        return;
    const QString chosen = prompts::current().save_file(
        this, tr("Save file"), export_start(_path_save_result, QStringLiteral("statistic_result")),
        tr("Images (*.png *.jpg)"));
    if (chosen.isEmpty())
        return;
    // Kept before the write is tried, so the next dialog starts from this name even if the write
    // fails.
    _path_save_result = chosen;

    setCursor(Qt::WaitCursor);
    const QImage image = statistics_page_image(_current_graph);
    // The path and format to write are worked out from the chosen name, so the warning below names
    // target.path and not what the user typed.
    const PageImageTarget target = page_image_target(chosen);
    // A null image is never handed to the writer, since the second half runs only when the first
    // holds.
    const bool written = !image.isNull() && save_page_image(image, target.path, target.format);
    setCursor(Qt::ArrowCursor);
    if (image.isNull())
        return;
    if (!written) {
        prompts::warning(this, tr("The image could not be written:\n") + target.path);
        return;
    }
    prompts::information(nullptr, tr("Result successfully exported!!!"));
}

void correction_results::save_overall_result() {
    if (_str_graph_res.empty())
        return;
    const QString chosen = prompts::current().save_file(
        this, tr("Save file"), export_start(_path_save_overall_result, QStringLiteral("statistic_results")),
        tr("Images (*.png *.jpg)"));
    if (chosen.isEmpty())
        return;
    _path_save_overall_result = chosen;

    const int count = int(_str_graph_res.size());
    // The chosen name is only a base: all_pages_file() makes each page's own name from it, the
    // page's index and the number of pages.
    const QString base = all_pages_base(chosen);
    std::unique_ptr<prompts::Progress> progress =
        prompts::current().progress(this, tr("Exporting Statistics!!!"), tr("Cancel"), 0, count);
    progress->set_value(0);
    for (int i = 0; i < count; ++i) {
        const QImage image = statistics_page_image(uint32_t(i));
        if (image.isNull())
            return;
        const QString path = all_pages_file(base, i, count);
        // The pages are written as PNG whatever ending was chosen in the dialog. The first page
        // that fails ends the export, and those before it stay on the disc.
        if (!save_page_image(image, path, QByteArrayLiteral("PNG"))) {
            // The progress box is taken away first, so that it does not stay up along with the
            // warning.
            progress.reset();
            prompts::warning(this, tr("The image could not be written:\n") + path);
            return;
        }
        progress->set_value(i);
        // Asked after the page has been written, so canceling leaves whole pages behind and shows
        // no success message.
        if (progress->was_canceled())
            return;
    }
    progress->set_value(count);
    progress.reset();
    prompts::information(nullptr, tr("All results successfully exported!!!"));
}

void correction_results::export_statistics_csv() {
    setCursor(Qt::WaitCursor);
    const QString chosen = prompts::current().save_file(
        this, tr("Save file"), export_start(_path_statistics_csv, QString()), QStringLiteral("*.csv"));
    if (chosen.isEmpty()) {
        // The waiting cursor was set before the dialog opened, so this early return has to put the
        // arrow back itself.
        setCursor(Qt::ArrowCursor);
        return;
    }
    // The next dialog starts at this name even when it is refused below.
    _path_statistics_csv = chosen;
    // The lines were prepared elsewhere and are written as they stand; nothing is counted again
    // here.
    const CsvWrite outcome = write_csv_file(chosen, _statistics_csv);
    setCursor(Qt::ArrowCursor);
    // The true picks the wording about statistics in the note.
    report_csv(outcome, unsaved_export_note(true));
}

void correction_results::write_file_results() {
    // Checked before the dialog, so no file name is asked for while the marks are withheld.
    if (marks_withheld_)
        return;
    setCursor(Qt::WaitCursor);
    const QString chosen = prompts::current().save_file(
        this, tr("Save file"), export_start(_path_results_csv, QString()), QStringLiteral("*.csv"));
    if (chosen.isEmpty()) {
        setCursor(Qt::ArrowCursor);
        return;
    }

    ResultsCsvInput input;
    // The code comes from the survey's parameters for kind 2 and from the exam's for any other
    // kind.
    input.test_code = test_kind == 2 ? _encuesta_parameters_in.QS_code_in : _exam_parameters_in.QS_code_in;
    input.threshold = _threshold_mark;
    input.decimal_separator = decimal_separator;
    input.discards = _vec_discard_questions;
    // Can be given as the table's own index because the header and the rows below are copied with
    // every column, in the table's order.
    input.mark_column = results_columns::kMark;
    const int columns = treeWidget->columnCount();
    for (int c = 0; c < columns; ++c)
        input.header << treeWidget->headerItem()->text(c);
    // Every row in the tree's order, as it is sorted now.
    for (QTreeWidgetItemIterator it(treeWidget); *it; ++it) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << (*it)->text(c);
        input.rows << cells;
    }
    const CsvWrite outcome = write_csv_file(chosen, results_csv_lines(input));
    // A name that could not be opened is not offered again.
    if (outcome != CsvWrite::CannotOpen)
        _path_results_csv = chosen;
    setCursor(Qt::ArrowCursor);
    report_csv(outcome, unsaved_export_note());
}

// Gives the text to add to a success message when the table and the result file do not agree, or
// an empty string when there is nothing to tell. The statistics flag changes only the wording of
// the first sentence.
QString correction_results::unsaved_export_note(bool statistics) const {
    // A window that does not change its file shows it as it read it.
    if (!_b_file_loaded || read_only_)
        return QString();
    const TableAgainstFile against = table_against_file(file_text(), _path_file_respuestas);
    // The unsaved changes and the changes made elsewhere are told further down only to explain a
    // difference. Where there is none, neither is mentioned.
    if (!against.differs())
        return QString();
    QStringList said;
    // tr() fills in %n and picks the plural form for the count. The two pieces then take the
    // places of %1 and %2: 3 cells and 2 sheets read as "in 3 cell(s) of ID, code, group or
    // answers on 2 sheet(s)".
    const QString cells = tr("%n cell(s) of ID, code, group or answers", nullptr, against.cells);
    const QString sheets = tr("%n sheet(s)", nullptr, against.sheets);
    // With no differing cell the counts would read as 0, so the other sentence leaves them out,
    // and the sheets held by one side only are told after it.
    if (against.cells > 0)
        said << (statistics
                     ? tr("The statistics are counted from this window's table, which differs from "
                          "the result file in %1 on %2.")
                     : tr("The export shows this window's table, which differs from the result file in "
                          "%1 on %2."))
                    .arg(cells, sheets);
    else
        said
            << (statistics
                    ? tr("The statistics are counted from this window's table, which differs from the result "
                         "file.")
                    : tr("The export shows this window's table, which differs from the result file."));
    if (against.only_in_table > 0)
        said << tr("The table holds %n sheet(s) that the result file does not.", nullptr,
                   against.only_in_table);
    if (against.only_in_file > 0)
        said << tr("The result file holds %n sheet(s) that the table does not.", nullptr,
                   against.only_in_file);
    if (const int unsaved = int(table_save_.unsaved().size()); unsaved > 0)
        said << tr("%n change(s) made in this window are not saved in the result file: the edit history "
                   "names them as not saved.",
                   nullptr, unsaved);
    if (table_save_.changed_elsewhere(_path_file_respuestas))
        said << tr("The result file was changed elsewhere since this window read it: the table does not hold "
                   "the changes made there.");
    // Starts with a blank line because callers append it straight to their message; the sentences
    // are joined into one paragraph.
    return QStringLiteral("\n\n") + said.join(QLatin1Char(' '));
}
