/*
 * Turns what a merge found into the words shown to the teacher: the question of which rows to
 * keep, a question for each group whose values conflict, and the details of what was kept. Small
 * helpers word a field, a value, a row and a file; paragraph builders join these into lists, and
 * the public functions put the paragraphs together with the buttons and the answers they stand
 * for. Nothing is stored between calls: the inputs, the rows and the findings are passed down, and
 * the indices inside the findings must belong to those same rows and inputs. Every list is
 * shortened, but the count before it tells the full number.
 */
#include "results/merge_texts.h"

#include "model/short_list.h"
#include "results/result_file.h"
#include "results/row_reading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

// The context must stay the same as in the QT_TRANSLATE_NOOP around each text, or the lookup
// misses and the English text is shown. It passes no count, so texts with %n call translate
// directly.
QString tr_merge(const char* text) {
    return QCoreApplication::translate("combine_results", text);
}

// How many items each list of a box names. A box of many lists names fewer in each, so that it stays
// within a small screen whichever cases a merge meets at once.
struct ListRoom {
    // These defaults are the full room, used while a box holds one or two lists; list_room halves
    // both.
    int names = kListedNames;
    int entries = kListedEntries;
};

// Shared sheets and conflicts alone make 2 lists and keep the full room; a third list, such as
// pupils, halves it for all of them. The caller must count the same lists it goes on to print.
ListRoom list_room(int lists) {
    return lists > 2 ? ListRoom{kListedNames / 2, kListedEntries / 2} : ListRoom{};
}

// A list of short names (sheets) as a sentence's end: the first few, how many more, and ".".
QString names_sentence(const QStringList& names, const ListRoom& room) {
    // The full stop is added here, after the list, so the translated text before it ends in ": "
    // and must not bring its own.
    return short_list(names, room.names) + QLatin1Char('.');
}

// A list of long entries (pupils and their sheets, pairs of sheets) as a sentence's end.
QString entries_sentence(const QStringList& entries, const ListRoom& room) {
    // Entries hold commas of their own, as in "20260001 (a.png in file 1, b.png in file 2)", so a
    // semicolon has to part them.
    return short_list(entries, room.entries, QStringLiteral("; ")) + QLatin1Char('.');
}

// Input is an index from 0, while the number shown counts from 1: input 0 without a number of its
// own is "file 1". An input with number 5 stays "file 5" wherever it stands in the list.
int file_number(const QVector<MergeInput>& inputs, int input) {
    const int number = inputs.at(input).number;
    return number > 0 ? number : input + 1;
}

// Row is an index into read.rows, not a place within its own file; the row itself knows its input.
int file_of_row(const QVector<MergeInput>& inputs, const InputRows& read, int row) {
    return file_number(inputs, read.rows.at(row).input);
}

// ID, code and group have names of their own; every other field is taken as an answer, so a new
// field that is not an answer needs its own case here.
QString field_label(int field) {
    switch (field) {
    case row_fields::kId:
        return tr_merge(QT_TRANSLATE_NOOP("combine_results", "ID"));
    case row_fields::kCode:
        return tr_merge(QT_TRANSLATE_NOOP("combine_results", "code"));
    case row_fields::kGroup:
        return tr_merge(QT_TRANSLATE_NOOP("combine_results", "group"));
    default:
        break;
    }
    // Answers are counted from 1: the field kFirstAnswer is "answer 1", and kFirstAnswer + 6 is
    // "answer 7".
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "answer %1"))
        .arg(field - row_fields::kFirstAnswer + 1);
}

// A field's value as the results window shows it: an answer's letter, "?" or "blank".
QString value_text(int field, const QString& text) {
    // ID, code and group are shown as the row holds them; an answer field is first turned into its
    // one character by answer_from_field, where a space means no answer.
    QString shown = text;
    if (field >= row_fields::kFirstAnswer) {
        const char answer = answer_from_field(text);
        shown = answer == ' ' ? QString() : QString(QLatin1Char(answer));
    }
    // The empty text made from an unanswered field and an ID, code or group of spaces alone both
    // end here as "blank", so a conflict never shows an empty place before "in file 2".
    return shown.trimmed().isEmpty() ? tr_merge(QT_TRANSLATE_NOOP("combine_results", "blank")) : shown;
}

