// The answer-key editor: the test's sheet marked as the current row's key, and its viewer.

#include "editors/ui/set_permutations.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// Sets up the images the other methods build on: blank_sheet_image stays unmarked as the starting
// point of each marking, and image_sheet supplies the table and geometry. It has to run before any
// row is marked.
void set_permutations::compute_template_image() {
    image_sheet = build_editor_sheet_image(sheet_test);
    blank_sheet_image = image_sheet.image;
    marked_sheet_image = blank_sheet_image;
    show_in_preview(blank_sheet_image);
}

// Replaces the key in sheet_data, which both the preview and the PDF drawing read. Call it before
// either of them, or they mark the previously loaded row.
void set_permutations::fill_struct_permutation_solutions(int row) {
    sheet_data = permutation_sheet_from_cells(row_cells(row));
}

// The table comes from the preview's image_sheet even when a PDF is drawn; the PDF differs in
// passing its own geometry.
PermutationMarks set_permutations::marks_settings() const {
    PermutationMarks marks;
    marks.survey = sheet_test.survey;
    marks.double_file = sheet_test.double_file;
    marks.use_code = use_code;
    marks.use_group = use_group;
    marks.table = image_sheet.table;
    return marks;
}

void set_permutations::show_save_mask_image_label(bool b_save_display, QString& QS_path_save_images) {
    // Starting again from the blank sheet keeps the marks of the row shown before from staying
    // under the new ones.
    marked_sheet_image = blank_sheet_image;
    {
        // The inner block ends the painter before the image is saved or shown.
        QPainter painter(&marked_sheet_image);
        draw_permutation_marks(painter, marks_settings(), image_sheet.geometry, sheet_data);
    }
    if (b_save_display)
        marked_sheet_image.save(QS_path_save_images);
    else
        show_in_preview(marked_sheet_image);
}

void set_permutations::show_in_preview(const QImage& image) {
    auto* label = new QLabel(this);
    label->setBackgroundRole(QPalette::Base);
    // With the size hint ignored and the contents scaled, the pixmap stretches to the label
    // instead of setting its size.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    scrollArea_preview->setBackgroundRole(QPalette::Dark);
    scrollArea_preview->setWidget(label);
    label->setPixmap(QPixmap::fromImage(image));
}

void set_permutations::preview_permutation() {
    if (preview_enabled)
        refresh_preview();
}

void set_permutations::show_mask() {
    auto* viewer = new ImageViewer(marked_sheet_image, this);
    // The Qt::Window flag keeps the viewer a separate window although it has a parent. Changing
    // the parent hides a widget, so show() has to come afterwards.
    viewer->setParent(this, viewer->windowFlags() | Qt::Window);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    image_viewer = viewer;
}

void set_permutations::mousePressEvent(QMouseEvent* event) {
    // geometry() is relative to the scroll area's parent and the click to this widget, so the
    // comparison relies on both having the same origin. Both edges count: x 10 with width 100
    // accepts 10 to 110.
    const QRect area = scrollArea->geometry();
    const QPoint at = event->position().toPoint();
    const bool inside = at.x() >= area.x() && at.x() <= area.x() + area.width() && at.y() >= area.y() &&
                        at.y() <= area.y() + area.height();
    if (event->button() == Qt::LeftButton && inside)
        show_mask();
}
