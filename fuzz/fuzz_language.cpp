// An interface language file (and every key-and-value file read the same way).
#include "fuzz/fuzz_support.h"
#include "prefs/multi_language.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::Scratch() + QStringLiteral("language.lng");
    fuzz::WriteFile(path, fuzz::Bytes(data, size));
    prefs::TMultiLanguage file;
    // A load that throws ends the input here, so the look-ups below run only on a file that was
    // read to its end without an exception; their results are dropped.
    try {
        file.LoadIniFile(path);
    } catch (const std::exception&) {
        return 0;
    }
    file.ReadValue(QStringLiteral("FileNotFound"));
    file.ReadValueDef(QStringLiteral("Caption"), QStringLiteral("x"));
    file.ReadSectionValue(QStringLiteral("1"), QStringLiteral("1"), QString());
    return 0;
}