// "answer 3 from file 1": a hand correction the kept row takes from another file. Each field has its
// own text, since a language may put an article before the field that depends on which it is.
QString carried_text(const QVector<MergeInput>& inputs, const InputRows& read, const FieldValue& value) {
    const int file = file_of_row(inputs, read, value.row);
    // Must name the same fields as field_label; a field missing here would be counted as an
    // answer.
    switch (value.field) {
    case row_fields::kId:
        return tr_merge(QT_TRANSLATE_NOOP("combine_results", "ID from file %1")).arg(file);
    case row_fields::kCode:
        return tr_merge(QT_TRANSLATE_NOOP("combine_results", "code from file %1")).arg(file);
    case row_fields::kGroup:
        return tr_merge(QT_TRANSLATE_NOOP("combine_results", "group from file %1")).arg(file);
    default:
        break;
    }
    // The same count from 1 as in field_label, so a correction has the same answer number in the
    // carried list and in a conflict.
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "answer %1 from file %2"))
        .arg(value.field - row_fields::kFirstAnswer + 1)
        .arg(file);
}

// Shared by the sheets and the pupils paragraph. Its commas stand inside an entry's brackets or
// before its closing one, and it stops at kListedPlaces so that one sheet with many corrections
// does not fill the box.
QString carried_list(const QVector<MergeInput>& inputs, const InputRows& read, const MergedRows& merged) {
    QStringList carried;
    for (const FieldValue& value : merged.carried)
        carried << carried_text(inputs, read, value);
    return short_list(carried, kListedPlaces);
}

// "C in file 1 (by hand)".
QString held_value_text(const QVector<MergeInput>& inputs, const InputRows& read, const FieldValue& value) {
    // The file named is that of value.row, the last row holding the value; when two files hold the
    // same value, only the later one is named.
    const QString text = tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 in file %2"))
                             .arg(value_text(value.field, value.text))
                             .arg(file_of_row(inputs, read, value.row));
    // The source tells the teacher how far to believe a value: a reading, a hand correction, or
    // one of two cases that cannot be told apart.
    switch (value.source) {
    case FieldValue::ByHand:
        return text + tr_merge(QT_TRANSLATE_NOOP("combine_results", " (by hand)"));
    case FieldValue::AsRead:
        return text + tr_merge(QT_TRANSLATE_NOOP("combine_results", " (as read)"));
    case FieldValue::HandOrOtherVersion:
        return text + tr_merge(QT_TRANSLATE_NOOP("combine_results",
                                                 " (a hand correction or another version's reading)"));
    // No identity file tells the reading, so nothing is claimed about where the value comes from.
    case FieldValue::NotKnown:
        break;
    }
    return text;
}

// "answer 7: C in file 1 (by hand), D in file 2 (by hand)".
QString conflict_text(const QVector<MergeInput>& inputs, const InputRows& read,
                      const FieldConflict& conflict) {
    // The values are joined in full, not shortened, since the teacher chooses between them and a
    // value left out could not be weighed.
    QStringList values;
    for (const FieldValue& value : conflict.values)
        values << held_value_text(inputs, read, value);
    return field_label(conflict.field) + QStringLiteral(": ") + values.join(QStringLiteral(", "));
}

// The scan's sheet name, as its first row names it.
QString scan_name(const InputRows& read, const MergedRows& scan) {
    // Rows joined by fingerprint may have different sheet names, so one has to stand for the scan.
    // The scan must have at least one row.
    return read.rows.at(scan.rows.first()).name;
}

// "pupil_2.png in file 1": where a row comes from.
QString row_in_file(const QVector<MergeInput>& inputs, const InputRows& read, int row) {
    // The name alone would not do: different scans in different files may share one sheet name.
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 in file %2"))
        .arg(read.rows.at(row).name)
        .arg(file_of_row(inputs, read, row));
}

// Where a scan's kept row comes from.
QString scan_in_file(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                     int s) {
    // Here s is a scan number, an index into findings.scans, not a row; the scan's carrier gives
    // the row to name.
    return row_in_file(inputs, read, findings.scans.at(s).carrier);
}

// "20260001 (a.png in file 1, b.png in file 2)": a pupil and the rows it stands on.
QString pupil_rows_entry(const QVector<MergeInput>& inputs, const InputRows& read, const QString& id,
                         const QVector<int>& rows) {
    // The one shape for a pupil with its rows, whether they come from scans (pupil_entry) or from
    // the finished plan (several_rows_entries). Only the places are shortened; the ID always
    // stands.
    QStringList places;
    for (const int row : rows)
        places << row_in_file(inputs, read, row);
    return id + QStringLiteral(" (") + short_list(places, kListedPlaces) + QLatin1Char(')');
}

