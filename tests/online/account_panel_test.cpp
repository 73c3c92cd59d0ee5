/*
 * Checks the account panel, and the input rules beneath it, by running the app against a contract
 * server held by the test. PanelRun signs in a guest with the sign-in capabilities switched on; a
 * test then fills the fields, refreshes the controls and runs the request and verify steps to
 * their end. Results are read from the panel, from the server's request log and from the account
 * that the session cookie belongs to. A manual clock moves the waits and expiries, so minutes pass
 * in a few steps.
 */
#include "app_fixture.h"

#include "club/club.h"

#include "online/account_input.h"
#include "online/account_layer.h"
#include "online/private_field.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/check_box.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/manual_clock.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <functional>

namespace {

// The normalized form, in ASCII digits, which the server must receive whichever digits were typed.
const QString PHONE = QStringLiteral("09121234567");
const QString PASSWORD = QStringLiteral("a-long-secret-Pass-42");

// Replaces the content the way a player's edit does, so the panel reacts to it. Type the
// identifier before the secrets: changing it empties the password and the code and drops the
// challenge.
void type(PrivateField* field, const QString& text)
{
    field->select_all();
    field->insert_text_at_caret(text);
}

// Drops the cookie's first ten characters and asks the server whose session the rest is. That
// tells which account the client really acts for, whatever its own profile says.
QByteArray session_account(AppFixture& f) { return f.server.service().account_of(f.net().cookie().mid(10).toLatin1()); }

// The app's log while a test runs, to show that no secret reaches it.
QStringList* captured_log = nullptr;
// Qt takes a plain function as message handler, with no room for an object, so the capture has to
// go through these two globals.
QtMessageHandler previous_handler = nullptr;
void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (captured_log)
        captured_log->append(message);
    // Passed on, so that a captured test still prints its log as usual.
    if (previous_handler)
        previous_handler(type, context, message);
}

// Collects messages for as long as it lives. Declare it before PanelRun: it is then in place for
// the sign-in and is destroyed after the app, so shutdown messages are caught too. Use one at a
// time, as the target is a global.
class LogCapture {
public:
    LogCapture()
    {
        // Set before the handler goes in, so that the first message already has a place to go.
        captured_log = &lines;
        previous_handler = qInstallMessageHandler(capture);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_handler);
        captured_log = nullptr;
    }
    QStringList lines;
};

// Looks for the text's UTF-8 bytes in the files below the folder, hidden ones and subfolders
// included, since the app's stored state may lie at any depth.
bool folder_holds(const QString& folder, const QString& text)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}

// Signs in as a guest with every sign-in switched on and the panel's client
// ready; a second account, seated or not, can be made beside it.
struct PanelRun {
    explicit PanelRun(QSize size = QSize(540, 960))
        : f(size, false)
    {
        // Has to come before the sign-in, because that is when the client learns what the server
        // offers.
        f.server.service().accounts().set_all_capabilities(true);
        EXPECT_TRUE(f.sign_in().ok);
        online = f.main->online;
    }

    // Signs in a second client under another identity and returns its account id on the server.
    // The run's own client keeps its session, so a test can tell the two accounts apart. With
    // seated set, the account also creates a game and takes a seat in it.
    QByteArray other_account(bool seated = false)
    {
        Network& other = *f.main->add_new<Network>();
        EXPECT_TRUE(f.finish(other.login(f.server.origin(), QStringLiteral("other"))).ok);
        if (seated) {
            EXPECT_TRUE(f.finish(other.enter(QStringLiteral("create"), QStringLiteral("سارا"))).ok);
        }
        return f.server.service().account_of(other.cookie().mid(10).toLatin1());
    }

    // Leaves the panel with a challenge if the server agrees. The controls are refreshed by hand
    // because no frame runs between typing and the check. A failed ASSERT only leaves this helper;
    // the test that called it goes on.
    void request(const QString& number = PHONE)
    {
        type(online->phone_number, number);
        online->phone_consent->set_pressed(true);
        online->refresh_phone_controls();
        ASSERT_FALSE(online->phone_request->is_disabled());
        f.finish_void(online->request_phone_code());
    }

