#pragma once

#include <QByteArray>
#include <QJsonObject>

// One scripted misbehaviour of the server for one request.
class Fault {
public:
    enum class Kind {
        // The request is not served; the reply has this status and a JSON
        // error (and the update policy or moderation given).
        status,
        // Served, then the reply is bent.
        non_json,
        redirect,
        longer_declared_length,
        shorter_declared_length,
        foreign_encoding,
        doubled_gzip,
        gzip_padded,
        drop_reply,
        delay_reply,
        rotate_cookie,
        // A cookie of a new guest account, which holds no room.
        fresh_session_cookie,
        raw_set_cookie,
        // Served, then the body is replaced by `extra`.
        replace_body,
        // Not served at all and no reply.
        drop_unserved,
    };

    Kind kind { Kind::status };
    int status { 0 };
    int delay_ms { 0 };
    qint64 size { 0 };
    QByteArray text;
    QJsonObject extra;

    static Fault with_status(int status, const QJsonObject& extra = {});
    static Fault of(Kind kind);
    static Fault delayed(int ms);
    static Fault padded_gzip(qint64 inflated_size);
    static Fault set_cookie(const QByteArray& raw_value);
    static Fault encoding(const QByteArray& name);
    static Fault body(const QJsonObject& replacement);
};
