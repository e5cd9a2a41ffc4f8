// The cards of the booking rules' page, each built into the page's column and bound to its form:
// what a card shows follows the form in ReservationConfigPage::sync.

#include "features/staff/reservations/config/pages/reservation_config_page.h"
#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_hold_section.h"
#include "features/staff/reservations/config/widgets/reservation_link_text.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "features/staff/reservations/config/widgets/reservation_service_windows_editor.h"
#include "router/route_names.h"
#include "shared/components/kit_chip_row.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/segmented_control.h"
#include "shared/components/styled_label.h"
#include "shared/components/switch_tile.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// The free-cancellation delays offered, in minutes.
constexpr int kLateCancelDelayChoices[] = {20, 30, 60, 120, 240, 720, 1440, 2880};

QLabel* configHeading(const QString& text, QWidget* parent) {
    return styledLabel(text, textStyles(parent).titleSmall.weight(600), parent, {}, StyledLabelWrap::words);
}

QLabel* configHelp(const QString& text, QWidget* parent, const QString& name = {}) {
    return styledLabel(text, textStyles(parent).bodySmall.withColor(colors(parent).textSecondary), parent,
                       name, StyledLabelWrap::words);
}

// A column without margins holding `children`, for a part of a card shown or hidden as one.
QWidget* configGroup(QWidget* parent, const QList<QWidget*>& children, int spacing = 12) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* child : children) {
        child->setParent(box);
        column->addWidget(child);
    }
    return box;
}

}  // namespace

SettingsFormCard* ReservationConfigPage::addCard(const QString& title, const QString& subtitle,
                                                 const QString& name) {
    auto* made = new SettingsFormCard(title, subtitle, {}, cards_->parentWidget());
    made->setObjectName(name);
    made->body()->setSpacing(space::s16);
    cardBodies_ << made->body();
    cards_->addWidget(made);
    return made;
}

KitTextField* ReservationConfigPage::digitsField(ConfigText field, const QString& label, const QString& name,
                                                 QWidget* parent) {
    KitTextField* input = rulesDigitsField(label, name, parent);
    bindText(field, input);
    return input;
}

SwitchTile* ReservationConfigPage::switchTile(const QString& title, const QString& line, QWidget* parent) {
    auto* tile = new SwitchTile(title, line, parent);
    editable_ << tile;
    return tile;
}

// The public booking link.
void ReservationConfigPage::buildLinkCard() {
    SettingsFormCard* linkCard =
        addCard(u"Votre lien de réservation"_s,
                u"Partagez ce lien sur votre site, votre fiche Google ou vos réseaux : "
                u"vos clients réservent une table "
                u"directement en ligne."_s,
                u"reservationLinkCard"_s);
    linkCard_ = linkCard;
    auto* linkBox = new QFrame(linkCard);
    // Its frame, and the link's plain look inside it, are rules of the page's sheet.
    linkBox->setObjectName(u"reservationLinkBox"_s);
    auto* linkRow = new QHBoxLayout(linkBox);
    linkRow->setContentsMargins(space::s12, space::s8, space::s8, space::s8);
    link_ = new ReservationLinkText(textStyles(this).bodyMedium, linkBox);
    link_->setObjectName(u"reservationLink"_s);
    link_->setAccessibleName(u"Votre lien de réservation"_s);  // its card's title
    linkRow->addWidget(link_, 1, Qt::AlignVCenter);
    QPushButton* copy =
        rulesButton(u"Copier"_s, KitIcon::copy, ButtonKind::filled, linkBox, u"reservationLinkCopy"_s);
    connect(copy, &QPushButton::clicked, this, [this] { copyLink(); });
    linkRow->addWidget(copy, 0, Qt::AlignVCenter);
    linkCard->body()->addWidget(linkBox);
}