    // Calls the method itself and not the button, so it also runs while the button is disabled.
    // That lets a test show that the method does its own checks.
    void submit() { f.finish_void(online->verify_phone_code()); }

    // Holds the server, the app and its device; the pointer below is borrowed from it.
    AppFixture f;
    Online* online = nullptr;
};

}

TEST(AccountInputRules, NumbersCodesNamesAndPasswords)
{
    // Persian, Arabic-Indic and ASCII digits mixed in one number, with spaces around it.
    EXPECT_EQ(AccountInput::normalized_digits(QStringLiteral("  ۰۹۱۲١٢٣4567 ")), PHONE);
    // Ten digits are enough and nine are not, although a full number here has eleven: this check
    // only decides whether a request may be tried.
    EXPECT_TRUE(AccountInput::phone_requestable(AccountInput::normalized_digits(QStringLiteral(" ۰۹۱۲۳۴۵۶۷۸ "))));
    EXPECT_FALSE(AccountInput::phone_requestable(AccountInput::normalized_digits(QStringLiteral(" ۰۹۱۲۳۴۵۶۷ "))));
    EXPECT_TRUE(AccountInput::code_valid(AccountInput::normalized_digits(QStringLiteral("۱۲۳٤٥6"))));
    // Exactly six digits. A space in the middle is refused and not removed.
    for (const QString code : { "12345", "1234567", "12 456", "12a456", "" })
        EXPECT_FALSE(AccountInput::code_valid(code)) << code.toStdString();

    // The rows fix the range at 4 to 24 characters, starting with a letter, then letters, digits
    // or underscores. Nothing is trimmed here, so a leading space fails as well.
    struct Name {
        QString value;
        bool valid;
    };
    for (const Name& c : QList<Name> { { "sara", true }, { "s_2024_player", true }, { QString(24, 'a'), true },
             { "sar", false }, { QString(25, 'a'), false }, { "1sara", false }, { "_sara", false }, { "sara-1", false },
             { QStringLiteral("سارا۱۲"), false }, { " sara", false } })
        EXPECT_EQ(AccountInput::username_valid(c.value), c.valid) << c.value.toStdString();

    // A new password needs 15 to 128 characters; an existing one needs only 1 to 128, so that an
    // account with a short password can still sign in.
    struct Password {
        QString value;
        bool as_new;
        bool valid;
    };
    // Two QChars but one character to the player: 128 of them are 256 QChars and must still pass,
    // while 129 fail.
    const QString emoji = QStringLiteral("😀");
    for (const Password& c : QList<Password> { { QString(14, 'p'), true, false }, { QString(15, 'p'), true, true },
             { QString(128, 'p'), true, true }, { QString(129, 'p'), true, false }, { "p", false, true }, { "", false, false },
             { QString(129, 'p'), false, false }, { emoji.repeated(128), true, true }, { emoji.repeated(129), false, false } })
        EXPECT_EQ(AccountInput::password_valid(c.value, c.as_new), c.valid) << c.value.size() << (c.as_new ? " new" : " existing");

    // The deadline is carried over to the monotonic clock as arrival plus the time left by the
    // server's own clock: 5000 + (70000 - 10000) = 65000. Without a server time the device's wall
    // clock is used: 5000 + (1060000 - 1000000) = 65000.
    struct Deadline {
        // Zero, a missing value, a string or a number far out of range gives 0.
        QJsonValue at;
        // A string doesn't count as a time, so the wall clock is used, and the last row lands in
        // the past: 5000 + 70000 - 1000000 = -925000.
        QJsonValue server_now;
        qint64 expected;
    };
    // Arrival at monotonic 5000, the device's wall clock at 1000000.
    for (const Deadline& c : QList<Deadline> { { 70000, 10000, 65000 }, { 1060000, QJsonValue(), 65000 },
             { 0, 10000, 0 }, { QJsonValue(), 10000, 0 }, { "70000", 10000, 0 }, { 1.0e300, 10000, 0 },
             { 70000, "10000", 5000 + 70000 - 1000000 } })
        EXPECT_EQ(AccountInput::monotonic_deadline(c.at, c.server_now, 5000, 1000000), c.expected);
}

