/*
 * Shows the supplier invoices or credit notes of the publisher's books as a paged list with
 * figures above it, narrowed by search, dates and four choice lists. One filter value drives
 * everything: search, lists, dates and paging each copy it, change the copy and hand it to
 * majFiltre, which refreshes the controls and figures and subscribes to the list again. Answers
 * come back through montrer, then showPieces draws a table or cards. Opening or importing a piece
 * runs as a coroutine that waits for the detail page to close, then reloads the list and figures.
 */
#include "features/admin/editeur/pages/editeur_achats_page.h"

#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_achats_stats.h"
#include "features/admin/editeur/widgets/editeur_achats_vues.h"
#include "features/admin/editeur/widgets/editeur_barre_filtres.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_import_piece_modal.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_resultat_liste.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_result_slot.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

namespace {

// Positions of the lists in the filter bar, in the order the constructor passes them. setChoix and
// selectionner address a list by this number, so moving or inserting a list there means
// renumbering here.
enum ListeAchats { kPaiement = 0, kSaisie = 1, kMecanisme = 2, kPeriode = 3 };

// Below this width the date button shows its icon alone.
constexpr int kLargeurLibelleDates = 600;

// Builds a list's entries: the "all" entry first, then one per member with its label shown and its
// wire value as data.
template <typename E>
QList<EditeurChoixFiltre> choixEnum(const QString& premier, const QList<E>& membres) {
    // The invalid QVariant stands for "no filter". It must stay distinct from a real value, as the
    // period's callback tests isValid() to clear its field.
    QList<EditeurChoixFiltre> choix{{premier, QVariant()}};
    for (E m : membres) {
        choix.append({editeurLibelle(m), editeurWire(m)});
    }
    return choix;
}

// The unknown mechanism is a member of the enum but not something to filter on, so the list leaves
// it out.
QList<EditeurMecanismeTva> mecanismesConnus() {
    QList<EditeurMecanismeTva> connus = editeurMembres<EditeurMecanismeTva>();
    connus.removeAll(EditeurMecanismeTva::inconnu);
    return connus;
}

}  // namespace

