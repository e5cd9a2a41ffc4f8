#include "features/staff/catalogue/widgets/catalogue_item_row.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/money.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/product_image.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::catalogue {
namespace {

const QString kGenericErrorText = QStringLiteral("Une erreur est survenue. Réessayez plus tard.");

// The message of a refused availability change, by failure kind.
QString dispoFailureText(const AppException& e) {
    if (e.kind() == AppErrorKind::forbidden) {
        return QStringLiteral("Vous n'avez pas les droits pour modifier la disponibilité.");
    }
    if (e.kind() == AppErrorKind::notFound) {
        return QStringLiteral("Cet article n'existe plus.");
    }
    return QStringLiteral("La disponibilité n’a pas pu être mise à jour. Réessayez.");
}

QLabel* rowLabel(const QString& text, const AppTextStyle& style, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QString::fromLatin1(name));
    style.applyTo(label);
    return label;
}

}  // namespace

CatalogueDispoSwitch::CatalogueDispoSwitch(Scope scope, CatalogueItem item, QWidget* parent)
    : QWidget(parent), scope_(scope), item_(std::move(item)), switch_(new ToggleSwitch(this)) {
    setObjectName(QStringLiteral("catalogueDispoSwitch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(switch_);
    switch_->setObjectName(QStringLiteral("dispoToggle"));
    switch_->setChecked(item_.disponible);
    switch_->setEnabled(false);
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) { onChanged(checked); });
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsDisponibility), this,
        [this](bool allowed) { switch_->setEnabled(allowed); }, FireImmediately);
}

bool CatalogueDispoSwitch::value() const {
    return switch_->isChecked();
}

void CatalogueDispoSwitch::show(bool value) {
    const QSignalBlocker blocker(switch_);
    switch_->setChecked(value);
}

void CatalogueDispoSwitch::onChanged(bool value) {
    // Each change puts back what it found if its own call fails: the last failure decides.
    const bool before = !value;
    show(value);
    launch(this, [this, value, before]() -> QCoro::Task<> {
        QPointer<CatalogueDispoSwitch> alive(this);
        const Scope scope = scope_;
        const QString id = item_.id;
        try {
            auto sent = scope.read(catalogueApiProvider)->setDispo(id, value);
            co_await sent;
        } catch (const AppException& e) {
            if (!alive) {
                co_return;
            }
            show(before);
            Toast::error(this, QStringLiteral("Modification impossible"), dispoFailureText(e));
        } catch (const std::exception&) {
            ErrorReporter::log(QStringLiteral("Unhandled exception in CatalogueDispoSwitch._onChanged"),
                               log_names::kTavik, std::current_exception());
            if (alive) {
                show(before);
                Toast::error(this, QStringLiteral("Erreur"), kGenericErrorText);
            }
        }
    });
}

CatalogueItemRow::CatalogueItemRow(Scope scope, CatalogueItem item, QWidget* parent)
    : QWidget(parent), scope_(scope), item_(std::move(item)) {
    setObjectName(QStringLiteral("catalogueItemRow"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    column->addLayout(row);

    auto* picture = new ProductImage(12, this);
    picture->setObjectName(QStringLiteral("itemPicture"));
    picture->setFixedSize(100, 100);
    picture->setAddress(resolveMediaUrl(item_.pathImage, scope_.read(mediaBaseUrlProvider)));
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(rowLabel(item_.nom, t.bodyLarge.weight(600).withColor(c.textPrimary), "itemName", this));
    texts->addSpacing(2);
    texts->addWidget(rowLabel(formatPriceDoubleToFrench(item_.prix), t.bodyMedium.withColor(c.textSecondary),
                              "itemPrice", this));
    texts->addSpacing(10);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("dispoBox"));
    box->setFixedWidth(155);
    box->setStyleSheet(QStringLiteral("QFrame#dispoBox { border: 1px solid %1; border-radius: 10px; }")
                           .arg(c.border.name(QColor::HexArgb)));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 4, 6, 4);
    AppTextStyle dispoStyle = t.labelMedium.weight(600).withColor(c.textPrimary);
    dispoStyle.letterSpacing = 0.2;
    auto* dispoLabel = new QLabel(QStringLiteral("DISPONIBLE"), box);
    dispoStyle.applyTo(dispoLabel);
    boxRow->addWidget(dispoLabel);
    boxRow->addStretch();
    switch_ = new CatalogueDispoSwitch(scope_, item_, box);
    boxRow->addWidget(switch_);
    texts->addWidget(box, 0, Qt::AlignLeft);
    texts->addStretch();
    row->addLayout(texts, 1);

    more_ = new IconButton(KitIcon::moreVertical, QStringLiteral("Plus d'options"), nullptr, 40, 18);
    more_->setObjectName(QStringLiteral("itemMore"));
    connect(more_, &QToolButton::clicked, this, [this] { openMore(); });
    auto* guard = new PermissionGuard(scope_, PermissionCode::productsManage, more_, nullptr, this);
    row->addWidget(guard, 0, Qt::AlignVCenter);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(c.border.name(QColor::HexArgb)));
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(116, 0, 0, 0);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);
}

