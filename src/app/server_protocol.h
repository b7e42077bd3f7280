#pragma once
// The line protocol spoken with the test server: the builders of every request the program sends,
// the splitting of every message it receives, and the make-safe rules that keep free texts from
// breaking the separators. Every line is Latin-1 text ended by a line feed and a carriage return.

#include "model/test_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Ends every message in both directions: line feed, then carriage return.
inline const QString kLineTerminator = QStringLiteral("\n\r");
inline constexpr quint16 kServerPort = 7777;
// The version sent in the login's "VER:" line.
inline const QString kClientVersion = QStringLiteral("1.5");

// Separators of the payloads.
inline const QString kUserSeparator = QStringLiteral("---");  // user / argument, tests, dates
inline const QString kFieldSeparator = QStringLiteral(";;;"); // fields of one test
inline const QString kRowSeparator = QStringLiteral("|");     // answer-key and people rows
inline const QString kCellSeparator = QStringLiteral("+++");  // cells of one row
inline const QString kAnswerSeparator = QStringLiteral(";");  // answers of an answer-key row

// The commands that the connection emits (each message key without its colon).
inline const QString kCmdValidation = QStringLiteral("VALIDATION");
inline const QString kCmdNotConnected = QStringLiteral("NOT_CONNECTED");
inline const QString kCmdUserPath = QStringLiteral("USER_PATH");
inline const QString kCmdUserExams = QStringLiteral("USER_EXAMS");
inline const QString kCmdUserExDate = QStringLiteral("USER_EX_DATE");
inline const QString kCmdUserExAns = QStringLiteral("USER_EX_ANS");
inline const QString kCmdUserExNam = QStringLiteral("USER_EX_NAM");
inline const QString kCmdNickList = QStringLiteral("NICKLIST");
inline const QString kCmdNewNick = QStringLiteral("NEWNICK");
inline const QString kCmdOldNick = QStringLiteral("OLDNICK");
inline const QString kCmdMsgFrom = QStringLiteral("MSGFROM");
// The payload that stands for every "NOT_CONNECTED:" message, whatever the server wrote.
inline const QString kNotConnectedPayload = QStringLiteral("eee");
// The "VALIDATION:" notice of a server that could not check the login for load: the password was not
// looked at.
inline const QString kServerBusyNotice = QStringLiteral("Server busy: please, try again in a moment.");

// ---- Receiving ----------------------------------------------------------------------------------

// One message from the server: its command (key without colon) and its payload.
struct ServerMessage {
    QString command;
    QString payload;
};

// The message keys the program recognises, colon included.
const QStringList& server_message_keys();

// Splits one received line (terminator already removed) by the key it starts with (compared
// case-sensitively). Only the first key counts: a payload that looks like another message stays
// payload. Nothing for a line that starts with no known key.
std::optional<ServerMessage> split_server_message(const QString& line);

// "USER_EXAMS:" payload: one text per test, keeping empty parts; no test for an empty payload.
QStringList split_test_list(const QString& payload);
// One test of that list: its definition fields in order, keeping empty parts.
QStringList split_test_fields(const QString& test);
// The tests of a "USER_EXAMS:" payload as the main window keeps them (test_record): element 0 the
// user's folder path, then the test's fields, so that element k is definition field k.
QList<QStringList> test_records_from_list(const QString& user_path, const QString& payload);
// "USER_EX_DATE:" payload: one date per listed test, keeping empty parts; none for an empty payload.
QStringList split_test_dates(const QString& payload);

// ---- Make-safe rules ----------------------------------------------------------------------------

// A free text of a test definition: ";;;" to "; " and "---" to "- " until none is left, every "'"
// doubled, and a final ";" replaced by a blank so that the field cannot run into the next ";;;".
QString make_safe_text(const QString& text);
// The same for the test title, whose "---" become "-".
QString make_safe_title(const QString& text);
// A cell of a people row: "|" and "+" to "."; in a cell holding "---" every "-" to a blank;
// an empty cell becomes one blank.
QString make_safe_person_cell(const QString& cell);

// ---- Requests -----------------------------------------------------------------------------------

// The three login lines, sent right after the socket connects, in this order.
QString login_password_line(const QString& password); // "CAN:"
QString login_version_line(const QString& version);   // "VER:"
QString login_user_line(const QString& user);         // "CON:"

// key + user + "---" + argument + terminator: the form of every request but the login lines.
QString user_request(const QString& key, const QString& user, const QString& argument);

QString keep_alive_request(const QString& user);                       // "IAMHERE:"
QString answers_request(const QString& user, const QString& code);     // "ANS:"
QString names_request(const QString& user, const QString& code);       // "NAM:"
QString delete_test_request(const QString& user, const QString& code); // "DIN:"
// Reads the test list again: "CEN:" with no field. The protocol has no plain read of the list, but the
// server answers every test request, kept or refused, with its notice and the list, and it refuses a
// definition of no fields without storing anything.
QString stored_tests_request(const QString& user);

// "CIN:" (new) or "CEN:" (editing) with the 19 fields of exam. The record holds the values as the
// form prepared them (captions, title, statement and title fields as UTF-8 carrier text); here the
// empty texts of fields 10 to 18 become one blank and the free texts are made safe.
QString exam_definition_request(const QString& user, const exam_parameters& exam, bool editing);
// "CUN:" (new) or "BEN:" (editing) with the 20 fixed fields of survey, then exactly QS_num_quest
// question texts and QS_num_ans subject texts (plain text; missing ones are sent empty). The last
// field never ends in "-", which would run into the "---" between listed tests.
QString survey_definition_request(const QString& user, const encuesta_parameters& survey, bool editing);

// One answer-key row: code + "+++" + group + "+++" + the answers joined by ";" (taken as they are).
QString answer_key_row(const QString& code, const QString& group, const QStringList& answers);
// "ANS_MOD:" with the test's answer-key rows joined by "|".
QString answers_upload_request(const QString& user, const QString& code, const QStringList& rows);
// One people row: the seven cells (name, surname, ID, code, group, date, mail) made safe and joined by
// "+++". Missing cells are sent as blanks, extra cells are not sent.
QString person_row(const QStringList& cells);
// "NAM_MOD:" with the test's people rows joined by "|".
QString names_upload_request(const QString& user, const QString& code, const QStringList& rows);

// The binary "IMG:" block around a PNG file's bytes: a big-endian 32-bit length (PNG length + 2),
// "IMG:", the PNG bytes, the terminator.
QByteArray image_block(const QByteArray& png);
