/*
 * Loads one purchase and decides what to put in the page: a spinner while it loads, the entry form
 * when it can be corrected, or a refusal with its reason and a way back. Two listeners drive it.
 * The purchase's state goes through showState, which swaps the content with display, and the
 * purchase's documents only feed the form's attachment. Once the form is shown, later purchase
 * states are ignored so that the user's input is not replaced, while a change of document still
 * reaches it.
 */
#include "features/staff/achats/factures/pages/modifier_facture_page.h"

#include "core/api/app_exception.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

// Picks the reason by order of checks. A status other than BROUILLON wins whatever the entry mode,
// then an unknown entry mode, and what remains is a draft whose amounts come from its product
// lines. showState calls it only after ruling out a draft in montantsProclames mode, so the last
// message would be wrong for such a draft.
QString messageRefus(const Facture& f) {
    const bool avoir = f.kind() == AchatDocumentKind::avoir;
    if (f.statut != u"BROUILLON"_s) {
        return avoir
                   ? u"Cet avoir est validé : ses montants sont comptabilisés et ne sont plus modifiables."_s
                   : u"Cette facture est validée : ses montants sont comptabilisés et ne sont plus "
                     u"modifiables. La "
                     u"correction passe par un avoir."_s;
    }
    if (f.saisieMode == AchatSaisieMode::unknown) {
        return avoir ? u"Cet avoir a été saisi d’une façon que votre version de l’application ne sait pas "
                       u"encore "
                       u"modifier. Mettez Tavik à jour, ou supprimez-le et ressaisissez-le."_s
                     : u"Cette facture a été saisie d’une façon que votre version de l’application ne sait "
                       u"pas encore "
                       u"modifier. Mettez Tavik à jour, ou supprimez-la et ressaisissez-la."_s;
    }
    return avoir ? u"Les montants de cet avoir se déduisent de ses lignes de produits : ils ne se corrigent "
                   u"pas ici. "
                   u"Comme il est encore au statut « À vérifier », supprimez-le et ressaisissez-le."_s
                 : u"Les montants de cette facture se déduisent de ses lignes de produits : ils ne se "
                   u"corrigent pas "
                   u"ici. Comme elle est encore au statut « À vérifier », supprimez-la et ressaisissez-la."_s;
}

}  // namespace

