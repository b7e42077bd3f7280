#pragma once
// What the server stores now, read again before a save replaces it: the same user may have changed
// it from another computer since this one loaded it. The reads go on the link like any request, but
// their replies reach only the reader, so the main window's tree and lists stay as they are.

#include "app/test_selection.h"
#include "model/test_records.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

class ClientConnection;

// The test of that code as a "USER_EXAMS:" payload lists it; nothing when it lists none.
std::optional<TestSelection> listed_test(const QString& list_payload, const QString& code);

// Whether two definitions of one test are the same, field for field as a save would send them.
bool same_definition(const exam_parameters& a, const exam_parameters& b);
bool same_definition(const encuesta_parameters& a, const encuesta_parameters& b);

// A "USER_EX_ANS:" or "USER_EX_NAM:" payload that holds no rows: the server had none to give.
bool is_unread_rows(const QString& payload);

class StoredCopyRead : public QObject {
    Q_OBJECT
public:
    // Sends the read line at once and waits up to timeout_ms for the reply of key reply_command
    // (without colon). done() comes once: with that reply's payload, or unanswered when the line could
    // not go, the link went, or no reply came in time.
    StoredCopyRead(ClientConnection* connection, const QString& read_line, const QString& reply_command,
                   int timeout_ms, QObject* parent = nullptr);

signals:
    void done(bool answered, const QString& payload);

private:
    void finish(bool answered, const QString& payload);

    QPointer<ClientConnection> connection_;
    QString reply_command_;
    quint64 request_ = 0;
    QTimer timer_;
    bool finished_ = false;
};
