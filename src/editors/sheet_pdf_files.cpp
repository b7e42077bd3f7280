#include "editors/sheet_pdf_files.h"

#include "model/sheet_page.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

std::optional<QString> pdf_base_name(const QString& chosen) {
    const QString ending = QStringLiteral(".pdf");
    QString base = chosen;
    if (base.endsWith(ending, Qt::CaseInsensitive))
        base.chop(ending.size());
    if (base.isEmpty() || QFileInfo(base).fileName().isEmpty())
        return std::nullopt;
    return base;
}

bool write_sheet_pdf(const QString& path, const std::function<void(QPainter&)>& draw) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        prepare_sheet_pdf_writer(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return false;
        }
        place_sheet_on_printed_page(painter);
        draw(painter);
        painter.end();
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
