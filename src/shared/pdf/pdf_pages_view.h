#pragma once

// The pages of a PDF held in memory, one under another in a scrolling column as wide as the view.
// A page is drawn when it first comes into sight, at the width it shows at; the document is read
// after the view first shows, with a small spinner until then. No action bar: the view only shows.

#include <QScrollArea>

#include <memory>

namespace tavik {

class PdfRasteriser;
class Spinner;

class PdfPagesView : public QScrollArea {
    Q_OBJECT
  public:
    explicit PdfPagesView(QByteArray pdf, QWidget* parent = nullptr);
    ~PdfPagesView() override;

    enum class State { loading, shown, failed };
    State state() const { return state_; }
    // The document once read (null before); kept for the view's life.
    const PdfRasteriser* source() const { return source_.get(); }
    int pageCount() const;

  Q_SIGNALS:
    // The document could not be read, or a page could not be drawn.
    void failed();

  private:
    void load();
    void pageFailed();

    QByteArray pdf_;
    std::unique_ptr<PdfRasteriser> source_;
    Spinner* spinner_ = nullptr;
    State state_ = State::loading;
};

}  // namespace tavik
