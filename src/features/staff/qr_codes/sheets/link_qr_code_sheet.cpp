/*
 * Shows the QR codes attached to one table and lets the user detach one or attach another. The
 * constructor listens to the table's provider, and each value it delivers goes through show, which
 * replaces the whole body with rows, an error or a spinner. The actions never edit the rows
 * themselves: they call the API or open the scan sheet, then invalidate the provider so that the
 * fresh list comes back through show. Since these actions are coroutines, they check after each
 * wait that the sheet still exists.
 */
#include "features/staff/qr_codes/sheets/link_qr_code_sheet.h"

#include "core/api/app_exception.h"
#include "core/toast/toast_config.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "features/staff/qr_codes/sheets/scan_assign_sheet.h"
#include "features/staff/qr_codes/state/qr_codes_by_table_provider.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

// Used twice: as the side handed to the card and as the sheet's maximum height, so a long list
// scrolls instead of growing the dialog.
constexpr int kLinkSheetSide = 700;

QLabel* linkSheetLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The sheet's rules, set once on it: the list's transparent ground and its outlined rows.
QString linkQrSheetRules(const AppColors& c) {
    // The selectors match on object names, so they must stay equal to the names buildBody gives
    // the list and its rows. The adjacent literals join into one before arg replaces %1 with the
    // border colour.
    return u"QWidget#linkQrListe { background: transparent; }\n"
           u"QFrame#linkQrRow { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
               sheetColor(c.border));
}

}  // namespace

// Builds only the empty column; what fills it is decided by show, once for the current state and
// again on each change.
LinkQRcodeSheet::LinkQRcodeSheet(Scope scope, QString tableId, qint64 numTable, QWidget* parent)
    : KitCard(Fill::card, kLinkSheetSide, 20, parent),
      scope_(scope),
      tableId_(std::move(tableId)),
      numTable_(numTable) {
    setObjectName(u"linkQRcodeSheet"_s);
    setStyleSheet(linkQrSheetRules(colors(this)));
    setMaximumHeight(kLinkSheetSide);
    // As wide as the window allows, up to its bound.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    setContent(content);
    // FireImmediately can call show during this call, so the listener comes last: column_ must
    // already exist. Passing this ties the listener to the sheet.
    scope_.listen(
        qrCodesByTableProvider(tableId_), this,
        [this](const AsyncValue<QList<QrCode>>& value) { show(value); }, FireImmediately);
}

// Builds the replacement first, then swaps it for the widget shown before. The order of the tests
// matters: a value wins over everything, then an error that is not being loaded again, then the
// spinner.
void LinkQRcodeSheet::show(const AsyncValue<QList<QrCode>>& value) {
    QWidget* next = nullptr;
    if (value.hasValue()) {
        // A reload keeps the rows shown until the new list comes.
        next = buildBody(value.value());
    } else if (value.hasError() && !value.isLoading()) {
        // An error with a reload under way falls through to the spinner, so pressing retry does
        // not leave the old message standing.
        next = buildError();
    } else {
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, space::s48, 0, space::s48);
        l->addWidget(new Spinner(50, 3.0, box), 0, Qt::AlignCenter);
        next = box;
    }
    // Null on the first call, when nothing has been shown yet.
    if (shown_) {
        column_->removeWidget(shown_);
        shown_->hide();
        // Deletion waits for the event loop because this call may come from a click on a button
        // inside the old body, which must outlive its own signal. Hiding it first keeps the two
        // bodies from being seen together.
        shown_->deleteLater();
    }
    shown_ = next;
    column_->addWidget(shown_);
}

