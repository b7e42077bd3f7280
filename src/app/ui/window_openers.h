#pragma once
// The hooks through which the main window opens the windows of other parts of the program: the
// new-test chooser, the edit forms of an exam and of a survey, and the answer-key and people editors.
// Each window's own code installs its opener once, in main; until then a command that would open the
// window does only its part with the server. Every request carries copies: nothing in it points into
// the main window's lists or its tree, which a later server message may rebuild.

#include "model/test_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ClientConnection;
class QWidget;

// The chooser of the kind of a new test, which opens the form of the chosen kind.
struct NewTestChooserRequest {
    QString user_path;
    QString user;
    QList<int> test_codes;                  // the codes of the listed tests, to propose a free one
    QList<int> deleted_test_codes;          // those of test_codes no listed test has any more
    ClientConnection* connection = nullptr; // the main window's link, not owned
    QWidget* main_window = nullptr;         // the window to centre on
};

// The edit form of a stored exam.
struct ExamFormRequest {
    QString user_path;
    QString user;
    ClientConnection* connection = nullptr;
    exam_parameters exam;
    QList<int> test_codes;
    QWidget* main_window = nullptr;
};

// The edit form of a stored survey.
struct SurveyFormRequest {
    QString user_path;
    QString user;
    ClientConnection* connection = nullptr;
    encuesta_parameters survey;
    QList<int> test_codes;
    QWidget* main_window = nullptr;
};

// The answer-key editor or the people editor of the current test.
struct ListEditorRequest {
    // The test's record: element 0 the user's folder, then the definition fields.
    QStringList test_record;
    int test_type = 1; // 1 exam, 2 survey
    QString test_code;
    int use_id = 1;
    int use_code = 0;
    int use_group = 0;
    int num_questions = 0;
    int num_answers = 0;              // exam: answers per question; survey: number of subjects
    QList<permutations_answers> keys; // the test's answer keys as the server last sent them
    QList<evaluated_person> people;   // the test's people as the server last sent them
    // The payload of the reply the editor opens on ("USER_EX_ANS:" or "USER_EX_NAM:"): its Save checks
    // that the server keeps these rows still before it replaces them.
    std::optional<QString> stored_rows;
    QString user;
    ClientConnection* connection = nullptr;
    QWidget* main_window = nullptr;
};

// Installing an empty function removes an opener.
void set_new_test_chooser_opener(std::function<void(const NewTestChooserRequest&)> opener);
void set_exam_form_opener(std::function<void(const ExamFormRequest&)> opener);
void set_survey_form_opener(std::function<void(const SurveyFormRequest&)> opener);
void set_answer_keys_editor_opener(std::function<void(const ListEditorRequest&)> opener);
void set_people_editor_opener(std::function<void(const ListEditorRequest&)> opener);

// Each opens its window through the opener installed; false, and nothing opens, when there is none.
bool request_new_test_chooser(const NewTestChooserRequest& request);
bool request_exam_form(const ExamFormRequest& request);
bool request_survey_form(const SurveyFormRequest& request);
bool request_answer_keys_editor(const ListEditorRequest& request);
bool request_people_editor(const ListEditorRequest& request);
