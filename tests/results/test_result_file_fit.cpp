// Whether a result file was written for the test a results window holds: its code and the shape of its
// answer columns; the layout a file states of itself, and the answer keys that fit it.

#include "results/result_file.h"
#include "results/result_file_fit.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes small result files into a temporary folder, reads their shape back and checks what it
// says about a test. Each _data slot supplies the rows for the slot it is named after. The path
// runs from the bytes on disk through read_result_file_shape to result_file_fits, which compares
// the shape with a TestShape, or to stated_layout, which turns it into questions, subjects and
// answers per row. A count the file does not state is -1 and does not speak against a test.
const QByteArray kBlock = "%YAML:1.0\nTEST_CODE:77\nNUM_QUESTIONS:20\nNUM_ANSWERS:5\nTEST RESULTS:\n";

QByteArray header(int questions) {
    return exam_column_header(QStringLiteral("DNI"), 0, questions).toUtf8() + '\n';
}

// The QFile is closed when it goes out of scope on return, so the bytes are on disk before the
// caller reads the path. A short write counts as a failure.
bool write_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An exam has one answer column for each question, so the count is passed twice. A survey has one
// for each question and subject, so its rows spell the shape out: 20 questions, 100 columns, 5
// subjects.
TestShape exam_of(int questions, const QString& code = QStringLiteral("77")) {
    return TestShape{code, questions, questions, false};
}

} // namespace

// addColumn and QFETCH carry a TestShape inside a QVariant, which needs the type declared. The
// macro has to stand outside the unnamed namespace and ahead of its first use as a column.
Q_DECLARE_METATYPE(TestShape)

