/*
 * Waits for the outcome of one upload and reports it once through answered. The constructor starts
 * the timer and picks up the connection's last request, so the object must be created after the
 * upload is sent and before any other request. A matching answer goes through take_message, while
 * a timeout or a lost connection goes straight to finish.
 */
#include "app/upload_confirmation.h"

#include "app/client_connection.h"
#include "app/server_protocol.h"

namespace {

int upload_wait_ms = kUploadAnswerMs;

// As in the main window's notice line, a notice of two characters or fewer says nothing.
bool is_empty_notice(const QString& notice) {
    return notice.size() <= 2;
}

} // namespace

int upload_answer_wait_ms() {
    return upload_wait_ms;
}

void set_upload_answer_wait_ms(int ms) {
    upload_wait_ms = ms;
}

UploadConfirmation::UploadConfirmation(ClientConnection* connection, int timeout_ms, QObject* parent)
    : QObject(parent), connection_(connection) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(Outcome::Unconfirmed, QString()); });
    timer_.start(timeout_ms);
    if (!connection) {
        // Queued, so that the creator can connect to answered first; a signal emitted inside the
        // constructor would reach nobody.
        QMetaObject::invokeMethod(
            this, [this] { finish(Outcome::Unconfirmed, QString()); }, Qt::QueuedConnection);
        return;
    }
    request_ = connection->lastRequest();
    connect(connection, &ClientConnection::requestAnswered, this,
            [this](ClientConnection*, quint64 request, const QString& command, const QString& message, bool) {
                if (request == request_)
                    take_message(command, message);
            });
    connect(connection, &ClientConnection::disconnected, this,
            [this] { finish(Outcome::Unconfirmed, QString()); });
    connect(connection, &QObject::destroyed, this, [this] { finish(Outcome::Unconfirmed, QString()); });
}

void UploadConfirmation::take_message(const QString& command, const QString& message) {
    // The upload's answer is its notice; a definition's is followed by the test list.
    if (command != kCmdValidation)
        return;
    // A two-character notice such as "OK" counts as saved, while three characters already count as
    // a refusal and are passed on.
    if (is_empty_notice(message))
        finish(Outcome::Saved, QString());
    else
        finish(Outcome::Refused, message);
}

void UploadConfirmation::finish(Outcome outcome, const QString& notice) {
    if (done_)
        return;
    // Set before the signal goes out, so a timeout or disconnection arriving while a slot runs
    // cannot report a second outcome.
    done_ = true;
    timer_.stop();
    if (connection_)
        disconnect(connection_, nullptr, this, nullptr);
    emit answered(outcome, notice);
}
