/*
 * Builds the people editor window and manages its table, its current person and its sheet preview.
 * Both constructors end in build, which fills the table before it connects the signals. The
 * current person is held as a persistent model index, so it survives sorting, and a sorted copy of
 * the rows taken after filling later tells whether the people were changed. open_set_names picks
 * the constructor by the record's test type and shows the window.
 */
#include "editors/ui/set_names.h"

#include "app/client_connection.h"
#include "editors/people_cells.h"
#include "editors/ui/open_csv_delimiters.h"
#include "model/global_settings.h"
#include "model/test_record_parser.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/window_placement.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidgetItem>
#include <algorithm>

namespace {

const QString kPreviewAreaSheet =
    QStringLiteral("background: qlineargradient(spread:reflect, x1:0.553, y1:0, x2:0.568, y2:1, "
                   "stop:0 rgba(255, 255, 255, 255), stop:0.495146 rgba(245, 245, 245, 255), "
                   "stop:1 rgba(255, 255, 255, 255));border: 1px solid gray;border-radius: 5px;");

} // namespace

// The exam editor; encuesta_params keeps its defaults. test_name chooses between the two parameter
// sets by the record read into sheet_test, so the record passed here must be an exam's too.
set_names::set_names(const QString& QS_user, ClientConnection* con, const QList<evaluated_person>& vec_names,
                     int use_ID, int use_code, int use_group, const QString& code_exam, int /*num_questions*/,
                     int /*num_answers*/, const exam_parameters& exam_params_in,
                     const QStringList& test_record, QWidget* parent)
    : QWidget(nullptr), code_exam(code_exam), QS_user(QS_user), con(con), use_code(use_code),
      use_group(use_group), use_ID(use_ID), exam_params(exam_params_in) {
    setupUi(this);
    center_child(parent, this);
    apply_style();
    build(vec_names, test_record);
}

// The same steps for a survey, with exam_params left at its defaults instead.
set_names::set_names(const QString& QS_user, ClientConnection* con, const QList<evaluated_person>& vec_names,
                     int use_ID, int use_code, int use_group, const QString& code_exam, int /*num_questions*/,
                     int /*num_answers*/, const encuesta_parameters& encuesta_params_in,
                     const QStringList& test_record, QWidget* parent)
    : QWidget(nullptr), code_exam(code_exam), QS_user(QS_user), con(con), use_code(use_code),
      use_group(use_group), use_ID(use_ID), encuesta_params(encuesta_params_in) {
    setupUi(this);
    center_child(parent, this);
    apply_style();
    build(vec_names, test_record);
}

set_names::~set_names() = default;

// The order matters: sheet_test is read before the blank sheet is drawn from it, the rows are in
// before they are noted as stored, and the signals are connected last, so that filling does not
// run the cell check or the row change slots.
void set_names::build(const QList<evaluated_person>& vec_names, const QStringList& test_record) {
    // The form's area only reserves the place; this one takes the presses through to the window.
    scrollArea_preview = new my_QScrollArea(scrollArea);
    scrollArea_preview->setGeometry(QRect(QPoint(0, 0), scrollArea->minimumSize()));
    scrollArea_preview->setSizePolicy(scrollArea->sizePolicy());
    scrollArea_preview->setStyleSheet(kPreviewAreaSheet);
    scrollArea_preview->setAccessibleName(tr("Sheet preview"));
    scrollArea_preview->show();

    sheet_test = editor_sheet_test(test_record);

    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));
    table_data->setHorizontalHeaderLabels(column_headers());
    // A class list reads by surname, A to Z, until the user sorts it otherwise.
    table_data->horizontalHeader()->setSortIndicator(kPeopleSurname, Qt::AscendingOrder);
    table_data->resizeColumnsToContents();

    fill_table(vec_names);
    if (vec_names.isEmpty())
        set_row_controls_enabled(false);
    table_data->resizeColumnsToContents();
    // For an empty list this passes -1, which leaves no current person.
    make_current(table_data->rowCount() - 1);
    note_stored_table();

    compute_template_image();

    connect(pushButton_do, &QPushButton::clicked, this, &set_names::send_answers_to_bbdd);
    connect(Button_cancel, &QPushButton::clicked, this, &set_names::cancel_new_exam);
    connect(pushButton_add_row, &QPushButton::clicked, this, &set_names::do_insertRow);
    connect(pushButton_rem_row, &QPushButton::clicked, this, &set_names::do_removeRow);
    connect(pushButton_rem_all_rows, &QPushButton::clicked, this, &set_names::do_removeRow_all);
    connect(button_load_file, &QPushButton::clicked, this, &set_names::open_csv);
    connect(table_data, &QTableWidget::cellPressed, this, &set_names::change_current_row);
    connect(table_data, &QTableWidget::cellChanged, this, &set_names::check_inserted_value);
    connect(table_data, &QTableWidget::itemSelectionChanged, this, &set_names::change_current_row_cursor);
    connect(button_export_to_csv, &QPushButton::clicked, this, &set_names::export_to_csv);
    connect(button_personalized_tests, &QPushButton::clicked, this, &set_names::export_personalized_tests);
    connect(pushButton_help, &QPushButton::clicked, this, &set_names::show_help);
}

