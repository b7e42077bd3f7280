/*
 * Turns the outcome of a cancelled correction into a count with lists of image names, and into the
 * notice for its summary. Both take the number of kept sheets from corrected_images, and names
 * meant for display pass through one_line_name, so a line break in a file name cannot split a
 * line.
 */
#include "omr/cancelled_run.h"

#include "results/shared_ids.h"

#include <QCoreApplication>

CancelledRun cancelled_run(const CorrectionOutcome& outcome) {
    CancelledRun cancelled;
    cancelled.kept = int(outcome.corrected_images.size());
    cancelled.not_read = outcome.not_read_images;
    const std::vector<QString> reasons = skipped_reasons(outcome);
    for (size_t i = 0; i < outcome.skipped_images.size(); ++i) {
        const QString& name = outcome.skipped_images[i];
        // The name stays as listed here; only the told form below is escaped and carries the
        // reason of the same index.
        cancelled.set_aside << name;
        const QString reason = i < reasons.size() ? reasons[i] : QString();
        cancelled.set_aside_told << (reason.isEmpty() ? one_line_name(name)
                                                      : one_line_name(name) + QStringLiteral(" (") + reason +
                                                            QLatin1Char(')'));
    }
    return cancelled;
}

QString cancelled_text(int kept) {
    // Zero has a sentence of its own; other counts go through %n, which lets the translation
    // choose its plural form.
    if (kept == 0)
        return QCoreApplication::translate("QObject",
                                           "The correction was cancelled before any sheet was graded.");
    return QCoreApplication::translate(
        "QObject", "The correction was cancelled: %n sheet(s) graded and kept.", nullptr, kept);
}

QString cancelled_notice(const CorrectionOutcome& outcome) {
    QStringList lines{cancelled_text(int(outcome.corrected_images.size()))};
    QStringList not_read;
    for (const QString& name : outcome.not_read_images)
        not_read << one_line_name(name);
    // The list still holds one line, so the unread images continue the cancel sentence, while
    // shared IDs start a new line.
    if (!not_read.isEmpty())
        lines.last() +=
            QLatin1Char(' ') + QCoreApplication::translate("QObject", "These images were not read: %1.")
                                   .arg(not_read.join(QStringLiteral(", ")));
    if (const QString shared = shared_ids_text(outcome.shared_ids, true); !shared.isEmpty())
        lines << shared;
    return lines.join(QLatin1Char('\n'));
}
