/*
 * Feeds byte chunks to a MessageFramer as successive reads and compares the frames that come out
 * with short text descriptions. Two kinds of frame share the stream: lines ended by LF CR, and
 * image blocks that carry their length in front. Each table row goes through one helper, which
 * gives every chunk to a new framer and takes out all complete frames before the next chunk. The
 * rows cover where reads split, what counts as a terminator, malformed blocks and the size limits.
 */
#include "message_framer.h"
#include "test_registry.h"

#include <QTest>
#include <QtEndian>

namespace {

// The length is a big-endian 32-bit number that counts the data and the two terminator bytes, but
// neither itself nor "IMG:". Six bytes of data give a length of 8 in a block of 16 bytes.
QByteArray image_block(const QByteArray& data) {
    QByteArray block(4, '\0');
    qToBigEndian<qint32>(qint32(data.size() + 2), block.data());
    return block + "IMG:" + data + QByteArray("\n\r", 2);
}

// Feeds the chunks one by one and describes every message as "L:<text>" or "I:<size>", ending with
// "broken" when the framer gave up.
QStringList frames_of(const QList<QByteArray>& chunks, FrameLimits limits = {}) {
    // One framer serves all the chunks, so an unfinished frame carries over from one read to the
    // next.
    MessageFramer framer(limits);
    QStringList out;
    for (const QByteArray& chunk : chunks) {
        // A refused append and a Broken status give the same word, and the frames found before it
        // stay in the list.
        if (!framer.append(chunk))
            return out << QStringLiteral("broken");
        ServerFrame frame;
        for (;;) {
            const MessageFramer::Status status = framer.next(frame);
            if (status == MessageFramer::Status::Broken)
                return out << QStringLiteral("broken");
            // Bytes left without an end add nothing to the result, so an incomplete message shows
            // up as a missing entry.
            if (status == MessageFramer::Status::NeedMore)
                break;
            out << (frame.kind == ServerFrame::Kind::Line
                        ? QStringLiteral("L:") + QString::fromLatin1(frame.data)
                        : QStringLiteral("I:%1").arg(frame.data.size()));
        }
    }
    return out;
}

} // namespace

