/*
 * Keeps chat and emotes per room, and spending, spacing and restrictions per account across all
 * rooms. action checks and stores what a player sends, while the decorate methods copy the result
 * into the JSON for clients. The coins passed in must be the balance before chat costs, because
 * the total in m_spent is subtracted at each use.
 */
#include "tools/contract_server/room_talk.h"

namespace {

const QStringList EMOTE_IDS { "hello", "nice", "wow", "lucky", "gg", "thanks", "welcome", "ready", "oops", "close", "cheer", "rematch" };

// Only a literal true switches a restriction on. Without a numeric until it has no end; with until
// 5000 it holds at 4999 and is over at 5000.
bool active(const QJsonValue& restriction, qint64 now)
{
    const QJsonObject object = restriction.toObject();
    if (object.value("active") != QJsonValue(true))
        return false;
    const QJsonValue until = object.value("until");
    return !until.isDouble() || until.toDouble() > double(now);
}

void keep_last(QJsonArray& list, int kept)
{
    while (list.size() > kept)
        list.removeFirst();
}

}

bool RoomTalk::muted(const QByteArray& account, qint64 now) const
{
    const QJsonObject moderation = m_moderation.value(account);
    return active(moderation.value("mute"), now) || active(moderation.value("ban"), now);
}

// A catalogue that was set replaces the built-in ids instead of adding to them, so "hello" is then
// known only if the catalogue lists it.
bool RoomTalk::known_emote(const QString& kind, const QJsonObject& quick)
{
    if (quick.isEmpty())
        return EMOTE_IDS.contains(kind);
    for (const QJsonValue& message : quick.value("messages").toArray()) {
        if (message.toObject().value("id").toString() == kind)
            return true;
    }
    return false;
}

std::optional<ServerReply> RoomTalk::action(const QString& room_id, const QByteArray& account, int seat, int coins,
    const QJsonObject& payload, qint64 now)
{
    // The first action in a room creates its record.
    Room& room = m_rooms[room_id];
    const QString type = payload.value("type").toString();
    // Emotes are handled before the mute, phone and coin checks, so they stay free and open to a
    // muted account. Any other type is treated as a chat line.
    if (type == QLatin1String("emote")) {
        const QString kind = payload.value("kind").toString();
        if (!known_emote(kind, m_quick))
            return ServerReply::error(400, QStringLiteral("این پیام آماده شناخته نشد."));
        room.emote_id += 1;
        room.emotes.append(QJsonObject { { "id", room.emote_id }, { "seat", seat }, { "kind", kind }, { "at", now } });
        keep_last(room.emotes, KEPT);
        return std::nullopt;
    }
    if (muted(account, now)) {
        ServerReply refused = ServerReply::object(403, QJsonObject { { "error", QStringLiteral("ارسال پیام برای این حساب محدود شده است.") },
                                                            { "moderation", m_moderation.value(account) } });
        return refused;
    }
    const QString request_id = payload.value("requestId").toString();
    if (request_id.size() != 32)
        return ServerReply::error(400, QStringLiteral("شناسهٔ پیام معتبر نیست."));
    // This comes before the text, coin and spacing checks, so the retry of a line already paid for
    // succeeds even when the balance is now too low or the spacing has not passed. The ids are not
    // trimmed with the chat, so a retry is recognised after its line has dropped out.
    if (room.request_ids.contains(request_id))
        return std::nullopt;
    const QString text = payload.value("text").toString().trimmed();
    if (text.isEmpty() || text.size() > TEXT_LIMIT)
        return ServerReply::error(400, QStringLiteral("متن پیام معتبر نیست."));
    if (m_unverified.contains(account))
        return ServerReply::error(403, QStringLiteral("برای نوشتن پیام، شماره‌ات را تأیید کن."));
    // With 10 coins, 9 spent and a cost of 1, one line still passes; the next finds 0 left and
    // gets 402.
    if (coins - m_spent.value(account) < m_cost)
        return ServerReply::error(402, QStringLiteral("سکهٔ کافی برای پیام نداری."));
    // The time is kept per account, so changing rooms does not avoid the wait. At a spacing of
    // 1500, a line at 1000 blocks one at 2499 but not one at 2500.
    const auto last = m_last_line.constFind(account);
    if (last != m_last_line.constEnd() && now - *last < m_spacing)
        return ServerReply::error(429, QStringLiteral("کمی صبر کن، بعد دوباره بفرست."));
    // Time and cost are booked only after every check, so a refused line costs nothing and does
    // not restart the wait.
    m_last_line.insert(account, now);
    m_spent[account] += m_cost;
    room.chat_id += 1;
    room.request_ids.insert(request_id, room.chat_id);
    room.chat.append(QJsonObject { { "id", room.chat_id }, { "seat", seat }, { "text", text }, { "hidden", false }, { "at", now } });
    keep_last(room.chat, KEPT);
    return std::nullopt;
}

