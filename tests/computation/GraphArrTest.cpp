#include "computation/GraphArr.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphArr, HoldersShareElementsUntilOneResizes)
{
    TGraphArr a;
    a.SetLength(3);
    a[1] = {1.5L, -2.0L};
    TGraphArr b = a;
    b[2].Y = 7;  // a write through one holder is seen by all
    EXPECT_EQ(a[2].Y, 7.0L);
    EXPECT_TRUE(a.SharesWith(b));

    // Resizing a shared series, even to its own length, detaches the resizer.
    b.SetLength(3);
    EXPECT_FALSE(a.SharesWith(b));
    b[1].X = 9;
    EXPECT_EQ(a[1].X, 1.5L);
    EXPECT_EQ(b[1].Y, -2.0L);  // old points copied

    b.SetLength(5);
    EXPECT_EQ(b[4].X, 0.0L);  // new points start as zeros
    EXPECT_EQ(b[4].Y, 0.0L);
    EXPECT_EQ(b[2].Y, 7.0L);
}

TEST(GraphArr, UnsharedResizeKeepsTheArray)
{
    TGraphArr a;
    a.SetLength(2);
    a[0].X = 4;
    a.SetLength(4);
    EXPECT_EQ(a.UseCount(), 1);
    EXPECT_EQ(a[0].X, 4.0L);
    EXPECT_EQ(a[3].Y, 0.0L);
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
