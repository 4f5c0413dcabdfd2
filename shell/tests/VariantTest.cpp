/*
 * Checks how a Variant converts to text, numbers and booleans, and how it compares. Each test
 * builds its own values and needs no database, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "shell/Variant.h"

namespace {

TEST(Variant, NullConvertsToTextButNotToNumbers) {
    Variant n = Variant::Null();
    EXPECT_TRUE(VarIsNull(n));
    EXPECT_EQ(VarToStr(n), "");
    EXPECT_THROW(n.AsInteger(), EVariantTypeCastError);
    EXPECT_THROW(n.AsFloat(), core::EConvertError);
    // The throw itself is asserted above; this second call reads the message, which names both
    // types.
    try {
        n.AsInteger();
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (Integer)");
    }
}

TEST(Variant, ColumnValuesKeepTheirKind) {
    struct Case {
        db::Value v;
        db::FieldType t;
        TVarType expected;
        std::string text;
    };
    // The texts expect a decimal comma and day-first dates: 45321 days after 30/12/1899 is
    // 30/01/2024.
    const Case cases[] = {
        {db::Value(5), db::FieldType::Integer, varInteger, "5"},
        {db::Value(2.5), db::FieldType::Float, varDouble, "2,5"},
        {db::Value(45321.0), db::FieldType::Date, varDate, "30/01/2024"},
        {db::Value("FRIG"), db::FieldType::String, varUString, "FRIG"},
        {db::Value(), db::FieldType::String, varNull, ""},
        {db::Value(12.345), db::FieldType::Currency, varCurrency, "12,345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Variant v = Variant::FromValue(c.v, c.t);
        EXPECT_EQ(v.VarType(), c.expected);
        EXPECT_EQ(v.AsString(), c.text);
    }
}

TEST(Variant, ComparesNumbersAsNumbers) {
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant("10") == Variant(10));
    // Text that is no number compares unequal to 0 instead of throwing, and null equals only null
    // here, not 0.
    EXPECT_FALSE(Variant("abc") == Variant(0));
    EXPECT_FALSE(Variant::Null() == Variant(0));
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    EXPECT_TRUE(Variant("True").AsBoolean());
    EXPECT_THROW(Variant("x").AsBoolean(), EVariantTypeCastError);
}

}  // namespace
