/*
 * Edits how the establishment's purchase orders and receipts are branded: logo switches, a footer,
 * a closing message, live previews and a test print. showState() chooses between the
 * no-establishment, loading, error and form views, building the form once and filling it when
 * hydrated_ is false. Each edit goes through refresh(), which compares the current values with the
 * loaded ones and pushes them to the save bar, the previews and the test print. Saving sends only
 * the differences, then fills the form again from the provider so that the loaded values follow
 * what was stored.
 */
#include "features/staff/settings/pages/settings_personnalisation_page.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/current_device_printer_config.h"
#include "features/staff/settings/state/document_branding_controller.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/utils/printer_transliteration.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/widgets/conditions_client_parts.h"
#include "features/staff/settings/widgets/document_branding_bc_preview.h"
#include "features/staff/settings/widgets/document_branding_test_print.h"
#include "features/staff/settings/widgets/document_branding_ticket_preview.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/dirty_bar/unsaved_changes_guard.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/settings_form_card.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// These limits are shared by the input fields and validate(). QString::size() counts UTF-16 units,
// so an emoji outside the basic plane uses two of the 200 allowed in the message.
constexpr int kFooterMax = 600;
constexpr int kMessageMax = 200;
constexpr int kMessageLines = 4;

// The establishment's logo fitted whole in a rounded 72 × 72 box, or an image sign when it
// cannot be loaded.
class BrandingLogoThumbnail : public QWidget {
  public:
    BrandingLogoThumbnail(const QString& address, QWidget* parent) : QWidget(parent) {
        setObjectName(u"brandingLogoThumbnail"_s);
        setFixedSize(72, 72);
        // The image may arrive after rebuildLogo() has deleted this thumbnail, so the callback
        // checks a guarded pointer before storing it.
        QPointer<BrandingLogoThumbnail> self(this);
        fetchProductImage(address, this, [self](const QImage& image) {
            if (self) {
                self->image_ = image;
                self->update();
            }
        });
    }
    // True until the image has arrived, and still true if the image received is null.
    bool showsPlaceholder() const { return image_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        QPainterPath clip;
        // The half-pixel inset makes the box run from 0.5 to 71.5, so the one-pixel border drawn
        // on the same path falls on whole pixels.
        addRounded(clip, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        painter.fillPath(clip, c.surfaceMuted);
        if (image_.isNull()) {
            // The 28-pixel sign is centred: 22 + 28 + 22 = 72.
            paintKitIcon(painter, KitIcon::photoLibrary, QRectF(22, 22, 28, 28), c.textTertiary);
        } else {
            painter.setClipPath(clip);
            QSize size = image_.size();
            // Keeps the proportions and shows the whole image. A 200 × 100 logo becomes 72 × 36
            // and is drawn 18 pixels from the top.
            size.scale(this->size(), Qt::KeepAspectRatio);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect((width() - size.width()) / 2, (height() - size.height()) / 2,
                                    size.width(), size.height()),
                              image_);
            // The border is centred on the clip path, so drawing it with the clip still on would
            // cut its outer half.
            painter.setClipping(false);
        }
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clip);
    }

  private:
    QImage image_;
};

// An icon beside a text on the muted surface, with an optional action under the text.
QWidget* brandingEncart(KitIcon icon, const QString& text, QPushButton* action, const QString& name,
                        QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new ConditionsCadre(c.surfaceMuted, c.border, parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    row->setSpacing(space::s10);
    auto* glyph = new QLabel(box);
    glyph->setPixmap(kitIconPixmap(icon, 18, c.textSecondary));
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(space::s4);
    column->addWidget(kitLabel(text, textStyles(parent).bodySmall.withColor(c.textPrimary), box));
    if (action) {
        // The button may come without a parent, as in rebuildLogo(), so the box adopts it here.
        action->setParent(box);
        column->addWidget(action, 0, Qt::AlignLeft);
    }
    row->addLayout(column, 1);
    return box;
}

QPushButton* brandingTextButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    TavikButtonStyles::small().applyTo(button, ButtonKind::text);
    return button;
}

