#pragma once
// The correction summary window a run opens at its end: the corrected and the skipped images, a
// preview of the picked scan, the viewer on a click, and "correction_info.txt" written on "Close".

#include "model/ui/image_viewer.h"
#include "ui_corr_log_DLG.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QMouseEvent;
class QShowEvent;
class QTreeWidgetItem;
class my_QScrollArea;

class correction_log : public QWidget {
    Q_OBJECT
public:
    // Names relative to input_folder, in the order the run listed them; both folders end with "/".
    // skip_reasons says beside each skipped name why it was set aside (skipped_reasons of the run).
    // The window has no parent widget: parent only places it.
    correction_log(std::vector<QString>& corrected_images, std::vector<QString>& skipped_images,
                   QString& output_folder, QString& input_folder, QWidget* parent,
                   const std::vector<QString>& skip_reasons = {});
    ~correction_log() override;

    // A line under the lists that says something about the whole run (such as why its sheets have no
    // marks); it is also written at the end of the summary file, as `kept` where that is given (the
    // lists the window cuts short, named whole).
    void set_notice(const QString& text, const QString& kept = QString());

    const Ui_corr_log_DLG& form() const { return ui; }
    const QImage& previewed_image() const { return exam_image; }
    ImageViewer* viewer() const { return exam_viewer; }

public slots:
    void close_form();
    void show_exam(QTreeWidgetItem* item);
    void show_exam2();
    void show_exam_skipped();
    void load_exam_at_label(const QString& QS_image_path);
    void show_mask();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void apply_style();
    void show_reasons_whole();
    void fit_reasons();
    void show_previewed_image();

    Ui_corr_log_DLG ui;
    QString QS_output_folder;
    QString QS_input_folder;
    std::vector<QString> corrected_names;
    std::vector<QString> skipped_names;
    std::vector<QString> skipped_why;
    QString notice_;
    QImage exam_image;
    my_QScrollArea* exam_scroll_area = nullptr;
    QLabel* exam_label = nullptr;
    QPointer<ImageViewer> exam_viewer;
};
