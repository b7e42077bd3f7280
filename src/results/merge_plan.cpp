#include "results/merge_plan.h"

#include "results/graded_sheet.h"
#include "results/result_file.h"
#include "results/row_reading.h"
#include "results/scan_identity.h"
#include "results/text_lines.h"
#include "results/whole_file_write.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

// Index of the column header of one input's lines.
int header_line(const QStringList& lines, bool has_settings_block) {
    if (!has_settings_block)
        return 1;
    const int end = int(lines.indexOf(QStringLiteral("TEST RESULTS:")));
    return end >= 0 ? end + 1 : int(lines.size());
}

QStringList fields_of(const QString& line) {
    return line.split(QLatin1Char(','));
}

// Reads what a row's identity file says of it; a name that reaches outside its folder reads nothing.
void read_identity(const QString& folder, InputRow& row) {
    if (!is_plain_sheet_name(row.name))
        return;
    const std::optional<ScanIdentity> identity =
        read_scan_identity(GradedSheet{folder, row.name}.identity_path());
    if (!identity)
        return;
    row.fingerprint = identity->fingerprint;
    row.graded_row = identity->graded_row;
}

// Numbers the rows by scan: a row joins the scan of an earlier row with its fingerprint, else the first
// earlier row of its name it is one scan with.
void number_scans(const QVector<MergeInput>& inputs, QVector<InputRow>& rows) {
    QHash<QString, int> scan_of_fingerprint;
    QHash<int, QString> fingerprint_of_scan;
    QHash<QString, QVector<int>> firsts_of_name; // per name, the first row of each of its scans
    int scans = 0;
    for (int i = 0; i < rows.size(); ++i) {
        InputRow& row = rows[i];
        row.scan = -1;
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
        const bool new_scan = row.scan < 0;
        if (new_scan)
            row.scan = scans++;
        if (!row.fingerprint.isEmpty()) {
            scan_of_fingerprint.insert(row.fingerprint, row.scan);
            if (!fingerprint_of_scan.contains(row.scan))
                fingerprint_of_scan.insert(row.scan, row.fingerprint);
        }
        if (new_scan && !row.name.isEmpty())
            firsts_of_name[row.name] << i;
    }
}

// The fields of the reading a teacher may correct, for rows of up to `size` fields.
QVector<int> reading_fields(int size) {
    QVector<int> fields{row_fields::kId, row_fields::kCode, row_fields::kGroup};
    for (int k = row_fields::kFirstAnswer; k < size; ++k)
        fields << k;
    return fields;
}

// Adds a row's value of a field to the values met, or makes it the last row holding an equal one.
void add_value(QVector<FieldValue>& values, int field, int row, const QString& text,
               FieldValue::Source source) {
    for (FieldValue& value : values) {
        if (same_field_reading(field, value.text, text)) {
            value.row = row;
            if (source == FieldValue::ByHand)
                value.source = source;
            return;
        }
    }
    values << FieldValue{field, row, text, source};
}

// What one row of a scan holds against the reading: its fields, and where that reading is known, the
// fields it changed by hand.
struct RowAgainstReading {
    QStringList fields;
    bool reading_known = false;
    QVector<int> by_hand;
};

