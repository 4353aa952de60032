// libFuzzer entry of the model target; the work is in FuzzInputs, which the unit tests share.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::FuzzInputs::ModelFile(data, size); }
