/*
 * Makes a named, word-wrapping label in the given style; the parent widget owns it, so callers
 * needn't delete it.
 */
#include "features/staff/comptabilite/archives/widgets/archives_texte.h"

#include "shared/components/wrap_label.h"

namespace tavik::comptabilite {

QLabel* archivesTexte(const QString& texte, const AppTextStyle& style, QWidget* parent, const QString& nom) {
    auto* label = new WrapLabel(texte, parent);
    label->setObjectName(nom);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

}  // namespace tavik::comptabilite
