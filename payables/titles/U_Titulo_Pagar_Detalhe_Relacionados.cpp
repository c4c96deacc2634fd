// The read-only pages of the payable-title detail window about what is linked
// to the title: its cancelled electronic payments, the advance titles that
// paid it, its cancelled settlements and its approval history.
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <tuple>

namespace zelta {

namespace {

// The left joins keep a cancellation listed, with null columns, when its payment or mode is not
// found. DECODE falls back to the raw RETORNO for an unlisted code.
const char* const kSqlCancelamentoPagFor =
    R"(SELECT H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO,
       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', H.RETORNO) RETORNO,
       H.DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO
  FROM ZELTA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H
  LEFT JOIN ZELTA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO
  LEFT JOIN ZELTA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
 ORDER BY H.DATA_CANCELAMENTO DESC, H.ID_HISTORICO_CANCELAMENTO_PAGFOR DESC)";

// The key is the title that was paid; TP is the advance that paid it. The empty OVER repeats the
// grand total on each row, so payments of 300 and 200 both carry TOTAL_PAGO 500.
const char* const kSqlTitulosAdiantamento =
    R"(SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.NUMERO_TITULO, TP.VALOR, TP.DATA_BAIXA, F.RAZAO_SOCIAL, PTA.VALOR_PAGO,
       SUM(PTA.VALOR_PAGO) OVER () TOTAL_PAGO
  FROM ZELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PTA
  JOIN ZELTA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = PTA.SEQUENCIAL_TITULO_ADIANTAMENTO
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR
 WHERE PTA.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
 ORDER BY TP.SEQUENCIAL_TITULO_PAGAR)";

// The parameter is :sequencial_titulo here, unlike the other three texts, and AbreRelacionados
// must bind that name.
const char* const kSqlCancelamentoBaixa =
    R"(SELECT DATA_CRIACAO, USUARIO, DATA, VALOR FROM ZELTA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA
 WHERE TIPO = 'P' AND ID_DOCUMENTO = :sequencial_titulo
 ORDER BY DATA_CRIACAO DESC, ID_HISTORICO_CANCELAMENTO_LIQUIDA DESC)";

// ORDEM keeps the creation line first whatever its date; approvals follow by id. The first half of
// the UNION names the columns, so both halves must keep the same column order. A TIPO outside the
// four listed, null included, reads 'Pendente'.
const char* const kSqlAprovacao =
    R"(SELECT * FROM (
SELECT 'C' TIPO, 'Criação' DESCRICAO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA, 1 ORDEM, 0 ID
  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
UNION ALL
SELECT A.TIPO, DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),
       A.USUARIO, A.DATA, 2, NVL(A.ID_TITULO_PAGAR_APROVACAO, 0)
  FROM ZELTA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar)
 ORDER BY ORDEM, ID, DATA)";

} // namespace