// Sets a switch from code without emitting toggled(), whose handler would write the value back and
// call refresh() while hydrate() or onCancel() is still part-way through. The caller must
// therefore set the matching bool itself and refresh afterwards.
void setSwitch(SettingsSwitchRow* row, bool on) {
    if (row->toggle()->isChecked() != on) {
        const QSignalBlocker quiet(row->toggle());
        row->toggle()->setChecked(on);
        row->toggle()->update();
    }
}

}  // namespace

SettingsPersonnalisationPage::SettingsPersonnalisationPage(Scope scope, const RouteState& route,
                                                           QWidget* parent)
    : QWidget(parent), scope_(scope), route_(route) {
    setObjectName(u"settingsPersonnalisationPage"_s);
    fillWithPageBackground(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);
    noResto_ = new SettingsNoRestoState(stack_);
    stack_->addState(noResto_);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    error_ =
        new SettingsErrorState([this] { scope_.invalidate(documentBrandingControllerProvider); }, stack_);
    stack_->setError(error_);

    // Unsaved edits belong to the establishment they were made for.
    listenRestoScopeChange(scope_, this, [this](const std::optional<QString>&) { hydrated_ = false; });
    // A change of establishment goes through showState(), because it can lead to the
    // no-establishment view as well as to the form.
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { showState(); });
    scope_.listen(restoSettingsControllerProvider, this, [this](const auto&) {
        // guard_ is null until buildForm() has run, so earlier changes are ignored here. Nothing
        // is lost, since buildForm() calls rebuildLogo() and showState() calls refresh() with the
        // values of that moment.
        if (guard_) {
            rebuildLogo();
            refresh();
        }
    });
    // The printer's configuration decides the ticket's column count, so the preview must be
    // recomputed when it changes.
    scope_.listen(currentDevicePrinterConfigProvider, this, [this](const auto&) {
        if (guard_) {
            refresh();
        }
    });
    // Registered last because it fires at once: this first showState() needs the stack and its
    // loading, error and no-establishment views already in place.
    scope_.listen(
        documentBrandingControllerProvider, this, [this](const auto&) { showState(); }, FireImmediately);
}

// Picks the view to show. The order of the tests matters: without an establishment the branding
// provider is not even read, and the form is built only once a value exists.
void SettingsPersonnalisationPage::showState() {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        stack_->showState(noResto_);
        return;
    }
    const AsyncValue<DocumentBrandingConfig> value = scope_.read(documentBrandingControllerProvider);
    // A reload while the form is already filled keeps it on screen. The spinner appears only when
    // the form has yet to be filled or there is no value at all.
    if (value.isLoading() && (!hydrated_ || !value.hasValue())) {
        stack_->showLoading();
        return;
    }
    // An error is shown only once loading has ended, so a retry in progress does not bring the
    // error view back.
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
        return;
    }
    if (!value.hasValue()) {
        return;
    }
    if (!guard_) {
        buildForm();
    }
    // The form is filled once per establishment. Without this flag, each later notification from
    // the provider would overwrite what the user is typing. The flag is set back to false when the
    // establishment changes.
    if (!hydrated_) {
        hydrated_ = true;
        hydrate(value.value());
    }
    stack_->showContent();
    refresh();
}

