#pragma once

#include "online/api_reply.h"
#include "club/room_choice.h"
#include "online/room_snapshot.h"
#include "platform/draw/texture.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/node.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

class Main;
class Network;
class Panel;
class ProgressBar;
class ScrollContainer;
class Tween;

// The club around the matches: a full-window screen over the match with a
// header (title, coin wallet, notice line), a scrolling page body and five
// tabs. Pages are built from the page kit (text, button, row, card, input,
// picture, icon_at) by one builder each, named render_<page>, in a file of
// its own (club_<page>.cpp); trees of the cacheable pages are kept detached
// and restored while what they show is unchanged.
class Club : public Node {
    Q_OBJECT

public:
    static const QColor GOLD;
    static const QColor SOFT_GOLD;
    static const QColor SURFACE;
    static const QColor EDGE;
    static const QColor TEXT;
    static const QStringList PAGES;
    static const QStringList TAB_PAGES;
    static const QStringList CACHED_NAV_PAGES;
    static const QHash<QString, QString> TITLES;
    static const QString CLASSIC_WOOD;
    static const QHash<QString, QString> ART_NAMES;
    static const QHash<QString, QString> ART_DESCRIPTIONS;
    static const QList<int> ENTRY_TIERS;
    static constexpr int DEPTH = 3300;
    static constexpr int LOADER_DEPTH = 4000;
    static constexpr int CACHE_LIMIT = 12;
    static constexpr qint64 POLL_MSEC = 15000;
    static constexpr qint64 QUEUED_POLL_MSEC = 2500;
    static constexpr qint64 QUEUE_RETRY_MSEC = 5000;
    static constexpr qint64 SCROLL_SETTLE_MSEC = 450;
    static constexpr qint64 NOTICE_HOLD_MSEC = 15000;

    // One detached page tree and the page's references into it.
    struct CachedPage {
        QString signature;
        std::vector<Node*> nodes;
        QPointer<LineEdit> field;
        QPointer<TextureRect> hero;
        QPointer<Label> gallery_title;
        QPointer<Label> gallery_caption;
        QPointer<Label> gallery_counter;
        QPointer<Button> gallery_action;
    };

    Club();
    ~Club() override;

    QPointer<Main> host;
    Network* net = nullptr;

    // Shell (club.cpp).
    Control* screen = nullptr;
    Control* background = nullptr;
    Panel* header = nullptr;
    Label* title = nullptr;
    Label* header_subtitle = nullptr;
    TextureRect* header_icon = nullptr;
    Button* wallet = nullptr;
    Label* notice = nullptr;
    ScrollContainer* scroll = nullptr;
    BoxContainer* content = nullptr;
    Panel* nav_panel = nullptr;
    QList<Button*> navigation;
    QList<Label*> nav_labels;
    QList<TextureRect*> nav_icons;

    QString page = QStringLiteral("home");
    bool pending = false;
    bool refresh_in_flight = false;
    int tab_serial = 0;
    qint64 next_poll = 0;
    std::function<void()> confirmation;
    QString current_key;
    QPointer<LineEdit> field;
    QPointer<TextureRect> hero;
    QPointer<Label> gallery_title;
    QPointer<Label> gallery_caption;
    QPointer<Label> gallery_counter;
    QPointer<Button> gallery_action;
    std::shared_ptr<Tween> gallery_tween;
    bool animate_entry_cards = true;
    QSizeF shell_viewport;
    double shell_keyboard = -1;
    int scroll_render_serial = 0;
    qint64 scroll_motion_until = 0;
    bool refresh_render_pending = false;
    QString refresh_render_page;
    int refresh_render_serial = 0;
    QString rendered_payload_signature;
    bool rendered_pending = false;
    QString rendered_page;
    QString rendered_shop_kind;
    QString rendered_rank_scope;
    QString rendered_cache_signature;
    bool rendered_cacheable = false;
    // In insertion order, oldest first.
    QList<QPair<QString, CachedPage>> page_tree_cache;
    QString server_notice;
    qint64 server_notice_until = 0;
    // Tests count fresh builds of a page body.
    int page_builds = 0;

    void setup(Main* main);
    void process(double delta) override;
    void exit_tree() override;
    bool screen_exists() const { return screen != nullptr; }
    bool screen_visible() const;
    bool confirmation_open() const { return bool(confirmation); }
    bool queue_blocked() const { return queued || queue_unknown; }
    QJsonObject profile() const;

    // Page kit (club_kit.cpp). A null parent means the page body.
    Label* text(const QString& value, Node* parent = nullptr, int size_px = 20, const QColor& color = TEXT);
    Button* button(const QString& value, std::function<void()> action, Node* parent = nullptr, bool primary = false,
        bool disabled = false);
    // Like button, but a background read in flight leaves it enabled: only a
    // write or a sign-in disables it.
    Button* refresh_tolerant_button(const QString& value, std::function<void()> action, Node* parent = nullptr,
        bool primary = false, bool disabled = false);
    BoxContainer* row(Node* parent = nullptr);
    BoxContainer* card();
    LineEdit* input(const QString& placeholder, const QString& value = {}, bool latin = false);
    TextureRect* picture(const QString& path, double height, Node* parent = nullptr);
    TextureRect* icon_at(const QString& key, const QRectF& rect, Node* parent);
    static Texture icon_texture(const QString& key);

