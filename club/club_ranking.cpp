/*
 * Builds the ranking page from the last board received and switches between its periods.
 * change_rank shows a cached board at once, or a loading line, and then asks for a fresh one. The
 * cache belongs to one server, profile and session, and _sync_ranking_cache empties it when any of
 * these changes. Prize cards are drawn only for enabled prizes with a real amount, and the list of
 * winners grows in steps whose limits outlast each redraw.
 */
#include "club/club.h"

#include "online/network.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/panel_container.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

// change_rank refuses any scope outside this list, so an unknown name cannot become a cache key
// there.
const QStringList SCOPES { "all", "weekly", "monthly" };

// Shows at most two units. 93600 seconds gives 1 day and 2 hours, and 5400 gives 1 hour and 30
// minutes; from one day upwards the minutes are dropped. The caller handles anything under 60
// seconds itself.
QString duration(qint64 seconds)
{
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds % 86400 / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    if (days > 0)
        return Main::fa(days) + QStringLiteral(" روز") + (hours > 0 ? QStringLiteral(" و ") + Main::fa(hours) + QStringLiteral(" ساعت") : QString());
    if (seconds / 3600 > 0)
        return Main::fa(hours) + QStringLiteral(" ساعت") + (minutes > 0 ? QStringLiteral(" و ") + Main::fa(minutes) + QStringLiteral(" دقیقه") : QString());
    return Main::fa(minutes) + QStringLiteral(" دقیقه");
}

QString award_state(const QString& status)
{
    if (status == QLatin1String("paid"))
        return QStringLiteral("پرداخت شد");
    if (status == QLatin1String("nonpayable"))
        return QStringLiteral("غیرقابل پرداخت");
    // Any status not known here reads as awaiting payment, so a new server status is not shown as
    // paid.
    return QStringLiteral("در انتظار پرداخت پشتیبانی");
}

// Takes JSON numbers only, so the string "12" gives the fallback. Fractions are cut towards zero:
// 12.9 becomes 12.
qint64 whole(const QJsonValue& value, qint64 fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // Converting a double outside the range of qint64 is undefined, so the size is checked first.
    // The bound also lies just under 2^53, up to which a double holds every whole number exactly.
    if (!std::isfinite(number) || std::abs(number) > 9.0e15)
        return fallback;
    return qint64(number);
}

}

QString Club::_prize_amount(qint64 value)
{
    // The sign is taken off first so that it does not count as a digit. The callers here pass
    // values from whole, which are far too small for the negation to overflow.
    const QString digits = QString::number(value < 0 ? -value : value);
    QString grouped;
    for (int at = 0; at < digits.size(); ++at) {
        // A separator goes in wherever the digits still to come are a multiple of three. For
        // 1250000 that is before index 1, with six left, and index 4, with three left, giving 1,
        // 250 and 000.
        if (at > 0 && (digits.size() - at) % 3 == 0)
            grouped += QChar(0x066C);
        grouped += digits.at(at);
    }
    return Main::fa((value < 0 ? QStringLiteral("-") : QString()) + grouped);
}

// A missing "enabled" counts as off, and an amount that is missing, zero or negative hides the
// prize.
bool Club::_published_prize(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject prize = value.toObject();
    const QString status = prize.value(QStringLiteral("status")).toString();
    return prize.value(QStringLiteral("enabled")).toBool(false)
        && (status == QLatin1String("published") || status == QLatin1String("finalized"))
        && whole(prize.value(QStringLiteral("amountToman")), 0) > 0;
}

