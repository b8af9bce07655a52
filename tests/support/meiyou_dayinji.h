// No printer installed: the system printer writes the PDF the user names. Every test program's main (and the
// benchmarks') puts it in place of the machine's print queues before anything runs.
#pragma once
#include <string>
#include "platform/printer.h"

namespace support {

struct MeiyouDayinji : plat::PrintQueues {
    std::string defaultQueue() override { return {}; }
    std::string refusal(const std::string&) override { return {}; }
};

}  // namespace support
