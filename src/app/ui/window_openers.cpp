/*
 * Keeps one replaceable function per kind of window and passes each request on to it. A setter
 * stores its opener in a file-wide variable, and the matching request function hands that variable
 * to call, which reports whether there was anything to run. Nothing here locks, so installing and
 * requesting belong on the same thread.
 */
#include "app/ui/window_openers.h"

namespace {

std::function<void(const NewTestChooserRequest&)> new_test_chooser_opener;
std::function<void(const ExamFormRequest&)> exam_form_opener;
std::function<void(const SurveyFormRequest&)> survey_form_opener;
// Both editors take the same request type, so the compiler would not notice these two being
// swapped.
std::function<void(const ListEditorRequest&)> answer_keys_editor_opener;
std::function<void(const ListEditorRequest&)> people_editor_opener;

template <typename Request>
bool call(const std::function<void(const Request&)>& opener, const Request& request) {
    // Calling an empty std::function throws std::bad_function_call, hence the test first. A true
    // result means the opener ran, not that it succeeded.
    if (!opener)
        return false;
    opener(request);
    return true;
}

} // namespace

void set_new_test_chooser_opener(std::function<void(const NewTestChooserRequest&)> opener) {
    new_test_chooser_opener = std::move(opener);
}

void set_exam_form_opener(std::function<void(const ExamFormRequest&)> opener) {
    exam_form_opener = std::move(opener);
}

void set_survey_form_opener(std::function<void(const SurveyFormRequest&)> opener) {
    survey_form_opener = std::move(opener);
}

void set_answer_keys_editor_opener(std::function<void(const ListEditorRequest&)> opener) {
    answer_keys_editor_opener = std::move(opener);
}

void set_people_editor_opener(std::function<void(const ListEditorRequest&)> opener) {
    people_editor_opener = std::move(opener);
}

bool request_new_test_chooser(const NewTestChooserRequest& request) {
    return call(new_test_chooser_opener, request);
}

bool request_exam_form(const ExamFormRequest& request) {
    return call(exam_form_opener, request);
}

bool request_survey_form(const SurveyFormRequest& request) {
    return call(survey_form_opener, request);
}

bool request_answer_keys_editor(const ListEditorRequest& request) {
    return call(answer_keys_editor_opener, request);
}

bool request_people_editor(const ListEditorRequest& request) {
    return call(people_editor_opener, request);
}
