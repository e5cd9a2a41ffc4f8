#include "features/admin/editeur/pages/editeur_coffre_page.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_coffre_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/utils/editeur_taille_fichier.h"
#include "features/admin/editeur/widgets/editeur_apercu_coffre_sheet.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_coffre_upload_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/routing/router.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/coffre_explorateur.h"
#include "shared/widgets/empty_state_widget.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "router/route_names.h"
#include "shared/widgets/kit_drop_down.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kSuppressionBloquee = u"Conservé six ans : suppression impossible"_s;

std::optional<QColor> couleurStatutCoffre(const AppColors& c, EditeurStatutPeriodeTva statut) {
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

// The key of a period card, unique across the years; the period id when the group has one.
QString clePeriodeCoffre(int annee, int index, const std::optional<QString>& periodeId) {
    return u"%1/%2"_s.arg(annee).arg(periodeId ? *periodeId : u"-"_s + QString::number(index));
}

}  // namespace

QList<CoffreChecklistLigne> EditeurCoffreChecklist::lignes() const {
    QList<EditeurDocumentFiscalType> types = attendus;
    for (EditeurDocumentFiscalType t : manquants) {
        if (!types.contains(t)) {
            types.append(t);
        }
    }
    QList<CoffreChecklistLigne> r;
    for (EditeurDocumentFiscalType t : types) {
        const bool present = presents.contains(t);
        r.append({editeurLibelle(t), present,
                  present                                           ? QString()
                  : t == EditeurDocumentFiscalType::accuseReception ? u"Accusé de réception manquant"_s
                                                                    : u"Manquant"_s});
    }
    return r;
}

EditeurCoffrePage::EditeurCoffrePage(Scope scope, Router* router, QWidget* parent)
    : QWidget(parent), scope_(scope), router_(router) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurCoffrePage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    retour_ = boutonEditeur(this, u"Retour à la CA3"_s, ButtonKind::outlined, KitIcon::arrowBack,
                            u"editeurCoffreRetour"_s, [this] {
                                if (router_) {
                                    launch(router_.data(), router_->replace(RouteNames::adminEditeurTvaCa3));
                                }
                            });
    deposer_ = boutonEditeur(this, u"Déposer un document"_s, ButtonKind::filled, KitIcon::upload,
                             u"editeurCoffreDeposer"_s, [this] { deposer(std::nullopt); });
    retour_->setToolTip(u"Retour à la CA3"_s);
    deposer_->setToolTip(u"Déposer un document"_s);
    layout->addWidget(new EditeurPageHeader(u"Historique et coffre fiscal"_s, {retour_, deposer_}, this));
    colonne_ = new QVBoxLayout;
    colonne_->setContentsMargins(0, 0, 0, 0);
    colonne_->setSpacing(0);
    layout->addLayout(colonne_, 1);

    abonnementChecklist_ = scope_.listen(
        editeurChecklistCoffreProvider,
        [this](const AsyncValue<EditeurChecklist>& v) {
            if (v.isLoading() && v.isRefreshing()) {
                return;  // the previous checklist stays until the new one arrives
            }
            checklist_ = v.isData() ? v.valueOrNull() : std::nullopt;
            lignesChecklist_.clear();
            if (checklist_) {
                for (const EditeurChecklistLigne& l : checklist_->lignes) {
                    lignesChecklist_.insert(l.periodeId, l);
                }
            }
            majVues();
        },
        FireImmediately);
    abonnementPeriodes_ = scope_.listen(
        editeurPeriodesProvider(EditeurPeriodesFiltre()),
        [this](const AsyncValue<EditeurPeriodeTvaListe>& v) {
            if (v.isLoading() && v.isRefreshing()) {
                return;
            }
            periodes_.clear();
            listePeriodes_ = v.hasValue() ? v.value().periodes : QList<EditeurPeriodeTva>{};
            if (v.isData()) {
                for (const EditeurPeriodeTva& p : v.value().periodes) {
                    periodes_.insert(p.id, p);
                }
            }
            majVues();
        },
        FireImmediately);
    watchCoffre();
}

EditeurCoffrePage::~EditeurCoffrePage() = default;

void EditeurCoffrePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // On a phone the two header actions keep their icon only: their labels would not fit beside
    // the title.
    const bool compacte = width() < 600;
    if (compacte != enteteCompacte_) {
        enteteCompacte_ = compacte;
        retour_->setText(compacte ? QString() : u"Retour à la CA3"_s);
        deposer_->setText(compacte ? QString() : u"Déposer un document"_s);
        if (explorateur_) {
            explorateur_->setPadding(compacte ? QMargins(12, 16, 12, 16) : QMargins(24, 20, 24, 20));
            explorateur_->setAnnees(vues());
        }
    }
}

void EditeurCoffrePage::watchCoffre() {
    abonnementCoffre_ = scope_.listen(
        editeurCoffreProvider(cle()),
        [this](const AsyncValue<EditeurDocumentFiscalListe>& v) { showCoffre(v); }, FireImmediately);
}

void EditeurCoffrePage::showCoffre(const AsyncValue<EditeurDocumentFiscalListe>& valeur) {
    // A refresh of the same query keeps what shows until its answer.
    if (valeur.isRefreshing()) {
        return;
    }
    if (valeur.isLoading()) {
        liste_.reset();
        setContenu(new admin::AdminLoadingBlock);
        return;
    }
    if (valeur.hasError()) {
        liste_.reset();
        auto* erreur = new admin::AdminErrorBlock([this] { refresh(); });
        erreur->setObjectName(u"editeurCoffreErreur"_s);
        auto* marge = new QWidget;
        auto* disposition = new QVBoxLayout(marge);
        disposition->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        erreur->setParent(marge);
        disposition->addWidget(erreur);
        disposition->addStretch(1);
        setContenu(marge);
        return;
    }
    liste_ = valeur.value();
    if (explorateur_) {
        majVues();
    } else {
        buildExplorer();
    }
}

void EditeurCoffrePage::buildExplorer() {
    auto* vide = new EmptyStateWidget(KitIcon::folder, u"Aucune période à afficher"_s,
                                      u"Le coffre se remplit période par période : créez une période de TVA, "
                                      "puis déposez-y ses documents."_s);
    vide->setObjectName(u"editeurCoffreVide"_s);
    CoffreActions actions{
        .onDeposer =
            [this](const QString& cle) {
                // The key holds the period id after the year, or "-" and a position without one.
                const QString id = cle.section(u'/', 1);
                deposer(id.startsWith(u'-') ? std::nullopt : std::optional<QString>(id));
            },
        .onApercu =
            [this](const CoffreDocumentVue& vue) {
                if (const EditeurDocumentFiscal* d = document(vue.id)) {
                    apercu(*d);
                }
            },
        .onTelecharger =
            [this](const CoffreDocumentVue& vue) {
                if (const EditeurDocumentFiscal* d = document(vue.id)) {
                    download(*d);
                }
            },
        .onOuverturePeriode = {},
        .onSupprimer =
            [this](const CoffreDocumentVue& vue) {
                if (const EditeurDocumentFiscal* d = document(vue.id)) {
                    supprimer(*d);
                }
            },
        .onAnneesOuvertes =
            [this](const QSet<int>& ouvertes) {
                anneesOuvertes_ = ouvertes;
                enMaj_ = true;
                const bool nouveaux = watchMontants(ouvertes);
                enMaj_ = false;
                // The amounts of a year just opened: shown as loading, or at once when cached.
                if (nouveaux && explorateur_) {
                    explorateur_->setAnnees(vues());
                }
            },
    };
    QWidget* tete = entete();
    const QSet<int> ouvertes =
        anneesOuvertes_ ? *anneesOuvertes_
                        : (liste_->annees.isEmpty() ? QSet<int>{} : QSet<int>{liste_->annees.first().annee});
    enMaj_ = true;
    watchMontants(ouvertes);
    enMaj_ = false;
    auto* explorateur = new CoffreExplorateur(vues(), tete, vide, actions);
    explorateur->setObjectName(u"editeurCoffreExplorateur"_s);
    explorateur->setLibelleAjout(u"Ajouter un document"_s);
    explorateur->setPeriodesToujoursOuvertes(true);
    explorateur->setAnneesOuvertes(anneesOuvertes_);
    explorateur->setLectureSeule(occupe_);
    explorateur->setPadding(enteteCompacte_ ? QMargins(12, 16, 12, 16) : QMargins(24, 20, 24, 20));
    setContenu(explorateur);
    explorateur_ = explorateur;
}

