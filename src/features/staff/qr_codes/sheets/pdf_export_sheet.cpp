/*
 * Lets the user choose the layout of a PDF of QR codes, previews its first page and prints or
 * saves the whole document. The option fields are the single source of truth: handlers change a
 * field, render copies the fields into the widgets, and effectiveOptions turns them into the
 * request. Changes restart a short timer that ends in loadPreview, which asks the server for one
 * page and rasterises it locally. onGenerate sends all the ids with the same options, opens the
 * print dialog and falls back to saving. Preview trouble never blocks generation, because the two
 * paths keep separate flags.
 */
#include "features/staff/qr_codes/sheets/pdf_export_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "platform/async/launch.h"
#include "platform/pdf/pdf_printing.h"
#include "platform/pdf/raster_support_query.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/segmented_control.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPreviewColumn = 320;
// Resolution at which the first page is drawn: an A4 page comes out at about 992 by 1403 pixels,
// several times the 320-wide column, so it is scaled down rather than up.
constexpr int kPreviewDpi = 120;
constexpr double kA4Ratio = 210.0 / 297.0;
// Each change starts this wait over, so three taps within half a second of one another ask for one
// preview, not three.
constexpr auto kPreviewPause = std::chrono::milliseconds(500);

// These strings serve both as the data of the drop-down's entries and as the preset sent in the
// request, so they are values and not texts to translate.
const QString kAffichette = u"affichette"_s;
const QString kCompacte = u"compacte"_s;
// The order must follow the segments Grand, Moyen, Petit, since positions are converted both ways:
// index 1 is stored as "moyen", and "moyen" selects segment 1.
const QStringList kSizes{u"grand"_s, u"moyen"_s, u"petit"_s};

QLabel* pdfSheetLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* pdfFieldLabel(const QString& text, QWidget* parent) {
    AppTextStyle style = textStyles(parent).labelSmall.weight(600).withColor(colors(parent).textSecondary);
    style.letterSpacing = 0.6;
    return pdfSheetLabel(text, style, parent);
}

// Changes only the look; enabling and disabling is done apart. The effect is created on the first
// call, belongs to the widget and is reused afterwards, since render calls this every time.
void setDimmed(QWidget* widget, bool dimmed) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(dimmed ? 0.45 : 1.0);
}

}  // namespace

// A white portrait A4 page: the preview image scaled to fit, or the message of its state.
class PdfExportSheet::PreviewPage : public QWidget {
  public:
    // Starts at the height that suits the default column; resizeEvent corrects it once the layout
    // gives a real width.
    explicit PreviewPage(QWidget* parent) : QWidget(parent) {
        setObjectName(u"pdfPreviewPage"_s);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(heightForWidth(kPreviewColumn));
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    }
    // Width divided by 210/297: 320 gives 453 and 160 gives 226.
    int heightForWidth(int width) const override { return qRound(width / kA4Ratio); }
    QSize sizeHint() const override { return {kPreviewColumn, heightForWidth(kPreviewColumn)}; }
    QSize minimumSizeHint() const override { return {160, heightForWidth(160)}; }

    // The image is stored before the message is removed. That is safe in this order because
    // setMessage clears the image only when it is given a message, not when given null.
    void showImage(const QImage& image) {
        image_ = image;
        setMessage(nullptr);
        update();
    }
    // Takes over the new message and disposes of the old one. Null removes the message and leaves
    // the image alone.
    void setMessage(QWidget* message) {
        if (message_) {
            message_->hide();
            message_->setParent(nullptr);
            // Deferred because the old message may hold the retry button whose click led here.
            message_->deleteLater();
        }
        message_ = message;
        if (message_) {
            // A message and an image exclude each other. Dropping the image also makes render see
            // a null one, so the next PNG is shown even if it equals the last.
            image_ = QImage();
            column_->addWidget(message_, 1);
        }
        update();
    }
    const QImage& image() const { return image_; }

