/*
 * Reduces a file's content to a SHA-256 digest, so that two states of it are compared by their
 * bytes alone.
 */
#include "results/read_file_stamp.h"

#include "model/regular_file.h"
#include "results/text_lines.h"

#include <QCryptographicHash>

namespace {

QByteArray digest_of(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

ReadFileStamp read_file_stamp(const QString& path) {
    const FileBytes file = read_regular_file(path, kLargestTextFileBytes);
    ReadFileStamp stamp;
    // Set even when nothing could be read: a file that appears later then differs from the empty
    // digest.
    stamp.taken = true;
    if (file.fit == FileFit::kFits)
        stamp.digest = digest_of(file.bytes);
    return stamp;
}

ReadFileStamp written_file_stamp(const QByteArray& bytes) {
    return ReadFileStamp{true, digest_of(bytes)};
}

bool changed_since(const QString& path, const ReadFileStamp& stamp) {
    return stamp.taken && read_file_stamp(path).digest != stamp.digest;
}
