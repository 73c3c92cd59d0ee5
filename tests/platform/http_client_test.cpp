/*
 * Runs a real HttpClient against a ContractServer that the fixture starts for each test. request()
 * builds a message aimed at that server, send() blocks until the coroutine has finished, and the
 * tests compare the HttpResult with what the server recorded. Faults added for a path make the
 * server bend its replies to it. Waiting runs the Qt event loop instead of sleeping, so network
 * work goes on meanwhile. Tests that need an account call sign_in() first, which stores the cookie
 * that request() then attaches.
 */
#include "platform/net/http_client.h"
#include "platform/net/http_stream.h"
#include "platform/net/sse_parser.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Server, client and cookie are new for each test, so request, connection and account counts
// belong to that test alone.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }
    // The authorities are static and outlive the fixture, so they are emptied here; otherwise the
    // one set by the TLS test would still be accepted in later tests.
    void TearDown() override { HttpClient::set_test_authorities({}); }

    HttpRequest request(const QByteArray& method, const QString& target) const
    {
        HttpRequest out(method, QUrl(server.origin() + target));
        if (!cookie.isEmpty())
            out.add_header("Cookie", cookie);
        return out;
    }

    HttpResult send(HttpRequest out) { return QCoro::waitFor(client.send(std::move(out))); }

    // Keeps the part of Set-Cookie before the first semicolon, the name=value pair, and drops the
    // attributes, which a Cookie header must not repeat. A failed ASSERT leaves just this helper,
    // and the cookie then stays empty.
    void sign_in()
    {
        const HttpResult reply = send(request("GET", "/api/me"));
        ASSERT_TRUE(reply.ok());
        const QList<QByteArray> cookies = reply.header_values("set-cookie");
        ASSERT_EQ(cookies.size(), 1);
        cookie = cookies.first().split(';').first();
    }

    // Polls done() and handles pending events for up to 5 ms a round. It returns without a word
    // when the limit passes, so a caller that depends on the outcome has to assert it afterwards.
    static void wait_until(const std::function<bool()>& done, int limit_ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < limit_ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    ContractServer server;
    HttpClient client;
    QByteArray cookie;
};

}

TEST_F(HttpClientTest, GzipReplyIsInflatedAndNoCookieIsKeptByTheClient)
{
    const HttpResult first = send(request("GET", "/api/me"));
    ASSERT_TRUE(first.ok()) << first.detail().toStdString();
    EXPECT_EQ(first.status(), 200);
    EXPECT_EQ(first.header_values("content-encoding"), QList<QByteArray> { "gzip" });
    EXPECT_TRUE(QJsonDocument::fromJson(first.body()).isObject());
    EXPECT_EQ(first.header_values("set-cookie").size(), 1);
    EXPECT_EQ(server.requests().last().header("accept-encoding"), "gzip");

    // The first reply set a cookie, but this request is sent without one. The server therefore
    // takes it for a new visitor, which gives the account count of 2 below.
    const HttpResult second = send(request("GET", "/api/me"));
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(server.requests().last().header("cookie").isEmpty());
    EXPECT_EQ(server.service().account_count(), 2);
}

