/*
 * Checks a JSON value's stored type and range before converting it, and turns each refusal into
 * one message naming the source and the value's pointer. Member lookups go through Raw, which
 * yields a plain pointer into the document; Find wraps that in a reader whose pointer is one step
 * longer, and Member insists on a result. Failures end in Fail, which does not return, so the code
 * after a failed check can rely on the condition.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace engine {

std::string JsonMessage(std::string_view source, std::string_view pointer,
                        std::string_view problem) {
  std::string m(source);
  if (!pointer.empty()) m.append(" ").append(pointer);
  return m.append(": ").append(problem);
}

std::string JsonPointerAppend(std::string_view pointer, std::string_view key) {
  std::string p(pointer);
  p += '/';
  // One pass over the key, so an added '~' is not escaped again: "a/b~c" becomes "a~1b~0c".
  for (char c : key) {
    if (c == '~')
      p += "~0";
    else if (c == '/')
      p += "~1";
    else
      p += c;
  }
  return p;
}

std::string JsonPointerAppend(std::string_view pointer, std::size_t index) {
  return std::string(pointer) + '/' + std::to_string(index);
}

template <class J>
void BasicJsonReader<J>::Fail(std::string_view problem) const {
  const std::string message = JsonMessage(source_.name, pointer_, problem);
  source_.raise(message);
  throw std::runtime_error(message);  // a raise that returned: still an error
}

template <class J>
void BasicJsonReader<J>::FailAt(std::string_view member, std::string_view problem) const {
  // The temporary reader borrows this value only to carry the longer pointer, so the member itself
  // need not exist.
  BasicJsonReader(*value_, source_, PointerTo(member)).Fail(problem);
}

template <class J>
int BasicJsonReader<J>::Int() const {
  // The stored type decides, not the value: 3.0 is held as a float and is refused.
  if (!value_->is_number_integer()) Fail("expected a whole number");
  // get<int>() would wrap wide and unsigned values silently.
  const bool fits =
      value_->is_number_unsigned()
          ? value_->template get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
          : value_->template get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value_->template get<std::int64_t>() <= std::numeric_limits<int>::max();
  // An unsigned 3000000000 is above 2147483647 and stops here, so the narrowing below cannot
  // change the value.
  if (!fits) Fail("number out of range");
  return int(value_->template get<std::int64_t>());
}

template <class J>
double BasicJsonReader<J>::Double() const {
  if (!value_->is_number()) Fail("expected a number");
  const double d = value_->template get<double>();
  // Parsed text holds no such number, but a document built in code can (and dumps it as null).
  if (!std::isfinite(d)) Fail("expected a finite number");
  return d;
}

template <class J>
float BasicJsonReader<J>::Float() const {
  const double d = Double();
  // Tested before the cast, since converting a double beyond float's range is undefined: 1e39
  // fails against about 3.4e38. A NaN would slip through this comparison, but Double() has already
  // refused it.
  if (std::fabs(d) > double(std::numeric_limits<float>::max())) Fail("number out of range");
  return float(d);
}

template <class J>
bool BasicJsonReader<J>::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->template get<bool>();
}

template <class J>
std::string BasicJsonReader<J>::String() const {
  if (!value_->is_string()) Fail("expected a string");
  return value_->template get<std::string>();
}

template <class J>
const BasicJsonReader<J>& BasicJsonReader<J>::Object() const {
  if (!value_->is_object()) Fail("expected an object");
  return *this;
}

template <class J>
const BasicJsonReader<J>& BasicJsonReader<J>::Array() const {
  if (!value_->is_array()) Fail("expected a list");
  return *this;
}

template <class J>
const J* BasicJsonReader<J>::Raw(std::string_view member, JsonNull nulls) const {
  if (!value_->is_object()) return nullptr;
  auto it = value_->find(member);
  if (it == value_->end() || (nulls == JsonNull::IsAbsent && it->is_null())) return nullptr;
  return &*it;
}

template <class J>
std::optional<BasicJsonReader<J>> BasicJsonReader<J>::Find(std::string_view member,
                                                           JsonNull nulls) const {
  const J* v = Raw(member, nulls);
  if (!v) return std::nullopt;
  return BasicJsonReader(*v, source_, PointerTo(member));
}

template <class J>
BasicJsonReader<J> BasicJsonReader<J>::Member(std::string_view member) const {
  auto v = Find(member);
  // A member holding null counts as present here, so it passes and fails later as the wrong type.
  if (!v) FailAt(member, "missing");
  return *v;
}

template <class J>
void BasicJsonReader<J>::Only(std::initializer_list<std::string_view> known) const {
  // A value that is no object passes unchecked; call Object() first where one is required.
  if (!value_->is_object()) return;
  for (auto it = value_->begin(); it != value_->end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      FailAt(it.key(), "unknown field");
}

// The member templates are defined only in this file, so a reader over another document type needs
// its own line here.
template class BasicJsonReader<nlohmann::json>;
template class BasicJsonReader<nlohmann::ordered_json>;

}  // namespace engine