// Run this once, before AbreRelacionados opens these queries: they get their text here, and the
// first hook writes to lbTotalPago, which is only created further down. A second run would try to
// lay out pages that already have a layout.
void TF_Titulo_Pagar_Detalhe::MontaRelacionados() {
    Q_HistoricoCancelamentoPagFor.sql().setText(QString::fromUtf8(kSqlCancelamentoPagFor));
    Q_TitulosAdiantamento.sql().setText(QString::fromUtf8(kSqlTitulosAdiantamento));
    Q_HistoricoCancelamento.sql().setText(QString::fromUtf8(kSqlCancelamentoBaixa));
    Q_HistoricoAprovacao.sql().setText(QString::fromUtf8(kSqlAprovacao));
    Q_TitulosAdiantamento.afterOpen = [this](db::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            d.fieldByName(c).setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        // Without rows there is no TOTAL_PAGO to read, so a formatted zero replaces the previous
        // title's total. With rows, displayText uses the format set just above.
        lbTotalPago->setText(d.isEmpty() ? ui::valueText(ui::ValueKind::Money, core::Decimal()) : d.fieldByName("TOTAL_PAGO").displayText());
    };
    Q_HistoricoCancelamento.afterOpen = [](db::DataSet& d) {
        ui::setValueKind(d.fieldByName("VALOR"), ui::ValueKind::Money);
    };

    using Colunas = std::initializer_list<std::tuple<const char*, const char*, int>>;
    // Gives the page its layout, so the page must not have one yet. A column is named by grid plus
    // field, which keeps shared fields apart: DATA becomes grdHistoricoCancelamentoDATA in one
    // grid and grdHistoricoAprovacaoDATA in another.
    const auto grade = [](ui::TabSheet* pagina, const char* nome, db::DataSource* fonte, Colunas colunas) {
        auto* l = new QVBoxLayout(pagina);
        auto* g = new ui::DataGrid(QString::fromLatin1(nome), pagina);
        g->setDataSource(fonte);
        g->setReadOnly(true);
        for (const auto& [campo, titulo, largura] : colunas)
            g->addColumn(QString::fromLatin1(nome) + QString::fromLatin1(campo), QString::fromLatin1(campo),
                         QString::fromUtf8(titulo), largura);
        l->addWidget(g, 1);
        return g;
    };
    auto* cab = new QLabel(QStringLiteral("Cancelamento"), TabSheet7);
    cab->setObjectName(QStringLiteral("pnlCancelamento"));
    grdCancelamentoPagFor = grade(TabSheet7, "grdCancelamentoPagFor", &DS_HistoricoCancelamentoPagFor,
                                  {{"SEQUENCIAL_PAGAMENTO", "Chave", 70},
                                   {"NUMERO_PAGAMENTO", "Número Pagamento", 110},
                                   {"DATA_PAGAMENTO", "Data Pagamento", 95},
                                   {"MODALIDADE_PAGAMENTO", "Modalidade", 75},
                                   {"RETORNO", "Retorno", 80},
                                   {"DATA_BAIXA", "Data Baixa", 85},
                                   {"USUARIO_CANCELAMENTO", "Usuário", 90},
                                   {"DATA_CANCELAMENTO", "Data", 85}});
    // Position 0 puts the heading above the grid. The cast relies on grade having created the
    // page's QVBoxLayout, so this must stay after that call.
    static_cast<QVBoxLayout*>(TabSheet7->layout())->insertWidget(0, cab);
    grdTitulosAdiantamento = grade(tabTitulosAdiantamento, "grdTitulosAdiantamento", &DS_TitulosAdiantamento,
                                   {{"SEQUENCIAL_TITULO_PAGAR", "Chave", 70},
                                    {"NUMERO_TITULO", "Número Título", 110},
                                    {"VALOR", "Valor Título", 100},
                                    {"DATA_BAIXA", "Data Baixa", 85},
                                    {"RAZAO_SOCIAL", "Fornecedor", 220},
                                    {"VALOR_PAGO", "Valor Pago", 100}});
    // The leading stretch pushes the caption and total to the right, below the grid.
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total Pago"), tabTitulosAdiantamento));
    lbTotalPago = new QLabel(tabTitulosAdiantamento);
    lbTotalPago->setObjectName(QStringLiteral("lbTotalPago"));
    total->addWidget(lbTotalPago);
    static_cast<QVBoxLayout*>(tabTitulosAdiantamento->layout())->addLayout(total);
    grdHistoricoCancelamento =
        grade(tbHistoricoCancelamentoBaixa, "grdHistoricoCancelamento", &DS_HistoricoCancelamento,
              {{"DATA_CRIACAO", "Cancelamento", 120},
               {"USUARIO", "Usuário", 100},
               {"DATA", "Baixa", 90},
               {"VALOR", "Valor", 110}});
    grdHistoricoAprovacao = grade(tbsHistoricoAprovacao, "grdHistoricoAprovacao", &DS_HistoricoAprovacao,
                                  {{"DESCRICAO", "Tipo", 120}, {"USUARIO", "Usuário", 110}, {"DATA", "Data", 130}});
}

// Loads the linked pages for the list's current row. Each query is closed first so that it runs
// again with the new key. MontaRelacionados and MontaCompensacao must come before, as the queries
// get their text there and AbreCompensacao, called last, uses widgets built there.
void TF_Titulo_Pagar_Detalhe::AbreRelacionados() {
    db::Query& t = lista_->Q_TituloPagar;
    const QVariant chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    Q_HistoricoCancelamentoPagFor.close();
    Q_HistoricoCancelamentoPagFor.open({{QStringLiteral("sequencial_titulo_pagar"), chave}});
    TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor.isEmpty());
    Q_TitulosAdiantamento.close();
    Q_TitulosAdiantamento.open({{QStringLiteral("sequencial_titulo_pagar"), chave}});
    tabTitulosAdiantamento->setTabVisible(!Q_TitulosAdiantamento.isEmpty());
    Q_HistoricoCancelamento.close();
    Q_HistoricoCancelamento.open({{QStringLiteral("sequencial_titulo"), chave}});
    Q_HistoricoAprovacao.close();
    Q_HistoricoAprovacao.open({{QStringLiteral("sequencial_titulo_pagar"), chave}});
    // The largest approval count of the title's company (of every company without one).
    const QVariant empresa = t.fieldByName("CODIGO_EMPRESA").value();
    // Company 0 is treated like null. TODAS = 1 then makes the WHERE true for all rows, and the 0
    // in E merely fills the parameter.
    const bool semEmpresa = empresa.isNull() || empresa.toInt() == 0;
    // NVL counts a company row without a quantity as 1. If no row matches, MAX gives null, and
    // whether that arrives here as 0 or as the 1 passed last, the tab below stays hidden.
    const int aprovacoes =
        db::Query::scalar(
            QStringLiteral("SELECT MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) FROM ZELTA_FIN.PARAMETROS "
                           "WHERE CODIGO_EMPRESA = :E OR :TODAS = 1"),
            {{QStringLiteral("E"), semEmpresa ? QVariant(0) : empresa}, {QStringLiteral("TODAS"), semEmpresa ? 1 : 0}},
            1)
            .toInt();
    // The setting decides, not the rows, since the query returns the creation line even without
    // approvals. A count of 1 hides the page, 2 shows it.
    tbsHistoricoAprovacao->setTabVisible(aprovacoes > 1);
    AbreCompensacao();
}

} // namespace zelta

