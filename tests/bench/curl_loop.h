#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <curl/curl.h>

// libcurl's multi interface driven by the UI thread's own event loop:
// socket notifiers for what curl waits on, one precise timer for its
// time-outs. One easy handle is kept, so its connection stays warm.
class CurlLoop : public QObject {
public:
    CurlLoop();
    ~CurlLoop() override;

    void set_authority_pem(const QByteArray& pem) { m_authority = pem; }
    // Starts one POST; `done()` tells when it ended.
    void post(const QByteArray& url, const QList<QByteArray>& headers, const QByteArray& body);
    bool done() const { return m_done; }
    CURLcode result() const { return m_result; }
    long status() const;
    const QByteArray& reply() const { return m_reply; }

private:
    static int socket_event(CURL* easy, curl_socket_t socket, int what, void* self, void* socket_data);
    static int timer_event(CURLM* multi, long timeout_ms, void* self);
    static size_t write_event(char* data, size_t size, size_t count, void* self);
    void act(curl_socket_t socket, int flags);
    void drop_notifiers(curl_socket_t socket);

    CURLM* m_multi { nullptr };
    CURL* m_easy { nullptr };
    curl_slist* m_headers { nullptr };
    QTimer m_timer;
    QHash<curl_socket_t, QList<QSocketNotifier*>> m_notifiers;
    QByteArray m_authority;
    QByteArray m_body;
    QByteArray m_reply;
    bool m_done { true };
    CURLcode m_result { CURLE_OK };
};
