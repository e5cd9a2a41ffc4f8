/*
 * Presents one product, with or without option sections, opened on its own or from a menu. The
 * base class subscribes to the details, builds the page and looks after the remark, while the
 * subclasses provide the option sections and the ways of adding. On its own, a sheet awaits an add
 * to the cart or the list, with adding_ holding off a second one. From a menu it adds nothing to
 * the cart: remark and options go into the shared customizationStateProvider, which the menu sheet
 * reads after this one closes.
 */
#include "features/client_web/widgets/customer_product_sheets.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/utils/money.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customization_notifier.h"
#include "features/client_web/state/product_details_providers.h"
#include "features/client_web/widgets/client_web_card_sheet.h"
#include "features/client_web/widgets/customer_choice_controls.h"
#include "features/client_web/widgets/customer_detail_sheet_frame.h"
#include "features/client_web/widgets/order_session_rules.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/remarks/rapid_remark_chips.h"
#include "shared/widgets/sheets/info_allergenes_sheet.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// An option's row: a tap on its words chooses it as a tap on its circle does. A tap is a press and
// a release on the row: a release alone (a finger's swipe the scrolling took) chooses nothing.
class ComponentChoiceRow : public QWidget {
  public:
    explicit ComponentChoiceRow(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("componentCard"));
    }
    // Given after construction because the control is created with this row as its parent.
    void setControl(CustomerChoiceControl* control) { control_ = control; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The row takes part when its control is a circle. With another kind of control the press
        // is left unaccepted, and a tap on the words does nothing.
        pressed_ = event->button() == Qt::LeftButton && control_ && control_->isCircle();
        event->setAccepted(pressed_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool tapped =
            pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        // control_ is a guarded pointer, so a control deleted between press and release reads as
        // null here and the tap is dropped.
        if (tapped && control_ && control_->circle()) {
            // click() goes through the circle's own clicked signal, so a tap on the words runs
            // exactly what a tap on the circle runs.
            control_->circle()->click();
        }
    }

  private:
    QPointer<CustomerChoiceControl> control_;
    bool pressed_ = false;
};

constexpr int kProductSheetPadding = space::s20;

QLabel* productSheetLabel(const QString& text, const AppTextStyle& style, const QString& name,
                          QWidget* parent, bool wrap = true) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    // Product and option names are data, so they are shown literally; automatic detection could
    // take one for rich text.
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// The "Requis" badge of a required section.
QLabel* requiredBadge(const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* badge = productSheetLabel(text, textStyles(parent).labelSmall.withColor(c.primary).weight(600),
                                    QStringLiteral("requiredBadge"), parent, false);
    badge->setAlignment(Qt::AlignCenter);
    // A minimum, not a fixed size: a translation longer than "Requis" widens the badge.
    badge->setMinimumSize(80, 25);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, c.primaryWash);
    badge->setPalette(palette);
    return badge;
}

// Shared by the three kinds of add button so that they line up: 50 pixels high with a 20-pixel
// icon, white on the filled kind and primary on the outlined one.
void styleSheetButton(QPushButton* button, ButtonKind kind, KitIcon icon) {
    TavikButtonStyle style = TavikButtonStyles::large();
    style.minimumHeight = 50;
    style.applyTo(button, kind);
    const AppColors& c = colors(button);
    const QColor iconColor = kind == ButtonKind::filled ? c.white : c.primary;
    button->setIcon(kitIconForButton(icon, 20, iconColor, c.textTertiary));
    button->setIconSize({20, 20});
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
}

}  // namespace

// Looked up at each call rather than kept in a static list, so the chips use the language in force
// when the page is built.
QStringList rapidRemarks(const QWidget* context) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    return {l10n.text("clientWebRapidRemarkAPoint"),
            l10n.text("clientWebRapidRemarkSaignant"),
            l10n.text("clientWebRapidRemarkBleue"),
            l10n.text("clientWebRapidRemarkSansSauce"),
            l10n.text("clientWebRapidRemarkSansOignons"),
            l10n.text("clientWebRapidRemarkSansCoriande"),
            l10n.text("clientWebRapidRemarkAllergieFruitsCoque")};
}

