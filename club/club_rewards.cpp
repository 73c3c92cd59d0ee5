/*
 * Draws the rewards page from the "rewards" object in the account JSON and sends its three
 * requests. The page has a card with the player's own code, one for a friend's code and one for a
 * gift code; without reward data it offers only a button to fetch it. The buttons lead to
 * redeem_reward(), which checks the input, posts through write() and reports the result. The two
 * text fields share the club's field pointer, which follows the focus.
 */
#include "club/club.h"

#include "online/network.h"
#include "online/online.h"
#include "platform/system/device.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

namespace {

// The most characters the two entries take. Spaces typed around a code count too, because tidy()
// runs only afterwards.
constexpr int REFERRAL_LIMIT = 24;
constexpr int PROMO_LIMIT = 32;

// Gives shown and sent codes the same form: " ab12 " becomes "AB12".
QString tidy(const QString& raw) { return raw.trimmed().toUpper(); }

}

void Club::render_rewards()
{
    const bool busy = pending;
    button(QStringLiteral("برگشت به خانه"), [this] { navigate(QStringLiteral("home")); });
    embossed_banner(QStringLiteral("friends"), QStringLiteral("رفاقت، یک هدیهٔ مشترک"),
        QStringLiteral("کد دعوت و هدیه · بدون گردونه"));

    const QJsonValue held = net->account().json().value(QStringLiteral("rewards"));
    const QJsonObject rewards = held.toObject();
    // A missing or empty object means there is nothing to show yet, so none of the cards below are
    // built.
    if (rewards.isEmpty()) {
        text(QStringLiteral("برای دیدن کد اختصاصی، اطلاعات حساب را دریافت کن."), content, 18, Main::INK);
        button(QStringLiteral("دریافت کد من"), [this] { refresh_page(); }, content, true, !account_ready)
            ->set_name(QStringLiteral("FetchRewards"));
        return;
    }
    const QString code = tidy(rewards.value(QStringLiteral("code")).toString());
    const QString link = rewards.value(QStringLiteral("shareUrl")).toString();
    // The defaults differ on purpose of meaning: without phoneVerified the number counts as
    // unconfirmed and the send buttons stay disabled, while without canEnter entry counts as open.
    const bool verified = rewards.value(QStringLiteral("phoneVerified")).toBool(false);
    const QJsonObject invited = rewards.value(QStringLiteral("invited")).toObject();
    const int completed = WholeNumber::of(invited.value(QStringLiteral("completed")), 0);
    const int waiting = WholeNumber::of(invited.value(QStringLiteral("pending")), 0);
    const QJsonObject referral = rewards.value(QStringLiteral("referral")).toObject();
    const QString status = referral.value(QStringLiteral("status")).toString(QStringLiteral("none"));
    const bool accepted = referral.value(QStringLiteral("accepted")).toBool(false);
    const bool qualified = referral.value(QStringLiteral("qualified")).toBool(false);
    const bool can_enter = referral.value(QStringLiteral("canEnter")).toBool(true);

    BoxContainer* own = card();
    own->parent_node()->set_name(QStringLiteral("OwnCode"));
    text(QStringLiteral("کد دعوت مخصوص تو"), own, 20, Main::INK);
    Label* shown = text(code, own, 34, GOLD);
    shown->set_name(QStringLiteral("OwnCodeText"));
    shown->set_text_direction(TextSpec::Direction::LeftToRight);
    shown->set_horizontal_alignment(TextSpec::Align::Center);
    BoxContainer* copies = row(own);
    // The code is copied into the handler, because the press comes after this method has returned
    // and its locals are gone.
    button(QStringLiteral("کپی کد من"), [this, code] {
        Device::current().set_clipboard(code);
        say(QStringLiteral("کد دعوت کپی شد."));
    }, copies, false, code.isEmpty())->set_name(QStringLiteral("CopyCode"));
    button(QStringLiteral("کپی لینک دعوت برای رفیق"), [this, link] {
        Device::current().set_clipboard(link);
        say(QStringLiteral("لینک کپی شد؛ برای رفیقت بفرست."));
    }, copies, true, link.isEmpty())->set_name(QStringLiteral("CopyLink"));
    // The cast relies on this row holding nothing but the two buttons added above.
    for (Node* made : copies->children())
        static_cast<Control*>(made)->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    text(QStringLiteral("دعوت‌های کامل: %1 · در انتظار: %2").arg(Main::fa(completed), Main::fa(waiting)), own, 16,
        Main::MUTED)
        ->set_name(QStringLiteral("InvitedCounts"));
    text(QStringLiteral("تا %1 دعوت پاداش‌دار در روز و %2 دعوت در مجموع")
             .arg(Main::fa(WholeNumber::of(invited.value(QStringLiteral("limitDaily")), 3)),
                 Main::fa(WholeNumber::of(invited.value(QStringLiteral("limitTotal")), 20))),
        own, 16, Main::MUTED);
    // Needs a confirmed phone and at least one waiting invitation; with waiting at 0 there is
    // nothing to check.
    if (verified && waiting > 0)
        button(QStringLiteral("بررسی هدیه‌های دعوت"), [this] { redeem_reward(QStringLiteral("claim"), {}); }, own)
            ->set_name(QStringLiteral("ClaimInvites"));

    BoxContainer* friend_card = card();
    friend_card->parent_node()->set_name(QStringLiteral("FriendCode"));
    text(QStringLiteral("کد رفیقت را داری؟"), friend_card, 20, Main::INK);
    // Once a friend's code is accepted the entry disappears for good and only the state is shown.
    // The claim button appears between the two stages: qualified is true but status isn't
    // "rewarded" yet.
    if (accepted) {
        text(status == QLatin1String("rewarded") ? QStringLiteral("هدیهٔ رفاقت دریافت شد.")
                                                 : QStringLiteral("کد رفیقت ثبت شده؛ با کامل شدن شرایط، هدیه دریافت می‌کنید."),
            friend_card, 17, Main::INK);
        if (qualified && status != QLatin1String("rewarded"))
            button(QStringLiteral("بررسی و دریافت هدیهٔ رفاقت"), [this] { redeem_reward(QStringLiteral("claim"), {}); },
                friend_card, true)
                ->set_name(QStringLiteral("ClaimReferral"));
    } else {
        LineEdit* entry = input(QStringLiteral("کد دعوت رفیقت"), {}, true);
        entry->set_name(QStringLiteral("ReferralField"));
        entry->set_max_length(REFERRAL_LIMIT);
        // input() has put the entry into content, and a node has one parent, so it is taken out
        // there before it joins the card.
        content->remove_child(entry);
        friend_card->add_child(entry);
        // The handlers may outlive the entry when the page is replaced; the QPointer then turns
        // null and the press does nothing.
        QPointer<LineEdit> typed = entry;
        // With two entries on the page, field has to name the one the player is in.
        QObject::connect(entry, &Control::focus_entered, entry, [this, typed] { field = typed; });
        button(QStringLiteral("ثبت کد رفیق"), [this, typed] {
            if (typed)
                redeem_reward(QStringLiteral("referral"), typed->text());
        }, friend_card, true, !verified || !can_enter)->set_name(QStringLiteral("SendReferral"));
        // Explains the disabled button only to confirmed accounts. Unconfirmed ones get the phone
        // button at the foot of the page instead.
        if (verified && !can_enter)
            text(QStringLiteral("ثبت دعوت مخصوص بازیکن تازه و پیش از اولین بازی سکه‌ای کامل است؛ فرصت ثبت کد این حساب تمام شده."),
                friend_card, 15, Main::MUTED);
    }
    text(QStringLiteral("هر دو شماره باید تأیید شوند. هدیهٔ %1 سکه‌ای برای هر نفر پس از پایان اولین بازی سکه‌ای معتبر با حداقل ۳ حرکت دستی است؛ ثبت کد به‌تنهایی سکه نمی‌دهد.")
             .arg(Main::fa(WholeNumber::of(referral.value(QStringLiteral("reward")), 100))),
        friend_card, 15, Main::MUTED);
    text(QStringLiteral("کد رفیق را در ۷ روز اول و پیش از کامل کردن اولین دست سکه‌ای ثبت کن."), friend_card, 15,
        Main::MUTED);

    BoxContainer* gift = card();
    gift->parent_node()->set_name(QStringLiteral("GiftCode"));
    text(QStringLiteral("کد هدیهٔ دورواک"), gift, 20, Main::INK);
    text(QStringLiteral("کدی را که از دورواک گرفته‌ای، اینجا ثبت کن."), gift, 16, Main::MUTED);
    LineEdit* promo = input(QStringLiteral("کد هدیه"), {}, true);
    promo->set_name(QStringLiteral("PromoField"));
    promo->set_max_length(PROMO_LIMIT);
    content->remove_child(promo);
    gift->add_child(promo);
    QPointer<LineEdit> typed_promo = promo;
    QObject::connect(promo, &Control::focus_entered, promo, [this, typed_promo] { field = typed_promo; });
    button(QStringLiteral("دریافت هدیه"), [this, typed_promo] {
        if (typed_promo)
            redeem_reward(QStringLiteral("promo"), typed_promo->text());
    }, gift, true, !verified)->set_name(QStringLiteral("SendPromo"));
    // Until an entry gets the focus, the gift code is the page's field.
    field = promo;

    if (!verified)
        button(QStringLiteral("تأیید شماره برای دعوت و هدیه"), [this] { host->online->show_phone_verification(); },
            content, true, !account_ready)
            ->set_name(QStringLiteral("VerifyPhone"));
    text(QStringLiteral("مبلغ، اعتبار و امکان استفادهٔ هر کد روی سرور بررسی می‌شود."), content, 15, Main::MUTED);
    Q_UNUSED(busy);
}