void SettingsPersonnalisationPage::buildForm() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* host = new QWidget;
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    hostColumn->setSpacing(0);
    // guard_ also serves as the sign that the form exists: showState(), refresh() and the
    // listeners test it. It must stay null until buildForm() runs.
    guard_ = new UnsavedChangesGuard(scope_, route_, host, false, stack_);
    stack_->setContent(guard_);
    // QWIDGETSIZE_MAX is Qt's largest widget size, so the column has no practical width limit
    // here.
    auto* scroll = new CenteredScrollColumn(QWIDGETSIZE_MAX, host);
    scroll->setObjectName(u"settingsPersonnalisationScroll"_s);
    scroll->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    hostColumn->addWidget(scroll, 1);
    bar_ = new DirtyBar({.onDiscard = [this] { onCancel(); }, .onSave = [this] { onSave(); }}, host);
    bar_->setObjectName(u"settingsPersonnalisationDirtyBar"_s);
    // Hidden at first; refresh() shows it when there is something to save.
    bar_->hide();
    hostColumn->addWidget(bar_);
    QVBoxLayout* cards = scroll->column();
    QWidget* column = cards->parentWidget();

    // Purchase orders.
    auto* bc = new SettingsFormCard(
        u"Bon de commande"_s, u"Logo et bas de page de vos bons de commande fournisseurs."_s, {}, column);
    bc->setObjectName(u"brandingBonCommandeCard"_s);
    bc->body()->setSpacing(space::s14);
    bcLogoRow_ = new SettingsSwitchRow(
        u"Afficher mon logo"_s, u"Le logo est imprimé en tête, à côté du nom de l'établissement."_s, bc);
    bcLogoRow_->toggle()->setObjectName(u"brandingBcLogo"_s);
    // The page compares and saves bcLogo_, not the switch itself. The handler updates it before
    // refresh(), which reads it.
    connect(bcLogoRow_->toggle(), &ToggleSwitch::toggled, this, [this](bool on) {
        bcLogo_ = on;
        refresh();
    });
    bc->body()->addWidget(bcLogoRow_);
    // A permanent place in the card. rebuildLogo() replaces what is inside it when the logo's
    // address changes, without moving the rows around it.
    logoSlot_ = new QWidget(bc);
    auto* logoColumn = new QVBoxLayout(logoSlot_);
    logoColumn->setContentsMargins(0, 0, 0, 0);
    bc->body()->addWidget(logoSlot_);
    footer_ = new KitTextField(
        settingsFieldConfig(settingsInputDecoration(
                                u"Texte de bas de page"_s,
                                u"Conditions de commande, mentions de livraison, coordonnées bancaires…"_s),
                            {.objectName = u"brandingFooter"_s, .maxLines = 4, .maxLength = kFooterMax}),
        bc);
    footer_->onChanged([this](const QString&) { refresh(); });
    bc->body()->addWidget(footer_);
    bc->body()->addWidget(brandingEncart(
        KitIcon::clock,
        u"La personnalisation s'applique aussi aux bons de commande déjà émis lorsqu'ils sont réimprimés."_s,
        nullptr, u"brandingEncartReimpression"_s, bc));
    bcPreview_ = new DocumentBrandingBcPreview(scope_, bc);
    bc->body()->addWidget(bcPreview_);
    cards->addWidget(bc);

    // Receipts.
    auto* tickets =
        new SettingsFormCard(u"Tickets"_s, u"Logo et message de fin de vos tickets de caisse."_s, {}, column);
    tickets->setObjectName(u"brandingTicketsCard"_s);
    tickets->body()->setSpacing(space::s14);
    ticketLogoRow_ = new SettingsSwitchRow(
        u"Afficher mon logo sur les tickets"_s,
        u"Le logo de l'établissement, imprimé en noir et blanc en tête du ticket."_s, tickets);
    ticketLogoRow_->toggle()->setObjectName(u"brandingTicketLogo"_s);
    // As with the purchase order switch, ticketLogo_ must be set first, because refresh() uses it
    // to decide whether the preview and the test print get a logo.
    connect(ticketLogoRow_->toggle(), &ToggleSwitch::toggled, this, [this](bool on) {
        ticketLogo_ = on;
        refresh();
    });
    tickets->body()->addWidget(ticketLogoRow_);
    message_ = new KitTextField(
        settingsFieldConfig(
            settingsInputDecoration(u"Message de fin"_s,
                                    u"Remplace « Merci et a bientot ! ». 4 lignes au maximum."_s),
            {.objectName = u"brandingMessage"_s, .maxLines = 4, .maxLength = kMessageMax}),
        tickets);
    message_->onChanged([this](const QString&) { refresh(); });
    tickets->body()->addWidget(message_);
    conversionNote_ = kitLabel(
        u"Votre texte est converti par l'imprimante : « à bientôt » s'imprimera « a bientot », et un emoji "
        u"ou un "
        u"symbole inconnu s'imprimera « ? ». Le résultat exact est dans l'aperçu ci-dessous."_s,
        t.bodySmall.withColor(c.textSecondary), tickets);
    conversionNote_->setObjectName(u"brandingConversionNote"_s);
    // refresh() reveals this note only when the text to print differs from the text typed.
    conversionNote_->hide();
    tickets->body()->addWidget(conversionNote_);
    tickets->body()->addWidget(brandingEncart(KitIcon::lockOutline,
                                              u"Les mentions légales du ticket ne sont pas modifiables."_s,
                                              nullptr, u"brandingEncartMentions"_s, tickets));
    auto* apercuTitle = new QLabel(u"Aperçu"_s, tickets);
    t.bodyMedium.weight(500).withColor(c.textPrimary).applyTo(apercuTitle);
    tickets->body()->addWidget(apercuTitle);
    ticketPreview_ = new DocumentBrandingTicketPreview(tickets);
    ticketPreview_->setMaximumWidth(380);
    tickets->body()->addWidget(ticketPreview_, 0, Qt::AlignHCenter);
    testPrint_ = new DocumentBrandingTestPrint(scope_, tickets);
    tickets->body()->addWidget(testPrint_);
    cards->addWidget(tickets);
    cards->addStretch();
    // Fills the logo slot right away, since the settings listener acts only on changes that come
    // after the form is built.
    rebuildLogo();
}

