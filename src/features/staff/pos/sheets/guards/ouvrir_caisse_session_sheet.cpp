#include "features/staff/pos/sheets/guards/ouvrir_caisse_session_sheet.h"

#include "core/api/app_exception.h"
#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/decimal_text.h"
#include "features/staff/pos/state/ouvrir_caisse_session_notifier.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

QString ouvrirCaisseSubtitle(const Scope& scope) {
    QString device;
    const AuthState auth = scope.read(authNotifierProvider);
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth)) {
        device = op->device.name;
    } else if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&auth)) {
        device = pending->device.name;
    }
    QString user;
    if (const std::optional<UserModel> current = scope.read(currentUserProvider)) {
        user = current->firstName + u' ' + current->lastName;
    }
    const QDateTime now = scope.read(clockProvider)->now().toLocalTime();
    return QStringList{device, user, QLocale(QLocale::French).toString(now, QStringLiteral("dd/MM H:mm"))}
        .join(QStringLiteral(" • "));
}

}  // namespace

std::optional<double> parseFondOuverture(const QString& text) {
    const std::optional<double> value = parseTypedDecimal(text.trimmed());
    if (!value || *value < 0) {
        return std::nullopt;
    }
    return value;
}

OuvrirCaisseSessionSheet::OuvrirCaisseSessionSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, 700, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("ouvrirCaisseSessionSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s10);
    column->addWidget(kitLabel(QStringLiteral("Ouvrir une session caisse"),
                               t.titleLarge.withColor(c.textPrimary).weight(700), body));
    column->addWidget(kitLabel(ouvrirCaisseSubtitle(scope_), t.bodyMedium.withColor(c.textSecondary), body,
                               QStringLiteral("ouvrirCaisseSubtitle")));
    column->addSpacing(space::s6);
    column->addWidget(kitLabel(QStringLiteral("FOND D'OUVERTURE"),
                               t.labelMedium.withColor(c.textSecondary).weight(700), body));
    auto* amountField = new KitTextField({.objectName = QStringLiteral("fondOuvertureField"),
                                          .look = KitTextField::Look::standard,
                                          .bareEdit = true},
                                         body);
    amount_ = amountField->lineEdit();
    amount_->setPlaceholderText(QStringLiteral("Saisissez un montant..."));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amount_->setMinimumHeight(44);
    amount_->addAction(QIcon(kitIconPixmap(KitIcon::euro, 18, c.textSecondary)), QLineEdit::TrailingPosition);
    connect(amount_, &QLineEdit::textChanged, this, [this] { refresh(); });
    column->addWidget(amountField);
    column->addWidget(
        kitLabel(QStringLiteral("Saisissez le fond d'ouverture (0 € accepté) pour activer « Démarrer la "
                                "session »."),
                 t.bodySmall.withColor(c.textSecondary), body));
    column->addSpacing(space::s6);
    column->addWidget(kitLabel(QStringLiteral("OUVRIR LA CAISSE ÉLECTRIQUEMENT"),
                               t.labelMedium.withColor(c.textSecondary).weight(700), body));
    drawer_ = new QPushButton(QStringLiteral("Ouvrir"), body);
    drawer_->setObjectName(QStringLiteral("ouvrirTiroirButton"));
    drawer_->setIcon(kitIconForButton(KitIcon::lockOpen, 16, c.textPrimary, c.textTertiary));
    TavikButtonStyles::small().applyTo(drawer_, ButtonKind::outlined);
    connect(drawer_, &QPushButton::clicked, this, [this] { onOpenDrawer(); });
    column->addWidget(drawer_, 0, Qt::AlignLeft);
    auto* info = new KitNotice(
        {.kind = KitNotice::Kind::information,
         .icon = KitIcon::infoCircle,
         .text = QStringLiteral(
             "Le montant saisi devient le fond de référence de la caisse pour toute la session. À la "
             "fermeture, l'écart sera calculé sur cette base — une erreur de saisie sera reportée jusqu'à "
             "la fin du service et signalée comme un manque ou un excédent suspect."),
         .iconSize = 20,
         .signalIcon = true,
         .margins = {12, 10, 12, 10},
         .objectName = QStringLiteral("ouvrirCaisseInfo")},
        body);
    column->addWidget(info);

    TavikSheetFooter::Config config;
    config.primaryLabel = QStringLiteral("Démarrer la session");
    config.cancelLabel = QStringLiteral("Annuler");
    config.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(config, body);
    column->addWidget(footer_);
    setContent(body);

    scope_.listen(
        ouvrirCaisseSessionNotifierProvider, this, [this](const OuvrirCaisseSessionState&) { refresh(); },
        FireImmediately);
}

