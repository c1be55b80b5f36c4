#include "computation/GraphArr.h"

#include <gtest/gtest.h>

namespace {

using namespace ext::literals;

TEST(GraphArr, HoldersShareElementsUntilOneResizes)
{
    TGraphArr a;
    a.SetLength(3);
    a[1] = {1.5_ext, -2.0_ext};
    TGraphArr b = a;
    b[2].Y = 7;  // a write through one holder is seen by all
    EXPECT_EQ(a[2].Y, 7.0_ext);
    EXPECT_TRUE(a.SharesWith(b));

    // Resizing a shared series, even to its own length, detaches the resizer.
    b.SetLength(3);
    EXPECT_FALSE(a.SharesWith(b));
    b[1].X = 9;
    EXPECT_EQ(a[1].X, 1.5_ext);
    EXPECT_EQ(b[1].Y, -2.0_ext);  // old points copied

    b.SetLength(5);
    EXPECT_EQ(b[4].X, 0.0_ext);  // new points start as zeros
    EXPECT_EQ(b[4].Y, 0.0_ext);
    EXPECT_EQ(b[2].Y, 7.0_ext);
}

TEST(GraphArr, UnsharedResizeKeepsTheArray)
{
    TGraphArr a;
    a.SetLength(2);
    a[0].X = 4;
    a.SetLength(4);
    EXPECT_EQ(a.UseCount(), 1);
    EXPECT_EQ(a[0].X, 4.0_ext);
    EXPECT_EQ(a[3].Y, 0.0_ext);
}

TEST(GraphArr, EmptyIsAbsent)
{
    TGraphArr a;
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a.UseCount(), 0);
    a.SetLength(2);
    TGraphArr b = a;
    a.SetLength(0);  // drops this holder's reference only
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a.UseCount(), 0);
    EXPECT_EQ(b.Length(), 2u);
    EXPECT_EQ(b.UseCount(), 1);
    EXPECT_FALSE(a.SharesWith(TGraphArr()));
}

}  // namespace
