/*
 * Checks the lines and byte blocks exchanged with the server, in both directions. Requests are
 * built from sample tests and compared byte for byte; replies and lists are split back into
 * commands, tests and fields. A definition is a key, the user, "---" and fields joined by ";;;",
 * ended by "\n\r", while uploaded rows use "|" and "+++". Since free text travels between these
 * separators, the functions that clean it are checked alone and then by splitting a whole line
 * back. The two samples are built anew at each call, so a slot may change its own.
 */
#include "app/server_protocol.h"
#include "test_registry.h"

#include <QTest>
#include <QtEndian>

namespace {

// The UTF-8 bytes of text carried one per character, as the forms keep captions and titles.
QString carrier(const QString& text) {
    return QString::fromLatin1(text.toUtf8());
}

exam_parameters sample_exam() {
    exam_parameters exam;
    exam.QS_code_in = "1112";
    exam.QS_num_quest = "20";
    exam.QS_num_answers = "4";
    exam.QS_use_id = "1";
    exam.QS_use_code = "1";
    exam.QS_use_group = "1";
    exam.QS_correct_file = "0";
    // An apostrophe and both separators in one text: sent raw, the semicolons would add a field
    // and the dashes would end the test early in a list.
    exam.QS_name = "Bob's ;;; --- test";
    exam.QS_test_type = "1";
    exam.QS_id_title = carrier(QString::fromUtf8("l'ID \u00e9"));
    // An empty title is sent as one blank, as is the empty logo below.
    exam.QS_code_title = "";
    exam.QS_group_title = "GRouP";
    exam.QS_test_title = "A---B";
    exam.QS_test_enunciado = " ";
    exam.QS_logo = "";
    exam.QS_field_name = "NamE";
    exam.QS_field_surname = "SurnamE";
    exam.QS_field_date = "DatE";
    exam.QS_big_letters = "0";
    return exam;
}

encuesta_parameters sample_survey() {
    encuesta_parameters survey;
    survey.QS_code_in = "1200";
    // The counts, not the lengths of the vectors, decide what is sent: two of the three questions
    // and one of the two subjects.
    survey.QS_num_quest = "2";
    survey.QS_num_ans = "1";
    survey.QS_use_id = "0";
    survey.QS_use_code = "0";
    survey.QS_use_group = "0";
    survey.QS_correct_file = "0";
    survey.QS_name = "Encuesta";
    survey.QS_test_type = "2";
    survey.QS_num_casillas_answers = "5";
    survey.vec_questions = {QString::fromUtf8("\u00bfQu\u00e9 tal?"), "Otra", "not sent"};
    // This subject is the last field of the line, where a final dash is blanked: "Tema-" is sent
    // as "Tema ".
    survey.vec_subjects = {"Tema-", "not sent"};
    survey.QS_id_title = "ID";
    survey.QS_code_title = "CoDe";
    survey.QS_group_title = "GRouP";
    survey.QS_test_title = carrier(QString::fromUtf8("T\u00edtulo"));
    survey.QS_test_enunciado = "";
    survey.QS_logo = "logo.png";
    survey.QS_field_name = "NamE";
    survey.QS_field_surname = "SurnamE";
    survey.QS_field_date = "DatE";
    survey.QS_big_letters = "1";
    return survey;
}

// The fields of a definition line: what follows "user---", without the terminator.
QStringList line_fields(const QString& line) {
    // The last two characters are the "\n\r" ending. The first "---" is taken as the one after the
    // user, so the user's name must not hold three dashes itself.
    QString body = line;
    body.chop(2);
    return split_test_fields(body.mid(body.indexOf("---") + 3));
}

} // namespace

class TestServerProtocol : public QObject {
    Q_OBJECT
private slots:
    void exam_definition_line() {
        // In the name, ";;;" becomes "; " and "---" becomes "- ", which with the blanks around
        // them gives ";  -  test". The test title follows the stricter title rule, so "A---B" is
        // sent as "A-B".
        const QByteArray expected =
            "CIN:user1---1112;;;20;;;4;;;1;;;1;;;1;;;0;;;Bob''s ;  -  test;;;1;;;"
            "l''ID \xc3\xa9;;; ;;;GRouP;;;A-B;;; ;;; ;;;NamE;;;SurnamE;;;DatE;;;0\n\r";
        QCOMPARE(exam_definition_request("user1", sample_exam(), false).toLatin1(), expected);
        // Editing a test changes the four characters of the key and nothing else in the line.
        QByteArray edited = expected;
        edited.replace(0, 4, "CEN:");
        QCOMPARE(exam_definition_request("user1", sample_exam(), true).toLatin1(), edited);
    }