class TestMessageFramer : public QObject {
    Q_OBJECT
private slots:
    void frames_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("expected");
        const QByteArray t("\n\r", 2);
        QTest::newRow("two lines in one read")
            << QList<QByteArray>{"CAN:pw" + t + "VER:1.5" + t} << QStringList{"L:CAN:pw", "L:VER:1.5"};
        QTest::newRow("line split across reads")
            << QList<QByteArray>{"ANS:al", "ice---11", "11" + t} << QStringList{"L:ANS:alice---1111"};
        QTest::newRow("terminator split across reads")
            << QList<QByteArray>{"IAMHERE:a---\n", "\r"} << QStringList{"L:IAMHERE:a---"};
        // The terminator is LF then CR; the reverse order leaves the line unfinished, hence no
        // frame at all.
        QTest::newRow("CR LF ends nothing") << QList<QByteArray>{"ANS:a---1\r\n"} << QStringList{};
        QTest::newRow("lone LF inside a line")
            << QList<QByteArray>{"CIN:a---x\ny" + t} << QStringList{"L:CIN:a---x\ny"};
        // The bytes end in LF LF CR: the first LF belongs to the text, and only the second starts
        // the terminator.
        QTest::newRow("text ending in LF before the terminator")
            << QList<QByteArray>{"CUN:a---x\n" + t} << QStringList{"L:CUN:a---x\n"};
        QTest::newRow("empty line") << QList<QByteArray>{t} << QStringList{"L:"};
        QTest::newRow("image block then a line")
            << QList<QByteArray>{image_block(QByteArray(100, 'p')) + "ANS:a---1" + t}
            << QStringList{"I:100", "L:ANS:a---1"};
        // The length of 8 carries the framer over the inner LF CR, so the image is not cut at
        // "ab".
        QTest::newRow("image block holding the terminator inside")
            << QList<QByteArray>{image_block("ab\n\rcd"), "VER:1" + t} << QStringList{"I:6", "L:VER:1"};
        // The cut after three bytes falls inside the four-byte length itself.
        QTest::newRow("image block split across reads")
            << QList<QByteArray>{image_block(QByteArray(50, 'x')).left(3),
                                 image_block(QByteArray(50, 'x')).mid(3)}
            << QStringList{"I:50"};
        QTest::newRow("empty image block") << QList<QByteArray>{image_block({})} << QStringList{"I:0"};
        // The explicit sizes here and below are needed because the literals start with zero bytes,
        // at which a plain C string would end.
        QTest::newRow("image block with a wrong key")
            << QList<QByteArray>{QByteArray("\0\0\0\2IMX:\n\r", 10)} << QStringList{"broken"};
        // A length of 3 means one byte of data and a terminator, but "bc" stands in the
        // terminator's place.
        QTest::newRow("image block not ended by the terminator")
            << QList<QByteArray>{QByteArray("\0\0\0\3IMG:abc", 11)} << QStringList{"broken"};
        QTest::newRow("image length below the terminator")
            << QList<QByteArray>{QByteArray("\0\0\0\1IMG:x", 9)} << QStringList{"broken"};
    }
    // Runs once per row of frames_data(); the fetched names and types must match its columns.
    void frames() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, expected);
        QCOMPARE(frames_of(chunks), expected);
    }

    void limits_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("expected");
        const QByteArray t("\n\r", 2);
        // Limits of 16 bytes per line, 64 bytes held, 32 bytes of image.
        QTest::newRow("line at the limit")
            << QList<QByteArray>{QByteArray(16, 'A') + t} << QStringList{"L:" + QString(16, 'A')};
        // The terminator is not counted: 16 letters and its two bytes pass above, while 17 fail
        // even though the line is complete.
        QTest::newRow("line over the limit")
            << QList<QByteArray>{QByteArray(17, 'A') + t} << QStringList{"broken"};
        // The first read is within the limit and only waits for more; the second makes 20
        // unterminated bytes, over 16.
        QTest::newRow("endless line without terminator")
            << QList<QByteArray>{QByteArray(10, 'A'), QByteArray(10, 'A')} << QStringList{"broken"};
        QTest::newRow("buffer over its limit")
            << QList<QByteArray>{QByteArray(65, 'A')} << QStringList{"broken"};
        // The limit applies to the data alone: this block's length field says 34 and the whole
        // block takes 42 bytes, under the 64 held.
        QTest::newRow("image at the limit")
            << QList<QByteArray>{image_block(QByteArray(32, 'i'))} << QStringList{"I:32"};
        // Refused from its header alone, before its data arrive.
        QTest::newRow("image over the limit")
            << QList<QByteArray>{image_block(QByteArray(33, 'i')).left(8)} << QStringList{"broken"};
    }
    void limits() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, expected);
        QCOMPARE(frames_of(chunks, FrameLimits{16, 64, 32}), expected);
    }

    // About 369 kB arrive in one append, so the default limits must allow that much to be held at
    // once. The count and the last line together show that nothing was lost and no "broken" was
    // added.
    void many_small_lines_in_one_large_read() {
        QByteArray bytes;
        for (int i = 0; i < 20000; ++i)
            bytes += "IAMHERE:u---" + QByteArray::number(i) + QByteArray("\n\r", 2);
        const QStringList frames = frames_of({bytes});
        QCOMPARE(frames.size(), 20000);
        QCOMPARE(frames.last(), QStringLiteral("L:IAMHERE:u---19999"));
    }
};

// The moc include has to stay after the class, because a Q_OBJECT class defined in a source file
// needs its generated code there.
SCORVO_TEST_CLASS(TestMessageFramer)
#include "test_message_framer.moc"
