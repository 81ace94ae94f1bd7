#include "RunReport.h"

#include <cstdlib>

namespace krwtest {

std::string BinaryDir() {
  if (const char* dir = std::getenv("KRW_TEST_BINARY_DIR"); dir != nullptr && *dir != '\0') return dir;
  return KRW_TEST_BINARY_DIR;
}

std::string KrwProgram() { return BinaryDir() + "/bin/krw"; }

}  // namespace krwtest
