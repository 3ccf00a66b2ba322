#include "screen/drawn_fields.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// A text running past its field covers the fields after it on its row, and only those: they
// are forgotten, to be drawn again over it.
TEST(DrawnFields, ATextPastItsFieldForgetsTheFieldsAfterItOnItsRow) {
    DrawnFields fields;
    for (int row : {1, 2, 3})
        for (int col : {4, 11, 18})
            fields.remember(row, col, {"x", 6, 14, 1});
    fields.forgetRightOf(2, 4);
    for (int row : {1, 2, 3})
        for (int col : {4, 11, 18}) {
            SCOPED_TRACE(testing::Message() << row << "," << col);
            EXPECT_EQ(fields.shown(row, col) == nullptr, row == 2 && col > 4);
        }
    ASSERT_NE(fields.shown(3, 18), nullptr);
    EXPECT_EQ(fields.shown(3, 18)->text, "x");
    fields.forgetAll();
    EXPECT_EQ(fields.shown(1, 4), nullptr);
}

} // namespace
} // namespace zt
