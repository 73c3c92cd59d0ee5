/*
 * Checks text editing without any control or drawing. Limits count characters as a reader sees
 * them, while caret positions are indexes into the string, so much of the work is keeping the two
 * in agreement. Inserted text is cleaned and cut to the limit before it is stored, and a word
 * being composed is held apart from the text until it is inserted.
 */
#include "platform/scene/controls/edit_buffer.h"

#include <gtest/gtest.h>

namespace {

// Each of these three strings is made of several code points but must be edited as one character.
const QString THUMB_DARK = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
const QString FAMILY = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
const QString FLAG = QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xB7");

}

TEST(EditBuffer, CountsEveryEmojiSequenceAsOneCharacter)
{
    EXPECT_EQ(EditBuffer::grapheme_count(THUMB_DARK), 1);
    EXPECT_EQ(EditBuffer::grapheme_count(FAMILY), 1);
    EXPECT_EQ(EditBuffer::grapheme_count(FLAG), 1);
    // Four letters, one sequence and two letters make 7.
    EXPECT_EQ(EditBuffer::grapheme_count(QString::fromUtf8("سلام") + THUMB_DARK + "ab"), 7);
    EXPECT_EQ(EditBuffer::grapheme_count(QString()), 0);
}

TEST(EditBuffer, LimitCountsCharactersNotCodeUnits)
{
    EditBuffer buffer;
    buffer.set_max_length(3);
    EXPECT_TRUE(buffer.insert("a"));
    EXPECT_TRUE(buffer.insert(FAMILY));
    // Two characters are taken, so one more fits: the first is kept whole, the second is dropped,
    // and the call still returns true because something was inserted.
    EXPECT_TRUE(buffer.insert(THUMB_DARK + FLAG));
    EXPECT_EQ(buffer.text(), "a" + FAMILY + THUMB_DARK);
    EXPECT_EQ(buffer.length(), 3);
    EXPECT_FALSE(buffer.insert("x"));
    EXPECT_TRUE(buffer.backspace());
    EXPECT_EQ(buffer.text(), "a" + FAMILY);
    buffer.set_max_length(1);
    EXPECT_EQ(buffer.text(), "a");
    // Cut to one character, the new text equals the text already held, and the call returns false.
    EXPECT_FALSE(buffer.set_text("abc"));
    EXPECT_EQ(buffer.text(), "a");
}

TEST(EditBuffer, CaretNeverSplitsACharacter)
{
    EditBuffer buffer;
    buffer.set_text("a" + FAMILY + "b");
    buffer.move_previous();
    buffer.move_previous();
    EXPECT_EQ(buffer.caret(), 1);
    // Index 3 falls inside the sequence, so the caret goes back to its start at 1.
    buffer.set_caret(3);
    EXPECT_EQ(buffer.caret(), 1);
    EXPECT_TRUE(buffer.delete_forward());
    EXPECT_EQ(buffer.text(), "ab");
}

TEST(EditBuffer, TypingReplacesTheSelection)
{
    EditBuffer buffer;
    buffer.set_text("hello world");
    buffer.set_caret(0);
    // The second argument keeps the other end of the selection at 0.
    buffer.set_caret(5, true);
    EXPECT_EQ(buffer.selected_text(), "hello");
    buffer.insert("bye");
    EXPECT_EQ(buffer.text(), "bye world");
    buffer.select_all();
    EXPECT_TRUE(buffer.backspace());
    EXPECT_TRUE(buffer.text().isEmpty());
}

TEST(EditBuffer, SingleLineTurnsNewlinesToSpaces)
{
    EditBuffer single;
    // A carriage return followed by a newline counts as one break and gives one space, not two.
    single.insert("a\r\nb\nc");
    EXPECT_EQ(single.text(), "a b c");
    EditBuffer multi;
    multi.set_multi_line(true);
    multi.insert("a\r\nb");
    EXPECT_EQ(multi.text(), "a\nb");
    multi.move_line_start();
    EXPECT_EQ(multi.caret(), 2);
}

TEST(EditBuffer, PastedControlCharactersAreLeftOut)
{
    // Joined from pieces because a zero character inside a literal would end the string there.
    const QString pasted = QString("a\tb") + QChar(0) + "c" + QChar(0x1b) + "d" + QChar(0x7f) + QChar(0x200c) + "e";
    EditBuffer single;
    single.insert(pasted);
    EXPECT_EQ(single.text(), QString("a bcd") + QChar(0x200c) + "e");
    EditBuffer multi;
    multi.set_multi_line(true);
    multi.set_text(pasted + "\r\n");
    // With several lines allowed, the tab stays a tab and the final break becomes a newline.
    // U+200C is kept in both modes.
    EXPECT_EQ(multi.text(), QString("a\tbcd") + QChar(0x200c) + "e\n");
}

TEST(EditBuffer, CompositionIsShownAtTheCaretButNotCounted)
{
    EditBuffer buffer;
    buffer.set_max_length(4);
    buffer.set_text("ab");
    buffer.set_caret(1);
    buffer.set_preedit("xyz");
    // Five characters are shown although the limit is 4, since composed text is not counted.
    EXPECT_EQ(buffer.display_text(), "axyzb");
    EXPECT_EQ(buffer.text(), "ab");
    buffer.set_preedit({});
    // Inserting does count: with two characters stored there is room for two more, so the z is
    // cut.
    buffer.insert("xyz");
    EXPECT_EQ(buffer.text(), "axyb");
}
