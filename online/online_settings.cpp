/*
 * Keeps the form's choices and the message mute between runs, in one file with a section per
 * identity. Loading expects the form to be built, since it writes straight into the controls, and
 * a missing or unreadable file leaves the defaults there.
 */
#include "online/online.h"

#include "online/network.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/system/device.h"
#include "platform/system/key_file.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QDebug>

const QString Online::SETTINGS_FILE = QStringLiteral("online-ui.cfg");

void Online::load_settings()
{
    KeyFile file;
    const QString path = UserFiles::path(SETTINGS_FILE);
    if (path.isEmpty() || file.load(path) != KeyFile::Status::Ok)
        return;
    const QString section = identity;
    const QString name = file.string_value(section, QStringLiteral("name"), DEFAULT_NAME);
    name_field->set_text(name.trimmed().isEmpty() ? DEFAULT_NAME : name);
    // A stored server address is used only in QA mode or in the editor; elsewhere the field keeps
    // its default even though saving writes it.
    const bool trusted = (host && host->qa_mode) || Device::current().is_editor();
    const QString server = file.string_value(section, QStringLiteral("server")).trimmed();
    if (trusted && !server.isEmpty())
        server_field->set_text(server);
    // Indexes are clamped to the items that exist: a stored 7 becomes 2 for capacity and 1 for
    // mode.
    capacity_picker->select(int(qBound<qint64>(qint64(0), file.int_value(section, QStringLiteral("capacityIndex"), 0), qint64(2))));
    mode_picker->select(int(qBound<qint64>(qint64(0), file.int_value(section, QStringLiteral("modeIndex"), 0), qint64(1))));
    muted = file.bool_value(section, QStringLiteral("muteMessages"), false);
}

void Online::save_settings()
{
    // QA runs never write, so they leave the player's file as it was.
    if (!host || host->qa_mode || !name_field)
        return;
    const QString path = UserFiles::path(SETTINGS_FILE);
    if (path.isEmpty() || !UserFiles::ensure_folder())
        return;
    KeyFile file;
    // Other profiles' sections survive a save; a file that cannot be read
    // holds nothing to keep and is written anew.
    file.set_if_unreadable(KeyFile::IfUnreadable::Replace);
    if (file.load(path) != KeyFile::Status::Ok)
        file.clear();
    const QString section = identity;
    file.set_value(section, QStringLiteral("name"), name_field->text().trimmed());
    file.set_value(section, QStringLiteral("server"), server_field->text().trimmed());
    // An empty selection is negative and is stored as the first item.
    file.set_value(section, QStringLiteral("capacityIndex"), qMax(0, capacity_picker->selected()));
    file.set_value(section, QStringLiteral("piecesIndex"), 1);
    file.set_value(section, QStringLiteral("modeIndex"), qMax(0, mode_picker->selected()));
    file.set_value(section, QStringLiteral("muteMessages"), muted);
    if (file.save(path) != KeyFile::SaveStatus::Saved)
        qWarning().noquote() << "online settings not saved:" << file.error();
}
