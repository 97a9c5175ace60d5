#include "commands/WindowPlacement.h"

#include <algorithm>
#include <array>
#include <optional>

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

PlaceRect PlaceClearOf(const PlaceRect& size, const PlaceRect& minimum, const PlaceRect& main,
                       const PlaceRect& keep, const PlaceRect& area, int gap) {
    const PlaceRect beside = PlaceBeside(size, main, area, gap);
    if (OverlapArea(beside, main) == 0)
        return beside;
    // The free bands of the area beside `main` first, then those beside `keep`, which lie
    // partly over `main`; each gets the largest frame it holds, from `minimum` up to `size`.
    const auto bands = [&](const PlaceRect& r) {
        return std::vector<PlaceRect>{
            {r.Right() + gap, area.y, area.Right() - r.Right() - gap, area.height},
            {area.x, area.y, r.x - gap - area.x, area.height},
            {area.x, r.Bottom() + gap, area.width, area.Bottom() - r.Bottom() - gap},
            {area.x, area.y, area.width, r.y - gap - area.y},
        };
    };
    std::vector<PlaceRect> free = bands(main);
    const std::size_t besideMain = free.size();
    for (const PlaceRect& band : bands(keep))
        free.push_back(band);
    std::optional<PlaceRect> best;
    long long bestCover = 0;
    for (std::size_t i = 0; i < free.size(); ++i) {
        const PlaceRect& band = free[i];
        const int w = std::min(size.width, band.width), h = std::min(size.height, band.height);
        if (w < minimum.width || h < minimum.height || w <= 0 || h <= 0)
            continue;
        // Beside the main window level with its top; over it at the band's bottom first, on
        // its lower part rather than on its toolbar.
        const PlaceRect top{band.x, band.y, w, h}, bottom{band.x, band.Bottom() - h, w, h};
        const std::array<PlaceRect, 2> order = i < besideMain
                                                   ? std::array<PlaceRect, 2>{top, bottom}
                                                   : std::array<PlaceRect, 2>{bottom, top};
        for (const PlaceRect& frame : order) {
            if (OverlapArea(frame, keep) != 0)
                continue;
            const long long cover = OverlapArea(frame, main);
            // Less of `main` covered wins; of equal cover, the larger frame.
            if (!best || cover < bestCover ||
                (cover == bestCover &&
                 (long long)frame.width * frame.height > (long long)best->width * best->height)) {
                best = frame;
                bestCover = cover;
            }
        }
    }
    return best ? *best : beside;
}

} // namespace tarvik
