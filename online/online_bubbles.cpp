/*
 * Shows chat lines and emotes as short-lived bubbles near the players' seat cards. The two receive
 * methods pick out entries not seen before and hand them to show_seat_message(), which stores
 * text, time, source and id for the seat. refresh_seat_messages() then decides which bubbles are
 * visible and where they sit. Chat and emotes share one bubble per seat, so a newer message of
 * either kind replaces the one before it.
 */
#include "online/online.h"

#include "online/network.h"
#include "online/seat_bubble.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "shell/main.h"

namespace {

constexpr double BELOW_CARD_TOP = 56;
constexpr double LEAST_WIDTH = 48;
constexpr double STATUS_GAP = 4;
constexpr int SHOWN_TEXT_LENGTH = 120;

// Moves each channel the fraction k of the way to white and keeps alpha: a red of 0.2 with k =
// 0.15 becomes 0.32.
QColor lightened(const QColor& colour, double k)
{
    return QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * k, colour.greenF() + (1 - colour.greenF()) * k,
        colour.blueF() + (1 - colour.blueF()) * k, colour.alphaF());
}

qint64 id_of(const QJsonObject& entry) { return RoomSnapshot::whole_number(entry.value(QStringLiteral("id")), 0); }

double at_of(const QJsonObject& entry) { return double(RoomSnapshot::whole_number(entry.value(QStringLiteral("at")), 0)); }

}

// The stored times go back to 0, so an older message may fill the bubble again. The last seen ids
// are kept, so cleared entries are not announced twice.
void Online::clear_seat_messages()
{
    for (int k = 0; k < seat_bubbles.size(); ++k) {
        seat_message_expires[k] = 0;
        seat_message_at[k] = 0;
        seat_message_sources[k].clear();
        seat_message_ids[k] = 0;
        seat_bubbles[k]->set_text(QString());
        seat_bubbles[k]->hide();
    }
}

void Online::show_seat_message(const RoomSnapshot& room, int seat, const QString& text, double at, const QString& source,
    qint64 id)
{
    if (muted || seat < 0 || seat > 3 || seat >= seat_bubbles.size() || text.trimmed().isEmpty())
        return;
    const SeatIdentity player = room.seat(seat);
    if (player.is_empty())
        return;
    // Drops messages that have already run out and those older than the one held: 9000 after 10000
    // is refused, while a second one at 10000 replaces the first.
    if (at + BUBBLE_MS <= net->server_now() || at < seat_message_at[seat])
        return;
    seat_message_at[seat] = at;
    seat_message_expires[seat] = at + BUBBLE_MS;
    seat_message_sources[seat] = source;
    seat_message_ids[seat] = id;
    QString flat = text;
    // Line breaks become spaces before trimming and cutting, so the bubble's text stays on one
    // line.
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat = flat.trimmed().left(SHOWN_TEXT_LENGTH);
    seat_bubbles[seat]->set_text(flat);
    seat_bubbles[seat]->set_accessible_name(player.name().left(SHOWN_TEXT_LENGTH) + QStringLiteral(": ") + flat);
}

void Online::receive_seat_chats(const RoomSnapshot& room, bool replay)
{
    if (replay) {
        // On replay the last id jumps to the room's chatId, so entries up to it are taken as
        // history and not shown as new bubbles.
        last_seat_chat_id = qMax(last_seat_chat_id, RoomSnapshot::whole_number(room.json().value(QStringLiteral("chatId")), 0));
        clear_seat_messages();
    }
    for (const QJsonValue& value : room.chat()) {
        const QJsonObject entry = value.toObject();
        const qint64 id = id_of(entry);
        const int seat = room.seat_or_none(entry.value(QStringLiteral("seat")));
        // Handled before the id test, because a message is often hidden after it has been seen.
        if (entry.value(QStringLiteral("hidden")) == QJsonValue(true)) {
            // Source and id must both match, since chat and emotes are numbered separately and the
            // bubble may by now hold something else.
            if (seat >= 0 && seat < seat_bubbles.size() && seat_message_sources[seat] == QLatin1String("chat")
                && seat_message_ids[seat] == id) {
                seat_message_expires[seat] = 0;
                seat_message_sources[seat].clear();
                seat_bubbles[seat]->hide();
            }
            last_seat_chat_id = qMax(last_seat_chat_id, id);
            continue;
        }
        // Relies on ascending ids: in the order 7, 9, 8 the 8 would be skipped.
        if (id <= last_seat_chat_id)
            continue;
        last_seat_chat_id = id;
        show_seat_message(room, seat, entry.value(QStringLiteral("text")).toString(), at_of(entry), QStringLiteral("chat"), id);
    }
}

