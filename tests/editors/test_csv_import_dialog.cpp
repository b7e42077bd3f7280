#include "editors/ui/csv_import_dialog.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "ui_set_separator_permutations_DLG.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using scorvo_test::ScriptedPrompter;

// The shared window with a rule of its own: a line is taken when its first field is not empty, and
// the notice counts first fields longer than two characters.
class SampleImport : public csv_import_dialog, public Ui::set_separator_permutations_DLG {
public:
    SampleImport(const QStringList& lines, const QString& delimiter, const CsvImportTarget& target,
                 const QStringList& headers) {
        // setupUi creates the widgets whose pointers set_up receives, so it has to come first.
        // Calling set_up in this constructor's body, and not in the base class's, lets the first
        // split reach the overrides below.
        setupUi(this);
        set_up({radioButton_puntocoma, radioButton_tab, radioButton_other, lineEdit_other_delimiter, textEdit,
                table_data, pushButton_accept, pushButton_cancel},
               lines, delimiter, target, headers);
    }

protected:
    // first() needs a list with at least one field, so a line split into nothing must not get
    // here.
    bool keep_line(const QStringList& fields) const override { return !fields.first().isEmpty(); }
    QString import_notice(const QList<QStringList>& rows) const override {
        int long_keys = 0;
        for (const QStringList& row : rows)
            long_keys += row.first().size() > 2 ? 1 : 0;
        return long_keys ? QStringLiteral("%1 long keys").arg(long_keys) : QString();
    }
};

// An editor's side of the import: a sortable table with rows, two buttons and the preview flag.
struct Editor {
    // Declared ahead of the widgets because their initialisers take its address. As their parent
    // it also deletes them.
    QWidget window;
    QTableWidget* table = new QTableWidget(0, 3, &window);
    QPushButton* remove = new QPushButton(&window);
    QPushButton* export_button = new QPushButton(&window);
    bool preview_on = true;
    // Holds the value of preview_on at each cell change, which shows whether the flag was down
    // during a write and not only afterwards.
    QList<bool> flag_while_written;

    Editor() {
        table->setSortingEnabled(true);
        table->sortByColumn(0, Qt::AscendingOrder);
        table->setEnabled(false);
        remove->setEnabled(false);
        export_button->setEnabled(false);
        // The lambda keeps this, so an Editor must stay where it was built and not be copied or
        // moved.
        QObject::connect(table, &QTableWidget::cellChanged,
                         [this](int, int) { flag_while_written << preview_on; });
    }
    // The target holds pointers into this Editor, including one to preview_on, so the Editor has
    // to outlive the import window.
    CsvImportTarget target() { return {table, {remove, export_button}, &preview_on}; }
    void add_row(const QStringList& cells) {
        // With sorting on, setting the cell of the sorted column could move the row at once, and
        // the remaining cells would then be written into a different row. Turning it back on sorts
        // the finished row into place.
        table->setSortingEnabled(false);
        const int row = table->rowCount();
        table->insertRow(row);
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(row, c, new QTableWidgetItem(cells[c]));
        table->setSortingEnabled(true);
    }
    QList<QStringList> rows() const {
        QList<QStringList> result;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            // "<null>" sets a cell without an item apart from one with empty text, so a row that
            // was only partly filled shows up in a comparison.
            for (int c = 0; c < table->columnCount(); ++c)
                cells << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<null>"));
            result << cells;
        }
        return result;
    }
};

const QStringList kHeaders{"Key", "Value", "Extra"};

