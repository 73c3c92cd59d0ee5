/*
 * Builds the account page and runs the actions that belong to it: checking and saving a display
 * name, and deleting the account. render_account lays out cards from one reading of the profile
 * and the account record, so changed data shows only after another render. The name check keeps
 * its state in marks on the edit field, which ties each check to one field rather than to the
 * club. A name has to pass _username_changed before _save_username will send it. The coroutines
 * test after each wait whether the club still exists, and the name steps also whether the session
 * is the same, before they touch anything.
 */
#include "club/club.h"

#include "club/support.h"
#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "online/server_number.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/wait.h"
#include "platform/system/device.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QFile>
#include <QJsonArray>
#include <QUrl>

#ifndef DORVAK_VERSION
// Used when the build defines no version. It has to be a string literal, because the version line
// pastes it into QStringLiteral.
#define DORVAK_VERSION "0.1.0"
#endif

namespace {

constexpr int NAME_LIMIT = 18;
// Counts the lines built, not the entries read.
constexpr int LEDGER_SHOWN = 12;
// From this level on the experience line is a fixed text that spells the number out, so the two
// have to change together.
constexpr int TOP_LEVEL = 1000;
constexpr double CHECK_PAUSE_SECONDS = 0.35;
// Far beyond any coin count, and small enough that its absolute value and
// its digits never overflow.
constexpr qint64 DELTA_BOUND = 1'000'000'000'000'000LL;
const QColor ERROR_COLOR(0xff, 0xb3, 0xb6);
const QColor FREE_ON_LIGHT(0x23, 0x6e, 0x3c);
const QColor FREE_ON_DARK(0x64, 0xc9, 0x8c);
// Stands in for a blank name on the profile card only; the name field is filled with the stored
// name, even when that is empty.
const QString DEFAULT_NAME = QStringLiteral("بازیکن");

// A reason that is not in the table gets the general "account transaction" label, so an unfamiliar
// one still gives a readable line.
QString ledger_reason(const QString& reason)
{
    static const QHash<QString, QString> LABELS {
        { "support_adjustment", QStringLiteral("اصلاح موجودی توسط پشتیبانی") },
        { "admin_credit", QStringLiteral("افزودن سکه توسط پشتیبانی") },
        { "admin_debit", QStringLiteral("اصلاح موجودی توسط پشتیبانی") },
        { "table_refund", QStringLiteral("برگشت ورودی میز") },
        { "table_entry", QStringLiteral("رزرو ورودی میز") },
        { "table_prize", QStringLiteral("جایزهٔ برد میز") },
        { "welcome", QStringLiteral("هدیهٔ خوش‌آمد") },
        { "mission_daily", QStringLiteral("پاداش روزانه") },
        { "mission_weekly", QStringLiteral("پاداش هفتگی") },
        { "mission_monthly", QStringLiteral("پاداش ماهانه") },
        { "chat_message", QStringLiteral("پیام متنی اتاق") },
        { "coin_purchase", QStringLiteral("خرید سکه") },
    };
    return LABELS.value(reason, QStringLiteral("تراکنش حساب"));
}

// The sign is written apart from the digits, so the number is formatted without its own. A delta
// of -250 gives the reason, then a minus sign and 250; a delta of 0 takes the plus sign.
QString ledger_line(const QJsonObject& entry)
{
    const qint64 delta = ServerNumber::whole_or(entry.value(QStringLiteral("delta")), -DELTA_BOUND, DELTA_BOUND, 0);
    // The minus sign, not a hyphen: a hyphen reads as a dash beside Persian digits.
    const QString sign = delta >= 0 ? QStringLiteral("+") : QStringLiteral("\u2212");
    return QStringLiteral("%1 · %2%3 سکه")
        .arg(ledger_reason(entry.value(QStringLiteral("reason")).toString()), sign,
            Main::fa(QString::number(delta < 0 ? -delta : delta)));
}

bool light_background(const QColor& color)
{
    return 0.2126 * color.redF() + 0.7152 * color.greenF() + 0.0722 * color.blueF() > 0.5;
}

// A missing identity or name gives an empty string, which callers treat as an account without a
// name.
QString display_name(const QJsonObject& account)
{
    return account.value(QStringLiteral("socialIdentity")).toObject().value(QStringLiteral("name")).toString();
}

}

