// The test code a result file states, as the main window checks it before it opens the file.

#include "results/result_file.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Writes a result file byte for byte, reads its test code back and compares the text. In a file
// that opens with %YAML:1.0 the code comes from the first TEST_CODE line, up to a second colon if
// there is one; in the old layout it is the whole first line. A missing file and one without the
// key both give an empty string.
class TestResultTestCode : public QObject {
    Q_OBJECT
private slots:
    void reads_the_test_code_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("code");
        QTest::newRow("settings block")
            << QByteArray("%YAML:1.0\nNAME:x\nTEST_CODE:1111\nTEST RESULTS:\n") << QStringLiteral("1111");
        // Blanks at the ends of the line are dropped, but one after the colon belongs to the value
        // and stays.
        QTest::newRow("blank after the colon")
            << QByteArray("%YAML:1.0\nTEST_CODE: 1111\n") << QStringLiteral(" 1111");
        QTest::newRow("blanks around the line")
            << QByteArray("%YAML:1.0\n   TEST_CODE:1111  \n") << QStringLiteral("1111");
        QTest::newRow("up to a second colon")
            << QByteArray("%YAML:1.0\nTEST_CODE:1111:9\n") << QStringLiteral("1111");
        QTest::newRow("first line of the key")
            << QByteArray("%YAML:1.0\nTEST_CODE:1\nTEST_CODE:2\n") << QStringLiteral("1");
        QTest::newRow("no such line") << QByteArray("%YAML:1.0\nNAME:1111\n") << QString();
        QTest::newRow("key without a colon") << QByteArray("%YAML:1.0\nTEST_CODE\n") << QString();
        QTest::newRow("key in other case") << QByteArray("%YAML:1.0\ntest_code:1111\n") << QString();
        QTest::newRow("old layout") << QByteArray("1111\nID,Q1,\n") << QStringLiteral("1111");
        // The old layout keeps trailing blanks as part of the code, while the next row shows that
        // a carriage return is removed.
        QTest::newRow("old layout, trailing blanks")
            << QByteArray("1111  \nID,Q1,\n") << QStringLiteral("1111  ");
        QTest::newRow("old layout, CRLF") << QByteArray("1111\r\nID,Q1,\r\n") << QStringLiteral("1111");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void reads_the_test_code() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("1111_scorvo_result_global.qz"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        // Closing flushes the buffered bytes, so the reader, which opens the path itself, finds
        // the whole content.
        file.close();
        QTEST(read_result_test_code(path), "code");
    }

    void reads_nothing_from_a_missing_file() {
        QTemporaryDir dir;
        QCOMPARE(read_result_test_code(dir.filePath(QStringLiteral("none.qz"))), QString());
    }
};

SCORVO_TEST_CLASS(TestResultTestCode)
#include "test_result_test_code.moc"
