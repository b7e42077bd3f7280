// The survey form's own widgets: its layout and catalogues, the counts kept to what the sheet
// draws, the rows and their texts, the caption limit, and the preview and the click that opens it.

#include "form_session.h"
#include "forms/definition_texts.h"
#include "model/conversions.h"
#include "model/survey_sheet.h"
#include "model/ui/my_qscrollarea.h"
#include "survey_form_helpers.h"
#include "test_registry.h"

#include <QPointer>
#include <QTranslator>

namespace {

// isVisible is true only if the ancestors are visible too, so on a form that is not shown no row
// counts as shown.
bool row_shown(const temp_enc_kvd* form, QTextEdit* edit) {
    return edit->isVisible() && edit->isEnabled() && form->isVisible();
}

// Rows 1 to count of one kind shown and enabled, the others hidden and disabled.
bool rows_follow(const temp_enc_kvd* form, bool questions, int count) {
    // Goes through every row the form has, not just those up to count, so a row left over from a
    // higher count is found.
    const int rows = questions ? temp_enc_kvd::kQuestionRows : temp_enc_kvd::kSubjectRows;
    for (int row = 1; row <= rows; ++row) {
        QTextEdit* edit = questions ? form->question_edit(row) : form->subject_edit(row);
        const bool shown = row <= count;
        // Both states must match: a hidden row that is still enabled fails, as does a visible one
        // that is disabled.
        if (edit->isVisible() != shown || edit->isEnabled() != shown)
            return false;
    }
    return true;
}

// Draws the sheet of the form's counts: one row per question and subject, each with the boxes.
bool sheet_draws_rows(int questions, int subjects, int boxes) {
    // Calls the drawing code directly, without a form, with a short "Q" or "S" as each text.
    QImage image;
    SheetGeometry geometry;
    const bool drawn = create_survey_template_image_geometry(
        "1111", "x", questions, subjects, boxes, true, true, true, ExamSheetTexts{}, true, 0,
        survey_texts_of(QStringList(questions, QStringLiteral("Q")),
                        QStringList(subjects, QStringLiteral("S"))),
        image, geometry);
    // Every subject is answered for every question: 6 questions with 12 subjects must give 72
    // answer rows.
    if (!drawn || geometry.answer_rows.size() != questions * subjects)
        return false;
    for (const box_row& row : geometry.answer_rows)
        if (row.size() != boxes)
            return false;
    return true;
}

} // namespace

