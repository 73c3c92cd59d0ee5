/*
 * Keeps sound, music, reduced motion and the theme index in a small key file, and applies the
 * switches that change them. Each toggle updates the live objects first and then saves, because
 * save_preferences() reads its values back from them.
 */
#include "shell/main.h"

#include "art/die.h"
#include "art/pawn.h"
#include "platform/system/key_file.h"
#include "platform/scene/controls/label.h"
#include "platform/system/user_files.h"
#include "shell/sound.h"

#include <QDebug>
#include <algorithm>

void Main::load_preferences()
{
    KeyFile file;
    const QString path = UserFiles::path(PREFERENCES_FILE);
    // If there is no path or the file does not load, the current settings stay as they are and
    // preferences_loaded is not set.
    if (path.isEmpty() || file.load(path) != KeyFile::Status::Ok)
        return;
    sound->set_enabled(file.bool_value("play", "sound", true));
    sound->set_music_enabled(file.bool_value("play", "music", true));
    reduced_motion = file.bool_value("play", "motion", false);
    // A stored index outside the theme list is pulled to its nearest end, so it can be used as an
    // index.
    theme_index = int(std::clamp<qint64>(file.int_value("play", "theme", 0), 0, THEMES.size() - 1));
    preferences_loaded = true;
}

void Main::save_preferences()
{
    // QA runs leave the player's stored settings untouched.
    if (qa_mode)
        return;
    const QString path = UserFiles::path(PREFERENCES_FILE);
    if (path.isEmpty() || !UserFiles::ensure_folder())
        return;
    KeyFile file;
    file.set_if_unreadable(KeyFile::IfUnreadable::Replace);
    file.set_value("play", "sound", sound->enabled());
    file.set_value("play", "music", sound->music_enabled());
    file.set_value("play", "motion", reduced_motion);
    file.set_value("play", "theme", theme_index);
    if (file.save(path) != KeyFile::SaveStatus::Saved)
        qWarning().noquote() << "preferences not saved:" << file.error();
}

void Main::toggle_sound()
{
    sound->set_enabled(!sound->enabled());
    if (!sound->enabled())
        sound->silence();
    play_sound("step");
    save_preferences();
}

void Main::toggle_music()
{
    sound->set_music_enabled(!sound->music_enabled());
    sound->set_music_active(sound->music_active());
    save_preferences();
    set_status(sound->music_enabled() ? QStringLiteral("موسیقی: روشن") : QStringLiteral("موسیقی: خاموش"));
}

bool Main::sound_enabled() const { return sound && sound->enabled(); }

bool Main::music_enabled() const { return sound && sound->music_enabled(); }

void Main::toggle_motion()
{
    reduced_motion = !reduced_motion;
    // A die already rolling is told too; pawns get the new setting in the loop below.
    if (reduced_motion)
        die_sprite->reduce_current_motion();
    for (const auto& seat : pawns)
        for (Pawn* pawn : seat)
            pawn->set_animated(!reduced_motion);
    save_preferences();
}
