#pragma once
// Drawing the slip layouts: the design's geometry in pixels of a 96-dpi
// screen, the controls of a band drawn by design position, and the grid the
// payer receipt, registration and compensation slips share. The default
// layout and the layouts of single banks are built from these.
#include "bankslip/qsBoleto.h"

#include <QFont>
#include <QHash>
#include <QMutex>

#include <functional>

namespace zelta::boleto {

using print::Band;
using print::ReportItem;

constexpr double kPx = TBoleto::Px;

// Page geometry of the design: bands start 38 pixels (10 mm) from the left
// edge and 19 pixels (5 mm) from the top; the bottom keeps the same 5 mm, so
// the payer receipt, the registration slip and the compensation slip still
// share one sheet.
constexpr double kMmPorPx = 25.4 / 96.0;
constexpr double kMargemEsquerda = 38;
constexpr double kMargemTopo = 19;
constexpr double kLargura = 716;

// Room between a box's left edge and its text, in pixels.
constexpr double kRecuoTexto = 3;
constexpr double kRecuoAvalista = 5;

// Compensation band: the barcode control and the bank-name label.
constexpr double kTopoCodigoBarras = 316;
constexpr double kTopoNomeBanco = 6;

inline QRectF px(double l, double t, double w, double h) { return {l * kPx, t * kPx, w * kPx, h * kPx}; }

// One font a size and weight, shared by every control that prints in it: a
// layout of a few hundred controls is built for every slip of a run.
// Never destroyed: a font that was measured holds engines Qt frees with the
// application.
inline QFont arial(double tamanho, bool negrito = false) {
    static QMutex guarda;
    static auto* const fontes = new QHash<int, QFont>;
    const int chave = qRound(tamanho * 100) * 2 + (negrito ? 1 : 0);
    const QMutexLocker trava(&guarda);
    auto it = fontes->constFind(chave);
    if (it == fontes->cend()) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(tamanho);
        f.setBold(negrito);
        it = fontes->insert(chave, f);
    }
    return *it;
}

constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignVCenter;

// Draws the controls of one band in design pixels, every Top shifted by dy
// (the receipts repeat the compensation slip's grid a few pixels higher).
class Desenho {
public:
    explicit Desenho(Band& banda, double dy = 0) : b_(banda), dy_(dy) {}

    ReportItem& texto(const QString& nome, double l, double t, double w, double h, const QString& txt,
                      const QFont& fonte, Qt::Alignment alinhamento = kEsquerda) {
        ReportItem& i = b_.addLabel(nome, px(l, t + dy_, w, h), txt);
        i.font = fonte;
        i.alignment = alinhamento;
        return i;
    }
    // A caption above its box: Arial 6.
    ReportItem& legenda(const QString& nome, double l, double t, double w, const QString& txt) {
        return texto(nome, l, t, w, 10, txt, arial(6));
    }
    // A box: Arial 8, right-aligned in the right-hand column. Several boxes
    // start on or just before a vertical rule, so their text keeps a few
    // pixels off the box's left edge.
    ReportItem& caixa(const QString& nome, double l, double t, double w, double h, const QString& txt = {},
                      Qt::Alignment alinhamento = kEsquerda) {
        ReportItem& i = texto(nome, l, t, w, h, txt, arial(8), alinhamento);
        if (alinhamento & Qt::AlignLeft)
            i.padding.setLeft(kRecuoTexto * kPx);
        return i;
    }
    ReportItem& memo(const QString& nome, double l, double t, double w, double h, const QString& txt,
                     const QFont& fonte) {
        ReportItem& i = b_.addMemo(nome, px(l, t + dy_, w, h), txt, false);
        i.font = fonte;
        return i;
    }
    void horizontal(const QString& nome, double l, double t, double w, double espessura = kPx) {
        b_.addLine(nome, QPointF(l * kPx, (t + dy_) * kPx), QPointF((l + w) * kPx, (t + dy_) * kPx), espessura);
    }
    void vertical(const QString& nome, double l, double t, double h, double espessura = kPx) {
        b_.addLine(nome, QPointF(l * kPx, (t + dy_) * kPx), QPointF(l * kPx, (t + h + dy_) * kPx), espessura);
    }
    // The dashed line along which the sheet is cut, with its note.
    void corte(const QString& nome, double t) {
        for (int k = 0; k * 7 < kLargura; ++k)
            horizontal(QStringLiteral("%1_%2").arg(nome).arg(k), k * 7.0, t, std::min(4.0, kLargura - k * 7.0), 0.5);
        texto(nome + QStringLiteral("Texto"), 556, t - 10, 160, 9, QStringLiteral("Corte na linha pontilhada"),
              arial(5), kDireita);
    }
    Band& banda() { return b_; }

private:
    Band& b_;
    double dy_;
};

// The names of one slip section's controls: the payer receipt has no suffix,
// the registration slip 2, the compensation slip 3; the CIP box is spelled
// differently in each, and a layout may put another box in its place.
struct Ficha {
    QString s;
    QString cip;                 // empty: no box in the CIP slot
    bool avalista = false;
    QString legendaCip = QStringLiteral("CIP");
    QString nomeLegendaCip;      // empty: "lblCIP" + suffix
    double colunaCip = 96;       // the rule between the bank-use box and the CIP slot
    bool nomeBanco = true;       // the bank-name label
    bool enderecoCedente = true; // the payee's address line under the name
    QString chave;               // a key line above the payer (bank 021's ASBACE key); empty: none
};

// The grid and boxes the payer receipt, registration and compensation slips share.
void desenharFicha(Desenho& d, const Ficha& f);
// The delivery receipt: bank header, the title's main boxes, the reasons for
// not delivering and the signature boxes.
void desenharEntrega(Desenho& d, bool nomeBanco = true);

} // namespace zelta::boleto

namespace zelta {

// A bank's own layout as the default one's differences: band heights, the
// logos it carries, what goes into the CIP slot, captions of its own and a
// hook for controls only it has.
struct TqsModeloBoleto {
    double alturaRecibo = 367;
    double alturaCompensacao = 378;
    std::vector<TqsLogoBanco> logos = LogosBancos();
    bool nomeBanco = true;
    // The box in the CIP slot of each section: the CIP itself, none, or the instalment.
    enum class SlotCIP { CIP, Nenhum, Parcela } slotCIP = SlotCIP::CIP;
    bool enderecoCedente = true;
    bool chaveASBACE = false;
    // Captions by control name without the section's suffix; each section
    // that has the control gets the text.
    std::vector<std::pair<QString, QString>> legendas;
    // Controls of this layout alone, drawn after the common ones.
    std::function<void(TBoleto&)> extras;
};

} // namespace zelta
