#include "results/merge_texts.h"

#include "results/result_file.h"
#include "results/row_reading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace {

QString tr_merge(const char* text) {
    return QCoreApplication::translate("combine_results", text);
}

int file_number(const QVector<MergeInput>& inputs, int input) {
    const int number = inputs.at(input).number;
    return number > 0 ? number : input + 1;
}

int file_of_row(const QVector<MergeInput>& inputs, const InputRows& read, int row) {
    return file_number(inputs, read.rows.at(row).input);
}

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
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "answer %1"))
        .arg(field - row_fields::kFirstAnswer + 1);
}

// A field's value as the results window shows it: an answer's letter, "?" or "blank".
QString value_text(int field, const QString& text) {
    QString shown = text;
    if (field >= row_fields::kFirstAnswer) {
        const char answer = answer_from_field(text);
        shown = answer == ' ' ? QString() : QString(QLatin1Char(answer));
    }
    return shown.trimmed().isEmpty() ? tr_merge(QT_TRANSLATE_NOOP("combine_results", "blank")) : shown;
}

// "answer 3 from file 1": a hand correction the kept row takes from another file.
QString carried_text(const QVector<MergeInput>& inputs, const InputRows& read, const FieldValue& value) {
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 from file %2"))
        .arg(field_label(value.field))
        .arg(file_of_row(inputs, read, value.row));
}

// "C in file 1 (by hand)".
QString held_value_text(const QVector<MergeInput>& inputs, const InputRows& read, const FieldValue& value) {
    const QString text = tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 in file %2"))
                             .arg(value_text(value.field, value.text))
                             .arg(file_of_row(inputs, read, value.row));
    switch (value.source) {
    case FieldValue::ByHand:
        return text + tr_merge(QT_TRANSLATE_NOOP("combine_results", " (by hand)"));
    case FieldValue::AsRead:
        return text + tr_merge(QT_TRANSLATE_NOOP("combine_results", " (as read)"));
    case FieldValue::NotKnown:
        break;
    }
    return text;
}

// "answer 7: C in file 1 (by hand), D in file 2 (by hand)".
QString conflict_text(const QVector<MergeInput>& inputs, const InputRows& read,
                      const FieldConflict& conflict) {
    QStringList values;
    for (const FieldValue& value : conflict.values)
        values << held_value_text(inputs, read, value);
    return field_label(conflict.field) + QStringLiteral(": ") + values.join(QStringLiteral(", "));
}

// The scan's sheet name, as its first row names it.
QString scan_name(const InputRows& read, const ScanRows& scan) {
    return read.rows.at(scan.rows.first()).name;
}

QString shared_sheets_paragraph(const QVector<MergeInput>& inputs, const InputRows& read,
                                const MergeFindings& findings) {
    QStringList entries;
    QStringList old_corrections;
    for (const ScanRows& scan : findings.scans) {
        if (!scan.shared())
            continue;
        const QString name = scan_name(read, scan);
        if (!scan.conflicts.isEmpty()) {
            entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (asked next)")).arg(name);
        } else if (scan.carried.isEmpty()) {
            entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (the row of file %2)"))
                           .arg(name)
                           .arg(file_of_row(inputs, read, scan.carrier));
        } else {
            QStringList carried;
            for (const FieldValue& value : scan.carried)
                carried << carried_text(inputs, read, value);
            entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (the row of file %2, with %3)"))
                           .arg(name)
                           .arg(file_of_row(inputs, read, scan.carrier))
                           .arg(carried.join(QStringLiteral(", ")));
        }
        if (scan.old_hand_correction)
            old_corrections << name;
    }
    QString text =
        QCoreApplication::translate(
            "combine_results",
            "%n sheet(s) are the same scan in more than one file (the same scanned file, or the "
            "same name with the same complete ID or the same corrected image). Keep one row per "
            "sheet keeps of each the row and corrected image of the last file that corrected it by "
            "hand, else of the last file, and brings to it the hand corrections of the other files: ",
            nullptr, int(entries.size())) +
        short_list(entries);
    if (!old_corrections.isEmpty())
        text += QLatin1Char(' ') +
                QCoreApplication::translate("combine_results",
                                            "%n of them differ by a hand correction made in a file graded "
                                            "before sheets kept their scan's fingerprint: ",
                                            nullptr, int(old_corrections.size())) +
                short_list(old_corrections);
    return text;
}

QString conflicts_paragraph(const QVector<MergeInput>& inputs, const InputRows& read,
                            const MergeFindings& findings) {
    QStringList entries;
    for (const ScanRows& scan : findings.scans) {
        if (scan.conflicts.isEmpty())
            continue;
        QStringList conflicts;
        for (const FieldConflict& conflict : scan.conflicts)
            conflicts << conflict_text(inputs, read, conflict);
        entries << scan_name(read, scan) + QStringLiteral(" (") + conflicts.join(QStringLiteral("; ")) +
                       QLatin1Char(')');
    }
    return QCoreApplication::translate(
               "combine_results",
               "%n sheet(s) hold different values in different files, corrected differently by hand or with "
               "complete IDs that differ (as when an identity file was copied from another sheet): keeping "
               "one "
               "row of them asks for each which file's values it keeps, or keeps all its rows: ",
               nullptr, int(entries.size())) +
           short_list(entries);
}

