/*
 * Checks that credential texts survive enciphering and that damaged records are refused, both
 * against fixed records and by writing and reading back. A record starts with a plain version byte
 * and a plain flags byte, followed by a chained block with a lead byte, an optional checksum and
 * the payload. The helpers fix the lead byte or build a record by hand, which makes otherwise
 * varying output comparable and allows payloads the cipher would not write itself. Failed reads
 * return an empty result, so the tests also look at last_error(), which stays in the cipher object
 * between calls.
 */
#include "app/credential_cipher.h"
#include "test_registry.h"

#include <QTest>
#include <QtEndian>

namespace {

CredentialCipher fixed_cipher(quint8 lead) {
    CredentialCipher cipher(kDefaultCredentialKey);
    // The lambda holds its own copy of the lead byte, because the source is called after this
    // function has returned.
    cipher.set_lead_byte_source([lead] { return lead; });
    return cipher;
}

// A record as the cipher writes it, around a payload of the caller's: version 3, the flags, then
// the lead byte and the payload enciphered under the default key.
QByteArray record_around(quint8 flags, const QByteArray& payload) {
    // Reading does not depend on the value of the lead byte, so one constant serves for every
    // record built here.
    QByteArray block = char(0x5a) + payload;
    char previous = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        // The key is used lowest byte first and starts again after eight, so block bytes 0 and 8
        // share a key byte. Each byte is also mixed with the enciphered byte before it, which is
        // why previous is taken after the assignment.
        block[i] = char(block[i] ^ quint8(kDefaultCredentialKey >> (8 * (i % 8))) ^ previous);
        previous = block[i];
    }
    return QByteArray(1, char(3)) + char(flags) + block;
}

// A compressed payload of "ana\npw" whose first four bytes state another unpacked size.
QByteArray stating(quint32 size) {
    QByteArray packed = qCompress(QByteArray("ana\npw"));
    // qCompress puts the unpacked length in front of the zlib stream as four big-endian bytes.
    // Only those are overwritten, so the stream itself still unpacks to the six bytes of the text.
    qToBigEndian<quint32>(size, packed.data());
    return packed;
}

} // namespace

class TestCredentialCipher : public QObject {
    Q_OBJECT
private slots:
    // Checks the Qt checksum apart from the cipher, so that a failure here tells a changed
    // checksum from a changed record layout.
    void crc16_is_the_iso3309_checksum() {
        QCOMPARE(qChecksum(QByteArrayView("123456789"), Qt::ChecksumIso3309), quint16(0x906E));
    }

