/*
 * Collects a file, a type, a title and some optional details, then uploads them in one request.
 * The file, the type and the two dates live in members that the pickers write and the refresh
 * methods draw, while the title, the software name and the notes stay in their fields until
 * submission. Picking and submitting are coroutines started from button clicks, and each checks
 * through a QPointer that the sheet still exists before touching it after a wait. A shared busy
 * flag locks the form during an upload and turns away further picks and submissions. Success
 * closes the modal with true; failure unlocks the form and shows a toast.
 */
#include "features/staff/comptabilite/sheets/legacy_document_upload_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Turns a failed upload into text for the user. The exception is taken by reference, which keeps
// its dynamic type for the cast below.
QString descriptionEchecImport(const AppException& e) {
    if (dynamic_cast<const NetworkException*>(&e)) {
        return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    }
    // A failure with no status becomes 0, which matches no case and falls to the general message,
    // as does an unlisted status such as 500.
    switch (e.statusCode().value_or(0)) {
        case 400:
            return u"Le nom du fichier est invalide."_s;
        case 403:
            return u"Vous devez accepter les conditions d'utilisation du coffre d'archives."_s;
        case 413:
            return u"Fichier trop volumineux. Réduisez sa taille et réessayez."_s;
        case 415:
            return u"Type de fichier non autorisé. Formats acceptés : PDF, ZIP, CSV, XML, Excel, images."_s;
        case 422:
            return u"Fichier vide ou dont le contenu ne correspond pas à son extension."_s;
        default:
            return u"L'import a échoué. Réessayez plus tard."_s;
    }
}

// Maps a blank optional field to nullopt, so that the request carries "not given" and not an empty
// string: "  " gives nullopt, " abc " gives "abc".
std::optional<QString> sansBlancs(const QString& texte) {
    const QString net = texte.trimmed();
    return net.isEmpty() ? std::nullopt : std::optional<QString>(net);
}

QLabel* etiquetteChamp(const QString& texte, QWidget* parent) {
    auto* label = new QLabel(texte, parent);
    textStyles(parent).bodySmall.weight(600).withColor(colors(parent).textPrimary).applyTo(label);
    return label;
}

}  // namespace

// Extensions are written in lower case without the dot, and the list goes to the file picker as it
// is. The text shown for status 415 names the accepted formats by hand, so a change here calls for
// a look at that message too.
const QStringList LegacyDocumentUploadSheet::kExtensions{u"pdf"_s, u"zip"_s,  u"csv"_s, u"txt"_s, u"xml"_s,
                                                         u"xls"_s, u"xlsx"_s, u"png"_s, u"jpg"_s, u"jpeg"_s};

// The starting type and period fill the members first; the widgets are then built and brought into
// line with them by the three refresh calls at the end. Those calls use the buttons, fields and
// footer without null checks, so they have to stay after everything is created.
LegacyDocumentUploadSheet::LegacyDocumentUploadSheet(Scope scope, QString restoId, LegacyUploadDepart depart,
                                                     QWidget* parent)
    : CoffreSheetCard(u"legacyUploadSheet"_s, kLargeur, {.title = u"Importer un document"_s}, 0, parent),
      scope_(scope),
      restoId_(std::move(restoId)),
      type_(depart.type),
      debut_(depart.periodeDebut),
      fin_(depart.periodeFin) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // One sheet for the framed parts: the file row and the two date fields, keyed by name and
    // by whether a date is chosen.
    setStyleSheet(
        u"QWidget#legacyUploadFichier { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
        "QPushButton[coffreDate=\"true\"] { text-align: left; background: %1; border: 1px solid %2;"
        " border-radius: " TAVIK_SHEET_RADIUS(card) "; padding: 0 12px; min-height: 44px; color: %3; }"
        "QPushButton[coffreDate=\"true\"][rempli=\"true\"] { color: %4; }"
        "QPushButton[coffreDate=\"true\"]:disabled { background: %5; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.textSecondary),
            sheetColor(c.textPrimary), sheetColor(c.surfaceMuted)));
    QWidget* contenu = bodyContent();
    QVBoxLayout* colonne = body();
    colonne->setSpacing(space::s6);

    colonne->addWidget(etiquetteChamp(u"Fichier"_s, contenu));
    choisir_ = new QPushButton(u"Choisir un fichier"_s, contenu);
    choisir_->setObjectName(u"legacyUploadChoisir"_s);
    choisir_->setIcon(kitIconForButton(KitIcon::upload, 18, c.textSecondary, c.textTertiary));
    TavikButtonStyles::sheetCancel(this).applyTo(choisir_, ButtonKind::outlined);
    // The lambda only starts the member coroutine. The sheet pointer is passed on to it as its
    // object, so the coroutine does not rely on the lambda's captures once it is suspended.
    connect(choisir_, &QPushButton::clicked, this, [this] { launch(this, [this] { return chooseFile(); }); });
    colonne->addWidget(choisir_);

    // This row and the "Choisir un fichier" button share one place in the form: refreshFile shows
    // one and hides the other. Its "Changer" button runs the same chooseFile.
    ligneFichier_ = new QWidget(contenu);
    ligneFichier_->setObjectName(u"legacyUploadFichier"_s);
    ligneFichier_->setAttribute(Qt::WA_StyledBackground);
    auto* ligne = new QHBoxLayout(ligneFichier_);
    ligne->setContentsMargins(space::s12, space::s8, space::s8, space::s8);
    ligne->setSpacing(space::s10);
    auto* icone = new QLabel(ligneFichier_);
    icone->setPixmap(kitIconPixmap(KitIcon::document, 22, c.accent));
    ligne->addWidget(icone);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    nomFichier_ = new ElidedLabel(QString(), 1, ligneFichier_);
    nomFichier_->setObjectName(u"legacyUploadNomFichier"_s);
    nomFichier_->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    textes->addWidget(nomFichier_);
    tailleFichier_ = new QLabel(ligneFichier_);
    tailleFichier_->setObjectName(u"legacyUploadTailleFichier"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(tailleFichier_);
    textes->addWidget(tailleFichier_);
    ligne->addLayout(textes, 1);
    changer_ = new QPushButton(u"Changer"_s, ligneFichier_);
    changer_->setObjectName(u"legacyUploadChanger"_s);
    TavikButtonStyles::small().applyTo(changer_, ButtonKind::text);
    connect(changer_, &QPushButton::clicked, this, [this] { launch(this, [this] { return chooseFile(); }); });
    ligne->addWidget(changer_);
    colonne->addWidget(ligneFichier_);
    colonne->addSpacing(space::s8);

    colonne->addWidget(etiquetteChamp(u"Type"_s, contenu));
    typeList_ = new KitDropDown(contenu);
    typeList_->setObjectName(u"legacyUploadType"_s);
    typeList_->setPlaceholderText(u"Sélectionnez un type"_s);
    // The enum value is stored as the item's data, and the selection handler reads the type back
    // from there and not from the row number.
    for (const LegacyDocumentType type : legacyDocumentTypes()) {
        typeList_->addItem(libelle(type), static_cast<int>(type));
    }
    // The enum value serves directly as a row index here, so legacyDocumentTypes() has to list the
    // types in the order of their values, starting at 0. With no starting type the index is -1,
    // meaning no row.
    typeList_->setCurrentIndex(type_ ? static_cast<int>(*type_) : -1);
    typeList_->setMinimumHeight(44);
    connect(typeList_, &KitDropDown::activated, this, [this](int index) {
        // A negative index means no row, so it leaves the earlier choice alone. Submission reads
        // `type_` and never the list, which makes this handler the one place where a user's choice
        // is recorded.
        if (index >= 0) {
            type_ = static_cast<LegacyDocumentType>(typeList_->itemData(index).toInt());
        }
    });
    colonne->addWidget(typeList_);
    colonne->addSpacing(space::s8);

    colonne->addWidget(etiquetteChamp(u"Titre"_s, contenu));
    auto* titreField = new KitTextField(
        {.objectName = u"legacyUploadTitre"_s, .look = KitTextField::Look::standard, .bareEdit = true},
        contenu);
    titre_ = titreField->lineEdit();
    titre_->setPlaceholderText(u"Titre du document"_s);
    // The field itself enforces the length, so soumettre only has to check that the title is not
    // blank.
    titre_->setMaxLength(kTitreMax);
    titre_->setMinimumHeight(44);
    colonne->addWidget(titreField);
    colonne->addSpacing(space::s8);

    colonne->addWidget(etiquetteChamp(u"Éditeur d'origine (optionnel)"_s, contenu));
    auto* editeurField = new KitTextField(
        {.objectName = u"legacyUploadEditeur"_s, .look = KitTextField::Look::standard, .bareEdit = true},
        contenu);
    editeur_ = editeurField->lineEdit();
    editeur_->setPlaceholderText(u"Logiciel ou éditeur précédent"_s);
    editeur_->setMaxLength(kEditeurMax);
    editeur_->setMinimumHeight(44);
    colonne->addWidget(editeurField);
    colonne->addSpacing(space::s8);

    auto* dates = new QWidget(contenu);
    // The direction is set once here for the current width; the watcher below changes it later
    // when the width class does. A single box layout serves both cases, so the date fields are
    // never rebuilt.
    dates_ = new QBoxLayout(isMobile(this) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, dates);
    dates_->setContentsMargins(0, 0, 0, 0);
    dates_->setSpacing(space::s16);
    // Builds one date field and returns its button. `c` is captured by reference, so the lambda is
    // for use within the constructor only; the click handler copies `debut` instead, because it
    // runs long afterwards.
    const auto champDate = [this, dates, &c](const QString& etiquette, const QString& nom, bool debut) {
        auto* bloc = new QWidget(dates);
        auto* pile = new QVBoxLayout(bloc);
        pile->setContentsMargins(0, 0, 0, 0);
        pile->setSpacing(space::s6);
        pile->addWidget(etiquetteChamp(etiquette, bloc));
        auto* bouton = new QPushButton(bloc);
        bouton->setObjectName(nom);
        // This property is what the style sheet's date selectors match. The companion property
        // "rempli", set in refreshDates, switches the text from the secondary to the primary
        // colour once a date is chosen.
        bouton->setProperty("coffreDate", true);
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setIcon(kitIconForButton(KitIcon::calendar, 18, c.textSecondary, c.textTertiary));
        connect(bouton, &QPushButton::clicked, this,
                [this, debut] { launch(this, [this, debut] { return chooseDate(debut); }); });
        pile->addWidget(bouton);
        dates_->addWidget(bloc, 1);
        return bouton;
    };
    debutBouton_ = champDate(u"Période — début (optionnel)"_s, u"legacyUploadDebut"_s, true);
    finBouton_ = champDate(u"Période — fin (optionnel)"_s, u"legacyUploadFin"_s, false);
    colonne->addWidget(dates);
    new WidthClassWatcher(this, [this](WidthClass largeur) {
        dates_->setDirection(largeur == WidthClass::mobile ? QBoxLayout::TopToBottom
                                                           : QBoxLayout::LeftToRight);
    });
    colonne->addSpacing(space::s8);

    colonne->addWidget(etiquetteChamp(u"Notes (optionnel)"_s, contenu));
    auto* notesField = new KitTextField({.objectName = u"legacyUploadNotes"_s,
                                         .maxLines = 2,
                                         .look = KitTextField::Look::standard,
                                         .bareEdit = true},
                                        contenu);
    notes_ = notesField->textEdit();
    notes_->setPlaceholderText(u"Informations complémentaires"_s);
    // Tab moves on to the next control instead of inserting a tab character, so the form can be
    // filled from the keyboard.
    notes_->setTabChangesFocus(true);
    // Leaves room for three lines of text plus 20 pixels: with a line spacing of 18, the height is
    // 74.
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 20);
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        // A plain text field has no length limit of its own.
        if (notes_->toPlainText().size() > kNotesMax) {
            // setPlainText emits textChanged again, so this handler re-enters itself once. Pasting
            // up to 5200 characters cuts the text to 5000, and the nested call finds 5000 > 5000
            // false and stops. The cut is made at the end even when the insertion was in the
            // middle, and the cursor is moved to the end because setPlainText puts it back at the
            // start.
            notes_->setPlainText(notes_->toPlainText().left(kNotesMax));
            notes_->moveCursor(QTextCursor::End);
        }
    });
    colonne->addWidget(notesField);

    importer_ = new KitButton(u"Importer"_s, this);
    importer_->setObjectName(u"legacyUploadImporter"_s);
    importer_->setSpinnerStyle(16, c.white);
    TavikButtonStyles::sheetConfirm(this).applyTo(importer_, ButtonKind::filled);
    connect(importer_, &QPushButton::clicked, this, [this] { launch(this, [this] { return soumettre(); }); });
    footer()->addWidget(importer_);

    // Until these run, the file button and the file row would both show and the date buttons would
    // have no text.
    refreshFile();
    refreshDates();
    refreshBusy();
}

// Has to be called after each change to `fichier_`. The name and size are written only when there
// is a file, since reading the empty optional would be undefined.
void LegacyDocumentUploadSheet::refreshFile() {
    choisir_->setVisible(!fichier_);
    ligneFichier_->setVisible(fichier_.has_value());
    if (fichier_) {
        nomFichier_->setText(fichier_->filename);
        tailleFichier_->setText(formatBytes(fichier_->bytes.size()));
    }
    // The button and the row that replaces it may differ in height, so the parent layout is told
    // that the sheet's size hint may have changed.
    updateGeometry();
}

void LegacyDocumentUploadSheet::refreshDates() {
    const auto showEvenement = [](QPushButton* bouton, const std::optional<QDate>& jour,
                                  const QString& vide) {
        // A chosen day is written day first, so 5 March 2024 reads "05/03/2024"; without one, the
        // button shows its short prompt.
        bouton->setText(jour ? jour->toString(u"dd/MM/yyyy"_s) : vide);
        bouton->setProperty("rempli", jour.has_value());
        // Qt does not re-evaluate style sheet selectors when a dynamic property changes, so
        // without this the text would keep the colour of its previous state. It must follow
        // setProperty.
        restyle(bouton);
    };
    showEvenement(debutBouton_, debut_, u"Début"_s);
    showEvenement(finBouton_, fin_, u"Fin"_s);
}

// Applies `busy_` to the controls and must follow every change to it. A new input has to be added
// to this list, or it would stay editable while the upload is running.
void LegacyDocumentUploadSheet::refreshBusy() {
    for (QWidget* controle : std::initializer_list<QWidget*>{choisir_, changer_, typeList_, titre_, editeur_,
                                                             debutBouton_, finBouton_, notes_}) {
        controle->setEnabled(!busy_);
    }
    // The close button is tested for null before use, whereas the controls listed above are always
    // created by the constructor.
    if (closeButton()) {
        closeButton()->setEnabled(!busy_);
    }
    importer_->setBusy(busy_);
    importer_->setEnabled(!busy_);
}

// Replaces the file only when one was really picked: cancelling returns nullopt and leaves the
// earlier file in place. The type and title are not touched by a new file.
QCoro::Task<> LegacyDocumentUploadSheet::chooseFile() {
    if (busy_) {
        co_return;
    }
    QPointer<LegacyDocumentUploadSheet> encore(this);
    auto choix = MediaPicker::pickFile(scope_, kExtensions, this);
    std::optional<PickedMedia> fichier = co_await choix;
    // `encore` is tested first because the picker may outlast the sheet; the members below may be
    // used only while it is still set.
    if (!encore || !fichier) {
        co_return;
    }
    fichier_ = std::move(fichier);
    refreshFile();
}

// One coroutine serves both ends of the period, `debut` telling which member is read and written.
// Cancelling the picker keeps the date already there.
QCoro::Task<> LegacyDocumentUploadSheet::chooseDate(bool debut) {
    if (busy_) {
        co_return;
    }
    QPointer<LegacyDocumentUploadSheet> encore(this);
    // This reference points into the sheet, so it is used only before the wait; after it, the
    // member is looked up again once the sheet is known to exist.
    const std::optional<QDate>& actuelle = debut ? debut_ : fin_;
    // The picker opens on the date already chosen, or else on today in local time. The conversion
    // matters near midnight: 23:30 UTC on 31 March is already 1 April at UTC+2.
    const QDate initiale = actuelle.value_or(scope_.read(clockProvider)->now().toLocalTime().date());
    auto choix = showDayPicker(this, initiale, QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDate> jour = co_await choix;
    if (!encore || !jour) {
        co_return;
    }
    (debut ? debut_ : fin_) = *jour;
    refreshDates();
}

// Checks the file, the type and the title in that order and reports just the first one missing,
// before the form is locked. From there `busy_` stays true until the upload fails; on success it
// is not reset, because the sheet closes.
QCoro::Task<> LegacyDocumentUploadSheet::soumettre() {
    if (busy_) {
        co_return;
    }
    if (!fichier_) {
        Toast::error(this, u"Import"_s, u"Sélectionnez un fichier."_s);
        co_return;
    }
    if (!type_) {
        Toast::error(this, u"Import"_s, u"Sélectionnez un type."_s);
        co_return;
    }
    const QString titre = titre_->text().trimmed();
    if (titre.isEmpty()) {
        Toast::error(this, u"Import"_s, u"Saisissez un titre."_s);
        co_return;
    }
    QPointer<LegacyDocumentUploadSheet> encore(this);
    // Set before the first wait, so a second click that arrives during the upload returns at the
    // check at the top.
    busy_ = true;
    refreshBusy();
    QString erreur;
    try {
        // The type and file are dereferenced here on the strength of the checks above. The period
        // is passed as it stands, each date being independently optional.
        auto envoi = scope_.read(legacyDocumentsApiProvider)
                         ->upload({.restoId = restoId_,
                                   .type = *type_,
                                   .titre = titre,
                                   .fileBytes = fichier_->bytes,
                                   .fileName = fichier_->filename,
                                   .editeurOrigine = sansBlancs(editeur_->text()),
                                   .notes = sansBlancs(notes_->toPlainText()),
                                   .periodeDebut = debut_,
                                   .periodeFin = fin_});
        co_await envoi;
        // The reply may come after the sheet has been destroyed, in which case there is no modal
        // left to close.
        if (encore) {
            closeTavikModal(this, std::any(true));
        }
        co_return;
    } catch (const AppException& e) {
        // The handlers only fill a local string and do not touch the sheet, since whether it still
        // exists is checked after them.
        erreur = descriptionEchecImport(e);
    } catch (const std::exception&) {
        // Only failures that are not an AppException are logged; those above are expected outcomes
        // with a message of their own.
        ErrorReporter::log(u"Unhandled exception in LegacyDocumentUploadSheet._submit"_s, log_names::kTavik,
                           std::current_exception());
        erreur = unexpectedFailureMessage();
    }
    if (!encore) {
        co_return;
    }
    // Unlocks the form before the message appears, with the file and the fields as they were, so
    // the user can correct one thing and press "Importer" again.
    busy_ = false;
    refreshBusy();
    Toast::error(this, u"Import"_s, erreur);
}

QCoro::Task<bool> showLegacyDocumentUploadSheet(Scope scope, QWidget* context, QString restoId,
                                                LegacyUploadDepart depart) {
    auto ouverture =
        showTavikModal<bool>(context, std::make_unique<LegacyDocumentUploadSheet>(scope, restoId, depart),
                             {.barrierDismissible = true,
                              .enableDrag = false,
                              .isScrollControlled = true,
                              .variant = TavikModalVariant::centeredDialog});
    // A sheet dismissed without a result yields nullopt, which becomes false. The caller therefore
    // gets true only through the closeTavikModal call in soumettre.
    const std::optional<bool> importe = co_await ouverture;
    co_return importe.value_or(false);
}

}  // namespace tavik::comptabilite
