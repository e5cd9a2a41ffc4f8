#pragma once

// The chain of a restaurant's sealed archives: each names the fingerprint of the archive sealed
// before it. The publisher's nightly check reads it.

#include "backend/demo_backend.h"

#include <QString>

#include <optional>

namespace tavik::demo::archive_chain {

// The collection of the restaurants' archives: each is made from the books and the till's records
// of its period, which never read it.
inline const QString kCollection = QStringLiteral("archives");

// Whether every sealed archive of the restaurant names, as the one before it, the fingerprint of
// the archive sealed last before it (the first names none); none when it has sealed none. It reads
// the archives as they are stored: the check seals nothing.
std::optional<bool> integre(DemoBackend& backend, const QString& restoId);

// What the publisher's nightly chain check finds for a restaurant, as its console and the
// restaurant's archives page both read it: its sealed archives' chain, else (none sealed here)
// what the restaurant's conformity record says; `rompue` names the first archive whose link
// breaks it ("2026-0003 (2026-03)"), when the archives tell.
struct EtatDeLaChaine {
    std::optional<bool> integre;
    QString rompue;
};
EtatDeLaChaine etat(DemoBackend& backend, const QString& restoId);

}  // namespace tavik::demo::archive_chain
