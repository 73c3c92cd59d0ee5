/*
 * Plays keys, typed text, compositions and taps into a LineEdit, and at the end a TextEdit,
 * through a SceneHarness. Input is queued and takes effect in harness.step(), after which the
 * tests read the text, the caret, the recorded signals or the picture. Length limits, deletion and
 * secret dots work on whole visible characters, not on QChars. Clipboard access ends up in the
 * TestDevice, whose text the tests read and set.
 */
#include "test_device.h"
#include "platform/scene/input_event.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/controls/text_edit.h"

#include <gtest/gtest.h>

namespace {

// Both strings hold several code points that count as one character. This one is two four-byte
// UTF-8 sequences, so four QChars, yet its length in the field is 1.
const QString THUMB_DARK = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
const QString FAMILY = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");

struct FieldScene {
    SceneHarness harness;
    LineEdit* field = nullptr;
    QStringList changes;
    QStringList submitted;
    TestDevice device;

    FieldScene()
    {
        auto* root = harness.set_root(new Control);
        root->set_size(540, 960);
        field = root->add_new<LineEdit>();
        field->set_rect(QRectF(20, 20, 400, 60));
        // A blinking caret would make two pictures of the same state differ, and some tests
        // compare whole pictures.
        field->set_caret_blink(false);
        QObject::connect(field, &LineEdit::text_changed, [this](const QString& t) { changes.append(t); });
        QObject::connect(field, &LineEdit::text_submitted, [this](const QString& t) { submitted.append(t); });
        harness.step();
        // The field covers 20 to 420 across and 20 to 80 down, so this tap lands in it and gives
        // it focus.
        harness.tap({200, 50});
    }

    ~FieldScene()
    {
        // Losing focus can commit a composition and emit text_changed, which appends to changes.
        // The harness is declared first and so destroyed last, after the lists, which is why focus
        // is dropped while they still exist.
        harness.tree().set_focused_control(nullptr);
    }

    void type(const QString& text)
    {
        harness.type_text(text);
        harness.step();
    }
};

}

TEST(LineEdit, LengthLimitCountsAnEmojiOnce)
{
    FieldScene scene;
    ASSERT_TRUE(scene.field->has_focus());
    scene.field->set_max_length(4);
    scene.type(QStringLiteral("ab"));
    scene.type(FAMILY);
    // Three of the four places are taken, so one input is accepted in part: the emoji fits and xyz
    // is cut off.
    scene.type(THUMB_DARK + QStringLiteral("xyz"));
    EXPECT_EQ(scene.field->text(), QStringLiteral("ab") + FAMILY + THUMB_DARK);
    EXPECT_EQ(scene.field->length(), 4);
    scene.type(QStringLiteral("q"));
    EXPECT_EQ(scene.field->text(), QStringLiteral("ab") + FAMILY + THUMB_DARK);
    // One change each for ab, the family and the thumb, and none for q.
    EXPECT_EQ(scene.changes.size(), 3) << "a refused key changes nothing";

    scene.harness.key(Qt::Key_Backspace);
    scene.harness.step();
    EXPECT_EQ(scene.field->text(), QStringLiteral("ab") + FAMILY) << "backspace removes the whole emoji";

    scene.field->set_text(QStringLiteral("0123456789"));
    EXPECT_EQ(scene.field->text(), QStringLiteral("0123"));
}

TEST(LineEdit, CompositionShowsUntilCommittedAndCommitRespectsTheLimit)
{
    FieldScene scene;
    scene.field->set_max_length(5);
    scene.type(QStringLiteral("abc"));
    scene.harness.compose(QStringLiteral("ni"));
    scene.harness.step();
    EXPECT_EQ(scene.field->text(), QStringLiteral("abc"));
    EXPECT_EQ(scene.field->composition(), QStringLiteral("ni"));
    const QImage composing = scene.harness.picture();

    scene.harness.compose(QStringLiteral("nih"));
    scene.harness.step();
    EXPECT_NE(scene.harness.picture(), composing) << "the composition is drawn";

    // Ends the composition and commits four characters. With abc in place and a limit of 5, the
    // first two fit.
    scene.harness.compose({}, QString::fromUtf8("你好世界"));
    scene.harness.step();
    EXPECT_EQ(scene.field->text(), QString::fromUtf8("abc你好"));
    EXPECT_TRUE(scene.field->composition().isEmpty());
    EXPECT_EQ(scene.changes.last(), QString::fromUtf8("abc你好"));
}

