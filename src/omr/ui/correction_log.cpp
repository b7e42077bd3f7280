#include "omr/ui/correction_log.h"

#include "model/global_settings.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"
#include "omr/correction_run.h"
#include "omr/image_listing.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidgetItem>
#include <algorithm>

correction_log::correction_log(std::vector<QString>& corrected_images, std::vector<QString>& skipped_images,
                               QString& output_folder, QString& input_folder, QWidget* parent,
                               const std::vector<QString>& skip_reasons)
    : QWidget(nullptr) {
    ui.setupUi(this);
    center_child(parent, this);
    apply_style();

    QS_output_folder = output_folder;
    QS_input_folder = input_folder;
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));

    ui.label_corrected->setText(QString::number(corrected_images.size()));
    ui.label_skipped->setText(QString::number(skipped_images.size()));

    // The form's area only reserves the place; this one takes the presses through to the window.
    exam_scroll_area = new my_QScrollArea(this);
    exam_scroll_area->setGeometry(ui.scrollArea->geometry());
    exam_scroll_area->setSizePolicy(ui.scrollArea->sizePolicy());
    exam_scroll_area->show();
    exam_scroll_area->setEnabled(true);
    exam_label = new QLabel(this);

    corrected_names = corrected_images;
    skipped_names = skipped_images;
    skipped_why = skip_reasons;
    skipped_why.resize(skipped_names.size());
    for (const QString& name : corrected_images)
        new QTreeWidgetItem(ui.treeWidget, QStringList{name});
    for (size_t i = 0; i < skipped_names.size(); ++i) {
        auto* item =
            new QTreeWidgetItem(ui.treeWidget_skipped, QStringList{skipped_names[i], skipped_why[i]});
        item->setToolTip(0, skipped_why[i]);
        item->setToolTip(1, skipped_why[i]);
    }
    show_reasons_whole();
    // The form turns sorting on without an order, and the header's own default is Z to A.
    ui.treeWidget->sortByColumn(0, Qt::AscendingOrder);
    ui.treeWidget_skipped->sortByColumn(0, Qt::AscendingOrder);

    connect(ui.treeWidget, &QTreeWidget::itemSelectionChanged, this, &correction_log::show_exam2);
    connect(ui.treeWidget, &QTreeWidget::itemClicked, this, &correction_log::show_exam);
    connect(ui.treeWidget_skipped, &QTreeWidget::itemSelectionChanged, this,
            &correction_log::show_exam_skipped);
    connect(ui.treeWidget_skipped, &QTreeWidget::itemClicked, this, &correction_log::show_exam);
    connect(ui.pushButton_do, &QPushButton::clicked, this, &correction_log::close_form);
}

correction_log::~correction_log() = default;

void correction_log::set_notice(const QString& text, const QString& kept) {
    notice_ = kept.isEmpty() ? text : kept;
    // The form's line beside "Close" is short: the notice takes the whole width left of the button.
    QLabel* line = ui.label_folder_5;
    line->setGeometry(ui.treeWidget->x(), ui.scrollArea->geometry().bottom() + 6,
                      ui.pushButton_do->x() - ui.treeWidget->x() - 10,
                      height() - ui.scrollArea->geometry().bottom() - 12);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->setText(text);
    line->setAccessibleName(text);
    // A notice of several lines (sheets that share an ID beside an unmarked test's words) lengthens the
    // window by the lines it lacks; its lists are cut short, so the window stays within a small screen.
    const int lacking = line->heightForWidth(line->width()) - line->height();
    if (lacking > 0) {
        setFixedHeight(height() + lacking);
        line->resize(line->width(), line->height() + lacking);
    }
}

// The list is narrow and the form fixes its width: a reason wider than the room beside its name is
// wrapped onto further lines rather than run past the list's edge, and a long name gives up its middle.
void correction_log::show_reasons_whole() {
    QTreeWidget* list = ui.treeWidget_skipped;
    list->setRootIsDecorated(false);
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideMiddle);
    list->header()->setStretchLastSection(true);
}