    // Rendering and the page cache (club_render.cpp).
    void render(bool reuse_page = false);
    void build_page_body();
    QString _page_data_signature() const;
    QString _navigation_cache_signature() const;
    QString _navigation_cache_key(const QString& destination, const QString& kind, const QString& scope = {}) const;
    void _stash_navigation_page();
    void _release_cached_page(CachedPage& cached);
    void _discard_page_cache();
    void _queue_refresh_render(const QString& destination);
    QCoro::Task<> _restore_scroll_after_layout(double value, int ticket);
    void render_confirmation_card();
    // A restored tree's page may re-check what it shows (the account page's name check).
    void page_restored();
    bool rendering_ask = false;

    // Navigation, confirmation, back and the notice line (club_navigation.cpp).
    void navigate(const QString& destination);
    void show_home();
    void layout_viewport(QSizeF viewport_size = {}, double keyboard_pixels = -1);
    void back();
    QCoro::Task<> exit_app();
    void ask(const QString& message, std::function<void()> action);
    void confirm_action();
    void cancel_confirmation();
    void say(const QString& message, bool error = false);
    void show_server_notice(const QString& message);
    bool poll_due() const;

    // Account connection and the merge (club_connection.cpp).
    bool account_ready = false;
    QPointer<Control> story_loader;
    QString applied_style_signature;
    int recovery_attempts = 0;
    QCoro::Task<> bootstrap_account();
    QCoro::Task<> connect_account(bool existing_only = false);
    void show_story_loading();
    void place_story_loading();
    void remove_story_loading();
    void apply_payload(const QJsonObject& data);
    QCoro::Task<> refresh_page();
    QCoro::Task<ApiReply> write(QString path, QJsonObject payload);
    // A read of the club's own: a 401 signs the club out like a write does.
    QCoro::Task<ApiReply> read(QString path);
    void signed_out();
    QString server_address() const;
    QString identity() const;

    // Entrance cards, banners and room art (club_entrance.cpp).
    Button* entrance_shortcut(const QString& id, const QString& heading, const QString& caption,
        std::function<void()> action, Node* parent = nullptr, double height = 154, bool disabled = false);
    Panel* embossed_banner(const QString& id, const QString& heading, const QString& caption);
    Texture room_art(const QString& id, int capacity = 2, bool teams = false);
    static QString room_art_svg(const QString& id, int capacity, bool teams, const QString& app_theme);
    static QHash<QString, Texture>& room_art_cache();

    // Home page and the board gallery (club_home.cpp).
    QString preview_theme;
    void render_home();
    void render_champions_shortcut();
    void build_gallery();
    void step_preview(int direction);
    void update_gallery(bool animate);
    void activate_preview();

    // Entry flow and the tables page (club_entry.cpp).
    QString entry_step = QStringLiteral("games");
    QString match_game_kind = QStringLiteral("ludo");
    int match_capacity = 2;
    QString match_mode = QStringLiteral("classic");
    QString match_pace = QStringLiteral("quick");
    int match_pieces = 4;
    QString selected_room_key;
    bool practice_active = false;
    void render_entry_flow();
    void render_tables();
    void select_home_game(const QString& kind);
    void entry_back();
    void resume_game();
    void open_room();
    // The table can host a paid two-against-two Ludo match.
    bool paid_team_table(const QJsonObject& table) const;
    void next_bot_table(const RoomSnapshot& previous);

    // Matchmaking queue and the room hand-off (club_queue.cpp).
    bool queued = false;
    bool queue_unknown = false;
    QJsonObject queue_info;
    QString active_room;
    QString active_phase;
    QCoro::Task<> poll_queue();
    QCoro::Task<> cancel_queue();
    void show_admitted_room();
    void adopt_room(const QJsonObject& snapshot);
    void room_changed(const RoomSnapshot& snapshot, bool replay);
    void render_queue_card();
    // Choosing a table, practice and the queue's requests (club_entry.cpp,
    // club_practice.cpp, club_queue.cpp).
    static QString game_name(const QString& kind);
    bool entry_blocked() const;
    void render_match_choices();
    void render_room_choices();
    QList<RoomChoice> room_choices() const;
    Control* room_entrance_card(const RoomChoice& choice);
    void select_match_format(int capacity, const QString& mode);
    void enter_room_choice(const RoomChoice& choice);
    void choose_table(const QJsonObject& table);
    void start_practice();
    void choose_practice(const QString& kind);
    QCoro::Task<> start_team_practice();
    QCoro::Task<> join_queue(QString table_id, QJsonObject quote = {}, bool allow_bots = false);
    // False for a reply that says nothing certain; the state stays in doubt.
    bool queue_reply(const QJsonObject& data);
    // A reply's room, or the reply itself when it is the room.
    static QJsonObject reply_room(const QJsonObject& body);

