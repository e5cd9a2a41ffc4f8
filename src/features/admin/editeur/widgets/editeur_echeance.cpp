/*
 * Presents the filing deadline of a VAT period as a card, and provides the sheet in which that
 * deadline is confirmed or corrected. The card is built from the period and a moment passed in;
 * its buttons merely run the two callbacks received. The sheet holds its state in corriger_ (the
 * chosen mode) and date_ (the day picked), and setCorriger() brings the options, the date button
 * and the footer into line with both. Its primary button closes the modal with confirmation(),
 * made from that state and the note.
 */
#include "features/admin/editeur/widgets/editeur_echeance.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/day_picker_sheet.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// Without a default case, a compiler can warn when a new source is added and not handled here.
// `corrigee` leaves the switch for the final return, which also covers a value outside the
// enumeration.
QString libelleSourceEcheance(EditeurDeadlineSource source) {
    switch (source) {
        case EditeurDeadlineSource::calculee:
            return u"Calculée par Tavik"_s;
        case EditeurDeadlineSource::confirmeeEspacePro:
            return u"Confirmée depuis l’espace professionnel"_s;
        case EditeurDeadlineSource::corrigee:
            break;
    }
    return u"Corrigée manuellement"_s;
}

// A notice of the card: the kit's notice of `kind`, its icon, bold title and message below.
QWidget* bandeauEcheance(KitIcon icone, KitNotice::Kind kind, const QString& titre, const QString& message,
                         const QString& nom, QWidget* parent) {
    return new KitNotice(
        {.kind = kind, .icon = icone, .text = message, .title = titre, .signalIcon = true, .objectName = nom},
        parent);
}

// Lists the milestones in the order received. One that is reached gets the bell, the warning
// colour and its message; one still to come shows a clock, its label and its date, without the
// message.
QWidget* jalonsEcheance(const QList<EditeurJalonAlerte>& alertes, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"editeurEcheanceJalons"_s);
    auto* col = new QVBoxLayout(bloc);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s6);
    col->addWidget(texteEditeur(u"ALERTES"_s, EditeurStyleTexte::petit, bloc, true));
    // Stays true once a reached milestone has been met, so that the closing sentence appears if
    // the loop found none.
    bool unAtteint = false;
    for (const EditeurJalonAlerte& j : alertes) {
        unAtteint = unAtteint || j.atteint;
        auto* r = new QHBoxLayout;
        r->setSpacing(space::s8);
        r->addWidget(iconeEditeur(j.atteint ? KitIcon::notificationBell : KitIcon::clock, 16,
                                  j.atteint ? c.warning : c.textTertiary, bloc),
                     0, Qt::AlignTop);
        auto* t = new QVBoxLayout;
        t->setSpacing(space::s2);
        t->addWidget(texteEditeur(j.libelle + u" — "_s + formatDateNumeriqueFr(j.dateJalon),
                                  EditeurStyleTexte::corps, bloc, !j.atteint));
        if (j.atteint) {
            t->addWidget(texteEditeur(j.message, EditeurStyleTexte::petit, bloc, true));
        }
        r->addLayout(t, 1);
        col->addLayout(r);
    }
    // An empty list would also end up here, with a heading and this sentence alone; the card
    // avoids that by testing p.alertes before calling.
    if (!unAtteint) {
        col->addWidget(
            texteEditeur(u"Aucun jalon atteint pour le moment."_s, EditeurStyleTexte::petit, bloc, true));
    }
    return bloc;
}

}  // namespace

