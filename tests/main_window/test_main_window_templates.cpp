// The current test's blank answer sheet in the main window: the preview, the viewer it opens, Show and
// Export, and the refusals when there is no test or its sheet cannot be drawn.

#include "correction_fixture.h"
#include "model/exam_sheet_builders.h"
#include "model/sheet_page.h"
#include "model/ui/my_qscrollarea.h"
#include "pdf_pages.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QLabel>
#include <QPointer>
#include <QTranslator>

namespace {

using scorvo_test::ScriptedPeer;
using scorvo_test::ScriptedPrompter;
using scorvo_test::SessionFixture;
using scorvo_test::shown_windows;

// An exam whose record the sheets cannot be drawn from: more questions than a sheet holds.
QByteArray too_many_questions(const QByteArray& code) {
    // This relies on the fixture writing its 20 questions as ";;;20;;;". If that changed,
    // replace() would find nothing and return the record as it was, and the tests would get an
    // exam whose sheet can be drawn.
    return scorvo_test::exam_fields(code, "Huge").replace(";;;20;;;", ";;;200;;;");
}

// Everything sent on the link before this returns has reached the peer.
void round_trip(VentanaPrincipal& w, ScriptedPeer& peer) {
    // A line that must not have been sent can only be checked for after this: lines keep their
    // order on a link, so whatever went before is in peer.received once this one is. A QVERIFY
    // that fails here marks the test as failed but returns only from this helper, and the caller
    // goes on.
    w.conn->send(QStringLiteral("IAMHERE:ana\n\r"));
    QVERIFY(peer.wait_for("IAMHERE:ana"));
}

// Signs in to a live server whose user has one exam, "1111" with the ID block, current afterwards.
bool sign_in_to_algebra(scorvo_test::LiveServer& server, SessionFixture& session) {
    // The order matters: the server has to be running before its port can be used, and && skips
    // the login if the start failed.
    return scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra")}) &&
           session.sign_in(server.port(), "ana", "secret");
}

QLabel* preview_label(VentanaPrincipal& w) {
    // The result is null when the area holds no widget, and also when it holds one that is not a
    // label, so callers can use it to check that there is a preview.
    return qobject_cast<QLabel*>(w.preview_area->widget());
}

// The exam sheet of exam_fields("…", …, use_id "1") as its builder draws it with a blank statement.
QImage sheet_without_statement(const exam_parameters& exam) {
    ExamSheetTexts texts = exam_sheet_texts(exam);
    texts.statement = QStringLiteral(" ");
    QImage image = make_sheet_image();
    // Only the code, the name and the texts come from the exam. The numbers and flags are written
    // out to match what exam_fields() describes, so a change in that fixture has to be made here
    // as well, or the pictures no longer agree.
    create_exam_template_image(exam.QS_code_in.toLatin1(), exam.QS_name.toLatin1(), 20, 4, true, true, true,
                               texts, false, 0, true, image);
    return image;
}

} // namespace

