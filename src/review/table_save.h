#pragma once
// What the results window has saved of its table and what it has not: the result file as the window
// last read or wrote it, the answer changes made since, and the corrected pictures ringed for them.
// Each thing that happens to the table (a change, a save, a refused save, reading the file again,
// saving the table under another name) changes this one value in one step and says what the edit
// history is to tell, so that the table, the pictures and the history follow from it and cannot
// disagree.

#include "results/read_file_stamp.h"

#include <QImage>
#include <QString>
#include <map>
#include <vector>

// An answer changed in the table, as the edit history names it.
struct TableEdit {
    QString sheet; // the scanned image's name
    QString where; // "question 3", "question 2 subject Art"
    QString from;
    QString to;

    bool operator==(const TableEdit& other) const {
        return sheet == other.sheet && where == other.where && from == other.from && to == other.to;
    }
};

// What the edit history tells after a step, in this order.
struct HistoryNews {
    std::vector<TableEdit> saved;     // now held by the result file
    std::vector<TableEdit> not_saved; // not written: the result file keeps what it held
    // The changes not saved were refused as the result file was changed elsewhere: it need not hold
    // the answers they were made on.
    bool file_changed_elsewhere = false;
    QString copy_path; // the table, these changes included, was saved there instead
    // The table was read again from the result file as another writer left it: every change told
    // above, saved or not, stands only where the file still holds it.
    bool read_again = false;
};

class TableSave {
public:
    // A reading of the result file begins; stamp is the file as it stood just before it was read.
    void file_read(const ReadFileStamp& stamp);
    // The table, as it would be written, now stands as the file holds it: what a closing window
    // compares with to know whether anything is left to save.
    void table_as_read(const QString& table_text);

    // An answer changed in the table. A picture path that is not empty names the sheet's corrected
    // image, ringed for the change, to be written once the result file holds it.
    void change(const TableEdit& edit, const QString& picture_path = QString(),
                const QImage& ringed = QImage());
    // The ringed picture kept for a corrected image whose change is not saved yet, else a null image.
    QImage picture(const QString& path) const;

    // Whether the result file at path holds something other than the window last read or wrote.
    bool changed_elsewhere(const QString& path) const;
    // Whether the table, written as table_text, holds anything the result file does not.
    bool holds_unsaved(const QString& table_text) const;

    // The table was written as table_text over the result file. The pictures to write now are given
    // out once; the history tells the changes as saved.
    struct Saved {
        HistoryNews news;
        std::map<QString, QImage> pictures;
    };
    Saved saved(const QString& table_text);
    // The result file already holds the table as table_text (a change undone): nothing is written, and
    // the file keeps its stamp; the changes are told as saved and their pictures given out as above.
    Saved held(const QString& table_text);
    // A save was refused or could not be written: the changes and their pictures are kept for the
    // next save; the history tells those it has not told yet as not saved. file_changed_elsewhere:
    // refused because another writer changed the result file since the window read it.
    HistoryNews refused(bool file_changed_elsewhere = false);
    // The window reads the result file again: the changes not saved and their pictures are dropped
    // before anything of the new reading is shown.
    HistoryNews read_again();
    // The table, changes included, was written to copy_path; the window then reads the result file
    // again, as after read_again().
    HistoryNews saved_elsewhere(const QString& copy_path);

    // Changes not saved yet, in the order made.
    const std::vector<TableEdit>& unsaved() const { return unsaved_; }
    const ReadFileStamp& stamp() const { return stamp_; }

private:
    HistoryNews drop_changes();

    ReadFileStamp stamp_;
    QString saved_text_;
    std::vector<TableEdit> unsaved_;
    size_t unsaved_told_ = 0; // of those, how many the history already tells as not saved
    std::map<QString, QImage> pictures_;
    bool history_told_ = false; // the history tells a change since the table was last read again
};

// Where the window's table and the result file hold different things: what an export of the table
// shows that the file does not hold. Sheets are matched by their scanned file's name (in their order,
// where a name comes twice) and compared in the fields of their reading: ID, code, group and answers.
struct TableAgainstFile {
    int cells = 0;         // fields of the sheets both hold, that differ
    int sheets = 0;        // sheets both hold with such a field
    int only_in_table = 0; // sheets of the table the file does not hold
    int only_in_file = 0;  // sheets of the file the table does not hold
    bool differs() const { return cells > 0 || only_in_table > 0 || only_in_file > 0; }
};
// The table, written as table_text, against the result file at path as it stands now; a file that
// cannot be read holds no sheet.
TableAgainstFile table_against_file(const QString& table_text, const QString& path);

// Where the window first proposes to save its table under another name: the result file's name in a
// folder of its own beside the results folder of result_path (the day's folder, whose pictures are
// another run's), named after that folder and "copy", or "copy_2", "copy_3", ... where that name is
// taken. Inside the folder only for a results folder at the root of a drive.
QString proposed_table_copy(const QString& result_path);
// Whether chosen names the result file at result_path itself, written another way or through a link.
bool is_result_file_itself(const QString& chosen, const QString& result_path);