void OuvrirCaisseSessionSheet::refresh() {
    const OuvrirCaisseSessionState state = scope_.read(ouvrirCaisseSessionNotifierProvider);
    footer_->setOnPrimary(parseFondOuverture(amount_->text())
                              ? TavikSheetFooter::Action([this] { onStartSession(); })
                              : TavikSheetFooter::Action());
    footer_->setSubmitting(state.isSubmitting);
    if (auto* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!state.isSubmitting);
    }
}

void OuvrirCaisseSessionSheet::onStartSession() {
    if (!readPermissionOptimistic(scope_, PermissionCode::cashSessionOpen)) {
        Toast::error(this, QStringLiteral("Accès non autorisé"),
                     QStringLiteral("Vous n'avez pas l'autorisation d'ouvrir une session de caisse."));
        return;
    }
    const std::optional<double> amount = parseFondOuverture(amount_->text());
    if (!amount) {
        return;
    }
    launch(this,
           [self = QPointer<OuvrirCaisseSessionSheet>(this), scope = scope_,
            value = *amount]() -> QCoro::Task<> {
               const OuvrirCaisseSessionResult result =
                   co_await scope.notifier(ouvrirCaisseSessionNotifierProvider).openSession(value);
               if (!self) {
                   co_return;
               }
               if (result.ok) {
                   Toast::success(self, QStringLiteral("Session ouverte"),
                                  QStringLiteral("La session caisse a bien été ouverte"));
                   closeTavikModal(self);
                   co_return;
               }
               const AppErrorKind kind = result.error ? result.error->kind() : AppErrorKind::unknown;
               if (kind == AppErrorKind::conflict) {
                   Toast::error(self, QStringLiteral("Conflit"),
                                QStringLiteral("Une session de caisse est déjà ouverte sur cet appareil."));
               } else if (kind == AppErrorKind::forbidden) {
                   Toast::error(
                       self, QStringLiteral("Accès refusé"),
                       QStringLiteral("Vous n'avez pas la permission d'ouvrir une session de caisse."));
               } else if (kind == AppErrorKind::network) {
                   Toast::error(self, QStringLiteral("Erreur"),
                                QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
               } else {
                   Toast::error(self, QStringLiteral("Erreur"),
                                QStringLiteral("La session caisse n'a pas été ouverte"));
               }
           });
}

void OuvrirCaisseSessionSheet::onOpenDrawer() {
    if (scope_.read(ouvrirCaisseSessionNotifierProvider).isOpeningDrawer) {
        return;
    }
    launch(this, [self = QPointer<OuvrirCaisseSessionSheet>(this), scope = scope_]() -> QCoro::Task<> {
        const bool opened = co_await scope.notifier(ouvrirCaisseSessionNotifierProvider).openDrawer();
        if (self && !opened) {
            Toast::error(self, QStringLiteral("Erreur"),
                         QStringLiteral("Veuillez vérifier la connexion à l'imprimante"));
        }
    });
}

QCoro::Task<> showOuvrirCaisseSessionSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModal(context, std::make_unique<OuvrirCaisseSessionSheet>(scope), options);
}

}  // namespace tavik::pos
