#pragma once
// The small symmetric cipher with which the remembered user name and password are kept on disk as a
// versioned, checksummed record written as one line of Base64 text.
//
// This is obfuscation, not secrecy: the key is stored in the program (and in a setting), so anyone
// with the program can read a record. It only keeps the password from being read at a glance.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The key the program uses for the remembered credentials. Records written under one key read only
// under the same key.
inline constexpr quint64 kDefaultCredentialKey = Q_UINT64_C(0x5c0e7a1d93b2f046);
// Setting: the key in force, kDefaultCredentialKey unless changed.
extern quint64 credential_key;

class CredentialCipher {
public:
    enum class Compression { WhenShorter = 0, Always = 1, Never = 2 };
    enum class Integrity { None = 0, Crc16 = 1, Sha1 = 2 };
    enum class Error { None = 0, NoKey = 1, WrongVersion = 2, IntegrityFailed = 3 };

    // A cipher without a key: every operation fails with Error::NoKey.
    CredentialCipher();
    explicit CredentialCipher(quint64 key);

    void set_key(quint64 key);
    void set_compression_mode(Compression mode) { compression_mode = mode; }
    void set_integrity_mode(Integrity mode) { integrity_mode = mode; }
    // Where the lead byte of each record comes from (random by default); tests fix it.
    void set_lead_byte_source(std::function<quint8()> source);

    // The outcome of the last operation (a record too short to be one leaves it unchanged).
    Error last_error() const { return error; }

    // Plain bytes (or the UTF-8 bytes of text) to the record, or to its Base64 text.
    QByteArray encrypt_bytes(const QByteArray& plain);
    QByteArray encrypt_bytes(const QString& text);
    QString encrypt_text(const QByteArray& plain);
    QString encrypt_text(const QString& text);

    // A record (or its Base64 text) back to the plain bytes, or to text read as UTF-8.
    // Every failure gives an empty result.
    QByteArray decrypt_bytes(const QByteArray& record);
    QByteArray decrypt_bytes(const QString& base64);
    QString decrypt_text(const QByteArray& record);
    QString decrypt_text(const QString& base64);

private:
    void split_key();

    quint64 key = 0;
    std::vector<quint8> key_bytes;
    Compression compression_mode = Compression::WhenShorter;
    Integrity integrity_mode = Integrity::Crc16;
    Error error = Error::None;
    std::function<quint8()> lead_byte;
};
