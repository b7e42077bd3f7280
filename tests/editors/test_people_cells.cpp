// The form of every cell of the people table, and the print record read from a row.

#include "editors/people_cells.h"
#include "editors/person_sheet_drawing.h"
#include "editors/student_sheet.h"
#include "test_registry.h"

#include <QTest>

// Two conventions run through these slots: a cell that is empty or refused holds a single space,
// and a missing number is -1000. Code that tests for an empty string or for zero would miss both.
class TestPeopleCells : public QObject {
    Q_OBJECT
private slots:
    void cell_check_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("use_code");
        QTest::addColumn<int>("use_group");
        QTest::addColumn<QString>("kept");

        // Three digits get five zeros in front to reach eight.
        QTest::newRow("short ID padded on the left") << int(kPeopleId) << "123" << 1 << 1 << "00000123";
        QTest::newRow("long ID cut after eight") << int(kPeopleId) << "123456789" << 1 << 1 << "12345678";
        // The cut to eight characters comes before the digit check, so the trailing x is gone by
        // the time the digits are checked.
        QTest::newRow("letter after eight digits") << int(kPeopleId) << "12345678x" << 1 << 1 << "12345678";
        QTest::newRow("ID 12a") << int(kPeopleId) << "12a" << 1 << 1 << " ";
        // Blanks are not stripped from a typed ID, so this one is refused as a whole.
        QTest::newRow("ID with a blank") << int(kPeopleId) << "1234 678" << 1 << 1 << " ";
        QTest::newRow("emptied ID") << int(kPeopleId) << "" << 1 << 1 << " ";
        QTest::newRow("code 7") << int(kPeopleCode) << "7" << 1 << 1 << "7";
        // A code cell takes a single digit; a leading zero already makes it too long.
        QTest::newRow("code 07") << int(kPeopleCode) << "07" << 1 << 1 << " ";
        QTest::newRow("code letter") << int(kPeopleCode) << "a" << 1 << 1 << " ";
        QTest::newRow("code blank") << int(kPeopleCode) << " " << 1 << 1 << " ";
        // A valid digit is dropped too when the test has no code block.
        QTest::newRow("code unused") << int(kPeopleCode) << "7" << 0 << 1 << " ";
        QTest::newRow("group 5") << int(kPeopleGroup) << "5" << 1 << 1 << "05";
        // Groups are read as numbers and written back with two digits, so 007 becomes 7 and then
        // 07. The largest value that fits is 99.
        QTest::newRow("group 007") << int(kPeopleGroup) << "007" << 1 << 1 << "07";
        QTest::newRow("group 42") << int(kPeopleGroup) << "42" << 1 << 1 << "42";
        QTest::newRow("group 100") << int(kPeopleGroup) << "100" << 1 << 1 << " ";
        QTest::newRow("group -4") << int(kPeopleGroup) << "-4" << 1 << 1 << " ";
        QTest::newRow("group text") << int(kPeopleGroup) << "A1" << 1 << 1 << " ";
        QTest::newRow("group unused") << int(kPeopleGroup) << "42" << 1 << 0 << " ";
        QTest::newRow("emptied name") << int(kPeopleName) << "" << 1 << 1 << " ";
        // Free text keeps its outer blanks; only the fully empty text is replaced.
        QTest::newRow("name as typed") << int(kPeopleName) << " Ana  " << 1 << 1 << " Ana  ";
        QTest::newRow("emptied mail") << int(kPeopleMail) << "" << 0 << 0 << " ";
    }
    void cell_check() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, use_code);
        QFETCH(int, use_group);
        QFETCH(QString, kept);
        QCOMPARE(normalised_person_cell(column, typed, use_code, use_group), kept);
    }

    void server_people_fill_the_table_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("code_cell");
        QTest::addColumn<QString>("group_cell");

        QTest::newRow("missing") << -1000 << -1000 << 1 << " "
                                 << " ";
        QTest::newRow("unused blocks") << 3 << 7 << 0 << " "
                                       << " ";
        // A code from the server is not held to the one digit that a typed cell allows, and group
        // 0 is a real group, not a missing one.
        QTest::newRow("code 12, group 0") << 12 << 0 << 1 << "12"
                                          << "00";
        QTest::newRow("group 9") << 1 << 9 << 1 << "1"
                                 << "09";
        QTest::newRow("group 10") << 1 << 10 << 1 << "1"
                                  << "10";
        QTest::newRow("group 45") << 1 << 45 << 1 << "1"
                                  << "45";
        // Negative groups other than -1000 are blanked as well.
        QTest::newRow("group -4") << 1 << -4 << 1 << "1"
                                  << " ";
    }
    void server_people_fill_the_table() {
        QFETCH(int, code);
        QFETCH(int, group);
        QFETCH(int, use);
        QFETCH(QString, code_cell);
        QFETCH(QString, group_cell);
        evaluated_person person{"Ana", "Ruiz", "1234", code, group, "May", "a@b.c"};
        // One flag drives both blocks, so code and group are switched together here.
        const QStringList cells = person_table_cells(person, use, use);
        // The ID passes through as received: 1234 is not padded to eight digits at this stage.
        QCOMPARE(cells, (QStringList{"Ana", "Ruiz", "1234", code_cell, group_cell, "May", "a@b.c"}));
    }

    void print_record_of_a_row() {
        const student_sheet_data record =
            student_sheet_from_cells({QString::fromUtf8("Jos\u00e9"), "", "1234", "7", "123", "May", " "});
        // The record holds the UTF-8 bytes of the name as one character each: é becomes the two
        // characters C3 and A9, giving a string of five. Comparing with fromUtf8 text would fail.
        QCOMPARE(record.QS_student_name, QString::fromLatin1("Jos\xc3\xa9"));
        QCOMPARE(record.QS_student_surname, QString(" "));
        QCOMPARE(record.student_code, 7);
        // The group is split by ten without a limit on the first part: 123 gives 12 and 3.
        QCOMPARE(record.group_tens, 12);
        QCOMPARE(record.group_units, 3);

        const student_sheet_data empty = student_sheet_from_cells({"", "", "", "", "", "", ""});
        QCOMPARE(empty.QS_student_id, QString(" "));
        QCOMPARE(empty.student_code, -1000);
        // Both halves carry the missing mark itself; dividing -1000 like a real group would give
        // -100 and 0.
        QCOMPARE(empty.group_tens, -1000);
        QCOMPARE(empty.group_units, -1000);
        QCOMPARE(student_sheet_from_cells({"", "", "", " ", "07", "", ""}).group_units, 7);
    }

    void printed_id_is_the_table_id_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("printed");
        QTest::newRow("eight digits") << "12345678"
                                      << "12345678";
        QTest::newRow("short") << "1234"
                               << "00001234";
        QTest::newRow("long") << "123456789"
                              << "12345678";
        QTest::newRow("letter") << "12A45678"
                                << " ";
        QTest::newRow("blank") << " "
                               << " ";
    }
    void printed_id_is_the_table_id() {
        QFETCH(QString, id);
        QFETCH(QString, printed);
        // Printing follows the same padding, cutting and refusal as the table cell, so paper and
        // table agree.
        QCOMPARE(printed_person_id(id), printed);
        const std::array<int, kPersonIdDigits> marks = id_mark_digits(id);
        // For 1234 the marks are 0, 0, 0, 0, 1, 2, 3, 4. A refused ID prints as one space, whose
        // length is not eight, so zeros are expected in all positions.
        for (int k = 0; k < kPersonIdDigits; ++k)
            QCOMPARE(marks[k], printed.size() == kPersonIdDigits ? printed.at(k).digitValue() : 0);
    }
};

SCORVO_TEST_CLASS(TestPeopleCells)
#include "test_people_cells.moc"
