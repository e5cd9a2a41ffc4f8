#include "features/admin/editeur/widgets/editeur_facture_origine_sheet.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_status_chip.h"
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

EditeurFactureOrigineSheet::EditeurFactureOrigineSheet(Scope scope, QString fournisseurId,
                                                       std::optional<QString> achatOrigineId, QWidget* parent)
    : EditeurFeuilleListe(parent),
      scope_(scope),
      achatOrigineId_(std::move(achatOrigineId)),
      filtre_(EditeurAchatsFiltre::pour(EditeurAchatType::facture, std::move(fournisseurId), 0, 50)) {
    setObjectName(u"editeurFactureOrigineSheet"_s);
    setMaximumSize(kTailleMax, kTailleMax);
    recherche_ = buildHeader(
        u"Facture corrigée par cet avoir"_s,
        u"Lien de traçabilité : l’avoir garde sa propre date d’exigibilité et sa "
        u"propre période de rattachement."_s,
        u"Rechercher par numéro"_s, u"editeurFactureOrigine"_s, scope_.read(clockProvider),
        [this](const QString& texte) {
            filtre_ = filtre_.copyWith(
                {.q = texte.isEmpty() ? std::nullopt : std::optional<QString>(texte), .offset = 0});
            suivre();
        });
    suivre();
}

void EditeurFactureOrigineSheet::suivre() {
    abonnement_ = scope_.listen(
        editeurAchatsProvider(filtre_), [this](const AsyncValue<EditeurAchatListe>& v) { montrer(v); },
        FireImmediately);
}

void EditeurFactureOrigineSheet::montrer(const AsyncValue<EditeurAchatListe>& valeur) {
    if (showPending(valeur.isLoading(), valeur.hasValue(), valeur.hasError(),
                    [this] { scope_.invalidate(editeurAchatsProvider(filtre_)); })) {
        return;
    }
    const EditeurAchatListe& liste = valeur.value();
    if (liste.items.isEmpty()) {
        setContenu(
            new EmptyStateWidget(KitIcon::receipt, u"Aucune facture de ce fournisseur"_s,
                                 u"Un avoir peut rester sans facture d’origine : le lien est facultatif."_s));
        return;
    }
    QVBoxLayout* lignes = nouvelleListe(u"editeurFactureOrigineListe"_s);
    for (const EditeurAchat& facture : liste.items) {
        addRow(lignes, ligne(facture, lignes->parentWidget()));
    }
}

QWidget* EditeurFactureOrigineSheet::ligne(const EditeurAchat& facture, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* zone = new TapArea([this, facture] { closeTavikModal(this, facture); }, parent);
    zone->setObjectName(u"editeurFactureOrigineLigne"_s);
    const QString numero = facture.numero.isEmpty() ? u"Sans numéro"_s : facture.numero;
    zone->setAccessibleName(numero);
    auto* rangee = new QHBoxLayout(zone);
    rangee->setContentsMargins(space::s4, space::s10, space::s4, space::s10);
    rangee->setSpacing(space::s10);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    auto* titre = new ElidedLabel(numero, 1, zone);
    titre->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    textes->addWidget(titre);
    // Beside the amount and the chip: on two lines rather than a date cut short.
    auto* date = new ElidedLabel(u"Facture du "_s + formaterDateFr(facture.dateFacture), 2, zone);
    date->setBreaksWithinWords(false);
    date->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    textes->addWidget(date);
    rangee->addLayout(textes, 1);
    auto* montant = new QLabel(formaterMontantEur(facture.montantTtcEur), zone);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(montant);
    rangee->addWidget(montant, 0, Qt::AlignVCenter);
    const bool validee = facture.statutSaisie == EditeurStatutSaisie::validee;
    rangee->addWidget(new admin::AdminStatusChip(validee ? u"Validée"_s : u"Brouillon"_s,
                                                 validee ? std::optional(c.success) : std::nullopt, zone),
                      0, Qt::AlignVCenter);
    if (achatOrigineId_ && facture.id == *achatOrigineId_) {
        auto* coche = new QLabel(zone);
        coche->setObjectName(u"editeurFactureOrigineCoche"_s);
        coche->setPixmap(kitIconPixmap(KitIcon::checkCircleFilled, 18, c.success));
        rangee->addWidget(coche, 0, Qt::AlignVCenter);
    }
    return zone;
}

}  // namespace tavik::editeur
