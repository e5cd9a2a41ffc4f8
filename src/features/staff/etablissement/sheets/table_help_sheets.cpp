/*
 * Builds the help dialogs about location types, payment modes and service modes, and opens them
 * from three free functions. The location type dialog lays out its own header and bullets, while
 * the two mode dialogs only pass a name, a title and a text to TableModesHelpSheet. Both layouts
 * share the column margins and the closing button defined at the top. Each show function goes
 * through openCentred, which builds the sheet and shows it in a launched coroutine.
 */
#include "features/staff/etablissement/sheets/table_help_sheets.h"

#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Spacing is zero so that the gaps come from the addSpacing calls of each sheet; a widget added
// without one sits right against its neighbour.
QVBoxLayout* helpColumn(QWidget* body) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(0);
    return column;
}

// The two widgets play different parts: the body is the button's parent, while the sheet gives the
// style, is what gets closed and, as the connection's context, ends the connection when it is
// destroyed.
QPushButton* closingButton(const QString& text, const QString& name, QWidget* sheet, QWidget* body) {
    auto* button = new QPushButton(text, body);
    button->setObjectName(name);
    TavikButtonStyles::sheetConfirm(sheet).applyTo(button, ButtonKind::filled);
    QObject::connect(button, &QPushButton::clicked, sheet, [sheet] { closeTavikModal(sheet); });
    return button;
}

// "• " and the text, the label (when any) in bold before it.
QLabel* bullet(const QString& label, const QString& text, QWidget* context) {
    // Both strings are escaped because the line is shown as rich text, where a "<" or the "&" of
    // "Click & Collect" could otherwise be read as markup.
    const QString body = text.toHtmlEscaped();
    // Giving both values to one arg() call fills the two places in a single pass, so a "%2" inside
    // the label would stay as it is.
    auto* line = new QLabel(label.isEmpty() ? u"•  "_s + body
                                            : u"•  <b>%1</b> : %2"_s.arg(label.toHtmlEscaped(), body));
    // Set explicitly since a bullet without a label contains no tag, and automatic detection could
    // take it for plain text and show escaped characters literally.
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(true);
    textStyles(context).bodyMedium.withColor(colors(context).textPrimary).applyTo(line);
    return line;
}

// Sheet must be constructible without arguments. The coroutine awaits the dialog but drops the
// outcome, since these sheets close without a value.
template <class Sheet>
void openCentred(QWidget* context) {
    launch(context, [context]() -> QCoro::Task<> {
        auto shown = showTavikModalAny(context, std::make_unique<Sheet>(),
                                       {.variant = TavikModalVariant::centeredDialog});
        co_await shown;
    });
}

}  // namespace

InfoTypeEmplacementSheet::InfoTypeEmplacementSheet(QWidget* parent)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(u"infoTypeEmplacementSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = helpColumn(body);

    auto* header = new QHBoxLayout;
    header->setSpacing(space::s10);
    auto* icon = new QLabel;
    icon->setPixmap(kitIconPixmap(KitIcon::storefront, 22, c.primary));
    header->addWidget(icon);
    auto* title = new QLabel(u"Type d'emplacement"_s);
    t.titleLarge.withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body);
    close->setObjectName(u"infoTypeEmplacementClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close);
    // The icon and title were made without a parent; adding the header to the body's column is
    // what gives them one.
    column->addLayout(header);
    column->addSpacing(space::s14);

    // An empty label makes a bullet without a bold heading. The point on « Comptoir » describes
    // what CreateTableFormNotifier::setIsComptoir() does (payment first, self-service, both
    // locked), so the two need to change together.
    const QList<std::pair<QString, QString>> points{
        {u"Table"_s,
         u"un emplacement où les clients s'installent. Vous choisissez ensuite quand ils paient et comment "
         u"ils sont servis."_s},
        {u"Comptoir"_s,
         u"un point de vente sans service à table (caisse, vente à emporter, Click & Collect)."_s},
        {QString(),
         u"Choisir « Comptoir » règle automatiquement le paiement sur « Payer avant de commander » et le "
         u"service sur « Service au comptoir », et verrouille ces deux réglages."_s},
        {QString(),
         u"Une table peut être reliée à un QR code pour la commande en ligne. Un même établissement peut "
         u"mélanger tables et comptoirs."_s},
        {QString(),
         u"Le type est défini à la création de l'emplacement : pour en changer, créez un nouvel "
         u"emplacement."_s},
    };
    for (const auto& [label, text] : points) {
        column->addWidget(bullet(label, text, this));
        column->addSpacing(space::s8);
    }
    // Adds to the gap left after the last bullet, so the button stands s8 + s12 below the text.
    column->addSpacing(space::s12);
    column->addWidget(closingButton(u"J'ai compris"_s, u"infoTypeEmplacementOk"_s, this, body));
    setContent(body);
}

