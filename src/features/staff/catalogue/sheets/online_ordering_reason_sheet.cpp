#include "features/staff/catalogue/sheets/online_ordering_reason_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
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
    auto* body = new QWidget(this);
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
    field_ = new QPlainTextEdit(body);
    field_->setObjectName(QStringLiteral("reasonField"));
    field_->setPlaceholderText(QStringLiteral("Tapez ici…"));
    field_->setPlainText(currentReason.value_or(QString()));
    field_->setTabChangesFocus(true);
    const int lineHeight = field_->fontMetrics().lineSpacing();
    field_->setFixedHeight(lineHeight * 3 + 16);
    fieldRow->addWidget(field_, 1);
    clear_ = new QToolButton(body);
    clear_->setObjectName(QStringLiteral("reasonClear"));
    clear_->setAutoRaise(true);
    clear_->setToolTip(QStringLiteral("Effacer"));
    clear_->setIcon(QIcon(kitIconPixmap(KitIcon::close, 18, c.textSecondary)));
    fieldRow->addWidget(clear_, 0, Qt::AlignTop);
    column->addLayout(fieldRow);
    connect(clear_, &QToolButton::clicked, field_, &QPlainTextEdit::clear);
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        // Longer texts are cut where the server's limit is.
        const QString text = field_->toPlainText();
        if (text.size() > kReasonMaxLength) {
            field_->setPlainText(text.left(kReasonMaxLength));
            field_->moveCursor(QTextCursor::End);
        }
        refreshClear();
    });

    // One ready-made reason a line: a phone's width holds only one of these labels anyway.
    auto* readyBox = new QWidget(body);
    auto* readyColumn = new QVBoxLayout(readyBox);
    readyColumn->setContentsMargins(0, 0, 0, 0);
    readyColumn->setSpacing(space::s8);
    for (const QString& reason : onlineOrderingReadyReasons()) {
        auto* button = new QPushButton(readyReasonLabel(reason), readyBox);
        button->setObjectName(QStringLiteral("readyReason"));
        TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
        connect(button, &QPushButton::clicked, this, [this, reason] { field_->setPlainText(reason); });
        readyColumn->addWidget(button, 0, Qt::AlignLeft);
    }
    column->addWidget(readyBox);

    column->addWidget(
        new TavikSheetFooter({.primaryLabel = QStringLiteral("Désactiver"),
                              .onPrimary = [this] { closeTavikModal(this, field_->toPlainText().trimmed()); },
                              .onCancel = [this] { closeTavikModal(this); }},
                             body));
    setContent(body);
    refreshClear();
}

void OnlineOrderingReasonSheet::refreshClear() {
    clear_->setVisible(!field_->toPlainText().isEmpty());
}

QCoro::Task<std::optional<QString>> showOnlineOrderingReasonSheet(QWidget* context,
                                                                  std::optional<QString> currentReason) {
    auto shown = showTavikModal<QString>(
        context, std::make_unique<OnlineOrderingReasonSheet>(std::move(currentReason)),
        {.isScrollControlled = true});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
