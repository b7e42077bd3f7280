// One personalised PDF per person: the file names, the run with its progress, cancel and failures.

#include "app/test_folders.h"
#include "editor_fixtures.h"
#include "editors/personal_test_files.h"
#include "editors/ui/open_csv_delimiters.h"
#include "editors/ui/set_names.h"
#include "people_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;
using namespace people_test;
using scorvo_test::ScriptedPrompter;

namespace {

// Gives bare names, not paths, so a caller joins each with the folder before opening it.
// Subfolders are not searched, and a folder that does not exist gives an empty list.
QStringList pdf_files(const QString& folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

} // namespace

// The slots that open an editor click its real buttons while the ScriptedPrompter stands in for
// the dialogs. Each path put in file_answers serves one file dialog; a click with no path left
// counts as cancelled. QPointer does not own the editor, hence the delete at the end of those
// tests.
class TestPersonalTestFiles : public QObject {
    Q_OBJECT
private slots:
    void file_names_stay_in_the_folder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Name1"
                               << "Surname1"
                               << "class_Name1_Surname1_00000001_tests_3.pdf";
        // A single blank is not trimmed away: it stays between the underscores as the name part.
        QTest::newRow("empty name") << " "
                                    << "Surname1"
                                    << "class_ _Surname1_00000001_tests_3.pdf";
        // The dots at the start are dropped and the slash becomes an underscore, so "../x" gives
        // "_x". The surname ".." leaves nothing, and its two separators meet.
        QTest::newRow("../x") << "../x"
                              << ".."
                              << "class__x__00000001_tests_3.pdf";
        // Each forbidden character becomes one underscore, with no merging: the seven of the
        // surname plus a separator on either side make nine in a row before the id.
        QTest::newRow("a/b:c") << "a/b:c"
                               << "*?\"<>|\\"
                               << "class_a_b_c_________00000001_tests_3.pdf";
        QTest::newRow("line break") << "a\nb"
                                    << "c"
                                    << "class_a_b_c_00000001_tests_3.pdf";
        QTest::newRow("accented name") << QString::fromUtf8("Jos\u00e9") << "Ruiz"
                                       << QString::fromUtf8("class_Jos\u00e9_Ruiz_00000001_tests_3.pdf");
        // The name part is cut to 40 characters, while the id and the number after "tests" stay
        // whole, so long names cannot push out what tells the files apart.
        QTest::newRow("long") << QString(60, 'n') << "s"
                              << "class_" + QString(40, 'n') + "_s_00000001_tests_3.pdf";
    }
    void file_names_stay_in_the_folder() {
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(QString, file);
        const QString path = personal_test_file_name("/exams/class", name, surname, "00000001", 3);
        QCOMPARE(path, "/exams/" + file);
        // States the rule apart from the exact text: whatever the name holds, the file's folder is
        // still the one of the chosen path.
        QCOMPARE(QFileInfo(path).absolutePath(), QString("/exams"));
    }

