// The one reader of the files a teacher or a scanner leaves: it opens without waiting, checks the file
// it opened and reads from it. A pipe put in a file's place between a look at its name and its opening
// is refused at once; the file checked is the file read.

#include "model/regular_file.h"
#include "named_pipes.h"
#include "pipe_swap.h"
#include "test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

bool write_plain(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRegularFile : public QObject {
    Q_OBJECT

private slots:
    void reads_what_is_there_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fit");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a regular file") << "plain" << int(FileFit::kFits) << QByteArray("12,A,B\n");
        QTest::newRow("an empty file") << "empty" << int(FileFit::kFits) << QByteArray();
        QTest::newRow("a file at the bound") << "bound" << int(FileFit::kFits) << QByteArray(64, 'x');
        QTest::newRow("a link to a regular file") << "link" << int(FileFit::kFits) << QByteArray("12,A,B\n");
        QTest::newRow("a file over the bound") << "over" << int(FileFit::kTooLarge) << QByteArray();
        QTest::newRow("nothing") << "missing" << int(FileFit::kMissing) << QByteArray();
        QTest::newRow("a link to nowhere") << "dangling" << int(FileFit::kMissing) << QByteArray();
        QTest::newRow("a folder") << "folder" << int(FileFit::kNotAFile) << QByteArray();
        QTest::newRow("a pipe without a writer") << "pipe" << int(FileFit::kNotAFile) << QByteArray();
        QTest::newRow("a link to a pipe") << "pipe link" << int(FileFit::kNotAFile) << QByteArray();
        QTest::newRow("a device") << "device" << int(FileFit::kNotAFile) << QByteArray();
    }
    void reads_what_is_there() {
        QFETCH(QString, kind);
        QFETCH(int, fit);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath("pipe");
        QVERIFY(scorvo_test::make_named_pipe(pipe));
        const scorvo_test::PipeWatch watch({pipe});
        QString path = dir.filePath("file");
        if (kind == "plain" || kind == "empty" || kind == "bound")
            QVERIFY(write_plain(path, bytes));
        else if (kind == "over")
            QVERIFY(write_plain(path, QByteArray(65, 'x')));
        else if (kind == "link")
            QVERIFY(write_plain(dir.filePath("target"), bytes) &&
                    scorvo_test::make_link(dir.filePath("target"), path));
        else if (kind == "dangling")
            QVERIFY(scorvo_test::make_link(dir.filePath("none"), path));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("file"));
        else if (kind == "pipe")
            path = pipe;
        else if (kind == "pipe link")
            QVERIFY(scorvo_test::make_link(pipe, path));
        else if (kind == "device")
            path = "/dev/zero"; // read only by name, never linked into the test's folder

        QElapsedTimer timer;
        timer.start();
        const FileBytes read = read_regular_file(path, 64);
        QCOMPARE(int(read.fit), fit);
        QCOMPARE(read.bytes, bytes);
        if (fit == int(FileFit::kFits)) // no bound at all
            QCOMPARE(read_regular_file(path, std::numeric_limits<qint64>::max()).bytes, bytes);
        QFile file;
        QCOMPARE(int(open_regular_file(path, 64, file)), fit);
        QCOMPARE(file.isOpen(), fit == int(FileFit::kFits));
        if (file.isOpen())
            QCOMPARE(file.readAll(), bytes);
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY2(watch.opened().isEmpty(), "a reader waited on the pipe");
    }

    // The file checked is the file opened: the path swapped between a regular file and a pipe again and
    // again while it is read gives the file's bytes or a refusal, never a wait and never the pipe's
    // nothing as if it were the file.
    void a_file_swapped_for_a_pipe_is_refused_at_once() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("1234_scorvo_result_global.qz");
        const QByteArray bytes("TEST_CODE:1234\n");
        QElapsedTimer slowest;
        qint64 longest = 0;
        const scorvo_test::SwapReads reads = scorvo_test::read_while_swapped(path, bytes, [&] {
            slowest.start();
            const FileBytes read = read_regular_file(path, 1 << 20);
            longest = std::max(longest, slowest.elapsed());
            if (read.fit == FileFit::kFits)
                return read.bytes == bytes ? 1 : -1;
            return read.fit == FileFit::kNotAFile || read.fit == FileFit::kMissing ? 0 : -1;
        });
        QVERIFY(reads.made);
        qInfo("%d reads of the file, %d refusals, %d others, longest %lld ms", reads.content, reads.refused,
              reads.other, longest);
        QCOMPARE(reads.other, 0);
        QVERIFY(reads.content > 0);
        QVERIFY(reads.refused > 0);
        QVERIFY(longest < 1000);
    }
};

SCORVO_TEST_CLASS(TestRegularFile)
#include "test_regular_file.moc"
