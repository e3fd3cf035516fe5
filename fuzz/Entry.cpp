// One libFuzzer program per target: TIMASK_FUZZ_TARGET names the function.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The handler for Finding must stay first: it derives from std::logic_error, so the general one
  // would take it too. The abort makes libFuzzer keep the input.
  try {
    fuzz::TIMASK_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const fuzz::Finding& f) {
    std::fprintf(stderr, "finding: %s\n", f.what());
    std::abort();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    std::abort();
  }
  return 0;
}
