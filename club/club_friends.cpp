#include "club/club.h"

#include <QJsonArray>

void Club::render_friends() { }

int Club::social_badge_count() const
{
    return int(social.value(QStringLiteral("invitations")).toArray().size()
        + social.value(QStringLiteral("incoming")).toArray().size());
}

QJsonObject Club::friend_chat_threads() const { return {}; }

void Club::friend_chat_sync_context() { }

void Club::friend_chat_page_rendered() { }

void Club::friend_chat_layout() { }

bool Club::friend_chat_open() const { return false; }

void Club::friend_chat_close() { }
