#pragma once
// What a window test of the definition forms works in: a working folder, the in-process test
// server with a signed-in teacher, and the scripted prompter.

#include "app/server_protocol.h"
#include "live_server.h"
#include "model/test_record_parser.h"
#include "model/ui/image_viewer.h"
#include "scripted_prompter.h"
#include "working_folder.h"

#include <QApplication>
#include <QTest>

class FormSession {
public:
    const QString user = QStringLiteral("teacher1");
    const QString user_path = QStringLiteral("user/my_tests/teacher1");
    WorkingFolder work{user};
    scorvo_test::LiveServer server;
    scorvo_test::SignedInClient client;
    scorvo_test::ScriptedPrompter prompter;

    // Starts the server, signs in and takes the login's test list.
    bool start() {
        if (!work.ok() || !server.start() || !server.add_user(user.toLatin1(), "secret") ||
            !client.sign_in(server.port(), user, QStringLiteral("secret")))
            return false;
        client.next(kCmdUserExams);
        return true;
    }

    // Stores an exam as a save would, and returns the list the server answers with.
    QString store(const exam_parameters& exam) {
        client.connection.send(exam_definition_request(user, exam, false));
        return client.next(kCmdUserExams);
    }

    // The exam of that code in a "USER_EXAMS" payload, as the main window reads it.
    exam_parameters listed_exam(const QString& payload, const QString& code) const {
        for (const QStringList& record : test_records_from_list(user_path, payload))
            if (record.value(1) == code)
                return parse_test_record(record).exam;
        return {};
    }

    QByteArray stored_definition(const QByteArray& code) {
        for (const StoredTest& test : server.tests_of(user.toLatin1()))
            if (test.code == code)
                return test.definition;
        return {};
    }

    // True when the server got no request that changes a test: it answers a later "ANS:" before
    // any new test list.
    bool nothing_saved() {
        client.messages.clear();
        client.connection.send(answers_request(user, QStringLiteral("1111")));
        bool saw_list = false;
        const bool answered = QTest::qWaitFor([&] {
            for (const QList<QVariant>& message : std::as_const(client.messages)) {
                saw_list = saw_list || message.at(1).toString() == kCmdUserExams;
                if (message.at(1).toString() == kCmdUserExAns)
                    return true;
            }
            return false;
        });
        return answered && !saw_list;
    }

    static ImageViewer* open_viewer() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<ImageViewer*>(widget); viewer && viewer->isVisible())
                return viewer;
        return nullptr;
    }

    ~FormSession() {
        // Every window a test opened goes with it, so the next test starts with none modal.
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Types text key by key; a letter outside ASCII arrives as a key event carrying that text.
inline void type_into(QWidget* widget, const QString& text) {
    widget->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// An exam record as the form sends it for a plain new test.
inline exam_parameters plain_exam(const QString& code, const QString& name, int questions = 20,
                                  int answers = 4) {
    exam_parameters exam;
    exam.QS_code_in = code;
    exam.QS_num_quest = QString::number(questions);
    exam.QS_num_answers = QString::number(answers);
    exam.QS_use_id = exam.QS_use_code = exam.QS_use_group = exam.QS_correct_file = QStringLiteral("0");
    exam.QS_name = name;
    exam.QS_test_type = QStringLiteral("1");
    exam.QS_id_title = QStringLiteral("ID");
    exam.QS_code_title = QStringLiteral("CoDe");
    exam.QS_group_title = QStringLiteral("GRouP");
    exam.QS_logo = QStringLiteral(" ");
    exam.QS_field_name = QStringLiteral("NamE");
    exam.QS_field_surname = QStringLiteral("SurnamE");
    exam.QS_field_date = QStringLiteral("DatE");
    exam.QS_big_letters = QStringLiteral("0");
    return exam;
}
