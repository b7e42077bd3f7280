// The exam form's own widgets: its layout and catalogues, the limits kept in step with the sheet,
// the preview and the click that opens it, and the logo widgets over the logo store.

#include "form_session.h"
#include "forms/ui/definition_windows.h"
#include "forms/ui/exam_form.h"
#include "model/ui/my_qscrollarea.h"
#include "test_registry.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QPointer>
#include <QTranslator>

namespace {

// The route of a new exam: no stored exam is passed, and `correct_file` chooses the
// correction-file model. The form is shown before it is returned, because the checks on
// visibility, focus and clicks need a window on screen. It carries Qt::WA_DeleteOnClose, so
// closing it frees it and a caller must not use the pointer afterwards.
myQtApp* open_new_form(const std::vector<int>& codes = {}, bool correct_file = false) {
    auto* form = new myQtApp(QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"), nullptr,
                             codes, correct_file, nullptr);
    show_definition_window(form, nullptr);
    return form;
}

// The route of an edited exam. The code list holds the exam's own code, as it would for an exam
// already stored. toInt() gives 0 for text that is not a number, so the exams passed here need
// numeric codes.
myQtApp* open_stored(const exam_parameters& exam) {
    return open_exam_form(QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"), nullptr, exam,
                          {exam.QS_code_in.toInt()}, nullptr);
}

// The texts keep the row order, so comparing them with a list checks the sorting as well as the
// contents.
QStringList item_texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

void close_viewer() {
    if (ImageViewer* viewer = FormSession::open_viewer())
        viewer->close();
    // Deferred deletes wait for an event loop, and a test slot does not return to one by itself.
    // Sending them here completes pending deletions before the test goes on; the null receiver
    // means that other objects waiting for deletion go too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QtTest runs the private slots as tests, and a slot named with the suffix _data supplies the rows
// for the slot it is named after. Each test creates its FormSession before its first form, so the
// scripted answers and the working folder are there when the form needs them. Keep that order in
// new tests.
class TestExamFormWidgets : public QObject {
    Q_OBJECT
private slots:
    void has_the_fixed_layout() {
        FormSession session;
        myQtApp* form = open_new_form();
        // Equal minimum and maximum sizes make the window fixed, which lets the click tests below
        // use plain pixel positions.
        QCOMPARE(form->minimumSize(), QSize(901, 445));
        QCOMPARE(form->maximumSize(), QSize(901, 445));
        QCOMPARE(form->windowType(), Qt::Window);
        QCOMPARE(form->windowModality(), Qt::ApplicationModal);
        QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(form->windowTitle(), QStringLiteral("SCORVO  -- Create/edit new test"));
        QCOMPARE(form->spinBox1->minimum(), 1);
        QCOMPARE(form->spinBox1->maximum(), 128);
        QCOMPARE(form->spinBox2->minimum(), 2);
        QCOMPARE(form->spinBox_code->minimum(), 1111);
        QCOMPARE(form->spinBox_code->maximum(), 1399);
        QCOMPARE(form->lineEdit_DNI->maxLength(), 20);
        QCOMPARE(form->lineEdit_CODE->maxLength(), 10);
        QCOMPARE(form->lineEdit_GROUP->maxLength(), 10);
        QCOMPARE(form->lineEdit_field_date->maxLength(), 20);
        // The click rows of opens_the_full_sheet_from_the_preview are worked out from this
        // rectangle: 704 + 181 = 885 and 27 + 241 = 268. Moving the area means changing those
        // rows.
        QCOMPARE(form->preview_area->geometry(), QRect(704, 27, 181, 241));
        QVERIFY(!form->lineEdit_test_logo->isVisible());
        QVERIFY(!form->checkBox_4->isVisible());
        QVERIFY(!form->listWidget_logo->isVisible());
        QVERIFY(form->label_2->font().bold());

        // Typing stops at the length limits.
        form->lineEdit_CODE->clear();
        form->lineEdit_CODE->setFocus();
        // Sixteen letters are typed and the first ten stay. The field has to be empty first: a new
        // form already holds the caption "CODE" there, which would leave room for six letters.
        QTest::keyClicks(form->lineEdit_CODE, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(form->lineEdit_CODE->text(), QStringLiteral("ABCDEFGHIJ"));

        // Every input has a label or a text of its own, and Tab walks the form in its order.
        QCOMPARE(form->label_15->buddy(), form->lineEdit_name);
        QCOMPARE(form->label_8->buddy(), form->textEdit_instructions);
        QCOMPARE(form->label_20->buddy(), form->listWidget_logo);
        // This is the expected Tab order. Inputs that start hidden, such as the logo list and
        // checkBox_4, are left out.
        const QList<QWidget*> order = {
            form->lineEdit_name,      form->spinBox_code,   form->lineEdit_test_title,
            form->checkBox,           form->lineEdit_DNI,   form->checkBox_2,
            form->lineEdit_CODE,      form->lineEdit_GROUP, form->spinBox1,
            form->spinBox2,           form->checkBox_logo,  form->textEdit_instructions,
            form->pushButton_preview, form->pushButton_do,  form->Button_cancel};
        QList<QWidget*> walked;
        QWidget* at = form->lineEdit_name;
        // The focus chain is a ring that also passes through widgets not in `order`, so those are
        // skipped and a widget is noted on its first visit. The limit of 60 steps ends the walk
        // when an expected widget is missing from the ring; the comparison below then fails
        // instead of the loop running forever.
        for (int step = 0; step < 60 && walked.size() < order.size(); ++step, at = at->nextInFocusChain())
            if (order.contains(at) && !walked.contains(at))
                walked << at;
        QCOMPARE(walked, order);
    }

    void shows_the_catalogue_in_use_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("code_caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("es") << "trans_es" << QStringLiteral("CÓDIGO") << "SCORVO  -- Crear/editar test";
        QTest::newRow("en") << "trans_en"
                            << "CODE"
                            << "SCORVO  -- Create/edit new test";
    }
    void shows_the_catalogue_in_use() {
        QFETCH(QString, catalogue);
        QFETCH(QString, code_caption);
        QFETCH(QString, title);
        FormSession session;
        QTranslator translator;
        // The name has no suffix because QTranslator also tries it with .qm added.
        QVERIFY(translator.load(QStringLiteral(":/myresources/") + catalogue));
        // The translator must be installed before the form is built, since the form takes its
        // texts while it is being made. The checks run after the translator is removed and still
        // find the translated texts.
        QCoreApplication::installTranslator(&translator);
        myQtApp* form = open_new_form();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(form->lineEdit_CODE->text(), code_caption);
        QCOMPARE(form->windowTitle(), title);
    }

    void keeps_the_counts_to_the_sheet() {
        FormSession session;
        myQtApp* form = open_new_form();
        form->spinBox1->setValue(30);
        form->spinBox2->setValue(12);
        // Raising the first count from 30 to 40 lowers the limit of the second from 12 to 11, and
        // the spin box pulls its value down with its maximum.
        form->spinBox1->setValue(40);
        QCOMPARE(form->spinBox2->value(), 11);
        form->spinBox1->setValue(30);
        QCOMPARE(form->spinBox2->maximum(), 12);
        // Going back to 30 restores the limit of 12 but not the value: a spin box does not raise
        // its value when its maximum grows, so the earlier 12 is lost.
        QCOMPARE(form->spinBox2->value(), 11);

        // A stored 100 x 12 shows as 100 x 5; the correction file's model holds 64 x 5.
        myQtApp* stored = open_stored(plain_exam("1111", "Wide", 100, 12));
        QCOMPARE(stored->spinBox1->value(), 100);
        QCOMPARE(stored->spinBox2->value(), 5);
        stored->checkBox_4->setFocus();
        // The Space key toggles the box as a user would, including the clicked signal, which
        // setChecked() does not send. The box's new maximum of 64 then cuts the 100 down to 64.
        QTest::keyClick(stored->checkBox_4, Qt::Key_Space);
        QCOMPARE(stored->spinBox1->value(), 64);
        QCOMPARE(stored->spinBox1->maximum(), 64);
        QCOMPARE(stored->spinBox2->maximum(), 5);
        QTest::keyClick(stored->checkBox_4, Qt::Key_Space);
        QCOMPARE(stored->spinBox1->maximum(), 128);

        // A new form of the correction-file model: the box is hidden and checked.
        myQtApp* correct_file = open_new_form({}, true);
        QVERIFY(correct_file->checkBox_4->isChecked());
        QCOMPARE(correct_file->spinBox1->maximum(), 64);
        correct_file->spinBox1->setValue(20);
        // The limit depends on the model too: 20 rows allow 11 here, while the standard model
        // above allows 12 for 30 rows.
        QCOMPARE(correct_file->spinBox2->maximum(), 11);
    }

    void fills_a_stored_exam_with_the_id_on() {
        FormSession session;
        exam_parameters exam = plain_exam("1111", "Maths");
        exam.QS_use_id = "1";
        // Setting the group flag while the code flag stays as plain_exam left it shows that
        // checkBox_2 does not follow the group.
        exam.QS_use_group = "1"; // only the code flag decides the permutation box
        exam.QS_test_enunciado = QStringLiteral("Kept");
        myQtApp* form = open_stored(exam);
        QVERIFY(form->checkBox->isChecked());
        QVERIFY(!form->checkBox_2->isChecked());
        QVERIFY(!form->textEdit_instructions->isEnabled());
        QVERIFY(!form->label_8->isEnabled());
        QVERIFY(!form->statement_on);
        QCOMPARE(form->textEdit_instructions->toPlainText(), QStringLiteral("Kept"));
        // With the id on, the statement is disabled and the exam gets a single space in its place,
        // not an empty string. The text itself stays in the editor, which is why switching the id
        // off below brings "Kept" back into the exam.
        QCOMPARE(form->exam_from_widgets().QS_test_enunciado, QStringLiteral(" "));
        form->checkBox->setFocus();
        QTest::keyClick(form->checkBox, Qt::Key_Space);
        QVERIFY(form->textEdit_instructions->isEnabled());
        QCOMPARE(form->exam_from_widgets().QS_test_enunciado, QStringLiteral("Kept"));
    }

    void opens_the_full_sheet_from_the_preview_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("opens");
        // A null point stands for a click on the picture label itself; the other points are in
        // form coordinates. QPoint(0, 0) is null as well, so a row cannot use the form's top left
        // corner as its position.
        QTest::newRow("on the picture") << QPoint() << int(Qt::LeftButton) << false << true;
        // The edges count as inside: x = 885 is 704 + 181, one pixel past the last column QRect
        // itself would contain, and still opens the sheet. At 886 it does not. The bottom edge
        // follows the same rule with 27 + 241 = 268.
        QTest::newRow("right edge") << QPoint(885, 150) << int(Qt::LeftButton) << false << true;
        QTest::newRow("bottom edge") << QPoint(790, 268) << int(Qt::LeftButton) << false << true;
        QTest::newRow("one pixel out") << QPoint(886, 150) << int(Qt::LeftButton) << false << false;
        QTest::newRow("right button") << QPoint(790, 150) << int(Qt::RightButton) << false << false;
        QTest::newRow("stopped preview") << QPoint(790, 150) << int(Qt::LeftButton) << true << false;
    }
    void opens_the_full_sheet_from_the_preview() {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, stopped);
        QFETCH(bool, opens);
        FormSession session;
        myQtApp* form = open_new_form();
        // The same position opens the sheet later on, so what keeps the viewer shut here is the
        // lack of a preview, not the place clicked.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(790, 150)); // no preview yet
        QVERIFY(!FormSession::open_viewer());

        form->lineEdit_name->setText(QStringLiteral("Maths"));
        QTest::mouseClick(form->pushButton_preview, Qt::LeftButton);
        QVERIFY(form->preview_shown);
        QCOMPARE(form->preview_label->pixmap().size(), QSize(795, 1124));
        // Pressing preview again with the name empty brings up the message and clears
        // `preview_shown`. The row's click then lands well inside the area and still must open
        // nothing, even though a preview was made before.
        if (stopped) {
            form->lineEdit_name->clear();
            QTest::mouseClick(form->pushButton_preview, Qt::LeftButton);
            QCOMPARE(session.prompter.last_text(), QStringLiteral("Please, fill all the fields!!"));
            QVERIFY(!form->preview_shown);
        }
        // A click on the picture passes through the label and the area to the form.
        if (at.isNull())
            QTest::mouseClick(form->preview_label, Qt::MouseButton(button));
        else
            QTest::mouseClick(form, Qt::MouseButton(button), {}, at);
        ImageViewer* viewer = FormSession::open_viewer();
        // One comparison serves both kinds of row: a viewer where one is expected, and none where
        // the click must be ignored.
        QCOMPARE(viewer != nullptr, opens);
        if (viewer) {
            QCOMPARE(viewer->parent(), form);
            QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
            close_viewer();
        }
    }

    void keeps_the_logo_store_from_the_form() {
        FormSession session;
        QVERIFY(session.work.ok());
        // The mixed case is deliberate input for the list check below: "b.PNG" with its capital
        // suffix is not listed, and "C.jpg" comes after "a.png", so the sorting ignores case. A
        // plain byte order would put the capital C first.
        for (const char* name : {"b.PNG", "a.png", "C.jpg"})
            QVERIFY(session.work.write_image(QStringLiteral("user/logos/") + name));
        QFile notes(QStringLiteral("user/logos/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        // Both pictures lie outside user/logos, so they can reach the store only through the menu.
        QVERIFY(session.work.write_image(QStringLiteral("crest.png")));
        QVERIFY(session.work.write_gif(QStringLiteral("moving.gif")));

        myQtApp* form = open_new_form();
        // A form without a logo holds a single space as the name, not an empty string.
        QCOMPARE(form->lineEdit_test_logo->text(), QStringLiteral(" "));
        form->checkBox_logo->setFocus();
        QTest::keyClick(form->checkBox_logo, Qt::Key_Space);
        QVERIFY(form->listWidget_logo->isVisible());
        QCOMPARE(item_texts(form->listWidget_logo), QStringList({"a.png", "C.jpg"}));

        // The list's menu adds a picture to the store.
        session.prompter.menu_answers.enqueue(QStringLiteral("Add logo"));
        // Answers are queued before the menu opens, because the menu and the file choice are
        // answered while the event is still being handled. Adding a logo takes one answer from
        // each queue.
        session.prompter.file_answers.enqueue(session.work.path(QStringLiteral("crest.png")));
        const QPoint inside = form->listWidget_logo->viewport()->rect().center();
        // A scroll area receives its context menu events through its viewport, so the position is
        // in viewport coordinates and the event goes there, not to the list.
        QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, inside,
                                   form->listWidget_logo->viewport()->mapToGlobal(inside));
        QApplication::sendEvent(form->listWidget_logo->viewport(), &menu_key);
        // value(0) gives an empty list when no menu was shown, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(session.prompter.menus_shown.value(0), QStringList({"Add logo", "Remove logo"}));
        QCOMPARE(item_texts(form->listWidget_logo), QStringList({"a.png", "C.jpg", "crest.png"}));
        QVERIFY(session.prompter.messages.isEmpty());

        // A GIF cannot be read: a box, nothing stored.
        session.prompter.menu_answers.enqueue(QStringLiteral("Add logo"));
        session.prompter.file_answers.enqueue(session.work.path(QStringLiteral("moving.gif")));
        // The way from event to menu was checked above, so the handler is called directly from
        // here on.
        form->ShowContextMenu(inside);
        QCOMPARE(session.prompter.messages.size(), 1);
        QCOMPARE(session.prompter.messages.first().icon, prompts::Icon::Warning);
        QVERIFY(!QFile::exists(QStringLiteral("user/logos/moving.gif")));

        // Choosing shows the logo and names it; the sheet gets it.
        form->listWidget_logo->item(2)->setSelected(true);
        QCOMPARE(form->lineEdit_test_logo->text(), QStringLiteral("crest.png"));
        QVERIFY(!form->logo_label->pixmap().isNull());
        QCOMPARE(form->exam_from_widgets().QS_logo, QStringLiteral("crest.png"));

        // Removing the chosen logo keeps its name.
        session.prompter.menu_answers.enqueue(QStringLiteral("Remove logo"));
        form->ShowContextMenu(inside);
        QVERIFY(!QFile::exists(QStringLiteral("user/logos/crest.png")));
        QCOMPARE(item_texts(form->listWidget_logo), QStringList({"a.png", "C.jpg"}));
        // The file and its row are gone but the name stays, the same state that
        // keeps_a_stored_logo_that_the_store_lost reaches from a stored exam.
        QCOMPARE(form->lineEdit_test_logo->text(), QStringLiteral("crest.png"));

        // Unchecking blanks the name and hides the list.
        QTest::keyClick(form->checkBox_logo, Qt::Key_Space);
        QCOMPARE(form->lineEdit_test_logo->text(), QStringLiteral(" "));
        QVERIFY(!form->listWidget_logo->isVisible());
        QVERIFY(form->logo_label->pixmap().isNull());
    }

    // A logo name must survive the loss of its file: opening and saving an exam again would
    // otherwise drop the name without a word. The box is checked because of the name, no row is
    // selected, and the exam read back still says "gone.png". The second form shows the normal
    // case, where the name matches a file and its row is selected.
    void keeps_a_stored_logo_that_the_store_lost() {
        FormSession session;
        QVERIFY(session.work.write_image(QStringLiteral("user/logos/a.png")));
        exam_parameters exam = plain_exam("1111", "Maths");
        exam.QS_logo = QStringLiteral("gone.png");
        myQtApp* form = open_stored(exam);
        QVERIFY(form->checkBox_logo->isChecked());
        QVERIFY(form->listWidget_logo->selectedItems().isEmpty());
        QCOMPARE(form->lineEdit_test_logo->text(), QStringLiteral("gone.png"));
        QCOMPARE(form->exam_from_widgets().QS_logo, QStringLiteral("gone.png"));

        exam.QS_logo = QStringLiteral("a.png");
        myQtApp* found = open_stored(exam);
        QCOMPARE(found->listWidget_logo->selectedItems().value(0)->text(), QStringLiteral("a.png"));
        QVERIFY(!found->logo_label->pixmap().isNull());
    }
};

SCORVO_TEST_CLASS(TestExamFormWidgets)
#include "test_exam_form_widgets.moc"
