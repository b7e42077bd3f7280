/*
 * Computes the digest that identifies a scan and stores it, with the sheet's graded row, in a
 * small text file of keyed lines. In memory the fingerprint carries a prefix naming the algorithm;
 * writing cuts that prefix off and reading puts it back, so both sides depend on the same
 * constants. Reading accepts a file only when a well-formed digest is found in it.
 */
#include "results/scan_identity.h"

#include "model/regular_file.h"
#include "model/save_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <limits>

namespace {

const QString kFingerprintKey = QStringLiteral("SCAN_SHA256");
const QString kGradedRowKey = QStringLiteral("GRADED_ROW");
const QString kFingerprintPrefix = QStringLiteral("sha256:");

bool is_hex_digest(const QString& text) {
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        // toHex writes small letters, so a digest in capitals is refused.
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    }
    return true;
}

} // namespace

QString scan_fingerprint(const QString& scan_path) {
    QFile file;
    if (open_regular_file(scan_path, std::numeric_limits<qint64>::max(), file) != FileFit::kFits)
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The error is asked for as well, so that a read that broke off does not yield the digest of
    // part of the file.
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QString();
    return kFingerprintPrefix + QString::fromLatin1(hash.result().toHex());
}

QString scan_bytes_fingerprint(const QByteArray& bytes) {
    return kFingerprintPrefix +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray scan_identity_text(const ScanIdentity& identity) {
    // An empty fingerprint gives an empty value here, which the reader does not accept as an
    // identity.
    return (kFingerprintKey + QLatin1Char(':') + identity.fingerprint.mid(kFingerprintPrefix.size()) +
            QLatin1Char('\n') + kGradedRowKey + QLatin1Char(':') + identity.graded_row + QLatin1Char('\n'))
        .toUtf8();
}

SaveOutcome write_scan_identity(const QString& path, const ScanIdentity& identity) {
    return save_file_outcome(path, scan_identity_text(identity));
}

std::optional<ScanIdentity> read_scan_identity(const QString& path) {
    if (QFileInfo(path).isSymLink())
        return std::nullopt;
    const FileBytes file = read_regular_file(path, kLargestScanIdentityBytes);
    if (file.fit != FileFit::kFits)
        return std::nullopt;
    // Read as text is read: every carriage return left out.
    const QByteArray bytes = QByteArray(file.bytes).replace("\r", "");
    ScanIdentity identity;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const int colon = int(line.indexOf(QLatin1Char(':')));
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1);
        // The first well-formed digest and the first row that is not empty are kept; a missing row
        // leaves graded_row empty but does not refuse the file.
        if (key == kFingerprintKey && identity.fingerprint.isEmpty() && is_hex_digest(value))
            identity.fingerprint = kFingerprintPrefix + value;
        else if (key == kGradedRowKey && identity.graded_row.isEmpty())
            identity.graded_row = value;
    }
    if (identity.fingerprint.isEmpty())
        return std::nullopt;
    return identity;
}