// A pupil and the kept row of each of its scans.
QString pupil_entry(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                    const QString& id, const QVector<int>& scans) {
    // Goes from scan numbers to rows, so a scan with rows in three files is named once, by its
    // carrier, and not three times.
    QVector<int> rows;
    for (const int s : scans)
        rows << findings.scans.at(s).carrier;
    return pupil_rows_entry(inputs, read, id, rows);
}

// Goes over every scan and words each shared one by what keeping one row would do: ask, keep a row
// as it stands, or keep it with corrections from other files. A second sentence lists those that
// may hold another version's reading.
QString shared_sheets_paragraph(const QVector<MergeInput>& inputs, const InputRows& read,
                                const MergeFindings& findings, const ListRoom& room) {
    QStringList entries;
    QStringList other_versions;
    for (const MergedRows& scan : findings.scans) {
        // A scan with one row has nothing to merge and would wrongly raise the count.
        if (!scan.shared())
            continue;
        const QString name = scan_name(read, scan);
        // Conflicts are tested first: while a question is still open, neither the file whose
        // values are kept nor what is carried over is settled, so neither may be promised.
        if (!scan.conflicts.isEmpty()) {
            entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (asked next)")).arg(name);
        } else if (scan.carried.isEmpty()) {
            entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (the row of file %2)"))
                           .arg(name)
                           .arg(file_of_row(inputs, read, scan.carrier));
        } else {
            entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (the row of file %2, with %3)"))
                           .arg(name)
                           .arg(file_of_row(inputs, read, scan.carrier))
                           .arg(carried_list(inputs, read, scan));
        }
        // Apart from the three cases above: such a sheet stands in the first list and again in
        // this one, which is why the second sentence counts "of them".
        if (scan.other_version)
            other_versions << name;
    }
    // The count is the number of all entries, also when names_sentence names fewer. The list is
    // added after the translation, so %n is replaced only in the sentence and not in a sheet's
    // name.
    QString text =
        QCoreApplication::translate(
            "combine_results",
            "%n sheet(s) are the same scan in more than one file (the same scanned file, or the "
            "same name with the same complete ID or the same corrected image). For each of them, \"Keep "
            "one row per sheet\" keeps the row and corrected image from the last file that corrected the "
            "sheet by hand (or from the last file, if none did), adds the hand corrections made in the "
            "other files to that row and rings the corrected answers on its image: ",
            nullptr, int(entries.size())) +
        names_sentence(entries, room);
    if (!other_versions.isEmpty())
        text += QLatin1Char(' ') +
                QCoreApplication::translate(
                    "combine_results",
                    "%n of them differ, in a file graded before sheets kept their scan's fingerprint, by a "
                    "hand correction or another version's reading; each is asked, and keeps the reading "
                    "its fingerprint tells unless you choose otherwise: ",
                    nullptr, int(other_versions.size())) +
                names_sentence(other_versions, room);
    return text;
}

// Lists the conflicts within single scans. Conflicts of a pupil's merged scans are not spelled out
// here; pupils_paragraph marks those pupils "asked next".
QString conflicts_paragraph(const QVector<MergeInput>& inputs, const InputRows& read,
                            const MergeFindings& findings, const ListRoom& room) {
    QStringList entries;
    for (const MergedRows& scan : findings.scans) {
        if (scan.conflicts.isEmpty())
            continue;
        QStringList conflicts;
        for (const FieldConflict& conflict : scan.conflicts)
            conflicts << conflict_text(inputs, read, conflict);
        // Three levels of separator keep an entry readable: commas between the values of a field,
        // semicolons between fields inside the brackets, semicolons between sheets outside them.
        entries << scan_name(read, scan) + QStringLiteral(" (") +
                       short_list(conflicts, kListedPlaces, QStringLiteral("; ")) + QLatin1Char(')');
    }
    return QCoreApplication::translate(
               "combine_results",
               "%n sheet(s) hold different values in different files: corrected differently by hand, a hand "
               "correction or another version's reading in a file graded before sheets kept their scan's "
               "fingerprint, or IDs that differ in a digit (as when an identity file was copied from another "
               "sheet). Keeping one row of them asks for each which file's values it keeps, or keeps all its "
               "rows: ",
               nullptr, int(entries.size())) +
           entries_sentence(entries, room);
}

