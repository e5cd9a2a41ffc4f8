// The vault's image preview of a large scan: a 4000 × 3000 PNG of about 20 MB, from the bytes the
// server sent to the first frame of the pan-and-zoom view at the sheet's size (decoding, the
// fitted picture scaled once, the paint).

#include "shared/widgets/zoomable_image_view.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

using namespace tavik;

namespace {

// Noise over most of the picture so that it stays large once compressed, as a scanned page does.
const QByteArray& coffreScanPng() {
    static const QByteArray png = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator noise(42);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const quint32 grain = noise.generate();
                line[x] = x < 2400 ? (0xFF000000u | (grain & 0x00FFFFFFu)) : qRgb(240, 238, 235);
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 100);
        return bytes;
    }();
    return png;
}

void BM_CoffreApercuBytesToFirstFrame(benchmark::State& state) {
    const QByteArray& bytes = coffreScanPng();
    QImage frame(672, 420, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QImage image = QImage::fromData(bytes);
        ZoomableImageView view(std::move(image));
        view.resize(frame.size());
        frame.fill(Qt::transparent);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["png_mb"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_CoffreApercuBytesToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A pan of the zoomed view: what one move of the pointer repaints.
void BM_CoffreApercuZoomedRepaint(benchmark::State& state) {
    ZoomableImageView view(QImage::fromData(coffreScanPng()));
    QImage frame(672, 420, QImage::Format_ARGB32_Premultiplied);
    view.resize(frame.size());
    view.zoomTo(4.0, QPointF(336, 210));
    for (auto _ : state) {
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_CoffreApercuZoomedRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
