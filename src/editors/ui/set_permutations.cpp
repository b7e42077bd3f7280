// The answer-key editor: construction, style and closing.

#include "editors/ui/set_permutations.h"

#include "app/client_connection.h"
#include "editors/answer_key_cells.h"
#include "model/global_settings.h"
#include "model/test_record_parser.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char kPreviewStyle[] =
    "background: qlineargradient(spread:reflect, x1:0.553, y1:0, x2:0.568, y2:1, stop:0 rgba(255, 255, 255, "
    "255), stop:0.495146 rgba(245, 245, 245, 255), stop:1 rgba(255, 255, 255, 255));border: 1px solid "
    "gray;border-radius: 5px;";

} // namespace

// First stage shared by both public constructors: it builds the form, the preview area and the
// sheet description, and leaves the record, the headers and the rows to them. Since the widget has
// no parent it is a window of its own, and main_window serves only to centre it.
set_permutations::set_permutations(const QString& user, ClientConnection* connection_in, int use_code_in,
                                   int use_group_in, const QString& exam_code_in,
                                   const QStringList& test_record_in, QWidget* main_window)
    : QWidget(nullptr), test_record(test_record_in), exam_code(exam_code_in), QS_user(user),
      connection(connection_in), use_code(use_code_in), use_group(use_group_in) {
    // Has to come first: it creates the form's widgets, among them scrollAreaWidgetContents_2 and
    // table_answers, which the code after it uses.
    setupUi(this);
    if (main_window)
        center_child(main_window, this);
    apply_style();

    // The preview fills the form's sheet area.
    scrollArea_preview = new my_QScrollArea(scrollAreaWidgetContents_2);
    // Ignored in both directions makes the layout disregard the size hint, so the preview takes
    // the room there is and a large sheet does not stretch the form.
    scrollArea_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    scrollArea_preview->setStyleSheet(QString::fromLatin1(kPreviewStyle));
    auto* preview_layout = new QVBoxLayout(scrollAreaWidgetContents_2);
    preview_layout->setContentsMargins(0, 0, 0, 0);
    preview_layout->addWidget(scrollArea_preview);
    scrollArea_preview->show();

    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    // Reads the member copy of the record. The survey flag of the result later tells test_name()
    // which of the two parameter records to use.
    sheet_test = editor_sheet_test(test_record);
}

set_permutations::set_permutations(const QString& user, ClientConnection* connection,
                                   const QList<permutations_answers>& keys, int use_code, int use_group,
                                   const QString& exam_code, int num_questions, int n,
                                   const exam_parameters& record, const QStringList& test_record,
                                   QWidget* main_window)
    : set_permutations(user, connection, use_code, use_group, exam_code, test_record, main_window) {
    exam_params = record;
    QS_code = record.QS_code_in;
    num_answers = n;
    header_labels = exam_key_headers(num_questions);
    // Comes last because it needs what is set above: the table takes its columns from
    // header_labels, and the sheet image is computed within this call.
    fill_table(keys);
}

set_permutations::set_permutations(const QString& user, ClientConnection* connection,
                                   const QList<permutations_answers>& keys, int use_code, int use_group,
                                   const QString& exam_code, int num_questions, int n,
                                   const encuesta_parameters& record, const QStringList& test_record,
                                   QWidget* main_window)
    : set_permutations(user, connection, use_code, use_group, exam_code, test_record, main_window) {
    encuesta_params = record;
    QS_code = record.QS_code_in;
    // For a survey n counts the subjects, so the number of answers comes from the record's own
    // text field; n goes only into the headers.
    num_answers = field_number(record.QS_num_casillas_answers);
    header_labels = survey_key_headers(num_questions, n, record.vec_subjects);
    fill_table(keys);
}

set_permutations::~set_permutations() {
    // A cell still being edited hands its text over while the widgets are taken down; this part of
    // the editor is gone by then.
    disconnect(table_answers, nullptr, this, nullptr);
}

