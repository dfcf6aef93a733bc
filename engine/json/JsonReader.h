#pragma once

// Typed reading of JSON from outside the program (tables, templates, clips, font maps, atlases,
// the save text), with every refusal in one shape: "<source> <pointer>: <problem>", where the
// pointer is the RFC 6901 JSON pointer of the value at fault ("/SceneDatas/1/Money") and is left
// out for the root value ("Hamster.json: expected an object").

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Throws the error type a file's own loaders and tests expect (TableError, AssetError, ...).
using JsonRaise = void (*)(const std::string& message);
template <class E>
[[noreturn]] void RaiseAs(const std::string& message) {
  throw E(message);
}

// Where JSON came from: its name in messages (a file or asset address), and how it fails. The
// name is not copied: it must outlive the readers made with it.
struct JsonSource {
  std::string_view name;
  JsonRaise raise = &RaiseAs<std::runtime_error>;
};

// The one message shape.
std::string JsonMessage(std::string_view source, std::string_view pointer,
                        std::string_view problem);
// The pointer of a member or an element below `pointer` ('~' and '/' in keys escaped).
std::string JsonPointerAppend(std::string_view pointer, std::string_view key);
std::string JsonPointerAppend(std::string_view pointer, std::size_t index);

// Whether a member holding null counts as given (and then fails as the wrong type) or as absent.
enum class JsonNull { IsValue, IsAbsent };

// A view of one value of a document (json or ordered_json) that knows where it is. Typed reads
// refuse the wrong type, integers out of the type's range and numbers that are not finite or
// beyond a float. The document must outlive the reader.
template <class J>
class BasicJsonReader {
 public:
  BasicJsonReader(const J& value, JsonSource source, std::string pointer = {})
      : value_(&value), source_(source), pointer_(std::move(pointer)) {}

  const J& Value() const { return *value_; }
  const JsonSource& Source() const { return source_; }
  const std::string& Pointer() const { return pointer_; }
  std::string PointerTo(std::string_view member) const {
    return JsonPointerAppend(pointer_, member);
  }
  bool IsNull() const { return value_->is_null(); }

  // Errors at this value, or at one of its members (present or not).
  [[noreturn]] void Fail(std::string_view problem) const;
  [[noreturn]] void FailAt(std::string_view member, std::string_view problem) const;

  // This value as a type.
  int Int() const;
  double Double() const;
  float Float() const;
  bool Bool() const;
  std::string String() const;
  template <class T>
  T As() const;
  // This value must be an object ("expected an object") or an array ("expected a list").
  const BasicJsonReader& Object() const;
  const BasicJsonReader& Array() const;

  // A member, or null when it is absent or this is no object.
  const J* Raw(std::string_view member, JsonNull nulls = JsonNull::IsValue) const;
  std::optional<BasicJsonReader> Find(std::string_view member,
                                      JsonNull nulls = JsonNull::IsValue) const;
  bool Has(std::string_view member) const { return Raw(member) != nullptr; }
  // A member that must be there ("missing" otherwise).
  BasicJsonReader Member(std::string_view member) const;
  // A present member read into `out`; an absent one leaves it as it is.
  template <class T>
  void Read(std::string_view member, T& out, JsonNull nulls = JsonNull::IsValue) const {
    if (auto v = Find(member, nulls)) out = v->template As<T>();
  }
  template <class T>
  T Get(std::string_view member, std::type_identity_t<T> fallback,
        JsonNull nulls = JsonNull::IsValue) const {
    Read(member, fallback, nulls);
    return fallback;
  }
  template <class T>
  T Require(std::string_view member) const {
    return Member(member).template As<T>();
  }
  // Refuses members outside `known` ("unknown field"), so a misspelt key is not silently ignored.
  void Only(std::initializer_list<std::string_view> known) const;

  std::size_t Size() const { return value_->size(); }
  BasicJsonReader Element(std::size_t index) const {
    return {(*value_)[index], source_, JsonPointerAppend(pointer_, index)};
  }
  // A reader of one member found by iterating this object.
  BasicJsonReader Child(std::string_view key, const J& member) const {
    return {member, source_, JsonPointerAppend(pointer_, key)};
  }
  // f(key, reader) for each member in the document's order (none unless this is an object);
  // f(index, reader) for each element.
  template <class F>
  void ForEachMember(F&& f) const {
    if (!value_->is_object()) return;
    for (auto it = value_->begin(); it != value_->end(); ++it) f(it.key(), Child(it.key(), *it));
  }
  template <class F>
  void ForEachElement(F&& f) const {
    for (std::size_t i = 0; i < value_->size(); ++i) f(i, Element(i));
  }

 private:
  const J* value_;
  JsonSource source_;
  std::string pointer_;
};

template <class J>
template <class T>
T BasicJsonReader<J>::As() const {
  if constexpr (std::is_same_v<T, int>)
    return Int();
  else if constexpr (std::is_same_v<T, double>)
    return Double();
  else if constexpr (std::is_same_v<T, float>)
    return Float();
  else if constexpr (std::is_same_v<T, bool>)
    return Bool();
  else if constexpr (std::is_same_v<T, std::string>)
    return String();
  else
    static_assert(std::is_same_v<T, void>, "no typed read for this type");
}

extern template class BasicJsonReader<nlohmann::json>;
extern template class BasicJsonReader<nlohmann::ordered_json>;
// Named as nlohmann names the documents they read.
using JsonReader = BasicJsonReader<nlohmann::json>;
using OrderedJsonReader = BasicJsonReader<nlohmann::ordered_json>;

}  // namespace engine
