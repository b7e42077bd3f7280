/*
 * Puts up the message boxes around checking and saving a test definition, and makes or moves the
 * test's folders on disk. The functions that return a bool stay silent on success or tell the
 * outcome, and return false after a box, so a form can chain them and stop at the first failure. A
 * save runs from the input checks through the sign-in check to the sending of the line; a new test
 * then gets its folders, while an edited one has its folder moved after the server has confirmed
 * it. No state is kept here: the wait for that answer lives in an object tied to the connection.
 */
#include "forms/ui/definition_prompts.h"

#include "app/client_connection.h"
#include "app/test_folders.h"
#include "app/upload_confirmation.h"
#include "model/ui/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// These are free functions without a class's tr(), so the translation context is given by hand.
// The context and the exact English text together are the lookup key: change either without the
// translation file and the user sees the English source.
QString tr_text(const char* text) {
    return QCoreApplication::translate("definition_forms", text);
}

} // namespace

// The value returned after the box is itself a code in use, so the result alone does not tell a
// caller whether a free code was found.
int propose_test_code(const std::vector<int>& test_codes) {
    if (const std::optional<int> code = free_test_code(test_codes))
        return *code;
    prompts::warning(nullptr, tr_text("Every test code from %1 to %2 is in use. Please, delete a test "
                                      "before you create another one.")
                                  .arg(kFirstFormTestCode)
                                  .arg(kLastFormTestCode));
    return kFirstFormTestCode;
}

// The switch has no default, so a compiler that checks enum switches can point out a problem added
// later without a text of its own.
bool definition_input_passes(DefinitionProblem problem) {
    switch (problem) {
    case DefinitionProblem::None:
        return true;
    case DefinitionProblem::CodeTaken:
        prompts::warning(nullptr, tr_text("Ups, this exam code is already in use. Please, change it!!"));
        return false;
    case DefinitionProblem::CodeOfDeletedTest:
        prompts::warning(nullptr, tr_text("Ups, this exam code is already in use: it belonged to a deleted "
                                          "test, and it is free again once you sign in again. Please, "
                                          "change it!!"));
        return false;
    case DefinitionProblem::NotFilled:
        prompts::warning(nullptr, tr_text("Please, fill all the fields!!"));
        return false;
    }
    // Reached just for a value outside the cases above: it counts as a failure, though without a
    // box.
    return false;
}

bool names_can_be_sent(const QString& name, const QString& logo) {
    // One box covers both names, so it does not say which of them failed.
    if (latin1_can_carry(name) && latin1_can_carry(logo))
        return true;
    prompts::warning(nullptr, tr_text("The test name and the logo name can only hold letters of Western "
                                      "European languages. Please, change them!!"));
    return false;
}

// The cases go from the most specific loss to the most general. A new test has no stored name to
// quote, and a rename is told even when other fields changed with it.
QString unsaved_definition_text(bool editing, const QString& stored_name, const QString& typed_name) {
    if (!editing)
        return tr_text("The new test has not been saved: its form stays open with what you typed and comes "
                       "back once you sign in again; then press Save in it.");
    // The comparison is exact: "Algebra" typed as "algebra" is a rename. Both names go into one
    // arg call, which fills the markers in a single pass; with chained calls, a test named "Unit
    // %2" would have part of its own name replaced by the typed one.
    if (typed_name != stored_name)
        return tr_text("The test \"%1\" has not been renamed to \"%2\": its form stays open with what you "
                       "typed and comes back once you sign in again; then press Save in it.")
            .arg(stored_name, typed_name);
    return tr_text("The changes to the test \"%1\" have not been saved: its form stays open with them and "
                   "comes back once you sign in again; then press Save in it.")
        .arg(stored_name);
}

bool signed_in_to_save(const ClientConnection* connection, const QString& user) {
    if (signed_in_as(connection, user))
        return true;
    // A missing connection and one on which nobody is signed in both give an empty name and share
    // the first box. In the second box one argument fills both places marked %1.
    const QString other = connection ? connection->signedInUser() : QString();
    if (other.isEmpty())
        prompts::warning(nullptr, tr_text("You are not signed in to the server, so the test was not saved. "
                                          "Please, sign in again as \"%1\" in the main window, then press "
                                          "Save again: this form keeps what you typed.")
                                      .arg(user));
    else
        prompts::warning(nullptr, tr_text("This test belongs to \"%1\", and \"%2\" is signed in now, so it "
                                          "was not saved. Please, log out, sign in as \"%1\" in the main "
                                          "window, then press Save again: this form keeps what you typed.")
                                      .arg(user, other));
    return false;
}

// True means that the connection accepted the line, not that the server kept the definition. A
// null connection counts as a failed send.
bool send_definition(ClientConnection* connection, const QString& line) {
    if (connection && connection->send(line))
        return true;
    prompts::warning(nullptr, tr_text("The test could not be sent to the server, so it was not saved. "
                                      "Please, check the connection and try again."));
    return false;
}