// Adds the cards to the page body from top to bottom. The disabled flags are worked out while
// building, but the button actions read the club and its host when pressed.
void Club::render_account()
{
    const QJsonObject held = profile();
    const QJsonObject account = net->account().json();
    Online* online = host->online;
    // Covers what would replace or remove the account: signing in, registering, resetting the
    // password and deleting.
    const bool switch_blocked = !account_ready || online->auth_switch_blocked();
    // Applies to phone verification only. A queue whose state is unknown blocks it just as a
    // confirmed one does.
    const bool room_or_queue = !account_ready || online->enabled || queue_blocked();

    // How the account is held.
    const QJsonObject auth = held.value(QStringLiteral("authentication")).toObject();
    const bool password = auth.value(QStringLiteral("passwordConfigured")).toBool(false);
    BoxContainer* access = card();
    // card() hands back the inner box that takes the contents, so the name goes on the node around
    // it.
    access->parent_node()->set_name(QStringLiteral("AccessCard"));
    text(QStringLiteral("ورود و نگهداری حساب"), access, 21, Main::INK);
    if (password) {
        text(QStringLiteral("نام کاربری ورود: ") + auth.value(QStringLiteral("username")).toString(), access, 16, Main::MUTED)
            ->set_name(QStringLiteral("LoginName"));
    } else {
        text(QStringLiteral("برای نگهداشتن همین حساب، شماره‌ات را تأیید کن و نام کاربری ورود و رمز بساز."), access, 16,
            Main::MUTED)
            ->set_name(QStringLiteral("LoginHint"));
    }
    BoxContainer* ways = row(access);
    Button* login = button(QStringLiteral("ورود به حساب"),
        [this] { host->online->show_account_auth(QStringLiteral("login_password")); }, ways, true, switch_blocked);
    login->set_name(QStringLiteral("AccountLogin"));
    Button* fresh = button(QStringLiteral("حساب جدید"),
        [this] { host->online->show_account_auth(QStringLiteral("register")); }, ways, false, switch_blocked);
    fresh->set_name(QStringLiteral("AccountRegister"));
    for (Button* made : { login, fresh })
        made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    // Offered only when a password is configured; otherwise the hint above asks the player to
    // create one.
    if (password)
        button(QStringLiteral("بازیابی یا تغییر رمز"),
            [this] { host->online->show_account_auth(QStringLiteral("reset")); }, access, false, switch_blocked)
            ->set_name(QStringLiteral("AccountReset"));

    // The profile.
    BoxContainer* card_box = card();
    card_box->parent_node()->set_name(QStringLiteral("ProfileCard"));
    BoxContainer* top = row(card_box);
    TextureRect* avatar =
        picture(Cosmetics::asset(QStringLiteral("avatar"), Cosmetics::equipped(held, QStringLiteral("avatar"))), 100, top);
    avatar->set_custom_minimum_size(QSizeF(100, 100));
    avatar->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    auto* words = new BoxContainer(BoxContainer::Orientation::Vertical);
    words->set_separation(4);
    words->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    words->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    words->set_pointer_mode(Control::PointerMode::Pass);
    top->add_child(words);
    QString name = display_name(account);
    if (name.trimmed().isEmpty())
        name = DEFAULT_NAME;
    text(name, words, 24, Main::INK)->set_name(QStringLiteral("ProfileName"));
    // A profile without a level shows as level 1; the missing counts below show as 0.
    const int level = WholeNumber::of(held.value(QStringLiteral("level")), 1);
    const QJsonObject stats = held.value(QStringLiteral("stats")).toObject();
    text(QStringLiteral("سطح %1  ·  %2 بازی  ·  %3 برد")
             .arg(Main::fa(level), Main::fa(WholeNumber::of(stats.value(QStringLiteral("matches")), 0)),
                 Main::fa(WholeNumber::of(stats.value(QStringLiteral("wins")), 0))),
        words, 16, Main::MUTED)
        ->set_name(QStringLiteral("ProfileStats"));
    level_bar(card_box)->set_h_size_flags(Control::SIZE_FILL);
    const QJsonObject progress = held.value(QStringLiteral("levelProgress")).toObject();
    // With 40 earned and 100 needed the line reads 40 of 100 to the next level. At the top level
    // the progress numbers are ignored.
    text(level >= TOP_LEVEL ? QStringLiteral("بالاترین سطح: ۱۰۰۰")
                            : QStringLiteral("%1 از %2 تجربه تا سطح بعد")
                                  .arg(Main::fa(WholeNumber::of(progress.value(QStringLiteral("earned")), 0)),
                                      Main::fa(WholeNumber::of(progress.value(QStringLiteral("needed")), 0))),
        card_box, 16, Main::INK)
        ->set_name(QStringLiteral("ProfileExperience"));
    text(QStringLiteral("تجربه با بازی آنلاین معتبر به دست می‌آید؛ سطح خریدنی نیست. بازی بهتر پیشرفت بیشتری دارد."),
        card_box, 14, Main::MUTED);
    text(QStringLiteral("رزرو در میز: %1 سکه").arg(Main::fa(WholeNumber::of(held.value(QStringLiteral("reservedCoins")), 0))),
        card_box, 16, Main::INK)
        ->set_name(QStringLiteral("ProfileReserved"));
    // An empty text means there is no restriction to show, and the whole block is left out.
    const QString restriction = Network::moderation_text(held.value(QStringLiteral("moderation")).toObject());
    if (!restriction.isEmpty()) {
        text(QStringLiteral("وضعیت دسترسی حساب"), card_box, 18, ERROR_COLOR);
        text(Main::fa(restriction), card_box, 16, Main::INK)->set_name(QStringLiteral("ProfileRestriction"));
        text(QStringLiteral("برای پیگیری، از پشتیبانی همین حساب پیام بفرست. بازی جاری و خروج مجاز در دسترس‌اند."), card_box,
            14, Main::MUTED);
    }

    // Coins in and out; an entry that is not a record is left out.
    QStringList lines;
    for (const QJsonValue& entry : held.value(QStringLiteral("ledger")).toArray()) {
        // Tested against the lines already built, so a skipped entry does not use up a place: 15
        // entries with 3 invalid ones among them still give 12 lines. Entries are taken from the
        // front, in the order received.
        if (lines.size() == LEDGER_SHOWN)
            break;
        if (entry.isObject())
            lines.append(ledger_line(entry.toObject()));
    }
    if (!lines.isEmpty()) {
        BoxContainer* ledger = card();
        ledger->parent_node()->set_name(QStringLiteral("LedgerCard"));
        ledger->set_separation(8);
        text(QStringLiteral("رفت‌وآمد سکه‌ها"), ledger, 20, Main::INK);
        for (const QString& line : lines)
            text(line, ledger, 16, Main::INK)->set_mark("ledger_entry", true);
    }

    // Collected before anything is built, so that a list without a single valid badge leaves no
    // empty card behind.
    QList<QJsonObject> badges;
    for (const QJsonValue& entry : held.value(QStringLiteral("collectionBadges")).toArray())
        if (entry.isObject())
            badges.append(entry.toObject());
    if (!badges.isEmpty()) {
        BoxContainer* shelf = card();
        shelf->parent_node()->set_name(QStringLiteral("BadgeCard"));
        text(QStringLiteral("نشان‌های مجموعه"), shelf, 20, Main::INK);
        for (const QJsonObject& badge : badges) {
            QString title = badge.value(QStringLiteral("title")).toString();
            if (title.trimmed().isEmpty())
                title = QStringLiteral("مجموعه کامل");
            text(QStringLiteral("✦ ") + title, shelf, 17, GOLD)->set_mark("badge_title", true);
            const QString about = badge.value(QStringLiteral("description")).toString();
            if (!about.isEmpty())
                text(about, shelf, 14, Main::MUTED);
        }
        text(QStringLiteral("یادگار مجموعه‌های کامل؛ بدون جایزهٔ سکه یا تجربه"), shelf, 14, Main::MUTED);
        button(QStringLiteral("دیدن مجموعه‌ها"), [this] {
            // Set before navigating, so that the shop opens on the bundles and not on the kind
            // viewed last.
            shop_kind = QStringLiteral("bundle");
            navigate(QStringLiteral("shop"));
        }, shelf)->set_name(QStringLiteral("SeeCollections"));
    }

    // The display name.
    BoxContainer* naming = card();
    naming->parent_node()->set_name(QStringLiteral("NameCard"));
    text(QStringLiteral("نام نمایشی در بازی · جدا از نام کاربری ورود"), naming, 18, Main::INK);
    LineEdit* name_field = input(QStringLiteral("نام نمایشی"), display_name(account));
    name_field->set_name(QStringLiteral("NameField"));
    name_field->set_max_length(NAME_LIMIT);
    // input() places the field in the page body, so it has to leave that parent before it can join
    // the card.
    content->remove_child(name_field);
    naming->add_child(name_field);
    Label* status = text({}, naming, 16, Main::MUTED);
    status->set_name(QStringLiteral("NameStatus"));
    status->hide();
    // A guarded pointer, because the actions below may run after the field is gone. It then reads
    // as null, which _username_active rejects.
    QPointer<LineEdit> edit = name_field;
    // Starts disabled; _username_feedback enables it once a check has found the name free.
    Button* save = button(QStringLiteral("ذخیرهٔ نام"), [this, edit] { _save_username(edit); }, naming, true, true);
    save->set_name(QStringLiteral("SaveName"));
    // The label and the button are stored as guarded pointers, so feedback finds null rather than
    // a dangling address if either is deleted. The marks are set before the signals are connected
    // and the first check runs, since that check reads them.
    name_field->set_mark("username_status", QVariant::fromValue(QPointer<Label>(status)));
    name_field->set_mark("username_save", QVariant::fromValue(QPointer<Button>(save)));
    name_field->set_mark("username_serial", 0);
    name_field->set_mark("username_checked", QString());
    name_field->set_mark("username_available", false);
    // The field is also the context object, so the connection ends with it.
    QObject::connect(name_field, &LineEdit::text_changed, name_field,
        [this, edit](const QString& value) { _username_changed(value, edit); });
    QObject::connect(name_field, &LineEdit::text_submitted, name_field, [this, edit] { _save_username(edit); });

    // The phone, support and invitations.
    BoxContainer* reach = card();
    reach->parent_node()->set_name(QStringLiteral("PhoneCard"));
    const QJsonObject phone = held.value(QStringLiteral("phoneVerification")).toObject();
    if (phone.value(QStringLiteral("verified")).toBool(false))
        // Embedded left to right: the mask's dots between digit groups would
        // otherwise turn the groups around in a right-to-left line.
        text(QStringLiteral("شمارهٔ تأییدشده: ") + QChar(0x202a) + phone.value(QStringLiteral("maskedPhone")).toString()
                + QChar(0x202c),
            reach, 17, Main::INK)
            ->set_name(QStringLiteral("PhoneLine"));
    else
        text(QStringLiteral("برای حفظ حساب و ورود در گوشی دیگر، شمارهٔ همراهت را تأیید کن."), reach, 16, Main::MUTED)
            ->set_name(QStringLiteral("PhoneLine"));
    button(QStringLiteral("تأیید شمارهٔ همین حساب"), [this] { host->online->show_phone_verification(); }, reach, true,
        room_or_queue)
        ->set_name(QStringLiteral("VerifyPhone"));
    button(QStringLiteral("پشتیبانی و پیام‌های من"), [this] { host->support->show_panel(); }, content, true,
        !account_ready)
        ->set_name(QStringLiteral("OpenSupport"));
    button(QStringLiteral("دعوت رفیق و کد هدیه"), [this] { navigate(QStringLiteral("rewards")); }, content, true,
        !account_ready)
        ->set_name(QStringLiteral("OpenRewards"));

    // The switches work without an account.
    BoxContainer* switches = row();
    switches->set_name(QStringLiteral("Switches"));
    // The caption is fixed when the button is made, so each switch renders the page again after
    // toggling to show its new state.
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

    text(QStringLiteral("حساب و سکه‌ها روی سرور دورواک نگهداری می‌شوند. در گوشی جدید با همان شماره و کد پیامکی، یا نام کاربری ورود و رمزت وارد شو؛ سکه‌ها، خریدها و نامت برمی‌گردند."),
        content, 15, Main::MUTED);
    Label* version = text(QStringLiteral("نسخهٔ ") + QStringLiteral(DORVAK_VERSION) + QStringLiteral(" · بازی مشترک وب و اندروید"),
        content, 14, Main::MUTED);
    version->set_name(QStringLiteral("Version"));
    version->set_horizontal_alignment(TextSpec::Align::Center);
    BoxContainer* links = row();
    links->set_name(QStringLiteral("Links"));
    Button* download = button(QStringLiteral("دریافت آخرین نسخهٔ دورواک"),
        [] { Device::current().open_address(QUrl(AndroidUpdate::DOWNLOAD_PAGE)); }, links);
    download->set_name(QStringLiteral("DownloadLink"));
    // The address is put together on the press, from the server address in use at that moment.
    Button* privacy = button(QStringLiteral("سیاست حریم خصوصی"),
        [this] { Device::current().open_address(QUrl(net->base_url() + QStringLiteral("/privacy"))); }, links);
    privacy->set_name(QStringLiteral("PrivacyLink"));
    for (Button* made : { download, privacy }) {
        made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        made->set_font_size_override("font_size", 16);
    }

    // A room held but not shown still counts: the account must not go from
    // under a seat, so deletion follows the same rule as switching accounts.
    button(QStringLiteral("حذف دائمی حساب"), [this] {
        // The button only asks; delete_account runs from the confirmation.
        ask(QStringLiteral("همهٔ سکه‌ها، دوستان و پیشرفت این حساب برای همیشه حذف می‌شود. این کار برگشت ندارد. ادامه می‌دهی؟"),
            [this] { delete_account(); });
    }, content, false, switch_blocked)
        ->set_name(QStringLiteral("DeleteAccount"));

    // Brings a new field into a defined state. A field holding the current name just keeps its
    // status hidden, while an empty one asks for a name. It comes last because the check ignores a
    // field that is not yet inside the page body.
    _username_changed(name_field->text(), edit);
}