    void survey_definition_line() {
        const QByteArray expected = "CUN:ana---1200;;;2;;;1;;;0;;;0;;;0;;;0;;;Encuesta;;;2;;;5;;;ID;;;CoDe;;;"
                                    "GRouP;;;T\xc3\xadtulo;;; ;;;logo.png;;;NamE;;;SurnamE;;;DatE;;;1;;;"
                                    "\xbfQu\xe9 tal?;;;Otra;;;Tema \n\r";
        QCOMPARE(survey_definition_request("ana", sample_survey(), false).toLatin1(), expected);
        QVERIFY(survey_definition_request("ana", sample_survey(), true).startsWith("BEN:ana---1200;;;"));
    }

    void survey_with_missing_texts_keeps_its_field_count() {
        encuesta_parameters survey = sample_survey();
        // Three questions and two subjects are announced but one text is given. The 20 fixed
        // fields and 5 texts still make 25, with empty fields in the gaps, so later fields do not
        // shift.
        survey.QS_num_quest = "3";
        survey.QS_num_ans = "2";
        survey.vec_questions = {"Q1"};
        survey.vec_subjects = {};
        const QStringList fields = line_fields(survey_definition_request("ana", survey, false));
        QCOMPARE(fields.size(), 25);
        QCOMPARE(fields.mid(20), (QStringList{"Q1", "", "", "", ""}));
    }

    void make_safe_rules_data() {
        QTest::addColumn<QString>("text");
        // safe is what make_safe_text gives and title what make_safe_title gives; in these rows
        // they differ only where three or more dashes stand together.
        QTest::addColumn<QString>("safe");
        QTest::addColumn<QString>("title");
        QTest::newRow("name of the example") << "Bob's ;;; --- test"
                                             << "Bob''s ;  -  test"
                                             << "Bob''s ;  - test";
        QTest::newRow("three dashes") << "A---B"
                                      << "A- B"
                                      << "A-B";
        // The plain rule rewrites the first three dashes as "- " and leaves the other two; the
        // title rule shrinks the whole run to one dash.
        QTest::newRow("five dashes") << "a-----b"
                                     << "a- --b"
                                     << "a-b";
        QTest::newRow("only dashes") << "-----"
                                     << "- --"
                                     << "-";
        // Three of the four semicolons become "; " and the fourth stays, so no ";;;" is left.
        QTest::newRow("four semicolons") << "a;;;;b"
                                         << "a; ;b"
                                         << "a; ;b";
        QTest::newRow("apostrophes") << "l'ID''"
                                     << "l''ID''''"
                                     << "l''ID''''";
        // A final semicolon would join the separator after it: "a;" and ";;;" make four in a row,
        // and a split would cut one character too early.
        QTest::newRow("final semicolon") << "a;"
                                         << "a "
                                         << "a ";
        QTest::newRow("final two semicolons") << "a;;"
                                              << "a; "
                                              << "a; ";
        // A final dash stays here because ";;;" normally follows it; it is blanked only when the
        // text closes a whole definition.
        QTest::newRow("final dash kept") << "a-"
                                         << "a-"
                                         << "a-";
        QTest::newRow("line feed kept") << "one\ntwo"
                                        << "one\ntwo"
                                        << "one\ntwo";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void make_safe_rules() {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        QFETCH(QString, title);
        QCOMPARE(::make_safe_text(text), safe);
        QCOMPARE(make_safe_title(text), title);
    }

    void person_cells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("safe");
        QTest::newRow("bar and plus") << "a|b+c"
                                      << "a.b.c";
        // Once three dashes stand together, every dash in the cell becomes a blank, including the
        // lone one before z.
        QTest::newRow("three dashes blank every dash") << "x---y-z"
                                                       << "x   y z";
        QTest::newRow("lone dashes kept") << "Smith-Jones--x"
                                          << "Smith-Jones--x";
        // An empty cell is filled with a blank, unlike make_safe_text, which leaves empty text
        // empty.
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("blank") << " "
                               << " ";
        // Each plus sign or bar turns into one dot, so the cell keeps its length.
        QTest::newRow("separators in one") << "a+++b|c"
                                           << "a...b.c";
    }
    void person_cells() {
        QFETCH(QString, cell);
        QFETCH(QString, safe);
        QCOMPARE(::make_safe_person_cell(cell), safe);
    }

