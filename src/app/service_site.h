#pragma once
// The address of the service's web site, which the login links and the help boxes point to: the
// environment's SCORVO_SITE_URL, or else the small pages installed beside the program ("site/").

#include <QString>

// Always ends with "/".
QString service_site_url();
// The site's address followed by page ("reset.html").
QString service_page_url(const QString& page);
