/*
 * Reads comma-separated box lines into a table the caller has sized beforehand, and gives
 * bounds-checked access to its entries. The table's size caps the reading, so an empty table takes
 * in nothing.
 */
#include "results/box_file.h"

#include "results/text_lines.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

bool read_file_vbx(const QString& path, BoxTable& table, int* lines_read) {
    if (lines_read)
        *lines_read = 0;
    QFile file;
    if (open_text_file(path, file) != FileFit::kFits)
        return false;
    QTextStream in(&file);
    for (std::size_t i = 0; i < table.size() && !in.atEnd(); ++i) {
        if (lines_read)
            ++*lines_read;
        const QStringList fields = in.readLine().split(QLatin1Char(','));
        std::vector<int>& entry = table[i];
        // Starting from four zeros drops the entry's old values and lets a short line such as
        // "12,40" end as 12, 40, 0, 0.
        entry.assign(4, 0);
        for (int f = 0; f < 4 && f < fields.size(); ++f) {
            bool ok = false;
            const int value = fields.at(f).toInt(&ok, 10);
            entry[std::size_t(f)] = ok ? value : 0;
        }
    }
    return true;
}

const std::vector<int>* box_entry(const BoxTable& boxes, int index) {
    if (index < 0 || std::size_t(index) >= boxes.size() || boxes[std::size_t(index)].size() < 4)
        return nullptr;
    return &boxes[std::size_t(index)];
}