TEST(AccountPanel, GuestVerifiesThePhoneTypedInPersianDigits)
{
    PanelRun p;
    p.f.server.service().talk().set_verified(session_account(p.f), false);
    // Signing in again fetches the profile anew; the change above was made on the server only.
    ASSERT_TRUE(p.f.sign_in().ok);
    EXPECT_FALSE(p.f.net().account().profile().value("phoneVerification").toObject().value("verified").toBool());
    p.online->show_phone_verification();
    ASSERT_TRUE(p.online->phone_visible());
    EXPECT_FALSE(p.f.main->board_input_open());
    EXPECT_EQ(p.online->phone_title->text(), QStringLiteral("تأیید شمارهٔ همراه"));
    EXPECT_FALSE(p.online->phone_alternative->is_visible());
    // Ten digits already pass the length check, so only the missing consent can hold the button.
    type(p.online->phone_number, QStringLiteral(" ۰۹۱۲۱۲۳۴۵۶ "));
    p.online->refresh_phone_controls();
    EXPECT_TRUE(p.online->phone_request->is_disabled()) << "no consent yet";
    p.online->phone_consent->set_pressed(true);
    type(p.online->phone_number, QStringLiteral(" ۰۹۱۲۱۲۳۴۵۶۷ "));
    // Hands the field's own text back, so that the Persian digits and spaces go through
    // normalization. The default argument would put ASCII digits in and prove nothing.
    p.request(p.online->phone_number->text());
    const ServerRequest sent = p.f.server.requests().last();
    EXPECT_EQ(sent.path(), "/api/phone/request");
    EXPECT_EQ(sent.json().value("phone").toString(), PHONE);
    EXPECT_EQ(sent.json().value("consent"), QJsonValue(true));
    EXPECT_FALSE(p.online->phone_challenge.isEmpty());
    // The status shows the number masked, with its first four and last three digits.
    EXPECT_TRUE(p.online->phone_status->text().contains(QStringLiteral("0912•••567")));
    EXPECT_TRUE(p.online->phone_code->has_focus());
    EXPECT_TRUE(p.online->phone_request->is_disabled()) << "the resend wait runs";
    EXPECT_EQ(p.online->phone_request->text(), QStringLiteral("ارسال دوباره · ۶۰ ثانیه"));

    type(p.online->phone_code, QStringLiteral("۱۲۳۴۵۶"));
    p.online->refresh_phone_controls();
    ASSERT_FALSE(p.online->phone_verify->is_disabled());
    p.submit();
    EXPECT_EQ(p.f.server.requests().last().json().value("code").toString(), "123456");
    EXPECT_FALSE(p.online->phone_visible());
    // The client's own profile must know of the verification without another sign-in.
    const QJsonObject verification = p.f.net().account().profile().value("phoneVerification").toObject();
    EXPECT_TRUE(verification.value("verified").toBool());
    EXPECT_TRUE(p.f.main->club->account_ready);
    EXPECT_EQ(p.f.main->club->page, "account");
}

