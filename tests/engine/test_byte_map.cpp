// The byte mapping of the search: whatever the table and the bytes, the result is the
// table's, byte by byte; the usual tables take the sixteen-at-a-time way over ASCII.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/byte_map.h"
#include "tests/support/test_support.h"

using engine::MapBytes;

namespace {

using TTable = std::array<unsigned char, 256>;

// Limited to ASCII ranges, so the tables built on it do not depend on the locale.
bool Letter(int b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
bool Word(int b)
{
    return Letter(b) || (b >= '0' && b <= '9');
}
// The distance between the cases in ASCII is 32: 'Q' is 81 and comes out as 81 + 32 = 113, 'q'.
// Other values pass unchanged.
int Lower(int b)
{
    return b >= 'A' && b <= 'Z' ? b + 32 : b;
}

// The tables of a search: ASCII as named, the bytes above 0x7F mapped at random.
std::vector<std::pair<const char*, TTable>> Tables()
{
    // The fixed seed gives the same tables in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The generator is held by reference and moves on with each table, so the upper halves differ
    // between tables.
    const auto make = [&](auto ascii) {
        TTable t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = static_cast<unsigned char>(b < 0x80 ? ascii(b) : int(random() % 256));
        return t;
    };
    TTable other = make([](int b) { return Word(b) ? Lower(b) : ' '; });
    other['q'] = 'k';  // one letter off the usual
    return {
        {"letters and digits, letters in lower case, else blank", make([](int b) { return Word(b) ? Lower(b) : ' '; })},
        {"letters and digits, else blank", make([](int b) { return Word(b) ? b : ' '; })},
        {"lower case", make([](int b) { return Lower(b); })},
        {"the same", make([](int b) { return b; })},
        {"one letter off", other},
        {"letters only", make([](int b) { return Letter(b) ? Lower(b) : ' '; })},
    };
}

// The yardstick: one look-up per byte. The cast matters where char is signed, as a byte such as
// 0xE9 would otherwise become a negative index.
std::string ByTable(const std::string& in, const TTable& t)
{
    std::string out(in.size(), '\0');
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = char(t[static_cast<unsigned char>(in[i])]);
    return out;
}

// The output gets its full size first, because MapBytes writes through a bare pointer and cannot
// grow the string.
std::string Mapped(const std::string& in, const TTable& t)
{
    std::string out(in.size(), '\0');
    MapBytes(reinterpret_cast<const unsigned char*>(in.data()), reinterpret_cast<unsigned char*>(out.data()), in.size(),
             t);
    return out;
}

}  // namespace

TEST(MapBytes, AlwaysTheTablesResult)
{
    std::mt19937 random(11);
    std::vector<std::string> inputs;
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += char(b);
    // Twice all 256 values: runs of 128 ASCII bytes alternate with runs of 128 high ones.
    inputs.push_back(every + every);
    // Lengths just below, at and above 16 and 64 check the block edges and the leftover tail; 0
    // checks empty input.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 63u, 64u, 65u, 100u, 1000u}) {
        std::string ascii, mixed;
        for (std::size_t i = 0; i < length; ++i) {
            ascii += char(random() % 128);
            // High bytes fall at 5, 42, 79 and so on, which are places 5, 10 and 15 within a block
            // of sixteen.
            mixed += char(i % 37 == 5 ? 0x80 + random() % 128 : random() % 128);
        }
        inputs.push_back(ascii);
        inputs.push_back(mixed);
    }
    for (const auto& [what, table] : Tables())
        for (const std::string& in : inputs)
            EXPECT_EQ(Mapped(in, table), ByTable(in, table)) << what << ", " << in.size() << " bytes";
}

TEST(MapBytes, TheBooksOfARealBible)
{
    LV_REQUIRE_SHARED_DATA();
    const QDir folder(testsupport::SharedProgramDir() + testsupport::StrongsBible());
    const QStringList books = folder.entryList({QStringLiteral("*.htm*")}, QDir::Files, QDir::Name);
    // With no books the loop would compare nothing and still pass.
    ASSERT_FALSE(books.isEmpty());
    for (const QString& name : books) {
        const QByteArray bytes = testsupport::ReadFile(folder.filePath(name));
        const std::string in(bytes.constData(), std::size_t(bytes.size()));
        for (const auto& [what, table] : Tables())
            ASSERT_EQ(Mapped(in, table), ByTable(in, table)) << what << ", " << name.toStdString();
    }
}
