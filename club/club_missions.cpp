#include "club/club.h"

#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/scroll_container.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QColor TRACK(0x0d, 0x18, 0x15);

struct Scope {
    const char* key;
    const char* caption;
};

const Scope SCOPES[] = {
    { "career", "مسیر من" },
    { "monthly", "ماهانه" },
    { "weekly", "هفتگی" },
    { "daily", "روزانه" },
};

void paint_bar(ProgressBar* bar, const QColor& fill_color)
{
    auto track = std::make_shared<StyleBoxFlat>();
    track->set_bg_color(TRACK);
    track->set_corner_radius_all(4);
    auto fill = std::make_shared<StyleBoxFlat>();
    fill->set_bg_color(fill_color);
    fill->set_corner_radius_all(4);
    bar->set_style_override("background", track);
    bar->set_style_override("fill", fill);
}

bool flag(const QJsonObject& record, const char* key) { return record.value(QLatin1String(key)).toBool(false); }

}

void Club::render_missions()
{
    embossed_banner(QStringLiteral("legend"), QStringLiteral("مسیر پهلوانی"),
        QStringLiteral("روزانه · هفتگی · ماهانه · کارنامهٔ تو"));

    QList<QJsonObject> shown;
    if (account_ready) {
        for (const QJsonValue& entry : profile().value(QStringLiteral("missions")).toArray()) {
            const QJsonObject mission = entry.toObject();
            if (entry.isObject() && mission.value(QStringLiteral("scope")).toString() == mission_scope)
                shown.append(mission);
        }
    }
    const auto ready = std::count_if(shown.begin(), shown.end(),
        [](const QJsonObject& m) { return flag(m, "ready") && !flag(m, "claimed"); });
    const auto claimed = std::count_if(shown.begin(), shown.end(), [](const QJsonObject& m) { return flag(m, "claimed"); });

    BoxContainer* summary = card();
    summary->parent_node()->set_name(QStringLiteral("MissionSummary"));
    text(QStringLiteral("هر دست، یک قدم جلوتر"), summary, 22, Main::INK);
    text(QStringLiteral("%1 جایزهٔ آماده  ·  %2 مأموریت انجام‌شده").arg(Main::fa(int(ready)), Main::fa(int(claimed))),
        summary, 17, Main::MUTED)
        ->set_name(QStringLiteral("MissionCounts"));

    BoxContainer* scopes = row();
    scopes->set_name(QStringLiteral("MissionScopes"));
    for (const Scope& scope : SCOPES) {
        const QString key = QLatin1String(scope.key);
        Button* made = button(QString::fromUtf8(scope.caption), [this, key] { change_missions(key); }, scopes,
            key == mission_scope);
        made->set_name(QStringLiteral("Scope_") + key);
        made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        made->set_font_size_override("font_size", 17);
    }

    text(QStringLiteral("روزانه، هفتگی و ماهانه با ساعت تهران تازه می‌شوند. مأموریت‌های مسیرِ تکرارشونده مرحلهٔ بعد دارند."),
        content, 15, Main::MUTED);

    if (!account_ready) {
        text(QStringLiteral("برای دریافت مأموریت‌ها، ابتدا به حساب متصل شو."), content, 18, Main::INK);
        return;
    }

    for (const QJsonObject& mission : shown) {
        BoxContainer* box = card();
        const QString id = mission.value(QStringLiteral("id")).toVariant().toString();
        box->parent_node()->set_name(QStringLiteral("Mission_") + id);
        Label* heading = text(mission.value(QStringLiteral("title")).toString(), box, 20, Main::INK);
        heading->set_name(QStringLiteral("MissionTitle"));
        if (flag(mission, "repeatable"))
            text(QStringLiteral("مرحلهٔ %1 · تکرارشونده")
                     .arg(Main::fa(WholeNumber::of(mission.value(QStringLiteral("stage")), 1))),
                box, 15, Main::MUTED);

        // A target of 0 or less would make any progress look complete, and
        // negative progress would draw outside the track: both are clamped
        // so the bar shows no more than the server's numbers say.
        const int target = WholeNumber::of(mission.value(QStringLiteral("target")), 0);
        const int progress = WholeNumber::of(mission.value(QStringLiteral("progress")), 0);
        auto* bar = new ProgressBar;
        bar->set_name(QStringLiteral("MissionProgress"));
        bar->set_custom_minimum_size(QSizeF(0, 12));
        bar->set_h_size_flags(Control::SIZE_FILL);
        bar->set_show_percentage(false);
        bar->set_pointer_mode(Control::PointerMode::Ignore);
        bar->set_minimum(0);
        bar->set_maximum(std::max(target, 1));
        bar->set_value(target > 0 ? std::clamp(progress, 0, target) : 0);
        paint_bar(bar, GOLD);
        box->add_child(bar);

        const int coins = WholeNumber::of(mission.value(QStringLiteral("reward")), 0);
        const QString reward = coins > 0
            ? QStringLiteral("%1 سکه").arg(Main::fa(coins))
            : QStringLiteral("%1 تجربه").arg(Main::fa(WholeNumber::of(mission.value(QStringLiteral("xpReward")), 0)));
        text(QStringLiteral("%1 از %2  ·  %3").arg(Main::fa(progress), Main::fa(target), reward), box, 16, Main::MUTED)
            ->set_name(QStringLiteral("MissionLine"));

        const bool is_claimed = flag(mission, "claimed");
        const bool is_ready = flag(mission, "ready");
        const QString caption = is_claimed ? QStringLiteral("گرفته شد")
            : is_ready                     ? QStringLiteral("دریافت جایزه")
                                           : QStringLiteral("در حال انجام");
        // A claimed mission may still carry ready from the server; its button
        // must not invite a claim the server will refuse.
        const bool claimable = is_ready && !is_claimed;
        const QString period = mission.value(QStringLiteral("period")).toVariant().toString();
        Button* claim_button = button(caption, [this, id, period] { claim(id, period); }, box, claimable, !claimable);
        claim_button->set_name(QStringLiteral("MissionClaim"));
    }
}

void Club::change_missions(const QString& scope)
{
    mission_scope = scope;
    // The render keeps the offset it finds, so the top is set first.
    scroll->set_scroll_vertical(0);
    render(false);
}

QCoro::Task<> Club::claim(QString id, QString period)
{
    QJsonObject payload;
    payload.insert(QStringLiteral("missionId"), id);
    payload.insert(QStringLiteral("period"), period);
    co_await write(QStringLiteral("/api/missions/claim"), payload);
}

ProgressBar* Club::level_bar(Node* parent)
{
    auto* bar = new ProgressBar;
    bar->set_custom_minimum_size(QSizeF(0, 7));
    bar->set_show_percentage(false);
    bar->set_pointer_mode(Control::PointerMode::Ignore);
    bar->set_minimum(0);
    bar->set_maximum(1);
    const QJsonValue progress = profile().value(QStringLiteral("levelProgress")).toObject().value(QStringLiteral("progress"));
    bar->set_value(progress.isDouble() ? std::clamp(progress.toDouble(), 0.0, 1.0) : 0.0);
    paint_bar(bar, GOLD);
    (parent ? parent : static_cast<Node*>(content))->add_child(bar);
    return bar;
}
