#pragma once
// For the session tests of the main window: a working folder of its own (user folders, preferences,
// remembered credentials), a peer that plays the server line by line, openers that record what the
// window asks them to open, and the window signing in through its login frame.

#include "app/ui/window_openers.h"
#include "live_server.h"
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace scorvo_test {

// Makes a temporary folder the working directory while it lives.
class WorkingFolder {
public:
    WorkingFolder() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingFolder() { QDir::setCurrent(old_); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir dir_;
    QString old_;
};

// Plays the server: takes one link, keeps every byte the client writes and sends the lines it is
// given, for what the real server never sends.
class ScriptedPeer {
public:
    ScriptedPeer() {
        server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this] { received += socket->readAll(); });
            received += socket->readAll();
        });
    }
    quint16 port() const { return server_.serverPort(); }
    bool wait_for(const QByteArray& bytes, int timeout_ms = 5000) {
        return QTest::qWaitFor([&] { return received.contains(bytes); }, timeout_ms);
    }
    // Sends one message, its terminator added.
    void send(const QByteArray& line) {
        QVERIFY(QTest::qWaitFor([this] { return socket != nullptr; }));
        socket->write(line + "\n\r");
        socket->flush();
    }
    void close() { socket->disconnectFromHost(); }

    QTcpSocket* socket = nullptr;
    QByteArray received;

private:
    QTcpServer server_;
};

// Stands in for the windows of the other parts: records each request and opens nothing.
class RecordingOpeners {
public:
    RecordingOpeners() {
        set_new_test_chooser_opener([this](const NewTestChooserRequest& r) { choosers << r; });
        set_exam_form_opener([this](const ExamFormRequest& r) { exam_forms << r; });
        set_survey_form_opener([this](const SurveyFormRequest& r) { survey_forms << r; });
        set_answer_keys_editor_opener([this](const ListEditorRequest& r) { answer_key_editors << r; });
        set_people_editor_opener([this](const ListEditorRequest& r) { people_editors << r; });
    }
    ~RecordingOpeners() {
        set_new_test_chooser_opener({});
        set_exam_form_opener({});
        set_survey_form_opener({});
        set_answer_keys_editor_opener({});
        set_people_editor_opener({});
    }
    QList<NewTestChooserRequest> choosers;
    QList<ExamFormRequest> exam_forms;
    QList<SurveyFormRequest> survey_forms;
    QList<ListEditorRequest> answer_key_editors;
    QList<ListEditorRequest> people_editors;
};

// The 19 fields of an exam of 20 questions of 4 answers as the server keeps them.
inline QByteArray exam_fields(const QByteArray& code, const QByteArray& name, const QByteArray& use_id = "1",
                              const QByteArray& use_code = "1", const QByteArray& use_group = "1") {
    return code + ";;;20;;;4;;;" + use_id + ";;;" + use_code + ";;;" + use_group + ";;;0;;;" + name +
           ";;;1;;;ID;;;CoDe;;;GRouP;;; ;;;Answer all;;; ;;;NamE;;;SurnamE;;;DatE;;;0";
}

// Stores a test for the user straight in the server's store.
inline bool add_test(LiveServer& server, const QByteArray& user, TestKind kind, const QByteArray& fields) {
    const std::optional<StoredUser> account = server.store().find_user(user);
    const CheckedDefinition definition = check_definition(kind, fields);
    return account && definition.ok &&
           server.store().create_test(account->id, kind, definition, server.today);
}

inline bool add_exam(LiveServer& server, const QByteArray& user, const QByteArray& fields) {
    return add_test(server, user, TestKind::Exam, fields);
}

// Starts the server with the account "ana" (password "secret") holding these exams.
inline bool start_with_exams(LiveServer& server, const QList<QByteArray>& exams) {
    if (!server.start() || !server.add_user("ana", "secret"))
        return false;
    for (const QByteArray& fields : exams)
        if (!add_exam(server, "ana", fields))
            return false;
    return true;
}

inline std::optional<StoredTest> stored_test(LiveServer& server, const QByteArray& user,
                                             const QByteArray& code) {
    const std::optional<StoredUser> account = server.store().find_user(user);
    return account ? server.store().find_test(account->id, code) : std::nullopt;
}

// Stores the answer keys of a test (rows of code, group and answers) straight in the server's store.
inline bool set_answer_keys(LiveServer& server, const QByteArray& user, const QByteArray& code,
                            const PayloadRows& keys) {
    const std::optional<StoredTest> test = stored_test(server, user, code);
    return test && server.store().set_answer_keys(test->id, keys);
}

// The main window in a working folder of its own, signing in through its login frame.
class SessionFixture {
public:
    ~SessionFixture() { qunsetenv("SCORVO_SERVER_PORT"); }

    VentanaPrincipal& window() { return *main.window; }
    ScriptedPrompter& prompter() { return main.prompter; }

    // Types the name and the password and presses "Accept", against the server at port.
    void type_login(quint16 port, const QString& user, const QString& password) {
        qputenv("SCORVO_SERVER_PORT", QByteArray::number(port));
        VentanaPrincipal& w = window();
        w.lineEdit_user->clear();
        w.lineEdit_pass->clear();
        QTest::keyClicks(w.lineEdit_user, user);
        QTest::keyClicks(w.lineEdit_pass, password);
        QTest::mouseClick(w.pushButton_login_accept, Qt::LeftButton);
    }
    // Signs in to the live server and waits until the first test of the list is current.
    bool sign_in(quint16 port, const QString& user, const QString& password) {
        type_login(port, user, password);
        return QTest::qWaitFor([this] { return !window().logged_out && window().has_current_test(); });
    }
    // The test row of the tree with this code, or null.
    QTreeWidgetItem* row_of(const QString& code) {
        for (int i = 0; i < window().treeWidget->topLevelItemCount(); ++i)
            if (window().treeWidget->topLevelItem(i)->text(1) == code)
                return window().treeWidget->topLevelItem(i);
        return nullptr;
    }

    WorkingFolder folder; // first: the window reads its "cre.c" when it is built
    MainWindowFixture main;
};

// The window signed in to a scripted peer that has listed the given tests (the first one current).
inline bool sign_in_to_peer(SessionFixture& session, ScriptedPeer& peer, const QByteArray& list) {
    session.type_login(peer.port(), "ana", "pw");
    peer.send("USER_PATH:user/my_tests/ana");
    peer.send("USER_EXAMS:" + list);
    VentanaPrincipal& w = session.window();
    return QTest::qWaitFor([&] { return !w.logged_out && (list.isEmpty() || w.has_current_test()); });
}

} // namespace scorvo_test
