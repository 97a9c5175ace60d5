/*
 * Maps each typed read and write onto one QSettings value, turning names into QString from UTF-8.
 * A missing key gives the caller's default, or empty bytes from GetBytes, and every write is
 * synced before it returns.
 */
#include "app/QtSettingsStore.h"

#include "res/StringTable.h"

namespace tarvik {
namespace {

QString Key(std::string_view name) {
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

QtSettingsStore::QtSettingsStore() : settings_(Key(kRegistryKey), Key(kAppName)) {}

int QtSettingsStore::GetInt(std::string_view name, int defaultValue) {
    const QVariant value = settings_.value(Key(name));
    if (!value.isValid())
        return defaultValue;
    // QVariant's toInt gives 0 on failure, which could pass for a real setting; the flag tells
    // them apart, so a stored "abc" yields the default.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

void QtSettingsStore::WriteInt(std::string_view name, int value) {
    settings_.setValue(Key(name), value);
    // Written through at once: a later crash must not take the closing's settings with it.
    settings_.sync();
}

std::string QtSettingsStore::GetString(std::string_view name, std::string_view defaultValue) {
    const QVariant value = settings_.value(Key(name));
    if (!value.isValid())
        return std::string(defaultValue);
    return value.toString().toStdString();
}

void QtSettingsStore::WriteString(std::string_view name, std::string_view value) {
    // The value is decoded as UTF-8 here, which would alter bytes that are not valid UTF-8; such
    // data belongs in WriteBytes.
    settings_.setValue(Key(name), Key(value));
    settings_.sync();
}

double QtSettingsStore::GetDouble(std::string_view name, double defaultValue) {
    const QVariant value = settings_.value(Key(name));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : defaultValue;
}

void QtSettingsStore::WriteDouble(std::string_view name, double value) {
    settings_.setValue(Key(name), value);
    settings_.sync();
}

std::string QtSettingsStore::GetBytes(std::string_view name) {
    const QByteArray bytes = settings_.value(Key(name)).toByteArray();
    // The length is passed along so that zero bytes inside the data do not end the string early.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void QtSettingsStore::WriteBytes(std::string_view name, std::string_view value) {
    settings_.setValue(Key(name), QByteArray(value.data(), qsizetype(value.size())));
    settings_.sync();
}

} // namespace tarvik