QString Club::_prize_period_label(const QJsonObject& prize) const
{
    // A finalized prize is over whatever its times say, so this comes before they are read.
    if (prize.value(QStringLiteral("status")).toString() == QLatin1String("finalized"))
        return QStringLiteral("این دوره به پایان رسیده");
    const qint64 ends = whole(prize.value(QStringLiteral("endsAt")), 0);
    // The time left is measured against the server's clock as sent with the board, so a wrong
    // device clock does no harm. It also means the label moves on only when a newer serverNow
    // arrives.
    const qint64 now = whole(ranking.value(QStringLiteral("serverNow")), 0);
    if (ends <= 0 || now <= 0)
        return QStringLiteral("زمان پایان دوره در حال دریافت است");
    // Milliseconds round up to seconds, so 1 ms left still counts as 1 second and not as ended,
    // and 59001 ms becomes 60 and reads as one minute. A time already past is held at 0.
    const qint64 remaining = std::max<qint64>(0, (ends - now + 999) / 1000);
    if (remaining == 0)
        return QStringLiteral("این دوره به پایان رسیده");
    if (remaining < 60)
        return QStringLiteral("پایان دوره: کمتر از یک دقیقه دیگر");
    return QStringLiteral("پایان دوره: ") + duration(remaining) + QStringLiteral(" دیگر");
}

QString Club::prize_limit_key(const QJsonObject& prize, const QString& scope) const
{
    // Prizes without a campaign would otherwise share one limit.
    const QString campaign = prize.value(QStringLiteral("campaignId")).toVariant().toString();
    const QString revision = prize.value(QStringLiteral("revision")).toVariant().toString();
    // Campaign "spring" at revision 3 gives "spring:3"; with no campaign a weekly prize gives
    // "scope:weekly:3". A new revision makes a new key, so its list starts short again.
    return (campaign.isEmpty() ? QStringLiteral("scope:") + scope : campaign) + QLatin1Char(':') + revision;
}

// Either source is enough: the account's capabilities or those sent with the board now held.
bool Club::monthly_ranking_supported() const
{
    return net->account().capabilities().json().value(QStringLiteral("monthlyPrizeRankings")).toBool(false)
        || ranking.value(QStringLiteral("capabilities")).toObject().value(QStringLiteral("monthlyPrizeRankings")).toBool(false);
}

void Club::_sync_ranking_cache()
{
    // The parts are written as a JSON array so that their boundaries stay clear; plain joining
    // could make two different owners look alike.
    const QString owner = QString::fromUtf8(QJsonDocument(QJsonArray { net->base_url(), net->profile(), net->generation(),
        profile().value(QStringLiteral("id")) }).toJson(QJsonDocument::Compact));
    if (owner == ranking_cache_owner)
        return;
    const bool first = ranking_cache_owner.isEmpty();
    ranking_cache = {};
    prize_award_limits = {};
    // On the first call there is no earlier owner whose board could be left over, so one already
    // loaded is kept.
    if (!first)
        ranking = {};
    ranking_cache_owner = owner;
    // Must follow the clearing above, since support for the monthly board may have been announced
    // by the very board just dropped.
    if (rank_scope == QLatin1String("monthly") && !monthly_ranking_supported())
        rank_scope = QStringLiteral("weekly");
}

void Club::store_ranking(const QString& scope, const QJsonObject& board)
{
    ranking_cache.insert(scope, board);
}

void Club::change_rank(const QString& scope)
{
    if (!SCOPES.contains(scope) || scope == rank_scope || (pending && !refresh_in_flight))
        return;
    if (scope == QLatin1String("monthly") && !monthly_ranking_supported())
        return;
    // Syncing comes before storing: after a change of account the old board is already cleared and
    // cannot be filed in the new owner's cache.
    _sync_ranking_cache();
    // The board must name the scope being left. Otherwise a board for another period would be
    // cached under the wrong name.
    if (!ranking.isEmpty() && ranking.value(QStringLiteral("scope")).toString() == rank_scope)
        store_ranking(rank_scope, ranking);
    rank_scope = scope;
    // With nothing cached this is an empty object, which render_ranking shows as the loading line.
    ranking = ranking_cache.value(scope).toObject();
    render(true);
    refresh_page();
}

