#pragma once

#include "art/die.h"
#include "art/pawn.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/net/http_client.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// One app window: a whole root with its own device and arguments.
struct OnlineTable {
    RecordingDevice device;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;

    Online& online() const { return *main->online; }
    Network& net() const { return *main->online->net; }
    QString status() const { return main->status_label->text(); }
    QPointF pawn_at(int seat, int pawn) const { return main->pawn_at(seat, pawn)->position(); }
    QPointF point_of(int seat, int progress, int pawn) const { return main->pawn_point(seat, progress, pawn); }
};

// Roots in offscreen windows against a contract server over TLS. Several
// roots in one process share what is process-wide: the user folder (so each
// table signs in under its own --profile= name), the current device (each
// reads its arguments while it starts, before the next table is made), the
// scene clock and the tree that plain waits arm on (both the last window's).
// Every frame therefore steps all windows together, and the tables are torn
// down last first, so each window hands the clock back to the one before it.
class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TestAuthority& authority = TestAuthority::shared();
        ASSERT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        ASSERT_TRUE(server.listen_tls(authority.certificate(), authority.key()));
        server.set_pulse_interval_ms(0);
        ASSERT_TRUE(folder.isValid());
        UserFiles::set_folder(folder.path());
    }

    void TearDown() override
    {
        while (!tables.empty()) {
            tables.back()->harness->tree().set_focused_control(nullptr);
            tables.back()->harness.reset();
            tables.pop_back();
        }
        Device::set_current(nullptr);
        UserFiles::set_folder({});
        HttpClient::set_test_authorities({});
    }

    OnlineTable& open_table(const QString& profile, QSize pixels = QSize(540, 960))
    {
        auto table = std::make_unique<OnlineTable>();
        table->device.arguments = { QStringLiteral("--visual-fixture"), QStringLiteral("--profile=") + profile };
        Device::set_current(&table->device);
        table->harness = std::make_unique<SceneHarness>(pixels);
        table->main = table->harness->set_root(new Main);
        table->harness->step(2);
        table->net().set_request_deadline_ms(3000);
        tables.push_back(std::move(table));
        return *tables.back();
    }

    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            for (const auto& table : tables)
                table->harness->step();
            if (paced)
                QThread::msleep(16);
        }
    }

    // Steps frames until the condition holds, for at most a few real seconds.
    bool settle(const std::function<bool()>& done, int limit_ms = 8000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limit_ms)
                return false;
            frame();
        }
        return true;
    }

    template<class T>
    T finish(QCoro::Task<T>&& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        return QCoro::waitFor(task);
    }

    void finish_void(QCoro::Task<>&& task)
    {
        EXPECT_TRUE(settle([&] { return task.isReady(); }));
        QCoro::waitFor(task);
    }

    bool sign_in(OnlineTable& table)
    {
        return finish(table.net().login(server.origin(), table.online().identity)).ok;
    }

    ServerRoom* server_room(const OnlineTable& table) { return server.service().room(table.net().room().room_id()); }

    // The table holds the server's latest revision and nothing on it moves.
    bool still(const OnlineTable& table)
    {
        ServerRoom* room = server_room(table);
        return room && table.net().connected() && table.net().room().revision() == room->revision()
            && table.online().displayed.revision() == room->revision() && !table.online().animating
            && !table.online().sending && !table.main->die_sprite->running();
    }

    bool all_still()
    {
        for (const auto& table : tables) {
            if (!still(*table))
                return false;
        }
        return true;
    }

    // Host creates, every other table joins by the code, and all are seated.
    void seat_all(const QString& kind, int capacity, int pieces, const QString& mode = QStringLiteral("classic"))
    {
        for (const auto& table : tables)
            ASSERT_TRUE(sign_in(*table));
        OnlineTable& host = *tables.front();
        const ApiReply made = finish(host.net().enter(QStringLiteral("create"), QStringLiteral("میزبان"), {}, capacity,
            pieces, mode, kind));
        ASSERT_TRUE(made.ok) << made.error.toStdString();
        for (size_t i = 1; i < tables.size(); ++i) {
            const ApiReply joined = finish(tables[i]->net().enter(QStringLiteral("join"),
                QStringLiteral("مهمان %1").arg(i), host.net().room().code()));
            ASSERT_TRUE(joined.ok) << joined.error.toStdString();
        }
        ASSERT_TRUE(settle([&] { return all_still(); }));
    }

    // Every table asks for the next match through the lobby's main button.
    void all_ready()
    {
        for (const auto& table : tables) {
            finish_void(table->online().ready_or_continue());
            ASSERT_TRUE(settle([&] { return all_still(); }));
        }
    }

    // The board of the table stands where the server's record puts it.
    void expect_board_matches_server(const OnlineTable& table)
    {
        ServerRoom* room = server_room(table);
        ASSERT_TRUE(room);
        const GameRecord& record = room->game();
        for (int seat = 0; seat < record.seat_count(); ++seat) {
            for (int pawn = 0; pawn < record.pawn_count(seat); ++pawn) {
                EXPECT_EQ(table.main->game.token(seat, pawn, -9), record.token(seat, pawn, -9));
                const QPointF at = table.pawn_at(seat, pawn);
                const QPointF want = table.point_of(seat, record.token(seat, pawn, 0), pawn);
                EXPECT_LT(std::hypot(at.x() - want.x(), at.y() - want.y()), 16.0)
                    << "seat " << seat << " pawn " << pawn;
            }
        }
        if (record.lastDie >= 1) {
            EXPECT_EQ(table.main->die_sprite->value(), record.lastDie);
        }
        EXPECT_EQ(table.main->game.current, record.current);
    }

    QByteArray account_of(const OnlineTable& table)
    {
        return server.service().account_of(table.net().cookie().mid(10).toLatin1());
    }

    QString output(const QString& name) const
    {
        const QString folder_name = QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT"));
        QDir().mkpath(folder_name);
        return QDir(folder_name).filePath(name);
    }

    // Frames keep to real time, so that scene timers and real request
    // deadlines run side by side.
    bool paced = false;
    QTemporaryDir folder;
    ContractServer server;
    std::vector<std::unique_ptr<OnlineTable>> tables;
};
