#include "model/save_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

namespace {

// Ends the name of every unfinished copy; the save file may add "." and six letters or digits of its own.
const QString kUnfinishedMark = QStringLiteral(".scorvo-unfinished");

std::filesystem::path native_path(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

enum class Place { kFree, kRegularFile, kOther, kUnknown };

// What stands at path, the entry itself and not what a link points to.
Place place_at(const QString& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(native_path(path), error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
        return Place::kFree;
    case std::filesystem::file_type::regular:
        return Place::kRegularFile;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
        return Place::kUnknown;
    default:
        return Place::kOther;
    }
}

// What the save may replace: nothing at all, or a regular file.
bool replaceable(Place place) {
    return place == Place::kFree || place == Place::kRegularFile;
}

SaveOutcome refusal_of(Place place) {
    return place == Place::kOther ? SaveOutcome::kNotAFile : SaveOutcome::kFailed;
}

// An entry at path, a link to nowhere included.
bool entry_exists(const QString& path) {
    return place_at(path) != Place::kFree;
}

} // namespace

bool commit_save_file(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting(); // the temporary file is removed when the save file goes
        return false;
    }
    return file.commit();
}

QString unfinished_copy_path(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + kUnfinishedMark;
}

bool is_unfinished_copy_name(const QString& file_name) {
    static const QRegularExpression copy_name(
        QStringLiteral("^\\..+%1(\\.[A-Za-z0-9]{6})?$").arg(QRegularExpression::escape(kUnfinishedMark)));
    return copy_name.match(file_name).hasMatch();
}

bool is_replaceable_place(const QString& path) {
    return replaceable(place_at(path));
}

SaveOutcome put_in_place(const QString& copy, const QString& path) {
    const Place place = place_at(path);
    if (!replaceable(place)) {
        QFile::remove(copy);
        return refusal_of(place);
    }
    // A rename replaces the entry at path itself: were a link put there since, it is not written through.
    std::error_code error;
    std::filesystem::rename(native_path(copy), native_path(path), error);
    if (error) {
        QFile::remove(copy);
        return SaveOutcome::kFailed;
    }
    return SaveOutcome::kSaved;
}

SaveOutcome save_file_through(const QString& path, QIODevice::OpenMode mode,
                              const std::function<bool(QSaveFile& file)>& fill) {
    const Place place = place_at(path);
    if (!replaceable(place))
        return refusal_of(place);
    const QString copy = unfinished_copy_path(path);
    // Whatever a killed writer left under the copy's name goes first: a save file would follow a link.
    if (entry_exists(copy) && !QFile::remove(copy))
        return SaveOutcome::kFailed;
    QSaveFile file(copy);
    if (!file.open(mode | QIODevice::WriteOnly))
        return SaveOutcome::kFailed;
    if (place == Place::kRegularFile)
        file.setPermissions(QFile::permissions(path));
    if (!fill(file)) {
        file.cancelWriting();
        return SaveOutcome::kFailed;
    }
    if (!commit_save_file(file))
        return SaveOutcome::kFailed;
    return put_in_place(copy, path);
}

SaveOutcome save_file_outcome(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    return save_file_through(path, mode,
                             [&bytes](QSaveFile& file) { return file.write(bytes) == bytes.size(); });
}

bool save_file_bytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    return save_file_outcome(path, bytes, mode) == SaveOutcome::kSaved;
}