void find_scan_rows(const InputRows& read, ScanRows& scan) {
    QVector<RowAgainstReading> rows;
    // A row without identity file is measured against the latest reading the scan's other rows tell.
    QString latest_reading;
    for (const int i : scan.rows) {
        if (!read.rows.at(i).graded_row.isEmpty())
            latest_reading = read.rows.at(i).graded_row;
    }
    for (const int i : scan.rows) {
        const InputRow& row = read.rows.at(i);
        RowAgainstReading against;
        against.fields = fields_of(row.line);
        const QString reading = row.graded_row.isEmpty() ? latest_reading : row.graded_row;
        if (!reading.isEmpty()) {
            against.reading_known = true;
            against.by_hand = differing_fields(fields_of(reading), against.fields);
        }
        if (!row.fingerprint.isEmpty())
            scan.identity_row = i;
        if (!against.by_hand.isEmpty()) {
            scan.corrected_by_hand = true;
            if (row.fingerprint.isEmpty() && scan.shared())
                scan.old_hand_correction = true;
        }
        rows << against;
    }
    int carrier = int(rows.size()) - 1;
    for (int k = 0; k < rows.size(); ++k) {
        if (!rows.at(k).by_hand.isEmpty())
            carrier = k;
    }
    scan.carrier = scan.rows.at(carrier);
    if (!scan.shared())
        return;

    int size = 0;
    for (const RowAgainstReading& row : rows)
        size = std::max(size, int(row.fields.size()));
    const QStringList& carried_into = rows.at(carrier).fields;
    const bool reading_known = !latest_reading.isEmpty();
    for (const int field : reading_fields(size)) {
        QVector<FieldValue> values;
        // Complete IDs that differ are never made one silently, whether or not a hand correction
        // explains them: they may be two pupils behind one copied identity file.
        if (field == row_fields::kId) {
            QSet<QString> complete_ids;
            for (const RowAgainstReading& row : rows) {
                if (is_complete_id(row.fields.value(field)))
                    complete_ids.insert(row.fields.value(field));
            }
            if (complete_ids.size() > 1) {
                for (int k = 0; k < rows.size(); ++k) {
                    const FieldValue::Source source = !rows.at(k).reading_known ? FieldValue::NotKnown
                                                      : rows.at(k).by_hand.contains(field)
                                                          ? FieldValue::ByHand
                                                          : FieldValue::AsRead;
                    add_value(values, field, scan.rows.at(k), rows.at(k).fields.value(field), source);
                }
                scan.conflicts << FieldConflict{field, values};
                continue;
            }
        }
        for (int k = 0; k < rows.size(); ++k) {
            if (!reading_known)
                add_value(values, field, scan.rows.at(k), rows.at(k).fields.value(field),
                          FieldValue::NotKnown);
            else if (rows.at(k).by_hand.contains(field))
                add_value(values, field, scan.rows.at(k), rows.at(k).fields.value(field), FieldValue::ByHand);
        }
        if (values.size() > 1)
            scan.conflicts << FieldConflict{field, values};
        else if (values.size() == 1 &&
                 !same_field_reading(field, values.at(0).text, carried_into.value(field)))
            scan.carried << values.at(0);
    }
    if (!scan.conflicts.isEmpty())
        scan.corrected_by_hand = true;
}

// Whether a field of the scan is asked about.
bool in_conflict(const ScanRows& scan, int field) {
    return std::any_of(scan.conflicts.begin(), scan.conflicts.end(),
                       [field](const FieldConflict& conflict) { return conflict.field == field; });
}

// What makes rows one pupil's: the same complete ID, code and group on the same page.
QString pupil_key(const QStringList& fields) {
    return QStringList{page_key(fields.value(row_fields::kPage)), fields.value(row_fields::kId),
                       fields.value(row_fields::kCode), fields.value(row_fields::kGroup)}
        .join(QLatin1Char(','));
}

void find_pupils(const InputRows& read, MergeFindings& findings) {
    QHash<QString, int> pupil_of_key;
    QVector<int> order(findings.scans.size());
    for (int s = 0; s < order.size(); ++s)
        order[s] = s;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return findings.scans.at(a).carrier < findings.scans.at(b).carrier; });
    QVector<PupilScans> pupils;
    for (const int s : order) {
        const ScanRows& scan = findings.scans.at(s);
        if (in_conflict(scan, row_fields::kId) || in_conflict(scan, row_fields::kCode) ||
            in_conflict(scan, row_fields::kGroup))
            continue;
        QStringList fields = fields_of(read.rows.at(scan.carrier).line);
        for (const FieldValue& value : scan.carried) {
            if (value.field < fields.size())
                fields[value.field] = value.text;
        }
        const QString id = fields.value(row_fields::kId);
        if (!is_complete_id(id))
            continue;
        const QString key = pupil_key(fields);
        const auto found = pupil_of_key.constFind(key);
        if (found == pupil_of_key.constEnd()) {
            pupil_of_key.insert(key, int(pupils.size()));
            pupils << PupilScans{id, {s}, s};
        } else {
            pupils[found.value()].scans << s;
        }
    }
    for (PupilScans& pupil : pupils) {
        if (pupil.scans.size() < 2)
            continue;
        pupil.kept = pupil.scans.last();
        for (const int s : pupil.scans) {
            if (findings.scans.at(s).corrected_by_hand)
                pupil.kept = s;
        }
        findings.pupils << pupil;
    }
}

