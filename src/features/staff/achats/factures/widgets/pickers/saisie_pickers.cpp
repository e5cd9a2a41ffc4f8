/*
 * Four modal choosers share one pattern: the constructor lays out the fixed parts, then listens to
 * a provider, and each update goes through display(), which shows an error, a spinner, an empty
 * message or the list of choices. Tapping a choice closes the modal with a value, which the
 * matching opener at the end hands back to its awaiting caller. The category and supplier choosers
 * keep the last provider state so that typing in the search can redraw without a new request. The
 * supplier chooser can also open a creation modal, then reload the list and work out by comparison
 * which supplier was added.
 */
#include "features/staff/achats/factures/widgets/pickers/saisie_pickers.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/achats/factures/state/saisie_facture_providers.h"
#include "features/staff/achats/factures/utils/saisie_facture_messages.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

constexpr int kHauteurPicker = 600;
constexpr int kHauteurPickerFournisseur = 620;

// Shared by the four openers so that they present their sheets the same way. The supplier creation
// modal, opened from inside a sheet, uses a centered dialog instead.
TavikModalOptions optionsPicker() {
    return {.isScrollControlled = true, .variant = TavikModalVariant::adaptive};
}

}  // namespace

// ---- category ----

CategorieAchatPickerSheet::CategorieAchatPickerSheet(Scope scope, std::optional<LigneCompte> compteActuel,
                                                     QWidget* parent)
    : SaisiePickerFrame(u"Catégorie de dépense"_s, kHauteurPicker, parent),
      scope_(scope),
      compteActuel_(std::move(compteActuel)) {
    // From here on the body must read the members: compteActuel, like the other choosers' moved
    // parameters, has been emptied into its field by the initializer list.
    setObjectName(u"categorieAchatPickerSheet"_s);
    // Filtering is local: a keystroke stores the text and redraws from comptes_, without touching
    // the provider.
    addSearch(u"Rechercher une catégorie…"_s, [this](const QString& texte) {
        recherche_ = texte;
        display();
    });
    // This tile closes with a selection whose account is empty, which the caller can tell apart
    // from a dismissal, where there is no selection at all. It is marked as current when the
    // chooser was opened without an account.
    addNoneTile(KitIcon::minusCircle, u"Aucune"_s, u"Compte 6068 « Autres matières et fournitures »"_s,
                !compteActuel_, [this] { closeTavikModal(this, CategorieAchatSelection{}); });
    // The subscription comes last because FireImmediately asks for the present state straight
    // away, and display() needs the rest of the sheet in place. Passing this as the owner ties the
    // callback to the widget it captures.
    scope_.listen(
        catalogue::lignesComptesByNumberProvider(6), this,
        [this](const AsyncValue<QList<LigneCompte>>& valeur) {
            comptes_ = valeur;
            display();
        },
        FireImmediately);
}

void CategorieAchatPickerSheet::display() {
    // An error counts only once no load is running. After a retry the state may still carry the
    // old error while loading, and the code then falls through to the spinner or to the list it
    // already had. A settled error wins over an older value.
    if (comptes_.hasError() && !comptes_.isLoading()) {
        // Retrying only invalidates the provider. The subscription made in the constructor brings
        // the new state back to display(), so nothing has to be awaited here. The argument 6 must
        // match the one listened to, or another provider instance would be refreshed.
        showError(u"Les catégories n'ont pas pu être chargées."_s,
                  [this] { scope_.invalidate(catalogue::lignesComptesByNumberProvider(6)); });
        return;
    }
    if (!comptes_.hasValue()) {
        showLoading();
        return;
    }
    // Two filters run in order: first the accounts that can be charged for a purchase, with the
    // current account taken into consideration, then the search text. An empty result here
    // therefore does not mean that the provider returned nothing.
    const QList<LigneCompte> comptes =
        filterComptes(comptesImputablesAchat(comptes_.value(), compteActuel_), recherche_);
    if (comptes.isEmpty()) {
        showEmpty(u"Aucune catégorie ne correspond à « "_s + recherche_ + u" »."_s);
        return;
    }
    QList<Choix> choix;
    for (const LigneCompte& compte : comptes) {
        // The current account is recognized by id, so it stays marked even if its label changed
        // since it was stored. The tap handler captures its own copy of the account, because the
        // filtered list is gone once display() returns.
        choix.append({.contenu = {.titre = compte.libelle,
                                  .sousTitre = compte.numero,
                                  .actuel = compteActuel_ && compteActuel_->id == compte.id},
                      .onTap = [this, compte] { closeTavikModal(this, CategorieAchatSelection{compte}); }});
    }
    showChoices(choix);
}

