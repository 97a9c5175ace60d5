#pragma once
// The precise speeds beside the results history's entries: a number of slots matched to the
// entries by position, of which only those that hold a figure take memory. The store keeps no
// precise figure, so most entries of a long history have none, and an optional float per entry
// was 80 MB of the window's memory at ten million.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

class PreciseSlots {
public:
    // (slot, figure), slots ascending.
    using Figures = std::vector<std::pair<std::size_t, float>>;

    PreciseSlots() = default;
    // `count` slots holding `figures` (ascending, in range) and none else.
    explicit PreciseSlots(std::size_t count, Figures figures = {});
    // One slot per element.
    explicit PreciseSlots(const std::vector<std::optional<float>>& all);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The figure of slot `index`; none for an empty slot or one beyond the last.
    std::optional<float> operator[](std::size_t index) const;
    std::optional<float> back() const { return count_ == 0 ? std::nullopt : (*this)[count_ - 1]; }
    const Figures& WithFigure() const { return figures_; }

    // Sets slot `index`, which must exist.
    void Set(std::size_t index, std::optional<float> figure);
    void push_back(std::optional<float> figure);
    // Takes out the slots at `gone` (ascending, each once, in range); the rest move up.
    void Remove(const std::vector<std::size_t>& gone);
    // Drops the slots from `count` on, or adds empty ones up to it.
    void resize(std::size_t count);

    std::vector<std::optional<float>> ToVector() const;

    bool operator==(const PreciseSlots& other) const = default;
    bool operator==(const std::vector<std::optional<float>>& all) const;

private:
    std::size_t count_ = 0;
    Figures figures_;
};

} // namespace tarvik
