/*
 * Turns bookkeeping states into small labelled chips. Each public builder takes its text from the
 * models' label functions or a fixed wording, picks a tone, and passes both to chip(), which
 * creates the widget and sets the object name it can be found by. Nothing is kept between calls:
 * tones are read from the theme of contexte when the chip is built, and an empty tone means that
 * no colour is chosen here.
 */
#include "features/admin/editeur/widgets/editeur_chips.h"

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "theme/context_extensions.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

using admin::AdminStatusChip;

namespace {

// The switch has no default: a state added to the enum without its own case falls through to the
// last return and gets no tone.
std::optional<QColor> tonPeriode(const QWidget* contexte, EditeurStatutPeriodeTva statut) {
    const AppColors& c = colors(contexte);
    switch (statut) {
        case EditeurStatutPeriodeTva::brouillon:
            return std::nullopt;
        case EditeurStatutPeriodeTva::preparee:
            return c.textSecondary;
        case EditeurStatutPeriodeTva::deposee:
            return c.success;
        case EditeurStatutPeriodeTva::verrouillee:
            return c.primary;
    }
    return std::nullopt;
}

std::optional<QColor> tonMecanisme(const QWidget* contexte, EditeurMecanismeTva mecanisme) {
    const AppColors& c = colors(contexte);
    switch (mecanisme) {
        case EditeurMecanismeTva::achatFrance:
            return c.textSecondary;
        // These three share one colour, so the label and the tooltip set by chipMecanisme are what
        // tell them apart.
        case EditeurMecanismeTva::autoliqServiceEtranger:
        case EditeurMecanismeTva::autoliqService259a:
        case EditeurMecanismeTva::aicBiens:
            return c.primary;
        case EditeurMecanismeTva::importBiens:
            return c.warning;
        case EditeurMecanismeTva::horsChamp:
            return std::nullopt;
        case EditeurMecanismeTva::inconnu:
            return c.danger;
    }
    // A value outside the listed cases is shown like inconnu, in the danger colour, whereas
    // tonPeriode and tonZone fall back to no tone.
    return c.danger;
}

std::optional<QColor> tonZone(const QWidget* contexte, EditeurZoneFournisseur zone) {
    const AppColors& c = colors(contexte);
    switch (zone) {
        case EditeurZoneFournisseur::france:
            return c.textSecondary;
        case EditeurZoneFournisseur::ue:
            return c.accent;
        case EditeurZoneFournisseur::horsUe:
            return c.warning;
    }
    return std::nullopt;
}

AdminStatusChip* chip(QWidget* contexte, const QString& libelle, std::optional<QColor> ton,
                      const QString& nom) {
    auto* c = new AdminStatusChip(libelle, ton, contexte);
    c->setObjectName(nom);
    return c;
}

}  // namespace

AdminStatusChip* chipStatutPeriode(QWidget* contexte, EditeurStatutPeriodeTva statut) {
    return chip(contexte, editeurLibelle(statut), tonPeriode(contexte, statut),
                u"editeurStatutPeriodeChip"_s);
}

AdminStatusChip* chipMecanisme(QWidget* contexte, EditeurMecanismeTva mecanisme) {
    auto* c = chip(contexte, editeurLibelle(mecanisme), tonMecanisme(contexte, mecanisme),
                   u"editeurChipMecanisme"_s);
    c->setToolTip(editeurDescription(mecanisme));
    return c;
}

// Returns two to four chips in a fixed order: entry state, payment state, then the missing
// document and the reduced coefficient when they apply. A validated, partly paid purchase with no
// storage key and a full coefficient gives three: success, warning, danger.
QList<AdminStatusChip*> chipsEtatAchat(QWidget* contexte, const EditeurAchat& achat) {
    const AppColors& couleurs = colors(contexte);
    QList<AdminStatusChip*> chips;
    const bool validee = achat.statutSaisie == EditeurStatutSaisie::validee;
    chips.append(chip(contexte, editeurLibelle(achat.statutSaisie),
                      validee ? std::optional<QColor>(couleurs.success) : std::nullopt,
                      u"editeurChipSaisie"_s));
    // Stays empty for a payment status other than paye or partiel.
    std::optional<QColor> tonPaiement;
    if (achat.statutPaiement == EditeurStatutPaiement::paye) {
        tonPaiement = couleurs.success;
    } else if (achat.statutPaiement == EditeurStatutPaiement::partiel) {
        tonPaiement = couleurs.warning;
    }
    chips.append(chip(contexte, editeurLibelle(achat.statutPaiement), tonPaiement, u"editeurChipPaiement"_s));
    if (!achat.pieceStorageKey) {
        chips.append(
            chip(contexte, u"Sans justificatif"_s, couleurs.danger, u"editeurChipSansJustificatif"_s));
    }
    if (achat.aCoefficientReduit()) {
        chips.append(chip(contexte, u"Admission "_s + formaterCoefficient(achat.coefficientAdmission),
                          couleurs.warning, u"editeurChipAdmission"_s));
    }
    return chips;
}

AdminStatusChip* chipZoneFournisseur(QWidget* contexte, const EditeurFournisseur& fournisseur,
                                     bool marquerForcee) {
    const EditeurZoneFournisseur derivee = zoneDeriveePour(fournisseur.pays);
    // No stored flag says that a zone was forced: it is deduced by comparing the stored zone with
    // the one the country gives now, so changing either can add or remove the mark. A stored
    // horsUe for a country that derives to france shows the horsUe label with " *" in the warning
    // colour, and the tooltip names france. With marquerForcee false, the same supplier gets
    // neither star nor tooltip.
    const bool forcee = marquerForcee && fournisseur.zone != derivee;
    auto* c = chip(contexte, editeurLibelle(fournisseur.zone) + (forcee ? u" *"_s : QString()),
                   tonZone(contexte, fournisseur.zone), u"editeurChipZone"_s);
    if (forcee) {
        c->setToolTip(u"Zone forcée manuellement (le pays donnerait « "_s + editeurLibelleLong(derivee) +
                      u" »)."_s);
    }
    return c;
}

}  // namespace tavik::editeur
