#include "shared/components/set_raison_sheet.h"

#include "platform/time/clock_provider.h"
#include "shared/components/button_height.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/keyed_debouncer.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {
namespace {

const QString kSetRaisonDebounceTag = QStringLiteral("setRaison.textController");

// Room around the field's three lines.
constexpr int kFieldLinesMargin = 16;

// Any text is a reason, spaces included: it goes as typed.
std::optional<QString> reasonRequired(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("La raison est requise");
    }
    return std::nullopt;
}

// Lays the ready-made reasons out on as many rows as the width needs, 8 apart both ways.
class SetRaisonReasonFlow : public QWidget {
  public:
    explicit SetRaisonReasonFlow(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void add(QPushButton* button) {
        button->setParent(this);
        buttons_.append(button);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return QSize(300, heightForWidth(300)); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

  protected:
    void resizeEvent(QResizeEvent*) override {
        // The rows the width allows decide the height the dialog must give.
        const int needed = place(width(), true);
        if (minimumHeight() != needed) {
            setMinimumHeight(needed);
        }
    }

  private:
    int place(int width, bool move) const {
        int x = 0;
        int y = 0;
        int rowHeight = 0;
        for (QPushButton* b : buttons_) {
            const QSize s = b->sizeHint();
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += rowHeight + 8;
                rowHeight = 0;
            }
            if (move) {
                b->setGeometry(x, y, std::min(s.width(), width), s.height());
            }
            x += s.width() + 8;
            rowHeight = std::max(rowHeight, s.height());
        }
        return y + rowHeight;
    }
    QList<QPushButton*> buttons_;
};

}  // namespace

QStringList setRaisonReadyMadeReasons(bool isCancelRequest) {
    if (isCancelRequest) {
        return {QStringLiteral("Produit déjà en préparation"), QStringLiteral("Refusée"),
                QStringLiteral("Impossible d'annuler ce produit"),
                QStringLiteral("Navré, le produit est déjà préparé")};
    }
    return {QStringLiteral("Non donnée"), QStringLiteral("Fin de service"), QStringLiteral("Table réservée"),
            QStringLiteral("Table non adaptée")};
}

SetRaisonSheet::SetRaisonSheet(Scope scope, bool isCancelRequest, Variant variant, QWidget* parent)
    : ReasonSheet({.reason = {.key = QStringLiteral("raison"),
                              .check = reasonRequired,
                              .input = {.hint = QStringLiteral("Tapez ici..."), .maxLines = 3}},
                   .field = {.objectName = QStringLiteral("setRaisonField"),
                             .look = KitTextField::Look::standard,
                             .fixedLinesMargin = kFieldLinesMargin},
                   .trimmed = false},
                  parent),
      variant_(variant) {
    setObjectName(QStringLiteral("setRaisonSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setMaximumWidth(500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);

    auto* title = new QLabel(QStringLiteral("Raison du refus"), this);
    t.headlineSmall.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);

    KitTextField* reason = placeReasonField(column);
    clear_ = new QPushButton(this);
    clear_->setObjectName(QStringLiteral("setRaisonClear"));
    clear_->setToolTip(QStringLiteral("Effacer"));
    clear_->setAccessibleName(QStringLiteral("Effacer"));
    clear_->setIcon(kitIconForButton(KitIcon::close, 16, c.textSecondary, c.textTertiary));
    clear_->setFlat(true);
    clear_->setFixedWidth(32);
    keepButtonHeight(clear_, 32);
    clear_->hide();
    connect(clear_, &QPushButton::clicked, this, [this] {
        field()->clear();
        refreshClearButton();
    });
    reason->addTrailing(clear_, Qt::AlignTop);

    auto* flow = new SetRaisonReasonFlow(this);
    for (const QString& reason : setRaisonReadyMadeReasons(isCancelRequest)) {
        auto* button = new QPushButton(reason);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            variant == Variant::service
                ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; "
                                 "border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 5px 12px; }")
                      .arg(sheetColor(c.accent), sheetColor(c.onAccent))
                : QStringLiteral(
                      "QPushButton { background: transparent; color: %1; border: 1px "
                      "solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 5px 12px; }")
                      .arg(sheetColor(c.accent)));
        connect(button, &QPushButton::clicked, this, [this, reason] { insertReason(reason); });
        flow->add(button);
    }
    column->addWidget(flow);

    footer_ = new TavikSheetFooter({.primaryLabel = QStringLiteral("Valider"),
                                    .onPrimary = [this] { confirm(); },
                                    .cancelLabel = QStringLiteral("Annuler"),
                                    .onCancel = [this] { closeTavikModal(this); }},
                                   this);
    column->addWidget(footer_);

    if (variant_ == Variant::refusal) {
        debouncer_ = new KeyedDebouncer(scope.read(clockProvider), this);
    }
    reason->onChanged([this](const QString&) { onTextChanged(); });
}

QPlainTextEdit* SetRaisonSheet::field() const {
    return reasonField()->textEdit();
}

SetRaisonSheet::~SetRaisonSheet() {
    if (debouncer_) {
        debouncer_->cancel(kSetRaisonDebounceTag);
    }
}

void SetRaisonSheet::insertReason(const QString& reason) {
    const QString current = field()->toPlainText();
    field()->setPlainText(current.isEmpty() ? reason : current + QStringLiteral(", ") + reason);
    field()->moveCursor(QTextCursor::End);
    refreshClearButton();
}

void SetRaisonSheet::onTextChanged() {
    if (debouncer_) {
        debouncer_->debounce(kSetRaisonDebounceTag, std::chrono::seconds(2),
                             [this] { refreshClearButton(); });
    } else {
        refreshClearButton();
    }
}

void SetRaisonSheet::refreshClearButton() {
    clear_->setVisible(!field()->toPlainText().isEmpty());
}

QCoro::Task<std::optional<QString>> showSetRaisonSheet(QWidget* context, Scope scope) {
    auto* sheet = new SetRaisonSheet(scope, true, SetRaisonSheet::Variant::refusal);
    TavikModalOptions options;
    options.barrierDismissible = true;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<QString>(context, std::make_unique<ConfirmDialogCard>(sheet), options);
    co_return co_await shown;
}

}  // namespace tavik
