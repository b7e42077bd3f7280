// Saving the people list: the checks before the upload, and the line the server keeps, read back by
// "NAM:" as a reopened editor would receive it.

#include "app/server_payloads.h"
#include "app/server_protocol.h"
#include "editor_fixtures.h"
#include "editors/people_upload.h"
#include "editors/ui/open_csv_delimiters.h"
#include "editors/ui/set_names.h"
#include "live_server.h"
#include "model/test_record_parser.h"
#include "people_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QFile>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;
using namespace people_test;
using scorvo_test::LiveServer;
using scorvo_test::ScriptedPrompter;
using scorvo_test::SignedInClient;

namespace {

// Clicks the people editor's own buttons against a running server, then checks what the server
// holds, what the user was told and whether the window closed. ServerWithTest supplies the
// signed-in link and the stored exam, open_editor gets that link, and ScriptedPrompter gives the
// queued answers and records the messages. A save that succeeds destroys the editor and so empties
// its QPointer, which is why tests wait on isNull() before they ask the server for the list. After
// a refused save the window stays, and the test deletes it.
const int kCode = 4321;

// A signed-in link to a server that holds the exam kCode.
struct ServerWithTest {
    // Declared before the client, so it is destroyed after it: the client never outlives the
    // server it is connected to.
    LiveServer server;
    SignedInClient client;
    // Defines the exam on the server and also opens the editors, so both sides describe the same
    // test.
    QStringList record = exam_record(kCode, 20, 4, true, true, true);

    // Must succeed before a test uses the link, hence the QVERIFY around each call. The order
    // matters: the port is needed to sign in, and the user must exist by then. The first step that
    // fails ends the chain.
    bool start() {
        if (!server.start() || !server.add_user("ana", "secret") ||
            !client.sign_in(server.port(), "ana", "secret"))
            return false;
        const exam_parameters exam = parse_test_record(record).exam;
        if (!client.connection.send(exam_definition_request("ana", exam, false)))
            return false;
        // The list sent at the login comes first, then the one that holds the new test.
        for (int lists = 0; lists < 2; ++lists)
            if (client.next(kCmdUserExams).contains(QString::number(kCode)))
                return true;
        // Neither of the two lists named the code, so the exam cannot be taken as stored and the
        // setup counts as failed.
        return false;
    }

    // The people the server sends for the test, as the main window would hand them to a new editor.
    QList<evaluated_person> stored_people() {
        // Drops what came in earlier, so that an old names message is not taken for the reply to
        // this request.
        client.messages.clear();
        if (!client.connection.send(names_request("ana", QString::number(kCode))))
            return {};
        QList<evaluated_person> people;
        parse_names(client.next(kCmdUserExNam), 1, 1, people);
        return people;
    }
    // Gives the reply unparsed, so a test can compare separators, padding and the order of people
    // exactly. It is empty for a test that has no people yet.
    QString stored_payload() {
        client.messages.clear();
        client.connection.send(names_request("ana", QString::number(kCode)));
        return client.next(kCmdUserExNam);
    }
};

// Cancel keeps the editor open with nothing saved; Ok saves the list.
void answers_to_the_question() {
    // Two tests take their rows from here, so the column names and types have to match the QFETCH
    // calls in both.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel") << QMessageBox::Cancel << false;
    QTest::newRow("Ok") << QMessageBox::Ok << true;
}

// The cell must already hold an item, because item() returns null for a cell that was never
// filled.
void set_cell(set_names& editor, int row, int column, const QString& text) {
    editor.table_data->item(row, column)->setText(text);
}

// Takes the server's test away behind the editor's back, so that the next save is refused.
bool delete_stored_test(LiveServer& server) {
    // A test is looked up by the account's id plus the exam code, so the account has to be found
    // first; without one the second lookup is skipped and the function returns false.
    const std::optional<StoredUser> account = server.store().find_user("ana");
    const std::optional<StoredTest> test =
        account ? server.store().find_test(account->id, QByteArray::number(kCode)) : std::nullopt;
    return test && server.store().delete_test(test->id);
}

} // namespace

