/*
 * Works on a slot count and a list of (slot, figure) pairs sorted by slot. Lookups, edits and
 * truncation find their place by binary search, which holds only while the pairs stay ascending
 * with one per slot. The constructor that takes ready-made figures does not check this, so its
 * caller must ensure it.
 */
#include "models/PreciseSlots.h"

#include <algorithm>

namespace tarvik {
namespace {

// The first figure at `index` or after it.
template <class Figures> auto Find(Figures& figures, std::size_t index) {
    return std::lower_bound(
        figures.begin(), figures.end(), index,
        [](const std::pair<std::size_t, float>& f, std::size_t i) { return f.first < i; });
}

} // namespace

PreciseSlots::PreciseSlots(std::size_t count, Figures figures)
    : count_(count), figures_(std::move(figures)) {}

PreciseSlots::PreciseSlots(const std::vector<std::optional<float>>& all) : count_(all.size()) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i])
            figures_.emplace_back(i, *all[i]);
}

std::optional<float> PreciseSlots::operator[](std::size_t index) const {
    const auto it = Find(figures_, index);
    if (it == figures_.end() || it->first != index)
        return std::nullopt;
    return it->second;
}

void PreciseSlots::Set(std::size_t index, std::optional<float> figure) {
    if (index >= count_)
        return;
    const auto it = Find(figures_, index);
    const bool present = it != figures_.end() && it->first == index;
    if (!figure) {
        if (present)
            figures_.erase(it);
    } else if (present) {
        it->second = *figure;
    } else {
        // Inserting at the found position keeps the pairs ascending.
        figures_.insert(it, {index, *figure});
    }
}

void PreciseSlots::push_back(std::optional<float> figure) {
    if (figure)
        figures_.emplace_back(count_, *figure);
    ++count_;
}

// With 8 slots, figures at 1, 4 and 6 and `gone` {1, 3}, the figure at 1 is dropped, 4 becomes 2,
// 6 becomes 4, and 6 slots remain.
void PreciseSlots::Remove(const std::vector<std::size_t>& gone) {
    // One pass over the figures: each slot moves up by the number of removed slots before it.
    std::size_t kept = 0, passed = 0;
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        // `passed` never steps back, since both lists ascend; an unsorted `gone` would give wrong
        // shifts.
        while (passed < gone.size() && gone[passed] < figures_[i].first)
            ++passed;
        if (passed < gone.size() && gone[passed] == figures_[i].first)
            continue;
        figures_[kept] = {figures_[i].first - passed, figures_[i].second};
        ++kept;
    }
    figures_.resize(kept);
    std::size_t inRange = 0;
    // Indexes past the end are not counted, so `count_` cannot wrap below zero.
    while (inRange < gone.size() && gone[inRange] < count_)
        ++inRange;
    count_ -= inRange;
}

void PreciseSlots::resize(std::size_t count) {
    // Figures past the new end must go, or ToVector would write outside its vector; when growing,
    // nothing is erased.
    figures_.erase(Find(figures_, count), figures_.end());
    count_ = count;
}

std::vector<std::optional<float>> PreciseSlots::ToVector() const {
    std::vector<std::optional<float>> all(count_);
    for (const auto& [index, figure] : figures_)
        all[index] = figure;
    return all;
}

bool PreciseSlots::operator==(const std::vector<std::optional<float>>& all) const {
    return all.size() == count_ && PreciseSlots(all).figures_ == figures_;
}

} // namespace tarvik
