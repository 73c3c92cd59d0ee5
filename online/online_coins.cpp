/*
 * Shows the confirmation a player must accept before entering a table with a coin stake. The panel
 * is built once and reused; confirm_coins fills it from a quote and stores the action to run, and
 * the confirm button runs that action after closing the panel. Going back drops the action, so a
 * stored action belongs to the question currently on screen.
 */
#include "online/online.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "shell/main.h"

namespace {

// Amounts shown to the player do not go below zero: a quoted -5 reads as 0.
qint64 whole(const QJsonObject& quote, const QString& key)
{
    return qMax<qint64>(0, RoomSnapshot::whole_number(quote.value(key), 0));
}

}

void Online::build_coin_confirmation()
{
    if (coin_confirmation)
        return;
    coin_confirmation = new Control;
    coin_confirmation->set_name(QStringLiteral("CoinConfirmation"));
    coin_confirmation->set_size(Main::DESIGN_WIDTH, Main::DESIGN_HEIGHT);
    coin_confirmation->set_z_index(COIN_DEPTH);
    coin_confirmation->set_pointer_mode(Control::PointerMode::Ignore);
    coin_confirmation->hide();
    host->add_child(coin_confirmation);
    auto* shade = new ColorRect(QColor(5, 8, 6, 190));
    // Starts left of and above the design area and is three times its size, so the margins of a
    // wider or taller view are covered too.
    shade->set_rect(QRectF(-540, -960, 3 * Main::DESIGN_WIDTH, 3 * Main::DESIGN_HEIGHT));
    shade->set_pointer_mode(Control::PointerMode::Stop);
    coin_confirmation->add_child(shade);
    coin_panel = host->panel_at(QRectF(40, 262, 460, 420), coin_confirmation);
    coin_panel->set_name(QStringLiteral("CoinPanel"));
    coin_panel->set_pointer_mode(Control::PointerMode::Stop);
    host->label_at(QStringLiteral("تأیید میز سکه‌ای"), QRectF(30, 30, 400, 48), 26, Main::GOLD, true,
        TextSpec::Align::Center, coin_panel);
    coin_caption = host->label_at(QString(), QRectF(40, 92, 380, 210), 18, Main::INK, false, TextSpec::Align::Center,
        coin_panel);
    coin_caption->set_name(QStringLiteral("CoinCaption"));
    coin_caption->set_wrap(TextSpec::Wrap::Word);
    coin_caption->set_line_spacing(1.25);
    Button* back = host->button_at(QStringLiteral("برگشت"), QRectF(40, 324, 150, 62), [this] { close_coin_confirmation(); },
        false, coin_panel);
    back->set_name(QStringLiteral("CoinBack"));
    Button* confirm = host->button_at(QStringLiteral("تأیید و ورود"), QRectF(206, 324, 214, 62),
        [this] {
            // Order matters. close_coin_confirmation empties coin_action, so the action is moved
            // out first; it runs last, so that an action opening a new confirmation is not hidden
            // or cleared by this one.
            std::function<void()> action = std::move(coin_action);
            coin_action = {};
            close_coin_confirmation();
            if (action)
                action();
        },
        true, coin_panel);
    confirm->set_name(QStringLiteral("CoinConfirm"));
    host->confirmation_surface(coin_panel);
}

// Does nothing before the panel is built, and then the action is neither kept nor run. A later
// call replaces the action of an earlier one.
void Online::confirm_coins(const QJsonObject& quote, std::function<void()> action)
{
    if (!coin_confirmation)
        return;
    coin_action = std::move(action);
    // Team tables show each winner's share from prizePerPlayer, other tables the whole prize.
    const bool teams = quote.value(QStringLiteral("mode")).toString() == QLatin1String("teams");
    const QString prize = teams
        ? QStringLiteral("سهم هر هم‌تیمی برنده: %1 سکه").arg(Main::fa(whole(quote, QStringLiteral("prizePerPlayer"))))
        : QStringLiteral("جایزهٔ برنده: %1 سکه").arg(Main::fa(whole(quote, QStringLiteral("prize"))));
    coin_caption->set_text(QStringLiteral("ورودی هر نفر: %1 سکه").arg(Main::fa(whole(quote, QStringLiteral("entry"))))
        + QLatin1Char('\n') + prize + QLatin1Char('\n')
        + QStringLiteral("پیش از شروع، انصراف یا پایان مهلت ورودی را برمی‌گرداند. خروج پس از شروع، باخت محسوب می‌شود."));
    layout_layers();
    coin_confirmation->show();
}

// Forgets the action even if the panel is already hidden. Returns true when it closed a visible
// panel.
bool Online::close_coin_confirmation()
{
    coin_action = {};
    if (!coin_confirmation || !coin_confirmation->is_visible())
        return false;
    coin_confirmation->hide();
    return true;
}
