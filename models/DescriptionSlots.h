#pragma once
// The descriptions of the results history: a number of slots matched to the entries by
// position, of which only those that hold a text take memory. Most entries of a long history
// have no description, and an empty std::string is 32 bytes: ten million of them were most of
// the window's memory. Copies share their texts until one of them changes, so that the history's
// descriptions and the copy it compares them with at close are one set of texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

class DescriptionSlots {
public:
    DescriptionSlots() = default;
    // `count` slots, all empty.
    explicit DescriptionSlots(std::size_t count) : count_(count) {}
    // One slot per string, as the archive holds them.
    explicit DescriptionSlots(std::vector<std::string> all);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The text of slot `index`; "" for an empty slot or one beyond the last.
    const std::string& operator[](std::size_t index) const;
    // Sets slot `index`, which must exist.
    void Set(std::size_t index, std::string text);
    void push_back(std::string text);
    // Takes out the slots at `gone` (ascending, each once, in range); the rest move up.
    void Remove(const std::vector<std::size_t>& gone);
    // How many slots hold a text.
    std::size_t TextCount() const { return texts_ ? texts_->at.size() : 0; }

    // Every slot as a string, for the file layer's functions that take them so.
    std::vector<std::string> ToVector() const;

    bool operator==(const DescriptionSlots& other) const;
    bool operator==(const std::vector<std::string>& all) const;

private:
    struct Texts {
        std::vector<std::size_t> at;    // the slots that hold a text, ascending
        std::vector<std::string> texts; // their texts, none empty
    };
    // The texts for a change: this copy's own from now on.
    Texts& Own();

    std::size_t count_ = 0;
    std::shared_ptr<Texts> texts_; // none while no slot holds a text
};

} // namespace tarvik