// The order of construction matters. The subscriptions opened at the end can call back at once, so
// the bar, the figures and the result area must exist before them. majBarre also writes to the
// dates button.
EditeurAchatsPage::EditeurAchatsPage(Scope scope, EditeurAchatType type, std::optional<QString> periodeId,
                                     QWidget* parent)
    : QWidget(parent), scope_(scope), type_(type), filtre_(EditeurAchatsFiltre::pour(type)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurAchatsPage"_s);
    // An empty id counts as no period; kept, it would become a filter on an empty id and light up
    // the clear action.
    if (periodeId && !periodeId->isEmpty()) {
        filtre_.periodeId = periodeId;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dates_ = boutonEditeur(this, QString(), ButtonKind::outlined, KitIcon::calendar, u"editeurAchatsDates"_s,
                           [this] { chooseDates(); });
    dates_->setToolTip(
        u"Filtre d’affichage sur la DATE DE FACTURE. Le rattachement fiscal, lui, suit la date d’exigibilité."_s);
    creer_ = boutonEditeur(this, estAvoirs() ? u"Nouvel avoir"_s : u"Nouvelle facture"_s, ButtonKind::filled,
                           KitIcon::plus, u"editeurAchatsCreer"_s, [this] { creer(); });
    layout->addWidget(new EditeurPageHeader(estAvoirs() ? u"Avoirs fournisseurs"_s : u"Factures d’achat"_s,
                                            {dates_, creer_}, this));
    // adminScrollBody sets this pointer to the scrolled body; what follows takes it as parent, so
    // it can't be created earlier.
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = admin::adminScrollBody(this, layout, corps, Qt::ScrollBarAsNeeded);
    corps_ = corps;
    stats_ = new EditeurAchatsStats(scope_, estAvoirs(), corps);
    colonne->addWidget(stats_);
    colonne->addSpacing(space::s18);

    ListSearchOptions options;
    options.pause = 350ms;
    options.maxLength = 100;
    options.maxWidth = QWIDGETSIZE_MAX;
    recherche_ = new ListSearchField(
        u"Rechercher (numéro, fournisseur)"_s, QString(), scope_.read(clockProvider),
        [this](const QString& texte) { onRechercheChange(texte); }, [this] { onRechercheChange(QString()); },
        options);
    recherche_->setObjectName(u"editeurAchatsRecherche"_s);
    // Wraps a one-field setter into a list's callback. The setter is captured by value because the
    // callback outlives the constructor. Any choice returns to the first page: at offset 100,
    // picking a status that leaves 12 pieces would otherwise show an empty page.
    const auto choisir = [this](auto applyTo) {
        return [this, applyTo](const QVariant& valeur) {
            EditeurAchatsFiltre f = filtre_;
            applyTo(f, valeur);
            f.offset = 0;
            majFiltre(f);
        };
    };
    barre_ = new EditeurBarreFiltres(
        recherche_,
        {{u"editeurFiltrePaiement"_s, u"Paiement"_s,
          choixEnum(u"Tous"_s, editeurMembres<EditeurStatutPaiement>()),
          choisir([](EditeurAchatsFiltre& f, const QVariant& v) {
              f.statutPaiement = editeurDepuisChoix<EditeurStatutPaiement>(v);
          })},
         {u"editeurFiltreSaisie"_s, u"Saisie"_s,
          choixEnum(u"Toutes"_s, editeurMembres<EditeurStatutSaisie>()),
          choisir([](EditeurAchatsFiltre& f, const QVariant& v) {
              f.statutSaisie = editeurDepuisChoix<EditeurStatutSaisie>(v);
          })},
         {u"editeurFiltreMecanisme"_s, u"Mécanisme TVA"_s, choixEnum(u"Tous"_s, mecanismesConnus()),
          choisir([](EditeurAchatsFiltre& f, const QVariant& v) {
              f.mecanisme = editeurDepuisChoix<EditeurMecanismeTva>(v);
          })},
         {u"editeurFiltrePeriode"_s,
          u"Période de TVA"_s,
          {{u"Toutes"_s, QVariant()}},
          choisir([](EditeurAchatsFiltre& f, const QVariant& v) {
              f.periodeId = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
          }),
          3}},
        corps);
    colonne->addWidget(barre_);
    colonne->addSpacing(space::s18);
    // The result's blocks belong to the body they show in: placed from anywhere else, each would be
    // styled twice, once for the page and once for the body.
    resultat_.place(corps, colonne);
    // The periods come first, then the controls and figures take the initial filter, and the list
    // is asked for last, once there is a place to show it.
    suivrePeriodes();
    majBarre();
    stats_->setFiltre(filtre_);
    suivre();
}

// Fills the period list from its provider. While there is no value, or on an error, only "Toutes"
// is offered, but the filter keeps its periodeId and passes it again as the selection with each
// new set of entries.
void EditeurAchatsPage::suivrePeriodes() {
    periodes_ = scope_.listen(
        editeurPeriodesProvider(EditeurPeriodesFiltre{}),
        [this](const AsyncValue<EditeurPeriodeTvaListe>& v) {
            // Emptied on each notification, so that a reload doesn't add the same periods twice.
            periodesConnues_.clear();
            if (v.hasValue() && !v.hasError()) {
                for (const EditeurPeriodeTva& p : v.value().periodes) {
                    periodesConnues_.append({p.id, p.libelle});
                }
            }
            QList<EditeurChoixFiltre> choix{{u"Toutes"_s, QVariant()}};
            for (const auto& [id, libelle] : periodesConnues_) {
                choix.append({libelle, id});
            }
            barre_->setChoix(kPeriode, choix, filtre_.periodeId ? QVariant(*filtre_.periodeId) : QVariant());
        },
        FireImmediately);
}

// The one way to change the filter after construction. An equal filter stops here, which spares a
// new subscription and a redraw.
void EditeurAchatsPage::majFiltre(EditeurAchatsFiltre filtre) {
    if (filtre == filtre_) {
        return;
    }
    // Stored before the calls below, since majBarre and suivre read the member and not the
    // parameter.
    filtre_ = std::move(filtre);
    majBarre();
    stats_->setFiltre(filtre_);
    suivre();
}

// Brings the controls in line with the filter, except the search field, whose text it leaves
// alone.
void EditeurAchatsPage::majBarre() {
    barre_->selectionner(kPaiement, editeurValeurChoix(filtre_.statutPaiement));
    barre_->selectionner(kSaisie, editeurValeurChoix(filtre_.statutSaisie));
    barre_->selectionner(kMecanisme, editeurValeurChoix(filtre_.mecanisme));
    barre_->selectionner(kPeriode, filtre_.periodeId ? QVariant(*filtre_.periodeId) : QVariant());
    // With no filter set, an empty function is passed: there is nothing to clear.
    barre_->setEffacer(filtre_.aUnFiltre() ? std::function<void()>([this] { effacerFiltres(); }) : nullptr);
    // The full label lives in the accessible name, from which placeDatesButton takes the visible
    // text. It must therefore be set before that call.
    dates_->setAccessibleName(!filtre_.dateDebut && !filtre_.dateFin
                                  ? u"Toutes les dates"_s
                                  : formaterDateFr(filtre_.dateDebut) + u" → "_s +
                                        formaterDateFr(filtre_.dateFin));
    placeDatesButton();
}

void EditeurAchatsPage::placeDatesButton() {
    // On a phone the header has room for the icon only; the label stays the button's name.
    dates_->setText(width() < kLargeurLibelleDates ? QString() : dates_->accessibleName());
}

void EditeurAchatsPage::onRechercheChange(const QString& texte) {
    // Blank text means no search. On the first page, adding a space after "abc" gives an equal
    // filter, so nothing is reloaded.
    const QString q = texte.trimmed();
    EditeurAchatsFiltre f = filtre_;
    f.q = q.isEmpty() ? std::nullopt : std::optional<QString>(q);
    f.offset = 0;
    majFiltre(f);
}

// The field is emptied by hand because majBarre doesn't write to it. The filter restarts from the
// page's type alone, so a period received at opening is dropped too.
void EditeurAchatsPage::effacerFiltres() {
    recherche_->replaceTextNow(QString());
    majFiltre(EditeurAchatsFiltre::pour(type_));
}

void EditeurAchatsPage::goToPage(qint64 offset) {
    EditeurAchatsFiltre f = filtre_;
    // Only the lower bound is held: from offset 20 with a limit of 50, going back gives -30,
    // brought to 0. An offset past the end is handled by showPieces.
    f.offset = std::max<qint64>(0, offset);
    majFiltre(f);
}

// Drops the list and the figures held for the current filter; both are needed, as a changed piece
// can alter either.
void EditeurAchatsPage::refresh() {
    scope_.invalidate(editeurAchatsProvider(filtre_));
    scope_.invalidate(editeurAchatsPanoramaProvider(filtre_.clePanorama()));
}

void EditeurAchatsPage::chooseDates() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatsPage> vivant(this);
        const auto debut = filtre_.dateDebut
                               ? std::optional<QDateTime>(QDateTime(*filtre_.dateDebut, QTime(0, 0)))
                               : std::nullopt;
        const auto fin = filtre_.dateFin ? std::optional<QDateTime>(QDateTime(*filtre_.dateFin, QTime(0, 0)))
                                         : std::nullopt;
        auto choix = showDateRangePicker(this, debut, fin, ConventionJournee::civileMinuit);
        const std::optional<DateRangeSelection> plage = co_await choix;
        // The page may be destroyed while the picker is open, so the pointer is tested before any
        // member is touched. A cancelled picker leaves the filter as it was.
        if (!vivant || !plage) {
            co_return;
        }
        // Copied after the wait, so a filter changed in the meantime is not overwritten by an
        // older one.
        EditeurAchatsFiltre f = filtre_;
        f.dateDebut = plage->start.date();
        f.dateFin = plage->end.date();
        f.offset = 0;
        majFiltre(f);
    });
}

