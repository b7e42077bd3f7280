#pragma once
// The window tour: the program's main window signs in to a test server as the demo account and
// opens, through its own buttons, every window a teacher meets on a grading day, one after
// another: the model chooser, the exam and survey forms, the answer-key and people editors with
// their import windows, the template viewer, the combine window, the correction panel, a correction
// run's summary and results windows for the exam (also in edit mode) and for the survey. Each is handed to a
// visitor while it is open and closed afterwards by its own button.

#include "demo_account.h"
#include "scripted_prompter.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class VentanaPrincipal;

namespace scorvo_tour {

// The stops, in the order the tour makes them.
inline const QString kLoginStop = QStringLiteral("login");
inline const QString kMainWindowStop = QStringLiteral("main window");
inline const QString kModelChooserStop = QStringLiteral("model chooser");
inline const QString kExamFormStop = QStringLiteral("exam form");
inline const QString kSurveyFormStop = QStringLiteral("survey form");
inline const QString kAnswerKeyEditorStop = QStringLiteral("answer-key editor");
inline const QString kAnswerKeyImportStop = QStringLiteral("answer-key import");
inline const QString kPeopleEditorStop = QStringLiteral("people editor");
inline const QString kPeopleImportStop = QStringLiteral("people import");
inline const QString kTemplateViewerStop = QStringLiteral("template viewer");
inline const QString kCombineStop = QStringLiteral("combine results");
inline const QString kCorrectionPanelStop = QStringLiteral("correction panel");
inline const QString kSummaryStop = QStringLiteral("correction summary");
inline const QString kResultsStop = QStringLiteral("results window");
inline const QString kResultsEditingStop = QStringLiteral("results window in edit mode");
inline const QString kSurveyResultsStop = QStringLiteral("survey results window");

// The user guide's picture of each stop that has one (docs/images/NAME.png); a results window's
// statistics tab has its own, NAME-statistics.png.
const QHash<QString, QString>& stop_pictures();
inline const QString kStatisticsPictureSuffix = QStringLiteral("-statistics");

using TourVisit = std::function<void(const QString& stop, QWidget* window)>;

struct TourSettings {
    quint16 port = 0; // of the test server, which holds the account
    DemoAccount account;
    // Scans per test: the smoke corpus's own count and defects, or this many sheets all to correct.
    bool smoke_corpus = false;
    int sheets = 2;
};

class WindowTour {
public:
    // The program's window openers must be installed. The tour works in the current folder.
    explicit WindowTour(TourSettings settings);
    ~WindowTour();

    // Stores the demo tests on the server, draws their scans and walks the windows. False with the
    // step that failed in `error`; every window the tour opened is closed either way.
    bool run(const TourVisit& visit, QString* error);

    scorvo_test::ScriptedPrompter& prompter() { return prompter_; }

private:
    bool prepare_account(QString* error);
    bool sign_in(const TourVisit& visit, QString* error);
    bool visit_new_test_forms(const TourVisit& visit, QString* error);
    bool visit_editors(const TourVisit& visit, QString* error);
    bool visit_template_and_combine(const TourVisit& visit, QString* error);
    bool visit_correction(const DemoTest& test, const TourVisit& visit, QString* error);
    bool select_test(const QString& code, QString* error);
    bool no_warning_since(int shown_before, const QString& step, QString* error);

    TourSettings settings_;
    scorvo_test::ScriptedPrompter prompter_;
    std::unique_ptr<VentanaPrincipal> main_;
    QString csv_folder_;
};

} // namespace scorvo_tour
