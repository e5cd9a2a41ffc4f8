/*
 * Offers three choices as tappable rows, each opening its own page or sheet in a modal above this
 * dialog. A tap runs the row's callback, which hands openChild() a factory for the chosen widget;
 * openChild() waits until that modal is closed, then closes this dialog.
 */
#include "features/staff/catalogue/sheets/menu_manage_option_sheet.h"

#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/sheets/manage_categories_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::catalogue {
namespace {

// Builds one row, an icon followed by a bold label, inside a tap area that runs onTap. The area is
// returned without a parent set here; adding it to the caller's layout gives it one. The context
// only supplies colours and text styles.
QWidget* manageOptionRow(KitIcon icon, const QString& label, const char* name, std::function<void()> onTap,
                         QWidget* context) {
    QFrame* area = catalogueTapArea(std::move(onTap));
    area->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    row->setSpacing(space::s12);
    const AppColors& c = colors(context);
    auto* iconLabel = new QLabel(area);
    iconLabel->setPixmap(kitIconPixmap(icon, 22, c.textPrimary));
    row->addWidget(iconLabel);
    auto* text = new QLabel(label, area);
    AppTextStyle style = textStyles(context).bodyLarge.weight(700).withColor(c.textPrimary);
    style.size = 16;
    style.applyTo(text);
    row->addWidget(text, 1);
    return area;
}

}  // namespace

MenuManageOptionSheet::MenuManageOptionSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, 300, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("menuManageOptionSheet"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s8, space::s8, space::s8, space::s8);
    column->setSpacing(space::s4);
    // The inner lambda is a factory, so a page is constructed only when its row is tapped, not
    // together with this dialog.
    column->addWidget(manageOptionRow(
        KitIcon::plus, QStringLiteral("Créer un produit"), "optionCreateProduit",
        [this] { openChild([this] { return std::make_unique<CreateProduitPage>(scope_); }); }, this));
    column->addWidget(manageOptionRow(
        KitIcon::plus, QStringLiteral("Créer un menu"), "optionCreateMenu",
        [this] { openChild([this] { return std::make_unique<CreateMenuPage>(scope_); }); }, this));
    column->addWidget(manageOptionRow(
        KitIcon::gear, QStringLiteral("Gérer les catégories"), "optionManageCategories",
        [this] { openChild([this] { return std::make_unique<ManageCategoriesSheet>(scope_); }); }, this));
    setContent(body);
}

// Takes a factory rather than a widget and passes the new page's ownership straight to the modal.
void MenuManageOptionSheet::openChild(std::function<std::unique_ptr<QWidget>()> makePage) {
    launch(this, [this, makePage = std::move(makePage)]() -> QCoro::Task<> {
        QPointer<MenuManageOptionSheet> alive(this);
        auto shown = showTavikModalAny(this, makePage(), {.isScrollControlled = true});
        co_await shown;
        // The dialog can be destroyed while its child is open, so it is closed here only if it
        // still exists.
        if (alive) {
            closeTavikModal(this);
        }
    });
}

}  // namespace tavik::catalogue
