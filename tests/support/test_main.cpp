// The test programs' main. Before any case runs, the printer system the program asks is the tests' own, with
// no printer installed, in place of the machine's: no case sends a job to a printer of the machine it runs on,
// and none depends on the machine having a printer or none (with no printer, a print is a PDF under the name
// the save dialog is answered with). A case that installs queues of its own and then nullptr comes back to
// this stand-in. A case that tests the printer system's own queues says so: it installs
// plat::systemPrintQueues() for its own run.
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "support/meiyou_dayinji.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    static support::MeiyouDayinji meiyou;
    plat::setFallbackPrintQueues(&meiyou);
    return RUN_ALL_TESTS();
}
