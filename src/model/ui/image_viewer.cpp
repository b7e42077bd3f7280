/*
 * Shows one image in a label inside a scroll area and zooms by resizing that label. Menu actions
 * and Ctrl+wheel turns both end in scaleImage, which updates scaleFactor, the label, the scroll
 * bars and the zoom actions together. The wheel path starts at the window, whose events the scroll
 * area filters and turns into signals connected back to the window. Closing destroys the label and
 * the area, so code that can run later has to test those two pointers.
 */
#include "model/ui/image_viewer.h"

#include "model/ui/prompts.h"
#include "model/ui/window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

ImageWidget::ImageWidget(QWidget* parent) : QScrollArea(parent) {}

bool ImageWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QScrollArea::eventFilter(watched, event);
    // The cast is valid only because other event types have already left above.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Ctrl alone: with Shift or Alt held too the wheel is left to scroll.
    if (wheel->modifiers() != Qt::ControlModifier)
        return QScrollArea::eventFilter(watched, event);
    // angleDelta counts eighths of a degree and a usual wheel notch is 15 degrees, so 120 gives 1
    // step. A smaller turn such as 60 gives 0: it is consumed without zooming. A turn of several
    // notches still sends one signal.
    const int steps = wheel->angleDelta().y() / 8 / 15;
    if (steps >= 1)
        emit zoomValueChangedIn();
    else if (steps <= -1)
        emit zoomValueChangedOut();
    return true;
}

ImageViewer::ImageViewer(const QImage& image, QWidget* parent) : QMainWindow(nullptr) {
    setWindowIcon(QIcon(QStringLiteral(":/myresources/IconScorvo.png")));

    imageLabel = new QLabel(this);
    imageLabel->setBackgroundRole(QPalette::Base);
    // Ignored lets the label take sizes other than the pixmap's own, and the scaled contents then
    // stretch the pixmap to fill it.
    imageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageLabel->setScaledContents(true);
    imageArea = new ImageWidget(this);
    imageArea->setBackgroundRole(QPalette::Dark);
    imageArea->setWidget(imageLabel);
    setCentralWidget(imageArea);

    // The actions must exist before the menus that list them and before updateActions below.
    createActions();
    createMenus();

    setWindowTitle(tr("Scorvo Viewer"));
    resize(818, 400);
    center_child(parent, this);

    imageLabel->setPixmap(QPixmap::fromImage(image));
    scaleFactor = 1.0;
    fitToWindowAct->setEnabled(true);
    updateActions();
    if (!fitToWindowAct->isChecked())
        imageLabel->adjustSize();

    // On the window itself, so that it sees only the wheel turns that no child used.
    installEventFilter(imageArea);
    connect(imageArea, &ImageWidget::zoomValueChangedIn, this, &ImageViewer::zoomIn);
    connect(imageArea, &ImageWidget::zoomValueChangedOut, this, &ImageViewer::zoomOut);
}

void ImageViewer::zoomIn() {
    if (imageArea) {
        imageArea->update();
        imageArea->updateGeometry();
    }
    scaleImage(1.25);
}

void ImageViewer::zoomOut() {
    if (imageArea) {
        imageArea->update();
        imageArea->updateGeometry();
    }
    scaleImage(0.8);
}

// Adjusting the label gives it the pixmap's own size, which is what a scaleFactor of 1.0 means.
void ImageViewer::normalSize() {
    if (imageLabel)
        imageLabel->adjustSize();
    scaleFactor = 1.0;
}

// Resizing by the area is switched off before normalSize, since a resizable area would keep
// setting the label's size itself.
void ImageViewer::fitToWindow() {
    const bool fit = fitToWindowAct->isChecked();
    if (imageArea)
        imageArea->setWidgetResizable(fit);
    if (!fit)
        normalSize();
    updateActions();
}

void ImageViewer::about() {
    prompts::current().message(this, prompts::Icon::Information, tr("About Image Viewer"),
                               tr("<p>The ScorVO Image Viewer</b>"), QMessageBox::Ok, QMessageBox::Ok);
}

// May run twice, as when close2 calls it and close() then leads to closeEvent: both members are
// QPointers, which turn null on deletion, and deleting null does nothing.
void ImageViewer::release_image() {
    delete imageLabel;
    delete imageArea;
}

void ImageViewer::close2() {
    release_image();
    close();
}

// The image is freed on closing, even if the window object itself lives on.
void ImageViewer::closeEvent(QCloseEvent* event) {
    release_image();
    event->accept();
}

