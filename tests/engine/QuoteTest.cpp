/*
 * Checks how long texts are shortened for messages: a table drives TextHead directly, then Quoted
 * is tried with two kinds of quote mark, just over its kQuotedHead limit and exactly at it.
 */
#include "engine/core/Quote.h"

#include <gtest/gtest.h>

#include <string>

using engine::Quoted;
using engine::TextHead;

TEST(Quote, LongTextsAreCutToTheirHeadNamingTheirLength) {
  const struct {
    std::string text;
    std::size_t most;
    std::string head;
  } cases[] = {
      {"Hamster1_1", 10, "Hamster1_1"},
      {"Hamster1_10", 10, "Hamster1_1… (11 bytes in all)"},
      {"", 0, ""},
      // Never inside a UTF-8 sequence: "é" is two bytes.
      {"abcdefghi\xc3\xa9", 10, "abcdefghi… (11 bytes in all)"},
      {"abcdefghij\xc3\xa9", 11, "abcdefghij… (12 bytes in all)"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextHead(c.text, c.most), c.head) << c.text;

  EXPECT_EQ(Quoted("Hamster1_1"), "\"Hamster1_1\"");
  EXPECT_EQ(Quoted("12a", '\''), "'12a'");
  // One byte over the limit is the shortest text that is cut; the ellipsis stays inside the quotes
  // and the byte count follows them.
  const std::string longer(engine::kQuotedHead + 1, 'x');
  EXPECT_EQ(Quoted(longer), "\"" + std::string(engine::kQuotedHead, 'x') + "…\" (" +
                                std::to_string(longer.size()) + " bytes)");
  EXPECT_EQ(Quoted(std::string(engine::kQuotedHead, 'x')),
            "\"" + std::string(engine::kQuotedHead, 'x') + "\"");
}
