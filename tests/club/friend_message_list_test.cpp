/*
 * Checks three things FriendMessageList does with server data: merging pages of messages by id,
 * turning a creation time into text, and building the stamp under a message. The merge tests feed
 * hand-made JSON records and read back the ids in order, while the time and stamp tests call
 * static functions with an explicit zone, so the machine's own time zone cannot change the result.
 */
#include "club/friend_message_list.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The id is a QJsonValue rather than a string so that a test can also pass a number or null. Two
// calls with the same arguments give equal records, which the no-change merge below relies on.
QJsonObject message(const QJsonValue& id, bool mine = false, const QString& text = QStringLiteral("سلام"))
{
    return QJsonObject { { "id", id }, { "text", text }, { "fromMe", mine } };
}

QStringList ids(const FriendMessageList& list)
{
    QStringList out;
    for (const QJsonObject& each : list.messages())
        out << each.value("id").toString();
    return out;
}

}

TEST(FriendMessageListTest, OnlyPositiveDecimalIdsAreKeptOnceInIdOrder)
{
    FriendMessageList list;
    // Just "12", "3" and the last id survive. The bare number 9 is dropped because an id has to be
    // a string, and the twenty-digit one does not fit 64 bits. 9007199254740993 is 2^53 + 1, which
    // a double would round, so it shows that ids do not pass through floating point.
    EXPECT_TRUE(list.merge(QJsonArray { message("12"), message("3"), message("0"), message("-4"), message("x7"), message(9),
        message(QJsonValue()), message("99999999999999999999"), message(" 5"), QJsonValue("not a record"), message("9007199254740993") }));
    EXPECT_EQ(ids(list), (QStringList { "3", "12", "9007199254740993" }));

    // A page that repeats ids, also written with leading zeros, replaces and never doubles.
    EXPECT_TRUE(list.merge(QJsonArray { message("12", false, QStringLiteral("ویرایش")), message("012"), message("4"), message("4") }));
    EXPECT_EQ(ids(list), (QStringList { "3", "4", "12", "9007199254740993" }));
    // Both records equal the ones already held, so merge reports that nothing changed.
    EXPECT_FALSE(list.merge(QJsonArray { message("4"), message("3") }));
    EXPECT_EQ(list.newest_id(), 9007199254740993LL);
}

TEST(FriendMessageListTest, EachMessageTakesTheOffsetOfItsOwnMoment)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    // 12:05 UTC on a winter day and on a summer day.
    const qint64 winter = QDateTime(QDate(2026, 1, 15), QTime(12, 5), Qt::UTC).toMSecsSinceEpoch();
    // Berlin is one hour ahead of UTC in January and two in July, so the same 12:05 reads 13:05
    // and 14:05.
    const qint64 summer = QDateTime(QDate(2026, 7, 15), QTime(12, 5), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(FriendMessageList::time_text(double(winter), berlin), QStringLiteral("۱۳:۰۵"));
    EXPECT_EQ(FriendMessageList::time_text(double(summer), berlin), QStringLiteral("۱۴:۰۵"));
    // Past midnight in the zone, and a time written with milliseconds.
    EXPECT_EQ(FriendMessageList::time_text(double(QDateTime(QDate(2026, 7, 15), QTime(23, 30, 59, 999), Qt::UTC).toMSecsSinceEpoch()), berlin),
        QStringLiteral("۰۱:۳۰"));

    // A missing, zero, negative, textual or far too large time gives no text at all, not a made-up
    // hour.
    for (const QJsonValue& none : { QJsonValue(), QJsonValue(0), QJsonValue(-5000), QJsonValue("1700000000000"), QJsonValue(1e300),
             QJsonValue(QJsonValue::Null) })
        EXPECT_TRUE(FriendMessageList::time_text(none, berlin).isEmpty()) << QJsonDocument(QJsonArray { none }).toJson().constData();
}

TEST(FriendMessageListTest, OwnMessagesShowWhetherTheFriendReadThem)
{
    const QTimeZone utc = QTimeZone::utc();
    QJsonObject own = message("7", true);
    // 3,600,000 ms after the epoch is 01:00 UTC.
    own.insert("createdAt", 3600000.0);
    struct Case {
        QJsonObject message;
        qint64 peer_read;
        QString stamp;
    };
    // Message 7 counts as read once the friend's read mark is 7, but not at 6. Without a time the
    // state stands alone, with no separator, and a friend's message shows its time only, however
    // far the mark has moved.
    const Case cases[] = {
        { own, 7, QStringLiteral("۰۱:۰۰ · خوانده شد") },
        { own, 6, QStringLiteral("۰۱:۰۰ · ارسال شد") },
        { own, 0, QStringLiteral("۰۱:۰۰ · ارسال شد") },
        { message("5", true), 9, QStringLiteral("خوانده شد") },
        { QJsonObject { { "id", "3" }, { "fromMe", false }, { "createdAt", 3600000.0 } }, 9, QStringLiteral("۰۱:۰۰") },
    };
    for (const Case& each : cases)
        EXPECT_EQ(FriendMessageList::stamp(each.message, each.peer_read, utc), each.stamp);

    FriendMessageList list;
    QJsonObject sent = message("8", true);
    sent.insert("requestId", QString(32, QLatin1Char('a')));
    list.merge({ sent, message("9") });
    EXPECT_TRUE(list.has_request(QString(32, QLatin1Char('a'))));
    // Message 9 carries no request id, and an empty id must not match it.
    EXPECT_FALSE(list.has_request({}));
}
