#include "platform/ui/TextFit.h"

#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTreeView>

namespace zelta::ui {

namespace {

// The widest line of a caption as drawn: "&&" is one "&", a lone "&" marks
// the shortcut and takes no room.
int textWidth(const QFontMetrics& fm, QString text, bool mnemonic) {
    if (mnemonic) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    QString path = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName() + QLatin1Char('/') + path;
    return path;
}

void checkLabel(const QLabel* l, QList<ClippedText>& out) {
    if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
        return;
    const int margins = 2 * l->margin() + std::max(l->indent(), 0) + (l->frameWidth() * 2);
    const int needed = textWidth(l->fontMetrics(), l->text(), l->buddy() != nullptr) + margins;
    if (needed > l->width()) out.append({nameOf(l), l->text(), needed, l->width()});
}

void checkButton(const QAbstractButton* b, QList<ClippedText>& out) {
    if (b->text().isEmpty()) return;
    const int text = textWidth(b->fontMetrics(), b->text(), true);
    int available = b->width();
    int needed = text;
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
        const QRect contents =
            b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        available = contents.width();
        needed = text + icon;
    } else if (qobject_cast<const QPushButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        available = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        needed = text + icon + 4;
    } else if (const auto* t = qobject_cast<const QToolButton*>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        needed = text + 6 + (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? icon : 0);
    }
    if (needed > available) out.append({nameOf(b), b->text(), needed, available});
}

// The grid's own columns: a fixed width shows the whole title as a tooltip.
void checkGrid(const DataGrid* g, QList<ClippedText>& out) {
    const QHeaderView* h = g->view()->header();
    if (!h->isVisible()) return;
    const QFontMetrics fm(h->font());
    for (GridColumn* c : g->columns()) {
        const int i = c->index();
        if (i < 0 || h->isSectionHidden(i) || c->fixedWidth() || c->caption().isEmpty()) continue;
        // Section padding (4 px each side) and its border.
        const int needed = textWidth(fm, c->caption(), false) + 9 + (c->sortOrder() ? 14 : 0);
        if (needed > h->sectionSize(i))
            out.append({g->objectName() + QLatin1Char('.') + c->objectName(), c->caption(), needed, h->sectionSize(i)});
    }
}

// Headers of plain item views (tables and trees the windows build themselves).
void checkHeader(const QHeaderView* h, QList<ClippedText>& out) {
    if (!h->isVisible() || !h->model() || h->orientation() != Qt::Horizontal) return;
    const QFontMetrics fm(h->font());
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const int needed = textWidth(fm, text, false) + 9;
        if (needed > h->sectionSize(i))
            out.append({nameOf(h->parentWidget() ? h->parentWidget() : h) + QStringLiteral(".coluna %1").arg(i), text,
                        needed, h->sectionSize(i)});
    }
}

} // namespace

QList<ClippedText> clippedTexts(const QWidget& window) {
    QList<ClippedText> out;
    QList<const QHeaderView*> gridHeaders;
    for (const DataGrid* g : window.findChildren<DataGrid*>()) {
        if (!g->isVisible()) continue;
        gridHeaders.append(g->view()->header());
        checkGrid(g, out);
    }
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            checkLabel(l, out);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            checkButton(b, out);
        else if (const auto* h = qobject_cast<const QHeaderView*>(w); h && !gridHeaders.contains(h))
            checkHeader(h, out);
    }
    return out;
}

} // namespace zelta::ui