TEST(AccountPanel, PasswordSignInMovesToTheOtherAccountAndLeavesNoSecretBehind)
{
    LogCapture log;
    PanelRun p;
    const QByteArray other = p.other_account(true);
    p.f.server.service().accounts().add_login(other, "sara_player", PASSWORD, "09350000000");
    // Noted before the switch, to show that the session really moved to another account.
    const QByteArray guest = session_account(p.f);

    p.online->show_account_auth();
    EXPECT_EQ(p.online->phone_mode, "login_password");
    EXPECT_FALSE(p.online->phone_groups.value("code")->is_visible());
    EXPECT_TRUE(p.online->phone_help->is_visible());
    EXPECT_TRUE(p.online->phone_password_method->is_disabled()) << "the current method";
    // A wrong password comes first, so both a refusal and a success have run by the time the log
    // and the folder are searched.
    type(p.online->phone_number, QStringLiteral("sara_player"));
    type(p.online->phone_password, QStringLiteral("wrong"));
    p.online->refresh_phone_controls();
    p.submit();
    EXPECT_TRUE(p.online->phone_visible());
    EXPECT_EQ(p.online->phone_status->text(), QStringLiteral("نام کاربری یا رمز درست نیست."));
    EXPECT_TRUE(p.online->phone_password->text().isEmpty()) << "emptied after every reply";
    EXPECT_EQ(p.online->phone_number->text(), "sara_player") << "what is not secret stays";

    // Has to be typed again, since the refusal emptied the field.
    type(p.online->phone_password, PASSWORD);
    p.online->refresh_phone_controls();
    ASSERT_FALSE(p.online->phone_verify->is_disabled());
    p.submit();
    EXPECT_FALSE(p.online->phone_visible());
    EXPECT_EQ(session_account(p.f), other);
    EXPECT_NE(other, guest);
    EXPECT_EQ(p.f.net().account().profile().value("id").toString(), QString::fromLatin1(other)) << "the reply was merged";

    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(PASSWORD)) << line.toStdString();
    EXPECT_FALSE(folder_holds(p.f.folder.path(), PASSWORD));
}

TEST(AccountPanel, SmsSignInTakesTheRightCodeAfterAWrongOne)
{
    LogCapture log;
    PanelRun p;
    const QByteArray other = p.other_account();
    p.f.server.service().accounts().set_phone_owner(PHONE, other);
    // Replaces the code the server accepts, so the code typed first below is wrong.
    p.f.server.service().accounts().set_code("482913");
    p.online->show_account_auth("login_otp");
    EXPECT_TRUE(p.online->phone_sms_method->is_disabled()) << "the current method";
    EXPECT_FALSE(p.online->phone_password_method->is_disabled());
    p.request();
    // Six digits, so the form lets it through and it is the server that refuses it.
    type(p.online->phone_code, "000000");
    p.submit();
    EXPECT_EQ(p.online->phone_status->text(), QStringLiteral("کد واردشده درست نیست."));
    EXPECT_FALSE(p.online->phone_challenge.isEmpty()) << "a wrong code keeps the challenge";
    // The challenge survived, so the right code can follow without asking for another message.
    type(p.online->phone_code, "482913");
    p.submit();
    EXPECT_FALSE(p.online->phone_visible());
    EXPECT_EQ(session_account(p.f), other);
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains("482913")) << line.toStdString();
    EXPECT_FALSE(folder_holds(p.f.folder.path(), "482913"));
}

TEST(AccountPanel, RegistrationRefusesAShortPasswordBeforeAnyRequest)
{
    PanelRun p;
    p.online->show_account_auth("register");
    EXPECT_TRUE(p.online->phone_groups.value("username")->is_visible());
    EXPECT_TRUE(p.online->phone_groups.value("repeat")->is_visible());
    EXPECT_EQ(p.online->phone_alternative->text(), QStringLiteral("ورود به حساب"));
    // Brings the challenge first; without one the verify button would stay off in every row, and
    // the table would show nothing about the fields.
    p.request();
    type(p.online->phone_code, "123456");
    type(p.online->phone_username, "sara_player");
    struct Case {
        const char* name;
        QString username;
        QString password;
        QString repeat;
        bool ready;
    };
    const QString ok = QString(15, 'k');
    // Each refused row breaks one rule and keeps the rest valid, and the last row shows that the
    // button can come on at all.
    for (const Case& c : QList<Case> { { "14 characters", "sara_player", QString(14, 'k'), QString(14, 'k'), false },
             { "repetition differs", "sara_player", ok, ok + "x", false },
             { "name with a digit first", "1sara", ok, ok, false }, { "name of 3", "sar", ok, ok, false },
             { "all good", "sara_player", ok, ok, true } }) {
        type(p.online->phone_username, c.username);
        type(p.online->phone_password, c.password);
        type(p.online->phone_repeat, c.repeat);
        p.online->refresh_phone_controls();
        EXPECT_EQ(!p.online->phone_verify->is_disabled(), c.ready) << c.name;
    }
    // The button is off for 14 characters, so submit() goes around it; the count of 0 shows that
    // the method refuses by itself.
    type(p.online->phone_password, QString(14, 'k'));
    type(p.online->phone_repeat, QString(14, 'k'));
    p.submit();
    EXPECT_EQ(p.f.server.requests_to("/api/auth/register/verify"), 0);
    type(p.online->phone_password, ok);
    type(p.online->phone_repeat, ok);
    // What the Enter key sends from the last field. The test holds no task for this submission, so
    // it waits for the panel to close instead.
    emit p.online->phone_repeat->text_submitted(ok);
    EXPECT_TRUE(p.f.settle([&] { return !p.online->phone_visible(); }));
    EXPECT_EQ(p.f.server.requests_to("/api/auth/register/verify"), 1);
    const QJsonObject sent = p.f.server.requests().last().json();
    EXPECT_EQ(sent.value("username").toString(), "sara_player");
    EXPECT_EQ(sent.value("passwordRepeat").toString(), ok);
    EXPECT_EQ(p.f.net().account().profile().value("loginName").toString(), "sara_player");
}