    void export_writes_one_file_per_person() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        // The people are handed over out of order on purpose. The number in a file name follows
        // the table row, so Name2, passed first, gets 3, and the person with a blank surname gets
        // 1.
        QPointer<set_names> editor = open_editor(
            exam_record(12, 20, 4, true, true, true),
            {person("Name2", "Surname2", "00000002", 1, 2), person("Name1", "Surname1", "00000001", 1, 2),
             person("../x", "a/b:c", "00000003", 1, 2),
             person(QString::fromUtf8("Jos\u00e9"), " ", "00000004", 1, 2)});
        prompter.file_answers << dir.filePath("class.pdf");
        QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
        QCOMPARE(prompter.file_captions.last(), QString("Save file"));
        QCOMPARE(prompter.progress_labels, QStringList{"Export personalized Tests!!!"});
        // Four people: 0 is reported twice, then one step per person up to 4.
        QCOMPARE(prompter.progress_values, (QList<int>{0, 0, 1, 2, 3, 4}));
        QCOMPARE(prompter.last_text(), QString("Tests exported successfully!!!"));
        // The table shows the rows by surname, A to Z.
        QStringList expected{QString::fromUtf8("class_Jos\u00e9_ _00000004_tests_1.pdf"),
                             "class_Name1_Surname1_00000001_tests_2.pdf",
                             "class_Name2_Surname2_00000002_tests_3.pdf",
                             "class__x_a_b_c_00000003_tests_4.pdf"};
        QStringList written = pdf_files(dir.path());
        // Both lists get the same plain string sort, because the order of a directory listing by
        // name need not match it.
        expected.sort();
        written.sort();
        QCOMPARE(written, expected);
        for (const QString& file : pdf_files(dir.path())) {
            QFile pdf(dir.filePath(file));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // Every PDF starts with these five bytes, so an empty or foreign file fails here.
            QVERIFY(pdf.read(5) == "%PDF-");
        }
        // Counts entries of every kind, which the *.pdf filter would hide: no class.pdf, subfolder
        // or leftover file may stand beside the four.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
        delete editor;
    }

    // After a list was imported the export used to offer that very file, to be replaced, and wrote
    // "list.csv_..._tests_1.pdf" beside it. It proposes a PDF named after the test, in the test's
    // folder, made there for a test from another computer; once a name was given, that one. Each
    // file carries "tests" once.
    void export_proposes_a_name_of_the_test_data() {
        QTest::addColumn<bool>("test_folder_exists");
        QTest::newRow("in the test's folder") << true;
        QTest::newRow("test made on another computer") << false;
    }
    void export_proposes_a_name_of_the_test() {
        QFETCH(bool, test_folder_exists);
        QTemporaryDir dir;
        const QString working_dir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // A failed QVERIFY returns from the slot at once, so the guard restores the working
        // directory on that path too. Declared after dir, it runs before the temporary folder is
        // removed.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(working_dir); });
        // The user's folder is made at sign-in.
        QVERIFY(QDir().mkpath("user/my_tests/ana"));
        const QString folder = test_folder_path("ana", "12", "physics");
        if (test_folder_exists)
            QVERIFY(QDir().mkpath(folder));
        const QString list = dir.filePath("list.csv");
        QVERIFY(write_bytes(list, "Ana;Ruiz;00000001;1;2\nBea;Soto;00000002;1;2\n"));
        {
            ScriptedPrompter prompter;
            QPointer<set_names> editor =
                open_editor(exam_record(12, 20, 4, true, true, true), {}, nullptr, "ana");
            // This answer is used up by the import, so the first export click below finds none.
            prompter.file_answers << list;
            QTest::mouseClick(editor->button_load_file, Qt::LeftButton);
            QVERIFY(editor->import_window() != nullptr);
            QTest::mouseClick(editor->import_window()->form.pushButton_accept, Qt::LeftButton);
            QCOMPARE(editor->table_data->rowCount(), 2);

            QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton); // cancelled
            const QString proposed = folder + "/12_physics.pdf";
            QCOMPARE(prompter.file_dirs.last(), proposed);
            // The folder is there although the dialog was cancelled, so it is made before a name
            // is chosen.
            QVERIFY(QFileInfo(folder).isDir());

            prompter.file_answers << proposed;
            QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
            QCOMPARE(prompter.last_text(), QString("Tests exported successfully!!!"));
            // The ".pdf" of the answer is taken off before the person's part is added:
            // "12_physics.pdf" becomes "12_physics_Ana_Ruiz_00000001_tests_1.pdf".
            QCOMPARE(pdf_files(folder), (QStringList{"12_physics_Ana_Ruiz_00000001_tests_1.pdf",
                                                     "12_physics_Bea_Soto_00000002_tests_2.pdf"}));
            for (const QString& file : pdf_files(folder))
                QCOMPARE(file.count(QStringLiteral("tests")), 1);
            QVERIFY(pdf_files(dir.path()).isEmpty());
            // The imported list must keep its bytes: the export neither replaces nor rewrites it.
            QCOMPARE(read_bytes(list), QByteArray("Ana;Ruiz;00000001;1;2\nBea;Soto;00000002;1;2\n"));

            prompter.file_answers << dir.filePath("other.pdf");
            // The first click exports to other.pdf and uses up the answer; the second only shows
            // which path the dialog now starts from.
            QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
            QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton); // cancelled
            QCOMPARE(prompter.file_dirs.last(), dir.filePath("other.pdf"));
            delete editor;
        }
    }

    void cancel_after_two_of_five() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QList<evaluated_person> people;
        for (int k = 1; k <= 5; ++k)
            people << person(QString("N%1").arg(k), "S", QString("0000000%1").arg(k));
        QPointer<set_names> editor = open_editor(exam_record(12, 20, 4, true, true, true), people);
        prompter.file_answers << dir.filePath("class.pdf");
        prompter.cancel_progress_after = 1;
        QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
        // Files finished before the cancel are kept: with the setting of 1, two of the five exist.
        QCOMPARE(pdf_files(dir.path()).size(), 2);
        // A cancelled run reports neither success nor an error.
        QVERIFY(prompter.messages.isEmpty());
        delete editor;
    }

    void refused_and_unwritable_answers() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QPointer<set_names> editor =
            open_editor(exam_record(12, 20, 4, true, true, true),
                        {person("Ana", "Ruiz", "00000001"), person("Bea", "Soto", "00000002")});
        // Only an extension, with no base name to build the personal names from, so it is refused
        // before any file is written.
        prompter.file_answers << dir.filePath(".pdf");
        QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), QString("Error when selecting a filename. Please, try it again!!!"));

        // The folder "missing" does not exist, so the very first file cannot be written.
        prompter.file_answers << dir.filePath("missing/class.pdf");
        QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
        // One message from the refusal above and one from this run: the export gives a single
        // warning, not one for each of the two people.
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QVERIFY2(prompter.last_text().contains("class_Ana_Ruiz_00000001_tests_1.pdf"),
                 qPrintable(prompter.last_text()));
        QVERIFY(!prompter.last_text().contains("successfully"));
        QVERIFY(pdf_files(dir.path()).isEmpty());

        // A cancelled dialog changes nothing and shows nothing.
        QTest::mouseClick(editor->button_personalized_tests, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2);
        delete editor;
    }
};

// The .moc include must follow the class, since a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file.
SCORVO_TEST_CLASS(TestPersonalTestFiles)
#include "test_personal_test_files.moc"