// Brings the editor from an empty form to its opening state, ending with the signal connections. A
// second call on the same editor would connect the signals again, and the slots would then run
// twice for each signal.
void set_permutations::fill_table(const QList<permutations_answers>& keys) {
    // Rows stay in the server's order until the user orders them by a column.
    table_answers->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The columns must be there before the rows, because append_row drops the cells that lie
    // beyond columnCount().
    table_answers->setColumnCount(int(header_labels.size()));
    table_answers->setHorizontalHeaderLabels(header_labels);
    table_answers->resizeColumnsToContents();
    table_answers->clearContents();
    table_answers->setRowCount(0);

    // Counts the headers left after the leading columns; this is how many answer cells
    // key_row_cells is asked to give for a key.
    const int answer_columns = int(header_labels.size()) - kFirstAnswerColumn;
    for (const permutations_answers& key : keys)
        append_row(key_row_cells(key, use_code, use_group, answer_columns));
    // With no keys the table and the actions that need a row are switched off. The buttons for
    // adding a row and loading a file are not in that list, so they remain as the ways out of the
    // empty state.
    if (keys.isEmpty()) {
        for (QWidget* widget : row_dependent_widgets())
            widget->setEnabled(false);
    }
    const int rows = table_answers->rowCount();
    // The last row becomes current, index 3 when there are four. With no rows the index is
    // invalid, which current_row_index() gives as -1.
    current_row = rows > 0 ? QPersistentModelIndex(table_answers->model()->index(rows - 1, 0))
                           : QPersistentModelIndex();
    compute_template_image();
    note_stored_table();
    make_connections();
}

void set_permutations::note_stored_table() {
    // Read back from the table rather than from the keys, so that both sides of the comparison in
    // has_unsaved_keys() have the form of the table's cells.
    stored_table_ = table_rows();
    std::sort(stored_table_.begin(), stored_table_.end());
}

bool set_permutations::has_unsaved_keys() const {
    // Sorts a copy, in the same way as the stored rows. Rows A, B shown as B, A compare equal,
    // while a changed letter, a removed row or a duplicated one makes the lists differ.
    QList<QStringList> rows = table_rows();
    std::sort(rows.begin(), rows.end());
    return rows != stored_table_;
}

QString set_permutations::test_name() const {
    // The constructor fills only the record of its own kind of test; the other one stays as it was
    // default-constructed.
    return sheet_test.survey ? encuesta_params.QS_name : exam_params.QS_name;
}

bool set_permutations::may_drop_keys() {
    if (!has_unsaved_keys())
        return true;
    // Marks a dialog as running while the question is open, so that closeEvent() can hold back a
    // close that arrives meanwhile.
    const RunningDialogs::Scope running(running_dialogs);
    return prompts::confirm(this, tr("The answer keys in this editor have changes that were not saved to the "
                                     "server. Do you want to close the editor and lose them?"));
}

void set_permutations::make_connections() {
    // Made after the first rows are in, so that they are shown as stored.
    connect(pushButton_do, &QPushButton::clicked, this, &set_permutations::send_answers_to_bbdd);
    connect(Button_cancel, &QPushButton::clicked, this, &set_permutations::cancel_new_exam);
    connect(pushButton_add_row, &QPushButton::clicked, this, &set_permutations::do_insertRow);
    connect(pushButton_rem_row, &QPushButton::clicked, this, &set_permutations::do_removeRow);
    connect(pushButton_duplicate, &QPushButton::clicked, this, &set_permutations::do_duplicate_perm);
    connect(table_answers, &QTableWidget::cellPressed, this, &set_permutations::change_current_row);
    // cellChanged reports writes made by code as well as by the user, so rows added after this
    // point also pass through check_inserted_value.
    connect(table_answers, &QTableWidget::cellChanged, this, &set_permutations::check_inserted_value);
    // Covers moves that involve no press on a cell, such as with the arrow keys.
    connect(table_answers, &QTableWidget::itemSelectionChanged, this,
            &set_permutations::change_current_row_cursor);
    connect(button_permutation_tests, &QPushButton::clicked, this,
            &set_permutations::export_permutation_tests);
    connect(button_load_file, &QPushButton::clicked, this, &set_permutations::open_csv);
    connect(pushButton_rem_all_rows, &QPushButton::clicked, this, &set_permutations::do_removeRow_all);
    connect(button_export_to_csv, &QPushButton::clicked, this, &set_permutations::export_to_csv);
}

