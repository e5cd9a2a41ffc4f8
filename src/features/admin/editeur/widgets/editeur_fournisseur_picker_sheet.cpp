#include "features/admin/editeur/widgets/editeur_fournisseur_picker_sheet.h"

#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

EditeurFournisseurPickerSheet::EditeurFournisseurPickerSheet(Scope scope,
                                                             std::optional<QString> fournisseurIdSelectionne,
                                                             QWidget* parent)
    : EditeurFeuilleListe(parent), scope_(scope), selectionne_(std::move(fournisseurIdSelectionne)) {
    setObjectName(u"editeurFournisseurPickerSheet"_s);
    setMaximumSize(kLargeurMax, kHauteurMax);
    filtre_.actif = true;
    filtre_.offset = 0;
    filtre_.limit = 50;
    recherche_ = buildHeader(
        u"Choisir un fournisseur"_s, u"La zone du fournisseur propose le mécanisme de TVA de la pièce."_s,
        u"Rechercher (nom, SIRET, n° de TVA)"_s, u"editeurPicker"_s, scope_.read(clockProvider),
        [this](const QString& texte) { onRecherche(texte); });
    suivre();
}

void EditeurFournisseurPickerSheet::onRecherche(const QString& texte) {
    filtre_ = filtre_.copyWith(0, {.q = texte.isEmpty() ? std::nullopt : std::optional<QString>(texte)});
    suivre();
}

void EditeurFournisseurPickerSheet::suivre() {
    abonnement_ = scope_.listen(
        editeurFournisseursProvider(filtre_),
        [this](const AsyncValue<EditeurFournisseurListe>& v) { montrer(v); }, FireImmediately);
}

void EditeurFournisseurPickerSheet::montrer(const AsyncValue<EditeurFournisseurListe>& valeur) {
    if (showPending(valeur.isLoading(), valeur.hasValue(), valeur.hasError(),
                    [this] { scope_.invalidate(editeurFournisseursProvider(filtre_)); })) {
        return;
    }
    const EditeurFournisseurListe& liste = valeur.value();
    if (liste.items.isEmpty()) {
        setContenu(
            new EmptyStateWidget(KitIcon::searchOff, u"Aucun fournisseur"_s,
                                 u"Créez-le depuis la page « Fournisseurs Tavik », puis revenez ici."_s));
        return;
    }
    QVBoxLayout* lignes = nouvelleListe(u"editeurPickerListe"_s);
    for (const EditeurFournisseur& f : liste.items) {
        addRow(lignes, ligne(f, lignes->parentWidget()));
    }
}

QWidget* EditeurFournisseurPickerSheet::ligne(const EditeurFournisseur& f, QWidget* parent) {
    const AppColors& c = colors(this);
    auto* zone = new TapArea([this, f] { closeTavikModal(this, f); }, parent);
    zone->setObjectName(u"editeurPickerLigne"_s);
    zone->setAccessibleName(f.nom);
    auto* rangee = new QHBoxLayout(zone);
    rangee->setContentsMargins(space::s4, space::s10, space::s4, space::s10);
    rangee->setSpacing(space::s10);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    auto* nom = new ElidedLabel(f.nom, 1, zone);
    nom->setTextStyle(textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary));
    textes->addWidget(nom);
    auto* detail = new ElidedLabel(
        libellePays(f.pays) + u" · "_s + editeurLibelle(f.natureDefaut) + u" par défaut"_s, 1, zone);
    detail->setTextStyle(textStyles(this).bodySmall.withColor(c.textSecondary));
    textes->addWidget(detail);
    rangee->addLayout(textes, 1);
    rangee->addWidget(chipZoneFournisseur(zone, f, false), 0, Qt::AlignVCenter);
    if (selectionne_ && f.id == *selectionne_) {
        auto* coche = new QLabel(zone);
        coche->setObjectName(u"editeurPickerCoche"_s);
        coche->setPixmap(kitIconPixmap(KitIcon::checkCircleFilled, 18, c.success));
        rangee->addWidget(coche, 0, Qt::AlignVCenter);
    }
    return zone;
}

}  // namespace tavik::editeur
