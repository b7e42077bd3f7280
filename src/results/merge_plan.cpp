#include "results/merge_plan.h"

#include "results/combine_files.h"
#include "results/result_file.h"
#include "results/scan_identity.h"
#include "results/text_lines.h"
#include "results/whole_file_write.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QString kImageSuffix = QStringLiteral("_corrected.jpg");
const QString kBoxSuffix = QStringLiteral("_corrected.vbx");
// Every file that goes with a sheet's row.
const QStringList kSheetSuffixes{kImageSuffix, kBoxSuffix, kScanIdentitySuffix};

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

// An ID of which every digit was read: one partly read may belong to any of several pupils.
bool is_complete_id(const QString& id) {
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The same complete ID, code, group and answers, answers compared as the loader reads them.
bool same_reading(const QString& row_a, const QString& row_b) {
    const QStringList a = row_a.split(QLatin1Char(','));
    const QStringList b = row_b.split(QLatin1Char(','));
    if (a.size() < 7 || b.size() < 7 || !is_complete_id(a.at(1)))
        return false;
    return same_row_reading(row_a, row_b);
}

// Reads what a row's identity file says of it; a name that reaches outside its folder reads nothing.
void read_identity(const QString& folder, InputRow& row) {
    if (!is_plain_sheet_name(row.name))
        return;
    const std::optional<ScanIdentity> identity = read_scan_identity(folder + row.name + kScanIdentitySuffix);
    if (!identity)
        return;
    row.fingerprint = identity->fingerprint;
    row.corrected_by_hand = !same_row_reading(identity->graded_row, row.line);
}

// Numbers the rows by scan: a row joins the scan of an earlier row with its fingerprint, else the first
// earlier row of its name it is one scan with.
void number_scans(const QVector<MergeInput>& inputs, QVector<InputRow>& rows) {
    QHash<QString, int> scan_of_fingerprint;
    QHash<int, QString> fingerprint_of_scan;
    QHash<QString, QVector<int>> firsts_of_name; // per name, the first row of each of its scans
    for (int i = 0; i < rows.size(); ++i) {
        InputRow& row = rows[i];
        row.scan = i;
        if (!row.fingerprint.isEmpty() && scan_of_fingerprint.contains(row.fingerprint)) {
            row.scan = scan_of_fingerprint.value(row.fingerprint);
            continue;
        }
        if (!row.name.isEmpty()) {
            for (const int first : firsts_of_name.value(row.name)) {
                // A scan some of whose rows know their fingerprint is compared by it.
                InputRow other = rows.at(first);
                if (other.fingerprint.isEmpty())
                    other.fingerprint = fingerprint_of_scan.value(other.scan);
                if (same_scan(other, inputs.at(other.input).folder, row, inputs.at(row.input).folder)) {
                    row.scan = other.scan;
                    break;
                }
            }
        }
        if (!row.fingerprint.isEmpty()) {
            scan_of_fingerprint.insert(row.fingerprint, row.scan);
            fingerprint_of_scan.insert(row.scan, row.fingerprint);
        }
        if (row.scan == i && !row.name.isEmpty())
            firsts_of_name[row.name] << i;
    }
}

// Per scan, the row that one row per sheet keeps: the last one corrected by hand, else the last one.
QHash<int, int> kept_row_of_scan(const InputRows& read) {
    QHash<int, int> kept;
    QSet<int> corrected_scans;
    for (int i = 0; i < read.rows.size(); ++i) {
        const InputRow& row = read.rows.at(i);
        if (row.corrected_by_hand) {
            kept.insert(row.scan, i);
            corrected_scans.insert(row.scan);
        } else if (!corrected_scans.contains(row.scan)) {
            kept.insert(row.scan, i);
        }
    }
    return kept;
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
        for (int j = header + 1; j < lines.size(); ++j) {
            InputRow row{i, lines.at(j), sheet_name(lines.at(j))};
            read_identity(inputs.at(i).folder, row);
            read.rows << row;
        }
    }
    number_scans(inputs, read.rows);
    return true;
}

bool same_scan(const InputRow& a, const QString& folder_a, const InputRow& b, const QString& folder_b) {
    // The scanned file's own bytes decide; an edit of the row or of its image changes neither.
    if (!a.fingerprint.isEmpty() && !b.fingerprint.isEmpty())
        return a.fingerprint == b.fingerprint;
    if (a.name.isEmpty() || a.name != b.name)
        return false;
    const QString image_a = folder_a + a.name + kImageSuffix;
    const QString image_b = folder_b + b.name + kImageSuffix;
    if (QFileInfo::exists(image_a) && files_alike(image_a, image_b))
        return true;
    return same_reading(a.line, b.line);
}

SheetNameSharing sheet_name_sharing(const InputRows& read) {
    SheetNameSharing sharing;
    QStringList names; // in the order first met
    QHash<QString, QSet<int>> scans_of_name;
    QVector<int> scans; // in the order first met
    QHash<int, int> rows_of_scan;
    QHash<int, int> last_of_scan;
    for (int i = 0; i < read.rows.size(); ++i) {
        const InputRow& row = read.rows.at(i);
        if (row.name.isEmpty())
            continue;
        if (!scans_of_name.contains(row.name))
            names << row.name;
        scans_of_name[row.name].insert(row.scan);
        if (!rows_of_scan.contains(row.scan))
            scans << row.scan;
        ++rows_of_scan[row.scan];
        last_of_scan.insert(row.scan, i);
    }
    for (const QString& name : names) {
        if (scans_of_name.value(name).size() > 1)
            sharing.different_scans << name;
    }
    const QHash<int, int> kept = kept_row_of_scan(read);
    for (const int scan : scans) {
        if (rows_of_scan.value(scan) < 2)
            continue;
        // A scan is named by its first row's sheet file name.
        sharing.same_scan << read.rows.at(scan).name;
        const int kept_row = kept.value(scan);
        if (kept_row != last_of_scan.value(scan)) {
            sharing.kept_corrections << read.rows.at(kept_row).name;
            sharing.kept_correction_inputs << read.rows.at(kept_row).input;
        }
    }
    return sharing;
}

namespace {

// Whether a sheet's image and box file could go under `name` in the output folder: nothing of that
// name is there, or what is there is this sheet's own.
bool output_name_free(const QString& source_stem, const QString& output_folder, const QString& name) {
    for (const QString& suffix : kSheetSuffixes) {
        const QString target = output_folder + name + suffix;
        if (QFileInfo::exists(target) && !files_alike(source_stem + suffix, target))
            return false;
    }
    return true;
}

bool sources_alike(const QString& stem_a, const QString& stem_b) {
    for (const QString& suffix : kSheetSuffixes) {
        if (!files_alike(stem_a + suffix, stem_b + suffix))
            return false;
    }
    return true;
}

// The rows the merge writes: all of them, or the kept row of each scan.
QVector<int> kept_rows(const InputRows& read, SharedSheets shared) {
    const QHash<int, int> kept_of_scan = kept_row_of_scan(read);
    QVector<int> kept;
    for (int i = 0; i < read.rows.size(); ++i) {
        if (shared == SharedSheets::KeepAll || read.rows.at(i).name.isEmpty() ||
            kept_of_scan.value(read.rows.at(i).scan) == i)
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
            // Sheets graded before identity files were kept have none to bring.
            if (QFileInfo::exists(stem + kScanIdentitySuffix))
                plan.copies << PlannedCopy{stem + kScanIdentitySuffix,
                                           output_folder + name + kScanIdentitySuffix};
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
