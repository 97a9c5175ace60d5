#pragma once
// The little JSON the command-line tool writes: flat objects of strings, numbers and booleans,
// one per line. Strings are UTF-8 and pass through; bytes that are not UTF-8 (a file name in
// another encoding) become U+FFFD so that every line stays valid JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::cli {

// The text as a quoted JSON string.
std::string JsonString(std::string_view utf8);

class JsonObject {
public:
    JsonObject& AddString(std::string_view key, std::string_view value);
    JsonObject& AddInteger(std::string_view key, std::int64_t value);
    JsonObject& AddIntegers(std::string_view key, const std::vector<std::int64_t>& values);
    // The shortest text that reads back as the same double; null when it is not finite.
    JsonObject& AddNumber(std::string_view key, double value);
    JsonObject& AddBool(std::string_view key, bool value);
    JsonObject& AddNull(std::string_view key);
    // "{...}" with the members in the order they were added.
    std::string Text() const { return "{" + members_ + "}"; }

private:
    void AddKey(std::string_view key);
    std::string members_;
};

} // namespace tarvik::cli