    // Whatever the texts hold, a definition splits back into exactly its fields, and a list of
    // such tests into exactly its tests.
    void nasty_texts_split_back() {
        // Entries 0 to 3 serve as questions, 4 to 6 as subjects, 7 as the name and 8 as the title;
        // with the 20 fixed fields that makes 27.
        const QStringList nasty = {"a;", "b;;", ";;;;", "--", "q'", "-----", "x-", "|+++|", ";-;-"};
        encuesta_parameters survey = sample_survey();
        survey.QS_num_quest = "4";
        survey.QS_num_ans = "3";
        survey.vec_questions = nasty.mid(0, 4);
        survey.vec_subjects = nasty.mid(4, 3);
        survey.QS_name = nasty.at(7);
        survey.QS_test_title = nasty.at(8);
        survey.QS_field_date = "z--";
        const QString line = survey_definition_request("ana", survey, false);
        const QStringList fields = line_fields(line);
        QCOMPARE(fields.size(), 27);
        QCOMPARE(fields.at(7), make_safe_text(nasty.at(7)));
        QCOMPARE(fields.at(13), make_safe_title(nasty.at(8)));
        // Stops before field 26: the closing field also has its final dash blanked, so "x-" comes
        // back as "x " and is compared on its own.
        for (int k = 0; k < 6; ++k)
            QCOMPARE(fields.at(20 + k), make_safe_text(nasty.at(k)));
        QCOMPARE(fields.at(26), QString("x "));

        // The server lists tests joined by "---": the last field of a test must not end in "-".
        QString body = line;
        body.chop(2);
        body = body.mid(body.indexOf("---") + 3);
        // Had the first test ended in "x-", the join would read "x----": the split would drop that
        // dash and start the second test with a stray one.
        const QStringList tests = split_test_list(body + "---" + body);
        QCOMPARE(tests.size(), 2);
        QCOMPARE(split_test_fields(tests.at(0)), fields);
        QCOMPARE(split_test_fields(tests.at(1)), fields);
    }

