/*
 * Builds the date and folder texts for corrections, and reads today's date through one replaceable
 * clock that getter and setter share.
 */
#include "app/correction_folders.h"

#include <QDir>

namespace {

std::function<QDate()>& clock_hook() {
    static std::function<QDate()> clock;
    return clock;
}

} // namespace

QString date_folder_name(const QDate& date) {
    return QStringLiteral("%1_%2_%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QDate clock_today() {
    return clock_hook() ? clock_hook()() : QDate::currentDate();
}

void set_clock_hook(std::function<QDate()> clock) {
    clock_hook() = std::move(clock);
}

QString folder_field_text(const QString& folder) {
    // Separators are converted first, so the check for a final "/" also recognises a native one.
    const QString text = QDir::fromNativeSeparators(folder);
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}