// ---- supplier ----

FournisseurPickerSheet::FournisseurPickerSheet(Scope scope, std::optional<Fournisseur> fournisseurActuel,
                                               QWidget* parent)
    : SaisiePickerFrame(u"Fournisseur"_s, kHauteurPickerFournisseur, parent),
      scope_(scope),
      fournisseurActuel_(std::move(fournisseurActuel)) {
    // There is no "none" tile in this chooser, so a result is a real supplier and needs no wrapper
    // around it.
    setObjectName(u"fournisseurPickerSheet"_s);
    addSearch(u"Rechercher un fournisseur…"_s, [this](const QString& texte) {
        recherche_ = texte;
        display();
    });
    auto* nouveau = new QPushButton(u"Nouveau fournisseur"_s);
    nouveau->setObjectName(u"fournisseurPickerNouveau"_s);
    nouveau->setIcon(QIcon(kitIconPixmap(KitIcon::plus, 18, colors(this).textSecondary)));
    TavikButtonStyles::sheetCancel(this).applyTo(nouveau, ButtonKind::outlined);
    // The click handler cannot await, so launch() starts the coroutine with this widget as its
    // context.
    connect(nouveau, &QPushButton::clicked, this, [this] { launch(this, createFournisseur()); });
    addFooter(nouveau);
    scope_.listen(
        fournisseursByRestoProvider, this,
        [this](const AsyncValue<QList<Fournisseur>>& valeur) {
            fournisseurs_ = valeur;
            display();
        },
        FireImmediately);
}

void FournisseurPickerSheet::display() {
    // Same precedence as in the category chooser: settled error, then missing value, then list.
    // The reload started by createFournisseur() also passes through here, since it invalidates the
    // provider being listened to.
    if (fournisseurs_.hasError() && !fournisseurs_.isLoading()) {
        showError(u"La liste des fournisseurs n'a pas pu être chargée."_s,
                  [this] { scope_.invalidate(fournisseursByRestoProvider); });
        return;
    }
    if (!fournisseurs_.hasValue()) {
        showLoading();
        return;
    }
    const QList<Fournisseur> liste = filterFournisseursByNom(fournisseurs_.value(), recherche_);
    if (liste.isEmpty()) {
        // Two situations give an empty list. With a blank search, such as three spaces, the
        // message says that no supplier is recorded; with "abc" it says that nothing matches and
        // quotes the text as typed.
        showEmpty(recherche_.trimmed().isEmpty()
                      ? u"Aucun fournisseur enregistré pour l'instant."_s
                      : u"Aucun fournisseur ne correspond à « "_s + recherche_ + u" »."_s);
        return;
    }
    QList<Choix> choix;
    for (const Fournisseur& f : liste) {
        const bool actuel = fournisseurActuel_ && fournisseurActuel_->id == f.id;
        // The modal closes with the supplier itself. The caller's type is
        // std::optional<Fournisseur>, so the value passed here must stay a Fournisseur.
        choix.append({.contenu = {.titre = f.nom, .actuel = actuel, .coche = actuel},
                      .onTap = [this, f] { closeTavikModal(this, f); }});
    }
    showChoices(choix);
}