// The name is also the root of the inner object names: "infoModesPaiementSheet" yields
// "infoModesPaiementSheetTitle", "infoModesPaiementSheetText" and "infoModesPaiementSheetClose".
// Renaming a sheet therefore renames its parts too.
TableModesHelpSheet::TableModesHelpSheet(const QString& name, const QString& title, const QString& text,
                                         QWidget* parent)
    : KitCard(Fill::surface, kMaxWidth, 20, parent) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = helpColumn(body);
    addSheetText(column, body, title, t.titleLarge.withColor(c.textPrimary), Qt::AlignLeft,
                 name + u"Title"_s);
    column->addSpacing(space::s14);
    QLabel* explanation = addSheetText(column, body, text, t.bodyMedium.withColor(c.textPrimary),
                                       Qt::AlignLeft, name + u"Text"_s);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addSpacing(space::s20);
    column->addWidget(closingButton(u"Fermer"_s, name + u"Close"_s, this, body));
    setContent(body);
}

// The whole explanation is one string whose newline characters make the paragraphs, unlike the
// separate bullets of InfoTypeEmplacementSheet. The two modes correspond to PaymentMode::payAtEnd
// and PaymentMode::payBeforeOrder, as chosen in CreateTableFormNotifier::submit().
InfoModesPaiementTablesSheet::InfoModesPaiementTablesSheet(QWidget* parent)
    : TableModesHelpSheet(
          u"infoModesPaiementSheet"_s, u"Modes de paiement"_s,
          u"Comment ça fonctionne concrètement ?\n\nEn mode « Payer à la fin » :\n\n- Le premier client "
          u"scanne "
          u"le QR d'une table → une demande d'ouverture apparaît sur l'application\n- Un employé valide "
          u"l'ouverture de la commande après avoir vérifié que les clients étaient bien à la table → la "
          u"commande  s'ouvre\n- Tous les clients de la table scannent le même QR et accèdent au même panier "
          u"partagé\n- Chacun ajoute ses produits, la table totalise au fur et à mesure\n- Au moment du "
          u"paiement, possibilité de split (chacun paie sa part) ou paiement unique\n\nEn mode « Payer avant "
          u"la commande » :\n\n- Chaque client scanne le QR et a sa propre commande individuelle\n- Il "
          u"sélectionne ses produits, paie immédiatement en ligne (Stripe) ou fait appel à un serveur\n- Sa "
          u"commande part directement en préparation\n- Pas de validation staff nécessaire : le paiement est "
          u"la barrière anti-abus"_s,
          parent) {}

// The two modes match the serviceTable and selfService flags of CreateTableFormState, where
// turning one on turns the other off.
InfoModesServiceTablesSheet::InfoModesServiceTablesSheet(QWidget* parent)
    : TableModesHelpSheet(
          u"infoModesServiceSheet"_s, u"Modes de service"_s,
          u"Comment ça fonctionne concrètement ?\n\nEn mode « Service à table » :\n\n- Un client commande "
          u"depuis son téléphone (ou via un serveur qui prend la commande)\n- La commande part en "
          u"préparation\n- Quand un article est prêt à servir, un serveur est notifié\n- Le serveur prend "
          u"l'article et l'apporte directement à la table du client\n- Le client n'a rien à faire — il reste "
          u"assis et reçoit son plat\n\nEn mode « Self-service » :\n\n- Un client commande depuis son "
          u"téléphone\n- La commande part en préparation\n- Quand l'article est prêt, le client reçoit une "
          u"notification sur son téléphone avec un code\nunique lié à sa commande\n- Le client se déplace au "
          u"comptoir et présente son code\n- Le staff lui remet sa commande\n- Bonus économique : un seul "
          u"caissier peut servir plusieurs dizaines de clients par heure sans courir entre les tables"_s,
          parent) {}

void showInfoTypeEmplacementHelp(QWidget* context) {
    openCentred<InfoTypeEmplacementSheet>(context);
}

// The template argument picks the dialog. TableModesHelpSheet itself can't be used there, as its
// constructor is protected.
void showInfoModesPaiementTablesHelp(QWidget* context) {
    openCentred<InfoModesPaiementTablesSheet>(context);
}

void showInfoModesServiceTablesHelp(QWidget* context) {
    openCentred<InfoModesServiceTablesSheet>(context);
}

}  // namespace tavik::etablissement