class TestResultFileFit : public QObject {
    Q_OBJECT
private slots:
    void tells_the_files_of_the_test_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TestShape>("test");
        QTest::addColumn<bool>("fits");
        QTest::newRow("the same test") << kBlock + header(20) << exam_of(20) << true;
        // Codes 0077 and 77 count as the same test, so comparing the plain texts would fail here.
        QTest::newRow("code with leading zeros") << kBlock + header(20) << exam_of(20, "0077") << true;
        QTest::newRow("another code") << kBlock + header(20) << exam_of(20, "78") << false;
        QTest::newRow("more questions in the block") << kBlock + header(20) << exam_of(19) << false;
        QTest::newRow("more columns in the header") << kBlock + header(21) << exam_of(20) << false;
        QTest::newRow("no header yet") << kBlock << exam_of(20) << true;
        QTest::newRow("old layout") << "77\n" + header(20) << exam_of(20) << true;
        QTest::newRow("old layout, more columns") << "77\n" + header(128) << exam_of(20) << false;
        // A survey header may have fewer columns than the 20 x 5 = 100 answers, so 7 is no ground
        // for refusal while the block agrees.
        QTest::newRow("survey: a header of fewer cells")
            << kBlock + header(7) << TestShape{"77", 20, 100, true, 5} << true;
        QTest::newRow("survey: another question count")
            << kBlock + header(60) << TestShape{"77", 3, 15, true, 5} << false;
        QTest::newRow("survey: another subject count")
            << kBlock + header(100) << TestShape{"77", 20, 40, true, 2} << false;
        // A survey stored again with more questions or subjects than it was graded with.
        QTest::newRow("survey: more questions in the test")
            << kBlock + header(100) << TestShape{"77", 25, 125, true, 5} << false;
        // The 100 header columns stay below the 120 cells and would pass, so the refusal rests on
        // the block's 5 subjects against the test's 6.
        QTest::newRow("survey: more subjects in the test")
            << kBlock + header(100) << TestShape{"77", 20, 120, true, 6} << false;
        // Without a block the header has to decide: 61 columns are more than the 20 x 3 = 60
        // cells. The next row has exactly 60 and fits.
        QTest::newRow("survey: more header columns than cells")
            << "77\n" + header(61) << TestShape{"77", 20, 60, true, 3} << false;
        QTest::newRow("survey, old layout")
            << "77\n" + header(60) << TestShape{"77", 20, 60, true, 3} << true;
        // Files the loader refuses are left to its own message.
        QTest::newRow("not a result file") << QByteArray("\x89PNG\r\n") << exam_of(20) << true;
        // Code 78 and 3 questions would both contradict the test, but a block that does not reach
        // TEST RESULTS: is not held against it.
        QTest::newRow("block without its end line")
            << QByteArray("%YAML:1.0\nTEST_CODE:78\nNUM_QUESTIONS:3\n") << exam_of(20) << true;
        QTest::newRow("empty") << QByteArray() << exam_of(20) << true;
    }
    void tells_the_files_of_the_test() {
        QFETCH(QByteArray, content);
        QFETCH(TestShape, test);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("77_scorvo_result_global.qz"));
        QVERIFY(write_file(path, content));
        QCOMPARE(result_file_fits(read_result_file_shape(path), test), fits);
    }

    // A survey's boxes per subject are told by the box file of its first sheet, beside the file.
    void tells_a_survey_by_its_boxes_data() {
        QTest::addColumn<int>("box_lines");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("stated_boxes");
        // 24 box lines over 2 questions x 3 subjects make 4 boxes for each cell.
        QTest::newRow("the test's boxes") << 24 << 4 << true << 4;
        QTest::newRow("more boxes than the test's") << 24 << 3 << false << 4;
        QTest::newRow("no box file") << -1 << 3 << true << -1;
        QTest::newRow("the test's boxes not known") << 24 << 0 << true << 4;
    }
    void tells_a_survey_by_its_boxes() {
        QFETCH(int, box_lines);
        QFETCH(int, boxes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("77_scorvo_result_global.qz"));
        // After the link cell come code 1, group 2 and six answers, 1, 2, 3, 4, none and 1, for 2
        // questions x 3 subjects. The file name s.png is also the start of the box file's name
        // below, which is how the two belong together.
        QVERIFY(
            write_file(path, "%YAML:1.0\nTEST_CODE:77\nNUM_QUESTIONS:2\nNUM_ANSWERS:3\nTEST RESULTS:\n" +
                                 survey_column_header("DNI", 1, 2, {"Math", "Art", "Music"}, true).toUtf8() +
                                 "\n" + "5,12,s.png," + link_cell("s.png").toUtf8() + ",1,2,1,2,3,4,,1\n"));
        if (box_lines >= 0) {
            QFile box_file(dir.filePath(QStringLiteral("s.png_corrected.vbx")));
            QVERIFY(box_file.open(QIODevice::WriteOnly));
            for (int line = 0; line < box_lines; ++line)
                box_file.write("10,20,30,40\n");
            box_file.write("\n");
        }
        const ResultFileShape shape = read_result_file_shape(path);
        // QTEST fetches the expected value by its column name, so fits and stated_boxes need no
        // QFETCH above.
        QTEST(result_file_fits(shape, TestShape{"77", 2, 6, true, 3, boxes}), "fits");
        QTEST(stated_layout(shape, true).boxes, "stated_boxes");
    }

    void a_missing_file_states_nothing() {
        const ResultFileShape shape = read_result_file_shape(QStringLiteral("/no/such/file.qz"));
        QVERIFY(shape.test_code.isEmpty());
        QCOMPARE(shape.block_questions, -1);
        QCOMPARE(shape.block_answers, -1);
        QCOMPARE(shape.answer_columns, -1);
    }

    void the_layout_a_file_states_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("survey");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("answers_per_row");
        QTest::addColumn<QStringList>("subject_texts");
        const QByteArray survey_block =
            "%YAML:1.0\nTEST_CODE:77\nNUM_QUESTIONS:2\nNUM_ANSWERS:3\nTEST RESULTS:\n";
        const QStringList subjects{"Math", "Art", "Music"};
        // NUM_ANSWERS:5 does not become a subject count here: for an exam subjects stay -1 and the
        // answers per row equal the 20 questions.
        QTest::newRow("exam, block") << kBlock + header(20) << false << 20 << -1 << 20 << QStringList();
        QTest::newRow("exam, old layout") << "77\n" + header(12) << false << 12 << -1 << 12 << QStringList();
        QTest::newRow("exam, nothing stated")
            << QByteArray("77\n") << false << -1 << -1 << -1 << QStringList();
        QTest::newRow("survey, block and header")
            << survey_block + survey_column_header("DNI", 1, 2, subjects, true).toUtf8() + '\n'
            << true << 2 << 3 << 6 << subjects;
        // The block still gives 2 x 3 = 6 answers, but a header that names two of the three
        // subjects yields no names at all, not a partial list.
        QTest::newRow("survey, header of fewer subjects")
            << survey_block + survey_column_header("DNI", 1, 2, subjects.mid(0, 2), true).toUtf8() + '\n'
            << true << 2 << 3 << 6 << QStringList();
        // Six columns could be 2 x 3 or 3 x 2 and no block says which, so all three counts stay
        // unknown.
        QTest::newRow("survey, old layout") << "77\n" + header(6) << true << -1 << -1 << -1 << QStringList();
    }
    void the_layout_a_file_states() {
        QFETCH(QByteArray, content);
        QFETCH(bool, survey);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("77_scorvo_result_global.qz"));
        QVERIFY(write_file(path, content));
        const StatedLayout layout = stated_layout(read_result_file_shape(path), survey);
        QTEST(layout.questions, "questions");
        QTEST(layout.subjects, "subjects");
        QTEST(layout.answers_per_row, "answers_per_row");
        QTEST(layout.subject_texts, "subject_texts");
    }

    // Keys fit when there is at least one and each is exactly as long as the row. An unknown row
    // length of -1 therefore refuses even a lone key.
    void answer_keys_that_fit_data() {
        QTest::addColumn<QList<QByteArray>>("keys");
        QTest::addColumn<int>("answers_per_row");
        QTest::addColumn<bool>("fit");
        QTest::newRow("every key of the row's length") << QList<QByteArray>{"ABC", "CBA"} << 3 << true;
        QTest::newRow("one key shorter") << QList<QByteArray>{"ABC", "CB"} << 3 << false;
        QTest::newRow("longer keys") << QList<QByteArray>{"ABCD"} << 3 << false;
        QTest::newRow("no key") << QList<QByteArray>{} << 3 << false;
        QTest::newRow("a row of unknown length") << QList<QByteArray>{"ABC"} << -1 << false;
    }
    void answer_keys_that_fit() {
        QFETCH(QList<QByteArray>, keys);
        QFETCH(int, answers_per_row);
        QVector<permutations_answers> answer_keys;
        for (const QByteArray& letters : keys) {
            permutations_answers key;
            key.answers = letters;
            answer_keys << key;
        }
        QTEST(answer_keys_fit(answer_keys, answers_per_row), "fit");
    }
};

SCORVO_TEST_CLASS(TestResultFileFit)
#include "test_result_file_fit.moc"
