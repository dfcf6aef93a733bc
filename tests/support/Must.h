#pragma once

#include <stdexcept>
#include <string>

namespace testing_support {

// What a test reaches through a pointer it expects to be set (a component, an entry): a null one
// ends the test with the reason instead of dereferencing it.
template <class T>
T& Must(T* p, const char* what = "a pointer the test needs") {
  if (!p) throw std::runtime_error(std::string("missing: ") + what);
  return *p;
}

}  // namespace testing_support