void EditeurCoffrePage::majVues() {
    if (enMaj_) {
        return;
    }
    majEntete();
    if (!explorateur_ || !liste_) {
        return;
    }
    enMaj_ = true;
    const QSet<int> ouvertes = explorateur_->anneesOuvertes();
    watchMontants(ouvertes);
    enMaj_ = false;
    planifierVues();
}

void EditeurCoffrePage::planifierVues() {
    // The checklist, the periods and each period's amounts answer one by one: the explorer is
    // built again once for all the answers of one turn of the event loop.
    if (vuesPlanifiees_) {
        return;
    }
    vuesPlanifiees_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            vuesPlanifiees_ = false;
            if (explorateur_ && liste_) {
                explorateur_->setAnnees(vues());
            }
        },
        Qt::QueuedConnection);
}

bool EditeurCoffrePage::watchMontants(const QSet<int>& ouvertes) {
    if (!liste_) {
        return false;
    }
    QSet<QString> voulus;
    for (const EditeurDocumentFiscalAnneeGroupe& annee : liste_->annees) {
        if (!ouvertes.contains(annee.annee)) {
            continue;
        }
        for (const EditeurDocumentFiscalPeriodeGroupe& g : annee.periodes) {
            if (g.periodeId && periodes_.contains(*g.periodeId) && periodes_.value(*g.periodeId).estFigee) {
                voulus.insert(*g.periodeId);
            }
        }
    }
    for (auto it = montants_.begin(); it != montants_.end();) {
        it = voulus.contains(it->first) ? std::next(it) : montants_.erase(it);
    }
    bool nouveaux = false;
    for (const QString& id : voulus) {
        if (montants_.count(id)) {
            continue;
        }
        nouveaux = true;
        MontantsPeriode& m = montants_[id];
        m.abonnement = scope_.listen(
            editeurCa3Provider(id),
            [this, id](const AsyncValue<EditeurCa3>& v) {
                auto it = montants_.find(id);
                if (it == montants_.end()) {
                    return;
                }
                it->second.valeur = v;
                if (!enMaj_) {
                    planifierVues();
                }
            },
            FireImmediately);
    }
    return nouveaux;
}

QWidget* EditeurCoffrePage::entete() {
    const AppColors& c = colors(this);
    auto* carte = new admin::AdminPanelCard(nullptr, 16);
    carte->setObjectName(u"editeurCoffreEntete"_s);
    carte->column()->setSpacing(space::s10);
    auto* ligne = new QWidget(carte);
    auto* disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(space::s10);
    auto* icone = new QLabel(ligne);
    icone->setPixmap(kitIconPixmap(KitIcon::box, 22, c.textSecondary));
    icone->setFixedSize(22, 22);
    disposition->addWidget(icone);
    total_ = texteEditeur(QString(), EditeurStyleTexte::grasCorps, ligne);
    total_->setObjectName(u"editeurCoffreTotal"_s);
    disposition->addWidget(total_, 1);
    ligneEntete_ = ligne;
    carte->column()->addWidget(ligne);
    carte->column()->addWidget(texteEditeur(
        u"Conservation six ans (LPF art. L102 B). Chaque fichier est enregistré avec l’empreinte "
        "SHA-256 de son contenu d’origine."_s,
        EditeurStyleTexte::petit, carte, true));
    auto* type = new EditeurSelecteur(u"Type de document"_s, std::nullopt, carte);
    type->setObjectName(u"editeurCoffreType"_s);
    type->setMaximumWidth(320);
    QList<std::pair<QString, QVariant>> entrees{{u"Tous les types"_s, QVariant()}};
    for (EditeurDocumentFiscalType t : editeurMembres<EditeurDocumentFiscalType>()) {
        entrees.append({editeurLibelle(t), editeurWire(t)});
    }
    type->setEntrees(entrees, filtre_ ? QVariant(editeurWire(*filtre_)) : QVariant());
    connect(type, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        setFiltre(v.isValid() ? editeurDepuisWire<EditeurDocumentFiscalType>(v.toString()) : std::nullopt);
    });
    carte->column()->addWidget(type);
    majEntete();
    return carte;
}

