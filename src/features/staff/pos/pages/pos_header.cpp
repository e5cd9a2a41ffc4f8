#include "features/staff/pos/pages/pos_header.h"

#include "core/auth/auth_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/pages/pos_page_actions.h"
#include "features/staff/pos/sheets/parametres_pos_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/page_inset.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace tavik::pos {
PosMoreMenuButton::PosMoreMenuButton(Scope scope, QWidget* parent)
    : KitSquareButton(KitIcon::moreVertical, QStringLiteral("Plus d'options"), SquareButtonTone::outlined, 40,
                      20, parent),
      scope_(scope) {
    setObjectName(QStringLiteral("posMoreMenuButton"));
    connect(this, &QPushButton::clicked, this, [this] { openMore(); });
}

void PosMoreMenuButton::openMore() {
    QPointer<PosMoreMenuButton> self(this);
    const Scope scope = scope_;
    QList<TavikPopoverItem> items{
        {KitIcon::gear, QStringLiteral("Paramètres"),
         [self, scope] {
             if (self) {
                 launch(self.data(), showParametresPosSheet(self, scope));
             }
         }},
        {KitIcon::refresh, QStringLiteral("Recharger le menu"), [scope] { rechargerMenuPos(scope); }},
        {KitIcon::desktop, QStringLiteral("Écran client"), [scope] { openEcranClient(scope); }},
    };
    launch(this, showTavikPopover(this, std::move(items)));
}

PosHeader::PosHeader(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("posHeader"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(space::s24, space::s12, space::s16, space::s12);
    row_->setSpacing(space::s8);
    auto* title = new QLabel(QStringLiteral("Prise de commande"), this);
    title->setObjectName(QStringLiteral("posTitle"));
    title->setMinimumWidth(0);
    t.titleLarge.withColor(c.textPrimary).weight(700).applyTo(title);
    row_->addWidget(title, 1);

    auto* commandes = new KitButton(QStringLiteral("Commandes passées"), this);
    commandes->setObjectName(QStringLiteral("posPastOrdersButton"));
    TavikButtonStyles::standard().applyTo(commandes, ButtonKind::outlined);
    commandes->setIcon(kitIconForButton(KitIcon::chevronDown, 16, c.primary, c.textTertiary));
    commandes->setLayoutDirection(Qt::RightToLeft);
    connect(commandes, &QPushButton::clicked, this,
            [this] { launch(this, openPastOrdersFromPos(this, scope_)); });
    row_->addWidget(commandes);

    caisse_ = new KitSquareButton(KitIcon::till, QStringLiteral("Caisse"), SquareButtonTone::outlined, 40, 20,
                                  this);
    caisse_->setObjectName(QStringLiteral("posCaisseButton"));
    connect(caisse_, &QPushButton::clicked, this, [this] { launch(this, openCaissePos(this, scope_)); });
    row_->addWidget(caisse_);
    // A shared till with its own cash register.
    const auto showCaisse = [this] {
        const AuthState auth = scope_.read(authNotifierProvider);
        const bool terminal = std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(auth) ||
                              std::holds_alternative<AuthStateAuthenticatedDevicePending>(auth);
        caisse_->setVisible(terminal && scope_.read(hasCaisseProvider));
    };
    scope_.listen(authNotifierProvider, this, [showCaisse](const AuthState&) { showCaisse(); });
    scope_.listen(hasCaisseProvider, this, [showCaisse](bool) { showCaisse(); });
    showCaisse();

    row_->addSpacing(space::s4);
    row_->addWidget(new PosMoreMenuButton(scope_, this));
}

int PosHeader::leftMargin() const {
    return row_->contentsMargins().left();
}

void PosHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int left = pageTitleInset(window()->width());
    if (row_->contentsMargins().left() != left) {
        QMargins margins = row_->contentsMargins();
        margins.setLeft(left);
        row_->setContentsMargins(margins);
    }
}

}  // namespace tavik::pos
