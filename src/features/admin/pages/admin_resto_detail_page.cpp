#include "features/admin/pages/admin_resto_detail_page.h"

#include "features/admin/sheets/admin_integrity_report_sheet.h"
#include "features/admin/state/admin_providers.h"
#include "features/admin/utils/admin_formats.h"
#include "features/admin/widgets/admin_conformite_actions.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_key_value.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

QWidget* detailDivider(int height, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedHeight(height);
    auto* layout = new QVBoxLayout(box);
    // The one-pixel line at the box's middle.
    const int above = height / 2;
    layout->setContentsMargins(0, above, 0, height - above - space::hairline);
    layout->addWidget(new KitDivider(box, &AppColors::border));
    return box;
}

}  // namespace

AdminRestoDetailPage::AdminRestoDetailPage(Scope scope, QString restoId, QWidget* parent)
    : QWidget(parent), scope_(scope), restoId_(std::move(restoId)) {
    setObjectName(u"AdminRestoDetailPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* backButton = new IconButton(KitIcon::arrowBack, u"Retour"_s, this);
    backButton->setObjectName(u"adminDetailBack"_s);
    connect(backButton, &QAbstractButton::clicked, this, [this] { back(); });
    layout->addWidget(new AdminPageHeader(u"Fiche resto"_s, backButton, this));
    column_ = new QVBoxLayout;
    column_->setSpacing(0);
    layout->addLayout(column_, 1);
    scope_.listen(
        adminRestoDetailProvider(restoId_), this,
        [this](const AsyncValue<AdminRestoDetail>& value) { show(value); }, FireImmediately);
}

void AdminRestoDetailPage::show(const AsyncValue<AdminRestoDetail>& value) {
    if (value.isLoading() && (value.hasValue() || value.hasError())) {
        return;
    }
    if (value.isLoading()) {
        setBody(new AdminLoadingBlock);
        return;
    }
    if (value.hasError()) {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
        layout->addWidget(
            new AdminErrorBlock([this] { scope_.invalidate(adminRestoDetailProvider(restoId_)); },
                                AdminErrorBlock::kDefaultMessage, box));
        layout->addStretch(1);
        setBody(box);
        return;
    }
    setBody(buildBody(value.value()));
}

void AdminRestoDetailPage::setBody(QWidget* body) {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body->setParent(this);
    column_->addWidget(body, 1);
    body_ = body;
}

QWidget* AdminRestoDetailPage::buildBody(const AdminRestoDetail& detail) {
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"adminRestoDetailBody"_s);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    // At a phone's width the cards take the room of the page's side margins: the attestation's
    // button holds its caption on one line.
    followWindowWidth(content, [column](int width) {
        const int across = isMobile(width) ? space::s16 : space::s24;
        column->setContentsMargins(across, space::s20, across, space::s20);
    });
    column->setSpacing(0);
    column->addWidget(identity(detail, content));
    column->addSpacing(space::s28);
    column->addWidget(new AdminSectionTitle(u"Activité"_s, content));
    column->addSpacing(space::s14);
    column->addWidget(activite(detail, content));
    column->addSpacing(space::s28);
    column->addWidget(new AdminSectionTitle(u"Conformité"_s, content));
    column->addSpacing(space::s14);
    column->addWidget(conformite(detail, content));
    column->addSpacing(space::s24);
    column->addStretch(1);
    return scroll;
}

QWidget* AdminRestoDetailPage::identity(const AdminRestoDetail& detail, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* name =
        kitLabel(detail.nom, textStyles(parent).titleLarge.weight(700).withColor(c.textPrimary), box);
    name->setObjectName(u"adminRestoName"_s);
    column->addWidget(name);
    column->addSpacing(space::s16);
    column->addWidget(new AdminKeyValue(u"SIRET"_s, adminText(detail.siret), nullptr, box));
    QWidget* groupe = nullptr;
    if (detail.idGroupe && !detail.idGroupe->isEmpty()) {
        groupe = new QWidget;
        auto* g = new QVBoxLayout(groupe);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(space::s2);
        if (detail.groupeNom && !detail.groupeNom->isEmpty()) {
            g->addWidget(kitLabel(*detail.groupeNom, textStyles(parent).bodyMedium.weight(600), groupe));
        }
        auto* row = new QHBoxLayout;
        auto* id = new QLabel(*detail.idGroupe, groupe);
        id->setObjectName(u"adminGroupeId"_s);
        id->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textStyles(parent).bodySmall.withColor(c.textSecondary).applyTo(id);
        row->addWidget(id);
        auto* copy = new IconButton(KitIcon::document, u"Copier l'identifiant du groupe"_s, groupe, 28, 16);
        copy->setObjectName(u"adminCopyGroupe"_s);
        const QString groupId = *detail.idGroupe;
        connect(copy, &QAbstractButton::clicked, this, [this, groupId] {
            scope_.read(osServicesProvider)->setClipboardText(groupId);
            Toast::success(this, u"Identifiant de groupe copié"_s);
        });
        row->addWidget(copy);
        row->addStretch(1);
        g->addLayout(row);
    }
    column->addWidget(new AdminKeyValue(u"Groupe"_s, kAdminMissing, groupe, box));
    column->addWidget(
        new AdminKeyValue(u"Patron"_s, detail.patron ? detail.patron->nom : kAdminMissing, nullptr, box));
    column->addWidget(new AdminKeyValue(
        u"E-mail patron"_s, detail.patron ? adminText(detail.patron->email) : kAdminMissing, nullptr, box));
    return box;
}

