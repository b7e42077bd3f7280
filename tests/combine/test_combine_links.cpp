// A combine writes its result file and the copies of its sheets in the output folder only: a link that
// stands where one of them goes is neither written through nor replaced, and the teacher is told.

#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestCombineLinks : public QObject {
    Q_OBJECT
private slots:
    // The output chosen is a link to a file elsewhere: that file is left as it was, the link stays, and
    // nothing of the combine is left in the output folder.
    void a_link_as_the_output_is_not_written_through() {
        QTemporaryDir dir;
        const QString a = make_class_run(dir.filePath("a"), "1234", scan_names(3), 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", scan_names(3), 2000, "class B");
        QDir().mkpath(dir.filePath("notes"));
        const QString linked = dir.filePath("notes/kept.qz");
        write_file(linked, "the teacher's own file\n");
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        QVERIFY(QFile::link(linked, output));

        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QVERIFY2(prompter.last_text().contains(QDir::toNativeSeparators(output)),
                 qPrintable(prompter.last_text()));
        QCOMPARE(read_file(linked), QByteArray("the teacher's own file\n"));
        QVERIFY(QFileInfo(output).isSymLink());
        QCOMPARE(files_in(dir.filePath("merged")), QStringList{"all.qz"});
        QCOMPARE(files_in(dir.filePath("notes")), QStringList{"kept.qz"});
    }

    // The output chosen is one of the inputs reached through a linked folder: it is known for that input
    // and refused before anything is written, and the input is left as it was.
    void an_input_reached_through_a_linked_folder_is_no_output() {
        QTemporaryDir dir;
        const QString a = make_class_run(dir.filePath("a"), "1234", scan_names(3), 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", scan_names(3), 2000, "class B");
        QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("linked_a")));
        const QString output = dir.filePath("linked_a/") + QFileInfo(a).fileName();
        const QByteArray before = read_file(a);
        const QStringList files = files_in(dir.filePath("a"));

        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("The output file is one of the input files. Please, select "
                                "another output file!!\n Error in file: ") +
                     output);
        QCOMPARE(read_file(a), before);
        QCOMPARE(files_in(dir.filePath("a")), files);
    }

    // A link to nowhere where a sheet's copy goes: nothing is made where it points, the link stays, the
    // other sheets are combined, and the end box counts the copy that was not made.
    void a_link_where_a_copy_goes_is_not_written_through() {
        QTemporaryDir dir;
        const QString a = make_class_run(dir.filePath("a"), "1234", scan_names(2), 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", {"other_0001.jpg"}, 2000, "class B");
        QDir().mkpath(dir.filePath("elsewhere"));
        const QString pointed = dir.filePath("elsewhere/image.jpg");
        QDir().mkpath(dir.filePath("merged"));
        const QString link = dir.filePath("merged/scan_0002.jpg_corrected.jpg");
        QVERIFY(QFile::link(pointed, link));
        const QString output = dir.filePath("merged/all.qz");

        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QVERIFY2(prompter.last_text().startsWith("Files combined, but 1 corrected image(s)"),
                 qPrintable(prompter.last_text()));
        QVERIFY(!QFileInfo::exists(pointed));
        QCOMPARE(files_in(dir.filePath("elsewhere")), QStringList());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(rows_after_header(output).size(), 3);
        QCOMPARE(read_file(dir.filePath("merged/scan_0001.jpg_corrected.jpg")),
                 QByteArray("class A scan_0001.jpg"));
        QCOMPARE(read_file(dir.filePath("merged/other_0001.jpg_corrected.jpg")),
                 QByteArray("class B other_0001.jpg"));
    }
};

SCORVO_TEST_CLASS(TestCombineLinks)
#include "test_combine_links.moc"
