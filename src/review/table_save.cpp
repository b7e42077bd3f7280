/*
 * Keeps the answer changes that the result file does not hold yet, with the text and stamp that
 * tell whether table or file has moved on. Changes gather through change() until saved() or held()
 * gives them out, or read_again() or saved_elsewhere() drops them; refused() reports them and
 * keeps them. The free functions choose and check the name of a copy, and count where a table and
 * a file differ.
 */
#include "review/table_save.h"

#include "results/row_reading.h"
#include "results/text_lines.h"
#include "review/sheet_image_files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// The rows of a result file's lines, split at ",", each after the column header: the line after
// "TEST RESULTS:", or the second line of a file without settings block.
QVector<QStringList> rows_of(const QStringList& lines) {
    const int marker = int(lines.indexOf(QStringLiteral("TEST RESULTS:")));
    const int header = marker >= 0 ? marker + 1 : 1;
    QVector<QStringList> rows;
    for (int i = header + 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(','));
        // value() gives an empty text for a line too short to have a name, so an empty last line
        // makes no row.
        if (!fields.value(row_fields::kName).isEmpty())
            rows << fields;
    }
    return rows;
}

} // namespace

void TableSave::file_read(const ReadFileStamp& stamp) {
    stamp_ = stamp;
}

void TableSave::table_as_read(const QString& table_text) {
    saved_text_ = table_text;
}

void TableSave::change(const TableEdit& edit, const QString& picture_path, const QImage& ringed) {
    unsaved_.push_back(edit);
    // The edit is recorded even without a picture; a second picture for the same path replaces the
    // first, so only the latest is kept.
    if (!picture_path.isEmpty() && !ringed.isNull())
        pictures_[picture_path] = ringed;
}

QImage TableSave::picture(const QString& path) const {
    const auto kept = pictures_.find(path);
    return kept != pictures_.end() ? kept->second : QImage();
}

bool TableSave::changed_elsewhere(const QString& path) const {
    return changed_since(path, stamp_);
}

bool TableSave::holds_unsaved(const QString& table_text) const {
    // Comparing texts rather than looking at unsaved_ lets a change that was made and then undone
    // count as nothing to save.
    return table_text != saved_text_;
}

TableSave::Saved TableSave::saved(const QString& table_text) {
    Saved done;
    done.news.saved = std::move(unsaved_);
    done.pictures = std::move(pictures_);
    // A container that was moved from has no promised content, so both are emptied explicitly
    // before new changes arrive.
    unsaved_.clear();
    pictures_.clear();
    unsaved_told_ = 0;
    history_told_ = history_told_ || !done.news.saved.empty();
    saved_text_ = table_text;
    // The stamp is made from the bytes of table_text and not by reading a path again.
    stamp_ = written_file_stamp(table_text.toUtf8());
    return done;
}

TableSave::Saved TableSave::held(const QString& table_text) {
    // saved() replaces the stamp with one for a fresh write; as nothing is written here, the
    // earlier one is put back.
    const ReadFileStamp stamp = stamp_;
    Saved done = saved(table_text);
    stamp_ = stamp;
    return done;
}

HistoryNews TableSave::refused(bool file_changed_elsewhere) {
    HistoryNews news;
    news.file_changed_elsewhere = file_changed_elsewhere;
    // With 5 unsaved changes of which 3 were told, only changes 3 and 4 go into the news, so
    // repeated refusals do not repeat them.
    news.not_saved.assign(unsaved_.begin() + qsizetype(unsaved_told_), unsaved_.end());
    unsaved_told_ = unsaved_.size();
    history_told_ = history_told_ || !news.not_saved.empty();
    return news;
}

HistoryNews TableSave::drop_changes() {
    // Only a file changed elsewhere is read again in place of the window's table.
    HistoryNews news = refused(true);
    // Emptied only after refused() has taken the changes still to be told.
    unsaved_.clear();
    unsaved_told_ = 0;
    pictures_.clear();
    return news;
}

HistoryNews TableSave::read_again() {
    HistoryNews news = drop_changes();
    // Read after drop_changes(), which may raise history_told_ itself, and lowered next so that
    // the new reading starts with nothing told.
    news.read_again = history_told_;
    history_told_ = false;
    return news;
}

HistoryNews TableSave::saved_elsewhere(const QString& copy_path) {
    HistoryNews news = read_again();
    news.copy_path = copy_path;
    return news;
}

QString proposed_table_copy(const QString& result_path) {
    const QFileInfo file(result_path);
    const QString first = name_beside_folder(file.absolutePath(), QStringLiteral("copy"));
    QString folder = first;
    // exists() follows links and is false for a link whose target is gone, so such a name needs
    // the second test to count as taken.
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(); ++n)
        folder = first + QLatin1Char('_') + QString::number(n);
    return QDir(folder).filePath(file.fileName());
}

bool is_result_file_itself(const QString& chosen, const QString& result_path) {
    const QFileInfo target(chosen);
    const QFileInfo file(result_path);
    // Comparing cleaned paths also works while the result file does not exist, when no canonical
    // path can be had.
    if (QDir::cleanPath(target.absoluteFilePath()) == QDir::cleanPath(file.absoluteFilePath()))
        return true;
    // A link to the file, or the file reached through a linked folder, is the file: a copy written
    // there replaces it. A name that does not exist yet is no file that could be replaced.
    const QString canonical = file.canonicalFilePath();
    return !canonical.isEmpty() && target.exists() && target.canonicalFilePath() == canonical;
}

TableAgainstFile table_against_file(const QString& table_text, const QString& path) {
    QStringList file_lines;
    // Emptied on failure, so that lines gathered before an error are not compared.
    if (!read_text_lines(path, file_lines))
        file_lines.clear();
    const QVector<QStringList> table = rows_of(table_text.split(QLatin1Char('\n')));
    const QVector<QStringList> file = rows_of(file_lines);
    QHash<QString, QVector<int>> file_rows_of_name; // in file order, taken as matched
    for (int i = 0; i < file.size(); ++i)
        file_rows_of_name[file.at(i).value(row_fields::kName)] << i;
    TableAgainstFile against;
    int matched = 0;
    for (const QStringList& row : table) {
        // The lookup creates an empty list for a name the file lacks, which the next test treats
        // as no match.
        QVector<int>& rows = file_rows_of_name[row.value(row_fields::kName)];
        if (rows.isEmpty()) {
            ++against.only_in_table;
            continue;
        }
        // Each file row is used once: if a name comes twice in the file and three times in the
        // table, the third counts as only in the table.
        const QStringList& file_row = file.at(rows.takeFirst());
        ++matched;
        const int differing = int(differing_fields(row, file_row).size());
        against.cells += differing;
        against.sheets += differing > 0 ? 1 : 0;
    }
    // Each match took one file row, so the remainder are rows no table row asked for.
    against.only_in_file = int(file.size()) - matched;
    return against;
}
