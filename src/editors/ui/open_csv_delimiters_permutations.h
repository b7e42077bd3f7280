#pragma once
// The answer-key editor's CSV import window: the file's lines, the delimiter choice, the split
// preview of the lines that are versions, and "Accept" appending them to the editor's table.

#include "editors/ui/csv_import_dialog.h"
#include "ui_set_separator_permutations_DLG.h"

class QTableWidget;

class open_csv_delimiters_permutations : public csv_import_dialog, public Ui::set_separator_permutations_DLG {
    Q_OBJECT
public:
    // buttons: the editor's widgets to enable once its table has rows; preview_on: its preview flag;
    // header_labels: its column headers. use_code, use_group and num_answers are the test's, for
    // the lines to take and the corrections to announce.
    open_csv_delimiters_permutations(const QStringList& lines, const QString& delimiter,
                                     QTableWidget* table_answers, const QList<QWidget*>& buttons,
                                     bool* preview_on, const QStringList& header_labels, int use_code,
                                     int use_group, int num_answers);

protected:
    bool keep_line(const QStringList& fields) const override;
    QString import_notice(const QList<QStringList>& written_rows) const override;

private:
    int use_code_;
    int use_group_;
    int num_answers_;
};
