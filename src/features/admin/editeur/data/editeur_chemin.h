#pragma once

// Paths of the publisher's books built from identifiers. An identifier always names exactly one
// segment (Endpoints encodes it); one that cannot (empty, "." or "..") fails the call with
// NotFoundException before anything is sent, so a crafted link never reaches another resource.

#include <QString>

#include <functional>

namespace tavik::editeur {

QString cheminEditeur(const std::function<QString()>& construire);

}  // namespace tavik::editeur
