// The stored parameter sets file: any file read at start, written at exit and read again gives the same
// sets; the exit refuses to write only when the start could not read the file.
#include <string>

#include "harness.h"
#include "model/yonghucanshu.h"
#include "platform/textfile.h"
#include "shell/yhcswenjian.h"
#include "typewin/framework/errlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::freshRecords();
    fuzz::put("bjtxt/bjyhcs.txt", std::string(reinterpret_cast<const char*>(data), size));
    bj::ErrorTrap trap("sets");
    bj::duYhcs(trap);
    if (bj::yhcsBaoliu()) {
        FUZZ_EXPECT(!bj::xieYhcs(trap));
        return 0;
    }
    const std::string first = bj::yhcsWenben();
    FUZZ_EXPECT(bj::xieYhcs(trap));

    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    FUZZ_EXPECT(!bj::yhcsBaoliu());
    FUZZ_EXPECT(fuzz::gbkImage(bj::yhcsWenben()) == fuzz::gbkImage(first));
    return 0;
}
