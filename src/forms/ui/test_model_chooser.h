#pragma once
// The window in which New picks the kind of test to create: an exam, an exam with a correction row
// under every question, or a survey; each shown beside a picture of its sheet. Next opens that
// model's form, hands it to the main window and closes the chooser.

#include "model/ui/typing_windows.h"
#include "ui_myQtAppDLG_encuesta.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class ClientConnection;
class ImageViewer;
class QButtonGroup;
class QLabel;
class QMouseEvent;
class QScrollArea;
class my_QScrollArea;

class myQtApp_encuesta : public QWidget, public Ui::myQtAppDLG_encuesta, public TypingWindow {
    Q_OBJECT
public:
    // Centred on parent, the main window, which is not the chooser's parent: the form that Next
    // opens becomes its child.
    myQtApp_encuesta(const QString& user_path, const QString& user, const std::vector<int>& test_codes,
                     ClientConnection* conn, QWidget* parent);

    QWidget* parent_widget = nullptr;
    QString QS_user_path;
    QString QS_user;
    ClientConnection* client_connection = nullptr;
    std::vector<int> test_codes;
    // Those of test_codes that belong to tests deleted since the last full list.
    std::vector<int> deleted_test_codes;
    my_QScrollArea* scrollarea_standard = nullptr;
    my_QScrollArea* scrollarea_two_files = nullptr;
    my_QScrollArea* scrollarea_statement = nullptr;
    QLabel* imageLabel_standard = nullptr;
    QLabel* imageLabel_two_files = nullptr;
    QLabel* imageLabel_statement = nullptr;
    QButtonGroup* model_group = nullptr;
    QPointer<ImageViewer> picture_viewer;

    // The chooser holds nothing typed: a lost link closes it.
    QString typing_user() const override { return QS_user; }
    bool holds_unsaved_typing() const override { return false; }
    QString unsaved_typing_text() const override { return QString(); }

public slots:
    void cancel_new_exam();
    void open_temp_dialog();
    void put_image(const QString& QS_image, QLabel* imageLabel, QScrollArea* scrollarea);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void apply_style();
};