void SettingsPersonnalisationPage::rebuildLogo() {
    const AsyncValue<Resto> resto = scope_.read(restoSettingsControllerProvider);
    const std::optional<QString> path = resto.hasValue() ? resto.value().pathImage : std::nullopt;
    const std::optional<QString> address = resolveMediaUrl(path, scope_.read(mediaBaseUrlProvider));
    // Skips the rebuild when the address has not changed, so an unrelated settings change does not
    // fetch the image again. logoBuilt_ is needed because a missing logo and a slot not yet filled
    // both leave shownLogoAddress_ empty.
    if (logoBuilt_ && address == shownLogoAddress_) {
        return;
    }
    logoBuilt_ = true;
    shownLogoAddress_ = address;
    auto* column = static_cast<QVBoxLayout*>(logoSlot_->layout());
    // takeAt() hands over the layout item but not its widget, so both are released here. The
    // widget is hidden at once because deleteLater() waits for the event loop, and the old block
    // would otherwise stay visible beside the new one.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Without a logo, the slot holds an invitation to add one and a button to the page where that
    // is done. No thumbnail is created.
    if (!address) {
        auto* go = brandingTextButton(u"Aller aux Informations"_s, u"brandingAllerInformations"_s, nullptr);
        connect(go, &QPushButton::clicked, this, [this] { allerAuxInformations(); });
        column->addWidget(brandingEncart(
            KitIcon::photoLibrary,
            u"Ajoutez votre logo dans Paramètres ▸ Informations pour pouvoir l'afficher ici."_s, go,
            u"brandingLogoAbsent"_s, logoSlot_));
        return;
    }
    auto* block = new QWidget(logoSlot_);
    block->setObjectName(u"brandingLogoBlock"_s);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s14);
    row->addWidget(new BrandingLogoThumbnail(*address, block), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    auto* title = new QLabel(u"Logo de l'établissement"_s, block);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(title);
    texts->addWidget(title);
    texts->addWidget(
        kitLabel(u"C'est ce logo qui est imprimé sur le bon de commande et sur les tickets. Pour le "
                 u"changer, passez par Paramètres ▸ Informations."_s,
                 t.bodySmall.withColor(c.textSecondary), block));
    auto* change = brandingTextButton(u"Changer le logo"_s, u"brandingChangerLogo"_s, block);
    connect(change, &QPushButton::clicked, this, [this] { allerAuxInformations(); });
    texts->addWidget(change, 0, Qt::AlignLeft);
    texts->addWidget(
        kitLabel(u"Pour ne rien imprimer sur un document, utilisez l'interrupteur de sa section."_s,
                 t.bodySmall.withColor(c.textTertiary), block));
    row->addLayout(texts, 1);
    column->addWidget(block);
}

