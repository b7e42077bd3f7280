/*
 * Checks how a stored test record, a flat list of text fields, is split and turned into exam or
 * survey parameters. Two builders make valid records, and the tests cut, extend or overwrite them
 * before passing them to parse_test_record. Field 9 chooses between exam and survey, and older,
 * shorter layouts must still be read, with defaults for the captions they lack. A refused record
 * has ok false and a non-empty error. Since fields are known only by position, moving one in a
 * builder shifts the indices used by the tests.
 */
#include "model/test_record_parser.h"
#include "test_registry.h"

#include <QTest>

namespace {

// An exam record as the main window holds it: the user's folder, then fields 1 to 19.
QStringList exam_record(int fields = 20) {
    // Positions matter here: 1 is the code, 2 the questions, 3 the answers, 7 the double file
    // flag, 9 the type, 15 the logo, 16 to 18 the captions and 19 the big letters flag.
    QStringList record{"/home/u/",  "1234",     "40",     "5",        "1",     "1",     "1",
                       "0",         "Physics",  "1",      "DNI",      "CoDe",  "GRouP", "Final exam",
                       "Read well", "logo.png", "Nombre", "Apellido", "Fecha", "1"};
    // The argument is a count, not a last index: 16 keeps fields 0 to 15 and so ends with the
    // logo.
    return record.mid(0, fields);
}

// A survey record with q questions and s subjects; fixed is 17, 20 or 21.
QStringList survey_record(int q, int s, int fixed = 21, const QString& boxes = "5") {
    // Same positions as the exam up to field 9, where "2" marks a survey; field 3 now counts
    // subjects and field 10 holds the answer boxes.
    QStringList record{"/home/u/",
                       "1300",
                       QString::number(q),
                       QString::number(s),
                       "0",
                       "0",
                       "0",
                       "0",
                       "Opinion",
                       "2",
                       boxes,
                       "ID",
                       "CoDe",
                       "GRouP",
                       "Course survey",
                       " ",
                       " ",
                       "Name here",
                       "Surname here",
                       "Day",
                       "1"};
    // The cut must come before the texts are added, so that the first question lands at index
    // fixed. With fixed 17, 3 questions and 4 subjects, the questions take 17 to 19 and the
    // subjects 20 to 23, 24 fields in all.
    record = record.mid(0, fixed);
    for (int k = 1; k <= q; ++k)
        record << QStringLiteral("Question %1").arg(k);
    for (int k = 1; k <= s; ++k)
        record << QStringLiteral("Subject %1").arg(k);
    return record;
}

} // namespace

class TestRecordParser : public QObject {
    Q_OBJECT
private slots:
    void split_keeps_empty_fields() {
        // The separator is three semicolons. Six in a row enclose an empty field, and a separator
        // at either end leaves an empty field there, which keeps later positions right.
        QCOMPARE(split_test_record(";;;a;;;;;;b;;;"), (QStringList{"", "a", "", "b", ""}));
        QCOMPARE(split_test_record("one"), QStringList{"one"});
        // Matching runs from the left: the first three of four semicolons separate, and the fourth
        // stays as the start of the next field.
        QCOMPARE(split_test_record("a;;;;b"), (QStringList{"a", ";b"}));
    }

    void full_exam_fills_every_member() {
        const ParsedTestRecord parsed = parse_test_record(exam_record());
        QVERIFY2(parsed.ok, qPrintable(parsed.error));
        QVERIFY(!parsed.is_survey());
        QCOMPARE(parsed.test_type, 1);
        const exam_parameters& e = parsed.exam;
        QCOMPARE(e.QS_code_in, "1234");
        QCOMPARE(e.QS_num_quest, "40");
        QCOMPARE(e.QS_num_answers, "5");
        QCOMPARE(e.QS_correct_file, "0");
        QCOMPARE(e.QS_name, "Physics");
        QCOMPARE(e.QS_id_title, "DNI");
        QCOMPARE(e.QS_test_enunciado, "Read well");
        QCOMPARE(e.QS_logo, "logo.png");
        QCOMPARE(e.QS_field_name, "Nombre");
        QCOMPARE(e.QS_field_surname, "Apellido");
        QCOMPARE(e.QS_field_date, "Fecha");
        QCOMPARE(e.QS_big_letters, "1");
    }