QString numbered_name(const QString& name, int number) {
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString tag = QLatin1Char('_') + QString::number(number);
    return dot <= 0 ? name + tag : name.left(dot) + tag + name.mid(dot);
}

// The row with its file name and link cell naming another sheet file.
QString renamed_row(const QString& line, const QString& name) {
    QStringList fields = fields_of(line);
    fields[row_fields::kName] = name;
    if (fields.size() > row_fields::kLink)
        fields[row_fields::kLink] = link_cell(name);
    return fields.join(QLatin1Char(','));
}

// The files a kept row brings beside the merged file, in the order of the sheet's suffixes; an empty
// source for a file it has none of.
struct SheetSources {
    QStringList files; // image, box file, identity file
};

const QStringList& sheet_suffixes() {
    static const QStringList suffixes{kCorrectedImageSuffix, kBoxFileSuffix, kScanIdentitySuffix};
    return suffixes;
}

// Whether a sheet's files could go under `name` in the output folder: nothing of that name is there,
// or what is there is this sheet's own.
bool output_name_free(const SheetSources& sources, const QString& output_folder, const QString& name) {
    for (int k = 0; k < sheet_suffixes().size(); ++k) {
        const QString target = output_folder + name + sheet_suffixes().at(k);
        if (QFileInfo::exists(target) && !files_alike(sources.files.at(k), target))
            return false;
    }
    return true;
}

bool sources_alike(const SheetSources& a, const SheetSources& b) {
    for (int k = 0; k < sheet_suffixes().size(); ++k) {
        if (a.files.at(k).isEmpty() != b.files.at(k).isEmpty() || !files_alike(a.files.at(k), b.files.at(k)))
            return false;
    }
    return true;
}

// A row the merge writes, and the files that go with it.
struct KeptRow {
    int input = 0;
    QString line;
    QString name;
    SheetSources sources;
    int scan = 0;
};

SheetSources sources_of(const QVector<MergeInput>& inputs, const InputRows& read, int sheet_row,
                        int identity_row) {
    const InputRow& row = read.rows.at(sheet_row);
    const GradedSheet sheet{inputs.at(row.input).folder, row.name};
    QString identity;
    if (identity_row >= 0) {
        const InputRow& holder = read.rows.at(identity_row);
        identity = GradedSheet{inputs.at(holder.input).folder, holder.name}.identity_path();
    }
    return SheetSources{{sheet.image_path(), sheet.box_path(), identity}};
}

KeptRow row_as_it_stands(const QVector<MergeInput>& inputs, const InputRows& read, int i) {
    const InputRow& row = read.rows.at(i);
    return KeptRow{row.input, row.line, row.name,
                   sources_of(inputs, read, i, row.fingerprint.isEmpty() ? -1 : i), row.scan};
}