// Fills the form and moves the reference for isDirty() to the same values. It does not call
// refresh(), so each caller has to do so afterwards.
void SettingsPersonnalisationPage::hydrate(const DocumentBrandingConfig& config) {
    footer_->setText(config.bcFooterText.value_or(QString()));
    message_->setText(config.ticketFooterMessage.value_or(QString()));
    // The reference texts are read back from the fields rather than from the config, so if a field
    // alters the text it is given, the form does not look edited straight after loading.
    loadedFooter_ = footer_->text();
    loadedMessage_ = message_->text();
    loadedBcLogo_ = bcLogo_ = config.bcLogoEnabled;
    loadedTicketLogo_ = ticketLogo_ = config.ticketLogoEnabled;
    // The converted message and the two bitmaps are not editable here. They are kept for the
    // previews and the test print and take no part in isDirty().
    translitterationServeur_ = config.ticketFooterMessageTransliteration;
    bitmap384_ = config.ticketLogoBitmap384;
    bitmap576_ = config.ticketLogoBitmap576;
    setSwitch(bcLogoRow_, bcLogo_);
    setSwitch(ticketLogoRow_, ticketLogo_);
}

// Compares the raw texts, so a single added space makes the form dirty. Before buildForm() there
// are no fields and nothing can be dirty.
bool SettingsPersonnalisationPage::isDirty() const {
    if (!footer_) {
        return false;
    }
    return bcLogo_ != loadedBcLogo_ || ticketLogo_ != loadedTicketLogo_ || footer_->text() != loadedFooter_ ||
           message_->text() != loadedMessage_;
}

QString SettingsPersonnalisationPage::messageAImprimer() const {
    // The settings:: prefix is required: inside the class, the plain name would find this method
    // instead of the free function. The loaded message goes along with the server's conversion
    // because that conversion belongs to it, not to the text being typed.
    return settings::messageAImprimer(message_ ? message_->text() : QString(), loadedMessage_,
                                      translitterationServeur_);
}

int SettingsPersonnalisationPage::colonnes() const {
    return colonnesTicket(scope_.read(currentDevicePrinterConfigProvider));
}

// Holds only the keys whose value differs from the loaded one, so untouched settings are not sent.
// An empty object tells onSave() that there is nothing to do.
Json SettingsPersonnalisationPage::buildDiff() const {
    Json diff = Json::object();
    if (!footer_) {
        return diff;
    }
    if (bcLogo_ != loadedBcLogo_) {
        diff.set("bc_logo_enabled", bcLogo_);
    }
    if (ticketLogo_ != loadedTicketLogo_) {
        diff.set("ticket_logo_enabled", ticketLogo_);
    }
    // An emptied field is sent as "", never left out.
    const auto text = [](const QString& value) { return value.trimmed().isNull() ? u""_s : value.trimmed(); };
    // The test uses the raw text but the value sent is trimmed: changing "Merci" to "Merci " still
    // produces an entry, whose value is "Merci".
    if (footer_->text() != loadedFooter_) {
        diff.set("bc_footer_text", text(footer_->text()));
    }
    if (message_->text() != loadedMessage_) {
        diff.set("ticket_footer_message", text(message_->text()));
    }
    return diff;
}

// Checks the trimmed texts, the same form that buildDiff() sends, and returns the first failure
// only: the footer's length, then the message's length, then its number of lines.
std::optional<QString> SettingsPersonnalisationPage::validate() const {
    const QString footer = footer_ ? footer_->text().trimmed() : QString();
    const QString message = message_ ? message_->text().trimmed() : QString();
    // The limit itself is allowed: 600 units pass and 601 fail.
    if (footer.size() > kFooterMax) {
        return u"Le texte de bas de page du bon de commande ne doit pas dépasser 600 caractères."_s;
    }
    if (message.size() > kMessageMax) {
        return u"Le message de fin du ticket ne doit pas dépasser 200 caractères."_s;
    }
    // Splitting gives one part more than there are line breaks, so three breaks make 4 lines and
    // pass, while four make 5 and fail. Blank lines inside the text count; those at either end
    // were trimmed away.
    if (message.split(u'\n').size() > kMessageLines) {
        return u"Le message de fin du ticket ne doit pas dépasser 4 lignes."_s;
    }
    return std::nullopt;
}

