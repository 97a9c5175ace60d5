#pragma once
// The seven settings in the user's QSettings store of organisation "Morvane", application
// "Tarvik Meter", at the top level of the program's key.
#include "commands/SettingsStore.h"

#include <QSettings>

namespace tarvik {

class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();

    // A stored value that is not an integer counts as missing.
    int GetInt(std::string_view name, int defaultValue) override;
    void WriteInt(std::string_view name, int value) override;
    std::string GetString(std::string_view name, std::string_view defaultValue) override;
    void WriteString(std::string_view name, std::string_view value) override;
    double GetDouble(std::string_view name, double defaultValue) override;
    void WriteDouble(std::string_view name, double value) override;
    std::string GetBytes(std::string_view name) override;
    void WriteBytes(std::string_view name, std::string_view value) override;

private:
    QSettings settings_;
};

} // namespace tarvik
