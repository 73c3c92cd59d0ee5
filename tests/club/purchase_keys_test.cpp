/*
 * Checks that PurchaseKeys gives one purchase the same request key each time it is asked, also
 * after a restart, so that a retry can be recognised as the same purchase. The tests write through
 * one PurchaseKeys object, then read the file back through a fresh one or through KeyFile
 * directly. The other half covers failure: a file that cannot be read or written yields an error
 * and no key, and an existing file is left as it was.
 */
#include "club/purchase_keys.h"
#include "online/request_key.h"
#include "platform/system/key_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, the same as an empty one.
QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating matters because the cases of one test reuse the same path.
void write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class PurchaseKeysTest : public ::testing::Test {
protected:
    // Each test gets a new folder, removed with the fixture, so no keys carry over between tests.
    QTemporaryDir folder;
    QString path() const { return folder.filePath("purchases.cfg"); }
};

}

TEST_F(PurchaseKeysTest, OneKeyPerAccountItemAndPriceAcrossRestarts)
{
    // The price is part of the name, which is what makes a changed price a different purchase.
    const QString name = PurchaseKeys::item_name("pawn_lion", 300);
    EXPECT_EQ(name, "item:pawn_lion:300");
    EXPECT_EQ(PurchaseKeys::bundle_name("set_nights", 1200), "bundle:set_nights:1200");

    QString first;
    {
        // The inner scope destroys this object before the next one opens the path, so the key can
        // reach the second run through the file alone.
        PurchaseKeys keys(path());
        const PurchaseKeys::Result made = keys.key("acc-1", name);
        ASSERT_TRUE(made.ok()) << made.error.toStdString();
        EXPECT_TRUE(RequestKey::valid(made.key));
        EXPECT_EQ(keys.key("acc-1", name).key, made.key);
        first = made.key;
    }
    // A new run reads the key its first attempt stored.
    PurchaseKeys restarted(path());
    EXPECT_EQ(restarted.key("acc-1", name).key, first);
    // Another price is another purchase, another account another section.
    const QString repriced = restarted.key("acc-1", PurchaseKeys::item_name("pawn_lion", 350)).key;
    const QString other = restarted.key("acc-2", name).key;
    EXPECT_TRUE(RequestKey::valid(repriced));
    EXPECT_TRUE(RequestKey::valid(other));
    EXPECT_NE(repriced, first);
    EXPECT_NE(other, first);
    EXPECT_NE(other, repriced);
    // Entries are never removed: the first key is still there beside the others.
    KeyFile stored;
    ASSERT_EQ(stored.load(path()), KeyFile::Status::Ok);
    EXPECT_EQ(stored.string_value("acc-1", name), first);
    // The section acc-1 holds two entries, for the prices 300 and 350; the key of acc-2 lies in
    // its own section.
    EXPECT_EQ(stored.keys("acc-1").size(), 2);
}

TEST_F(PurchaseKeysTest, OddAccountAndItemIdsRoundTripAsSectionAndKeyNames)
{
    // Brackets, equals signs, quotes and line breaks are the characters that shape the file
    // itself, so an unescaped one would split or end a name. The empty account has to work as a
    // section name too.
    const struct {
        QString account;
        QString item;
    } cases[] = {
        { "acc]1", "pawn]x" },
        { "a=b", "item=1" },
        { "line\nbreak", "dice\nnew" },
        { "say \"hi\"", "theme_'q\"" },
        { "[x]", "[board]=\"\n" },
        { "", "dream" },
    };
    QHash<QString, QString> made;
    {
        PurchaseKeys keys(path());
        for (const auto& c : cases) {
            const PurchaseKeys::Result result = keys.key(c.account, PurchaseKeys::item_name(c.item, 40));
            ASSERT_TRUE(result.ok()) << result.error.toStdString();
            made.insert(c.account + '/' + c.item, result.key);
        }
    }
    // Two readers check the result: KeyFile shows that the names come back unchanged from the
    // file, and a new PurchaseKeys shows that it finds the entries under them.
    KeyFile stored;
    ASSERT_EQ(stored.load(path()), KeyFile::Status::Ok);
    PurchaseKeys restarted(path());
    for (const auto& c : cases) {
        const QString name = PurchaseKeys::item_name(c.item, 40);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(stored.sections().contains(c.account));
        EXPECT_TRUE(stored.keys(c.account).contains(name));
        EXPECT_EQ(stored.string_value(c.account, name), made.value(c.account + '/' + c.item));
        EXPECT_EQ(restarted.key(c.account, name).key, made.value(c.account + '/' + c.item));
    }
    // The set drops equal keys, so equal sizes mean that no two cases share one.
    EXPECT_EQ(QSet<QString>(made.begin(), made.end()).size(), made.size());
}

TEST_F(PurchaseKeysTest, AnUnreadableFileBlocksThePurchaseAndStaysByteForByte)
{
    const QByteArray cases[] = {
        QByteArray("[acc-1]\nitem:pawn_lion:300=\"0123456789abcdef0123456789abcdef\"\nthis is no key line\n"),
        QByteArray("[acc-1]\n\xff\xfe\x00 broken", 20),
    };
    // The key is asked for acc-2, which the file does not mention, and is still refused: damage
    // anywhere in the file blocks it. Starting over with a new file would lose the keys of earlier
    // purchases, hence the byte comparison.
    for (const QByteArray& text : cases) {
        write_bytes(path(), text);
        PurchaseKeys keys(path());
        const PurchaseKeys::Result result = keys.key("acc-2", PurchaseKeys::item_name("dice_gold", 90));
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.key.isEmpty());
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(bytes_of(path()), text);
    }
    // A folder standing where the file should be cannot be read either.
    QFile::remove(path());
    // The name is free for a folder because the file of the last case was removed just before.
    ASSERT_TRUE(QDir(folder.path()).mkdir("purchases.cfg"));
    PurchaseKeys keys(path());
    EXPECT_FALSE(keys.key("acc-2", "item:dice_gold:90").ok());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(PurchaseKeysTest, AKeyThatCannotBeSavedIsNeverHandedOut)
{
    // The file's folder is a plain file, so the save fails.
    write_bytes(folder.filePath("blocked"), "x");
    PurchaseKeys keys(folder.filePath("blocked/purchases.cfg"));
    const PurchaseKeys::Result first = keys.key("acc-1", "item:pawn_lion:300");
    EXPECT_FALSE(first.ok());
    EXPECT_FALSE(first.error.isEmpty());
    // Nor on a retry: no key lives in memory that the file does not hold.
    EXPECT_FALSE(keys.key("acc-1", "item:pawn_lion:300").ok());

    // Runs that keep nothing (QA) hold their keys in memory alone.
    PurchaseKeys memory(path(), false);
    // With false as the second argument the key is repeated within this object, yet no file
    // appears. The path is a fresh one, as the failed attempts above used another.
    const PurchaseKeys::Result held = memory.key("acc-1", "item:pawn_lion:300");
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(memory.key("acc-1", "item:pawn_lion:300").key, held.key);
    EXPECT_FALSE(QFile::exists(path()));
}
