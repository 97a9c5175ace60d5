#include "commands/WindowPlacement.h"

#include <algorithm>

namespace tarvik {

long long OverlapArea(const PlaceRect& a, const PlaceRect& b) {
    const long long w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const long long h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

PlaceRect KeepInside(PlaceRect frame, const PlaceRect& area) {
    frame.x = std::max(area.x, std::min(frame.x, area.Right() - frame.width));
    frame.y = std::max(area.y, std::min(frame.y, area.Bottom() - frame.height));
    return frame;
}

PlaceRect KeepOnScreens(const PlaceRect& frame, const std::vector<PlaceRect>& areas) {
    if (areas.empty())
        return frame;
    const PlaceRect* best = &areas.front();
    long long bestOverlap = -1, covered = 0;
    for (const PlaceRect& area : areas) {
        const long long overlap = OverlapArea(frame, area);
        covered += overlap; // screens lie side by side, never over each other
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &area;
        }
    }
    if (covered > 0 && covered == static_cast<long long>(frame.width) * frame.height)
        return frame;
    return KeepInside(frame, *best);
}

PlaceRect PlaceBeside(const PlaceRect& size, const PlaceRect& main, const PlaceRect& area,
                      int gap) {
    const int w = size.width, h = size.height;
    const PlaceRect sides[] = {
        {main.Right() + gap, main.y, w, h},
        {main.x - gap - w, main.y, w, h},
        {main.x, main.Bottom() + gap, w, h},
        {main.x, main.y - gap - h, w, h},
    };
    for (const PlaceRect& side : sides) {
        // A side has room when the window fits there across (right, left) or down (below,
        // above); along the main window it may slide to stay inside the area.
        const PlaceRect placed = KeepInside(side, area);
        if (w <= area.width && h <= area.height && OverlapArea(placed, main) == 0)
            return placed;
    }
    // No side has room: of the area's corners and the sides slid inside, the one covering the
    // least of the main window.
    const PlaceRect candidates[] = {
        KeepInside(sides[0], area),
        KeepInside(sides[1], area),
        KeepInside(sides[2], area),
        KeepInside(sides[3], area),
        KeepInside({area.x, area.y, w, h}, area),
        KeepInside({area.Right() - w, area.y, w, h}, area),
        KeepInside({area.x, area.Bottom() - h, w, h}, area),
        KeepInside({area.Right() - w, area.Bottom() - h, w, h}, area),
    };
    PlaceRect best = candidates[0];
    for (const PlaceRect& candidate : candidates)
        if (OverlapArea(candidate, main) < OverlapArea(best, main))
            best = candidate;
    return best;
}

} // namespace tarvik
