// Fuzz target of the QIF reader.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzStatementReader(data, size, "qif");
  return 0;
}
