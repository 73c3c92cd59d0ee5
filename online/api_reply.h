#pragma once

#include <QJsonObject>
#include <QString>

// The result of every request to the game server. Nothing is thrown: a
// failure is a reply that is not ok, with a Persian text ready to show.
class ApiReply {
public:
    bool ok { false };
    // The HTTP status, or 0 when no usable reply came.
    int status { 0 };
    QJsonObject body;
    bool has_body { false };
    QString error;
    bool confirmed_by_event { false };
    // The reply itself brought a new session cookie; the session ticket rose
    // because of it, not because the session was abandoned.
    bool renewed_session { false };

    static ApiReply success(int status, QJsonObject body);
    static ApiReply failure(int status, QString error);
    static ApiReply refusal(int status, QString error, QJsonObject body);
    static ApiReply confirmed_roll();
};
