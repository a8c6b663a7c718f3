/*
 * Checks registry access by a single path, in which the last backslash divides the key from the
 * value name. The fixture directs the store to a file in a temporary folder, so a test starts
 * without values and writes what it later reads. Strings, 32-bit numbers, default values and
 * refused calls are covered, with attention to what the output holds after a failure.
 */
#include "engine/mini_reg.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace engine;
using platform::TRegRoot;

namespace {

class MiniRegTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. Only the path is set; the test of
    // refused writes relies on the file not existing yet.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("registry.ini"));
        platform::SetRegistryFile(m_file);
    }
    // Runs before the members are destroyed, so the store lets go of the path before the folder is
    // deleted.
    void TearDown() override { platform::SetRegistryFile(QString()); }

    QTemporaryDir m_dir;
    QString m_file;
};

}  // namespace

TEST(MiniReg, LastCharPos)
{
    // Positions count from 1 and 0 means not found. In the first path the backslashes stand at 9
    // and 19, and the later one counts.
    const struct {
        char c;
        const char* text;
        int pos;
    } cases[] = {
        {'\\', "Software\\Telmarion\\Path", 19},
        {'\\', "NoBackslash", 0},
        {'\\', "\\", 1},
        {'x', "", 0},
        {'a', "abca", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastCharPos(c.c, c.text), c.pos) << c.text;
}

TEST_F(MiniRegTest, StringWrittenByPathIsReadBackWithItsZero)
{
    ASSERT_TRUE(RegWriteString(TRegRoot::CurrentUser, "Software\\Telmarion\\Lumenvera\\Path", "/opt/lumenvera/"));
    QByteArray data;
    ASSERT_TRUE(RegReadValue(TRegRoot::CurrentUser, "Software\\Telmarion\\Lumenvera\\Path", platform::REG_SZ_, data));
    // Fifteen characters and the closing zero make 16. The explicit length is needed because a
    // plain literal would end at the zero.
    EXPECT_EQ(data, QByteArray("/opt/lumenvera/\0", 16));
    // the same value through the store itself
    std::uint32_t type = 0;
    ASSERT_TRUE(platform::RegistryRead(TRegRoot::CurrentUser, QStringLiteral("Software\\Telmarion\\Lumenvera"),
                                       QStringLiteral("Path"), type, data));
    EXPECT_EQ(type, std::uint32_t(platform::REG_SZ_));
}

TEST_F(MiniRegTest, DwordsAndWrongTypes)
{
    // The bytes are little-endian: 0x2A + 0x01 * 256 = 0x12A. The length of 4 keeps the two zero
    // bytes.
    ASSERT_TRUE(RegWriteValue(TRegRoot::CurrentUser, "Software\\Test\\Count", platform::REG_DWORD_,
                              QByteArray("\x2A\x01\0\0", 4)));
    ASSERT_TRUE(RegWriteString(TRegRoot::CurrentUser, "Software\\Test\\Text", "42"));
    ASSERT_TRUE(RegWriteValue(TRegRoot::CurrentUser, "Software\\Test\\Short", platform::REG_DWORD_, "\x01"));

    const struct {
        const char* path;
        bool ok;
        std::uint32_t value;
    } cases[] = {
        {"Software\\Test\\Count", true, 0x12A}, {"Software\\Test\\Text", false, 0},  // a string is not a 32-bit value
        {"Software\\Test\\Short", false, 0},                                         // nor are fewer than four bytes
        {"Software\\Test\\Missing", false, 0},  {"Software\\Nothing\\Count", false, 0}, {"NoBackslash", false, 0},
    };
    for (const auto& c : cases) {
        // Starting from 77 shows that a failed read sets the number to 0.
        std::uint32_t value = 77;
        EXPECT_EQ(RegReadDWORD(TRegRoot::CurrentUser, c.path, value), c.ok) << c.path;
        EXPECT_EQ(value, c.value) << c.path;
    }

    QByteArray data = "untouched";
    // The general read behaves differently from the 32-bit one: on a wrong type it leaves the
    // caller's data as it was.
    EXPECT_FALSE(RegReadValue(TRegRoot::CurrentUser, "Software\\Test\\Count", platform::REG_SZ_, data));
    EXPECT_EQ(data, QByteArray("untouched"));
}

TEST_F(MiniRegTest, APathWithoutBackslashWritesNothing)
{
    EXPECT_FALSE(RegWriteString(TRegRoot::CurrentUser, "Path", "x"));
    EXPECT_FALSE(RegWriteValue(TRegRoot::CurrentUser, "", platform::REG_BINARY_, "x"));
    // Refused writes must not even create the file.
    EXPECT_FALSE(QFileInfo::exists(m_file));
}

TEST_F(MiniRegTest, TheDefaultValueOfAKey)
{
    // A path ending in a backslash has an empty value name, which stands for the key's default
    // value.
    ASSERT_TRUE(RegWriteString(TRegRoot::CurrentUser, "Software\\Test\\", "default"));
    QByteArray data;
    ASSERT_TRUE(RegReadValue(TRegRoot::CurrentUser, "Software\\Test\\", platform::REG_SZ_, data));
    EXPECT_EQ(data, QByteArray("default\0", 8));
    // The default value does not step in for a named value that is missing.
    EXPECT_FALSE(RegReadValue(TRegRoot::CurrentUser, "Software\\Test\\Other", platform::REG_SZ_, data));
}

TEST_F(MiniRegTest, TheMachineRootIsReadOnlyAndKnowsRightToLeftSupport)
{
    std::uint32_t value = 0;
    // Nothing was written beforehand, so this answer does not come from the test's file.
    EXPECT_TRUE(RegReadDWORD(TRegRoot::LocalMachine,
                             "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\LanguagePack\\ARABIC", value));
    EXPECT_FALSE(RegWriteString(TRegRoot::LocalMachine, "Software\\Telmarion\\Lumenvera\\Path", "x"));
    EXPECT_FALSE(RegReadDWORD(TRegRoot::LocalMachine, "Software\\Telmarion\\Lumenvera\\Path", value));
    // The successful read above may have left another number; the failed one resets it to 0.
    EXPECT_EQ(value, 0u);
}
