#include "features/staff/reservations/config/widgets/reservation_hold_section.h"

#include "features/staff/reservations/config/utils/reservation_rules_texts.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "shared/components/kit_chip_row.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/segmented_control.h"
#include "shared/components/styled_label.h"
#include "shared/components/switch_tile.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

QLabel* holdHeading(const QString& text, QWidget* parent) {
    return styledLabel(text, textStyles(parent).titleSmall.weight(600), parent, {}, StyledLabelWrap::words);
}

}  // namespace

ReservationHoldSection::ReservationHoldSection(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
    setObjectName(u"reservationHoldSection"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    hold_ = new SwitchTile(u"Demander une empreinte bancaire"_s,
                           u"Aucun montant n'est débité à la réservation. L'empreinte sert à "
                           u"dissuader les absences, pas à générer "
                           u"du revenu."_s,
                           this);
    hold_->onToggled([this](bool on) { callbacks_.holdSwitched(on); });
    column->addWidget(hold_);

    details_ = new QWidget(this);
    auto* body = new QVBoxLayout(details_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(space::s12);
    body->addWidget(holdHeading(u"Type d'empreinte"_s, details_));
    mode_ = new SegmentedControl({{u"Par couvert"_s}, {u"Forfait"_s}}, 0, false, details_);
    mode_->setObjectName(u"holdMode"_s);
    mode_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mode_->onChosen([this](int index) {
        callbacks_.modeChosen(index == 1 ? ReservationHoldMode::flat : ReservationHoldMode::perGuest);
    });
    body->addWidget(mode_);

    // A comma or a point: the page reads either.
    amount_ = new KitTextField({.label = u"Montant de l'empreinte"_s,
                                .objectName = u"holdAmount"_s,
                                .hints = Qt::ImhFormattedNumbersOnly},
                               details_);
    auto* euro = new QLabel(u"€"_s, amount_);
    textStyles(this).bodyLarge.withColor(c.textSecondary).applyTo(euro);
    amount_->addTrailing(euro);
    amount_->onChanged([this](const QString& text) { callbacks_.amountChanged(text); });
    body->addWidget(amount_);
    body->addWidget(styledLabel(u"Usage courant : 10 à 30 € par couvert."_s,
                                textStyles(this).bodySmall.withColor(c.textSecondary), details_, {},
                                StyledLabelWrap::words));
    minParty_ = rulesDigitsField(u"Demandée à partir de N couverts"_s, u"holdMinParty"_s, details_);
    minParty_->onChanged([this](const QString& text) { callbacks_.minPartyChanged(text); });
    body->addWidget(minParty_);
    body->addWidget(styledLabel(
        u"La plupart des restaurants ne la demandent qu'à partir de 4 à 6 couverts. 1 = toujours."_s,
        textStyles(this).bodySmall.withColor(c.textSecondary), details_, {}, StyledLabelWrap::words));

    body->addWidget(holdHeading(u"Durée de validité du lien"_s, details_));
    QList<std::pair<int, QString>> ttlChips;
    for (const int minutes : kHoldLinkTtlChoices) {
        ttlChips.append({minutes, holdLinkTtlShortLabel(minutes)});
    }
    ttl_ = new KitChipRow(ttlChips, u"holdTtl_"_s, details_);
    ttl_->onChosen([this](int minutes) { callbacks_.linkTtlChosen(minutes); });
    body->addWidget(ttl_);
    customTtl_ = styledLabel({}, textStyles(this).bodySmall.withColor(c.textSecondary), details_,
                             u"holdCustomTtl"_s, StyledLabelWrap::words);
    body->addWidget(customTtl_);
    body->addWidget(new RulesNotice(
        KitIcon::sms, c.textSecondary,
        u"Le client reçoit un SMS avec un lien. La table est tenue jusqu'à l'échéance ; passé ce délai, la "
        u"réservation expire et la table est libérée. Chaque SMS a un coût : 3 envois maximum par réservation."_s,
        details_));

    body->addWidget(holdHeading(u"TVA appliquée au débit en cas d'absence"_s, details_));
    vat_ = new SegmentedControl({{u"10 %"_s}, {u"20 %"_s}}, 0, false, details_);
    vat_->setObjectName(u"holdVat"_s);
    vat_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    vat_->onChosen([this](int index) { callbacks_.vatChosen(index == 1 ? 20.0 : 10.0); });
    body->addWidget(vat_);
    body->addWidget(new RulesNotice(KitIcon::receipt, c.textSecondary,
                                    u"Un débit d'absence est une recette soumise à TVA : le taux choisi est "
                                    u"celui de la prestation réservée "
                                    u"(10 % sur place). Le client reçoit un reçu détaillé par e-mail."_s,
                                    details_));
    delayNotice_ = new RulesNotice(KitIcon::clock, c.textSecondary, {}, details_);
    delayNotice_->setObjectName(u"holdDelayNotice"_s);
    body->addWidget(delayNotice_);
    ruleNotice_ = new RulesNotice(KitIcon::gavel, c.textSecondary, {}, details_);
    ruleNotice_->setObjectName(u"holdRuleNotice"_s);
    body->addWidget(ruleNotice_);
    column->addWidget(details_);
}

void ReservationHoldSection::show(const View& view) {
    const AppColors& c = colors(this);
    hold_->setOn(view.holdEnabled);
    hold_->setEnabled(view.canEdit);
    details_->setVisible(view.holdEnabled);
    mode_->setSelected(view.holdMode == ReservationHoldMode::flat ? 1 : 0);
    vat_->setSelected(view.vatRate == 20.0 ? 1 : 0);
    ttl_->setSelectedValue(view.linkTtl);
    const bool offered = std::find(std::begin(kHoldLinkTtlChoices), std::end(kHoldLinkTtlChoices),
                                   view.linkTtl) != std::end(kHoldLinkTtlChoices);
    customTtl_->setVisible(!offered);
    customTtl_->setText(u"Durée actuelle : "_s + holdLinkTtlShortLabel(view.linkTtl) +
                        u" (valeur personnalisée — choisir un palier la remplacera)"_s);
    if (view.warning) {
        delayNotice_->setText(*view.warning, c.warning);
    } else {
        delayNotice_->setText(
            u"Délai de sécurité avant de pouvoir marquer une absence : "_s +
                QString::number(view.noShowDelay) +
                u" minutes après l'heure de la réservation (réglable dans « No-show & conditions »)."_s,
            c.textSecondary);
    }
    ruleNotice_->setText(holdCancellationRuleSentence(view.lateCancelCharged, view.lateCancelDelay),
                         c.textSecondary);
    for (QWidget* control : QList<QWidget*>{mode_, amount_, minParty_, ttl_, vat_}) {
        control->setEnabled(view.canEdit);
    }
}

}  // namespace tavik::reservations