    void short_exam_gets_defaults_data() {
        QTest::addColumn<int>("fields");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("big_letters");
        // Sixteen fields is the shortest exam accepted here; the captions and the flag all come
        // from defaults.
        QTest::newRow("ends after field 15") << 16 << QStringList{"NamE", "SurnamE", "DatE"} << "0";
        // Each caption gets its default on its own: field 16 is present and kept, while 17 and 18
        // are filled in.
        QTest::newRow("ends after field 16") << 17 << QStringList{"Nombre", "SurnamE", "DatE"} << "0";
        QTest::newRow("ends after field 18") << 19 << QStringList{"Nombre", "Apellido", "Fecha"} << "0";
        QTest::newRow("complete") << 20 << QStringList{"Nombre", "Apellido", "Fecha"} << "1";
    }
    void short_exam_gets_defaults() {
        QFETCH(int, fields);
        QFETCH(QStringList, captions);
        QFETCH(QString, big_letters);
        const ParsedTestRecord parsed = parse_test_record(exam_record(fields));
        QVERIFY2(parsed.ok, qPrintable(parsed.error));
        QCOMPARE(
            (QStringList{parsed.exam.QS_field_name, parsed.exam.QS_field_surname, parsed.exam.QS_field_date}),
            captions);
        QCOMPARE(parsed.exam.QS_big_letters, big_letters);
        QCOMPARE(parsed.exam.QS_logo, "logo.png");
    }

