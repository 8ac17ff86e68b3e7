/*
 * Checks that the bulk scramble and unscramble routines give the same bytes as ScrambleByte and
 * UnscrambleByte at several starts and lengths and change nothing outside their range, that the
 * copying and in-place unscramble both restore the plain bytes, and that the byte forms undo each
 * other for all 256 values.
 */
#include "storage/byte_transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace advrun {
namespace {

TEST(ByteTransformTest, BulkFormsMatchTheByteFormsAtEveryValueLengthAndAlignment) {
  std::vector<std::uint8_t> plain(256 * 2 + 13);
  // The i/256 term shifts the pattern each 256 bytes, so a piece written at the wrong place does
  // not match by chance.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
  // Odd starts and lengths around 8 and 32 reach any wide-word path, its tail and its unaligned
  // head.
  for (size_t start : {0u, 1u, 3u, 7u}) {
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 64u, 256u, 500u}) {
      std::vector<std::uint8_t> bytes = plain;
      ScrambleBytes(bytes.data() + start, length);
      for (size_t i = 0; i < bytes.size(); ++i) {
        const bool inside = i >= start && i < start + length;
        ASSERT_EQ(bytes[i], inside ? ScrambleByte(plain[i]) : plain[i]) << start << " " << i;
      }
      std::vector<std::uint8_t> copied = plain;
      UnscrambleBytesInto(copied.data() + start, bytes.data() + start, length);
      UnscrambleBytes(bytes.data() + start, length);
      ASSERT_EQ(bytes, plain) << start << " " << length;
      ASSERT_EQ(copied, plain) << start << " " << length;
    }
  }
  // The byte forms are inverse for every value.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(UnscrambleByte(ScrambleByte(byte)), byte);
    // UnscrambleByte adds kPackAdd with 8-bit wraparound and then XORs with kPackXor.
    EXPECT_EQ(UnscrambleByte(byte), static_cast<std::uint8_t>((byte + kPackAdd) ^ kPackXor));
  }
}

}  // namespace
}  // namespace advrun
