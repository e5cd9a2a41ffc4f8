/*
 * Builds a kit notice under one shared object name, which callers replace to tell their banner
 * apart.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"

namespace tavik::achats {

KitNotice* newSaisieBandeau(KitNotice::Kind kind, KitIcon icone, const QString& texte, QWidget* parent) {
    return new KitNotice(
        {.kind = kind, .icon = icone, .text = texte, .objectName = QStringLiteral("saisieBandeau")}, parent);
}

}  // namespace tavik::achats
