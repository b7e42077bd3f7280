#include "results/merge_plan.h"

#include "results/combine_files.h"
#include "results/result_file.h"
#include "results/text_lines.h"
#include "results/whole_file_write.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QString kImageSuffix = QStringLiteral("_corrected.jpg");
const QString kBoxSuffix = QStringLiteral("_corrected.vbx");

// Index of the column header of one input's lines.
int header_line(const QStringList& lines, bool has_settings_block) {
    if (!has_settings_block)
        return 1;
    const int end = int(lines.indexOf(QStringLiteral("TEST RESULTS:")));
    return end >= 0 ? end + 1 : int(lines.size());
}

QString sheet_name(const QString& row) {
    const QStringList fields = row.split(QLatin1Char(','));
    return fields.size() < 3 ? QString() : fields.at(2);
}

bool has_read_digit(const QString& id) {
    for (const QChar c : id) {
        if (c.isDigit())
            return true;
    }
    return false;
}

// The same ID, code, group and answers, answers compared as the loader reads them.
bool same_reading(const QStringList& a, const QStringList& b) {
    if (a.size() < 7 || b.size() < 7 || !has_read_digit(a.at(1)))
        return false;
    if (a.at(1) != b.at(1) || a.at(4) != b.at(4) || a.at(5) != b.at(5))
        return false;
    for (int k = 6; k < qMax(a.size(), b.size()); ++k) {
        if (answer_from_field(a.value(k)) != answer_from_field(b.value(k)))
            return false;
    }
    return true;
}

// Numbers the rows by scan: rows of one name join the first earlier row of that name they are one
// scan with.
void number_scans(const QVector<MergeInput>& inputs, QVector<InputRow>& rows) {
    QHash<QString, QVector<int>> firsts_of_name; // per name, the first row of each of its scans
    for (int i = 0; i < rows.size(); ++i) {
        InputRow& row = rows[i];
        row.scan = i;
        if (row.name.isEmpty())
            continue;
        QVector<int>& firsts = firsts_of_name[row.name];
        for (const int first : firsts) {
            const InputRow& other = rows.at(first);
            if (same_scan(other.line, inputs.at(other.input).folder, row.line, inputs.at(row.input).folder)) {
                row.scan = other.scan;
                break;
            }
        }
        if (row.scan == i)
            firsts << i;
    }
}

QString numbered_name(const QString& name, int number) {
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString tag = QLatin1Char('_') + QString::number(number);
    return dot <= 0 ? name + tag : name.left(dot) + tag + name.mid(dot);
}

// The row with its file name and link cell naming another sheet file.
QString renamed_row(const QString& line, const QString& name) {
    QStringList fields = line.split(QLatin1Char(','));
    fields[2] = name;
    if (fields.size() > 3)
        fields[3] = link_cell(name);
    return fields.join(QLatin1Char(','));
}

} // namespace

bool read_input_rows(const QVector<MergeInput>& inputs, InputRows& read, QString& failed) {
    read = InputRows();
    bool leading_done = false;
    for (int i = 0; i < inputs.size(); ++i) {
        QStringList lines;
        if (!read_text_lines(inputs.at(i).path, lines)) {
            failed = inputs.at(i).path;
            return false;
        }
        const int header = header_line(lines, inputs.at(i).has_settings_block);
        // A first input that ends before its column header leaves the next input's leading part to follow.
        if (!leading_done) {
            read.leading << lines.mid(0, header + 1);
            leading_done = header < lines.size();
        }
        for (int j = header + 1; j < lines.size(); ++j)
            read.rows << InputRow{i, lines.at(j), sheet_name(lines.at(j)), 0};
    }
    number_scans(inputs, read.rows);
    return true;
}

bool same_scan(const QString& row_a, const QString& folder_a, const QString& row_b, const QString& folder_b) {
    const QStringList a = row_a.split(QLatin1Char(','));
    const QStringList b = row_b.split(QLatin1Char(','));
    if (a.size() < 3 || b.size() < 3 || a.at(2) != b.at(2))
        return false;
    const QString image_a = folder_a + a.at(2) + kImageSuffix;
    const QString image_b = folder_b + b.at(2) + kImageSuffix;
    if (QFileInfo::exists(image_a) && files_alike(image_a, image_b))
        return true;
    return same_reading(a, b);
}

