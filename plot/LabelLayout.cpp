/*
 * Finds room for texts in a picture by testing integer boxes against what is already drawn. A
 * caller records a trace column by column with Cover, and PlaceLabels then asks Hits whether a
 * candidate box touches it, taking requests in order so that earlier ones claim their room first.
 * SpacedLabels and the legend functions settle simpler rows of boxes, while NiceStep supplies the
 * round steps in which MagnitudeLabels counts.
 */
#include "plot/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvik {

// Keeps top and bottom the same length, with index 0 standing for column `left`. From empty,
// Cover(10, 5, 3) stores rows 3..5 at left 10; Cover(8, 7, 7) then puts two columns in front and
// moves left to 8, column 9 staying empty.
void TraceCover::Cover(int x, int a, int b) {
    if (top.empty())
        left = x;
    if (x < left) {
        const auto grow = static_cast<std::size_t>(left - x);
        // New columns start as top 1, bottom 0, the empty pair, so a column skipped over does not
        // count as drawn at row 0.
        top.insert(top.begin(), grow, 1);
        bottom.insert(bottom.begin(), grow, 0);
        left = x;
    }
    const auto i = static_cast<std::size_t>(x - left);
    if (i >= top.size()) {
        top.resize(i + 1, 1);
        bottom.resize(i + 1, 0);
    }
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (top[i] > bottom[i]) {
        top[i] = lo;
        bottom[i] = hi;
    } else {
        top[i] = std::min(top[i], lo);
        bottom[i] = std::max(bottom[i], hi);
    }
}

bool TraceCover::Hits(const PixelBox& box) const {
    const int from = std::max(box.left, left);
    const int to = std::min(box.Right(), left + static_cast<int>(top.size()));
    for (int x = from; x < to; ++x) {
        const auto i = static_cast<std::size_t>(x - left);
        // The trace's last row is inclusive while the box's Bottom() is one past its end, hence >=
        // on one side and < on the other.
        if (top[i] <= bottom[i] && top[i] < box.Bottom() && bottom[i] >= box.top)
            return true;
    }
    return false;
}

std::vector<std::optional<PixelBox>> PlaceLabels(const std::vector<LabelRequest>& requests,
                                                 const std::vector<TraceCover>& traces,
                                                 std::vector<PixelBox> taken) {
    std::vector<std::optional<PixelBox>> placed;
    placed.reserve(requests.size());
    // Sees `taken` by reference, so a label pushed there below blocks the requests after it.
    const auto free = [&](const PixelBox& box, const PixelBox& area) {
        if (!box.Inside(area))
            return false;
        for (const PixelBox& t : taken)
            if (t.Intersects(box))
                return false;
        for (const TraceCover& trace : traces)
            if (trace.Hits(box))
                return false;
        return true;
    };
    for (const LabelRequest& r : requests) {
        std::optional<PixelBox> found;
        if (r.width > 0 && r.height > 0) {
            // Every corner at its own row first, then all of them a row further away each time:
            // the nearest free place wins over the better side.
            const int reach = std::max(0, r.area.height);
            for (int d = 0; d <= reach && !found; ++d)
                for (int sign : {1, -1}) {
                    if (d == 0 && sign < 0)
                        continue;
                    for (const auto& [x, y] : r.corners) {
                        const PixelBox box{x, y + sign * d, r.width, r.height};
                        if (free(box, r.area)) {
                            found = box;
                            break;
                        }
                    }
                    if (found)
                        break;
                }
        }
        if (!found && r.reach > 0 && r.width > 0 && r.height > 0 && !r.corners.empty()) {
            // Nowhere in its wishes' columns: anywhere within its reach, the rows nearest to the
            // first wish first and in each row the nearest columns.
            const auto [x0, y0] = r.corners.front();
            const int rows = r.area.height, columns = std::min(r.reach, r.area.width);
            for (int d = 0; d <= rows && !found; ++d)
                for (int sign : {1, -1}) {
                    // The breaks below leave only the side loop, so a find at the lower row has to
                    // stop the upper one here.
                    if ((d == 0 && sign < 0) || found)
                        continue;
                    const int y = y0 + sign * d;
                    // Rejects a row before its columns are walked, since no box on it could lie
                    // inside the area.
                    if (y < r.area.top || y + r.height > r.area.Bottom())
                        continue;
                    for (int e = 0; e <= columns && !found; ++e)
                        for (int side : {1, -1}) {
                            if (e == 0 && side < 0)
                                continue;
                            const PixelBox box{x0 + side * e, y, r.width, r.height};
                            if (free(box, r.area)) {
                                found = box;
                                break;
                            }
                        }
                }
        }
        if (found)
            taken.push_back(*found);
        placed.push_back(found);
    }
    return placed;
}

