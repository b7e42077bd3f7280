// One user on two computers: the second edits a test the first has renamed meanwhile. Its save finds
// that the server keeps another definition than the one its form opened with, and asks instead of
// undoing the rename unseen.

#include "form_session.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/exam_form.h"
#include "survey_form_helpers.h"
#include "test_registry.h"

#include <QPointer>

namespace {

void save(myQtApp* form) {
    QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
}

} // namespace

class TestStaleDefinition : public QObject {
    Q_OBJECT

private slots:
    void a_stale_save_after_a_rename_elsewhere_asks_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("stored_name");
        QTest::addColumn<bool>("form_open");
        QTest::newRow("Cancel") << ""
                                << "New" << true;
        QTest::newRow("Reload") << "Reload"
                                << "New" << true;
        QTest::newRow("Replace") << "Replace"
                                 << "Old" << false;
    }
    void a_stale_save_after_a_rename_elsewhere_asks() {
        QFETCH(QString, choice);
        QFETCH(QString, stored_name);
        QFETCH(bool, form_open);
        FormSession session;
        QVERIFY(session.start());
        const QString list = session.store(plain_exam("1111", "Old"));
        QPointer<myQtApp> form = open_exam_form(session.user_path, session.user, &session.client.connection,
                                                session.listed_exam(list, "1111"), {1111}, nullptr);

        // The other computer renames the test.
        scorvo_test::SignedInClient other;
        QVERIFY(other.sign_in(session.server.port(), session.user, QStringLiteral("secret")));
        other.connection.send(exam_definition_request(session.user, plain_exam("1111", "New"), true));
        // The list of its login comes first, then the one that holds the rename.
        QVERIFY(other.next(kCmdUserExams).contains(QStringLiteral(";;;Old;;;")));
        QVERIFY(other.next(kCmdUserExams).contains(QStringLiteral(";;;New;;;")));

        // This one saves its unchanged copy.
        if (!choice.isEmpty())
            session.prompter.button_choices << choice;
        save(form);
        QTRY_COMPARE(session.prompter.messages.size(), 1);
        QVERIFY(
            session.prompter.last_text().startsWith(QStringLiteral("This test was changed on the server")));
        QVERIFY(session.prompter.last_text().contains(QStringLiteral("\"New\"")));
        QCOMPARE(session.prompter.buttons_shown.last(), (QStringList{"Reload", "Replace"}));
        if (form_open) {
            QTest::qWait(100);
            QVERIFY(!form.isNull() && form->isVisible());
            QVERIFY(form->pushButton_do->isEnabled());
        } else {
            QTRY_VERIFY(form.isNull());
        }
        QTRY_VERIFY(session.stored_definition("1111").contains(";;;" + stored_name.toLatin1() + ";;;"));

        if (choice == QStringLiteral("Reload")) {
            // The form shows the stored test; saved again, it keeps the rename without asking.
            QCOMPARE(form->lineEdit_name->text(), QStringLiteral("New"));
            form->spinBox1->setValue(30);
            save(form);
            QTRY_VERIFY(form.isNull());
            QCOMPARE(session.prompter.messages.size(), 1);
            QTRY_VERIFY(session.stored_definition("1111").startsWith("1111;;;30;;;"));
            QVERIFY(session.stored_definition("1111").contains(";;;New;;;"));
        }
    }

    // The same for a survey whose question another computer changed: Reload shows that question.
    void a_stale_survey_save_asks_and_reloads() {
        FormSession session;
        QVERIFY(session.start());
        session.client.connection.send(survey_definition_request(
            session.user, plain_survey("1200", "Poll", {"One"}, {"Art"}, 5), false));
        const QString list = session.client.next(kCmdUserExams);
        encuesta_parameters listed;
        for (const QStringList& record : test_records_from_list(session.user_path, list))
            if (record.value(1) == QStringLiteral("1200"))
                listed = parse_test_record(record).survey;
        QPointer<temp_enc_kvd> form = open_survey_form(session.user_path, session.user,
                                                       &session.client.connection, listed, {1200}, nullptr);

        scorvo_test::SignedInClient other;
        QVERIFY(other.sign_in(session.server.port(), session.user, QStringLiteral("secret")));
        other.connection.send(
            survey_definition_request(session.user, plain_survey("1200", "Poll", {"Uno"}, {"Art"}, 5), true));
        QVERIFY(other.next(kCmdUserExams).contains(QStringLiteral(";;;One;;;")));
        QVERIFY(other.next(kCmdUserExams).contains(QStringLiteral(";;;Uno;;;")));

        session.prompter.button_choices << QStringLiteral("Reload");
        QTest::mouseClick(form->pushButton_do, Qt::LeftButton);
        QTRY_COMPARE(session.prompter.messages.size(), 1);
        QVERIFY(
            session.prompter.last_text().startsWith(QStringLiteral("This test was changed on the server")));
        QTRY_COMPARE(form->question_edit(1)->toPlainText(), QStringLiteral("Uno"));
        QVERIFY(session.stored_definition("1200").contains(";;;Uno;;;"));
        delete form;
    }

    // A test the server keeps as the form opened it is saved without a question, also after a
    // preview of the form's own changes.
    void an_unchanged_test_is_saved_without_asking() {
        FormSession session;
        QVERIFY(session.start());
        const QString list = session.store(plain_exam("1111", "Old"));
        QPointer<myQtApp> form = open_exam_form(session.user_path, session.user, &session.client.connection,
                                                session.listed_exam(list, "1111"), {1111}, nullptr);
        form->lineEdit_name->setText(QStringLiteral("Newer"));
        form->lineEdit_test_logo->setText(QStringLiteral("crest.png"));
        QTest::mouseClick(form->pushButton_preview, Qt::LeftButton);
        save(form);
        QTRY_VERIFY(form.isNull());
        QVERIFY(session.prompter.messages.isEmpty());
        QTRY_VERIFY(session.stored_definition("1111").contains(";;;Newer;;;"));
        QVERIFY(session.stored_definition("1111").contains(";;;crest.png;;;"));
    }
};

SCORVO_TEST_CLASS(TestStaleDefinition)
#include "test_stale_definition.moc"