// A check under way when the page was stashed gives up, because its field is no longer inside the
// page body. The restored field could then show "checking" forever, so the check is started again.
void Club::page_restored()
{
    // The field pointer is shared by the club's pages; the mark tells that it holds a name field
    // with its check set up.
    if (page != QLatin1String("account") || !field || !field->has_mark("username_status"))
        return;
    QPointer<LineEdit> edit = field;
    // Runs after the current call has finished, by which time the field may have been deleted,
    // hence the second test.
    call_deferred([this, edit] {
        if (edit)
            _username_changed(edit->text(), edit);
    });
}

// The ancestor test rejects fields in detached page trees: they still exist, but are not on show.
// A null field is simply inactive.
bool Club::_username_active(const LineEdit* edit) const
{
    return edit && screen_visible() && page == QLatin1String("account") && content->is_ancestor_of(edit);
}

// Shows or hides the status line and decides whether Save can be pressed. Since available defaults
// to false, every message except the one for a free name disables Save.
void Club::_username_feedback(LineEdit* edit, const QString& message, const QColor& color, bool available)
{
    if (!edit)
        return;
    if (Label* status = edit->mark("username_status").value<QPointer<Label>>()) {
        status->set_text(message);
        status->set_visible(!message.isEmpty());
        // The mark keeps the colour as given, while the override holds the one mapped to the
        // current theme.
        status->set_mark("material_font", color);
        status->set_color_override("font_color", host->theme_color(color));
    }
    // Kept apart from the button's state, because pressing Enter in the field saves without going
    // through the button.
    edit->set_mark("username_available", available);
    // A free name is not enough: an account that is not ready or a write in progress also keeps
    // Save disabled.
    if (Button* save = edit->mark("username_save").value<QPointer<Button>>())
        save->set_disabled(!(available && account_ready && !pending));
}

