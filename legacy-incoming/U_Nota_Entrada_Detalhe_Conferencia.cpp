// The "Conferência" tab of an earlier incoming note: the divergences the
// closing check found (obligatory ones in red), the write-off or the workflow
// request that settled them, and for goods received physically the comparison
// per material of the note with its reception and the documents that correct
// it, with the component products of composite materials beneath. The
// "Protocolo" button prints one block per payable title, to be signed on
// receipt, check and authorisation.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/ProtocoloPagamentoNota.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

const char* const kSqlCompra =
    "SELECT /*PRG #1754*/ D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D "
    "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY D.TIPO DESC, D.ID_NOTA_ENTRADA_DIVERGENCIA";

const char* const kSqlRecepcaoFisica = R"(SELECT /*PRG #1754*/ R.*,
       SUBSTR(R.CODIGO_MATERIAL || ' - ' || R.DESCRICAO_MATERIAL, 1, 255) PRODUTO,
       LPAD(REPLACE(TO_CHAR(NVL(R.TOLERANCIA, 0), '990.00'), '.', ',') || '%', 9, ' ') TOLERANCIA_DESC
  FROM TABLE(ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:P_SEQUENCIAL_NOTA_ENTRADA)) R
 ORDER BY R.CODIGO_MATERIAL)";

// The component products of each composite material of the note, one source
// a row: what moved each product for the note, in the columns
// QTDE_RECEPCAO, PESO_RECEPCAO, QTDE_REFATURAMENTO, PESO_REFATURAMENTO,
// QTDE_AJUSTE_ENTRADA, QTDE_AJUSTE_SAIDA, QTDE_COMPLEMENTO, PESO_COMPLEMENTO,
// QTDE_DEVOLUCAO, PESO_DEVOLUCAO, from the tables after FROM (N is the note,
// P the product moved).
struct FonteComponentes {
    const char* valores;
    const char* origem;
};
// A product counted by shipped quantity is counted by its quantity; any other as one piece.
#define ZELTA_QTDE_RECEBIDA(Q)                                                                                     \
    "CASE WHEN NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 THEN NVL((SELECT SUM(C.QUANTIDADE) FROM ZELTA_VEN.COMPOSICAO C "   \
    "WHERE C.SEQUENCIAL_PRODUTO_PAI = P.SEQUENCIAL_PRODUTO), 1) WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 "    \
    "THEN 1 WHEN NVL(" Q ", 0) = 0 THEN 1 ELSE " Q " END"