void set_permutations::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("set_permutations")));
}

// A close() called from code gives an event that is not spontaneous, so closeEvent() does not put
// the same question a second time.
void set_permutations::cancel_new_exam() {
    if (may_drop_keys())
        close();
}

void set_permutations::closeEvent(QCloseEvent* event) {
    // Tested before anything else, so that no second question is opened on top of a dialog that
    // still runs.
    if (running_dialogs.hold_close(event))
        return;
    // The window's own close button; the editor's closes of its own (Back, a save the server kept)
    // have been decided.
    if (event->spontaneous() && !may_drop_keys()) {
        // Returning alone would not keep the window: a close event counts as accepted unless it is
        // ignored, and open_set_permutations sets the editor to be deleted on close.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QStringList set_permutations::row_cells(int row) const {
    QStringList cells;
    for (int c = 0; c < table_answers->columnCount(); ++c) {
        // A cell that never got an item reads as empty text, so each row has columnCount() entries
        // and their positions match the headers.
        const QTableWidgetItem* item = table_answers->item(row, c);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

QList<QStringList> set_permutations::table_rows() const {
    QList<QStringList> rows;
    for (int r = 0; r < table_answers->rowCount(); ++r)
        rows << row_cells(r);
    return rows;
}

QList<QWidget*> set_permutations::row_dependent_widgets() const {
    return {table_answers,        pushButton_rem_row,       pushButton_duplicate,
            button_export_to_csv, button_permutation_tests, pushButton_rem_all_rows};
}

void set_permutations::append_row(const QStringList& cells) {
    // With sorting on, a write into the sort column could move the new row at once, and the
    // remaining cells would then land in whichever row had taken its index.
    const bool sorting = table_answers->isSortingEnabled();
    table_answers->setSortingEnabled(false);
    const int row = table_answers->rowCount();
    table_answers->insertRow(row);
    // Stops at the shorter of the two: surplus texts are dropped, and columns without a text get
    // no item.
    for (int c = 0; c < cells.size() && c < table_answers->columnCount(); ++c)
        table_answers->setItem(row, c, new QTableWidgetItem(cells.at(c)));
    // Switching sorting back on orders the table at once, so the new row need not be the last one
    // any more.
    table_answers->setSortingEnabled(sorting);
}

QString set_permutations::unsaved_typing_text() const {
    return tr("The answer keys changed in the editor of the test \"%1\" have not been saved: the editor "
              "stays open with them and comes back once you sign in again; then press Save in it.")
        .arg(test_name());
}

set_permutations* open_set_permutations(const AnswerKeyEditorRequest& request) {
    const ParsedTestRecord parsed = parse_test_record(request.test_record);
    // Parsed before an editor exists, so a refused record leaves nothing to delete. Callers have
    // to expect a null result.
    if (!parsed.ok) {
        prompts::warning(request.parent, parsed.error);
        return nullptr;
    }
    set_permutations* editor = nullptr;
    // The type of the record passed, survey or exam, selects the constructor.
    if (parsed.is_survey())
        editor = new set_permutations(request.user, request.connection, request.keys, request.use_code,
                                      request.use_group, request.exam_code, request.num_questions, request.n,
                                      parsed.survey, request.test_record, request.parent);
    else
        editor = new set_permutations(request.user, request.connection, request.keys, request.use_code,
                                      request.use_group, request.exam_code, request.num_questions, request.n,
                                      parsed.exam, request.test_record, request.parent);
    // The constructors do not take the server's rows, so they are handed over here, before the
    // user can press Save.
    editor->stored_rows = request.stored_rows;
    // The returned pointer is valid only until the window closes; a caller that keeps it longer
    // needs a guarded pointer.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // Changing the flags hides a widget, and a new modality takes effect only when the window is
    // next shown, so both come before show().
    editor->setWindowFlags(editor->windowFlags() | Qt::Window);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}