TEST_F(HttpClientTest, EveryBentReplyIsAFailureWithStatusZero)
{
    struct Case {
        const char* name;
        Fault fault;
        HttpResult::Error error;
    };
    // A declared length that is too long ends as a connection error, because the promised bytes
    // never come; one that is too short cuts the gzip data, so inflating fails. The padded case is
    // 1048577 bytes, one more than the size that the next test accepts.
    const QList<Case> cases {
        { "redirect", Fault::of(Fault::Kind::redirect), HttpResult::Error::redirect_refused },
        { "longer length", Fault::of(Fault::Kind::longer_declared_length), HttpResult::Error::connection },
        { "shorter length", Fault::of(Fault::Kind::shorter_declared_length), HttpResult::Error::decompression_failed },
        { "br", Fault::encoding("br"), HttpResult::Error::decompression_failed },
        { "doubled gzip", Fault::of(Fault::Kind::doubled_gzip), HttpResult::Error::decompression_failed },
        { "gzip past the limit", Fault::padded_gzip(1048577), HttpResult::Error::decompression_failed },
        { "dropped", Fault::of(Fault::Kind::drop_reply), HttpResult::Error::connection },
    };
    for (const Case& c : cases) {
        server.faults().add("/api/me", c.fault);
        // The server's count runs on through the loop, so each case is measured against the count
        // taken just before it.
        const int sent = server.requests_to("/api/me");
        const HttpResult reply = send(request("GET", "/api/me"));
        // A request the server may have taken is never sent again.
        EXPECT_EQ(server.requests_to("/api/me"), sent + 1) << c.name;
        EXPECT_FALSE(reply.ok()) << c.name;
        EXPECT_EQ(reply.error(), c.error) << c.name << ": " << reply.detail().toStdString();
        EXPECT_EQ(reply.status(), 0) << c.name;
        // Clearing here keeps one case's fault out of the next case, and lets the request after
        // the loop show that the same client still works.
        server.faults().clear();
    }
    const HttpResult after = send(request("GET", "/api/me"));
    EXPECT_TRUE(after.ok());
}

TEST_F(HttpClientTest, GzipAtTheLimitAndIdentityAreAccepted)
{
    // The limit is inclusive: 1048576 bytes after inflating still pass.
    server.faults().add("/api/me", Fault::padded_gzip(1048576));
    const HttpResult padded = send(request("GET", "/api/me"));
    ASSERT_TRUE(padded.ok()) << padded.detail().toStdString();
    EXPECT_EQ(padded.body().size(), 1048576);
    EXPECT_TRUE(QJsonDocument::fromJson(padded.body()).isObject());

    server.faults().add("/api/me", Fault::encoding("identity"));
    server.set_compress_replies(false);
    EXPECT_TRUE(send(request("GET", "/api/me")).ok());
}

TEST_F(HttpClientTest, DeclaredLengthOverTheLimitIsRefused)
{
    // Without compression the declared length is that of the JSON itself, which has to be more
    // than 64 bytes for the limit to apply.
    server.set_compress_replies(false);
    HttpRequest small = request("GET", "/api/me");
    small.set_body_limit(64);
    const HttpResult reply = send(small);
    EXPECT_EQ(reply.error(), HttpResult::Error::body_too_large);
}

TEST_F(HttpClientTest, NegativeBodyLimitMeansNone)
{
    // Plain and gzipped bodies break the limit with different errors, body_too_large and
    // decompression_failed, so -1 is tried on both paths.
    for (bool compress : { false, true }) {
        server.set_compress_replies(compress);
        HttpRequest open = request("GET", "/api/me");
        open.set_body_limit(-1);
        const HttpResult reply = send(open);
        ASSERT_TRUE(reply.ok()) << compress << " " << HttpResult::error_name(reply.error()).toStdString();
        EXPECT_TRUE(QJsonDocument::fromJson(reply.body()).isObject());
    }
}

TEST_F(HttpClientTest, WholeRequestDeadlineEndsASlowReply)
{
    server.faults().add("/api/me", Fault::delayed(3000));
    HttpRequest slow = request("GET", "/api/me");
    slow.set_deadline_ms(80);
    const HttpResult reply = send(slow);
    EXPECT_EQ(reply.error(), HttpResult::Error::timeout);
    EXPECT_EQ(reply.status(), 0);
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersAndNonJsonIsPassedOn)
{
    // ok() says that a whole reply arrived, not that the server agreed. Code that needs success
    // has to look at status() as well.
    for (int status : { 401, 403, 404, 409, 426, 429, 503 }) {
        server.faults().add("/api/me", Fault::with_status(status));
        const HttpResult reply = send(request("GET", "/api/me"));
        ASSERT_TRUE(reply.ok()) << status;
        EXPECT_EQ(reply.status(), status);
        EXPECT_TRUE(QJsonDocument::fromJson(reply.body()).object().contains("error"));
    }
    server.faults().add("/api/me", Fault::of(Fault::Kind::non_json));
    const HttpResult page = send(request("GET", "/api/me"));
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page.body().startsWith("<html>"));
}

