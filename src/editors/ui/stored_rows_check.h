#pragma once
// Before an editor's Save replaces the rows the server keeps, it reads them again: when they are no
// longer the rows the editor opened with (the same user saved others from another computer), the
// user chooses between reloading the stored rows and replacing them.

#include <QString>
#include <QStringList>
#include <functional>

class ClientConnection;
class QPushButton;
class RunningDialogs;
class QWidget;

enum class StoredRowsChoice {
    Unchanged, // the server still keeps the rows the editor opened with: save
    LinkDown,  // nothing can be read or sent: the save goes on and says why it could not
    Replace,   // they changed, and the user replaces them with the editor's
    Reload,    // they changed, and the user takes the stored rows into the editor
    Keep,      // they changed, and the user does neither for now
    Unread,    // the server did not give its rows (the user was told): nothing is saved
};

// What the box says: changed, over the rows that changed; unread, when they could not be read.
struct StoredRowsTexts {
    QString changed;
    QString unread;
};

// Sends read_line and waits for its reply_command with `save` disabled, then calls `then` with the
// choice and the stored rows. known are the payloads the server may keep without anyone else's
// change: the one the editor opened with, and the rows it sent itself since. The boxes count among
// the editor's running dialogs.
void check_stored_rows(QWidget* editor, QPushButton* save, ClientConnection* connection,
                       const QString& read_line, const QString& reply_command, const QStringList& known,
                       const StoredRowsTexts& texts,
                       const std::function<void(StoredRowsChoice, const QString& stored)>& then,
                       RunningDialogs& dialogs);
