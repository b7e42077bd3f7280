/*
 * Derives a salted hash from a password and checks a password against a stored one. Both go
 * through the same derivation, so equal password, salt and iteration count give equal bytes; salt
 * and count travel with the hash, so hashes made with another count still verify.
 */
#include "password_hash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations,
                                              kHashBytes);
}

} // namespace

PasswordHash hash_password(const QByteArray& password, int iterations) {
    PasswordHash out;
    out.iterations = qMax(1, iterations);
    out.salt.resize(kSaltBytes);
    // fillRange counts 32-bit words, so 16 bytes are 4 of them; the resize above has to give them
    // room first.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(out.salt.data()), kSaltBytes / 4);
    out.hash = derive(password, out.salt, out.iterations);
    return out;
}

bool verify_password(const QByteArray& password, const PasswordHash& stored) {
    if (stored.iterations < 1 || stored.salt.isEmpty() || stored.hash.size() != kHashBytes)
        return false;
    return equal_in_constant_time(derive(password, stored.salt, stored.iterations), stored.hash);
}

PasswordHash unmatched_hash() {
    return PasswordHash{QByteArray(kSaltBytes, 's'), QByteArray(kHashBytes, '\0'), kDefaultHashIterations};
}

bool equal_in_constant_time(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Leaving at the first difference would show by its timing how many leading bytes match.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}
