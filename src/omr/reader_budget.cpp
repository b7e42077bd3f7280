#include "omr/reader_budget.h"

#include "omr/image_listing.h"
#include "omr/scan_decoding.h"
#include "omr/scan_header.h"

#include <QFile>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

qint64 physical_memory_bytes() {
#if defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && page_size > 0)
        return qint64(pages) * page_size;
#endif
    return 0;
}

qint64 reading_memory_budget(qint64 physical) {
    return std::max(kLeastReadingBudget, physical / 8);
}

qint64 reader_bytes(qint64 pixels) {
    const int reduction = scan_reduction(pixels);
    const qint64 read = pixels / (reduction * reduction);
    const qint64 decoding = reduction > 1 ? (pixels + read) * kDecodedBytesPerPixel : 0;
    return kReaderBytes + std::max(decoding, read * kReaderBytesPerPixel);
}

qint64 largest_scan_pixels(const QDir& dir, const QStringList& names, qint64 largest_allowed) {
    qint64 largest = 0;
    for (const QString& name : names) {
        // What is not a file fit to open is never read: the run passes it over.
        QFile file;
        if (open_regular_file(dir.absoluteFilePath(name), kLargestScanBytes, file) != FileFit::kFits)
            continue;
        // Only the header is read, a TIFF file's directory wherever it lies (after its pixels, as most
        // writers place it).
        const qint64 pixels = scan_header_size(file).pixels();
        if (pixels <= largest_allowed)
            largest = std::max(largest, pixels);
    }
    return largest;
}

int readers_within_budget(int cores, qint64 pixels, qint64 budget) {
    return int(std::clamp<qint64>(budget / reader_bytes(pixels), 1, std::max(1, cores)));
}