const FonteComponentes kFontesComponentes[] = {
    // The physical reception of products of the note's number, series and
    // supplier; an item received for another product counts as that one, and
    // then never by its composition.
    {"CASE WHEN IR.SEQUENCIAL_PRODUTO_ORIGEM IS NULL AND NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 THEN "
     "NVL((SELECT SUM(C.QUANTIDADE) FROM ZELTA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO_PAI = P.SEQUENCIAL_PRODUTO), 1) "
     "WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1 WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1 ELSE IR.QUANTIDADE END, "
     "IR.PESO, 0, 0, 0, 0, 0, 0, 0, 0",
     "ZELTA_VEN.RECEPCAO_PRODUTO R, ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IR, ZELTA_VEN.PRODUTO P "
     "WHERE R.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA AND R.SERIE = N.SERIE "
     "AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) "
     "AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO "
     "AND P.SEQUENCIAL_PRODUTO = NVL(IR.SEQUENCIAL_PRODUTO_ORIGEM, IR.SEQUENCIAL_PRODUTO)"},
    // The physical reception of materials, each as its material's product.
    {ZELTA_QTDE_RECEBIDA("IM.QUANTIDADE") ", IM.PESO, 0, 0, 0, 0, 0, 0, 0, 0",
     "ZELTA_VEN.RECEPCAO_PRODUTO R, ZELTA_VEN.ITEM_RECEPCAO_MATERIAL IM, ZELTA_VEN.PRODUTO P "
     "WHERE R.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA AND R.SERIE = N.SERIE "
     "AND IM.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO AND P.CODIGO_MATERIAL = IM.CODIGO_MATERIAL"},
    // The re-invoiced orders of the note's bulletins that were not received physically.
    {"0, 0, CASE WHEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) = 0 THEN 1 ELSE IP.QUANTIDADE_EXPEDIDO END, "
     "CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN IP.QUANTIDADE ELSE NVL(P.PESO_LIQUIDO, 0) * IP.QUANTIDADE / "
     "CASE WHEN NVL(P.CODIGO_UNIDADE_MEDIDA_PESO, 'KG') <> 'KG' THEN NVL(NULLIF(P.QUANTIDADE_EMBALAGEM, 0), 1) ELSE 1 "
     "END END, 0, 0, 0, 0, 0, 0",
     "ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO BR, ZELTA_VEN.ITEM_PEDIDO IP, "
     "ZELTA_VEN.PRODUTO P WHERE B.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND NVL(B.REFATURAMENTO, 0) = 1 "
     "AND NVL(B.RECEPCAO_FISICA, 0) = 0 AND BR.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
     "AND IP.SEQUENCIAL_PEDIDO = BR.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"},
    // The return-lot items of the note's bulletins.
    {ZELTA_QTDE_RECEBIDA("IL.QUANTIDADE") ", IL.PESO, 0, 0, 0, 0, 0, 0, 0, 0",
     "ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.ITEM_LOTE_DEVOLUCAO IL, "
     "ZELTA_VEN.PRODUTO P WHERE B.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
     "AND BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
     "AND IL.ID_BOLETIM_OCORRENCIA_DEV_ITEM = BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM "
     "AND P.SEQUENCIAL_PRODUTO = NVL(IL.SEQUENCIAL_PRODUTO, BI.SEQUENCIAL_PRODUTO)"},
    // The items of the note's closed complement notes, of its supplier (or its customer, for a return).
    {"0, 0, 0, 0, 0, 0, NVL(CI.QUANTIDADE_CAIXA, 0), CI.QUANTIDADE, 0, 0",
     "ZELTA_MAT.NOTA_ENTRADA C2, ZELTA_MAT.ITEM_ENTRADA CI, ZELTA_VEN.PRODUTO P "
     "WHERE C2.NOTA_COMPLEMENTO = N.NUMERO_NOTA AND C2.SERIE_COMPLEMENTO = N.SERIE AND C2.SITUACAO = 'F' "
     "AND C2.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND (C2.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
     "OR C2.CODIGO_CLIENTE = N.CODIGO_CLIENTE) AND CI.SEQUENCIAL_NOTA_ENTRADA = C2.SEQUENCIAL_NOTA_ENTRADA "
     "AND P.CODIGO_MATERIAL = CI.CODIGO_MATERIAL"},
    // The items of the returns issued on the note.
    {"0, 0, 0, 0, 0, 0, 0, 0, NVL(D.QUANTIDADE_CAIXA_DIGITADA, 0), D.QUANTIDADE_DIGITADA",
     "ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E, ZELTA_MAT.NOTA_DEVOLUCAO ND, ZELTA_MAT.NOTA_SAIDA NS, "
     "ZELTA_MAT.ITEM_NOTA_DEVOLUCAO D, ZELTA_VEN.PRODUTO P WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
     "AND ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA "
     "AND NS.SITUACAO = 'I' AND D.ID_ENTRADA_NOTA_DEVOLUCAO = E.ID_ENTRADA_NOTA_DEVOLUCAO "
     "AND P.CODIGO_MATERIAL = D.CODIGO_MATERIAL"},
    // The stock adjustments made on the note, entries and exits.
    {"0, 0, 0, 0, CASE WHEN A.OPERACAO = 'E' THEN A.QUANTIDADE ELSE 0 END, "
     "CASE WHEN A.OPERACAO = 'S' THEN A.QUANTIDADE ELSE 0 END, 0, 0, 0, 0",
     "ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A, ZELTA_VEN.PRODUTO P "
     "WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND P.CODIGO_MATERIAL = A.CODIGO_MATERIAL "
     "AND A.OPERACAO IN ('E', 'S')"},
};
#undef ZELTA_QTDE_RECEBIDA