TEST(AccountPanel, ResetSetsANewPasswordAndSignsIn)
{
    PanelRun p;
    const QByteArray other = p.other_account();
    p.f.server.service().accounts().add_login(other, "sara_player", PASSWORD, PHONE);
    p.online->show_account_auth("login_password");
    // In password mode this button leads to the reset of a forgotten password.
    p.online->phone_help->emit pressed();
    EXPECT_EQ(p.online->phone_mode, "reset");
    EXPECT_EQ(p.online->phone_captions.value("password")->text(), QStringLiteral("رمز عبور جدید · ۱۵ تا ۱۲۸ نویسه"));
    p.request();
    EXPECT_EQ(p.f.server.requests().last().path(), "/api/auth/password/request");
    type(p.online->phone_code, "123456");
    const QString fresh = QStringLiteral("another-long-secret-7");
    type(p.online->phone_password, fresh);
    // No repetition was typed: a reset asks for the new password once, unlike registration.
    p.submit();
    EXPECT_FALSE(p.online->phone_visible());
    EXPECT_EQ(session_account(p.f), other);
    EXPECT_EQ(p.f.server.requests().last().json().value("password").toString(), fresh);
}

TEST(AccountPanel, TooManyRequestsHoldTheButtonForTheServersTime)
{
    PanelRun p;
    p.online->show_phone_verification();
    const qint64 server_now = 1700000000000;
    // The reply names two waits: 30 seconds, and a resend time 45 seconds after the server's now.
    // The button counts down from 45. Both times are the server's, so the device's own date plays
    // no part.
    p.f.server.faults().add("/api/phone/request", Fault::with_status(429, QJsonObject {
        { "error", QStringLiteral("کمی صبر کن.") }, { "retryAfterSeconds", 30 }, { "resendAt", server_now + 45000 },
        { "serverNow", server_now } }));
    p.request();
    EXPECT_EQ(p.online->phone_status->text(), QStringLiteral("کمی صبر کن."));
    EXPECT_TRUE(p.online->phone_challenge.isEmpty());
    EXPECT_TRUE(p.online->phone_request->is_disabled());
    EXPECT_EQ(p.online->phone_request->text(), QStringLiteral("ارسال دوباره · ۴۵ ثانیه"));
    p.f.harness->set_delta(0.25);
    // 0.5 of the 45 seconds are left and the label rounds up to 1, so it never shows 0 while the
    // button is still held.
    p.f.harness->step_seconds(44.5);
    EXPECT_EQ(p.online->phone_request->text(), QStringLiteral("ارسال دوباره · ۱ ثانیه"));
    p.f.harness->step_seconds(1);
    EXPECT_FALSE(p.online->phone_request->is_disabled());
    EXPECT_EQ(p.online->phone_request->text(), QStringLiteral("دریافت کد پیامکی"));

    p.f.server.faults().add("/api/phone/request", Fault::with_status(429, QJsonObject { { "retryAfterSeconds", -5 } }));
    // Number and consent are still in the form from the first request, so the method can be called
    // straight away.
    p.f.finish_void(p.online->request_phone_code());
    EXPECT_FALSE(p.online->phone_request->is_disabled()) << "a negative wait holds nothing";
}