QWidget* AdminRestoDetailPage::activite(const AdminRestoDetail& detail, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AdminRestoActivite& a = detail.activite;
    auto* card = new AdminPanelCard(parent, 20);
    card->setObjectName(u"adminActiviteCard"_s);
    card->column()->addWidget(new AdminKeyValue(u"CA 30j"_s, adminAmount(a.ca30jEur), nullptr, card));
    card->column()->addWidget(new AdminKeyValue(
        u"Tickets 30j"_s, a.tickets30j ? QString::number(*a.tickets30j) : kAdminMissing, nullptr, card));
    card->column()->addWidget(
        new AdminKeyValue(u"Dernière connexion"_s, adminDateTime(a.derniereConnexionAt), nullptr, card));
    card->column()->addSpacing(space::s14);
    card->column()->addWidget(kitLabel(u"Devices"_s, textStyles(parent).bodyMedium.weight(600), card));
    card->column()->addSpacing(space::s8);
    if (a.devices.isEmpty()) {
        card->column()->addWidget(
            kitLabel(u"Aucun device."_s, textStyles(parent).bodyMedium.withColor(c.textSecondary), card));
    }
    for (int i = 0; i < a.devices.size(); ++i) {
        const AdminRestoDevice& device = a.devices.at(i);
        if (i > 0) {
            card->column()->addWidget(detailDivider(16, card));
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s10);
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(KitIcon::devices, 18, c.textSecondary));
        icon->setFixedSize(18, 18);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(space::s2);
        lines->addWidget(kitLabel(device.nom, textStyles(parent).bodyMedium.weight(600), card));
        lines->addWidget(
            kitLabel(u"Type : %1 · Vu : %2"_s.arg(adminText(device.type), adminDateTime(device.lastSeen)),
                     textStyles(parent).bodySmall.withColor(c.textSecondary), card));
        row->addLayout(lines, 1);
        card->column()->addLayout(row);
    }
    return card;
}

QWidget* AdminRestoDetailPage::conformite(const AdminRestoDetail& detail, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AdminRestoConformite& k = detail.conformite;
    auto* card = new AdminPanelCard(parent, 20);
    card->setObjectName(u"adminConformiteCard"_s);
    AdminStatusChip* chip = nullptr;
    if (!k.chaineIntegre) {
        chip = new AdminStatusChip(u"Jamais vérifiée"_s, std::nullopt);
    } else if (*k.chaineIntegre) {
        chip = new AdminStatusChip(u"Intègre"_s, c.success);
    } else {
        chip = new AdminStatusChip(u"Dérive"_s, c.danger);
    }
    chip->setObjectName(u"adminChaineChip"_s);
    card->column()->addWidget(new AdminKeyValue(u"Chaîne d'intégrité"_s, QString(), chip, card));
    auto* sha = new ElidedLabel(adminText(k.dernierBlocSha), 1);
    sha->setTextStyle(textStyles(parent).bodySmall.withColor(c.textPrimary));
    card->column()->addWidget(new AdminKeyValue(u"Dernier bloc SHA"_s, QString(), sha, card));
    card->column()->addWidget(
        new AdminKeyValue(u"Dernière archive"_s, adminDate(k.derniereArchiveAt), nullptr, card));
    card->column()->addWidget(
        new AdminKeyValue(u"Dernière vérification"_s, adminDateTime(k.derniereVerifAt), nullptr, card));
    card->column()->addWidget(detailDivider(28, card));
    // The actions live on across reloads of the restaurant: one under way keeps its flag and ends.
    if (!actions_) {
        actions_ = new AdminConformiteActions(scope_, detail.id, detail.nom, card);
    }
    actions_->setRestoNom(detail.nom);
    actions_->setParent(card);
    card->column()->addWidget(actions_);
    actions_->show();
    return card;
}

void AdminRestoDetailPage::back() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (router->router().canPop()) {
        launch(this, router->router().pop());
    } else {
        launch(this, router->router().go(RouteNames::adminRestos));
    }
}

}  // namespace tavik::admin
