/*
 * Drives the statistics tab with real clicks, and the stats-dump tool with command lines, on
 * result files generated from a few fixed answer sheets. The helpers at the top build the same
 * small exam in two forms: objects for the window, and strings for the tool. A test writes a
 * result file into its own numbered folder, opens a window on it, queues answers for the file
 * dialogs, clicks, and then compares page numbers, texts and exported files. The folder counter
 * and the temporary directory are shared by the tests of the class, so folder names must not
 * clash. The expected page numbers follow from the number of keys and of code and group
 * combinations in the fixture.
 */
#include "folder_lock.h"
#include "model/ui/image_viewer.h"
#include "named_pipes.h"
#include "results/result_file.h"
#include "results/settings_block.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"
#include "scripted_prompter.h"
#include "statistics_page_boxes.h"
#include "statistics_tab_support.h"
#include "stats/statistics_painter.h"
#include "test_registry.h"

#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <sstream>

using namespace statistics_tab;
using scorvo_test::ScriptedPrompter;

namespace {

// The key strings, the fixture answers and kRecord are written out for four questions, so a change
// here has to be made in them too.
constexpr int kQuestions = 4;
// The first nine fields hold the values open_exam sets, in the same order: 77, 4, 4, 1, 1, 1, 0,
// Physics, 1. The tool's output is compared with the window's, so the two must describe the same
// exam.
const QString kRecord = QStringLiteral(
    "77;;;4;;;4;;;1;;;1;;;1;;;0;;;Physics;;;1;;;DNI;;;Code;;;Group;;;Final exam;;;Read well;;;");
// The keys of fixture_keys in the tool's notation: code, group and answers joined by "+++", with
// "|" between keys. Both forms have to change together.
const QString kKeys = QStringLiteral("1+++1+++A;B;C;D|2+++1+++D;C;B;A");

// Replaces what the file held before. A failed QVERIFY leaves only this helper: the test is marked
// as failed, but its caller goes on.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Four versions' sheets: two of key 1/01, one of key 2/01 and one of no key (3/05).
QStringList fixture_rows() {
    // Answers 1 to 4 stand for the key letters A to D. Sheet 11 matches key ABCD throughout and
    // sheet 13 matches DCBA. Sheet 12 has two right answers, a wrong one and an empty one. Sheet
    // 14 counts among the four sheets but not among the three with a key.
    return {
        engine_row("11", "1", "01", {"1", "2", "3", "4"}), engine_row("12", "1", "01", {"1", "2", "1", ""}),
        engine_row("13", "2", "01", {"4", "3", "2", "1"}), engine_row("14", "3", "05", {"1", "1", "", ""})};
}

// With settings, the file starts with a full settings block that also carries the discarded
// questions; without them, with the plain results header. The column header and the rows are the
// same in both cases. The number of options is fixed at 4 here, so a test that needs more has to
// write its own header.
QByteArray result_file(const QStringList& rows, const MarkingSettings* settings = nullptr,
                       const QVector<str_discard_questions>& records = {}) {
    QByteArray bytes;
    if (settings) {
        QString block;
        QTextStream out(&block);
        write_settings_block(out, "77", QString::number(kQuestions), "4", *settings, records);
        out.flush();
        bytes = block.toUtf8();
    } else {
        std::ostringstream out;
        write_results_header(out, "77", QString::number(kQuestions), "4");
        bytes = QByteArray::fromStdString(out.str());
    }
    bytes += exam_column_header("DNI", 0, kQuestions).toUtf8() + '\n';
    for (const QString& row : rows)
        bytes += row.toUtf8() + '\n';
    return bytes;
}

// The second key reverses the first, so the same answers score differently under each. kKeys
// repeats this list for the tool.
QVector<permutations_answers> fixture_keys() {
    permutations_answers one;
    one.code = 1;
    one.group = 1;
    one.answers = "ABCD";
    permutations_answers two = one;
    two.code = 2;
    two.answers = "DCBA";
    return {one, two};
}

// Opens the fixture exam with code and group in use. Without people the names stay unknown, and
// answers is the number of options per question.
correction_results* open_exam(QVector<permutations_answers> keys, QString path,
                              QVector<evaluated_person> people = {}, const QString& answers = "4") {
    exam_parameters exam;
    exam.QS_code_in = "77";
    exam.QS_num_quest = QString::number(kQuestions);
    exam.QS_num_answers = answers;
    exam.QS_use_id = "1";
    exam.QS_use_code = "1";
    exam.QS_use_group = "1";
    exam.QS_correct_file = "0";
    exam.QS_name = "Physics";
    exam.QS_test_type = "1";
    // The window has no parent and deletes itself on close, so callers hand it to an Opened and
    // must not delete it as well.
    auto* window = new correction_results(keys, path, exam, people, 0, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // The first tab is in front otherwise; the tests start with the widgets of the second one on
    // show.
    window->tabWidget->setCurrentIndex(1);
    return window;
}

// Sorted by name, so the result can be compared directly with a sorted list. A folder that does
// not exist gives an empty list.
QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The names of the first count pages out of pages, as an export leaves them. The two differ when
// an export is cancelled: 3 and 12 give stats_1_12.png to stats_3_12.png.
QStringList page_files(const QString& base, int count, int pages) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QString("%1_%2_%3.png").arg(base).arg(i).arg(pages);
    // Text order, to match files_in: "0" sorts before "_", so stats_10_12.png comes ahead of
    // stats_1_12.png.
    names.sort();
    return names;
}

} // namespace

