#include "features/staff/achats/factures/widgets/facturx_recap.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/utils/facturx_import_messages.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

AchatDocumentKind natureFacturx(const DocumentStock& document, AchatDocumentKind natureDemandee) {
    if (!document.facturxPreview) {
        return natureDemandee;
    }
    return natureDepuisTypeDocument(document.facturxPreview->typeDocument).value_or(natureDemandee);
}

FacturxRecap::FacturxRecap(const DocumentStock& document, AchatDocumentKind natureDemandee, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("facturxRecap"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const FacturXUploadPreview preview = document.facturxPreview.value_or(FacturXUploadPreview{});
    const AchatDocumentKind nature = natureFacturx(document, natureDemandee);
    const bool avoir = nature == AchatDocumentKind::avoir;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    const auto texte = [this, column](const QString& text, const AppTextStyle& style) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        style.applyTo(label);
        column->addWidget(label);
        return label;
    };

    texte(
        preview.hasTvaBreakdown
            ? QStringLiteral("Ces informations viennent de la pièce elle-même. Tavik les reprend telles "
                             "quelles, sans les recalculer — y compris sa ventilation de TVA par taux.")
            : QStringLiteral("Les totaux viennent de la pièce elle-même et Tavik les reprend tels quels. En "
                             "revanche, ce fichier ne détaille pas sa TVA par taux : la ventilation sera "
                             "reconstituée."),
        t.bodyMedium.withColor(c.textSecondary));

    const auto bandeau = [this, column](KitIcon icon, KitNotice::Kind kind, const QString& text) {
        column->addWidget(new KitNotice({.kind = kind,
                                         .icon = icon,
                                         .text = text,
                                         .radius = 10,
                                         .margins = {12, 10, 12, 10},
                                         .objectName = QStringLiteral("facturxBandeau")},
                                        this));
    };
    if (!facturxCreationPossible(preview)) {
        bandeau(
            KitIcon::currencyExchange, KitNotice::Kind::warning,
            QStringLiteral("Cette pièce est libellée en ") + preview.devise +
                QStringLiteral(". Tavik ne traite que les factures en euros : elle ne peut pas être créée "
                               "ici. Les montants ci-dessous sont ceux du fichier."));
    }
    for (const QString& warning : preview.warnings) {
        bandeau(KitIcon::warningTriangle, KitNotice::Kind::warning, warning);
    }
    if (!preview.hasTvaBreakdown) {
        bandeau(
            KitIcon::calculator, KitNotice::Kind::warning,
            QStringLiteral("Cette pièce ne détaille pas sa TVA par taux. Tavik reconstituera une seule ligne "
                           "à partir des totaux, avec un taux ESTIMÉ : vérifiez-la avant de valider."));
    }
    const std::optional<AchatDocumentKind> natureLue = natureDepuisTypeDocument(preview.typeDocument);
    if (natureLue && *natureLue != natureDemandee) {
        bandeau(KitIcon::swapVertical, KitNotice::Kind::warning,
                avoir ? QStringLiteral("Cette pièce électronique est un AVOIR, pas une facture. Elle sera "
                                       "enregistrée comme un avoir : sa TVA sera reversée, pas déduite.")
                      : QStringLiteral("Cette pièce électronique est une FACTURE, pas un avoir. Elle sera "
                                       "enregistrée comme une facture : sa TVA sera déduite, pas reversée."));
    }
    if (preview.typeWarning && !preview.typeWarning->isEmpty()) {
        bandeau(KitIcon::helpCircle, KitNotice::Kind::warning, *preview.typeWarning);
    }
    if (document.facturxExistingAchatId) {
        bandeau(
            KitIcon::document, KitNotice::Kind::warning,
            QStringLiteral("Cette pièce a déjà été importée dans Tavik. Une seconde création sera refusée."));
    }
    if (preview.doublonEinvoice) {
        bandeau(KitIcon::inbox, KitNotice::Kind::information,
                QStringLiteral("La même pièce est déjà arrivée par voie électronique. Vérifiez avant de la "
                               "créer une seconde fois."));
    }

    auto* lignes = new QWidget(this);
    lignes->setObjectName(QStringLiteral("facturxRecapLignes"));
    auto* grid = new QVBoxLayout(lignes);
    grid->setContentsMargins(0, space::s4, 0, space::s4);
    grid->setSpacing(space::s8);
    const auto ligne = [&](const QString& label, const QString& valeur, bool gras) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        auto* l = new QLabel(label, lignes);
        t.bodyMedium.withColor(c.textSecondary).applyTo(l);
        row->addWidget(l);
        auto* v = new QLabel(valeur, lignes);
        v->setWordWrap(true);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t.bodyMedium.weight(gras ? 700 : 500).withColor(c.textPrimary).applyTo(v);
        row->addWidget(v, 1);
        grid->addLayout(row);
    };
    ligne(QStringLiteral("Fournisseur"), preview.fournisseurNom, false);
    ligne(avoir ? QStringLiteral("Numéro de l'avoir") : QStringLiteral("Numéro de facture"),
          preview.numeroFacture, false);
    ligne(avoir ? QStringLiteral("Date de l'avoir") : QStringLiteral("Date d'émission"),
          preview.dateFacture.isValid() ? formatDateNumeriqueFr(preview.dateFacture.moment()) : QString(),
          false);
    ligne(QStringLiteral("Montant HT"), formatMontantAchatFr(preview.montantHt, avoir), false);
    ligne(QStringLiteral("TVA"), formatMontantAchatFr(preview.montantTva, avoir), false);
    ligne(QStringLiteral("Montant TTC"), formatMontantAchatFr(preview.montantTtc, avoir), true);
    column->addWidget(lignes);

    const std::optional<QString> profil = libelleProfilFacturX(preview.profile);
    const QString fin = QStringLiteral(
        "la pièce sera créée en BROUILLON. Rien n’est déclaré ni comptabilisé tant que vous ne l’avez pas "
        "validée.");
    texte(profil ? QStringLiteral("Profil ") + *profil + QStringLiteral(" — ") + fin
                 : QStringLiteral(
                       "La pièce sera créée en BROUILLON. Rien n’est déclaré ni comptabilisé tant que "
                       "vous ne l’avez pas validée."),
          t.bodySmall.withColor(c.textSecondary));
}

}  // namespace tavik::achats