// Turns the server's branding codes into messages that name the field and the remedy. It is called
// from a lambda that captures nothing, so it must remain static.
QString SettingsPersonnalisationPage::messageErreur(const AppException& error) {
    const QString code = error.code().value_or(QString());
    if (code == u"DOCUMENT_BRANDING_MESSAGE_TROP_LONG"_s) {
        return u"Le message de fin du ticket est trop long : 200 caractères et 4 lignes au maximum."_s;
    }
    if (code == u"DOCUMENT_BRANDING_MESSAGE_INTERDIT"_s) {
        return u"Ce message contient une mention que Tavik ne peut pas imprimer sur un ticket (référence à "
               u"une "
               u"norme ou à une validation officielle). Reformulez votre message."_s;
    }
    if (code == u"DOCUMENT_BRANDING_MESSAGE_INVALIDE"_s) {
        return u"Le message de fin contient des caractères que l'imprimante ne sait pas imprimer. Utilisez "
               u"du texte "
               u"simple, sans symbole ni emoji."_s;
    }
    if (code == u"DOCUMENT_BRANDING_BAS_DE_PAGE_TROP_LONG"_s) {
        return u"Le texte de bas de page du bon de commande est trop long : 600 caractères au maximum."_s;
    }
    if (code == u"DOCUMENT_BRANDING_BAS_DE_PAGE_INTERDIT"_s) {
        return u"Le texte de bas de page contient une mention que Tavik ne peut pas imprimer sur un bon de "
               u"commande (référence à une norme ou à une validation officielle). Reformulez votre texte."_s;
    }
    if (code == u"DOCUMENT_BRANDING_LOGO_INVALIDE"_s) {
        return u"Le logo de l'établissement n'a pas pu être préparé pour l'impression. Remplacez-le dans "
               u"Paramètres ▸ Informations par une autre image (PNG ou JPG, plutôt large que haute)."_s;
    }
    // An error without a code, or with one not listed above, falls through to the wording shared
    // by the settings pages.
    return settingsErrorMessage(error);
}

// Brings everything that depends on the form up to date in one pass. It must run after each change
// to the texts, the switches, saving_ or the providers read here. Before the form is built it does
// nothing.
void SettingsPersonnalisationPage::refresh() {
    if (!guard_) {
        return;
    }
    const bool dirty = isDirty();
    guard_->setDirty(dirty);
    bar_->setSaving(saving_);
    // The bar also stays visible for as long as a save is running, whatever isDirty() says.
    bar_->setVisible(dirty || saving_);
    const QString aImprimer = messageAImprimer();
    const QString trimmed = message_->text().trimmed();
    // Compares what will be printed with the trimmed text, so outer spaces alone do not bring the
    // note up. Typing "à bientôt" shows it if the result is "a bientot"; an empty message hides
    // it.
    conversionNote_->setVisible(!trimmed.isEmpty() && trimmed != aImprimer);

    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    bcPreview_->setValues(restoId.value_or(QString()), bcLogo_, footer_->text().trimmed());

    const AsyncValue<Resto> restoValue = scope_.read(restoSettingsControllerProvider);
    const std::optional<Resto> resto =
        restoValue.hasValue() ? std::optional<Resto>(restoValue.value()) : std::nullopt;
    const QString nom = resto ? resto->nom : QString();
    const QString adresse = resto ? resto->adresse : QString();
    const int columns = colonnes();
    const std::optional<QString> logoUrl =
        resolveMediaUrl(resto ? resto->pathImage : std::nullopt, scope_.read(mediaBaseUrlProvider));
    // The preview receives the one bitmap that suits the printer: 32 columns take bitmap384_, any
    // other count takes bitmap576_. With the switch off, both the bitmap and the logo's address
    // are withheld.
    ticketPreview_->setValues(
        {.nom = nom.isEmpty() ? u"Votre établissement"_s : nom,
         .adresse = adresse,
         .message = aImprimer,
         .logoBitmap = ticketLogo_ ? (columns == 32 ? bitmap384_ : bitmap576_) : std::nullopt,
         .logoUrl = ticketLogo_ ? logoUrl : std::nullopt,
         .columns = columns});
    // The test print receives both bitmaps rather than the one chosen for the preview, and falls
    // back on a different name when the establishment has none.
    testPrint_->setContenu({.nom = nom.isEmpty() ? u"TEST TAVIK"_s : nom,
                            .adresse = adresse,
                            .message = aImprimer,
                            .logo384 = ticketLogo_ ? bitmap384_ : std::nullopt,
                            .logo576 = ticketLogo_ ? bitmap576_ : std::nullopt});
}

