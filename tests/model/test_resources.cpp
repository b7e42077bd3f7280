/*
 * Loads the pictures and compiled translations from the program's Qt resources and checks what the
 * user is to see of them. Captions are tested in two ways: directly, through
 * translated_sheet_text, and through parse_test_record, which fills in captions of its own. Both
 * ways need a translator installed around the call, so each test loads one language, installs it,
 * makes the call and removes it before comparing.
 */
#include "model/conversions.h"
#include "model/test_record_parser.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTranslator>

class TestResources : public QObject {
    Q_OBJECT
private slots:
    void pictures_load_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("icon") << ":/myresources/IconScorvo.png" << QSize(64, 64);
        // QSize() is invalid (-1 x -1), which tells the test below to skip the size check: the
        // logo has only to load.
        QTest::newRow("logo") << ":/myresources/LogoScorvo.png" << QSize();
    }
    void pictures_load() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        if (size.isValid())
            QCOMPARE(image.size(), size);
    }

    void sheet_captions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en name") << "en"
                                 << "NamE"
                                 << "Name";
        QTest::newRow("en surname") << "en"
                                    << "SurnamE"
                                    << "Surname";
        QTest::newRow("en date") << "en"
                                 << "DatE"
                                 << "Date";
        QTest::newRow("en code") << "en"
                                 << "CoDe"
                                 << "Code";
        QTest::newRow("en group") << "en"
                                  << "GRouP"
                                  << "Group";
        QTest::newRow("en footer") << "en"
                                   << "Powered by ScorVO"
                                   << "Powered by ScorVO";
        QTest::newRow("es name") << "es"
                                 << "NamE"
                                 << "Nombre";
        QTest::newRow("es surname") << "es"
                                    << "SurnamE"
                                    << "Apellidos";
        QTest::newRow("es date") << "es"
                                 << "DatE"
                                 << "Fecha";
        QTest::newRow("es code") << "es"
                                 << "CoDe" << QStringLiteral("C\u00F3digo");
        QTest::newRow("es group") << "es"
                                  << "GRouP"
                                  << "Grupo";
        QTest::newRow("es test code line") << "es"
                                           << "Test code: #" << QStringLiteral("C\u00F3digo del test: #");
        // Text with no entry in the translation, such as a title the user typed, must come back
        // unchanged.
        QTest::newRow("es user text") << "es"
                                      << "Examen final"
                                      << "Examen final";
    }
    void sheet_captions() {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/trans_%1.qm").arg(language)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString out = translated_sheet_text(source);
        // The result is already held in out, so the translation is in effect for the one call only
        // and the comparison runs without it.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(out, shown);
    }

    void short_exam_record_gets_translated_captions() {
        // Sixteen fields, with "CoDe" and "GRouP" at indexes 11 and 12 but no caption for the name
        // or the date. The parser has to accept the record all the same and supply those two
        // itself.
        QStringList record{"",  "1200", "10", "4",    "0",     "0", "0", "0",
                           "T", "1",    "ID", "CoDe", "GRouP", " ", " ", " "};
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/myresources/trans_en.qm")));
        QCoreApplication::installTranslator(&translator);
        const ParsedTestRecord parsed = parse_test_record(record);
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(parsed.ok);
        // The translator is gone by now, so "Name" and "Date" must have been translated while the
        // record was parsed, not when the fields are read.
        QCOMPARE(parsed.exam.QS_field_name, QStringLiteral("Name"));
        QCOMPARE(parsed.exam.QS_field_date, QStringLiteral("Date"));
        QCOMPARE(parsed.exam.QS_big_letters, QStringLiteral("0"));
    }
};

SCORVO_TEST_CLASS(TestResources)
#include "test_resources.moc"