// The material a component row goes under: the largest material of the note
// whose product holds the row's product in its composition, or is it; for a
// product received through its composition, the main material of that
// composition, and then the product's own.
const char* const kSqlMaterialPai =
    "NVL((SELECT MAX(PP.CODIGO_MATERIAL) FROM ZELTA_VEN.PRODUTO PP, ZELTA_MAT.ITEM_ENTRADA IE "
    "WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL "
    "AND (PP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO OR EXISTS (SELECT 1 FROM ZELTA_VEN.COMPOSICAO C "
    "WHERE C.SEQUENCIAL_PRODUTO_PAI = PP.SEQUENCIAL_PRODUTO AND C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO))), "
    "CASE WHEN NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 THEN NVL((SELECT MAX(PC.CODIGO_MATERIAL_PRINCIPAL) "
    "FROM TABLE(ZELTA_VEN.PKG_PRODUTO.PPL_COMPOSICAO(P.SEQUENCIAL_PRODUTO)) PC), P.CODIGO_MATERIAL) END)";

// Grouped by parent and product; weights add up only for products weighed in kg.
QString SqlRecepcaoFisicaDet() {
    // An empty first row names the union's columns.
    QStringList partes{QStringLiteral(
        "SELECT 0 CODIGO_MATERIAL_PAI, 0 CODIGO_MATERIAL, '' CODIGO_PRODUTO, '' DESCRICAO, '' UNIDADE, "
        "0 QTDE_RECEPCAO, 0 PESO_RECEPCAO, 0 QTDE_REFATURAMENTO, 0 PESO_REFATURAMENTO, 0 QTDE_AJUSTE_ENTRADA, "
        "0 QTDE_AJUSTE_SAIDA, 0 QTDE_COMPLEMENTO, 0 PESO_COMPLEMENTO, 0 QTDE_DEVOLUCAO, 0 PESO_DEVOLUCAO "
        "FROM DUAL WHERE 1 = 0")};
    for (const FonteComponentes& f : kFontesComponentes)
        partes << QStringLiteral("SELECT %1, P.CODIGO_MATERIAL, P.CODIGO_PRODUTO, P.DESCRICAO, "
                                 "NVL(P.CODIGO_UNIDADE_MEDIDA_PESO, 'KG'), %2 FROM ZELTA_MAT.NOTA_ENTRADA N, %3 "
                                 "AND N.SEQUENCIAL_NOTA_ENTRADA = :p_sequencial_nota")
                      .arg(QString::fromLatin1(kSqlMaterialPai), QString::fromLatin1(f.valores),
                           QString::fromLatin1(f.origem));
    return QStringLiteral(
               "SELECT /*PRG #1754*/ X.CODIGO_MATERIAL_PAI, X.CODIGO_MATERIAL, '    ' || X.CODIGO_PRODUTO || ' - ' || "
               "X.DESCRICAO DESCRICAO_PRODUTO, X.UNIDADE, 0 QTDE_NOTA, 0 PESO_NOTA, SUM(X.QTDE_RECEPCAO) QTDE_RECEPCAO, "
               "SUM(CASE WHEN X.UNIDADE = 'KG' THEN X.PESO_RECEPCAO ELSE 0 END) PESO_RECEPCAO, "
               "SUM(X.QTDE_REFATURAMENTO) QTDE_REFATURAMENTO, "
               "SUM(CASE WHEN X.UNIDADE = 'KG' THEN X.PESO_REFATURAMENTO ELSE 0 END) PESO_REFATURAMENTO, "
               "SUM(X.QTDE_AJUSTE_ENTRADA) QTDE_AJUSTE_ENTRADA, SUM(X.QTDE_AJUSTE_SAIDA) QTDE_AJUSTE_SAIDA, "
               "SUM(X.QTDE_COMPLEMENTO) QTDE_COMPLEMENTO, "
               "SUM(CASE WHEN X.UNIDADE = 'KG' THEN X.PESO_COMPLEMENTO ELSE 0 END) PESO_COMPLEMENTO, "
               "SUM(X.QTDE_DEVOLUCAO) QTDE_DEVOLUCAO, "
               "SUM(CASE WHEN X.UNIDADE = 'KG' THEN X.PESO_DEVOLUCAO ELSE 0 END) PESO_DEVOLUCAO FROM (") +
           partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") X WHERE X.CODIGO_MATERIAL_PAI IS NOT NULL "
                          "GROUP BY X.CODIGO_MATERIAL_PAI, X.CODIGO_MATERIAL, X.CODIGO_PRODUTO, X.DESCRICAO, X.UNIDADE "
                          "ORDER BY X.CODIGO_MATERIAL_PAI, X.CODIGO_MATERIAL");
}

