/*
 * Reads back what the server holds and compares definitions as the requests they would make.
 * StoredCopyRead sends one request, then waits on the reply, the timer, the link's loss and the
 * connection's destruction together. Whichever comes first calls finish(), which shuts out the
 * rest.
 */
#include "app/stored_copy.h"

#include "app/client_connection.h"
#include "app/server_protocol.h"

std::optional<TestSelection> listed_test(const QString& list_payload, const QString& code) {
    for (const QStringList& record : test_records_from_list(QString(), list_payload))
        if (record.value(1) == code)
            return select_test_record(record);
    return std::nullopt;
}

bool same_definition(const exam_parameters& a, const exam_parameters& b) {
    // Equal when their requests are; the other arguments are the same on both sides, so only the
    // parameters can make a difference.
    return exam_definition_request(QString(), a, true) == exam_definition_request(QString(), b, true);
}

bool same_definition(const encuesta_parameters& a, const encuesta_parameters& b) {
    return survey_definition_request(QString(), a, true) == survey_definition_request(QString(), b, true);
}

bool is_unread_rows(const QString& payload) {
    return payload.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

StoredCopyRead::StoredCopyRead(ClientConnection* connection, const QString& read_line,
                               const QString& reply_command, int timeout_ms, QObject* parent)
    : QObject(parent), connection_(connection), reply_command_(reply_command) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(false, QString()); });
    if (connection)
        request_ = connection->sendForSenderOnly(read_line);
    if (request_ == 0) {
        // Queued so that done() comes after the constructor returns, when the caller has had the
        // chance to connect to it.
        QMetaObject::invokeMethod(
            this, [this] { finish(false, QString()); }, Qt::QueuedConnection);
        return;
    }
    timer_.start(timeout_ms);
    connect(connection, &ClientConnection::requestAnswered, this,
            [this](ClientConnection*, quint64 request, const QString& command, const QString& payload,
                   bool last) {
                if (request != request_)
                    return;
                // A reply of another command is passed over until the last one, which ends the
                // wait unanswered.
                if (command == reply_command_)
                    finish(true, payload);
                else if (last)
                    finish(false, QString());
            });
    connect(connection, &ClientConnection::disconnected, this, [this] { finish(false, QString()); });
    connect(connection, &QObject::destroyed, this, [this] { finish(false, QString()); });
}

void StoredCopyRead::finish(bool answered, const QString& payload) {
    if (finished_)
        return;
    // Set before the signal goes out, so nothing a slot does can bring a second done().
    finished_ = true;
    timer_.stop();
    if (connection_)
        disconnect(connection_, nullptr, this, nullptr);
    emit done(answered, payload);
}