// The statistics tab of the results window on result files the test writes: sections, stepping,
// the page viewer and the four exports, driven by clicks with the prompts answered by script.
class TestStatisticsTab : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Grows with each new_file call over the whole run, because one object serves all the tests.
    // It is also used to number the output folders of the comparison between window and tool.
    int files = 0;

    // The file name is the same each time and only the folder changes, so a test cannot overwrite
    // the result file of another. The folder matters too: the export dialogs start from it.
    QString new_file(const QByteArray& bytes) {
        const QString folder = dir.filePath(QString("run%1").arg(++files));
        QDir().mkpath(folder);
        const QString path = folder + "/77_scorvo_result_global.qz";
        write_file(path, bytes);
        return path;
    }

    // The name must be new within the run. A folder used twice would still hold the earlier files,
    // and files_in would count them.
    QString new_folder(const QString& name) {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    // A test without code and group has no answer key. A key the server still keeps for it (from before
    // its code and group were taken away) has neither, and names no version: the window shows no marks
    // and no number that only stands for "none" (-1000, -1), on its lists, menus or statistics pages.
    void a_test_without_code_and_group_shows_no_placeholder() {
        // Declared before the window here and in the other tests, so it is destroyed after it and
        // still there while the window goes away.
        ScriptedPrompter prompter;
        permutations_answers kept;
        kept.answers = "ABCD"; // code and group as the main window leaves them for such a test
        const QString path = new_file(result_file(
            {engine_row("11", "", "", {"1", "2", "3", "4"}), engine_row("12", "", "", {"1", "", "", "4"})}));
        // open_exam switches code and group on, so this exam is filled in by hand with both off.
        exam_parameters exam;
        exam.QS_code_in = "77";
        exam.QS_num_quest = QString::number(kQuestions);
        exam.QS_num_answers = "4";
        exam.QS_use_id = "1";
        exam.QS_use_code = exam.QS_use_group = "0";
        exam.QS_correct_file = "0";
        exam.QS_name = "Physics";
        exam.QS_test_type = "1";
        QVector<permutations_answers> keys{kept};
        QVector<evaluated_person> people;
        QString file = path;
        Opened w{new correction_results(keys, file, exam, people, 0, nullptr)};
        w->show();

        // Collects the texts from five places before checking them: CSV lines, page titles, menu
        // entries, labels and the cells of the result list. findChildren searches the whole
        // window, so widgets on tabs that are not in front are included.
        QStringList shown = w->_statistics_csv;
        for (const auto& page : w->_str_graph_res)
            for (const draw_record& item : page)
                shown << item.title;
        for (const QComboBox* box : w->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                shown << box->itemText(i);
        for (const QLabel* label : w->findChildren<QLabel*>())
            shown << label->text();
        for (int row = 0; row < w->treeWidget->topLevelItemCount(); ++row)
            for (int column = 0; column < w->treeWidget->columnCount(); ++column)
                shown << w->treeWidget->topLevelItem(row)->text(column);
        // Matches a minus sign followed by a digit, at the start or after something other than a
        // letter or digit. "Code: -1" is caught, while a hyphen inside a word or number, as in
        // "2024-05", is not.
        static const QRegularExpression negative(QStringLiteral("(^|[^0-9A-Za-z])-\\d"));
        for (const QString& text : shown)
            QVERIFY2(!text.contains(negative), qPrintable(text));
        // contains() on a string list compares whole entries, so the line must match exactly,
        // leading newline included. Both sheets fall into the one group without code.
        QVERIFY(w->_statistics_csv.contains(QStringLiteral("\n;Permutation->;Tests without code or group;"
                                                           "Permutation num_exams: 2")));
        QVERIFY(w->treeWidget->isColumnHidden(results_columns::kMark));
        // The menu lists versions, and this exam has none to name.
        QCOMPARE(w->comboBox_discard_permutation->count(), 0);
    }

    void opens_on_the_overall_results() {
        ScriptedPrompter prompter;
        Opened w{open_exam(fixture_keys(), new_file(result_file(fixture_rows())))};
        QVERIFY(w->radioButton_ov_res->isChecked());
        QCOMPARE(w->_current_graph, 0u);
        // One overall marks page, one page for each of the 2 keys and one for the keys together
        // make 4. The distributions add a page for each of the 3 combinations and one for all of
        // them, drawn with and without NC: 2 * (3 + 1) = 8, so 12 in all.
        QCOMPARE(int(w->_str_graph_res.size()), 12);
        QCOMPARE(shown_page_size(w.window), QSize(1700, 1800));
        // This section has a single page, so there is nowhere to step.
        QVERIFY(!w->pushButton_next->isEnabled());
        QVERIFY(!w->pushButton_previous->isEnabled());
        // One sheet of the four has no key: the shares count three.
        QCOMPARE(w->_statistics_csv.value(2),
                 QStringLiteral(";Number of tests:    4;(3 with an answer key)"));
        QVERIFY(prompter.messages.isEmpty());
    }

    void opens_on_the_distributions_without_keys() {
        ScriptedPrompter prompter;
        Opened w{open_exam({}, new_file(result_file(fixture_rows())))};
        QVERIFY(w->radioButton_perm_res_stat->isChecked());
        QVERIFY(!w->radioButton_ov_res->isEnabled());
        // With no key pages, the overall page and the page for the keys together come first, so
        // the distributions begin at 1 + 0 + 1 = 2.
        QCOMPARE(w->_current_graph, 2u);
        QCOMPARE(shown_page_size(w.window), QSize(1700, 1050));
    }

    void steps_through_the_marks_of_each_key() {
        ScriptedPrompter prompter;
        Opened w{open_exam(fixture_keys(), new_file(result_file(fixture_rows())))};
        click(w->radioButton_perm_res);
        // The section covers pages 1 and 2, one for each key. The buttons must switch off at its
        // ends, so that stepping does not run into the next section.
        QCOMPARE(w->_current_graph, 1u);
        QVERIFY(!w->pushButton_previous->isEnabled());
        QVERIFY(w->pushButton_next->isEnabled());
        QCOMPARE(shown_page_size(w.window), QSize(1700, 1050));
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 2u);
        QVERIFY(!w->pushButton_next->isEnabled());
        QVERIFY(w->pushButton_previous->isEnabled());
        // A click on the disabled button must leave the page alone.
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 2u);
        click(w->pushButton_previous);
        QCOMPARE(w->_current_graph, 1u);
        QVERIFY(!w->pushButton_previous->isEnabled());
        QVERIFY(w->pushButton_next->isEnabled());

        click(w->radioButton_ov_perm_res);
        // The page for the keys together follows the two key pages and is a section of its own.
        QCOMPARE(w->_current_graph, 3u);
        QVERIFY(!w->radioButton_perm_res->isChecked());
        QVERIFY(!w->pushButton_next->isEnabled());
    }

    void distribution_pages_follow_the_NC_choice() {
        ScriptedPrompter prompter;
        Opened w{open_exam(fixture_keys(), new_file(result_file(fixture_rows())))};
        // Two keys and three combinations: with NC pages 4 to 7, without NC 8 to 11.
        click(w->radioButton_perm_res_stat);
        QCOMPARE(w->_current_graph, 4u);
        QVERIFY(!w->radioButton_ov_res->isChecked());
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 5u);
        // Changing the box goes back to the first page of the section in the other set: from 5 to
        // 8, not to the matching page 9. The last page to step to is then 10, since 11 belongs to
        // the section for all combinations.
        click(w->checkBox_use_NC);
        QCOMPARE(w->_current_graph, 8u);
        QCOMPARE(w->_last_graph, 10u);
        click(w->checkBox_use_NC);
        QCOMPARE(w->_current_graph, 4u);
        w->checkBox_use_NC->setTristate(true);
        // A half-checked box counts as "without NC", so the page moves from 4 to 8, as it does for
        // an unchecked one.
        w->checkBox_use_NC->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(w->_current_graph, 8u);

        w->checkBox_use_NC->setCheckState(Qt::Checked);
        // The page for all combinations closes each set: 7 with NC, 11 without.
        click(w->radioButton_ov_perm_res_stat);
        QCOMPARE(w->_current_graph, 7u);
        w->checkBox_use_NC->setCheckState(Qt::Unchecked);
        QCOMPARE(w->_current_graph, 11u);
        // A marks page stays as it is.
        click(w->radioButton_ov_res);
        w->checkBox_use_NC->setCheckState(Qt::Checked);
        QCOMPARE(w->_current_graph, 0u);
        QVERIFY(w->radioButton_ov_res->isChecked());
    }

    void fewer_combinations_show_the_section_anew() {
        ScriptedPrompter prompter;
        const QString path = new_file(result_file(fixture_rows()));
        Opened w{open_exam(fixture_keys(), path)};
        // Set before the section is chosen, so the window stands on page 11, the last of all. That
        // page no longer exists once a combination is gone.
        w->checkBox_use_NC->setCheckState(Qt::Unchecked);
        click(w->radioButton_ov_perm_res_stat);
        QCOMPARE(w->_current_graph, 11u);

        // The sheet of no key gets the code and group of key 1: three combinations become two.
        QStringList lines = QString::fromUtf8(read_file(path)).split('\n');
        for (QString& line : lines) {
            QStringList fields = line.split(',');
            // Field 1 is the sheet's id, and fields 4 and 5 are its code and group. The size test
            // comes first because the header lines may be too short to index.
            if (fields.size() > 6 && fields.at(1) == "14") {
                fields[4] = "1";
                fields[5] = "01";
                line = fields.join(',');
            }
        }
        write_file(path, lines.join('\n').toUtf8());
        w->reload_results();
        // Now 4 marks pages and 2 * (2 + 1) distribution pages. Without NC these are 7 and 8 for
        // the combinations and 9 for all of them, so the section stays chosen while its page moves
        // from 11 to 9.
        QCOMPARE(int(w->_str_graph_res.size()), 10);
        QVERIFY(w->radioButton_ov_perm_res_stat->isChecked());
        QCOMPARE(w->_current_graph, 9u);
        QCOMPARE(shown_page_size(w.window), page_size(w.window, 9));

        // Starts at page 7. Four clicks are more than the section has room for, and the page must
        // stop at 8 without passing the end of the list.
        click(w->radioButton_perm_res_stat);
        for (int i = 0; i < 4; ++i) {
            click(w->pushButton_next);
            QVERIFY(w->_current_graph < w->_str_graph_res.size());
        }
        QCOMPARE(w->_current_graph, 8u);
    }

    void a_new_marking_keeps_the_section_and_its_page_in_step() {
        ScriptedPrompter prompter;
        Opened w{open_exam(fixture_keys(), new_file(result_file(fixture_rows())))};
        click(w->radioButton_perm_res);
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 2u);

        // Marking again returns to the first page of the chosen section. The picture, the page
        // number and the buttons have to move together, which the checks below test one by one.
        click(w->button_recompute);
        QVERIFY(w->radioButton_perm_res->isChecked());
        QCOMPARE(w->_current_graph, 1u);
        QCOMPARE(shown_page_size(w.window), page_size(w.window, 1));
        QVERIFY(!w->pushButton_previous->isEnabled());
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 2u);
    }

    void left_press_opens_the_page_in_a_viewer() {
        ScriptedPrompter prompter;
        Opened w{open_exam(fixture_keys(), new_file(result_file(fixture_rows())))};
        // Sent directly, so that mouse_inside does not depend on where the real pointer happens to
        // be.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(w->scroll_area_statistics, &enter);
        QVERIFY(w->scroll_area_statistics->mouse_inside);

        // Only the left button opens a viewer.
        QTest::mouseClick(w->scroll_area_statistics->widget(), Qt::RightButton);
        QVERIFY(w->_viewer.isNull());
        QTest::mouseClick(w->scroll_area_statistics->widget(), Qt::LeftButton);
        // A QPointer turns null when its object is deleted, which the last check relies on.
        QPointer<ImageViewer> viewer = w->_viewer;
        QVERIFY(viewer);
        QVERIFY(viewer->isWindow());
        QCOMPARE(viewer->parentWidget(), w.window.data());
        QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
        QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(viewer->image_label()->pixmap().size(), QSize(1700, 1800));
        // The viewer shows the page at full size, and the page in the tab keeps its own size.
        QCOMPARE(shown_page_size(w.window), QSize(1700, 1800));
        viewer->close();
        // Deletion on close is only queued, and no event loop runs here to carry it out. Without
        // this call the viewer would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viewer.isNull());
    }

    void exports_the_page_shown() {
        ScriptedPrompter prompter;
        const QString path = new_file(result_file(fixture_rows()));
        Opened w{open_exam(fixture_keys(), path)};
        const QString out = new_folder("one");
        // Each dialog takes the next answer. A name without an extension gets .png, while a given
        // one is kept as typed, capitals included.
        prompter.file_answers << out + "/r" << out + "/r.JPG";
        click(w->pushButton_export_this);
        QCOMPARE(prompter.file_dirs.value(0), QFileInfo(path).absolutePath() + "/statistic_result");
        QCOMPARE(QImage(out + "/r.png").size(), QSize(1700, 1800));
        QCOMPARE(prompter.last_text(), QStringLiteral("Result successfully exported!!!"));
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Information);

        click(w->radioButton_perm_res);
        click(w->pushButton_export_this);
        // The next dialog proposes the last answer as it was given, without the extension that was
        // added to it.
        QCOMPARE(prompter.file_dirs.value(1), out + "/r");
        // JPEG data starts with these three bytes, so the format follows the chosen extension and
        // not just the file name.
        QCOMPARE(read_file(out + "/r.JPG").left(3), QByteArray("\xff\xd8\xff"));
        QCOMPARE(QImage(out + "/r.JPG").size(), page_size(w.window, 1));
        QCOMPARE(files_in(out), (QStringList{"r.JPG", "r.png"}));

        const QString locked = new_folder("locked");
        FolderLock lock(locked);
        // QSKIP leaves the test, so the checks below, the cancelled dialog included, run only
        // where the folder can be locked.
        if (!lock.locked())
            QSKIP("this system lets every file of the folder be replaced");
        prompter.messages.clear();
        // One answer for the two clicks that follow: the second finds none left, which acts as a
        // cancelled dialog.
        prompter.file_answers << locked + "/r";
        click(w->pushButton_export_this);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), "The image could not be written:\n" + locked + "/r.png");
        QVERIFY(files_in(locked).isEmpty());
        // A cancelled dialog writes nothing and says nothing.
        click(w->pushButton_export_this);
        QCOMPARE(prompter.messages.size(), 1);
    }

    void exports_every_page() {
        ScriptedPrompter prompter;
        const QString path = new_file(result_file(fixture_rows()));
        Opened w{open_exam(fixture_keys(), path)};
        const QString all = new_folder("all");
        // The extension is taken off before the page number and the page count are added:
        // stats.png becomes stats_1_12.png and so on.
        prompter.file_answers << all + "/stats.png";
        click(w->pushButton_export_all);
        QCOMPARE(prompter.file_dirs.value(0), QFileInfo(path).absolutePath() + "/statistic_results");
        QCOMPARE(prompter.progress_labels, QStringList{"Exporting Statistics!!!"});
        QCOMPARE(files_in(all), page_files("stats", 12, 12));
        // Samples the first page, one in between and the last. Files are numbered from 1 and pages
        // from 0, hence the page + 1.
        for (const int page : {0, 5, 11})
            QCOMPARE(QImage(QString("%1/stats_%2_12.png").arg(all).arg(page + 1)).size(),
                     page_size(w.window, page));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), QStringLiteral("All results successfully exported!!!"));

        const QString cancelled = new_folder("cancelled");
        prompter.file_answers << cancelled + "/stats";
        // The progress is cancelled after 2, which leaves three pages written. They stay in the
        // folder, and no message is added to the one from the full export.
        prompter.cancel_progress_after = 2;
        click(w->pushButton_export_all);
        QCOMPARE(prompter.file_dirs.value(1), all + "/stats.png");
        QCOMPARE(files_in(cancelled), page_files("stats", 3, 12));
        QCOMPARE(prompter.messages.size(), 1);
    }

    void exports_statistics_and_results_as_csv() {
        ScriptedPrompter prompter;
        const QString path = new_file(result_file(fixture_rows()));
        evaluated_person ana;
        // The semicolon is also the CSV separator, so this name must come out in quotes. The id 11
        // ties the person to the first sheet.
        ana.name = QString::fromUtf8("Ana;María");
        ana.surname = "Ruiz";
        ana.id = "11";
        Opened w{open_exam(fixture_keys(), path, {ana})};
        const QString out = new_folder("csv");

        // No answers are queued yet, so both dialogs count as cancelled. They still record the
        // folder they proposed, which is that of the result file.
        click(w->pushButton_export_statistics_csv);
        click(w->pushButton_export_csv);
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(files_in(out).isEmpty());
        QCOMPARE(prompter.file_dirs, QStringList(2, QFileInfo(path).absolutePath() + "/"));

        prompter.file_answers << out + "/statistics.csv" << out + "/results.csv";
        click(w->pushButton_export_statistics_csv);
        // The file holds the window's own lines, joined by newlines, with one more at the end.
        QCOMPARE(read_file(out + "/statistics.csv"), (w->_statistics_csv.join('\n') + '\n').toUtf8());
        QCOMPARE(prompter.last_text(), QStringLiteral("Results successfully exported to .csv file!!!"));

        click(w->pushButton_export_csv);
        const QStringList lines = QString::fromUtf8(read_file(out + "/results.csv")).split('\n');
        QCOMPARE(lines.mid(0, 8),
                 (QStringList{"Exam Code: 77", "", "Threshold mark pass/fail: 5", "",
                              "Questions discarded for each permutation:",
                              "CodE: 1  GrOUp: 01  ->  Questions evaluated: 4     Questions discarded: 0 ()",
                              "CodE: 2  GrOUp: 01  ->  Questions evaluated: 4     Questions discarded: 0 ()",
                              ""}));
        QVERIFY(lines.value(8).startsWith("ID;NaME;SurnaME;Code;Group;Mark;Pass/Fail;Test Path;"));
        // The rows are found by id because their order is not fixed here. Index 8 is the column
        // header, so a person's row must come later.
        const int ana_row = lines.indexOf(QRegularExpression("^11;.*"));
        QVERIFY(ana_row > 8);
        // Sheet 11 has all four answers right under key 1, hence the mark 10.00.
        QVERIFY2(lines.at(ana_row).startsWith(QString::fromUtf8("11;\"Ana;María\";Ruiz;1;01;10.00;")),
                 qPrintable(lines.at(ana_row)));
        // Nine lines up to the column header, one for each top-level row of the list, and the
        // empty piece that split() leaves after the last newline.
        QCOMPARE(lines.size(), 9 + w->treeWidget->topLevelItemCount() + 1);
        QCOMPARE(prompter.messages.size(), 2);

        const QString locked = new_folder("locked_csv");
        FolderLock lock(locked);
        if (!lock.locked())
            QSKIP("this system lets every file of the folder be replaced");
        prompter.file_answers << locked + "/s.csv" << locked + "/r.csv";
        click(w->pushButton_export_statistics_csv);
        click(w->pushButton_export_csv);
        // The two successful exports left messages 0 and 1, so the failures are at 2 and 3.
        QCOMPARE(prompter.messages.size(), 4);
        for (int i = 2; i < 4; ++i) {
            QCOMPARE(prompter.messages.at(i).icon, prompts::Icon::Warning);
            QCOMPARE(prompter.messages.at(i).text,
                     QStringLiteral("Unable to open .csv file. Please, select a new one!!!"));
        }
    }

    void statistics_texts_in_both_catalogues_data() {
        QTest::addColumn<QString>("language");
        // first CSV line, a key page's count, its CSV line, a message, the sheets with a key on page 0
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("es") << "es"
                            << QStringList{QString::fromUtf8("RESULTADOS NUMÉRICOS:\n"),
                                           QString::fromUtf8("Número de tests de la permutación: 2"),
                                           QString::fromUtf8("\n;Permutación->;Código: 1;Grupo: 01;"
                                                             "Número de tests de la permutación: 2"),
                                           QString::fromUtf8("¡¡¡Resultado exportado correctamente!!!"),
                                           QString::fromUtf8(" 4 (3 con clave de respuestas) ")};
        QTest::newRow("en") << "en"
                            << QStringList{
                                   "NUMERIC RESULTS:\n", "Permutation number of tests: 2",
                                   "\n;Permutation->;Code: 1;Group: 01;Permutation number of tests: 2",
                                   "Result successfully exported!!!", " 4 (3 with an answer key) "};
    }

    void statistics_texts_in_both_catalogues() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        ScriptedPrompter prompter;
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        // Installed before the window opens, because the statistics texts are built while it opens
        // and the export message on the click. No check stands between here and the removal, so a
        // failing check cannot leave the test with the translator still installed.
        QCoreApplication::installTranslator(&translator);
        Opened w{open_exam(fixture_keys(), new_file(result_file(fixture_rows())))};
        prompter.file_answers << new_folder("texts_" + language) + "/page";
        click(w->pushButton_export_this);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(w->_statistics_csv.value(0), texts.at(0));
        // Page 1 belongs to key 1, which sheets 11 and 12 use, hence the count of 2.
        QCOMPARE(w->_str_graph_res.at(1).at(1).title, texts.at(1));
        QVERIFY2(w->_statistics_csv.contains(texts.at(2)), qPrintable(w->_statistics_csv.join('|')));
        QCOMPARE(prompter.last_text(), texts.at(3));
        QVERIFY2(w->_str_graph_res.at(0).at(0).title.contains(texts.at(4)),
                 qPrintable(w->_str_graph_res.at(0).at(0).title));
    }

    // Twelve options: every distribution page the tab shows keeps each legend row off the other charts.
    void legends_of_twelve_options_stay_apart() {
        ScriptedPrompter prompter;
        // The header is written here because result_file always states 4 options.
        std::ostringstream header;
        write_results_header(header, "77", QString::number(kQuestions), "12");
        QByteArray bytes = QByteArray::fromStdString(header.str());
        bytes += exam_column_header("DNI", 0, kQuestions).toUtf8() + '\n';
        // The joined answers make a different id for each sheet: 11211109, 15678 and 1124. All
        // three share code 1 and group 01.
        for (const QStringList& answers : {QStringList{"12", "11", "10", "9"},
                                           QStringList{"5", "6", "7", "8"}, QStringList{"1", "2", "", "4"}})
            bytes += engine_row("1" + answers.join(""), "1", "01", answers).toUtf8() + '\n';
        Opened w{open_exam(fixture_keys(), new_file(bytes), {}, "12")};
        // Checks the page each of the two distribution sections opens on, with NC and then
        // without.
        for (const bool use_nc : {true, false}) {
            w->checkBox_use_NC->setChecked(use_nc);
            for (QRadioButton* section : {w->radioButton_perm_res_stat, w->radioButton_ov_perm_res_stat}) {
                click(section);
                const uint32_t page = w->_current_graph;
                QCOMPARE(shown_page_size(w.window), page_size(w.window, page));
                // An empty string means that no legend row strays. Otherwise the text describes
                // the row and becomes the failure message.
                const QString stray = scorvo_test::stray_legend_row(
                    w->_str_graph_res.at(page), w->_graph_widths.at(page), w->_graph_heights.at(page));
                QVERIFY2(stray.isEmpty(), qPrintable(stray));
            }
        }
    }

    void stats_dump_writes_what_the_window_exports_data() {
        QTest::addColumn<bool>("letters");
        QTest::newRow("numeric marks") << false;
        QTest::newRow("letter marks, a discarded question") << true;
    }

    void stats_dump_writes_what_the_window_exports() {
        ScriptedPrompter prompter;
        MarkingSettings settings;
        QVector<str_discard_questions> records = make_discard_records(fixture_keys(), kQuestions);
        QFETCH(bool, letters);
        if (letters) {
            // Marks become letters: whole marks 0 to 4 read "Low" and 5 to 10 read "High". Groups
            // 0 and 2 are filled, while group 1 of the three keeps its default.
            settings.numeric = false;
            settings.qualitative = true;
            settings.num_qualitative = 3;
            settings.decimals = 3;
            settings.threshold = 6.5;
            settings.wrong_score = 0.25;
            settings.letter_groups[0] = QStringList{"0", "1", "2", "3", "4"};
            settings.letter_groups[2] = QStringList{"5", "6", "7", "8", "9", "10"};
            settings.letter_texts[0] = "Low";
            settings.letter_texts[2] = "High";
            // The two lists must complement each other: with question 2 discarded, 1, 3 and 4
            // remain of the four.
            records[0].discarded_questions = QStringList{"2"};
            records[0].evaluated_questions = QStringList{"1", "3", "4"};
        }
        // The result file is the only way the settings and discarded questions reach the window
        // and the tool, since neither gets them as an argument. Equal output shows that both read
        // them alike.
        const QString path = new_file(result_file(fixture_rows(), &settings, records));
        Opened w{open_exam(fixture_keys(), path)};
        // new_file has just raised the counter, so each data row gets its own pair of window and
        // tool folders.
        const QString window_out = new_folder(QString("window%1").arg(files));
        // The name "stats" has to match the one the tool gives its pages, because the two file
        // lists are compared.
        prompter.file_answers << window_out + "/statistics.csv" << window_out + "/stats";
        click(w->pushButton_export_statistics_csv);
        click(w->pushButton_export_all);
        const int pages = int(w->_str_graph_res.size());

        // Only a path: the folder is not created here, so the tool has to make it.
        const QString tool_out = dir.filePath(QString("tool%1").arg(files));
        QCOMPARE(run_stats_dump({"--record", kRecord, "--keys", kKeys, "--results", path, "--out", tool_out}),
                 0);
        QCOMPARE(read_file(tool_out + "/statistics.csv"), read_file(window_out + "/statistics.csv"));
        QCOMPARE(files_in(tool_out), files_in(window_out));
        for (int i = 0; i < pages; ++i) {
            // The pictures are loaded and compared as images, so differences in how a PNG is
            // packed would not count.
            const QString name = QString("/stats_%1_%2.png").arg(i + 1).arg(pages);
            QCOMPARE(QImage(tool_out + name), QImage(window_out + name));
        }
    }

    // A tool that only writes files needs no display: started from a console it draws offscreen.
    void stats_dump_draws_without_a_display() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Taken out of a copy of the test's own environment. A platform chosen for the test run,
        // or a display that happens to be there, would otherwise reach the tool and hide a
        // failure.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        const QString out = dir.filePath("no_display");
        QByteArray errors;
        QCOMPARE(run_stats_dump({"--record", kRecord, "--keys", kKeys, "--results",
                                 new_file(result_file(fixture_rows())), "--out", out},
                                &errors, environment),
                 0);
        QVERIFY2(files_in(out).contains("statistics.csv"), errors.constData());
    }

    void stats_dump_refuses_data() {
        // Status 2 stands for arguments that cannot be used, and 1 for a result file that cannot
        // be read.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("nothing") << QStringList() << 2;
        QTest::newRow("no output") << QStringList{"--record", kRecord, "--keys", kKeys, "--results", "f.qz"}
                                   << 2;
        // The record stops after ten fields, where kRecord goes on with its labels and texts.
        QTest::newRow("incomplete survey")
            << QStringList{"--record",  "77;;;2;;;2;;;1;;;1;;;1;;;0;;;Poll;;;2;;;2",
                           "--keys",    "",
                           "--results", "f.qz",
                           "--out",     "o"}
            << 2;
        QTest::newRow("missing file")
            << QStringList{"--record", kRecord, "--keys", kKeys, "--results", "no-such-folder/f.qz",
                           "--out",    "o"}
            << 1;
    }

    void stats_dump_refuses() {
        QByteArray errors;
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QCOMPARE(run_stats_dump(arguments, &errors), status);
        // The prefix shows that the message comes from the tool's own report, whichever way it was
        // refused.
        QVERIFY(errors.contains("stats-dump: "));
    }

    // A pipe, or a link to one, given as the result file is refused at once, named, and never opened.
    void stats_dump_refuses_a_pipe_unopened_data() {
        QTest::addColumn<bool>("through_a_link");
        QTest::newRow("a pipe") << false;
        QTest::newRow("a link to a pipe") << true;
    }
    void stats_dump_refuses_a_pipe_unopened() {
        QFETCH(bool, through_a_link);
        QTemporaryDir pipes;
        QVERIFY(pipes.isValid());
        const QString pipe = pipes.filePath("pipe");
        QVERIFY(scorvo_test::make_named_pipe(pipe));
        // Starts before the tool runs, so that an opening at any point of the run is noticed. On
        // Unix, opening a pipe to read waits for a writer, so a tool that tried it could hang.
        const scorvo_test::PipeWatch watch({pipe});
        // The link carries the name of an ordinary result file, so the name alone gives no hint of
        // the pipe behind it.
        const QString path = through_a_link ? pipes.filePath("1_scorvo_result_global.qz") : pipe;
        if (through_a_link)
            QVERIFY(scorvo_test::make_link(pipe, path));
        QByteArray errors;
        QCOMPARE(run_stats_dump({"--record", kRecord, "--keys", kKeys, "--results", path, "--out",
                                 pipes.filePath("out")},
                                &errors),
                 1);
        // The message names the path as it was given: for a link that is the link, not the pipe it
        // leads to.
        QVERIFY2(errors.contains(path.toUtf8() + " is not a result file but a pipe, a device or a folder"),
                 errors.constData());
        QCOMPARE(watch.opened(), QStringList());
    }
};
// The class has Q_OBJECT inside a .cpp file, so the generated .moc file must be included below,
// after the class is defined.
SCORVO_TEST_CLASS(TestStatisticsTab)

#include "test_statistics_tab.moc"
