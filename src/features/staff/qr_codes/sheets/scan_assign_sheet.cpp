#include "features/staff/qr_codes/sheets/scan_assign_sheet.h"

#include "core/api/app_exception.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "features/staff/qr_codes/widgets/virgin_qr_list.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kScanSheetWidth = 700;
constexpr int kScanSheetHeight = 800;

QLabel* scanLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

ScanAssignSheet::ScanAssignSheet(Scope scope, QString tableId, QWidget* parent)
    : KitCard(Fill::card, kScanSheetWidth, 20, parent), scope_(scope), tableId_(std::move(tableId)) {
    setObjectName(u"scanAssignSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumHeight(kScanSheetHeight);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The sheet's one rule: its error banner.
    setStyleSheet(
        u"QFrame#scanAssignBanner { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            card) "; }"_s.arg(sheetColor(c.errorSurface), sheetColor(c.errorBorder)));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    column->setSpacing(space::s12);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(
        scanLabel(u"Associer un QR Code"_s, t.titleMedium.weight(800).withColor(c.textPrimary), content));
    titles->addWidget(scanLabel(u"Scannez si disponible, ou sélectionnez-en un dans la liste"_s,
                                t.bodySmall.withColor(c.textSecondary), content));
    head->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, content);
    close->setObjectName(u"scanAssignFermer"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    banner_ = new QFrame(content);
    banner_->setObjectName(u"scanAssignBanner"_s);
    auto* bannerLine = new QHBoxLayout(banner_);
    bannerLine->setContentsMargins(space::s12, space::s10, space::s6, space::s10);
    bannerLine->setSpacing(space::s10);
    auto* bannerIcon = new QLabel(banner_);
    bannerIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 22, c.error));
    bannerLine->addWidget(bannerIcon, 0, Qt::AlignTop);
    auto* bannerTexts = new QVBoxLayout;
    bannerTexts->setSpacing(space::s2);
    bannerTitle_ = scanLabel(QString(), t.bodyMedium.weight(700).withColor(c.errorText), banner_);
    bannerTitle_->setObjectName(u"scanAssignBannerTitle"_s);
    bannerDetail_ = scanLabel(QString(), t.bodySmall.withColor(c.errorText), banner_);
    bannerTexts->addWidget(bannerTitle_);
    bannerTexts->addWidget(bannerDetail_);
    bannerLine->addLayout(bannerTexts, 1);
    auto* hide = new IconButton(KitIcon::close, u"Masquer"_s, banner_, 28);
    hide->setObjectName(u"scanAssignMasquer"_s);
    connect(hide, &QAbstractButton::clicked, this, [this] { clearError(); });
    bannerLine->addWidget(hide, 0, Qt::AlignTop);
    banner_->hide();
    column->addWidget(banner_);

    auto* scan = new QPushButton(u"Scanner un QR code"_s, content);
    scan->setObjectName(u"scanAssignScanner"_s);
    scan->setIcon(kitIconForButton(KitIcon::qrCode, 18, c.white, c.textTertiary));
    TavikButtonStyle full = TavikButtonStyles::standard();
    full.fullWidth = true;
    full.applyTo(scan, ButtonKind::filled);
    connect(scan, &QPushButton::clicked, this, [this] { onScan(); });
    column->addWidget(scan);
    auto* ou = scanLabel(u"OU"_s, t.labelMedium.weight(700).withColor(c.textSecondary), content);
    ou->setAlignment(Qt::AlignHCenter);
    column->addWidget(ou);

    column->addWidget(new VirginQrList(
                          scope_,
                          {.loadFailure = u"Impossible de charger les QR codes"_s,
                           .emptyMessage = u"Tous vos QR codes sont déjà assignés."_s},
                          [this](const QrCode& code) { onPickQr(code); }, content),
                      1);
    setContent(content);
}

void ScanAssignSheet::onPickQr(const QrCode& code) {
    if (busy_ || code.id.isEmpty()) {
        return;
    }
    clearError();
    busy_ = true;
    launch(this, [this, id = code.id]() -> QCoro::Task<> {
        QPointer<ScanAssignSheet> self(this);
        const Scope scope = scope_;
        std::unique_ptr<AppException> failure;
        try {
            auto sending = scope.read(qrCodesApiProvider)->assignToTable({id}, tableId_);
            co_await sending;
        } catch (const AppException& e) {
            failure = e.clone();
        } catch (...) {
            if (self) {
                busy_ = false;
            }
            throw;
        }
        if (!self) {
            co_return;
        }
        busy_ = false;
        if (failure) {
            showError(*failure);
            co_return;
        }
        Toast::success(this, u"QR code associé"_s, u"Le QR code est maintenant lié à cette table."_s);
        closeTavikModal(this);
    });
}