class TestPeopleUpload : public QObject {
    Q_OBJECT
private slots:
    // Sends characters that clash with the separators of the line and follows them to the server
    // and back into a new editor. The cells are chosen so that some must change and others, such
    // as "Pe-rez" and "a--b", must not.
    void saved_list_reopens_as_sent() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(link.record,
                        {person("Ana|Mar", "Ruiz+Gil", "00000001", 1, 2, "12 - 3 --- 4", "ana+x@y.org"),
                         person(QString::fromUtf8("Jos\u00e9"), "Pe-rez", "00000002", 3, 45, "a--b", "")},
                        &link.client.connection);
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        // The server's answer arrives through the event loop, so this keeps running it until the
        // editor is gone; a plain check right after the click would come too early.
        QTRY_VERIFY(editor.isNull());
        QVERIFY(prompter.messages.isEmpty());

        // "+++" parts the fields and "|" the people, so "Ana|Mar" is kept as "Ana.Mar" and
        // "Ruiz+Gil" as "Ruiz.Gil". The cell holding "---" has each hyphen turned into a space,
        // the lone one too: "12 - 3 --- 4" ends with gaps of three and five spaces. Group 2
        // becomes "02", the empty mail a single space, and Pe-rez comes before Ruiz although added
        // second.
        QCOMPARE(link.stored_payload(),
                 QString::fromUtf8("Jos\u00e9+++Pe-rez+++00000002+++3+++45+++a--b+++ |"
                                   "Ana.Mar+++Ruiz.Gil+++00000001+++1+++02+++12   3     4"
                                   "+++ana.x@y.org"));
        QPointer<set_names> reopened =
            open_editor(link.record, link.stored_people(), &link.client.connection);
        // The new editor shows the values as the server kept them, not as first typed; the blank
        // mail comes back as one space.
        QCOMPARE(table_contents(reopened->table_data),
                 (QList<QStringList>{
                     {QString::fromUtf8("Jos\u00e9"), "Pe-rez", "00000002", "3", "45", "a--b", " "},
                     {"Ana.Mar", "Ruiz.Gil", "00000001", "1", "02", "12   3     4", "ana.x@y.org"}}));
        delete reopened;
    }

    // One person is saved first, so that the empty reply at the end proves the old list was
    // replaced rather than never stored.
    void empty_table_saves_an_empty_list() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        QPointer<set_names> first =
            open_editor(link.record, {person("Ana", "Ruiz", "00000001")}, &link.client.connection);
        QTest::mouseClick(first->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(first.isNull());
        QCOMPARE(link.stored_people().size(), 1);

        QPointer<set_names> editor = open_editor(link.record, link.stored_people(), &link.client.connection);
        // Queued before the clicks, because a question is answered while the click that raises it
        // is still being handled.
        prompter.button_answers << QMessageBox::Ok;
        QTest::mouseClick(editor->pushButton_rem_all_rows, Qt::LeftButton);
        // With no people the line still carries the user, the code and the closing "---", followed
        // directly by the line end.
        QCOMPARE(people_upload_line("ana", QString::number(kCode), {}), QString("NAM_MOD:ana---4321---\n\r"));
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(link.stored_payload(), QString());
        QCOMPARE(link.stored_people().size(), 0);
    }

    // Sorted by surname the rows are Mas 7, Ruiz 5, Soto 5, Vila 7. Row 1 is compared with all
    // later rows before row 2 is, so the pair 1 and 4 is reported ahead of the adjacent pair 2 and
    // 3.
    void shared_id_is_refused() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        // By surname, rows 1 and 4 share an ID, rows 2 and 3 another: the first pair in scan order is named.
        QPointer<set_names> editor =
            open_editor(link.record,
                        {person("Dora", "Vila", "00000007"), person("Carla", "Mas", "00000007"),
                         person("Bea", "Soto", "00000005"), person("Ana", "Ruiz", "00000005")},
                        &link.client.connection);
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        // One message for two shared IDs: the check stops at the first pair it finds.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.messages.last().title, QString());
        QCOMPARE(
            prompter.last_text(),
            QString("There are two entries with the same ID in lines: 1 and 4. The two entries are: \n\n "
                    "Entry 1-> Name: Carla  Surname: Mas  ID: 00000007\n"
                    "Entry 4-> Name: Dora  Surname: Vila  ID: 00000007\n"
                    "\nPlease, correct it!!!"));
        QVERIFY(!editor.isNull() && editor->isVisible());
        // The test had no list before, so an empty reply shows that nothing was uploaded.
        QCOMPARE(link.stored_payload(), QString());
        delete editor;
    }

    void shared_names_ask_first_data() { answers_to_the_question(); }
    // Only the two "Ana Ruiz" rows count as equal. "ruiz" differs in case, and the two people with
    // blank names are not reported, yet all five are saved after Ok.
    void shared_names_ask_first() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, saved);
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        prompter.button_answers << answer;
        QPointer<set_names> editor = open_editor(
            link.record,
            {person("Ana", "Ruiz", "00000001"), person("Ana", "Ruiz", "00000002"),
             person("Ana", "ruiz", "00000003"), person(" ", " ", "00000004"), person(" ", " ", "00000005")},
            &link.client.connection);
        // Typed after opening, to see whether a cancelled save leaves the separator in the table
        // as the user wrote it.
        set_cell(*editor, 0, 6, "a|b");
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().title, QString("ScorVO"));
        QCOMPARE(prompter.messages.last().informative_text, QString("Do you want to ignore it and save?"));
        const QList<QStringList> rows = table_contents(editor->table_data);
        int a = -1, b = -1;
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r][1] == "Ruiz")
                (a < 0 ? a : b) = r + 1;
        QCOMPARE(prompter.last_text(),
                 QString("There are entries with the same Name and Surname in lines: \n\n"
                         "Entry %1-> Ana Ruiz %3 \nEntry %2-> Ana Ruiz %4 \n\n")
                     .arg(a)
                     .arg(b)
                     .arg(rows[a - 1][2], rows[b - 1][2]));
        // After Ok this waits for the window to go; after Cancel it holds at once, since the
        // editor is still there.
        QTRY_COMPARE(editor.isNull(), saved);
        QCOMPARE(link.stored_people().size(), saved ? 5 : 0);
        if (!saved) {
            QCOMPARE(editor->table_data->item(0, 6)->text(), QString("a|b"));
            delete editor;
        }
    }

    void characters_outside_latin1_are_named_first_data() { answers_to_the_question(); }
    // The first letter of the name is U+0141, beyond Latin-1, which ends at U+00FF, while the
    // accented letter of the surname is U+00ED and fits. The question must therefore name the
    // first field and leave the second out.
    void characters_outside_latin1_are_named_first() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, saved);
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        prompter.button_answers << answer;
        const QString lukasz = QString::fromUtf8("\u0141ukasz");
        QPointer<set_names> editor =
            open_editor(link.record, {person(lukasz, QString::fromUtf8("Garc\u00eda"), "00000001")},
                        &link.client.connection);
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.last_text().contains("Line 1, Name: " + lukasz), qPrintable(prompter.last_text()));
        QVERIFY(!prompter.last_text().contains("Surname"));
        QTRY_COMPARE(editor.isNull(), saved);
        const QList<evaluated_person> stored = link.stored_people();
        QCOMPARE(stored.size(), saved ? 1 : 0);
        if (saved) {
            // Saving anyway costs just the letter that does not fit: it is stored as "?" and the
            // rest of the name survives.
            QCOMPARE(stored.first().name, QString("?ukasz"));
            QCOMPARE(stored.first().surname, QString::fromUtf8("Garc\u00eda"));
        } else {
            delete editor;
        }
    }

    // A NUL byte in a people file used to ride the upload line, which the server passed over: the
    // editor closed as after a save and the old list stayed.
    void a_nul_in_an_imported_file_never_makes_the_save_vanish() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString path = dir.filePath("class.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The size is given because a plain C string would end at the NUL: 27 bytes of heading and
        // two rows of 23 make 73, so it must follow any change to the text. The literal is split
        // after \x01 because "a" is a hex digit and would be read as part of the escape.
        file.write(QByteArray("Name;Surname;ID;Code;Group\n"
                              "An\0a;Ruiz;00000001;1;2\n"
                              "Eva;P\x01"
                              "az\x7f;00000002;3;4\n",
                              73));
        file.close();
        QPointer<set_names> editor = open_editor(link.record, {}, &link.client.connection);
        prompter.file_answers << path;
        QTest::mouseClick(editor->button_load_file, Qt::LeftButton);
        open_csv_delimiters* window = editor->import_window();
        QVERIFY(window != nullptr);
        QTest::mouseClick(window->form.pushButton_accept, Qt::LeftButton);
        const QList<QStringList> shown = table_contents(editor->table_data);
        QCOMPARE(shown.size(), 2);
        // The control characters are dropped and the text around them closes up. The file has five
        // columns, so the last two cells are filled with a space.
        QVERIFY(shown.contains(QStringList{"Ana", "Ruiz", "00000001", "1", "02", " ", " "}));
        QVERIFY(shown.contains(QStringList{"Eva", "Paz", "00000002", "3", "04", " ", " "}));

        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        QVERIFY(prompter.messages.isEmpty());
        QPointer<set_names> reopened =
            open_editor(link.record, link.stored_people(), &link.client.connection);
        // Equal tables show that the rows really reached the server, which the closing of the
        // window alone does not prove.
        QCOMPARE(table_contents(reopened->table_data), shown);
        delete reopened;
    }

    void a_refused_save_keeps_the_editor_open_with_its_rows() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(link.record, {person("Ana", "Ruiz", "00000001")}, &link.client.connection);
        // Done after the editor has opened and before Save, so the refusal comes from the server
        // and not from the editor's own checks.
        QVERIFY(delete_stored_test(link.server));
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        // The refusal travels back over the link, so the message has to be waited for.
        QTRY_COMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(),
                 QString("The server did not save the list: People not saved: there is no "
                         "test with the code 4321. The editor stays open with your "
                         "changes."));
        QVERIFY(!editor.isNull() && editor->isVisible());
        QVERIFY(editor->pushButton_do->isEnabled());
        // The table is as it was on opening: date and mail are still empty, without the space that
        // a stored list brings back.
        QCOMPARE(table_contents(editor->table_data),
                 (QList<QStringList>{{"Ana", "Ruiz", "00000001", " ", " ", "", ""}}));
        delete editor;
    }

    void link_down_keeps_the_editor() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(link.record, {person("Ana", "Ruiz", "00000001")}, &link.client.connection);
        link.client.connection.disconnect();
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        // Checked without waiting: the editor notices the lost link during the click itself.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(),
                 QString("You are not signed in to the server, so the list was not saved. Please, sign in "
                         "again as \"ana\" in the main window, then press Save again: the editor keeps your "
                         "changes."));
        // Lets pending events run, so that a close that was merely delayed would show up in the
        // next check.
        QTest::qWait(50);
        QVERIFY(!editor.isNull() && editor->isVisible());
        QCOMPARE(editor->table_data->rowCount(), 1);
        delete editor;

        // An editor that never had a connection must behave like one whose link dropped. The
        // prompter is shared, so the count goes on to 2.
        QPointer<set_names> without_link =
            open_editor(link.record, {person("Ana", "Ruiz", "00000001")}, nullptr);
        QTest::mouseClick(without_link->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2);
        QVERIFY(!without_link.isNull());
        delete without_link;
    }

    // The mails alone come to 200 x 6000 = 1,200,000 characters. IDs are padded to eight digits,
    // as 7 to "00000007", and the names P0 to P199 differ, so neither duplicate check speaks up
    // before the length check.
    void over_long_list_is_refused() {
        ServerWithTest link;
        QVERIFY(link.start());
        ScriptedPrompter prompter;
        const QString long_mail(6000, QLatin1Char('m'));
        QList<evaluated_person> people;
        for (int k = 0; k < 200; ++k)
            people << person(QString("P%1").arg(k), "S", QString("%1").arg(k, 8, 10, QLatin1Char('0')), -1000,
                             -1000, "", long_mail);
        QPointer<set_names> editor = open_editor(link.record, people, &link.client.connection);
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last_text().startsWith("The list is too long"));
        QVERIFY(!editor.isNull());
        // The link is still up: a shorter list goes through.
        editor->table_data->removeRow(0);
        // Goes from the bottom up, because removing a row shifts those below it. Of the 199 rows
        // left, 198 down to 20 are removed and rows 0 to 19 stay.
        for (int row = editor->table_data->rowCount() - 1; row >= 20; --row)
            editor->table_data->removeRow(row);
        QTest::mouseClick(editor->pushButton_do, Qt::LeftButton);
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(link.stored_people().size(), 20);
    }
};

SCORVO_TEST_CLASS(TestPeopleUpload)
#include "test_people_upload.moc"
