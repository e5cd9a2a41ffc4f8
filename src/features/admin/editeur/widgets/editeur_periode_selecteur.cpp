#include "features/admin/editeur/widgets/editeur_periode_selecteur.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The label, the status chip and the partial badge, wrapping.
QWidget* enTetePeriode(const EditeurPeriodeTva& p, QWidget* parent) {
    auto* run = new QWidget(parent);
    auto* flux = new FlowLayout(run, 8, 4);
    flux->setContentsMargins(0, 0, 0, 0);
    flux->addWidget(texteEditeur(p.libelle, EditeurStyleTexte::grasCorps, run));
    flux->addWidget(chipStatutPeriode(run, p.statut));
    if (p.estPartielle) {
        flux->addWidget(badgePartielle(run));
    }
    return run;
}

}  // namespace

QString libellePeriodicite(EditeurFrequenceTva frequence) {
    return frequence == EditeurFrequenceTva::mensuelle ? u"Mensuelle"_s : u"Trimestrielle"_s;
}

admin::AdminStatusChip* badgePartielle(QWidget* parent) {
    auto* badge = new admin::AdminStatusChip(u"Période partielle"_s, colors(parent).warning, parent);
    badge->setToolTip(
        u"Les bornes de cette période ne couvrent ni un mois ni un trimestre civil complet (début "
        "d’activité, cessation, changement de régime)."_s);
    return badge;
}

EditeurPeriodeSelecteur::EditeurPeriodeSelecteur(QList<EditeurPeriodeTva> periodes,
                                                 std::optional<EditeurPeriodeTva> selection,
                                                 std::function<void(const EditeurPeriodeTva&)> choisir,
                                                 QWidget* parent)
    : QWidget(parent),
      periodes_(std::move(periodes)),
      selection_(std::move(selection)),
      choisir_(std::move(choisir)) {
    setObjectName(u"editeurPeriodeSelecteur"_s);
    const AppColors& c = colors(this);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* carte = new admin::AdminPanelCard(this, 14);
    externe->addWidget(carte);
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(space::s12);
    rangee->addWidget(iconeEditeur(KitIcon::calendar, 22, c.textSecondary, carte), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(space::s4);
    col->addWidget(texteEditeur(u"PÉRIODE DÉCLARÉE"_s, EditeurStyleTexte::petit, carte, true));
    if (!selection_) {
        col->addWidget(texteEditeur(u"Aucune période"_s, EditeurStyleTexte::corps, carte, true));
    } else {
        col->addWidget(enTetePeriode(*selection_, carte));
        col->addWidget(texteEditeur(libellePeriodicite(selection_->frequence) + u" · "_s +
                                        formaterBornesPeriode(selection_->dateDebut, selection_->dateFin) +
                                        u" · dépôt au "_s +
                                        formatDateNumeriqueFr(selection_->dateLimiteDepot),
                                    EditeurStyleTexte::petit, carte, true));
    }
    rangee->addLayout(col, 1);
    if (!periodes_.isEmpty()) {
        rangee->addWidget(iconeEditeur(KitIcon::unfoldMore, 20, c.textSecondary, carte), 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
        // The list opens from the keyboard as by a click; the card reads as its texts.
        makeAccessiblePress(this, [this] { ouvrir(); });
        showKeyboardRing(this, radius::control, carte);
    }
    carte->column()->addLayout(rangee);
}

void EditeurPeriodeSelecteur::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        ouvrir();
    }
}

void EditeurPeriodeSelecteur::ouvrir() {
    if (periodes_.isEmpty()) {
        return;
    }
    // The host may build this card again while the list is open: the choice goes to the host's
    // action, which outlives the card.
    QWidget* fenetre = window();
    const QList<EditeurPeriodeTva> periodes = periodes_;
    const std::optional<QString> selectionId =
        selection_ ? std::optional<QString>(selection_->id) : std::nullopt;
    launch(fenetre, [fenetre, choisir = choisir_, periodes, selectionId]() -> QCoro::Task<> {
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurPeriodeTva>(
            fenetre, std::make_unique<EditeurPeriodePickerSheet>(periodes, selectionId), options);
        const std::optional<EditeurPeriodeTva> choisie = co_await ouverture;
        if (choisie) {
            choisir(*choisie);
        }
    });
}

EditeurPeriodeLigne::EditeurPeriodeLigne(const EditeurPeriodeTva& p, bool selectionnee,
                                         std::function<void()> onTap, QWidget* parent)
    : EditeurBlocSelectionnable(std::move(onTap), parent) {
    setObjectName(u"editeurPeriodeLigne"_s);
    setSelectionne(selectionnee);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    col->setSpacing(space::s4);
    col->addWidget(enTetePeriode(p, this));
    col->addWidget(texteEditeur(
        libellePeriodicite(p.frequence) + u" · "_s + formaterBornesPeriode(p.dateDebut, p.dateFin),
        EditeurStyleTexte::petit, this, true));
    col->addWidget(texteEditeur(u"Échéance de dépôt : "_s + formatDateNumeriqueFr(p.dateLimiteDepot) +
                                    (p.echeanceConfirmee ? QString() : u" (à confirmer)"_s),
                                EditeurStyleTexte::petit, this, true));
}

EditeurPeriodePickerSheet::EditeurPeriodePickerSheet(const QList<EditeurPeriodeTva>& periodes,
                                                     const std::optional<QString>& selectionId,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurPeriodePickerSheet"_s);
    setMaximumSize(kTailleMax, kTailleMax);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    col->setSpacing(space::s8);
    col->addWidget(texteEditeur(u"Choisir une période"_s, EditeurStyleTexte::titre, this));
    col->addWidget(
        texteEditeur(u"Les périodes viennent du dossier fiscal : mensuelles, trimestrielles ou partielles. "
                     "Rien n’est déduit d’un calendrier."_s,
                     EditeurStyleTexte::corps, this, true));
    auto* defilement = framelessScrollArea(this);
    col->addWidget(defilement, 1);
    auto* liste = new QWidget(defilement);
    defilement->setWidget(liste);
    auto* lignes = new QVBoxLayout(liste);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(space::s8);
    for (const EditeurPeriodeTva& p : periodes) {
        lignes->addWidget(new EditeurPeriodeLigne(
            p, selectionId && *selectionId == p.id, [this, p] { closeTavikModal(this, p); }, liste));
    }
    lignes->addStretch(1);
}

QSize EditeurPeriodePickerSheet::sizeHint() const {
    return {kTailleMax, kTailleMax};
}

void EditeurPeriodePickerSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
