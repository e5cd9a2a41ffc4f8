/*
 * Keeps one process-wide flag, read from the environment when either function first runs; setting
 * it overwrites that value.
 */
#include "shared/utils/reduce_motion.h"

#include <QtGlobal>

namespace tavik {

namespace {

bool& reduceMotionFlag() {
    static bool flag = qEnvironmentVariableIntValue("TAVIK_REDUCE_MOTION") == 1;
    return flag;
}

}  // namespace

bool reduceMotion() {
    return reduceMotionFlag();
}

void setReduceMotion(bool reduce) {
    reduceMotionFlag() = reduce;
}

}  // namespace tavik
