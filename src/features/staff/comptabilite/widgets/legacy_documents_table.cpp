/*
 * Builds the vault's document table once, in the constructor, as a column of fixed-height rows.
 * One method lays out both the header and the document rows, which keeps their columns aligned
 * because both use the same shares, margins and gaps. The configuration decides which columns and
 * controls exist, and each control carries its own copy of the row's document to the page's
 * callbacks. Nothing here updates a row afterwards: other documents or other rights need a new
 * table.
 */
#include "features/staff/comptabilite/widgets/legacy_documents_table.h"

#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "features/staff/comptabilite/widgets/legacy_document_more_button.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// The columns' shares of the width, in order: type, title, period, size, import date, actions.
constexpr int kPartType = 1;
// The six shares add up to 10, so the title gets about 2/10 of the room the margins and gaps
// leave. On a phone only the title and the actions remain, at about 2/3 and 1/3.
constexpr int kPartTitre = 2;
constexpr int kPartPeriode = 2;
constexpr int kPartTaille = 2;
constexpr int kPartImport = 2;
constexpr int kPartActions = 1;

}  // namespace

// The four rows are copies of one sample and so share the same id. Its fixed dates keep the
// loading look the same from day to day.
QList<LegacyDocument> LegacyDocumentsTable::placeholderDocuments() {
    LegacyDocument exemple{.id = u"placeholder"_s,
                           .type = LegacyDocumentType::fec,
                           .periodeDebut = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC),
                           .periodeFin = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC),
                           .titre = u"Document — placeholder"_s,
                           .sizeBytes = 10'000'000,
                           .uploadedAt = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)};
    return QList<LegacyDocument>(4, exemple);
}

// Selectors go by object name, so they must match the names set in the constructor and in ligne().
// The separators are the top borders of the document rows; the line under the header is therefore
// the first document's.
QString legacyDocumentsTableRules(const AppColors& c) {
    return u"QWidget#legacyDocumentsTable { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
           "QWidget#legacyTableLigne { border: none; border-top: 1px solid %2; }\n"_s.arg(
               sheetColor(c.surface), sheetColor(c.border));
}

LegacyDocumentsTable::LegacyDocumentsTable(const QList<LegacyDocument>& documents,
                                           LegacyDocumentsTableConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
    setObjectName(u"legacyDocumentsTable"_s);
    setAttribute(Qt::WA_StyledBackground);
    auto* colonne = new QVBoxLayout(this);
    // A hairline margin keeps the rows from painting over the box's own border.
    colonne->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    colonne->setSpacing(0);
    colonne->addWidget(ligne(nullptr, 0));
    int rang = 1;
    for (const LegacyDocument& document : documents) {
        colonne->addWidget(ligne(&document, rang++));
    }
}

// A null `document` asks for the header and goes with `rang` 0; documents are numbered from 1. The
// rank only picks the object name, while the null test picks the texts and the controls.
QWidget* LegacyDocumentsTable::ligne(const LegacyDocument* document, int rang) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* rangee = new QWidget(this);
    rangee->setObjectName(rang == 0 ? u"legacyTableEntete"_s : u"legacyTableLigne"_s);
    rangee->setAttribute(Qt::WA_StyledBackground);
    rangee->setFixedHeight(kHauteurLigne);
    auto* ligne = new QHBoxLayout(rangee);
    ligne->setContentsMargins(space::s16, 0, space::s12, 0);
    ligne->setSpacing(space::s12);
    const bool entete = document == nullptr;
    const AppTextStyle styleEntete = t.labelSmall.weight(600).withColor(c.textSecondary);
    // Adds one text cell with its share of the width. In the header `style` is ignored for the
    // caption style, so callers can pass the document style in both cases.
    const auto cellule = [&](const QString& texte, int part, const AppTextStyle& style, int lignes = 1) {
        auto* label = new ElidedLabel(texte, lignes, rangee);
        label->setTextStyle(entete ? styleEntete : style);
        ligne->addWidget(label, part, Qt::AlignVCenter);
        return label;
    };
    const AppTextStyle normal = t.bodySmall.withColor(c.textPrimary);
    if (!config_.telephone) {
        cellule(entete ? u"TYPE"_s : libelle(document->type), kPartType, normal.weight(700), 2);
    }
    ElidedLabel* titre = cellule(entete ? u"TITRE"_s : document->titre, kPartTitre, normal.weight(600), 2);
    if (!entete) {
        titre->setObjectName(u"legacyTableTitre"_s);
    }
    if (!config_.telephone) {
        cellule(entete ? u"PÉRIODE"_s : formatPeriode(document->periodeDebut, document->periodeFin),
                kPartPeriode, normal);
        cellule(entete ? u"TAILLE"_s : formatBytes(document->sizeBytes), kPartTaille, normal);
        cellule(entete ? u"IMPORTÉ LE"_s : formatUploadedAt(document->uploadedAt), kPartImport, normal);
    }
    auto* actions = new QWidget(rangee);
    // Room for its two controls whatever the share leaves.
    actions->setMinimumWidth(config_.peutTelecharger ? 70 : 56);
    auto* rangActions = new QHBoxLayout(actions);
    rangActions->setContentsMargins(0, 0, 0, 0);
    rangActions->setSpacing(space::s6);
    // The stretch comes first, so the caption or the buttons sit against the right edge of the
    // cell.
    rangActions->addStretch(1);
    if (entete) {
        auto* label = new QLabel(u"ACTIONS"_s, actions);
        styleEntete.applyTo(label);
        rangActions->addWidget(label);
    } else {
        const bool actif = !config_.placeholder;
        // The lambdas outlive this call, and `document` points into the list the constructor was
        // given, so they capture a copy instead of the pointer.
        const LegacyDocument copie = *document;
        if (config_.peutTelecharger) {
            auto* download = new IconButton(KitIcon::download, u"Télécharger"_s, actions, 32, 18);
            download->setObjectName(u"legacyTableTelecharger"_s);
            download->setEnabled(actif);
            connect(download, &QToolButton::clicked, this, [this, copie] {
                if (config_.download) {
                    config_.download(copie);
                }
            });
            rangActions->addWidget(download);
        }
        // Binds a page callback to this row's document. The result is never null, even when
        // `faire` is, so the menu's entries depend on the rights tested below and not on which
        // callbacks were set; an entry without a callback does nothing.
        const auto action = [copie](const std::function<void(const LegacyDocument&)>& faire) {
            return std::function<void()>([faire, copie] {
                if (faire) {
                    faire(copie);
                }
            });
        };
        LegacyDocumentActions menu{.onProprietes = action(config_.proprietes)};
        if (config_.peutTelecharger) {
            menu.onApercu = action(config_.apercu);
            menu.onTelecharger = action(config_.download);
        }
        if (config_.peutSupprimer) {
            menu.onSupprimer = action(config_.supprimer);
        }
        rangActions->addWidget(new LegacyDocumentMoreButton(std::move(menu), actif, actions));
    }
    ligne->addWidget(actions, kPartActions, Qt::AlignVCenter);
    return rangee;
}

}  // namespace tavik::comptabilite
