#pragma once
// The people editor's CSV import: the file's lines split at the chosen delimiter, the lines that hold
// a person (an ID of digits and blanks in the third field) previewed, and appended to the editor's
// table on "Accept".

#include "editors/ui/csv_import_dialog.h"
#include "ui_set_separator_DLG.h"

#include <QStringList>

class QPushButton;
class QTableWidget;

class open_csv_delimiters : public csv_import_dialog {
    Q_OBJECT
public:
    // The buttons are those the editor enables once its table has rows, in this order: remove row,
    // export to CSV, personalised tests, remove all rows. The window is built without a parent; the
    // editor makes itself its parent. use_id is 1 for the people editor: the ID field is the key.
    open_csv_delimiters(const QStringList& lines, const QString& delimiter, int use_id, int use_code,
                        QTableWidget* target_table, QPushButton* rem_row, QPushButton* export_csv,
                        QPushButton* personalized_tests, QPushButton* rem_all_rows, bool* preview_on,
                        const QStringList& header_labels);

    Ui_set_separator_DLG form;

protected:
    QStringList split_line(const QString& line) const override;
    QStringList cells_to_append(const QStringList& fields) const override;
    bool keep_line(const QStringList& fields) const override;
    QString import_notice(const QList<QStringList>& written_rows) const override;

private:
    int use_id = 1;
    int use_code = 0;
};
