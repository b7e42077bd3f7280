#pragma once
// The one writer of annotated sheet images: a run's picture of each sheet it read, the results window's
// rewrite of it after an edit, its exported copies and a merge's copy that rings the answers it carries
// over. Each carries a JPEG comment that names it as the program's own output, so that a later run
// given it as a scan passes over it instead of grading it. Also the one reader of them for painting.

#include "model/save_file.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

// The annotated image at path in 32-bit format with alpha, every pixel opaque; a null image when it
// cannot be read.
QImage load_sheet_image(const QString& path);

// The comment every annotated image carries.
inline const QByteArray kAnnotatedImageComment = QByteArrayLiteral("ScorVO annotated sheet");

// The JPEG bytes of `image` (OpenCV's encoder at its default quality), with the comment right after
// the start-of-image marker. Empty when the image cannot be encoded.
QByteArray annotated_jpeg_bytes(const cv::Mat& image);

// The same for a picture the results window holds, of any format, written in colour without alpha.
QByteArray annotated_jpeg_bytes(const QImage& image);

// Writes annotated_jpeg_bytes to `path` through its unfinished copy; anything but kSaved keeps an older
// file (kFailed also when nothing could be encoded).
SaveOutcome save_annotated_image(const QString& path, const cv::Mat& image);
SaveOutcome save_annotated_image(const QString& path, const QImage& image);

// Whether the JPEG bytes carry the comment in a segment before their image data.
bool has_annotated_comment(const QByteArray& jpeg);
// Whether the file at `path` is a JPEG image the program wrote as an annotated sheet (its first
// segments read; any other file, or one that cannot be read, is not).
bool is_annotated_image_file(const QString& path);
