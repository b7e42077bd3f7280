/*
 * Drives the real windows with simulated clicks and key strokes and hands each one to the visit
 * callback while it is open. `run` chains the steps with `&&`: files and server data first, then
 * the sign-in that creates `main_`, then the windows, so a later step can count on what the
 * earlier ones left behind, such as the test selected in the tree. A step that fails writes its
 * reason through `fail` and ends the chain. The steps share `prompter_`: a path is queued in
 * `file_answers` before the click that asks for it, and the messages gained during a step are
 * searched for warnings at its end.
 */
#include "window_tour.h"

#include "app/correction_folders.h"
#include "app/network_watcher.h"
#include "app/test_folders.h"
#include "app/ui/ventana_principal.h"
#include "editors/ui/open_csv_delimiters.h"
#include "editors/ui/open_csv_delimiters_permutations.h"
#include "editors/ui/set_names.h"
#include "editors/ui/set_permutations.h"
#include "forms/ui/exam_form.h"
#include "forms/ui/survey_form.h"
#include "forms/ui/test_model_chooser.h"
#include "model/ui/image_viewer.h"
#include "omr/ui/correction_log.h"
#include "results/ui/combine_results.h"
#include "review/ui/correction_results.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace scorvo_tour {

namespace {

// Milliseconds for one wait, not for a whole step. A wait ends as soon as its condition holds, so
// the limit costs time only on failure.
constexpr int kWindowWait = 20000;

// The result is false in every case, so a caller can record the reason and leave in one `return`.
// A null `error` just drops the text.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Takes the first visible top-level widget of the class. Hidden ones are passed over, because a
// closed window may still exist; with two visible windows of one class the choice would be Qt's,
// so the tour closes each before it opens another of its kind.
template <typename Window> Window* shown_window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The window, once it shows; null when it did not show in time.
template <typename Window> Window* wait_for_window() {
    // The condition stores what it found here, so the pointer returned is the very window that
    // ended the wait.
    Window* found = nullptr;
    return QTest::qWaitFor([&] { return (found = shown_window<Window>()) != nullptr; }, kWindowWait)
               ? found
               : nullptr;
}

// Sends a press and a release to the middle of the button, the way a person's click reaches it,
// instead of calling its slot.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Closes a window by its own button (or its title bar's close when it has none) and waits until it
// is gone.
bool close_window(QWidget* window, QAbstractButton* button = nullptr) {
    // The window may delete itself on closing. The guarded pointer turns null then, so a deleted
    // window and a merely hidden one both count as gone, and no dangling pointer is read.
    QPointer<QWidget> shown(window);
    if (button)
        click(button);
    else
        window->close();
    return QTest::qWaitFor([&] { return shown.isNull() || !shown->isVisible(); }, kWindowWait);
}

// Types a number into a spin box as a person does: its text selected whole, then the digits.
void type_number(QAbstractSpinBox* box, int value) {
    // The selection makes the digits replace the old value. In a box that held 10, typing 40
    // without it would add to the 10 instead of giving 40.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
}

// Replaces a file that exists; the folder must be there already. The count is compared with the
// size of the UTF-8 bytes, not with the text's length, because a letter outside ASCII takes more
// than one byte.
bool write_text(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

// Built at the first call and kept, so the reference stays valid. The values are bare names,
// without folder or extension. The people import has no entry, so a caller must expect a stop that
// is not found, and the hash does not keep the tour's order.
const QHash<QString, QString>& stop_pictures() {
    static const QHash<QString, QString> pictures{
        {kLoginStop, QStringLiteral("login")},
        {kMainWindowStop, QStringLiteral("main-window")},
        {kModelChooserStop, QStringLiteral("model-chooser")},
        {kExamFormStop, QStringLiteral("exam-form")},
        {kSurveyFormStop, QStringLiteral("survey-form")},
        {kAnswerKeyEditorStop, QStringLiteral("answer-key-editor")},
        {kAnswerKeyImportStop, QStringLiteral("csv-import")},
        {kPeopleEditorStop, QStringLiteral("people-editor")},
        {kTemplateViewerStop, QStringLiteral("template-viewer")},
        {kCombineStop, QStringLiteral("combine-results")},
        {kCorrectionPanelStop, QStringLiteral("correction-panel")},
        {kSummaryStop, QStringLiteral("correction-summary")},
        {kResultsStop, QStringLiteral("results-window")},
        {kResultsEditingStop, QStringLiteral("results-editing")},
        {kSurveyResultsStop, QStringLiteral("survey-results")},
    };
    return pictures;
}

// The factory is shared by the whole program and is set here, before `sign_in` makes the main
// window. The watcher it returns belongs to the parent it is given.
WindowTour::WindowTour(TourSettings settings) : settings_(std::move(settings)) {
    set_network_watcher_factory([](QObject* parent) { return new NetworkWatcher(parent); });
}

// The main window goes first, while the factory is still installed. After `run` it is already null
// and the reset does nothing.
WindowTour::~WindowTour() {
    main_.reset();
    set_network_watcher_factory({});
}

// The first false step skips the rest, but the closing of windows below runs either way. The order
// matters: the sign-in waits for tests that `prepare_account` stored, and the corrections read
// scans that it drew.
bool WindowTour::run(const TourVisit& visit, QString* error) {
    const bool done = prepare_account(error) && sign_in(visit, error) && visit_new_test_forms(visit, error) &&
                      visit_editors(visit, error) && visit_template_and_combine(visit, error) &&
                      visit_correction(demo_exam(), visit, error) &&
                      visit_correction(demo_survey(), visit, error);
    // Whatever is still open goes, the main window last.
    QList<QPointer<QWidget>> open;
    // Only windows without a parent are collected, since the others are deleted along with their
    // parent.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != main_.get() && widget->isWindow() && !widget->parentWidget())
            open << widget;
    // Deleting one window may take another of the list with it. Its guarded pointer is null by
    // then, and deleting null does nothing.
    for (const QPointer<QWidget>& widget : open)
        delete widget.data();
    main_.reset();
    return done;
}

// Scans in the tests' folders, and the tests with the exam's keys and people on the server.
bool WindowTour::prepare_account(QString* error) {
    const QString user = settings_.account.user;
    QStringList key_rows;
    QStringList people_rows;
    for (const DemoTest& test : {demo_exam(), demo_survey()}) {
        DemoScans scans;
        // With the smoke corpus the count is the test's own and its defective sheets are kept;
        // otherwise `sheets` holds for both tests, by default 2 each, all of them correctable.
        const int count = settings_.smoke_corpus ? test.smoke_sheets : settings_.sheets;
        // Drawn straight into the folder that `visit_correction` lists later, built there from the
        // same user, code and name.
        if (!write_demo_scans(test, count, settings_.smoke_corpus,
                              scanned_tests_path(user, test.code, test.name), scans, error))
            return false;
        // The server rows are derived from the exam's scans, so that keys and people match the
        // sheets to be corrected. They are kept outside the loop because `scans` lasts for one
        // turn only.
        if (!test.survey) {
            key_rows = demo_answer_key_rows(scans);
            people_rows = demo_people_rows(scans);
        }
    }
    // Made absolute, because these paths are later given as answers to file prompts and should not
    // depend on the current folder at that moment.
    csv_folder_ = QDir::current().absoluteFilePath(QStringLiteral("csv"));
    QDir().mkpath(csv_folder_);
    QString keys_csv = QStringLiteral("Code;Group");
    for (int q = 1; q <= 40; ++q)
        keys_csv += QStringLiteral(";Q%1").arg(q);
    // The row has to match the header's 42 columns: code 1 and group 1, then five letters repeated
    // 8 times, which gives the 40 answers of Q1 to Q40.
    keys_csv += QStringLiteral("\n1;1") + QStringLiteral(";A;B;C;D;E").repeated(8) + QLatin1Char('\n');
    const QString people_csv = QStringLiteral("Name;Surname;ID;Code;Group;Date;Mail\n"
                                              "Pablo;Ruiz;12345678;1;1;2026-06-15;pablo@school.example\n");
    if (!write_text(QDir(csv_folder_).filePath(QStringLiteral("keys.csv")), keys_csv) ||
        !write_text(QDir(csv_folder_).filePath(QStringLiteral("people.csv")), people_csv))
        return fail(error, QStringLiteral("cannot write the CSV files in ") + csv_folder_);
    // Comes last, so that nothing is sent to the server when a scan or a CSV file could not be
    // written.
    return store_demo_tests(settings_.port, settings_.account, key_rows, people_rows, error);
}

bool WindowTour::sign_in(const TourVisit& visit, QString* error) {
    // Set before the window is made, so that the port is in place however early it is looked up.
    // It stays set in the process after the tour.
    qputenv("SCORVO_SERVER_PORT", QByteArray::number(settings_.port));
    main_ = std::make_unique<VentanaPrincipal>();
    VentanaPrincipal& w = *main_;
    // Text already in the fields would otherwise stay in front of or behind the typed one.
    w.lineEdit_user->clear();
    w.lineEdit_pass->clear();
    QTest::keyClicks(w.lineEdit_user, settings_.account.user);
    QTest::keyClicks(w.lineEdit_pass, settings_.account.password);
    visit(kLoginStop, &w);
    // Counted after the visit, so that only messages from the sign-in itself can fail this step.
    const int shown = prompter_.messages.size();
    click(w.pushButton_login_accept);
    // Being signed in is not enough, as the list of tests may come later. Exactly two rows are
    // expected, the exam and the survey, so an account that holds other tests as well runs into
    // the time limit.
    if (!QTest::qWaitFor([&] { return !w.logged_out && w.treeWidget->topLevelItemCount() == 2; },
                         kWindowWait))
        return fail(error, QStringLiteral("the main window did not sign in and list the demo tests"));
    // Leaves the exam as the current test. The forms, editors, template and combine steps select
    // nothing themselves and work from this choice.
    if (!select_test(demo_exam().code, error) ||
        !no_warning_since(shown, QStringLiteral("signing in"), error))
        return false;
    visit(kMainWindowStop, &w);
    return true;
}

// A click on the test's row of the tree makes it current.
bool WindowTour::select_test(const QString& code, QString* error) {
    // Looks for the code in column 1 and clicks the first row that has it. The row counts as
    // selected only when the main window reports that code as its current test; if it already
    // does, the wait ends at once.
    QTreeWidget* tree = main_->treeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tree->topLevelItem(i);
        if (row->text(1) != code)
            continue;
        // The row's rectangle is measured in the visible area, so a row outside it has to be
        // scrolled in before its centre can be clicked.
        tree->scrollToItem(row);
        // An item view takes mouse events on its viewport, and `visualItemRect` uses the
        // viewport's coordinates.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
        if (QTest::qWaitFor([&] { return main_->has_current_test() && main_->current_test.code == code; },
                            kWindowWait))
            return true;
        // A matching row that did not become current ends the search and gives the same error as a
        // code that is not listed.
        break;
    }
    return fail(error, QStringLiteral("the test %1 could not be selected in the tree").arg(code));
}

bool WindowTour::visit_new_test_forms(const TourVisit& visit, QString* error) {
    const int shown = prompter_.messages.size();
    // Goes through the chooser twice, once for the exam model and once for the survey model. The
    // chooser is visited in the first turn only, so its stop is not made twice.
    for (const bool survey : {false, true}) {
        main_->action_new->trigger();
        myQtApp_encuesta* chooser = wait_for_window<myQtApp_encuesta>();
        if (!chooser)
            return fail(error, QStringLiteral("New did not open the model chooser"));
        click(survey ? chooser->checkBox_temp_kvd : chooser->checkBox_temp_basic);
        if (!survey)
            visit(kModelChooserStop, chooser);
        click(chooser->pushButton_next);
        if (survey) {
            temp_enc_kvd* form = wait_for_window<temp_enc_kvd>();
            if (!form)
                return fail(error, QStringLiteral("Next did not open the survey form"));
            QTest::keyClicks(form->lineEdit_name, QStringLiteral("Course opinion"));
            visit(kSurveyFormStop, form);
            if (!close_window(form, form->Button_cancel))
                return fail(error, QStringLiteral("the survey form did not close"));
        } else {
            myQtApp* form = wait_for_window<myQtApp>();
            if (!form)
                return fail(error, QStringLiteral("Next did not open the exam form"));
            // A teacher's exam: 40 questions of 5 answers, ID, code and group, and its sheet previewed.
            QTest::keyClicks(form->lineEdit_name, QStringLiteral("Physics final exam"));
            QTest::keyClicks(form->lineEdit_test_title, QStringLiteral("Physics - final exam"));
            type_number(form->spinBox1, 40);
            type_number(form->spinBox2, 5);
            click(form->checkBox);
            click(form->checkBox_2);
            // The preview is asked for before the visit, so that the visitor gets the form with
            // the name, title and numbers already applied.
            click(form->pushButton_preview);
            visit(kExamFormStop, form);
            if (!close_window(form, form->Button_cancel))
                return fail(error, QStringLiteral("the exam form did not close"));
        }
        // Next may leave the chooser open. It has to be gone before the second turn, or
        // `wait_for_window` would return the old one at once.
        if (shown_window<myQtApp_encuesta>() && !close_window(shown_window<myQtApp_encuesta>()))
            return fail(error, QStringLiteral("the model chooser did not close"));
    }
    return no_warning_since(shown, QStringLiteral("the new test forms"), error);
}

bool WindowTour::visit_editors(const TourVisit& visit, QString* error) {
    const int shown = prompter_.messages.size();
    click(main_->pushButton_NEncuesta_setans);
    set_permutations* keys = wait_for_window<set_permutations>();
    // The editor can show before its rows have arrived, so the wait goes on until the table has at
    // least one.
    if (!keys || !QTest::qWaitFor([&] { return keys->table_answers->rowCount() > 0; }, kWindowWait))
        return fail(error, QStringLiteral("the answer-key editor did not open on the stored keys"));
    visit(kAnswerKeyEditorStop, keys);
    // Queued before the click, because the file prompt is answered from this list while the click
    // is being handled.
    prompter_.file_answers << QDir(csv_folder_).filePath(QStringLiteral("keys.csv"));
    click(keys->button_load_file);
    auto* key_import = wait_for_window<open_csv_delimiters_permutations>();
    if (!key_import)
        return fail(error, QStringLiteral("the answer keys' CSV import window did not open"));
    visit(kAnswerKeyImportStop, key_import);
    // The import window is closed before the editor that opened it, and the editor's turn comes
    // only if that worked.
    if (!close_window(key_import, key_import->pushButton_cancel) || !close_window(keys, keys->Button_cancel))
        return fail(error, QStringLiteral("the answer-key editor did not close"));

    click(main_->pushButton_NEncuesta_set_names);
    set_names* people = wait_for_window<set_names>();
    if (!people || !QTest::qWaitFor([&] { return people->table_data->rowCount() > 0; }, kWindowWait))
        return fail(error, QStringLiteral("the people editor did not open on the stored people"));
    visit(kPeopleEditorStop, people);
    prompter_.file_answers << QDir(csv_folder_).filePath(QStringLiteral("people.csv"));
    click(people->button_load_file);
    auto* people_import = wait_for_window<open_csv_delimiters>();
    if (!people_import)
        return fail(error, QStringLiteral("the people's CSV import window did not open"));
    visit(kPeopleImportStop, people_import);
    // The button is looked up by its object name. If none is found the pointer is null, and
    // `close_window` closes the window as its title bar would.
    if (!close_window(people_import,
                      people_import->findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))) ||
        !close_window(people, people->Button_cancel))
        return fail(error, QStringLiteral("the people editor did not close"));
    return no_warning_since(shown, QStringLiteral("the editors"), error);
}

