#pragma once
// For tests of the folders and files the program makes: their permission bits as the system keeps
// them, under a file-creation mask the test sets for its lifetime.

#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace scorvo_test {

// The permission bits of the path (0755, 0600, ...); -1 when it cannot be read.
inline int file_mode(const QString& path) {
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

// The usual mask, which leaves folders 0755 and files 0644 unless the program asks for less.
class UsualUmask {
public:
    UsualUmask() : old_(::umask(022)) {}
    ~UsualUmask() { ::umask(old_); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

private:
    mode_t old_;
};

} // namespace scorvo_test
