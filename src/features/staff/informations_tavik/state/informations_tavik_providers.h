#pragma once

// The publisher information, read while the page shows it.
//
//   scope.listen(attestationLatestProvider, this, [this](const auto& value) { ... }, FireImmediately);

#include "features/staff/informations_tavik/models/tavik_infos.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik::informations_tavik {

// The publisher's identity and change log, the same for every establishment.
extern const FutureProvider<TavikInfos> tavikInfosProvider;

// The current establishment's latest attestation; none without an establishment (nothing asked)
// or when it has none yet (404). Read again when the establishment changes.
extern const FutureProvider<std::optional<Attestation286Cgi>> attestationLatestProvider;

}  // namespace tavik::informations_tavik
