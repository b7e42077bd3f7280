#pragma once
// Tests of the people editor: editors opened on a test record (see editor_fixtures.h) and
// personalised sheets read back by the reading engine.

#include "editors/ui/set_names.h"
#include "model/test_records.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

class ClientConnection;
class QTableWidget;

namespace people_test {

evaluated_person person(const QString& name, const QString& surname, const QString& id, int code = -1000,
                        int group = -1000, const QString& date = QString(), const QString& mail = QString());

// Opens a people editor through its hook; the editor deletes itself when closed.
QPointer<set_names> open_editor(const QStringList& record, const QList<evaluated_person>& people,
                                ClientConnection* connection = nullptr,
                                const QString& user = QStringLiteral("ana"));

// The cells of every row of the table, top to bottom.
QList<QStringList> table_contents(const QTableWidget* table);
// Types text into a cell as a user would: opens its editor, types, and presses Return.
void type_into_cell(QTableWidget* table, int row, int column, const QString& text);

// What the reading engine reads from a sheet: the identity digits ("?" for one it cannot read).
struct ReadIdentity {
    bool read = false;
    QString id;
    QString code;
    QString group;
};
// Reads an exam sheet image through a simulated scan at about 200 dpi.
ReadIdentity read_exam_sheet(const QImage& page, const QStringList& record);
// Reads a page already at scan resolution (such as a PDF page painted at 300 dpi).
ReadIdentity read_exam_scan(const QImage& scan, const QStringList& record);

// The personalised PDF page of a person painted onto an image at dpi, as a printer would print it.
QImage paint_pdf_page(const QStringList& record, const student_sheet_data& person,
                      const PersonPrintOptions& options, int dpi);

} // namespace people_test