const QColor kSelecao(10, 36, 106);

QLabel* rotulo(QWidget* pai, const char* texto) { return new QLabel(QString::fromUtf8(texto), pai); }

} // namespace

void TF_Nota_Entrada_Detalhe::MontaConferencia() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* conferencia = new QVBoxLayout(TabSheetConferencia);

    // What settled the divergences: the direct write-off, or the workflow request.
    Panel14 = new QFrame(TabSheetConferencia);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    auto* baixa = new QGridLayout(Panel14);
    const struct {
        const char *nome, *campo, *titulo;
    } dadosBaixa[] = {{"DBText_DataBaixa", "DATA_BAIXA_DIVERGENCIA", "Data da Baixa"},
                      {"DBText_UsuarioBaixa", "USUARIO_BAIXA_DIVERGENCIA", "Usuário"},
                      {"DBText_Justificativa", "JUSTIFICATIVA_BAIXA_DIVERGEN", "Justificativa"}};
    int coluna = 0;
    for (const auto& d : dadosBaixa) {
        auto* t = new ui::DBText(QString::fromLatin1(d.nome), Panel14);
        t->setDataSource(fonte);
        t->setDataField(QString::fromLatin1(d.campo));
        baixa->addWidget(rotulo(Panel14, d.titulo), 0, coluna);
        baixa->addWidget(t, 1, coluna);
        ++coluna;
    }
    baixa->setColumnStretch(2, 1);
    conferencia->addWidget(Panel14);
    pnlWorkflow = new QFrame(TabSheetConferencia);
    pnlWorkflow->setObjectName(QStringLiteral("pnlWorkflow"));
    auto* workflow = new QGridLayout(pnlWorkflow);
    coluna = 0;
    for (const char* c : {"DATA", "USUARIO", "SITUACAO", "JUSTIFICATIVA"}) {
        static const char* const titulos[] = {"Data", "Usuário", "Situação", "Justificativa"};
        auto* t = new ui::DBText(QStringLiteral("DBTextWorkflow") + QString::fromLatin1(c), pnlWorkflow);
        t->setDataSource(&DS_Workflow);
        t->setDataField(QString::fromLatin1(c));
        workflow->addWidget(rotulo(pnlWorkflow, titulos[coluna]), 0, coluna);
        workflow->addWidget(t, 1, coluna);
        ++coluna;
    }
    workflow->setColumnStretch(3, 1);
    pnlWorkflow->hide();
    conferencia->addWidget(pnlWorkflow);

    Q_Compra.sql().setText(QString::fromUtf8(kSqlCompra));
    cxGrdConferencia = new ui::DataGrid(QStringLiteral("cxGrdConferencia"), TabSheetConferencia);
    cxGrdConferencia->setReadOnly(true);
    cxGrdConferencia->setColumnFiltering(true);
    cxGrdConferencia->setDataSource(&DS_Compra);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaTIPO"), QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaOCORRENCIA"), QStringLiteral("OCORRENCIA"),
                                QStringLiteral("Ocorrência"), 520);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaVALOR_A"), QStringLiteral("VALOR_A"), QStringLiteral("Valor A"), 120);
    cxGrdConferencia->addColumn(QStringLiteral("cxGrdConferenciaVALOR_B"), QStringLiteral("VALOR_B"), QStringLiteral("Valor B"), 120);
    cxGrdConferencia->setRowAutoHeight(true);
    cxGrdConferencia->onDrawCell = [this](ui::GridCell& c) {
        TF_Consulta_Divergencia_Detalhe_Novo::PintaCelula(*cxGrdConferencia, c);
    };
    conferencia->addWidget(cxGrdConferencia, 1);

    grpRecepcaoFisica = new QGroupBox(QStringLiteral("Detalhes da Recepção Física"), TabSheetConferencia);
    grpRecepcaoFisica->setObjectName(QStringLiteral("grpRecepcaoFisica"));
    auto* fisica = new QVBoxLayout(grpRecepcaoFisica);
    Q_DivergenciaRecepcaoFisica.sql().setText(QString::fromUtf8(kSqlRecepcaoFisica));
    Q_DivergenciaRecepcaoFisica.afterOpen = [this](db::DataSet&) { Q_DivergenciaRecepcaoFisicaAfterOpen(); };
    Q_DivergenciaRecepcaoFisica.afterScroll = [this](db::DataSet&) {
        mmResolucaoDivergecia->setPlainText(Q_DivergenciaRecepcaoFisica.isEmpty()
                                                ? QString()
                                                : Q_DivergenciaRecepcaoFisica.fieldByName("COMO_RESOLVER").asString());
    };
    Q_DivergenciaRecepcaoFisicaDet.sql().setText(SqlRecepcaoFisicaDet());
    Q_DivergenciaRecepcaoFisicaDet.afterOpen = [this](db::DataSet&) { Q_DivergenciaRecepcaoFisicaDetAfterOpen(); };
    RecepcaoFisica = new ui::DataGrid(QStringLiteral("RecepcaoFisica"), grpRecepcaoFisica);
    RecepcaoFisica->setReadOnly(true);
    RecepcaoFisica->setDataSource(&DS_DivergenciaRecepcaoFisica);
    for (const char* banda : {"Produto", "Nota Fiscal", "Recepção", "Refaturamento", "Ajus.Entrada(-)", "Ajus.Saída(+)",
                              "NF Saída", "NF Compl.", "NF Dev.", "Diferença"})
        RecepcaoFisica->addBand(QString::fromUtf8(banda));
    const struct {
        const char *nome, *campo, *titulo;
        int banda, largura;
    } colunas[] = {{"RecepcaoFisicaDBCodigo", "CODIGO_MATERIAL", "Código", 0, 70},
                   {"RecepcaoFisicaDBProduto", "DESCRICAO_MATERIAL", "Descrição", 0, 193},
                   {"RecepcaoFisicaDBTolerancia", "TOLERANCIA_DESC", "Tolerância", 0, 70},
                   {"RecepcaoFisicaDBUnidade", "UNIDADE_ENTRADA", "Und", 0, 40},
                   {"RecepcaoFisicaDBQtdeNota", "QTDE_NOTA", "Pç", 1, 70},
                   {"RecepcaoFisicaDBPesoNota", "PESO_NOTA", "Kg", 1, 90},
                   {"RecepcaoFisicaDBQtdeRecepcao", "QTDE_RECEPCAO", "Pç", 2, 70},
                   {"RecepcaoFisicaDBPesoRecepcao", "PESO_RECEPCAO", "Kg", 2, 90},
                   {"RecepcaoFisicaDBQtdeRefat", "QTDE_REFATURAMENTO", "Pç", 3, 70},
                   {"RecepcaoFisicaDBPesoRefat", "PESO_REFATURAMENTO", "Kg", 3, 90},
                   {"RecepcaoFisicaDBQtdeAjEntrada", "AJUSTE_ENTRADA_PC", "Pç", 4, 70},
                   {"RecepcaoFisicaDBPesoAjEntrada", "AJUSTE_ENTRADA", "Kg", 4, 90},
                   {"RecepcaoFisicaDBQtdeAjSaida", "AJUSTE_SAIDA_PC", "Pç", 5, 70},
                   {"RecepcaoFisicaDBPesoAjSaida", "AJUSTE_SAIDA", "Kg", 5, 90},
                   {"RecepcaoFisicaDBQtdeSaida", "QUANTIDADE_SAIDA", "Pç", 6, 70},
                   {"RecepcaoFisicaDBPesoSaida", "PESO_SAIDA", "Kg", 6, 90},
                   {"RecepcaoFisicaDBQtdeCompl", "QTDE_NF_COMPLEMENTO", "Pç", 7, 70},
                   {"RecepcaoFisicaDBPesoCompl", "PESO_NF_COMPLEMENTO", "Kg", 7, 90},
                   {"RecepcaoFisicaDBQtdeDev", "QTDE_NF_DEVOLUCAO", "Pç", 8, 70},
                   {"RecepcaoFisicaDBPesoDev", "PESO_NF_DEVOLUCAO", "Kg", 8, 90},
                   {"RecepcaoFisicaDBDifQtde", "DIFERENCA_QTDE", "Pç", 9, 70},
                   {"RecepcaoFisicaDBDifPeso", "DIFERENCA_PESO", "Kg", 9, 90}};
    for (const auto& c : colunas)
        RecepcaoFisica->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo),
                                  c.largura)
            ->setBand(c.banda);
    RecepcaoFisica->onDrawCell = [this](ui::GridCell& c) { RecepcaoFisicaDBDifPesoCustomDrawCell(c); };
    fisica->addWidget(RecepcaoFisica, 1);
    auto* resolucao = new QGroupBox(QStringLiteral("Resolução da Divergência"), grpRecepcaoFisica);
    auto* r = new QVBoxLayout(resolucao);
    mmResolucaoDivergecia = new QPlainTextEdit(resolucao);
    mmResolucaoDivergecia->setObjectName(QStringLiteral("mmResolucaoDivergecia"));
    mmResolucaoDivergecia->setReadOnly(true);
    mmResolucaoDivergecia->setMaximumHeight(60);
    r->addWidget(mmResolucaoDivergecia);
    fisica->addWidget(resolucao);
    conferencia->addWidget(grpRecepcaoFisica, 2);

    Q_Protocolo.sql().setText(detalhe_entrada::SqlProtocolo());
}

