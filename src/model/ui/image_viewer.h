#pragma once
// The one window in which an image is looked at on its own: zoom in and out, natural size and fit to
// window, with Ctrl+wheel zooming. Zooming only resizes the label that shows the pixmap.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>

class QAction;
class QCloseEvent;
class QImage;

class QMenu;
class QScrollBar;

// The viewer's image area: turns a Ctrl+wheel turn that no child used into one zoom request.
class ImageWidget : public QScrollArea {
    Q_OBJECT
public:
    explicit ImageWidget(QWidget* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void zoomValueChangedIn();
    void zoomValueChangedOut();
};

class ImageViewer : public QMainWindow {
    Q_OBJECT
public:
    // A parentless window on a copy of image at its natural size, centred on parent (which only
    // places it). The caller sets parent, flags, modality and delete-on-close, and shows it.
    ImageViewer(const QImage& image, QWidget* parent);

    // Zoom In is offered only below this factor, Zoom Out only above the other.
    static constexpr double kZoomInLimit = 3.0;
    static constexpr double kZoomOutLimit = 0.333;
    // Past the zoom-in limit only Ctrl+wheel zooms, and only while the label's scaled copy of the
    // image stays within this many pixels (400 MB).
    static constexpr qint64 kLargestZoomedPixels = 100'000'000;

    double scale_factor() const { return scaleFactor; }
    QLabel* image_label() const { return imageLabel; }
    ImageWidget* image_area() const { return imageArea; }
    QAction* zoom_in_action() const { return zoomInAct; }
    QAction* zoom_out_action() const { return zoomOutAct; }
    QAction* normal_size_action() const { return normalSizeAct; }
    QAction* fit_to_window_action() const { return fitToWindowAct; }

public slots:
    void zoomIn();
    void zoomOut();
    void normalSize();
    void fitToWindow();
    void about();
    void close2();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void updateActions();
    void scaleImage(double factor);
    void adjustScrollBar(QScrollBar* bar, double factor);
    void release_image();

    QPointer<QLabel> imageLabel;
    double scaleFactor = 1.0;
    QAction* exitAct = nullptr;
    QAction* zoomInAct = nullptr;
    QAction* zoomOutAct = nullptr;
    QAction* normalSizeAct = nullptr;
    QAction* fitToWindowAct = nullptr;
    QAction* aboutAct = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QPointer<ImageWidget> imageArea;
};
