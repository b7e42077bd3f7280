/*
 * Turns short plain bytes into a self-describing record and back. Encryption optionally compresses
 * the payload, puts a check field and a lead byte in front, enciphers that block with the key and
 * the preceding enciphered byte, and adds a clear header of version and flags. Decryption undoes
 * these steps in reverse, guided by the flags in the record rather than by the modes set on the
 * object. The text forms wrap the byte forms in Base64 or UTF-8. A key must be set before either
 * direction works, and both report through the same error field.
 */
#include "app/credential_cipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

// The class never reads this variable: a key reaches a cipher only through its constructor or
// set_key.
quint64 credential_key = kDefaultCredentialKey;

namespace {

// Written as the first byte of a record and compared when reading, so changing it makes existing
// records unreadable.
constexpr char kVersion = 3;
constexpr quint8 kFlagCompressed = 0x01;
constexpr quint8 kFlagCrc16 = 0x02;
constexpr quint8 kFlagSha1 = 0x04;
constexpr int kHeaderBytes = 2;
constexpr int kCrcBytes = 2;
constexpr int kSha1Bytes = 20;
constexpr int kCompressionLevel = 9;
// A compressed payload states the size it unpacks to, and qUncompress reserves that much first: a
// forged or damaged record stating gigabytes is refused instead. Credentials take a few bytes.
constexpr quint32 kMaxPlainBytes = 1u << 20;
// qCompress puts the unpacked size in front of its data as four big-endian bytes.
constexpr int kStatedSizeBytes = 4;

quint8 random_lead_byte() {
    return quint8(QRandomGenerator::global()->generate() & 0xFF);
}

QByteArray crc16_field(const QByteArray& payload) {
    QByteArray field(kCrcBytes, '\0');
    // The byte order is fixed, so a record reads the same on any machine.
    qToBigEndian<quint16>(qChecksum(payload, Qt::ChecksumIso3309), field.data());
    return field;
}

QByteArray sha1_field(const QByteArray& payload) {
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
}

} // namespace

// Leaves key_bytes empty; that emptiness, not the value of key, is what marks a missing key.
CredentialCipher::CredentialCipher() : lead_byte(random_lead_byte) {}

CredentialCipher::CredentialCipher(quint64 key) : key(key), lead_byte(random_lead_byte) {
    split_key();
}

void CredentialCipher::set_key(quint64 new_key) {
    key = new_key;
    split_key();
}

void CredentialCipher::set_lead_byte_source(std::function<quint8()> source) {
    lead_byte = source ? std::move(source) : std::function<quint8()>(random_lead_byte);
}

void CredentialCipher::split_key() {
    key_bytes.assign(8, 0);
    // Lowest byte first: the key 0x0102030405060708 gives 08, 07, 06 and so on to 01.
    for (int i = 0; i < 8; ++i)
        key_bytes[i] = quint8(key >> (8 * i));
}

QByteArray CredentialCipher::encrypt_bytes(const QByteArray& plain) {
    if (key_bytes.empty()) {
        qWarning("No key set.");
        error = Error::NoKey;
        return {};
    }
    QByteArray payload = plain;
    quint8 flags = 0;
    if (compression_mode == Compression::Always) {
        payload = qCompress(payload, kCompressionLevel);
        flags |= kFlagCompressed;
    } else if (compression_mode == Compression::WhenShorter) {
        const QByteArray compressed = qCompress(payload, kCompressionLevel);
        // Very short input usually grows when compressed, so the result is kept only if strictly
        // shorter; the flag tells the reader which form was stored.
        if (compressed.size() < payload.size()) {
            payload = compressed;
            flags |= kFlagCompressed;
        }
    }
    // The check covers the payload as stored, after any compression, so that decryption can verify
    // it before unpacking.
    QByteArray field;
    if (integrity_mode == Integrity::Crc16) {
        flags |= kFlagCrc16;
        field = crc16_field(payload);
    } else if (integrity_mode == Integrity::Sha1) {
        flags |= kFlagSha1;
        field = sha1_field(payload);
    }

    QByteArray block;
    block.reserve(1 + field.size() + payload.size());
    block.append(char(lead_byte()));
    block.append(field);
    block.append(payload);
    // Each enciphered byte feeds the next, so the lead byte changes the whole block.
    char previous = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        // With key bytes 08, 07 and a block starting 41, 10 (hex), the first byte becomes 41^08^00
        // = 49 and the second 10^07^49 = 5E.
        block[i] = char(block[i] ^ key_bytes[i % 8] ^ previous);
        previous = block[i];
    }

    QByteArray record;
    record.reserve(kHeaderBytes + block.size());
    record.append(kVersion);
    record.append(char(flags));
    record.append(block);
    error = Error::None;
    return record;
}