void TF_Nota_Entrada_Detalhe::AbreConferencia() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    Q_Compra.close();
    Q_Compra.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    Q_DivergenciaRecepcaoFisica.close();
    Q_DivergenciaRecepcaoFisica.open({{QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), nota}});
    Q_DivergenciaRecepcaoFisicaDet.close();
    // Only composite materials have components to show beneath them.
    if (existemItensCompostos()) {
        Q_DivergenciaRecepcaoFisicaDet.open({{QStringLiteral("p_sequencial_nota"), nota}});
    } else if (RecepcaoFisica->hasDetailLevel()) {
        RecepcaoFisica->setDetailLevel(nullptr, QString(), QString(), {});
    }
}

void TF_Nota_Entrada_Detalhe::ReabreConferencia() {
    if (Q_Compra.active() || Q_DivergenciaRecepcaoFisica.active()) AbreConferencia();
}

void TF_Nota_Entrada_Detalhe::Q_DivergenciaRecepcaoFisicaAfterOpen() {
    db::Query& q = Q_DivergenciaRecepcaoFisica;
    for (const char* c : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
                          "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"})
        q.fieldByName(c).setDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    q.fieldByName("PESO_SAIDA").setDisplayFormat(QStringLiteral("#,###,###,##0.000"));
    for (const char* c : {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
                          "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"})
        q.fieldByName(c).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    mmResolucaoDivergecia->setPlainText(q.isEmpty() ? QString() : q.fieldByName("COMO_RESOLVER").asString());
}

