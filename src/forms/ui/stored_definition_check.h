#pragma once
// Before an edit form's Save replaces the test the server keeps, it reads the test again: when the
// server keeps another definition than the one the form opened with (the same user changed it from
// another computer), the user chooses between reloading the stored test and replacing it.

#include "app/test_selection.h"

#include <QString>
#include <functional>

class ClientConnection;
class QPushButton;
class QWidget;

enum class StoredDefinitionChoice {
    Unchanged, // the server keeps the definition the form opened with: save
    LinkDown,  // nothing can be read or sent: the save goes on and says why it could not
    Gone,      // the server keeps no test of that code: save, and the server says why it refuses
    Replace,   // it changed, and the user replaces it with the form's
    Reload,    // it changed, and the user takes the stored definition into the form
    Keep,      // it changed, and the user does neither for now
    Unread,    // the server did not give its list (the user was told): nothing is saved
};

// Reads the list with `save` disabled; `unchanged` says whether the stored test is the one the form
// opened with. `then` gets the choice and, but for LinkDown, Gone and Unread, the
// stored test.
void check_stored_definition(
    QWidget* form, QPushButton* save, ClientConnection* connection, const QString& user, const QString& code,
    const std::function<bool(const TestSelection& stored)>& unchanged,
    const std::function<void(StoredDefinitionChoice, const TestSelection& stored)>& then);
