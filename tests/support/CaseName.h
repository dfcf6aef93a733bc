#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// Names a table's cases after their `name` member, so test names and failures show which case.
struct CaseName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& param) const {
    std::string s = param.param.name;
    for (char& ch : s)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
  }
};

}  // namespace testing_support
