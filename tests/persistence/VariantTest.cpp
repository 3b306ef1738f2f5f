// Conversions of the variant value between the kinds a property can hold.

#include <gtest/gtest.h>

#include "foundation/FException.h"
#include "persistence/Variant.h"
#include "platform/Picture.h"

// Each line fixes one rule for turning a stored value into another kind: blanks around a number
// are skipped, a fraction is cut rather than rounded (2.9 gives 2), and an exponent is read, so
// "1e3" is 1000.
TEST(VariantTest, NumbersTextsAndBooleansConvert) {
  EXPECT_EQ(Variant("  17 ").ToInt32(), 17);
  EXPECT_EQ(Variant("-2.9").ToInt32(), -2);  // toward zero
  EXPECT_EQ(Variant(2.9).ToInt64(), 2);
  EXPECT_EQ(Variant("1e3").ToDouble(), 1000.0);
  // 2^40 does not fit in 32 bits, so a value squeezed through a 32-bit step on its way would come
  // back changed.
  EXPECT_EQ(Variant(std::int64_t(1) << 40).ToInt64(), std::int64_t(1) << 40);
  EXPECT_TRUE(Variant(std::int64_t(1)).ToBoolean());
  EXPECT_FALSE(Variant(std::int64_t(0)).ToBoolean());
  EXPECT_TRUE(Variant("true").ToBoolean());
  EXPECT_FALSE(Variant("False").ToBoolean());
  EXPECT_EQ(Variant(true).ToText(), "True");
  EXPECT_EQ(Variant(true).ToInt32(), 1);
  EXPECT_EQ(Variant(0.1).ToText(), "0.1");
  EXPECT_EQ(Variant(plat::Color(0x80FF0000u)).ToText(), "&h80FF0000");
}

// A default-constructed value is the null one. Converting it never raises: numbers give 0, text is
// empty, and ids, dates and pictures come back as an empty pointer or optional.
TEST(VariantTest, NullGivesEmptyValues) {
  Variant n;
  EXPECT_EQ(n.ToInt32(), 0);
  EXPECT_EQ(n.ToText(), "");
  EXPECT_FALSE(n.ToBoolean());
  EXPECT_EQ(n.ToGuid(), nullptr);
  EXPECT_FALSE(n.ToDate());
  EXPECT_EQ(n.ToPicture(), nullptr);
}

TEST(VariantTest, ImpossibleConversionsRaise) {
  EXPECT_THROW(Variant("abc").ToInt32(), FException);
  // Leading digits are not enough; the whole text has to be a number.
  EXPECT_THROW(Variant("12abc").ToDouble(), FException);
  EXPECT_THROW(Variant("maybe").ToBoolean(), FException);
  EXPECT_THROW(Variant("not a colour").ToColor(), FException);
  EXPECT_THROW(Variant("2020-13-45").ToDate(), FException);
  // A double beyond the target's range raises instead of being cut down to some 32-bit value.
  EXPECT_THROW(Variant(1e300).ToInt32(), FException);
  EXPECT_THROW(Variant(std::int64_t(3)).ToPicture(), FException);
  EXPECT_THROW(Variant(SqlBlob{1, 2, 3}).ToPicture(), FException);
}

TEST(VariantTest, IdsAndDatesComeFromText) {
  // The id text is kept as given; letters past f are accepted, so it need not be hexadecimal.
  GuidPtr id = Variant("abcdefgh-ijkl-mnop-qrst-uvwxyz012345").ToGuid();
  EXPECT_EQ(id->GuidString(), "abcdefgh-ijkl-mnop-qrst-uvwxyz012345");
  EXPECT_EQ(Variant("2021-06-05 07:08:09").ToDate()->SqlDateTime(), "2021-06-05 07:08:09");
  EXPECT_EQ(Variant(Date(2021, 6, 5)).ToText(), "2021-06-05 00:00:00");
}

// Text compares without regard to case, also against a boolean's text, and numbers compare by
// value across their types. Null equals null but not false. Pictures are equal only as the same
// object: two blank 2 by 2 pictures differ.
TEST(VariantTest, AttributeComparison) {
  struct Case {
    Variant a, b;
    bool equal;
  };
  auto pic = plat::Picture::Create(2, 2);
  const Case cases[] = {
      {Variant("True"), Variant(true), true},
      {Variant("true"), Variant(true), true},
      {Variant("False"), Variant(true), false},
      {Variant("Dropzones"), Variant("dropzones"), true},
      {Variant(std::int32_t(3)), Variant(3.0), true},
      {Variant(), Variant(), true},
      {Variant(), Variant(false), false},
      {Variant(pic), Variant(pic), true},
      {Variant(pic), Variant(plat::Picture::Create(2, 2)), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.a.ToText() << " / " << c.b.ToText();
}

TEST(VariantTest, DatesNormaliseAndOrder) {
  EXPECT_EQ(Date(2020, 13, 1).SqlDateTime(), "2021-01-01 00:00:00");
  // Second 60 carries all the way up: minute, hour, day, and from 29 February into March.
  EXPECT_EQ(Date(2024, 2, 29, 23, 59, 60).SqlDateTime(), "2024-03-01 00:00:00");
  EXPECT_LT(Date(1969, 12, 31), Date(1970, 1, 1));
  EXPECT_EQ(Date::FromTotalSeconds(Date(1999, 7, 4, 3, 2, 1).TotalSeconds()),
            Date(1999, 7, 4, 3, 2, 1));
  // Parsing is strict where the constructor is lenient: a time needs its seconds, and nothing may
  // follow the date or time.
  for (const char* bad :
       {"", "2020-01-01 10:00", "2020/01/01", "2020-01-01 10:00:00 junk", "2020-02-30x"})
    EXPECT_FALSE(Date::FromSqlText(bad)) << bad;
  EXPECT_TRUE(Date::FromSqlText("2020-01-01T10:00:00"));
  EXPECT_TRUE(Date::FromSqlText("2020-01-01"));
}
