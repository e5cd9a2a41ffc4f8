#pragma once

#include <stdexcept>

namespace tavik::settings {

// No establishment is selected: the settings can be neither read nor saved. It carries no server
// code; screens treat it as any unexpected failure.
class NoRestoSelectedError : public std::runtime_error {
  public:
    NoRestoSelectedError() : std::runtime_error("Aucun établissement actif.") {}
};

}  // namespace tavik::settings
