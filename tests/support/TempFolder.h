#pragma once
// A fresh folder of a test's own, removed with everything in it at the end.
#include <string>
#include <string_view>

namespace tarvik::testsupport {

class TempFolder {
public:
    enum class Access {
        OwnerOnly,
        // Others may read and enter it, so that a child that dropped its rights can read what
        // the test put there but cannot write.
        ReadableByAll,
    };

    // mkdtemp of "<base>/<prefix>-XXXXXX"; throws std::runtime_error when that fails, which
    // fails the test that wanted the folder.
    explicit TempFolder(std::string_view prefix = "tarvik-test", Access access = Access::OwnerOnly,
                        std::string_view base = "/tmp");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const;

private:
    std::string path_;
};

} // namespace tarvik::testsupport
