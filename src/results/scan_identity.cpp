#include "results/scan_identity.h"

#include "model/save_file.h"
#include "results/result_file.h"
#include "results/text_lines.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

namespace {

const QString kFingerprintKey = QStringLiteral("SCAN_SHA256");
const QString kGradedRowKey = QStringLiteral("GRADED_ROW");
const QString kFingerprintPrefix = QStringLiteral("sha256:");

// The ID, code, group and answer fields of a row start at these indices.
constexpr int kIdField = 1;
constexpr int kCodeField = 4;
constexpr int kGroupField = 5;
constexpr int kFirstAnswerField = 6;

bool is_hex_digest(const QString& text) {
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    }
    return true;
}

} // namespace

QString scan_fingerprint(const QString& scan_path) {
    QFile file(scan_path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QString();
    return kFingerprintPrefix + QString::fromLatin1(hash.result().toHex());
}

QByteArray scan_identity_text(const ScanIdentity& identity) {
    return (kFingerprintKey + QLatin1Char(':') + identity.fingerprint.mid(kFingerprintPrefix.size()) +
            QLatin1Char('\n') + kGradedRowKey + QLatin1Char(':') + identity.graded_row + QLatin1Char('\n'))
        .toUtf8();
}

bool write_scan_identity(const QString& path, const ScanIdentity& identity) {
    return save_file_bytes(path, scan_identity_text(identity));
}

std::optional<ScanIdentity> read_scan_identity(const QString& path) {
    QStringList lines;
    if (!read_text_lines(path, lines))
        return std::nullopt;
    ScanIdentity identity;
    for (const QString& line : lines) {
        const int colon = int(line.indexOf(QLatin1Char(':')));
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1);
        if (key == kFingerprintKey && identity.fingerprint.isEmpty() && is_hex_digest(value))
            identity.fingerprint = kFingerprintPrefix + value;
        else if (key == kGradedRowKey && identity.graded_row.isEmpty())
            identity.graded_row = value;
    }
    if (identity.fingerprint.isEmpty())
        return std::nullopt;
    return identity;
}

bool same_row_reading(const QString& row_a, const QString& row_b) {
    const QStringList a = row_a.split(QLatin1Char(','));
    const QStringList b = row_b.split(QLatin1Char(','));
    if (a.size() <= kGroupField || b.size() <= kGroupField)
        return false;
    for (const int field : {kIdField, kCodeField, kGroupField}) {
        if (a.at(field) != b.at(field))
            return false;
    }
    for (int k = kFirstAnswerField; k < qMax(a.size(), b.size()); ++k) {
        if (answer_from_field(a.value(k)) != answer_from_field(b.value(k)))
            return false;
    }
    return true;
}
