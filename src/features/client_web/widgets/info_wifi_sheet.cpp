/*
 * Shows a network name and a password in two framed read-only fields, each with a button that
 * copies its text. The constructor stacks an animation, two captions with their fields and a close
 * button; wifiField builds a field together with its copy button. A copy goes from the field to
 * the clipboard through the operating system services, read from the scope at the moment of the
 * click. Pressing on the sheet itself also releases the keyboard focus.
 */
#include "features/client_web/widgets/info_wifi_sheet.h"

#include "features/client_web/widgets/client_web_animations.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

InfoWifiSheet::InfoWifiSheet(Scope scope, QString wifiName, QString wifiPassword, QWidget* parent)
    : ClientWebGlassSheetScaffold(new QWidget, std::nullopt, kMaxWidth, 0.82, kFormBodyPadding, parent),
      scope_(scope) {
    setObjectName(QStringLiteral("infoWifiSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* lock = new LottieView(QString::fromLatin1(animations::kLock), QSize(200, 160), body());
    lock->setObjectName(QStringLiteral("wifiLock"));
    lock->setPlaysOnce(true);
    column->addWidget(lock, 0, Qt::AlignHCenter);
    // Adds to the column at the moment it is called, so the order of the calls below is the order
    // on screen: caption, then its field.
    const auto label = [&](const char* key, const char* name) {
        auto* text = new QLabel(l10n.text(key), body());
        text->setObjectName(QString::fromLatin1(name));
        t.labelLarge.withColor(c.textSecondary).applyTo(text);
        column->addWidget(text);
    };
    label("clientWebWifiNameLabel", "wifiNameLabel");
    column->addWidget(wifiField(wifiName, QStringLiteral("wifiName")));
    column->addSpacing(space::s8);
    label("clientWebWifiPasswordLabel", "wifiPasswordLabel");
    column->addWidget(wifiField(wifiPassword, QStringLiteral("wifiPassword")));
    column->addSpacing(space::s16);
    QPushButton* close = messagePillButton(l10n.text("clientWebTableReservedClose"), ButtonKind::outlined,
                                           QStringLiteral("wifiClose"), body());
    close->setMinimumWidth(260);
    column->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
}

// A framed read-only field (two lines at most, selectable) and its copy button.
QWidget* InfoWifiSheet::wifiField(const QString& text, const QString& name) {
    // The name is the prefix of the parts: "wifiName" gives "wifiNameFrame" for the frame and
    // "wifiNameCopy" for the button, with the bare name left to the field.
    auto* frame = new QFrame(body());
    frame->setObjectName(name + QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(space::s12, space::s6, space::s6, space::s6);
    auto* fieldKit = new KitTextField(
        {.objectName = name, .maxLines = 2, .look = KitTextField::Look::standard, .bareEdit = true}, frame);
    auto* field = fieldKit->textEdit();
    field->setPlainText(text);
    field->setReadOnly(true);
    // Must come after setReadOnly, which sets the interaction flags itself and would drop the
    // selection by keyboard asked for here.
    field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    field->setFrameShape(QFrame::NoFrame);
    field->setPlaceholderText(QStringLiteral("TextField"));
    // Room for two lines plus 12: a line spacing of 17 gives 46. The height is fixed, so a longer
    // text scrolls inside the field and does not stretch the sheet.
    field->setFixedHeight(2 * field->fontMetrics().lineSpacing() + 12);
    row->addWidget(fieldKit, 1);
    auto* copy = new ClientWebHeaderIconButton(KitIcon::document, QString(), 18, frame);
    copy->setObjectName(name + QStringLiteral("Copy"));
    row->addWidget(copy, 0, Qt::AlignVCenter);
    // The text is read from the field at the click and taken whole, whatever part of it is
    // selected.
    connect(copy, &QAbstractButton::clicked, this,
            [this, field] { scope_.read(osServicesProvider)->setClipboardText(field->toPlainText()); });
    return frame;
}

// Drops the focus first, then lets the scaffold handle the press as usual, so its own reaction to
// presses is kept.
void InfoWifiSheet::mousePressEvent(QMouseEvent* event) {
    releaseKeyboardFocus(this);
    ClientWebGlassSheetScaffold::mousePressEvent(event);
}

// The strings are moved into the sheet's constructor, which copies them into the fields. A null
// context gives a sheet without a parent.
QCoro::Task<> showInfoWifiSheet(QWidget* context, Scope scope, QString wifiName, QString wifiPassword) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    co_await showTavikModalAny(
        context,
        std::make_unique<InfoWifiSheet>(scope, std::move(wifiName), std::move(wifiPassword),
                                        context ? context->window() : nullptr),
        options);
}

}  // namespace tavik::client_web
