/*
 * Checks that reading JSON either gives a value of the requested C++ type or throws the caller's
 * own error type with one exact message. ParseJson turns text into a document, and a reader built
 * over that document walks it with Member, Element and Require. Both stages are given kShop, so
 * one catch clause serves a failure in parsing and a failure in reading. The first test runs a
 * table of bad inputs; the second covers defaults, limits and the same reads over nlohmann::json.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// The caller's own error type, as a table or an asset loader raises it.
struct ShopError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The name starts each expected message, and RaiseAs<ShopError> makes the failures arrive as
// ShopError.
const JsonSource kShop{"Shop.json", &RaiseAs<ShopError>};

// Nested(3) is "[[[]]]": the innermost array is empty, so the path down to it has levels - 1 steps
// of "/0".
std::string Nested(int levels) {
  return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

}  // namespace

TEST(JsonReader, BadInputsFailNamingTheSourceThePlaceAndTheProblem) {
  struct Case {
    const char* name;
    std::function<ordered_json()> document;  // parsed text, or a document built in code
    // Left empty where parsing itself must throw.
    std::function<void(const OrderedJsonReader&)> read;
    std::string message;
  };
  // The returned lambda owns the text and parses only when called, so the exception is raised
  // inside the loop's try block and not while the table is being built.
  auto text = [](std::string t) { return [t] { return ParseJson<ordered_json>(t, kShop); }; };
  auto price = [](const OrderedJsonReader& r) {
    r.Member("Rows").Element(1).Require<int>("Price");
  };
  const Case cases[] = {
      {"wrong type", text(R"({"Rows": [{}, {"Price": "ten"}]})"), price,
       "Shop.json /Rows/1/Price: expected a whole number"},
      {"missing member", text(R"({"Rows": [{}, {"Cost": 10}]})"), price,
       "Shop.json /Rows/1/Price: missing"},
      {"2^31 for an int", text(R"({"Rows": [{}, {"Price": 2147483648}]})"), price,
       "Shop.json /Rows/1/Price: number out of range"},
      {"below an int", text(R"({"Level": -2147483649})"),
       [](const OrderedJsonReader& r) { r.Require<int>("Level"); },
       "Shop.json /Level: number out of range"},
      {"beyond a float", text(R"({"Speed": 1e39})"),
       [](const OrderedJsonReader& r) { r.Require<float>("Speed"); },
       "Shop.json /Speed: number out of range"},
      {"1e400",
       text(R"({"Rows": [{"Speed": [1, 1e400]}]})"),
       {},
       "Shop.json /Rows/0/Speed/1: number out of range"},
      {"wider than 64 bits",
       text(R"({"Money": 18446744073709551616})"),
       {},
       "Shop.json /Money: integer wider than 64 bits"},
      {"NaN",
       [] {
         // JSON has no literal for NaN, so the value is put into a document that has already been
         // parsed.
         auto doc = ordered_json::parse(R"({"Rows": [{"Speed": 0}]})");
         doc["Rows"][0]["Speed"] = std::nan("");
         return doc;
       },
       [](const OrderedJsonReader& r) { r.Member("Rows").Element(0).Require<double>("Speed"); },
       "Shop.json /Rows/0/Speed: expected a finite number"},
      {"deep nesting",
       text(R"({"Deco": )" + Nested(kMaxJsonDepth) + "}"),
       {},
       "Shop.json /Deco" + Repeat("/0", kMaxJsonDepth - 1) + ": nested deeper than 128 levels"},
      {"unknown member", text(R"({"Rows": [], "Rwos": []})"),
       [](const OrderedJsonReader& r) { r.Only({"Rows"}); }, "Shop.json /Rwos: unknown field"},
      {"keys with '/' and '~'", text(R"({"a/b": {"c~d": 1}})"),
       [](const OrderedJsonReader& r) { r.Member("a/b").Require<bool>("c~d"); },
       "Shop.json /a~1b/c~0d: expected true or false"},
      {"the root", text("[1]"), [](const OrderedJsonReader& r) { r.Object(); },
       "Shop.json: expected an object"},
      {"not JSON",
       text("{\n  \"Rows\": [1,]\n}"),
       {},
       "Shop.json line 2 column 14: syntax error while parsing value - unexpected ']'; expected "
       "'[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const ordered_json doc = c.document();
      // A parse-only case that gets this far did not throw. ASSERT_TRUE then leaves the whole
      // test, which also keeps the empty function from being called.
      ASSERT_TRUE(c.read) << "parsed";
      c.read(OrderedJsonReader(doc, kShop));
      ADD_FAILURE() << "accepted";
    } catch (const ShopError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(JsonReader, OptionalMembersKeepTheirDefaultsAndTheBoundsThemselvesRead) {
  // The object is itself one level, so kMaxJsonDepth - 1 arrays inside it just reach the limit and
  // still parse. The deep nesting case above has one array more and fails.
  const auto doc =
      ParseJson<ordered_json>(R"({"Min": -2147483648, "Max": 2147483647, "Name": null, "Deep": )" +
                                  Nested(kMaxJsonDepth - 1) + "}",
                              kShop);
  const OrderedJsonReader r(doc, kShop);
  EXPECT_EQ(r.Require<int>("Min"), -2147483648);
  EXPECT_EQ(r.Require<int>("Max"), 2147483647);
  EXPECT_EQ(r.Get<int>("Absent", 7), 7);
  // Null is a value of the wrong type unless the reader is told it means "not given".
  EXPECT_EQ(r.Get<std::string>("Name", "kept", JsonNull::IsAbsent), "kept");
  EXPECT_THROW(r.Get<std::string>("Name", "kept"), ShopError);
  EXPECT_TRUE(r.Member("Deep").Value().is_array());

  // The same reads over nlohmann::json, the document the templates use.
  const auto plain = ParseJson<nlohmann::json>(R"({"Order": 3000000000})", kShop);
  // 3000000000 fits in 64 bits, so the document parses; it is above 2147483647, so Require<int> is
  // what refuses it.
  try {
    JsonReader(plain, kShop).Require<int>("Order");
    ADD_FAILURE() << "accepted";
  } catch (const ShopError& e) {
    EXPECT_STREQ(e.what(), "Shop.json /Order: number out of range");
  }
}
