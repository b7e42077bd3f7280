#pragma once
// The user's tests as the main window lists them: which records of a "USER_EXAMS:" list get a row,
// and which row is made current once a list has arrived.

#include <QList>
#include <QString>
#include <QStringList>

// Element k of a test record, empty beyond its end.
QString record_field(const QStringList& record, int k);
// Element 1 (the test code) as a decimal integer; 0 when it is not a number.
int record_test_code(const QStringList& record);

// A test of the server's list that the tree shows.
struct ListedTest {
    // Its place in the server's list, which its date in "USER_EX_DATE:" shares.
    int list_index = 0;
    // Element 0 the user's folder, then the test's fields.
    QStringList record;
};

// The fewest elements of a record that names a test (code in element 1, name in element 8).
constexpr int kMinListedRecordSize = 9;
// Whether the text is a test code: one or more of the digits 0 to 9, nothing else.
bool is_test_code(const QString& code);
// The records that get a row, in the server's order: all but those too short to name a test and
// those whose code is not a test code. A code names the test's folders, so a code such as "../../x"
// from a faulty or hostile server must never become current.
QList<ListedTest> listed_tests(const QList<QStringList>& records);

// The test made current after a list, and the flags left for the next list.
struct ListSelection {
    int row = -1; // index into the rows, -1 for none
    bool reselect_pending = false;
    bool select_last_pending = false;
};
// row_codes: the code text of each test row, in the order of the rows (the server's order). A pending
// re-selection takes the first row of current_code and waits for a later list when there is none; else
// a pending "New" takes the last row; else the first row is taken.
ListSelection choose_test_after_list(const QStringList& row_codes, const QString& current_code,
                                     bool reselect_pending, bool select_last_pending);
