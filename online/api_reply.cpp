/*
 * Builds the four shapes of reply, which callers tell apart by ok, status and has_body; a refusal
 * is a failure with the server's JSON attached.
 */
#include "online/api_reply.h"

ApiReply ApiReply::success(int status, QJsonObject body)
{
    ApiReply reply;
    reply.ok = true;
    reply.status = status;
    reply.body = std::move(body);
    reply.has_body = true;
    return reply;
}

ApiReply ApiReply::failure(int status, QString error)
{
    ApiReply reply;
    reply.status = status;
    reply.error = std::move(error);
    return reply;
}

ApiReply ApiReply::refusal(int status, QString error, QJsonObject body)
{
    ApiReply reply = failure(status, std::move(error));
    reply.body = std::move(body);
    reply.has_body = true;
    return reply;
}

// It carries no body, so has_body stays false and no snapshot can be read from it.
ApiReply ApiReply::confirmed_roll()
{
    ApiReply reply;
    reply.ok = true;
    reply.status = 200;
    reply.confirmed_by_event = true;
    return reply;
}
