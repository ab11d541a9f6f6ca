// libFuzzer target: random text into the translator and a client connection (see jetfuzzinput.h).
#include "jetfuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jetfuzz::runOne(data, size);
    return 0;
}