void TF_Nota_Entrada_Detalhe::Q_DivergenciaRecepcaoFisicaDetAfterOpen() {
    db::Query& d = Q_DivergenciaRecepcaoFisicaDet;
    const QString tres = QStringLiteral("#,###,###,##0.000"), dois = QStringLiteral("#,###,###,##0.00"),
                  inteiro = QStringLiteral("#,###,###,##0");
    RecepcaoFisica->setDetailLevel(&d, QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("CODIGO_MATERIAL_PAI"),
                                   {{QStringLiteral("Produto"), QStringLiteral("DESCRICAO_PRODUTO"), QString(), false, 253},
                                    {QStringLiteral("Und"), QStringLiteral("UNIDADE"), QString(), false, 40},
                                    {QStringLiteral("Pç Nota"), QStringLiteral("QTDE_NOTA"), dois, true, 70},
                                    {QStringLiteral("Kg Nota"), QStringLiteral("PESO_NOTA"), tres, true, 90},
                                    {QStringLiteral("Pç Recepção"), QStringLiteral("QTDE_RECEPCAO"), dois, true, 70},
                                    {QStringLiteral("Kg Recepção"), QStringLiteral("PESO_RECEPCAO"), tres, true, 90},
                                    {QStringLiteral("Pç Refat."), QStringLiteral("QTDE_REFATURAMENTO"), inteiro, true, 70},
                                    {QStringLiteral("Kg Refat."), QStringLiteral("PESO_REFATURAMENTO"), tres, true, 90},
                                    {QStringLiteral("Ajus.Entrada"), QStringLiteral("QTDE_AJUSTE_ENTRADA"), tres, true, 90},
                                    {QStringLiteral("Ajus.Saída"), QStringLiteral("QTDE_AJUSTE_SAIDA"), tres, true, 90},
                                    {QStringLiteral("Pç Compl."), QStringLiteral("QTDE_COMPLEMENTO"), dois, true, 70},
                                    {QStringLiteral("Kg Compl."), QStringLiteral("PESO_COMPLEMENTO"), tres, true, 90},
                                    {QStringLiteral("Pç Dev."), QStringLiteral("QTDE_DEVOLUCAO"), dois, true, 70},
                                    {QStringLiteral("Kg Dev."), QStringLiteral("PESO_DEVOLUCAO"), tres, true, 90}});
    RecepcaoFisica->refreshDetail();
    if (!Q_DivergenciaRecepcaoFisica.active() || d.isEmpty()) return;
    // Every material opens with its components shown.
    for (int linha = 0; linha < Q_DivergenciaRecepcaoFisica.rowCount(); ++linha) RecepcaoFisica->setExpanded(linha, true);
}