void set_names::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("set_names")));
}

// Replaces all rows. The table is sorted after each append, yet the next row still goes in at the
// end, because append_row reads the row count anew.
void set_names::fill_table(const QList<evaluated_person>& vec_names) {
    table_data->clearContents();
    table_data->setRowCount(0);
    for (const evaluated_person& person : vec_names)
        append_row(person_table_cells(person, use_code, use_group));
}

void set_names::append_row(const QStringList& cells) {
    table_data->setSortingEnabled(false);
    const int row = table_data->rowCount();
    table_data->insertRow(row);
    // Past the end of a short list cells.value gives an empty text, so each column gets an item.
    for (int column = 0; column < kPeopleColumnCount; ++column)
        table_data->setItem(row, column, new QTableWidgetItem(cells.value(column)));
    // Turning sorting on sorts at once by the header's column and order, so row may belong to
    // another person after this line.
    table_data->setSortingEnabled(true);
}

// Switches what needs at least one row, the table included. The buttons that add a row or load a
// file stay out of the list, since an empty table is filled through them.
void set_names::set_row_controls_enabled(bool enabled) {
    const QList<QWidget*> controls{table_data, pushButton_rem_row, button_export_to_csv,
                                   button_personalized_tests, pushButton_rem_all_rows};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

// The window deletes itself on close, and the guarded pointer then turns null by itself.
open_csv_delimiters* set_names::import_window() const {
    return csv_dialog;
}

// The index moves with its row on sorting and turns invalid once that row is removed, which gives
// -1.
int set_names::current_row() const {
    return current_index.isValid() ? current_index.row() : -1;
}

// A row outside the table clears the current person instead of keeping the old one. Column 0
// merely stands for the row.
void set_names::make_current(int row) {
    current_index = row >= 0 && row < table_data->rowCount()
                        ? QPersistentModelIndex(table_data->model()->index(row, 0))
                        : QPersistentModelIndex();
}

QStringList set_names::row_cells(int row) const {
    QStringList cells;
    for (int column = 0; column < kPeopleColumnCount; ++column) {
        const QTableWidgetItem* item = table_data->item(row, column);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

// Rows come in the order the table shows them, so the CSV export follows the user's sorting.
QList<QStringList> set_names::table_rows() const {
    QList<QStringList> rows;
    for (int row = 0; row < table_data->rowCount(); ++row)
        rows << row_cells(row);
    return rows;
}

void set_names::note_stored_table() {
    stored_table_ = table_rows();
    std::sort(stored_table_.begin(), stored_table_.end());
}

// Both lists are sorted, so rows A, B shown as B, A are no change, and neither is an edit that was
// typed back. Duplicates count: A, A differs from A.
bool set_names::has_unsaved_people() const {
    QList<QStringList> rows = table_rows();
    std::sort(rows.begin(), rows.end());
    return rows != stored_table_;
}

QString set_names::test_name() const {
    return sheet_test.survey ? encuesta_params.QS_name : exam_params.QS_name;
}

QString set_names::unsaved_typing_text() const {
    return tr("The list of people changed in the editor of the test \"%1\" has not been saved: the editor "
              "stays open with it and comes back once you sign in again; then press Save in it.")
        .arg(test_name());
}

QString set_names::dialog_start(const QString& own_choice, const QString& fallback) const {
    return !own_choice.isEmpty() ? own_choice : !QS_path_common.isEmpty() ? QS_path_common : fallback;
}

// The common path is set once. After a first choice of a.csv in one dialog and b.csv in another,
// it is still a.csv, and a dialog without a choice of its own starts there.
void set_names::remember_choice(QString& own_choice, const QString& chosen) {
    own_choice = chosen;
    if (QS_path_common.isEmpty())
        QS_path_common = chosen;
}

void set_names::show_in_preview(const QImage& image) {
    auto* label = new QLabel(this);
    label->setBackgroundRole(QPalette::Base);
    // The label's own size hint is ignored and the pixmap is stretched to whatever size the label
    // gets.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    label->setPixmap(QPixmap::fromImage(image));
    scrollArea_preview->setBackgroundRole(QPalette::Dark);
    // The area deletes the label it showed before.
    scrollArea_preview->setWidget(label);
}

// image_preview is replaced as well, so that show_mask opens the blank sheet and not the last
// person's.
void set_names::show_blank_sheet() {
    image_preview = image_template;
    show_in_preview(image_preview);
}

void set_names::closeEvent(QCloseEvent* event) {
    if (running_dialogs.hold_close(event))
        return;
    // The base handler accepts the event, so it must not run for a held close, which hold_close
    // has set to ignored.
    QWidget::closeEvent(event);
}

// Opens the large view on a left press over the preview. QRect::right() is left + width - 1, so an
// area at 10 that is 100 wide accepts x from 10 to 110.
void set_names::mousePressEvent(QMouseEvent* event) {
    const QRect area = scrollArea->geometry();
    const QPoint at = event->position().toPoint();
    // One pixel past the right and the bottom edge still counts as the area.
    if (event->button() == Qt::LeftButton && at.x() >= area.left() && at.x() <= area.right() + 1 &&
        at.y() >= area.top() && at.y() <= area.bottom() + 1)
        show_mask();
}

// The viewer gets the preview as it is now. It deletes itself on close, which also clears the
// guarded sheet_viewer.
void set_names::show_mask() {
    auto* viewer = new ImageViewer(image_preview, this);
    viewer->setParent(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // Comes after setParent, which can reset the window flags; without Qt::Window the viewer would
    // be laid inside the editor.
    viewer->setWindowFlags(viewer->windowFlags() | Qt::Window);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    sheet_viewer = viewer;
}

// Goes through closeEvent, so it too is held while a dialog runs.
void set_names::cancel_new_exam() {
    close();
}

// Parses the record to choose between the exam and the survey constructor. The returned pointer is
// valid only until the window closes, as the window then deletes itself.
set_names* open_set_names(const PeopleEditorRequest& request) {
    const ParsedTestRecord test = parse_test_record(request.test_record);
    const int questions =
        test.is_survey() ? test.survey.QS_num_quest.toInt() : test.exam.QS_num_quest.toInt();
    const int answers = test.is_survey() ? test.survey.QS_num_ans.toInt() : test.exam.QS_num_answers.toInt();
    set_names* editor = test.is_survey()
                            ? new set_names(request.user, request.connection, request.people, request.use_id,
                                            request.use_code, request.use_group, request.test_code, questions,
                                            answers, test.survey, request.test_record, request.parent)
                            : new set_names(request.user, request.connection, request.people, request.use_id,
                                            request.use_code, request.use_group, request.test_code, questions,
                                            answers, test.exam, request.test_record, request.parent);
    // Left unset when the request has none, which is different from an empty payload.
    if (request.stored_rows)
        editor->set_stored_rows(*request.stored_rows);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowFlags(editor->windowFlags() | Qt::Window);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}