// The new subscription replaces the one held for the previous filter. Firing at once lets a result
// already available show without waiting for a change.
void EditeurAchatsPage::suivre() {
    abonnement_ = scope_.listen(
        editeurAchatsProvider(filtre_), [this](const AsyncValue<EditeurAchatListe>& v) { montrer(v); },
        FireImmediately);
}

void EditeurAchatsPage::montrer(const AsyncValue<EditeurAchatListe>& valeur) {
    // value() is read only when showWaiting returns false; otherwise it has dealt with the state
    // itself, with refresh as the action to try again.
    if (!resultat_.showWaiting(valeur, montree_, [this] { refresh(); })) {
        showPieces(valeur.value());
    }
}

void EditeurAchatsPage::showPieces(const EditeurAchatListe& liste) {
    // Kept with the layout used, so that resizeEvent can redraw the same pieces without asking the
    // server.
    montree_ = liste;
    montreeLarge_ = isDesktop(this);
    if (liste.items.isEmpty()) {
        // Tested before the filters, because a page past the end says nothing about them. With 51
        // pieces and a limit of 50, deleting the one at offset 50 leaves an empty page and a total
        // of 50; the button returns to offset 0 with the filters kept.
        if (filtre_.offset > 0) {
            resultat_.replace(
                blocPageVideEditeur(u"Il y a %1 pièce(s) au total pour ces filtres."_s.arg(liste.total),
                                    u"editeurAchatsPremierePage"_s, [this] { goToPage(0); }));
        } else if (filtre_.aUnFiltre()) {
            resultat_.replace(blocVideEditeur(
                new EmptyStateWidget(KitIcon::searchOff, u"Aucune pièce ne correspond"_s,
                                     u"Modifiez la recherche ou les filtres."_s),
                boutonEditeur(nullptr, u"Effacer les filtres"_s, ButtonKind::outlined, std::nullopt,
                              u"editeurAchatsVideEffacer"_s, [this] { effacerFiltres(); })));
        } else {
            resultat_.replace(blocVideEditeur(
                new EmptyStateWidget(
                    KitIcon::receipt, estAvoirs() ? u"Aucun avoir enregistré"_s : u"Aucune facture d’achat"_s,
                    u"Importez le justificatif : la saisie se fait ensuite avec le document sous les yeux."_s),
                nullptr));
        }
        return;
    }
    QWidget* contenu = nullptr;
    QVBoxLayout* colonne = admin::adminResultColumn(u"editeurAchatsResultat"_s, contenu, corps_);
    const auto ouvrir = [this](const EditeurAchat& a) { openDetail(a); };
    colonne->addWidget(montreeLarge_ ? tableAchatsEditeur(scope_, liste.items, ouvrir, contenu)
                                     : cartesAchatsEditeur(scope_, liste.items, ouvrir, contenu));
    // The position shown comes from the answer, while the buttons compute from the filter when
    // clicked: with a limit of 50, offset 100 leads to 50 or 150.
    paginationEditeur(
        liste.offset, liste.items.size(), liste.total, filtre_.limit, u"editeurAchatsPagination"_s, colonne,
        contenu, [this] { goToPage(filtre_.offset - filtre_.limit); },
        [this] { goToPage(filtre_.offset + filtre_.limit); });
    resultat_.replace(contenu);
}