// Names every scan of a pupil by its kept row, then the one row that would stay if one row per
// pupil were chosen, with the corrections it would take from the others.
QString pupils_paragraph(const QVector<MergeInput>& inputs, const InputRows& read,
                         const MergeFindings& findings, const ListRoom& room) {
    QStringList entries;
    for (const PupilScans& pupil : findings.pupils) {
        QStringList scans;
        for (const int s : pupil.scans)
            scans << scan_in_file(inputs, read, findings, s);
        // The scan marked as kept holds the carrier of all the pupil's rows, so this names the
        // very row that one row per pupil keeps.
        QString kept = scan_in_file(inputs, read, findings, pupil.kept);
        // As for shared sheets, an open conflict goes before carried corrections, since the answer
        // may change which values the row holds.
        if (!pupil.merged.conflicts.isEmpty())
            kept = tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1, asked next")).arg(kept);
        else if (!pupil.merged.carried.isEmpty())
            kept = tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1, with %2"))
                       .arg(kept, carried_list(inputs, read, pupil.merged));
        entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (%2; keeps %3)"))
                       .arg(pupil.id, short_list(scans, kListedPlaces), kept);
    }
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "The same pupil on two scans: scanned again?")) +
           QLatin1Char(' ') +
           QCoreApplication::translate(
               "combine_results",
               "%n pupil(s) have the same complete ID, code and group on different scans. For each of "
               "them, \"Keep one row per pupil\" keeps a row that was corrected by hand rather than one "
               "as it was read (or the row from the last file, if none was corrected): ",
               nullptr, int(entries.size())) +
           entries_sentence(entries, room) + QLatin1Char(' ') +
           tr_merge(QT_TRANSLATE_NOOP("combine_results",
                                      "It adds every hand correction made on the pupil's other scans to "
                                      "that row, rings the corrected answers on its image, and asks "
                                      "where two of them differ."));
}

// Takes finished entries, because merge_question must already know whether there are any before it
// can share out the room.
QString pupils_in_file_paragraph(const QStringList& entries, const ListRoom& room) {
    return QCoreApplication::translate(
               "combine_results",
               "%n pupil(s) are on more than one sheet of one file (the same paper scanned twice, or an ID "
               "misread), never a pupil scanned again: every choice keeps all their rows: ",
               nullptr, int(entries.size())) +
           entries_sentence(entries, room);
}

// The entries are pairs, so the count is of pairs: one sheet that matches two others is counted
// twice.
QString partly_read_paragraph(const QStringList& entries, const ListRoom& room) {
    return QCoreApplication::translate(
               "combine_results",
               "%n pair(s) of sheets of different files, at least one of each pair with an ID read in part, "
               "agree in every digit read of their IDs, and may be one pupil scanned again. An ID read in "
               "part never makes one pupil, so every choice keeps each sheet on a row of its own: ",
               nullptr, int(entries.size())) +
           entries_sentence(entries, room);
}

// All paths are needed to word one, since telling_paths shows just as many folders as set it apart
// from the others. A file thus has the same name here as in the list of all files. The time is
// read from the disk at each call.
QString file_line(const QVector<MergeInput>& inputs, int input) {
    QStringList paths;
    for (const MergeInput& each : inputs)
        paths << each.path;
    const QFileInfo file(inputs.at(input).path);
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "File %1: %2, modified %3"))
        .arg(file_number(inputs, input))
        .arg(telling_paths(paths).at(input), QLocale().toString(file.lastModified(), QLocale::ShortFormat));
}

// Names the files behind "file 1", "file 2" in the paragraphs above it, in the order of the
// inputs.
QString files_paragraph(const QVector<MergeInput>& inputs) {
    QStringList lines;
    for (int k = 0; k < inputs.size(); ++k)
        lines << file_line(inputs, k);
    return lines.join(QLatin1Char('\n'));
}

// What a group asked about is: its sheet's name, or the pupil and the sheets of its scans.
QString group_subject(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                      const MergedRows& group) {
    // Both carrier and rows must match. A pupil on rows 0, 1 and 2 with carrier 2 may have a scan
    // of rows 1 and 2 with the same carrier; by the carrier alone, a question about that one sheet
    // would be worded as one about the whole pupil.
    for (const PupilScans& pupil : findings.pupils) {
        if (pupil.merged.carrier == group.carrier && pupil.merged.rows == group.rows)
            return tr_merge(QT_TRANSLATE_NOOP("combine_results", "the pupil %1"))
                .arg(pupil_entry(inputs, read, findings, pupil.id, pupil.scans));
    }
    return read.rows.at(group.rows.first()).name;
}

} // namespace

