#pragma once

// The printable sheets of a selection of codes: a layout preset and its options, a preview of the
// first page (asked again 500 ms after the last change, for the first page's codes only), and
// "Générer PDF", which hands the whole PDF to the print dialog, or saves it where there is none.

#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

class QBoxLayout;
class QImage;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class SegmentedControl;
class TavikSheetFooter;
class Timer;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::qr_codes {

struct PrintPdfOptions;

class PdfExportSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 860;

    PdfExportSheet(Scope scope, QStringList qrIds, QWidget* parent = nullptr);

    bool isAffichette() const { return preset_ == u"affichette"; }
    int perPage() const { return isAffichette() ? 6 : 21; }
    // What is sent: the logo, texts and size only with "affichette".
    PrintPdfOptions effectiveOptions() const;
    // The first page as shown, null while none is.
    QImage previewImage() const;

  private:
    void onOptionChanged(const std::function<void()>& apply);
    void loadPreview();
    QCoro::Task<bool> rasterSupported();
    void onGenerate();
    void render();
    void layOutBody();

    Scope scope_;
    QStringList ids_;
    QString preset_ = QStringLiteral("affichette");
    QString qrSize_ = QStringLiteral("moyen");
    bool texts_ = true;
    bool tableName_ = true;
    bool generating_ = false;
    int previewRequest_ = 0;
    QByteArray previewPng_;
    bool previewLoading_ = false;
    bool previewUnsupported_ = false;
    bool previewFailed_ = false;
    std::optional<bool> rasterSupport_;
    bool askingRaster_ = false;

    Timer* debounce_ = nullptr;
    QBoxLayout* body_ = nullptr;
    KitDropDown* presetBox_ = nullptr;
    SegmentedControl* sizes_ = nullptr;
    ToggleSwitch* textsSwitch_ = nullptr;
    QWidget* textsLabels_ = nullptr;
    ToggleSwitch* tableSwitch_ = nullptr;
    QWidget* sizesBox_ = nullptr;
    QWidget* options_ = nullptr;
    QWidget* preview_ = nullptr;
    QWidget* previewSpinner_ = nullptr;
    class PreviewPage;
    PreviewPage* previewPage_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

QCoro::Task<> showPdfExportSheet(QWidget* context, Scope scope, QStringList qrIds);

}  // namespace tavik::qr_codes
