/*
 * Explains how the customer pages work in a card with a title, a text and a close button. One base
 * class does all the building from an object name and two translation keys; the two derived
 * classes merely supply those three values. The show functions create one of them and wait on
 * openDismissibleCardSheet until the sheet is done, returning no value.
 */
#include "features/client_web/widgets/info_fonctionnement_sheets.h"

#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

constexpr int kHowCardWidth = 500;
// The wanted distance between card and screen side, counted from the visible edge. The shadow room
// is taken off it and the result held at 0 or more: a room of 8 would leave 4, a room of 20 would
// leave 0.
constexpr int kHowSheetSide = 12;

}  // namespace

// The object name is also the prefix for the children: "infoFonctionnementBar" yields
// "infoFonctionnementBarTitle", "infoFonctionnementBarBody" and "infoFonctionnementBarClose".
// Renaming a sheet therefore renames all three.
InfoFonctionnementSheet::InfoFonctionnementSheet(const QString& objectName, const char* titleKey,
                                                 const char* bodyKey, QWidget* parent)
    : ClientWebCardSheet(new KitCard(new QWidget, KitCard::Fill::card, kHowCardWidth, 24),
                         kHowCardWidth + 2 * KitCard::kShadowRoom,
                         std::max(0, kHowSheetSide - KitCard::kShadowRoom), 0, Placement::bottom, parent) {
    setObjectName(objectName);
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Relies on the KitCard passed to the base above; the content is the empty widget that was put
    // in it.
    QWidget* body = static_cast<KitCard*>(card())->content();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* title = new WrapLabel(l10n.text(titleKey), body);
    title->setObjectName(objectName + QStringLiteral("Title"));
    title->setWordWrap(true);
    t.titleMedium.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* text = new WrapLabel(l10n.text(bodyKey), body);
    text->setObjectName(objectName + QStringLiteral("Body"));
    text->setWordWrap(true);
    // Plain text keeps the translated paragraphs literal; by default a QLabel guesses the format
    // and could take angle brackets for markup.
    text->setTextFormat(Qt::PlainText);
    t.bodyMedium.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    auto* close = new QPushButton(l10n.text("clientWebTableReservedClose"), body);
    close->setObjectName(objectName + QStringLiteral("Close"));
    TavikButtonStyles::standard().applyTo(close, ButtonKind::outlined);
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
}

InfoFonctionnementBarTavikSheet::InfoFonctionnementBarTavikSheet(QWidget* parent)
    : InfoFonctionnementSheet(QStringLiteral("infoFonctionnementBar"), "clientWebHowBarTitle",
                              "clientWebHowBarBody", parent) {}

InfoFonctionnementRestoTavikSheet::InfoFonctionnementRestoTavikSheet(QWidget* parent)
    : InfoFonctionnementSheet(QStringLiteral("infoFonctionnementResto"), "clientWebHowRestoTitle",
                              "clientWebHowRestoBody", parent) {}

QCoro::Task<> showInfoFonctionnementBarTavikSheet(QWidget* context) {
    co_await openDismissibleCardSheet(context, std::make_unique<InfoFonctionnementBarTavikSheet>());
}

QCoro::Task<> showInfoFonctionnementRestoTavikSheet(QWidget* context) {
    co_await openDismissibleCardSheet(context, std::make_unique<InfoFonctionnementRestoTavikSheet>());
}

}  // namespace tavik::client_web
