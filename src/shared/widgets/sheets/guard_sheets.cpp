/*
 * Builds the cards that stop the user with an explanation, and the coroutines that show them
 * centred. Each constructor fills a body with the helpers below and passes it to setContent() at
 * the end; each sizeHint() goes through guardSize(). Most flows end when the card closes and
 * return no value. The table card goes one step further: its main button closes it and then runs
 * the callback it was given.
 */
#include "shared/widgets/sheets/guard_sheets.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {
namespace {

// Adds one wrapped text to the end of the column, so the order of the calls is the order on the
// card.
QLabel* guardText(QVBoxLayout* column, QWidget* body, const QString& text, const AppTextStyle& style,
                  Qt::Alignment alignment, const QString& name) {
    auto* label = new QLabel(text, body);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Shown literally: without this, QLabel would guess the format and could read a caller's
    // message containing tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    style.applyTo(label);
    column->addWidget(label);
    return label;
}

// The common margins and spacing of these cards; the layout is installed on `body` and owned by
// it.
QVBoxLayout* guardColumn(QWidget* body) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    return column;
}

// Draws the icon at 40 in the accent colour, in a label of its own above the texts.
void addGuardIcon(QVBoxLayout* column, QWidget* body, KitIcon icon) {
    auto* picture = new QLabel(body);
    picture->setPixmap(kitIconPixmap(icon, 40, colors(body).accent));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
}

// One full-width main button that closes the card.
void addCloseButton(QVBoxLayout* column, QWidget* body, QWidget* sheet, const QString& label) {
    auto* button = new QPushButton(label, body);
    button->setObjectName(QStringLiteral("guardCloseButton"));
    TavikButtonStyles::sheetConfirm(body).applyTo(button, ButtonKind::filled);
    // With `sheet` as the context object, the connection is dropped when the card is destroyed, so
    // the lambda cannot run on a dead pointer.
    QObject::connect(button, &QPushButton::clicked, sheet, [sheet] { closeTavikModal(sheet); });
    column->addWidget(button);
}

// `width` is that of the card alone; the shadow's room is added on both sides. The height is the
// base card's own hint.
QSize guardSize(const KitCard* sheet, int width) {
    // The qualified call matters: a plain sheet->sizeHint() would dispatch to the override, which
    // calls guardSize() again, without end.
    return {width + 2 * KitCard::kShadowRoom, sheet->KitCard::sizeHint().height()};
}

// Owns the sheet until it moves it into the modal, and resumes once the modal has closed. What the
// modal closed with is not passed on.
QCoro::Task<> showCentred(QWidget* context, std::unique_ptr<QWidget> sheet) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModalAny(context, std::move(sheet), options);
}

}  // namespace