void EditeurCoffrePage::majEntete() {
    if (!total_ || !ligneEntete_) {
        return;
    }
    total_->setText(QString::number(liste_ ? liste_->total : 0) + u" document(s) conservés"_s);
    if (chipEntete_) {
        chipEntete_->hide();
        chipEntete_->deleteLater();
    }
    if (!checklist_ || checklist_->lignes.isEmpty()) {
        return;
    }
    const AppColors& c = colors(this);
    qsizetype incompletes = 0;
    for (const EditeurChecklistLigne& l : checklist_->lignes) {
        incompletes += l.complete ? 0 : 1;
    }
    const QString texte = incompletes == 1  ? u"1 période incomplète"_s
                          : incompletes > 1 ? QString::number(incompletes) + u" périodes incomplètes"_s
                                            : u"Dossier complet"_s;
    auto* chip = new admin::AdminStatusChip(texte, incompletes > 0 ? c.warning : c.success, ligneEntete_);
    chip->setObjectName(u"editeurCoffreChipDossier"_s);
    static_cast<QHBoxLayout*>(ligneEntete_->layout())->addWidget(chip, 0, Qt::AlignVCenter);
    chip->show();
    chipEntete_ = chip;
}

QList<CoffreAnneeVue> EditeurCoffrePage::vues() const {
    QList<CoffreAnneeVue> r;
    if (!liste_) {
        return r;
    }
    for (const EditeurDocumentFiscalAnneeGroupe& annee : liste_->annees) {
        CoffreAnneeVue vue = carteAnnee(annee);
        for (int i = 0; i < annee.periodes.size(); ++i) {
            vue.periodes.append(cartePeriode(annee.periodes[i], annee.annee, i));
        }
        r.append(std::move(vue));
    }
    return r;
}

CoffreAnneeVue EditeurCoffrePage::carteAnnee(const EditeurDocumentFiscalAnneeGroupe& annee) const {
    CoffreAnneeVue vue;
    vue.annee = annee.annee;
    vue.resume = u"%1 période(s) · %2 document(s)"_s.arg(annee.periodes.size()).arg(annee.nbDocuments);
    qsizetype manquants = 0;
    for (const EditeurDocumentFiscalPeriodeGroupe& g : annee.periodes) {
        manquants += g.typesManquants.size();
    }
    if (manquants > 0) {
        vue.badge =
            CoffreBadge{QString::number(manquants) + u" document(s) manquant(s)"_s, colors(this).warning};
    }
    return vue;
}

CoffrePeriodeVue EditeurCoffrePage::cartePeriode(const EditeurDocumentFiscalPeriodeGroupe& groupe, int annee,
                                                 int index) const {
    const AppColors& c = colors(this);
    CoffrePeriodeVue vue;
    vue.cle = clePeriodeCoffre(annee, index, groupe.periodeId);
    vue.titre = groupe.periodeLibelle;
    const EditeurPeriodeTva* periode = nullptr;
    if (groupe.periodeId) {
        const auto it = periodes_.constFind(*groupe.periodeId);
        periode = it == periodes_.constEnd() ? nullptr : &*it;
    }
    const std::optional<EditeurStatutPeriodeTva> statut =
        groupe.periodeStatut
            ? groupe.periodeStatut
            : (periode ? std::optional<EditeurStatutPeriodeTva>(periode->statut) : std::nullopt);
    if (statut) {
        vue.badges.append(
            {editeurLibelle(*statut), couleurStatutCoffre(c, *statut).value_or(c.textSecondary)});
    }
    if (periode && periode->estPartielle) {
        vue.badges.append({u"Période partielle"_s, c.warning});
    }
    if (periode && depotEnRetard(*periode, scope_.read(clockProvider)->now())) {
        vue.badges.append({u"Dépôt en retard"_s, c.danger});
    }
    const bool figee = periode && periode->estFigee;
    if (periode) {
        // On a phone the deadline goes on a line of its own rather than widen the card.
        vue.sousTitre = formaterBornesPeriode(periode->dateDebut, periode->dateFin) +
                        (enteteCompacte_ ? u"\ndépôt au "_s : u" · dépôt au "_s) +
                        formatDateNumeriqueFr(periode->dateLimiteDepot);
        if (figee) {
            montantsPeriode(periode->id, vue);
        }
    }
    const EditeurChecklistLigne* ligne = nullptr;
    if (groupe.periodeId) {
        const auto it = lignesChecklist_.constFind(*groupe.periodeId);
        ligne = it == lignesChecklist_.constEnd() ? nullptr : &*it;
    }
    if (ligne || !groupe.typesManquants.isEmpty()) {
        const EditeurCoffreChecklist checklist{
            ligne ? ligne->typesAttendus : QList<EditeurDocumentFiscalType>{},
            ligne ? ligne->typesPresents : QList<EditeurDocumentFiscalType>{},
            ligne ? ligne->typesManquants : groupe.typesManquants, ligne ? ligne->messages : QStringList{}};
        vue.checklist = checklist.lignes();
        if (!vue.checklist.isEmpty()) {
            vue.messagesChecklist = checklist.messages;
        }
    }
    for (const EditeurDocumentFiscal& d : groupe.documents) {
        CoffreDocumentVue doc;
        doc.id = d.id;
        doc.titre = d.titre;
        doc.detail = editeurLibelle(d.type) + u" · "_s + formaterTailleFichier(d.tailleOctets) +
                     u" · déposé le "_s + formatDateNumeriqueFr(d.uploadedAt);
        doc.empreinte = u"SHA-256 "_s + d.sha256.left(16) + u"…"_s;
        doc.avecSuppression = true;
        if (figee) {
            doc.suppressionBloquee = kSuppressionBloquee;
        }
        vue.documents.append(std::move(doc));
    }
    vue.texteSansDocument = u"Aucun document déposé pour cette période."_s;
    return vue;
}

