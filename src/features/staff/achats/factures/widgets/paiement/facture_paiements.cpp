/*
 * Builds the two payment cards of a purchase's page and runs the actions started from them. A
 * click launches a coroutine, which asks the user through a sheet or dialog where needed, calls
 * the API or lets the sheet do its work, then invalidates the providers so that fresh data is
 * read. occupes_ holds the payments with a request under way; each change to it refills the
 * recorded payments card, where a busy row shows a spinner in place of its menu. The page may
 * close during a wait, so the coroutines test a QPointer before they touch it again.
 */
#include "features/staff/achats/factures/widgets/paiement/facture_paiements.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/utils/details_facture_textes.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "features/staff/achats/factures/widgets/details_facture_cards.h"
#include "features/staff/achats/factures/widgets/dialogs/motif_contre_passation_dialog.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_bandeau.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_statut_badge.h"
#include "features/staff/achats/factures/widgets/paiement/programmer_paiement_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/menu_under.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// The recorded payments of a validated purchase, one row each; rebuilt in place when a payment's
// progress mark changes.
class PaiementsEnregistresCard : public DetailFactureCardFrame {
  public:
    // The card works on its own copy of the purchase, which nothing here updates: refilling
    // redraws the same payments with a new progress mark, and new payments need a new card. The
    // owner is a plain pointer and must outlive the card's use of it.
    PaiementsEnregistresCard(FacturePaiements* owner, Facture facture, QDateTime maintenant, bool execute,
                             bool manage)
        : owner_(owner),
          facture_(std::move(facture)),
          maintenant_(std::move(maintenant)),
          execute_(execute),
          manage_(manage) {
        setObjectName(u"cartePaiementsEnregistres"_s);
        const bool avoir = estAvoir(facture_);
        addCardTitle(this, avoir ? u"Règlements enregistrés"_s : u"Paiements enregistrés"_s, QString());
        rows_ = new QWidget(this);
        auto* column = new QVBoxLayout(rows_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s10);
        // The cast relies on DetailFactureCardFrame having a QVBoxLayout. The rows sit in a widget
        // of their own so that fill can empty them and leave the card's title alone.
        static_cast<QVBoxLayout*>(layout())->addWidget(rows_);
        fill();
    }

    // Empties the column and builds it again from facture_, on construction and at each change of
    // progress mark.
    void fill() {
        auto* column = static_cast<QVBoxLayout*>(rows_->layout());
        // takeAt hands the layout item over, so it is deleted here; the widget it points to is not
        // owned by the item and goes separately.
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                // This can run inside the signal of a button or menu of the very row being
                // removed: "psp-reouvrir" marks the payment busy before its first wait. An
                // immediate delete would destroy the sender during its own signal, so deletion
                // waits for the event loop, and hiding keeps the old row from showing beside the
                // new one meanwhile.
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        const bool avoir = estAvoir(facture_);
        // An empty list gets a placeholder whose wording depends on whether the purchase is a
        // credit note, and nothing else is added to the column.
        if (facture_.paiements.isEmpty()) {
            auto* vide = new QWidget(rows_);
            vide->setObjectName(u"paiementsEnregistresVide"_s);
            auto* v = new QVBoxLayout(vide);
            v->setContentsMargins(0, space::s8, 0, space::s8);
            auto* icon = new QLabel(vide);
            icon->setPixmap(kitIconPixmap(KitIcon::banknotes, 32, c.textTertiary));
            v->addWidget(icon, 0, Qt::AlignCenter);
            auto* titre = new QLabel(avoir ? u"Aucun règlement"_s : u"Aucun paiement"_s, vide);
            t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
            v->addWidget(titre, 0, Qt::AlignCenter);
            auto* texte =
                new WrapLabel(avoir ? u"Enregistrez le remboursement reçu ou l'imputation de cet avoir."_s
                                    : u"Enregistrez un paiement pour cette facture."_s,
                              vide);
            texte->setWordWrap(true);
            texte->setAlignment(Qt::AlignCenter);
            t.bodySmall.withColor(c.textSecondary).applyTo(texte);
            v->addWidget(texte);
            column->addWidget(vide);
            return;
        }
        for (const PaiementFournisseur& p : facture_.paiements) {
            column->addWidget(ligne(p));
        }
    }

  private:
    // Each status has its own chain of dates, ending in createdAt so that a date is always found.
    // An INITIE payment without pspInitiatedAt shows its creation date, while a PLANIFIE one
    // prefers datePrevue. The wording is worked out against maintenant_, fixed when the card was
    // built.
    QString dateLigne(const PaiementFournisseur& p) const {
        const auto smart = [this](const PreciseDateTime& d) {
            return formatSmartDateFr(d.toIso(), maintenant_);
        };
        if (p.statut == u"PLANIFIE"_s) {
            return u"Prévu le : "_s + smart(p.datePrevue ? *p.datePrevue : p.createdAt);
        }
        if (p.statut == u"INITIE"_s) {
            return u"Initié le : "_s + smart(p.pspInitiatedAt ? *p.pspInitiatedAt : p.createdAt);
        }
        return u"Date : "_s + smart(p.datePaiement ? *p.datePaiement
                                    : p.datePrevue ? *p.datePrevue
                                                   : p.createdAt);
    }

