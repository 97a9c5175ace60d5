#include "models/DescriptionSlots.h"

#include <algorithm>
#include <utility>

namespace tarvik {

DescriptionSlots::DescriptionSlots(std::vector<std::string> all) : count_(all.size()) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!all[i].empty()) {
            at_.push_back(i);
            texts_.push_back(std::move(all[i]));
        }
}

const std::string& DescriptionSlots::operator[](std::size_t index) const {
    static const std::string none;
    const auto it = std::lower_bound(at_.begin(), at_.end(), index);
    if (it == at_.end() || *it != index)
        return none;
    return texts_[static_cast<std::size_t>(it - at_.begin())];
}

void DescriptionSlots::Set(std::size_t index, std::string text) {
    if (index >= count_)
        return;
    const auto it = std::lower_bound(at_.begin(), at_.end(), index);
    const auto pos = it - at_.begin();
    const bool present = it != at_.end() && *it == index;
    if (text.empty()) {
        if (present) {
            at_.erase(it);
            texts_.erase(texts_.begin() + pos);
        }
        return;
    }
    if (present) {
        texts_[static_cast<std::size_t>(pos)] = std::move(text);
        return;
    }
    at_.insert(it, index);
    texts_.insert(texts_.begin() + pos, std::move(text));
}

void DescriptionSlots::push_back(std::string text) {
    if (!text.empty()) {
        at_.push_back(count_);
        texts_.push_back(std::move(text));
    }
    ++count_;
}

void DescriptionSlots::Remove(const std::vector<std::size_t>& gone) {
    // One pass over the texts: each slot moves up by the number of removed slots before it.
    std::size_t kept = 0, passed = 0;
    for (std::size_t i = 0; i < at_.size(); ++i) {
        while (passed < gone.size() && gone[passed] < at_[i])
            ++passed;
        if (passed < gone.size() && gone[passed] == at_[i])
            continue;
        at_[kept] = at_[i] - passed;
        if (kept != i)
            texts_[kept] = std::move(texts_[i]);
        ++kept;
    }
    at_.resize(kept);
    texts_.resize(kept);
    std::size_t inRange = 0;
    while (inRange < gone.size() && gone[inRange] < count_)
        ++inRange;
    count_ -= inRange;
}

std::vector<std::string> DescriptionSlots::ToVector() const {
    std::vector<std::string> all(count_);
    for (std::size_t i = 0; i < at_.size(); ++i)
        all[at_[i]] = texts_[i];
    return all;
}

bool DescriptionSlots::operator==(const std::vector<std::string>& all) const {
    if (all.size() != count_)
        return false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (next < at_.size() && at_[next] == i) {
            if (all[i] != texts_[next])
                return false;
            ++next;
        } else if (!all[i].empty()) {
            return false;
        }
    }
    return true;
}

} // namespace tarvik