    void exam_counts_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("double_file");
        QTest::addColumn<bool>("ok");
        // Each limit is tried on both sides: 1 to 128 questions, 2 to 12 answers, codes 0 to 8190.
        QTest::newRow("1 question") << 2 << "1"
                                    << "0" << true;
        QTest::newRow("128 questions") << 2 << "128"
                                       << "0" << true;
        QTest::newRow("0 questions") << 2 << "0"
                                     << "0" << false;
        QTest::newRow("129 questions") << 2 << "129"
                                       << "0" << false;
        // With field 7 set to "1" the question limit halves, so 64 passes and 65 fails although
        // both are far below 128.
        QTest::newRow("64 questions double") << 2 << "64"
                                             << "1" << true;
        QTest::newRow("65 questions double") << 2 << "65"
                                             << "1" << false;
        QTest::newRow("questions not a number") << 2 << "ten"
                                                << "0" << false;
        QTest::newRow("questions empty") << 2 << ""
                                         << "0" << false;
        QTest::newRow("2 answers") << 3 << "2"
                                   << "0" << true;
        QTest::newRow("12 answers") << 3 << "12"
                                    << "0" << true;
        QTest::newRow("1 answer") << 3 << "1"
                                  << "0" << false;
        QTest::newRow("13 answers") << 3 << "13"
                                    << "0" << false;
        QTest::newRow("code 0") << 1 << "0"
                                << "0" << true;
        QTest::newRow("code 8190") << 1 << "8190"
                                   << "0" << true;
        QTest::newRow("code 8191") << 1 << "8191"
                                   << "0" << false;
        QTest::newRow("code negative") << 1 << "-1"
                                       << "0" << false;
        QTest::newRow("code text") << 1 << "12a"
                                   << "0" << false;
    }
    void exam_counts() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, double_file);
        QFETCH(bool, ok);
        QStringList record = exam_record();
        record[field] = value;
        record[7] = double_file;
        const ParsedTestRecord parsed = parse_test_record(record);
        QCOMPARE(parsed.ok, ok);
        // Error text and ok must agree both ways: an accepted record carries no message, a refused
        // one must have one.
        QCOMPARE(parsed.error.isEmpty(), ok);
    }

    void incomplete_records_are_refused_data() {
        QTest::addColumn<QStringList>("record");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("one field") << QStringList{""};
        // One field short of the smallest exam, so the logo at index 15 is absent.
        QTest::newRow("exam of 15 fields") << exam_record(15);
        // The smallest survey has 17 fixed fields; this cut drops the last of them along with both
        // texts.
        QTest::newRow("survey of 16 fields") << survey_record(1, 1).mid(0, 16);
    }
    void incomplete_records_are_refused() {
        QFETCH(QStringList, record);
        const ParsedTestRecord parsed = parse_test_record(record);
        QVERIFY(!parsed.ok);
        QVERIFY(!parsed.error.isEmpty());
    }

    void other_type_reads_as_exam() {
        QStringList record = exam_record();
        // A type that is not a number gives test_type 0 and is still read as an exam, not refused.
        record[9] = "x";
        const ParsedTestRecord parsed = parse_test_record(record);
        QVERIFY(parsed.ok);
        QCOMPARE(parsed.test_type, 0);
        QVERIFY(!parsed.is_survey());
        QCOMPARE(parsed.exam.QS_name, "Physics");
    }

    void survey_start_field_data() {
        QTest::addColumn<int>("fixed");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("big_letters");
        QTest::newRow("no captions") << 17 << QStringList{"NamE", "SurnamE", "DatE"} << "0";
        QTest::newRow("captions, no flag") << 20 << QStringList{"Name here", "Surname here", "Day"} << "0";
        QTest::newRow("complete") << 21 << QStringList{"Name here", "Surname here", "Day"} << "1";
    }
    void survey_start_field() {
        QFETCH(int, fixed);
        QFETCH(QStringList, captions);
        QFETCH(QString, big_letters);
        // The start of the texts follows from the record's length: fields minus questions minus
        // subjects. Here 24 - 3 - 4 gives 17, 27 gives 20 and 28 gives 21.
        const QStringList record = survey_record(3, 4, fixed);
        const ParsedTestRecord parsed = parse_test_record(record);
        QVERIFY2(parsed.ok, qPrintable(parsed.error));
        QVERIFY(parsed.is_survey());
        QCOMPARE(parsed.first_question_field, fixed);
        const encuesta_parameters& s = parsed.survey;
        QCOMPARE((QStringList{s.QS_field_name, s.QS_field_surname, s.QS_field_date}), captions);
        QCOMPARE(s.QS_big_letters, big_letters);
        // A logo of one blank is kept as it is, neither trimmed nor replaced.
        QCOMPARE(s.QS_logo, " ");
        QCOMPARE(s.QS_num_casillas_answers, "5");
        // Questions come first and subjects directly after, so the subjects begin at fixed + 3.
        QCOMPARE(s.vec_questions, record.mid(fixed, 3));
        QCOMPARE(s.vec_subjects, record.mid(fixed + 3, 4));
        QCOMPARE(s.vec_questions.first(), "Question 1");
        QCOMPARE(s.vec_subjects.last(), "Subject 4");
        // The texts member holds the same questions and subjects again as byte arrays, and its
        // sizes must match the string lists.
        QCOMPARE(parsed.texts.questions.size(), 3);
        QCOMPARE(parsed.texts.subjects.size(), 4);
        QCOMPARE(parsed.texts.subjects.at(2), QByteArray("Subject 3"));
    }

    void survey_start_does_not_depend_on_last_selection() {
        // The same short record read after a complete one still begins its texts at field 17.
        QVERIFY(parse_test_record(survey_record(2, 2, 21)).ok);
        const ParsedTestRecord parsed = parse_test_record(survey_record(2, 2, 17));
        QCOMPARE(parsed.first_question_field, 17);
        QCOMPARE(parsed.survey.vec_questions.first(), "Question 1");
    }

    void survey_texts_are_utf8_bytes() {
        QStringList record = survey_record(1, 1, 21);
        // Two of the nine characters take two bytes each in UTF-8, so the byte form has 11 bytes;
        // code that measures these texts must not mix the two lengths.
        record[21] = QStringLiteral("\u00BFQu\u00E9 tal?");
        const ParsedTestRecord parsed = parse_test_record(record);
        QVERIFY(parsed.ok);
        QCOMPARE(parsed.survey.vec_questions.first(), record[21]);
        QCOMPARE(parsed.texts.questions.first(), QByteArray("\xC2\xBFQu\xC3\xA9 tal?"));
    }

    void survey_field_count_must_match_data() {
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("extra");
        // With 7 texts expected, one missing leaves 23 fields and a start of 16, which matches no
        // known layout.
        QTest::newRow("short record, one text missing") << 17 << -1;
        QTest::newRow("short record, one text too many") << 17 << 1;
        // Two extra texts give a start of 19, still refused. Three would give 20, the same length
        // as a valid record with captions, so the count alone could not tell them apart.
        QTest::newRow("short record, two too many") << 17 << 2;
        QTest::newRow("complete record, one text too many") << 21 << 1;
    }
    void survey_field_count_must_match() {
        QFETCH(int, fixed);
        QFETCH(int, extra);
        QStringList record = survey_record(3, 4, fixed);
        if (extra < 0)
            record.removeLast();
        for (int k = 0; k < extra; ++k)
            record << "extra";
        const ParsedTestRecord parsed = parse_test_record(record);
        QVERIFY(!parsed.ok);
        // The message has to name the number of questions the record declared.
        QVERIFY(parsed.error.contains("3 questions"));
    }

    void survey_limits_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("ok");
        // The first rows hold the boxes at 5 and pair questions with subjects: the more questions,
        // the fewer subjects fit. Six questions allow 12 subjects, seven allow 8, eight allow 4.
        QTest::newRow("10 q, 4 s") << 10 << 4 << 5 << true;
        QTest::newRow("11 q") << 11 << 1 << 5 << false;
        QTest::newRow("0 q") << 0 << 1 << 5 << false;
        QTest::newRow("0 s") << 1 << 0 << 5 << false;
        QTest::newRow("6 q, 12 s") << 6 << 12 << 5 << true;
        QTest::newRow("6 q, 13 s") << 6 << 13 << 5 << false;
        QTest::newRow("7 q, 8 s") << 7 << 8 << 5 << true;
        QTest::newRow("7 q, 9 s") << 7 << 9 << 5 << false;
        QTest::newRow("8 q, 4 s") << 8 << 4 << 5 << true;
        QTest::newRow("8 q, 5 s") << 8 << 5 << 5 << false;
        // These rows keep 2 questions and pair subjects with boxes. One subject allows 12 boxes,
        // two allow 11, three allow 7 and four allow 5.
        QTest::newRow("1 s, 12 boxes") << 2 << 1 << 12 << true;
        QTest::newRow("1 s, 13 boxes") << 2 << 1 << 13 << false;
        QTest::newRow("2 s, 11 boxes") << 2 << 2 << 11 << true;
        QTest::newRow("2 s, 12 boxes") << 2 << 2 << 12 << false;
        QTest::newRow("3 s, 7 boxes") << 2 << 3 << 7 << true;
        QTest::newRow("3 s, 8 boxes") << 2 << 3 << 8 << false;
        QTest::newRow("4 s, 5 boxes") << 2 << 4 << 5 << true;
        QTest::newRow("4 s, 6 boxes") << 2 << 4 << 6 << false;
        // Twelve subjects pass with 5 boxes in an earlier row, but not with 6.
        QTest::newRow("12 s, 6 boxes") << 2 << 12 << 6 << false;
        // One box is too few, however much room is left.
        QTest::newRow("1 box") << 2 << 2 << 1 << false;
    }
    void survey_limits() {
        QFETCH(int, questions);
        QFETCH(int, subjects);
        QFETCH(int, boxes);
        QFETCH(bool, ok);
        const ParsedTestRecord parsed =
            parse_test_record(survey_record(questions, subjects, 21, QString::number(boxes)));
        QCOMPARE(parsed.ok, ok);
        QCOMPARE(parsed.error.isEmpty(), ok);
    }

    void survey_code_is_checked() {
        QStringList record = survey_record(2, 2);
        // Surveys obey the same code limit as exams; 9000 is above 8190.
        record[1] = "9000";
        QVERIFY(!parse_test_record(record).ok);
    }

    void layout_limits_agree_with_each_other() {
        for (int q = 1; q <= kMaxSurveyQuestions; ++q) {
            for (int s = 1; s <= kMaxSurveySubjects; ++s)
                QCOMPARE(s <= max_survey_subjects(q), q <= max_survey_questions(s));
        }
    }
};

SCORVO_TEST_CLASS(TestRecordParser)
#include "test_record_parser.moc"