// The one row of a scan: the carrier's, with every other row's hand corrections and, for each field
// asked about, the value of the input chosen.
KeptRow one_row_of_scan(const QVector<MergeInput>& inputs, const InputRows& read, const ScanRows& scan,
                        int chosen_input, int& carried) {
    KeptRow kept = row_as_it_stands(inputs, read, scan.carrier);
    kept.sources = sources_of(inputs, read, scan.carrier, scan.identity_row);
    QStringList fields = fields_of(kept.line);
    const auto set_field = [&fields](int field, const QString& text) {
        while (fields.size() <= field)
            fields << QString();
        fields[field] = text;
    };
    for (const FieldValue& value : scan.carried) {
        set_field(value.field, value.text);
        ++carried;
    }
    for (const FieldConflict& conflict : scan.conflicts) {
        int chosen_row = -1;
        for (const int i : scan.rows) {
            if (read.rows.at(i).input == chosen_input)
                chosen_row = i;
        }
        if (chosen_row < 0 || chosen_row == scan.carrier)
            continue;
        const QString text = fields_of(read.rows.at(chosen_row).line).value(conflict.field);
        if (same_field_reading(conflict.field, text, fields.value(conflict.field)))
            continue;
        set_field(conflict.field, text);
        for (const FieldValue& value : conflict.values) {
            if (value.source == FieldValue::ByHand && same_field_reading(conflict.field, value.text, text)) {
                ++carried;
                break;
            }
        }
    }
    kept.line = fields.join(QLatin1Char(','));
    return kept;
}

// The rows the merge writes, in the order of the inputs' rows: all of them, or one per scan at the
// place of its carrier, or besides one scan per pupil.
QVector<KeptRow> kept_rows(const QVector<MergeInput>& inputs, const InputRows& read,
                           const MergeFindings& findings, const MergeChoice& choice, int& carried) {
    QVector<KeptRow> kept;
    for (int i = 0; i < read.rows.size(); ++i) {
        const InputRow& row = read.rows.at(i);
        const ScanRows& scan = findings.scans.at(row.scan);
        if (choice.rule == KeepRule::AllRows || row.name.isEmpty() || !scan.shared()) {
            if (choice.rule == KeepRule::AllRows || keeps_scan(findings, row.scan, choice.rule))
                kept << row_as_it_stands(inputs, read, i);
            continue;
        }
        if (!keeps_scan(findings, row.scan, choice.rule))
            continue;
        const int chosen =
            scan.conflicts.isEmpty() ? 0 : choice.conflict_inputs.value(row.scan, kKeepAllItsRows);
        if (chosen == kKeepAllItsRows)
            kept << row_as_it_stands(inputs, read, i);
        else if (i == scan.carrier)
            kept << one_row_of_scan(inputs, read, scan, chosen, carried);
    }
    return kept;
}

// The pupils the merged file holds on rows of several scans that no question named as one pupil's (an
// ID chosen for a sheet whose files differ may be another scan's): "<ID> (<sheet>, <sheet>)" each.
QStringList pupils_not_asked(const MergeFindings& findings, const QStringList& keys,
                             const QHash<QString, QVector<QPair<int, QString>>>& kept_of_pupil) {
    QStringList named;
    for (const QString& key : keys) {
        const QVector<QPair<int, QString>>& kept = kept_of_pupil.value(key);
        QSet<int> scans;
        QStringList names;
        for (const auto& [scan, name] : kept) {
            scans.insert(scan);
            names << name;
        }
        if (scans.size() < 2)
            continue;
        const bool asked =
            std::any_of(findings.pupils.begin(), findings.pupils.end(), [&](const PupilScans& p) {
                return std::all_of(scans.begin(), scans.end(),
                                   [&](int scan) { return p.scans.contains(scan); });
            });
        if (!asked)
            named << QStringLiteral("%1 (%2)").arg(key.section(QLatin1Char(','), 1, 1),
                                                   names.join(QStringLiteral(", ")));
    }
    return named;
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
            InputRow row{i, lines.at(j), row_sheet_name(lines.at(j))};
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
    const QString id_a = fields_of(a.line).value(row_fields::kId);
    const QString id_b = fields_of(b.line).value(row_fields::kId);
    if (is_complete_id(id_a) && is_complete_id(id_b))
        return id_a == id_b;
    const QString image_a = GradedSheet{folder_a, a.name}.image_path();
    return QFileInfo::exists(image_a) && files_alike(image_a, GradedSheet{folder_b, b.name}.image_path());
}

