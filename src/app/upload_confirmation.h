#pragma once
// Waits for the server's answer to one upload of a test, its answer keys or its people. The server
// answers each with a notice: an empty one when it stored them, one that says why when it did not.
// Only the notice that answers this upload counts: one left over from an earlier request, answered
// after its own wait ended, confirms nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class ClientConnection;

// How long an editor waits for the server to answer its save.
constexpr int kUploadAnswerMs = 30000;
// The wait the editors use: kUploadAnswerMs unless a test shortened it.
int upload_answer_wait_ms();
void set_upload_answer_wait_ms(int ms);

class UploadConfirmation : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Saved, Refused, Unconfirmed };
    Q_ENUM(Outcome)

    // Starts waiting at once, for the answer to the upload just sent on the connection. answered()
    // comes once: the notice's text for Refused; Unconfirmed when the link is lost or no answer
    // comes in time.
    UploadConfirmation(ClientConnection* connection, int timeout_ms, QObject* parent = nullptr);

signals:
    void answered(UploadConfirmation::Outcome outcome, const QString& notice);

private:
    void take_message(const QString& command, const QString& message);
    void finish(Outcome outcome, const QString& notice);

    QPointer<ClientConnection> connection_;
    quint64 request_ = 0;
    QTimer timer_;
    bool done_ = false;
};
