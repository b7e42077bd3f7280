/*
 * Checks the summary window shown after a correction run and the text it saves. Scans are drawn
 * into a temporary folder before the first test, and the tests use that folder as scan source and,
 * unless they need another, as output. Most tests build a window, drive it through its real
 * widgets with clicks, keys or row changes, and then read back labels, geometry, the previewed
 * image or the saved file. Text layout is also checked directly through correction_info_text,
 * without a window. Tests that close through the button or close_form keep a ScriptedPrompter
 * alive, which records the message the window gives.
 */
#include "model/answer_key_use.h"
#include "model/ui/my_qscrollarea.h"
#include "omr/correction_run.h"
#include "omr/ui/correction_log.h"
#include "results/shared_ids.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

// Returns a marker instead of empty bytes when the file cannot be opened, so a failed comparison
// tells an absent summary from one that was written empty.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QVERIFY leaves the enclosing function with a plain return, so this helper has to stay void. The
// image format follows from the extension in the path.
void save_image(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QVERIFY(image.save(path));
}

// Used in failure messages only: a rectangle at 5,7 that is 100 wide and 20 high reads "5,7
// 100x20".
QString rect_text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// Qt Test runs initTestCase first and pairs each "_data" slot with the test of the same name, so
// both names must change together. The tests share one folder, and several write
// correction_info.txt there, so a test must not assume that the file is absent or holds its own
// text until it has made the window write it.
class TestCorrectionLog : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Ends in a slash, because file names are appended to it directly, as in folder + "b.png".
    // Output folders passed to the window elsewhere follow the same form.
    QString folder;

    // A summary window on the temporary folder (scans and results in one place).
    QPointer<correction_log> open_summary(std::vector<QString> corrected, std::vector<QString> skipped,
                                          QString output = QString()) {
        // Named variables rather than temporaries are handed to the window here; the scans come
        // from the shared folder even when a test sends the output elsewhere.
        QString input = folder;
        if (output.isEmpty())
            output = folder;
        auto* window = new correction_log(corrected, skipped, output, input, nullptr);
        // Closing the window also deletes it, which is why callers hold a QPointer: it turns null
        // by itself once the object is gone. Tests that never close the window delete it
        // themselves.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Has to come before show(), since changing the flags of a visible widget hides it again.
        window->setWindowFlags(Qt::Window);
        window->show();
        return window;
    }