// Sends one reward request; kind picks the path and raw_code is used for "referral" and "promo"
// only. Both strings are taken by value, because the coroutine still needs them after its caller
// has returned.
QCoro::Task<> Club::redeem_reward(QString kind, QString raw_code)
{
    static const QHash<QString, QString> PATHS {
        { "referral", "/api/rewards/referral" },
        { "promo", "/api/rewards/promo" },
        { "claim", "/api/rewards/claim" },
    };
    // An unknown kind, a request still running or an account that isn't ready ends the call
    // without a message.
    if (!PATHS.contains(kind) || pending || !account_ready)
        co_return;
    const QString code = tidy(raw_code);
    QJsonObject payload;
    // A claim is posted with an empty payload. For the others a code of only spaces is empty after
    // tidy(), so the player is told and nothing is sent.
    if (kind != QLatin1String("claim")) {
        if (code.isEmpty()) {
            say(QStringLiteral("کد را کامل وارد کن."), true);
            co_return;
        }
        payload.insert(QStringLiteral("code"), code);
    }
    // The club can be destroyed while the reply is awaited, so self is tested before any member is
    // used again.
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(PATHS.value(kind), payload);
    if (!self || !reply.ok)
        co_return;
    // Reached only after a successful reply. For a gift code, success with alreadyRedeemed set
    // means the account had it before, so no new gift is announced.
    if (kind == QLatin1String("referral"))
        say(QStringLiteral("کد رفیق ثبت شد؛ شرایط هدیه را در همین صفحه ببین."));
    else if (kind == QLatin1String("claim"))
        say(QStringLiteral("وضعیت هدیه‌های دعوت به‌روز شد؛ شرایط و شمارش بالا را ببین."));
    else if (reply.body.value(QStringLiteral("alreadyRedeemed")).toBool(false))
        say(QStringLiteral("این کد قبلاً برای حسابت ثبت شده."));
    else
        say(QStringLiteral("هدیه روی حساب ثبت شد."));
}
