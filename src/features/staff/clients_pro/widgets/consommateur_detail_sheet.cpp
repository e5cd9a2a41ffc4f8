/*
 * Shows a consumer's details, fixed once built, above a block of uninvoiced consumption that stays
 * live. The constructor lays out the name, badge and information rows from consommateur_, then
 * listens to the uninvoiced lines of the whole account. On each change consommateurEncoursTexts()
 * turns those lines into texts for this one consumer, and showEncours() swaps them in under the
 * block's title.
 */
#include "features/staff/clients_pro/widgets/consommateur_detail_sheet.h"

#include "core/utils/date_format.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/utils/consommateur_encours.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// A missing, empty or blank text all give "Non renseigné", so the row stays in place with
// something to read; other texts come back trimmed.
QString orNonRenseigne(const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? u"Non renseigné"_s : trimmed;
}

// A missing or blank first name leaves the last name alone, with no space before it: "Marie" and
// "Durand" give "Marie Durand", a blank and "Durand" give "Durand".
QString fullName(const ClientProConsommateur& c) {
    const QString prenom = c.prenom.value_or(QString()).trimmed();
    return prenom.isEmpty() ? c.nom : prenom + u' ' + c.nom;
}

// An icon, a small label over the value.
QWidget* infoRow(KitIcon icon, const QString& label, const QString& value, const QString& objectName,
                 QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s12);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(kitIconPixmap(icon, 20, c.textSecondary));
    line->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* caption = new QLabel(label, row);
    t.labelSmall.weight(600).withColor(c.textTertiary).applyTo(caption);
    texts->addWidget(caption);
    auto* shown = new WrapLabel(value, row);
    shown->setObjectName(objectName);
    // A long value, such as an e-mail address, can go on to further lines within the sheet's
    // limited width.
    shown->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(shown);
    texts->addWidget(shown);
    line->addLayout(texts, 1);
    return row;
}

}  // namespace

// The consumer is moved into consommateur_ before the body runs, so everything below reads the
// member; the parameter no longer holds its content.
ConsommateurDetailSheet::ConsommateurDetailSheet(Scope scope, QString clientProId,
                                                 ClientProConsommateur consommateur, QWidget* parent)
    : QWidget(parent), scope_(scope), consommateur_(std::move(consommateur)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"consommateurDetailSheet"_s);
    // Qt does not paint a style sheet background on a QWidget subclass without this attribute; the
    // box below relies on it.
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(kWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The colours are filled into the sheet's own rules first and the shared rules are added
    // after, so `arg` never touches a percent sign in those. The shared part gives the status
    // badge its look.
    setStyleSheet(
        u"#consommateurDetailSheet { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(block) "; }"
        u"#consommateurEncoursBloc { background: %3; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.surfaceMuted)) +
        clientsProListPartsRules(c));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s24);
    column->setSpacing(space::s16);

    auto* header = new QHBoxLayout;
    header->setSpacing(space::s12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s6);
    auto* name = new WrapLabel(fullName(consommateur_), this);
    name->setObjectName(u"consommateurDetailName"_s);
    name->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(name);
    titles->addWidget(name);
    titles->addWidget(statusBadge(consommateur_.actif ? u"Activé"_s : u"Désactivé"_s, this), 0,
                      Qt::AlignLeft);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, this);
    close->setObjectName(u"consommateurDetailClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    column->addWidget(infoRow(KitIcon::mail, u"E-mail"_s, orNonRenseigne(consommateur_.email),
                              u"consommateurDetailEmail"_s, this));
    column->addWidget(infoRow(KitIcon::tablet, u"Téléphone"_s, orNonRenseigne(consommateur_.telephone),
                              u"consommateurDetailTelephone"_s, this));
    column->addWidget(infoRow(KitIcon::calendar, u"Ajouté le"_s,
                              formatDateNumeriqueFr(consommateur_.createdAt), u"consommateurDetailCreated"_s,
                              this));

    auto* bloc = new QWidget(this);
    bloc->setObjectName(u"consommateurEncoursBloc"_s);
    bloc->setAttribute(Qt::WA_StyledBackground);
    // This layout belongs to the block and keeps the title as its first item. showEncours()
    // appends its lines after it and removes only those, so the title survives each update.
    encours_ = new QVBoxLayout(bloc);
    encours_->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    encours_->setSpacing(space::s6);
    auto* blocTitle = new QLabel(u"CONSOMMATIONS NON FACTURÉES"_s, bloc);
    blocTitle->setWordWrap(true);
    t.labelSmall.weight(700).withColor(c.textTertiary).applyTo(blocTitle);
    encours_->addWidget(blocTitle);
    column->addWidget(bloc);

    // Must stay after the block is built: the first call comes at once and showEncours() uses
    // encours_. The account's id is needed only to pick the provider, so it is not kept. The value
    // is handed on whole, so the loading and error cases also get their texts from
    // consommateurEncoursTexts().
    scope_.listen(
        clientProLignesEncoursProvider(clientProId), this,
        [this](const AsyncValue<QList<LigneEncoursClientPro>>& lignes) {
            showEncours(consommateurEncoursTexts(lignes, consommateur_.id));
        },
        FireImmediately);
}

void ConsommateurDetailSheet::showEncours(const QStringList& texts) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Deletion waits for the event loop; without the hide, the old lines would stay in the layout
    // beside the new ones until then. The list is cleared so that the next update does not touch
    // labels already deleted.
    for (QLabel* line : encoursLines_) {
        line->hide();
        line->deleteLater();
    }
    encoursLines_.clear();
    // Three texts: the total in large figures, then the HT total and the count in smaller ones.
    const bool figures = texts.size() == 3;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* line = new WrapLabel(texts.at(i), encours_->parentWidget());
        line->setObjectName(u"consommateurEncoursLine"_s);
        line->setWordWrap(true);
        // With three texts, index 0 gets the large figures and indexes 1 and 2 the body style.
        // With any other count, such as a single message, no line is enlarged.
        if (figures && i == 0) {
            t.headlineSmall.weight(800).withColor(c.textPrimary).applyTo(line);
        } else {
            t.bodyMedium.withColor(c.textSecondary).applyTo(line);
        }
        encours_->addWidget(line);
        encoursLines_.append(line);
    }
}

// The modal gives back no value, since nothing is chosen here; the wait only marks the moment it
// closes.
QCoro::Task<> showConsommateurDetailSheet(QWidget* context, Scope scope, QString clientProId,
                                          ClientProConsommateur consommateur) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto sheet =
        std::make_unique<ConsommateurDetailSheet>(scope, std::move(clientProId), std::move(consommateur));
    auto shown = showTavikModal(context, std::move(sheet), options);
    co_await shown;
}

}  // namespace tavik::clients_pro
