#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"

namespace tavik::editeur {

EditeurBandeauErreur::EditeurBandeauErreur(QWidget* parent)
    : KitNotice({.kind = Kind::error,
                 .icon = KitIcon::errorCircle,
                 .textSize = TextSize::medium,
                 .signalIcon = true,
                 .radius = 14,
                 .objectName = QStringLiteral("editeurBandeauErreur")},
                parent) {}

}  // namespace tavik::editeur