int MergeFindings::shared_scans() const {
    return int(std::count_if(scans.begin(), scans.end(), [](const ScanRows& scan) { return scan.shared(); }));
}

bool MergeFindings::has_conflicts() const {
    return std::any_of(scans.begin(), scans.end(),
                       [](const ScanRows& scan) { return !scan.conflicts.isEmpty(); });
}

MergeFindings find_merge_findings(const InputRows& read) {
    MergeFindings findings;
    for (int i = 0; i < read.rows.size(); ++i) {
        const int scan = read.rows.at(i).scan;
        if (findings.scans.size() <= scan)
            findings.scans.resize(scan + 1);
        findings.scans[scan].rows << i;
    }
    for (ScanRows& scan : findings.scans)
        find_scan_rows(read, scan);
    find_pupils(read, findings);

    QHash<QString, QSet<int>> scans_of_name;
    for (const InputRow& row : read.rows) {
        if (row.name.isEmpty())
            continue;
        QSet<int>& scans = scans_of_name[row.name];
        scans.insert(row.scan);
        if (scans.size() == 2)
            findings.different_scan_names << row.name;
    }
    return findings;
}

bool keeps_scan(const MergeFindings& findings, int scan, KeepRule rule) {
    if (rule != KeepRule::OneRowPerPupil)
        return true;
    for (const PupilScans& pupil : findings.pupils) {
        if (pupil.scans.contains(scan))
            return pupil.kept == scan;
    }
    return true;
}

MergePlan plan_merge(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                     const QString& output_folder, const MergeChoice& choice) {
    MergePlan plan;
    plan.lines = read.leading;
    QSet<QString> original_names;
    for (const InputRow& row : read.rows)
        original_names.insert(row.name);
    QHash<QString, SheetSources> sources_of_name; // per sheet name taken in the output, the files it has
    QStringList pupil_keys;                       // in the order met
    QHash<QString, QVector<QPair<int, QString>>> kept_of_pupil; // per pupil: the scan and name of each row
    for (const KeptRow& row : kept_rows(inputs, read, findings, choice, plan.carried_corrections)) {
        ++plan.rows;
        const QStringList fields = fields_of(row.line);
        const bool complete_id = is_complete_id(fields.value(row_fields::kId));
        if (complete_id) {
            const QString key = pupil_key(fields);
            if (!kept_of_pupil.contains(key))
                pupil_keys << key;
            kept_of_pupil[key] << qMakePair(row.scan, row.name);
        }
        if (row.name.isEmpty()) {
            plan.lines << row.line;
            continue;
        }
        if (!is_plain_sheet_name(row.name)) {
            plan.unsafe_copies += 2;
            plan.lines << row.line;
            continue;
        }
        // A name serves when no other sheet holds it, in this merge or in the output folder.
        const auto serves = [&](const QString& candidate) {
            const auto taken = sources_of_name.constFind(candidate);
            return taken != sources_of_name.constEnd()
                       ? sources_alike(taken.value(), row.sources)
                       : output_name_free(row.sources, output_folder, candidate);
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
        if (!sources_of_name.contains(name)) {
            sources_of_name.insert(name, row.sources);
            for (int k = 0; k < sheet_suffixes().size(); ++k) {
                // Sheets graded before identity files were kept have none to bring.
                if (!row.sources.files.at(k).isEmpty())
                    plan.copies << PlannedCopy{row.sources.files.at(k),
                                               output_folder + name + sheet_suffixes().at(k)};
            }
        }
        if (name == row.name) {
            plan.lines << row.line;
        } else {
            plan.lines << renamed_row(row.line, name);
            plan.renamed << row.name + QStringLiteral(" → ") + name;
            if (complete_id)
                kept_of_pupil[pupil_key(fields)].last().second = name;
        }
    }
    plan.pupils_not_asked = pupils_not_asked(findings, pupil_keys, kept_of_pupil);
    return plan;
}
