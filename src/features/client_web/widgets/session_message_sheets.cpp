/*
 * Builds the guest's message cards and opens them as modal sheets. A sheet class gives
 * ClientWebMessageSheet its name and card width, then fills column() with texts and pill buttons
 * from the two helpers. The show functions for these classes create the sheet without a parent and
 * hand it to openMessageSheet, which suspends until the modal is done. The close buttons call
 * closeTavikModal on their own sheet, and that lets the waiting caller go on. The invalid choice
 * message has no class here and goes through showMauvaisChoixMsgSheet instead.
 */
#include "features/client_web/widgets/session_message_sheets.h"

#include "l10n/app_localizations.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// These bound the card itself, in pixels. The sheet around it is given more, since the constructor
// below adds KitCard::kShadowRoom on both sides.
constexpr int kMessageCardWidth = 420;
constexpr int kWrongTableCardWidth = 500;
const QString kSuccessCheckAsset = QStringLiteral(":/assets/jsons/Success_Check1_(1).json");

// A guest's card sheet: the card alone shows, at the bottom at every width, never dragged.
TavikModalOptions guestCardSheetOptions() {
    // barrierDismissible keeps its default here, and openDismissibleCardSheet relies on that;
    // openMessageSheet switches it off on its own copy of the options.
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.enableDrag = false;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    return options;
}

}  // namespace

QCoro::Task<> openMessageSheet(QWidget* context, std::unique_ptr<QWidget> sheet) {
    TavikModalOptions options = guestCardSheetOptions();
    options.barrierDismissible = false;
    // The sheet moves into the modal, so the caller keeps no pointer to it and must not expect to
    // read its state afterwards.
    co_await showTavikModalAny(context, std::move(sheet), options);
}

QCoro::Task<> openDismissibleCardSheet(QWidget* context, std::unique_ptr<QWidget> sheet) {
    co_await showTavikModalAny(context, std::move(sheet), guestCardSheetOptions());
}

// The style carries the colour as well as the font, so callers pass one that already went through
// withColor. The label belongs to `parent`, but it still has to be added to a layout by the
// caller. The object name is what tells the texts of a card apart in lookups.
QLabel* messageText(const QString& text, const AppTextStyle& style, Qt::Alignment alignment,
                    const QString& name, QWidget* parent) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    style.applyTo(label);
    return label;
}

// A pill-shaped button, filled or outlined, that keeps its label's width.
QPushButton* messagePillButton(const QString& label, ButtonKind kind, const QString& name, QWidget* parent) {
    // The radius is half the minimum height, 22 for 44, which makes the ends full half circles;
    // change one and the other has to follow. The button keeps its own width only because the
    // callers add it to their layout with an alignment; without one, the column would stretch it
    // across the card.
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 44;
    style.radius = 22;
    style.padding = {28, 0, 28, 0};
    style.applyTo(button, kind);
    return button;
}

// The card and its empty content widget are created here and passed to the base, which is told a
// maximum width of the card plus its shadow on the left and right. Subclasses may use column()
// from the start of their own constructor body, since this one has finished by then.
ClientWebMessageSheet::ClientWebMessageSheet(const QString& objectName, int maxCardWidth, QWidget* parent)
    : ClientWebCardSheet(new KitCard(new QWidget, KitCard::Fill::card, maxCardWidth, 24),
                         maxCardWidth + 2 * KitCard::kShadowRoom, 0, 0, Placement::fullHeight, parent) {
    setObjectName(objectName);
    card()->setObjectName(objectName + QStringLiteral("Card"));
    // The cast holds because the initialiser above gave the base a KitCard. Installing the column
    // on the card's content also makes column()->parentWidget() return that content, which the
    // simpler sheets use as parent for their labels.
    column_ = new QVBoxLayout(static_cast<KitCard*>(card())->content());
    column_->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column_->setSpacing(space::s16);
}

RejoindreCommandeSheet::RejoindreCommandeSheet(QWidget* parent)
    : ClientWebMessageSheet(QStringLiteral("rejoindreCommandeSheet"), kMessageCardWidth, parent) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The whole first step lives in one widget, so that showSuccess can take it away in one piece.
    // It has no parent until column()->addWidget at the end adopts it.
    information_ = new QWidget;
    auto* info = new QVBoxLayout(information_);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(space::s12);
    info->addWidget(messageText(l10n.text("clientWebJoinOrderTitle"), t.titleMedium.withColor(c.textPrimary),
                                Qt::AlignHCenter, QStringLiteral("joinOrderTitle"), information_));
    info->addWidget(messageText(l10n.text("clientWebJoinOrderDescription"),
                                t.bodyMedium.withColor(c.textSecondary), Qt::AlignHCenter,
                                QStringLiteral("joinOrderDescription"), information_));
    info->addSpacing(space::s8);
    QPushButton* next = messagePillButton(l10n.text("clientWebJoinOrderNext"), ButtonKind::filled,
                                          QStringLiteral("joinOrderNext"), information_);
    info->addWidget(next, 0, Qt::AlignHCenter);
    connect(next, &QPushButton::clicked, this, [this] { showSuccess(); });
    column()->addWidget(information_);
}

