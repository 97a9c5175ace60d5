#pragma once
// Where the texts of a shot picture go so that none covers another, a trace or a mark's line:
// each label has the places it would like best, and takes the nearest one that is free. Plain
// integer boxes in the picture's pixels, so the placing is the same for the window, the tool's
// PNG and the tests, whatever draws it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A box of whole pixels: [left, left + width) x [top, top + height).
struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }  // one past the last column
    int Bottom() const { return top + height; } // one past the last row
    bool Intersects(const PixelBox& other) const {
        return left < other.Right() && other.left < Right() && top < other.Bottom() &&
               other.top < Bottom();
    }
    bool Inside(const PixelBox& area) const {
        return left >= area.left && top >= area.top && Right() <= area.Right() &&
               Bottom() <= area.Bottom();
    }
    bool operator==(const PixelBox&) const = default;
};

// The rows a trace covers in each column of a plot, as drawn: column `left + i` covers rows
// [top[i], bottom[i]] (both inclusive); a column with top > bottom has nothing drawn.
struct TraceCover {
    int left = 0;
    std::vector<int> top;
    std::vector<int> bottom;

    // Adds rows a..b (either order) of column x, growing the cover to reach it.
    void Cover(int x, int a, int b);
    bool Hits(const PixelBox& box) const;
};

struct LabelRequest {
    int width = 0;
    int height = 0;
    // The top-left corners it would like, best first; each is tried at its own height and then
    // moved up and down within `area`, the nearer rows first.
    std::vector<std::pair<int, int>> corners;
    PixelBox area; // where the label may lie
    // How far across from its first wish it may move when nothing in its wishes' columns is
    // free, in pixels: a channel's name anywhere in its plot, a frame's time only near its line
    // (far from it the time would mislead and is better left out).
    int reach = 0;
};

// Each label at the free place nearest to its wishes, in the order given (the first ones
// choose first): inside its area, clear of every box in `taken`, of the labels placed before it
// and of every trace. Its wished corners are tried first, each moved up and down; then any place
// within its reach across, nearest to the first wish. A label with no such free place is not
// shown (nullopt), rather than drawn over something.
std::vector<std::optional<PixelBox>> PlaceLabels(const std::vector<LabelRequest>& requests,
                                                 const std::vector<TraceCover>& traces,
                                                 std::vector<PixelBox> taken);

// Of a row of labels (the time axis'), which to show: in order, each one that is clear of those
// kept before it and of `fixed`, with `spacing` pixels between neighbours.
std::vector<bool> SpacedLabels(const std::vector<PixelBox>& boxes,
                               const std::vector<PixelBox>& fixed, int spacing);

// The entries of a legend laid out in rows across `width` pixels from `left`, `gap` pixels
// between entries: the top-left corner of each, rows `rowHeight` apart from `top`. An entry
// wider than the width gets a row of its own.
std::vector<std::pair<int, int>> LegendPlaces(const std::vector<int>& widths, int left, int top,
                                              int width, int rowHeight, int gap);
// How many rows those entries take.
int LegendRows(const std::vector<int>& widths, int width, int gap);

// The smallest of 1, 2 and 5 times a power of ten that is at least `raw` (1 for none).
double NiceStep(double raw);

// A label of the magnitude scale: the value and its text with its sign ("+20000", "0",
// "\u221220000", a true minus).
struct ScaleLabel {
    double value = 0;
    std::string text;
};
// The scale's labels of a plot whose half is `halfHeight` pixels high, about one per 30 pixels,
// from 0 outwards in both directions, short of full scale.
std::vector<ScaleLabel> MagnitudeLabels(std::int32_t fullScale, int halfHeight);

} // namespace tarvik
