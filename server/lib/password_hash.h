#pragma once
// Salted PBKDF2-SHA256 password hashes for the server's accounts.

#include <QByteArray>

struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

constexpr int kDefaultHashIterations = 100000;

// A fresh random salt and the hash of the password under it.
PasswordHash hash_password(const QByteArray& password, int iterations = kDefaultHashIterations);
// Whether the password gives the stored hash; the comparison takes the same time wherever the
// hashes differ.
bool verify_password(const QByteArray& password, const PasswordHash& stored);
// A hash of the default iterations that no password gives: checked against when there is no account,
// so that a check takes as long either way.
PasswordHash unmatched_hash();
bool equal_in_constant_time(const QByteArray& a, const QByteArray& b);
