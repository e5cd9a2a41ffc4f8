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
#include "shared/utils/painted_text.h"
#include "shared/utils/text_measure.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/product_image_placeholder.h"
#include "shared/widgets/sheet_polish.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace tavik::catalogue {
namespace {

const QString kGenericErrorText = QStringLiteral("Une erreur est survenue. Réessayez plus tard.");
const QString kDispoText = QStringLiteral("DISPONIBLE");

// The row's measures: the picture on the left, the texts beside it, the more button on the right
// and a divider under the texts.
constexpr int kRowPictureSide = 100;
constexpr int kRowPictureRadius = 12;
constexpr int kRowTextLeft = kRowPictureSide + 16;
constexpr int kRowTop = 8;
constexpr int kRowBottomGap = 8;
constexpr int kRowNamePriceGap = 2;
constexpr int kRowPriceBoxGap = 10;
constexpr int kRowMoreSide = 40;
constexpr int kRowMoreGap = 16;
// Inside the availability box: its 1 px frame, then the label and the switch.
constexpr int kDispoLabelLeft = 11;
constexpr int kDispoInsetTop = 5;
constexpr int kDispoSwitchRight = 7;

// Texts wrap at words and stand at the top of their box, as word-wrapped labels do.
constexpr int kRowTextMeasureFlags = Qt::AlignLeft | Qt::TextWordWrap;
constexpr int kRowTextPaintFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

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

AppTextStyle itemNameStyle(const QWidget* context) {
    return textStyles(context).bodyLarge.weight(600).withColor(colors(context).textPrimary);
}

AppTextStyle itemPriceStyle(const QWidget* context) {
    return textStyles(context).bodyMedium.withColor(colors(context).textSecondary);
}

AppTextStyle dispoLabelStyle(const QWidget* context) {
    AppTextStyle style = textStyles(context).labelMedium.weight(600).withColor(colors(context).textPrimary);
    style.letterSpacing = 0.2;
    return style;
}

void paintRowText(QPainter& painter, const AppTextStyle& style, const QRect& box, int flags,
                  const QString& text) {
    painter.setPen(style.color);
    paintText(painter, style.font(), box, flags, text);
}

}  // namespace

CatalogueDispoSwitch::CatalogueDispoSwitch(Scope scope, CatalogueItem item, QWidget* parent)
    : ToggleSwitch(parent), scope_(scope), item_(std::move(item)) {
    // The box is framed by the style as its background: one widget rather than a frame, a label
    // and a switch.
    setObjectName(QStringLiteral("dispoBox"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(kWidth, kHeight);
    setAccessibleName(kDispoText);
    setProperty("shownTexts", QStringList{kDispoText});
    setChecked(item_.disponible);
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) { onChanged(checked); });
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsDisponibility), this,
        [this](bool allowed) { setEnabled(allowed); }, FireImmediately);
}

bool CatalogueDispoSwitch::event(QEvent* event) {
    return skipSheetPolish(this, event) || ToggleSwitch::event(event);
}

void CatalogueDispoSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize track = ToggleSwitch::sizeHint();
    const QRect area(QPoint(kWidth - kDispoSwitchRight - track.width(), kDispoInsetTop), track);
    const QRect label(kDispoLabelLeft, kDispoInsetTop, area.x() - kDispoLabelLeft, area.height());
    paintRowText(painter, dispoLabelStyle(this), label, Qt::AlignLeft | Qt::AlignVCenter, kDispoText);
    paintSwitch(painter, area);
}

bool CatalogueDispoSwitch::value() const {
    return isChecked();
}

void CatalogueDispoSwitch::showValue(bool value) {
    const QSignalBlocker blocker(this);
    setChecked(value);
}

void CatalogueDispoSwitch::onChanged(bool value) {
    // Each change puts back what it found if its own call fails: the last failure decides.
    const bool before = !value;
    showValue(value);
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
            showValue(before);
            Toast::error(this, QStringLiteral("Modification impossible"), dispoFailureText(e));
        } catch (const std::exception&) {
            ErrorReporter::log(QStringLiteral("Unhandled exception in CatalogueDispoSwitch._onChanged"),
                               log_names::kTavik, std::current_exception());
            if (alive) {
                showValue(before);
                Toast::error(this, QStringLiteral("Erreur"), kGenericErrorText);
            }
        }
    });
}

