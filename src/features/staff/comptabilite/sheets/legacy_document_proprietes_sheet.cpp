/*
 * Builds a read-only sheet in one pass in the constructor: label and value rows, then the
 * fingerprint box, the two retention rows, the notes when there are any, and a footer chosen by
 * the download right. The document is moved into the sheet, and what is displayed afterwards comes
 * from that copy, so nothing is fetched or refreshed while the sheet is open. Two actions leave
 * it: copying the fingerprint through the OS services, and the download callback, which is run
 * after the modal has been told to close. The show function wraps the sheet in a centred modal and
 * finishes when that modal does.
 */
#include "features/staff/comptabilite/sheets/legacy_document_proprietes_sheet.h"

#include "core/utils/date_format.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Null, empty and blank text all become a dash, so a row never shows an empty value; other text
// comes back trimmed. For example "   " gives "—" and " abc " gives "abc".
QString ouTiret(const std::optional<QString>& texte) {
    const QString net = texte.value_or(QString()).trimmed();
    return net.isEmpty() ? u"—"_s : net;
}

// Selection by mouse and keyboard is what lets a user copy a single value out of the sheet. The
// text style and colour are read from the theme through the parent, and the optional name sets the
// label's object name.
WrapLabel* texteSelectionnable(const QString& texte, QWidget* parent, const QString& nom = {}) {
    auto* label = new WrapLabel(texte, parent);
    label->setObjectName(nom);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textStyles(parent).bodyMedium.withColor(colors(parent).textPrimary).applyTo(label);
    return label;
}

}  // namespace