// Gives each path as its file name with at least one folder, and more folders until it differs
// from every other path. "/data/a/x/r.csv" and "/data/b/x/r.csv" are both "x/r.csv" with one
// folder, so they are shown as "a/x/r.csv" and "b/x/r.csv". The result has one text per path in
// the same order, which file_line relies on.
QStringList telling_paths(const QStringList& paths) {
    QVector<QStringList> parts;
    for (const QString& path : paths)
        parts << QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath())
                     .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The file name after its last `folders` folders.
    const auto tail = [&parts](int k, int folders) {
        // The other path may have fewer folders than asked for; the start then stays at 0 and its
        // whole path is compared.
        const QStringList& part = parts.at(k);
        return part.mid(std::max(0, int(part.size()) - folders - 1)).join(QLatin1Char('/'));
    };
    QStringList shown;
    for (int k = 0; k < parts.size(); ++k) {
        // Starts afresh for each path but only grows over the others: tails that differ with one
        // folder still differ with more, so a path compared earlier need not be looked at again.
        int folders = 1;
        for (int other = 0; other < parts.size(); ++other) {
            // The same file given twice can never be told apart by folders; without this it would
            // use up all its folders and be shown as a full path for nothing.
            if (parts.at(other) == parts.at(k))
                continue;
            // Stops before the tail takes in the whole path, so the loop ends even when the other
            // path is a longer one with the same end.
            while (folders + 1 < parts.at(k).size() && tail(k, folders) == tail(other, folders))
                ++folders;
        }
        // When no folder is left to drop, the full path is shown from the file itself, not from
        // its parts: splitting dropped the leading "/", so the joined parts would not be an
        // absolute path.
        shown << (folders + 1 < parts.at(k).size()
                      ? tail(k, folders)
                      : QDir::toNativeSeparators(QFileInfo(paths.at(k)).absoluteFilePath()));
    }
    return shown;
}

// Kept apart from its paragraph so that the entries can be counted, or handed on, before any
// sentence is made of them.
QStringList pupils_in_file_entries(const QVector<MergeInput>& inputs, const InputRows& read,
                                   const MergeFindings& findings) {
    QStringList entries;
    for (const PupilInOneFile& pupil : findings.pupils_in_file)
        entries << pupil_entry(inputs, read, findings, pupil.id, pupil.scans);
    return entries;
}

// Takes rows, not scans: with all rows kept, one scan may give several rows of the merged file,
// and each must be named.
QStringList several_rows_entries(const QVector<MergeInput>& inputs, const InputRows& read,
                                 const QVector<PupilRows>& pupils) {
    QStringList entries;
    for (const PupilRows& pupil : pupils)
        entries << pupil_rows_entry(inputs, read, pupil.id, pupil.rows);
    return entries;
}

// Each entry names both sheets of a pair with the ID as its own row holds it, since the two IDs
// agree only in the digits read and need not be the same text.
QStringList partly_read_entries(const QVector<MergeInput>& inputs, const InputRows& read,
                                const MergeFindings& findings) {
    QStringList entries;
    const auto one = [&](int s) {
        const MergedRows& scan = findings.scans.at(s);
        // The ID is cut from the carrier's line, as no finding holds an ID for a single scan.
        // Section takes a first and a last field, so kId twice gives that one field.
        return pupil_entry(
            inputs, read, findings,
            read.rows.at(scan.carrier).line.section(QLatin1Char(','), row_fields::kId, row_fields::kId), {s});
    };
    for (const PartlyReadMatch& match : findings.partly_read)
        entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 and %2"))
                       .arg(one(match.scan), one(match.other));
    return entries;
}

