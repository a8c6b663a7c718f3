// The notepad's rich text: read, written back, read again.
#include "fuzz/fuzz_support.h"
#include "platform/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    platform::LooksLikeRtf(input);
    const platform::TRtfDocument document = platform::ReadRtf(input);
    const platform::TRtfDocument again = platform::ReadRtf(platform::WriteRtf(document));
    (void)again;
    return 0;
}
