// The current test's answer-sheet template: preview in the window, full view and PDF export.

#include "app/test_template.h"
#include "app/ui/ventana_principal.h"
#include "model/ui/image_viewer.h"
#include "model/ui/my_qscrollarea.h"
#include "model/ui/prompts.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Names of at most this many characters are written without a look at the sheet.
constexpr int kLongestNameWithoutViewer = 4;

} // namespace

bool VentanaPrincipal::refuse_unusable_sheet() {
    if (current_test.sheet.ok)
        return false;
    prompts::warning(this, current_test.sheet.error);
    return true;
}

// Called whenever a test is made current. Only a test whose sheet can be drawn gets a preview; the
// one of the test before it goes in any case.
void VentanaPrincipal::show_mask_image_label() {
    if (!has_current_test() || !current_test.sheet.ok) {
        delete preview_area->takeWidget();
        return;
    }
    auto* label = new QLabel;
    label->setBackgroundRole(QPalette::Base);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    preview_area->setBackgroundRole(QPalette::Dark);
    preview_area->setWidget(label);
    label->setPixmap(QPixmap::fromImage(draw_test_template(current_test.sheet)));
}

// Presses on the preview reach the window: neither the label nor the area takes them.
void VentanaPrincipal::mousePressEvent(QMouseEvent* event) {
    if (!preview_active || event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    const QRect area = preview_area->geometry();
    // Both ends count: the column right of the area and the row below it open the view too.
    if (at.x() >= area.x() && at.x() <= area.x() + area.width() && at.y() >= area.y() &&
        at.y() <= area.y() + area.height())
        show_mask();
}

void VentanaPrincipal::show_mask() {
    if (refuse_without_test(tr("You can not show anything.")) || refuse_unusable_sheet())
        return;
    open_template_viewer(draw_test_template(current_test.sheet));
}

void VentanaPrincipal::save_mask() {
    if (refuse_without_test(tr("Select a test to generate the template.")) || refuse_unusable_sheet())
        return;
    const QString path = getPath_save_template(nullptr);
    if (path.isEmpty())
        return;
    QImage image;
    if (!write_test_template_pdf(path, current_test.sheet, image)) {
        prompts::warning(this, tr("The template could not be written to %1.").arg(path));
        return;
    }
    if (QFileInfo(path).fileName().size() > kLongestNameWithoutViewer)
        open_template_viewer(image);
}

QString VentanaPrincipal::getPath_save_template(QString* selected_filter) {
    const QString filter = tr("pdf(*.pdf)");
    const QString path = prompts::current().save_file(this, tr("Save template as image"), QString(), filter);
    if (selected_filter && !path.isEmpty())
        *selected_filter = filter;
    return path;
}

// The viewer stands on its own: the window only centres it and keeps no use of it.
void VentanaPrincipal::open_template_viewer(const QImage& image) {
    template_viewer = new ImageViewer(image, this);
    template_viewer->setAttribute(Qt::WA_DeleteOnClose);
    template_viewer->setWindowFlags(Qt::Window);
    template_viewer->setWindowModality(Qt::ApplicationModal);
    template_viewer->show();
    template_viewer->raise();
    template_viewer->activateWindow();
}