// The tests sign in either to a LiveServer or, where they need to see what was sent or to supply a
// strange exam, to a ScriptedPeer. They then trigger the window's actions or click it, and look at
// the boxes the prompter recorded, the viewers on screen and the files in the session's folder.
class TestMainWindowTemplates : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each of its data rows, even a failed one. A
    // viewer left open would otherwise be counted by the shown_windows() of the next test.
    void cleanup() { scorvo_test::close_opened_windows(); }

    void refuses_without_a_current_test_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("show") << "show"
                              << "You can not show anything.";
        QTest::newRow("export") << "export"
                                << "Select a test to generate the template.";
        QTest::newRow("correct") << "correct"
                                 << "Select a test to correct.";
        QTest::newRow("open") << "open"
                              << "Select a test first.";
    }
    // The user is signed in but has no exams. Whichever command is used, it must end in one box
    // and do nothing else: no file dialog, no viewer, no request to the server and no file in the
    // user's folder.
    void refuses_without_a_current_test() {
        QFETCH(QString, command);
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_peer(session, peer, {}));
        peer.received.clear();
        const QMap<QString, QAction*> actions{{"show", w.action_show},
                                              {"export", w.action_export},
                                              {"correct", w.action_correct},
                                              {"open", w.action_open}};
        // The map is const, so an unknown name would give a null action instead of adding an
        // entry. The commands in the data rows have to be among the four keys.
        actions[command]->trigger();

        const scorvo_test::ShownMessage box = session.prompter().messages.last();
        QCOMPARE(box.title, QStringLiteral("Test not found"));
        QTEST(box.text, "text");
        QCOMPARE(box.icon, prompts::Icon::Information);
        QCOMPARE(session.prompter().messages.size(), 1);
        QVERIFY(session.prompter().file_captions.isEmpty());
        QVERIFY(shown_windows<ImageViewer>().isEmpty());
        QVERIFY(w.frame_2->isHidden());
        // Finding no request proves nothing while one could still be on its way, so the link is
        // flushed with a line of its own before the two checks.
        round_trip(w, peer);
        QVERIFY(!peer.received.contains("ANS:"));
        QVERIFY(!peer.received.contains("NAM:"));
        QVERIFY(QDir(session.folder.path(QStringLiteral("user/my_tests/ana")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

    void refuses_a_test_whose_sheet_cannot_be_drawn() {
        ScriptedPeer peer;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_peer(
            session, peer, scorvo_test::exam_fields("1111", "Fine") + "---" + too_many_questions("1112")));
        QVERIFY(preview_label(w));
        w.treeWidget->setCurrentItem(session.row_of("1112"));
        QCOMPARE(w.current_test.code, QStringLiteral("1112"));
        // The exam is current although its sheet failed. The failure is kept with it, as sheet.ok
        // set to false and a text in sheet.error, and the commands below show that text instead of
        // working with the sheet.
        QVERIFY(w.has_current_test());
        QVERIFY(!w.current_test.sheet.ok);
        QVERIFY(!w.preview_area->widget()); // the first test's preview went with it

        ScriptedPrompter& prompter = session.prompter();
        // The click goes to the window at the middle of the preview's place, because there is no
        // label left there to click on.
        QTest::mouseClick(&w, Qt::LeftButton, {}, w.preview_area->geometry().center());
        w.action_show->trigger();
        w.action_export->trigger();
        w.action_correct->trigger();
        // One box for the click and one each for Show, Export and Correct, all four with the same
        // text.
        QCOMPARE(prompter.messages.size(), 4);
        for (const scorvo_test::ShownMessage& box : prompter.messages) {
            QCOMPARE(box.icon, prompts::Icon::Warning);
            QCOMPARE(box.text, w.current_test.sheet.error);
        }
        QVERIFY(prompter.file_captions.isEmpty());
        QVERIFY(shown_windows<ImageViewer>().isEmpty());
        QVERIFY(w.frame_2->isHidden());
        // The refused Correct command must leave the preview switched on, just as it leaves the
        // panel hidden.
        QVERIFY(w.preview_active);
    }

    void previews_the_current_test() {
        scorvo_test::LiveServer server;
        QVERIFY(scorvo_test::start_with_exams(server, {scorvo_test::exam_fields("1111", "Algebra"),
                                                       scorvo_test::exam_fields("1112", "Botany", "0")}));
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(session.sign_in(server.port(), "ana", "secret"));
        QCOMPARE(w.current_test.code, QStringLiteral("1111"));
        QVERIFY(w.preview_area->isVisible());
        // The ID block leaves no room for the statement: the sheet is drawn with a blank one.
        QLabel* label = preview_label(w);
        QVERIFY(label);
        QVERIFY(label->hasScaledContents());
        // A pixmap may hand its image back in another pixel format than the one it was made from.
        // Converting it first keeps the comparison about the pixels and not about the format.
        QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 sheet_without_statement(w.exam_parameters));

        // Going back and forth makes a label that was not removed show up in the count below. The
        // last code is 1112, because the final comparison needs the second exam.
        for (const char* code : {"1112", "1111", "1112"})
            w.treeWidget->setCurrentItem(session.row_of(code));
        QCOMPARE(w.preview_area->findChildren<QLabel*>().size(), 1);
        QVERIFY(preview_label(w)->pixmap().toImage().convertToFormat(QImage::Format_RGB32) !=
                sheet_without_statement(w.exam_parameters)); // the second exam shows its statement
    }

    void opens_the_sheet_from_the_preview_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on the picture") << "picture" << int(Qt::LeftButton) << true;
        QTest::newRow("column right of it") << "right edge" << int(Qt::LeftButton) << true;
        QTest::newRow("row below it") << "bottom edge" << int(Qt::LeftButton) << true;
        QTest::newRow("one pixel further") << "outside" << int(Qt::LeftButton) << false;
        QTest::newRow("right button") << "picture" << int(Qt::RightButton) << false;
        QTest::newRow("correction panel open") << "panel" << int(Qt::LeftButton) << false;
    }
    // The area that reacts is one pixel larger than the preview to the right and below. For an x
    // of 10 and a width of 100 the preview covers columns 10 to 109. A click at 110 still opens
    // the sheet, and one at 111 does not.
    void opens_the_sheet_from_the_preview() {
        QFETCH(QString, where);
        QFETCH(int, button);
        QFETCH(bool, opens);
        scorvo_test::LiveServer server;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_algebra(server, session));
        // The place is taken before the correction panel opens, so the row "panel" clicks where
        // the preview was while it could be clicked.
        const QRect area = w.preview_area->geometry();
        const int middle_x = area.x() + area.width() / 2;
        const int middle_y = area.y() + area.height() / 2;
        if (where == "picture")
            QTest::mouseClick(preview_label(w), Qt::MouseButton(button));
        else if (where == "right edge")
            QTest::mouseClick(&w, Qt::MouseButton(button), {}, QPoint(area.x() + area.width(), middle_y));
        else if (where == "bottom edge")
            QTest::mouseClick(&w, Qt::MouseButton(button), {}, QPoint(middle_x, area.y() + area.height()));
        else if (where == "outside")
            QTest::mouseClick(&w, Qt::MouseButton(button), {}, QPoint(area.x() + area.width() + 1, middle_y));
        else {
            w.action_correct->trigger();
            QTest::mouseClick(&w, Qt::MouseButton(button), {}, QPoint(middle_x, middle_y));
        }

        const QList<ImageViewer*> viewers = shown_windows<ImageViewer>();
        QCOMPARE(viewers.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(viewers[0]->windowModality(), Qt::ApplicationModal);
            QVERIFY(viewers[0]->testAttribute(Qt::WA_DeleteOnClose));
            // The viewer gets the sheet at its full size, not the picture scaled down for the
            // preview.
            QCOMPARE(viewers[0]->image_label()->pixmap().size(), QSize(kSheetWidth, kSheetHeight));
        }
        QVERIFY(session.prompter().messages.isEmpty());
    }

    void shows_a_new_sheet_each_time() {
        scorvo_test::LiveServer server;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_algebra(server, session));
        for (int k = 0; k < 2; ++k) {
            w.action_show->trigger();
            const QList<ImageViewer*> viewers = shown_windows<ImageViewer>();
            // One viewer in the second round as well means that the closed one is gone and a new
            // one was made.
            QCOMPARE(viewers.size(), 1);
            QCOMPARE(viewers[0]->image_label()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                     sheet_without_statement(w.exam_parameters));
            // A QPointer turns null when its object is destroyed. With WA_DeleteOnClose that
            // happens later, through the event loop, so the check below waits for it.
            QPointer<ImageViewer> viewer = viewers[0];
            viewer->close();
            QTRY_VERIFY(viewer.isNull());
        }
    }

    void exports_the_sheet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("warning");
        QTest::newRow("short name") << "t" << true << false << QString();
        QTest::newRow("PDF name") << "x.pdf" << true << true << QString();
        QTest::newRow("no such folder")
            << "missing/x.pdf" << false << false << "The template could not be written to missing/x.pdf.";
        QTest::newRow("cancelled") << "" << false << false << QString();
    }
    // A PDF is written whatever the name looks like, but it is opened only under the name that
    // ends in .pdf: "t" is written without a viewer, "x.pdf" with one. A folder that does not
    // exist is not created and gives a warning, while a cancelled dialog, which answers with an
    // empty name, ends without a word.
    void exports_the_sheet() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QFETCH(bool, viewer);
        QFETCH(QString, warning);
        scorvo_test::LiveServer server;
        SessionFixture session;
        VentanaPrincipal& w = session.window();
        QVERIFY(sign_in_to_algebra(server, session));
        ScriptedPrompter& prompter = session.prompter();
        prompter.file_answers.enqueue(name);
        w.action_export->trigger();

        QCOMPARE(prompter.file_captions, QStringList{"Save template as image"});
        // An empty name names no file, so it must count as not written whatever exists() answers
        // for it.
        QCOMPARE(session.folder.exists(name) && !name.isEmpty(), written);
        if (written) {
            const QByteArray pdf = session.folder.read(name);
            QVERIFY(pdf.startsWith("%PDF-"));
            const QList<QSizeF> pages = scorvo_test::pdf_page_sizes(pdf);
            QCOMPARE(pages.size(), 1);
            // One page of A4 in points of 1/72 inch: 595.28 by 841.89, rounded by toSize().
            QCOMPARE(pages[0].toSize(), QSize(595, 842));
        }
        QCOMPARE(shown_windows<ImageViewer>().size(), viewer ? 1 : 0);
        if (warning.isEmpty()) {
            QVERIFY(prompter.messages.isEmpty());
        } else {
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(prompter.messages[0].icon, prompts::Icon::Warning);
            QCOMPARE(prompter.last_text(), warning);
        }
    }

    void the_catalogues_hold_the_commands_texts() {
        // The texts are the keys of the lookup and must match the program's character for
        // character, which includes the two spaces in "Could not  find" and the blanks at the end
        // of some of them.
        const QStringList sources{
            "You can not show anything.",
            "Select a test to generate the template.",
            "The template could not be written to %1.",
            "Select a test to correct.",
            "Choose a file inside to select the folder",
            "Image Files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)",
            "Choose a folder to open",
            "Empty fields",
            "Please, fill all the fields!!",
            "The results folder already holds the results of this test. Correcting again replaces them, and "
            "the pictures, box files and identity files of their sheets go with them.",
            "Do you want to continue?",
            "Select a test first.",
            "Leave the correction panel (Back) before you open a result file.",
            "ScorVO. Results",
            "Select the scorvo file (.qz) of the test that you want to analyze.",
            "Select file",
            "Try again.",
            "Error when opening the file",
            "Could not  find the file type. Please, select a correct one!!\n Error in file: ",
            "Could not open the input file. Please, select a correct one!!\n Error in file: ",
            "Answers file doesn't match with the test you want to correct. Select a correct one.",
            "Open scorvo result file",
            "ScorVO Result Files (*.qz )"};
        QTranslator spanish;
        QTranslator english;
        QVERIFY(spanish.load(QStringLiteral(":/myresources/trans_es.qm")));
        QVERIFY(english.load(QStringLiteral(":/myresources/trans_en.qm")));
        for (const QString& source : sources) {
            const QByteArray key = source.toUtf8();
            const QString es = spanish.translate("VentanaPrincipal", key.constData());
            // A key that is not in the catalogue gives an empty string, and one that was copied
            // without translating gives the source itself. Both fail here. The English catalogue,
            // on the other hand, must give back the source unchanged.
            QVERIFY2(!es.isEmpty() && es != source, key.constData());
            QCOMPARE(english.translate("VentanaPrincipal", key.constData()), source);
        }
        // This text is the same in both languages and would fail the check for a difference in the
        // loop, so it is checked on its own.
        QCOMPARE(spanish.translate("VentanaPrincipal", "pdf(*.pdf)"), QStringLiteral("pdf(*.pdf)"));
        // The export writes a PDF, and its dialog says so.
        QCOMPARE(spanish.translate("VentanaPrincipal", "Save template as image"),
                 QStringLiteral("Guardar la plantilla como PDF"));
        // Here the English catalogue differs from the key on purpose, so this text cannot be in
        // the list either. With no catalogue installed the dialog shows the key itself, which is
        // what exports_the_sheet() expects.
        QCOMPARE(english.translate("VentanaPrincipal", "Save template as image"),
                 QStringLiteral("Save template as PDF"));
    }
};

// As the class is defined in this .cpp file, its moc code has to be included after it, as the next
// line does.
SCORVO_TEST_CLASS(TestMainWindowTemplates)
#include "test_main_window_templates.moc"
