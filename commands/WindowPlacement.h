#pragma once
// Where a window goes on the desktop, in plain rectangles: the frames (title bar and border
// included) inside the screens' available areas, a second window beside the main one where
// there is room and never over it where it can be helped, and a place remembered from another
// set of screens brought back onto today's.
#include <vector>

namespace tarvik {

struct PlaceRect {
    int x = 0, y = 0, width = 0, height = 0;

    int Right() const { return x + width; } // one past the last column
    int Bottom() const { return y + height; }
    bool operator==(const PlaceRect&) const = default;
};

// The area of the two rectangles' overlap; 0 when they do not meet.
long long OverlapArea(const PlaceRect& a, const PlaceRect& b);

// `frame` moved (never resized) so that as much of it as fits lies inside `area`: a frame
// larger than the area keeps its top left corner in it.
PlaceRect KeepInside(PlaceRect frame, const PlaceRect& area);

// `frame` kept where it is when `areas` together hold all of it; otherwise moved inside the
// area it overlaps most, or the first area when it overlaps none (a place remembered from a
// screen that is gone). Unchanged without areas.
PlaceRect KeepOnScreens(const PlaceRect& frame, const std::vector<PlaceRect>& areas);

// A frame of `size` beside `main` inside `area`, `gap` pixels apart: to the right, else to the
// left, else below, else above; where none has room, the place inside the area that covers the
// least of `main`.
PlaceRect PlaceBeside(const PlaceRect& size, const PlaceRect& main, const PlaceRect& area,
                      int gap = 8);

// A frame of `size` (at most) and `minimum` (at least) for a window that must never cover `keep`
// (the part of `main` that has to stay seen: its results) where that can be helped, inside
// `area`: beside `main` at full size where a side has room (as PlaceBeside); else made smaller
// to the room beside `main`; else over the rest of `main`, clear of `keep`, covering as little
// of `main` as it can and nothing of its top (the toolbar) where the bottom will do; else as
// PlaceBeside places it.
PlaceRect PlaceClearOf(const PlaceRect& size, const PlaceRect& minimum, const PlaceRect& main,
                       const PlaceRect& keep, const PlaceRect& area, int gap = 8);

} // namespace tarvik