TEST(AccountPanel, RegistrationRequiredAndAccountExistsOfferTheOtherFlow)
{
    struct Case {
        const char* name;
        QString mode;
        bool phone_taken;
        QString alternative;
        QString target;
    };
    // In each row the code is right but the account doesn't suit the flow: there is none yet for
    // the phone, or another one has it already.
    for (const Case& c : QList<Case> { { "code sign-in without an account", "login_otp", false, "حساب جدید", "register" },
             { "registration of a phone with a login", "register", true, "ورود به حساب", "login_password" },
             { "verifying another account's phone", "verify", true, "ورود به حساب", "login_password" } }) {
        PanelRun p;
        if (c.phone_taken)
            p.f.server.service().accounts().add_login(p.other_account(), "sara_player", PASSWORD, PHONE);
        if (c.mode == "verify")
            p.online->show_phone_verification();
        else
            p.online->show_account_auth(c.mode);
        p.request();
        type(p.online->phone_code, "123456");
        // Registration checks its own fields first; left empty, they would stop the request before
        // the server could refuse it.
        if (c.mode == "register") {
            type(p.online->phone_username, "new_player");
            type(p.online->phone_password, QString(16, 'k'));
            type(p.online->phone_repeat, QString(16, 'k'));
        }
        p.submit();
        EXPECT_TRUE(p.online->phone_visible()) << c.name;
        // The refusal ends the challenge, so verifying goes off and the other flow is the way on.
        // In verify mode that button is hidden until now.
        EXPECT_TRUE(p.online->phone_challenge.isEmpty()) << c.name;
        EXPECT_TRUE(p.online->phone_verify->is_disabled()) << c.name;
        EXPECT_TRUE(p.online->phone_alternative->is_visible()) << c.name;
        EXPECT_EQ(p.online->phone_alternative->text(), c.alternative) << c.name;
        p.online->phone_alternative->emit pressed();
        EXPECT_EQ(p.online->phone_mode, c.target) << c.name;
    }
}

TEST(AccountPanel, AChallengeExpiresOnTheServersClockWhateverTheDevicesSays)
{
    for (const bool server_clock : { true, false }) {
        PanelRun p;
        auto& clock = p.f.harness->clock();
        // The server's clock runs ten minutes ahead of the device's, unless
        // the reply carries none; then both agree.
        const qint64 offset = server_clock ? 10 * 60 * 1000 : 0;
        // The server's time is read from the same manual clock, so one step moves both sides and
        // their distance stays constant.
        p.f.server.service().set_clock([&clock, offset] { return clock.wall_msec() + offset; });
        p.f.server.service().accounts().set_sends_server_now(server_clock);
        p.online->show_phone_verification();
        p.request();
        type(p.online->phone_code, "123456");
        p.online->refresh_phone_controls();
        EXPECT_FALSE(p.online->phone_verify->is_disabled()) << server_clock;
        p.f.harness->set_delta(0.5);
        // The code holds at 119 seconds and is gone at 120.5. Measured against the device's wall
        // clock, the ten minutes of offset would keep it alive for about 720 seconds. The resend
        // wait of 60 seconds is long over by then.
        p.f.harness->step_seconds(119);
        EXPECT_FALSE(p.online->phone_verify->is_disabled()) << server_clock;
        p.f.harness->step_seconds(1.5);
        EXPECT_TRUE(p.online->phone_verify->is_disabled()) << "expired, " << server_clock;
        EXPECT_FALSE(p.online->phone_request->is_disabled()) << "a new code may be asked for";
    }
}