void TF_Nota_Entrada_Detalhe::RecepcaoFisicaDBDifPesoCustomDrawCell(ui::GridCell& c) {
    if (!c.column || c.column->fieldName() != QLatin1String("DIFERENCA_PESO")) return;
    db::Query& q = Q_DivergenciaRecepcaoFisica;
    const core::Decimal diferenca =
        core::Decimal::fromVariant(q.atRow(c.row, [&q] { return q.fieldByName("DIFERENCA_PESO").value(); }));
    if (c.selected) {
        c.background = kSelecao;
        c.textColor = Qt::white;
        c.bold = false;
        return;
    }
    const bool negativa = diferenca < core::Decimal(0);
    c.textColor = negativa ? QColor(Qt::red) : QColor(Qt::black);
    c.bold = negativa;
}

// --- The payment protocol ------------------------------------------------------

void TF_Nota_Entrada_Detalhe::MontaProtocolo(print::Report& r) {
    detalhe_entrada::MontaProtocolo(r);
    r.detail.beforePrint = [this](print::Band& banda, const print::ReportContext& c) { ppDetailBand1BeforePrint(banda, c); };
    r.beforePrint = [this](print::Report& rel) { ppProtocoloBeforePrint(rel); };
}

void TF_Nota_Entrada_Detalhe::ppDetailBand1BeforePrint(print::Band& b, const print::ReportContext& c) {
    detalhe_entrada::MostraPartesProtocolo(b, c, blocosNaPagina(c));
}

int TF_Nota_Entrada_Detalhe::blocosNaPagina(const print::ReportContext& c) const {
    return blocosPorPagina_ > 0 ? c.row % blocosPorPagina_ + 1 : 1;
}

void TF_Nota_Entrada_Detalhe::ppProtocoloBeforePrint(print::Report& r) {
    blocosPorPagina_ = detalhe_entrada::BlocosPorPagina(r);
    if (!lista_->Q_ConfigZelta.active()) lista_->Q_ConfigZelta.open();
    const bool configuracao = !lista_->Q_ConfigZelta.isEmpty();
    detalhe_entrada::MascarasProtocolo(Q_Protocolo, configuracao, configuracao ? PaisEmpresa() : 0);
}

void TF_Nota_Entrada_Detalhe::btnProtocoloClick(QObject*) {
    detalhe_entrada::ImprimeProtocolo(this, Q_Protocolo, campo("SEQUENCIAL_NOTA_ENTRADA").value(),
                                      [this](print::Report& r) { MontaProtocolo(r); });
}

} // namespace zelta
