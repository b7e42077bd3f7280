#pragma once
// The annotated sheet images a run writes carry a JPEG comment that names them as the program's own
// output, so that a later run given them as scans passes over them instead of grading them.

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

// The comment every annotated image carries.
inline const QByteArray kAnnotatedImageComment = QByteArrayLiteral("ScorVO annotated sheet");

// The JPEG bytes of `image` (OpenCV's encoder at its default quality), with the comment right after
// the start-of-image marker. Empty when the image cannot be encoded.
QByteArray annotated_jpeg_bytes(const cv::Mat& image);

// Writes annotated_jpeg_bytes to `path`; false when nothing could be encoded or written.
bool save_annotated_image(const QString& path, const cv::Mat& image);

// Whether the JPEG bytes carry the comment in a segment before their image data.
bool has_annotated_comment(const QByteArray& jpeg);
// Whether the file at `path` is a JPEG image the program wrote as an annotated sheet (its first
// segments read; any other file, or one that cannot be read, is not).
bool is_annotated_image_file(const QString& path);
