// The code page conversion both ways. Valid GBK read in is written out byte for byte; a text the code
// page holds whole comes back as it went; the output of either direction is well formed.
#include <string>

#include "harness.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);

    int bad = -1;
    const std::string utf8 = plat::fromGbk(in, &bad);
    FUZZ_EXPECT(bad >= 0);
    FUZZ_EXPECT(fuzz::validUtf8(utf8));
    int lost = -1;
    const std::string back = plat::toGbk(utf8, &lost);
    if (bad == 0) {
        FUZZ_EXPECT(lost == 0);
        FUZZ_EXPECT(back == in);
    }

    // The same bytes taken as UTF-8, as the program's own texts are.
    lost = -1;
    const std::string gbk = plat::toGbk(in, &lost);
    FUZZ_EXPECT(lost >= 0);
    FUZZ_EXPECT(plat::gbkLength(in) == gbk.size());
    bad = -1;
    const std::string again = plat::fromGbk(gbk, &bad);
    FUZZ_EXPECT(bad == 0);  // what the writer makes, the reader reads
    if (fuzz::validUtf8(in) && lost == 0) FUZZ_EXPECT(again == in);
    return 0;
}
