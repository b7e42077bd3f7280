#pragma once
// What "Save" of the answer-key editor checks and sends: the whole table as one "ANS_MOD:" line.

#include <QList>
#include <QString>
#include <QStringList>

enum class AnswerKeyTableCheck {
    kFine,
    kDuplicateVersion, // two rows would be sent with the same code and group
    kEmptyAnswer,      // an answer cell holds no text
};

// Checks the rows (each its cells: code, group, answers) as they would be sent: the code and group
// of a block the test does not use are sent as "0", so only the block in use tells versions apart.
AnswerKeyTableCheck check_answer_key_table(const QList<QStringList>& rows, int use_code, int use_group);

// The upload line of the rows: code and group as the cells hold them ("0" for a block not used),
// the answers joined by ";".
QString answer_keys_upload_line(const QString& user, const QString& exam_code, const QList<QStringList>& rows,
                                int use_code, int use_group);
// The rows as that line carries them, which is how the server gives them back ("USER_EX_ANS:").
QString answer_keys_payload(const QList<QStringList>& rows, int use_code, int use_group);