  protected:
    // A portrait A4 page as wide as its column.
    void resizeEvent(QResizeEvent*) override {
        // Setting the height resizes the widget again; the test stops the second pass, since the
        // width has not changed and the height now matches.
        if (height() != heightForWidth(width())) {
            setFixedHeight(heightForWidth(width()));
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset centres the one-pixel border on the pixels, which keeps it sharp
        // and inside the widget.
        addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
        p.fillPath(path, colors(this).white);
        p.setPen(QPen(colors(this).border, 1));
        p.drawPath(path);
        if (!image_.isNull()) {
            const QRect inner = rect().adjusted(4, 4, -4, -4);
            // Fits the whole page without distortion: in a 320 by 453 widget the inner area is 312
            // by 445, and a 992 by 1403 image becomes 312 by 441, centred.
            const QSize fitted = image_.size().scaled(inner.size(), Qt::KeepAspectRatio);
            const QRect target(inner.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, image_);
        }
    }

  private:
    QVBoxLayout* column_;
    QWidget* message_ = nullptr;
    QImage image_;
};

// Builds every widget once; later changes only go through render and layOutBody. The timer, the
// first layout and the first render come at the end because they rely on the widgets made above.
PdfExportSheet::PdfExportSheet(Scope scope, QStringList qrIds, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent), scope_(scope), ids_(std::move(qrIds)) {
    setObjectName(u"pdfExportSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    column->setSpacing(space::s16);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(pdfSheetLabel(u"Options PDF QR Codes"_s,
                                    t.titleMedium.weight(800).withColor(c.textPrimary), content));
    titles->addWidget(pdfSheetLabel(u"Choisissez la mise en page, l'aperçu se met à jour"_s,
                                    t.bodySmall.withColor(c.textSecondary), content));
    head->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, content);
    close->setObjectName(u"pdfExportFermer"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    // Options.
    options_ = new QWidget(content);
    auto* optionColumn = new QVBoxLayout(options_);
    optionColumn->setContentsMargins(0, 0, 0, 0);
    optionColumn->setSpacing(space::s10);
    optionColumn->addWidget(pdfFieldLabel(u"MISE EN PAGE"_s, options_));
    presetBox_ = new KitDropDown(options_);
    presetBox_->setObjectName(u"pdfPreset"_s);
    presetBox_->addItem(u"Affichette (6 par page)"_s, kAffichette);
    presetBox_->addItem(u"Planche compacte (21 par page)"_s, kCompacte);
    connect(presetBox_, &KitDropDown::activated, this, [this](int index) {
        const QString chosen = presetBox_->itemData(index).toString();
        // Choosing the current entry again changes nothing, so it does not cost a new preview.
        if (chosen.isEmpty() || chosen == preset_) {
            return;
        }
        onOptionChanged([this, chosen] { preset_ = chosen; });
    });
    optionColumn->addWidget(presetBox_);
    sizes_ = new SegmentedControl({{u"Grand"_s}, {u"Moyen"_s}, {u"Petit"_s}}, int(kSizes.indexOf(qrSize_)),
                                  false, options_);
    sizes_->setObjectName(u"pdfQrSize"_s);
    sizes_->onChosen([this](int index) {
        // The size has no meaning for the compact sheet. Rendering again puts the control back on
        // the stored size without starting the timer.
        if (!isAffichette()) {
            render();
            return;
        }
        // An index outside the list keeps the current size.
        onOptionChanged([this, index] { qrSize_ = kSizes.value(index, qrSize_); });
    });
    optionColumn->addWidget(sizes_);

    // Adds one labelled switch to the options. The switch is returned through the reference to the
    // member pointer, so the signals can be connected only after these calls. labelsOut may be
    // null when the row's labels never need dimming.
    const auto addSwitch = [&](const QString& title, const QString& description, const QString& name,
                               ToggleSwitch*& toggle, QWidget** labelsOut) {
        auto* line = new QWidget(options_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, space::s4, 0, space::s4);
        auto* labels = new QWidget(line);
        auto* labelColumn = new QVBoxLayout(labels);
        labelColumn->setContentsMargins(0, 0, 0, 0);
        labelColumn->setSpacing(space::s2);
        labelColumn->addWidget(pdfFieldLabel(title, labels));
        labelColumn->addWidget(pdfSheetLabel(description, t.bodySmall.withColor(c.textSecondary), labels));
        row->addWidget(labels, 1);
        toggle = new ToggleSwitch(line);
        toggle->setObjectName(name);
        toggle->setCheckable(true);
        toggle->setAccessibleName(title);
        row->addWidget(toggle, 0, Qt::AlignVCenter);
        optionColumn->addWidget(line);
        if (labelsOut) {
            *labelsOut = labels;
        }
    };
    addSwitch(u"TEXTES TAVIK"_s, u"Slogan et invitation à commander en ligne"_s, u"pdfTextes"_s, textsSwitch_,
              &textsLabels_);
    addSwitch(u"NOM DE LA TABLE/COMPTOIR"_s, u"Table n°X, nom du QR ou de l'établissement"_s,
              u"pdfNomTable"_s, tableSwitch_, nullptr);
    // clicked comes from the user and not from setChecked, so render can set the switches without
    // being called back through here.
    connect(textsSwitch_, &QAbstractButton::clicked, this,
            [this](bool on) { onOptionChanged([this, on] { texts_ = on; }); });
    connect(tableSwitch_, &QAbstractButton::clicked, this,
            [this](bool on) { onOptionChanged([this, on] { tableName_ = on; }); });
    optionColumn->addStretch(1);

    // Preview.
    preview_ = new QWidget(content);
    auto* previewColumn = new QVBoxLayout(preview_);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(space::s8);
    auto* previewHead = new QHBoxLayout;
    previewHead->setSpacing(space::s8);
    previewHead->addWidget(pdfFieldLabel(u"APERÇU"_s, preview_));
    previewSpinner_ = new Spinner(12, 1.5, preview_);
    previewSpinner_->setObjectName(u"pdfPreviewLoading"_s);
    previewHead->addWidget(previewSpinner_);
    previewHead->addStretch(1);
    previewColumn->addLayout(previewHead);
    previewPage_ = new PreviewPage(preview_);
    previewColumn->addWidget(previewPage_);
    previewColumn->addStretch(1);

    auto* bodyHost = new QWidget(content);
    body_ = new QBoxLayout(QBoxLayout::LeftToRight, bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(options_, 1);
    body_->addWidget(preview_, 0);
    column->addWidget(bodyHost);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Générer PDF"_s,
                                    .onPrimary = [this] { onGenerate(); },
                                    .onCancel = [this] { closeTavikModal(this); }},
                                   content);
    column->addWidget(footer_);
    setContent(content);

    // Single shot: it fires once after the last restart, and stays idle until an option changes.
    debounce_ = scope_.read(clockProvider)->createTimer(this, TimerMode::SingleShot, kPreviewPause, [this] {
        loadPreview();
    });
    new WidthClassWatcher(this, [this](WidthClass) { layOutBody(); });
    // The watcher reports changes of width class, so the starting layout is applied by hand.
    layOutBody();
    render();
    // The first preview right after the first frame, without the pause.
    QMetaObject::invokeMethod(
        this, [this] { loadPreview(); }, Qt::QueuedConnection);
}