// 1 and 3 give the "between" text, 2 and 2 the "exactly" text, and 2 and 1 nothing. The caller
// decides what the last case means: the product sheet leaves the line out, the menu sheet prints
// the maximum.
std::optional<QString> sectionRuleLine(const QWidget* context, qint64 min, qint64 max) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    if (min < max) {
        return l10n.text("clientWebProductDetailsChooseBetween",
                         {QString::number(min), QString::number(max)});
    }
    if (min == max) {
        return l10n.text("clientWebProductDetailsChooseExactly", {QString::number(max)});
    }
    return std::nullopt;
}

CustomerProductSheet::CustomerProductSheet(Scope scope, bool fromMenu, QString produitId,
                                           std::optional<QString> menuSectionId, bool customisable,
                                           QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      fromMenu_(fromMenu),
      produitId_(std::move(produitId)),
      menuSectionId_(menuSectionId.value_or(QString())),
      customisable_(customisable) {
    setObjectName(customisable ? QStringLiteral("productDetailsSheet")
                               : QStringLiteral("productNoCustomDetailsSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(CustomerDetailSheetFrame::kMaxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new CustomerDetailSheetFrame(this);
    outer->addWidget(frame_);
    // Within a menu the remark lives in the composition, so closing by the button must store it as
    // well. Opened on its own, the sheet passes the remark along with the add, and a close
    // discards it.
    if (fromMenu_) {
        frame_->setOnClose([this] { saveRemark(); });
    }
    // The language is part of the details key, so a change of language fetches the product again,
    // just as a change of session does.
    scope_.listen(localeProvider, this, [this](const auto&) { follow(); });
    scope_.listen(currentClientStateProvider, this, [this](const auto&) { follow(); });
    follow();
}

CustomerProductSheet::~CustomerProductSheet() {
    // The edit is a child, destroyed by the QWidget base after this destructor has finished.
    // Without the removal, a focus event during that teardown could still be sent to a filter
    // whose class part is already gone.
    if (remark_) {
        remark_->removeEventFilter(this);
    }
}

QSize CustomerProductSheet::sizeHint() const {
    return frame_->sizeHint();
}

// Language, product and session ids form the key; a missing session is replaced by a default one.
// Storing the result over detailsSubscription_ leaves the sheet with the latest key's
// subscription, and FireImmediately passes the present value to show() straight away.
void CustomerProductSheet::follow() {
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const ProduitDetailsKey key{.lang = scope_.read(localeProvider),
                                .produitId = produitId_,
                                .restoId = session.restoId(),
                                .tableId = session.tableId()};
    detailsSubscription_ = scope_.listen(
        produitDetailsProvider(key), [this](const AsyncValue<ProduitDetails>& value) { show(value); },
        FireImmediately);
}

void CustomerProductSheet::show(const AsyncValue<ProduitDetails>& value) {
    // The error is tested first, so an error leads to the progress circle whatever else the value
    // carries.
    if (value.hasError() || !value.hasValue()) {
        // Loading or failed: the progress circle, no message; the close button stays.
        frame_->showProgress();
        shown_.reset();
        return;
    }
    // The same details while their page is visible change nothing. A rebuild here would throw away
    // the guest's scroll position and the focus in the remark field.
    if (shown_ == *value.valueOrNull() && frame_->showsContent()) {
        return;
    }
    shown_ = *value.valueOrNull();
    build(*shown_);
}

void CustomerProductSheet::build(const ProduitDetails& details) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Read before the page is replaced, because the edit belongs to the old page. It is put into
    // the new edit further down, so a reload does not lose a half-written remark.
    const QString typed = remark_ ? remark_->toPlainText() : QString();
    if (remark_) {
        // Detached before the old page goes, so that the edit losing focus while it is torn down
        // does not trigger a save.
        remark_->removeEventFilter(this);
    }

    QVBoxLayout* page = frame_->showScrollingColumn(QStringLiteral("productSheetScroll"));
    QWidget* content = page->parentWidget();

    auto* picture = new ProductImage(24, content);
    picture->setObjectName(QStringLiteral("productSheetPicture"));
    // Flush with the top of the frame, so the upper corners alone are rounded, by the frame's own
    // 24.
    picture->setRoundTopOnly(true);
    picture->setFixedHeight(200);
    picture->setAddress(resolveMediaUrl(details.pathImage, scope_.read(mediaBaseUrlProvider)));
    page->addWidget(picture);

    auto* body = new QWidget(content);
    page->addWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kProductSheetPadding, space::s16, kProductSheetPadding, 0);
    column->setSpacing(space::s10);

    AppTextStyle nameStyle = t.headlineSmall.withColor(c.textPrimary);
    nameStyle.size = 28;
    nameStyle.fontWeight = 600;
    column->addWidget(productSheetLabel(details.nom, nameStyle, QStringLiteral("productSheetName"), body));
    auto* description = new ElidedLabel(details.description.value_or(QString()), 3, body);
    description->setObjectName(QStringLiteral("productSheetDescription"));
    description->setTextStyle(t.bodyMedium.withColor(c.textSecondary));
    column->addWidget(description);

    auto* priceRow = new QHBoxLayout;
    priceRow->setSpacing(space::s12);
    // Inside a menu the product's own price is left out; the menu sheet already shows the menu's
    // price and the product's supplement.
    if (!fromMenu_) {
        priceRow->addWidget(productSheetLabel(formatPriceDoubleToFrench(details.prix),
                                              t.titleLarge.withColor(c.primary).weight(700),
                                              QStringLiteral("productSheetPrice"), body, false));
    }
    priceRow->addStretch(1);
    auto* allergenes = new QPushButton(l10n.text("clientWebProductDetailsAllergenes"), body);
    allergenes->setObjectName(QStringLiteral("productSheetAllergenes"));
    TavikButtonStyle pill = TavikButtonStyles::small();
    pill.radius = 15;
    pill.applyTo(allergenes, ButtonKind::outlined);
    allergenes->setCursor(Qt::PointingHandCursor);
    // Uses shown_ at the time of the click instead of capturing `details`, which is a reference to
    // a value that a reload may replace.
    connect(allergenes, &QPushButton::clicked, this, [this] {
        if (shown_) {
            openAllergenes(*shown_);
        }
    });
    priceRow->addWidget(allergenes);
    column->addLayout(priceRow);

    addSections(column, details);

    column->addSpacing(space::s8);
    column->addWidget(new KitDivider(body, &AppColors::border));
    column->addWidget(productSheetLabel(l10n.text("clientWebProductDetailsRemarque"),
                                        t.titleMedium.withColor(c.textPrimary).weight(600),
                                        QStringLiteral("remarkTitle"), body, false));
    auto* remarkRow = new QHBoxLayout;
    remarkRow->setSpacing(space::s6);
    auto* remarkField = new KitTextField({.objectName = QStringLiteral("productSheetRemark"),
                                          .maxLines = 2,
                                          .look = KitTextField::Look::standard,
                                          .bareEdit = true},
                                         body);
    remark_ = remarkField->textEdit();
    remark_->setPlaceholderText(l10n.text("clientWebProductDetailsRemarqueHint"));
    // The height follows the font: three lines plus 18 pixels, so a line spacing of 20 gives 78.
    const int lineHeight = remark_->fontMetrics().lineSpacing();
    remark_->setFixedHeight(lineHeight * 3 + 18);
    // Tab leaves the field instead of inserting a tab character; within a menu, the loss of focus
    // then saves the remark.
    remark_->setTabChangesFocus(true);
    // Text rescued from the previous page takes precedence over the stored remark, which dates
    // from the last save and may be older. On the first build there is none, and a menu product
    // gets back the remark kept under its section and product.
    if (!typed.isEmpty()) {
        remark_->setPlainText(typed);
    } else if (fromMenu_) {
        remark_->setPlainText(scope_.read(customizationStateProvider)
                                  .menuRemarks.value(compositionKey(menuSectionId_, produitId_)));
    }
    remarkRow->addWidget(remarkField, 1);
    remarkRow->addWidget(new RemarkClearButton(RemarkField(remark_), body), 0, Qt::AlignTop);
    column->addLayout(remarkRow);
    column->addWidget(new RapidRemarkChips(RemarkField(remark_), rapidRemarks(this), body));
    // Installed after the text has been filled in, and within a menu alone, since elsewhere there
    // is no stored remark to keep up to date.
    if (fromMenu_) {
        remark_->installEventFilter(this);
    }
    // With a short product the spare height collects here, which keeps the buttons at the bottom
    // of the page.
    column->addStretch(1);
    column->addSpacing(space::s12);

    if (fromMenu_) {
        auto* add = new QPushButton(l10n.text("clientWebProductDetailsAdd"), body);
        add->setObjectName(QStringLiteral("productSheetAddFromMenu"));
        styleSheetButton(add, ButtonKind::filled, KitIcon::plus);
        connect(add, &QPushButton::clicked, this, [this] { addFromMenu(); });
        column->addWidget(add);
        // This mode starts no add, so there is no busy state to show. With both pointers null,
        // setAdding() has nothing to touch.
        addButton_ = nullptr;
        laterButton_ = nullptr;
    } else {
        addButton_ = new KitButton(l10n.text("clientWebCatalogueAddToCart"), body);
        addButton_->setObjectName(QStringLiteral("productSheetAddToCart"));
        styleSheetButton(addButton_, ButtonKind::filled, KitIcon::shoppingCart);
        addButton_->setSpinnerStyle(18, c.white);
        auto* later = new QPushButton(l10n.text("clientWebProductDetailsSaveForLater"), body);
        later->setObjectName(QStringLiteral("productSheetSaveForLater"));
        styleSheetButton(later, ButtonKind::outlined, KitIcon::bookmark);
        laterButton_ = later;
        // One handler for both buttons, with false for the cart and true for later. adding_ is
        // tested here as well as in addToCart(), so a second tap does not even launch a coroutine.
        auto run = [this](bool forLater) {
            if (adding_) {
                return;
            }
            launch(this, [this, forLater]() -> QCoro::Task<> {
                auto adding = addToCart(forLater);
                co_await adding;
            });
        };
        connect(addButton_, &QPushButton::clicked, this, [run] { run(false); });
        connect(later, &QPushButton::clicked, this, [run] { run(true); });
        column->addWidget(addButton_);
        column->addWidget(later);
        // The page may be rebuilt while an add is running. The new buttons start out enabled, so
        // the current state is applied to them.
        setAdding(adding_);
    }
    column->addSpacing(space::s32);
    column->addSpacing(space::sheetEnd);
}

// A sheet without options keeps this empty version; ProductDetailsSheet overrides it to place its
// choices between the price row and the remark.
void CustomerProductSheet::addSections(QVBoxLayout*, const ProduitDetails&) {}

void CustomerProductSheet::openAllergenes(const ProduitDetails& details) {
    QList<AllergeneInfo> allergens;
    // Name and allergens are copied before the coroutine starts, because `details` refers to
    // shown_, which a reload may replace while the allergen sheet is open.
    for (const Allergene& a : details.allergenes) {
        allergens.append({a.name, a.description});
    }
    const QString name = details.nom;
    launch(this, [this, name, allergens]() -> QCoro::Task<> {
        TavikModalOptions options;
        options.enableDrag = false;
        options.transparentSheet = true;
        options.bottomSheetAtEveryWidth = true;
        options.isScrollControlled = true;
        auto sheet = std::make_unique<ClientWebCardSheet>(new InfoAllergenesSheet(name, allergens),
                                                          InfoAllergenesSheet::kMaxWidth, 16, 16,
                                                          ClientWebCardSheet::Placement::bottom, window());
        auto showing = showTavikModalAny(this, std::move(sheet), options);
        co_await showing;
    });
}

bool CustomerProductSheet::eventFilter(QObject* watched, QEvent* event) {
    // Saving on both gain and loss of focus keeps the composition's copy close to the field
    // without a write per keystroke. The event is not consumed: the base filter's answer lets the
    // edit handle it as usual.
    if (watched == remark_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        saveRemark();
    }
    return QWidget::eventFilter(watched, event);
}

// Empty until the first page has been built, since there is no edit before that.
QString CustomerProductSheet::remarkText() const {
    return remark_ ? remark_->toPlainText() : QString();
}

void CustomerProductSheet::saveRemark() {
    // Callers need not check the mode themselves. The second test matters when the sheet is closed
    // while still loading: with no edit yet, saving would replace the remark already stored by an
    // empty one.
    if (!fromMenu_ || !remark_) {
        return;
    }
    scope_.notifier(customizationStateProvider)
        .setMenuProductRemark(menuSectionId_, produitId_, remarkText());
}

// Keeps the flag and the buttons in step. Both buttons are disabled during an add, but the spinner
// turns on the cart button whichever of the two was pressed. Either button may be null, before the
// first build or within a menu.
void CustomerProductSheet::setAdding(bool adding) {
    adding_ = adding;
    if (addButton_) {
        addButton_->setBusy(adding);
        addButton_->setEnabled(!adding);
    }
    if (laterButton_) {
        laterButton_->setEnabled(!adding);
    }
}

// --- ProductDetailsSheet ---

ProductDetailsSheet::ProductDetailsSheet(Scope scope, bool fromMenu, QString produitId,
                                         std::optional<QString> menuSectionId, QWidget* parent)
    : CustomerProductSheet(scope, fromMenu, std::move(produitId), std::move(menuSectionId), true, parent) {
    // Within a menu the composition belongs to the menu sheet underneath and must survive this
    // sheet.
    if (!fromMenu_) {
        // Choices of an earlier product or menu never leak into this one.
        QTimer::singleShot(0, this, [this] { scope_.notifier(customizationStateProvider).clear(); });
    }
}

ProductDetailsSheet::~ProductDetailsSheet() {
    // The same condition as in the constructor: clearing inside a menu would empty the choices of
    // all its courses, not just this product's. The call is direct, since a queued one bound to
    // this widget would be lost with it.
    if (!fromMenu_) {
        scope_.notifier(customizationStateProvider).clear();
    }
}

void ProductDetailsSheet::addSections(QVBoxLayout* column, const ProduitDetails& details) {
    QWidget* body = column->parentWidget();
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const AppLocalizations l10n = AppLocalizations::of(this);
    for (const SectionComponent& section : details.sectionsProduit) {
        // A missing bound becomes 0; without a minimum the section therefore has no badge.
        const int min = int(section.quantiteMin.value_or(0));
        const int max = int(section.quantiteMax.value_or(0));
        column->addSpacing(space::s6);
        column->addWidget(new KitDivider(body, &AppColors::border));
        auto* head = new QHBoxLayout;
        head->setSpacing(space::s10);
        head->addWidget(productSheetLabel(section.nom, t.titleMedium.withColor(c.textPrimary).weight(600),
                                          QStringLiteral("sectionName"), body),
                        1);
        if (min > 0) {
            head->addWidget(requiredBadge(l10n.text("clientWebProductDetailsRequired"), body), 0,
                            Qt::AlignTop);
        }
        column->addLayout(head);
        // No line at all when the minimum is above the maximum.
        if (const std::optional<QString> rule = sectionRuleLine(this, min, max)) {
            column->addWidget(productSheetLabel(*rule, t.bodySmall.withColor(c.textSecondary),
                                                QStringLiteral("sectionRule"), body));
        }
        for (const ProductComponent& component : section.componentsProduit) {
            auto* card = new ComponentChoiceRow(body);
            card->setMinimumHeight(35);
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(space::s8);
            row->addWidget(
                productSheetLabel(component.nom.value_or(QString()), t.bodyMedium.withColor(c.textPrimary),
                                  QStringLiteral("componentName"), card),
                1);
            // An option without a supplement shows no "+" amount.
            if (component.prixUnitaire > 0) {
                row->addWidget(
                    productSheetLabel(QStringLiteral("+") + formatPriceDoubleToFrench(component.prixUnitaire),
                                      t.bodySmall.withColor(c.textSecondary).weight(600),
                                      QStringLiteral("componentSupplement"), card, false));
            }
            // Two different sections are meant here: menuSectionId is the menu's course, empty
            // outside a menu, and sectionId is the option group within the product.
            const CustomerChoicePlace place{.menuSectionId = menuSectionId_,
                                            .produitId = produitId_,
                                            .sectionId = section.id,
                                            .inventoryItemId = component.inventoryItemId,
                                            .min = min,
                                            .max = max};
            CustomerChoiceControl* control = nullptr;
            // Both controls take the same place and differ by where the sheet was opened from.
            // fromMenu_ also decides who clears the composition, so the two must agree.
            if (fromMenu_) {
                control = new MenuChoiceControl(scope_, place, card);
            } else {
                control = new ProduitChoiceControl(scope_, place, card);
            }
            // Joins the words to the circle: without it control_ stays null and the row ignores
            // taps.
            card->setControl(control);
            row->addWidget(control);
            column->addWidget(card);
        }
    }
}

QCoro::Task<> ProductDetailsSheet::addToCart(bool forLater) {
    if (isAdding()) {
        co_return;
    }
    // The add can outlast the sheet, so the members are touched after the wait only if this
    // pointer is still set.
    QPointer<ProductDetailsSheet> self(this);
    setAdding(true);
    // Scope, product and remark are copied into the coroutine before the wait, so the add uses the
    // values as they were at the tap, even if the guest goes on typing.
    const Scope scope = scope_;
    const QString produitId = produitId_;
    const QString remark = remarkText();
    try {
        // No result is read and the sheet is not closed at this point, unlike in the variant
        // without options.
        auto adding = runAddCustomizableItemToCart(this, scope, forLater, produitId, remark);
        co_await adding;
    } catch (...) {
        // The buttons are released before the error moves on; otherwise they would stay disabled
        // with the spinner turning.
        if (self) {
            self->setAdding(false);
        }
        throw;
    }
    if (self) {
        self->setAdding(false);
    }
}

void ProductDetailsSheet::addFromMenu() {
    // Stored before anything can close the sheet, because the edit goes with it. When the sheet
    // stays open, the remark is simply saved early.
    saveRemark();
    CustomizationNotifier& customization = scope_.notifier(customizationStateProvider);
    // Recomputed for this product right before the verdict is read, since isAddableToCart would
    // otherwise reflect an earlier product or an earlier choice.
    customization.recomputeIsAddableMenu(menuSectionId_, produitId_);
    if (customization.state().isAddableToCart) {
        closeTavikModal(this);
        return;
    }
    // Choices are still missing: the guest is told so and the sheet stays open with what was
    // chosen.
    launch(this, [this]() -> QCoro::Task<> {
        auto telling = showGuestChoiceMessage(this);
        co_await telling;
    });
}

// --- ProductNoCustomDetailsSheet ---

ProductNoCustomDetailsSheet::ProductNoCustomDetailsSheet(Scope scope, bool fromMenu, QString produitId,
                                                         std::optional<QString> menuSectionId,
                                                         QWidget* parent)
    : CustomerProductSheet(scope, fromMenu, std::move(produitId), std::move(menuSectionId), false, parent) {}

QCoro::Task<> ProductNoCustomDetailsSheet::addToCart(bool forLater) {
    if (isAdding()) {
        co_return;
    }
    QPointer<ProductNoCustomDetailsSheet> self(this);
    // Set before the first wait, so a second call returns at the test above while this one is
    // running.
    setAdding(true);
    const Scope scope = scope_;
    const QString produitId = produitId_;
    const QString remark = remarkText();
    bool added = false;
    try {
        auto adding = runAddNoCustomItemToCart(this, scope, produitId, false, forLater, remark);
        added = co_await adding;
    } catch (...) {
        if (self) {
            self->setAdding(false);
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    self->setAdding(false);
    // Closed when the add reports success. A false result leaves the sheet open, with the remark
    // still in its field.
    if (added) {
        closeTavikModal(self);
    }
}

void ProductNoCustomDetailsSheet::addFromMenu() {
    // There are no options to check, and openProduct() has already selected the product, so the
    // remark is all that is left to store before closing.
    saveRemark();
    closeTavikModal(this);
}

// --- openers ---

namespace {

// Both product sheets open through here, so they share the same modal options. The unique_ptr
// passes the sheet on to the modal.
QCoro::Task<> showCustomerProductSheet(QWidget* context, std::unique_ptr<QWidget> sheet) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    options.bottomSheetAtEveryWidth = true;
    auto showing = showTavikModalAny(context, std::move(sheet), options);
    co_await showing;
}

}  // namespace

// The coroutine finishes when the awaited modal does. The menu sheet relies on that: it recomputes
// its verdict after this call, and its radios toggle after it.
QCoro::Task<> showProductDetailsSheet(QWidget* context, Scope scope, bool fromMenu, QString produitId,
                                      std::optional<QString> menuSectionId) {
    auto showing = showCustomerProductSheet(
        context,
        std::make_unique<ProductDetailsSheet>(scope, fromMenu, std::move(produitId), std::move(menuSectionId),
                                              context ? context->window() : nullptr));
    co_await showing;
}

QCoro::Task<> showProductNoCustomDetailsSheet(QWidget* context, Scope scope, bool fromMenu, QString produitId,
                                              std::optional<QString> menuSectionId) {
    // Parented to the context's window rather than to the context itself; a null context gives a
    // sheet without a parent.
    auto showing =
        showCustomerProductSheet(context, std::make_unique<ProductNoCustomDetailsSheet>(
                                              scope, fromMenu, std::move(produitId), std::move(menuSectionId),
                                              context ? context->window() : nullptr));
    co_await showing;
}

}  // namespace tavik::client_web
