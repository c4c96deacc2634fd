#pragma once
#include "frame/C_Filter.h"
#include "platform/core/Decimal.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

class QLabel;

namespace zelta::ui {
class DateEdit;
}
namespace zelta::print {
class Band;
class DataSetPipeline;
class Page;
class Report;
struct ReportContext;
} // namespace zelta::print

namespace zelta {

// "Informe a data": the payment date the receipts of payable titles are
// printed for, and the holder of the receipts' data sets and six layouts.
// The list creates it with itself, shows it for the layouts that print the
// payments of one day (it returns OK only with a date the receipts can use),
// fills the selection (key 0 of ZELTA.CLAUSULA_IN), reopens the data sets
// and hands the layout's report to the preview.
class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    db::Query Q_Empresa_Report;
    db::Query Q_Firma;
    db::Query Q_Recibo;
    db::Query Q_Pagamento;
    db::Query Q_FormaPagamento;
    db::Query Q_HistoricoPagamento;
    db::Query Q_Recibo_layoutA;

    // The amount of the receipt being printed in layouts C and D.
    core::Decimal v_valor_titulo;

    // Layouts B, C, D, A, E and F.
    std::unique_ptr<print::Report> ppReport1, ppReport2, ppReport3, ppReport4, ppReport5, ppRLayout_F;
    // The report of a IMPRIME_RECIBO_PAGAR setting (layout A for any unknown one).
    print::Report& Relatorio(const QString& layout);

    // The SQL condition that a payment's settlement kind (`pagamento`'s
    // CODIGO_TIPO_BAIXA, text) is the kind `tipo` of ZELTA_FIN.TIPO_BAIXA.
    static QString MesmoTipoBaixa(const QString& tipo, const QString& pagamento);

    // The paying company's head and the firm of the declaration.
    void AbreEmpresa(const QVariant& empresa);
    // Reopens Q_Pagamento for one supplier ("F") or client ("C") and returns what was paid.
    core::Decimal ValorPago(const QVariant& fornecedor, const QVariant& tipoParte);
    // Reopens Q_HistoricoPagamento for one supplier or client on the date box's date.
    void AbreHistorico(const QVariant& fornecedor, const QVariant& tipoParte);

    void Q_ReciboBeforeOpen(db::DataSet& DataSet);
    void Q_FormaPagamentoBeforeOpen(db::DataSet& DataSet);

    void ppDetailBand3BeforePrint(print::Band& banda, const print::ReportContext& c);     // B
    void ppDetailBand1BeforePrint(print::Band& banda, const print::ReportContext& c);     // C
    void ppGroupHeaderBand2BeforePrint(print::Band& banda, const print::ReportContext& c); // D
    void ppDetailBand5BeforePrint(print::Band& banda, const print::ReportContext& c);     // E
    void ppDetailBand6BeforePrint(print::Band& banda, const print::ReportContext& c);     // F
    void ppGroupHeaderBand4BeforePrint(print::Band& banda, const print::ReportContext& c); // A

    QLabel* Label2 = nullptr;
    // Keeps its last value between receipts.
    ui::DateEdit* data_pagamento = nullptr;

    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;

    // The date the receipt queries read: the box's date when it lies from
    // 01/01/1970 up to `hoje` plus 3650 days, else empty (today's date then
    // heads the receipt).
    QVariant ParametroData(const QDate& hoje = QDate::currentDate()) const;

private:
    struct Recibo;
    void MontaConsultas();
    void MontaRelatorios();
    // Lays one receipt into the band: both copies, or the one of layout D.
    void ComporRecibo(print::Band& banda, const Recibo& r, char layout);
    Recibo DadosRecibo(const print::ReportContext& c, char layout);
    const QImage& Logotipo(int relatorio);

    std::unique_ptr<print::DataSetPipeline> dadosRecibo_, dadosLayoutA_;
    QImage logotipos_[6];
    bool logotipoLido_[6] = {};
};

// A receipt page as lines of text: each text item at the line and column of
// the receipts' grid it was laid on (lines and columns counted from 1).
QStringList LinhasRecibo(const print::Page& pagina);

// A payment date the receipts accept: 01/01/1970 up to `hoje` plus 3650 days.
// An amount as the receipts write it in words: the Portuguese words with
// "real", "reais", "centavo", "centavos", between parentheses.
QString ValorPorExtensoRecibo(const core::Decimal& valor);

bool DataPagamentoAceita(const QDate& data, const QDate& hoje = QDate::currentDate());

} // namespace zelta
