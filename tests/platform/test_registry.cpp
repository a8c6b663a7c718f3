/*
 * Exercises the registry calls against an INI file in a temporary folder, so the tests do not
 * depend on stored user settings. SetRegistryFile chooses the store that later RegistryWrite and
 * RegistryRead calls use, so it has to run before either of them. Most checks go through that
 * pair, while one opens the same file with QSettings to see how keys and values are laid out in
 * it.
 */
#include "platform/registry.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Gives each test a fresh folder and an empty store, so values written by one test cannot satisfy
// a read in another.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("registry.ini"));
        SetRegistryFile(m_file);
    }
    // The store path outlives the fixture object, so it is reset here, before the destructor of
    // m_dir deletes the folder it points into.
    void TearDown() override { SetRegistryFile(QString()); }

    QTemporaryDir m_dir;
    QString m_file;
};

}  // namespace

TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytes)
{
    // Lengths are given explicitly because the data holds zero bytes, where a plain C string would
    // end: "C:\prog\" is 8 characters and its terminator makes 9. The names and keys use
    // characters with a meaning in INI files or paths, and a value named "@" must stay apart from
    // the unnamed one.
    const struct {
        const char* key;
        const char* name;
        std::uint32_t type;
        QByteArray data;
    } cases[] = {
        {"Software\\Telmarion\\Lumenvera", "Path", REG_SZ_, QByteArray("C:\\prog\\\0", 9)},
        {"Software\\Telmarion\\Lumenvera", "Count", REG_DWORD_, QByteArray("\x2A\0\0\0", 4)},
        {"Software\\Telmarion\\Lumenvera", "", REG_SZ_, QByteArray("default\0", 8)},
        {"Software\\Other", "Blob", REG_BINARY_, QByteArray("\0\xFF\x10=;[]", 7)},
        {"Software\\Other", "Empty", REG_BINARY_, QByteArray()},
        {"Software\\Other", "odd name = [x]/y\\z", REG_SZ_, QByteArray("z\0", 2)},
        {"Software\\Other", "@", REG_SZ_, QByteArray("not the default\0", 16)},
        {"Software\\a/b", "%2F", REG_SZ_, QByteArray("slash\0", 6)},
    };
    // Everything is written before anything is read, so two entries that ended up under the same
    // stored name would show as a mismatch below.
    for (const auto& c : cases)
        ASSERT_TRUE(RegistryWrite(TRegRoot::CurrentUser, QString::fromLatin1(c.key), QString::fromLatin1(c.name),
                                  c.type, c.data))
            << c.name;
    for (const auto& c : cases) {
        // Both outputs start with contents no case expects. For "Empty" this proves that a read
        // clears the buffer instead of leaving it as it was.
        std::uint32_t type = 99;
        QByteArray data = "untouched";
        ASSERT_TRUE(
            RegistryRead(TRegRoot::CurrentUser, QString::fromLatin1(c.key), QString::fromLatin1(c.name), type, data))
            << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
}

TEST_F(RegistryTest, KeysAndValueNamesIgnoreCaseAndAWriteReplaces)
{
    ASSERT_TRUE(RegistryWrite(TRegRoot::CurrentUser, QStringLiteral("Software\\Telmarion"), QStringLiteral("Path"),
                              REG_SZ_, QByteArray("a\0", 2)));
    ASSERT_TRUE(RegistryWrite(TRegRoot::CurrentUser, QStringLiteral("SOFTWARE\\telmarion"), QStringLiteral("PATH"),
                              REG_DWORD_, QByteArray("\1\0\0\0", 4)));
    std::uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(
        RegistryRead(TRegRoot::CurrentUser, QStringLiteral("software\\TELMARION"), QStringLiteral("path"), type, data));
    EXPECT_EQ(type, std::uint32_t(REG_DWORD_));
    EXPECT_EQ(data, QByteArray("\1\0\0\0", 4));
    // one key and one value, in the case first written
    QSettings ini(m_file, QSettings::IniFormat);
    EXPECT_EQ(ini.childGroups(), QStringList({QStringLiteral("Software")}));
    ini.beginGroup(QStringLiteral("Software/Telmarion"));
    EXPECT_EQ(ini.childKeys(), QStringList({QStringLiteral("Path")}));
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotRead)
{
    ASSERT_TRUE(RegistryWrite(TRegRoot::CurrentUser, QStringLiteral("A\\B"), QStringLiteral("V"), REG_SZ_, "x"));
    // The near misses are a sibling key, another value name, a value's name used as a key, an
    // absent root key, and the unnamed value of a key that has only "V".
    const struct {
        const char* key;
        const char* name;
    } cases[] = {{"A\\C", "V"}, {"A\\B", "W"}, {"A\\B\\V", ""}, {"Z", "V"}, {"A\\B", ""}};
    for (const auto& c : cases) {
        std::uint32_t type = 7;
        QByteArray data = "untouched";
        EXPECT_FALSE(
            RegistryRead(TRegRoot::CurrentUser, QString::fromLatin1(c.key), QString::fromLatin1(c.name), type, data))
            << c.key << " " << c.name;
        // A failed read must leave both outputs alone, so callers can load them with defaults
        // first.
        EXPECT_EQ(type, 7u);
        EXPECT_EQ(data, QByteArray("untouched"));
    }
}

TEST_F(RegistryTest, TheMachineViewAnswersRightToLeftSupportAndRefusesWrites)
{
    std::uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(RegistryRead(TRegRoot::LocalMachine,
                             QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\LanguagePack"),
                             QStringLiteral("ARABIC"), type, data));
    EXPECT_EQ(type, std::uint32_t(REG_DWORD_));
    EXPECT_EQ(data.size(), 4);
    // type and data still hold the ARABIC answer here, so only the return value tells whether the
    // read succeeded.
    EXPECT_FALSE(RegistryRead(TRegRoot::LocalMachine,
                              QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\LanguagePack"),
                              QStringLiteral("HEBREW"), type, data));
    EXPECT_FALSE(RegistryRead(TRegRoot::LocalMachine, QStringLiteral("Software\\Telmarion\\Lumenvera"),
                              QStringLiteral("Path"), type, data));
    EXPECT_FALSE(
        RegistryWrite(TRegRoot::LocalMachine, QStringLiteral("SOFTWARE\\X"), QStringLiteral("Y"), REG_SZ_, "z"));
    // Reading back shows that the refused write left nothing behind.
    EXPECT_FALSE(RegistryRead(TRegRoot::LocalMachine, QStringLiteral("SOFTWARE\\X"), QStringLiteral("Y"), type, data));
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenFails)
{
    // a folder stands where the store's file should be
    SetRegistryFile(m_dir.path());
    EXPECT_FALSE(RegistryWrite(TRegRoot::CurrentUser, QStringLiteral("A"), QStringLiteral("B"), REG_SZ_, "x"));
}
