/*
 * Keeps logo images in a folder relative to the working directory. A logo is not copied byte for
 * byte: it is decoded, which proves it is an image, then encoded again and written through a
 * temporary file, so a failure leaves any earlier logo in place. Listing goes by file ending alone
 * and does not open the files.
 */
#include "forms/logo_store.h"

#include "model/conversions.h"
#include "model/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>
#include <limits>
#include <opencv2/imgcodecs.hpp>
#include <vector>

namespace {

// Refuses separators and the two dot names, so a removal stays inside the logo folder: "a.png"
// passes, "../a.png" does not.
bool is_plain_name(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

void list_logo_files(QStringList& names) {
    static const QStringList kEndings = {QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                         QStringLiteral(".bmp"), QStringLiteral(".gif"),
                                         QStringLiteral(".jpg")};
    const QDir store(QDir::currentPath() + QLatin1Char('/') + kLogoFolder);
    for (const QString& entry : store.entryList(QDir::AllEntries, QDir::Name | QDir::IgnoreCase))
        for (const QString& ending : kEndings)
            if (entry.endsWith(ending, Qt::CaseSensitive)) {
                names << entry;
                break;
            }
}

LogoStoreResult store_logo(const QString& source_path, QString* stored_name) {
    const QString name = QFileInfo(source_path).fileName();
    if (stored_name)
        *stored_name = name;
    // Read from the file opened and checked: a pipe chosen, or put in the file's place, is no image.
    const FileBytes source = read_regular_file(source_path, std::numeric_limits<qint64>::max());
    cv::Mat image;
    if (source.fit == FileFit::kFits && !source.bytes.isEmpty()) {
        try {
            // This matrix only points at the bytes in source, so source must outlive the decoding.
            // The constructor wants a non-const pointer, hence the cast.
            const cv::Mat encoded(1, int(source.bytes.size()), CV_8U,
                                  const_cast<char*>(source.bytes.constData()));
            image = cv::imdecode(encoded, cv::IMREAD_COLOR);
        } catch (const std::exception&) {
            // A decoding error ends like an undecodable file: the empty image is reported as
            // NotAnImage.
            image = cv::Mat();
        }
    }
    if (image.empty())
        return LogoStoreResult::NotAnImage;

    std::vector<uchar> encoded;
    try {
        // The extension names the format; one that OpenCV cannot write throws.
        const QString extension = QLatin1Char('.') + QFileInfo(name).suffix();
        // Encoding into memory first means an unsupported format is found before any file is
        // opened.
        if (!cv::imencode(extension.toStdString(), image, encoded))
            return LogoStoreResult::NotWritten;
    } catch (const cv::Exception&) {
        return LogoStoreResult::NotWritten;
    }

    // QSaveFile writes to a temporary file and replaces the target on commit(), so the old logo
    // survives until then.
    QSaveFile file(kLogoFolder + name);
    if (!file.open(QIODevice::WriteOnly))
        return LogoStoreResult::NotWritten;
    file.write(reinterpret_cast<const char*>(encoded.data()), qint64(encoded.size()));
    // Flushing brings out write errors, such as a full disk, before the commit.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return LogoStoreResult::NotWritten;
    }
    return file.commit() ? LogoStoreResult::Stored : LogoStoreResult::NotWritten;
}

bool remove_logo(const QString& name) {
    return is_plain_name(name) && QFile::remove(kLogoFolder + name);
}