// Activation.
void ReservationConfigPage::buildActivationCard() {
    SettingsFormCard* activation =
        addCard(u"Activation"_s, u"Activez les réservations en ligne pour votre établissement."_s,
                u"cardActivation"_s);
    enabled_ = switchTile(u"Réservations en ligne activées"_s,
                          u"Les clients peuvent réserver une table en ligne."_s, activation);
    enabled_->onToggled([this](bool on) {
        form_.choices().enabled = on;
        sync();
    });
    activation->body()->addWidget(enabled_);
}

// Capacity and slots.
void ReservationConfigPage::buildCapacityCard() {
    const AppColors& c = colors(this);
    SettingsFormCard* capacity =
        addCard(u"Capacité & créneaux"_s,
                u"Bornes de couverts, horizon de réservation et créneaux horaires."_s, u"cardCapacite"_s);
    capacity->body()->addWidget(
        digitsField(ConfigText::minParty, u"Couverts minimum"_s, u"minParty"_s, capacity));
    capacity->body()->addWidget(
        digitsField(ConfigText::maxParty, u"Couverts maximum"_s, u"maxParty"_s, capacity));
    capacity->body()->addWidget(digitsField(
        ConfigText::leadTime, u"Délai minimum avant réservation (minutes)"_s, u"leadTime"_s, capacity));
    capacity->body()->addWidget(digitsField(ConfigText::horizonDays, u"Horizon de réservation (jours)"_s,
                                            u"horizonDays"_s, capacity));
    capacity->body()->addWidget(digitsField(
        ConfigText::slotInterval, u"Intervalle entre créneaux (minutes)"_s, u"slotInterval"_s, capacity));
    capacity->body()->addWidget(digitsField(ConfigText::seatingDuration,
                                            u"Durée de table par défaut (minutes)"_s, u"seatingDuration"_s,
                                            capacity));
    capacity->body()->addWidget(
        digitsField(ConfigText::overbooking, u"Sur-réservation (%)"_s, u"overbooking"_s, capacity));
    auto* cutoffBox = new QWidget(capacity);
    auto* cutoffColumn = new QVBoxLayout(cutoffBox);
    cutoffColumn->setContentsMargins(0, 0, 0, 0);
    cutoffColumn->setSpacing(space::s6);
    cutoffColumn->addWidget(styledLabel(u"Heure limite de réservation le jour même"_s,
                                        textStyles(this).labelLarge.withColor(c.textSecondary), cutoffBox, {},
                                        StyledLabelWrap::words));
    auto* cutoffRow = new QHBoxLayout;
    cutoffRow->setSpacing(space::s8);
    cutoff_ = new ReservationTimeField({}, cutoffBox);
    cutoff_->setObjectName(u"sameDayCutoff"_s);
    connect(cutoff_, &QPushButton::clicked, this, [this] { pickCutoff(); });
    cutoffRow->addWidget(cutoff_, 1);
    clearCutoff_ = new IconButton(KitIcon::close, u"Effacer"_s, cutoffBox);
    clearCutoff_->setObjectName(u"sameDayCutoffClear"_s);
    connect(clearCutoff_, &QToolButton::clicked, this, [this] {
        form_.choices().sameDayCutoff.reset();
        sync();
    });
    cutoffRow->addWidget(clearCutoff_);
    cutoffColumn->addLayout(cutoffRow);
    capacity->body()->addWidget(cutoffBox);
    capacity->body()->addWidget(configHeading(u"Plages de service"_s, capacity));
    windows_ = new ReservationServiceWindowsEditor(
        [this](const QList<ReservationServiceWindow>& windows) {
            form_.choices().serviceWindows = windows;
            sync();
        },
        capacity);
    capacity->body()->addWidget(windows_);
}

