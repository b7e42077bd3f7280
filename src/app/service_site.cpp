/*
 * Works out the site's address afresh on each call and appends page names to it unchanged.
 */
#include "app/service_site.h"

#include <QCoreApplication>
#include <QUrl>

QString service_site_url() {
    QString site = qEnvironmentVariable("SCORVO_SITE_URL");
    // A variable set but empty counts as unset.
    if (site.isEmpty())
        site =
            QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/site/")).toString();
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return site;
}

QString service_page_url(const QString& page) {
    return service_site_url() + page;
}