void RejoindreCommandeSheet::showSuccess() {
    // A second run would build another success view and then call hide() on information_, which is
    // null after the first.
    if (success_) {
        return;
    }
    success_ = true;
    const AppLocalizations l10n = AppLocalizations::of(this);
    successView_ = new QWidget;
    auto* layout = new QVBoxLayout(successView_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s16);
    auto* check = new LottieView(kSuccessCheckAsset, QSize(120, 120), successView_);
    check->setObjectName(QStringLiteral("joinOrderSuccessCheck"));
    check->setPlaysOnce(true);
    // The animation's own colours give way to the theme's.
    check->setFillColor(QStringLiteral("**"), colors(this).success);
    // The double star is a Lottie key path that matches at any depth, so the strokes turn white
    // whichever layer they sit in.
    check->setStrokeColor(QStringLiteral("**"), colors(this).white);
    layout->addWidget(check, 0, Qt::AlignHCenter);
    layout->addWidget(messageText(l10n.text("clientWebJoinOrderSuccessMessage"),
                                  textStyles(this).bodyLarge.withColor(colors(this).textPrimary),
                                  Qt::AlignHCenter, QStringLiteral("joinOrderSuccessMessage"), successView_));
    QPushButton* close = messagePillButton(l10n.text("clientWebJoinOrderClose"), ButtonKind::outlined,
                                           QStringLiteral("joinOrderClose"), successView_);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    // Hidden first, so the column gives it no room and the two steps are not seen together while
    // its deletion is pending.
    information_->hide();
    column()->addWidget(successView_);
    // This runs inside the clicked signal of a button that is a child of information_. Deleting at
    // once would destroy the sender in the middle of its own signal, so the deletion waits for the
    // event loop.
    information_->deleteLater();
    information_ = nullptr;
}

MauvaiseTableInfoSheet::MauvaiseTableInfoSheet(QWidget* parent)
    : ClientWebMessageSheet(QStringLiteral("mauvaiseTableInfoSheet"), kWrongTableCardWidth, parent) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The card's content widget, since that is where the base installed the column.
    auto* body = column()->parentWidget();
    column()->addWidget(messageText(l10n.text("clientWebWrongTableTitle"),
                                    t.titleMedium.withColor(c.textPrimary), Qt::AlignLeft,
                                    QStringLiteral("wrongTableTitle"), body));
    column()->addWidget(messageText(l10n.text("clientWebWrongTableBody"),
                                    t.bodyMedium.withColor(c.textSecondary), Qt::AlignLeft,
                                    QStringLiteral("wrongTableBody"), body));
    QPushButton* close = messagePillButton(l10n.text("clientWebWrongTableClose"), ButtonKind::outlined,
                                           QStringLiteral("wrongTableClose"), body);
    column()->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
}

RestoFermeMsgSheet::RestoFermeMsgSheet(QWidget* parent)
    : ClientWebMessageSheet(QStringLiteral("restoFermeMsgSheet"), kMessageCardWidth, parent) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    auto* body = column()->parentWidget();
    column()->addWidget(messageText(l10n.text("clientWebRestoClosedTitle"),
                                    textStyles(this).titleMedium.withColor(colors(this).textPrimary),
                                    Qt::AlignHCenter, QStringLiteral("restoClosedTitle"), body));
    QPushButton* close = messagePillButton(l10n.text("clientWebRestoClosedClose"), ButtonKind::outlined,
                                           QStringLiteral("restoClosedClose"), body);
    column()->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
}

QCoro::Task<> showRejoindreCommandeSheet(QWidget* context) {
    co_await openMessageSheet(context, std::make_unique<RejoindreCommandeSheet>());
}

QCoro::Task<> showMauvaiseTableInfoSheet(QWidget* context) {
    co_await openMessageSheet(context, std::make_unique<MauvaiseTableInfoSheet>());
}

bool mauvaiseTableInfoSheetShown(const QWidget* context) {
    if (!context) {
        return false;
    }
    // Only the window of `context` is searched. A sheet on its way out does not count, and
    // qobject_cast gives null for another kind of content: a closing wrong-table sheet beside an
    // open restaurant-closed sheet gives false.
    for (const TavikModalOverlay* overlay : TavikModalOverlay::openIn(context->window())) {
        if (!overlay->isClosing() && qobject_cast<const MauvaiseTableInfoSheet*>(overlay->content())) {
            return true;
        }
    }
    return false;
}

QCoro::Task<> showRestoFermeMsgSheet(QWidget* context) {
    co_await openMessageSheet(context, std::make_unique<RestoFermeMsgSheet>());
}

QCoro::Task<> showGuestChoiceMessage(QWidget* context, std::optional<QString> message) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    // Only an absent message falls back to the general text; one that is present but empty is
    // passed on as it is.
    auto telling = showMauvaisChoixMsgSheet(context, message.value_or(l10n.text("clientWebChoiceInvalid")),
                                            l10n.text("clientWebChoiceInvalidClose"));
    co_await telling;
}

}  // namespace tavik::client_web