// The result depends on the creation of the folders alone: a folder that could not be marked
// brings a warning, but the new folders are made all the same. Up to three boxes can follow one
// another, the old test's folders first.
bool create_test_folders_and_tell(const QString& user, const QString& code, const QString& name,
                                  const SetAside& set_aside) {
    // Absolute paths, since a relative one would not tell the user where to look on the disk.
    const auto absolute = [](const QStringList& paths) {
        QStringList folders;
        for (const QString& path : paths)
            folders << QFileInfo(path).absoluteFilePath();
        return folders.join(QStringLiteral(", "));
    };
    // The code was free: what its folders hold here is a deleted test's, not this one's.
    if (!set_aside.holding.isEmpty()) {
        first_telling_of(set_aside.holding);
        prompts::information(nullptr, tr_text("Scanned tests or results of a deleted test that had the code "
                                              "%1 are in %2. They stay there, apart from this new test.")
                                          .arg(code, absolute(set_aside.holding)));
    }
    if (!set_aside.unmarked.isEmpty())
        prompts::warning(nullptr, tr_text("These folders of a deleted test that had the code %1 could not be "
                                          "marked as a deleted test's, so a test may take them for its own "
                                          "later: %2. Please, check that the disk is not full.")
                                      .arg(code, absolute(set_aside.unmarked)));
    // The list holds just the folders that failed, so an empty one means success.
    const QStringList failed = create_test_folders(user, code, name);
    if (!failed.isEmpty()) {
        prompts::warning(nullptr, tr_text("These folders could not be created:") + QLatin1Char('\n') +
                                      failed.join(QLatin1Char('\n')));
        return false;
    }
    prompts::information(nullptr, tr_text("You can put your scanned test in the following folder: ") +
                                      QFileInfo(scanned_tests_path(user, code, name)).absoluteFilePath());
    return true;
}

// Moves the folder at once and shows at most one box, chosen by the outcome. It expects that the
// server has already kept the new name: moving earlier would part the folder from its test if the
// rename were refused.
void move_test_folder_and_tell(const QString& user, const QString& code, const QString& old_name,
                               const QString& new_name) {
    const auto absolute = [](const QString& path) { return QFileInfo(path).absoluteFilePath(); };
    const TestFolderMove move = move_test_folder(user, code, old_name, new_name);
    switch (move.outcome) {
    case FolderMove::NothingToMove:
        return;
    case FolderMove::Moved:
        // A folder of a deleted test stood under the new name and was put aside to make room, so
        // this box must name two places: where this test's folder is now and where the other one
        // went.
        if (!move.set_aside.isEmpty()) {
            first_telling_of({move.set_aside});
            prompts::information(
                nullptr,
                tr_text("The folder of this test, with its scanned tests and results, has "
                        "moved to follow its new name: %1. Scanned tests or results of a "
                        "deleted test that had that name are in %2, apart from this test.")
                    .arg(absolute(test_folder_path(user, code, new_name)), absolute(move.set_aside)));
            return;
        }
        prompts::information(nullptr,
                             tr_text("The folder of this test, with its scanned tests and results, has "
                                     "moved to follow its new name: %1")
                                 .arg(absolute(test_folder_path(user, code, new_name))));
        return;
    // Unlike the case above, the folder found under the new name was not put aside, so this test
    // keeps its old folder and the box names both.
    case FolderMove::NewNameTaken:
        // The list of tests that follows points out no further the folder this box names.
        first_telling_of({test_folder_path(user, code, old_name)});
        prompts::warning(nullptr, tr_text("A folder of the new test name exists already: %1. The scanned "
                                          "tests and results of this test stay in %2.")
                                      .arg(absolute(test_folder_path(user, code, new_name)),
                                           absolute(test_folder_path(user, code, old_name))));
        return;
    case FolderMove::Failed:
        // Noted for the same reason as in the case above, since this box names the folder too.
        first_telling_of({test_folder_path(user, code, old_name)});
        prompts::warning(nullptr, tr_text("The folder of this test could not be renamed. Its scanned tests "
                                          "and results stay in %1.")
                                      .arg(absolute(test_folder_path(user, code, old_name))));
        return;
    }
}

// To be called after the definition line went out. The exam form calls it for each edit it sends,
// so the old and the new name can be equal. The folder itself is not touched until the answer says
// that the rename was saved.
void move_test_folder_once_saved(ClientConnection* connection, const QString& user, const QString& code,
                                 const QString& old_name, const QString& new_name) {
    if (!connection)
        return;
    // Should the answer never come back, the folder tells the rename that the server may have kept.
    if (!rename_sent(user, code, old_name, new_name))
        prompts::warning(nullptr,
                         tr_text("The folder of this test could not note its new name. Should the "
                                 "server's answer to the rename not come back, its scanned tests "
                                 "and results stay in %1. Please, check that the disk is not full.")
                             .arg(QFileInfo(test_folder_path(user, code, old_name)).absoluteFilePath()));
    // The form closes at once: the wait lives with the connection.
    auto* answer = new UploadConfirmation(connection, kUploadAnswerMs, connection);
    // The handler copies the texts, because the caller's strings and the form may be gone when it
    // runs. With answer as the context object, the connection ends with it, so the handler cannot
    // run on a deleted object.
    QObject::connect(
        answer, &UploadConfirmation::answered, answer,
        [answer, user, code, old_name, new_name](UploadConfirmation::Outcome outcome, const QString&) {
            // Deleted later and not at once, because this runs inside a signal that the object
            // itself is sending.
            answer->deleteLater();
            // An outcome other than these two, with the server's decision unknown, neither moves
            // the folder nor takes back the rename, so the name noted by rename_sent stays for
            // later.
            if (outcome == UploadConfirmation::Outcome::Saved)
                move_test_folder_and_tell(user, code, old_name, new_name);
            else if (outcome == UploadConfirmation::Outcome::Refused)
                rename_refused(user, code, old_name);
        });
}
