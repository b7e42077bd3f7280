#pragma once
// The boxes that both definition forms show around their checks and their save: the code
// proposal, a failed check, names the link cannot carry, a line that could not be sent, and a
// new test's folders.

#include "app/test_folders.h"
#include "forms/definition_checks.h"

#include <QString>
#include <vector>

class ClientConnection;

// The code a new test's form proposes; 1111 and a box when every code the form offers is taken.
int propose_test_code(const std::vector<int>& test_codes);

// Shows the box of a failed check; true when there is none.
bool definition_input_passes(DefinitionProblem problem);

// False, after a box, when the test name or the logo name holds a character Latin-1 cannot carry.
bool names_can_be_sent(const QString& name, const QString& logo);

// What a definition form kept open over a lost link has not saved: the rename it holds, the changes to
// the stored test, or the new test.
QString unsaved_definition_text(bool editing, const QString& stored_name, const QString& typed_name);

// False, after a box that says to sign in again as user first (naming the teacher signed in meanwhile,
// if any), when the link is not signed in as the form's user.
bool signed_in_to_save(const ClientConnection* connection, const QString& user);

// Sends a definition line; false, after a warning, when it did not go out.
bool send_definition(ClientConnection* connection, const QString& line);

// Makes a new test's folders, apart from the folders a deleted test of its code left here, which
// set_aside_deleted_test_folders moved or marked before the test was sent (the box says where those
// are, and warns of those it could not mark); then tells where to put the scanned sheets, or warns
// with the folders that could not be made. True when every folder exists.
bool create_test_folders_and_tell(const QString& user, const QString& code, const QString& name,
                                  const SetAside& set_aside);
// After a rename: moves the test's folder to the new name, or tells why its scans and results stay in
// the old one.
void move_test_folder_and_tell(const QString& user, const QString& code, const QString& old_name,
                               const QString& new_name);
// After a rename was sent: the folder notes the new name until the answer comes (a warning when it
// cannot); once the server has kept it, moves the folder as above; a rename the server refused leaves
// the folder with the test's name it keeps.
void move_test_folder_once_saved(ClientConnection* connection, const QString& user, const QString& code,
                                 const QString& old_name, const QString& new_name);