// Builds the text from a paragraph for each case met, then the choices, then the files. Buttons
// and rules are filled in pairs, so the place of the button pressed is the place of its rule; add
// or move both together.
MergeQuestion merge_question(const QVector<MergeInput>& inputs, const InputRows& read,
                             const MergeFindings& findings) {
    MergeQuestion question;
    const bool shared = findings.shared_scans() > 0;
    const bool pupils = !findings.pupils.isEmpty();
    const QStringList in_file = pupils_in_file_entries(inputs, read, findings);
    const QStringList partly_read = partly_read_entries(inputs, read, findings);
    // Nothing to decide or to tell: the question goes back without text, buttons or rules. Sheet
    // names held by different scans do not raise the question by themselves; they are only
    // mentioned when it is asked anyway.
    if (!shared && !pupils && in_file.isEmpty() && partly_read.isEmpty())
        return question;
    // Each condition counts as 1 and matches a paragraph below that prints a list. Shared sheets,
    // conflicts and pupils make 3, so each list gets half the room. The paragraph on different
    // scans gives only a number and is not counted.
    const ListRoom room = list_room(int(shared) + int(findings.has_conflicts()) + int(pupils) +
                                    int(!in_file.isEmpty()) + int(!partly_read.isEmpty()));
    QStringList paragraphs;
    if (shared)
        paragraphs << shared_sheets_paragraph(inputs, read, findings, room);
    if (findings.has_conflicts())
        paragraphs << conflicts_paragraph(inputs, read, findings, room);
    if (pupils)
        paragraphs << pupils_paragraph(inputs, read, findings, room);
    if (!in_file.isEmpty())
        paragraphs << pupils_in_file_paragraph(in_file, room);
    if (!partly_read.isEmpty())
        paragraphs << partly_read_paragraph(partly_read, room);
    if (!findings.different_scan_names.isEmpty())
        paragraphs << QCoreApplication::translate(
            "combine_results",
            "%n sheet name(s) are held by different scans: each row kept of "
            "them keeps a file name of its own.",
            nullptr, int(findings.different_scan_names.size()));
    // The rule that joins the most rows comes first and all rows last. With only pupils in one
    // file or partly read IDs, neither joining rule is offered and "Keep all rows" is the one
    // button.
    QStringList choices;
    if (pupils) {
        choices << tr_merge(QT_TRANSLATE_NOOP(
            "combine_results", "Keep one row per pupil: one row of each sheet and of each pupil."));
        question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep one row per pupil"));
        question.rules << KeepRule::OneRowPerPupil;
    }
    if (shared) {
        // The second half of the longer text matters only beside the pupil choice: it tells that
        // this rule leaves a pupil scanned again on several rows.
        choices << (pupils ? tr_merge(QT_TRANSLATE_NOOP("combine_results",
                                                        "Keep one row per sheet: one row of each sheet, and "
                                                        "a row of each scan of a pupil on several scans."))
                           : tr_merge(QT_TRANSLATE_NOOP("combine_results",
                                                        "Keep one row per sheet: one row of each sheet.")));
        question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep one row per sheet"));
        question.rules << KeepRule::OneRowPerSheet;
    }
    choices << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep all rows: every row of every file."));
    question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep all rows"));
    question.rules << KeepRule::AllRows;
    // The choices stay together on lines of their own, while the paragraphs are parted by an empty
    // line.
    paragraphs << choices.join(QLatin1Char('\n')) << files_paragraph(inputs);
    question.text = paragraphs.join(QStringLiteral("\n\n"));
    return question;
}