namespace zelta {

namespace {

// What an advance title was compensated and refunded by: the refunds' received
// part, the invoice due dates that point to it, the company's advance
// occurrence, the invoice it names, the titles it settled, or nothing.
// Only an approved-or-pending advance of a real commitment, not a trip's,
// counts, except the titles it settled.
const char* const kSqlTotalAdiantamento =
    R"(SELECT VALOR_ADIANTAMENTO, SUM(COMPENSADO) T_COMPENSADO, SUM(RESARCIDO) T_RESARCIDO,
       VALOR_ADIANTAMENTO - SUM(COMPENSADO) - SUM(RESARCIDO) SALDO
  FROM (SELECT T.VALOR VALOR_ADIANTAMENTO, 0 COMPENSADO,
               R.VALOR - ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE) RESARCIDO
          FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR, ZELTA_FIN.TITULO_RECEBER R
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*ADIANTAMENTO*/
           AND AR.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
           AND R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER
        UNION ALL
        SELECT T.VALOR, V.VALOR_PAGO, 0
          FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.VENCIMENTOS_NOTA V
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*ADIANTAMENTO*/
           AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
        UNION ALL
        SELECT T.VALOR, T.VALOR - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0
          FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.PARAMETROS P
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*ADIANTAMENTO*/
           AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
           AND EXISTS (SELECT 1 FROM ZELTA_FIN.HISTORICO_OCORRENCIA H WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                          AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)
        UNION ALL
        SELECT T.VALOR, CASE WHEN N.VALOR_TOTAL < T.VALOR THEN N.VALOR_TOTAL ELSE T.VALOR END, 0
          FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.NOTA_ENTRADA N
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*ADIANTAMENTO*/
           AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
           AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
        UNION ALL
        SELECT T.VALOR, PTA.VALOR_PAGO, 0
          FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PTA
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE
           AND PTA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR
        UNION ALL
        SELECT T.VALOR, 0, 0
          FROM ZELTA_FIN.TITULO_PAGAR T
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*ADIANTAMENTO*/
           AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL
           AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR WHERE AR.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))
 GROUP BY VALOR_ADIANTAMENTO)";

const char* const kCondicaoAdiantamento = R"(
           AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, ' ') <> 'R'
           AND EXISTS (SELECT 1 FROM ZELTA_FIN.CUSTO_TITULO_PAGAR C, ZELTA_GER.EMPENHO E
                        WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND E.CODIGO_EMPENHO = C.CODIGO_EMPENHO)
           AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ADIANTAMENTO_VIAGEM AV WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))";

} // namespace

