/*
 * Asks, before an order is sent, whether it covers the whole table or the guest's own items, and
 * hands the answer back as a string. showInfoAvantCommandeRestoSheet builds the sheet, shows it
 * from the bottom and returns what the modal was closed with. The constructor fills a card from
 * top to bottom: title, description, a warning for counter service, the two choices, the
 * conditions notice and a cancel button. The sheet keeps no state of its own; the answer travels
 * solely through closeTavikModal.
 */
#include "features/client_web/widgets/info_avant_commande_sheet.h"

#include "features/client_web/conditions/widgets/conditions_accept_notice.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kBeforeOrderCardWidth = 350;
constexpr int kBeforeOrderButtonHeight = 44;

// Shared by the title and the description, so both are centred and carry an object name by which
// they can be found.
WrapLabel* beforeOrderText(const QString& text, const AppTextStyle& style, const QString& name,
                           QWidget* parent) {
    WrapLabel* label = kitLabel(text, style, parent, name);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The standard style is copied into a local and changed there, so the height of 44, the full width
// and the bold label stay with these buttons. The kind alone sets the two choices apart from the
// cancel button.
QPushButton* beforeOrderButton(const QString& text, const QString& name, ButtonKind kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = kBeforeOrderButtonHeight;
    style.fullWidth = true;
    style.label = style.label.weight(700);
    style.applyTo(button, kind);
    return button;
}

}  // namespace

// The base receives a card around an empty widget, which the body below then fills. The widest
// size adds the shadow on both sides to the 350 of the card, and the side distance is reduced by
// the same shadow room, so the visible card edge lies 12 from the side.
InfoAvantCommandeRestoSheet::InfoAvantCommandeRestoSheet(Scope scope, bool isTableService, QString restoId,
                                                         QString restoNom, QWidget* parent)
    : ClientWebCardSheet(new KitCard(new QWidget, KitCard::Fill::card, kBeforeOrderCardWidth, 24),
                         kBeforeOrderCardWidth + 2 * KitCard::kShadowRoom, 12 - KitCard::kShadowRoom, 0,
                         Placement::fullHeight, parent) {
    setObjectName(QStringLiteral("infoAvantCommandeSheet"));
    card()->setObjectName(QStringLiteral("infoAvantCommandeCard"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The rule selects by object name, so it colours the counter warning alone; at table service
    // no widget bears that name and the rule has no effect.
    setStyleSheet(
        QStringLiteral(
            "#beforeOrderCounterWarning { background: %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }")
            .arg(sheetColor(c.primaryWash)));

    // The cast holds because the constructor itself passed a KitCard to the base; another kind of
    // card there would make this line undefined behaviour.
    QWidget* body = static_cast<KitCard*>(card())->content();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s16);
    // Spacing is 0 and the gaps are added by hand, so that they can differ and the gap above the
    // warning exists only together with the warning.
    column->setSpacing(0);
    column->addWidget(beforeOrderText(l10n.text("clientWebBeforeOrderTitle"),
                                      t.titleMedium.withColor(c.textPrimary).weight(700),
                                      QStringLiteral("beforeOrderTitle"), body));
    column->addSpacing(space::s24);
    column->addWidget(beforeOrderText(l10n.text("clientWebBeforeOrderDescription"),
                                      t.bodyMedium.withColor(c.textSecondary),
                                      QStringLiteral("beforeOrderDescription"), body));
    // Only counter service gets the box. At table service the description is followed directly by
    // the gap before the buttons, with no hole left between them.
    if (!isTableService) {
        column->addSpacing(space::s24);
        auto* box = new QFrame(body);
        box->setObjectName(QStringLiteral("beforeOrderCounterWarning"));
        box->setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
        row->setSpacing(space::s10);
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, c.primary));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* warning = new WrapLabel(l10n.text("clientWebBeforeOrderCounterWarning"), box);
        warning->setObjectName(QStringLiteral("beforeOrderCounterWarningText"));
        warning->setWordWrap(true);
        t.bodySmall.withColor(c.textPrimary).applyTo(warning);
        // The text takes all the width the icon leaves and wraps inside it, while the icon stays
        // level with the first line.
        row->addWidget(warning, 1);
        column->addWidget(box);
    }
    column->addSpacing(space::s24);
    auto* whole = beforeOrderButton(l10n.text("clientWebBeforeOrderWholeTable"),
                                    QStringLiteral("beforeOrderWholeTable"), ButtonKind::outlined, body);
    column->addWidget(whole);
    column->addSpacing(space::s8);
    auto* mine = beforeOrderButton(l10n.text("clientWebBeforeOrderMyItemsOnly"),
                                   QStringLiteral("beforeOrderMyItemsOnly"), ButtonKind::outlined, body);
    column->addWidget(mine);
    column->addSpacing(space::s10);
    auto* notice = new ConditionsAcceptNotice(scope, body);
    notice->setRestaurant(restoId, restoNom);
    column->addWidget(notice);
    column->addSpacing(space::s8);
    auto* cancel = beforeOrderButton(l10n.text("clientWebAskHelpCancel"), QStringLiteral("beforeOrderCancel"),
                                     ButtonKind::text, body);
    column->addWidget(cancel);

    // The two choices close with the constants of the class, which callers can compare against;
    // the cancel button closes without a value, which reaches the caller as an empty optional.
    connect(whole, &QPushButton::clicked, this, [this] { closeTavikModal(this, kWholeTable); });
    connect(mine, &QPushButton::clicked, this, [this] { closeTavikModal(this, kMyItemsOnly); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
}

QCoro::Task<std::optional<QString>> showInfoAvantCommandeRestoSheet(QWidget* context, Scope scope,
                                                                    bool isTableService, QString restoId,
                                                                    QString restoNom) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    // Both strings are moved into the sheet, so they must not be read again below this line.
    auto sheet = std::make_unique<InfoAvantCommandeRestoSheet>(scope, isTableService, std::move(restoId),
                                                               std::move(restoNom));
    auto showing = showTavikModal<QString>(context, std::move(sheet), options);
    co_return co_await showing;
}

}  // namespace tavik::client_web