// Returns a widget without a parent; show gives it one by adding it to the column. An empty list
// gives the header and the associate button with no rows between them.
QWidget* LinkQRcodeSheet::buildBody(const QList<QrCode>& codes) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s8);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body);
    close->setObjectName(u"linkQrFermer"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(linkSheetLabel(u"QR code Table n°"_s + QString::number(numTable_),
                                     t.titleMedium.weight(800).withColor(c.textPrimary), body));
    titles->addWidget(linkSheetLabel(u"Consulter ou modifier les informations ci-dessous"_s,
                                     t.bodySmall.withColor(c.textSecondary), body));
    header->addLayout(titles, 1);
    column->addLayout(header);

    AppTextStyle section = t.labelMedium.weight(600).withColor(c.textSecondary);
    section.letterSpacing = 0.6;
    column->addWidget(linkSheetLabel(u"QR CODE(S) ASSOCIÉ(S)"_s, section, body));

    auto* scroll = verticalScrollArea(body);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setObjectName(u"linkQrListe"_s);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(space::s8);
    AppTextStyle labelStyle = t.bodyMedium.weight(600).withColor(c.textPrimary);
    labelStyle.size = 13;
    for (const QrCode& code : codes) {
        auto* row = new QFrame(list);
        row->setObjectName(u"linkQrRow"_s);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(space::s12, space::s6, space::s6, space::s6);
        // A code without a label still gets its row, with empty text, so that it can be detached.
        auto* label = new ElidedLabel(code.label.value_or(QString()), 1, row);
        label->setTextStyle(labelStyle);
        line->addWidget(label, 1, Qt::AlignVCenter);
        auto* detach = new IconButton(KitIcon::trash, u"Désassocier"_s, row);
        detach->setObjectName(u"linkQrDesassocier"_s);
        // The handler runs long after the loop, when the list behind the reference may be gone, so
        // it keeps its own copy of the id.
        const QString id = code.id;
        connect(detach, &QAbstractButton::clicked, this, [this, id] { onDeleteQrCode(id); });
        line->addWidget(detach);
        rows->addWidget(row);
    }
    // Takes up the spare height so that a short list stays packed at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    // The scroll area is the only stretching item of this column, so the header and the button
    // below keep their height while the list gives way.
    column->addWidget(scroll, 1);
    auto* associate = new QPushButton(u"Associer un nouveau QR code"_s, body);
    associate->setObjectName(u"linkQrAssocier"_s);
    associate->setIcon(kitIconForButton(KitIcon::link, 18, c.white, c.textTertiary));
    TavikButtonStyle full = TavikButtonStyles::standard();
    full.fullWidth = true;
    full.applyTo(associate, ButtonKind::filled);
    connect(associate, &QPushButton::clicked, this, [this] { onAssociateNewQrCode(); });
    column->addWidget(associate);
    return body;
}

// Shown when there is no list at all to fall back on. Retry only invalidates the provider; the
// listener set in the constructor then brings the new state to show.
QWidget* LinkQRcodeSheet::buildError() {
    const AppColors& c = colors(this);
    auto* box = new QWidget;
    box->setObjectName(u"linkQrErreur"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, space::s32, 0, space::s32);
    column->setSpacing(space::s12);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = linkSheetLabel(u"Impossible de charger les QR codes"_s,
                                textStyles(this).bodyLarge.withColor(c.textPrimary), box);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto* retry = new KitButton(u"Réessayer"_s, box);
    retry->setObjectName(u"linkQrReessayer"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(qrCodesByTableProvider(tableId_)); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

// Asks for confirmation, detaches the code, then reloads the list. A refusal ends it silently, and
// a failed call leaves the list as it is and shows the error's message.
void LinkQRcodeSheet::onDeleteQrCode(const QString& qrId) {
    launch(this, [this, qrId]() -> QCoro::Task<> {
        QPointer<LinkQRcodeSheet> self(this);
        // Copied before the first wait, so the later steps do not read the sheet's members.
        const Scope scope = scope_;
        const QString tableId = tableId_;
        ConfirmQuestion question{.title = u"Êtes-vous sûr de supprimer ?"_s,
                                 .message = u"Cette action est irréversible."_s,
                                 .confirmLabel = u"Confirmer"_s,
                                 .isDestructive = true};
        auto confirming = showConfirmDialog(this, question);
        const bool confirmed = co_await confirming;
        // The sheet may have been closed while the question was open; self is then null and
        // nothing is sent, even if the answer was yes.
        if (!self || !confirmed) {
            co_return;
        }
        // The caught exception lives only as long as its handler, so a clone carries it to the
        // check below.
        std::unique_ptr<AppException> failure;
        try {
            auto detaching = scope.read(qrCodesApiProvider)->unassignFromTable({qrId});
            co_await detaching;
        } catch (const AppException& e) {
            failure = e.clone();
        }
        // Closing the sheet during the request does not undo the detachment; it only drops the
        // toast and the reload.
        if (!self) {
            co_return;
        }
        if (failure) {
            Toast::show(scope, ToastConfig::error(u"Échec"_s, failure->message()));
            co_return;
        }
        Toast::show(scope, ToastConfig::success(u"QR code désassocié"_s));
        scope.invalidate(qrCodesByTableProvider(tableId));
    });
}

// Reloads once the scan sheet is done, whatever came of it: the wait gives back no result, so a
// scan given up also costs one reload.
void LinkQRcodeSheet::onAssociateNewQrCode() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<LinkQRcodeSheet> self(this);
        const Scope scope = scope_;
        const QString tableId = tableId_;
        auto linking = showScanAssignSheet(this, scope, tableId);
        co_await linking;
        if (self) {
            scope.invalidate(qrCodesByTableProvider(tableId));
        }
    });
}

// Ownership of the sheet passes to the modal. The parameters are taken by value because a
// coroutine may outlive the caller's own strings.
QCoro::Task<> showLinkQRcodeSheet(QWidget* context, Scope scope, QString tableId, qint64 numTable) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto showing =
        showTavikModalAny(context, std::make_unique<LinkQRcodeSheet>(scope, tableId, numTable), options);
    co_await showing;
}

}  // namespace tavik::qr_codes
