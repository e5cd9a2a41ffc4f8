/*
 * Leaves the loading to programModuleEngine and passes its result and `error` on.
 */
#include "shared/utils/lottie_engine.h"

#include "platform/modules/program_module.h"

namespace tavik {

LottieEngine* lottieEngine(QString* error) {
    return programModuleEngine<LottieEngine>("tavik_lottie", "tavikLottieEngine", error);
}

}  // namespace tavik