    // Builds one row as a picture of the present moment: the progress mark is read from the owner
    // here and not followed, which is why setOccupe has to call fill.
    QWidget* ligne(const PaiementFournisseur& p) {
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        const bool occupe = owner_->occupe(p.id);
        auto* row = new QWidget(rows_);
        row->setObjectName(u"paiementEnregistre"_s);
        row->setProperty("paiementId", p.id);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, space::s6, 0, space::s6);
        h->setSpacing(space::s10);
        auto* gauche = new QVBoxLayout;
        gauche->setSpacing(space::s2);
        auto* entete = new QHBoxLayout;
        entete->setSpacing(space::s8);
        auto* moyen = new ElidedLabel(p.moyenPaiement, 1, row);
        moyen->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        entete->addWidget(moyen, 1);
        entete->addWidget(newPaiementStatutBadge(p.statut, row));
        gauche->addLayout(entete);
        // Adds one small wrapped line to the left column, so the order of the calls below is the
        // order on screen.
        const auto petit = [&](const QString& texte, const QColor& couleur) {
            auto* label = new WrapLabel(texte, row);
            label->setWordWrap(true);
            t.bodySmall.withColor(couleur).applyTo(label);
            gauche->addWidget(label);
            return label;
        };
        petit(u"Réf : "_s + p.referencePaiement.value_or(QString()), c.textSecondary);
        // Missing notes and empty notes are treated alike and give "Aucune".
        petit(p.notes && !p.notes->isEmpty() ? u"Note : "_s + *p.notes : u"Aucune"_s, c.textSecondary);
        petit(dateLigne(p), c.textSecondary);
        // The bank's reason is shown only while the payment waits for confirmation, in the colour
        // of the status badge's family for that status.
        if (p.statut == u"A_CONFIRMER"_s && p.pspStatusReason) {
            petit(pspStatusReasonFr(p.pspStatusReason), paiementStatutCouleur(this, p.statut));
        }
        h->addLayout(gauche, 1);
        auto* droite = new QVBoxLayout;
        droite->setSpacing(space::s4);
        auto* montant = new QLabel(formatPriceStringToFrench(p.montant), row);
        montant->setObjectName(u"paiementEnregistreMontant"_s);
        // The strike-out goes on after the style, because it is added to the font which the label
        // has at that point.
        if (p.statut == u"ANNULE"_s) {
            t.bodyMedium.withColor(c.textTertiary).applyTo(montant);
            QFont f = montant->font();
            f.setStrikeOut(true);
            montant->setFont(f);
        } else {
            t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(montant);
        }
        droite->addWidget(montant, 0, Qt::AlignRight);
        // A shortcut to the "confirmer" action, for those with the execute right. It stays visible
        // but disabled during a request, whereas the menu further down is left out altogether.
        if (p.statut == u"A_CONFIRMER"_s && execute_) {
            auto* confirmer = new QPushButton(u"Confirmer"_s, row);
            confirmer->setObjectName(u"paiementEnregistreConfirmer"_s);
            TavikButtonStyles::small().applyTo(confirmer, ButtonKind::outlined);
            confirmer->setEnabled(!occupe);
            // The payment is captured by value: p refers to an element of a list, and the click
            // comes long after this method has returned.
            connect(confirmer, &QPushButton::clicked, this,
                    [this, p] { owner_->onPaiementMenuSelected(facture_, p, u"confirmer"_s); });
            droite->addWidget(confirmer, 0, Qt::AlignRight);
        }
        h->addLayout(droite);
        // Returning before the menu is built keeps a second action from being started on a payment
        // whose request has not ended.
        if (occupe) {
            auto* spinner = new Spinner(16, 2.0, row);
            spinner->setObjectName(u"paiementEnregistreOccupe"_s);
            spinner->setColor(c.primary);
            h->addWidget(spinner, 0, Qt::AlignVCenter);
            return row;
        }
        const QList<EntreeMenuPaiement> entrees = entreesMenuPaiement(p.statut, manage_, execute_);
        // The status and the two rights decide the entries. When they give none, the row has no
        // button at all, so no empty menu can open.
        if (!entrees.isEmpty()) {
            auto* bouton = new RowIconButton(KitIcon::moreVertical, u"Actions"_s, row, 36, 20);
            bouton->setObjectName(u"paiementEnregistreActions"_s);
            auto* menu = new QMenu(bouton);
            menu->setObjectName(u"paiementEnregistreMenu"_s);
            for (const EntreeMenuPaiement& entree : entrees) {
                QAction* action = menu->addAction(entree.libelle);
                action->setData(entree.valeur);
                if (entree.destructif) {
                    action->setIcon(kitIconPixmap(KitIcon::warningTriangle, 14, c.error));
                }
                // The row's payment and the entry's value travel with the action as copies; the
                // purchase is read from the card at the time of the click.
                connect(action, &QAction::triggered, this, [this, p, valeur = entree.valeur] {
                    owner_->onPaiementMenuSelected(facture_, p, valeur);
                });
            }
            connect(bouton, &QAbstractButton::clicked, menu,
                    [menu, bouton] { popupMenuUnder(menu, bouton); });
            h->addWidget(bouton, 0, Qt::AlignVCenter);
        }
        return row;
    }

    FacturePaiements* owner_;
    Facture facture_;
    QDateTime maintenant_;
    bool execute_;
    bool manage_;
    QWidget* rows_ = nullptr;
};