EditeurEcheanceCarte::EditeurEcheanceCarte(const EditeurPeriodeTva& p, const QDateTime& maintenant,
                                           std::function<void()> confirmer, std::function<void()> corriger,
                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurEcheanceCarte"_s);
    const AppColors& c = colors(this);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* carte = new admin::AdminPanelCard(this, 16);
    externe->addWidget(carte);
    QVBoxLayout* col = carte->column();
    col->setSpacing(space::s10);
    // Counted from the moment passed in, not from the clock: the chip and its colour keep the
    // value they had at construction, and a new day needs a new card.
    const int jours = joursAvant(p.dateLimiteDepot, maintenant);
    const EditeurUrgenceEcheance urgence = urgenceEcheance(jours);
    // Lateness alone takes the danger colour; the day itself and an imminent deadline share the
    // warning one, and the remaining cases stay neutral.
    const QColor couleurUrgence =
        urgence == EditeurUrgenceEcheance::retard ? c.danger
        : urgence == EditeurUrgenceEcheance::jourJ || urgence == EditeurUrgenceEcheance::imminente
            ? c.warning
            : c.textSecondary;
    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s8);
    tete->addWidget(iconeEditeur(KitIcon::calendar, 20, c.textSecondary, carte));
    tete->addWidget(texteEditeur(u"Échéance de dépôt"_s, EditeurStyleTexte::grasCorps, carte), 1);
    auto* compte = new admin::AdminStatusChip(libelleCompteARebours(jours), couleurUrgence, carte);
    compte->setObjectName(u"editeurEcheanceCompte"_s);
    tete->addWidget(compte);
    col->addLayout(tete);

    auto* run = new QWidget(carte);
    auto* flux = new FlowLayout(run, 10, 6);
    flux->setContentsMargins(0, 0, 0, 0);
    QLabel* date = texteEditeur(formatDateNumeriqueFr(p.dateLimiteDepot), EditeurStyleTexte::titre, run);
    date->setObjectName(u"editeurEcheanceDate"_s);
    flux->addWidget(date);
    flux->addWidget(new admin::AdminStatusChip(libelleSourceEcheance(p.deadlineSource), std::nullopt, run));
    flux->addWidget(new admin::AdminStatusChip(p.echeanceConfirmee ? u"Confirmée"_s : u"À confirmer"_s,
                                               p.echeanceConfirmee ? c.success : c.warning, run));
    col->addWidget(run);

    const EditeurEcheanceProposition& prop = p.echeanceProposee;
    // The justification stored with the period comes before the proposal's. value_or() looks at
    // presence, not content: a stored but empty text still wins, and the paragraph is then left
    // out by the test below.
    const QString justification = p.deadlineJustification.value_or(prop.justificationFr.value_or(QString()));
    if (!justification.isEmpty()) {
        col->addWidget(texteEditeur(justification, EditeurStyleTexte::corps, carte, true));
    }
    if (prop.referenceLegale && !prop.referenceLegale->isEmpty()) {
        col->addWidget(texteEditeur(*prop.referenceLegale, EditeurStyleTexte::petit, carte, true));
    }
    // The gap must be known and other than zero, and the proposed date present, since both
    // optionals are dereferenced in the message. The gap is shown without its sign: -3 and 3 both
    // read "écart de 3 jour(s)", and the two dates written before it tell which one is later.
    if (prop.disponible && prop.ecartAvecValeurStockeeJours && *prop.ecartAvecValeurStockeeJours != 0 &&
        prop.dateProposee) {
        col->addWidget(bandeauEcheance(
            KitIcon::arrowsLeftRight, KitNotice::Kind::warning,
            u"La proposition de Tavik diffère de la date enregistrée"_s,
            u"Tavik calcule le "_s + formatDateNumeriqueFr(*prop.dateProposee) + u", la période porte le "_s +
                formatDateNumeriqueFr(p.dateLimiteDepot) + u" (écart de "_s +
                QString::number(std::abs(*prop.ecartAvecValeurStockeeJours)) +
                u" jour(s)). C’est la date affichée dans votre espace professionnel qui fait foi : "
                u"vérifiez-la, puis "
                "confirmez ou corrigez."_s,
            u"editeurEcheanceEcart"_s, carte));
    }
    // Cannot appear together with the notice above, which needs an available proposal. An
    // unavailable one that gives no reason shows no notice at all.
    if (!prop.disponible && prop.motifIndisponibilite) {
        col->addWidget(bandeauEcheance(
            KitIcon::infoCircle, KitNotice::Kind::information, u"Aucune échéance ne peut être proposée"_s,
            *prop.motifIndisponibilite + u" Saisissez la date indiquée dans votre espace professionnel."_s,
            u"editeurEcheanceIndisponible"_s, carte));
    }
    // Does not depend on the proposal: an unconfirmed date that also differs from it shows both
    // warnings, one under the other.
    if (!p.echeanceConfirmee) {
        col->addWidget(bandeauEcheance(
            KitIcon::lockOutline, KitNotice::Kind::warning, u"Confirmation requise avant la préparation"_s,
            u"Tant que cette date n’a pas été confirmée une fois, la déclaration ne peut pas "
            "passer en « Préparée »."_s,
            u"editeurEcheanceAConfirmer"_s, carte));
    }
    auto* actions = new QWidget(carte);
    auto* a = new FlowLayout(actions, 10, 8);
    a->setContentsMargins(0, 0, 0, 0);
    // Once the date is confirmed this button is not created, and confirmer_ is not assigned here;
    // correcting remains possible, under another label.
    if (!p.echeanceConfirmee) {
        confirmer_ = boutonEditeur(actions, u"Confirmer cette date"_s, ButtonKind::filled, KitIcon::check,
                                   u"editeurEcheanceConfirmer"_s, [confirmer] {
                                       // Calling an empty std::function throws, so the handler
                                       // tests it even though the button is disabled in that case.
                                       if (confirmer) {
                                           confirmer();
                                       }
                                   });
        confirmer_->setEnabled(static_cast<bool>(confirmer));
        a->addWidget(confirmer_);
    }
    corriger_ =
        boutonEditeur(actions, p.echeanceConfirmee ? u"Corriger la date"_s : u"Saisir une autre date"_s,
                      ButtonKind::outlined, KitIcon::editNote, u"editeurEcheanceCorriger"_s, [corriger] {
                          if (corriger) {
                              corriger();
                          }
                      });
    // Without a callback the button stays in view but greyed out, so the card keeps the same shape
    // for a reader who may not change the date.
    corriger_->setEnabled(static_cast<bool>(corriger));
    a->addWidget(corriger_);
    col->addWidget(actions);
    if (!p.alertes.isEmpty()) {
        auto* trait = new QFrame(carte);
        trait->setFrameShape(QFrame::HLine);
        col->addWidget(trait);
        col->addWidget(jalonsEcheance(p.alertes, carte));
    }
}