// Run it once, before AbreCompensacao, which needs the strip, the box and the four value labels to
// exist. The totals go above what the layout already holds, the settled titles below it.
void TF_Titulo_Pagar_Detalhe::MontaCompensacao(QWidget* pagina, QVBoxLayout* layout) {
    // replace swaps every mark, which covers five of the six branches; the one on
    // PAGAMENTO_TIT_COM_ADIANTAMENTO has none. UNION ALL keeps equal rows, so two settlements of
    // 300 add up to 600. The branches share one VALOR_ADIANTAMENTO, so GROUP BY leaves at most one
    // row.
    Q_TotalAdiantamento.sql().setText(
        QString::fromUtf8(kSqlTotalAdiantamento)
            .replace(QStringLiteral("/*ADIANTAMENTO*/"), QString::fromUtf8(kCondicaoAdiantamento)));
    // The reverse of kSqlTitulosAdiantamento: the key is the advance and the rows are the titles
    // it paid. The supplier comes from the payment row, not from the title.
    Q_TipoBaixa.sql().setText(QStringLiteral(
        "SELECT PTA.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_BAIXA, PTA.VALOR_PAGO "
        "  FROM ZELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PTA "
        "  JOIN ZELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PTA.SEQUENCIAL_TITULO_PAGAR "
        "  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = PTA.CODIGO_FORNECEDOR "
        " WHERE PTA.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE ORDER BY PTA.SEQUENCIAL_TITULO_PAGAR"));
    Q_TipoBaixa.afterOpen = [](db::DataSet& d) {
        ui::setValueKind(d.fieldByName("VALOR_PAGO"), ui::ValueKind::Money);
    };
    p_Total = new QWidget(pagina);
    p_Total->setObjectName(QStringLiteral("p_Total"));
    auto* lt = new QHBoxLayout(p_Total);
    lt->setContentsMargins(0, 0, 0, 0);
    // Returns the value label still empty, for AbreCompensacao to fill. The font is copied, made
    // bold and set back, as font() gives read access only.
    const auto valor = [&](const char* nome, const QString& legenda) {
        lt->addWidget(new QLabel(legenda, p_Total));
        auto* l = new QLabel(p_Total);
        l->setObjectName(QString::fromLatin1(nome));
        QFont negrito = l->font();
        negrito.setBold(true);
        l->setFont(negrito);
        lt->addWidget(l);
        return l;
    };
    lbValorTitulo = valor("lbValorTitulo", QStringLiteral("Valor Título"));
    lbCompensado = valor("lbCompensado", QStringLiteral("Compensado"));
    lbRessarcido = valor("lbRessarcido", QStringLiteral("Ressarcido"));
    lbSaldo = valor("lbSaldo", QStringLiteral("Saldo"));
    lt->addStretch(1);
    layout->insertWidget(0, p_Total);
    gbTipoBaixa = new QGroupBox(QStringLiteral("Tipo Baixa"), pagina);
    gbTipoBaixa->setObjectName(QStringLiteral("gbTipoBaixa"));
    auto* lg = new QVBoxLayout(gbTipoBaixa);
    auto* g = new ui::DataGrid(QStringLiteral("grdTipoBaixa"), gbTipoBaixa);
    g->setDataSource(&DS_TipoBaixa);
    g->setReadOnly(true);
    // Only the first entry spells out std::tuple; the element type is deduced from it and the
    // others convert.
    for (const auto& [campo, titulo, largura] : {std::tuple{"SEQUENCIAL_TITULO_PAGAR", "Chave", 70},
                                                 {"NUMERO_TITULO", "Número", 110},
                                                 {"RAZAO_SOCIAL", "Fornecedor", 240},
                                                 {"DATA_BAIXA", "Data Baixa", 90},
                                                 {"VALOR_PAGO", "Valor Pago", 100}})
        g->addColumn(QStringLiteral("grdTipoBaixa") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                     QString::fromUtf8(titulo), largura);
    lg->addWidget(g);
    layout->addWidget(gbTipoBaixa, 1);
}

// Called for each title loaded, so it must undo the advance's look as well as set it up. An
// advance is a title with ORIGEM 'A'.
void TF_Titulo_Pagar_Detalhe::AbreCompensacao() {
    db::Query& t = lista_->Q_TituloPagar;
    const bool adiantamento = t.fieldByName("ORIGEM").asString() == QLatin1String("A");
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    // The cap of 132 pixels leaves room for the settled titles; QWIDGETSIZE_MAX is Qt's own limit
    // and lifts the cap again.
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    // Closed before the early return, so moving from an advance to another title leaves none of
    // its rows behind.
    Q_TotalAdiantamento.close();
    Q_TipoBaixa.close();
    if (!adiantamento) return;
    const QVariant chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    Q_TotalAdiantamento.open({{QStringLiteral("CHAVE"), chave}});
    Q_TipoBaixa.open({{QStringLiteral("CHAVE"), chave}});
    // The totals query can be empty, for example for an advance with SITUACAO_APROVACAO 'R' that
    // settled no title. The four labels then show a formatted zero.
    const auto texto = [this](const char* campo) {
        if (Q_TotalAdiantamento.isEmpty()) return ui::valueText(ui::ValueKind::Money, core::Decimal());
        return ui::valueText(ui::ValueKind::Money, Q_TotalAdiantamento.fieldByName(campo).asDecimal());
    };
    // An advance of 1000 that settled a title for 300 and had 200 of its refund received gives
    // T_COMPENSADO 300, T_RESARCIDO 200 and SALDO 500.
    lbValorTitulo->setText(texto("VALOR_ADIANTAMENTO"));
    lbCompensado->setText(texto("T_COMPENSADO"));
    lbRessarcido->setText(texto("T_RESARCIDO"));
    lbSaldo->setText(texto("SALDO"));
}

} // namespace zelta