TEST_F(HttpClientTest, CancelledRequestsEndAtOnce)
{
    server.faults().add("/api/me", Fault::delayed(3000));
    auto task = client.send(request("GET", "/api/me"));
    // Cancelling waits until the server has counted the request, so cancel_all() meets one that is
    // truly under way. The reply is held back for 3000 ms and cannot win the race.
    wait_until([&] { return server.requests_to("/api/me") == 1; });
    EXPECT_EQ(client.requests_in_flight(), 1);
    client.cancel_all();
    const HttpResult reply = QCoro::waitFor(task);
    EXPECT_EQ(reply.error(), HttpResult::Error::cancelled);
}

TEST_F(HttpClientTest, OpenedConnectionIsReusedForLaterRequests)
{
    // Connects ahead of any request. The three requests must then go over that connection, leaving
    // the count at 1.
    client.open_connection(QUrl(server.origin()));
    wait_until([&] { return server.connections_accepted() == 1; });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(send(request("GET", "/api/me")).ok());
    EXPECT_EQ(server.connections_accepted(), 1);
}

TEST_F(HttpClientTest, StreamKnowsItsStatusBeforeAnyBody)
{
    sign_in();
    HttpRequest events = request("GET", "/api/events");
    // The account has not created a game yet, so the server answers 404. The status can be read as
    // soon as the state leaves opening, with no body read.
    auto refused = client.open_stream(events);
    wait_until([&] { return refused->state() != HttpStream::State::opening; });
    EXPECT_EQ(refused->status(), 404);

    HttpRequest create = request("POST", "/api/create");
    create.add_header("Content-Type", "application/json");
    create.set_body(R"({"capacity":2,"pieceCount":4,"gameKind":"ludo","mode":"classic","pace":"quick","name":"a"})");
    ASSERT_EQ(send(create).status(), 200);

    server.set_stream_line_ending("\r\n");
    server.set_stream_split(7, 1);
    auto stream = client.open_stream(events);
    SseParser parser;
    QList<SseEvent> received;
    // Each round drains what has arrived into the parser, which holds incomplete lines between
    // calls, and the wait ends with the first whole event.
    wait_until([&] {
        while (stream->available() > 0)
            parser.feed(stream->read(4096), received);
        return !received.isEmpty();
    });
    EXPECT_EQ(stream->status(), 200);
    ASSERT_FALSE(received.isEmpty());
    const QJsonObject snapshot = QJsonDocument::fromJson(received.first().data().toUtf8()).object();
    EXPECT_EQ(snapshot.value("phase").toString(), "lobby");
    // An ordinary request offers gzip, but a stream asks for identity.
    EXPECT_EQ(server.requests().last().header("accept-encoding"), "identity");
    stream->close();
    wait_until([&] { return server.stream_count(server.service().account_of(cookie.sliced(10))) == 0; });
}

TEST_F(HttpClientTest, TlsTrustsOnlyAKnownAuthority)
{
    const TestAuthority& authority = TestAuthority::shared();
    ASSERT_TRUE(authority.valid()) << authority.failure().toStdString();
    ContractServer secure;
    ASSERT_TRUE(secure.listen_tls(authority.certificate(), authority.key()));
    // Built by hand, because request() points at the fixture's server without TLS.
    const HttpRequest me("GET", QUrl(secure.origin() + "/api/me"));

    const HttpResult untrusted = send(me);
    EXPECT_EQ(untrusted.error(), HttpResult::Error::connection);
    // No account exists, so the refusal came before the request reached the service.
    EXPECT_EQ(secure.service().account_count(), 0);

    HttpClient::set_test_authorities({ authority.authority() });
    // The fixture's client was built and used before the authority was set, so a new one makes the
    // second attempt.
    HttpClient fresh;
    const HttpResult trusted = QCoro::waitFor(fresh.send(me));
    ASSERT_TRUE(trusted.ok()) << trusted.detail().toStdString();
    EXPECT_EQ(trusted.status(), 200);
    EXPECT_TRUE(trusted.header_values("set-cookie").first().contains("Secure"));
}
