/*
 * Asks for a decision before an invoice is refused, and carries out none of the answers itself.
 * Each button closes the modal, three of them with a RefusIssue and the cancel button with
 * nothing. askRefusProtege() shows the dialog in a confirmation card and hands that result to its
 * caller, who has to act on it.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/refus_protege_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The buttons go from the mildest answer to the gravest: the dispute is filled, setting aside is
// outlined, and the refusal is a plain text button on the last row, beside the cancel button.
RefusProtegeDialog::RefusProtegeDialog(bool litigeDisponible, QWidget* parent) : QWidget(parent) {
    setObjectName(u"refusProtegeDialog"_s);
    setMaximumWidth(480);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s10);
    auto* titre = new WrapLabel(u"Refuser est irréversible"_s, this);
    titre->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.error).applyTo(titre);
    column->addWidget(titre);
    auto* nul = new WrapLabel(
        u"En refusant, la facture devient NULLE ET NON AVENUE : le fournisseur devra en "
        u"réémettre une nouvelle, sous un nouveau numéro. Il n’existe aucun moyen de "
        u"revenir en arrière."_s,
        this);
    nul->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(nul);
    column->addWidget(nul);
    auto* conseil = new WrapLabel(
        u"Un désaccord sur un prix, une quantité ou une remise ne se refuse pas : il se "
        u"conteste. Le refus est réservé aux pièces qui ne vous concernent pas (mauvais "
        u"destinataire, doublon, émetteur inconnu)."_s,
        this);
    conseil->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(conseil);
    column->addWidget(conseil);
    column->addSpacing(space::s6);
    // The result must be stored as a RefusIssue, the type askRefusProtege() asks for, because
    // std::any gives a value back only under its exact type. The click handlers below capture this
    // lambda by copy, since the local one is gone when the constructor ends.
    const auto choix = [this](RefusIssue issue) { closeTavikModal(this, std::any(issue)); };
    // Without a possible dispute the button is not created at all, and setting aside becomes the
    // first answer.
    if (litigeDisponible) {
        auto* contester = new QPushButton(u"Contester (réversible)"_s, this);
        contester->setObjectName(u"refusProtegeContester"_s);
        contester->setIcon(kitIconForButton(KitIcon::gavel, 18, c.white, c.textTertiary));
        TavikButtonStyles::sheetConfirm(this).applyTo(contester, ButtonKind::filled);
        connect(contester, &QPushButton::clicked, this, [choix] { choix(RefusIssue::contester); });
        column->addWidget(contester);
    }
    auto* ignorer = new QPushButton(u"Ignorer (chez moi seulement)"_s, this);
    ignorer->setObjectName(u"refusProtegeIgnorer"_s);
    ignorer->setIcon(kitIconForButton(KitIcon::box, 18, c.textSecondary, c.textTertiary));
    TavikButtonStyles::sheetCancel(this).applyTo(ignorer, ButtonKind::outlined);
    connect(ignorer, &QPushButton::clicked, this, [choix] { choix(RefusIssue::ignorer); });
    column->addWidget(ignorer);
    column->addSpacing(space::s4);
    auto* derniere = new QHBoxLayout;
    auto* annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"refusProtegeAnnuler"_s);
    TavikButtonStyles::cancel(this).applyTo(annuler, ButtonKind::outlined);
    // Closing without a value gives the caller an empty optional, which must not be taken for a
    // consent to refuse.
    connect(annuler, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    derniere->addWidget(annuler);
    derniere->addStretch(1);
    auto* poursuivre = new QPushButton(u"Refuser quand même"_s, this);
    poursuivre->setObjectName(u"refusProtegePoursuivre"_s);
    // A local copy of the standard style: changing its foreground colours this button alone.
    TavikButtonStyle danger = TavikButtonStyles::standard();
    danger.foreground = c.error;
    danger.applyTo(poursuivre, ButtonKind::text);
    // This only reports that the user persists; the refusal itself is left to the caller.
    connect(poursuivre, &QPushButton::clicked, this, [choix] { choix(RefusIssue::poursuivre); });
    derniere->addWidget(poursuivre);
    column->addLayout(derniere);
}

QCoro::Task<std::optional<RefusIssue>> askRefusProtege(QWidget* context, bool litigeDisponible) {
    // The modal's content is the card, not the dialog, so the dialog's buttons call
    // closeTavikModal() from a widget nested inside that content.
    auto asking = showTavikModal<RefusIssue>(
        context, std::make_unique<ConfirmDialogCard>(new RefusProtegeDialog(litigeDisponible)),
        {.enableDrag = false, .isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await asking;
}

}  // namespace tavik::achats
