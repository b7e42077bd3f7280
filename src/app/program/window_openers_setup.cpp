/*
 * Registers the functions that open the program's chooser, form and editor windows and has the
 * results window install itself. An opener receives a request structure, copies its fields into
 * the form that the target window takes and calls that window's open function. Registering opens
 * no chooser, form or editor; that happens when an opener is called with a request.
 */
#include "app/program/window_openers_setup.h"

#include "app/ui/window_openers.h"
#include "editors/ui/set_names.h"
#include "editors/ui/set_permutations.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/test_model_chooser.h"
#include "review/ui/correction_results.h"

#include <vector>

namespace {

std::vector<int> codes_of(const QList<int>& codes) {
    return std::vector<int>(codes.begin(), codes.end());
}

// ListEditorRequest serves both list editors. This one takes the keys and the question and answer
// counts, and leaves people and use_id unread.
void open_answer_key_editor(const ListEditorRequest& r) {
    AnswerKeyEditorRequest request;
    request.test_record = r.test_record;
    request.keys = r.keys;
    request.stored_rows = r.stored_rows;
    request.exam_code = r.test_code;
    request.use_code = r.use_code;
    request.use_group = r.use_group;
    request.num_questions = r.num_questions;
    request.n = r.num_answers;
    request.user = r.user;
    request.connection = r.connection;
    request.parent = r.main_window;
    open_set_permutations(request);
}

// The counterpart for people: it takes use_id, and leaves the keys and the two counts unread.
void open_people_editor(const ListEditorRequest& r) {
    PeopleEditorRequest request;
    request.test_record = r.test_record;
    request.people = r.people;
    request.stored_rows = r.stored_rows;
    request.test_code = r.test_code;
    request.use_id = r.use_id;
    request.use_code = r.use_code;
    request.use_group = r.use_group;
    request.user = r.user;
    request.connection = r.connection;
    request.parent = r.main_window;
    open_set_names(request);
}

} // namespace

void install_window_openers() {
    install_results_window();
    set_new_test_chooser_opener([](const NewTestChooserRequest& r) {
        // The result may be null, so the deleted codes are handed over only when there is a
        // chooser to hold them. They are set after the opening call, so code that runs inside that
        // call does not see them yet.
        myQtApp_encuesta* chooser =
            open_test_model_chooser(r.user_path, r.user, codes_of(r.test_codes), r.connection, r.main_window);
        if (chooser)
            chooser->deleted_test_codes = codes_of(r.deleted_test_codes);
    });
    set_exam_form_opener([](const ExamFormRequest& r) {
        open_exam_form(r.user_path, r.user, r.connection, r.exam, codes_of(r.test_codes), r.main_window);
    });
    set_survey_form_opener([](const SurveyFormRequest& r) {
        open_survey_form(r.user_path, r.user, r.connection, r.survey, codes_of(r.test_codes), r.main_window);
    });
    set_answer_keys_editor_opener(open_answer_key_editor);
    set_people_editor_opener(open_people_editor);
}