void EditeurCoffrePage::montantsPeriode(const QString& periodeId, CoffrePeriodeVue& vue) const {
    const auto it = montants_.find(periodeId);
    if (it == montants_.end() || it->second.valeur.isLoading()) {
        vue.messageChiffres = u"Chargement des montants déclarés…"_s;
        return;
    }
    if (!it->second.valeur.isData()) {
        vue.messageChiffres = u"Montants déclarés indisponibles."_s;
        return;
    }
    const EditeurCa3& ca3 = it->second.valeur.value();
    vue.chiffres.append({u"TVA brute "_s, formaterMontantEur(ca3.totalBrut)});
    vue.chiffres.append({u"TVA déductible "_s, formaterMontantEur(ca3.totalDeductible)});
    if (!montantEstNul(ca3.credit)) {
        vue.chiffres.append({u"Crédit "_s, formaterMontantEur(ca3.credit)});
    } else {
        vue.chiffres.append({u"Net dû "_s, formaterMontantEur(ca3.netDu)});
    }
}

void EditeurCoffrePage::setContenu(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    total_.clear();
    ligneEntete_.clear();
    chipEntete_.clear();
    explorateur_.clear();
    contenu->setParent(this);
    colonne_->addWidget(contenu, 1);
    contenu->show();
    contenu_ = contenu;
}

void EditeurCoffrePage::setFiltre(std::optional<EditeurDocumentFiscalType> type) {
    if (type == filtre_) {
        return;
    }
    filtre_ = type;
    liste_.reset();
    // A new filter is a new query: the whole body, header included, waits for its answer.
    watchCoffre();
}

void EditeurCoffrePage::setOccupe(bool occupe) {
    occupe_ = occupe;
    deposer_->setEnabled(!occupe);
    if (explorateur_) {
        explorateur_->setLectureSeule(occupe);
    }
}

const EditeurDocumentFiscal* EditeurCoffrePage::document(const QString& id) const {
    if (!liste_) {
        return nullptr;
    }
    for (const EditeurDocumentFiscalAnneeGroupe& a : liste_->annees) {
        for (const EditeurDocumentFiscalPeriodeGroupe& g : a.periodes) {
            for (const EditeurDocumentFiscal& d : g.documents) {
                if (d.id == id) {
                    return &d;
                }
            }
        }
    }
    return nullptr;
}

void EditeurCoffrePage::refresh() {
    scope_.invalidate(editeurCoffreProvider(cle()));
    scope_.invalidate(editeurChecklistCoffreProvider);
}