void CatalogueItemRow::openMore() {
    launch(this, showTavikPopover(
                     more_, {{KitIcon::editNote, QStringLiteral("Modifier"), [this] { onModifier(); }},
                             {KitIcon::trash, QStringLiteral("Supprimer"), [this] { onSupprimer(); }}}));
}

void CatalogueItemRow::onModifier() {
    launch(this, [this]() -> QCoro::Task<> { co_await modifier(); });
}

void CatalogueItemRow::onSupprimer() {
    launch(this, [this]() -> QCoro::Task<> { co_await supprimer(); });
}

QCoro::Task<> CatalogueItemRow::modifier() {
    QPointer<CatalogueItemRow> alive(this);
    const Scope scope = scope_;
    const bool isMenu = item_.isMenu;
    try {
        std::unique_ptr<QWidget> page;
        if (isMenu) {
            auto read = scope.read(catalogueApiProvider)->getMenuDetail(item_.id);
            MenuDetail menu = co_await read;
            if (!alive) {
                co_return;
            }
            page = std::make_unique<CreateMenuPage>(scope, std::move(menu));
        } else {
            auto read = scope.read(produitsApiProvider)->getDetail(item_.id);
            ProduitDetail produit = co_await read;
            if (!alive) {
                co_return;
            }
            page = std::make_unique<CreateProduitPage>(scope, std::move(produit));
        }
        auto shown = showTavikModalAny(this, std::move(page), {.isScrollControlled = true});
        co_await shown;
        // Saved or not, the card is read again.
        if (alive) {
            scope.invalidate(catalogueProvider);
        }
    } catch (const AppException& e) {
        if (!alive) {
            co_return;
        }
        QString text;
        if (e.kind() == AppErrorKind::notFound) {
            text = isMenu ? QStringLiteral("Ce menu n'existe plus.")
                          : QStringLiteral("Ce produit n'existe plus.");
        } else if (e.kind() == AppErrorKind::forbidden) {
            text = isMenu ? QStringLiteral("Vous n'avez pas les droits pour modifier ce menu.")
                          : QStringLiteral("Vous n'avez pas les droits pour modifier ce produit.");
        } else {
            text = isMenu ? QStringLiteral("Impossible de charger ce menu. Réessayez plus tard.")
                          : QStringLiteral("Impossible de charger ce produit. Réessayez plus tard.");
        }
        Toast::error(this, QStringLiteral("Édition impossible"), text);
    } catch (const std::exception&) {
        ErrorReporter::log(isMenu
                               ? QStringLiteral("Unhandled exception in CatalogueItemRow._onModifier (menu)")
                               : QStringLiteral("Unhandled exception in CatalogueItemRow._onModifier"),
                           log_names::kTavik, std::current_exception());
        if (alive) {
            Toast::error(this, QStringLiteral("Erreur"), kGenericErrorText);
        }
    }
}