bool WindowTour::visit_template_and_combine(const TourVisit& visit, QString* error) {
    const int shown = prompter_.messages.size();
    main_->action_show->trigger();
    ImageViewer* viewer = wait_for_window<ImageViewer>();
    if (!viewer)
        return fail(error, QStringLiteral("Show did not open the template viewer"));
    visit(kTemplateViewerStop, viewer);
    // No button is passed, so the viewer is closed as from its title bar.
    if (!close_window(viewer))
        return fail(error, QStringLiteral("the template viewer did not close"));

    click(main_->pushButton_combine_results);
    combine_results* combine = wait_for_window<combine_results>();
    if (!combine)
        return fail(error, QStringLiteral("Combine did not open the combine window"));
    visit(kCombineStop, combine);
    if (!close_window(combine, combine->Button_cancel))
        return fail(error, QStringLiteral("the combine window did not close"));
    return no_warning_since(shown, QStringLiteral("the template and combine windows"), error);
}

// The correction panel on the test's scans and today's results folder, "Correct!!", the summary and
// the results window the run opens.
bool WindowTour::visit_correction(const DemoTest& test, const TourVisit& visit, QString* error) {
    // Each run chooses its own test, since the survey's run follows one that left the exam
    // current.
    if (!select_test(test.code, error))
        return false;
    const int shown = prompter_.messages.size();
    VentanaPrincipal& w = *main_;
    click(w.pushButton_NEncuesta_correct);
    // The panel is a frame inside the main window, not a window of its own, so its visibility is
    // awaited instead of a new top-level widget.
    if (!QTest::qWaitFor([&] { return w.frame_2->isVisible(); }, kWindowWait))
        return fail(error, QStringLiteral("Correct did not open the correction panel"));
    const QString user = settings_.account.user;
    const QDir scans(scanned_tests_path(user, test.code, test.name));
    // The names are used only to pick one existing scan as the answer to the file prompt; an empty
    // list is reported here, before any prompt opens.
    const QStringList images =
        scans.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files);
    if (images.isEmpty())
        return fail(error, QStringLiteral("no scan in ") + scans.path());
    prompter_.file_answers << scans.absoluteFilePath(images.first());
    click(w.pushButton_browse);
    prompter_.file_answers << QDir(results_path(user, test.code, test.name) + QLatin1Char('/') +
                                   date_folder_name(clock_today()))
                                  .absolutePath();
    click(w.pushButton_browse_2);
    // Both fields start the run, so an answer that a prompt did not take is caught here and not
    // later as a missing summary.
    if (w.lineEdit->text().isEmpty() || w.lineEdit_2->text().isEmpty())
        return fail(error, QStringLiteral("the correction panel did not take the folders"));
    if (!test.survey)
        visit(kCorrectionPanelStop, &w);

    click(w.pushButton_do);
    // Both windows are awaited before either is touched, since one run opens both. Each wait has
    // its own time limit.
    correction_log* summary = wait_for_window<correction_log>();
    correction_results* results = wait_for_window<correction_results>();
    if (!summary || !results)
        return fail(error,
                    QStringLiteral("the correction of %1 opened no summary and results").arg(test.code));
    if (!test.survey)
        visit(kSummaryStop, summary);
    if (!close_window(summary, summary->findChild<QPushButton*>(QStringLiteral("pushButton_do"))))
        return fail(error, QStringLiteral("the correction summary did not close"));
    visit(test.survey ? kSurveyResultsStop : kResultsStop, results);
    if (!test.survey) {
        // Edit mode, from the menu's Edit Results page, and out of it again.
        results->toolBox->setCurrentWidget(results->page_1);
        click(results->button_edit_res);
        visit(kResultsEditingStop, results);
        click(results->button_edit_res);
    }
    if (!close_window(results, results->pushButton_do))
        return fail(error, QStringLiteral("the results window did not close"));
    // Leaves the correction panel; the next call opens it again through the Correct button.
    click(w.but_f2_cancel);
    return no_warning_since(shown, QStringLiteral("the correction of ") + test.code, error);
}

// Reads only the messages from index `shown_before` on: with 3 shown before the step, the search
// starts at the fourth. The first warning or critical one fails the step, while other icons pass.
// This needs a message list that is only added to during a step.
bool WindowTour::no_warning_since(int shown_before, const QString& step, QString* error) {
    for (int i = shown_before; i < prompter_.messages.size(); ++i) {
        const scorvo_test::ShownMessage& message = prompter_.messages.at(i);
        // Both texts go into one `arg` call, so a "%1" or "%2" inside the message itself is not
        // replaced.
        if (message.icon == prompts::Icon::Warning || message.icon == prompts::Icon::Critical)
            return fail(error, QStringLiteral("%1 showed the warning \"%2\"").arg(step, message.text));
    }
    return true;
}

} // namespace scorvo_tour