QByteArray CredentialCipher::encrypt_bytes(const QString& text) {
    return encrypt_bytes(text.toUtf8());
}

QString CredentialCipher::encrypt_text(const QByteArray& plain) {
    return QString::fromLatin1(encrypt_bytes(plain).toBase64());
}

QString CredentialCipher::encrypt_text(const QString& text) {
    return encrypt_text(text.toUtf8());
}

QByteArray CredentialCipher::decrypt_bytes(const QByteArray& record) {
    if (key_bytes.empty()) {
        qWarning("No key set.");
        error = Error::NoKey;
        return {};
    }
    // The shortest record is the header plus the lead byte, which is what empty input gives
    // without a check field or compression.
    if (record.size() < kHeaderBytes + 1)
        return {};
    if (record.at(0) != kVersion) {
        error = Error::WrongVersion;
        qWarning("Invalid version or not a cyphertext.");
        return {};
    }
    const quint8 flags = quint8(record.at(1));
    QByteArray block = record.mid(kHeaderBytes);
    char previous = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        // Kept before it is overwritten, because the chain runs over enciphered bytes: 5E^07^49
        // gives back 10.
        const char enciphered = block[i];
        block[i] = char(block[i] ^ key_bytes[i % 8] ^ previous);
        previous = enciphered;
    }
    // The lead byte only varied the chain and carries no data.
    QByteArray payload = block.mid(1);

    if (flags & kFlagCrc16) {
        if (payload.size() < kCrcBytes) {
            error = Error::IntegrityFailed;
            return {};
        }
        const QByteArray stored = payload.left(kCrcBytes);
        payload.remove(0, kCrcBytes);
        if (stored != crc16_field(payload)) {
            error = Error::IntegrityFailed;
            return {};
        }
    } else if (flags & kFlagSha1) {
        if (payload.size() < kSha1Bytes) {
            error = Error::IntegrityFailed;
            return {};
        }
        const QByteArray stored = payload.left(kSha1Bytes);
        payload.remove(0, kSha1Bytes);
        if (stored != sha1_field(payload)) {
            error = Error::IntegrityFailed;
            return {};
        }
    }
    if (flags & kFlagCompressed) {
        // The length test comes first, so that the four size bytes exist before they are read. A
        // stated size of exactly kMaxPlainBytes is still accepted.
        if (payload.size() < kStatedSizeBytes ||
            qFromBigEndian<quint32>(payload.constData()) > kMaxPlainBytes) {
            error = Error::IntegrityFailed;
            return {};
        }
        payload = qUncompress(payload);
    }
    error = Error::None;
    return payload;
}

QByteArray CredentialCipher::decrypt_bytes(const QString& base64) {
    return decrypt_bytes(QByteArray::fromBase64(base64.toLatin1()));
}

QString CredentialCipher::decrypt_text(const QByteArray& record) {
    return QString::fromUtf8(decrypt_bytes(record));
}

QString CredentialCipher::decrypt_text(const QString& base64) {
    return QString::fromUtf8(decrypt_bytes(base64));
}