// Durations.
void ReservationConfigPage::buildDurationsCard() {
    SettingsFormCard* durations = addCard(
        u"Durées et rotation"_s,
        u"Adaptez la durée d’occupation à la taille du groupe et prévoyez un temps de remise en place entre "
        u"deux réservations."_s,
        u"cardDurees"_s);
    durations->body()->addWidget(configHeading(u"Durée par taille de groupe"_s, durations));
    rulesSlot_ = new QVBoxLayout;
    rulesSlot_->setContentsMargins(0, 0, 0, 0);
    durations->body()->addLayout(rulesSlot_);
    durations->body()->addWidget(digitsField(ConfigText::bufferMinutes,
                                             u"Temps de remise en place entre deux réservations (minutes)"_s,
                                             u"bufferMinutes"_s, durations));
    durations->body()->addWidget(
        configHelp(u"Invisible pour vos clients : le moteur ajoute ce temps à la durée de "
                   u"chaque réservation avant de libérer la table."_s,
                   durations));
}

// Cap per slot.
void ReservationConfigPage::buildPerSlotCard() {
    SettingsFormCard* perSlot =
        addCard(u"Capacité par créneau"_s,
                u"Plafonnez le nombre de couverts qui arrivent sur un même créneau pour lisser le service."_s,
                u"cardCapaciteCreneau"_s);
    maxCoversEnabled_ = switchTile(u"Limiter les couverts par créneau"_s, {}, perSlot);
    maxCoversEnabled_->onToggled([this](bool on) {
        form_.choices().maxCoversEnabled = on;
        sync();
    });
    perSlot->body()->addWidget(maxCoversEnabled_);
    maxCoversBox_ = configGroup(
        perSlot,
        {digitsField(ConfigText::maxCovers, u"Couverts maximum par créneau"_s, u"maxCovers"_s, perSlot),
         configHelp(u"Réglez sur le débit de votre cuisine, pas sur le nombre de places."_s, perSlot)});
    perSlot->body()->addWidget(maxCoversBox_);
}

// Table inventory.
void ReservationConfigPage::buildInventoryCard() {
    SettingsFormCard* inventory = addCard(
        u"Inventaire par tables"_s,
        u"Le moteur vérifie les tables et combinaisons réellement libres avant d’accepter une réservation."_s,
        u"cardInventaire"_s);
    tableInventory_ =
        switchTile(u"Disponibilité calculée par tables"_s,
                   u"Désactivé : simple total de couverts disponibles (mode historique)."_s, inventory);
    tableInventory_->onToggled([this](bool on) {
        form_.choices().tableInventoryEnabled = on;
        sync();
    });
    inventory->body()->addWidget(tableInventory_);
    autoAssign_ =
        switchTile(u"Assigner automatiquement la meilleure table"_s,
                   u"À la création d’une réservation sans choix de table, le moteur pose la meilleure unité "
                   u"libre. Vous pouvez toujours la changer."_s,
                   inventory);
    autoAssign_->onToggled([this](bool on) {
        form_.choices().autoAssignOnline = on;
        sync();
    });
    inventory->body()->addWidget(autoAssign_);
    QPushButton* toCombinations = rulesButton(u"Gérer les combinaisons de tables"_s, KitIcon::table,
                                              ButtonKind::outlined, inventory, u"manageCombinations"_s);
    connect(toCombinations, &QPushButton::clicked, this,
            [this] { openRoute(RouteNames::staffReservationCombinations); });
    inventory->body()->addWidget(toCombinations, 0, Qt::AlignLeft);
}

// Reservable tables.
void ReservationConfigPage::buildReservableTablesCard() {
    SettingsFormCard* reservable = addCard(
        u"Tables réservables"_s, u"Choisissez les tables ouvertes à la réservation et leur capacité."_s,
        u"cardTablesReservables"_s);
    QPushButton* toTables = rulesButton(u"Gérer les tables réservables"_s, KitIcon::seat,
                                        ButtonKind::outlined, reservable, u"manageReservableTables"_s);
    connect(toTables, &QPushButton::clicked, this,
            [this] { openRoute(RouteNames::staffReservationReservableTables); });
    reservable->body()->addWidget(toTables, 0, Qt::AlignLeft);
}