// The page is the QObject parent, so this object is destroyed with it. A coroutine still waiting
// at that moment must not touch a member afterwards, hence the tests on self and page in the
// methods below.
FacturePaiements::FacturePaiements(Scope scope, QString achatId, QWidget* page)
    : QObject(page), scope_(scope), achatId_(std::move(achatId)), page_(page) {}

// Asked again at each call. The cards take the answer when they are built, so a right that changes
// later shows only on a new card.
bool FacturePaiements::manage() const {
    return readPermissionOptimistic(scope_, PermissionCode::paiementsFournisseurManage);
}

bool FacturePaiements::execute() const {
    return readPermissionOptimistic(scope_, PermissionCode::paiementsFournisseurExecute);
}

// Returns a new card without a parent, for the caller to place, or null when there is nothing to
// show. A validated purchase gets the amounts and actions, an electronic draft gets a notice that
// it must be validated first, and any other state gets null.
QWidget* FacturePaiements::carteReglement(const Facture& f) {
    // Kept for runPaiementAction, which receives no purchase and needs the type to know which
    // lists to invalidate. It is set before the early returns so that it is recorded in every
    // case.
    typeCourant_ = f.type;
    const bool avoir = estAvoir(f);
    const AppColors& c = colors(page_);
    const AppTextStyles& t = textStyles(page_);
    if (f.statut != u"VALIDEE"_s) {
        // A draft that is not electronic gets no notice, and neither does a status other than
        // draft or validated.
        if (f.statut != u"BROUILLON"_s || !f.estElectronique) {
            return nullptr;
        }
        auto* card = new DetailFactureCardFrame;
        card->setObjectName(u"cartePaiementAValider"_s);
        addCardTitle(card, avoir ? u"Remboursement"_s : u"Paiement"_s, QString());
        auto* ligne = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(KitIcon::lockOutline, 22, c.textSecondary));
        ligne->addWidget(icon, 0, Qt::AlignTop);
        auto* texte = new WrapLabel(
            u"Validez cette facture pour pouvoir la payer. Vérifiez d'abord les montants et la "
            u"ventilation de TVA : ce sont eux qui seront déclarés."_s,
            card);
        texte->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(texte);
        ligne->addWidget(texte, 1);
        static_cast<QVBoxLayout*>(card->layout())->addLayout(ligne);
        return card;
    }
    auto* card = new DetailFactureCardFrame;
    card->setObjectName(u"cartePaiement"_s);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    addCardTitle(card, avoir ? u"Remboursement"_s : u"Paiement"_s,
                 avoir ? u"Enregistrez le remboursement reçu ou son imputation"_s
                       : u"Payez, programmez ou marquez la facture comme payée"_s);
    auto* montants = new QLabel(
        formatPriceStringToFrench(f.montantPaye) + u" / "_s + formatPriceStringToFrench(f.montantTtc), card);
    montants->setObjectName(u"paiementMontants"_s);
    t.headlineSmall.weight(700).withColor(c.textPrimary).applyTo(montants);
    layout->addWidget(montants);
    auto* reste = new QLabel((avoir ? u"Reste à recevoir : "_s : u"Reste à régler : "_s) +
                                 formatPriceStringToFrench(f.montantRestant),
                             card);
    reste->setObjectName(u"paiementReste"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(reste);
    layout->addWidget(reste);
    // Adds up what is planned or awaits confirmation, for display only. With PLANIFIE 30,
    // A_CONFIRMER 20 and INITIE 50, the line says 50 are "programmés": a transfer already
    // initiated is not counted. A sum of 0 shows no line.
    double programme = 0;
    for (const PaiementFournisseur& p : f.paiements) {
        if (p.statut == u"PLANIFIE"_s || p.statut == u"A_CONFIRMER"_s) {
            programme += montantLu(p.montant);
        }
    }
    if (programme > 0) {
        auto* dont = new QLabel(u"dont "_s + formatPriceDoubleToFrench(programme) + u" programmés"_s, card);
        t.bodySmall.withColor(c.textSecondary).applyTo(dont);
        layout->addWidget(dont);
    }
    // From here on the card offers actions, so it stops at the amounts when nothing remains due or
    // the user lacks the manage right. The execute right alone does not bring the buttons back.
    if (montantLu(f.montantRestant) <= 0 || !manage()) {
        return card;
    }
    const auto note = [&](const QString& texte, const QString& name) {
        auto* label = new NoteTeintee(texte, c.primary, c.textPrimary, card);
        label->setObjectName(name);
        layout->addWidget(label);
    };
    // The connection has this object as its context, so a click can no longer reach the action
    // once this object is gone. The action itself is stored in the connection, which outlives the
    // local variables here.
    const auto bouton = [&](const QString& label, ButtonKind kind, const QString& name,
                            std::function<void()> action) {
        auto* b = new QPushButton(label, card);
        b->setObjectName(name);
        TavikButtonStyles::standard().applyTo(b, kind);
        QObject::connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
        return b;
    };
    // The invoice's two buttons side by side, one under the other on a phone.
    const int largeur = page_->window() ? page_->window()->width() : page_->width();
    // The direction is chosen from the width measured when the card is built and does not follow a
    // later resize, unlike the padding of the main button below.
    const auto nouveauRang = [largeur]() -> QBoxLayout* {
        auto* rang = new QBoxLayout(isMobile(largeur) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        rang->setSpacing(space::s10);
        return rang;
    };
    // A credit note is money to receive, so this branch offers a refund or a set-off and returns
    // before any transfer button is built.
    if (avoir) {
        // Their labels are long: one under the other at every width.
        auto* rang = new QVBoxLayout;
        rang->setSpacing(space::s10);
        rang->setSpacing(space::s10);
        rang->addWidget(
            bouton(u"Enregistrer un remboursement"_s, ButtonKind::outlined, u"paiementRembourser"_s,
                   [this, f] {
                       launch(this, onEnregistrerPaiement(f, RecordPaiementMode::remboursementAvoir));
                   }),
            1);
        rang->addWidget(
            bouton(
                u"Marquer comme imputé"_s, ButtonKind::outlined, u"paiementImputer"_s,
                [this, f] { launch(this, onEnregistrerPaiement(f, RecordPaiementMode::imputationAvoir)); }),
            1);
        layout->addLayout(rang);
        note(
            u"Dans la plupart des cas, l'avoir est IMPUTÉ : le fournisseur le déduit de votre prochaine "
            u"livraison, "
            u"aucun euro ne circule et Tavik n'écrit aucun mouvement bancaire. N'enregistrez un "
            u"remboursement que "
            u"s'il vous a réellement rendu l’argent."_s,
            u"paiementNoteAvoir"_s);
        return card;
    }
    // A transfer under way blocks a new one only when nothing is left to commit. With 120 due and
    // a committable amount of 0, bloquant is true and the main button resumes that transfer; with
    // 40 still committable it stays false and paying remains possible.
    const std::optional<PaiementFournisseur> enVol = paiementEnVol(f);
    const bool bloquant = enVol && montantEngageablePourSaisie(f) <= 0;
    if (execute()) {
        QString label = u"Payer maintenant"_s;
        // The purchase is copied into the action, so the click works on the figures the card was
        // showing.
        std::function<void()> action = [this, f] { launch(this, onPayerMaintenant(f)); };
        if (bloquant) {
            label = u"Reprendre le virement en cours"_s;
            // The payment is copied out of enVol, a local that is gone by the time the button is
            // clicked.
            action = [this, p = *enVol] { launch(this, onPspReouvrir(p)); };
        } else if (aUnPaiementReprisable(f)) {
            // Only the caption changes. The action stays onPayerMaintenant, which looks up the
            // payment to resume by itself.
            label = u"Payer le virement programmé"_s;
        }
        auto* principal = new QPushButton(label, card);
        principal->setObjectName(u"paiementPrincipal"_s);
        // On a phone's card a long caption ("Payer le virement programmé") keeps its one line: the
        // button's sides give way.
        followWindowWidth(principal, [principal](int width) {
            TavikButtonStyle style = TavikButtonStyles::large();
            if (isMobile(width)) {
                style.padding = QMargins(space::s12, 0, space::s12, 0);
            }
            style.applyTo(principal, ButtonKind::filled);
        });
        connect(principal, &QPushButton::clicked, this, [action] { action(); });
        layout->addWidget(principal);
    }
    // These two buttons need only the manage right, already tested above; the execute right
    // concerns the main button alone.
    QBoxLayout* rang = nouveauRang();
    rang->addWidget(bouton(u"Programmer"_s, ButtonKind::outlined, u"paiementProgrammer"_s,
                           [this, f] { launch(this, onProgrammer(f)); }),
                    1);
    rang->addWidget(
        bouton(u"Marquer comme payée"_s, ButtonKind::outlined, u"paiementMarquerPayee"_s,
               [this, f] { launch(this, onEnregistrerPaiement(f, RecordPaiementMode::paiementFacture)); }),
        1);
    layout->addLayout(rang);
    if (bloquant) {
        note(
            u"Un virement est déjà en cours chez votre banque pour la totalité du reste à régler : "
            u"reprenez-le ou "
            u"abandonnez l'initiation depuis la ligne de paiement. Aucun second virement ne peut être engagé "
            u"tant "
            u"qu'il court."_s,
            u"paiementNoteEnVol"_s);
    }
    note(
        u"Programmer = rappel + virement à déclencher le jour venu. Marquer comme payée = vous avez déjà "
        u"payé de votre "
        u"côté."_s,
        u"paiementNoteAide"_s);
    return card;
}

// Returns null unless the purchase is validated. The time and both rights are fixed at this call.
QWidget* FacturePaiements::cartePaiementsEnregistres(const Facture& f) {
    if (f.statut != u"VALIDEE"_s) {
        return nullptr;
    }
    auto* card = new PaiementsEnregistresCard(this, f, scope_.read(clockProvider)->now().toLocalTime(),
                                              execute(), manage());
    // Remembered so that setOccupe can redraw the rows. Only the latest card is kept, so an
    // earlier one no longer follows the progress marks.
    enregistres_ = card;
    return card;
}

// Presence in occupes_ is the mark, and a payment that is not in it is idle. It is not a count:
// one removal clears the mark however often it was set. The redraw is skipped when there is no
// card, but the mark is kept for the next one.
void FacturePaiements::setOccupe(const QString& id, bool occupe) {
    if (occupe) {
        occupes_.insert(id, true);
    } else {
        occupes_.remove(id);
    }
    if (enregistres_) {
        enregistres_->fill();
    }
}

// Drops the cached detail and the lists for this type of purchase, since a payment changes the
// amounts in both. It does not wait for the new data.
void FacturePaiements::recharger(const Facture& f) {
    scope_.invalidate(factureDetailProvider(achatId_));
    invaliderListesAchats(scope_, f.type);
}

// carteReglement builds no transfer button for a credit note, but the methods that commit a
// transfer test it again themselves and end up here, so the rule does not rest on the card alone.
void FacturePaiements::refuseVirementSurAvoir() {
    if (page_) {
        Toast::error(
            page_, u"Impossible sur un avoir"_s,
            u"Un avoir est un remboursement que vous ATTENDEZ : aucun virement ne peut être programmé ni "
            u"déclenché dessus."_s);
    }
}

// The purchase is taken by value because a coroutine outlives the call that started it: a
// reference could point to a lambda's copy or a card that is gone when the sheet closes. The other
// coroutines here take theirs by value for the same reason.
QCoro::Task<> FacturePaiements::onEnregistrerPaiement(Facture f, RecordPaiementMode mode) {
    QPointer<QWidget> page = page_;
    const bool avoir = estAvoir(f);
    // An amount due of zero or less leaves nothing to record, so the sheet does not open. The
    // figure comes from the copy handed in, not from a new request.
    if (montantLu(f.montantRestant) <= 0) {
        if (avoir) {
            Toast::info(page, u"Rien à recevoir"_s, u"Cet avoir est déjà entièrement soldé."_s);
        } else {
            Toast::info(page, u"Rien à payer"_s, u"La facture est entièrement payée"_s);
        }
        co_return;
    }
    auto showing = showRecordPaiementSheet(page, scope_, f, mode);
    const bool enregistre = co_await showing;
    // False means that nothing was recorded, and a null page that it closed during the wait.
    // Either way there is no reload and no message.
    if (!page || !enregistre) {
        co_return;
    }
    recharger(f);
    switch (mode) {
        case RecordPaiementMode::paiementFacture:
            Toast::success(page, u"Paiement enregistré"_s,
                           u"La facture a été mise à jour avec votre paiement."_s);
            break;
        case RecordPaiementMode::remboursementAvoir:
            Toast::success(page, u"Remboursement enregistré"_s,
                           u"L'avoir a été mis à jour avec le remboursement reçu."_s);
            break;
        case RecordPaiementMode::imputationAvoir:
            Toast::success(page, u"Avoir imputé"_s,
                           u"L'avoir est soldé. Aucune écriture bancaire n'a été créée."_s);
            break;
    }
    // The duplicate warning comes after the payment has been recorded and announced, so it informs
    // and cannot hold the payment back. It receives the purchase as it was before the payment.
    auto warning = avertirDoublonAuPaiement(page, scope_, f);
    co_await warning;
}

QCoro::Task<> FacturePaiements::onProgrammer(Facture f) {
    QPointer<QWidget> page = page_;
    if (estAvoir(f)) {
        refuseVirementSurAvoir();
        co_return;
    }
    // The sheet gives back the planned day, or nothing when it is left. No API call is made here:
    // this method only reloads, announces the day and warns about a duplicate.
    auto showing = showProgrammerPaiementSheet(page, scope_, f);
    const std::optional<QDate> jour = co_await showing;
    if (!page || !jour) {
        co_return;
    }
    recharger(f);
    Toast::success(page, u"Paiement programmé"_s,
                   u"Le virement est programmé au "_s + formatDateNumeriqueFr(*jour) +
                       u". Vous devrez le confirmer après exécution."_s);
    auto warning = avertirDoublonAuPaiement(page, scope_, f);
    co_await warning;
}

QCoro::Task<> FacturePaiements::onPayerMaintenant(Facture f) {
    if (estAvoir(f)) {
        refuseVirementSurAvoir();
        co_return;
    }
    // A payment that can be resumed is handed to the sheet; an empty value opens it for a new one.
    auto opening = openPayerMaintenant(f, paiementReprisable(f));
    co_await opening;
}

// Separate from onPayerMaintenant so that it can open the sheet again with another payment, as the
// reprendreProgramme case does.
QCoro::Task<> FacturePaiements::openPayerMaintenant(Facture f, std::optional<PaiementFournisseur> repris) {
    QPointer<QWidget> page = page_;
    auto showing = showPayerMaintenantSheet(page, scope_, f, repris);
    const std::optional<PayerMaintenantResult> result = co_await showing;
    if (!page || !result) {
        co_return;
    }
    // Two ways out: results that break go on to the duplicate warning at the end, while those that
    // hand over to another method return at once.
    switch (*result) {
        case PayerMaintenantResult::generated:
            recharger(f);
            Toast::success(
                page, u"Virement SEPA généré"_s,
                u"Importez le fichier dans votre banque puis confirmez le virement depuis la facture."_s);
            break;
        // The payment exists although its file is missing, so the data is reloaded as after a
        // success. Without that the user would not find the row from which to export again.
        case PayerMaintenantResult::createdExportFailed:
            recharger(f);
            Toast::warning(
                page, u"Paiement créé, export à refaire"_s,
                u"Le virement est en attente de confirmation. Retéléchargez le fichier SEPA depuis la liste "
                u"des paiements."_s);
            break;
        // Reloads without a message of its own; the duplicate warning still follows.
        case PayerMaintenantResult::railInitiated:
            recharger(f);
            break;
        // The user has paid by other means, so the recording sheet takes over. That method reloads
        // and gives the duplicate warning itself, and returning here avoids showing it twice.
        case PayerMaintenantResult::swapToExterne: {
            auto recording = onEnregistrerPaiement(f, RecordPaiementMode::paiementFacture);
            co_await recording;
            co_return;
        }
        // The payment to resume is looked up in this order: one that can be resumed reopens the
        // sheet, one in flight at the bank is reopened there, and with neither only the detail is
        // invalidated. The lists are left alone in that last case, because nothing was written.
        case PayerMaintenantResult::reprendreProgramme: {
            if (const auto reprisable = paiementReprisable(f)) {
                auto again = openPayerMaintenant(f, reprisable);
                co_await again;
            } else if (const auto enVol = paiementEnVol(f)) {
                auto reopening = onPspReouvrir(*enVol);
                co_await reopening;
            } else {
                scope_.invalidate(factureDetailProvider(achatId_));
                Toast::info(page, u"Aucun paiement programmé"_s,
                            u"La programmation a changé. Rechargez la facture."_s);
            }
            co_return;
        }
    }
    if (page) {
        auto warning = avertirDoublonAuPaiement(page, scope_, f);
        co_await warning;
    }
}

// Single entry point for the row menus and the "Confirmer" button. The references are copied into
// the coroutine's parameters at the call, so they need to be valid only until this method returns.
// A value outside the list is ignored.
void FacturePaiements::onPaiementMenuSelected(const Facture& f, const PaiementFournisseur& p,
                                              const QString& valeur) {
    if (valeur == u"confirmer"_s) {
        launch(this, onConfirmerPaiement(f, p));
    } else if (valeur == u"replanifier"_s) {
        launch(this, onReplanifierPaiement(p));
    } else if (valeur == u"export"_s) {
        launch(this, onExportSepaPaiement(f, p));
    } else if (valeur == u"annuler"_s) {
        launch(this, onAnnulerPaiement(p));
    } else if (valeur == u"contre-passer"_s) {
        launch(this, onContrePasserPaiement(p));
    } else if (valeur == u"psp-reouvrir"_s) {
        launch(this, onPspReouvrir(p));
    } else if (valeur == u"psp-abandonner"_s) {
        launch(this, onPspAbandonner(p));
    }
}

// Shared course of the actions that only need to know whether they succeeded: mark the row, send,
// reload, announce, unmark. The request comes as a function and not as a running task, since QCoro
// tasks start at once and it must not leave before the row is marked. Held in this coroutine's
// frame, that function also keeps the API object it captured alive during the wait.
QCoro::Task<> FacturePaiements::runPaiementAction(QString id, std::function<QCoro::Task<>()> call,
                                                  QString description, QString titre,
                                                  ErrorMapper errorMapper) {
    QPointer<FacturePaiements> self(this);
    setOccupe(id, true);
    // An empty errorMapper falls back to frPaiementError; a caller whose errors need other wording
    // passes its own.
    auto running =
        attemptAction(page_, call(),
                      paiementFailure(u"Erreur"_s, errorMapper ? errorMapper : ErrorMapper(frPaiementError),
                                      u"_DetailsFacturePageState._runPaiementAction"_s));
    const bool done = co_await running;
    // This object may have gone with the page during the wait, and everything below uses its
    // members.
    if (!self) {
        co_return;
    }
    // A failure skips the reload and the success message, but not the unmarking that follows. The
    // lists are chosen from the type that carteReglement recorded.
    if (done && page_) {
        scope_.invalidate(factureDetailProvider(achatId_));
        invaliderListesAchats(scope_, typeCourant_);
        Toast::success(page_, titre, description);
    }
    // Reached after success and failure alike. Without it the row would keep its spinner and never
    // get its menu back.
    setOccupe(id, false);
}

// Asks first, because confirming marks the purchase as paid and creates the accounting entry. A
// purchase without a supplier name reads "le fournisseur" in the question.
QCoro::Task<> FacturePaiements::onConfirmerPaiement(Facture f, PaiementFournisseur p) {
    QPointer<QWidget> page = page_;
    ConfirmQuestion question{.title = u"Confirmer le virement ?"_s,
                             .message = formatPriceStringToFrench(p.montant) + u" vers "_s +
                                        f.fournisseurNom.value_or(u"le fournisseur"_s) +
                                        u". La facture sera marquée payée et l'écriture comptable générée."_s,
                             .confirmLabel = u"Confirmer"_s};
    auto asking = showConfirmDialog(page, question);
    // The order matters: page is tested once the dialog has closed, since it may have gone while
    // the question was open.
    if (!co_await asking || !page) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    // The lambda holds its own share of the API object and a copy of the id, so it depends on
    // nothing in this method.
    auto running = runPaiementAction(
        p.id, [api, id = p.id]() { return api->confirmer(id); },
        u"Le paiement est marqué exécuté et la facture mise à jour."_s, u"Virement confirmé"_s);
    co_await running;
}

QCoro::Task<> FacturePaiements::onReplanifierPaiement(PaiementFournisseur p) {
    QPointer<QWidget> page = page_;
    // The day is taken after conversion to local time, because the calendar day can differ: 23:30
    // UTC on 9 June is already 10 June in Paris.
    const QDateTime maintenant = scope_.read(clockProvider)->now().toLocalTime();
    const QDate aujourdhui = maintenant.date();
    QDate initial = p.datePrevue ? jourLocal(*p.datePrevue) : aujourdhui;
    // The picker starts no earlier than its own lower bound. A payment planned for 3 March and
    // moved on 10 March opens on 10 March, and one without a planned day also opens on today. The
    // last day offered is 730 days ahead.
    if (initial < aujourdhui) {
        initial = aujourdhui;
    }
    auto picking = showDayPicker(page, initial, aujourdhui, aujourdhui.addDays(730));
    const std::optional<QDate> jour = co_await picking;
    if (!page || !jour) {
        co_return;
    }
    // The picker gives a day and the API takes a moment, so the day is sent as midnight local
    // time, matching the local days used above.
    const PreciseDateTime date(QDateTime(*jour, QTime(0, 0), Qt::LocalTime));
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runPaiementAction(
        p.id, [api, id = p.id, date]() { return api->replanifier(id, date); },
        u"Le virement est programmé au "_s + formatDateNumeriqueFr(*jour) + u"."_s, u"Paiement replanifié"_s);
    co_await running;
}

QCoro::Task<> FacturePaiements::onAnnulerPaiement(PaiementFournisseur p) {
    QPointer<QWidget> page = page_;
    ConfirmQuestion question{.title = u"Annuler le paiement ?"_s,
                             .message = u"Le paiement programmé sera annulé. La facture restera à régler."_s,
                             .confirmLabel = u"Annuler le paiement"_s,
                             .isDestructive = true};
    auto asking = showConfirmDialog(page, question);
    // Declining sends no request, and the row is never marked busy.
    if (!co_await asking || !page) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runPaiementAction(
        p.id, [api, id = p.id]() { return api->annuler(id); }, u"Le paiement programmé a été annulé."_s,
        u"Paiement annulé"_s);
    co_await running;
}

QCoro::Task<> FacturePaiements::onContrePasserPaiement(PaiementFournisseur p) {
    QPointer<QWidget> page = page_;
    auto asking = askMotifContrePassationPaiement(page);
    const std::optional<QString> motif = co_await asking;
    // The reason must keep at least 3 characters once trimmed: "  ab " is left with 2 and the
    // method ends without a message, while " abc " passes and is sent as "abc". An empty optional
    // means that the dialog gave no reason.
    if (!page || !motif || motif->trimmed().size() < 3) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runPaiementAction(
        p.id, [api, id = p.id, m = motif->trimmed()]() { return api->contrePasser(id, m); },
        u"L'écriture inverse a été générée. La facture est à nouveau à régler."_s,
        u"Paiement contre-passé"_s);
    co_await running;
}

QCoro::Task<> FacturePaiements::onPspAbandonner(PaiementFournisseur p) {
    QPointer<QWidget> page = page_;
    ConfirmQuestion question{.title = u"Abandonner l'initiation ?"_s,
                             .message =
                                 u"Le virement ne sera PAS émis par votre banque si vous ne l'avez pas "
                                 u"validé. Le paiement redeviendra à confirmer."_s,
                             .confirmLabel = u"Abandonner l'initiation"_s,
                             .isDestructive = true};
    auto asking = showConfirmDialog(page, question);
    if (!co_await asking || !page) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    // Same course as the other actions, except that errors go through frPspErrorDetail in place of
    // the default mapper.
    auto running = runPaiementAction(
        p.id, [api, id = p.id]() { return api->pspAbandonner(id); },
        u"Le paiement est à nouveau à confirmer (SEPA ou virement)."_s, u"Initiation abandonnée"_s,
        frPspErrorDetail);
    co_await running;
}

// Does not go through runPaiementAction, which keeps only success or failure: the answer is needed
// here for its consentUrl. Nothing is invalidated and no success is announced, since this only
// opens the payment page again.
QCoro::Task<> FacturePaiements::onPspReouvrir(PaiementFournisseur p) {
    QPointer<FacturePaiements> self(this);
    setOccupe(p.id, true);
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto reopening = attemptAction(page_, api->pspReouvrir(p.id),
                                   paiementFailure(u"Réouverture impossible"_s, frPspErrorDetail,
                                                   u"_DetailsFacturePageState._onPspReouvrir"_s));
    const std::optional<PspInitiation> initiation = co_await reopening;
    if (!self) {
        co_return;
    }
    // The tests run from left to right: without an answer or a page no address is opened, and the
    // message appears only when an opening was tried and failed.
    if (initiation && page_ && !FileOpener::openFromUrl(scope_, initiation->consentUrl)) {
        Toast::error(page_, u"Page de paiement non ouverte"_s,
                     u"L'ouverture du navigateur a échoué, réessayez."_s);
    }
    setOccupe(p.id, false);
}

// Fetches the SEPA file of one payment, tries to open it, and saves it to the device if it could
// not be opened. The row stays marked busy until the last of these steps has ended.
QCoro::Task<> FacturePaiements::onExportSepaPaiement(Facture f, PaiementFournisseur p) {
    QPointer<FacturePaiements> self(this);
    setOccupe(p.id, true);
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto exporting = attemptAction(page_, api->exportPain001Unitaire(p.id),
                                   paiementFailure(u"Export impossible"_s, frExportErrorPiece,
                                                   u"_DetailsFacturePageState._onExportSepaPaiement"_s));
    const std::optional<QByteArray> bytes = co_await exporting;
    if (!self) {
        co_return;
    }
    if (bytes && page_) {
        // Opening and saving both take the content as base64 text, so the bytes are converted once
        // for the two.
        const QString base64 = QString::fromLatin1(bytes->toBase64());
        const QString nom = nomFichierSepa(f.numeroFacture, p.id);
        bool ouvert = false;
        // A failure to open is only noted in ouvert, and the saving comes after the block, because
        // C++ does not allow co_await inside a catch handler.
        try {
            auto opening = openFromBase64(scope_, base64, nom);
            ouvert = co_await opening;
        } catch (const FileOpenError&) {
            ouvert = false;
        }
        // Starts as saved so that a file which did open, and therefore skips the saving step,
        // reaches the success branch.
        FileSaveOutcome outcome = FileSaveOutcome::saved;
        // self is tested before page_, which is a member and cannot be read once this object is
        // gone. The same order holds after the saving.
        if (!ouvert && self && page_) {
            auto saving = saveToDevice(scope_, base64, nom, page_);
            outcome = co_await saving;
        }
        if (self && page_) {
            if (outcome == FileSaveOutcome::failed) {
                Toast::error(page_, u"Fichier non enregistré"_s,
                             u"Le fichier SEPA n'a pas pu être ouvert ni enregistré, réessayez."_s);
            } else {
                // Only the detail is invalidated; the purchase lists are left as they are.
                scope_.invalidate(factureDetailProvider(achatId_));
                Toast::success(page_, u"Fichier SEPA généré"_s,
                               u"Importez le fichier dans votre banque puis confirmez le virement."_s);
            }
        }
    }
    // Tested again because opening and saving each add a wait after the first test.
    if (!self) {
        co_return;
    }
    setOccupe(p.id, false);
}

}  // namespace tavik::achats
