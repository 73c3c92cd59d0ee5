#include "club/club.h"

#include "online/network.h"
#include "online/online.h"
#include "shell/main.h"

#include <QFile>

void Club::render_account()
{
    BoxContainer* switches = row();
    switches->set_name(QStringLiteral("Switches"));
    Button* sound = button(host->sound_enabled() ? QStringLiteral("صدا: روشن") : QStringLiteral("صدا: خاموش"), [this] {
        host->toggle_sound();
        render();
    }, switches, false, false);
    sound->set_name(QStringLiteral("SoundSwitch"));
    Button* motion = button(host->reduced_motion ? QStringLiteral("حرکت: کم") : QStringLiteral("حرکت: نرم"), [this] {
        host->toggle_motion();
        render();
    }, switches, false, false);
    motion->set_name(QStringLiteral("MotionSwitch"));
    for (Button* made : { sound, motion })
        made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    button(host->music_enabled() ? QStringLiteral("موسیقی شاهنامه: روشن") : QStringLiteral("موسیقی شاهنامه: خاموش"),
        [this] {
            host->toggle_music();
            render();
        })
        ->set_name(QStringLiteral("MusicSwitch"));

    // A room held but not shown still counts: the account must not go from
    // under a seat, so deletion follows the same rule as switching accounts.
    const bool blocked = !account_ready || host->online->auth_switch_blocked();
    button(QStringLiteral("حذف دائمی حساب"), [this] {
        ask(QStringLiteral("همهٔ سکه‌ها، دوستان و پیشرفت این حساب برای همیشه حذف می‌شود. این کار برگشت ندارد. ادامه می‌دهی؟"),
            [this] { delete_account(); });
    }, content, false, blocked)
        ->set_name(QStringLiteral("DeleteAccount"));
}

void Club::page_restored() { }

QCoro::Task<> Club::delete_account()
{
    if (!account_ready || host->online->auth_switch_blocked())
        co_return;
    QJsonObject payload;
    payload.insert(QStringLiteral("confirm"), QStringLiteral("DELETE"));
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(QStringLiteral("/api/account/delete"), payload);
    if (!self || !reply.ok)
        co_return;
    if (net->persist_session())
        QFile::remove(net->identity_path());
    net->forget_account();
    account_ready = false;
    social = {};
    ranking = {};
    ranking_cache = {};
    ranking_cache_owner.clear();
    page = QStringLiteral("home");
    practice_active = false;
    render();
    say(QStringLiteral("حساب حذف شد. با «اتصال دوباره» حساب تازه می‌سازی."));
}