void ScanAssignSheet::onScan() {
    if (busy_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ScanAssignSheet> self(this);
        auto scanning = scope_.read(qrLabelScannerProvider)(this);
        const std::optional<QString> text = co_await scanning;
        if (!self || !text || text->isEmpty() || *text == u"-1") {
            co_return;
        }
        auto sending = assignScannedToken(*text, false);
        co_await sending;
    });
}

QCoro::Task<> ScanAssignSheet::assignScannedToken(QString token, bool allowReassign) {
    if (busy_) {
        co_return;
    }
    QPointer<ScanAssignSheet> self(this);
    const Scope scope = scope_;
    clearError();
    busy_ = true;
    std::unique_ptr<AppException> failure;
    try {
        auto sending = scope.read(qrCodesApiProvider)->scanAndAssign(token, tableId_, allowReassign);
        co_await sending;
    } catch (const AppException& e) {
        failure = e.clone();
    } catch (...) {
        if (self) {
            busy_ = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    busy_ = false;
    if (failure) {
        auto handling = handleScanRefusal(std::move(failure), token);
        co_await handling;
        co_return;
    }
    Toast::success(this, allowReassign ? u"QR code changé de table"_s : u"QR code associé"_s,
                   u"Le QR code est maintenant lié à cette table."_s);
    closeTavikModal(this);
}

QCoro::Task<> ScanAssignSheet::handleScanRefusal(std::unique_ptr<AppException> failure, QString token) {
    if (qrScanErrorCode(*failure) != u"QR_ALREADY_ASSIGNED"_s) {
        showError(*failure);
        co_return;
    }
    QPointer<ScanAssignSheet> self(this);
    ConfirmQuestion question{.title = u"QR code déjà associé"_s,
                             .message = qrReassignQuestion(qrScanCurrentTableNum(*failure)),
                             .confirmLabel = u"Changer de table"_s};
    auto asking = showConfirmDialog(this, question);
    const bool move = co_await asking;
    if (!self || !move) {
        co_return;
    }
    auto sending = assignScannedToken(token, true);
    co_await sending;
}

void ScanAssignSheet::showError(const AppException& failure) {
    const QrMessage message = qrScanFailureMessage(failure);
    errorTitle_ = message.title;
    errorDetail_ = message.detail;
    renderBanner();
    Toast::error(this, message.title, message.detail);
}

void ScanAssignSheet::clearError() {
    if (!errorTitle_ && !errorDetail_) {
        return;
    }
    errorTitle_.reset();
    errorDetail_.reset();
    renderBanner();
}

void ScanAssignSheet::renderBanner() {
    banner_->setVisible(errorTitle_.has_value());
    bannerTitle_->setText(errorTitle_.value_or(QString()));
    bannerDetail_->setText(errorDetail_.value_or(QString()));
    bannerDetail_->setVisible(errorDetail_ && !errorDetail_->isEmpty());
}

ScannerSheet::ScannerSheet(QWidget* parent) : KitCard(Fill::card, 700, 20, parent) {
    setObjectName(u"scannerSheet"_s);
    setMaximumHeight(600);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s24);
    column->setSpacing(space::s12);
    auto* head = new QHBoxLayout;
    head->addWidget(
        scanLabel(u"Scanner un QR code"_s, t.titleMedium.weight(800).withColor(c.textPrimary), content), 1);
    auto* cancel = new IconButton(KitIcon::close, u"Annuler"_s, content);
    cancel->setObjectName(u"scannerAnnuler"_s);
    connect(cancel, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    head->addWidget(cancel, 0, Qt::AlignTop);
    column->addLayout(head);
    auto* icon = new QLabel(content);
    icon->setPixmap(kitIconPixmap(KitIcon::camera, 56, c.textTertiary));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = scanLabel(u"Scan indisponible sur cet appareil"_s,
                            t.bodyLarge.weight(700).withColor(c.textPrimary), content);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* text = scanLabel(u"Le scan caméra fonctionne sur téléphone. Choisissez le QR code dans la liste."_s,
                           t.bodyMedium.withColor(c.textSecondary), content);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    setContent(content);
}

const Provider<QrLabelScanner> qrLabelScannerProvider{
    "qrLabelScannerProvider", [](Ref&) -> QrLabelScanner {
        return [](QWidget* context) -> QCoro::Task<std::optional<QString>> {
            TavikModalOptions options;
            options.variant = TavikModalVariant::centeredDialog;
            options.isScrollControlled = true;
            auto scanning = showTavikModal<QString>(context, std::make_unique<ScannerSheet>(), options);
            co_return co_await scanning;
        };
    }};

QCoro::Task<> showScanAssignSheet(QWidget* context, Scope scope, QString tableId) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto showing = showTavikModalAny(context, std::make_unique<ScanAssignSheet>(scope, tableId), options);
    co_await showing;
}

}  // namespace tavik::qr_codes