TEST(LineEdit, LeavingTheFieldKeepsTheWordBeingComposed)
{
    FieldScene scene;
    scene.type(QStringLiteral("ab"));
    scene.harness.compose(QStringLiteral("cd"));
    scene.harness.step();
    scene.field->release_focus();
    // Checked without another step: giving up focus commits the composition at once.
    EXPECT_EQ(scene.field->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(scene.field->composition().isEmpty());
    EXPECT_EQ(scene.changes.last(), QStringLiteral("abcd"));
}

TEST(LineEdit, CompositionReplacingCommittedText)
{
    FieldScene scene;
    scene.type(QStringLiteral("helo"));
    // The last two arguments replace four characters starting four before the caret, which is all
    // of helo, with the committed text.
    scene.harness.tree().queue_input(InputEvent::composition({}, QStringLiteral("hello"), -1, -4, 4));
    scene.harness.step();
    EXPECT_EQ(scene.field->text(), QStringLiteral("hello"));
}

TEST(LineEdit, EnterSubmitsEditingKeysAndReadOnly)
{
    FieldScene scene;
    scene.type(QString::fromUtf8("سلام"));
    scene.harness.key(Qt::Key_Home);
    // Delete works in text order: Home goes before the first letter, which is drawn at the right,
    // and that letter is removed.
    scene.harness.key(Qt::Key_Delete);
    scene.harness.key(Qt::Key_Return);
    scene.harness.step();
    EXPECT_EQ(scene.field->text(), QString::fromUtf8("لام"));
    EXPECT_EQ(scene.submitted, QStringList{QString::fromUtf8("لام")});

    scene.field->set_editable(false);
    scene.type(QStringLiteral("x"));
    scene.harness.key(Qt::Key_Backspace);
    scene.harness.step();
    EXPECT_EQ(scene.field->text(), QString::fromUtf8("لام"));
}

TEST(LineEdit, ClipboardGoesThroughTheDeviceButNeverTakesASecret)
{
    FieldScene scene;
    scene.type(QStringLiteral("code42"));
    scene.harness.key(Qt::Key_A, Qt::ControlModifier);
    scene.harness.key(Qt::Key_C, Qt::ControlModifier);
    scene.harness.step();
    EXPECT_EQ(scene.device.text, QStringLiteral("code42"));

    scene.field->clear();
    scene.device.text = QStringLiteral("pasted\nline");
    scene.harness.key(Qt::Key_V, Qt::ControlModifier);
    scene.harness.step();
    // A single-line field turns a pasted line break into a space.
    EXPECT_EQ(scene.field->text(), QStringLiteral("pasted line"));

    scene.field->set_secret(true);
    scene.field->set_text(QStringLiteral("hunter2"));
    // Emptied first, so anything that copy or cut let out would show. Cut must not delete the text
    // either, or the secret would be lost without a copy.
    scene.device.text.clear();
    scene.harness.key(Qt::Key_A, Qt::ControlModifier);
    scene.harness.key(Qt::Key_C, Qt::ControlModifier);
    scene.harness.key(Qt::Key_X, Qt::ControlModifier);
    scene.harness.step();
    EXPECT_TRUE(scene.device.text.isEmpty());
    EXPECT_EQ(scene.field->text(), QStringLiteral("hunter2"));
    EXPECT_TRUE(scene.field->input_method_hints() & Qt::ImhHiddenText);
}

TEST(LineEdit, SecretShowsOneDotPerCharacter)
{
    FieldScene scene;
    scene.field->set_secret(true);
    // Three visible characters, though many more QChars. The picture must match that of xyz, so
    // neither the width of the glyphs nor the number of code units shows through.
    scene.field->set_text(QStringLiteral("ab") + FAMILY);
    scene.harness.step();
    const QImage three = scene.harness.picture();
    scene.field->set_text(QStringLiteral("xy") + QStringLiteral("z"));
    scene.harness.step();
    EXPECT_EQ(scene.harness.picture(), three) << "what is shown does not depend on the secret";
}

TEST(LineEdit, LatinFieldStaysLeftToRightAndAutomaticFollowsTheText)
{
    FieldScene scene;
    scene.field->set_text(QString::fromUtf8("سلام"));
    scene.harness.step();
    const double persian_caret = scene.field->input_cursor_rect().center().x();
    // The caret rectangle is in the field's own coordinates, 0 to 400 wide, so more than 300 is
    // the right-hand quarter.
    EXPECT_GT(persian_caret, 300) << "automatic direction starts a Persian text on the right";

    scene.field->set_text_direction(TextSpec::Direction::LeftToRight);
    scene.field->set_text(QStringLiteral("user@example.com"));
    scene.harness.step();
    EXPECT_LT(scene.field->input_cursor_rect().left(), 300);
    scene.harness.key(Qt::Key_Left);
    scene.harness.step();
    // The text has 16 characters and the caret stood at its end, so one step back gives 15.
    EXPECT_EQ(scene.field->caret_position(), 15) << "left moves back in a left-to-right field";
}

TEST(LineEdit, ALongTextScrollsToKeepTheCaretInside)
{
    FieldScene scene;
    scene.field->set_text_direction(TextSpec::Direction::LeftToRight);
    // Eighty wide letters do not fit in 400 units, so the view must scroll to the end while typing
    // and back again after Home.
    scene.type(QString(80, QChar('w')));
    const QRectF field = scene.field->local_rect();
    EXPECT_TRUE(field.contains(scene.field->input_cursor_rect().center()));
    scene.harness.key(Qt::Key_Home);
    scene.harness.step();
    EXPECT_TRUE(field.contains(scene.field->input_cursor_rect().center()));
    EXPECT_LT(scene.field->input_cursor_rect().left(), 40);
}

TEST(TextEdit, EnterStartsALineAndLongLinesWrap)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    auto* editor = root->add_new<TextEdit>();
    editor->set_rect(QRectF(20, 20, 300, 150));
    int changes = 0;
    QObject::connect(editor, &LineEdit::text_changed, [&] { ++changes; });
    harness.step();
    harness.tap({100, 60});
    harness.type_text(QString::fromUtf8("سطر اول"));
    harness.key(Qt::Key_Return);
    harness.type_text(QString::fromUtf8("سطر دوم"));
    harness.step();
    EXPECT_EQ(editor->text(), QString::fromUtf8("سطر اول\nسطر دوم"));
    EXPECT_EQ(editor->line_count(), 2);
    // Two typed texts and one Return make three changes, although a single step handles them
    // together.
    EXPECT_EQ(changes, 3);
    harness.key(Qt::Key_Up);
    harness.step();
    // The first line has seven characters, so positions 0 to 7 lie on it.
    EXPECT_LE(editor->caret_position(), 7) << "up moves to the first line";

    editor->set_text(QString::fromUtf8("کلمه ").repeated(40));
    harness.step();
    EXPECT_GT(editor->line_count(), 5);
    // The lambda above refers to the local changes, which is destroyed before the harness, so
    // focus is dropped while it still exists.
    harness.tree().set_focused_control(nullptr);
}
