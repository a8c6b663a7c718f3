// A page's HTML as it is rewritten for the text browser (anchors, hidden ranges).
#include "fuzz/fuzz_support.h"
#include "platform/html_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString source = QString::fromUtf8(fuzz::Bytes(data, size));
    std::vector<platform::TSourceAnchor> anchors;
    std::vector<std::pair<int, int>> hidden;
    platform::PrepareHtml(source, &anchors, &hidden);
    platform::THtmlSource page(source);
    (void)page.Prepared();
    return 0;
}