void EditeurCoffrePage::deposer(std::optional<QString> periodeId) {
    if (occupe_) {
        return;
    }
    const QList<EditeurPeriodeTva> periodes = listePeriodes_;
    launch(this, [this, periodes, periodeId]() -> QCoro::Task<> {
        const QPointer<EditeurCoffrePage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurDocumentFiscal>(
            this,
            std::make_unique<EditeurCoffreUploadSheet>(scope_, periodes, periodeId,
                                                       EditeurDocumentFiscalType::accuseReception),
            options);
        const std::optional<EditeurDocumentFiscal> depose = co_await ouverture;
        if (!vivant || !depose) {
            co_return;
        }
        refresh();
        Toast::success(this, u"Document déposé"_s, depose->titre);
    });
}

void EditeurCoffrePage::supprimer(const EditeurDocumentFiscal& document) {
    if (occupe_) {
        return;
    }
    launch(this, [this, document]() -> QCoro::Task<> {
        const QPointer<EditeurCoffrePage> vivant(this);
        ConfirmQuestion question;
        question.title = u"Supprimer ce document ?"_s;
        question.message =
            u"« "_s + document.titre +
            u" » sera retiré du coffre. La suppression est refusée si sa période est déposée : le "
            "document fait alors partie du dossier justificatif conservé six ans."_s;
        question.confirmLabel = u"Supprimer"_s;
        question.cancelLabel = u"Annuler"_s;
        question.isDestructive = true;
        auto confirmation = showConfirmDialog(this, question);
        const bool confirme = co_await confirmation;
        if (!vivant || !confirme) {
            co_return;
        }
        setOccupe(true);
        try {
            auto suppression = scope_.read(editeurDocumentsFiscauxApiProvider)->supprimer(document.id);
            co_await suppression;
            if (!vivant) {
                co_return;
            }
            refresh();
            Toast::success(this, u"Document supprimé"_s);
        } catch (const std::exception& erreur) {
            // logged on the vault's own line; a filed period titles the toast
            qCWarning(lcTavik).noquote() << "Échec de suppression d’un document fiscal :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            Toast::error(this, estPeriodeFigee(erreur) ? u"Période figée"_s : u"Suppression impossible"_s,
                         messageErreurEditeur(erreur, u"Impossible de supprimer ce document."_s));
        }
        if (vivant) {
            setOccupe(false);
        }
    });
}

void EditeurCoffrePage::download(const EditeurDocumentFiscal& document) {
    if (occupe_) {
        return;
    }
    setOccupe(true);
    launch(this, [this, id = document.id]() -> QCoro::Task<> {
        const QPointer<EditeurCoffrePage> vivant(this);
        try {
            auto demande = scope_.read(editeurDocumentsFiscauxApiProvider)->urlTelechargement(id);
            const std::optional<QString> lien = co_await demande;
            if (!vivant) {
                co_return;
            }
            if (!lien || lien->isEmpty()) {
                Toast::error(this, u"Téléchargement indisponible"_s,
                             u"Le stockage n’a pas fourni de lien pour ce document."_s);
            } else if (!FileOpener::openFromUrl(scope_, *lien)) {
                Toast::error(this, u"Ouverture impossible"_s,
                             u"Aucune application n’a pu ouvrir ce document."_s);
            }
        } catch (const std::exception& erreur) {
            // logged on the vault's own line before the toast
            qCWarning(lcTavik).noquote() << "Échec du téléchargement d’un document fiscal :" << erreur.what();
            if (vivant) {
                Toast::error(this, u"Téléchargement impossible"_s,
                             messageErreurEditeur(erreur, u"Impossible de récupérer ce document."_s));
            }
        }
        if (vivant) {
            setOccupe(false);
        }
    });
}

void EditeurCoffrePage::apercu(const EditeurDocumentFiscal& document) {
    launch(this, [this, document]() -> QCoro::Task<> {
        const QPointer<EditeurCoffrePage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        const QPointer<EditeurCoffrePage> page(this);
        auto ouverture =
            showTavikModal<bool>(this,
                                 std::make_unique<EditeurApercuCoffreSheet>(scope_, document,
                                                                            [page, document] {
                                                                                if (page) {
                                                                                    page->download(document);
                                                                                }
                                                                            }),
                                 options);
        co_await ouverture;
    });
}

}  // namespace tavik::editeur
