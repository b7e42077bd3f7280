// The user guide, in English and in Spanish, shows every window of a grading day with a picture that
// exists, is linked and is small; its links lead somewhere, in the sources and beside the program; the
// README leads to both.

#include "test_registry.h"
#include "window_tour.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QDir kSource(QStringLiteral(SCORVO_SOURCE_DIR));
constexpr int kWidestPicture = 820;
constexpr qint64 kPicturesBudget = 2 * 1024 * 1024;

QString read_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The targets of the Markdown links of a text ("[text](target)" and "![alt](target)"), without their
// anchors; web addresses left out.
QStringList link_targets(const QString& text) {
    static const QRegularExpression link(QStringLiteral(R"re(\]\(([^)#\s]*)(?:#[^)\s]*)?\))re"));
    QStringList targets;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (!target.isEmpty() && !target.contains(QStringLiteral("://")))
            targets << target;
    }
    return targets;
}

} // namespace

class TestUserGuide : public QObject {
    Q_OBJECT
    QDir docs{kSource.filePath(QStringLiteral("docs"))};

    // Each guide, with the page the build makes of it beside the program.
    static void guides_table() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << "user-guide.md"
                                 << "user-guide.html";
        QTest::newRow("Spanish") << "user-guide.es.md"
                                 << "user-guide.es.html";
    }
    QString guide_text(const QString& source) const { return read_text(docs.filePath(source)); }

private slots:
    void the_readme_leads_to_the_guides() {
        const QStringList targets = link_targets(read_text(kSource.filePath(QStringLiteral("README.md"))));
        QVERIFY(targets.contains(QStringLiteral("docs/user-guide.md")));
        QVERIFY(targets.contains(QStringLiteral("docs/user-guide.es.md")));
    }

    void every_link_of_the_guide_leads_somewhere_data() { guides_table(); }
    void every_link_of_the_guide_leads_somewhere() {
        QFETCH(QString, source);
        const QString guide = guide_text(source);
        QVERIFY(!guide.isEmpty());
        QStringList broken;
        for (const QString& target : link_targets(guide))
            if (!QFileInfo::exists(docs.filePath(target)))
                broken << target;
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    // Each stop of the tour that has a picture, and each results window's statistics tab, is shown.
    void the_guide_shows_every_window_data() { guides_table(); }
    void the_guide_shows_every_window() {
        QFETCH(QString, source);
        const QStringList linked = link_targets(guide_text(source));
        QStringList missing;
        for (auto it = scorvo_tour::stop_pictures().cbegin(); it != scorvo_tour::stop_pictures().cend();
             ++it) {
            QStringList names{it.value()};
            if (it.key() == scorvo_tour::kResultsStop || it.key() == scorvo_tour::kSurveyResultsStop)
                names << it.value() + scorvo_tour::kStatisticsPictureSuffix;
            for (const QString& name : names)
                if (!linked.contains(QStringLiteral("images/%1.png").arg(name)))
                    missing << name;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // No picture is left over from an older guide, and the pictures stay small.
    void the_pictures_are_the_guides_and_small() {
        const QStringList linked = link_targets(guide_text(QStringLiteral("user-guide.md")));
        const QDir images(docs.filePath(QStringLiteral("images")));
        qint64 bytes = 0;
        QStringList problems;
        for (const QFileInfo& picture : images.entryInfoList({QStringLiteral("*.png")}, QDir::Files)) {
            bytes += picture.size();
            if (!linked.contains(QStringLiteral("images/") + picture.fileName()))
                problems << picture.fileName() + QStringLiteral(" is not in the guide");
            const QSize size = QImageReader(picture.filePath()).size();
            if (!size.isValid() || size.width() > kWidestPicture)
                problems << picture.fileName() + QStringLiteral(" is not a picture at most %1 pixels wide")
                                                     .arg(kWidestPicture);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        QVERIFY2(bytes <= kPicturesBudget, qPrintable(QStringLiteral("%1 bytes of pictures").arg(bytes)));
    }

    // The page Help → Manual opens, installed beside the program, is this guide with every picture
    // it shows next to it.
    void the_installed_guide_has_its_pictures_data() { guides_table(); }
    void the_installed_guide_has_its_pictures() {
        QFETCH(QString, source);
        QFETCH(QString, page);
        const QDir manual(QCoreApplication::applicationDirPath() + QStringLiteral("/manual"));
        const QString html = read_text(manual.filePath(page));
        QVERIFY2(html.startsWith(QStringLiteral("<!DOCTYPE html>")), qPrintable(manual.filePath(page)));
        static const QRegularExpression image(QStringLiteral("<img\\s[^>]*src=\"([^\"]+)\""));
        QStringList shown;
        for (auto it = image.globalMatch(html); it.hasNext();)
            shown << it.next().captured(1);
        QStringList pictures;
        for (const QString& target : link_targets(guide_text(source)))
            if (target.startsWith(QStringLiteral("images/")))
                pictures << target;
        QCOMPARE(shown, pictures);
        QStringList missing;
        for (const QString& picture : shown)
            if (QFileInfo(manual.filePath(picture)).size() != QFileInfo(docs.filePath(picture)).size())
                missing << picture;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // Every link of an installed page that leaves it (pictures, other files) finds its file beside
    // the program: the page is read there, away from the sources.
    void every_link_of_the_installed_guide_leads_somewhere_data() { guides_table(); }
    void every_link_of_the_installed_guide_leads_somewhere() {
        QFETCH(QString, page);
        const QDir manual(QCoreApplication::applicationDirPath() + QStringLiteral("/manual"));
        const QString html = read_text(manual.filePath(page));
        QVERIFY(!html.isEmpty());
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#]*)(?:#[^\"]*)?\""));
        QStringList broken;
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.isEmpty() || target.contains(QStringLiteral(":")))
                continue;
            if (!QFileInfo::exists(manual.filePath(target)))
                broken << target;
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    // The Spanish page says so, for the browser's reader and its spelling.
    void the_installed_guide_names_its_language_data() { guides_table(); }
    void the_installed_guide_names_its_language() {
        QFETCH(QString, page);
        const QString html =
            read_text(QCoreApplication::applicationDirPath() + QStringLiteral("/manual/") + page);
        const QString language =
            page.count(QLatin1Char('.')) > 1 ? page.section(QLatin1Char('.'), 1, 1) : QStringLiteral("en");
        QVERIFY2(html.contains(QStringLiteral("lang=\"%1\"").arg(language)), qPrintable(page));
    }
};

SCORVO_TEST_CLASS(TestUserGuide)
#include "test_user_guide.moc"