// Turns the stored choices into what the server is asked for. The logo, the marketing texts and
// the size apply to the affichette only: with texts on and size "grand", the compact preset sends
// false for the texts and no size at all. The table switch drives both the label and the table
// information.
PrintPdfOptions PdfExportSheet::effectiveOptions() const {
    const bool affichette = isAffichette();
    return PrintPdfOptions{.showLabel = tableName_,
                           .showTableInfo = tableName_,
                           .showTokenTail = false,
                           .preset = preset_,
                           .withLogo = affichette,
                           .marketingTexts = affichette && texts_,
                           .qrSize = affichette ? std::optional<QString>(qrSize_) : std::nullopt};
}

QImage PdfExportSheet::previewImage() const {
    return previewPage_->image();
}

// Stacks the options above the preview on a narrow window and sets them side by side otherwise,
// the preview then keeping its fixed column.
void PdfExportSheet::layOutBody() {
    const bool mobile = isMobile(this);
    body_->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    body_->setSpacing(mobile ? space::s16 : space::s20);
    preview_->setFixedWidth(QWIDGETSIZE_MAX);
    if (!mobile) {
        preview_->setFixedWidth(kPreviewColumn);
    } else {
        // A fixed width sets the minimum as well as the maximum, so both are released for the
        // preview to follow the window.
        preview_->setMinimumWidth(0);
        preview_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Brings all the widgets in line with the fields. It can be called at any time and as often as
// needed, and every change of state here ends with it.
void PdfExportSheet::render() {
    const bool affichette = isAffichette();
    presetBox_->setCurrentIndex(presetBox_->findData(preset_));
    sizes_->setSelected(int(kSizes.indexOf(qrSize_)));
    sizes_->setEnabled(affichette);
    setDimmed(sizes_, !affichette);
    textsSwitch_->setEnabled(affichette);
    // Off under the compact preset, but texts_ itself is kept: going back to the affichette shows
    // the user's earlier choice again.
    textsSwitch_->setChecked(affichette && texts_);
    setDimmed(textsLabels_, !affichette);
    tableSwitch_->setChecked(tableName_);
    footer_->setSubmitting(generating_);
    previewSpinner_->setVisible(previewLoading_);

    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Builds a fresh message on each call, because setMessage deletes the one it replaces.
    const auto message = [&](KitIcon icon, const QString& text, bool retry) {
        auto* box = new QWidget(previewPage_);
        box->setObjectName(retry ? u"pdfPreviewFailed"_s : u"pdfPreviewUnsupported"_s);
        auto* l = new QVBoxLayout(box);
        l->setSpacing(space::s8);
        l->addStretch(1);
        auto* i = new QLabel(box);
        i->setPixmap(kitIconPixmap(icon, 32, c.textTertiary));
        l->addWidget(i, 0, Qt::AlignHCenter);
        auto* label = pdfSheetLabel(text, t.bodySmall.withColor(c.textSecondary), box);
        label->setAlignment(Qt::AlignHCenter);
        l->addWidget(label);
        if (retry) {
            auto* again = new QPushButton(u"Réessayer"_s, box);
            again->setObjectName(u"pdfPreviewRetry"_s);
            TavikButtonStyles::small().applyTo(again, ButtonKind::text);
            connect(again, &QPushButton::clicked, this, [this] { loadPreview(); });
            l->addWidget(again, 0, Qt::AlignHCenter);
        }
        l->addStretch(1);
        return box;
    };
    // The order sets the priority: no support on this device, then a failure, then nothing
    // received yet, and only then the image. While a new preview loads, the old PNG is still
    // there, so the previous page stays visible beside the small spinner.
    if (previewUnsupported_) {
        previewPage_->setMessage(
            message(KitIcon::eyeOff,
                    u"Aperçu indisponible sur cet appareil.\nLa génération du PDF fonctionne "
                    u"normalement."_s,
                    false));
    } else if (previewFailed_) {
        previewPage_->setMessage(message(KitIcon::refresh, u"Aperçu impossible à charger."_s, true));
    } else if (previewPng_.isEmpty()) {
        auto* box = new QWidget(previewPage_);
        box->setObjectName(u"pdfPreviewWaiting"_s);
        auto* l = new QVBoxLayout(box);
        l->addWidget(new Spinner(24, 2.5, box), 0, Qt::AlignCenter);
        previewPage_->setMessage(box);
    } else {
        QImage image;
        image.loadFromData(previewPng_, "PNG");
        // The next image replaces the last one at once: no blank frame between.
        if (previewPage_->image().cacheKey() == 0 || previewPage_->image() != image) {
            previewPage_->showImage(image);
        }
    }
}

// The widgets follow at once while the preview waits for the pause. Stopping before starting makes
// the full 500 ms run again from this change.
void PdfExportSheet::onOptionChanged(const std::function<void()>& apply) {
    apply();
    render();
    debounce_->stop();
    debounce_->start();
}

// Asks the platform once and keeps the answer for the life of the sheet. No answer counts as no
// support and is kept too, with the reason logged.
QCoro::Task<bool> PdfExportSheet::rasterSupported() {
    if (rasterSupport_) {
        co_return *rasterSupport_;
    }
    QPointer<PdfExportSheet> self(this);
    auto asking = askRasterSupport(scope_);
    const RasterSupportAnswer said = co_await asking;
    if (!said.usable) {
        ErrorReporter::log(
            u"Printing capabilities unavailable: the PDF preview is disabled"_s, log_names::kTavik,
            said.error ? said.error : std::make_exception_ptr(PdfPrintingError(u"no answer within 3 s"_s)));
    }
    // The sheet may have closed during the wait, so the answer is stored only if it is still
    // there; the return value uses the local answer and needs no sheet.
    if (self) {
        self->rasterSupport_ = said.usable.value_or(false);
    }
    co_return said.usable.value_or(false);
}

// Loads the first page in three steps: wait for the platform's answer, ask the server for the PDF,
// then turn it into a PNG. Each step that fails leaves a state render can show.
void PdfExportSheet::loadPreview() {
    // A preview asked while the platform has not yet said whether it can draw one is the same
    // preview: the one waiting reads the options once it knows.
    if (previewUnsupported_ || askingRaster_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PdfExportSheet> self(this);
        const Scope scope = scope_;
        // Set only for the first question. Once the answer is known, several loads may overlap,
        // and the request number below decides between them.
        askingRaster_ = !rasterSupport_.has_value();
        auto asking = rasterSupported();
        const bool usable = co_await asking;
        if (!self) {
            co_return;
        }
        askingRaster_ = false;
        if (!usable) {
            previewUnsupported_ = true;
            previewLoading_ = false;
            render();
            co_return;
        }
        // Numbers the request so that a late reply can be recognised: if request 2 starts while 1
        // is pending, the reply to 1 finds the counter at 2 and is dropped, whichever comes first.
        const int request = ++previewRequest_;
        previewLoading_ = true;
        previewFailed_ = false;
        render();
        // One page is enough for the preview, and mid simply takes them all when there are fewer.
        // Ids and options are read after the wait above, so a choice made during it counts.
        const QStringList firstPage = ids_.mid(0, perPage());
        const PrintPdfOptions options = effectiveOptions();
        std::optional<QrCodesPdf> pdf;
        try {
            auto asking = scope.read(qrCodesApiProvider)->printPdf(firstPage, options);
            pdf = co_await asking;
        } catch (const AppException& e) {
            ErrorReporter::log(u"Aperçu PDF QR en échec (API): "_s + e.code().value_or(e.message()),
                               log_names::kTavik);
        } catch (...) {
            ErrorReporter::log(u"Unhandled exception in _PdfExportSheetState._loadPreview"_s,
                               log_names::kTavik, std::current_exception());
        }
        // A replaced request leaves without touching the flags: the spinner now belongs to the
        // newer one.
        if (!self || request != previewRequest_) {
            co_return;
        }
        if (!pdf) {
            previewFailed_ = true;
            // With the old page forgotten, a retry shows the waiting spinner instead of a page
            // from earlier options.
            previewPng_.clear();
            previewLoading_ = false;
            render();
            co_return;
        }
        QByteArray png;
        try {
            png = scope.read(pdfPrintingProvider)
                      ->pagePng(decodeDocumentBase64(pdf->pdfBase64), 0, kPreviewDpi);
        } catch (...) {
            ErrorReporter::log(u"PDF rasteriser unavailable: the PDF preview is disabled"_s,
                               log_names::kTavik, std::current_exception());
            // A rasteriser that throws ends previews for this sheet, since loadPreview returns
            // early from now on. An empty result, handled below, counts as a plain failure and can
            // be retried.
            previewUnsupported_ = true;
            previewPng_.clear();
            previewLoading_ = false;
            render();
            co_return;
        }
        previewFailed_ = png.isEmpty();
        previewPng_ = png;
        previewLoading_ = false;
        render();
    });
}

// Requests the full document, then tries the print dialog and, if it cannot be opened, saves the
// file. The flag refuses a second click while one generation is running.
void PdfExportSheet::onGenerate() {
    if (generating_) {
        return;
    }
    generating_ = true;
    render();
    // Taken at the click, so options changed during the request do not alter the document being
    // made.
    const PrintPdfOptions options = effectiveOptions();
    launch(this, [this, options]() -> QCoro::Task<> {
        QPointer<PdfExportSheet> self(this);
        const Scope scope = scope_;
        std::optional<QrCodesPdf> pdf;
        std::optional<QString> failure;
        try {
            auto asking = scope.read(qrCodesApiProvider)->printPdf(ids_, options);
            pdf = co_await asking;
        } catch (const AppException& e) {
            // Two codes have a message of their own; any other, or none, gets the general text.
            const QString code = e.code().value_or(QString());
            failure = code == u"QR_NOT_FOUND"       ? u"Un des QR codes sélectionnés n'existe plus."_s
                      : code == u"VALIDATION_ERROR" ? u"La sélection de QR codes est invalide."_s
                                                    : unexpectedFailureMessage();
        } catch (...) {
            ErrorReporter::log(u"Unhandled exception in _PdfExportSheetState._onGenerate"_s,
                               log_names::kTavik, std::current_exception());
            failure = unexpectedFailureMessage();
        }
        if (!self) {
            co_return;
        }
        // No wait lies between the check above and this use of the sheet, so it is still there.
        if (failure) {
            Toast::error(this, u"Erreur"_s, *failure);
        } else if (pdf) {
            bool printed = false;
            try {
                // Once the dialog has closed: a sheet printed is done with, a printer that took
                // nothing is said to have failed, the sheet kept for another try.
                const auto done = [self](PrintOutcome outcome) {
                    // This callback can run after the coroutine has ended, so it tests its own
                    // pointer to the sheet. An outcome other than printed or failed shows nothing
                    // and leaves the sheet open.
                    if (!self) {
                        return;
                    }
                    if (outcome == PrintOutcome::printed) {
                        Toast::success(self, u"Impression lancée"_s);
                        closeTavikModal(self);
                    } else if (outcome == PrintOutcome::failed) {
                        Toast::error(self, u"Impression impossible"_s,
                                     u"L'imprimante n'a pas pris le document. Vérifiez-la ou choisissez-en "
                                     u"une autre."_s);
                    }
                };
                scope.read(pdfPrintingProvider)
                    ->openPrintDialog(window(), pdf->filename, decodeDocumentBase64(pdf->pdfBase64), done);
                // Reached only when the dialog opened without throwing; it does not mean that a
                // page came out, which is for the callback to tell.
                printed = true;
            } catch (...) {
                ErrorReporter::log(u"Print dialog unavailable: the PDF is saved instead"_s, log_names::kTavik,
                                   std::current_exception());
            }
            if (!printed) {
                FileSaveOutcome outcome = FileSaveOutcome::failed;
                try {
                    auto saving = saveToDevice(scope, pdf->pdfBase64, pdf->filename, this);
                    outcome = co_await saving;
                } catch (const FileOpenError&) {
                    // A file error is treated like a failed save, so both end in the same toast.
                    outcome = FileSaveOutcome::failed;
                }
                // Checked again because saving was another wait. Outcomes other than saved and
                // failed bring no toast.
                if (self && outcome == FileSaveOutcome::saved) {
                    Toast::success(this, u"PDF enregistré"_s);
                } else if (self && outcome == FileSaveOutcome::failed) {
                    Toast::error(this, u"Impossible d'enregistrer le PDF"_s, u"Réessayez."_s);
                }
            }
        }
        // Reached after success and after handled failures alike, so the footer does not stay in
        // its submitting state while the sheet is open.
        if (self) {
            generating_ = false;
            render();
        }
    });
}

// The ids are moved into the sheet, which the modal then owns; the coroutine resumes when the
// modal's task completes.
QCoro::Task<> showPdfExportSheet(QWidget* context, Scope scope, QStringList qrIds) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto showing =
        showTavikModalAny(context, std::make_unique<PdfExportSheet>(scope, std::move(qrIds)), options);
    co_await showing;
}

}  // namespace tavik::qr_codes
