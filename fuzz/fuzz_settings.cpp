// The user folder's files: setup.ini and the lists (memos, bookmarks, history), read
// at start and written back at exit. Input: the four files, cut by "=====".
#include "fuzz/fuzz_support.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = fuzz::Parts(fuzz::Bytes(data, size), 4);
    const QString user = fuzz::Scratch() + QStringLiteral("user/");
    QDir(user).removeRecursively();
    const char* names[] = {"setup.ini", "memos.ini", "bookmarks.ini", "history.ini"};
    for (int i = 0; i < 4; ++i)
        fuzz::WriteFile(user + QString::fromLatin1(names[i]), parts.at(i));
    shell::TSession state;
    state.ProgramPath = fuzz::Scratch() + QStringLiteral("program/");
    state.UserPath = user;
    shell::LoadSettings(state, {1280, 1024});
    shell::SaveSettings(state, {1280, 1024});
    return 0;
}
