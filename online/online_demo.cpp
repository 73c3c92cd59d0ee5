/*
 * Joins two windows of the program in one room through a small JSON file named after a shared demo
 * id. The host window creates a room and writes its code and server to the file; the guest window
 * polls for the file, checks it and joins. Both are coroutines that run on after
 * run_two_window_demo returns.
 */
#include "online/online.h"

#include "online/network.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/wait.h"
#include "platform/system/device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

constexpr double LOOK_EVERY_SECONDS = 0.2;
constexpr double LOOK_FOR_SECONDS = 25;
constexpr qint64 INVITATION_LIMIT = 4096;

// The text after the 10 characters of the prefix is the id, and the last such argument wins. It
// becomes part of a file name, so it must be 1 to 32 hex digits: "3fA9" passes, while "a/b" gives
// an empty id and no demo.
QString demo_id(const QStringList& arguments)
{
    QString id;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--demo-id=")))
            id = argument.mid(10);
    }
    static const QRegularExpression hex(QStringLiteral("\\A[0-9a-fA-F]{1,32}\\z"));
    return hex.match(id).hasMatch() ? id : QString();
}

}

void Online::run_two_window_demo()
{
    const QStringList arguments = Device::current().user_arguments();
    const QString id = demo_id(arguments);
    if (id.isEmpty())
        return;
    const QString path = UserFiles::path(QStringLiteral("demo-") + id + QStringLiteral(".json"));
    if (path.isEmpty())
        return;
    show_menu();
    // Neither task is awaited: each runs to its first wait and continues from the event loop. The
    // path is passed by value, so it outlives this call.
    if (arguments.contains(QStringLiteral("--demo-host")))
        run_demo_host(path);
    else
        run_demo_guest(path);
}

QCoro::Task<void> Online::run_demo_host(QString path)
{
    QPointer<Online> self(this);
    // The invitation names a room only once one is held: after the sign-in,
    // the quote and the player's confirmation.
    auto written = std::make_shared<bool>(false);
    auto write = [this, path, written] {
        const RoomSnapshot& room = net->room();
        if (*written || room.is_empty() || room.code().isEmpty() || !UserFiles::ensure_folder())
            return;
        // QSaveFile puts the finished file in place at commit, so a polling guest does not read
        // half an invitation. The flag is set after that, so a failed write is tried again at the
        // next room change.
        QSaveFile file(path);
        const QJsonObject invitation { { QStringLiteral("code"), room.code() }, { QStringLiteral("server"), net->base_url() } };
        if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(invitation).toJson(QJsonDocument::Compact)) >= 0
            && file.commit())
            *written = true;
    };
    QObject::connect(net, &Network::room_changed, this, [write](const RoomSnapshot&, bool) { write(); });
    name_field->set_text(QStringLiteral("آوا"));
    const QString create = QStringLiteral("create");
    co_await enter(create);
    // Covers a room that is already held when enter returns; after a successful write it does
    // nothing.
    if (self)
        write();
}

QCoro::Task<void> Online::run_demo_guest(QString path)
{
    QPointer<Online> self(this);
    name_field->set_text(QStringLiteral("مانی"));
    sending = true;
    refresh();
    set_form_status(QStringLiteral("منتظر ساخت اتاق در پنجرهٔ اول…"));
    // The guest looks every 0.2 seconds for 25 seconds, about 125 times at most.
    const qint64 give_up = SceneClock::current().msec() + qint64(LOOK_FOR_SECONDS * 1000);
    while (!QFile::exists(path) && SceneClock::current().msec() < give_up) {
        co_await Wait::seconds(LOOK_EVERY_SECONDS);
        if (!self)
            co_return;
    }
    sending = false;
    QFile file(path);
    // Tests the file and not the clock, so an invitation that arrives during the last wait is
    // still used.
    if (!file.exists()) {
        set_form_status(QStringLiteral("کد پنجرهٔ اول را بنویس و وارد شو."));
        refresh();
        co_return;
    }
    QJsonObject invitation;
    // A file that is too large, unreadable or not JSON leaves the object empty, and the missing
    // code then leads to the message for manual entry.
    if (file.open(QIODevice::ReadOnly) && file.size() <= INVITATION_LIMIT)
        invitation = QJsonDocument::fromJson(file.read(INVITATION_LIMIT)).object();
    const QString code = invitation.value(QStringLiteral("code")).toString().trimmed();
    // A room code has meaning on its own server, so an invitation from a different one is not
    // followed.
    if (invitation.value(QStringLiteral("server")).toString() != server_address() || code.isEmpty()) {
        set_form_status(QStringLiteral("دعوت خوانده نشد؛ کد را دستی وارد کن."));
        refresh();
        co_return;
    }
    code_field->set_text(code);
    const QString join = QStringLiteral("join");
    co_await enter(join);
}