// The option does not choose between itself and its neighbour. In the sheet, onTap goes through
// setCorriger(), which sets both options together so that exactly one is selected.
EditeurOptionEcheance::EditeurOptionEcheance(const QString& libelle, const QString& description,
                                             std::function<void()> onTap, QWidget* parent)
    : EditeurBlocSelectionnable(std::move(onTap), parent) {
    setObjectName(u"editeurOptionEcheance"_s);
    auto* r = new QHBoxLayout(this);
    r->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    r->setSpacing(space::s10);
    radio_ = new QLabel(this);
    r->addWidget(radio_, 0, Qt::AlignTop);
    auto* t = new QVBoxLayout;
    t->setSpacing(space::s2);
    t->addWidget(texteEditeur(libelle, EditeurStyleTexte::grasCorps, this));
    t->addWidget(texteEditeur(description, EditeurStyleTexte::petit, this, true));
    r->addLayout(t, 1);
    // Draws the first pixmap: until this call radio_ is an empty label.
    setSelectionnee(false);
}

// The base keeps the selected state and this adds the matching icon. The pixmap is drawn with the
// colours in force at the time of the call, and the label keeps it until the next one.
void EditeurOptionEcheance::setSelectionnee(bool selectionnee) {
    setSelectionne(selectionnee);
    const AppColors& c = colors(this);
    radio_->setPixmap(kitIconPixmap(selectionnee ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 18,
                                    selectionnee ? c.primary : c.textTertiary));
}

