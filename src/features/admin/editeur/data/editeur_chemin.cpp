#include "features/admin/editeur/data/editeur_chemin.h"

#include "core/api/app_exception.h"
#include "platform/net/path_segment.h"

namespace tavik::editeur {

QString cheminEditeur(const std::function<QString()>& construire) {
    try {
        return construire();
    } catch (const InvalidPathSegment&) {
        throw NotFoundException(QStringLiteral("Identifiant invalide."));
    }
}

}  // namespace tavik::editeur
