#pragma once
// The working directory of a test: a temporary folder holding "user/my_tests/<user>" and
// "user/logos", made current for the fixture's lifetime.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

class WorkingFolder {
public:
    explicit WorkingFolder(const QString& user = QStringLiteral("teacher1"))
        : previous_(QDir::currentPath()) {
        ok_ = dir_.isValid() && QDir(dir_.path()).mkpath(QStringLiteral("user/my_tests/") + user) &&
              QDir(dir_.path()).mkpath(QStringLiteral("user/logos")) && QDir::setCurrent(dir_.path());
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool ok() const { return ok_; }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    // A small picture at the relative path, in the format its extension names.
    bool write_image(const QString& relative) const {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image.save(path(relative));
    }
    // A one-pixel GIF: an image that the logo import cannot read.
    bool write_gif(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly) &&
               file.write(
                   QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7")) > 0;
    }

private:
    QTemporaryDir dir_;
    QString previous_;
    bool ok_ = false;
};
