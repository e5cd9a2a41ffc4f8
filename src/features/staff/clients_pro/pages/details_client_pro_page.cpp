/*
 * Keeps an identity bar above a tab bar and swaps the widget below as the tab changes. Two
 * independent paths feed it: the overview provider calls showIdentity(), which has
 * identityBarTextsOf() choose the texts, and the tab bar calls showTab(). The page hands each tab
 * only the scope and the customer's id, so it passes no overview data on to them.
 */
#include "features/staff/clients_pro/pages/details_client_pro_page.h"

#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_balance_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_consommateurs_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_encours_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_factures_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_general_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/client_pro_form_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/page_header_bar.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// Chooses the texts without touching a widget. A value is looked at before an error, so an
// overview that is still held after a failed load stays on screen instead of giving way to "!".
IdentityBarTexts identityBarTextsOf(const AsyncValue<ClientProOverview>& overview) {
    if (overview.hasValue()) {
        const ClientProOverview& o = overview.value();
        // Trimmed copies serve only for the tests and the initial; the title keeps the name as
        // received. "  acme" gives the initial "A", and a blank name gives none.
        const QString name = o.raisonSociale.trimmed();
        // A missing telephone and a blank one both become empty here. A non-empty `phone` thus
        // proves the optional holds a value, which makes the dereference below valid.
        const QString phone = o.contactTelephone.value_or(QString()).trimmed();
        return {.initial = name.isEmpty() ? QString() : name.left(1).toUpper(),
                .title = o.raisonSociale,
                .firstLine = o.contactEmail.trimmed().isEmpty() ? u"Mail non renseigné"_s : o.contactEmail,
                .secondLine = phone.isEmpty() ? u"Téléphone non renseigné"_s : *o.contactTelephone};
    }
    // No lines are given for an error or a first load, and showIdentity() hides the labels left
    // empty.
    if (overview.hasError()) {
        return {.initial = u"!"_s, .title = u"Client pro"_s};
    }
    return {.initial = u"…"_s, .title = u"Chargement…"_s};
}

// The id is moved into clientProId_, so the body must use the member; the parameter is spent.
DetailsClientProPage::DetailsClientProPage(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"detailsClientProPage"_s);
    setFocusPolicy(Qt::ClickFocus);
    const AppColors& c = colors(this);
    // The page's one style sheet: the avatar's, its tabs' cards', the ageing table's and the form's.
    setStyleSheet(clientsProListPartsRules(c) + detailCardRules(c) + balanceAgeeTableStyleSheet(this) +
                  clientProFormStyleSheet(this));
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Détails client pro"_s, this);
    header->setMinimumHeight(60);
    column->addWidget(header);

    auto* identity = new QWidget(this);
    identity->setObjectName(u"clientProIdentityBar"_s);
    identity->setMinimumHeight(85);
    auto* row = new QHBoxLayout(identity);
    row->setContentsMargins(space::s24, space::s12, space::s24, space::s12);
    row->setSpacing(space::s14);
    initial_ = avatarSquare(QString(), identity);
    initial_->setFixedSize(50, 50);
    initial_->setParent(identity);
    row->addWidget(initial_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    title_ = new ElidedLabel(QString(), 2, identity);
    title_->setObjectName(u"clientProIdentityTitle"_s);
    title_->setTextStyle(t.titleLarge.weight(800).withColor(c.textPrimary));
    firstLine_ = new ElidedLabel(QString(), 1, identity);
    firstLine_->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    secondLine_ = new ElidedLabel(QString(), 1, identity);
    secondLine_->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(title_);
    texts->addWidget(firstLine_);
    texts->addWidget(secondLine_);
    row->addLayout(texts, 1);
    column->addWidget(identity);
    column->addWidget(new KitDivider(this, &AppColors::border));

    tabs_ = new KitTabBar(this);
    tabs_->setObjectName(u"clientProDetailTabs"_s);
    // Tabs keep their natural width, and scroll buttons appear when the five labels don't fit.
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    for (const QString& label :
         {u"Général"_s, u"Conso. non facturées"_s, u"Consommateurs"_s, u"Factures"_s, u"Balance âgée"_s}) {
        tabs_->addTab(label);
    }
    column->addWidget(tabs_, 0, Qt::AlignLeft);
    auto* host = new QWidget(this);
    tabHost_ = new QVBoxLayout(host);
    tabHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(host, 1);
    // Connected only after the tabs are added, because a QTabBar emits currentChanged when its
    // first tab arrives. The first tab is therefore built by the explicit showTab(0) below, once
    // tabHost_ exists.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showTab(index); });

    scope_.listen(
        clientProOverviewProvider(clientProId_), this,
        [this](const AsyncValue<ClientProOverview>& overview) { showIdentity(overview); }, FireImmediately);
    showTab(0);
}

// A press that no child has handled ends the editing of whichever field had the focus.
void DetailsClientProPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// Goes through the tab bar so that the bar and the content stay in step. Selecting the tab already
// current emits no signal, so that tab is not rebuilt.
void DetailsClientProPage::selectTab(int index) {
    tabs_->setCurrentIndex(index);
}

void DetailsClientProPage::showIdentity(const AsyncValue<ClientProOverview>& overview) {
    // A reload keeps the overview shown until the new one arrives.
    if (overview.isRefreshing() && overview.hasValue()) {
        return;
    }
    const IdentityBarTexts texts = identityBarTextsOf(overview);
    initial_->setText(texts.initial);
    title_->setText(texts.title);
    firstLine_->setText(texts.firstLine);
    // Hiding an empty line also removes its space, which lets the title stand alone in the middle
    // of the bar.
    firstLine_->setVisible(!texts.firstLine.isEmpty());
    secondLine_->setText(texts.secondLine);
    secondLine_->setVisible(!texts.secondLine.isEmpty());
}

// The case numbers follow the order of the labels added in the constructor; move one and the other
// must move too.
void DetailsClientProPage::showTab(int index) {
    if (tab_) {
        // deleteLater() waits for the event loop, so the old tab is hidden first; otherwise both
        // would be in the layout and visible for a moment.
        tab_->hide();
        tab_->deleteLater();
        tab_ = nullptr;
    }
    switch (index) {
        case 0:
            tab_ = new ClientProDetailGeneralTab(scope_, clientProId_);
            break;
        case 1:
            tab_ = new ClientProDetailEncoursTab(scope_, clientProId_);
            break;
        case 2:
            tab_ = new ClientProDetailConsommateursTab(scope_, clientProId_);
            break;
        case 3:
            tab_ = new ClientProDetailFacturesTab(scope_, clientProId_);
            break;
        // Index 4, the aged balance, lands here, and since there is a default, tab_ is never null
        // below.
        default:
            tab_ = new ClientProDetailBalanceTab(scope_, clientProId_);
            break;
    }
    // The tab was made without a parent; adding it to the layout gives it to the host widget,
    // which owns it from then on.
    tabHost_->addWidget(tab_, 1);
}

}  // namespace tavik::clients_pro
