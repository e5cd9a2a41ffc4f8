#pragma once

#include <QString>

// The secrets the application holds (the session's access, refresh and device tokens, the
// customer's tokens), so that a log line or a crash report that carries one by accident, such as
// a server's error text echoing the token it refused, shows it masked. Pattern rules cannot see
// an opaque token; this list can. Safe from any thread: log lines come from any thread.
namespace tavik {

class HeldSecrets {
  public:
    // Texts shorter than this are not held: they would mask ordinary words and numbers.
    static constexpr qsizetype kMinLength = 8;
    // The most recent secrets held. Every token the process held stays masked after it was
    // renewed (a server may echo the one it refused): a day of renewals and card-terminal secrets
    // fits, and the list stays bounded.
    static constexpr qsizetype kCapacity = 512;

    static void hold(const QString& secret);
    // `text` with every held secret replaced by "[Filtered]".
    static QString mask(const QString& text);
    // Forgets every secret (tests).
    static void forgetAll();
};

// Passes every log message through HeldSecrets::mask before the handler installed before it.
// Installing twice changes nothing.
void installLogSecretMasking();
// Gives the previous handler back (tests).
void uninstallLogSecretMasking();

}  // namespace tavik