    // Records worked out by hand from the record layout (version, flags, chained block of lead
    // byte, big-endian CRC-16 and payload) under the program's key.
    void record_is_stable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lead");
        QTest::addColumn<QString>("base64");
        QTest::newRow("user and password") << QString("bob\npw") << 0x2a << QString("AwGaU2g5HMIEJCj=");
        // Even an empty text makes a five-byte record: version, flags, lead byte and two CRC
        // bytes.
        QTest::newRow("empty text") << QString() << 0 << QString("AwJGtgQ=");
        // The text is enciphered as UTF-8: seven characters become nine bytes, and the whole
        // record has fourteen.
        QTest::newRow("accented") << QString::fromUtf8("Jos\u00e9\n\u00f1u") << 0x7f
                                  << QString("AwI5L9oDcXi1QAw/PNo=");
    }
    void record_is_stable() {
        QFETCH(QString, text);
        QFETCH(int, lead);
        QFETCH(QString, base64);
        CredentialCipher cipher = fixed_cipher(quint8(lead));
        QCOMPARE(cipher.encrypt_text(text), base64);
        QCOMPARE(cipher.last_error(), CredentialCipher::Error::None);
        // The reader is a separate object that never learns the lead byte, so the record alone has
        // to be enough.
        CredentialCipher reader(kDefaultCredentialKey);
        QCOMPARE(reader.decrypt_text(base64), text);
        QCOMPARE(reader.last_error(), CredentialCipher::Error::None);
    }

    // The chain carries a change of the lead byte into every later byte: each differs by 0x10 ^
    // 0x35 = 0x25. The CRC bytes follow the same rule, so the checksum cannot cover the lead byte.
    // Version and flags lie outside the block and stay equal.
    void lead_byte_changes_the_whole_block() {
        const QByteArray a = fixed_cipher(0x10).encrypt_bytes(QString("someone\nsecret"));
        const QByteArray b = fixed_cipher(0x35).encrypt_bytes(QString("someone\nsecret"));
        QCOMPARE(a.size(), b.size());
        QCOMPARE(a.left(2), b.left(2));
        for (qsizetype i = 2; i < a.size(); ++i)
            QCOMPARE(quint8(a[i] ^ b[i]), quint8(0x10 ^ 0x35));
    }

    void random_lead_bytes_still_read_back() {
        // No lead byte source is set, so the cipher takes its own, and the loop repeats the round
        // trip instead of relying on one value.
        CredentialCipher cipher(credential_key);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(cipher.decrypt_text(cipher.encrypt_text(QString("user\npass"))), QString("user\npass"));
    }

    void damaged_records_fail_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value"); // XOR applied, or the new byte when position is 0
        QTest::addColumn<int>("error");
        // Position -1 stands for the last byte of the record. Flipping its lowest bit turns the
        // final w of the password into v, and nothing follows it in the chain.
        QTest::newRow("last bit flipped") << -1 << 0x01 << int(CredentialCipher::Error::IntegrityFailed);
        // Byte 3 is the first CRC byte, after version, flags and lead byte. The damage reaches
        // byte 4 too, because that one is deciphered with byte 3.
        QTest::newRow("crc byte flipped") << 3 << 0x80 << int(CredentialCipher::Error::IntegrityFailed);
        QTest::newRow("wrong version") << 0 << 2 << int(CredentialCipher::Error::WrongVersion);
    }
    void damaged_records_fail() {
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(int, error);
        CredentialCipher cipher(kDefaultCredentialKey);
        QByteArray record = cipher.encrypt_bytes(QString("bob\npw"));
        if (position == 0) {
            record[0] = char(value);
            // The warning has to be announced before the call that prints it, and the test also
            // fails if it never comes.
            QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        } else {
            const qsizetype at = position < 0 ? record.size() - 1 : position;
            record[at] = char(record[at] ^ value);
        }
        QVERIFY(cipher.decrypt_bytes(record).isEmpty());
        QCOMPARE(int(cipher.last_error()), error);
    }

    void other_key_fails_integrity() {
        const QString text = CredentialCipher(kDefaultCredentialKey).encrypt_text(QString("bob\npw"));
        // The changed bit is in the lowest key byte, which serves block bytes 0 and 8. Byte 0 is
        // the lead byte, which no checksum covers, and byte 8 is the final w. A text of five bytes
        // or fewer would not reach byte 8 and would pass the check in spite of the other key.
        CredentialCipher other(kDefaultCredentialKey ^ 1);
        QVERIFY(other.decrypt_text(text).isEmpty());
        QCOMPARE(other.last_error(), CredentialCipher::Error::IntegrityFailed);
    }

    void too_short_keeps_the_last_error_data() {
        QTest::addColumn<QString>("base64");
        QTest::newRow("empty") << QString();
        // One base64 character carries six bits, which do not fill a byte, so nothing is decoded.
        QTest::newRow("one character") << QString("A");
        QTest::newRow("two bytes") << QString("AwI=");
        QTest::newRow("not base64 at all") << QString("!!!");
    }
    void too_short_keeps_the_last_error() {
        QFETCH(QString, base64);
        CredentialCipher cipher(kDefaultCredentialKey);
        QByteArray record = cipher.encrypt_bytes(QString("x"));
        // A version error is provoked first, so that an error left untouched can be told from one
        // reset to None.
        record[0] = 9;
        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        cipher.decrypt_bytes(record);
        QVERIFY(cipher.decrypt_text(base64).isEmpty());
        QCOMPARE(cipher.last_error(), CredentialCipher::Error::WrongVersion);
    }

    void no_key_fails_both_ways() {
        CredentialCipher cipher;
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QVERIFY(cipher.encrypt_text(QString("a")).isEmpty());
        QCOMPARE(cipher.last_error(), CredentialCipher::Error::NoKey);
        // Each announcement covers one warning, so the second call needs its own.
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QVERIFY(cipher.decrypt_text(QString("AwJGtgQ=")).isEmpty());
        QCOMPARE(cipher.last_error(), CredentialCipher::Error::NoKey);
        cipher.set_key(kDefaultCredentialKey);
        // This is the record of the empty text, so the returned string looks the same as a
        // failure. Only the error going back to None shows that the read worked.
        QCOMPARE(cipher.decrypt_text(QString("AwJGtgQ=")), QString());
        QCOMPARE(cipher.last_error(), CredentialCipher::Error::None);
    }

    void compression_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("short credentials stay plain") << QString("a.user\nP4ssw0rd!") << 0x02;
        // qCompress adds ten bytes of length field, zlib header and checksum to the packed data,
        // which leaves next to nothing to gain on thirteen letters.
        QTest::newRow("thirteen bytes stay plain") << QString(13, 'a') << 0x02;
        // Flag 0x02 marks the CRC and 0x01 a compressed payload, so 0x03 has both.
        QTest::newRow("repeated text is compressed") << QString(1000, 'x') << 0x03;
        QString long_text;
        for (int i = 0; i < 400; ++i)
            long_text += QString::fromUtf8("l\u00ednea %1 \u20ac\n").arg(i);
        QTest::newRow("long varied text is compressed") << long_text << 0x03;
    }
    void compression() {
        QFETCH(QString, text);
        QFETCH(int, flags);
        CredentialCipher cipher(kDefaultCredentialKey);
        const QByteArray record = cipher.encrypt_bytes(text);
        QCOMPARE(int(record.at(0)), 3);
        QCOMPARE(int(record.at(1)), flags);
        // Only a compressed record can be shorter than its text; a plain one with a CRC is five
        // bytes longer.
        if (flags & 0x01)
            QVERIFY(record.size() < text.toUtf8().size());
        QCOMPARE(cipher.decrypt_text(record), text);
        QCOMPARE(cipher.decrypt_text(QString::fromLatin1(record.toBase64())), text);
    }

    // A forged or damaged "cre.c" stating gigabytes made the program reserve them at start.
    void the_stated_size_of_a_compressed_record_is_capped_data() {
        QTest::addColumn<quint32>("stated");
        QTest::addColumn<QString>("read");
        QTest::newRow("true size") << quint32(6) << "ana\npw";
        // The limit itself is still accepted. The stated size only guides the unpacking, so a
        // figure that is too large but within the limit still gives the six real bytes.
        QTest::newRow("one MiB") << (quint32(1) << 20) << "ana\npw";
        QTest::newRow("one byte past a MiB") << (quint32(1) << 20) + 1 << "";
        // From here on the size no longer fits a signed 32-bit number. Read as one, 0xffffffff
        // would be -1 and slip under an upper limit.
        QTest::newRow("3 GiB") << quint32(3) * (quint32(1) << 30) << "";
        QTest::newRow("4 GiB less one") << quint32(0xffffffff) << "";
    }
    void the_stated_size_of_a_compressed_record_is_capped() {
        QFETCH(quint32, stated);
        QFETCH(QString, read);
        CredentialCipher cipher(kDefaultCredentialKey);
        // Flag 0x01 alone means there is no checksum, so the failure has to come from the
        // compressed payload itself.
        QCOMPARE(cipher.decrypt_text(record_around(0x01, stating(stated))), read);
        QCOMPARE(cipher.last_error(),
                 read.isEmpty() ? CredentialCipher::Error::IntegrityFailed : CredentialCipher::Error::None);
    }

    void other_modes_read_back_data() {
        QTest::addColumn<int>("compression");
        QTest::addColumn<int>("integrity");
        QTest::addColumn<int>("flags");
        QTest::newRow("always compressed, sha1") << 1 << 2 << 0x05;
        QTest::newRow("never compressed, no check") << 2 << 0 << 0x00;
        QTest::newRow("always compressed, crc") << 1 << 1 << 0x03;
    }
    void other_modes_read_back() {
        QFETCH(int, compression);
        QFETCH(int, integrity);
        QFETCH(int, flags);
        CredentialCipher cipher(kDefaultCredentialKey);
        cipher.set_compression_mode(CredentialCipher::Compression(compression));
        cipher.set_integrity_mode(CredentialCipher::Integrity(integrity));
        // The explicit length keeps the zero byte and what follows it; without it the array would
        // end after "two".
        const QByteArray plain("one\ntwo\0three", 13);
        const QByteArray record = cipher.encrypt_bytes(plain);
        QCOMPARE(int(record.at(1)), flags);
        // The reader keeps its default modes, so it has to take compression and checksum from the
        // flags of the record.
        CredentialCipher reader(kDefaultCredentialKey);
        QCOMPARE(reader.decrypt_bytes(record), plain);
        QCOMPARE(reader.last_error(), CredentialCipher::Error::None);
    }

    void sha1_record_detects_damage() {
        CredentialCipher cipher(kDefaultCredentialKey);
        cipher.set_integrity_mode(CredentialCipher::Integrity::Sha1);
        QByteArray record = cipher.encrypt_bytes(QString("bob\npw"));
        record[record.size() - 1] = char(record[record.size() - 1] ^ 0x40);
        QVERIFY(cipher.decrypt_bytes(record).isEmpty());
        QCOMPARE(cipher.last_error(), CredentialCipher::Error::IntegrityFailed);
    }

    void both_integrity_flags_check_the_crc_only() {
        CredentialCipher cipher(kDefaultCredentialKey);
        QByteArray record = cipher.encrypt_bytes(QString("bob\npw"));
        // The flags byte lies outside the chained block, so changing it disturbs no other byte.
        // The record carries just a CRC, and it reads back only if the CRC flag goes before the
        // SHA-1 flag.
        record[1] = char(record[1] | 0x04);
        QCOMPARE(cipher.decrypt_text(record), QString("bob\npw"));
    }
};

SCORVO_TEST_CLASS(TestCredentialCipher)
#include "test_credential_cipher.moc"