void Club::show_more_prize_winners(const QString& key, int total)
{
    const int shown = WholeNumber::of(prize_award_limits.value(key), 3);
    // Starting from 3, a list of 30 winners grows to 23 and then stops at 30.
    prize_award_limits.insert(key, std::min(total, shown + 20));
    // Deferred so that the button's own handler returns before the page holding that button is
    // built again.
    call_deferred([this] { render(false); });
}

void Club::render_ranking()
{
    BoxContainer* periods = row();
    periods->set_name(QStringLiteral("RankPeriods"));
    QList<QPair<QString, QString>> choices { { "all", QStringLiteral("همیشگی") }, { "weekly", QStringLiteral("این هفته") } };
    if (monthly_ranking_supported())
        choices.append({ "monthly", QStringLiteral("این ماه") });
    for (const auto& [key, caption] : choices) {
        // The key is captured by copy because choices is gone by the time the button is pressed.
        Button* made = refresh_tolerant_button(caption, [this, key] { change_rank(key); }, periods, key == rank_scope);
        made->set_name(QStringLiteral("Period_") + key);
        made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    }
    // The period buttons are already in place here, so the player can pick another period while
    // this board loads.
    if (ranking.isEmpty()) {
        text(QStringLiteral("در حال دریافت رتبه‌ها…"), content, 18, Main::MUTED);
        return;
    }
    render_champion_prizes();

    BoxContainer* league = card();
    league->parent_node()->set_name(QStringLiteral("League"));
    picture(QStringLiteral("assets/icon-crown.svg"), 64, league);
    const QJsonValue league_title = ranking.value(QStringLiteral("league")).toObject().value(QStringLiteral("title"));
    Label* heading = text(QStringLiteral("لیگ ") + (league_title.isString() ? league_title.toString() : QStringLiteral("—")),
        league, 22, GOLD);
    heading->set_horizontal_alignment(TextSpec::Align::Center);
    text(QStringLiteral("%1 امتیاز کل  ·  %2 بازی امتیازدار باقی‌مانده امروز")
             .arg(Main::fa(whole(ranking.value(QStringLiteral("totalPoints")), 0)),
                 Main::fa(whole(ranking.value(QStringLiteral("remaining")), 0))),
        league, 16, Main::MUTED)
        ->set_horizontal_alignment(TextSpec::Align::Center);
    const QJsonValue you = ranking.value(QStringLiteral("you"));
    // The player's own line is left out when the server sends no "you" object, instead of showing
    // place 0.
    if (you.isObject())
        text(QStringLiteral("جایگاه تو: %1  ·  %2 امتیاز")
                 .arg(Main::fa(whole(you.toObject().value(QStringLiteral("place")), 0)),
                     Main::fa(whole(you.toObject().value(QStringLiteral("points")), 0))),
            league, 17, Main::INK)
            ->set_name(QStringLiteral("OwnPlace"));

    text(QStringLiteral("رتبه با بازی آنلاین عمومیِ کامل و حرکت واقعی تغییر می‌کند؛ میز خصوصی و تمرین امتیاز رتبه ندارند."),
        content, 15, Main::MUTED);
    const QJsonArray rows = ranking.value(QStringLiteral("rows")).toArray();
    if (rows.isEmpty()) {
        text(QStringLiteral("هنوز امتیازی ثبت نشده؛ اولین رقابت را شروع کن."), content, 17, Main::INK);
        return;
    }
    for (const QJsonValue& entry : rows) {
        // One malformed row is skipped and the rest of the table is still drawn.
        if (!entry.isObject())
            continue;
        const QJsonObject line = entry.toObject();
        const qint64 place = whole(line.value(QStringLiteral("place")), 0);
        const bool own = line.value(QStringLiteral("you")).toBool(false);
        BoxContainer* box = card();
        box->parent_node()->set_name(QStringLiteral("RankRow"));
        BoxContainer* inner = row(box);
        const QJsonValue avatar = line.value(QStringLiteral("avatarId"));
        TextureRect* face = picture(Cosmetics::asset(QStringLiteral("avatar"),
                                        avatar.isString() ? avatar.toString() : QStringLiteral("avatar_traveler")),
            64, inner);
        face->set_custom_minimum_size(QSizeF(64, 64));
        face->set_h_size_flags(Control::SIZE_SHRINK_BEGIN);
        auto* words = new BoxContainer(BoxContainer::Orientation::Vertical);
        words->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        words->set_pointer_mode(Control::PointerMode::Pass);
        inner->add_child(words);
        // Gold marks the player's own row and places 1 to 3. A missing place reads as 0 and so
        // does not pass for a top rank.
        Label* name = text(QStringLiteral("%1.  %2%3").arg(Main::fa(place), line.value(QStringLiteral("name")).toString(),
                               own ? QStringLiteral(" · تو") : QString()),
            words, 18, own || (place >= 1 && place <= 3) ? GOLD : Main::INK);
        name->set_name(QStringLiteral("RankName"));
        text(QStringLiteral("سطح %1").arg(Main::fa(WholeNumber::of(line.value(QStringLiteral("level")), 1))), words, 14,
            Main::MUTED);
        const QJsonValue wins = line.value(QStringLiteral("wins"));
        const QString points = Main::fa(whole(line.value(QStringLiteral("points")), 0));
        // Missing wins leave that part out, while a real 0 is shown as 0 wins.
        text(wins.isUndefined() || wins.isNull()
                ? QStringLiteral("%1 امتیاز").arg(points)
                : QStringLiteral("%1 امتیاز  ·  %2 برد").arg(points, Main::fa(whole(wins, 0))),
            words, 15, Main::MUTED)
            ->set_name(QStringLiteral("RankPoints"));
    }
}