CatalogueItemRow::CatalogueItemRow(Scope scope, CatalogueItem item, QWidget* parent)
    : QWidget(parent), scope_(scope), item_(std::move(item)), price_(formatPriceDoubleToFrench(item_.prix)) {
    setObjectName(QStringLiteral("catalogueItemRow"));
    setAccessibleName(item_.nom);
    setAccessibleDescription(price_);
    setProperty("shownTexts", QStringList{item_.nom, price_});

    switch_ = new CatalogueDispoSwitch(scope_, item_, this);
    more_ =
        new RowIconButton(KitIcon::moreVertical, QStringLiteral("Plus d'options"), this, kRowMoreSide, 18);
    more_->setObjectName(QStringLiteral("itemMore"));
    more_->hide();
    connect(more_, &QAbstractButton::clicked, this, [this] { openMore(); });
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsManage), this,
        [this](bool granted) { showMore(granted); }, FireImmediately);

    if (const auto address = resolveMediaUrl(item_.pathImage, scope_.read(mediaBaseUrlProvider))) {
        fetchProductImage(*address, this, [this](const QImage& image) {
            picture_ = image;
            update(QRect(0, kRowTop, kRowPictureSide, kRowPictureSide));
        });
    }
}

void CatalogueItemRow::showMore(bool granted) {
    if (granted == moreGranted_) {
        return;
    }
    moreGranted_ = granted;
    more_->setVisible(granted);
    // The texts take the button's room when it goes; a row not placed yet is measured once placed.
    placement_ = {};
    minimumWidth_ = -1;
    if (testAttribute(Qt::WA_Resized)) {
        place();
        updateGeometry();
        update();
    }
}

const CatalogueItemRow::Placement& CatalogueItemRow::placementFor(int width) const {
    if (placement_.width == width) {
        return placement_;
    }
    Placement p;
    p.width = width;
    p.textWidth = std::max(0, width - kRowTextLeft - (moreGranted_ ? kRowMoreGap + kRowMoreSide : 0));
    const QRect name =
        measuredTextRect(itemNameStyle(this).font(), item_.nom, p.textWidth, kRowTextMeasureFlags);
    const QRect price =
        measuredTextRect(itemPriceStyle(this).font(), price_, p.textWidth, kRowTextMeasureFlags);
    p.nameHeight = name.height();
    p.priceHeight = price.height();
    p.nameWidth = name.width();
    p.priceWidth = price.width();
    p.bodyHeight = std::max(kRowPictureSide, p.nameHeight + kRowNamePriceGap + p.priceHeight +
                                                 kRowPriceBoxGap + CatalogueDispoSwitch::kHeight);
    placement_ = p;
    return placement_;
}

int CatalogueItemRow::heightForWidth(int width) const {
    return kRowTop + placementFor(width).bodyHeight + kRowBottomGap + 1;
}

QSize CatalogueItemRow::minimumSizeHint() const {
    if (minimumWidth_ < 0) {
        // The texts wrap down to their longest word; the box keeps its width. Texts placed already
        // and no wider than the box have no word wider either: they are not measured again.
        int widest = CatalogueDispoSwitch::kWidth;
        if (placement_.width < 0 || placement_.nameWidth > widest || placement_.priceWidth > widest) {
            const int nameWidth =
                measuredTextRect(itemNameStyle(this).font(), item_.nom, 0, kRowTextMeasureFlags).width();
            const int priceWidth =
                measuredTextRect(itemPriceStyle(this).font(), price_, 0, kRowTextMeasureFlags).width();
            widest = std::max({widest, nameWidth, priceWidth});
        }
        minimumWidth_ = kRowTextLeft + widest + (moreGranted_ ? kRowMoreGap + kRowMoreSide : 0);
    }
    return {minimumWidth_, kRowTop + kRowPictureSide + kRowBottomGap + 1};
}

QSize CatalogueItemRow::sizeHint() const {
    const int width = std::max(minimumSizeHint().width(), this->width());
    return {width, heightForWidth(width)};
}

bool CatalogueItemRow::event(QEvent* event) {
    return skipSheetPolish(this, event) || QWidget::event(event);
}

void CatalogueItemRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void CatalogueItemRow::place() {
    const Placement& p = placementFor(width());
    switch_->move(kRowTextLeft, kRowTop + p.nameHeight + kRowNamePriceGap + p.priceHeight + kRowPriceBoxGap);
    more_->move(width() - kRowMoreSide, kRowTop + (p.bodyHeight - kRowMoreSide) / 2);
}

void CatalogueItemRow::paintEvent(QPaintEvent*) {
    const Placement& p = placementFor(width());
    QPainter painter(this);
    const QRect picture(0, kRowTop, kRowPictureSide, kRowPictureSide);
    if (picture_.isNull()) {
        ProductImagePlaceholder::paintInto(painter, picture, this);
    } else {
        ProductImage::paintCover(painter, QRectF(picture), picture_, kRowPictureRadius);
    }
    paintRowText(painter, itemNameStyle(this), QRect(kRowTextLeft, kRowTop, p.textWidth, p.nameHeight),
                 kRowTextPaintFlags, item_.nom);
    paintRowText(painter, itemPriceStyle(this),
                 QRect(kRowTextLeft, kRowTop + p.nameHeight + kRowNamePriceGap, p.textWidth, p.priceHeight),
                 kRowTextPaintFlags, price_);
    painter.fillRect(QRect(kRowTextLeft, height() - 1, width() - kRowTextLeft, 1), colors(this).border);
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
