#pragma once
// The window shared by the editors' CSV imports: it shows a file's lines, lets the user choose the
// column delimiter (";", a tab or a typed text), previews the split fields of the lines that the
// editor would take, and on "Accept" appends those rows to the editor's table. Each editor derives
// its own window from it, with its form and its rule for the lines to take.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;

// The widgets of the import form that this window drives.
struct CsvImportWidgets {
    QRadioButton* semicolon = nullptr; // "Semicolon (;)"
    QRadioButton* tab = nullptr;       // "tabulator"
    QRadioButton* other = nullptr;     // "other "
    QLineEdit* other_delimiter = nullptr;
    QTextEdit* file_preview = nullptr;
    QTableWidget* split_preview = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* cancel = nullptr;
};

// The editor's side: its table, the widgets to enable once the table has rows, its preview flag.
// All of them must outlive the window (the editor makes the window its child).
struct CsvImportTarget {
    QTableWidget* table = nullptr;
    QList<QWidget*> buttons_to_enable;
    bool* preview_on = nullptr;
};

class csv_import_dialog : public QWidget {
    Q_OBJECT
public:
    // The lines of the file, the delimiter in force (";", a tab, a typed text, or empty while none is
    // chosen) and the fields of every line kept by the last split.
    QStringList file_lines;
    QString delimiter;
    QList<QStringList> kept_rows;

    // Warns, over parent, that these lines of the file (counted from 1) held bytes that were not
    // UTF-8 and were read as Windows' Western characters; says nothing when there are none.
    static void warn_of_foreign_bytes(QWidget* parent, const QList<int>& lines);

public slots:
    // Splits file_lines by delimiter into kept_rows and the preview, dropping the lines that the
    // editor would not take.
    void fill_table_apply_delimiter();
    // Appends kept_rows to the editor's table, shows the editor's notice if any, and closes.
    void save_data();
    void exit();
    void apply_puntocoma_delimiter(bool checked);
    void apply_tab_delimiter(bool checked);
    void apply_other_delimiter(bool checked);
    void split_other(const QString& text);
    void remove_all_rows();

protected:
    csv_import_dialog();

    // Called by the derived constructor once its form is built: preselects the given delimiter, shows
    // the lines, gives the preview the editor's columns and, with a delimiter chosen, splits at once.
    void set_up(const CsvImportWidgets& widgets, const QStringList& lines, const QString& preselected,
                const CsvImportTarget& target, const QStringList& header_labels);

    // The fields of one line at the delimiter in force; plain splitting unless the editor reads
    // quoted fields.
    virtual QStringList split_line(const QString& line) const;
    // The cells a kept line is appended with, before the table's own checks: its fields as they stand
    // unless the editor tidies them first.
    virtual QStringList cells_to_append(const QStringList& fields) const;
    // Whether a line split into these fields is one the editor takes.
    virtual bool keep_line(const QStringList& fields) const = 0;
    // The notice to show once the rows, as written into the editor's table (one text per column),
    // are appended; an empty text shows nothing.
    virtual QString import_notice(const QList<QStringList>& written_rows) const = 0;

private:
    CsvImportWidgets form_;
    CsvImportTarget target_;
};
