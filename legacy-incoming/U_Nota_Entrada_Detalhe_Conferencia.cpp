// The "Conferência" tab of an earlier incoming note: the divergences the
// closing check found (obligatory ones in red), the write-off or the workflow
// request that settled them, and for goods received physically the comparison
// per material of the note with its reception and the documents that correct
// it, with the component products of composite materials beneath. The
// "Protocolo" button prints one block per payable title, to be signed on
// receipt, check and authorisation.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RecepcaoFisicaComponentes.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/NumberFormat.h"
#include "platform/print/DataPipeline.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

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

// One row per payable title of the note: its own titles without a link row,
// and the titles linked to it; advances never.
const char* const kSqlProtocolo = R"(SELECT /*PRG #1754*/ X.* FROM (
SELECT T.SEQUENCIAL_TITULO_PAGAR CHAVE, E.CODIGO_ESPECIE, T.NUMERO_TITULO TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO,
       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_BANCO, T.NUMERO_TITULO_BANCO,
       ZELTA.FORMATA_CNPJ(F.CGC) CNPJ_FORNECEDOR, F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       F.NOME_FANTASIA FANTASIA_FORNECEDOR, F.ENDERECO || ', ' || F.NUMERO ENDERECO_FORNECEDOR1,
       'CEP ' || F.CEP || ' - ' || F.BAIRRO || ' - ' || F.CIDADE || ' - ' || F.UF ENDERECO_FORNECEDOR2,
       N.ESPECIE, N.NUMERO_NOTA NOTA_ENTRADA, N.DATA_ENTRADA DATA_ENTRADA_NOTA,
       CAT.CODIGO_CATEGORIA || ' - ' || CAT.DESCRICAO CATEGORIA_NOTA,
       T.VALOR VALOR_TITULO, N.VALOR_TOTAL VALOR_NOTA, T.OBSERVACAO,
       FAV.NOME NOME_VENDEDOR_FAV,
       CASE WHEN NVL(FAV.CODIGO_BANCO, 0) = 0 THEN NULL ELSE FAV.CODIGO_BANCO || ' - ' || B.NOME END BANCO_FAV,
       FAV.CODIGO_AGENCIA CODIGO_AGENCIA_FAV, FAV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV,
       FAV.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_FORNECEDOR_FAV, FAV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_FAV
  FROM ZELTA_FIN.TITULO_PAGAR T
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)
  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = FAV.CODIGO_BANCO
  LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE (T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
        AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
        OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                                          WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA))
   AND NVL(T.ORIGEM, ' ') <> 'A') X
 ORDER BY X.DATA_VENCIMENTO, X.CHAVE)";

const QColor kSelecao(10, 36, 106);

