#pragma once
// What the statistics tab tests share: result-file rows and bytes, the window they open with the
// page it shows, clicks, and running stats-dump beside the test.

#include "results/result_file.h"
#include "review/ui/correction_results.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>

namespace statistics_tab {

inline QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A row as a correction run writes it; answers as option numbers, "" for none.
inline QString engine_row(const QString& id, const QString& code, const QString& group,
                          const QStringList& answers) {
    const QString file = id + QStringLiteral(".png");
    return QStringList{"0", id, file, link_cell(file), code, group}.join(',') + ',' + answers.join(',');
}

// A window that the test deletes unless it closed itself.
struct Opened {
    QPointer<correction_results> window;
    ~Opened() { delete window.data(); }
    correction_results* operator->() const { return window.data(); }
};

inline QSize shown_page_size(const correction_results* window) {
    const auto* label = qobject_cast<const QLabel*>(window->scroll_area_statistics->widget());
    return label ? label->pixmap().size() : QSize();
}

inline QSize page_size(const correction_results* window, uint32_t page) {
    return QSize(window->_graph_widths.at(page), window->_graph_heights.at(page));
}

inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The tool's exit status (-1 when it did not end normally), and what it wrote to its error stream.
inline int run_stats_dump(const QStringList& arguments, QByteArray* errors = nullptr,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QCoreApplication::applicationDirPath() + "/stats-dump", arguments);
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    if (errors)
        *errors = tool.readAllStandardError();
    return tool.exitCode();
}

} // namespace statistics_tab