// Settles what it can locally, then waits for a pause in typing and asks the server. The arguments
// are taken by value because the coroutine outlives the signal that started it.
QCoro::Task<> Club::_username_changed(QString value, QPointer<LineEdit> edit)
{
    if (!_username_active(edit))
        co_return;
    // Retires the checks started earlier for this field. The first check after building takes 1,
    // so three quick keystrokes take 2, 3 and 4; the checks holding 2 and 3 wake after the pause,
    // find 4 and stop.
    const int serial = edit->mark("username_serial").toInt() + 1;
    edit->set_mark("username_serial", serial);
    // Withdraws the earlier approval at once, so a name checked before this edit cannot be saved
    // on the strength of it.
    edit->set_mark("username_checked", QString());
    const QString name = value.trimmed();
    const QString current = display_name(net->account().json());
    // Letter case is ignored, so changing "ali" to "Ali" counts as no change: the status hides and
    // Save stays disabled. An account without a name skips this, so that an empty field reaches
    // the prompt below.
    if (!current.isEmpty() && name.compare(current, Qt::CaseInsensitive) == 0) {
        _username_feedback(edit, {}, Main::MUTED);
        co_return;
    }
    if (name.isEmpty()) {
        _username_feedback(edit, QStringLiteral("یک نام کاربری انتخاب کن."), ERROR_COLOR);
        co_return;
    }
    if (!account_ready) {
        _username_feedback(edit, QStringLiteral("برای بررسی نام کاربری، دوباره متصل شو."), ERROR_COLOR);
        co_return;
    }
    // Also disables Save for as long as the answer is open.
    _username_feedback(edit, QStringLiteral("در حال بررسی نام کاربری…"), Main::MUTED);
    // Taken before the first wait, so that an answer belonging to an earlier session is dropped.
    const int generation = net->generation();
    QPointer<Club> self(this);
    // Only the latest change, unchanged for the whole pause, is asked about.
    const auto current_check = [&] {
        // self has to be tested first, since the other terms read the club's members. The captured
        // references point into the coroutine's own frame, which stays alive across both waits.
        return self && _username_active(edit) && edit->mark("username_serial").toInt() == serial
            && net->generation() == generation && edit->text().trimmed() == name;
    };
    co_await Wait::seconds(CHECK_PAUSE_SECONDS);
    if (!current_check())
        co_return;
    // Encoding keeps the whole name inside one query value: a space becomes %20 and an ampersand
    // %26, which would otherwise end the value. Persian letters are sent as their UTF-8 bytes.
    const QString query = QString::fromLatin1(QUrl::toPercentEncoding(name));
    const ApiReply reply = co_await net->api(QStringLiteral("/api/social/name-availability?name=") + query);
    // The text, page or session may have changed again while the request was out.
    if (!current_check())
        co_return;
    // username_checked stays empty here, so the name cannot be saved; another edit starts a new
    // check.
    if (!reply.ok) {
        _username_feedback(edit, QStringLiteral("بررسی نام انجام نشد؛ دوباره تلاش کن."), ERROR_COLOR);
        co_return;
    }
    // The server's own word that this is the current name, handled like the local match above: no
    // message and nothing to save.
    if (reply.body.value(QStringLiteral("unchanged")).toBool(false)) {
        _username_feedback(edit, {}, Main::MUTED);
        co_return;
    }
    // A flag missing from the reply counts as false, so an incomplete answer never approves a
    // name.
    const bool available =
        reply.body.value(QStringLiteral("valid")).toBool(false) && reply.body.value(QStringLiteral("available")).toBool(false);
    // Recorded whether or not the name is free; username_available holds the outcome, and saving
    // needs both.
    edit->set_mark("username_checked", name);
    if (available) {
        _username_feedback(edit, QStringLiteral("این نام کاربری آزاد است"),
            light_background(host->material_palette.bg) ? FREE_ON_LIGHT : FREE_ON_DARK, true);
        co_return;
    }
    QString message = reply.body.value(QStringLiteral("message")).toString();
    if (message.trimmed().isEmpty())
        message = QStringLiteral("این نام کاربری قابل استفاده نیست.");
    _username_feedback(edit, message, ERROR_COLOR);
}