void EditeurAchatsPage::openDetail(const EditeurAchat& achat) {
    // The route follows the piece's own type. It is worked out now and captured by value, so the
    // coroutine doesn't hold a reference to a piece the list may replace.
    const QString lieu = achat.type == EditeurAchatType::avoir
                             ? RouteNames::adminEditeurAvoirDetailFor(achat.id)
                             : RouteNames::adminEditeurAchatDetailFor(achat.id);
    launch(this, [this, lieu]() -> QCoro::Task<> {
        const QPointer<EditeurAchatsPage> vivant(this);
        auto ouverture = scope_.read(appRouterProvider)->router().push(lieu);
        // Resumes once the detail page is closed. The piece may have been edited, validated or
        // deleted there, so the list is reloaded whatever happened.
        co_await ouverture;
        if (vivant) {
            refresh();
        }
    });
}

void EditeurAchatsPage::creer() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatsPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurPieceImportee>(
            this, std::make_unique<EditeurImportPieceModal>(scope_, type_), options);
        const std::optional<EditeurPieceImportee> importee = co_await ouverture;
        if (!vivant || !importee) {
            co_return;
        }
        // The piece exists as soon as the import succeeds, so the list takes it in now; the second
        // refresh picks up what was then entered on the detail page.
        refresh();
        const QString id = importee->detail.achat.id;
        const QString lieu = estAvoirs() ? RouteNames::adminEditeurAvoirDetailFor(id)
                                         : RouteNames::adminEditeurAchatDetailFor(id);
        // The import's result travels with the route as a copy inside std::any, so the receiver
        // must cast to exactly EditeurPieceImportee to get it back.
        auto detail = scope_.read(appRouterProvider)->router().push(lieu, std::any(*importee));
        co_await detail;
        if (vivant) {
            refresh();
        }
    });
}

void EditeurAchatsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDatesButton();
    // Rebuilt only when the width crosses the desktop limit, and not before a first list has been
    // shown; other resizes leave the widgets in place.
    if (montree_ && isDesktop(this) != montreeLarge_) {
        // A copy, because showPieces assigns to montree_ and would otherwise be given a reference
        // to the object it overwrites.
        const EditeurAchatListe liste = *montree_;
        showPieces(liste);
    }
}

}  // namespace tavik::editeur
