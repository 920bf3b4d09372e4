// Fuzz target of the OFX reader.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStatementReader(data, size, "ofx");
  return 0;
}
