// Pictures loaded from files as the windows load them: any bytes give either a picture with a size or
// the invalid-picture error, and nothing else.
#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/errors.h"
#include "platform/picture.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the name's extension: the loader must go by the content all the same.
    static const char* const names[] = {"p.gif", "p.jpg", "p.bmp", "p.png"};
    const std::string path =
        fuzz::put(names[data[0] % 4], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        const plat::Picture p = plat::Picture::load(path);
        FUZZ_EXPECT(!p.isNull());
        FUZZ_EXPECT(p.widthPixels() > 0 && p.heightPixels() > 0);
        FUZZ_EXPECT(p.widthTwips() == p.widthPixels() * plat::screen().twipsPerPixelX);
        FUZZ_EXPECT(p.heightTwips() == p.heightPixels() * plat::screen().twipsPerPixelY);
    } catch (const plat::RuntimeError& e) {
        FUZZ_EXPECT(e.number() == plat::errInvalidPicture);
    }
    return 0;
}
