// Whether a result file was written for the test a results window holds: its code and question count.

#include "results/result_file.h"
#include "results/result_file_fit.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kBlock = "%YAML:1.0\nTEST_CODE:77\nNUM_QUESTIONS:20\nNUM_ANSWERS:5\nTEST RESULTS:\n";

QByteArray header(int questions) {
    return exam_column_header(QStringLiteral("DNI"), 0, questions).toUtf8() + '\n';
}

TestShape exam_of(int questions, const QString& code = QStringLiteral("77")) {
    return TestShape{code, questions, questions, false};
}

} // namespace

Q_DECLARE_METATYPE(TestShape)

class TestResultFileFit : public QObject {
    Q_OBJECT
private slots:
    void tells_the_files_of_the_test_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TestShape>("test");
        QTest::addColumn<bool>("fits");
        QTest::newRow("the same test") << kBlock + header(20) << exam_of(20) << true;
        QTest::newRow("code with leading zeros") << kBlock + header(20) << exam_of(20, "0077") << true;
        QTest::newRow("another code") << kBlock + header(20) << exam_of(20, "78") << false;
        QTest::newRow("more questions in the block") << kBlock + header(20) << exam_of(19) << false;
        QTest::newRow("more columns in the header") << kBlock + header(21) << exam_of(20) << false;
        QTest::newRow("no header yet") << kBlock << exam_of(20) << true;
        QTest::newRow("old layout") << "77\n" + header(20) << exam_of(20) << true;
        QTest::newRow("old layout, more columns") << "77\n" + header(128) << exam_of(20) << false;
        QTest::newRow("survey: its header not counted")
            << kBlock + header(7) << TestShape{"77", 20, 60, true} << true;
        QTest::newRow("survey: another question count")
            << kBlock + header(60) << TestShape{"77", 3, 60, true} << false;
        // Files the loader refuses are left to its own message.
        QTest::newRow("not a result file") << QByteArray("\x89PNG\r\n") << exam_of(20) << true;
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
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(result_file_fits(read_result_file_shape(path), test), fits);
    }

    void a_missing_file_states_nothing() {
        const ResultFileShape shape = read_result_file_shape(QStringLiteral("/no/such/file.qz"));
        QVERIFY(shape.test_code.isEmpty());
        QCOMPARE(shape.block_questions, -1);
        QCOMPARE(shape.answer_columns, -1);
    }
};


SCORVO_TEST_CLASS(TestResultFileFit)
#include "test_result_file_fit.moc"
