#include "features/staff/achats/bc/widgets/info_bon_commande_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

const QList<std::pair<QString, QString>> kPointsBonCommande{
    {u"Brouillon"_s, u"non transmis au fournisseur ; modifiable et supprimable."_s},
    {u"Envoi"_s,
     u"par e-mail (PDF en pièce jointe) ou par SMS (lien vers le PDF) ; sinon il est marqué « envoyé » sans "
     u"transmission — à vous de le communiquer au fournisseur."_s},
    {u"Envoi en échec"_s,
     u"si AUCUN canal ne part, le bon reste en brouillon : rien n'est marqué « envoyé » à tort. Si un seul "
     u"part "
     u"(le SMS par exemple), le bon est envoyé et sa fiche signale que l'e-mail, lui, n'a pas pu être "
     u"confirmé. "
     u"La fiche indique la date du dernier envoi réussi ou de la dernière tentative, et le bouton d'envoi "
     u"permet "
     u"de réessayer."_s},
    {u"Envoyé"_s,
     u"une fois envoyé, le bon n'est plus modifiable ; réceptionnez-le ensuite via un bon de livraison. Un "
     u"nouvel envoi est possible depuis sa fiche, mais le fournisseur recevra un e-mail de plus."_s},
    {u"Réception"_s, u"partielle → « partiellement reçue » ; complète → « reçue »."_s},
    {u"Génération automatique"_s,
     u"depuis les alertes de stock, Tavik crée un brouillon par fournisseur pour les articles sous leur "
     u"seuil "
     u"(articles sans fournisseur préféré ignorés)."_s},
};

}  // namespace

InfoBonCommandeSheet::InfoBonCommandeSheet(QWidget* parent) : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(u"infoBonCommandeSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s18, space::s18, space::s20);
    column->setSpacing(space::s14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(space::s10);
    auto* mark = new QLabel(body);
    mark->setPixmap(kitIconPixmap(KitIcon::document, 22, c.primary));
    heading->addWidget(mark, 0, Qt::AlignTop);
    auto* caption = new QLabel(u"Bon de commande fournisseur"_s, body);
    caption->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(caption);
    heading->addWidget(caption, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body, 32, 18);
    close->setObjectName(u"infoBonCommandeClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);

    auto* points = new QWidget;
    auto* list = new QVBoxLayout(points);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(space::s10);
    auto* intro = new QLabel(
        u"Le bon de commande liste les articles à commander à un fournisseur. Il suit un "
        u"cycle de vie, de la préparation à la réception."_s,
        points);
    intro->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(intro);
    list->addWidget(intro);
    for (const auto& [label, texte] : kPointsBonCommande) {
        auto* line = new QHBoxLayout;
        line->setSpacing(space::s10);
        auto* dot = new QLabel(u"•"_s, points);
        t.bodyMedium.weight(700).withColor(c.primary).applyTo(dot);
        line->addWidget(dot, 0, Qt::AlignTop);
        auto* text = new QLabel(points);
        text->setTextFormat(Qt::RichText);
        text->setText(u"<b style=\"color:%1\">%2</b> : %3"_s.arg(
            sheetColor(c.textPrimary), label.toHtmlEscaped(), texte.toHtmlEscaped()));
        text->setAccessibleName(label + u" : "_s + texte);
        text->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(text);
        line->addWidget(text, 1);
        list->addLayout(line);
    }
    auto* scroll = verticalScrollArea(body);
    scroll->setWidget(points);
    scroll->viewport()->setAutoFillBackground(false);
    points->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* understood = new QPushButton(u"J'ai compris"_s, body);
    understood->setObjectName(u"infoBonCommandeCompris"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(understood, ButtonKind::filled);
    connect(understood, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(understood);
    setContent(body);
}

QCoro::Task<> showBonCommandeHelp(QWidget* context) {
    auto showing = showTavikModal(context, std::make_unique<InfoBonCommandeSheet>(),
                                  {.variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace tavik::achats
