// The ProChrono reader on any bytes (see ExchangeChecks.h for what it must hold).
#include "tests/fuzz/ExchangeChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarvik::fuzz::CheckReader(tarvik::ReadProChrono, {tarvik::ExchangeLayout::ProChronoShotList, tarvik::ExchangeLayout::ProChronoStringRows}, bytes);
    return 0;
}