// The flag retourListe sets both the button's label and its target, so the two cannot disagree:
// true leads to the invoice list, false to the page of the purchase achatId.
RefusModificationFacture::RefusModificationFacture(Scope scope, QString achatId, QString titre,
                                                   QString message, bool retourListe, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"refusModificationFacture"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* dehors = new QVBoxLayout(this);
    dehors->setAlignment(Qt::AlignCenter);
    auto* colonne = new QWidget(this);
    colonne->setMaximumWidth(520);
    auto* col = new QVBoxLayout(colonne);
    col->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    col->setSpacing(space::s12);
    auto* icone = new QLabel(colonne);
    icone->setPixmap(kitIconPixmap(KitIcon::infoCircle, 40, c.textSecondary));
    col->addWidget(icone, 0, Qt::AlignCenter);
    auto* libelle = new WrapLabel(titre, colonne);
    libelle->setWordWrap(true);
    libelle->setAlignment(Qt::AlignCenter);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(libelle);
    col->addWidget(libelle);
    auto* texte = new WrapLabel(message, colonne);
    texte->setWordWrap(true);
    texte->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(texte);
    col->addWidget(texte);
    auto* retour = new QPushButton(retourListe ? u"Revenir à la liste"_s : u"Revenir à la fiche"_s, colonne);
    retour->setObjectName(u"refusRetour"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(retour, ButtonKind::outlined);
    // The lambda captures copies of the scope, the id and the flag, because the constructor's
    // parameters are gone by the time the button is clicked.
    connect(retour, &QPushButton::clicked, this, [scope, achatId, retourListe] {
        const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
        launch(router.get(),
               router->router().go(retourListe ? RouteNames::staffAchatsFacturesAchats
                                               : RouteNames::staffAchatsFactureAchatDetailFor(achatId)));
    });
    col->addWidget(retour);
    dehors->addWidget(colonne);
}

ModifierFacturePage::ModifierFacturePage(Scope scope, QString achatId, std::optional<RouteState> route,
                                         QWidget* parent)
    : QWidget(parent), scope_(scope), achatId_(std::move(achatId)), route_(std::move(route)) {
    setObjectName(u"modifierFacturePage"_s);
    // The layout has to exist before the listeners below, since FireImmediately can run showState,
    // and so display, while this constructor is still running.
    hote_ = new QVBoxLayout(this);
    hote_->setContentsMargins(0, 0, 0, 0);
    scope_.listen(
        factureDetailProvider(achatId_), this,
        [this](const AsyncValue<Facture>& valeur) { showState(valeur); }, FireImmediately);
    // The attached document comes with the purchase's documents; the form keeps its input.
    scope_.listen(
        factureDocumentsProvider(achatId_), this,
        [this](const AsyncValue<QList<DocumentStock>>&) {
            // Until showState has built the form there is nothing to update. A form built later
            // reads the attachment itself through justificatifLie, so documents that arrive before
            // the form are not lost.
            if (formulaire_) {
                formulaire_->setDocumentId(justificatifLie());
            }
        },
        FireImmediately);
}

// Returns the id of the first document typed as a supplier invoice or a credit note, in the list's
// order. Documents still loading, failed or without such a type all give nullopt, which the form
// receives as no attachment.
std::optional<QString> ModifierFacturePage::justificatifLie() const {
    const AsyncValue<QList<DocumentStock>> documents = scope_.read(factureDocumentsProvider(achatId_));
    if (!documents.hasValue() || documents.hasError()) {
        return std::nullopt;
    }
    for (const DocumentStock& document : documents.value()) {
        if (document.type == u"FACTURE_FOURNISSEUR"_s || document.type == u"AVOIR"_s) {
            return document.id;
        }
    }
    return std::nullopt;
}

// Replaces the page's single content. The old widget is hidden at once because deleteLater only
// removes it when control returns to the event loop; without the hide, both would share the layout
// for a moment.
void ModifierFacturePage::display(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    contenu->setParent(this);
    hote_->addWidget(contenu);
    contenu->show();
    contenu_ = contenu;
}

void ModifierFacturePage::showState(const AsyncValue<Facture>& valeur) {
    if (formulaire_) {
        return;  // the form, once shown, keeps its own state
    }
    // An error counts only when no load is running. While a reload is under way the code goes on
    // to the value if there is one, or to the spinner.
    if (valeur.hasError() && !valeur.isLoading()) {
        bool introuvable = false;
        try {
            // Rethrowing is how the stored exception's type is recovered. Anything other than an
            // AppException of kind notFound leaves introuvable false and gets the general loading
            // message.
            std::rethrow_exception(valeur.error());
        } catch (const AppException& e) {
            introuvable = e.kind() == AppErrorKind::notFound;
        } catch (...) {
        }
        // A missing purchase has no page to return to, so that refusal leads to the list; the
        // other one leads back to the purchase's page.
        display(introuvable
                    ? new RefusModificationFacture(
                          scope_, achatId_, u"Pièce introuvable"_s,
                          u"Cette pièce n'existe plus, ou elle appartient à un autre établissement."_s, true)
                    : new RefusModificationFacture(
                          scope_, achatId_, u"Chargement impossible"_s,
                          u"La pièce n’a pas pu être chargée. Vérifiez votre connexion et réessayez."_s,
                          false));
        return;
    }
    if (!valeur.hasValue()) {
        auto* chargement = new QWidget;
        chargement->setObjectName(u"modifierFactureChargement"_s);
        auto* centre = new QVBoxLayout(chargement);
        auto* spinner = new Spinner(32, 3.0, chargement);
        spinner->setColor(colors(this).primary);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        display(chargement);
        return;
    }
    const Facture& f = valeur.value();
    // Both conditions are needed: a draft whose amounts were entered directly. A validated
    // purchase in the same mode, or a draft in another mode, falls through to the refusal below.
    if (f.statut == u"BROUILLON"_s && f.saisieMode == AchatSaisieMode::montantsProclames) {
        auto* formulaire = new NouvelleFacturePage(
            scope_, {.kind = f.kind(), .documentId = justificatifLie(), .facture = f}, route_);
        display(formulaire);
        // From here on showState returns at its first test, so a reload of this purchase, such as
        // the one the form triggers after saving, no longer replaces the content.
        formulaire_ = formulaire;
        return;
    }
    display(
        new RefusModificationFacture(scope_, achatId_, u"Modification impossible"_s, messageRefus(f), false));
}

}  // namespace tavik::achats