TEST(AccountPanel, EditsDropTheChallengeAndSecretsAndNothingIsCopied)
{
    PanelRun p;
    p.online->show_phone_verification();
    p.request();
    type(p.online->phone_code, "123456");
    // A challenge belongs to the number it was asked for, so a single digit more ends it and takes
    // the typed code along.
    type(p.online->phone_number, PHONE + "8");
    EXPECT_TRUE(p.online->phone_challenge.isEmpty());
    EXPECT_TRUE(p.online->phone_code->text().isEmpty());

    p.online->show_account_auth();
    type(p.online->phone_number, "sara");
    type(p.online->phone_password, PASSWORD);
    p.online->phone_password->grab_focus();
    p.online->phone_password->select_all();
    // Starts with a known text, so that a copied secret and an emptied clipboard would both show.
    p.f.device.clipboard_text = "kept";
    p.f.harness->key(Qt::Key_C, Qt::ControlModifier);
    p.f.harness->key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(p.f.device.clipboard_text, "kept");
    type(p.online->phone_code, "654321");
    p.online->phone_code->select_all();
    p.online->phone_code->grab_focus();
    p.f.harness->key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(p.f.device.clipboard_text, "kept");
    // The on-screen keyboard asks for the text around the caret; an empty answer keeps the code
    // away from its suggestions.
    EXPECT_TRUE(p.online->phone_code->input_method_query(Qt::ImSurroundingText).toString().isEmpty());
    EXPECT_TRUE(p.online->phone_code->input_method_hints() & Qt::ImhSensitiveData);

    type(p.online->phone_password, PASSWORD);
    type(p.online->phone_number, "sara2");
    EXPECT_TRUE(p.online->phone_password->text().isEmpty()) << "editing the identifier drops the password";
    type(p.online->phone_password, PASSWORD);
    // Closing raises the serial, and a reply that belongs to an older one is dropped; the next
    // test relies on this.
    const int serial = p.online->phone_flow_serial;
    p.f.main->request_back();
    EXPECT_FALSE(p.online->phone_visible());
    EXPECT_GT(p.online->phone_flow_serial, serial);
    EXPECT_TRUE(p.online->phone_password->text().isEmpty());
    EXPECT_TRUE(p.online->phone_number->text().isEmpty());
    // Returns false when there was nothing to close.
    EXPECT_FALSE(p.online->close_phone_verification());
}

TEST(AccountPanel, OneRequestAtATimeAndALateCodeIsDropped)
{
    PanelRun p;
    p.online->show_account_auth("login_otp");
    p.f.server.faults().add("/api/auth/login/request", Fault::delayed(300));
    type(p.online->phone_number, PHONE);
    p.online->phone_consent->set_pressed(true);
    // The coroutine runs up to its first wait inside this call, so the busy state can be checked
    // on the next line while the reply is still 300 ms away.
    QCoro::Task<> task = p.online->request_phone_code();
    EXPECT_TRUE(p.online->phone_busy);
    EXPECT_FALSE(p.online->phone_number->is_editable());
    EXPECT_TRUE(p.online->phone_request->is_disabled());
    EXPECT_TRUE(p.online->phone_password_method->is_disabled());
    EXPECT_TRUE(p.online->phone_alternative->is_disabled());
    p.online->show_account_auth("login_password");
    EXPECT_EQ(p.online->phone_mode, "login_otp") << "no mode change while a request is out";
    // Closing is allowed while busy, unlike a change of mode.
    EXPECT_TRUE(p.online->close_phone_verification());
    // The request isn't cancelled by closing; the task runs to its end and must still clear the
    // busy flag.
    EXPECT_TRUE(p.f.settle([&] { return task.isReady(); }));
    EXPECT_FALSE(p.online->phone_busy);
    EXPECT_TRUE(p.online->phone_challenge.isEmpty()) << "the reply came under another serial";
}

