/*
 * Finds the hand corrections in a result file and words the warnings shown before a new correction
 * replaces it. hand_corrected_sheets compares each row with the reading stored for it, and
 * hand_corrections_warning turns that list into one sentence with a total and the pupils' names.
 * other_account_results_warning works apart from these two: it goes by the file's owner and counts
 * rows, corrected or not.
 */
#include "results/hand_corrections.h"

#include "model/short_list.h"
#include "results/merge_plan.h"
#include "results/result_file.h"
#include "results/row_reading.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Whose sheet it is, as the teacher knows the pupil.
QString pupil_of(const HandCorrectedSheet& sheet, const QVector<evaluated_person>& people) {
    // An ID read only in part is not looked up, since it could not tell one pupil for certain; the
    // sheet's name stands in for it.
    if (is_complete_id(sheet.id)) {
        for (const evaluated_person& person : people) {
            if (person.id == sheet.id) {
                const QString name = (person.name + QLatin1Char(' ') + person.surname).trimmed();
                // A person listed with neither name nor surname is passed over, and when no later
                // entry of that ID has a name either, the ID itself is shown.
                if (!name.isEmpty())
                    return name;
            }
        }
        return sheet.id;
    }
    return sheet.sheet;
}

} // namespace

QVector<HandCorrectedSheet> hand_corrected_sheets(const QString& result_path) {
    InputRows read;
    if (!read_result_file_rows(result_path, read))
        return {};
    QVector<HandCorrectedSheet> sheets;
    for (const InputRow& row : read.rows) {
        // Without a stored reading there is nothing to measure the row against, so it is not
        // reported even if it was edited.
        if (row.graded_row.isEmpty())
            continue;
        const QStringList fields = row.line.split(QLatin1Char(','));
        // Both lines are split at the same commas, so fields are compared by position; the number
        // of differing positions becomes the sheet's count.
        const int changed = int(differing_fields(fields, row.graded_row.split(QLatin1Char(','))).size());
        if (changed > 0)
            sheets << HandCorrectedSheet{row.name, fields.value(row_fields::kId), changed};
    }
    return sheets;
}

QString hand_corrections_warning(const QVector<HandCorrectedSheet>& sheets,
                                 const QVector<evaluated_person>& people) {
    if (sheets.isEmpty())
        return QString();
    int count = 0;
    QStringList pupils;
    for (const HandCorrectedSheet& sheet : sheets) {
        // The total counts fields, not sheets: two sheets with 3 and 1 changed fields give 4. The
        // pupil list gets one entry per sheet, so a pupil with two corrected sheets is passed to
        // short_list twice.
        count += sheet.fields;
        pupils << pupil_of(sheet, people);
    }
    // translate fills in %n from count and picks the plural form; the pupils go in afterwards
    // through arg, so a percent sign in a name is not taken for a place to fill.
    return QCoreApplication::translate("QObject",
                                       "They hold %n correction(s) made by hand, on the sheets of: %1. "
                                       "Correcting again replaces them with what is read from the sheets.",
                                       nullptr, count)
               .arg(short_list(pupils)) +
           QStringLiteral("\n\n") +
           QCoreApplication::translate(
               "QObject",
               "To keep them, grade the new sheets into a folder of their own, and put "
               "the two result files together with Combine.",
               nullptr, count);
}

QString other_account_results_warning(const QString& result_path) {
    const QFileInfo file(result_path);
#ifdef Q_OS_UNIX
    // The effective user is compared, as it is the one that files written by this process belong
    // to.
    if (!file.isFile() || file.ownerId() == uint(::geteuid()))
        return QString();
#else
    return QString();
#endif
    InputRows read;
    const int rows = read_result_file_rows(result_path, read) ? int(read.rows.size()) : 0;
    // An owner number without an account name on this machine, as can happen on a shared folder,
    // is shown as the number.
    const QString owner = file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner();
    return QCoreApplication::translate(
               "QObject",
               "These results were written by another account, %1: correcting again replaces "
               "its %n row(s), and the pictures, box files and identity files of its sheets go "
               "with them. To keep them, correct these sheets into a folder of your own, and put "
               "the two result files together with Combine.",
               nullptr, rows)
        .arg(owner);
}