// Validation.
void ReservationConfigPage::buildValidationCard() {
    SettingsFormCard* validation =
        addCard(u"Validation"_s, u"Confirmez automatiquement les réservations ou validez-les manuellement."_s,
                u"cardValidation"_s);
    validation->body()->addWidget(configHeading(u"Mode de validation"_s, validation));
    validation_ = new SegmentedControl({{u"Automatique"_s}, {u"Manuelle"_s}}, 1, false, validation);
    validation_->setObjectName(u"validationMode"_s);
    validation_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    validation_->onChosen([this](int index) {
        form_.choices().validationMode =
            index == 0 ? ReservationValidationMode::autoConfirm : ReservationValidationMode::manual;
        sync();
    });
    editable_ << validation_;
    validation->body()->addWidget(validation_);
    autoConfirmBox_ = configGroup(
        validation,
        {digitsField(ConfigText::autoConfirmMax, u"Confirmation auto jusqu'à N couverts (vide = illimité)"_s,
                     u"autoConfirmMax"_s, validation)});
    validation->body()->addWidget(autoConfirmBox_);
}

// Card hold.
void ReservationConfigPage::buildHoldCard() {
    const AppColors& c = colors(this);
    SettingsFormCard* holdCard = addCard(
        u"Empreinte bancaire"_s,
        u"Enregistrez la carte du client à la réservation, sans rien débiter — et ne prélevez qu'en cas "
        u"d'absence non annulée."_s,
        u"cardEmpreinte"_s);
    depositNotice_ =
        new RulesNotice(KitIcon::infoCircle, c.warning,
                        u"Un acompte est encore actif sur cet établissement. Contactez le support pour le "
                        u"désactiver avant d'activer l'empreinte."_s,
                        holdCard);
    depositNotice_->setObjectName(u"depositNotice"_s);
    holdCard->body()->addWidget(depositNotice_);
    hold_ = new ReservationHoldSection({.holdSwitched =
                                            [this](bool on) {
                                                form_.choices().holdEnabled = on;
                                                if (!on) {
                                                    form_.choices().lateCancelChargeEnabled = false;
                                                }
                                                sync();
                                            },
                                        .modeChosen =
                                            [this](ReservationHoldMode mode) {
                                                form_.choices().holdMode = mode;
                                                sync();
                                            },
                                        .amountChanged =
                                            [this](const QString& text) {
                                                form_.setText(ConfigText::holdAmount, text);
                                                sync();
                                            },
                                        .minPartyChanged =
                                            [this](const QString& text) {
                                                form_.setText(ConfigText::holdMinParty, text);
                                                sync();
                                            },
                                        .vatChosen =
                                            [this](double rate) {
                                                form_.choices().holdVatRate = rate;
                                                sync();
                                            },
                                        .linkTtlChosen =
                                            [this](int minutes) {
                                                form_.choices().holdLinkTtl = minutes;
                                                sync();
                                            }},
                                       holdCard);
    fields_.insert(ConfigText::holdAmount, hold_->amountField());
    fields_.insert(ConfigText::holdMinParty, hold_->minPartyField());
    holdCard->body()->addWidget(hold_);
}

