// The per-user preferences file and the remembered credentials.

#include "app/ui/ventana_principal.h"
#include "app/user_files.h"
#include "model/global_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>

namespace {

// Checks the first action of the group whose data matches; the group keeps its check when none does.
template <typename Matches> void check_first(QActionGroup* group, Matches matches) {
    for (QAction* action : group->actions()) {
        if (matches(action->data())) {
            action->setChecked(true);
            return;
        }
    }
}

} // namespace

void VentanaPrincipal::remember_credentials(int) {
    remember_credentials_checked = checkBox_remember_credentials->checkState() == Qt::Checked;
    if (!remember_credentials_checked)
        QFile::remove(kCredentialsFile);
}

void VentanaPrincipal::get_user_config() {
    const std::optional<QStringList> lines = read_user_config_file(user_config_file(user));
    if (!lines)
        return;
    if (lines->size() >= 1 && lines->size() <= 3) {
        load_language(lines->at(0));
        if (lines->size() >= 2)
            change_bg_color(quint32(lines->at(1).trimmed().toInt()));
        if (lines->size() == 3)
            decimal_separator = lines->at(2);
    }
    if (decimal_separator == QLatin1String("."))
        check_first(decimal_group, [](const QVariant& data) { return data.toInt() == 0; });
    else if (decimal_separator == QLatin1String(","))
        check_first(decimal_group, [](const QVariant& data) { return data.toInt() == 1; });
    check_first(color_group, [](const QVariant& data) { return data.toInt() == style_theme; });
    check_first(language_group, [](const QVariant& data) { return data.toString() == language_code; });
}

// Nothing is written before a login name has been given in this run.
void VentanaPrincipal::write_user_config() {
    if (user.isEmpty())
        return;
    if (!write_user_config_file(user_config_file(user), current_language, style_theme, decimal_separator))
        qWarning("Could not write the user's preferences");
}

void VentanaPrincipal::get_user_credentials() {
    const std::optional<RememberedCredentials> credentials = read_credentials(kCredentialsFile);
    if (!credentials)
        return;
    // Ticking the box keeps the file: remember_credentials follows the box.
    checkBox_remember_credentials->setChecked(true);
    if (credentials->readable) {
        lineEdit_user->setText(credentials->user);
        lineEdit_pass->setText(credentials->password);
    }
}

void VentanaPrincipal::save_user_credentials() {
    if (!write_credentials(kCredentialsFile, user, password))
        qWarning("Could not write the remembered credentials");
}