// These tests look at the form alone: none of them starts the session, so nothing is stored or
// answered. The form's counts depend on each other in a chain, where the questions limit the
// subjects and the subjects limit the boxes; the row, caption and preview tests build on that.
// Clicks on the preview use fixed positions, which hold because the form cannot be resized.
class TestSurveyFormWidgets : public QObject {
    Q_OBJECT
private slots:
    void has_the_fixed_layout() {
        FormSession session;
        temp_enc_kvd* form = open_new_survey();
        // Equal minimum and maximum sizes fix the window, and with it the coordinates the preview
        // tests click at.
        QCOMPARE(form->minimumSize(), QSize(982, 701));
        QCOMPARE(form->maximumSize(), QSize(982, 701));
        QCOMPARE(form->windowType(), Qt::Window);
        QCOMPARE(form->windowModality(), Qt::ApplicationModal);
        QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(form->windowTitle(), QStringLiteral("SCORVO  -- Create/Edit test"));
        QCOMPARE(form->spinBox_code->minimum(), 1111);
        QCOMPARE(form->spinBox_code->maximum(), 1399);
        QCOMPARE(form->spinBox1->maximum(), 10);
        QCOMPARE(form->spinBox_num_casillas->minimum(), 2);
        QCOMPARE(form->lineEdit_DNI->maxLength(), 20);
        QCOMPARE(form->lineEdit_CODE->maxLength(), 10);
        QCOMPARE(form->lineEdit_GROUP->maxLength(), 10);
        QCOMPARE(form->lineEdit_field_date_2->maxLength(), 20);
        // 32767 is QLineEdit's own default, so the name has no limit of the form's.
        QCOMPARE(form->lineEdit_name->maxLength(), 32767);
        // The clicks in opens_the_full_sheet_from_the_preview are derived from this rectangle;
        // move it and they must move too.
        QCOMPARE(form->preview_area->geometry(), QRect(794, 26, 181, 241));
        QVERIFY(!form->lineEdit_test_logo->isVisible());
        QVERIFY(form->label_2->font().bold());
        QVERIFY(!form->label_21->font().bold());
        // Captions are a single plain line of fixed size without a scroll bar, unlike questions,
        // which accept rich text.
        for (int row = 1; row <= temp_enc_kvd::kSubjectRows; ++row) {
            QTextEdit* edit = form->subject_edit(row);
            QVERIFY(!edit->acceptRichText());
            QCOMPARE(edit->size(), QSize(100, 22));
            QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        QVERIFY(form->question_edit(1)->acceptRichText());

        // Typing stops at the length limits.
        form->lineEdit_GROUP->clear();
        // Sixteen letters are typed and the first ten stay.
        type_into(form->lineEdit_GROUP, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(form->lineEdit_GROUP->text(), QStringLiteral("ABCDEFGHIJ"));

        // Every input has a label, and Tab walks the form in its order.
        QCOMPARE(form->label_15->buddy(), form->lineEdit_name);
        QCOMPARE(form->label_S_12->buddy(), form->textEdit_Q1_12);
        QCOMPARE(form->label_Q11->buddy(), form->textEdit_Q_11);
        QCOMPARE(form->label_10->buddy(), form->checkBox_big_letters);
        // Two rows of each kind let the walk check the step from one row to the next as well as
        // from subjects to questions.
        form->spinBox1->setValue(2);
        form->spinBox2->setValue(2);
        // The textEdit_Q1_ edits are the subjects and the textEdit_Q_ edits the questions, so Tab
        // visits the subjects first.
        const QList<QWidget*> order = {
            form->lineEdit_name,        form->lineEdit_test_title, form->spinBox1,      form->spinBox2,
            form->spinBox_num_casillas, form->textEdit_Q1_1,       form->textEdit_Q1_2, form->textEdit_Q_1,
            form->textEdit_Q_2,         form->pushButton_preview,  form->pushButton_do, form->Button_cancel};
        // The widgets Tab stops at, in the focus chain's order.
        QList<QWidget*> walked;
        QWidget* at = form->lineEdit_name;
        // The focus chain is a ring without an end: the walk stops once all twelve widgets are
        // found, or after 200 steps if one is missing. Widgets outside the list are passed over,
        // so only the relative order is checked.
        for (int step = 0; step < 200 && walked.size() < order.size(); ++step, at = at->nextInFocusChain())
            if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus) &&
                order.contains(at) && !walked.contains(at))
                walked << at;
        QCOMPARE(walked, order);
    }

    // The accented caption also shows that the catalogue's texts arrive undamaged.
    void shows_the_catalogue_in_use_data() {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("code_caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subject_label");
        QTest::newRow("es") << "trans_es" << QStringLiteral("CÓDIGO") << "SCORVO  -- Crear/Editar test"
                            << "Materia 12";
        QTest::newRow("en") << "trans_en"
                            << "CODE"
                            << "SCORVO  -- Create/Edit test"
                            << "Subject 12";
    }
    // Checks one text of each sort: a default value typed into a field, the window title, and the
    // label of the last subject row with its number.
    void shows_the_catalogue_in_use() {
        QFETCH(QString, catalogue);
        QFETCH(QString, code_caption);
        QFETCH(QString, title);
        QFETCH(QString, subject_label);
        FormSession session;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/") + catalogue));
        // Must be installed before the form is built, since that is when it takes its texts.
        QCoreApplication::installTranslator(&translator);
        temp_enc_kvd* form = open_new_survey();
        // Removed at once, so that later tests are not translated. The form keeps the texts it was
        // built with.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(form->lineEdit_CODE->text(), code_caption);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->label_S_12->text(), subject_label);
    }

    void opens_with_one_row_of_each() {
        FormSession session;
        temp_enc_kvd* form = open_new_survey(nullptr, {1111, 1112});
        // 1111 and 1112 are taken, so the form offers the next free code.
        QCOMPARE(form->spinBox_code->value(), 1113);
        QCOMPARE(form->spinBox1->value(), 1);
        QCOMPARE(form->spinBox2->value(), 1);
        QCOMPARE(form->spinBox_num_casillas->value(), 2);
        // With one question and one subject both limits are at their highest, 12; they only fall
        // as the counts rise.
        QCOMPARE(form->spinBox2->maximum(), 12);
        QCOMPARE(form->spinBox_num_casillas->maximum(), 12);
        QVERIFY(rows_follow(form, true, 1));
        QVERIFY(rows_follow(form, false, 1));
        QVERIFY(!form->preview_shown);
        QVERIFY(!form->listWidget_logo->isVisible());
    }

