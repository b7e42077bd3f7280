// The forms' core without windows: code proposal, the checks and their order, the answers
// maximum against the sheet's grid, the test folders and the logo store.

#include "app/test_folders.h"
#include "forms/definition_checks.h"
#include "forms/logo_store.h"
#include "model/exam_answer_grid.h"
#include "test_registry.h"
#include "working_folder.h"

#include <QFile>
#include <QTest>
#include <numeric>

namespace {

// Both ends are included: 1111 to 1399 gives 289 codes. last must not lie below first - 1, or the
// size turns negative and becomes a huge unsigned count.
std::vector<int> code_range(int first, int last) {
    std::vector<int> codes(last - first + 1);
    std::iota(codes.begin(), codes.end(), first);
    return codes;
}

} // namespace

// Qt Test runs a slot once for each row its _data slot adds, or once when it has none. A failed
// check returns from the slot at once.
class TestDefinitionCore : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the range 1111 to 1399 at both ends: a gap is taken before the end, and codes
    // above 1399 block nothing.
    void proposes_the_lowest_free_code_data() {
        QTest::addColumn<std::vector<int>>("codes");
        QTest::addColumn<int>("proposal"); // 0: none free
        QTest::newRow("no tests") << std::vector<int>{} << 1111;
        QTest::newRow("gap") << std::vector<int>{1111, 1112, 1114} << 1113;
        QTest::newRow("last free") << code_range(1111, 1398) << 1399;
        QTest::newRow("all taken") << code_range(1111, 1399) << 0;
        QTest::newRow("codes above the range") << std::vector<int>{1400, 1500} << 1111;
    }
    void proposes_the_lowest_free_code() {
        QFETCH(std::vector<int>, codes);
        QFETCH(int, proposal);
        // An empty result becomes 0, which is no code in the range, so one int column can hold
        // both outcomes.
        QCOMPARE(free_test_code(codes).value_or(0), proposal);
    }

    // The order matters in the rows where both things are wrong: 1112 with an empty name must
    // report the code, not the name.
    void checks_the_code_before_the_fields_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("own_code");
        QTest::addColumn<int>("problem");
        const int none = int(DefinitionProblem::None);
        const int taken = int(DefinitionProblem::CodeTaken);
        const int empty = int(DefinitionProblem::NotFilled);
        QTest::newRow("empty name") << 1113 << "" << false << 0 << empty;
        // Only a name of no characters counts as not filled; three spaces pass.
        QTest::newRow("blank name") << 1113 << "   " << false << 0 << none;
        QTest::newRow("taken code") << 1112 << "Maths" << false << 0 << taken;
        QTest::newRow("taken and empty") << 1112 << "" << false << 0 << taken;
        // Editing lifts the check for the test's own code alone: 1112 is in the list and passes as
        // own_code, while 1111 is still taken.
        QTest::newRow("own code when editing") << 1112 << "Maths" << true << 1112 << none;
        QTest::newRow("another's code when editing") << 1111 << "Maths" << true << 1112 << taken;
        // A code an empty list left behind: still taken, and said to be a deleted test's.
        QTest::newRow("a deleted test's code")
            << 1114 << "Maths" << false << 0 << int(DefinitionProblem::CodeOfDeletedTest);
        QTest::newRow("a deleted test's code, empty")
            << 1114 << "" << false << 0 << int(DefinitionProblem::CodeOfDeletedTest);
    }
    void checks_the_code_before_the_fields() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(bool, editing);
        QFETCH(int, own_code);
        QFETCH(int, problem);
        // 1114 is both in this list and in the deleted list passed below, and the deleted one
        // decides the answer. 1113 is the free code of the rows.
        const std::vector<int> codes{1111, 1112, 1114};
        QCOMPARE(int(check_definition_input(code, name, {20, 4}, codes, editing, own_code, {1114})), problem);
        // Code and name are fine here, so the zero in the counts alone makes the input not filled.
        QCOMPARE(int(check_definition_input(1113, QStringLiteral("x"), {20, 0}, {}, false, 0)),
                 int(DefinitionProblem::NotFilled));
    }

    void answers_maximum_fits_the_sheet_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("correct_file");
        QTest::addColumn<int>("maximum");
        // The limit steps down after 32, 64 and 96 questions, so each step is tested on both
        // sides: 32 questions allow 12 answers, 33 only 11.
        const int standard[][2] = {{1, 12}, {16, 12}, {32, 12}, {33, 11}, {64, 11},
                                   {65, 7}, {96, 7},  {97, 5},  {128, 5}};
        for (const auto& row : standard)
            QTest::addRow("standard %d", row[0]) << row[0] << false << row[1];
        // With a correct file the steps come at half as many questions, after 16, 32 and 48: 17
        // questions already allow only 11.
        const int correct_file[][2] = {{1, 12}, {16, 12}, {17, 11}, {32, 11},
                                       {33, 7}, {48, 7},  {49, 5},  {64, 5}};
        for (const auto& row : correct_file)
            QTest::addRow("correct file %d", row[0]) << row[0] << true << row[1];
    }
    void answers_maximum_fits_the_sheet() {
        QFETCH(int, questions);
        QFETCH(bool, correct_file);
        QFETCH(int, maximum);
        QCOMPARE(exam_answers_maximum(questions, correct_file), maximum);
        // The grid is asked as well, so a limit that promises more answers than the grid holds
        // fails here.
        QVERIFY(exam_grid_fits(unsigned(questions), unsigned(maximum), correct_file));
    }

    void tells_latin1_texts() {
        // ÿ is U+00FF, the last Latin-1 character, while the euro sign is U+20AC and lies outside.
        QVERIFY(latin1_can_carry(QStringLiteral("Física ÿ")));
        QVERIFY(!latin1_can_carry(QStringLiteral("Test €")));
        QVERIFY(!latin1_can_carry(QStringLiteral("логотип.png")));
    }

    void names_the_test_folder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "Maths"
                               << "1111_Maths";
        // This row and the next give one folder: the name as typed and the name as the list
        // returns it must lead to the same place. The apostrophe is doubled in the folder only.
        QTest::newRow("typed") << "Bob's ;;; --- test"
                               << "1111_Bob''s ;  -  test";
        QTest::newRow("as listed") << "Bob's ;  -  test"
                                   << "1111_Bob''s ;  -  test";
        QTest::newRow("slash") << "A/B"
                               << "1111_A_B";
        QTest::newRow("backslash and tab") << "A\\B\tC"
                                           << "1111_A_B_C";
        // Behind the code prefix the dots are part of an ordinary folder name and no longer mean
        // the parent folder.
        QTest::newRow("dots") << ".."
                              << "1111_..";
    }
    void names_the_test_folder() {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(test_folder_path(QStringLiteral("teacher1"), QStringLiteral("1111"), name),
                 QStringLiteral("user/my_tests/teacher1/") + folder);
        QCOMPARE(scanned_tests_path(QStringLiteral("teacher1"), QStringLiteral("1111"), name),
                 QStringLiteral("user/my_tests/teacher1/") + folder + QStringLiteral("/scanned_tests"));
    }

    void creates_missing_test_folders_and_keeps_what_exists() {
        WorkingFolder work;
        QVERIFY(work.ok());
        const QString test = QStringLiteral("user/my_tests/teacher1/1111_Maths");
        // One of the two subfolders exists beforehand, so the call has to add results without
        // touching scanned_tests.
        QVERIFY(QDir().mkpath(test + "/scanned_tests"));
        QFile scan(test + "/scanned_tests/scan1.png");
        QVERIFY(scan.open(QIODevice::WriteOnly));
        scan.write("kept");
        scan.close();

        QCOMPARE(create_test_folders("teacher1", "1111", "Maths"), QStringList());
        QVERIFY(QFileInfo(test + "/results").isDir());
        QCOMPARE(QFileInfo(test + "/scanned_tests/scan1.png").size(), 4);
    }

    void reports_folders_it_cannot_create() {
        WorkingFolder work;
        QVERIFY(work.ok());
        // A plain file under the test folder's name stops both subfolders from being made,
        // whatever rights the user has.
        QFile blocker(QStringLiteral("user/my_tests/teacher1/1111_Maths"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(create_test_folders("teacher1", "1111", "Maths"),
                 QStringList({"user/my_tests/teacher1/1111_Maths/scanned_tests",
                              "user/my_tests/teacher1/1111_Maths/results"}));
    }

    void lists_the_logo_store() {
        WorkingFolder work;
        QVERIFY(work.ok());
        // The suffix check minds case and the sort does not: b.PNG is left out, and C.jpg stands
        // between a.png and d.gif.
        for (const char* name : {"b.PNG", "a.png", "C.jpg"})
            QVERIFY(work.write_image(QStringLiteral("user/logos/") + name));
        // GIF content under .txt is left out, as the name decides and not the content.
        QVERIFY(work.write_gif(QStringLiteral("user/logos/notes.txt")));
        QVERIFY(work.write_gif(QStringLiteral("user/logos/d.gif")));

        QStringList names;
        list_logo_files(names);
        QCOMPARE(names, QStringList({"a.png", "C.jpg", "d.gif"}));
    }

    void lists_nothing_without_a_store() {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QStringList names;
        list_logo_files(names);
        // Restored before the check, since a failing QVERIFY returns and would leave later tests
        // in a deleted folder.
        QDir::setCurrent(previous);
        QVERIFY(names.isEmpty());
    }

    void stores_and_removes_logos() {
        WorkingFolder work;
        QVERIFY(work.ok());
        // An accented folder: the import reads local 8-bit paths.
        QVERIFY(QDir().mkpath(QStringLiteral("pictures/école")));
        QVERIFY(work.write_image(QStringLiteral("pictures/école/crest.png")));
        QString name;
        QCOMPARE(int(store_logo(work.path(QStringLiteral("pictures/école/crest.png")), &name)),
                 int(LogoStoreResult::Stored));
        QCOMPARE(name, QStringLiteral("crest.png"));
        const QImage stored(QStringLiteral("user/logos/crest.png"));
        QCOMPARE(stored.size(), QSize(40, 20));

        QVERIFY(work.write_gif(QStringLiteral("pictures/logo.gif")));
        QCOMPARE(int(store_logo(work.path(QStringLiteral("pictures/logo.gif")))),
                 int(LogoStoreResult::NotAnImage));
        QVERIFY(!QFile::exists(QStringLiteral("user/logos/logo.gif")));

        // A readable image under an extension nothing can be written as.
        QVERIFY(
            QFile::copy(QStringLiteral("pictures/école/crest.png"), QStringLiteral("pictures/crest.xyz")));
        // Reading succeeds here and writing fails, so the result differs from the GIF's.
        QCOMPARE(int(store_logo(work.path(QStringLiteral("pictures/crest.xyz")))),
                 int(LogoStoreResult::NotWritten));

        QVERIFY(!remove_logo(QStringLiteral("../pictures/école/crest.png")));
        QVERIFY(remove_logo(QStringLiteral("crest.png")));
        QVERIFY(!QFile::exists(QStringLiteral("user/logos/crest.png")));
    }
};

SCORVO_TEST_CLASS(TestDefinitionCore)
#include "test_definition_core.moc"
