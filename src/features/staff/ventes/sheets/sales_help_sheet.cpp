#include "features/staff/ventes/sheets/sales_help_sheet.h"

#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

const QStringList kTicketZHelp{
    QStringLiteral(
        "Un ticket Z récapitule tout ce qui a été enregistré sur une caisse depuis sa clôture précédente "
        "jusqu'à la fermeture de la session."),
    QStringLiteral(
        "Le total d'un Z = somme des tickets encaissés sur cette caisse, ventilé par taux de TVA et par "
        "moyen de paiement."),
    QStringLiteral(
        "Les paiements en ligne non rattachés à une caisse sont rapportés à la caisse principale."),
    QStringLiteral(
        "Pour le chiffre d'affaires global de l'établissement, consultez les états comptables (Balance, "
        "Compte de résultat, FEC) — pas un Z isolé."),
    QStringLiteral("La fermeture est refusée s'il reste des espèces non déposées : faites d'abord le dépôt."),
};

const QStringList kSessionsCaisseHelp{
    QStringLiteral(
        "Une session, c'est un tiroir-caisse entre son ouverture et sa fermeture : qui l'a ouvert, avec "
        "quel fond, qui l'a fermé, et quel écart a été constaté."),
    QStringLiteral(
        "« En cours » : la caisse est ouverte, l'argent bouge encore. L'écart n'existe pas tant que le "
        "tiroir n'a pas été compté."),
    QStringLiteral(
        "« Sans ticket Z » : la caisse a été fermée mais le ticket Z de la journée n'a pas pu être émis. "
        "Il se rattrape depuis la page Tickets Z."),
    QStringLiteral(
        "Ouvrez une session pour voir chaque mouvement du tiroir, un par un, avec son motif et son "
        "auteur."),
    QStringLiteral(
        "La période se compte en jours civils (de minuit à minuit) et porte sur l'OUVERTURE : une caisse "
        "ouverte le 12 au soir et fermée le 13 au matin se cherche au 12. Son ticket Z, lui, est daté du "
        "13."),
    QStringLiteral(
        "La fermeture est refusée tant qu'il reste des espèces non déposées dans l'établissement — y "
        "compris celles encaissées sur le téléphone d'un serveur. Faites le dépôt avant de fermer."),
};

}  // namespace

SalesHelpSheet::SalesHelpSheet(KitIcon icon, const QString& title, const QStringList& paragraphs,
                               QWidget* parent, Qt::TextFormat format)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("salesHelpSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(22, 18, 18, 20);
    column->setSpacing(14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    auto* mark = new QLabel(body);
    mark->setPixmap(kitIconPixmap(icon, 22, c.accent));
    heading->addWidget(mark, 0, Qt::AlignTop);
    auto* caption = new QLabel(title, body);
    caption->setObjectName(QStringLiteral("salesHelpTitle"));
    caption->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(caption);
    heading->addWidget(caption, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body, 32, 18);
    close->setObjectName(QStringLiteral("salesHelpClose"));
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);

    auto* bullets = new QWidget;
    auto* list = new QVBoxLayout(bullets);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(10);
    for (const QString& paragraph : paragraphs) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* dot = new QLabel(QStringLiteral("•"), bullets);
        t.bodyMedium.weight(700).withColor(c.accent).applyTo(dot);
        line->addWidget(dot, 0, Qt::AlignTop);
        auto* text = new QLabel(paragraph, bullets);
        text->setTextFormat(format);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(text);
        line->addWidget(text, 1);
        list->addLayout(line);
    }
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(bullets);
    scroll->viewport()->setAutoFillBackground(false);
    bullets->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* understood = new QPushButton(QStringLiteral("J'ai compris"), body);
    understood->setObjectName(QStringLiteral("salesHelpUnderstood"));
    TavikButtonStyles::sheetConfirm(this).applyTo(understood, ButtonKind::filled);
    connect(understood, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(understood);
    setContent(body);
}

namespace {

QCoro::Task<> showSalesHelp(QWidget* context, KitIcon icon, QString title, QStringList paragraphs) {
    auto showing = showTavikModal(context, std::make_unique<SalesHelpSheet>(icon, title, paragraphs),
                                  {.variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace

QCoro::Task<> showInfoTicketZHelp(QWidget* context) {
    return showSalesHelp(context, KitIcon::receipt, QStringLiteral("Le ticket Z (clôture de caisse)"),
                         kTicketZHelp);
}

QCoro::Task<> showInfoSessionsCaisseHelp(QWidget* context) {
    return showSalesHelp(context, KitIcon::till, QStringLiteral("Les sessions de caisse"),
                         kSessionsCaisseHelp);
}

}  // namespace tavik::ventes