// Goes back to the values of the last hydrate() without asking the server. The bools are restored
// by hand because setSwitch() keeps the toggles from reporting the change.
void SettingsPersonnalisationPage::onCancel() {
    footer_->setText(loadedFooter_);
    message_->setText(loadedMessage_);
    bcLogo_ = loadedBcLogo_;
    ticketLogo_ = loadedTicketLogo_;
    setSwitch(bcLogoRow_, bcLogo_);
    setSwitch(ticketLogoRow_, ticketLogo_);
    refresh();
}

void SettingsPersonnalisationPage::onSave() {
    if (saving_) {
        return;
    }
    // Runs before the diff is built, so an invalid text sends nothing, not even the switches that
    // changed.
    if (const std::optional<QString> failed = validate()) {
        Toast::error(this, u"Champs invalides"_s, *failed);
        return;
    }
    Json diff = buildDiff();
    if (diff.size() == 0) {
        return;
    }
    // Set before the coroutine starts, so a second click returns at the top of onSave(). The
    // refresh() that follows passes the state to the bar.
    saving_ = true;
    refresh();
    launch(this, [this, diff = std::move(diff)]() mutable -> QCoro::Task<> {
        // The page can be destroyed while the request runs. After the await, self must be tested
        // before any member is used, and the local copy of the scope is used to read the provider.
        QPointer<SettingsPersonnalisationPage> self(this);
        const Scope scope = scope_;
        // attemptAction() receives the wording for failures, so this coroutine only has to look at
        // whether a result came back.
        auto saving =
            attemptAction(this, scope.notifier(documentBrandingControllerProvider).save(std::move(diff)),
                          {.title = u"Enregistrement impossible"_s,
                           .describe = [](const AppException& error) { return messageErreur(error); },
                           .faultLine = u"save personnalisation documents"_s});
        const bool saved = (co_await saving).has_value();
        if (!self) {
            co_return;
        }
        if (saved) {
            // Reads the configuration back after saving, because the converted message and the
            // bitmaps come from it. hydrate() also moves the reference values, which makes the
            // form clean again.
            const AsyncValue<DocumentBrandingConfig> held = scope.read(documentBrandingControllerProvider);
            if (held.hasValue()) {
                hydrate(held.value());
                hydrated_ = true;
            }
            Toast::success(this, u"Enregistré"_s, u"Vos documents utilisent la nouvelle personnalisation."_s);
        }
        // Reached after a failure too. The texts and reference values are then untouched, so the
        // form stays dirty, the bar remains and the user can try again.
        saving_ = false;
        refresh();
    });
}

// Leads to the page where the logo is managed. Both logo buttons use it, and unsaved edits are put
// to the user before the route changes.
void SettingsPersonnalisationPage::allerAuxInformations() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<SettingsPersonnalisationPage> self(this);
        const Scope scope = scope_;
        auto asking = confirmLeaveIfDirty(this, scope);
        const bool leave = co_await asking;
        // Navigation needs both the user's agreement and a page that still exists, since the page
        // may have gone while the question was open.
        if (leave && self) {
            auto going = scope.read(appRouterProvider)->router().go(RouteNames::staffParametresInformations);
            co_await going;
        }
    });
}

}  // namespace tavik::settings