    // First the limits themselves at chosen counts, then proof against the drawing code that these
    // limits are right. A change to the sheet's layout that makes less fit fails in the second
    // part.
    void keeps_the_counts_to_the_sheet() {
        FormSession session;
        temp_enc_kvd* form = open_new_survey();
        // More questions leave room for fewer subjects: 12 up to six questions is still allowed,
        // seven allow 8 and eight allow 4.
        for (const auto& [questions, subjects_maximum] : {std::pair{6, 12}, {7, 8}, {8, 4}}) {
            form->spinBox1->setValue(questions);
            QCOMPARE(form->spinBox2->maximum(), subjects_maximum);
        }
        // Back to one question, so that only the number of subjects limits the boxes below.
        form->spinBox1->setValue(1);
        for (const auto& [subjects, boxes_maximum] : {std::pair{1, 12}, {2, 11}, {3, 7}, {4, 5}}) {
            form->spinBox2->setValue(subjects);
            QCOMPARE(form->spinBox_num_casillas->maximum(), boxes_maximum);
        }

        // Every count the form lets through is drawn whole: all its rows, all their boxes.
        for (int questions = 1; questions <= form->spinBox1->maximum(); ++questions) {
            // Starts from the lowest question count and also reaches 9 and 10, which the pairs
            // above leave out.
            form->spinBox1->setValue(questions);
            for (int subjects = 1; subjects <= form->spinBox2->maximum(); ++subjects) {
                form->spinBox2->setValue(subjects);
                // Only the highest number of boxes is drawn for each pair, the tightest case.
                const int boxes = form->spinBox_num_casillas->maximum();
                QVERIFY2(sheet_draws_rows(questions, subjects, boxes),
                         qPrintable(QStringLiteral("%1 x %2 x %3").arg(questions).arg(subjects).arg(boxes)));
            }
        }
    }

    void lowers_the_counts_below_and_keeps_hidden_texts() {
        FormSession session;
        temp_enc_kvd* form = open_new_survey();
        // Six is the last question count that allows nine subjects, so the next step up has to
        // lower them.
        form->spinBox1->setValue(6);
        form->spinBox2->setValue(9);
        form->subject_edit(9)->setPlainText(QStringLiteral("Ninth"));
        form->question_edit(6)->setPlainText(QStringLiteral("Sixth"));
        form->spinBox1->setFocus();
        // A real key press. Seven questions allow 8 subjects, so the 9 set above becomes 8 and the
        // ninth row is hidden.
        QTest::keyClick(form->spinBox1, Qt::Key_Up);
        QCOMPARE(form->spinBox1->value(), 7);
        QCOMPARE(form->spinBox2->value(), 8);
        QVERIFY(rows_follow(form, false, 8));
        QTest::keyClick(form->spinBox1, Qt::Key_Up);
        QCOMPARE(form->spinBox2->value(), 4);
        QVERIFY(rows_follow(form, true, 8));
        QVERIFY(rows_follow(form, false, 4));
        // The limit is passed on down the chain: eight questions bring the subjects to 4, and four
        // subjects allow 5 boxes.
        QCOMPARE(form->spinBox_num_casillas->maximum(), 5);
        form->spinBox1->setValue(3);
        QVERIFY(!row_shown(form, form->question_edit(6)));
        form->spinBox1->setValue(6);
        QCOMPARE(form->spinBox2->value(), 4); // a higher maximum raises nothing
        // Shows row 9 again after it was hidden by a limit and not by the user; its text must
        // still be there.
        form->spinBox2->setValue(9);
        QCOMPARE(form->subject_edit(9)->toPlainText(), QStringLiteral("Ninth"));
        QCOMPARE(form->question_edit(6)->toPlainText(), QStringLiteral("Sixth"));

        // One subject is needed first, as only then are 12 boxes allowed. Two subjects then lower
        // them to 11 and three to 7.
        form->spinBox2->setValue(1);
        form->spinBox_num_casillas->setValue(12);
        form->spinBox2->setValue(2);
        QCOMPARE(form->spinBox_num_casillas->value(), 11);
        form->spinBox2->setValue(3);
        QCOMPARE(form->spinBox_num_casillas->value(), 7);

        // Hidden rows still give their entries.
        form->spinBox1->setValue(3);
        form->rellenar_quest_subject_enunciado();
        // One entry for each row of the form, shown or not, so the texts are found by row number:
        // question 6 is at index 5 and subject 9 at index 8.
        QCOMPARE(form->quest_sub_texts.questions.size(), 11);
        QCOMPARE(form->quest_sub_texts.subjects.size(), 12);
        QCOMPARE(form->quest_sub_texts.questions.at(5), QByteArray("Sixth"));
        QCOMPARE(form->quest_sub_texts.subjects.at(8), QByteArray("Ninth"));
        // A second call must replace the lists; appending would give 22 questions.
        form->rellenar_quest_subject_enunciado();
        QCOMPARE(form->quest_sub_texts.questions.size(), 11);
    }