// Opens the creation modal, reloads the list and closes the chooser with the supplier that
// appeared. The creation modal does not return the supplier, only a bool that is not read, so the
// new one is found by comparing ids before and after. The widget may be destroyed during either
// wait, hence the check of self after each one.
QCoro::Task<> FournisseurPickerSheet::createFournisseur() {
    QPointer<FournisseurPickerSheet> self(this);
    // The ids must be collected before the modal opens, while the list still predates the
    // creation. With ids {a, b} before and {a, b, c} after, only c is taken as new.
    QSet<QString> connus;
    if (fournisseurs_.hasValue()) {
        for (const Fournisseur& f : fournisseurs_.value()) {
            connus.insert(f.id);
        }
    }
    // A copy held by the coroutine itself, so that the code after a wait does not have to reach
    // through the widget for its scope.
    const Scope scope = scope_;
    auto creating =
        showTavikModal<bool>(this, std::make_unique<FournisseurCreationModal>(scope),
                             {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await creating;
    if (!self) {
        co_return;
    }
    // Invalidating must precede the request for the future, otherwise the list already held could
    // be returned without the new supplier. This happens even when the user cancelled: the ids
    // then normally match and the chooser stays open.
    scope.invalidate(fournisseursByRestoProvider);
    QList<Fournisseur> recharges;
    try {
        auto reloading = scope.future(fournisseursByRestoProvider);
        recharges = co_await reloading;
    } catch (const AppException&) {
        // The new supplier is saved all the same; the list only failed to come back, so nothing
        // is picked for the user and the picker shows its own error.
        co_return;
    }
    if (!self) {
        co_return;
    }
    // The difference can hold more than one supplier, for instance if a colleague added another
    // one in the meantime.
    QList<Fournisseur> nouveaux;
    for (const Fournisseur& f : recharges) {
        if (!connus.contains(f.id)) {
            nouveaux << f;
        }
    }
    if (nouveaux.isEmpty()) {
        co_return;
    }
    // Newest first: of two suppliers created at 10:00 and 10:05, the second is picked. Equal
    // timestamps keep the order of the reloaded list, because the sort is stable.
    std::stable_sort(nouveaux.begin(), nouveaux.end(), [](const Fournisseur& a, const Fournisseur& b) {
        return a.createdAt.microsecondsSinceEpoch() > b.createdAt.microsecondsSinceEpoch();
    });
    closeTavikModal(this, nouveaux.first());
}

// ---- purchase order ----

BonCommandePickerSheet::BonCommandePickerSheet(Scope scope, QString fournisseurId,
                                               std::optional<BonCommande> bonCommandeActuel, QWidget* parent)
    : SaisiePickerFrame(u"Bon de commande"_s, kHauteurPicker, parent),
      scope_(scope),
      fournisseurId_(std::move(fournisseurId)),
      actuel_(std::move(bonCommandeActuel)) {
    setObjectName(u"bonCommandePickerSheet"_s);
    addNote(u"Lien indicatif : aucun montant ni aucune quantité ne sera repris du bon de commande."_s);
    // An empty BonCommandeSelection means "no order", while closing the sheet gives no selection.
    addNoneTile(KitIcon::linkOff, u"Aucun bon de commande"_s, QString(), !actuel_,
                [this] { closeTavikModal(this, BonCommandeSelection{}); });
    // Orders are read per supplier, and the provider is keyed by the id held in fournisseurId_.
    // The state goes straight to display() instead of being stored: without a search field, only
    // the provider can cause a redraw.
    scope_.listen(
        bonsCommandeFournisseurProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<BonCommande>>& valeur) { display(valeur); }, FireImmediately);
}

void BonCommandePickerSheet::display(const AsyncValue<QList<BonCommande>>& valeur) {
    if (valeur.hasError() && !valeur.isLoading()) {
        showError(u"Les bons de commande n'ont pas pu être chargés."_s,
                  [this] { scope_.invalidate(bonsCommandeFournisseurProvider(fournisseurId_)); });
        return;
    }
    if (!valeur.hasValue()) {
        showLoading();
        return;
    }
    if (valeur.value().isEmpty()) {
        showEmpty(u"Aucun bon de commande pour ce fournisseur."_s);
        return;
    }
    QList<Choix> choix;
    for (const BonCommande& bc : valeur.value()) {
        // The moment is converted to local time before the day is taken, so the day shown can
        // differ from the UTC one: 22:30 UTC on 3 June is 4 June in Paris.
        const QDate commande = bc.dateCommande.moment().toLocalTime().date();
        choix.append({.contenu = {.titre = u"N° "_s + bc.numero,
                                  .sousTitre = u"Commandé le "_s + formatDateNumeriqueFr(commande),
                                  .actuel = actuel_ && actuel_->id == bc.id},
                      .onTap = [this, bc] { closeTavikModal(this, BonCommandeSelection{bc}); }});
    }
    showChoices(choix);
}

// ---- origin invoice ----

FactureOriginePickerSheet::FactureOriginePickerSheet(Scope scope, QString fournisseurId,
                                                     std::optional<FactureOrigineChoisie> origineActuelle,
                                                     QWidget* parent)
    : SaisiePickerFrame(u"Facture d'origine"_s, kHauteurPicker, parent),
      scope_(scope),
      fournisseurId_(std::move(fournisseurId)),
      actuelle_(std::move(origineActuelle)) {
    setObjectName(u"factureOriginePickerSheet"_s);
    addNote(
        u"La facture que cet avoir corrige. Lien indicatif : aucun montant n'en est repris. Il justifie "
        u"la régularisation de TVA en cas de contrôle."_s);
    // Marked as current when no invoice was linked on opening; tapping it closes with an empty
    // selection, which removes the link rather than leaving the question unanswered.
    addNoneTile(KitIcon::linkOff, u"Aucune facture d'origine"_s, QString(), !actuelle_,
                [this] { closeTavikModal(this, FactureOrigineSelection{}); });
    scope_.listen(
        facturesOrigineFournisseurProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<Facture>>& valeur) { display(valeur); }, FireImmediately);
}