double mm(double v) { return v * 72.0 / 25.4; }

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
    Q_DivergenciaRecepcaoFisicaDet.sql().setText(detalhe_entrada::SqlRecepcaoFisicaComponentes());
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

    Q_Protocolo.sql().setText(QString::fromUtf8(kSqlProtocolo));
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
    r.title = QStringLiteral("Protocolo de Pagamento");
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    print::Band& b = r.detail;
    b.height = mm(94.7);
    const auto caixa = [&b](const char* nome, double topo, double esquerda, double largura, double altura) {
        b.addBox(QString::fromLatin1(nome), QRectF(mm(esquerda), mm(topo), mm(largura), mm(altura)));
    };
    // The form's positions are measured for Arial; Liberation Sans keeps its widths.
    const auto estilo = [](print::ReportItem& i, int pontos, bool negrito) -> print::ReportItem& {
        i.font.setFamily(QStringLiteral("Liberation Sans"));
        i.font.setPointSize(pontos);
        i.font.setBold(negrito);
        return i;
    };
    const auto linha = [](double topo, double esquerda, double largura) {
        return QRectF(mm(esquerda), mm(topo), mm(largura), mm(4.2));
    };
    const auto texto = [&](const char* nome, double topo, double esquerda, double largura, const char* t, int pontos = 8,
                           bool negrito = false) -> print::ReportItem& {
        return estilo(b.addLabel(QString::fromLatin1(nome), linha(topo, esquerda, largura), QString::fromUtf8(t)), pontos,
                      negrito);
    };
    const auto campo = [&](const char* nome, double topo, double esquerda, double largura, const char* f, int pontos = 8,
                           bool negrito = false) -> print::ReportItem& {
        return estilo(b.addField(QString::fromLatin1(nome), linha(topo, esquerda, largura), QString::fromLatin1(f)), pontos,
                      negrito);
    };
    caixa("shpBloco", 2.9, 1.1, 194.5, 88.4);
    texto("lblTitulo", 6.3, 3.7, 70, "Protocolo de Pagamento", 11, true);
    caixa("shpChave", 5.8, 78.8, 33.0, 6.0);
    texto("lblChave", 6.9, 79.6, 10, "Chave:");
    campo("dbChave", 6.9, 90.0, 21, "CHAVE");
    caixa("shpTitulo", 5.8, 113.0, 32.0, 6.0);
    campo("dbEspecie", 6.9, 114.3, 10, "CODIGO_ESPECIE", 8, true);
    campo("dbTitulo", 6.9, 124.5, 20, "TITULO", 8, true);
    caixa("shpVencimento", 5.0, 146.1, 48.0, 7.0);
    texto("lblVencimento", 6.1, 148.2, 22.5, "Vencimento:", 11, true);
    campo("dbVencimento", 6.1, 171.0, 23, "DATA_VENCIMENTO", 11, true);
    const struct {
        const char *rotulo, *texto, *campo;
        double topo, esquerda;
    } linhas[] = {{"lblCnpj", "CNPJ:", "CNPJ_FORNECEDOR", 16.7, 2.9},
                  {"lblFornecedor", "Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 20.6, 2.9},
                  {nullptr, nullptr, "FANTASIA_FORNECEDOR", 24.6, 22.0},
                  {nullptr, nullptr, "ENDERECO_FORNECEDOR1", 28.6, 22.0},
                  {nullptr, nullptr, "ENDERECO_FORNECEDOR2", 32.5, 22.0},
                  {"lblNotaEntrada", "Nota Entrada:", "NOTA_ENTRADA", 38.1, 2.9},
                  {"lblDataEntrada", "Data Entrada:", "DATA_ENTRADA_NOTA", 42.1, 2.9},
                  {"lblCategoria", "Categoria:", "CATEGORIA_NOTA", 46.0, 2.9},
                  {"lblValorNota", "Valor Nota:", "VALOR_NOTA", 50.0, 2.9}};
    for (const auto& l : linhas) {
        if (l.rotulo) texto(l.rotulo, l.topo, l.esquerda, 19, l.texto);
        campo((QByteArray("db") + l.campo).constData(), l.topo, 22.0, 118, l.campo);
    }
    // The note's number follows its species.
    b.item(QStringLiteral("dbNOTA_ENTRADA"))->expression = [](const print::ReportContext& c) {
        return c.text(QStringLiteral("ESPECIE")) + QLatin1Char(' ') + c.text(QStringLiteral("NOTA_ENTRADA"));
    };
    b.item(QStringLiteral("dbNOTA_ENTRADA"))->kind = print::ReportItem::Kind::Expression;
    const struct {
        const char *rotulo, *texto, *campo;
        double topo;
    } direita[] = {{"lblEmissao", "Emissão:", "DATA_EMISSAO", 16.7},
                   {"lblEmpresa", "Empresa:", "CODIGO_EMPRESA", 20.6},
                   {"lblEmpresaLocal", "Empresa Local", "CODIGO_EMPRESA_LOCAL", 24.6},
                   {"lblBanco", "Banco:", "CODIGO_BANCO", 28.6},
                   {"lblBoleto", "Número Boleto:", "NUMERO_TITULO_BANCO", 32.5}};
    for (const auto& l : direita) {
        texto(l.rotulo, l.topo, 142.6, 24, l.texto);
        campo((QByteArray("db") + l.campo).constData(), l.topo, 167.0, 28, l.campo);
    }
    caixa("shpValor", 41.0, 146.1, 48.0, 7.0);
    campo("dbValorTitulo", 42.1, 147.0, 46, "VALOR_TITULO", 11, true).alignment = Qt::AlignRight | Qt::AlignTop;
    caixa("shpObservacao", 56.1, 3.7, 96.0, 22.0);
    print::ReportItem& obs = texto("lblObservacoes", 56.6, 4.5, 30, "Observações");
    obs.font.setItalic(true);
    print::ReportItem& memo = b.addMemo(QStringLiteral("dbObservacao"), QRectF(mm(4.5), mm(61.0), mm(94.0), mm(16.5)),
                                        QString(), false);
    memo.field = QStringLiteral("OBSERVACAO");
    memo.wordWrap = true;
    memo.font.setFamily(QStringLiteral("Liberation Sans"));
    memo.font.setPointSize(7);
    texto("lblVendedor", 56.6, 102.4, 16, "Vendedor:");
    campo("dbVendedor", 56.6, 118.0, 76, "NOME_VENDEDOR_FAV");
    caixa("shpBancoFav", 60.9, 102.4, 92.0, 17.0);
    texto("lblBancoFav", 61.6, 103.2, 16, "Banco:");
    campo("dbBancoFav", 61.6, 118.0, 75, "BANCO_FAV");
    texto("lblAgenciaFav", 66.6, 103.2, 16, "Agência:");
    campo("dbAgenciaFav", 66.6, 118.0, 30, "CODIGO_AGENCIA_FAV");
    texto("lblDigAgenciaFav", 66.6, 150.0, 14, "Dígito:");
    campo("dbDigAgenciaFav", 66.6, 164.0, 20, "DIGITO_AGENCIA_FAV");
    texto("lblContaFav", 71.6, 103.2, 16, "Conta:");
    campo("dbContaFav", 71.6, 118.0, 30, "CONTA_CORRENTE_FORNECEDOR_FAV");
    texto("lblDigContaFav", 71.6, 150.0, 14, "Dígito:");
    campo("dbDigContaFav", 71.6, 164.0, 20, "DIGITO_CONTA_CORRENTE_FAV");
    int assinatura = 0;
    for (const auto& [esquerda, legenda] : {std::pair{9.0, "Recepção"}, std::pair{72.0, "Conferência"},
                                            std::pair{136.0, "Autorização"}}) {
        const QString n = QString::number(++assinatura);
        b.addLine(QStringLiteral("linAssinatura") + n, QPointF(mm(esquerda), mm(81.0)), QPointF(mm(esquerda + 52), mm(81.0)));
        print::ReportItem& l = b.addLabel(QStringLiteral("lblAssinatura") + n,
                                          QRectF(mm(esquerda), mm(85.2), mm(52), mm(4.2)), QString::fromUtf8(legenda));
        estilo(l, 8, false);
        l.alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    b.addLine(QStringLiteral("linCorte"), QPointF(0, mm(93.1)), QPointF(r.pageSize().width() - mm(12.7), mm(93.1)), 0.3);
    b.beforePrint = [this](print::Band& banda, const print::ReportContext& c) { ppDetailBand1BeforePrint(banda, c); };
    r.beforePrint = [this](print::Report& rel) { ppProtocoloBeforePrint(rel); };
}

void TF_Nota_Entrada_Detalhe::ppDetailBand1BeforePrint(print::Band& b, const print::ReportContext& c) {
    // Two blocks fill a page: the second one's cut line would fall on the page's edge.
    b.item(QStringLiteral("linCorte"))->visible = blocosNaPagina(c) != 2;
    const bool vendedor = !c.text(QStringLiteral("NOME_VENDEDOR_FAV")).trimmed().isEmpty();
    b.item(QStringLiteral("lblVendedor"))->visible = vendedor;
    b.item(QStringLiteral("dbVendedor"))->visible = vendedor;
    const bool banco = !c.text(QStringLiteral("BANCO_FAV")).trimmed().isEmpty();
    for (const char* n : {"shpBancoFav", "lblBancoFav", "dbBancoFav", "lblAgenciaFav", "dbAgenciaFav", "lblDigAgenciaFav",
                          "dbDigAgenciaFav", "lblContaFav", "dbContaFav", "lblDigContaFav", "dbDigContaFav"})
        b.item(QString::fromLatin1(n))->visible = banco;
}

int TF_Nota_Entrada_Detalhe::blocosNaPagina(const print::ReportContext& c) const {
    return blocosPorPagina_ > 0 ? c.row % blocosPorPagina_ + 1 : 1;
}

void TF_Nota_Entrada_Detalhe::ppProtocoloBeforePrint(print::Report& r) {
    // The blocks are all one height: which block of its page a title is follows from its row.
    const double corpo = r.pageSize().height() - mm(r.marginsMm.top() + r.marginsMm.bottom());
    blocosPorPagina_ = std::max(1, int(corpo / r.detail.height));
    for (const char* c : {"VALOR_TITULO", "VALOR_NOTA"})
        Q_Protocolo.fieldByName(c).setDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
    if (!lista_->Q_ConfigZelta.active()) lista_->Q_ConfigZelta.open();
    if (lista_->Q_ConfigZelta.isEmpty()) return;
    const bool paraguai = PaisEmpresa() == 5860;
    Q_Protocolo.fieldByName("TITULO").setDisplayFormat(paraguai ? QStringLiteral("000-###-#######-#;0;")
                                                                : QStringLiteral("#;0;"));
    if (paraguai) Q_Protocolo.fieldByName("NOTA_ENTRADA").setDisplayFormat(QStringLiteral("000-###-#######;0;_"));
}

void TF_Nota_Entrada_Detalhe::btnProtocoloClick(QObject*) {
    db::Query& q = Q_Protocolo;
    q.close();
    q.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    q.last();
    q.first();
    if (q.isEmpty()) {
        q.close();
        ui::Dialogs::messageDlg(QStringLiteral("Não existe Protocolo a ser impresso!"), ui::mtWarning, ui::mbOK);
        return;
    }
    const auto fecha = qScopeGuard([&q] { q.close(); });
    print::DataSetPipeline dados(q);
    print::Report relatorio;
    MontaProtocolo(relatorio);
    relatorio.data = &dados;
    TF_Preview(this).Execute(relatorio);
}

} // namespace zelta