// `choosePlace` is kept until the main button is pressed. It may be empty, in which case that
// button just closes the card.
SelectionnezTableSheet::SelectionnezTableSheet(std::function<void(QWidget* window)> choosePlace,
                                               QWidget* parent)
    : KitCard(Fill::card, 480, 20, parent), choosePlace_(std::move(choosePlace)) {
    setObjectName(QStringLiteral("selectionnezTableSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = guardColumn(body);
    addGuardIcon(column, body, KitIcon::locationSearch);
    guardText(column, body, QStringLiteral("Sélectionnez un emplacement"),
              t.titleMedium.withColor(c.textPrimary).weight(600), Qt::AlignCenter,
              QStringLiteral("guardTitle"));
    guardText(column, body,
              QStringLiteral("Pour commencer une commande, choisissez une table de salle ou un comptoir."),
              t.bodyMedium.withColor(c.textSecondary), Qt::AlignCenter, QStringLiteral("guardText"));
    TavikSheetFooter::Config config;
    config.primaryLabel = QStringLiteral("Choisir un emplacement");
    config.cancelLabel = QStringLiteral("Plus tard");
    // The main button does more than close, so it has its own method, while the cancel button only
    // closes.
    config.onPrimary = [this] { choisirEmplacement(); };
    config.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(config, body));
    setContent(body);
}

// The 480 repeats the width given to KitCard in the constructor; change them together.
QSize SelectionnezTableSheet::sizeHint() const {
    return guardSize(this, 480);
}

void SelectionnezTableSheet::choisirEmplacement() {
    // The picker opens over the window once this card is gone.
    QWidget* window = this->window();
    // Copied before the close, as the window pointer is read before it: closing may end the card's
    // life, so nothing after that call touches a member.
    auto choose = choosePlace_;
    closeTavikModal(this);
    // Calling an empty std::function would throw, hence the test.
    if (choose) {
        choose(window);
    }
}

// Two texts of different weight: the main one says what to configure, the smaller one offers a way
// to go on without it.
CreezUnComptoirSheet::CreezUnComptoirSheet(QWidget* parent) : KitCard(Fill::card, 480, 20, parent) {
    setObjectName(QStringLiteral("creezUnComptoirSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = guardColumn(body);
    addGuardIcon(column, body, KitIcon::coffee);
    guardText(column, body, QStringLiteral("Aucun comptoir configuré"),
              t.titleMedium.withColor(c.textPrimary).weight(600), Qt::AlignCenter,
              QStringLiteral("guardTitle"));
    guardText(column, body,
              QStringLiteral(
                  "Pour utiliser la prise de commande au comptoir, configurez au moins un comptoir depuis la "
                  "page Tables & Comptoirs."),
              t.bodyMedium.withColor(c.textPrimary), Qt::AlignCenter, QStringLiteral("guardText"));
    guardText(column, body,
              QStringLiteral(
                  "Vous pouvez quand même prendre une commande sur une table de salle en sélectionnant un "
                  "emplacement."),
              t.bodySmall.withColor(c.textSecondary), Qt::AlignCenter, QStringLiteral("guardNote"));
    // The only button: the card explains where to configure a counter but does not open that page.
    addCloseButton(column, body, this, QStringLiteral("J'ai compris"));
    setContent(body);
}

QSize CreezUnComptoirSheet::sizeHint() const {
    return guardSize(this, 480);
}

// A purely informative card, with no icon and with its texts aligned left because the explanation
// runs over two paragraphs.
InfoEmplacementCmdSheet::InfoEmplacementCmdSheet(QWidget* parent) : KitCard(Fill::card, 490, 20, parent) {
    setObjectName(QStringLiteral("infoEmplacementCmdSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = guardColumn(body);
    guardText(column, body, QStringLiteral("Emplacement"), t.titleMedium.withColor(c.textPrimary).weight(600),
              Qt::AlignLeft, QStringLiteral("guardTitle"));
    // The two line breaks in the text separate its paragraphs; they show as such because
    // guardText() sets plain text, whereas rich text would fold them into a space.
    guardText(column, body,
              QStringLiteral(
                  "L'emplacement est nécessaire car il permet au menu de s'adapter automatiquement si une "
                  "commande est déjà en cours sur la table sélectionnée.\n\nDe plus, selon le "
                  "fonctionnement de l'établissement, certaines tables ou comptoirs peuvent ne pas être "
                  "éligibles à l'happy hour. Le prix peut donc varier en fonction de l'emplacement choisi."),
              t.bodyMedium.withColor(c.textPrimary), Qt::AlignLeft, QStringLiteral("guardText"));
    addCloseButton(column, body, this, QStringLiteral("Fermer"));
    setContent(body);
}

// Uses 490, the width passed to the constructor, and not the 480 of the two cards above.
QSize InfoEmplacementCmdSheet::sizeHint() const {
    return guardSize(this, 490);
}

// The 570 given to KitCard is wider than the 300 that sizeHint() asks for.
SelectionnezPaiementSheet::SelectionnezPaiementSheet(QWidget* parent) : KitCard(Fill::card, 570, 20, parent) {
    setObjectName(QStringLiteral("selectionnezPaiementSheet"));
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    QVBoxLayout* column = guardColumn(body);
    guardText(column, body, QStringLiteral("Veuillez sélectionner un moyen de paiement"),
              textStyles(this).bodyLarge.withColor(c.textPrimary), Qt::AlignCenter,
              QStringLiteral("guardText"));
    addCloseButton(column, body, this, QStringLiteral("Fermer"));
    setContent(body);
}

// Asks for 300, so the short text sits in a narrow card rather than one 570 wide.
QSize SelectionnezPaiementSheet::sizeHint() const {
    return guardSize(this, 300);
}

PosMauvaisChoixMsgSheet::PosMauvaisChoixMsgSheet(const std::optional<QString>& message,
                                                 const std::optional<QString>& closeText, QWidget* parent)
    : KitCard(Fill::card, 570, 20, parent) {
    // MauvaisChoixMsgSheet sets the same object name, so a search by name alone does not tell the
    // two classes apart.
    setObjectName(QStringLiteral("mauvaisChoixMsgSheet"));
    const AppColors& c = colors(this);
    auto* body = new QWidget;
    QVBoxLayout* column = guardColumn(body);
    // The default stands in only for an absent message. An empty string counts as present and
    // gives an empty label; the same holds for `closeText` below.
    guardText(column, body, message.value_or(QStringLiteral("Veuillez respecter la sélection")),
              textStyles(this).bodyLarge.withColor(c.textPrimary), Qt::AlignCenter,
              QStringLiteral("guardText"));
    addCloseButton(column, body, this, closeText.value_or(QStringLiteral("Fermer")));
    setContent(body);
}

QSize PosMauvaisChoixMsgSheet::sizeHint() const {
    return guardSize(this, 300);
}

// The callback is moved through the coroutine into the card, which runs it itself. The task
// therefore tells the caller that the card has closed, not which place was chosen.
QCoro::Task<> showSelectionnezTableSheet(QWidget* context, std::function<void(QWidget* window)> choosePlace) {
    co_await showCentred(context, std::make_unique<SelectionnezTableSheet>(std::move(choosePlace)));
}

QCoro::Task<> showCreezUnComptoirSheet(QWidget* context) {
    co_await showCentred(context, std::make_unique<CreezUnComptoirSheet>());
}

QCoro::Task<> showInfoEmplacementCmdSheet(QWidget* context) {
    co_await showCentred(context, std::make_unique<InfoEmplacementCmdSheet>());
}

QCoro::Task<> showSelectionnezPaiementSheet(QWidget* context) {
    co_await showCentred(context, std::make_unique<SelectionnezPaiementSheet>());
}

// Both texts are optional and independent: a caller can replace the message and keep the default
// label of the button, or the reverse.
QCoro::Task<> showMauvaisChoixMsgSheet(QWidget* context, std::optional<QString> message,
                                       std::optional<QString> closeText) {
    co_await showCentred(context, std::make_unique<PosMauvaisChoixMsgSheet>(message, closeText));
}

}  // namespace tavik
