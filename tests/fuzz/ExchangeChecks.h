#pragma once
// What every reader of another chronograph's file must hold on any bytes: all of a file or one
// error whose line lies in the file; plausible speeds; valid dates and times; the choice by
// shape agreeing with the reader; and a string read can be written as ShotView and read back
// with the same count of shots, speeds to the tenth and name.
#include "exchange/Readers.h"

#include <string_view>

namespace tarvik::fuzz {

using Reader = ImportResult (*)(std::string_view);

// `layouts` are the ones `read` reads.
void CheckReader(Reader read, std::initializer_list<ExchangeLayout> layouts,
                 std::string_view bytes);

} // namespace tarvik::fuzz