// Reached from the Save button and from Enter in the field. Enter is not stopped by a disabled
// button, so the conditions for saving are tested again here.
QCoro::Task<> Club::_save_username(QPointer<LineEdit> edit)
{
    if (!_username_active(edit) || pending || !account_ready || !edit->mark("username_available").toBool())
        co_return;
    const QString name = edit->text().trimmed();
    // A name typed after its check was never checked.
    if (name.isEmpty() || name != edit->mark("username_checked").toString())
        co_return;
    const int generation = net->generation();
    QJsonObject payload;
    payload.insert(QStringLiteral("name"), name);
    payload.insert(QStringLiteral("supportsSnakes"), true);
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(QStringLiteral("/api/social/profile"), payload);
    // A successful save needs nothing more here. Only a failed one, still in the same session,
    // goes on to give the player back the typed name.
    if (!self || reply.ok || net->generation() != generation)
        co_return;
    // The write's render refilled the new field with the current name.
    QPointer<LineEdit> fresh = field;
    // The player may have moved to a page with no name field in the meantime.
    if (!fresh || !fresh->has_mark("username_status") || !_username_active(fresh))
        co_return;
    // The new field's marks start out unapproved, so the restored name is checked again before it
    // can be saved.
    fresh->set_text(name);
    _username_changed(fresh->text(), fresh);
}

QCoro::Task<> Club::delete_account()
{
    // Tested again because a seat may have been taken or the connection lost while the question
    // was open.
    if (!account_ready || host->online->auth_switch_blocked())
        co_return;
    QJsonObject payload;
    payload.insert(QStringLiteral("confirm"), QStringLiteral("DELETE"));
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(QStringLiteral("/api/account/delete"), payload);
    // A failed request leaves the session and the local state as they were.
    if (!self || !reply.ok)
        co_return;
    // Only a persisted session has an identity file to remove; without this the deleted account's
    // file would stay on disk.
    if (net->persist_session())
        QFile::remove(net->identity_path());
    net->forget_account();
    account_ready = false;
    // These hold the old account's friends and rankings. They are emptied before the render, so
    // that it cannot draw them for whichever account comes next.
    social = {};
    ranking = {};
    ranking_cache = {};
    ranking_cache_owner.clear();
    // Set directly, so that a single render follows once all the state has been reset.
    page = QStringLiteral("home");
    practice_active = false;
    render();
    say(QStringLiteral("حساب حذف شد. با «اتصال دوباره» حساب تازه می‌سازی."));
}
