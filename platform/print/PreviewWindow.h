#pragma once
// The preview window of printed documents: one page at a time, paging, zoom,
// print and save-as-PDF buttons. A form of the UI layer, shown modally with
// showModal (through the modal runner).
#include "platform/print/Document.h"
#include "platform/print/PrintServices.h"

#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace zelta::print {

class PreviewWindow : public ui::Form {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percent };

    PreviewWindow(const Document& doc, const PreviewOptions& options, QWidget* parent = nullptr);
    // Closing a shown preview moves the focus off its page box, which would
    // report an edit to a window already half gone: the window stops listening first.
    ~PreviewWindow() override;

    // Bound to the print button; without it the button stays disabled.
    std::function<void()> onPrint;

    int pageCount() const { return doc_.pageCount(); }
    const Document& document() const { return doc_; }
    // Current page, from 1.
    int currentPage() const { return page_ + 1; }
    void goToPage(int number);
    void nextPage() { goToPage(currentPage() + 1); }
    void previousPage() { goToPage(currentPage() - 1); }

    Zoom zoomMode() const { return zoom_; }
    // Percent of the page's natural size (96 pixels per inch) now shown.
    double zoomPercent() const { return percent_; }
    void setZoom(Zoom mode, double percent = 100);
    // The zoom list's entries, in order.
    static QStringList zoomEntries();

    // Writes the document as PDF (the save button after its file dialog).
    void saveAsPdf(const QString& path);
    // The print button's action.
    void print();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The page edit would take the paging keys for itself.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(const PreviewOptions& options);
    void refresh();
    void zoomChanged(int index);
    void saveClicked();

    const Document& doc_;
    int page_ = 0;
    Zoom zoom_ = Zoom::PageWidth;
    double percent_ = 100;
    QSize fittedTo_; // the viewport's size the page was last fitted to
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
    QLabel* status_ = nullptr;
    QSpinBox* pageEdit_ = nullptr;
    QComboBox* zoomList_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

} // namespace zelta::print