// One question for each group with conflicts under the chosen rule. The rule matters, since one
// row per pupil joins a pupil's scans into one group that may conflict where its scans alone do
// not. For all rows there are no groups and so no questions.
QVector<ConflictQuestion> conflict_questions(const QVector<MergeInput>& inputs, const InputRows& read,
                                             const MergeFindings& findings, KeepRule rule) {
    // Collected first, so that "Sheet 1 of 3" counts only the groups asked about and knows their
    // number from the first question on.
    QVector<MergedRows> asking;
    for (const MergedRows& group : merged_groups(findings, rule)) {
        if (!group.conflicts.isEmpty())
            asking << group;
    }
    QVector<ConflictQuestion> questions;
    for (int k = 0; k < asking.size(); ++k) {
        const MergedRows& group = asking.at(k);
        ConflictQuestion question;
        // The carrier row is the key under which MergeChoice::conflict_inputs expects the answer;
        // another row of the group would not be found there.
        question.group = group.carrier;
        // The inputs of its rows, the one kept unless chosen otherwise first: the file that holds the
        // hand corrections (merge_plan.h).
        QVector<int> offered{default_conflict_input(read, group)};
        // Adds each further input once, however many rows of the group it holds. With default
        // input 1 and rows from inputs 0, 1 and 2, the order offered is 1, 0, 2.
        for (const int i : group.rows) {
            if (!offered.contains(read.rows.at(i).input))
                offered << read.rows.at(i).input;
        }
        QStringList lines{tr_merge(QT_TRANSLATE_NOOP("combine_results", "Sheet %1 of %2: %3 holds different "
                                                                        "values in different files:"))
                              .arg(k + 1)
                              .arg(asking.size())
                              .arg(group_subject(inputs, read, findings, group))};
        QStringList fields;
        for (const FieldConflict& conflict : group.conflicts)
            fields << conflict_text(inputs, read, conflict);
        // The fields stand one to a line, with room for kListedNames, as this box has a single
        // list. The empty text makes a blank line before the files.
        lines << short_list(fields, kListedNames, QStringLiteral("\n")) << QString();
        // A sorted copy: the files are listed as 0, 1, 2 for reading, while offered keeps the
        // default first for the buttons.
        QVector<int> in_file_order = offered;
        std::sort(in_file_order.begin(), in_file_order.end());
        for (const int input : in_file_order)
            lines << file_line(inputs, input);
        lines << QString()
              << tr_merge(QT_TRANSLATE_NOOP(
                     "combine_results", "Which file's values does its one row keep? Or keep all its rows, "
                                        "each as its file holds it?"));
        question.text = lines.join(QLatin1Char('\n'));
        // The button shows the file's number but the answer is the input's index: "Values of file
        // 1" answers 0. Buttons and answers must stay in step, as they are matched by place.
        for (const int input : offered) {
            question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Values of file %1"))
                                    .arg(file_number(inputs, input));
            question.answers << input;
        }
        // Comes last, after every file. Its answer is -1, which can never be an input's index.
        question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep all its rows"));
        question.answers << kKeepAllItsRows;
        questions << question;
    }
    return questions;
}

QString same_for_all_text() {
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "The same for all remaining sheets"));
}

// Builds the end text from whichever cases occurred, each a paragraph of its own; with empty lists
// and no carried corrections it is an empty text.
QString merge_details(const QStringList& renamed, int carried_corrections,
                      const QStringList& pupils_on_several_rows, const QStringList& pupils_in_file,
                      const QStringList& partly_read, const QStringList& images_not_showing_rows) {
    // Counts the five lists as merge_question does. Carried corrections are told as a number
    // without a list, so they take no room.
    const ListRoom room =
        list_room(int(!images_not_showing_rows.isEmpty()) + int(!pupils_on_several_rows.isEmpty()) +
                  int(!pupils_in_file.isEmpty()) + int(!partly_read.isEmpty()) + int(!renamed.isEmpty()));
    QStringList details;
    if (!images_not_showing_rows.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n sheet(s) keep answers in the combined file that their corrected image does not "
                       "show, because the box file is missing or does not fit the test, or the image could "
                       "not be read or written: ",
                       nullptr, int(images_not_showing_rows.size())) +
                       names_sentence(images_not_showing_rows, room);
    // A bare count over all kept rows; which correction went to which sheet was told in the
    // question before the merge.
    if (carried_corrections > 0)
        details << QCoreApplication::translate(
            "combine_results",
            "%n hand correction(s) made in other files were carried over to "
            "the rows kept.",
            nullptr, carried_corrections);
    if (!pupils_on_several_rows.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n pupil(s) are on more than one row of the combined file, with the same complete "
                       "ID, code and group: ",
                       nullptr, int(pupils_on_several_rows.size())) +
                       entries_sentence(pupils_on_several_rows, room);
    if (!pupils_in_file.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n pupil(s) are on more than one row of the combined file, from more than one sheet "
                       "of one file (the same paper scanned twice, or an ID misread): ",
                       nullptr, int(pupils_in_file.size())) +
                       entries_sentence(pupils_in_file, room);
    if (!partly_read.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n pair(s) of sheets of different files, at least one of each pair with an ID read "
                       "in part, are kept on rows of their own, and may be one pupil: their IDs agree in "
                       "every digit read: ",
                       nullptr, int(partly_read.size())) +
                       entries_sentence(partly_read, room);
    if (!renamed.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n sheet(s) are kept under a file name of their own, since other "
                       "files already had their name: ",
                       nullptr, int(renamed.size())) +
                       names_sentence(renamed, room);
    return details.join(QStringLiteral("\n\n"));
}