void Online::receive_emotes(const RoomSnapshot& room, bool replay)
{
    if (replay) {
        last_emote_id = qMax(last_emote_id, RoomSnapshot::whole_number(room.json().value(QStringLiteral("emoteId")), 0));
        clear_seat_messages();
    }
    for (const QJsonValue& value : room.emotes()) {
        const QJsonObject entry = value.toObject();
        const qint64 id = id_of(entry);
        if (id <= last_emote_id)
            continue;
        // Marked as seen before the mute and expiry tests, so an emote skipped while muted does
        // not appear after unmuting.
        last_emote_id = id;
        QString text = entry.value(QStringLiteral("text")).toString();
        // Text in the entry takes precedence; otherwise the kind is looked up in EMOTES, and an
        // unknown kind leaves the text empty and is skipped.
        if (text.isEmpty()) {
            const QString kind = entry.value(QStringLiteral("kind")).toString();
            for (const auto& [emote, words] : EMOTES) {
                if (emote == kind)
                    text = words;
            }
        }
        const int seat = room.seat_or_none(entry.value(QStringLiteral("seat")));
        if (muted || text.isEmpty() || room.seat(seat).is_empty() || at_of(entry) + BUBBLE_MS <= net->server_now())
            continue;
        show_seat_message(room, seat, text, at_of(entry), QStringLiteral("emote"), id);
    }
    refresh_social_controls();
}

void Online::refresh_seat_messages(bool board_open)
{
    const double now = net->server_now();
    // Rectangles are shifted from the coordinates of host->ui to those of the toolbar: with ui at
    // y 40 and toolbar at y 10, they move down by 30.
    const QRectF status = host->status_label ? host->status_label->rect().translated(host->ui->position() - toolbar->position())
                                             : QRectF();
    const int seat_count = host->has_game ? host->game.seat_count() : 0;
    for (int k = 0; k < seat_bubbles.size(); ++k) {
        SeatBubble* bubble = seat_bubbles[k];
        Panel* card = k < host->seat_panels.size() ? host->seat_panels[k] : nullptr;
        const bool shown = board_open && !muted && seat_message_expires[k] > now && k < seat_count && card
            && card->is_visible_in_tree();
        bubble->set_visible(shown);
        if (!shown)
            continue;
        const QRectF card_rect = card->rect().translated(host->ui->position() - toolbar->position());
        QRectF place(card_rect.left(), card_rect.top() + BELOW_CARD_TOP, card_rect.width(), SeatBubble::HEIGHT);
        if (host->status_label && host->status_label->is_visible() && place.top() < status.bottom()
            && place.bottom() > status.top()) {
            // A bubble level with the status text gives way on the side facing it but keeps its
            // least width. From 10 to 160 with the status starting at 120, it ends at 116; with
            // the status at 40 it ends at 58, still 48 wide.
            if (card_rect.center().x() < status.center().x())
                place.setRight(qMax(place.left() + LEAST_WIDTH, qMin(place.right(), status.left() - STATUS_GAP)));
            else
                place.setLeft(qMin(place.right() - LEAST_WIDTH, qMax(place.left(), status.right() + STATUS_GAP)));
        }
        if (bubble->rect() != place)
            bubble->set_rect(place);
        bubble->set_seat_color(lightened(host->seat_tint(k), 0.15));
    }
}
