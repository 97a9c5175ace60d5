#pragma once
// The scans over a wave (analysis, calibration, precise estimate, text export) with the checks
// that hold for every input: the analysis agrees with a plain re-reading of the detection rule,
// the calibration stays within what a sample's magnitude can give, the precise estimate stays
// finite, and the export completes.
#include "core/MeasurementState.h"

namespace tarvik::fuzz {

void RunScans(MeasurementState& state);

} // namespace tarvik::fuzz