void Club::render_champion_prizes()
{
    const QJsonObject prizes = ranking.value(QStringLiteral("prizes")).toObject();
    for (const QString scope : { "weekly", "monthly" }) {
        const QJsonValue prize = prizes.value(scope);
        // Skipping here also hides the previous period, which is nested inside the current prize.
        if (!_published_prize(prize))
            continue;
        render_champion_prize(prize.toObject(), scope, false);
        const QJsonValue before = prize.toObject().value(QStringLiteral("previous"));
        // An earlier period is shown only once finalized, as one that is merely published has no
        // result to report.
        if (_published_prize(before) && before.toObject().value(QStringLiteral("status")).toString() == QLatin1String("finalized"))
            render_champion_prize(before.toObject(), scope, true);
    }
}

void Club::render_champion_prize(const QJsonObject& prize, const QString& scope, bool previous)
{
    BoxContainer* box = card();
    // Relies on card() returning a box whose parent is a PanelContainer; the cast itself checks
    // nothing.
    auto* panel = static_cast<PanelContainer*>(box->parent_node());
    panel->set_name(QStringLiteral("Prize_") + scope + (previous ? QStringLiteral("_previous") : QString()));
    auto skin = host->style(SURFACE, GOLD, 24, true);
    skin->set_border_width_all(3);
    for (StyleBoxFlat::Side side : { StyleBoxFlat::Side::Left, StyleBoxFlat::Side::Right })
        skin->set_content_margin(side, 20);
    skin->set_content_margin(StyleBoxFlat::Side::Top, 18);
    skin->set_content_margin(StyleBoxFlat::Side::Bottom, 18);
    panel->set_style_override("panel", skin);
    panel->set_mark("theme_keep", true);
    const bool monthly = scope == QLatin1String("monthly");

    BoxContainer* top = row(box);
    TextureRect* crown = picture(QStringLiteral("assets/icon-crown.svg"), 64, top);
    crown->set_custom_minimum_size(QSizeF(64, 64));
    crown->set_h_size_flags(Control::SIZE_SHRINK_BEGIN);
    QString heading = monthly ? QStringLiteral("قهرمان ماه") : QStringLiteral("قهرمان هفته");
    if (previous)
        heading += QStringLiteral(" · دوره قبل");
    const QString title = prize.value(QStringLiteral("title")).toString().trimmed();
    if (!title.isEmpty())
        heading += QStringLiteral(" · ") + title;
    text(heading, top, 19, GOLD)->set_h_size_flags(Control::SIZE_EXPAND_FILL);

    text(_prize_amount(whole(prize.value(QStringLiteral("amountToman")), 0)) + QStringLiteral(" تومان"), box, 30, GOLD)
        ->set_name(QStringLiteral("PrizeAmount"));
    text(QStringLiteral("مبلغ کل جایزه نقدی این دوره"), box, 15, Main::MUTED);
    text((monthly ? QStringLiteral("ماه میلادی · ") : QString()) + _prize_period_label(prize) + QStringLiteral(" · به وقت تهران"),
        box, 15, Main::MUTED)
        ->set_name(QStringLiteral("PrizePeriod"));
    const QString description = prize.value(QStringLiteral("description")).toString().trimmed();
    if (!description.isEmpty())
        text(description, box, 15, Main::INK);
    const QString status = prize.value(QStringLiteral("status")).toString();
    // A running prize ends with the payout rules. Everything below is the result, which callers
    // reach only with a finalized prize, since _published_prize admits no other status.
    if (status == QLatin1String("published")) {
        text(QStringLiteral("در رتبه اول مشترک، مبلغ جایزه به‌طور مساوی بین برندگان تقسیم می‌شود."), box, 15, Main::MUTED);
        text(QStringLiteral("پرداخت جایزه پس از نهایی شدن نتیجه، توسط پشتیبانی انجام می‌شود."), box, 15, Main::MUTED);
        return;
    }
    text(QStringLiteral("نتیجه نهایی این دوره"), box, 17, Main::INK);
    const QJsonArray awards = prize.value(QStringLiteral("awards")).toArray();
    if (awards.isEmpty())
        text(QStringLiteral("برای این دوره برنده قابل پرداختی ثبت نشده است."), box, 15, Main::MUTED);
    // The server's winner count may differ from the length of the list sent; the length stands in
    // when no count came.
    text(QStringLiteral("برندگان ثبت‌شده: ") + Main::fa(whole(prize.value(QStringLiteral("winnerCount")), awards.size())), box,
        15, Main::MUTED);
    const QString key = prize_limit_key(prize, scope);
    const int total = int(awards.size());
    // Three winners are shown until show_more_prize_winners stores a higher limit under this key.
    // The minimum keeps the loop inside the array even if a stored limit is larger than the
    // present list.
    const int limit = std::min(total, WholeNumber::of(prize_award_limits.value(key), 3));
    int shown = 0;
    for (int at = 0; at < limit; ++at) {
        // A malformed entry is skipped but still uses up a place within the limit, so fewer lines
        // than the limit may appear.
        if (!awards.at(at).isObject())
            continue;
        const QJsonObject award = awards.at(at).toObject();
        const QJsonValue name = award.value(QStringLiteral("name"));
        text((name.isString() ? name.toString() : QStringLiteral("قهرمان")) + QStringLiteral(" · ")
                + _prize_amount(whole(award.value(QStringLiteral("amountToman")), 0)) + QStringLiteral(" تومان"),
            box, 16, Main::INK)
            ->set_name(QStringLiteral("Winner"));
        text(award_state(award.value(QStringLiteral("status")).toString(QStringLiteral("pending"))), box, 14, Main::MUTED);
        ++shown;
    }
    // Shown only while some entries lie beyond the limit. With 30 winners the caption first reads
    // 3 of 30, then 23 of 30, and then the button is gone.
    if (total > limit)
        button(QStringLiteral("نمایش برندگان بیشتر · ") + Main::fa(limit) + QStringLiteral(" از ") + Main::fa(total),
            [this, key, total] { show_more_prize_winners(key, total); }, box)
            ->set_name(QStringLiteral("MoreWinners"));
}
