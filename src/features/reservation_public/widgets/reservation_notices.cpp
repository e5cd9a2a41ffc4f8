/*
 * Builds the information cards of the booking pages: who the seller is, the recap, the card-hold
 * consent, the general conditions and the privacy notice. Most are filled once from the values
 * given to their constructor; the conditions notice instead listens to a provider and shows itself
 * when a version is published. The cards share the small helpers at the top, and their colours
 * come from reservationNoticesStyleSheet, which finds them by the property and object names set
 * here. Choices of the guest leave through callbacks, while links open a route or the system
 * browser.
 */
#include "features/reservation_public/widgets/reservation_notices.h"

#include "core/conditions/conditions_api.h"
#include "core/observability/build_settings.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/date_format.h"
#include "core/utils/reservation_rules.h"
#include "platform/async/launch.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/check_box_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

// An amount and an hour stay whole on their line: "60,00" is never left at a line's end with its
// "€" on the next, nor "19 h" with its "30".
QString keptTogether(QString text) {
    // The pattern takes one digit on each side of the "h" and the replacement puts both back: in
    // "19 h 30" it matches "9 h 3" and changes only the two spaces. An "h" with no digit after it
    // is left alone. Being static, the expression is compiled once.
    static const QRegularExpression hour(u"(\\d) h (\\d)"_s);
    return text.replace(u" €"_s, u"\u00A0€"_s).replace(hour, u"\\1\u00A0h\u00A0\\2"_s);
}

// Makes an absent text and an empty one the same, so the callers below need a single test.
QString textOr(const std::optional<QString>& text) {
    return text.value_or(QString());
}

QLabel* noticeIcon(KitIcon icon, int side, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, side, color));
    label->setFixedSize(side, side);
    return label;
}

// Gives a widget the common card frame and returns its layout for the caller to fill. A widget has
// one layout, so this is called once per card, before anything is added; the caller may still
// change the spacing.
QVBoxLayout* cardColumn(QWidget* card, const char* objectName) {
    card->setObjectName(QString::fromLatin1(objectName));
    // A QWidget subclass does not paint the background and border of a style sheet without this
    // attribute.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("reservationCard", true);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s8);
    return column;
}

// The "#" target is a placeholder: a link needs one to be clickable, and the label's linkActivated
// signal does the real work. The label is escaped here, so callers pass plain text and must append
// the result after escaping their own sentence, or the tag would show as text.
QString linkHtml(const QString& label, const QColor& accent) {
    return u"<a href=\"#\" style=\"color:%1;text-decoration:underline\">%2</a>"_s.arg(sheetColor(accent),
                                                                                      label.toHtmlEscaped());
}

QWidget* recapRow(KitIcon icon, const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s12);
    const AppColors& c = colors(parent);
    const AppTextStyles& s = textStyles(parent);
    layout->addWidget(noticeIcon(icon, 20, c.textSecondary, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    texts->addWidget(kitLabel(label, s.labelSmall.withColor(c.textSecondary), row));
    texts->addWidget(kitLabel(value, s.bodyLarge, row));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

// Only returns the text; the caller has to apply it to a widget that contains the cards. Colours
// are those of the context's theme at the time of the call, so a theme change needs a new sheet.
// The selectors repeat names set further down, such as "reservationDepositBox" and
// "reservationEmailPrompt", and have to change with them.
QString reservationNoticesStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return uR"(
*[reservationCard="true"] { background: %1; border: 1px solid %2; border-radius: )" TAVIK_SHEET_RADIUS(tile) R"(; }
#reservationDepositBox { background: transparent; border: 1px solid %3; border-radius: )" TAVIK_SHEET_RADIUS(
               card) R"(; }
#reservationEmailPrompt { background: %4; border: 1px solid %5; border-radius: )" TAVIK_SHEET_RADIUS(card) R"(; }
#reservationAddEmail { background: transparent; border: none; color: %6; font-weight: 600; padding: 4px 8px; }
)"_s.arg(sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.accent),
         sheetColor(c.warningSurface), sheetColor(c.warningBorder), sheetColor(c.warningText));
}