void ImageViewer::createActions() {
    exitAct = new QAction(tr("E&xit"), this);
    exitAct->setShortcut(QKeySequence(tr("Ctrl+Q")));
    connect(exitAct, &QAction::triggered, this, &QWidget::close);

    zoomInAct = new QAction(tr("Zoom &In (25%)"), this);
    zoomInAct->setShortcut(QKeySequence(tr("Ctrl++")));
    zoomInAct->setEnabled(false);
    connect(zoomInAct, &QAction::triggered, this, &ImageViewer::zoomIn);

    zoomOutAct = new QAction(tr("Zoom &Out (25%)"), this);
    zoomOutAct->setShortcut(QKeySequence(tr("Ctrl+-")));
    zoomOutAct->setEnabled(false);
    connect(zoomOutAct, &QAction::triggered, this, &ImageViewer::zoomOut);

    normalSizeAct = new QAction(tr("&Normal Size"), this);
    normalSizeAct->setShortcut(QKeySequence(tr("Ctrl+S")));
    normalSizeAct->setEnabled(false);
    connect(normalSizeAct, &QAction::triggered, this, &ImageViewer::normalSize);

    fitToWindowAct = new QAction(tr("&Fit to Window"), this);
    fitToWindowAct->setEnabled(false);
    fitToWindowAct->setCheckable(true);
    fitToWindowAct->setShortcut(QKeySequence(tr("Ctrl+F")));
    connect(fitToWindowAct, &QAction::triggered, this, &ImageViewer::fitToWindow);

    aboutAct = new QAction(tr("&About"), this);
    connect(aboutAct, &QAction::triggered, this, &ImageViewer::about);
}

void ImageViewer::createMenus() {
    fileMenu = new QMenu(tr("&File"), this);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    viewMenu = new QMenu(tr("&View"), this);
    viewMenu->addAction(zoomInAct);
    viewMenu->addAction(zoomOutAct);
    viewMenu->addAction(normalSizeAct);
    viewMenu->addSeparator();
    viewMenu->addAction(fitToWindowAct);

    helpMenu = new QMenu(tr("&Help"), this);
    helpMenu->addAction(aboutAct);

    menuBar()->addMenu(fileMenu);
    menuBar()->addMenu(viewMenu);
    menuBar()->addMenu(helpMenu);
}

// When fitting is switched off, fitToWindow has already reset scaleFactor to 1.0, which lies
// within both zoom limits, so enabling both zoom actions is right.
void ImageViewer::updateActions() {
    const bool fit = fitToWindowAct->isChecked();
    zoomInAct->setEnabled(!fit);
    zoomOutAct->setEnabled(!fit);
    normalSizeAct->setEnabled(!fit);
}

void ImageViewer::scaleImage(double factor) {
    // Applies only to enlarging from the zoom-in limit on. A 4000x3000 image at about 3.05 would
    // grow to about 3.81, some 175 million pixels, and is refused; a 1000x1000 one would reach
    // about 15 million and goes on.
    if (factor > 1.0 && scaleFactor >= kZoomInLimit && imageLabel) {
        const QSize natural = imageLabel->pixmap().size();
        const double zoomed = scaleFactor * factor;
        if (natural.width() * zoomed * natural.height() * zoomed > double(kLargestZoomedPixels))
            return;
    }
    scaleFactor *= factor;
    if (imageLabel) {
        // The size is computed from the pixmap each time, not from the label's last size, so
        // rounding errors do not add up.
        const QSize natural = imageLabel->pixmap().size();
        imageLabel->resize(int(std::floor(natural.width() * scaleFactor + 0.5)),
                           int(std::floor(natural.height() * scaleFactor + 0.5)));
    }
    if (imageArea) {
        adjustScrollBar(imageArea->horizontalScrollBar(), factor);
        adjustScrollBar(imageArea->verticalScrollBar(), factor);
    }
    // Five zooms in from 1.0 give about 3.05 and turn Zoom In off; five zooms out give about 0.328
    // and turn Zoom Out off.
    zoomInAct->setEnabled(scaleFactor < kZoomInLimit);
    zoomOutAct->setEnabled(scaleFactor > kZoomOutLimit);
}

// Keeps the middle of the view in place. With value 100, page step 400 and factor 1.25 the new
// value is 125 + 50 = 175: the middle moves from 300 to 375, which is 300 * 1.25.
void ImageViewer::adjustScrollBar(QScrollBar* bar, double factor) {
    bar->setValue(int(factor * bar->value() + (factor - 1) * bar->pageStep() * 0.5));
}
