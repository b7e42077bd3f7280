#include "results/merge_plan.h"

#include "results/redrawn_sheet_image.h"
#include "results/result_file.h"
#include "results/row_reading.h"
#include "results/same_pupil.h"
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

// Numbers the rows by scan: a row joins the first earlier scan of its fingerprint, else the first
// earlier scan of its name it is one scan with, that holds no row of its input yet.
void number_scans(const QVector<MergeInput>& inputs, QVector<InputRow>& rows) {
    QHash<QString, QVector<int>> scans_of_fingerprint;
    QHash<int, QString> fingerprint_of_scan;
    QHash<QString, QVector<int>> firsts_of_name; // per name, the first row of each of its scans
    QVector<QSet<int>> inputs_of_scan;
    const auto joins = [&](int scan, const InputRow& row) {
        return !inputs_of_scan.at(scan).contains(row.input);
    };
    for (int i = 0; i < rows.size(); ++i) {
        InputRow& row = rows[i];
        row.scan = -1;
        if (!row.fingerprint.isEmpty()) {
            for (const int scan : scans_of_fingerprint.value(row.fingerprint)) {
                if (joins(scan, row)) {
                    row.scan = scan;
                    break;
                }
            }
        }
        if (row.scan < 0 && !row.name.isEmpty()) {
            for (const int first : firsts_of_name.value(row.name)) {
                // A scan some of whose rows know their fingerprint is compared by it.
                InputRow other = rows.at(first);
                if (other.fingerprint.isEmpty())
                    other.fingerprint = fingerprint_of_scan.value(other.scan);
                if (joins(other.scan, row) &&
                    same_scan(other, inputs.at(other.input).folder, row, inputs.at(row.input).folder)) {
                    row.scan = other.scan;
                    break;
                }
            }
        }
        const bool new_scan = row.scan < 0;
        if (new_scan) {
            row.scan = int(inputs_of_scan.size());
            inputs_of_scan << QSet<int>();
        }
        inputs_of_scan[row.scan].insert(row.input);
        if (!row.fingerprint.isEmpty()) {
            QVector<int>& scans = scans_of_fingerprint[row.fingerprint];
            if (!scans.contains(row.scan))
                scans << row.scan;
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

// What one row holds against the reading of its scan.
struct RowAgainstReading {
    int row = 0;
    QStringList fields;
    // Where the reading comes from: the row's own identity file, another row's of its scan (or of the
    // pupil's other scans), or none.
    enum { Own, Other, None } reading = None;
    QVector<int> changed; // the fields that differ from the reading

    FieldValue::Source source(int field) const {
        if (reading == None)
            return FieldValue::NotKnown;
        if (!changed.contains(field))
            return FieldValue::AsRead;
        return reading == Own ? FieldValue::ByHand : FieldValue::HandOrOtherVersion;
    }
};

QVector<RowAgainstReading> rows_against_readings(const InputRows& read, const QVector<int>& rows) {
    // A row without identity file is measured against the latest reading its scan's other rows tell,
    // else, for a pupil's scans, against the latest reading of the pupil's other scans: what an older
    // file holds apart from it may be a hand correction as much as on one scan.
    QHash<int, QString> reading_of_scan;
    QString latest_reading;
    for (const int i : rows) {
        if (!read.rows.at(i).graded_row.isEmpty()) {
            reading_of_scan.insert(read.rows.at(i).scan, read.rows.at(i).graded_row);
            latest_reading = read.rows.at(i).graded_row;
        }
    }
    QVector<RowAgainstReading> against;
    for (const int i : rows) {
        const InputRow& row = read.rows.at(i);
        RowAgainstReading view;
        view.row = i;
        view.fields = fields_of(row.line);
        QString reading = row.graded_row;
        view.reading = reading.isEmpty() ? RowAgainstReading::Other : RowAgainstReading::Own;
        if (reading.isEmpty())
            reading = reading_of_scan.value(row.scan, latest_reading);
        if (reading.isEmpty())
            view.reading = RowAgainstReading::None;
        else
            view.changed = differing_fields(fields_of(reading), view.fields);
        against << view;
    }
    return against;
}

// IDs that disagree in a digit are never made one silently, whether or not a hand correction explains
// them: they may be two pupils behind one copied identity file.
bool ids_disagree(const QVector<RowAgainstReading>& rows) {
    for (int a = 0; a < rows.size(); ++a) {
        for (int b = a + 1; b < rows.size(); ++b) {
            if (!ids_agree(rows.at(a).fields.value(row_fields::kId),
                           rows.at(b).fields.value(row_fields::kId)))
                return true;
        }
    }
    return false;
}

// The conflict of one field among the rows, or none; `carried` receives the one hand correction the
// carrier takes where no conflict stands.
std::optional<FieldConflict> field_conflict(const QVector<RowAgainstReading>& rows, int carrier, int field,
                                            std::optional<FieldValue>& carried) {
    QVector<FieldValue> values;
    if (field == row_fields::kId && ids_disagree(rows)) {
        for (const RowAgainstReading& row : rows)
            add_value(values, field, row.row, row.fields.value(field), row.source(field));
        return FieldConflict{field, values};
    }
    bool unsure = false; // a value only a row without identity file holds
    // Rows without any reading to measure them by: no row of the sheet, or of the pupil's scans, has
    // an identity file.
    QVector<FieldValue> unexplained;
    for (const RowAgainstReading& row : rows) {
        const FieldValue::Source source = row.source(field);
        if (source == FieldValue::ByHand || source == FieldValue::HandOrOtherVersion)
            add_value(values, field, row.row, row.fields.value(field), source);
        else if (source == FieldValue::NotKnown)
            add_value(unexplained, field, row.row, row.fields.value(field), source);
    }
    for (const FieldValue& value : values)
        unsure = unsure || value.source == FieldValue::HandOrOtherVersion;
    const bool unknown = unexplained.size() > 1; // rows that no identity file explains differ
    const RowAgainstReading* kept = nullptr;
    for (const RowAgainstReading& row : rows) {
        if (row.row == carrier)
            kept = &row;
    }
    if (!unknown && !unsure && values.size() == 1) {
        if (!same_field_reading(field, values.at(0).text, kept->fields.value(field)))
            carried = values.at(0);
        return std::nullopt;
    }
    if (!unknown && values.isEmpty())
        return std::nullopt;
    // The teacher chooses: what the rows hold apart, and the carrier's own value beside an unsure one.
    if (unknown) {
        for (const FieldValue& value : unexplained)
            add_value(values, field, value.row, value.text, value.source);
    }
    if (unsure)
        add_value(values, field, kept->row, kept->fields.value(field), kept->source(field));
    std::sort(values.begin(), values.end(),
              [](const FieldValue& a, const FieldValue& b) { return a.row < b.row; });
    return FieldConflict{field, values};
}

// The carrier: among the rows whose own identity file tells their reading (all rows where none
// does), the last corrected by hand, else the last.
int carrier_of(const QVector<RowAgainstReading>& rows) {
    const bool any_own = std::any_of(rows.begin(), rows.end(), [](const RowAgainstReading& row) {
        return row.reading == RowAgainstReading::Own;
    });
    int carrier = -1;
    int by_hand = -1;
    for (const RowAgainstReading& row : rows) {
        if (any_own && row.reading != RowAgainstReading::Own)
            continue;
        carrier = row.row;
        if (row.reading == RowAgainstReading::Own && !row.changed.isEmpty())
            by_hand = row.row;
    }
    return by_hand >= 0 ? by_hand : carrier;
}

// Whether a field of the rows is asked about.
bool in_conflict(const MergedRows& merged, int field) {
    return std::any_of(merged.conflicts.begin(), merged.conflicts.end(),
                       [field](const FieldConflict& conflict) { return conflict.field == field; });
}

// Whether the rows may not stand for one pupil: their ID, code or group is asked about.
bool identity_in_doubt(const MergedRows& merged) {
    return in_conflict(merged, row_fields::kId) || in_conflict(merged, row_fields::kCode) ||
           in_conflict(merged, row_fields::kGroup);
}

// The carrier's fields with the hand corrections it takes.
QStringList merged_fields(const InputRows& read, const MergedRows& merged) {
    QStringList fields = fields_of(read.rows.at(merged.carrier).line);
    for (const FieldValue& value : merged.carried) {
        if (value.field < fields.size())
            fields[value.field] = value.text;
    }
    return fields;
}

QSet<int> inputs_of(const InputRows& read, const MergedRows& scan) {
    QSet<int> inputs;
    for (const int i : scan.rows)
        inputs.insert(read.rows.at(i).input);
    return inputs;
}

// Scans of one pupil: in different inputs a pupil scanned again, merged; in one input two papers.
void find_pupils(const InputRows& read, MergeFindings& findings) {
    QVector<int> order(findings.scans.size());
    for (int s = 0; s < order.size(); ++s)
        order[s] = s;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return findings.scans.at(a).carrier < findings.scans.at(b).carrier; });
    QStringList keys; // in the order first met
    QHash<QString, QVector<int>> scans_of_key;
    for (const int s : order) {
        const MergedRows& scan = findings.scans.at(s);
        if (identity_in_doubt(scan))
            continue;
        const QString key = pupil_key(pupil_fields(merged_fields(read, scan)), findings.survey);
        if (key.isEmpty())
            continue;
        if (!scans_of_key.contains(key))
            keys << key;
        scans_of_key[key] << s;
    }
    for (const QString& key : keys) {
        const QVector<int>& scans = scans_of_key.value(key);
        if (scans.size() < 2)
            continue;
        const QString id = pupil_fields(merged_fields(read, findings.scans.at(scans.first()))).id;
        QSet<int> inputs;
        bool in_one_input = false;
        QVector<int> rows;
        for (const int s : scans) {
            const QSet<int> scan_inputs = inputs_of(read, findings.scans.at(s));
            in_one_input = in_one_input || inputs.intersects(scan_inputs);
            inputs.unite(scan_inputs);
            rows << findings.scans.at(s).rows;
        }
        if (in_one_input) {
            findings.pupils_in_file << PupilInOneFile{id, scans};
            continue;
        }
        std::sort(rows.begin(), rows.end());
        PupilScans pupil{id, scans, merge_rows(read, rows), 0};
        pupil.kept = read.rows.at(pupil.merged.carrier).scan;
        findings.pupils << pupil;
    }
    std::stable_sort(findings.pupils.begin(), findings.pupils.end(),
                     [](const PupilScans& a, const PupilScans& b) {
                         return a.merged.rows.first() < b.merged.rows.first();
                     });
}

// Scans whose ID is read in part beside another input's scan of the same sheet name whose ID agrees in
// every digit read.
void find_partly_read(const InputRows& read, MergeFindings& findings) {
    QVector<PupilFields> fields;
    QVector<QSet<int>> inputs;
    QStringList names;
    for (const MergedRows& scan : findings.scans) {
        names << read.rows.at(scan.carrier).name;
        fields << pupil_fields(merged_fields(read, scan));
        inputs << inputs_of(read, scan);
    }
    for (int s = 0; s < findings.scans.size(); ++s) {
        if (identity_in_doubt(findings.scans.at(s)) || is_complete_id(fields.at(s).id))
            continue;
        for (int t = 0; t < findings.scans.size(); ++t) {
            if (t == s || identity_in_doubt(findings.scans.at(t)) || inputs.at(s).intersects(inputs.at(t)))
                continue;
            // Two IDs read in part are one match, told once.
            if (!is_complete_id(fields.at(t).id) && t < s)
                continue;
            // The same sheet name, as a pile scanned again names its sheets: IDs that agree in the
            // digits read would otherwise tie a partly read ID to every pupil of a class numbered alike.
            if (names.at(s) == names.at(t) && may_be_same_pupil(fields.at(s), fields.at(t), findings.survey))
                findings.partly_read << PartlyReadMatch{s, t};
        }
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

// A row the merge writes, and the sheet whose files go with it.
struct KeptRow {
    int input = 0;
    QString line;
    GradedSheet sheet;
    int scan = 0;
    QString image_line; // the row as it stands beside the sheet's image
    int row = 0;        // the input row it comes from
};

KeptRow row_as_it_stands(const QVector<MergeInput>& inputs, const InputRows& read, int i) {
    const InputRow& row = read.rows.at(i);
    return KeptRow{
        row.input, row.line, GradedSheet{inputs.at(row.input).folder, row.name, !row.fingerprint.isEmpty()},
        row.scan,  row.line, i};
}

// The one row of a group: the carrier's, with every other row's hand corrections and, for each field
// asked about, the value of the input chosen.
KeptRow one_row_of(const QVector<MergeInput>& inputs, const InputRows& read, const MergedRows& merged,
                   int chosen_input, int& carried) {
    KeptRow kept = row_as_it_stands(inputs, read, merged.carrier);
    QStringList fields = fields_of(kept.line);
    const auto set_field = [&fields](int field, const QString& text) {
        while (fields.size() <= field)
            fields << QString();
        fields[field] = text;
    };
    for (const FieldValue& value : merged.carried) {
        set_field(value.field, value.text);
        ++carried;
    }
    int chosen_row = -1;
    for (const int i : merged.rows) {
        if (read.rows.at(i).input == chosen_input)
            chosen_row = i;
    }
    for (const FieldConflict& conflict : merged.conflicts) {
        if (chosen_row < 0 || chosen_row == merged.carrier)
            continue;
        const QString text = fields_of(read.rows.at(chosen_row).line).value(conflict.field);
        if (same_field_reading(conflict.field, text, fields.value(conflict.field)))
            continue;
        set_field(conflict.field, text);
        for (const FieldValue& value : conflict.values) {
            if ((value.source == FieldValue::ByHand || value.source == FieldValue::HandOrOtherVersion) &&
                same_field_reading(conflict.field, value.text, text)) {
                ++carried;
                break;
            }
        }
    }
    kept.line = fields.join(QLatin1Char(','));
    return kept;
}

// The rows the merge writes, in the order of the inputs' rows: all of them, or one per group at the
// place of its carrier.
QVector<KeptRow> kept_rows(const QVector<MergeInput>& inputs, const InputRows& read,
                           const MergeFindings& findings, const MergeChoice& choice, int& carried) {
    const QVector<MergedRows> groups = merged_groups(findings, choice.rule);
    QHash<int, int> group_of_row;
    for (int g = 0; g < groups.size(); ++g) {
        for (const int i : groups.at(g).rows)
            group_of_row.insert(i, g);
    }
    QVector<KeptRow> kept;
    for (int i = 0; i < read.rows.size(); ++i) {
        const auto found = group_of_row.constFind(i);
        if (found == group_of_row.constEnd()) {
            kept << row_as_it_stands(inputs, read, i);
            continue;
        }
        const MergedRows& group = groups.at(found.value());
        const int chosen =
            group.conflicts.isEmpty() ? 0 : choice.conflict_inputs.value(group.carrier, kKeepAllItsRows);
        if (chosen == kKeepAllItsRows)
            kept << row_as_it_stands(inputs, read, i);
        else if (i == group.carrier)
            kept << one_row_of(inputs, read, group, chosen, carried);
    }
    return kept;
}

// Whether the scans kept of one pupil all lie among the sheets of one pupil on several sheets of one
// input, whose rows the finding names already.
bool named_in_one_file(const MergeFindings& findings, const QSet<int>& scans) {
    return std::any_of(findings.pupils_in_file.begin(), findings.pupils_in_file.end(),
                       [&scans](const PupilInOneFile& pupil) {
                           return std::all_of(scans.begin(), scans.end(),
                                              [&](int scan) { return pupil.scans.contains(scan); });
                       });
}

// The pupils the merged file holds on more than one row, from the rows written: a pupil on several
// scans kept one row per sheet or all rows, a sheet kept on all its rows, an ID chosen for a sheet
// whose files differ that is another scan's.
QVector<PupilRows> pupils_on_several_rows(const MergeFindings& findings, const QStringList& keys,
                                          const QHash<QString, QVector<KeptRow>>& kept_of_pupil) {
    QVector<PupilRows> pupils;
    for (const QString& key : keys) {
        const QVector<KeptRow>& kept = kept_of_pupil.value(key);
        if (kept.size() < 2)
            continue;
        QSet<int> scans;
        PupilRows pupil{key.section(QLatin1Char(','), 1, 1), {}};
        for (const KeptRow& row : kept) {
            scans.insert(row.scan);
            pupil.rows << row.row;
        }
        if (!named_in_one_file(findings, scans))
            pupils << pupil;
    }
    return pupils;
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

MergedRows merge_rows(const InputRows& read, const QVector<int>& rows) {
    MergedRows merged;
    merged.rows = rows;
    std::sort(merged.rows.begin(), merged.rows.end());
    const QVector<RowAgainstReading> against = rows_against_readings(read, merged.rows);
    merged.other_version = std::any_of(against.begin(), against.end(), [](const RowAgainstReading& row) {
        return row.reading == RowAgainstReading::Other && !row.changed.isEmpty();
    });
    merged.carrier = carrier_of(against);
    if (!merged.shared())
        return merged;
    int size = 0;
    for (const RowAgainstReading& row : against)
        size = std::max(size, int(row.fields.size()));
    for (const int field : reading_fields(size)) {
        std::optional<FieldValue> carried;
        if (const std::optional<FieldConflict> conflict =
                field_conflict(against, merged.carrier, field, carried))
            merged.conflicts << *conflict;
        else if (carried)
            merged.carried << *carried;
    }
    return merged;
}

int MergeFindings::shared_scans() const {
    return int(
        std::count_if(scans.begin(), scans.end(), [](const MergedRows& scan) { return scan.shared(); }));
}

bool MergeFindings::has_conflicts() const {
    return std::any_of(scans.begin(), scans.end(),
                       [](const MergedRows& scan) { return !scan.conflicts.isEmpty(); });
}

MergeFindings find_merge_findings(const InputRows& read, bool survey) {
    MergeFindings findings;
    findings.survey = survey;
    QVector<QVector<int>> rows_of_scan;
    for (int i = 0; i < read.rows.size(); ++i) {
        const int scan = read.rows.at(i).scan;
        if (rows_of_scan.size() <= scan)
            rows_of_scan.resize(scan + 1);
        rows_of_scan[scan] << i;
    }
    for (const QVector<int>& rows : rows_of_scan)
        findings.scans << merge_rows(read, rows);
    find_pupils(read, findings);
    find_partly_read(read, findings);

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

QVector<MergedRows> merged_groups(const MergeFindings& findings, KeepRule rule) {
    QVector<MergedRows> groups;
    if (rule == KeepRule::AllRows)
        return groups;
    QSet<int> in_pupils;
    if (rule == KeepRule::OneRowPerPupil) {
        for (const PupilScans& pupil : findings.pupils) {
            groups << pupil.merged;
            for (const int s : pupil.scans)
                in_pupils.insert(s);
        }
    }
    for (int s = 0; s < findings.scans.size(); ++s) {
        if (findings.scans.at(s).shared() && !in_pupils.contains(s))
            groups << findings.scans.at(s);
    }
    // The order the question lists them in: by the row each is first met on.
    std::sort(groups.begin(), groups.end(),
              [](const MergedRows& a, const MergedRows& b) { return a.rows.first() < b.rows.first(); });
    return groups;
}

int default_conflict_input(const InputRows& read, const MergedRows& group) {
    const int first =
        group.other_version ? read.rows.at(group.carrier).input : read.rows.at(group.rows.first()).input;
    // Per input, its last row in the group.
    QHash<int, int> row_of_input;
    QVector<int> order{first};
    for (const int i : group.rows) {
        row_of_input.insert(read.rows.at(i).input, i);
        if (!order.contains(read.rows.at(i).input))
            order << read.rows.at(i).input;
    }
    const auto hand_values = [&](int input) {
        const QStringList fields = fields_of(read.rows.at(row_of_input.value(input)).line);
        int count = 0;
        for (const FieldConflict& conflict : group.conflicts) {
            const QString text = fields.value(conflict.field);
            count +=
                int(std::any_of(conflict.values.begin(), conflict.values.end(), [&](const FieldValue& v) {
                    return v.source == FieldValue::ByHand && same_field_reading(conflict.field, v.text, text);
                }));
        }
        return count;
    };
    int chosen = first;
    int most = hand_values(first);
    for (const int input : order) {
        const int count = hand_values(input);
        if (count > most) {
            chosen = input;
            most = count;
        }
    }
    return chosen;
}

MergePlan plan_merge(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                     const QString& output_folder, const MergeChoice& choice, const TestShape& test) {
    MergePlan plan;
    plan.lines = read.leading;
    QSet<QString> original_names;
    for (const InputRow& row : read.rows)
        original_names.insert(row.name);
    QHash<QString, GradedSheet> sheet_of_name;      // per sheet name taken in the output, the sheet it holds
    QStringList pupil_keys;                         // in the order met
    QHash<QString, QVector<KeptRow>> kept_of_pupil; // per pupil: each row written of it
    for (KeptRow& row : kept_rows(inputs, read, findings, choice, plan.carried_corrections)) {
        ++plan.rows;
        const QStringList fields = fields_of(row.line);
        const QString key = pupil_key(pupil_fields(fields), findings.survey);
        if (!key.isEmpty()) {
            if (!kept_of_pupil.contains(key))
                pupil_keys << key;
            kept_of_pupil[key] << row;
        }
        if (row.sheet.name.isEmpty()) {
            plan.lines << row.line;
            continue;
        }
        if (!is_plain_sheet_name(row.sheet.name)) {
            plan.unsafe_copies += 2;
            plan.lines << row.line;
            continue;
        }
        // The image shows the answers the row keeps, as though they had been changed on it by hand.
        const RedrawnImage redrawn = redraw_sheet_image(row.sheet, fields_of(row.image_line), fields, test);
        row.sheet.redrawn_image = redrawn.jpeg;
        // A name serves when no other sheet holds it, in this merge or in the output folder.
        const auto serves = [&](const QString& candidate) {
            const auto taken = sheet_of_name.constFind(candidate);
            return taken != sheet_of_name.constEnd()
                       ? same_sheet_files(taken.value(), row.sheet)
                       : sheet_fits(row.sheet, row.sheet.placed(output_folder, candidate));
        };
        // Else a name numbered from the input's place on, never one of the inputs' own sheet names.
        QString name = row.sheet.name;
        int number = row.input + 1;
        while (!serves(name)) {
            do
                name = numbered_name(row.sheet.name, number++);
            while (original_names.contains(name));
        }
        // A row whose files are those of the row that took its name shares that row's copies.
        if (!sheet_of_name.contains(name)) {
            sheet_of_name.insert(name, row.sheet);
            plan.copies << SheetPlacement{row.sheet, row.sheet.placed(output_folder, name)};
        }
        if (!redrawn.shows_row())
            plan.images_not_redrawn << name;
        if (name == row.sheet.name) {
            plan.lines << row.line;
        } else {
            plan.lines << renamed_row(row.line, name);
            plan.renamed << row.sheet.name + QStringLiteral(" → ") + name;
        }
    }
    plan.pupils_on_several_rows = pupils_on_several_rows(findings, pupil_keys, kept_of_pupil);
    return plan;
}

bool read_result_file_rows(const QString& result_path, InputRows& read) {
    const int kind = is_results_file(result_path);
    if (kind < 0)
        return false;
    MergeInput input;
    input.path = result_path;
    input.folder = QFileInfo(result_path).absolutePath() + QLatin1Char('/');
    input.has_settings_block = kind == 1;
    QString failed;
    return read_input_rows({input}, read, failed);
}