// The base class is initialised before the members, so the title is copied out of `document`
// before `document_` takes it by move. The body must therefore read `document_`: the parameter has
// been emptied by then.
LegacyDocumentProprietesSheet::LegacyDocumentProprietesSheet(Scope scope, LegacyDocument document,
                                                             bool peutTelecharger,
                                                             std::function<void()> download, QWidget* parent)
    : CoffreSheetCard(u"legacyProprietesSheet"_s, kLargeur,
                      {.title = document.titre, .subtitle = u"Propriétés du document"_s}, 0, parent),
      scope_(scope),
      document_(std::move(document)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The selectors name the two boxes by object name, so the border does not spread to the labels
    // inside them. They match only as long as the setObjectName calls below use the same two
    // names.
    setStyleSheet(
        u"QWidget#legacyProprietesEmpreinteBoite, QWidget#legacyProprietesNotesBoite { background: %1;"
        " border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s.arg(
            sheetColor(c.surfaceMuted), sheetColor(c.border)));
    QWidget* contenu = bodyContent();
    QVBoxLayout* colonne = body();
    colonne->setSpacing(space::s10);

    // Each row is its own widget with its own layout, so nothing but the fixed label width lines
    // the values up from one row to the next. A long label wraps within that width, and the top
    // alignment keeps it level with the first line of a value that runs over several. The lambda
    // captures locals by reference and must not outlive the constructor.
    const auto ligne = [&](const QString& etiquette, const QString& valeur) {
        auto* rangee = new QWidget(contenu);
        auto* grille = new QHBoxLayout(rangee);
        grille->setContentsMargins(0, 0, 0, 0);
        grille->setSpacing(space::s12);
        auto* label = new WrapLabel(etiquette, rangee);
        label->setWordWrap(true);
        label->setFixedWidth(kColonneEtiquette);
        t.bodyMedium.withColor(c.textSecondary).applyTo(label);
        grille->addWidget(label, 0, Qt::AlignTop);
        grille->addWidget(texteSelectionnable(valeur, rangee), 1);
        colonne->addWidget(rangee);
    };
    ligne(u"Type"_s, libelle(document_.type));
    ligne(u"Éditeur d'origine"_s, document_.editeurOrigine.value_or(u"—"_s));
    ligne(u"Période couverte"_s, formatPeriode(document_.periodeDebut, document_.periodeFin));
    ligne(u"Déposé le"_s, formatUploadedAt(document_.uploadedAt));
    ligne(u"Déposé par"_s, ouTiret(document_.uploadedByNom));
    ligne(u"Nom du fichier"_s, document_.filenameOrigine);
    ligne(u"Format"_s, document_.mimeType);
    ligne(u"Taille"_s, formatBytes(document_.sizeBytes));

    // The fingerprint: grouped for reading, copied raw.
    auto* enTete = new QHBoxLayout;
    enTete->setSpacing(space::s8);
    auto* empreinte = new QLabel(u"Empreinte SHA-256"_s, contenu);
    t.bodyMedium.withColor(c.textSecondary).applyTo(empreinte);
    enTete->addWidget(empreinte, 1);
    auto* copier = new IconButton(KitIcon::copy, u"Copier l'empreinte"_s, contenu, 32, 18);
    copier->setObjectName(u"legacyProprietesCopier"_s);
    connect(copier, &QToolButton::clicked, this, [this] { copyEmpreinte(); });
    enTete->addWidget(copier);
    colonne->addLayout(enTete);
    auto* boite = new QWidget(contenu);
    boite->setObjectName(u"legacyProprietesEmpreinteBoite"_s);
    // A plain QWidget needs this attribute to paint the background and border that the style sheet
    // gives it.
    boite->setAttribute(Qt::WA_StyledBackground);
    auto* boiteColonne = new QVBoxLayout(boite);
    boiteColonne->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    WrapLabel* groupes =
        texteSelectionnable(formatSha256Groupes(document_.sha256), boite, u"legacyProprietesEmpreinte"_s);
    // font() returns a copy, so the change takes effect only through setFont. It comes after
    // texteSelectionnable has applied the body style, which keeps that style's size and replaces
    // just the family. The style hint guides Qt to a fixed-width font where no family called
    // "monospace" exists.
    QFont chiffres = groupes->font();
    chiffres.setFamily(u"monospace"_s);
    chiffres.setStyleHint(QFont::Monospace);
    groupes->setFont(chiffres);
    boiteColonne->addWidget(groupes);
    colonne->addWidget(boite);
    auto* mention = new WrapLabel(
        u"Empreinte calculée à l'import sur les octets d'origine (LPF art. A102 B-2)."_s, contenu);
    mention->setWordWrap(true);
    t.caption.withColor(c.textTertiary).applyTo(mention);
    colonne->addWidget(mention);

    // Both retention values are shown as stored: the earliest deletion date is not computed here
    // from the number of years, so the two rows agree only if the record does.
    ligne(u"Conservation légale"_s, QString::number(document_.dureeLegaleAnnees) + u" ans"_s);
    ligne(u"Suppression possible à partir du"_s, formatDateNumeriqueFr(document_.peutEtreSupprimeLe));

    // Trimming first means that notes made of spaces or line breaks count as none, and the heading
    // and box are then left out altogether instead of showing a dash as the rows above do.
    const QString notes = document_.notes.value_or(QString()).trimmed();
    if (!notes.isEmpty()) {
        auto* titreNotes = new QLabel(u"Notes"_s, contenu);
        t.bodyMedium.withColor(c.textSecondary).applyTo(titreNotes);
        colonne->addWidget(titreNotes);
        auto* notesBoite = new QWidget(contenu);
        notesBoite->setObjectName(u"legacyProprietesNotesBoite"_s);
        notesBoite->setAttribute(Qt::WA_StyledBackground);
        auto* notesColonne = new QVBoxLayout(notesBoite);
        notesColonne->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        notesColonne->addWidget(texteSelectionnable(notes, notesBoite, u"legacyProprietesNotes"_s));
        colonne->addWidget(notesBoite);
    }

    // Without the right to download, the footer holds a single close button and the callback is
    // never wired to anything.
    if (peutTelecharger) {
        auto* pied = new TavikSheetFooter({.primaryLabel = u"Télécharger"_s,
                                           .onPrimary =
                                               [this, download] {
                                                   // Closed first: the download goes on from the page.
                                                   closeTavikModal(this);
                                                   // Calling an empty std::function throws
                                                   // std::bad_function_call, so a caller that passes
                                                   // none gets a sheet that simply closes.
                                                   if (download) {
                                                       download();
                                                   }
                                               },
                                           .cancelLabel = u"Fermer"_s,
                                           .onCancel = [this] { closeTavikModal(this); },
                                           .primaryIcon = KitIcon::download},
                                          this);
        pied->setObjectName(u"legacyProprietesPied"_s);
        footer()->addWidget(pied);
    } else {
        auto* fermer = new QPushButton(u"Fermer"_s, this);
        fermer->setObjectName(u"legacyProprietesFermerBas"_s);
        TavikButtonStyles::sheetCancel(this).applyTo(fermer, ButtonKind::outlined);
        connect(fermer, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
        footer()->addWidget(fermer);
    }
}

// Takes the hash from `document_` and not from the label, whose text carries the grouping added by
// formatSha256Groupes and would not compare equal to a plain checksum. Text selected by hand in
// the box keeps that grouping.
void LegacyDocumentProprietesSheet::copyEmpreinte() {
    scope_.read(osServicesProvider)->setClipboardText(document_.sha256);
    Toast::success(this, u"Empreinte copiée"_s, u"L'empreinte SHA-256 est dans votre presse-papiers."_s);
}

// The parameters are held by value in the coroutine frame, then moved into the sheet. The task
// completes when the modal closes and returns no result; a download started from the footer is a
// plain callback, so its completion is not awaited here.
QCoro::Task<> showLegacyDocumentProprietesSheet(Scope scope, QWidget* context, LegacyDocument document,
                                                bool peutTelecharger, std::function<void()> download) {
    auto ouverture = showTavikModal(context,
                                    std::make_unique<LegacyDocumentProprietesSheet>(
                                        scope, std::move(document), peutTelecharger, std::move(download)),
                                    {.barrierDismissible = true,
                                     .isScrollControlled = true,
                                     .variant = TavikModalVariant::centeredDialog});
    co_await ouverture;
}

}  // namespace tavik::comptabilite
