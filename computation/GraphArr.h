// A tabulated function: the series type shared by the computation and the plot panel.
//
// A series is a reference-counted array. Copying a TGraphArr makes another
// holder of the same elements, so a value written through one holder (a clamp
// made by the plot panel's scan, say) is seen by all of them. Only SetLength
// detaches: when the array is shared, the holder that resizes gets a private
// copy (even at the same length) and the others keep the old points. An empty
// series holds no array at all, so "empty" and "absent" are the same thing.
//
// This header needs nothing but the extended type, so the computation can use
// it without pulling in the window toolkit.
#pragma once

#include "extended/Extended.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

struct TGraphPoint {
    Extended X = 0;
    Extended Y = 0;
};

class TGraphArr {
public:
    TGraphArr() = default;

    std::size_t Length() const { return FPoints ? FPoints->size() : 0; }
    bool Empty() const { return Length() == 0; }

    // New points start as zeros; a length of 0 drops this holder's reference.
    void SetLength(std::size_t n)
    {
        if (n == 0)
        {
            FPoints.reset();
            return;
        }
        if (!FPoints)
            FPoints = std::make_shared<std::vector<TGraphPoint>>(n);
        else if (FPoints.use_count() > 1)
        {
            auto copy = std::make_shared<std::vector<TGraphPoint>>(n);
            const std::size_t kept = std::min(n, FPoints->size());
            std::copy_n(FPoints->begin(), kept, copy->begin());
            FPoints = std::move(copy);
        }
        else
            FPoints->resize(n);
    }

    TGraphPoint& operator[](std::size_t i) { return (*FPoints)[i]; }
    const TGraphPoint& operator[](std::size_t i) const { return (*FPoints)[i]; }

    // Number of holders of the same elements (0 for an empty series).
    long UseCount() const { return FPoints.use_count(); }
    bool SharesWith(const TGraphArr& other) const
    {
        return FPoints && FPoints == other.FPoints;
    }

private:
    std::shared_ptr<std::vector<TGraphPoint>> FPoints;
};
