/*
 * Runs one POST at a time through libcurl's multi-socket interface on the Qt event loop. Curl
 * names the sockets to watch and the time to wake through callbacks; the notifiers and the timer
 * set up there lead back into act, which drives the transfer and records its end. The handles
 * outlive a request, so later ones can reuse an open connection. A new post must wait until the
 * previous one is done, since both use the same easy handle, headers and body.
 */
#include "curl_loop.h"

CurlLoop::CurlLoop()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlLoop::socket_event);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlLoop::timer_event);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // Curl asks again whenever it wants another wake-up, so the timer must not repeat by itself. A
    // coarse timer could be off by several per cent and distort the measured times.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlLoop::~CurlLoop()
{
    // A finished transfer was already removed in act. The handles go before the notifiers because
    // closing connections can still call socket_event, which uses the notifier map.
    if (!m_done)
        curl_multi_remove_handle(m_multi, m_easy);
    curl_easy_cleanup(m_easy);
    curl_multi_cleanup(m_multi);
    curl_slist_free_all(m_headers);
    for (const QList<QSocketNotifier*>& notifiers : std::as_const(m_notifiers))
        qDeleteAll(notifiers);
}

void CurlLoop::post(const QByteArray& url, const QList<QByteArray>& headers, const QByteArray& body)
{
    // Curl keeps only a pointer to the header list, so it may be freed only when no transfer is
    // using it.
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
    for (const QByteArray& line : headers)
        m_headers = curl_slist_append(m_headers, line.constData());
    m_body = body;
    m_reply.clear();
    m_done = false;
    curl_easy_setopt(m_easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    // Curl does not copy these bytes, which is why the body is held in a member until the transfer
    // ends.
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, m_body.constData());
    // The explicit length allows zero bytes in the body. The option is read as a variadic long, so
    // the cast is required.
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE, long(m_body.size()));
    curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, 9000L);
    curl_easy_setopt(m_easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlLoop::write_event);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    if (!m_authority.isEmpty()) {
        // Curl copies the small struct but not the certificate bytes, so m_authority must stay
        // unchanged while the handle uses it.
        curl_blob blob { const_cast<char*>(m_authority.constData()), size_t(m_authority.size()), CURL_BLOB_NOCOPY };
        curl_easy_setopt(m_easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    // Nothing is sent yet: adding the handle makes curl request a timeout, and the transfer starts
    // when the event loop delivers it.
    curl_multi_add_handle(m_multi, m_easy);
}

long CurlLoop::status() const
{
    // The value stays 0 when no response has arrived, for example after a failed connection.
    long code = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

size_t CurlLoop::write_event(char* data, size_t size, size_t count, void* self)
{
    static_cast<CurlLoop*>(self)->m_reply.append(data, qsizetype(size * count));
    // Returning anything other than the full byte count would make curl abort the transfer.
    return size * count;
}

int CurlLoop::timer_event(CURLM*, long timeout_ms, void* self)
{
    auto* loop = static_cast<CurlLoop*>(self);
    // A negative timeout means that no wake-up is wanted. Zero means as soon as possible, and
    // still goes through the timer because curl must not be re-entered from its own callback.
    if (timeout_ms < 0)
        loop->m_timer.stop();
    else
        loop->m_timer.start(int(timeout_ms));
    return 0;
}

// Notifiers are made once per socket and switched on and off as curl asks,
// since making one costs more than a round trip on loopback.
int CurlLoop::socket_event(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    auto* loop = static_cast<CurlLoop*>(self);
    if (what == CURL_POLL_REMOVE) {
        loop->drop_notifiers(socket);
        return 0;
    }
    QList<QSocketNotifier*>& notifiers = loop->m_notifiers[socket];
    if (notifiers.isEmpty()) {
        // The order matters: the read notifier becomes index 0 and the write notifier index 1, as
        // the two lines after the loop expect.
        for (const auto& [type, flag] : { std::pair { QSocketNotifier::Read, CURL_CSELECT_IN }, std::pair { QSocketNotifier::Write, CURL_CSELECT_OUT } }) {
            auto* notifier = new QSocketNotifier(qintptr(socket), type);
            const int chosen = flag;
            QObject::connect(notifier, &QSocketNotifier::activated, loop, [loop, socket, chosen] { loop->act(socket, chosen); });
            notifiers.append(notifier);
        }
    }
    notifiers[0]->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    // A connected socket is writable nearly all the time, so leaving this on unasked would wake
    // the loop without pause.
    notifiers[1]->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    return 0;
}

// A notifier may be the one whose signal is being delivered, so it is only
// switched off here and deleted later.
void CurlLoop::drop_notifiers(curl_socket_t socket)
{
    for (QSocketNotifier* notifier : m_notifiers.take(socket)) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
}

void CurlLoop::act(curl_socket_t socket, int flags)
{
    int running = 0;
    // This call may run the socket and timer callbacks before it returns, so the notifiers can
    // change during it.
    curl_multi_socket_action(m_multi, socket, flags, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy) {
            // The result is read first, because removing the handle invalidates the message. The
            // done flag is set last, when the handle is free for another post.
            m_result = message->data.result;
            curl_multi_remove_handle(m_multi, m_easy);
            m_done = true;
        }
    }
}
