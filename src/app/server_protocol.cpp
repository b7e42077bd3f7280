/*
 * Builds the lines sent to the server and takes apart the lines that come from it. Apart from the
 * login lines and the image block, requests are finished by user_request; test definitions reach
 * it through definition_line, once their free texts have been made safe. On the way in,
 * split_server_message separates command from payload, and a test list is then cut into tests and
 * each test into fields. Fields are known by position alone, so the order in which the builders
 * list them is part of the protocol.
 */
#include "app/server_protocol.h"

#include <QtEndian>

namespace {

const QString kKeyPassword = QStringLiteral("CAN:");
const QString kKeyVersion = QStringLiteral("VER:");
const QString kKeyUser = QStringLiteral("CON:");
const QString kKeyKeepAlive = QStringLiteral("IAMHERE:");
const QString kKeyAnswers = QStringLiteral("ANS:");
const QString kKeyNames = QStringLiteral("NAM:");
const QString kKeyDelete = QStringLiteral("DIN:");
const QString kKeyNewExam = QStringLiteral("CIN:");
const QString kKeyEditExam = QStringLiteral("CEN:");
const QString kKeyNewSurvey = QStringLiteral("CUN:");
const QString kKeyEditSurvey = QStringLiteral("BEN:");
const QString kKeyAnswersUpload = QStringLiteral("ANS_MOD:");
const QString kKeyNamesUpload = QStringLiteral("NAM_MOD:");
const QByteArray kKeyImage = QByteArrayLiteral("IMG:");

constexpr int kPersonCells = 7;

// Replaces until the sought text is gone; the replacements used here are shorter than what they
// replace, so this ends.
void replace_repeatedly(QString& text, const QString& before, const QString& after) {
    // One pass may not be enough, since a replacement can join its neighbours into the sought text
    // again: with "---" to "-", the text "-----" first becomes "---" and only then "-". The
    // replacement must never contain the sought text, or the loop would not end.
    while (text.contains(before))
        text.replace(before, after);
}

// Looks at the last character only and keeps the length: "a;;" becomes "a; ", which is enough to
// stop it joining a separator that follows.
void replace_trailing(QString& text, QChar last) {
    if (text.endsWith(last))
        text[text.size() - 1] = QLatin1Char(' ');
}

// Only the end of a field needs the extra care. A field ";b" after "a" gives "a;;;;b", which is
// cut at the first three semicolons into "a" and ";b" as intended, whereas "a;" before "b" would
// give "a" and ";b" too. Apply this once per text, because a second pass would double the quotes
// again.
QString make_safe(const QString& text, const QString& dashes_after) {
    QString out = text;
    replace_repeatedly(out, kFieldSeparator, QStringLiteral("; "));
    replace_repeatedly(out, kUserSeparator, dashes_after);
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    replace_trailing(out, QLatin1Char(';'));
    return out;
}

QString blank_if_empty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// The fields are taken by value because the last one may change. If it were "a-", the list would
// hold "a----b", which splits into "a" and "-b", moving the dash to the next test.
QString definition_line(const QString& key, const QString& user, QStringList fields) {
    // The last field of a test meets the "---" that separates the tests of the server's list.
    if (!fields.isEmpty())
        replace_trailing(fields.last(), QLatin1Char('-'));
    return user_request(key, user, fields.join(kFieldSeparator));
}

} // namespace

// Each key has its only colon at the end, so none is the beginning of another and their order does
// not affect which one matches.
const QStringList& server_message_keys() {
    static const QStringList keys = {
        QStringLiteral("NICKLIST:"),    QStringLiteral("NEWNICK:"),      QStringLiteral("OLDNICK:"),
        QStringLiteral("MSGFROM:"),     QStringLiteral("VALIDATION:"),   QStringLiteral("USER_PATH:"),
        QStringLiteral("USER_EXAMS:"),  QStringLiteral("USER_EX_DATE:"), QStringLiteral("USER_EX_ANS:"),
        QStringLiteral("USER_EX_NAM:"), QStringLiteral("NOT_CONNECTED:")};
    return keys;
}

