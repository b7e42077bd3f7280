#pragma once
// How many sheets a correction run reads side by side: one per core, as many as a memory budget that
// follows the machine's memory holds for readers of the folder's largest scan.

#include <QDir>
#include <QStringList>
#include <QtGlobal>

// What a reader holds: its workspace's sheet-sized images and the library's work memory on its
// thread, and per scan pixel the scan and the mark search's masks, with room for the black-and-white
// background and its scan-sized copy that a cropped scan needs (omr-run's peak memory grows by about
// 60 MB a reader at 150 dpi, 100 MB at 300 dpi and 250 MB at 600 dpi, docs/performance.md).
constexpr qint64 kReaderBytes = qint64(50) << 20;
constexpr qint64 kReaderBytesPerPixel = 10;
// A scan decoded at half its sides (scan_decoding.h) is read on its smaller copy, but decoded whole
// first for every format but JPEG: three bytes a pixel of both.
constexpr qint64 kDecodedBytesPerPixel = 3;
// The readers' budget is an eighth of the machine's memory, never below this.
constexpr qint64 kLeastReadingBudget = qint64(800) << 20;

// The machine's physical memory in bytes, 0 when it cannot be told.
qint64 physical_memory_bytes();

// The readers' budget on a machine of `physical` bytes (0: unknown).
qint64 reading_memory_budget(qint64 physical);

// What one reader holds at most for scans of `pixels` pixels (as their headers state them).
qint64 reader_bytes(qint64 pixels);

// The pixels of the largest of the named images of `dir` whose header tells its size, at most
// `largest_allowed` (larger scans are refused before they are decoded); 0 when none tells it.
qint64 largest_scan_pixels(const QDir& dir, const QStringList& names, qint64 largest_allowed);

// Readers for `cores` cores (at least 1) and scans of `pixels` pixels within `budget` bytes: at least
// one, at most `cores`.
int readers_within_budget(int cores, qint64 pixels, qint64 budget);