    void requests_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("password") << login_password_line("") << QByteArray("CAN:\n\r");
        // The bytes are written out, so a change of kClientVersion must be made here too.
        QTest::newRow("version") << login_version_line(kClientVersion) << QByteArray("VER:1.5\n\r");
        // Blanks around the user's name are sent as given, not trimmed.
        QTest::newRow("user") << login_user_line(" bob ") << QByteArray("CON: bob \n\r");
        QTest::newRow("keep alive") << keep_alive_request("bob") << QByteArray("IAMHERE:bob---\n\r");
        QTest::newRow("answer keys") << answers_request("bob", "1112") << QByteArray("ANS:bob---1112\n\r");
        QTest::newRow("people") << names_request("bob", "1112") << QByteArray("NAM:bob---1112\n\r");
        QTest::newRow("delete") << delete_test_request("bob", "1112") << QByteArray("DIN:bob---1112\n\r");
        // Uploaded keys have the layout of the received ones: rows joined by "|", cells by "+++"
        // and answers by ";".
        QTest::newRow("answer keys upload")
            << answers_upload_request(
                   "user1", "42",
                   {answer_key_row("1", "03", {"A", "B", "C"}), answer_key_row("2", "03", {"C", "A", "B"})})
            << QByteArray("ANS_MOD:user1---42---1+++03+++A;B;C|2+++03+++C;A;B\n\r");
        QTest::newRow("no answer keys")
            << answers_upload_request("user1", "42", {}) << QByteArray("ANS_MOD:user1---42---\n\r");
        // The second person gives only a name and is padded with blank cells to seven, the number
        // a full row has.
        QTest::newRow("people upload")
            << names_upload_request("user1", "42",
                                    {person_row({"Ana", "", "123", "1", "02", "x---y", "a|b+c"}),
                                     person_row({QString::fromUtf8("Jos\u00e9")})})
            << QByteArray("NAM_MOD:user1---42---Ana+++ +++123+++1+++02+++x   y+++a.b.c|"
                          "Jos\xe9+++ +++ +++ +++ +++ +++ \n\r");
        QTest::newRow("no people") << names_upload_request("user1", "42", {})
                                   << QByteArray("NAM_MOD:user1---42---\n\r");
    }
    void requests() {
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        QCOMPARE(line.toLatin1(), bytes);
    }

    void image_block_layout() {
        const QByteArray png(100, 'p');
        const QByteArray block = image_block(png);
        // 4 bytes of length, 4 of "IMG:", 100 of picture and 2 of ending make 110.
        QCOMPARE(block.size(), 110);
        // The big-endian length counts the picture and the ending, 100 + 2, but neither itself nor
        // the "IMG:" key.
        QCOMPARE(qFromBigEndian<qint32>(block.constData()), 102);
        QCOMPARE(block.mid(4, 4), QByteArray("IMG:"));
        QCOMPARE(block.mid(8, 100), png);
        QCOMPARE(block.right(2), QByteArray("\n\r"));
    }

    void image_block_without_picture() {
        // The size 10 is given because the block starts with zero bytes, at which a plain literal
        // would end. Without a picture the length is still 2, for the ending.
        QCOMPARE(image_block(QByteArray()), QByteArray("\0\0\0\x02IMG:\n\r", 10));
    }

    void test_records_start_with_the_user_path() {
        const QList<QStringList> records =
            test_records_from_list("user/my_tests/ana", "1112;;;20;;;;;;x---1113;;;5");
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0), (QStringList{"user/my_tests/ana", "1112", "20", "", "x"}));
        QCOMPARE(records.at(1), (QStringList{"user/my_tests/ana", "1113", "5"}));
        QVERIFY(test_records_from_list("p", "").isEmpty());
    }

    void split_lists_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("parts");
        // An empty payload means no tests at all, not one test with an empty text.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one") << "a;;;b" << QStringList{"a;;;b"};
        QTest::newRow("two") << "a---b" << QStringList{"a", "b"};
        // Empty parts are kept, so entry i of a list of dates can still be matched to entry i of
        // the tests.
        QTest::newRow("doubled separator") << "a------b" << QStringList{"a", "", "b"};
        QTest::newRow("trailing separator") << "a---" << QStringList{"a", ""};
    }
    void split_lists() {
        QFETCH(QString, payload);
        QFETCH(QStringList, parts);
        QCOMPARE(split_test_list(payload), parts);
        QCOMPARE(split_test_dates(payload), parts);
    }

    void split_fields_keeps_empty_ones() {
        // Empty fields at the start and end are kept too, since a field is known by its position.
        QCOMPARE(split_test_fields(";;;a;;;;;;b;;;"), (QStringList{"", "a", "", "b", ""}));
    }

    void message_keys_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("payload");
        QTest::newRow("user exams") << "USER_EXAMS:a---b" << true << kCmdUserExams << "a---b";
        QTest::newRow("dates") << "USER_EX_DATE:" << true << kCmdUserExDate << "";
        // Only the first key is taken off; the one inside the payload stays there for the caller
        // to read.
        QTest::newRow("validation carrying a path")
            << "VALIDATION:USER_PATH:x" << true << kCmdValidation << "USER_PATH:x";
        // Nothing follows the colon, yet the payload is not empty: it is filled with a fixed text.
        QTest::newRow("refusal") << "NOT_CONNECTED:" << true << kCmdNotConnected << kNotConnectedPayload;
        QTest::newRow("key without colon") << "USER_PATH" << false << ""
                                           << "";
        // A key used in requests is not accepted as a reply, even with its colon.
        QTest::newRow("request key") << "ANS:bob---1" << false << ""
                                     << "";
    }
    void message_keys() {
        QFETCH(QString, line);
        QFETCH(bool, known);
        QFETCH(QString, command);
        QFETCH(QString, payload);
        const std::optional<ServerMessage> message = ::split_server_message(line);
        QCOMPARE(message.has_value(), known);
        // An unknown line gives an empty optional, which must not be dereferenced.
        if (known) {
            QCOMPARE(message->command, command);
            QCOMPARE(message->payload, payload);
        }
    }
};

SCORVO_TEST_CLASS(TestServerProtocol)
#include "test_server_protocol.moc"
