// The style sheet's SVG pictures (the kit's ticks, chevrons and radio dots), read by Qt's image
// reader: in the browser through the web program's own SVG reader, as a plugin linked into it.
#define QT_STATICPLUGIN

#include "shared/utils/svg_drawing.h"

#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QPainter>
#include <QVariant>
#include <QXmlStreamReader>

extern "C" void* tavikSvgEngine();

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// The picture's own size: its width and height, else its view box's, else an icon's 24 × 24.
QSize naturalSize(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (xml.readNextStartElement()) {
        if (xml.name() != u"svg") {
            break;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const int width = attributes.value("width"_L1).toInt();
        const int height = attributes.value("height"_L1).toInt();
        if (width > 0 && height > 0) {
            return QSize(width, height);
        }
        const QList<QStringView> box = attributes.value("viewBox"_L1).split(u' ', Qt::SkipEmptyParts);
        if (box.size() == 4 && box[2].toInt() > 0 && box[3].toInt() > 0) {
            return QSize(box[2].toInt(), box[3].toInt());
        }
        break;
    }
    return QSize(24, 24);
}

class KitSvgImageHandler final : public QImageIOHandler {
  public:
    bool canRead() const override {
        if (device() && device()->peek(256).contains("<svg")) {
            setFormat("svg");
            return true;
        }
        return false;
    }

    bool read(QImage* image) override {
        const QByteArray svg = device()->readAll();
        std::unique_ptr<SvgDrawing> drawing = static_cast<SvgEngine*>(tavikSvgEngine())->read(svg);
        if (!drawing) {
            return false;
        }
        const QSize size = scaledSize_.isValid() ? scaledSize_ : naturalSize(svg);
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing->render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        *image = picture;
        return true;
    }

    bool supportsOption(ImageOption option) const override { return option == ScaledSize; }

    void setOption(ImageOption option, const QVariant& value) override {
        if (option == ScaledSize) {
            scaledSize_ = value.toSize();
        }
    }

  private:
    QSize scaledSize_;
};

}  // namespace

class KitSvgImagePlugin final : public QImageIOPlugin {
    Q_OBJECT
    // The interface's name spelled out: moc reads the project's headers only, not Qt's macro.
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE
                          "kit_svg_image_plugin.json")
  public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        if (format == "svg") {
            return CanRead;
        }
        if (format.isEmpty() && device && device->peek(256).contains("<svg")) {
            return CanRead;
        }
        return {};
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new KitSvgImageHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

}  // namespace tavik

#include "kit_svg_image_plugin_web.moc"
