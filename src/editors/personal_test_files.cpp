/*
 * Composes PDF file names as plain text and writes nothing to disk. Texts from the table or the
 * test pass through file_name_part, while base and the folder go in as given.
 */
#include "editors/personal_test_files.h"

#include <QFileInfo>

namespace {

const QString kPdfSuffix = QStringLiteral(".pdf");
const QString kForbidden = QStringLiteral("/\\:*?\"<>|");

bool is_control(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
}

} // namespace

QString file_name_part(const QString& text) {
    QString part;
    part.reserve(text.size());
    for (QChar c : text)
        part += kForbidden.contains(c) || is_control(c) ? QLatin1Char('_') : c;
    // Dots are counted after the replacement: "../x" is first ".._x" and ends as "_x". Dropped
    // dots do not use up any of the length limit.
    int dots = 0;
    while (dots < part.size() && part.at(dots) == QLatin1Char('.'))
        ++dots;
    return part.mid(dots, kMaxFileNamePart);
}

QString personal_test_file_name(const QString& base, const QString& name, const QString& surname,
                                const QString& id, int row_number) {
    const QChar sep = QLatin1Char('_');
    // The row number keeps two people with equal texts from sharing a file name under the same
    // base.
    return base + sep + file_name_part(name) + sep + file_name_part(surname) + sep + file_name_part(id) +
           QStringLiteral("_tests_") + QString::number(row_number) + kPdfSuffix;
}

QString proposed_personal_tests_file(const QString& test_folder, const QString& code, const QString& name) {
    const QString file = file_name_part(code) + QLatin1Char('_') + file_name_part(name) + kPdfSuffix;
    return QFileInfo(test_folder).isDir() ? test_folder + QLatin1Char('/') + file : file;
}
