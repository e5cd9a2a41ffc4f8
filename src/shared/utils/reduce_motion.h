#pragma once

namespace tavik {

// Whether motion should be kept to a minimum (an accessibility preference): entry slides and
// scales are skipped, fades stay. Read once from TAVIK_REDUCE_MOTION=1 in the environment; the
// settings page or a test may change it.
bool reduceMotion();
void setReduceMotion(bool reduce);

}  // namespace tavik
