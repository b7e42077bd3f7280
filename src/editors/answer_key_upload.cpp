/*
 * Checks the answer-key table and turns it into the text sent to the server. The check and the
 * sending both take code and group from sent_code and sent_group, so duplicates are judged on the
 * values that are really sent.
 */
#include "editors/answer_key_upload.h"

#include "app/server_protocol.h"
#include "editors/answer_key_cells.h"

#include <QSet>

namespace {

QString cell(const QStringList& row, int column) {
    // A column the row lacks reads as empty instead of indexing past its end.
    return column < row.size() ? row.at(column) : QString();
}

QString sent_code(const QStringList& row, int use_code) {
    return use_code == 1 ? cell(row, kCodeColumn) : QStringLiteral("0");
}

QString sent_group(const QStringList& row, int use_group) {
    return use_group == 1 ? cell(row, kGroupColumn) : QStringLiteral("0");
}

} // namespace

AnswerKeyTableCheck check_answer_key_table(const QList<QStringList>& rows, int use_code, int use_group) {
    QSet<QPair<QString, QString>> versions;
    for (const QStringList& row : rows) {
        // With only the group in use, rows 3/07 and 5/07 both become 0/07 and clash. With neither
        // block in use, a second row is always a duplicate.
        const QPair<QString, QString> version(sent_code(row, use_code), sent_group(row, use_group));
        if (versions.contains(version))
            return AnswerKeyTableCheck::kDuplicateVersion;
        versions.insert(version);
    }
    // Runs after the whole duplicate check, so a table with both problems reports the duplicate.
    for (const QStringList& row : rows)
        for (int c = kFirstAnswerColumn; c < row.size(); ++c)
            if (row.at(c).isEmpty())
                return AnswerKeyTableCheck::kEmptyAnswer;
    return AnswerKeyTableCheck::kFine;
}

namespace {

QStringList sent_rows(const QList<QStringList>& rows, int use_code, int use_group) {
    QStringList sent;
    for (const QStringList& row : rows)
        sent << answer_key_row(sent_code(row, use_code), sent_group(row, use_group),
                               row.mid(kFirstAnswerColumn));
    return sent;
}

} // namespace

QString answer_keys_upload_line(const QString& user, const QString& exam_code, const QList<QStringList>& rows,
                                int use_code, int use_group) {
    return answers_upload_request(user, exam_code, sent_rows(rows, use_code, use_group));
}

QString answer_keys_payload(const QList<QStringList>& rows, int use_code, int use_group) {
    return sent_rows(rows, use_code, use_group).join(kRowSeparator);
}