TEST(AccountPanel, SwitchingIsRefusedWhileSeatedButVerifyingOpens)
{
    PanelRun p;
    // Creating a game seats the guest, and changing accounts now would leave that seat behind.
    ASSERT_TRUE(p.f.finish(p.f.net().enter(QStringLiteral("create"), QStringLiteral("میزبان"))).ok);
    EXPECT_TRUE(p.online->auth_switch_blocked());
    p.online->show_account_auth("login_password");
    EXPECT_FALSE(p.online->phone_visible());
    ASSERT_TRUE(p.f.main->club->notice);
    EXPECT_EQ(p.f.main->club->notice->text(), QStringLiteral("برای ورود به حساب، ابتدا از بازی یا صف فعلی خارج شو."));
    p.online->show_account_auth("somewhere");
    EXPECT_FALSE(p.online->phone_visible());
    // Verification keeps the same account, so a seat is no obstacle.
    p.online->show_phone_verification();
    EXPECT_TRUE(p.online->phone_visible());
}

TEST(AccountPanel, MissingCapabilityOrProviderLeavesTheButtonsOff)
{
    PanelRun p;
    p.f.server.service().accounts().set_capability("explicitPhoneLogin", false);
    p.f.server.service().accounts().set_provider_available(false);
    // The client still holds the capabilities from the first sign-in; only a new one brings the
    // changed set.
    ASSERT_TRUE(p.f.sign_in().ok);
    p.online->show_account_auth("login_otp");
    EXPECT_TRUE(p.online->phone_status->text().endsWith(QStringLiteral(" سرویس پیامک فعلاً در دسترس نیست.")));
    // Number and consent are in order, so only the missing service can keep the button off.
    type(p.online->phone_number, PHONE);
    p.online->phone_consent->set_pressed(true);
    p.online->refresh_phone_controls();
    EXPECT_TRUE(p.online->phone_request->is_disabled());
    // Signing in with a password needs no text message and so must keep working.
    p.online->show_account_auth("login_password");
    type(p.online->phone_number, "sara");
    type(p.online->phone_password, "x");
    p.online->refresh_phone_controls();
    EXPECT_FALSE(p.online->phone_verify->is_disabled()) << "a one-character password may sign in";
}

TEST(AccountPanel, PicturesOfEveryModeAboveTheKeyboard)
{
    for (const QSize size : { QSize(540, 960), QSize(360, 640), QSize(1080, 1920) }) {
        PanelRun p(size);
        for (const QString mode : { "verify", "login_password", "login_otp", "register", "reset" }) {
            if (mode == "verify")
                p.online->show_phone_verification();
            else
                p.online->show_account_auth(mode);
            type(p.online->phone_number, mode == "login_password" ? QStringLiteral("sara_player") : PHONE);
            p.online->phone_consent->set_pressed(true);
            p.online->phone_number->grab_focus();
            // The device reports the keyboard in window pixels while the panel is laid out in
            // scene units; taking 38 percent of each height makes the two comparable.
            p.f.device.keyboard = size.height() * 0.38;
            p.f.harness->step(3);
            const double keyboard_top = p.f.main->visible_size().height() * (1 - 0.38);
            const QRectF panel = p.online->phone_panel->rect();
            EXPECT_LE(panel.bottom(), keyboard_top - 15) << mode.toStdString();
            EXPECT_GE(panel.top(), 8);
            // The panel takes the room above the keyboard less 32 units, held between 220 and 740.
            // For a visible height of 960, that is 960 * 0.62 - 32 = 563.2.
            EXPECT_EQ(panel.height(), std::clamp(keyboard_top - 32, 220.0, 740.0)) << mode.toStdString();
            EXPECT_TRUE(p.f.harness->save_picture(
                p.f.output(QStringLiteral("account_%1_%2x%3.png").arg(mode).arg(size.width()).arg(size.height()))));
            // Put away before the next mode, so that each one starts without a keyboard.
            p.f.device.keyboard = 0;
            p.f.harness->step();
            if (mode == "register" && size == QSize(540, 960)) {
                EXPECT_TRUE(p.f.harness->save_picture(p.f.output("account_register_no_keyboard_540x960.png")));
            }
            // The next mode then opens on an emptied form, as closing clears the fields.
            p.online->close_phone_verification();
        }
    }
}