QList<QStringList> preview_rows(const SampleImport& window) {
    QList<QStringList> rows;
    for (int r = 0; r < window.table_data->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < window.table_data->columnCount(); ++c)
            cells << (window.table_data->item(r, c) ? window.table_data->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

} // namespace

class TestCsvImportDialog : public QObject {
    Q_OBJECT
private slots:
    void a_guessed_delimiter_splits_at_once() {
        Editor editor;
        // ";2" has an empty first field and is dropped by keep_line. The other lines have four,
        // two and one fields against three headers, which covers rows that are too long and too
        // short.
        SampleImport window({"b;1;x;y", ";2", "a;3", "z"}, ";", editor.target(), kHeaders);
        QVERIFY(window.radioButton_puntocoma->isChecked());
        QVERIFY(!window.lineEdit_other_delimiter->isEnabled());
        QCOMPARE(window.table_data->columnCount(), 3);
        QCOMPARE(window.table_data->horizontalHeaderItem(2)->text(), QString("Extra"));
        QCOMPARE(window.textEdit->toPlainText(), QString("b;1;x;y\n;2\na;3\nz"));
        QCOMPARE(preview_rows(window), (QList<QStringList>{{"b", "1", "x"}, {"a", "3", ""}, {"z", "", ""}}));
        // kept_rows holds the fields as they were split: the fourth field "y" is still there
        // although the preview has no column for it, and short rows are not padded.
        QCOMPARE(window.kept_rows, (QList<QStringList>{{"b", "1", "x", "y"}, {"a", "3"}, {"z"}}));
    }

    void no_guess_chooses_nothing() {
        Editor editor;
        // Both lines contain commas, but with no guess passed in the window neither picks a
        // delimiter nor splits.
        SampleImport window({"a,1", "b,2"}, "", editor.target(), kHeaders);
        QVERIFY(!window.radioButton_puntocoma->isChecked());
        QVERIFY(!window.radioButton_tab->isChecked());
        QVERIFY(!window.radioButton_other->isChecked());
        QCOMPARE(window.table_data->rowCount(), 0);
        QVERIFY(window.kept_rows.isEmpty());
    }

    void choosing_the_delimiter_splits_again() {
        Editor editor;
        SampleImport window({"a\t1", "b,2;3", "c,4"}, ";", editor.target(), kHeaders);
        // Split by ";" all three lines have a first field that is not empty, even "a\t1", which
        // has no ";" at all, so each is kept.
        QCOMPARE(window.kept_rows.size(), 3);
        QTest::mouseClick(window.radioButton_tab, Qt::LeftButton);
        QCOMPARE(window.delimiter, QString("\t"));
        QCOMPARE(window.kept_rows.first(), (QStringList{"a", "1"}));

        // "other " empties the preview and what Accept would append, until a delimiter is typed.
        QTest::mouseClick(window.radioButton_other, Qt::LeftButton);
        QVERIFY(window.lineEdit_other_delimiter->isEnabled());
        QCOMPARE(window.table_data->rowCount(), 0);
        QVERIFY(window.kept_rows.isEmpty());
        QTest::keyClicks(window.lineEdit_other_delimiter, ",");
        // The comma now decides: "a\t1" stays in one piece, and "b,2;3" gives "b" and "2;3"
        // because ";" no longer splits.
        QCOMPARE(window.kept_rows, (QList<QStringList>{{"a\t1"}, {"b", "2;3"}, {"c", "4"}}));
        QCOMPARE(window.table_data->rowCount(), 3);

        // An emptied typed delimiter takes no line at all.
        QTest::keyClick(window.lineEdit_other_delimiter, Qt::Key_Backspace);
        QVERIFY(window.kept_rows.isEmpty());
        QCOMPARE(window.table_data->rowCount(), 0);

        // Back to ";": the line edit is disabled but keeps its text.
        QTest::keyClicks(window.lineEdit_other_delimiter, "x");
        QTest::mouseClick(window.radioButton_puntocoma, Qt::LeftButton);
        QVERIFY(!window.lineEdit_other_delimiter->isEnabled());
        QCOMPARE(window.lineEdit_other_delimiter->text(), QString("x"));
        QCOMPARE(window.kept_rows.size(), 3);
    }

    void accept_appends_whole_rows_after_the_editors() {
        ScriptedPrompter prompter;
        Editor editor;
        editor.add_row({"m", "9", "old"});
        // add_row's own writes were logged with the flag still up, so the log is emptied to leave
        // just those made by Accept.
        editor.flag_while_written.clear();
        // Made on the heap because WA_DeleteOnClose deletes the window when it closes; alive turns
        // null at that point.
        auto* window = new SampleImport({"zzz;1;p;extra", "a;2", "b"}, ";", editor.target(), kHeaders);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SampleImport> alive(window);
        window->show();
        QTest::mouseClick(window->pushButton_accept, Qt::LeftButton);

        // The appended rows hold their own fields ("" past the last one), though the table sorts
        // by its first column once they are in.
        QCOMPARE(editor.rows(), (QList<QStringList>{
                                    {"a", "2", " "}, {"b", " ", " "}, {"m", "9", "old"}, {"zzz", "1", "p"}}));
        QVERIFY(editor.table->isSortingEnabled());
        // Three rows of three cells make nine writes, all with the preview flag down. One made
        // before the flag was lowered or after it was raised would put a true in the list.
        QCOMPARE(editor.flag_while_written, QList<bool>(9, false));
        QVERIFY(editor.preview_on);
        QVERIFY(editor.table->isEnabled());
        QVERIFY(editor.remove->isEnabled());
        QVERIFY(editor.export_button->isEnabled());
        QCOMPARE(prompter.messages.size(), 1);
        // Of "zzz", "a" and "b" only the first is longer than two characters, hence a count of 1.
        QCOMPARE(prompter.last_text(), QString("1 long keys"));
        QCOMPARE(prompter.messages.first().title, QString("ScorVO"));
        // Deletion on close is left to the event loop, so the check waits for it instead of
        // looking just once.
        QTRY_VERIFY(alive.isNull());
    }

    void accept_with_nothing_kept_enables_nothing() {
        ScriptedPrompter prompter;
        Editor editor;
        // Both first fields are empty, so no line is kept and Accept has nothing to append; the
        // table and buttons stay disabled, yet the window still closes.
        SampleImport window({";1", ";2"}, ";", editor.target(), kHeaders);
        window.show();
        QTest::mouseClick(window.pushButton_accept, Qt::LeftButton);
        QCOMPARE(editor.table->rowCount(), 0);
        QVERIFY(!editor.table->isEnabled());
        QVERIFY(!editor.remove->isEnabled());
        QVERIFY(editor.preview_on);
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!window.isVisible());
    }

    void cancel_leaves_the_editor_alone() {
        ScriptedPrompter prompter;
        Editor editor;
        editor.add_row({"m", "9", "old"});
        SampleImport window({"a;1", "b;2"}, ";", editor.target(), kHeaders);
        window.show();
        QTest::mouseClick(window.pushButton_cancel, Qt::LeftButton);
        QCOMPARE(editor.rows(), (QList<QStringList>{{"m", "9", "old"}}));
        // add_row does not touch the buttons, so an enabled one here would have to come from the
        // cancelled window.
        QVERIFY(!editor.remove->isEnabled());
        QVERIFY(editor.preview_on);
        QVERIFY(!window.isVisible());
        QVERIFY(prompter.messages.isEmpty());
    }
};

SCORVO_TEST_CLASS(TestCsvImportDialog)
#include "test_csv_import_dialog.moc"
