#pragma once
// Cuts a client's byte stream into protocol messages: text lines ended by LF CR, and the
// binary image block that a big-endian length precedes.

#include <QByteArray>
#include <QString>

struct FrameLimits {
    qsizetype max_line = qsizetype(1) << 20;    // a text line, terminator excluded
    qsizetype max_buffer = qsizetype(16) << 20; // bytes held at once
    qsizetype max_image = qsizetype(8) << 20;   // image data of one block
};

struct ServerFrame {
    enum class Kind { Line, Image };
    Kind kind = Kind::Line;
    QByteArray data; // a line without its terminator, or the image data of a block
};

class MessageFramer {
public:
    enum class Status { NeedMore, Frame, Broken };

    explicit MessageFramer(FrameLimits limits = {});
    // Applies to the messages not yet handed out.
    void set_limits(const FrameLimits& limits) { limits_ = limits; }

    // False when the held bytes pass the buffer limit; the stream is then broken.
    bool append(const QByteArray& bytes);
    // The next complete message, NeedMore, or Broken (a limit was passed or a block is malformed);
    // once broken the framer stays broken.
    Status next(ServerFrame& frame);
    QString error() const { return error_; }
    qsizetype buffered() const { return buffer_.size() - start_; }

private:
    Status fail(const QString& why);
    void compact();

    FrameLimits limits_;
    QByteArray buffer_;
    qsizetype start_ = 0;   // first byte not yet handed out
    qsizetype scanned_ = 0; // where the search for the terminator goes on
    QString error_;
};
