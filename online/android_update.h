#pragma once

#include "online/update_policy.h"
#include "platform/net/http_client.h"
#include "platform/scene/node.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <optional>

class Button;
class CanvasLayer;
class ColorRect;
class Label;
class Main;
class Panel;

// The update-policy gate. It takes the server's policy (fetched, or carried
// by a refusal with status 426), keeps it in android-update.cfg, refuses new
// games while an update is required and offers the download page in a modal
// prompt that waits until nothing is in progress. Off the phone it only
// validates and caches what arrives.
class AndroidUpdate : public Node {
    Q_OBJECT

public:
    static const QString DOWNLOAD_PAGE;
    static const QString CACHE_FILE;
    static constexpr qint64 POLL_MSEC = 60000;
    static constexpr qint64 MIN_GAP_MSEC = 5000;
    static constexpr qint64 RECOVERY_RETRY_MSEC = 5000;
    static constexpr int CHECK_DEADLINE_MS = 3000;
    static constexpr qint64 CHECK_BODY_LIMIT = 8192;
    static constexpr int MAX_DISMISSED = 80;
    static constexpr int PROMPT_LAYER = 200;

    AndroidUpdate();

    QPointer<Main> host;
    std::optional<UpdatePolicy> policy;
    QString dismissed;
    bool enabled = false;
    bool persist = false;
    // The build's own version code; tests pin other builds.
    qint64 installed_code = 0;
    bool request_busy = false;
    qint64 last_attempt = -100000;
    qint64 next_check = 0;
    bool recovery_pending = false;
    bool recovery_unknown = false;
    qint64 recovery_retry_at = 0;
    QString shown_key;

    CanvasLayer* prompt = nullptr;
    ColorRect* shade = nullptr;
    Panel* panel = nullptr;
    Label* title = nullptr;
    Label* caption = nullptr;
    Button* update_button = nullptr;
    Button* later_button = nullptr;

    void setup(Main* main);
    static std::optional<UpdatePolicy> validate(const QJsonValue& value);
    QString notification_key() const { return UpdatePolicy::notification_key(policy); }

    bool has_update() const;
    bool requires_update() const;
    bool allow_new_game();
    bool safe_to_prompt() const;
    void present_if_safe();
    bool visible_prompt() const;
    bool consume_back();
    bool accept_policy(const QJsonValue& value);
    void begin_recovery();
    void finish_recovery(bool unknown);
    QCoro::Task<void> check_now();
    void foreground();

    void open_download_page();
    void decline();
    void dismiss();

    void process(double delta) override;

private:
    void build_prompt();
    void fit_prompt();
    void hide_prompt();
    void load_cache();
    void write_cache();
    qint64 now() const;

    HttpClient m_client;
};