// Cancellation conditions, only while the hold is on.
void ReservationConfigPage::buildCancellationCard() {
    const AppColors& c = colors(this);
    SettingsFormCard* cancellation =
        addCard(u"Conditions d'annulation"_s,
                u"Ce qu'il advient de l'empreinte quand le client annule lui-même sa réservation."_s,
                u"cardConditionsAnnulation"_s);
    cancellationCard_ = cancellation;
    lateCancel_ =
        switchTile(u"Débiter l'empreinte en cas d'annulation tardive"_s,
                   u"Désactivé : toute annulation, même de dernière minute, libère l'empreinte sans débit."_s,
                   cancellation);
    lateCancel_->onToggled([this](bool on) {
        form_.choices().lateCancelChargeEnabled = on;
        sync();
    });
    cancellation->body()->addWidget(lateCancel_);
    QList<std::pair<int, QString>> delayChips;
    for (const int minutes : kLateCancelDelayChoices) {
        delayChips.append({minutes, holdLinkTtlShortLabel(minutes)});
    }
    lateCancelDelay_ = new KitChipRow(delayChips, u"lateCancelDelay_"_s, cancellation);
    lateCancelDelay_->onChosen([this](int minutes) {
        form_.choices().lateCancelDelay = minutes;
        sync();
    });
    editable_ << lateCancelDelay_;
    auto* sentenceBox = new QFrame(cancellation);
    sentenceBox->setObjectName(u"clientSentenceBox"_s);
    auto* sentenceColumn = new QVBoxLayout(sentenceBox);
    sentenceColumn->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    clientSentence_ = styledLabel({}, textStyles(this).bodyMedium, sentenceBox, u"clientSentence"_s,
                                  StyledLabelWrap::words);
    sentenceColumn->addWidget(clientSentence_);
    perCoverLine_ =
        configHelp(u"Montant indiqué pour 1 couvert : le client voit le total de sa réservation."_s,
                   cancellation, u"perCoverLine"_s);
    lateCancelDetails_ = configGroup(
        cancellation,
        {configHeading(u"Annulation gratuite jusqu'à"_s, cancellation), lateCancelDelay_,
         configHeading(u"Ce que lira le client"_s, cancellation), sentenceBox, perCoverLine_,
         new RulesNotice(
             KitIcon::clock, c.textSecondary,
             u"Le débit part automatiquement une heure après l'annulation (ou après le délai de no-show), "
             u"sauf si vous y renoncez."_s,
             cancellation)});
    cancellation->body()->addWidget(lateCancelDetails_);
}

// Cut of ordering before a booking.
void ReservationConfigPage::buildAutoDisableCard() {
    SettingsFormCard* autoDisable =
        addCard(u"Auto-désactivation des commandes"_s,
                u"Coupez la prise de commande sur une table peu avant l'arrivée d'une réservation."_s,
                u"cardAutoDesactivation"_s);
    autoDisable_ = switchTile(u"Désactiver les commandes avant une réservation"_s, {}, autoDisable);
    autoDisable_->onToggled([this](bool on) {
        form_.choices().autoDisableOrdering = on;
        sync();
    });
    autoDisable->body()->addWidget(autoDisable_);
    autoDisableBox_ = configGroup(
        autoDisable, {digitsField(ConfigText::autoDisableLead, u"Délai avant la réservation (minutes)"_s,
                                  u"autoDisableLead"_s, autoDisable)});
    autoDisable->body()->addWidget(autoDisableBox_);
}

// SMS reminders.
void ReservationConfigPage::buildSmsCard() {
    SettingsFormCard* smsCard = addCard(
        u"Rappels SMS"_s, u"Envoyez un rappel par SMS au client avant sa réservation."_s, u"cardRappels"_s);
    sms_ = switchTile(u"Rappels SMS activés"_s, {}, smsCard);
    sms_->onToggled([this](bool on) {
        form_.choices().smsEnabled = on;
        sync();
    });
    smsCard->body()->addWidget(sms_);
    smsBox_ = configGroup(
        smsCard, {digitsField(ConfigText::reminderLead, u"Délai du rappel avant la réservation (minutes)"_s,
                              u"reminderLead"_s, smsCard)});
    smsCard->body()->addWidget(smsBox_);
}

// No-show and conditions.
void ReservationConfigPage::buildNoShowCard() {
    SettingsFormCard* noShow = addCard(
        u"No-show & conditions"_s,
        u"Délai de marquage des absences et conditions d'annulation affichées au client."_s, u"cardNoShow"_s);
    noShow->body()->addWidget(digitsField(
        ConfigText::noShowDelay, u"Délai avant marquage no-show (minutes)"_s, u"noShowDelay"_s, noShow));
    auto* policy = new KitTextField({.label = u"Conditions d'annulation (affichées au client)"_s,
                                     .objectName = u"cancellationPolicy"_s,
                                     .maxLines = 4},
                                    noShow);
    bindText(ConfigText::cancellationPolicy, policy);
    noShow->body()->addWidget(policy);
}

}  // namespace tavik::reservations