// Skips the checks and the cost of action but draws from the same id counter, so ids keep rising
// in list order.
void RoomTalk::post_line(const QString& room_id, int seat, const QString& text, qint64 at)
{
    Room& room = m_rooms[room_id];
    room.chat_id += 1;
    room.chat.append(QJsonObject { { "id", room.chat_id }, { "seat", seat }, { "text", text }, { "hidden", false }, { "at", at } });
    keep_last(room.chat, KEPT);
}

int RoomTalk::line_seat(const QString& room_id, qint64 id) const
{
    // value reads a copy and creates no room for an unknown id. Lines beyond the last KEPT are
    // gone and give -1; hidden ones still have their seat.
    for (const QJsonValue& entry : m_rooms.value(room_id).chat) {
        const QJsonObject line = entry.toObject();
        if (line.value("id").toInteger() == id)
            return line.value("seat").toInt(-1);
    }
    return -1;
}

// Blanks the text but leaves the line in place, so its id and seat stay and the other lines do not
// move.
void RoomTalk::hide_line(const QString& room_id, qint64 id)
{
    Room& room = m_rooms[room_id];
    for (int i = 0; i < room.chat.size(); ++i) {
        QJsonObject line = room.chat[i].toObject();
        if (line.value("id").toInteger() == id) {
            line.insert("hidden", true);
            line.insert("text", QString());
            // line is a copy, so the change has to be written back into the array.
            room.chat[i] = line;
        }
    }
}

void RoomTalk::decorate_room(const QString& room_id, const QByteArray& account, int coins, QJsonObject& snapshot) const
{
    const Room room = m_rooms.value(room_id);
    snapshot.insert("chat", room.chat);
    snapshot.insert("chatId", room.chat_id);
    snapshot.insert("emotes", room.emotes);
    snapshot.insert("emoteId", room.emote_id);
    // Without an account the snapshot carries only what the whole room shares.
    if (!account.isEmpty())
        snapshot.insert("chatAccount", QJsonObject {
                                           { "verified", !m_unverified.contains(account) },
                                           { "coins", coins - m_spent.value(account) },
                                           { "providerAvailable", true },
                                           { "maskedPhone", "0912***4567" },
                                           { "messageCost", m_cost },
                                       });
}

void RoomTalk::decorate_account(const QByteArray& account, int coins, QJsonObject& record) const
{
    // Profile and capabilities are read, extended and put back, so fields set by others survive.
    QJsonObject profile = record.value("profile").toObject();
    profile.insert("coins", coins - m_spent.value(account));
    profile.insert("moderation", m_moderation.value(account));
    profile.insert("phoneVerification", QJsonObject { { "verified", !m_unverified.contains(account) },
                                            { "providerAvailable", true }, { "maskedPhone", "0912***4567" } });
    record.insert("profile", profile);
    QJsonObject capabilities = record.value("capabilities").toObject();
    capabilities.insert("roomChat", true);
    capabilities.insert("moderationReports", true);
    record.insert("capabilities", capabilities);
    record.insert("chatPolicy", QJsonObject { { "smsAvailable", true }, { "messageCost", m_cost } });
    if (!m_quick.isEmpty())
        record.insert("quickMessages", m_quick);
}

// Only unverified accounts are stored, so an account never mentioned here counts as verified.
void RoomTalk::set_verified(const QByteArray& account, bool verified)
{
    if (verified)
        m_unverified.remove(account);
    else
        m_unverified.insert(account);
}