// The columns share the list's width, room kept for a scroll bar, and each row is as high as its
// wrapped reason (the list does not measure wrapped text by itself). The names take at most half,
// but never less than their caption and its sort arrow need; the reasons take the rest, which may be
// narrower than a column's usual least width but not than their own caption. Done once the window
// is polished, with the fonts it is shown in.
void correction_log::fit_reasons() {
    QTreeWidget* list = ui.treeWidget_skipped;
    QHeaderView* header = list->header();
    const QStyle* style = list->style();
    const int room = list->width() - 2 * list->frameWidth() -
                     style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->resizeColumnToContents(0);
    const int name_width = std::max(std::min(list->columnWidth(0), room / 2), header->sectionSizeHint(0));
    list->setColumnWidth(0, name_width);
    const int reason_width = room - name_width;
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), header->sectionSizeHint(1)));
    list->setColumnWidth(1, reason_width);
    // The item's text margins on either side.
    const int text_width =
        reason_width - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QFontMetrics metrics = list->fontMetrics();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, text_width), 100000),
                                                   Qt::TextWordWrap, item->text(1));
        item->setSizeHint(1, QSize(reason_width, std::max(wrapped.height(), metrics.height()) + 2));
    }
}

void correction_log::showEvent(QShowEvent* event) {
    fit_reasons();
    QWidget::showEvent(event);
}

void correction_log::apply_style() {
    setStyleSheet(window_style_sheet(QStringLiteral("correction_log")));
}

void correction_log::close_form() {
    const QString path = QS_output_folder + kCorrectionInfoName;
    if (write_correction_info(path, corrected_names, skipped_names, skipped_why, notice_) ==
        SaveOutcome::kSaved) {
        prompts::information_details(
            nullptr, tr("Correction information saved in file: ") + QFileInfo(path).absoluteFilePath(),
            tr("Find in this file all the files corrected and skipped!!!"));
    } else {
        prompts::warning_details(nullptr, tr("Tests corrected!!!"),
                                 tr("Could not save correction_info in the output folder. Please, check that "
                                    "you ahve enough space in the disc!!!"));
    }
    close();
}

void correction_log::show_exam(QTreeWidgetItem* item) {
    if (item != nullptr)
        load_exam_at_label(QS_input_folder + item->text(0));
}

void correction_log::show_exam2() {
    const QList<QTreeWidgetItem*> selected = ui.treeWidget->selectedItems();
    if (!selected.isEmpty())
        load_exam_at_label(QS_input_folder + selected.first()->text(0));
}

void correction_log::show_exam_skipped() {
    const QList<QTreeWidgetItem*> selected = ui.treeWidget_skipped->selectedItems();
    if (!selected.isEmpty())
        load_exam_at_label(QS_input_folder + selected.first()->text(0));
}

void correction_log::load_exam_at_label(const QString& QS_image_path) {
    // Read by content, whatever the name's ending says; a file that cannot be read leaves it empty, and
    // a skipped pipe or device named like a scan is never opened.
    exam_image = QImage();
    QFile file;
    if (open_regular_file(QS_image_path, kLargestScanBytes, file) == FileFit::kFits) {
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        exam_image = reader.read();
    }

    exam_label->setBackgroundRole(QPalette::Base);
    exam_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    exam_label->setAlignment(Qt::AlignCenter);
    exam_scroll_area->setBackgroundRole(QPalette::Dark);
    if (exam_scroll_area->widget() != exam_label)
        exam_scroll_area->setWidget(exam_label);
    exam_scroll_area->setWidgetResizable(true);
    show_previewed_image();
}

// The whole scan fits the preview with its own shape: a landscape photo is not stretched into the
// portrait frame.
void correction_log::show_previewed_image() {
    if (exam_image.isNull()) {
        exam_label->setPixmap(QPixmap());
        return;
    }
    const QSize room = exam_scroll_area->viewport()->size();
    exam_label->setPixmap(
        QPixmap::fromImage(exam_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void correction_log::mousePressEvent(QMouseEvent* event) {
    const QRect area = ui.scrollArea->geometry();
    const QPoint pos = event->position().toPoint();
    if (exam_image.width() > 10 && exam_image.height() > 10 && event->button() == Qt::LeftButton &&
        pos.x() >= area.left() && pos.x() <= area.left() + area.width() && pos.y() >= area.top() &&
        pos.y() <= area.top() + area.height())
        show_mask();
}

void correction_log::show_mask() {
    exam_viewer = new ImageViewer(exam_image, this);
    exam_viewer->setParent(this);
    exam_viewer->setAttribute(Qt::WA_DeleteOnClose);
    exam_viewer->setWindowFlags(Qt::Window);
    exam_viewer->setWindowModality(Qt::ApplicationModal);
    exam_viewer->show();
    exam_viewer->raise();
    exam_viewer->activateWindow();
}
