/*
 * Builds the small message cards and shows the two that ask for a confirmation. The cards share a
 * column, a footer and a size rule from the helpers below. An answer starts in a footer callback,
 * which closes the modal with true or without a value, and passes through
 * showAvertissementCentred(), where it becomes true or an empty optional.
 */
#include "shared/widgets/sheets/avertissement_sheets.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// The preferred width of the card itself, without the room for its shadow; messageCardHint() adds
// that.
constexpr int kAvertissementCardWidth = 300;
// Handed to KitCard as the card's width, while the size hints ask for the narrower 300.
constexpr int kAvertissementMaxWidth = 570;

// The height is asked for the same outer width that is returned, so a message that wraps over more
// lines gives a taller card. Using another width in one of the two places would leave the height
// out of step with the wrapping.
QSize messageCardHint(const QWidget* card) {
    return {kAvertissementCardWidth + 2 * KitCard::kShadowRoom,
            card->heightForWidth(kAvertissementCardWidth + 2 * KitCard::kShadowRoom)};
}

QVBoxLayout* messageColumn(QWidget* body) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s24, space::s22, space::s20);
    column->setSpacing(space::s8);
    return column;
}

// "Confirmer" in a colour, "Annuler"; true or nothing.
TavikSheetFooter* confirmFooter(QWidget* sheet, QWidget* body, const QColor& color) {
    // The callbacks close `sheet`, the card given to the modal, and not `body`, which is only its
    // content. The footer's parent is `body`, so it goes away with it.
    return new TavikSheetFooter({.primaryLabel = QStringLiteral("Confirmer"),
                                 .onPrimary = [sheet] { closeTavikModal(sheet, true); },
                                 .cancelLabel = QStringLiteral("Annuler"),
                                 .onCancel = [sheet] { closeTavikModal(sheet); },
                                 .primaryColor = color},
                                body);
}

// Takes over the sheet and resumes when the modal has closed. The bool here must match the value
// that confirmFooter() closes with.
QCoro::Task<std::optional<bool>> showAvertissementCentred(QWidget* context, std::unique_ptr<QWidget> sheet) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    const std::optional<bool> answer = co_await showTavikModal<bool>(context, std::move(sheet), options);
    // An empty optional compares unequal to true, so both a cancel and a false end as nothing.
    // Callers need only test whether there is a value.
    co_return answer == true ? std::optional<bool>(true) : std::nullopt;
}

}  // namespace

// The title and message are the caller's; the object names let each label be found apart from its
// text.
AvertissementMsgSheet::AvertissementMsgSheet(const QString& title, const QString& message, QWidget* parent)
    : KitCard(Fill::card, kAvertissementMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("avertissementMsgSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = messageColumn(body);
    addSheetText(column, body, title, t.titleMedium.withColor(c.textPrimary), Qt::AlignHCenter,
                 QStringLiteral("avertissementTitle"));
    addSheetText(column, body, message, t.bodySmall.withColor(c.textSecondary), Qt::AlignHCenter,
                 QStringLiteral("avertissementMessage"));
    // Comes on top of the column's own spacing, to set the buttons apart from the text.
    column->addSpacing(space::s16);
    footer_ = confirmFooter(this, body, c.warning);
    column->addWidget(footer_);
    setContent(body);
}

QSize AvertissementMsgSheet::sizeHint() const {
    return messageCardHint(this);
}

// Differs from the message card in its fixed question, the absence of a second text and the danger
// colour; the footer's answers are the same.
AvertissementSupprimeSheet::AvertissementSupprimeSheet(QWidget* parent)
    : KitCard(Fill::card, kAvertissementMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("avertissementSupprimeSheet"));
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    QVBoxLayout* column = messageColumn(body);
    addSheetText(column, body, QStringLiteral("Êtes-vous sûr de supprimer ?"),
                 textStyles(this).titleMedium.withColor(c.textPrimary), Qt::AlignHCenter);
    column->addSpacing(space::s16);
    footer_ = confirmFooter(this, body, c.danger);
    column->addWidget(footer_);
    setContent(body);
}

QSize AvertissementSupprimeSheet::sizeHint() const {
    return messageCardHint(this);
}

// Has one button and no footer, since there is nothing to choose.
MauvaisChoixMsgSheet::MauvaisChoixMsgSheet(QWidget* parent)
    : KitCard(Fill::card, kAvertissementMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("mauvaisChoixMsgSheet"));
    auto* body = new QWidget;
    QVBoxLayout* column = messageColumn(body);
    addSheetText(column, body, QStringLiteral("Veuillez respecter la sélection"),
                 textStyles(this).titleMedium.withColor(colors(this).textPrimary), Qt::AlignHCenter);
    column->addSpacing(space::s16);
    auto* close = new QPushButton(QStringLiteral("Fermer"), body);
    close->setObjectName(QStringLiteral("mauvaisChoixClose"));
    TavikButtonStyles::sheetConfirm(this).applyTo(close, ButtonKind::filled);
    // Closes without a value: this card informs and gives no answer.
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);
    setContent(body);
}

QSize MauvaisChoixMsgSheet::sizeHint() const {
    return messageCardHint(this);
}

QCoro::Task<std::optional<bool>> showAvertissementMsgSheet(QWidget* context, QString message, QString title) {
    co_return co_await showAvertissementCentred(context,
                                                std::make_unique<AvertissementMsgSheet>(title, message));
}

// Needs no text from the caller, as the card carries its own question.
QCoro::Task<std::optional<bool>> showAvertissementSupprimeSheet(QWidget* context) {
    co_return co_await showAvertissementCentred(context, std::make_unique<AvertissementSupprimeSheet>());
}

}  // namespace tavik