QCoro::Task<> CatalogueItemRow::supprimer() {
    QPointer<CatalogueItemRow> alive(this);
    const Scope scope = scope_;
    const CatalogueItem item = item_;
    const ConfirmQuestion question{
        .title =
            item.isMenu ? QStringLiteral("Supprimer le menu ?") : QStringLiteral("Supprimer le produit ?"),
        .message = QStringLiteral("Voulez-vous vraiment supprimer ") +
                   (item.isMenu ? QStringLiteral("ce menu") : QStringLiteral("ce produit")) +
                   QStringLiteral(" « ") + item.nom + QStringLiteral(" » ? Cette action est irréversible."),
        .confirmLabel = QStringLiteral("Supprimer"),
        .isDestructive = true};
    auto asked = showConfirmDialog(this, question, false);
    const bool confirmed = co_await asked;
    if (!confirmed || !alive) {
        co_return;
    }
    std::optional<bool> dejaRetire;
    try {
        if (item.isMenu) {
            auto deleted = scope.read(catalogueApiProvider)->deleteMenu(item.id);
            co_await deleted;
        } else {
            auto deleted = scope.read(catalogueApiProvider)->deleteProduit(item.id);
            co_await deleted;
        }
        if (!alive) {
            co_return;
        }
        Toast::success(
            this, item.isMenu ? QStringLiteral("Menu supprimé") : QStringLiteral("Produit supprimé"),
            QStringLiteral("« ") + item.nom + QStringLiteral(" » a été supprimé de votre catalogue."));
        scope.invalidate(catalogueProvider);
        co_return;
    } catch (const AppException& e) {
        if (!alive) {
            co_return;
        }
        const bool dejaCommande =
            e.kind() == AppErrorKind::conflict && (e.code() == QStringLiteral("PRODUIT_DEJA_COMMANDE") ||
                                                   e.code() == QStringLiteral("FORMULE_DEJA_COMMANDEE"));
        if (dejaCommande) {
            // The server's word on the availability wins over the row's, which may be stale.
            bool disponible = item.disponible;
            if (e.extra() && e.extra()->isObject() && (*e.extra())["disponible"].isBool()) {
                disponible = (*e.extra())["disponible"].toBool();
            }
            dejaRetire = !disponible;
        } else {
            QString text = QStringLiteral("La suppression a échoué. Réessayez plus tard.");
            if (e.kind() == AppErrorKind::forbidden) {
                text = item.isMenu ? QStringLiteral(
                                         "Ce menu ne peut pas être supprimé car il est utilisé dans une "
                                         "commande non payée, ou vous n’avez pas les droits.")
                                   : QStringLiteral("Vous n'avez pas les droits pour supprimer ce produit.");
            } else if (e.kind() == AppErrorKind::notFound) {
                text = item.isMenu ? QStringLiteral("Ce menu n'existe plus.")
                                   : QStringLiteral("Ce produit n'existe plus.");
            }
            Toast::error(this, QStringLiteral("Suppression impossible"), text);
            co_return;
        }
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in CatalogueItemRow._onSupprimer"),
                           log_names::kTavik, std::current_exception());
        if (alive) {
            Toast::error(this, QStringLiteral("Erreur"), kGenericErrorText);
        }
        co_return;
    }
    if (dejaRetire) {
        auto proposed = proposerRetraitDeLaCarte(*dejaRetire);
        co_await proposed;
    }
}

QCoro::Task<> CatalogueItemRow::proposerRetraitDeLaCarte(bool dejaRetire) {
    QPointer<CatalogueItemRow> alive(this);
    const Scope scope = scope_;
    const CatalogueItem item = item_;
    if (dejaRetire) {
        Toast::info(this, QStringLiteral("Suppression impossible"),
                    item.isMenu
                        ? QStringLiteral("Cette formule a déjà été commandée : on la garde pour l’historique "
                                         "des ventes. Elle est déjà retirée de la carte.")
                        : QStringLiteral("Ce produit a déjà été commandé : on le garde pour l’historique des "
                                         "ventes. Il est déjà retiré de la carte."));
        co_return;
    }
    const QString message =
        item.isMenu
            ? QStringLiteral("La formule « ") + item.nom +
                  QStringLiteral(
                      " » a déjà été commandée. Pour garder l’historique de vos ventes complet, elle ne "
                      "peut pas être supprimée.\n\nVous pouvez la retirer de la carte : vos clients et "
                      "votre équipe ne pourront plus la commander, et ses ventes passées restent intactes.")
            : QStringLiteral("Le produit « ") + item.nom +
                  QStringLiteral(
                      " » a déjà été commandé. Pour garder l’historique de vos ventes complet, il ne "
                      "peut pas être supprimé.\n\nVous pouvez le retirer de la carte : vos clients et "
                      "votre équipe ne pourront plus le commander, et ses ventes passées restent intactes.");
    const ConfirmQuestion question{.title = QStringLiteral("Suppression impossible"),
                                   .message = message,
                                   .confirmLabel = QStringLiteral("Retirer de la carte")};
    auto asked = showConfirmDialog(this, question);
    const bool confirmed = co_await asked;
    if (!confirmed || !alive) {
        co_return;
    }
    try {
        auto sent = scope.read(catalogueApiProvider)->setDispo(item.id, false);
        co_await sent;
        if (!alive) {
            co_return;
        }
        Toast::success(
            this, QStringLiteral("Retiré de la carte"),
            QStringLiteral("« ") + item.nom +
                QStringLiteral(
                    " » n’est plus proposé à vos clients. Son historique de ventes est conservé."));
        scope.invalidate(catalogueProvider);
    } catch (const AppException& e) {
        if (alive) {
            Toast::error(this, QStringLiteral("Retrait impossible"), dispoFailureText(e));
        }
    } catch (const std::exception&) {
        ErrorReporter::log(
            QStringLiteral("Unhandled exception in CatalogueItemRow._proposerRetraitDeLaCarte"),
            log_names::kTavik, std::current_exception());
        if (alive) {
            Toast::error(this, QStringLiteral("Erreur"), kGenericErrorText);
        }
    }
}

}  // namespace tavik::catalogue