std::optional<ServerMessage> split_server_message(const QString& line) {
    for (const QString& key : server_message_keys()) {
        if (!line.startsWith(key, Qt::CaseSensitive))
            continue;
        ServerMessage message;
        message.command = key.left(key.size() - 1);
        message.payload = message.command == kCmdNotConnected ? kNotConnectedPayload : line.mid(key.size());
        return message;
    }
    return std::nullopt;
}

// The early return matters: splitting an empty text with empty parts kept would give one empty
// test instead of none. For the same reason a payload that ends in "---" yields an empty last
// test.
QStringList split_test_list(const QString& payload) {
    if (payload.isEmpty())
        return {};
    return payload.split(kUserSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList split_test_fields(const QString& test) {
    return test.split(kFieldSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// With the path "/u", the payload "7;;;20---8;;;30" gives the records {"/u", "7", "20"} and {"/u",
// "8", "30"}.
QList<QStringList> test_records_from_list(const QString& user_path, const QString& payload) {
    QList<QStringList> records;
    for (const QString& test : split_test_list(payload))
        records << (QStringList{user_path} + split_test_fields(test));
    return records;
}

// Cut by the same rule as the test list, empty parts included, so that date k stays beside test k.
QStringList split_test_dates(const QString& payload) {
    return split_test_list(payload);
}

QString make_safe_text(const QString& text) {
    return make_safe(text, QStringLiteral("- "));
}

QString make_safe_title(const QString& text) {
    return make_safe(text, QStringLiteral("-"));
}

// With every "+" gone, no cell can hold the "+++" that joins the cells. Dashes are touched only
// where three stand together: "a-b" stays as it is, while "a---b" becomes "a", three blanks and
// "b".
QString make_safe_person_cell(const QString& cell) {
    QString out = cell;
    out.replace(QLatin1Char('|'), QLatin1Char('.'));
    out.replace(QLatin1Char('+'), QLatin1Char('.'));
    if (out.contains(kUserSeparator))
        out.replace(QLatin1Char('-'), QLatin1Char(' '));
    return blank_if_empty(out);
}

QString login_password_line(const QString& password) {
    return kKeyPassword + password + kLineTerminator;
}

QString login_version_line(const QString& version) {
    return kKeyVersion + version + kLineTerminator;
}

QString login_user_line(const QString& user) {
    return kKeyUser + user + kLineTerminator;
}

// The separator is written even when the argument is empty, as in the keep-alive line. An argument
// may hold "---" itself: the uploads use it to set the test's code apart from the rows.
QString user_request(const QString& key, const QString& user, const QString& argument) {
    return key + user + kUserSeparator + argument + kLineTerminator;
}

QString keep_alive_request(const QString& user) {
    return user_request(kKeyKeepAlive, user, QString());
}

QString answers_request(const QString& user, const QString& code) {
    return user_request(kKeyAnswers, user, code);
}

QString names_request(const QString& user, const QString& code) {
    return user_request(kKeyNames, user, code);
}

QString delete_test_request(const QString& user, const QString& code) {
    return user_request(kKeyDelete, user, code);
}

QString stored_tests_request(const QString& user) {
    return user_request(kKeyEditExam, user, QString());
}

// The position in this list is the field number, counted from 1, under which
// test_records_from_list files the fields of a listed test. Inserting or moving an entry therefore
// shifts every later field for all readers of the record. The editing flag changes the key and
// nothing else.
QString exam_definition_request(const QString& user, const exam_parameters& exam, bool editing) {
    const QStringList fields = {
        exam.QS_code_in,
        exam.QS_num_quest,
        exam.QS_num_answers,
        exam.QS_use_id,
        exam.QS_use_code,
        exam.QS_use_group,
        exam.QS_correct_file,
        make_safe_text(exam.QS_name),
        exam.QS_test_type,
        make_safe_text(blank_if_empty(exam.QS_id_title)),
        make_safe_text(blank_if_empty(exam.QS_code_title)),
        make_safe_text(blank_if_empty(exam.QS_group_title)),
        make_safe_title(blank_if_empty(exam.QS_test_title)),
        make_safe_text(blank_if_empty(exam.QS_test_enunciado)),
        blank_if_empty(exam.QS_logo),
        make_safe_text(blank_if_empty(exam.QS_field_name)),
        make_safe_text(blank_if_empty(exam.QS_field_surname)),
        make_safe_text(blank_if_empty(exam.QS_field_date)),
        exam.QS_big_letters,
    };
    return definition_line(editing ? kKeyEditExam : kKeyNewExam, user, fields);
}

// The fixed part matches the exam's up to the test type, then has one field more,
// QS_num_casillas_answers, so the titles and captions stand one place later than in an exam.
QString survey_definition_request(const QString& user, const encuesta_parameters& survey, bool editing) {
    QStringList fields = {
        survey.QS_code_in,
        survey.QS_num_quest,
        survey.QS_num_ans,
        survey.QS_use_id,
        survey.QS_use_code,
        survey.QS_use_group,
        survey.QS_correct_file,
        make_safe_text(survey.QS_name),
        survey.QS_test_type,
        survey.QS_num_casillas_answers,
        make_safe_text(blank_if_empty(survey.QS_id_title)),
        make_safe_text(blank_if_empty(survey.QS_code_title)),
        make_safe_text(blank_if_empty(survey.QS_group_title)),
        make_safe_title(blank_if_empty(survey.QS_test_title)),
        make_safe_text(blank_if_empty(survey.QS_test_enunciado)),
        blank_if_empty(survey.QS_logo),
        make_safe_text(blank_if_empty(survey.QS_field_name)),
        make_safe_text(blank_if_empty(survey.QS_field_surname)),
        make_safe_text(blank_if_empty(survey.QS_field_date)),
        survey.QS_big_letters,
    };
    // Exactly as many texts as the counts announce, so that the record splits back.
    const int questions = qMax(0, survey.QS_num_quest.toInt());
    // A count that is negative or no number becomes 0 and sends no texts. With 3 questions and 2
    // subjects, the questions are fields 21 to 23 and the subjects 24 and 25, so a reader needs
    // both counts to find where the subjects start.
    const int subjects = qMax(0, survey.QS_num_ans.toInt());
    // value() gives an empty text past the end of the list: a count of 3 with two stored questions
    // sends the third one empty, and a fourth stored question would be left out.
    for (int k = 0; k < questions; ++k)
        fields << make_safe_text(survey.vec_questions.value(k));
    for (int k = 0; k < subjects; ++k)
        fields << make_safe_text(survey.vec_subjects.value(k));
    return definition_line(editing ? kKeyEditSurvey : kKeyNewSurvey, user, fields);
}

// Code "1", group "2" and the answers A and B give "1+++2+++A;B", the three cells that
// parse_permutations looks for.
QString answer_key_row(const QString& code, const QString& group, const QStringList& answers) {
    return code + kCellSeparator + group + kCellSeparator + answers.join(kAnswerSeparator);
}

// The line reads user, "---", code, "---", rows. Without rows it ends right after the second
// separator.
QString answers_upload_request(const QString& user, const QString& code, const QStringList& rows) {
    return user_request(kKeyAnswersUpload, user, code + kUserSeparator + rows.join(kRowSeparator));
}

// The number of cells is fixed because they are told apart by position, and parse_names passes
// over a row with fewer than seven.
QString person_row(const QStringList& cells) {
    QStringList safe;
    for (int k = 0; k < kPersonCells; ++k)
        safe << make_safe_person_cell(cells.value(k));
    return safe.join(kCellSeparator);
}

QString names_upload_request(const QString& user, const QString& code, const QStringList& rows) {
    return user_request(kKeyNamesUpload, user, code + kUserSeparator + rows.join(kRowSeparator));
}

// The length covers the PNG and the terminator but not the four bytes of "IMG:". A PNG of 100
// bytes announces 102, written as the bytes 00 00 00 66 in hexadecimal, and the whole block is 4 +
// 4 + 100 + 2 = 110 bytes long.
QByteArray image_block(const QByteArray& png) {
    const QByteArray terminator = kLineTerminator.toLatin1();
    // The four bytes must exist before the length is written, since qToBigEndian fills memory in
    // place and does not enlarge the array.
    QByteArray block(4, '\0');
    qToBigEndian<qint32>(qint32(png.size() + terminator.size()), block.data());
    block += kKeyImage;
    block += png;
    block += terminator;
    return block;
}
