#pragma once
// levelgen merge DIR... [--out DIR]: the totals of every shard found in the
// directories summed into one report, byte for byte the report one run over
// all the work gives. Declared with the report verb in report.h.
#include "tools/levelgen/report.h"
