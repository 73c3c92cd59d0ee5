/*
 * Runs the app's support screen against a local contract server and gives tests the player's
 * actions: sign in, open, press and type. Everything moves through frame, which lets Qt deliver
 * network events and then steps the app once; settle repeats it until a condition holds, and the
 * other helpers wait through settle. A test therefore has to wait with settle or idle after
 * starting a request, as nothing advances on its own.
 */
#pragma once

#include "club/club.h"
#include "club/support.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/net/http_client.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/text_edit.h"
#include "shell/main_fixture.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <memory>

// GoogleTest picks this overload up by name, so a failed comparison prints readable text in
// quotes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The app root in an offscreen window, its server field pointing at a
// contract server on loopback over TLS. Frames step on the harness clock
// while Qt delivers what the server sent.
class SupportFixture : public ::testing::Test {
protected:
    void SetUp() override { start(QSize(540, 960)); }

    // The order matters: the client must trust the test authority before it connects, and the
    // server must be listening before its origin is put in the server field. A failed assertion
    // only leaves this method, so the pointers below may then still be null.
    void start(QSize pixels)
    {
        const TestAuthority& authority = TestAuthority::shared();
        ASSERT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        server = std::make_unique<ContractServer>();
        ASSERT_TRUE(server->listen_tls(authority.certificate(), authority.key()));
        server->set_pulse_interval_ms(0);
        app = std::make_unique<MainFixture>(pixels);
        main = app->main;
        support = main->support;
        net = main->online->net;
        net->set_request_deadline_ms(3000);
        main->online->server_field->set_text(server->origin());
    }

    // The app goes first so that its client is gone before the server it talks to. The authorities
    // are static state of HttpClient and would otherwise stay for the next test.
    void TearDown() override
    {
        app.reset();
        server.reset();
        HttpClient::set_test_authorities({});
    }

    // Events get up to 2 ms of real time, then the app advances by one harness step.
    void frame()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        app->harness->step();
    }

    // The limit is real time, not harness time, and exceeds the 3-second request deadline, so a
    // request that runs out of time can still be seen to end. One more frame runs after success,
    // even when the condition held from the start, so the screen can react to it.
    bool settle(const std::function<bool()>& done, int limit_ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limit_ms)
                return false;
            frame();
        }
        frame();
        return true;
    }

    // Steps until no support request is out.
    bool idle() { return settle([this] { return !support->pending; }); }

    bool sign_in()
    {
        auto task = net->login(server->origin(), main->online->identity);
        if (!settle([&] { return task.isReady(); }))
            return false;
        return QCoro::waitFor(task).ok;
    }

    // Asks the server which account the client's cookie belongs to, leaving out the cookie's first
    // ten characters. Needs a finished sign-in.
    QByteArray account() const { return server->service().account_of(net->cookie().mid(10).toLatin1()); }

    // Opens the screen and waits for the list.
    void open()
    {
        support->show_panel();
        ASSERT_TRUE(idle());
        // A panel that closed instead of filling also ends the wait, so the caller has to check
        // what is shown.
        ASSERT_TRUE(settle([this] { return support->content->child_count() > 0 || !support->visible(); }));
    }

    // Rows queued for deletion are still children until the deletion runs; counting them would mix
    // the page just left with the new one.
    QList<Control*> rows() const
    {
        QList<Control*> out;
        for (Node* child : support->content->children())
            if (auto* control = qobject_cast<Control*>(child); control && !child->is_queued_for_deletion())
                out.append(control);
        return out;
    }

    // Labels and buttons in page order. Option buttons are left out, as are the text fields, so
    // what a player chose or typed does not appear here.
    QStringList texts() const
    {
        QStringList out;
        for (Control* row : rows()) {
            if (auto* label = qobject_cast<Label*>(row))
                out << label->text();
            else if (auto* button = qobject_cast<Button*>(row); button && !qobject_cast<OptionButton*>(row))
                out << button->text();
        }
        return out;
    }

    // Rows of the page are searched before the two fixed buttons, so a row wins when both carry
    // the same text.
    Button* button(const QString& text) const
    {
        for (Control* row : rows())
            if (auto* b = qobject_cast<Button*>(row); b && b->text() == text)
                return b;
        for (Button* b : { support->back_button, support->list_button })
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // Presses a button as the player does and lets the request run.
    bool press(const QString& text)
    {
        Button* b = button(text);
        if (!b)
            return false;
        // Emits the signal directly, without pointer input. The frame after it lets the handler
        // start its request before idle looks for one.
        emit b->pressed();
        frame();
        return idle();
    }

    // Needs an open form with a message field. Clearing first makes the text replace what was
    // there.
    void type_message(const QString& text)
    {
        ASSERT_NE(support->message, nullptr);
        support->message->clear();
        support->message->insert_text_at_caret(text);
    }

    void type_title(const QString& text)
    {
        ASSERT_NE(support->subject, nullptr);
        support->subject->clear();
        support->subject->insert_text_at_caret(text);
    }

    // Searches from the newest request back and returns an empty object when the path was not
    // called.
    QJsonObject last_body(const QByteArray& path) const
    {
        const QList<ServerRequest>& log = server->requests();
        for (auto it = log.crbegin(); it != log.crend(); ++it)
            if (it->path() == path)
                return it->json();
        return {};
    }

    // Pictures go to the folder named by the environment variable, or to the temporary folder when
    // it is unset.
    QString picture(const QString& name) const
    {
        const QString folder = QDir(qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath())).filePath("support");
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }

    // Both objects are owned here; the raw pointers below lead into the app and are valid only
    // until it is reset.
    std::unique_ptr<ContractServer> server;
    std::unique_ptr<MainFixture> app;
    Main* main = nullptr;
    Support* support = nullptr;
    Network* net = nullptr;
};