// Empty when the legal name would add nothing. With the trade name "Le Bistrot", " Bistrot SARL "
// gives "Bistrot SARL", while "Le Bistrot " gives nothing because it is trimmed before the
// comparison. The comparison is case-sensitive.
QString ReservationSellerIdentity::legalNameLine(const ReservationSellerTexts& texts) {
    const QString legal = textOr(texts.raisonSociale).trimmed();
    return legal.isEmpty() || legal == textOr(texts.nom) ? QString() : legal;
}

// Joins in two steps so that a missing part leaves no stray separator: "4 rue Haute", "75002" and
// "Paris" give "4 rue Haute · 75002 Paris"; without the postcode the end is just "Paris", and
// without a street there is no dot.
QString ReservationSellerIdentity::addressLine(const ReservationSellerTexts& texts) {
    QStringList city;
    for (const QString& part : {textOr(texts.codePostal), textOr(texts.ville)}) {
        if (!part.isEmpty()) {
            city.append(part);
        }
    }
    QStringList parts;
    for (const QString& part : {textOr(texts.adresse), city.join(u' ')}) {
        if (!part.trimmed().isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(u" · "_s);
}

ReservationSellerIdentity::ReservationSellerIdentity(const ReservationSellerTexts& texts, QWidget* parent)
    : QWidget(parent) {
    const QString nom = textOr(texts.nom);
    const QString legal = legalNameLine(texts);
    const QString address = addressLine(texts);
    const QString phone = textOr(texts.telephone).trimmed();
    // The phone does not count: a number alone does not tell the guest who the seller is, so the
    // card stays hidden.
    empty_ = nom.isEmpty() && legal.isEmpty() && address.isEmpty();
    QVBoxLayout* column = cardColumn(this, "reservation-seller-identity");
    if (empty_) {
        // An explicit hide() lasts when the parent is shown later, and the ignored size policy
        // keeps the empty card from asking for room. The layout already exists by then but holds
        // nothing.
        hide();
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& s = textStyles(this);
    column->setSpacing(space::s4);
    column->addWidget(kitLabel(u"Vous réservez auprès de"_s, s.labelSmall.withColor(c.textSecondary), this));
    if (!nom.isEmpty()) {
        column->addWidget(kitLabel(nom, s.titleMedium.weight(700), this));
    }
    for (const QString& line : {legal, address, phone}) {
        if (!line.isEmpty()) {
            column->addWidget(kitLabel(line, s.bodyMedium.withColor(c.textSecondary), this));
        }
    }
}

// The day and the hour are both read from the converted moment. Taking the date before the
// conversion could show the wrong day: 23:30 UTC is 00:30 on the next day in a zone one hour
// ahead.
QString reservationDateTimeLabel(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    return formatJourLongFr(local.date()) + u" à "_s + local.toString(u"HH:mm"_s);
}

ReservationRecapCard::ReservationRecapCard(const QString& nom, const QDateTime& slotAt, int partySize,
                                           bool depositEnabled, const std::optional<QString>& depositLabel,
                                           const std::optional<QString>& cancellationPolicy, QWidget* parent)
    : QWidget(parent) {
    QVBoxLayout* column = cardColumn(this, "reservationRecapCard");
    column->setSpacing(space::s12);
    const AppColors& c = colors(this);
    const AppTextStyles& s = textStyles(this);
    column->addWidget(kitLabel(u"Récapitulatif"_s, s.titleMedium.weight(700), this));
    column->addWidget(recapRow(KitIcon::storefront, u"Restaurant"_s, nom, this));
    column->addWidget(
        recapRow(KitIcon::calendar, u"Date et heure"_s, reservationDateTimeLabel(slotAt), this));
    column->addWidget(recapRow(KitIcon::group, u"Couverts"_s,
                               QString::number(partySize) + (partySize > 1 ? u" couverts"_s : u" couvert"_s),
                               this));
    // The deposit box needs both the flag and a label to print. The label is shown as given, so it
    // must already be formatted as an amount.
    if (depositEnabled && depositLabel && !depositLabel->isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(u"reservationDepositBox"_s);
        box->setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        row->setSpacing(space::s10);
        row->addWidget(noticeIcon(KitIcon::banknotes, 22, c.accent, box), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        texts->addWidget(kitLabel(u"Acompte demandé"_s, s.labelLarge, box));
        texts->addWidget(kitLabel(u"À régler en ligne pour confirmer votre réservation."_s,
                                  s.bodySmall.withColor(c.textSecondary), box));
        row->addLayout(texts, 1);
        auto* amount = new QLabel(*depositLabel, box);
        amount->setObjectName(u"reservationDepositAmount"_s);
        s.titleMedium.weight(700).withColor(c.accent).applyTo(amount);
        row->addWidget(amount, 0, Qt::AlignVCenter);
        column->addWidget(box);
    }
    // Independent of the deposit: a policy is shown for a free booking too.
    if (cancellationPolicy && !cancellationPolicy->isEmpty()) {
        column->addWidget(kitLabel(u"Conditions d'annulation"_s, s.labelLarge, this));
        column->addWidget(kitLabel(*cancellationPolicy, s.bodyMedium.withColor(c.textSecondary), this));
    }
}

// No deadline means that late cancellation is not charged, and the card then uses its ordinary
// wording. When the server sent its time, the deadline is worked out with that clock instead of
// the device's, which may be wrong. The two helpers take their arguments in a different order: the
// reservation time comes last in the clamped one and first in the other.
std::optional<QDateTime> ReservationHoldConsentCard::resolveLateCancelDeadline(
    const ReservationPublicConfig& config, const QDateTime& reservedAt) {
    if (!config.lateCancelChargeEnabled) {
        return std::nullopt;
    }
    if (config.serverTime) {
        return lateCancelDeadlineClamped(*config.serverTime, config.lateCancelDelayMinutes, reservedAt);
    }
    return lateCancelDeadline(reservedAt, config.lateCancelDelayMinutes);
}

// Works out the amount and the deadline from the configuration, then hands over to the constructor
// that takes them ready-made, so both ways of creating the card give the same content.
ReservationHoldConsentCard::ReservationHoldConsentCard(const QString& nom, const QDateTime& reservedAt,
                                                       int partySize, const ReservationPublicConfig& config,
                                                       bool consent, bool hasEmail, Actions actions,
                                                       QWidget* parent)
    : ReservationHoldConsentCard(nom, reservedAt, holdAmountBreakdownFor(config, partySize),
                                 resolveLateCancelDeadline(config, reservedAt), consent, hasEmail,
                                 std::move(actions), parent) {}

// For a caller that already knows the amount and the deadline and has no configuration to derive
// them from. The card belongs to the parent; without one, the caller has to delete it.
ReservationHoldConsentCard* ReservationHoldConsentCard::fromAmount(
    const QString& nom, const QDateTime& reservedAt, const HoldAmountBreakdown& breakdown,
    const std::optional<QDateTime>& lateCancelDeadline, bool consent, bool hasEmail, Actions actions,
    QWidget* parent) {
    return new ReservationHoldConsentCard(nom, reservedAt, breakdown, lateCancelDeadline, consent, hasEmail,
                                          std::move(actions), parent);
}

// The deadline is stored before build() runs, because build() reads the member and not a
// parameter.
ReservationHoldConsentCard::ReservationHoldConsentCard(const QString& nom, const QDateTime& reservedAt,
                                                       const HoldAmountBreakdown& breakdown,
                                                       const std::optional<QDateTime>& deadline, bool consent,
                                                       bool hasEmail, Actions actions, QWidget* parent)
    : QWidget(parent), deadline_(deadline) {
    build(nom, reservedAt, breakdown, consent, hasEmail, std::move(actions));
}

// The presence of a deadline picks the wording in three places: the charge sentence, the consent
// beside the checkbox and the legal text. They have to switch together, or the guest would agree
// to one rule while reading another.
void ReservationHoldConsentCard::build(const QString& nom, const QDateTime& reservedAt,
                                       const HoldAmountBreakdown& breakdown, bool consent, bool hasEmail,
                                       Actions actions) {
    QVBoxLayout* column = cardColumn(this, "reservationHoldConsentCard");
    column->setSpacing(space::s10);
    const AppColors& c = colors(this);
    const AppTextStyles& s = textStyles(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(space::s10);
    titleRow->addWidget(noticeIcon(KitIcon::creditCard, 22, c.primary, this));
    titleRow->addWidget(kitLabel(u"Empreinte bancaire"_s, s.titleMedium.weight(700), this), 1);
    column->addLayout(titleRow);
    column->addWidget(
        kitLabel(u"Aucun montant n'est débité aujourd'hui. Votre carte est enregistrée par notre "
                 "prestataire de paiement sécurisé ; le restaurant n'y a pas accès."_s,
                 s.bodySmall.withColor(c.textSecondary), this));
    const QString deadlineLabel = deadline_ ? holdSlotLabel(*deadline_) : QString();
    const HoldChargeSentenceParts parts =
        deadline_ ? holdChargeSentencePartsLateCancelFrom(breakdown, deadlineLabel)
                  : holdChargeSentencePartsFrom(breakdown);
    auto* charge = kitLabel({}, s.bodyMedium, this);
    charge->setObjectName(u"reservationHoldCharge"_s);
    charge->setTextFormat(Qt::RichText);
    // The order matters. The parts are escaped first, so that the bold tags added around the
    // amount remain tags. The non-breaking spaces become entities last, since escaping after that
    // would turn "&nbsp;" into visible text. Escaping leaves ordinary spaces alone, so
    // keptTogether still finds its patterns.
    charge->setText(keptTogether(parts.before.toHtmlEscaped() + u"<b>"_s + parts.amount.toHtmlEscaped() +
                                 u"</b>"_s + parts.after.toHtmlEscaped())
                        .replace(QChar(0x00A0), u"&nbsp;"_s));
    // Assistive tools get the plain sentence, without tags or entities.
    charge->setAccessibleName(parts.before + parts.amount + parts.after);
    column->addWidget(charge);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* consentRow = new QHBoxLayout;
    consentRow->setSpacing(space::s10);
    checkbox_ = new QCheckBox(this);
    checkbox_->setObjectName(u"reservation-hold-consent-checkbox"_s);
    // Set before the signal is connected, so restoring an earlier consent does not call onConsent
    // as if the guest had just ticked the box.
    checkbox_->setChecked(consent);
    const QString slotLabel = holdSlotLabel(reservedAt);
    // The consent names the total, whereas the charge sentence receives the whole breakdown and
    // can mention the price per guest: at 15 per guest for 4 guests, the amount here is 60.
    const QString consentText =
        deadline_ ? holdConsentLabelLateCancel(deadlineLabel, nom, slotLabel, breakdown.amountTtc)
                  : holdConsentLabel(nom, slotLabel, breakdown.amountTtc);
    auto* label = kitLabel(keptTogether(consentText), s.bodyMedium, this);
    label->setObjectName(u"reservationHoldConsentLabel"_s);
    // Lets a click on the long sentence tick the box as well, since the sentence is a separate
    // label and not the checkbox's own text.
    toggleOnLabelClick(checkbox_, label);
    // The callback is copied into the handler because actions ends with this function. An empty
    // one is allowed and simply ignored.
    connect(checkbox_, &QCheckBox::toggled, this, [onConsent = actions.onConsent](bool checked) {
        if (onConsent) {
            onConsent(checked);
        }
    });
    consentRow->addWidget(checkbox_, 0, Qt::AlignTop);
    consentRow->addWidget(label, 1);
    column->addLayout(consentRow);

    // The 7 days of storage are also stated in ReservationPrivacyNotice, so a change of that
    // period has to be made in both texts.
    const QString legal =
        deadline_
            ? holdLegalMentionsLateCancel(deadlineLabel)
            : u"Réservation à date déterminée : pas de droit de rétractation (art. L221-28 12° du code de la "
              "consommation). Votre carte est conservée au plus 7 jours après la date de la réservation, "
              "puis "
              "supprimée. Annulation gratuite à tout moment avant la réservation depuis le lien de votre "
              "confirmation."_s;
    column->addWidget(kitLabel(legal, s.bodySmall.withColor(c.textTertiary), this));

    // Decided once, while building: the card does not watch the e-mail, so the prompt goes away
    // when the card is built again with hasEmail set.
    if (!hasEmail) {
        auto* prompt = new QWidget(this);
        prompt->setObjectName(u"reservationEmailPrompt"_s);
        prompt->setAttribute(Qt::WA_StyledBackground);
        auto* promptColumn = new QVBoxLayout(prompt);
        promptColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        auto* promptRow = new QHBoxLayout;
        promptRow->setSpacing(space::s10);
        promptRow->addWidget(noticeIcon(KitIcon::mail, 20, c.warningText, prompt), 0, Qt::AlignTop);
        promptRow->addWidget(
            kitLabel(u"Une adresse e-mail est obligatoire pour enregistrer une empreinte bancaire : "
                     "elle sert à vous envoyer un reçu en cas de débit."_s,
                     s.bodySmall.withColor(c.warningText), prompt),
            1);
        promptColumn->addLayout(promptRow);
        auto* add = new QPushButton(u"Ajouter mon e-mail"_s, prompt);
        add->setObjectName(u"reservationAddEmail"_s);
        add->setCursor(Qt::PointingHandCursor);
        connect(add, &QPushButton::clicked, this, [onAddEmail = actions.onAddEmail] {
            if (onAddEmail) {
                onAddEmail();
            }
        });
        promptColumn->addWidget(add, 0, Qt::AlignRight);
        column->addWidget(prompt);
    }
}

// Without a restaurant id or name there is nothing to look up or to put in the sentence, so the
// notice stays hidden and never starts listening.
ReservationConditionsNotice::ReservationConditionsNotice(Scope scope, const QString& restoId,
                                                         const QString& nom, QWidget* parent)
    : QWidget(parent), scope_(scope), restoId_(restoId), sentence_(new WrapLabel(this)) {
    setObjectName(u"reservation-conditions-notice"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignHCenter);
    sentence_->setTextFormat(Qt::RichText);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(sentence_);
    connect(sentence_, &QLabel::linkActivated, this, [this] { openConditions(); });
    column->addWidget(sentence_);
    // Hidden before listening starts, because the listener is asked to fire at once: conditions
    // that are already loaded show the notice during listen(), and a later hide() would undo it.
    hide();
    if (restoId.isEmpty() || nom.isEmpty()) {
        return;
    }
    // The sentence is built once and captured, so the callback only has to choose between showing
    // and clearing it. The name is escaped along with the sentence; the link is added after that
    // as markup.
    const QString html = reservationConditionsAcceptSentence(nom).toHtmlEscaped() + u" "_s +
                         linkHtml(u"Les consulter"_s, colors(this).accent);
    scope_.listen(
        activeConditionsProvider(restoId), this,
        [this, html](const AsyncValue<std::optional<ConditionsVersion>>& value) {
            // Three things are needed: a value, no error beside it, and a version inside the
            // value, since a successful answer may also say that the restaurant has published
            // none. The hasValue test has to come first because the last test dereferences the
            // value. Loading and failure therefore both keep the notice hidden.
            const bool published = value.hasValue() && !value.hasError() && value.valueOrNull()->has_value();
            sentence_->setText(published ? html : QString());
            setVisible(published);
        },
        FireImmediately);
}

// Does nothing when there is no router. The router and the location are captured by value because
// the navigation may go on after this function has returned.
void ReservationConditionsNotice::openConditions() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (!router) {
        return;
    }
    const QString location = RouteNames::conditionsClientFor(restoId_);
    launch(this, [router, location]() -> QCoro::Task<> { co_await router->router().push(location); });
}

// The card paragraph is added only when the booking takes a card hold, so other guests do not read
// about a card they were never asked for. controllerName is passed on as it is, so the caller
// chooses between the legal and the trade name.
ReservationPrivacyNotice::ReservationPrivacyNotice(Scope scope, const QString& controllerName,
                                                   bool withCardHold, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    QVBoxLayout* column = cardColumn(this, "reservation-privacy-notice");
    const AppColors& c = colors(this);
    const AppTextStyles& s = textStyles(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(space::s10);
    titleRow->addWidget(noticeIcon(KitIcon::shield, 20, c.primary, this));
    titleRow->addWidget(kitLabel(u"Vos données"_s, s.labelLarge, this), 1);
    column->addLayout(titleRow);
    column->addWidget(kitLabel(reservationPrivacyNoticePurpose(controllerName),
                               s.bodySmall.withColor(c.textSecondary), this));
    if (withCardHold) {
        column->addWidget(
            kitLabel(u"Votre carte est enregistrée par notre prestataire de paiement sécurisé : "
                     "l'établissement n'a jamais accès à son numéro et Tavik ne stocke aucune donnée de "
                     "carte bancaire. Elle est conservée au plus 7 jours après la date de la "
                     "réservation, puis supprimée."_s,
                     s.bodySmall.withColor(c.textSecondary), this));
    }
    auto* rights = kitLabel({}, s.bodySmall.withColor(c.textSecondary), this);
    rights->setObjectName(u"reservationPrivacyRights"_s);
    rights->setTextFormat(Qt::RichText);
    // Only the sentence is escaped; linkHtml already returns finished markup. The text sends the
    // guest to the contact details at the top of the page, so a page showing this notice needs the
    // seller's identity there.
    rights->setText(
        u"Vos droits d'accès, de rectification, d'effacement et d'opposition s'exercent auprès de "
        "l'établissement, dont les coordonnées figurent en haut de cette page. "_s.toHtmlEscaped() +
        linkHtml(u"Politique de confidentialité"_s, c.accent));
    connect(rights, &QLabel::linkActivated, this, [this] { openPrivacyPolicy(); });
    column->addWidget(rights);
}

// The guest sees no message when the page fails to open; the failure is only logged.
void ReservationPrivacyNotice::openPrivacyPolicy() {
    try {
        const QUrl url(QString::fromUtf8(build_settings::kPublisherSiteUrl) + u"/confidentialite"_s,
                       QUrl::StrictMode);
        // The list passed with the address names https alone. A result other than Opened is turned
        // into an exception so that it ends in the same log entry as an exception thrown by the
        // call itself. The handler below catches std::exception and its subclasses; anything else
        // would leave this function.
        if (scope_.read(osServicesProvider)->openUrl(url, {u"https"_s}) != OpenUrlResult::Opened) {
            throw std::runtime_error("the privacy policy page did not open");
        }
    } catch (const std::exception&) {
        ErrorReporter::log(u"ReservationPrivacyNotice: ouverture de la politique echouee"_s,
                           log_names::kTavik, std::current_exception());
    }
}

}  // namespace tavik::reservation_public
