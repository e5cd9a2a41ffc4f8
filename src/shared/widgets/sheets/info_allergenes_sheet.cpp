/*
 * Lays out a product's allergens once, at construction, as a column of labels ending in a close
 * button. The names and descriptions stay as first written. The text for an empty list is
 * different: it is kept in notFilled_ and written again by refreshLanguage whenever changeEvent
 * sees the sheet get a new parent or language.
 */
#include "shared/widgets/sheets/info_allergenes_sheet.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

InfoAllergenesSheet::InfoAllergenesSheet(const QString& productName, const QList<AllergeneInfo>& allergens,
                                         QWidget* parent)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("infoAllergenesSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s20);
    column->setSpacing(0);
    addSheetText(column, body, QStringLiteral("Allergène(s) de ") + productName,
                 t.titleLarge.withColor(c.textPrimary), Qt::AlignLeft, QStringLiteral("allergenesTitle"));
    column->addSpacing(space::s16);
    if (allergens.isEmpty()) {
        // Created empty, because refreshLanguage is the one place that reads the localised text;
        // the call below fills it for the first time.
        notFilled_ = addSheetText(column, body, QString(), t.bodyMedium.withColor(c.textSecondary),
                                  Qt::AlignLeft, QStringLiteral("allergenes-non-renseignes"));
        refreshLanguage();
    }
    for (qsizetype i = 0; i < allergens.size(); ++i) {
        // The column has no spacing of its own, so gaps are added between entries: three allergens
        // get two gaps, and none precedes the first.
        if (i > 0) {
            column->addSpacing(space::s14);
        }
        addSheetText(column, body, QStringLiteral("- ") + allergens[i].name,
                     t.bodyMedium.weight(700).withColor(c.textPrimary));
        // An absent description adds no label, while one that is present but empty still shows its
        // "Description : " prefix.
        if (allergens[i].description) {
            QLabel* description =
                addSheetText(column, body, QStringLiteral("Description : ") + *allergens[i].description,
                             t.bodySmall.withColor(c.textSecondary));
            description->setContentsMargins(space::s12, space::s2, 0, 0);
        }
    }
    column->addSpacing(space::s20);
    auto* close = new QPushButton(QStringLiteral("Fermer"), body);
    close->setObjectName(QStringLiteral("allergenesClose"));
    TavikButtonStyles::sheetConfirm(this).applyTo(close, ButtonKind::filled);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);
    setContent(body);
}

void InfoAllergenesSheet::refreshLanguage() {
    // Null when the list had allergens, so language changes then leave the card as it is.
    if (notFilled_) {
        notFilled_->setText(AppLocalizations::of(this).text("conditionsAllergensNotFilled"));
    }
}

void InfoAllergenesSheet::changeEvent(QEvent* event) {
    // The language is the customer's, from the language scope the sheet is placed in.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) {
        // The constructor may run before the sheet sits in its language scope, so the text is
        // looked up again once it is given a parent.
        refreshLanguage();
    }
    KitCard::changeEvent(event);
}

}  // namespace tavik
