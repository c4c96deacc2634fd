#include "platform/ui/TextFit.h"

#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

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

// Lines of text drawn one under the other need this many pixels.
int textHeight(const QFontMetrics& fm, const QString& text) {
    return fm.height() + int(text.count(QLatin1Char('\n'))) * fm.lineSpacing();
}

// Where a caption's "&" goes wrong: on a control that draws shortcuts, an "&"
// before a blank or at the end was meant as typed and vanishes; on a label
// without a buddy (which draws none) an "&" before a letter shows as typed.
bool ampersandWrong(const QString& text, bool drawsShortcut) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (i + 1 < text.size() && text[i + 1] == u'&') {
            ++i;
            continue;
        }
        const bool next = i + 1 < text.size() && text[i + 1].isLetterOrNumber();
        if (drawsShortcut ? !next : next) return true;
    }
    return false;
}

// A caption that is a control's name ("Label12", "btnGravar", "CkbAbertas")
// or a column's ("NUMERO_TITULO", "Numero_Titulo") rather than words.
bool rawName(const QString& text, const QString& objectName) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // The control's name as its caption, when the name reads as one ("DataInicial", "Edit3"), not as a word.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z]+([0-9]+|[a-z][A-Z][A-Za-z0-9]*)$"));
    if (t == objectName && identifier.match(t).hasMatch()) return true;
    static const QRegularExpression designer(
        QStringLiteral("^(Label|Edit|Button|CheckBox|RadioButton|GroupBox|Panel|SpeedButton|BitBtn|DBText|DBEdit|"
                       "TabSheet|StaticText|ComboBox|Memo)\\d+$"));
    static const QRegularExpression prefixed(
        QStringLiteral("^(?i:btn|lbl|edt|ckb|chk|cbx|cmb|rdg|pnl|grp)[A-Z][A-Za-z0-9]*$"));
    static const QRegularExpression column(QStringLiteral("^[A-Za-z]+(_[A-Za-z0-9]+)+$"));
    return designer.match(t).hasMatch() || prefixed.match(t).hasMatch() || column.match(t).hasMatch();
}

void checkCaption(const QWidget* w, const QString& text, bool drawsShortcut, QList<ClippedText>& out) {
    if (ampersandWrong(text, drawsShortcut)) out.append({nameOf(w), text, 0, 0, TextFault::Ampersand});
    if (rawName(text, w->objectName())) out.append({nameOf(w), text, 0, 0, TextFault::RawName});
}

void checkLabel(const QLabel* l, QList<ClippedText>& out) {
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
        return;
    const int margins = 2 * l->margin() + (l->frameWidth() * 2);
    if (l->wordWrap()) {
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height() + 1) out.append({nameOf(l), l->text(), needed, l->height(), TextFault::Height});
    } else {
        const int needed = textWidth(l->fontMetrics(), l->text(), l->buddy() != nullptr) + margins +
                           std::max(l->indent(), 0);
        if (needed > l->width()) out.append({nameOf(l), l->text(), needed, l->width()});
        const int tall = textHeight(l->fontMetrics(), l->text()) + margins;
        if (tall > l->height() + 1) out.append({nameOf(l), l->text(), tall, l->height(), TextFault::Height});
    }
    checkCaption(l, l->text(), l->buddy() != nullptr, out);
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
    // The text's own height against the control's (a check box a few pixels tall, a squeezed button).
    const int tall = b->fontMetrics().height();
    if (tall > b->height()) out.append({nameOf(b), b->text(), tall, b->height(), TextFault::Height});
    checkCaption(b, b->text(), true, out);
}

