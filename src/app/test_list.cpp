/*
 * Turns the records of a server list into the rows shown for tests, and picks the row to make
 * current from the codes of those rows and two pending flags.
 */
#include "app/test_list.h"

QString record_field(const QStringList& record, int k) {
    return k >= 0 && k < record.size() ? record.at(k) : QString();
}

int record_test_code(const QStringList& record) {
    return record_field(record, 1).toInt(nullptr, 10);
}

bool is_test_code(const QString& code) {
    if (code.isEmpty())
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QList<ListedTest> listed_tests(const QList<QStringList>& records) {
    QList<ListedTest> listed;
    // The index kept is the one before filtering: if record 1 of three is refused, the two rows
    // left carry 0 and 2, so dates looked up by it still match.
    for (int i = 0; i < records.size(); ++i)
        if (records.at(i).size() >= kMinListedRecordSize && is_test_code(record_field(records.at(i), 1)))
            listed << ListedTest{i, records.at(i)};
    return listed;
}

ListSelection choose_test_after_list(const QStringList& row_codes, const QString& current_code,
                                     bool reselect_pending, bool select_last_pending) {
    ListSelection selection;
    selection.reselect_pending = reselect_pending;
    selection.select_last_pending = select_last_pending;
    // Re-selection goes first and leaves a pending "New" untouched, for a later list.
    if (reselect_pending) {
        selection.row = row_codes.indexOf(current_code);
        if (selection.row >= 0)
            selection.reselect_pending = false;
        return selection;
    }
    if (select_last_pending) {
        selection.row = int(row_codes.size()) - 1;
        selection.select_last_pending = false;
        return selection;
    }
    selection.row = row_codes.isEmpty() ? -1 : 0;
    return selection;
}
