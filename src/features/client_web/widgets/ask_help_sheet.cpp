#include "features/client_web/widgets/ask_help_sheet.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/service_request_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_animations.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

struct HelpMotif {
    const char* code;
    const char* labelKey;
    KitIcon icon;
    bool onlyForPay;
};

constexpr HelpMotif kHelpMotifs[] = {
    {"PAYMENT_TPE", "clientWebAskHelpMotifCard", KitIcon::creditCard, false},
    {"PAYMENT_CASH", "clientWebAskHelpMotifCash", KitIcon::banknotes, false},
    {"NEED_WATER", "clientWebAskHelpMotifWater", KitIcon::glass, true},
    {"OTHER", "clientWebAskHelpMotifOther", KitIcon::waveHand, false},
};

// One reason: its icon and label; the "other" one also holds the field.
class MotifTile : public ClientWebChoiceTile {
  public:
    MotifTile(const HelpMotif& motif, const QString& label, QWidget* parent)
        : ClientWebChoiceTile(parent), code_(QString::fromLatin1(motif.code)), icon_(motif.icon) {
        setObjectName(QStringLiteral("motif_") + code_);
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(space::s48, space::s12, space::s14, space::s12);
        column_->setSpacing(space::s8);
        auto* text = new QLabel(label, this);
        text->setObjectName(QStringLiteral("motifLabel"));
        text->setWordWrap(true);
        textStyles(this).bodyMedium.withColor(colors(this).textPrimary).weight(600).applyTo(text);
        column_->addWidget(text);
    }
    const QString& code() const { return code_; }
    QVBoxLayout* column() const { return column_; }

  protected:
    void paintDecoration(QPainter& painter) override {
        const AppColors& c = colors(this);
        paintKitIcon(painter, icon_, QRectF(14, 14, 22, 22), isChosen() ? c.primary : c.textSecondary);
    }

  private:
    QString code_;
    KitIcon icon_;
    QVBoxLayout* column_;
};

}  // namespace

AskHelpSheet::AskHelpSheet(Scope scope, bool forPay, QWidget* parent)
    : ClientWebRequestSheet(QStringLiteral("askHelpSheet"), "clientWebAskHelpCancel",
                            "clientWebAskHelpConfirm", "clientWebAskHelpClose", "clientWebAskHelpSentMessage",
                            parent),
      scope_(scope),
      forPay_(forPay) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* host = form()->parentWidget();
    auto* wave = new LottieView(QString::fromLatin1(animations::kHandWave), QSize(96, 96), host);
    wave->setObjectName(QStringLiteral("askHelpWave"));
    form()->addWidget(wave, 0, Qt::AlignHCenter);
    form()->addWidget(messageText(l10n.text("clientWebAskHelpTitle"), t.titleMedium.withColor(c.textPrimary),
                                  Qt::AlignHCenter, QStringLiteral("askHelpTitle"), host));
    form()->addWidget(messageText(l10n.text("clientWebAskHelpSubtitle"),
                                  t.bodyMedium.withColor(c.textSecondary), Qt::AlignHCenter,
                                  QStringLiteral("askHelpSubtitle"), host));
    for (const HelpMotif& motif : kHelpMotifs) {
        if (motif.onlyForPay && !forPay_) {
            continue;
        }
        auto* tile = new MotifTile(motif, l10n.text(motif.labelKey), host);
        const QString code = tile->code();
        tile->onTap = [this, code] { chooseMotif(code); };
        if (code == u"OTHER") {
            auto* line = new QFrame(tile);
            line->setFrameShape(QFrame::HLine);
            line->setObjectName(QStringLiteral("motifDivider"));
            tile->column()->addWidget(line);
            auto* otherField = new KitTextField({.objectName = QStringLiteral("askHelpOther"),
                                                 .maxLines = 2,
                                                 .look = KitTextField::Look::standard,
                                                 .bareEdit = true},
                                                tile);
            other_ = otherField->textEdit();
            other_->setPlaceholderText(
                l10n.text(forPay_ ? "clientWebAskHelpOtherHintPayment" : "clientWebAskHelpOtherHintReason"));
            other_->setTabChangesFocus(true);
            const int lineHeight = other_->fontMetrics().lineSpacing();
            other_->setFixedHeight(2 * lineHeight + 16);
            // Writing a reason of one's own is choosing "other".
            connect(other_, &QPlainTextEdit::textChanged, this, [this] {
                if (!other_->toPlainText().trimmed().isEmpty() && motif_ != u"OTHER") {
                    chooseMotif(QStringLiteral("OTHER"));
                }
            });
            tile->column()->addWidget(otherField);
        }
        tiles_.append(tile);
        form()->addWidget(tile);
    }
}

void AskHelpSheet::chooseMotif(const QString& code) {
    motif_ = code;
    for (QWidget* tile : tiles_) {
        auto* motifTile = static_cast<MotifTile*>(tile);
        motifTile->setChosen(motifTile->code() == code);
    }
}

void AskHelpSheet::onConfirm() {
    if (isSending()) {
        return;
    }
    if (!motif_) {
        const AppLocalizations l10n = AppLocalizations::of(this);
        Toast::info(this, l10n.text("clientWebAskHelpMotifMissing"));
        return;
    }
    const ClientInfosState session = scope_.notifier(currentClientStateProvider).current();
    const QString type = *motif_;
    const QString reason = type == u"OTHER" && other_ ? other_->toPlainText() : QString();
    setSending(true);
    launch(this, [this, session, type, reason]() -> QCoro::Task<> {
        QPointer<AskHelpSheet> self(this);
        const std::shared_ptr<ServiceRequestApi> api = scope_.read(serviceRequestApiProvider);
        try {
            auto sending = api->createServiceRequest(reason, session.idClient.value_or(QString()),
                                                     session.idCommande.value_or(QString()),
                                                     session.resto ? session.resto->id : QString(),
                                                     session.table ? session.table->id : QString(), type);
            co_await sending;
            if (self) {
                self->showSent();
            }
        } catch (const ForbiddenException&) {
            // Not the runner: a bill moved to another table is news, told as information.
            if (self) {
                self->setSending(false);
                const AppLocalizations l10n = AppLocalizations::of(self);
                Toast::info(self, l10n.text("clientWebBillMovedTitle"),
                            l10n.text("clientWebBillMovedSubtitle"));
            }
        } catch (const AppException&) {
            if (self) {
                self->setSending(false);
                const AppLocalizations l10n = AppLocalizations::of(self);
                Toast::error(self, l10n.text("clientWebAskHelpErrorTitle"),
                             l10n.text("clientWebAskHelpErrorDescription"));
            }
        }
    });
}

QCoro::Task<> showAskHelpSheet(QWidget* context, Scope scope, bool forPay) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    co_await showTavikModalAny(
        context, std::make_unique<AskHelpSheet>(scope, forPay, context ? context->window() : nullptr),
        options);
}

}  // namespace tavik::client_web