    // Shop (club_shop.cpp), and its pictures and previews placed as they come
    // near the view (club_shop_loading.cpp).
    static const QStringList SHOP_KINDS;
    static constexpr int WISHLIST_LIMIT = 30;
    static constexpr double SHOP_NEAR_VIEW = 80;
    struct ShopImageLoad;
    // A picture (preview empty) or a live preview waiting for its holder to come near the view.
    struct DeferredPreview {
        QPointer<Control> holder;
        QString texture_path;
        bool requested = false;
        std::shared_ptr<ShopImageLoad> load;
        std::unique_ptr<Control> preview;
        QPointer<Label> loading_label;
    };
    QString shop_kind = QStringLiteral("bundle");
    // Made on the first purchase; shared only so that the header needs no more than its name.
    std::shared_ptr<class PurchaseKeys> purchase_keys;
    std::vector<DeferredPreview> deferred_previews;
    void set_shop_kind(const QString& kind);
    void render_shop();
    void render_bundles();
    QJsonArray shop_catalogue() const;
    QJsonObject cosmetic_item(const QString& id) const;
    QJsonObject bundle_item(const QString& id) const;
    QCoro::Task<ApiReply> buy(QString id, qint64 expected_price = -1);
    QCoro::Task<> equip(QString item_id);
    void ask_bundle(const QString& id);
    QCoro::Task<ApiReply> buy_bundle(QString id, qint64 expected_price);
    QCoro::Task<ApiReply> equip_bundle(QString id);
    QCoro::Task<ApiReply> toggle_wishlist(QString id, bool wanted);
    // Sends a purchase under its saved key; refused, and nothing sent, when the key cannot be kept.
    QCoro::Task<ApiReply> send_purchase(QString path, QString id_field, QString id, qint64 price, QString key_name);
    // Empty when the purchase must not be sent; error then says why, for the player.
    QString purchase_key(const QString& name, QString* error = nullptr);
    Label* shop_loading_label(Node* parent);
    void defer_shop_preview(Control* preview, Node* parent, double height);
    TextureRect* shop_picture(const QString& path, double height, Node* parent);
    void shop_loading_step();
    void hydrate_shop_previews();
    // Live previews standing in the page body.
    int live_shop_previews() const;

    // Missions (club_missions.cpp).
    QString mission_scope = QStringLiteral("daily");
    void render_missions();
    void change_missions(const QString& scope);
    QCoro::Task<> claim(QString id, QString period);
    ProgressBar* level_bar(Node* parent);

    // Rankings (club_ranking.cpp).
    QString rank_scope = QStringLiteral("weekly");
    QJsonObject ranking;
    QString ranking_cache_owner;
    QJsonObject prize_award_limits;
    QJsonObject ranking_cache;
    void render_ranking();
    void _sync_ranking_cache();
    void store_ranking(const QString& scope, const QJsonObject& board);
    void change_rank(const QString& scope);
    bool monthly_ranking_supported() const;
    void show_more_prize_winners(const QString& key, int total);
    QString prize_limit_key(const QJsonObject& prize, const QString& scope) const;
    static QString _prize_amount(qint64 value);
    static bool _published_prize(const QJsonValue& value);
    QString _prize_period_label(const QJsonObject& prize) const;
    void render_champion_prizes();
    void render_champion_prize(const QJsonObject& prize, const QString& scope, bool previous);

    // Account page (club_account.cpp). The name field keeps its check's
    // state in marks: username_status, username_save, username_serial,
    // username_checked and username_available.
    void render_account();
    QCoro::Task<> delete_account();
    QCoro::Task<> _username_changed(QString value, QPointer<LineEdit> edit);
    QCoro::Task<> _save_username(QPointer<LineEdit> edit);
    bool _username_active(const LineEdit* edit) const;
    void _username_feedback(LineEdit* edit, const QString& message, const QColor& color, bool available = false);

    // Rewards (club_rewards.cpp).
    void render_rewards();
    QCoro::Task<> redeem_reward(QString kind, QString raw_code);

    // Friends (club_friends.cpp) and their conversation, which lives as long
    // as the club does.
    QJsonObject social;
    class FriendChat* friend_chat = nullptr;
    void friend_chat_setup();
    void render_friends();
    // A change to the friendships or invitations; game invitations are
    // quoted and confirmed first.
    QCoro::Task<> social_action(QString action, QJsonObject payload, bool confirmed = false);
    QJsonObject friend_quote(const QString& action, const QJsonObject& payload) const;
    int social_badge_count() const;
    QJsonObject friend_chat_threads() const;
    void friend_chat_sync_context();
    void friend_chat_page_rendered();
    void friend_chat_layout();
    bool friend_chat_open() const;
    void friend_chat_close();

private:
    void bury(Node* node);
    void clear_graveyard();
    void build_shell();
    void build_tabs();
    void style_tabs();
    void write_header();
    void place_shell(double width, double height, double keyboard);
    Button* kit_button(const QString& value, std::function<void()> action, Node* parent, bool primary, bool disabled);
    Node* body_parent(Node* parent) const;
    void on_scroll_changed();

    std::vector<QPointer<Node>> graveyard;
};