// A line edit's text against the room between its frame, margins and side buttons.
void checkEdit(const QLineEdit* e, QList<ClippedText>& out) {
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    if (qobject_cast<const QComboBox*>(e->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(e->parentWidget()))
        return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    int available = r.width() - m.left() - m.right() - 4;
    for (const QWidget* side : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (side->isVisible() && qobject_cast<const QToolButton*>(side)) available -= side->width();
    const QString shown = e->displayText();
    const int needed = e->fontMetrics().horizontalAdvance(shown);
    if (needed > available) out.append({nameOf(e), shown, needed, available});
    const int tall = e->fontMetrics().height();
    const int room = r.height() - m.top() - m.bottom();
    if (tall > room + 1) out.append({nameOf(e), shown, tall, room, TextFault::Height});
}

void checkCombo(const QComboBox* c, QList<ClippedText>& out) {
    static const QRegularExpression column(QStringLiteral("^[A-Za-z]+(_[A-Za-z0-9]+)+$"));
    for (int i = 0; i < c->count(); ++i)
        if (column.match(c->itemText(i).trimmed()).hasMatch())
            out.append({nameOf(c), c->itemText(i), 0, 0, TextFault::RawName});
    if (c->currentText().isEmpty()) return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const int icon = c->itemIcon(c->currentIndex()).isNull() ? 0 : c->iconSize().width() + 4;
    const int needed = c->fontMetrics().horizontalAdvance(c->currentText()) + icon + 4;
    if (needed > field.width()) out.append({nameOf(c), c->currentText(), needed, field.width()});
}

void checkGroup(const QGroupBox* g, QList<ClippedText>& out) {
    if (g->title().isEmpty()) return;
    const int needed = textWidth(g->fontMetrics(), g->title(), true) + 16 + (g->isCheckable() ? 20 : 0);
    if (needed > g->width()) out.append({nameOf(g), g->title(), needed, g->width()});
    checkCaption(g, g->title(), true, out);
}

// A tab bar too narrow for its tabs hides the last ones behind its scroll buttons.
void checkTabs(const QTabBar* t, QList<ClippedText>& out) {
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i)) continue;
        const QRect r = t->tabRect(i);
        if (r.right() > t->width() || r.left() < 0) {
            out.append({nameOf(t), t->tabText(i), r.right() + 1, t->width()});
            break;
        }
        const int needed = textWidth(t->fontMetrics(), t->tabText(i), true) + 8;
        if (needed > r.width()) out.append({nameOf(t), t->tabText(i), needed, r.width()});
    }
    for (int i = 0; i < t->count(); ++i) checkCaption(t, t->tabText(i), true, out);
}

// A number or a date cut is no longer one: the cells that hold them show whole.
bool numberOrDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[-+]?(R\\$ ?)?[0-9][0-9.,/: %-]*$"));
    return re.match(text.trimmed()).hasMatch();
}

void checkCells(const QAbstractItemView* v, const QHeaderView* h, QList<ClippedText>& out) {
    const QAbstractItemModel* model = v->model();
    if (!model || !h) return;
    const auto* tree = qobject_cast<const QTreeView*>(v);
    const QFontMetrics fm(v->font());
    const int rows = std::min(model->rowCount(), 60);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
        const int indent = tree && c == 0 && tree->rootIsDecorated() ? tree->indentation() : 0;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex i = model->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || !numberOrDate(text)) continue;
            const int icon = i.data(Qt::DecorationRole).isNull() ? 0 : v->iconSize().width() + 4;
            const int needed = fm.horizontalAdvance(text) + 7 + indent + icon;
            if (needed <= h->sectionSize(c)) continue;
            const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            out.append({nameOf(v) + u'[' + (title.isEmpty() ? QString::number(c) : title) + u']', text, needed,
                        h->sectionSize(c)});
            break;
        }
    }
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
        const QString caption = c->caption().trimmed();
        const bool fieldName = caption == c->fieldName() && caption.size() > 4 && caption == caption.toUpper() &&
                               !caption.contains(u' ');
        if (fieldName || rawName(caption, QString()))
            out.append({g->objectName() + QLatin1Char('.') + c->objectName(), c->caption(), 0, 0, TextFault::RawName});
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
        const QString name = nameOf(h->parentWidget() ? h->parentWidget() : h) + QStringLiteral(".coluna %1").arg(i);
        if (needed > h->sectionSize(i)) out.append({name, text, needed, h->sectionSize(i)});
        if (rawName(text, QString())) out.append({name, text, 0, 0, TextFault::RawName});
    }
}

} // namespace

QString faultName(TextFault fault) {
    switch (fault) {
    case TextFault::Width: return QStringLiteral("largura");
    case TextFault::Height: return QStringLiteral("altura");
    case TextFault::Ampersand: return QStringLiteral("&");
    case TextFault::RawName: return QStringLiteral("nome");
    }
    return {};
}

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
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            checkEdit(e, out);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            checkCombo(c, out);
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            checkGroup(g, out);
        else if (const auto* t = qobject_cast<const QTabBar*>(w))
            checkTabs(t, out);
        if (const auto* tree = qobject_cast<const QTreeView*>(w))
            checkCells(tree, tree->header(), out);
        else if (const auto* table = qobject_cast<const QTableView*>(w))
            checkCells(table, table->horizontalHeader(), out);
    }
    return out;
}

} // namespace zelta::ui