// date_ starts from periode_, the member, because the parameter has been moved from. This needs
// periode_ to be declared before date_ in the class, as members are initialised in the order of
// their declaration.
EditeurEcheanceSheet::EditeurEcheanceSheet(EditeurPeriodeTva periode, bool corriger, QWidget* parent)
    : QWidget(parent), periode_(std::move(periode)), corriger_(corriger), date_(periode_.dateLimiteDepot) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurEcheanceSheet"_s);
    setMaximumWidth(kLargeurMax);
    QVBoxLayout* col = colonneFeuilleDefilante(this, corps_);
    col->addWidget(
        texteEditeur(u"Échéance de dépôt — "_s + periode_.libelle, EditeurStyleTexte::titre, corps_));
    col->addWidget(
        texteEditeur(u"La DGFiP renvoie systématiquement à « la date figurant dans votre espace "
                     "professionnel » : c’est elle qui fait foi. Tavik propose, vous confirmez."_s,
                     EditeurStyleTexte::corps, corps_, true));
    optionConfirmer_ = new EditeurOptionEcheance(
        u"Confirmer le "_s + formatDateNumeriqueFr(periode_.dateLimiteDepot),
        u"Cette date correspond à celle de mon espace professionnel."_s, [this] { setCorriger(false); },
        corps_);
    col->addWidget(optionConfirmer_);
    optionCorriger_ = new EditeurOptionEcheance(
        u"Corriger la date"_s, u"Saisir la date lue dans l’espace professionnel."_s,
        [this] { setCorriger(true); }, corps_);
    col->addWidget(optionCorriger_);
    // Created without a text: setCorriger() writes the date on it and decides whether it is
    // visible.
    boutonDate_ = boutonEditeur(corps_, QString(), ButtonKind::outlined, KitIcon::calendar,
                                u"editeurEcheanceDateBouton"_s, [this] { chooseDate(); });
    col->addWidget(boutonDate_);
    note_ = new KitTextField(editeurFieldConfig({.label = u"Note (facultatif)"_s, .maxLines = 2}), corps_);
    note_->setObjectName(u"editeurEcheanceNote"_s);
    col->addWidget(note_);
    TavikSheetFooter::Config pied;
    pied.onPrimary = [this] { closeTavikModal(this, confirmation()); };
    pied.onCancel = [this] { closeTavikModal(this); };
    // Part of the body's own column, so it follows the note directly; the stretch added after it
    // takes up any spare height below.
    footer_ = new TavikSheetFooter(pied, corps_);
    col->addWidget(footer_);
    col->addStretch(1);
    // Comes last because it touches both options, the date button and the footer, which must all
    // exist. It also gives them their first state, from the mode the caller asked for.
    setCorriger(corriger_);
}

// The one place that matches the view to the mode. date_ is left alone, so a day picked earlier is
// found again after switching to "confirm" and back. The button's text is rewritten even while it
// is hidden, which lets setDate() rely on this method.
void EditeurEcheanceSheet::setCorriger(bool corriger) {
    corriger_ = corriger;
    optionConfirmer_->setSelectionnee(!corriger);
    optionCorriger_->setSelectionnee(corriger);
    boutonDate_->setVisible(corriger);
    boutonDate_->setText(u"Date limite : "_s + formatDateNumeriqueFr(date_));
    footer_->setPrimaryLabel(corriger ? u"Enregistrer cette date"_s : u"Confirmer l’échéance"_s);
}

// The mode does not change here: setCorriger() is called with its present value to refresh the
// date written on the button.
void EditeurEcheanceSheet::setDate(const QDate& date) {
    date_ = date;
    setCorriger(corriger_);
}

void EditeurEcheanceSheet::chooseDate() {
    // The picker answers later, so the work runs as a coroutine and the click handler does not
    // wait for the choice.
    launch(this, [this]() -> QCoro::Task<> {
        // The sheet may be destroyed while the picker is open. This pointer lives in the
        // coroutine's frame and becomes null in that case, so it can be tested after the wait
        // before `this` is touched.
        const QPointer<EditeurEcheanceSheet> vivant(this);
        // Besides the current date, the picker receives the end of the period and the 1 January
        // three calendar years on: for a period ending on 31 March 2025, these are 31 March 2025
        // and 1 January 2028.
        auto choix = showDayPicker(this, date_, periode_.dateFin, QDate(periode_.dateFin.year() + 3, 1, 1),
                                   DayPickerTexts{u"Date limite de dépôt"_s});
        const std::optional<QDate> date = co_await choix;
        // Without a choice, date_ and the button stay as they were.
        if (vivant && date) {
            setDate(*date);
        }
    });
}

// Built from the mode at the time of the call. Choosing to correct without picking a day returns
// the period's own deadline with the source `corrigee`, since date_ starts from it.
EditeurEcheanceConfirmation EditeurEcheanceSheet::confirmation() const {
    EditeurEcheanceConfirmation r;
    r.source = corriger_ ? EditeurDeadlineSource::corrigee : EditeurDeadlineSource::confirmeeEspacePro;
    // When confirming, r.date is left unset, even if another day was picked before switching back:
    // date_ still holds that day, but it must not go out as the confirmed one.
    if (corriger_) {
        r.date = date_;
    }
    const QString note = note_->text().trimmed();
    // A note of blanks alone leaves r.note unset instead of storing an empty text.
    if (!note.isEmpty()) {
        r.note = note;
    }
    return r;
}

// The height is asked of corps_, the body itself, so it follows the content; the width is the
// constant kLargeurMax, whatever the content would need. No upper limit is set on the height here.
QSize EditeurEcheanceSheet::sizeHint() const {
    return {kLargeurMax, corps_->sizeHint().height() + 2};
}

void EditeurEcheanceSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