private slots:
    // The sizes differ from one another, so a test can tell which scan is previewed by its size
    // alone: 90 x 120 must be a.png and 100 x 140 must be b.png. Names such as x.png and gone.png
    // are deliberately not drawn here, and stand for scans that are listed but cannot be loaded.
    void initTestCase() {
        folder = dir.path() + "/";
        save_image(folder + "b.png", 100, 140);
        save_image(folder + "a.png", 90, 120);
        save_image(folder + "tiny.png", 10, 40);
        save_image(folder + "wide.png", 400, 200);
    }

    // Each row fixes the exact spacing: a count line, one name per line, three blank lines, then
    // the skipped count and names, and a closing blank line. With nothing skipped the count line
    // stays and reads 0.
    void summary_text_data() {
        QTest::addColumn<std::vector<QString>>("corrected");
        QTest::addColumn<std::vector<QString>>("skipped");
        QTest::addColumn<QString>("text");
        QTest::newRow("two and one")
            << std::vector<QString>{"c1.png", "c2.png"} << std::vector<QString>{"s1.png"}
            << "Corrected Tests: 2\nc1.png\nc2.png\n\n\n\nSkipped images: 1\ns1.png\n\n";
        QTest::newRow("none skipped") << std::vector<QString>{"c.png"} << std::vector<QString>{}
                                      << "Corrected Tests: 1\nc.png\n\n\n\nSkipped images: 0\n\n";
        // The name holds a real line break, while the expected text holds a backslash followed by
        // the letter n. Each name therefore keeps to one line, and the number of name lines still
        // agrees with the count above them.
        QTest::newRow("line break in a skipped name")
            << std::vector<QString>{"c.png"} << std::vector<QString>{"two\nlines.png"}
            << "Corrected Tests: 1\nc.png\n\n\n\nSkipped images: 1\ntwo\\nlines.png\n\n";
    }
    void summary_text() {
        QFETCH(std::vector<QString>, corrected);
        QFETCH(std::vector<QString>, skipped);
        QFETCH(QString, text);
        QCOMPARE(correction_info_text(corrected, skipped), text);
    }

    // Reasons are matched to skipped names by position: the first reason goes with photo.jpg, the
    // second with x.png. Each is put in brackets after its name.
    void summary_text_with_reasons() {
        QCOMPARE(correction_info_text({"c.png"}, {"photo.jpg", "x.png"},
                                      {"corner marks not found", "sheet of another test"}),
                 QStringLiteral("Corrected Tests: 1\nc.png\n\n\n\nSkipped images: 2\n"
                                "photo.jpg (corner marks not found)\nx.png (sheet of another test)\n\n"));
    }

    void skipped_rows_show_their_reason() {
        // Must exist before the button is clicked, because closing that way reports the saved file
        // through a prompt.
        scorvo_test::ScriptedPrompter prompter;
        QString input = folder;
        QString output = folder;
        std::vector<QString> corrected{"a.png"};
        std::vector<QString> skipped{"b.png", "x.png"};
        QPointer<correction_log> window = new correction_log(corrected, skipped, output, input, nullptr,
                                                             {"alignment doubtful", "sheet of another test"});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTreeWidget* list = window->form().treeWidget_skipped;
        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("reason"));
        // Rows are looked up by name, not by index, since the window sorts its lists. This also
        // shows that a reason stays with its own name after sorting.
        QCOMPARE(list->findItems("b.png", Qt::MatchExactly).value(0)->text(1),
                 QStringLiteral("alignment doubtful"));
        QCOMPARE(list->findItems("x.png", Qt::MatchExactly).value(0)->text(1),
                 QStringLiteral("sheet of another test"));
        // The button closes the window and writes the summary, so the same reasons can be compared
        // in the file after they were seen in the list.
        QTest::mouseClick(window->form().pushButton_do, Qt::LeftButton);
        QCOMPARE(read_all(folder + "correction_info.txt"),
                 QByteArray("Corrected Tests: 1\na.png\n\n\n\nSkipped images: 2\n"
                            "b.png (alignment doubtful)\nx.png (sheet of another test)\n\n"));
    }

    // A reason is shown whole inside the narrow list, wrapped where it is long: it used to run past
    // the list's edge ("corner m"), to be read only by scrolling across. The names' caption shows whole
    // beside its sort arrow in either language ("nombre de archi..." was cut).
    void skipped_reasons_are_not_cut_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("English") << "en"
                                 << "scan_00015.jpg"
                                 << "corner marks not found";
        QTest::newRow("Spanish") << "es"
                                 << "scan_00015.jpg"
                                 << QString::fromUtf8("no se encontraron las marcas de las esquinas");
        QTest::newRow("a camera's long name")
            << "es"
            << "IMG_20261214_101530_HDR.jpg" << QString::fromUtf8("la hoja es de otro test");
    }
    // Compares the painted geometry with what the font needs, so the result depends on real
    // layout: the window must be exposed before a cell is measured. The translator is installed
    // before the window is built so that its captions are already in the row's language, as their
    // length decides whether they fit.
    void skipped_reasons_are_not_cut() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("trans_") + language, QCoreApplication::applicationDirPath()));
        QCoreApplication::installTranslator(&translator);
        QString input = folder;
        QString output = folder;
        std::vector<QString> corrected{"a.png"};
        std::vector<QString> skipped{name};
        QPointer<correction_log> window =
            new correction_log(corrected, skipped, output, input, nullptr, {reason});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTreeWidget* list = window->form().treeWidget_skipped;
        const QAbstractItemView* view = list;
        // visualRect gives cells in viewport coordinates, so they can be held against the
        // viewport's own rectangle directly. A cell reaching beyond it would be readable only
        // after scrolling.
        const QRect viewport = list->viewport()->rect();
        const QRect name_cell = view->visualRect(list->model()->index(0, 0));
        const QRect reason_cell = view->visualRect(list->model()->index(0, 1));
        const QFontMetrics metrics(list->font());
        // Wrapped a few pixels narrower than the cell, to leave the item's margins.
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, reason_cell.width() - 8, 1000), Qt::TextWordWrap, reason);
        QVERIFY2(viewport.contains(reason_cell) && viewport.contains(name_cell),
                 qPrintable(QString("cells %1, %2 in %3")
                                .arg(rect_text(name_cell), rect_text(reason_cell), rect_text(viewport))));
        // Being inside the viewport is not enough: a reason that wraps to two lines would still be
        // cut in a row one line high. The row must be at least as high as the wrapped text.
        QVERIFY2(reason_cell.height() >= wrapped.height(),
                 qPrintable(QString("%1 high for %2").arg(reason_cell.height()).arg(wrapped.height())));
        const QHeaderView* header = list->header();
        // The arrow must be shown on the first column for the next check to mean anything, because
        // a section's size hint includes room for the arrow only while it is shown.
        QVERIFY(header->isSortIndicatorShown() && header->sortIndicatorSection() == 0);
        QVERIFY2(header->sectionSize(0) >= header->sectionSizeHint(0),
                 qPrintable(QString("\"%1\": %2 for %3")
                                .arg(list->headerItem()->text(0))
                                .arg(header->sectionSize(0))
                                .arg(header->sectionSizeHint(0))));
        window->close();
        // The translator is local to this test, and later tests compare English text. If a check
        // above returns early, the translator's destructor uninstalls it instead.
        QCoreApplication::removeTranslator(&translator);
    }

    // The summary file speaks the language of the program that wrote it, as its reasons do.
    void summary_file_in_spanish() {
        QTranslator spanish;
        QVERIFY(spanish.load(QStringLiteral("trans_es.qm"), QCoreApplication::applicationDirPath()));
        QCoreApplication::installTranslator(&spanish);
        scorvo_test::ScriptedPrompter prompter;
        QString input = folder;
        QString output = folder;
        std::vector<QString> corrected{"a.png"};
        std::vector<QString> skipped{"b.png"};
        QPointer<correction_log> window =
            new correction_log(corrected, skipped, output, input, nullptr, {"alineación dudosa"});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTest::mouseClick(window->form().pushButton_do, Qt::LeftButton);
        // The file is already written by the click, so the language can be put back before the
        // comparison, which may leave the test early.
        QCoreApplication::removeTranslator(&spanish);
        // Decoding as UTF-8 makes the accented letters part of the check. The headings come from
        // the translation, while the reason appears just as it was passed in.
        QCOMPARE(QString::fromUtf8(read_all(folder + "correction_info.txt")),
                 QStringLiteral("Tests corregidos: 1\na.png\n\n\n\nImágenes omitidas: 1\n"
                                "b.png (alineación dudosa)\n\n"));
    }

    // One image wider than high and one higher than wide, so that each direction of fitting is
    // tried: 400 x 200 has a ratio of 2.0, 100 x 140 one of about 0.71.
    void preview_keeps_the_image_shape_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("landscape photo") << "wide.png";
        QTest::newRow("portrait scan") << "b.png";
    }
    void preview_keeps_the_image_shape() {
        QFETCH(QString, name);
        QPointer<correction_log> window = open_summary({name}, {});
        QTreeWidget* list = window->form().treeWidget;
        // Selecting a row is what loads the preview; nothing is previewed before that.
        list->setCurrentItem(list->topLevelItem(0));
        const QSize image = window->previewed_image().size();
        auto* label = qobject_cast<QLabel*>(window->findChild<my_QScrollArea*>()->widget());
        QVERIFY(label);
        const QSize shown = label->pixmap().size();
        QVERIFY(!shown.isEmpty());
        // The tolerance allows for sides rounded to whole pixels. For wide.png, a pixmap of 200 x
        // 100 gives exactly 2.0, and 201 x 100 gives 2.01, which still passes; a stretched 200 x
        // 150 gives 1.33 and fails.
        QVERIFY2(qAbs(double(shown.width()) / shown.height() - double(image.width()) / image.height()) < 0.03,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        // The whole image, as large as the preview area lets it be.
        const QSize room = window->findChild<my_QScrollArea*>()->viewport()->size();
        QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
        // At least one side must reach the edge of the room, give or take a pixel. Together with
        // the line above this rules out both a preview that overflows and one left needlessly
        // small, so a scan smaller than the room has to be enlarged.
        QVERIFY(shown.width() >= room.width() - 1 || shown.height() >= room.height() - 1);
        // Deleting directly skips the closing path, so no summary is written and no prompt is
        // raised.
        delete window.data();
    }

    // Fixes the state of a freshly opened window without a notice. The skipped name has no file
    // behind it and is still listed and counted, and the preview stays empty until a row is
    // picked.
    void window_shows_counts_and_names() {
        QPointer<correction_log> window = open_summary({"b.png", "a.png"}, {"x.png"});
        QCOMPARE(window->windowTitle(), QStringLiteral("Scorvo Correction Summary"));
        QCOMPARE(window->size(), QSize(800, 430));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QVERIFY(window->styleSheet().startsWith("correction_log{"));
        QCOMPARE(window->form().label_corrected->text(), QStringLiteral("2"));
        QCOMPARE(window->form().label_skipped->text(), QStringLiteral("1"));
        QCOMPARE(window->form().treeWidget->topLevelItemCount(), 2);
        QCOMPARE(window->form().treeWidget_skipped->topLevelItem(0)->text(0), QStringLiteral("x.png"));
        QVERIFY(window->previewed_image().isNull());
        delete window.data();
    }

    // Both lists read A to Z when the window opens, whatever order the run handed the names over in.
    void lists_names_a_to_z() {
        // Both lists are given out of order, so a window that kept the received order would fail.
        // Only the display is sorted; the saved file keeps the received order, which another test
        // checks.
        QPointer<correction_log> window = open_summary({"b.png", "c.png", "a.png"}, {"z.png", "m.png"});
        const QTreeWidget* corrected = window->form().treeWidget;
        const QTreeWidget* skipped = window->form().treeWidget_skipped;
        QStringList names;
        for (int row = 0; row < corrected->topLevelItemCount(); ++row)
            names << corrected->topLevelItem(row)->text(0);
        QCOMPARE(names, (QStringList{"a.png", "b.png", "c.png"}));
        QCOMPARE(skipped->topLevelItem(0)->text(0), QStringLiteral("m.png"));
        QCOMPARE(skipped->topLevelItem(1)->text(0), QStringLiteral("z.png"));
        QCOMPARE(corrected->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(skipped->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        delete window.data();
    }

    // A large class fed twice: the notice beside "Close" names the first pupils and their first sheets,
    // counts the rest exactly, and stands whole on the window, also under the words of a test that
    // takes no answer key.
    void a_class_fed_twice_fits_the_notice_data() {
        QTest::addColumn<int>("pupils");
        QTest::addColumn<int>("sheets_each");
        QTest::addColumn<bool>("not_marked");
        QTest::addColumn<QString>("counted");
        // Three pupils fit, so all are named and nothing is counted after them.
        QTest::newRow("three papers twice") << 3 << 2 << false << "20260003: p3_1.png, p3_2.png.";
        // Four pupils are named and the other 56 counted, which makes 60.
        QTest::newRow("sixty papers twice")
            << 60 << 2 << false << "20260004: p4_1.png, p4_2.png and 56 more.";
        QTest::newRow("sixty papers twice, not marked") << 60 << 2 << true << " and 56 more.";
        // Here the sheets of one pupil are shortened as well: three names and 22 more make 25. The
        // "; " at the end shows that another pupil follows, so this "more" counts sheets and not
        // pupils.
        QTest::newRow("eleven pupils on 25 sheets each")
            << 11 << 25 << true << "20260001: p1_1.png, p1_2.png, p1_3.png and 22 more; ";
    }
    void a_class_fed_twice_fits_the_notice() {
        QFETCH(int, pupils);
        QFETCH(int, sheets_each);
        QFETCH(bool, not_marked);
        QFETCH(QString, counted);
        QVector<SharedId> shared;
        for (int pupil = 1; pupil <= pupils; ++pupil) {
            // The pupil number is padded to four digits, so pupil 4 becomes 20260004 and its
            // sheets p4_1.png, p4_2.png and so on.
            SharedId id{QStringLiteral("2026%1").arg(pupil, 4, 10, QLatin1Char('0')), {}};
            for (int sheet = 1; sheet <= sheets_each; ++sheet)
                id.names << QStringLiteral("p%1_%2.png").arg(pupil).arg(sheet);
            shared << id;
        }
        const QString named = shared_ids_text(shared);
        QVERIFY2(named.startsWith(QStringLiteral("%1 complete ID(s) on more than one sheet, %2 sheets in all")
                                      .arg(pupils)
                                      .arg(pupils * sheets_each)),
                 qPrintable(named));
        // The sentence counts what its list names: the IDs named and those counted after them.
        const QString list = named.section(QStringLiteral("misread): "), 1);
        // Anchored to the end of the text, so only the closing remainder is taken. An "and 22
        // more" in the middle belongs to one pupil's sheets and is followed by "; ", not by the
        // final full stop.
        const QRegularExpressionMatch more = QRegularExpression(" and (\\d+) more\\.$").match(list);
        // Pupils are parted by "; ", so there is one more pupil than separators. For sixty papers,
        // three separators mean four pupils named, and 4 + 56 gives 60. The closing number is
        // added only when the list has a separator.
        const int shown = int(list.count(QStringLiteral("; "))) + 1;
        QCOMPARE(shown +
                     (more.hasMatch() && list.contains(QStringLiteral("; ")) ? more.captured(1).toInt() : 0),
                 pupils);
        // Rows marked as not marked put two more sentences and a line break in front, which makes
        // the notice longer and tests the fit under a heavier load.
        const QString notice_text =
            not_marked ? UnmarkedTestTexts::read_not_marked() + ' ' + UnmarkedTestTexts::why() + '\n' + named
                       : named;
        QPointer<correction_log> window = open_summary({"a.png"}, {});
        window->set_notice(notice_text);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QLabel* notice = window->form().label_folder_5;
        QCOMPARE(notice->text(), notice_text);
        // heightForWidth is the height the wrapped text needs at the label's present width. If it
        // exceeded the label's height, the last lines would be cut.
        QVERIFY2(notice->heightForWidth(notice->width()) <= notice->height(),
                 qPrintable(QStringLiteral("a notice %1 high on a line %2 high")
                                .arg(notice->heightForWidth(notice->width()))
                                .arg(notice->height())));
        // geometry() is given in the parent's coordinates, so this comparison and those with the
        // button hold only while both are direct children of the window.
        QVERIFY(window->rect().contains(notice->geometry()));
        // Still a window for a 1024 x 768 screen, a title bar above it, its "Close" button clear of the
        // notice.
        QVERIFY2(window->height() + 40 <= 768, qPrintable(QString::number(window->height())));
        QVERIFY(window->rect().contains(window->form().pushButton_do->geometry()));
        QVERIFY(!notice->geometry().intersects(window->form().pushButton_do->geometry()));
        QVERIFY2(named.contains(counted), qPrintable(named));
        delete window.data();
    }

    // The notice comes after the blank line that ends the skipped list and is followed by a blank
    // line of its own.
    void summary_text_with_notice() {
        QCOMPARE(correction_info_text({"c.png"}, {}, {}, "Not marked."),
                 QStringLiteral("Corrected Tests: 1\nc.png\n\n\n\nSkipped images: 0\n\nNot marked.\n\n"));
    }

    void close_writes_the_file_in_the_order_received() {
        scorvo_test::ScriptedPrompter prompter;
        // Clears what an earlier test may have left, so the content below is known to be the
        // starting point.
        QFile::remove(folder + "correction_info.txt");
        {
            QFile old(folder + "correction_info.txt"); // an earlier summary is replaced
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Longer than the new summary on purpose: writing over it without truncating would
            // leave its tail behind and fail the comparison. The enclosing block closes the file
            // before the window opens it.
            old.write("old summary that is longer than the new one\n\n\n\n\n\n\n\n\n\n\n\n\n");
        }
        QPointer<correction_log> window = open_summary({"b.png", "a.png"}, {});
        QTest::mouseClick(window->form().pushButton_do, Qt::LeftButton);
        // The order is b before a, as passed in, although the window lists a first.
        QCOMPARE(read_all(folder + "correction_info.txt"),
                 QByteArray("Corrected Tests: 2\nb.png\na.png\n\n\n\nSkipped images: 0\n\n"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Information));
        QCOMPARE(prompter.messages[0].text,
                 "Correction information saved in file: " + folder + "correction_info.txt");
        // The window may be hidden with its deletion pending or already gone, so either state is
        // accepted here.
        QVERIFY(!window || !window->isVisible());
        QTest::qWait(0);
        // WA_DeleteOnClose deletes through a deferred event, which is delivered here explicitly
        // because the test does not return to an event loop by itself. Only then is the QPointer
        // sure to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    void file_that_cannot_be_written_is_reported() {
        scorvo_test::ScriptedPrompter prompter;
        // The folder "missing" is never created, so opening the summary in it fails. The window
        // must warn once, leave the folder absent and still close.
        QPointer<correction_log> window = open_summary({"a.png"}, {}, dir.filePath("missing") + "/");
        window->close_form();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Warning));
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Tests corrected!!!"));
        QCOMPARE(prompter.messages[0].informative_text,
                 QStringLiteral("Could not save correction_info in the output folder. Please, check that you "
                                "ahve enough space in the disc!!!"));
        QVERIFY(!QFile::exists(dir.filePath("missing/correction_info.txt")));
        QVERIFY(!window || !window->isVisible());
    }

    void closing_by_the_title_bar_writes_nothing() {
        scorvo_test::ScriptedPrompter prompter;
        const QString output = dir.filePath("untouched") + "/";
        // The folder is created so that writing would succeed; the absent file then proves that
        // the window did not try, rather than that it failed.
        QVERIFY(QDir().mkpath(output));
        QPointer<correction_log> window = open_summary({"a.png"}, {}, output);
        window->close();
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!QFile::exists(output + "correction_info.txt"));
    }

    void picking_a_row_previews_its_scan() {
        QPointer<correction_log> window = open_summary({"a.png", "b.png", "gone.png"}, {"tiny.png"});
        QTreeWidget* list = window->form().treeWidget;
        list->setCurrentItem(list->findItems("a.png", Qt::MatchExactly).value(0));
        QCOMPARE(window->previewed_image().size(), QSize(90, 120));
        // Arrow keys move the selection, and the preview follows.
        list->setFocus();
        // Chooses a key that has a neighbouring row to move to. With the names sorted, a.png is
        // row 0, so Down lands on b.png and the preview should be 100 x 140. The comparison also
        // allows for gone.png, whose preview is a null image.
        const int row = list->indexOfTopLevelItem(list->currentItem());
        QTest::keyClick(list, row == 0 ? Qt::Key_Down : Qt::Key_Up);
        const QString moved_to = list->currentItem()->text(0);
        QVERIFY(moved_to != "a.png");
        QCOMPARE(window->previewed_image().size(), moved_to == "b.png" ? QSize(100, 140) : QImage().size());

        // A scan that cannot be loaded must clear the preview instead of leaving the former one
        // beside the wrong name. A click inside the preview area then has nothing to open.
        list->setCurrentItem(list->findItems("gone.png", Qt::MatchExactly).value(0));
        QVERIFY(window->previewed_image().isNull());
        QTest::mouseClick(window.data(), Qt::LeftButton, {}, QPoint(600, 100));
        QVERIFY(!window->viewer());
        delete window.data();
    }

    // The positions probe the edges of the preview area in window coordinates: 560,50 is its first
    // pixel and opens the viewer, while x = 782 and y = 49 lie just beyond and do not. The button
    // is carried as an int and cast back for the click.
    void viewer_opens_only_on_a_left_press_over_a_real_preview_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left inside") << "b.png" << int(Qt::LeftButton) << QPoint(600, 200) << true;
        QTest::newRow("top left corner") << "b.png" << int(Qt::LeftButton) << QPoint(560, 50) << true;
        QTest::newRow("one pixel outside") << "b.png" << int(Qt::LeftButton) << QPoint(782, 200) << false;
        QTest::newRow("above") << "b.png" << int(Qt::LeftButton) << QPoint(600, 49) << false;
        QTest::newRow("right button") << "b.png" << int(Qt::RightButton) << QPoint(600, 200) << false;
        QTest::newRow("ten pixels wide") << "tiny.png" << int(Qt::LeftButton) << QPoint(600, 200) << false;
    }
    void viewer_opens_only_on_a_left_press_over_a_real_preview() {
        QFETCH(QString, name);
        QFETCH(int, button);
        QFETCH(QPoint, position);
        QFETCH(bool, opens);
        // The name goes into the skipped list, so these rows also cover previews picked from the
        // second list.
        QPointer<correction_log> window = open_summary({}, {name});
        window->form().treeWidget_skipped->setCurrentItem(window->form().treeWidget_skipped->topLevelItem(0));
        // Ensures that an image was loaded, so a viewer that stays shut is due to the button, the
        // position or the narrow image, not to a failed load. tiny.png passes here and is still
        // refused.
        QVERIFY(!window->previewed_image().isNull());
        // The event is sent to the window itself, not to the child widget under the point, so the
        // window's own handling of the position decides.
        QTest::mouseClick(window.data(), Qt::MouseButton(button), {}, position);
        QCOMPARE(bool(window->viewer()), opens);
        if (opens) {
            // Being a child of the window, the viewer is destroyed with it by the delete below. It
            // shows the scan at its full size, unlike the fitted preview.
            QCOMPARE(window->viewer()->parentWidget(), window.data());
            QVERIFY(window->viewer()->testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(window->viewer()->image_label()->pixmap().size(), window->previewed_image().size());
        }
        delete window.data();
    }
};

// The .moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same file.
SCORVO_TEST_CLASS(TestCorrectionLog)
#include "test_correction_log.moc"