std::vector<bool> SpacedLabels(const std::vector<PixelBox>& boxes,
                               const std::vector<PixelBox>& fixed, int spacing) {
    std::vector<bool> keep(boxes.size(), false);
    std::vector<PixelBox> kept;
    // Only the candidate is widened, not the kept boxes, so the spacing counts once. With spacing
    // 4 and a kept box ending at 20, a label starting at 24 is kept and one at 23 is not.
    const auto widened = [spacing](PixelBox b) {
        b.left -= spacing;
        b.width += 2 * spacing;
        return b;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PixelBox wide = widened(boxes[i]);
        const bool clear = std::none_of(kept.begin(), kept.end(),
                                        [&](const PixelBox& k) { return k.Intersects(wide); }) &&
                           std::none_of(fixed.begin(), fixed.end(),
                                        [&](const PixelBox& f) { return f.Intersects(wide); });
        if (clear) {
            keep[i] = true;
            kept.push_back(boxes[i]);
        }
    }
    return keep;
}

std::vector<std::pair<int, int>> LegendPlaces(const std::vector<int>& widths, int left, int top,
                                              int width, int rowHeight, int gap) {
    std::vector<std::pair<int, int>> places;
    int x = 0, row = 0;
    for (int w : widths) {
        // x > 0 keeps an over-wide first entry from starting a new row. With width 120 and gap 10,
        // widths 50, 60, 40 give x 0 and 60, then 0 on the next row.
        if (x > 0 && x + w > width) {
            x = 0;
            ++row;
        }
        places.emplace_back(left + x, top + row * rowHeight);
        x += w + gap;
    }
    return places;
}

int LegendRows(const std::vector<int>& widths, int width, int gap) {
    if (widths.empty())
        return 0;
    const std::vector<std::pair<int, int>> places = LegendPlaces(widths, 0, 0, width, 1, gap);
    return places.back().second + 1;
}

double NiceStep(double raw) {
    // Written as a negated test so that NaN also ends up here.
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double base = std::pow(10.0, std::floor(std::log10(raw)));
    // The tolerance keeps a raw that rounding has pushed just over a step from jumping to the
    // next. For 0.03 the base is 0.01 and the answer 0.05; for 7 no multiple is enough and 10 is
    // returned.
    for (double m : {1.0, 2.0, 5.0})
        if (m * base >= raw * (1 - 1e-9))
            return m * base;
    return 10 * base;
}

std::vector<ScaleLabel> MagnitudeLabels(std::int32_t fullScale, int halfHeight) {
    // A half of 150 pixels at full scale 32768 asks for 6553.6, which becomes 10000 and gives
    // labels at 0, ±10000, ±20000 and ±30000.
    const double step = NiceStep(fullScale * 30.0 / std::max(1, halfHeight));
    std::vector<ScaleLabel> labels{{0, "0"}};
    for (double v = step; v < fullScale; v += step) {
        const std::string digits = std::to_string(static_cast<long long>(std::llround(v)));
        labels.push_back({v, "+" + digits});
        labels.push_back({-v, "\u2212" + digits});
    }
    return labels;
}

} // namespace tarvik