QString pupils_paragraph(const QVector<MergeInput>& inputs, const InputRows& read,
                         const MergeFindings& findings) {
    QStringList entries;
    for (const PupilScans& pupil : findings.pupils) {
        const auto on_scan = [&](int s) {
            const ScanRows& scan = findings.scans.at(s);
            return tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 in file %2"))
                .arg(read.rows.at(scan.carrier).name)
                .arg(file_of_row(inputs, read, scan.carrier));
        };
        QStringList scans;
        for (const int s : pupil.scans)
            scans << on_scan(s);
        entries << tr_merge(QT_TRANSLATE_NOOP("combine_results", "%1 (%2; keeps %3)"))
                       .arg(pupil.id, scans.join(QStringLiteral(", ")), on_scan(pupil.kept));
    }
    return tr_merge(QT_TRANSLATE_NOOP("combine_results", "The same pupil on two scans: scanned again?")) +
           QLatin1Char(' ') +
           QCoreApplication::translate(
               "combine_results",
               "%n pupil(s) hold the same complete ID, code and group on different "
               "scans. Keep one row per pupil keeps of each pupil a row corrected by hand "
               "rather than one as read, else the row of the last file: ",
               nullptr, int(entries.size())) +
           short_list(entries);
}

QString files_paragraph(const QVector<MergeInput>& inputs) {
    QStringList lines;
    for (int k = 0; k < inputs.size(); ++k) {
        const QFileInfo file(inputs.at(k).path);
        lines << tr_merge(QT_TRANSLATE_NOOP("combine_results", "File %1: %2, modified %3"))
                     .arg(file_number(inputs, k))
                     .arg(file.dir().dirName() + QLatin1Char('/') + file.fileName(),
                          QLocale().toString(file.lastModified(), QLocale::ShortFormat));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString short_list(const QStringList& names) {
    constexpr int kShown = 8;
    QString list = names.mid(0, kShown).join(QStringLiteral(", "));
    if (names.size() > kShown)
        list += QCoreApplication::translate("combine_results", " and %n more", nullptr,
                                            int(names.size()) - kShown);
    return list + QLatin1Char('.');
}

MergeQuestion merge_question(const QVector<MergeInput>& inputs, const InputRows& read,
                             const MergeFindings& findings) {
    MergeQuestion question;
    const bool shared = findings.shared_scans() > 0;
    const bool pupils = !findings.pupils.isEmpty();
    if (!shared && !pupils)
        return question;
    QStringList paragraphs;
    if (shared)
        paragraphs << shared_sheets_paragraph(inputs, read, findings);
    if (findings.has_conflicts())
        paragraphs << conflicts_paragraph(inputs, read, findings);
    if (pupils)
        paragraphs << pupils_paragraph(inputs, read, findings);
    if (!findings.different_scan_names.isEmpty())
        paragraphs << QCoreApplication::translate(
            "combine_results",
            "%n sheet name(s) are held by different scans: each row kept of "
            "them keeps a file name of its own.",
            nullptr, int(findings.different_scan_names.size()));
    QStringList choices;
    if (pupils) {
        choices << tr_merge(QT_TRANSLATE_NOOP(
            "combine_results", "Keep one row per pupil: one row of each sheet and of each pupil."));
        question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep one row per pupil"));
        question.rules << KeepRule::OneRowPerPupil;
    }
    if (shared) {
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
    paragraphs << choices.join(QLatin1Char('\n')) << files_paragraph(inputs);
    question.text = paragraphs.join(QStringLiteral("\n\n"));
    return question;
}

QVector<ConflictQuestion> conflict_questions(const QVector<MergeInput>& inputs, const InputRows& read,
                                             const MergeFindings& findings, KeepRule rule) {
    QVector<ConflictQuestion> questions;
    if (rule == KeepRule::AllRows)
        return questions;
    for (int s = 0; s < findings.scans.size(); ++s) {
        const ScanRows& scan = findings.scans.at(s);
        if (scan.conflicts.isEmpty() || !keeps_scan(findings, s, rule))
            continue;
        ConflictQuestion question;
        question.scan = s;
        QStringList lines{tr_merge(QT_TRANSLATE_NOOP("combine_results", "Sheet %1 holds different values in "
                                                                        "different files:"))
                              .arg(scan_name(read, scan))};
        for (const FieldConflict& conflict : scan.conflicts)
            lines << conflict_text(inputs, read, conflict);
        lines << QString()
              << tr_merge(QT_TRANSLATE_NOOP(
                     "combine_results", "Which file's values does its one row keep? Or keep all its rows, "
                                        "each as its file holds it?"));
        question.text = lines.join(QLatin1Char('\n'));
        QSet<int> offered;
        for (const int i : scan.rows) {
            const int input = read.rows.at(i).input;
            if (offered.contains(input))
                continue;
            offered.insert(input);
            question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Values of file %1"))
                                    .arg(file_number(inputs, input));
            question.answers << input;
        }
        question.buttons << tr_merge(QT_TRANSLATE_NOOP("combine_results", "Keep all its rows"));
        question.answers << kKeepAllItsRows;
        questions << question;
    }
    return questions;
}

QString merge_details(const QStringList& renamed, int carried_corrections,
                      const QStringList& pupils_not_asked) {
    QStringList details;
    if (carried_corrections > 0)
        details << QCoreApplication::translate(
            "combine_results",
            "%n hand correction(s) made in other files were carried over to "
            "the rows kept.",
            nullptr, carried_corrections);
    if (!pupils_not_asked.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n pupil(s) are on more than one row of the combined file, on different scans, "
                       "after the values chosen for a sheet: ",
                       nullptr, int(pupils_not_asked.size())) +
                       short_list(pupils_not_asked);
    if (!renamed.isEmpty())
        details << QCoreApplication::translate(
                       "combine_results",
                       "%n sheet(s) are kept under a file name of their own, since other "
                       "files already had their name: ",
                       nullptr, int(renamed.size())) +
                       short_list(renamed);
    return details.join(QStringLiteral("\n\n"));
}
