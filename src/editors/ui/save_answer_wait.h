#pragma once
// An editor's Save waits for the server to keep the rows: the editor closes once they are kept, and
// otherwise stays open with them and says why.

#include <QString>

class ClientConnection;
class QPushButton;
class RunningDialogs;
class QWidget;

// What the editor says when its rows were not kept: `refused` takes the server's notice as %1.
struct SaveAnswerTexts {
    QString refused;
    QString unconfirmed;
};

// Waits for the answer to the upload just sent on `connection`, with `save` disabled meanwhile; warnings
// go to `box_parent` (none: a window of their own). The warning counts among the editor's running
// dialogs, so that a close asked while it runs (a later save confirmed, Back pressed through a screen
// reader) waits for it.
void wait_for_save_answer(QWidget* editor, QPushButton* save, ClientConnection* connection,
                          const SaveAnswerTexts& texts, QWidget* box_parent, RunningDialogs& dialogs);