void FactureOriginePickerSheet::display(const AsyncValue<QList<Facture>>& valeur) {
    if (valeur.hasError() && !valeur.isLoading()) {
        // The retry has to use the same supplier id as the subscription, since each id designates
        // its own provider instance.
        showError(u"Les factures n'ont pas pu être chargées."_s,
                  [this] { scope_.invalidate(facturesOrigineFournisseurProvider(fournisseurId_)); });
        return;
    }
    if (!valeur.hasValue()) {
        showLoading();
        return;
    }
    if (valeur.value().isEmpty()) {
        showEmpty(u"Aucune facture validée pour ce fournisseur."_s);
        return;
    }
    QList<Choix> choix;
    for (const Facture& f : valeur.value()) {
        // Only the id and the number travel back to the form. The date and the total feed the
        // subtitle and are not part of the selection. The amount arrives as text, and its
        // conversion to double serves the display alone.
        const FactureOrigineChoisie origine{.achatId = f.id, .numeroFacture = f.numeroFacture};
        // The date as the server wrote it, without a change of zone.
        const QString sous = u"Du "_s + formatDateNumeriqueFr(f.dateHeure.moment().date()) + u" • "_s +
                             formatPriceDoubleToFrench(f.montantTtc.trimmed().toDouble()) + u" TTC"_s;
        choix.append({.contenu = {.titre = origine.libelle(),
                                  .sousTitre = sous,
                                  .actuel = actuelle_ && actuelle_->achatId == f.id},
                      .onTap = [this, origine] { closeTavikModal(this, FactureOrigineSelection{origine}); }});
    }
    showChoices(choix);
}

// ---- openers ----

QCoro::Task<std::optional<CategorieAchatSelection>> chooseCategorieAchat(QWidget* context, Scope scope,
                                                                         std::optional<LigneCompte> actuel) {
    // The awaited result is empty when the sheet is dismissed and otherwise holds the selection.
    // The template type must be the exact type that the sheet passes to closeTavikModal.
    auto asking = showTavikModal<CategorieAchatSelection>(
        context, std::make_unique<CategorieAchatPickerSheet>(scope, std::move(actuel)), optionsPicker());
    co_return co_await asking;
}

QCoro::Task<std::optional<Fournisseur>> chooseFournisseurAchat(QWidget* context, Scope scope,
                                                               std::optional<Fournisseur> actuel) {
    auto asking = showTavikModal<Fournisseur>(
        context, std::make_unique<FournisseurPickerSheet>(scope, std::move(actuel)), optionsPicker());
    co_return co_await asking;
}

QCoro::Task<std::optional<BonCommandeSelection>> chooseBonCommandeAchat(QWidget* context, Scope scope,
                                                                        QString fournisseurId,
                                                                        std::optional<BonCommande> actuel) {
    auto asking = showTavikModal<BonCommandeSelection>(
        context, std::make_unique<BonCommandePickerSheet>(scope, std::move(fournisseurId), std::move(actuel)),
        optionsPicker());
    co_return co_await asking;
}

QCoro::Task<std::optional<FactureOrigineSelection>> chooseFactureOrigine(
    QWidget* context, Scope scope, QString fournisseurId, std::optional<FactureOrigineChoisie> actuelle) {
    // Scope, id and current choice are taken by value, as in the other openers, because a
    // coroutine keeps its parameters in its own frame while a reference could dangle across the
    // wait.
    auto asking = showTavikModal<FactureOrigineSelection>(
        context,
        std::make_unique<FactureOriginePickerSheet>(scope, std::move(fournisseurId), std::move(actuelle)),
        optionsPicker());
    co_return co_await asking;
}

}  // namespace tavik::achats
