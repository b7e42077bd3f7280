/*
 * Turns bytes that arrive in arbitrary pieces into whole messages. Callers append what they read,
 * then call next until it stops returning Frame. Both work on one buffer in which start_ moves
 * past each message handed out, and the consumed front is cut off at the next append. A non-empty
 * error_ is the broken state, which nothing here clears.
 */
#include "message_framer.h"

#include <QtEndian>

namespace {

const QByteArray kTerminator("\n\r", 2);
const QByteArray kImageKey("IMG:");

} // namespace

MessageFramer::MessageFramer(FrameLimits limits) : limits_(limits) {}

bool MessageFramer::append(const QByteArray& bytes) {
    if (!error_.isEmpty())
        return false;
    // Only unread bytes count. Passing the limit also drops complete messages not yet fetched, so
    // drain next before appending more.
    if (buffered() + bytes.size() > limits_.max_buffer) {
        fail(QStringLiteral("more than %1 bytes buffered").arg(limits_.max_buffer));
        return false;
    }
    compact();
    buffer_.append(bytes);
    return true;
}

MessageFramer::Status MessageFramer::next(ServerFrame& frame) {
    if (!error_.isEmpty())
        return Status::Broken;
    const qsizetype available = buffered();
    if (available == 0)
        return Status::NeedMore;

    // A text line starts with its key letter; only the image block starts with a NUL byte, the high
    // byte of a length that the image limit keeps far below 16 MiB.
    if (buffer_.at(start_) == '\0') {
        if (available < 8)
            return Status::NeedMore;
        if (buffer_.mid(start_ + 4, 4) != kImageKey)
            return fail(QStringLiteral("binary block without the image key"));
        const qint32 length = qFromBigEndian<qint32>(buffer_.constData() + start_);
        // The length covers data and terminator but not the 8 bytes of length and key: 102 means
        // 100 bytes of image in a block of 110.
        if (length < kTerminator.size() || length - kTerminator.size() > limits_.max_image)
            return fail(QStringLiteral("image block of %1 bytes").arg(length));
        if (available < 8 + qsizetype(length))
            return Status::NeedMore;
        const qsizetype end = start_ + 8 + length;
        if (buffer_.mid(end - 2, 2) != kTerminator)
            return fail(QStringLiteral("image block not ended by its terminator"));
        frame.kind = ServerFrame::Kind::Image;
        frame.data = buffer_.mid(start_ + 8, length - kTerminator.size());
        start_ = end;
        scanned_ = start_;
        return Status::Frame;
    }

    // Resume the search one byte back, in case the terminator was split between two reads.
    const qsizetype from = qMax(start_, scanned_ - 1);
    const qsizetype at = buffer_.indexOf(kTerminator, from);
    if (at < 0) {
        scanned_ = buffer_.size();
        if (available > limits_.max_line + kTerminator.size())
            return fail(QStringLiteral("line longer than %1 bytes").arg(limits_.max_line));
        return Status::NeedMore;
    }
    // A long line can arrive whole in one append, so the check above never saw it.
    if (at - start_ > limits_.max_line)
        return fail(QStringLiteral("line longer than %1 bytes").arg(limits_.max_line));
    frame.kind = ServerFrame::Kind::Line;
    frame.data = buffer_.mid(start_, at - start_);
    start_ = at + kTerminator.size();
    scanned_ = start_;
    return Status::Frame;
}

MessageFramer::Status MessageFramer::fail(const QString& why) {
    error_ = why;
    buffer_.clear();
    start_ = scanned_ = 0;
    return Status::Broken;
}

void MessageFramer::compact() {
    if (start_ == 0)
        return;
    buffer_.remove(0, start_);
    // scanned_ is never below start_, so this cannot go negative.
    scanned_ -= start_;
    start_ = 0;
}
