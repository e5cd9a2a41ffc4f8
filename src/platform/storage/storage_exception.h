#pragma once

#include <stdexcept>

namespace tavik {

// A store could not do what it was asked (a preference not written, a keyring refusing access).
class StorageException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavik
