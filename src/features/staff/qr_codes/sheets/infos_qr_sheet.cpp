/*
 * Builds the detail dialog for one QR code and runs the actions it offers: archive, download as
 * PDF, replace, mark as lost and regenerate. showInfosQrSheet opens it as a modal, and the sheet,
 * the download button and the lifecycle block each keep their own copy of the code and the scope.
 * The three lifecycle actions ask for confirmation first, then go through executer, which blocks
 * the buttons, makes the server call, and on success invalidates the lists, shows a toast and
 * closes the modal. Archiving follows a similar path without a question, while a download leaves
 * the dialog open. Since the widget can be deleted while a coroutine is suspended, a QPointer is
 * tested after an await before the widget is used again.
 */
#include "features/staff/qr_codes/sheets/infos_qr_sheet.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "features/staff/qr_codes/sheets/replace_qr_sheet.h"
#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kInfosSheetWidth = 700;

QLabel* infosLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    // QLabel defaults to guessing the format, so a code's label that looks like HTML would
    // otherwise be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A full-width, 40-high, round-ended button with its icon before the label.
QPushButton* infosButton(KitIcon icon, const QString& label, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setIcon(kitIconForButton(icon, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.fullWidth = true;
    // Half of the 40-pixel height, which makes each end a half circle.
    style.radius = 20;
    style.foreground = c.textPrimary;
    style.applyTo(button, ButtonKind::outlined);
    return button;
}

// One line of the box: the label at the left, the value at the right.
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s12);
    line->addWidget(infosLabel(label, t.bodyMedium.withColor(c.textSecondary), row), 0, Qt::AlignTop);
    auto* shown = infosLabel(value, t.bodyMedium.weight(600).withColor(c.textPrimary), row);
    shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Lets the user select a value such as the token with the mouse and copy it.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The stretch gives the value the width left over by the label; right alignment needs it to
    // reach the edge of the box.
    line->addWidget(shown, 1);
    return row;
}

// The sheet's rules, set once on it: the state badge (green while the code is active) and the
// outlined box of the code's details.
QString infosQrSheetRules(const AppColors& c) {
    // The arguments fill the placeholders in order: %1 and %2 colour the plain badge, %3 and %4
    // the active one, %5 the box border. The rules match by object name, so renaming infosQrBadge
    // or infosQrBox in the constructor silently drops their styling.
    return u"#infosQrBadge { background: %1; color: %2; border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 2px 10px; }\n"
           u"#infosQrBadge[active=\"true\"] { background: %3; color: %4; }\n"
           u"QFrame#infosQrBox { border: 1px solid %5; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"_s.arg(
               sheetColor(c.neutralFill), sheetColor(c.textSecondary), sheetColor(c.successSurface),
               sheetColor(c.successText), sheetColor(c.border));
}

QFrame* infosDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

// Lays out the whole sheet from the copy of the code taken here; nothing redraws it later, which
// fits the actions that change the code, as they close the sheet on success.
InfosQrSheet::InfosQrSheet(Scope scope, QrCode code, QWidget* parent)
    : KitCard(Fill::card, kInfosSheetWidth, 20, parent), scope_(scope), code_(std::move(code)) {
    setObjectName(u"infosQrSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(infosQrSheetRules(c));
    // Created without a parent and given to the card by setContent once filled.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    column->setSpacing(space::s12);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s6);
    titles->addWidget(
        infosLabel(u"Détails QR Code"_s, t.titleMedium.weight(800).withColor(c.textPrimary), content));
    const bool active = qrIsActive(code_.state);
    auto* badge = new QLabel(active ? u"Actif"_s : u"Inactif"_s, content);
    badge->setObjectName(u"infosQrBadge"_s);
    // Read by the active="true" selector of the sheet's rules. Qt does not restyle a widget when a
    // dynamic property changes, so a later change would also need the badge to be repolished.
    badge->setProperty("active", active);
    t.labelSmall.weight(700).applyTo(badge);
    titles->addWidget(badge, 0, Qt::AlignLeft);
    head->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, content);
    close->setObjectName(u"infosQrFermer"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* box = new QFrame(content);
    box->setObjectName(u"infosQrBox"_s);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    boxColumn->setSpacing(space::s8);
    // Zero stands for no table. With 7 the box opens with "Table 7" and the last row shows 7; with
    // 0 the heading is left out and the last row keeps its label with an empty value.
    const QString tableNum = code_.currentTableNum != 0 ? QString::number(code_.currentTableNum) : QString();
    if (!tableNum.isEmpty()) {
        boxColumn->addWidget(
            infosLabel(u"Table "_s + tableNum, t.titleMedium.weight(700).withColor(c.textPrimary), box));
    }
    boxColumn->addWidget(infosDivider(box));
    // A code without a label still gets its row, with an empty value.
    boxColumn->addWidget(infoRow(u"Label"_s, code_.label.value_or(QString()), box));
    boxColumn->addWidget(infoRow(u"Token"_s, code_.token, box));
    boxColumn->addWidget(infoRow(u"Statut"_s, qrStateDetailLabel(code_.state), box));
    boxColumn->addWidget(infoRow(u"Table associée"_s, tableNum, box));
    column->addWidget(box);

    auto* archive = infosButton(KitIcon::folderZip, u"Archiver le QR Code"_s, content);
    archive->setObjectName(u"infosQrArchiver"_s);
    connect(archive, &QPushButton::clicked, this, [this] { onArchive(); });
    column->addWidget(archive);
    column->addWidget(new DownloadQrPdfButton(scope_, code_, content));
    column->addWidget(new QrCycleDeVieActions(scope_, code_, content));
    setContent(content);
}

// Archives straight from the click, with no confirmation. If the call throws, the lines after the
// await are skipped, so the sheet stays open and the lists are left as they were.
void InfosQrSheet::onArchive() {
    runAction(this,
              [this]() -> QCoro::Task<> {
                  QPointer<InfosQrSheet> self(this);
                  const Scope scope = scope_;
                  auto archiving = scope.read(qrCodesApiProvider)->archive(code_.id);
                  co_await archiving;
                  // The sheet may have been closed and deleted during the call; from here on
                  // "this" is used, so it must still exist.
                  if (!self) {
                      co_return;
                  }
                  Toast::success(this, u"QR code archivé"_s);
                  // Makes the list and the counters load again without the archived code's old
                  // state. Closing comes last because the sheet may not outlive it.
                  scope.invalidate(qrCodesListProvider);
                  scope.invalidate(qrCodesStatsProvider);
                  closeTavikModal(this);
              },
              {.title = u"Échec"_s});
}

// The button fills this widget's layout, while the spinner is a child of the button and stays
// outside any layout, so it is placed by hand.
DownloadQrPdfButton::DownloadQrPdfButton(Scope scope, QrCode code, QWidget* parent)
    : QWidget(parent), scope_(scope), code_(std::move(code)) {
    auto* stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    button_ = infosButton(KitIcon::download, u"Télécharger le QR Code en PDF"_s, this);
    button_->setObjectName(u"infosQrTelecharger"_s);
    connect(button_, &QPushButton::clicked, this, [this] { onDownload(); });
    stack->addWidget(button_);
    // Stands in for the icon while the file is made.
    spinner_ = new Spinner(16, 2.0, button_);
    // Centres the 16-pixel spinner in the 40-pixel button: 12 above, 16 for the spinner, 12 below.
    spinner_->move(20, 12);
    spinner_->hide();
}

// Swaps the icon for the spinner and back. Disabling the button also keeps a second click from
// starting another download during the first.
void DownloadQrPdfButton::setBusy(bool busy) {
    button_->setEnabled(!busy);
    spinner_->setVisible(busy);
    button_->setIcon(
        busy ? QIcon()
             : kitIconForButton(KitIcon::download, 18, colors(this).textPrimary, colors(this).textTertiary));
}

// Asks the server for a PDF with a grid of one column and one row, so this code has the page to
// itself inside 10 mm margins, then saves the file on the device. The button is busy from the
// click until the save has ended.
void DownloadQrPdfButton::onDownload() {
    setBusy(true);
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DownloadQrPdfButton> self(this);
        const Scope scope = scope_;
        auto printing =
            attemptAction(this,
                          scope.read(qrCodesApiProvider)
                              ->printPdf({code_.id}, {.cols = 1,
                                                      .rows = 1,
                                                      .marginMm = 10,
                                                      .gutterMm = 0,
                                                      .ecLevel = u"M"_s,
                                                      .borderModules = 0}),
                          {.title = u"Échec"_s, .where = u"_DownloadQrPdfButtonState._onDownload"_s});
        const std::optional<QrCodesPdf> pdf = co_await printing;
        // Without a PDF there is nothing to save, and control goes on to the reset of the button
        // below.
        if (self && pdf) {
            // Starts as failed so that a FileOpenError, which leaves it untouched, leads to the
            // same error toast as a save that reports failure.
            FileSaveOutcome outcome = FileSaveOutcome::failed;
            try {
                auto saving = saveToDevice(scope, pdf->pdfBase64, pdf->filename, this);
                outcome = co_await saving;
            } catch (const FileOpenError& e) {
                ErrorReporter::log(u"QR code PDF not saved"_s, log_names::kTavik, std::current_exception());
            }
            // Tested again because saving is a second await. An outcome that is neither saved nor
            // failed ends without a toast.
            if (self && outcome == FileSaveOutcome::saved) {
                Toast::success(this, u"QR code enregistré"_s);
            } else if (self && outcome == FileSaveOutcome::failed) {
                Toast::error(this, u"Impossible d'enregistrer le PDF"_s, u"Réessayez."_s);
            }
        }
        // Reached with or without a PDF, so a failed attempt gives the button back for another
        // try.
        if (self) {
            setBusy(false);
        }
    });
}

// Offers the actions that suit the code's state. The layout has to be set before addButton is
// called, since that method adds to layout().
QrCycleDeVieActions::QrCycleDeVieActions(Scope scope, QrCode code, QWidget* parent)
    : QWidget(parent), scope_(scope), code_(std::move(code)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    // A code that is no longer alive gets no buttons. Hiding the empty block also makes the
    // parent's column skip it, so no spare 12-pixel gap is left under the download button.
    if (!qrIsAlive(code_.state)) {
        hide();
        return;
    }
    // Replacing hands a table over to another code, so it is offered just when this code has a
    // table.
    if (code_.currentTableId) {
        addButton(KitIcon::currencyExchange, u"Remplacer par un QR code neuf"_s, u"infosQrRemplacer"_s,
                  [this] { onRemplacer(); });
    }
    addButton(KitIcon::searchOff, u"Marquer comme perdu"_s, u"infosQrPerdu"_s, [this] { onPerdu(); });
    addButton(KitIcon::refresh, u"Régénérer le code (QR photographié)"_s, u"infosQrRegenerer"_s,
              [this] { onRegenerer(); });
}

// Creates a button, wires it and records it in buttons_, which is how setBusy reaches it. The
// action must not be empty: calling an empty std::function throws.
QPushButton* QrCycleDeVieActions::addButton(KitIcon icon, const QString& label, const QString& name,
                                            std::function<void()> action) {
    auto* button = infosButton(icon, label, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        if (!busy_) {
            action();
        }
    });
    layout()->addWidget(button);
    buttons_.append(button);
    return button;
}

// Set by executer around the server call, not during the dialogs that come before it. The flag
// makes a click do nothing, and disabling the buttons shows it.
void QrCycleDeVieActions::setBusy(bool busy) {
    busy_ = busy;
    for (QPushButton* button : buttons_) {
        button->setEnabled(!busy);
    }
}

// Asks the question in the destructive style and gives back the answer. The strings are taken by
// value because the coroutine can outlive the caller's temporaries.
QCoro::Task<bool> QrCycleDeVieActions::confirmer(QString message, QString confirmLabel, QString title) {
    ConfirmQuestion question{
        .title = title, .message = message, .confirmLabel = confirmLabel, .isDestructive = true};
    auto asking = showConfirmDialog(this, question);
    co_return co_await asking;
}

// Gives the code a new token while the code itself and its table stay the same, so prints carrying
// the old token must be redone.
void QrCycleDeVieActions::onRegenerer() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<QrCycleDeVieActions> self(this);
        auto asking = confirmer(
            u"Le code actuel cessera de fonctionner immédiatement. Toutes les affichettes déjà imprimées "
            u"avec ce QR "
            u"code devront être réimprimées et recollées. La table associée, elle, ne change pas."_s,
            u"Régénérer"_s, u"Régénérer le code de ce QR ?"_s);
        // The await runs first, so self is tested after the dialog has closed and reflects whether
        // this widget survived it.
        if (!co_await asking || !self) {
            co_return;
        }
        // The scope and id are copied so that the action below captures no "this" and does not
        // depend on the widget while the call runs.
        const Scope scope = scope_;
        const QString id = code_.id;
        auto running = executer(
            [scope, id]() -> QCoro::Task<> {
                auto rotating = scope.read(qrCodesApiProvider)->rotateToken(id);
                co_await rotating;
            },
            u"Code régénéré"_s, u"Réimprimez les affichettes de ce QR code."_s);
        co_await running;
    });
}

// Confirms with a message chosen from the table number, then marks the code as lost. The success
// toast has no description, hence the nullopt.
void QrCycleDeVieActions::onPerdu() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<QrCycleDeVieActions> self(this);
        auto asking = confirmer(qrLossMessage(code_.currentTableNum), u"Marquer perdu"_s,
                                u"Marquer ce QR code comme perdu ?"_s);
        if (!co_await asking || !self) {
            co_return;
        }
        const Scope scope = scope_;
        const QString id = code_.id;
        auto running = executer(
            [scope, id]() -> QCoro::Task<> {
                auto losing = scope.read(qrCodesApiProvider)->markLost(id);
                co_await losing;
            },
            u"QR code marqué perdu"_s, std::nullopt);
        co_await running;
    });
}

// Takes two steps before the server call: the user picks another code in a sheet, then confirms
// the swap. Leaving the first without a choice, or declining the second, changes nothing.
void QrCycleDeVieActions::onRemplacer() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<QrCycleDeVieActions> self(this);
        auto picking = showReplaceQrSheet(this, scope_, code_);
        const std::optional<QrCode> chosen = co_await picking;
        if (!chosen || !self) {
            co_return;
        }
        auto asking = confirmer(qrReplacementMessage(qrReplacementName(*chosen), code_.currentTableNum),
                                u"Remplacer"_s, u"Remplacer par ce QR code ?"_s);
        if (!co_await asking || !self) {
            co_return;
        }
        const Scope scope = scope_;
        // Both ids are plain strings, so the compiler would not notice them swapped: replace takes
        // the code being retired first and the chosen one second.
        const QString oldId = code_.id;
        const QString newId = chosen->id;
        auto running = executer(
            [scope, oldId, newId]() -> QCoro::Task<> {
                auto replacing = scope.read(qrCodesApiProvider)->replace(oldId, newId);
                co_await replacing;
            },
            u"QR code remplacé"_s, u"Imprimez et collez le nouveau QR code sur la table."_s);
        co_await running;
    });
}

// Shared ending of the three lifecycle actions. The action is taken by value on purpose: its
// lambda is a coroutine whose captures live in the closure, and keeping that closure in this frame
// keeps them alive until the call has finished.
QCoro::Task<> QrCycleDeVieActions::executer(std::function<QCoro::Task<>()> action, QString titreSucces,
                                            std::optional<QString> descriptionSucces) {
    QPointer<QrCycleDeVieActions> self(this);
    const Scope scope = scope_;
    setBusy(true);
    auto attempt = attemptAction(this, action(), qrLifecycleFailureText());
    const bool done = co_await attempt;
    if (!self) {
        co_return;
    }
    // Comes before the test of the result, so after a failure the sheet stays open with its
    // buttons usable again.
    setBusy(false);
    if (!done) {
        co_return;
    }
    scope.invalidate(qrCodesListProvider);
    scope.invalidate(qrCodesStatsProvider);
    // Invalidated on top of the two that archiving resets, because these actions can change which
    // codes are free to be put on a table.
    scope.invalidate(virginUnassignedQrCodesProvider);
    Toast::success(this, titreSucces, descriptionSucces);
    // Last, since closing may delete this widget along with the sheet that holds it.
    closeTavikModal(this);
}

// Hands ownership of the sheet to the modal and finishes when the modal is done. It returns no
// result: callers see changes through the invalidated providers.
QCoro::Task<> showInfosQrSheet(QWidget* context, Scope scope, QrCode code) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto showing =
        showTavikModalAny(context, std::make_unique<InfosQrSheet>(scope, std::move(code)), options);
    co_await showing;
}

}  // namespace tavik::qr_codes
