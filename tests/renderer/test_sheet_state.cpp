/*
 * Checks what sheet drawing starts from: grey shades, font sizes, the guarded font size offset,
 * text and font conversion and title field positions, plus the recording device that drawing tests
 * read their shapes from. font_size_offset is a shared variable, so the guard test sets it back to
 * 0 at its end.
 */
#include "model/global_settings.h"
#include "model/sheet_drawing_state.h"
#include "model/sheet_geometry.h"
#include "recording_paint_device.h"
#include "test_registry.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>
#include <stdexcept>

class TestSheetState : public QObject {
    Q_OBJECT
private slots:
    void start_values() {
        SheetDrawingState& state = sheet_drawing_state();
        QCOMPARE(state.light_grey(), QColor(180, 180, 180));
        QCOMPARE(state.dark_grey(), QColor(100, 100, 100));
        QCOMPARE(sheet_font_sizes[kFontTitle], 15);
        QCOMPARE(sheet_font_sizes[kFontSubjectCaption], 8);
    }

    void guard_restores_offset_on_every_exit() {
        font_size_offset = 3;
        {
            // The guard sets the offset to -1 while it lives and then puts back the value it
            // found, here 3, not a fixed one.
            FontSizeOffsetGuard guard;
            QCOMPARE(font_size_offset, -1);
        }
        QCOMPARE(font_size_offset, 3);
        try {
            FontSizeOffsetGuard guard;
            // Stack unwinding destroys the guard before the catch block is entered, so the offset
            // is already 3 again there.
            throw std::runtime_error("leave early");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(font_size_offset, 3);
        font_size_offset = 0;
    }

    void sheet_text_decodes_utf8_carrier() {
        const QString written = QString::fromUtf8("Examen de Física");
        // Holds one character for each UTF-8 byte, so the í becomes two characters and the carrier
        // has 17 where the written text has 16.
        const QString carrier = QString::fromLatin1(written.toUtf8());
        QCOMPARE(sheet_text(carrier), written);
        QCOMPARE(sheet_text(QStringLiteral("Powered by ScorVO")), QStringLiteral("Powered by ScorVO"));
    }

    void sheet_font_is_arial_with_qt_weights() {
        const QFont bold = sheet_font(15, true);
        QCOMPARE(bold.family(), QStringLiteral("Arial"));
        QCOMPARE(bold.pointSize(), 15);
        QCOMPARE(bold.weight(), QFont::Bold);
        QCOMPARE(sheet_font(8).weight(), QFont::Normal);
        // Resolves to Arial or its metric-compatible face, so texts take the widths they were laid out for.
        const QString resolved = QFontInfo(bold).family();
        // family() on the font itself only returns the name asked for; QFontInfo reports the font
        // the system matched.
        QVERIFY2(resolved == QLatin1String("Arial") || resolved == QLatin1String("Liberation Sans"),
                 qPrintable(resolved));
    }

    void absent_title_fields() {
        // A field counts as absent until a rectangle is assigned; it starts far off the page at
        // -1000.
        title_field_rects rects;
        QCOMPARE(rects[kFieldGroup], (box_rect{-1000, -1000, -1000, -1000}));
        QVERIFY(!rects.present(kFieldName));
        rects[kFieldName] = box_rect{122, 85, 283, 98};
        QVERIFY(rects.present(kFieldName));
    }

    void recording_device_logs_page_units() {
        scorvo_test::RecordingPaintDevice device;
        QPainter painter(&device);
        painter.drawRect(QRectF(10.5, 20.25, 30, 40));
        painter.setFont(sheet_font(12));
        painter.drawText(QRectF(0, 0, 200, 50), Qt::AlignCenter, QStringLiteral("Hello"));
        painter.end();
        QCOMPARE(device.rects().size(), 1);
        QCOMPARE(device.rects().first(), QRectF(10.5, 20.25, 30, 40));
        const auto texts = device.texts(QStringLiteral("Hello"));
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().rect.center().x() > 90 && texts.first().rect.center().x() < 110);
    }
};

SCORVO_TEST_CLASS(TestSheetState)
#include "test_sheet_state.moc"
