#pragma once
// The one way a lock on a file of a results folder is taken: the placing list's lock, the hold a writer
// takes on the folder, and the check that a hold left behind is nobody's. The lock is taken on the
// regular file that stands at the name once it is held (a holder may remove its file and another put a
// new one there meanwhile), and goes with the process that holds it: a writer killed lets it go.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum Taken {
        kTaken,
        kGone,       // nothing stands at the name (or, when making it, it could not be made)
        kWouldWait,  // another process held it all the wait
        kGaveUp,     // the wait was ended by `keep_waiting`
        kCannotOpen, // a regular file stands there that this account cannot open
        kNotAFile,   // a link, a folder, a pipe or a device stands there
    };
    // Takes the lock on the file at path, waiting up to wait_ms while another process holds it;
    // `keep_waiting` is asked every tenth of a second with the first bytes of the file held, and ends
    // the wait when it answers false. With `make`, a file that is not there is made, readable by every
    // account whatever the umask, so that every account can wait for it.
    Taken take(const QString& path, bool make, int wait_ms,
               const std::function<bool(const QByteArray& held_bytes)>& keep_waiting = {});

    // The first bytes of the file that stood at the name while another process held it (kWouldWait,
    // kGaveUp).
    QByteArray other_bytes() const { return other_; }
    // Whether the file held was made by this account and may be written.
    bool own() const { return own_; }
    // Writes bytes as the whole content of the file held (own files only).
    bool write(const QByteArray& bytes);
    // The bytes of the file held, read from what was locked; none when it holds more than `largest`.
    std::optional<QByteArray> bytes(qint64 largest) const;
    // When the file held was last written.
    QDateTime modified() const;
    // Removes the file held, only while its name still leads to it.
    bool remove();
    void release();

private:
    int fd_ = -1;
    bool own_ = false;
    QString path_;
    QByteArray other_;
};
