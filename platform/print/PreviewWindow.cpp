#include "platform/print/PreviewWindow.h"

#include "platform/print/Outputs.h"
#include "platform/print/PageRenderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zelta::print {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kMinPercent = 10;
constexpr double kMaxPercent = 400;

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QToolButton* pageButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(const Document& doc, const PreviewOptions& options, QWidget* parent)
    : ui::Form(parent), doc_(doc)
{
    setObjectName(QStringLiteral("TF_Preview"));
    setWindowTitle(options.title.isEmpty() ? QStringLiteral("Visualização")
                                           : QStringLiteral("Visualização - ") + options.title);
    build(options);
    resize(900, 700);
    refresh();
    fireCreate();
}

QStringList PreviewWindow::zoomEntries()
{
    return {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
            QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

void PreviewWindow::build(const PreviewOptions& options)
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);

    auto* sair = button(this, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    printButton_ = button(this, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    auto* pdf = button(this, "B_SalvarPDF", QStringLiteral("Salvar &PDF"), QStringLiteral("Salvar como PDF"));
    printButton_->setVisible(options.printButton != Invisivel);
    printButton_->setEnabled(options.printButton == Ativo);
    pdf->setVisible(options.pdfButton);
    bar->addWidget(sair);
    bar->addWidget(printButton_);
    bar->addWidget(pdf);

    auto* first = pageButton(this, "SpeedButton3", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto* prev = pageButton(this, "SpeedButton4", QStringLiteral("<"), QStringLiteral("Página anterior"));
    auto* next = pageButton(this, "SpeedButton5", QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto* last = pageButton(this, "SpeedButton6", QStringLiteral(">|"), QStringLiteral("Última página"));
    bar->addWidget(first);
    bar->addWidget(prev);
    bar->addWidget(next);
    bar->addWidget(last);

    bar->addWidget(new QLabel(QStringLiteral("Paginação"), this));
    pageEdit_ = new QSpinBox(this);
    pageEdit_->setObjectName(QStringLiteral("NumEdit1"));
    pageEdit_->setToolTip(QStringLiteral("Ir para a página ..."));
    pageEdit_->setAlignment(Qt::AlignCenter);
    pageEdit_->setRange(1, std::max(1, doc_.pageCount()));
    pageEdit_->installEventFilter(this);
    bar->addWidget(pageEdit_);

    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    zoomList_ = new QComboBox(this);
    zoomList_->setObjectName(QStringLiteral("ZozazoComboBox1"));
    zoomList_->setToolTip(QStringLiteral("Zoom"));
    zoomList_->addItems(zoomEntries());
    bar->addWidget(zoomList_);
    bar->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ppViewer1"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("PageView"));
    scroll_->setWidget(pageView_);
    // The page is fitted when the viewport gets its size, which comes after
    // the window's own resize: fitted then, the first page was a thumbnail.
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(scroll_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Status"));
    layout->addWidget(status_);

    auto guarded = [this](auto fn) { return [this, fn] { ui::runGuarded(this, fn); }; };
    connect(sair, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    connect(printButton_, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(pdf, &QPushButton::clicked, this, guarded([this] { saveClicked(); }));
    connect(first, &QToolButton::clicked, this, [this] { goToPage(1); });
    connect(prev, &QToolButton::clicked, this, [this] { previousPage(); });
    connect(next, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(last, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
    connect(pageEdit_, &QSpinBox::editingFinished, this, [this] { goToPage(pageEdit_->value()); });
    connect(zoomList_, &QComboBox::currentIndexChanged, this, [this](int index) { zoomChanged(index); });
}

PreviewWindow::~PreviewWindow()
{
    if (pageEdit_)
        pageEdit_->disconnect(this);
    if (zoomList_)
        zoomList_->disconnect(this);
}

void PreviewWindow::goToPage(int number)
{
    const int target = std::clamp(number, 1, std::max(1, pageCount())) - 1;
    if (target == page_)
        return;
    page_ = target;
    refresh();
}

void PreviewWindow::setZoom(Zoom mode, double percent)
{
    zoom_ = mode;
    if (mode == Zoom::Percent)
        percent_ = std::clamp(percent, kMinPercent, kMaxPercent);
    refresh();
}

void PreviewWindow::zoomChanged(int index)
{
    const QString entry = zoomEntries().value(index);
    if (index == 0)
        setZoom(Zoom::PageWidth);
    else if (index == 1)
        setZoom(Zoom::WholePage);
    else if (index == 2)
        setZoom(Zoom::Percent, 100);
    else
        setZoom(Zoom::Percent, QStringView(entry).chopped(1).toDouble());
    pageEdit_->setFocus();
}

void PreviewWindow::print()
{
    if (onPrint && printButton_->isEnabled())
        onPrint();
}

void PreviewWindow::saveAsPdf(const QString& path)
{
    writePdf(doc_, path);
}

void PreviewWindow::saveClicked()
{
    ui::SaveDialog dialog;
    dialog.title = QStringLiteral("Salvar como PDF");
    dialog.filter = QStringLiteral("Arquivo PDF|*.pdf");
    dialog.defaultExt = QStringLiteral("pdf");
    dialog.fileName = doc_.title();
    if (dialog.execute())
        saveAsPdf(dialog.fileName);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* v = scroll_->verticalScrollBar();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum()) {
            if (currentPage() < pageCount()) {
                nextPage();
                v->setValue(0);
            }
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        return;
    case Qt::Key_PageUp:
        if (v->value() <= v->minimum()) {
            if (currentPage() > 1) {
                previousPage();
                v->setValue(v->maximum());
            }
        } else {
            v->setValue(v->value() - 10 * v->singleStep());
        }
        return;
    case Qt::Key_Home:
        if (ctrl)
            goToPage(1);
        else
            v->setValue(v->minimum());
        return;
    case Qt::Key_End:
        if (ctrl)
            goToPage(pageCount());
        else
            v->setValue(v->maximum());
        return;
    case Qt::Key_Plus:
        setZoom(Zoom::Percent, zoomPercent() * 1.25);
        return;
    case Qt::Key_Minus:
        setZoom(Zoom::Percent, zoomPercent() / 1.25);
        return;
    case Qt::Key_Escape:
        setModalResult(ui::mrCancel);
        return;
    default:
        ui::Form::keyPressEvent(event);
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        if (zoom_ != Zoom::Percent && scroll_->viewport()->size() != fittedTo_) refresh();
        return false;
    }
    if (watched == pageEdit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            keyPressEvent(key);
            return true;
        default:
            break;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    if (zoom_ != Zoom::Percent)
        refresh();
}

void PreviewWindow::refresh()
{
    pageEdit_->blockSignals(true);
    pageEdit_->setValue(currentPage());
    pageEdit_->blockSignals(false);
    status_->setText(QStringLiteral("Página %1 de %2").arg(currentPage()).arg(pageCount()));
    if (doc_.isEmpty()) {
        pageView_->clear();
        return;
    }
    const Page& page = doc_.page(page_);
    const QSizeF natural = page.size() * (kScreenDpi / 72.0);
    fittedTo_ = scroll_->viewport()->size();
    const QSize viewport = fittedTo_ - QSize(8, 8);
    if (zoom_ == Zoom::PageWidth && natural.width() > 0)
        percent_ = 100.0 * viewport.width() / natural.width();
    else if (zoom_ == Zoom::WholePage && natural.width() > 0 && natural.height() > 0)
        percent_ = 100.0 * std::min(viewport.width() / natural.width(), viewport.height() / natural.height());
    percent_ = std::clamp(percent_, kMinPercent, kMaxPercent);
    const QImage image = PageRenderer::toImage(page, kScreenDpi * percent_ / 100.0);
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
}

} // namespace zelta::print
