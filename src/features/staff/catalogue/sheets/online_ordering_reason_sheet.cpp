/*
 * Builds the sheet as one column inside a ReasonSheet body: title, explanation, the reason field
 * with its clear button, the ready-made reasons, then the footer. The editor's text is the one
 * shared value: the current reason, a ready-made reason and the clear button all write to it, and
 * its textChanged signal drives the clear button's visibility. The footer either confirms the body
 * or closes the modal without a value, and the coroutine at the end hands that outcome to the
 * caller.
 */
#include "features/staff/catalogue/sheets/online_ordering_reason_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/reason_sheet.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::catalogue {
namespace {

constexpr int kReasonMaxLength = 500;
constexpr int kReadyLabelLength = 32;

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the returned
// reference.
const QStringList& onlineOrderingReadyReasons() {
    static const QStringList reasons{
        QStringLiteral(
            "Pour réguler le flux, nous avons temporairement désactivé les commandes en ligne. Veuillez "
            "réessayer dans quelques instants."),
        QStringLiteral("Service complet pour le moment, merci de votre compréhension."),
        QStringLiteral("Fermeture exceptionnelle."),
        QStringLiteral("Affluence trop élevée, réessayez bientôt."),
    };
    return reasons;
}

// "Fermeture exceptionnelle." has 25 characters and stays whole; "Affluence trop élevée, réessayez
// bientôt." has 41 and becomes "Affluence trop élevée, réessayez…". The cut counts characters, not
// words, so it can fall inside a word.
QString readyReasonLabel(const QString& reason) {
    if (reason.size() <= kReadyLabelLength) {
        return reason;
    }
    return reason.left(kReadyLabelLength) + QStringLiteral("…");
}

OnlineOrderingReasonSheet::OnlineOrderingReasonSheet(std::optional<QString> currentReason, QWidget* parent)
    : KitCard(Fill::card, 500, 20, parent) {
    setObjectName(QStringLiteral("onlineOrderingReasonSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The reason is optional: nothing checks it, and "Désactiver" closes with it trimmed.
    body_ = new ReasonSheet({.reason = {.key = QStringLiteral("reason"),
                                        .input = {.hint = QStringLiteral("Tapez ici…"),
                                                  .maxLength = kReasonMaxLength,
                                                  .maxLines = 3}},
                             .field = {.objectName = QStringLiteral("reasonField"),
                                       .counter = KitTextField::Counter::hidden,
                                       .look = KitTextField::Look::standard,
                                       .fixedLinesMargin = 16},
                             .focusOnShow = false},
                            this);
    QWidget* body = body_;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);

    auto* title = new QLabel(QStringLiteral("Désactiver la commande en ligne"), body);
    title->setWordWrap(true);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* explanation = new QLabel(
        QStringLiteral("Vous pouvez préciser une raison (facultatif) qui sera affichée à vos clients. "
                       "Sans raison, un message générique est affiché."),
        body);
    explanation->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(explanation);
    column->addWidget(explanation);

    auto* fieldRow = new QHBoxLayout;
    KitTextField* field = body_->placeReasonField(fieldRow, 1);
    // Set before clear_ exists and before textChanged is connected: refreshClear dereferences
    // clear_, so an earlier connection would reach an uninitialised pointer. No reason and an
    // empty one both start the field blank.
    field->setText(currentReason.value_or(QString()));
    clear_ = new QToolButton(body);
    clear_->setObjectName(QStringLiteral("reasonClear"));
    clear_->setAutoRaise(true);
    clear_->setToolTip(QStringLiteral("Effacer"));
    clear_->setIcon(QIcon(kitIconPixmap(KitIcon::close, 18, c.textSecondary)));
    // Held at the top so that the button stays level with the first line of a field several lines
    // tall.
    fieldRow->addWidget(clear_, 0, Qt::AlignTop);
    column->addLayout(fieldRow);
    connect(clear_, &QToolButton::clicked, field->textEdit(), &QPlainTextEdit::clear);
    // Every change, the clear button's and a ready-made reason's included.
    connect(field->textEdit(), &QPlainTextEdit::textChanged, this, [this] { refreshClear(); });

    // One ready-made reason a line: a phone's width holds only one of these labels anyway.
    auto* readyBox = new QWidget(body);
    auto* readyColumn = new QVBoxLayout(readyBox);
    readyColumn->setContentsMargins(0, 0, 0, 0);
    readyColumn->setSpacing(space::s8);
    for (const QString& reason : onlineOrderingReadyReasons()) {
        auto* button = new QPushButton(readyReasonLabel(reason), readyBox);
        // The buttons share one object name, so findChildren returns them all while findChild
        // returns a single one.
        button->setObjectName(QStringLiteral("readyReason"));
        TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
        // The lambda keeps its own copy of the full reason, so a click writes the whole sentence
        // and not the shortened label. It replaces whatever was typed.
        connect(button, &QPushButton::clicked, this,
                [field, reason] { field->textEdit()->setPlainText(reason); });
        readyColumn->addWidget(button, 0, Qt::AlignLeft);
    }
    column->addWidget(readyBox);

    column->addWidget(new TavikSheetFooter({.primaryLabel = QStringLiteral("Désactiver"),
                                            .onPrimary = [this] { body_->confirm(); },
                                            .onCancel = [this] { closeTavikModal(this); }},
                                           body));
    setContent(body);
    // The starting text was set before the connection, so no signal has accounted for it: without
    // this call the clear button would show beside an empty field.
    refreshClear();
}

QPlainTextEdit* OnlineOrderingReasonSheet::field() const {
    return body_->reasonField()->textEdit();
}

void OnlineOrderingReasonSheet::refreshClear() {
    clear_->setVisible(!body_->reasonField()->text().isEmpty());
}

// An empty string and nothing are different answers: the first turns ordering off without a
// reason, the second means the sheet was dismissed. Callers must test the optional itself, not the
// emptiness of its text.
QCoro::Task<std::optional<QString>> showOnlineOrderingReasonSheet(QWidget* context,
                                                                  std::optional<QString> currentReason) {
    auto shown = showTavikModal<QString>(
        context, std::make_unique<OnlineOrderingReasonSheet>(std::move(currentReason)),
        {.isScrollControlled = true});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