SheetNameSharing sheet_name_sharing(const InputRows& read) {
    SheetNameSharing sharing;
    QStringList names;                            // in the order first met
    QHash<QString, QHash<int, int>> rows_of_scan; // per name, per scan, its rows
    for (const InputRow& row : read.rows) {
        if (row.name.isEmpty())
            continue;
        if (!rows_of_scan.contains(row.name))
            names << row.name;
        ++rows_of_scan[row.name][row.scan];
    }
    for (const QString& name : names) {
        const QHash<int, int>& scans = rows_of_scan.value(name);
        if (scans.size() > 1)
            sharing.different_scans << name;
        for (const int count : scans) {
            if (count > 1) {
                sharing.same_scan << name;
                break;
            }
        }
    }
    return sharing;
}

namespace {

// Whether a sheet's image and box file could go under `name` in the output folder: nothing of that
// name is there, or what is there is this sheet's own.
bool output_name_free(const QString& source_stem, const QString& output_folder, const QString& name) {
    for (const QString& suffix : {kImageSuffix, kBoxSuffix}) {
        const QString target = output_folder + name + suffix;
        if (QFileInfo::exists(target) && !files_alike(source_stem + suffix, target))
            return false;
    }
    return true;
}

bool sources_alike(const QString& stem_a, const QString& stem_b) {
    return files_alike(stem_a + kImageSuffix, stem_b + kImageSuffix) &&
           files_alike(stem_a + kBoxSuffix, stem_b + kBoxSuffix);
}

// The rows the merge writes: all of them, or the last row of each scan.
QVector<int> kept_rows(const InputRows& read, SharedSheets shared) {
    QHash<int, int> last_of_scan;
    for (int i = 0; i < read.rows.size(); ++i)
        last_of_scan.insert(read.rows.at(i).scan, i);
    QVector<int> kept;
    for (int i = 0; i < read.rows.size(); ++i) {
        if (shared == SharedSheets::KeepAll || read.rows.at(i).name.isEmpty() ||
            last_of_scan.value(read.rows.at(i).scan) == i)
            kept << i;
    }
    return kept;
}

} // namespace

MergePlan plan_merge(const QVector<MergeInput>& inputs, const InputRows& read, const QString& output_folder,
                     SharedSheets shared) {
    MergePlan plan;
    plan.lines = read.leading;
    QSet<QString> original_names;
    for (const InputRow& row : read.rows)
        original_names.insert(row.name);
    QHash<QString, QString> stem_of_name; // per sheet name taken in the output, the files it comes from
    for (const int index : kept_rows(read, shared)) {
        const InputRow& row = read.rows.at(index);
        ++plan.rows;
        if (row.name.isEmpty()) {
            plan.lines << row.line;
            continue;
        }
        if (!is_plain_sheet_name(row.name)) {
            plan.unsafe_copies += 2;
            plan.lines << row.line;
            continue;
        }
        const QString stem = inputs.at(row.input).folder + row.name;
        // A name serves when no other sheet holds it, in this merge or in the output folder.
        const auto serves = [&](const QString& candidate) {
            const auto taken = stem_of_name.constFind(candidate);
            return taken != stem_of_name.constEnd() ? sources_alike(taken.value(), stem)
                                                    : output_name_free(stem, output_folder, candidate);
        };
        // Else a name numbered from the input's place on, never one of the inputs' own sheet names.
        QString name = row.name;
        int number = row.input + 1;
        while (!serves(name)) {
            do
                name = numbered_name(row.name, number++);
            while (original_names.contains(name));
        }
        // A row whose files are those of the row that took its name shares that row's copies.
        if (!stem_of_name.contains(name)) {
            stem_of_name.insert(name, stem);
            for (const QString& suffix : {kImageSuffix, kBoxSuffix})
                plan.copies << PlannedCopy{stem + suffix, output_folder + name + suffix};
        }
        if (name == row.name) {
            plan.lines << row.line;
        } else {
            plan.lines << renamed_row(row.line, name);
            plan.renamed << row.name + QStringLiteral(" → ") + name;
        }
    }
    return plan;
}