    void keeps_subject_captions_short_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor"); // where the key goes; -1: a paste into an empty edit
        QTest::addColumn<QString>("after");
        // The caption is full, so the x typed at its end is the eleventh character and is cut off
        // again.
        QTest::newRow("11th at the end") << "ABCDEFGHIJ" << 10 << "ABCDEFGHIJ";
        // The x goes in at position 3 and makes "ABCxDEFGHIJ"; the cut takes the last letter, J,
        // and not the one just typed.
        QTest::newRow("11th inside") << "ABCDEFGHIJ" << 3 << "ABCxDEFGHI";
        QTest::newRow("paste") << "" << -1 << "abcdefghij";
        QTest::newRow("short") << "ABC" << 3 << "ABCx";
    }
    // The limit works by cutting the text after a change, so it has to hold for keys and for text
    // inserted in one go alike.
    void keeps_subject_captions_short() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, after);
        FormSession session;
        temp_enc_kvd* form = open_new_survey();
        // Row 2 is the last one shown, so row 3 serves as the hidden caption.
        form->spinBox2->setValue(2);
        // A hidden caption is never cut, and its whole text is still listed.
        form->subject_edit(3)->setPlainText(QStringLiteral("Fourteen chars"));
        QTextEdit* edit = form->subject_edit(2);
        edit->setPlainText(before);
        edit->setFocus();
        if (cursor < 0) {
            // Inserts 25 letters as one change, as a paste would, without needing the clipboard.
            edit->insertPlainText(QStringLiteral("abcdefghijklmnopqrstuvwxy"));
        } else {
            QTextCursor at = edit->textCursor();
            at.setPosition(cursor);
            edit->setTextCursor(at);
            QTest::keyClick(edit, Qt::Key_X);
        }
        QCOMPARE(edit->toPlainText(), after);
        // The cursor ends up behind the last character, even when the key went in at position 3.
        QCOMPARE(edit->textCursor().position(), after.size());
        QVERIFY(!edit->textCursor().hasSelection());
        QCOMPARE(form->subject_edit(3)->toPlainText(), QStringLiteral("Fourteen chars"));
        form->rellenar_quest_subject_enunciado();
        QCOMPARE(form->quest_sub_texts.subjects.at(2), QByteArray("Fourteen chars"));
    }

    // Opens a stored survey with no connection, checks what each field shows, and then changes it
    // to see what the first edit does to the captions.
    void fills_a_stored_survey() {
        FormSession session;
        encuesta_parameters survey =
            plain_survey("1200", "Opinion", {"<b>1</b>", "Two"}, {"Fourteen chars", "Art", "Music"}, 7);
        survey.QS_use_id = "1";
        survey.QS_big_letters = "1";
        survey.QS_test_enunciado = to_utf8_qstring(QStringLiteral("Línea"));
        survey.QS_group_title = to_utf8_qstring(QStringLiteral("Grupo é"));
        // The record still says three subjects but holds two texts. Row 3 must be shown and empty.
        survey.vec_subjects.removeLast(); // a record short of texts
        QPointer<temp_enc_kvd> form =
            open_survey_form(QStringLiteral("user/my_tests/teacher1"), QStringLiteral("teacher1"), nullptr,
                             survey, {1200}, nullptr);
        QVERIFY(!form->spinBox_code->isEnabled());
        QCOMPARE(form->spinBox1->value(), 2);
        QCOMPARE(form->spinBox2->value(), 3);
        // Seven is the most that three subjects allow. Filled in before the subjects are known, or
        // limited wrongly, it would not survive.
        QCOMPARE(form->spinBox_num_casillas->value(), 7);
        QVERIFY(rows_follow(form, true, 2));
        QVERIFY(rows_follow(form, false, 3));
        QCOMPARE(form->question_edit(1)->toPlainText(), QStringLiteral("<b>1</b>"));
        QCOMPARE(form->subject_edit(1)->toPlainText(), QStringLiteral("Fourteen chars"));
        QCOMPARE(form->subject_edit(3)->toPlainText(), QString());
        QCOMPARE(form->lineEdit_GROUP->text(), QStringLiteral("Grupo é"));
        QCOMPARE(form->lineEdit_name->text(), QStringLiteral("Opinion"));
        QVERIFY(form->checkBox->isChecked());
        QVERIFY(!form->statement_on);
        // The statement is switched off but its text is kept and shown, ready for when it is
        // switched on again below.
        QVERIFY(!form->textEdit_instructions->isEnabled());
        QVERIFY(!form->label_20->isEnabled());
        QCOMPARE(form->textEdit_instructions->toPlainText(), QStringLiteral("Línea"));
        QVERIFY(form->checkBox_big_letters->isChecked());
        QCOMPARE(form->big_letters, 1);
        QVERIFY(form->preview_shown);
        // The texts are already collected, since the preview of a stored survey is drawn on
        // opening.
        QCOMPARE(form->quest_sub_texts.questions.size(), 11);
        QCOMPARE(form->quest_sub_texts.subjects.value(0), QByteArray("Fourteen chars"));

        // The first change of any caption cuts every visible caption over the limit.
        form->subject_edit(2)->moveCursor(QTextCursor::End);
        // "Art" becomes "Arts", well within the limit, yet this change also cuts the untouched
        // first caption from 14 characters to 10.
        type_into(form->subject_edit(2), QStringLiteral("s"));
        QCOMPARE(form->subject_edit(1)->toPlainText(), QStringLiteral("Fourteen c"));
        QCOMPARE(form->subject_edit(2)->toPlainText(), QStringLiteral("Arts"));

        form->checkBox->setFocus();
        // The space key unticks checkBox, which switches the statement on.
        QTest::keyClick(form->checkBox, Qt::Key_Space);
        QVERIFY(form->statement_on);
        QVERIFY(form->textEdit_instructions->isEnabled());
        form->checkBox_big_letters->setFocus();
        QTest::keyClick(form->checkBox_big_letters, Qt::Key_Space);
        QCOMPARE(form->big_letters, 0);
    }

    // The preview area starts at 794, 26 and measures 181 by 241. A click counts up to and
    // including 794 + 181 = 975 across and 26 + 241 = 267 down, so 976 is the first column
    // outside.
    void opens_the_full_sheet_from_the_preview_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        // A null point means a click on the picture itself; the other rows click on the form at
        // that position.
        QTest::newRow("on the picture") << QPoint() << int(Qt::LeftButton) << true;
        QTest::newRow("right edge") << QPoint(975, 150) << int(Qt::LeftButton) << true;
        QTest::newRow("bottom edge") << QPoint(880, 267) << int(Qt::LeftButton) << true;
        QTest::newRow("one pixel out") << QPoint(976, 150) << int(Qt::LeftButton) << false;
        QTest::newRow("right button") << QPoint(880, 150) << int(Qt::RightButton) << false;
    }
    void opens_the_full_sheet_from_the_preview() {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(bool, opens);
        FormSession session;
        temp_enc_kvd* form = open_new_survey();
        // The position lies inside the preview area, so it is the lack of a preview, not the
        // place, that keeps the viewer from opening.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(880, 150)); // no preview yet
        QVERIFY(!FormSession::open_viewer());

        form->lineEdit_name->setText(QStringLiteral("Opinion"));
        QTest::mouseClick(form->pushButton_preview, Qt::LeftButton);
        QVERIFY(form->preview_shown);
        // The label holds the sheet at full size, far larger than the area it is seen through.
        QCOMPARE(form->preview_label->pixmap().size(), QSize(795, 1124));
        if (at.isNull())
            QTest::mouseClick(form->preview_label, Qt::MouseButton(button));
        else
            QTest::mouseClick(form, Qt::MouseButton(button), {}, at);
        ImageViewer* viewer = FormSession::open_viewer();
        QCOMPARE(viewer != nullptr, opens);
        if (viewer) {
            // Opened from the form, the viewer belongs to it and goes when it goes, unlike the one
            // a first save leaves open. It is application modal because the form is too and would
            // otherwise block it.
            QCOMPARE(viewer->parent(), form);
            QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
        }
    }

    void stops_the_preview_of_an_unfilled_form() {
        FormSession session;
        temp_enc_kvd* form = open_new_survey(nullptr, {1111, 1112});
        form->lineEdit_name->setText(QStringLiteral("Opinion"));
        // A good preview comes first, so that there is a drawn sheet for the failed one to
        // withdraw.
        QTest::mouseClick(form->pushButton_preview, Qt::LeftButton);
        form->lineEdit_name->clear();
        QTest::mouseClick(form->pushButton_preview, Qt::LeftButton);
        QCOMPARE(session.prompter.last_text(), QStringLiteral("Please, fill all the fields!!"));
        // The earlier sheet no longer matches the form, so it must not open in the viewer: the
        // click below lands on the preview area and does nothing.
        QVERIFY(!form->preview_shown);
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(880, 150));
        QVERIFY(!FormSession::open_viewer());
    }
};

SCORVO_TEST_CLASS(TestSurveyFormWidgets)
#include "test_survey_form_widgets.moc"
