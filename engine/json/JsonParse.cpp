#include "engine/json/JsonParse.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {
namespace {

[[noreturn]] void Raise(const JsonSource& source, const std::string& message) {
  source.raise(message);
  throw std::runtime_error(message);  // a raise that returned: still an error
}

// Builds the document as nlohmann's own parser would, knowing at every step the pointer of the
// value being read, so that what it refuses is reported where it is.
template <class J>
class BoundedBuilder {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  BoundedBuilder(std::string_view text, const JsonSource& source) : text_(text), source_(source) {}

  J Take() { return std::move(root_); }

  bool null() { return Add(J(nullptr)); }
  bool boolean(bool b) { return Add(J(b)); }
  bool number_integer(number_integer_t n) { return Add(J(n)); }
  bool number_unsigned(number_unsigned_t n) { return Add(J(n)); }
  bool number_float(number_float_t d, const string_t& token) {
    // An integer token that fits no 64-bit integer reaches here as a double.
    if (token.find_first_of(".eE") == string_t::npos) Fail("integer wider than 64 bits");
    return Add(J(d));
  }
  bool string(string_t& s) { return Add(J(std::move(s))); }
  bool binary(binary_t& b) { return Add(J(std::move(b))); }
  bool start_object(std::size_t) { return Open(J::object()); }
  bool key(string_t& k) {
    Frame& top = frames_.back();
    top.key = k;
    slot_ = &(*top.container)[std::move(k)];  // a repeated key replaces its value, as nlohmann's
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(J::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const nlohmann::json::exception& e) {
    if (e.id == 406) Fail("number out of range");  // beyond a double, such as 1e400
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 6:
    // syntax error ..."; keep the reason and give the place in our own words.
    const std::string what = e.what();
    const std::size_t colon = what.find(": ");
    const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    Raise(source_, std::string(source_.name) + " line " + std::to_string(line) + " column " +
                       std::to_string(column) + ": " + reason);
  }

 private:
  struct Frame {
    J* container;
    std::string pointer;  // the container's own
    std::string key;      // in an object, the member being read
  };

  // The pointer of the value being read now.
  std::string Here() const {
    if (frames_.empty()) return {};
    const Frame& top = frames_.back();
    return top.container->is_array() ? JsonPointerAppend(top.pointer, top.container->size())
                                     : JsonPointerAppend(top.pointer, top.key);
  }

  [[noreturn]] void Fail(std::string_view problem) const {
    Raise(source_, JsonMessage(source_.name, Here(), problem));
  }

  J* Place(J value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    J& c = *frames_.back().container;
    if (c.is_array()) {
      c.push_back(std::move(value));
      return &c.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }
  bool Add(J value) {
    Place(std::move(value));
    return true;
  }
  bool Open(J container) {
    if (frames_.size() >= std::size_t(kMaxJsonDepth))
      Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    std::string pointer = Here();
    // Ancestors gain no members while a child is open, so these pointers stay valid.
    frames_.push_back({Place(std::move(container)), std::move(pointer), {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  std::string_view text_;
  const JsonSource& source_;
  J root_;
  std::vector<Frame> frames_;
  J* slot_ = nullptr;
};

}  // namespace

template <class J>
J ParseJson(std::string_view text, const JsonSource& source) {
  BoundedBuilder<J> builder(text, source);
  // Every refusal above throws; a false return would be a parser that stopped on its own.
  if (!J::sax_parse(text, &builder)) Raise(source, std::string(source.name) + ": not JSON");
  return builder.Take();
}

template nlohmann::json ParseJson<nlohmann::json>(std::string_view, const JsonSource&);
template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view,
                                                                  const JsonSource&);

}  // namespace engine
