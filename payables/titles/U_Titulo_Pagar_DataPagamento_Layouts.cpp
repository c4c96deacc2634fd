// The six payment-receipt layouts. Every receipt is laid on a grid of lines
// and columns in a fixed-pitch font, so the page reads the same on screen,
// on paper and as text: layouts B, C, E and F print two copies of each
// receipt on one page, D one copy per supplier, A one receipt per title.
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"

#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Document.h"
#include "platform/print/Report.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace zelta {

using print::Band;
using print::ReportContext;

namespace {

// The receipts' grid: line height and column width in points, the margins in
// millimetres, and how many lines each copy of a two-copy page may take.
constexpr double kLinha = 9.0;
// The 122 columns take 122 × 4.4 = 536.8 points. A 210 mm wide page less the two 10 mm margins
// leaves about 538.6, so widening the column or adding columns soon overruns the right margin.
constexpr double kColuna = 4.4;
// MontaRelatorios sets this margin on each report and LinhasRecibo subtracts it again, so both
// must keep using the same constant.
constexpr double kMargemMm = 10.0;
constexpr int kColunas = 122;
// ComporRecibo uses this as the earliest line where the second copy may start. A longer first copy
// pushes the second one further down.
constexpr int kLinhasVia = 44;

// The part after the semicolon formats negative amounts, which keep two decimals and get a leading
// minus sign.
const QString kMascaraValor = QStringLiteral("#,0.00;-#,0.00");

// The style hint makes Qt fall back to another fixed-pitch font where this family is not
// installed; a proportional one would break the column alignment.
QFont Fonte(bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans Mono"), 7);
    f.setStyleHint(QFont::Monospace);
    f.setBold(negrito);
    return f;
}

// Writes a text at a line and column (from 0) of the band.
void Escreve(Band& banda, int linha, int coluna, const QString& texto, bool negrito = false) {
    // Empty text adds no label, so callers can pass blank fields without testing them first.
    if (texto.isEmpty()) return;
    // The label name comes from its cell, so two texts written at the same line and column of a
    // band would share a name. The rectangle is one column wider than the text to leave it some
    // slack.
    print::ReportItem& i = banda.addLabel(QStringLiteral("L%1C%2").arg(linha).arg(coluna),
                                          QRectF(coluna * kColuna, linha * kLinha, (texto.size() + 1) * kColuna, kLinha), texto);
    i.font = Fonte(negrito);
}

// Breaks a text into lines of at most `largura` characters, at blanks where it can.
QStringList Quebra(const QString& texto, int largura) {
    QStringList linhas;
    QString atual;
    // simplified() turns line breaks, tabs and runs of blanks into single blanks, so line breaks
    // typed into a database text do not survive on the receipt.
    for (const QString& palavra : texto.simplified().split(u' ', Qt::SkipEmptyParts)) {
        QString p = palavra;
        while (p.size() > largura) {
            // The comma keeps both actions under the `if`: the line being built is stored before
            // the pieces of the long word, which preserves the order of the text.
            if (!atual.isEmpty()) linhas << atual, atual.clear();
            linhas << p.left(largura);
            p = p.mid(largura);
        }
        if (atual.isEmpty())
            atual = p;
        else if (atual.size() + 1 + p.size() <= largura)
            atual += u' ' + p;
        else
            linhas << atual, atual = p;
    }
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

// Writes a text from a column, wrapped within the line; returns the lines used (at least 1).
int EscreveQuebrado(Band& banda, int linha, int coluna, const QString& texto) {
    // The width is what remains to the right of the column: 105 characters from column 17, 92 from
    // column 30. Continuation lines start at the same column.
    const QStringList partes = Quebra(texto, kColunas - coluna);
    for (int i = 0; i < partes.size(); ++i) Escreve(banda, linha + i, coluna, partes[i]);
    // Blank text still counts as one line, so the label beside it keeps its line and the next
    // entry does not overwrite it.
    return std::max<int>(1, int(partes.size()));
}

QString Valor(const core::Decimal& v) { return core::formatFloat(kMascaraValor, v); }

// A null field becomes a default Decimal instead of going through the conversion.
core::Decimal Decimal(const QVariant& v) { return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v); }

// Returns blank text when the dataset is closed or empty or lacks the field. Escreve then writes
// nothing, so a missing company detail leaves a gap on the receipt and does not stop the printing.
QString Texto(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.active() && !d.isEmpty() ? d.findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->asString() : QString();
}

// The closing text of every layout that uses Recibo, except where layout F swaps it for a shorter
// one. Its trailing blank never prints, because Quebra drops it.
const QString kQuitacao = QStringLiteral(
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");

} // namespace

// One receipt as its copies show it.
struct TF_Titulo_Pagar_DataPagamento::Recibo {
    QString valorFigura, valorExtenso, referente, fechamento;
    // ComporRecibo prints `vencimento` only in layout E and `observacao` only in layout F, though
    // both are filled for each receipt.
    QString numeroTitulo, emissao, vencimento, observacao, atualEmissao;
    QString nome, endereco, cidade, cgc;
    // Filled for layouts C and D only: one description per payment, at most four in C and all of
    // them in D.
    QStringList pagamentos;
    QList<QPair<QString, QString>> observacoes; // title text (or blank), observation
    QList<QStringList> formas;                   // type, document, date, value
};

// Collects the texts of one receipt from the report's current row, then gets the amount by layout:
// C and D take it from the payment history, B, E and F from ValorPago. For C and D it also changes
// v_valor_titulo and leaves Q_HistoricoPagamento open on this supplier's payments.
TF_Titulo_Pagar_DataPagamento::Recibo TF_Titulo_Pagar_DataPagamento::DadosRecibo(const ReportContext& c, char layout) {
    Recibo r;
    r.numeroTitulo = c.text(QStringLiteral("NUMERO_TITULO"));
    r.emissao = c.text(QStringLiteral("EMISSAO"));
    r.vencimento = c.text(QStringLiteral("VENCIMENTO"));
    r.observacao = c.text(QStringLiteral("OBSERVACAO"));
    r.atualEmissao = c.text(QStringLiteral("ATUAL_EMISSAO"));
    r.nome = c.text(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    r.endereco = c.text(QStringLiteral("ENDERECO_FORNECEDOR"));
    r.cidade = c.text(QStringLiteral("CIDADE_FORNECEDOR"));
    r.cgc = c.text(QStringLiteral("CGC"));
    r.referente = QStringLiteral("referente ao pagamento do(s):");
    r.fechamento = kQuitacao;
    const QVariant fornecedor = c.value(QStringLiteral("CODIGO_FORNECEDOR"));
    if (layout == 'C' || layout == 'D') {
        // The day's payments decide the amount and the purpose of the receipt.
        v_valor_titulo = core::Decimal();
        // The amount was reset just before this call, so a supplier with no history gets a zero
        // amount and not the one left by the previous receipt.
        AbreHistorico(fornecedor);
        db::Query& h = Q_HistoricoPagamento;
        // With no payments the purpose stays blank; ComporRecibo still leaves its line free.
        r.referente.clear();
        if (!h.isEmpty()) {
            // The dates, the count and the total come from the first row alone; nothing is added
            // up over the rows.
            h.first();
            const QDate pagamento = h.fieldByName("Data_Pagamento").asDateTime().date();
            // Only the calendar day counts, so 09:00 and 17:30 on the same day match. A null
            // Data_Baixa becomes an invalid date, and the isValid() test below then makes the
            // payment partial.
            const QDate baixa = h.fieldByName("Data_Baixa").isNull() ? QDate() : h.fieldByName("Data_Baixa").asDateTime().date();
            const bool quitou = baixa.isValid() && baixa == pagamento;
            // With a matching date, a qtd_baixas of 3 gives "final" and 1 gives "total". Without a
            // match the wording is "parcial" in both cases.
            if (h.fieldByName("qtd_baixas").asInteger() > 1)
                r.referente = quitou ? QStringLiteral("referente ao pagamento final do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
            else
                r.referente = quitou ? QStringLiteral("referente ao pagamento total do(s):") : QStringLiteral("referente ao pagamento parcial do(s):");
            v_valor_titulo = h.fieldByName("total_valor_liquido").asDecimal();
            // Starts out invalid, so it differs from the first title and that title's number is
            // shown.
            QVariant tituloAnterior;
            for (int i = 0; i < h.rowCount(); ++i) {
                h.atRow(i, [&] {
                    // The cap of four in layout C affects only the list: a fifth payment is left
                    // out here, but the amount, read from the total above, stays the same.
                    if (layout == 'D' || r.pagamentos.size() < 4) r.pagamentos << h.fieldByName("DESCRICAO").asString();
                    const QString obs = h.fieldByName("OBSERVACAO").asString().trimmed();
                    // This leaves only the callback for the current row; the loop goes on to the
                    // next payment, and the description has already been added.
                    if (layout != 'C' || obs.isEmpty() || r.observacoes.size() >= 4) return;
                    const QVariant titulo = h.fieldByName("sequencial_titulo_pagar").value();
                    // The title number appears only when it differs from that of the last
                    // observation kept. Two observations in a row on one title show it once, and
                    // rows without an observation do not affect the comparison.
                    r.observacoes.append({titulo != tituloAnterior ? h.fieldByName("numero_titulo").asString() : QString(), obs});
                    tituloAnterior = titulo;
                });
            }
        }
        r.valorFigura = Valor(v_valor_titulo);
        r.valorExtenso = ValorPorExtensoRecibo(v_valor_titulo);
        return r;
    }
    // Each receipt shows what its own supplier was paid, in figures and in words alike.
    const core::Decimal pago = ValorPago(fornecedor);
    r.valorFigura = Valor(pago);
    r.valorExtenso = ValorPorExtensoRecibo(pago);
    if (layout == 'F') {
        // The query is reopened while Q_Recibo stands on the row being printed, so anything it
        // takes from that row belongs to this receipt. Closing it first makes the open fetch
        // again.
        Q_Recibo.atRow(c.row, [this] {
            Q_FormaPagamento.close();
            Q_FormaPagamento.open();
        });
        for (int i = 0; i < Q_FormaPagamento.rowCount(); ++i)
            r.formas << Q_FormaPagamento.atRow(i, [this] {
                // The order of these four texts must match the column positions in ComporRecibo.
                // The value is the field's own text and does not go through kMascaraValor.
                return QStringList{Q_FormaPagamento.fieldByName("TIPO").asString(), Q_FormaPagamento.fieldByName("DOCUMENTO").asString(),
                                   Q_FormaPagamento.fieldByName("DATA").asString(), Q_FormaPagamento.fieldByName("VALOR").asString()};
            });
        // Only the exact text "0" drops the full discharge from the closing; a blank or any other
        // value keeps it.
        if (c.text(QStringLiteral("BAIXA_LIQUIDADA")) == QLatin1String("0"))
            r.fechamento = QStringLiteral("Por ser verdade, firmo o presente recibo. ");
    }
    return r;
}

// Rebuilds the band from scratch for one receipt and sets its height to fit. The letter must be
// the one given to DadosRecibo, since both choose their parts by it.
void TF_Titulo_Pagar_DataPagamento::ComporRecibo(Band& banda, const Recibo& r, char layout) {
    // The same band serves receipt after receipt, so without this the labels of the previous one
    // would print underneath.
    banda.clear();
    const bool f = layout == 'F';
    // B to F become 0 to 4, the logo's place in the cache. Any other letter gives -1, which is no
    // valid index for Logotipo, so layout A must not come through here.
    const int indice = QStringLiteral("BCDEF").indexOf(QLatin1Char(layout));
    // One copy from line `t`; returns the line after its last.
    auto via = [&](int t, const QString& marca) {
        // The image covers 16 columns and 3 lines, and the heading texts start at column 18 to
        // stay clear of it.
        if (!Logotipo(indice).isNull())
            banda.addImage(QStringLiteral("Logo%1").arg(t), QRectF(0, t * kLinha, 16 * kColuna, 3 * kLinha), Logotipo(indice));
        Escreve(banda, t, 18, QStringLiteral("  Recibo"), true);
        Escreve(banda, t, 80, QStringLiteral("Fone/Fax"));
        Escreve(banda, t, 90, Texto(Q_Empresa_Report, "FAX"));
        Escreve(banda, t + 1, 18, QStringLiteral("Empresa"));
        Escreve(banda, t + 1, 37, Texto(Q_Empresa_Report, "RAZAO_SOCIAL"));
        Escreve(banda, t + 2, 18, f ? QStringLiteral("Endereço") : QStringLiteral("Filial"));
        Escreve(banda, t + 2, 37, Texto(Q_Empresa_Report, "FILIAL"));
        Escreve(banda, t + 3, 37, Texto(Q_Empresa_Report, "ENDERECO"));
        Escreve(banda, t + 4, 18, f ? QStringLiteral("Inscrição Estadual") : QStringLiteral("Inscr. Est."));
        Escreve(banda, t + 4, 37, Texto(Q_Empresa_Report, f ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL"));
        Escreve(banda, t + 4, 70, QStringLiteral("CNPJ"));
        Escreve(banda, t + 4, 76, Texto(Q_Empresa_Report, f ? "CGC_FORMATADO" : "CGC"));
        Escreve(banda, t + 6, 70, QStringLiteral("Valor Recebido"), true);
        Escreve(banda, t + 6, 86, QStringLiteral("R$"), true);
        Escreve(banda, t + 6, 89, r.valorFigura, true);
        Escreve(banda, t + 8, 0,
                f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
                  : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"));
        Escreve(banda, t + 9, 0, Texto(Q_Firma, "RAZAO_SOCIAL"), true);
        Escreve(banda, t + 9, 62, QStringLiteral("a importância líquida de R$"));
        Escreve(banda, t + 9, 90, r.valorFigura, true);
        int l = t + 10;
        l += EscreveQuebrado(banda, l, 0, r.valorExtenso) + 1;
        Escreve(banda, l++, 0, r.referente);
        Escreve(banda, l, 0, QStringLiteral("Título(s):"));
        l += EscreveQuebrado(banda, l, 17, r.numeroTitulo);
        Escreve(banda, l, 0, f ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"));
        l += EscreveQuebrado(banda, l, 17, r.emissao);
        if (layout == 'E') {
            Escreve(banda, l, 0, QStringLiteral("Vencimento(s):"));
            l += EscreveQuebrado(banda, l, 17, r.vencimento);
        }
        if (layout == 'C' || layout == 'D') {
            // The increment before writing leaves a blank line above this label.
            Escreve(banda, ++l, 0, QStringLiteral("Através das formas de pagamento:"));
            ++l;
            for (const QString& p : r.pagamentos) l += EscreveQuebrado(banda, l, 2, p);
        }
        if (layout == 'C') {
            Escreve(banda, l++, 0, QStringLiteral("Observações:"));
            for (const auto& [titulo, obs] : r.observacoes) {
                // A blank title, meaning the same title as the observation above, writes nothing,
                // so the observations line up under one number.
                Escreve(banda, l, 2, titulo);
                l += EscreveQuebrado(banda, l, 30, obs);
            }
        }
        if (f) {
            Escreve(banda, ++l, 0, QStringLiteral("Observação:"));
            l += EscreveQuebrado(banda, l, 12, r.observacao);
            Escreve(banda, l++, 0, QStringLiteral("Através das formas de Pagamento:"));
            for (const QStringList& forma : r.formas) {
                // These texts are not wrapped: the type has 37 columns, the document 47, the date
                // 17 and the value 21. value(i) gives blank text if the list is shorter than four.
                const int colunas[] = {0, 37, 84, 101};
                for (int i = 0; i < 4; ++i) Escreve(banda, l, colunas[i], forma.value(i).trimmed());
                ++l;
            }
        }
        l += EscreveQuebrado(banda, l + 1, 0, r.fechamento) + 2;
        Escreve(banda, l, 50, Texto(Q_Firma, f ? "CIDADE_UF" : "CIDADE") + QStringLiteral(", ") + r.atualEmissao);
        l += 3;
        Escreve(banda, l++, 50, QString(40, u'_'));
        Escreve(banda, l++, 62, QStringLiteral("Assinatura"));
        const QString rotulos[] = {QStringLiteral("Nome"), QStringLiteral("Endereço"), QStringLiteral("Cidade"), QStringLiteral("CPF/CNPJ:")};
        const QString valores[] = {r.nome, r.endereco, r.cidade, r.cgc};
        for (int i = 0; i < 4; ++i) {
            Escreve(banda, l, 0, rotulos[i]);
            Escreve(banda, l++, 11, valores[i]);
        }
        // `l` has already moved past the taxpayer number, so the copy mark goes back one line to
        // share it.
        Escreve(banda, l - 1, 112, marca, true);
        return l;
    };
    const int fim = via(0, QStringLiteral("1ª Via"));
    int linhas = fim;
    if (layout != 'D') {
        // A layout B receipt with no wrapped text ends with `fim` at 27, so the second copy starts
        // at 44 with the dashed rule on 43. A first copy ending at 50 moves the second to 52 and
        // the rule to 51.
        const int segunda = std::max(kLinhasVia, fim + 2);
        Escreve(banda, segunda - 1, 0, QString(kColunas, u'-'));
        linhas = via(segunda, QStringLiteral("2ª Via"));
    }
    // The height follows the wrapped content plus one spare line. In the layout B example the
    // second copy returns 71, giving 72 × 9 = 648 points.
    banda.height = (linhas + 1) * kLinha;
}

// Like the four handlers below, it ties a band to its layout letter; the band numbers do not
// follow the letters, so MontaRelatorios is the place to see which report uses which.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand3BeforePrint(Band& banda, const ReportContext& c) {
    ComporRecibo(banda, DadosRecibo(c, 'B'), 'B');
}
void TF_Titulo_Pagar_DataPagamento::ppDetailBand1BeforePrint(Band& banda, const ReportContext& c) {
    ComporRecibo(banda, DadosRecibo(c, 'C'), 'C');
}
// Attached to the group header, not the detail band, so it runs once per supplier group however
// many rows the group has.
void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand2BeforePrint(Band& banda, const ReportContext& c) {
    ComporRecibo(banda, DadosRecibo(c, 'D'), 'D');
}
void TF_Titulo_Pagar_DataPagamento::ppDetailBand5BeforePrint(Band& banda, const ReportContext& c) {
    ComporRecibo(banda, DadosRecibo(c, 'E'), 'E');
}
void TF_Titulo_Pagar_DataPagamento::ppDetailBand6BeforePrint(Band& banda, const ReportContext& c) {
    ComporRecibo(banda, DadosRecibo(c, 'F'), 'F');
}

// Layout A skips Recibo and ComporRecibo and writes straight from the fields of its own query.
void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand4BeforePrint(Band& banda, const ReportContext& c) {
    banda.clear();
    // Padding to 14 characters lines up the last digits: a 6-character amount gets 8 blanks in
    // front. A longer amount is not cut but runs further right.
    auto valor = [&](const char* campo) {
        return Valor(Decimal(c.value(QString::fromLatin1(campo)))).rightJustified(14);
    };
    Escreve(banda, 0, 50, QStringLiteral("R E C I B O"), true);
    const struct {
        const char* rotulo;
        const char* campo;
    } linhas[] = {{"VALOR .....................", "VALOR"},
                  {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                  {"DESCONTOS...........", "DESCONTOS"},
                  {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    for (int i = 0; i < 4; ++i) {
        // The labels are plain char literals with accented letters, so they must be decoded as
        // UTF-8.
        Escreve(banda, 2 + i, 60, QString::fromUtf8(linhas[i].rotulo));
        Escreve(banda, 2 + i, 88, QStringLiteral("R$"));
        Escreve(banda, 2 + i, 91, valor(linhas[i].campo), i == 3);
    }
    Escreve(banda, 7, 0, c.text(QStringLiteral("RECEBEMOS_DE")));
    Escreve(banda, 8, 0, QStringLiteral("A Importância de :"));
    // Everything below hangs on this line. Words that fit on one line give l = 10, two lines give
    // 11, and the rest of the receipt moves down with them.
    const int l = 8 + EscreveQuebrado(banda, 8, 19, ValorPorExtensoRecibo(Decimal(c.value(QStringLiteral("VALOR"))))) + 1;
    Escreve(banda, l, 0, QStringLiteral("Referente a:"));
    Escreve(banda, l, 13, c.text(QStringLiteral("NUMERO_TITULO")));
    Escreve(banda, l + 2, 60, c.text(QStringLiteral("DATA_VENCIMENTO_DESC")));
    Escreve(banda, l + 4, 0, QStringLiteral("BANCO"));
    Escreve(banda, l + 4, 6, c.text(QStringLiteral("CODIGO_BANCO")));
    Escreve(banda, l + 4, 14, QStringLiteral("AGENCIA"));
    Escreve(banda, l + 4, 22, c.text(QStringLiteral("CODIGO_AGENCIA")));
    Escreve(banda, l + 4, 34, QStringLiteral("C/ CORRENTE"));
    Escreve(banda, l + 4, 46, c.text(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")));
    Escreve(banda, l + 6, 60, QString(40, u'_'));
    Escreve(banda, l + 7, 60, c.text(QStringLiteral("RAZAO_SOCIAL")));
    Escreve(banda, l + 8, 60, c.text(QStringLiteral("ENDERECO")));
    Escreve(banda, l + 9, 60, c.text(QStringLiteral("CIDADE")));
    Escreve(banda, l + 9, 95, c.text(QStringLiteral("UF")));
    Escreve(banda, l + 10, 60, QStringLiteral("CNPJ/CPF:"));
    Escreve(banda, l + 10, 70, c.text(QStringLiteral("CGC")));
    Escreve(banda, l + 10, 92, QStringLiteral("FONE:"));
    Escreve(banda, l + 10, 98, c.text(QStringLiteral("FONE")));
    Escreve(banda, l + 12, 0, QString(kColunas, u'-'));
    banda.height = (l + 14) * kLinha;
}

// `relatorio` is the 0 to 4 index worked out in ComporRecibo, so each layout reads the logo for
// itself. The reference points into the form's own cache.
const QImage& TF_Titulo_Pagar_DataPagamento::Logotipo(int relatorio) {
    // Read the first time the report prints and kept while the form exists;
    // a failure leaves the image empty.
    if (!logotipoLido_[relatorio]) {
        // The separate flag is what stops a failed read from being repeated for each receipt,
        // since an empty image alone could not tell "failed" from "not read yet".
        logotipos_[relatorio] = LogotipoEmpresa();
        logotipoLido_[relatorio] = true;
    }
    return logotipos_[relatorio];
}

// Builds the six reports from one table and must run before Relatorio, which dereferences them.
// The data pipelines are created first because the reports keep plain pointers to them; the form
// owns both.
void TF_Titulo_Pagar_DataPagamento::MontaRelatorios() {
    dadosRecibo_ = std::make_unique<print::DataSetPipeline>(Q_Recibo);
    dadosLayoutA_ = std::make_unique<print::DataSetPipeline>(Q_Recibo_layoutA);
    using Evento = void (TF_Titulo_Pagar_DataPagamento::*)(Band&, const ReportContext&);
    // The rows run B, C, D, A, E, F. Pointers to members let one loop fill each report and attach
    // its handler.
    const struct {
        std::unique_ptr<print::Report> TF_Titulo_Pagar_DataPagamento::*relatorio;
        Evento evento;
        const char* grupo;
        bool cabecalho; // the receipt is the group's header (one per group)
        bool novaPagina;
    } layouts[] = {
        {&TF_Titulo_Pagar_DataPagamento::ppReport1, &TF_Titulo_Pagar_DataPagamento::ppDetailBand3BeforePrint,
         "CODIGO_FORNECEDOR", false, false},
        {&TF_Titulo_Pagar_DataPagamento::ppReport2, &TF_Titulo_Pagar_DataPagamento::ppDetailBand1BeforePrint,
         "CODIGO_FORNECEDOR", false, false},
        {&TF_Titulo_Pagar_DataPagamento::ppReport3, &TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand2BeforePrint,
         "CODIGO_FORNECEDOR", true, false},
        {&TF_Titulo_Pagar_DataPagamento::ppReport4, &TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand4BeforePrint,
         "NUMERO_TITULO", true, false},
        {&TF_Titulo_Pagar_DataPagamento::ppReport5, &TF_Titulo_Pagar_DataPagamento::ppDetailBand5BeforePrint,
         "CODIGO_FORNECEDOR", false, false},
        {&TF_Titulo_Pagar_DataPagamento::ppRLayout_F, &TF_Titulo_Pagar_DataPagamento::ppDetailBand6BeforePrint,
         "CODIGO_FORNECEDOR", false, true},
    };
    for (const auto& l : layouts) {
        auto r = std::make_unique<print::Report>();
        r->title = QStringLiteral("Recibo");
        r->marginsMm = QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm);
        // Only layout A reads Q_Recibo_layoutA; the other five share the pipeline over Q_Recibo.
        r->data = l.relatorio == &TF_Titulo_Pagar_DataPagamento::ppReport4 ? dadosLayoutA_.get() : dadosRecibo_.get();
        r->printIfEmpty = false;
        print::Group& g = r->addGroup(QString::fromLatin1(l.grupo));
        g.keepTogether = true;
        g.newPage = l.novaPagina;
        // With `cabecalho` false the receipt is the detail band and prints for each data row. The
        // reference remains good after the move below, which hands over the pointer and leaves the
        // Report where it is.
        Band& banda = l.cabecalho ? g.header : r->detail;
        // Copied so that the callback holds its own value: the table is local and is gone by the
        // time a report prints.
        const Evento evento = l.evento;
        banda.beforePrint = [this, evento](Band& b, const ReportContext& c) { (this->*evento)(b, c); };
        this->*l.relatorio = std::move(r);
    }
}

// Any name not matched here, including a blank one, gets layout A. The report stays owned by the
// form.
print::Report& TF_Titulo_Pagar_DataPagamento::Relatorio(const QString& layout) {
    if (layout == QLatin1String("LAYOUT_B")) return *ppReport1;
    if (layout == QLatin1String("LAYOUT_C")) return *ppReport2;
    if (layout == QLatin1String("LAYOUT_D")) return *ppReport3;
    if (layout == QLatin1String("LAYOUT_E")) return *ppReport5;
    if (layout == QLatin1String("LAYOUT_F")) return *ppRLayout_F;
    return *ppReport4;
}

QStringList LinhasRecibo(const print::Page& pagina) {
    const double esquerda = print::mmToPoints(kMargemMm), topo = print::mmToPoints(kMargemMm);
    QStringList linhas;
    for (const print::Item& i : pagina.items()) {
        if (i.kind != print::ItemKind::Text || i.text.isEmpty()) continue;
        // Rounding, not truncation, keeps a position such as 3.9999 from falling into the line
        // above.
        const int linha = int(std::lround((i.rect.top() - topo) / kLinha));
        const int coluna = int(std::lround((i.rect.left() - esquerda) / kColuna));
        // Items above or to the left of the margins have no cell in the grid and are left out.
        if (linha < 0 || coluna < 0) continue;
        while (linhas.size() <= linha) linhas << QString();
        QString& l = linhas[linha];
        // Pads the line before writing: a text of 3 characters at column 10 needs 13. The
        // replacement then swaps equal lengths, so texts already to its right keep their columns,
        // and where two overlap the later one wins.
        if (l.size() < coluna + i.text.size()) l = l.leftJustified(coluna + int(i.text.size()));
        l.replace(coluna, i.text.size(), i.text);
    }
    // Removes the padding at line ends only; lines with no text remain as empty strings, so the
    // vertical spacing is kept.
    for (QString& l : linhas)
        while (l.endsWith(u' ')) l.chop(1);
    return linhas;
}

} // namespace zelta
