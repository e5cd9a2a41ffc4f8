/*
 * Declares the handle through which other code obtains the closures API without constructing it.
 */
#pragma once

#include "core/api/api_providers.h"
#include "features/staff/settings/data/resto_closures_api.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik::settings {

extern const Provider<std::shared_ptr<RestoClosuresApi>> restoClosuresApiProvider;

}  // namespace tavik::settings
