/*
 * Keeps the texts in two parallel vectors, ascending slot numbers in one and their texts in the
 * other, so a lookup is a binary search and a slot without an entry reads as empty. Every change
 * to the texts goes through Own(), which first copies the set if another object shares it. Both
 * vectors must stay in step and free of empty texts, because the comparisons rely on it.
 */
#include "models/DescriptionSlots.h"

#include <algorithm>
#include <utility>

namespace tarvik {

DescriptionSlots::DescriptionSlots(std::vector<std::string> all) : count_(all.size()) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!all[i].empty()) {
            Texts& own = Own();
            own.at.push_back(i);
            own.texts.push_back(std::move(all[i]));
        }
}

DescriptionSlots::Texts& DescriptionSlots::Own() {
    if (!texts_)
        texts_ = std::make_shared<Texts>();
    else if (texts_.use_count() > 1)
        texts_ = std::make_shared<Texts>(*texts_);
    return *texts_;
}

const std::string& DescriptionSlots::operator[](std::size_t index) const {
    // Returned by reference, so it has to outlive the call.
    static const std::string none;
    if (!texts_)
        return none;
    const std::vector<std::size_t>& at = texts_->at;
    const auto it = std::lower_bound(at.begin(), at.end(), index);
    if (it == at.end() || *it != index)
        return none;
    return texts_->texts[static_cast<std::size_t>(it - at.begin())];
}

void DescriptionSlots::Set(std::size_t index, std::string text) {
    if (index >= count_)
        return;
    // Clearing an empty slot ends here, before Own() would copy or create a set for nothing.
    if (text.empty() && (*this)[index].empty())
        return;
    // Own() may switch to a fresh copy, so the search must come after it.
    Texts& own = Own();
    const auto it = std::lower_bound(own.at.begin(), own.at.end(), index);
    const auto pos = it - own.at.begin();
    const bool present = it != own.at.end() && *it == index;
    if (text.empty()) {
        if (present) {
            own.at.erase(it);
            own.texts.erase(own.texts.begin() + pos);
        }
        return;
    }
    if (present) {
        own.texts[static_cast<std::size_t>(pos)] = std::move(text);
        return;
    }
    // `it` is the first larger slot or the end, so inserting there keeps the order; `pos` was
    // taken beforehand because the insert invalidates `it`.
    own.at.insert(it, index);
    own.texts.insert(own.texts.begin() + pos, std::move(text));
}

void DescriptionSlots::push_back(std::string text) {
    if (!text.empty()) {
        Texts& own = Own();
        // The old count is the new slot's index and exceeds every stored one, so appending keeps
        // the order.
        own.at.push_back(count_);
        own.texts.push_back(std::move(text));
    }
    ++count_;
}

void DescriptionSlots::Remove(const std::vector<std::size_t>& gone) {
    std::size_t inRange = 0;
    while (inRange < gone.size() && gone[inRange] < count_)
        ++inRange;
    count_ -= inRange;
    if (!texts_)
        return;
    // One pass over the texts: each slot moves up by the number of removed slots before it.
    Texts& own = Own();
    std::size_t kept = 0, passed = 0;
    // With texts at 1, 4 and 6 and slots 1 and 3 gone, the first text is dropped, 4 becomes 2 and
    // 6 becomes 4.
    for (std::size_t i = 0; i < own.at.size(); ++i) {
        while (passed < gone.size() && gone[passed] < own.at[i])
            ++passed;
        if (passed < gone.size() && gone[passed] == own.at[i])
            continue;
        own.at[kept] = own.at[i] - passed;
        // Skips moving a string onto itself, which could lose its text.
        if (kept != i)
            own.texts[kept] = std::move(own.texts[i]);
        ++kept;
    }
    own.at.resize(kept);
    own.texts.resize(kept);
}

std::vector<std::string> DescriptionSlots::ToVector() const {
    std::vector<std::string> all(count_);
    if (texts_)
        for (std::size_t i = 0; i < texts_->at.size(); ++i)
            all[texts_->at[i]] = texts_->texts[i];
    return all;
}

bool DescriptionSlots::operator==(const DescriptionSlots& other) const {
    if (count_ != other.count_)
        return false;
    if (texts_ == other.texts_)
        return true;
    // A missing set counts as an empty one, so an object whose last text was cleared equals one
    // that never had any.
    const auto at = [](const DescriptionSlots& d) {
        return d.texts_ ? d.texts_->at : std::vector<std::size_t>{};
    };
    const auto texts = [](const DescriptionSlots& d) {
        return d.texts_ ? d.texts_->texts : std::vector<std::string>{};
    };
    return at(*this) == at(other) && texts(*this) == texts(other);
}

bool DescriptionSlots::operator==(const std::vector<std::string>& all) const {
    if (all.size() != count_)
        return false;
    static const std::vector<std::size_t> noSlots;
    const std::vector<std::size_t>& at = texts_ ? texts_->at : noSlots;
    // `next` is the first stored text not yet matched; slots without one must be empty in `all`.
    std::size_t next = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (next < at.size() && at[next] == i) {
            if (all[i] != texts_->texts[next])
                return false;
            ++next;
        } else if (!all[i].empty()) {
            return false;
        }
    }
    return true;
}

} // namespace tarvik
