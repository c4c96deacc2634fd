// The read-only pages of the payable-title detail window about what is linked
// to the title: its cancelled electronic payments, the advance titles that
// paid it, its cancelled settlements and its approval history.
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <tuple>

namespace zelta {

namespace {

const char* const kSqlCancelamentoPagFor =
    R"(SELECT H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO,
       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', H.RETORNO) RETORNO,
       H.DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO
  FROM ZELTA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H
  LEFT JOIN ZELTA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO
  LEFT JOIN ZELTA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
 ORDER BY H.DATA_CANCELAMENTO DESC, H.ID_HISTORICO_CANCELAMENTO_PAGFOR DESC)";

const char* const kSqlTitulosAdiantamento =
    R"(SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.NUMERO_TITULO, TP.VALOR, TP.DATA_BAIXA, F.RAZAO_SOCIAL, PTA.VALOR_PAGO,
       SUM(PTA.VALOR_PAGO) OVER () TOTAL_PAGO
  FROM ZELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PTA
  JOIN ZELTA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = PTA.SEQUENCIAL_TITULO_ADIANTAMENTO
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR
 WHERE PTA.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
 ORDER BY TP.SEQUENCIAL_TITULO_PAGAR)";

const char* const kSqlCancelamentoBaixa =
    R"(SELECT DATA_CRIACAO, USUARIO, DATA, VALOR FROM ZELTA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA
 WHERE TIPO = 'P' AND ID_DOCUMENTO = :sequencial_titulo
 ORDER BY DATA_CRIACAO DESC, ID_HISTORICO_CANCELAMENTO_LIQUIDA DESC)";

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

void TF_Titulo_Pagar_Detalhe::MontaRelacionados() {
    Q_HistoricoCancelamentoPagFor.sql().setText(QString::fromUtf8(kSqlCancelamentoPagFor));
    Q_TitulosAdiantamento.sql().setText(QString::fromUtf8(kSqlTitulosAdiantamento));
    Q_HistoricoCancelamento.sql().setText(QString::fromUtf8(kSqlCancelamentoBaixa));
    Q_HistoricoAprovacao.sql().setText(QString::fromUtf8(kSqlAprovacao));
    Q_TitulosAdiantamento.afterOpen = [this](db::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            d.fieldByName(c).setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        lbTotalPago->setText(d.isEmpty() ? QStringLiteral("0,00") : d.fieldByName("TOTAL_PAGO").displayText());
    };
    Q_HistoricoCancelamento.afterOpen = [](db::DataSet& d) {
        d.fieldByName("VALOR").setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };

    using Colunas = std::initializer_list<std::tuple<const char*, const char*, int>>;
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
    static_cast<QVBoxLayout*>(TabSheet7->layout())->insertWidget(0, cab);
    grdTitulosAdiantamento = grade(tabTitulosAdiantamento, "grdTitulosAdiantamento", &DS_TitulosAdiantamento,
                                   {{"SEQUENCIAL_TITULO_PAGAR", "Chave", 70},
                                    {"NUMERO_TITULO", "Número Título", 110},
                                    {"VALOR", "Valor Título", 100},
                                    {"DATA_BAIXA", "Data Baixa", 85},
                                    {"RAZAO_SOCIAL", "Fornecedor", 220},
                                    {"VALOR_PAGO", "Valor Pago", 100}});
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
    const bool semEmpresa = empresa.isNull() || empresa.toInt() == 0;
    const int aprovacoes =
        db::Query::scalar(
            QStringLiteral("SELECT MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) FROM ZELTA_FIN.PARAMETROS "
                           "WHERE CODIGO_EMPRESA = :E OR :TODAS = 1"),
            {{QStringLiteral("E"), semEmpresa ? QVariant(0) : empresa}, {QStringLiteral("TODAS"), semEmpresa ? 1 : 0}},
            1)
            .toInt();
    tbsHistoricoAprovacao->setTabVisible(aprovacoes > 1);
}

} // namespace zelta
