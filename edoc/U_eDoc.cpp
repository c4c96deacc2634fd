#include "edoc/U_eDoc.h"
#include "platform/db/MarkRows.h"
#include "edoc/U_eDoc_Certificados.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_ExportacaoNFe.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_EPEC.h"
#include "edoc/U_eDoc_Inutilizacao.h"
#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_eDoc_Comprovantes.h"
#include "edoc/U_eDoc_NFSe.h"
#include "edoc/U_eDoc_Facades.h"
#include "edoc/U_eDoc_PainelImpressao.h"
#include "edoc/U_eDoc_Impressao.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "edoc/U_eDoc_VendasCartao.h"
#include "edoc/U_eDoc_AverbacaoSeguro.h"
#include "edoc/U_eDoc_MDFe_Eventos.h"
#include "edoc/U_eDoc_ArquivoLayout.h"
#include "edoc/U_eDoc_AvisoTransportadora.h"
#include "edoc/U_eDoc_Documentos.h"
#include "edoc/U_eDoc_Observacoes.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/Exception.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/InputLock.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

#include <vector>

namespace zelta {

namespace {

// The MDF-e lists' columns: the manifest with the names of its situation,
// emission form and issuer type, and its document count.
const QString kColunasMDFe = QStringLiteral(
    "'MDF' ESPECIE, M.ID_MDFE, M.CODIGO_EMPRESA, M.MODELO_CODIGO_DOCUMENTO, M.SERIE, M.NUMERO_MDFE, M.CHAVE_ACESSO,"
    " M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.TIPO_EMITENTE, M.EMITENTE_ID_ENTIDADE, M.EMITENTE_CNPJ, M.EMITENTE_RAZAO_SOCIAL,"
    " M.DATA_EMISSAO, M.TOTAL_VALOR_MERCADORIA_TRANSP, M.TOTAL_PESO_BRUTO_CARGA, M.VEICULO1_PLACA PLACA,"
    " M.VEICULO2_PLACA, M.VEICULO3_PLACA, M.VEICULO4_PLACA, M.SEQUENCIAL_ROMANEIO, M.ID_CTE_VIAGEM, M.USUARIO_CRIACAO,"
    " M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.DATA_AUTORIZACAO, M.USUARIO_TRANSMISSAO,"
    " SUBSTR(ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO,"
    " SUBSTR(ZELTA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO,"
    " SUBSTR(ZELTA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE,"
    " NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0)"
    " + NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC, CAST(NULL AS VARCHAR2(60)) LINHA_DIGITAVEL");

// Runs an action when its label is clicked with the left button.
class CliqueCopiaChave : public QObject {
public:
    CliqueCopiaChave(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            acao_();
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<void()> acao_;
};

const QString kIdentificadorNotaEntrada = QStringLiteral("Ex_F_Nota_Entrada_Novo");
const QString kNadaAGerenciar = QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado");

// Situation and emission-form descriptions as the lists show them.
const QString kDescricaoSituacao = QStringLiteral(
    "SUBSTR(DECODE(NF.SITUACAO, 'D', 'Em Digitação', 'P', 'Em Processamento', 'A', 'Autorizada', "
    "'C', 'Cancelada', 'G', 'Denegada', 'E', 'Encerrada', 'X', 'Uso Indevido', NF.SITUACAO), 1, 100)");
const QString kDescricaoFormaEmissao = QStringLiteral(
    "SUBSTR(DECODE(NF.FORMA_EMISSAO, 1, 'Normal', 2, 'Contingência FS', 3, 'Contingência SCAN', "
    "4, 'Contingência EPEC', 5, 'Contingência FS-DA', 6, 'Contingência SVC-AN', 7, 'Contingência SVC-RS', "
    "9, 'Contingência Off-Line'), 1, 100)");

QPushButton* botao(const QString& nome, const QString& titulo, QWidget* pai) {
    auto* b = new QPushButton(titulo, pai);
    b->setObjectName(nome);
    return b;
}

QLabel* rotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QGroupBox* grupo(const QString& nome, const QString& titulo, QWidget* pai) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    return g;
}

// A list grid on its page, its columns after the tick column.
ui::DataGrid* grade(const QString& nome, db::DataSource& fonte, ui::TabSheet* pagina,
                    std::initializer_list<ui::ColumnSpec> colunas) {
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* g = new ui::DataGrid(nome, pagina);
    g->setDataSource(&fonte);
    TF_eDoc::colunasLista(g, {colunas.begin(), colunas.size()});
    layout->addWidget(g);
    return g;
}

// A row of buttons under a page's grid, packed to the left.
void linhaBotoes(ui::TabSheet* pagina, std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : botoes) linha->addWidget(b);
    linha->addStretch(1);
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(linha);
}

} // namespace

QString nomeAcaoEdoc(TAcaoEdoc acao) {
    static const char* const nomes[] = {
        "Envia", "Resolve", "Cancela", "Reenvia Email", "Exporta XML", "Imprime", "Preview", "Inutiliza", "Atualiza",
        "Altera Modo", "Observações", "Desfazer Faturamento", "Documentos", "Certificados", "Comprovantes", "Encerra",
        "Monitoramento", "Termo Compromisso", "Exportar para Excel", "Desfazer Manifestação", "Averbar Seguro",
        "Inserir Condutor", "Imprime", "Integral", "Formulário"};
    static_assert(std::size(nomes) == size_t(TAcaoEdoc::CancelaFormulario) + 1, "one caption per action");
    return QString::fromUtf8(nomes[int(acao)]);
}

// --- Construction ------------------------------------------------------------------

TF_eDoc::TF_eDoc(QWidget* owner)
    : TF_Single_Form5(owner),
      relatorioConferencia_(std::make_unique<print::Report>()),
      Relatorio(*relatorioConferencia_),
      Q_NFe(DataBaseName(), QStringLiteral("Q_NFe")),
      Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")),
      Q_OrdemCompra(DataBaseName(), QStringLiteral("Q_OrdemCompra")),
      Q_Cte(DataBaseName(), QStringLiteral("Q_Cte")),
      Q_Viagem(DataBaseName(), QStringLiteral("Q_Viagem")),
      Q_NFSe(DataBaseName(), QStringLiteral("Q_NFSe")),
      Q_MDFe(DataBaseName(), QStringLiteral("Q_MDFe")),
      Q_NotasDestinadas(DataBaseName(), QStringLiteral("Q_NotasDestinadas")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_ParametrosVendas(DataBaseName(), QStringLiteral("Q_ParametrosVendas")),
      Q_NFeSelecionada(DataBaseName(), QStringLiteral("Q_NFeSelecionada")),
      Q_CTeSelecionada(DataBaseName(), QStringLiteral("Q_CTeSelecionada")),
      Q_MDFeSelecionada(DataBaseName(), QStringLiteral("Q_MDFeSelecionada")),
      Q_NFSeSelecionada(DataBaseName(), QStringLiteral("Q_NFSeSelecionada")),
      DS_NFe(QStringLiteral("DS_NFe"), &Q_NFe),
      DS_Romaneio(QStringLiteral("DS_Romaneio"), &Q_Romaneio),
      DS_OrdemCompra(QStringLiteral("DS_OrdemCompra"), &Q_OrdemCompra),
      DS_Cte(QStringLiteral("DS_Cte"), &Q_Cte),
      DS_Viagem(QStringLiteral("DS_Viagem"), &Q_Viagem),
      DS_NFSe(QStringLiteral("DS_NFSe"), &Q_NFSe),
      DS_MDFe(QStringLiteral("DS_MDFe"), &Q_MDFe),
      DS_NotasDestinadas(QStringLiteral("DS_NotasDestinadas"), &Q_NotasDestinadas),
      dadosConferencia_(std::make_unique<print::DataSetPipeline>(Q_DanfeConferencia)),
      dadosConferenciaItem_(std::make_unique<print::DataSetPipeline>(Q_DanfeConferenciaItem)) {
    setObjectName(QStringLiteral("F_eDoc"));
    setCaption(QStringLiteral("Gerenciador e-Doc"));
    montaQueries();
    montaRelatorioConferencia();
    montaJanela();
    montaModos();
    InstalaEnvioNFe(*this);
    InstalaExportacaoNFe(*this);
    InstalaImpressao(*this);
    InstalaSupplierPay(*this);
    InstalaVendasCartao(*this);
    InstalaMonitoramento(*this);
    InstalaBoletos(*this);
    InstalaMDFe(*this);
    InstalaInutilizacao(*this);
    InstalaInutilizacaoCTe(*this);
    InstalaContingenciaEPEC(*this);
    InstalaComprovantes(*this);
    InstalaCertificados(*this);
    InstalaNFSe(*this);
    InstalaFacades(*this);
    InstalaPainelImpressao(*this);
    InstalaCTe(*this);
    InstalaAverbacaoSeguro(*this);
    // A cancelled CT-e's endorsement is cancelled with the insurer too.
    AverbarAposAcao(*this, TAcaoEdoc::Cancela);
    InstalaEventosMDFe(*this);
    InstalaAvisoTransportadora(*this);
    InstalaArquivoExpedicao(*this);
    InstalaDocumentos(*this);
    InstalaObservacoes(*this);
    fireCreate();
    F_eDoc = this;
}

TF_eDoc::~TF_eDoc() {
    if (F_eDoc == this) F_eDoc = nullptr;
}

TF_eDoc* F_eDoc = nullptr;

void TF_eDoc::montaQueries() {
    // Ticking a row never writes to the database: the lists keep their changes.
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe, &Q_NotasDestinadas})
        q->setCachedUpdates(true);

    Q_NFe.sql().setLines({
        QStringLiteral("SELECT 1 SEL, NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, V.EMIT_CNPJ_CPF CNPJ,"),
        QStringLiteral("       DECODE(NF.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,"),
        QStringLiteral("       NF.NUMERO_DOCUMENTO, NF.SERIE, NF.ID_ENTIDADE_DEST ENTIDADE, NF.DEST_NOME RAZAO_SOCIAL,"),
        QStringLiteral("       NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.ORIGEM, NF.FORMA_EMISSAO,"),
        QStringLiteral("       ") + kDescricaoSituacao + QStringLiteral(" SITUACAO_NOTA,"),
        QStringLiteral("       ") + kDescricaoFormaEmissao + QStringLiteral(" DESCRICAO_FORMA_EMISSAO,"),
        QStringLiteral("       DECODE(NF.NUMERO_PROTOCOLO, NULL, NULL, NF.NUMERO_PROTOCOLO || ' - ' || "
                       "TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')) PROTOCOLO,"),
        QStringLiteral("       NF.USUARIO_AUTORIZACAO FEITO_POR,"),
        QStringLiteral("       DECODE(NF.NUMERO_PROTOCOLO_CANCELAMENTO, NULL, NULL, NF.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || "
                       "TO_CHAR(NF.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')) PROTOCOLO_CANCELAMENTO,"),
        QStringLiteral("       NF.USUARIO_CANCELAMENTO FEITO_POR_CANCELAMENTO"),
        QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_NFE.VW_NFE2 V"),
        QStringLiteral(" WHERE V.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"),
        QStringLiteral("   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND (V.VISUALIZAR = 1 OR (SELECT CODIGO_PAIS_EMPRESA FROM ZELTA.CONFIG_ZELTA WHERE ROWNUM = 1) = 5860)"),
    });

    const QString selPendente = QStringLiteral("DECODE(NF.SITUACAO, 'P', 1, 'D', 1, 0) SEL");
    const QString colunasNota = QStringLiteral(
        "NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DEST_NOME RAZAO_SOCIAL, "
        "NF.DATA_EMISSAO, TO_CHAR(NF.DATA_SAIDA, 'DD/MM/YYYY') DATA_SAIDA, NF.VALOR_TOTAL, NF.SITUACAO, "
        "NF.FORMA_EMISSAO, NF.CHAVE_ACESSO, ") + kDescricaoSituacao + QStringLiteral(" SITUACAO_NOTA");

    Q_Romaneio.sql().setLines({
        QStringLiteral("SELECT ") + selPendente +
            QStringLiteral(", NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA, ") + colunasNota,
        QStringLiteral("       , NF.PESO_BRUTO"),
        QStringLiteral("       , NVL((SELECT DECODE(NVL(PD.REENTREGA, 0), 1, 'Sim', 'Não') FROM ZELTA_VEN.PEDIDO PD"),
        QStringLiteral("               WHERE PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO), 'Não') REENTREGA"),
        QStringLiteral("  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"),
        QStringLiteral("   AND NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)"),
        QStringLiteral(" ORDER BY NS.SEQUENCIAL_ROMANEIO, NF.NUMERO_DOCUMENTO"),
    });
    Q_Romaneio.setKeyFields(QStringLiteral("ID_NOTA_FISCAL"));

    // Entry notes of the order's closed settlements (purchase, producer and
    // complement notes alike hang from the settlement).
    Q_OrdemCompra.sql().setLines({
        QStringLiteral("SELECT ") + selPendente + QStringLiteral(", A.ID_ORDEM_COMPRA, ") + colunasNota,
        QStringLiteral("  FROM ZELTA_PEC.ACERTO A, ZELTA_PEC.ACERTO_NOTA_FISCAL ANF, ZELTA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE ANF.SEQUENCIAL_ACERTO = A.SEQUENCIAL_ACERTO"),
        QStringLiteral("   AND NF.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND A.SITUACAO = 'F'"),
        QStringLiteral("   AND A.ID_ORDEM_COMPRA = :ID_ORDEM_COMPRA"),
        QStringLiteral(" ORDER BY NF.NUMERO_DOCUMENTO"),
    });

    const QString colunasCte = QStringLiteral(
        "DECODE(C.SITUACAO, 'P', DECODE(NVL(C.DOCUMENTO_MANUAL, 0), 0, 1, 0), 'D', "
        "DECODE(NVL(C.DOCUMENTO_MANUAL, 0), 0, 1, 0), 0) SEL, C.ID_CTE, C.ID_CTE_VIAGEM, C.SEQUENCIAL_ROMANEIO, "
        "C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, C.DATA_EMISSAO, C.VALOR_TOTAL_CARGA, C.SITUACAO, "
        "C.CHAVE_ACESSO, C.EMITENTE_CNPJ CNPJ, SUBSTR(ZELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) "
        "SITUACAO_NOTA");
    Q_Cte.sql().setLines({
        QStringLiteral("SELECT ") + colunasCte,
        QStringLiteral("  FROM ZELTA_FIS.CTE C"),
        QStringLiteral(" WHERE C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 15)"),
        QStringLiteral(" ORDER BY C.SERIE, C.NUMERO_DOCUMENTO"),
    });
    Q_Viagem.sql().setLines({
        QStringLiteral("SELECT ") + colunasCte,
        QStringLiteral("  FROM ZELTA_FIS.CTE C"),
        QStringLiteral(" WHERE C.ID_CTE_VIAGEM IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)"),
        QStringLiteral(" ORDER BY C.SERIE, C.NUMERO_DOCUMENTO"),
    });
    montaQueriesRomaneio(colunasCte);
    // The MDF-e billing hands over under key 16; every one starts ticked.
    Q_MDFe.sql().setLines({
        QStringLiteral("SELECT /*9038*/ 1 SEL, ") + kColunasMDFe,
        QStringLiteral("  FROM ZELTA_FIS.MDFE M"),
        QStringLiteral(" WHERE M.ID_MDFE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 16)"),
        QStringLiteral("   AND M.SITUACAO_FECHAMENTO = 'F'"),
        QStringLiteral(" ORDER BY M.NUMERO_MDFE"),
    });
    // Q_MDFeAfterOpen: the value and the document count as the page shows them.
    Q_MDFe.afterOpen = [](db::DataSet& lista) {
        if (db::Field* valor = lista.findField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
            ui::setValueKind(*valor, ui::ValueKind::Money);
        if (db::Field* documentos = lista.findField(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
            documentos->setDisplayFormat(QStringLiteral("#,0"));
    };
    Q_NFSe.sql().setLines({
        QStringLiteral("SELECT ") + selPendente + QStringLiteral(", ") + colunasNota,
        QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :ID_NOTA_FISCAL)"),
        QStringLiteral(" ORDER BY NF.SERIE, NF.NUMERO_DOCUMENTO"),
    });
    // A document the company did not issue itself is one imported from its issuer.
    Q_NotasDestinadas.sql().setLines({
        QStringLiteral("SELECT 1 SEL, NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, NF.NUMERO_DOCUMENTO, NF.SERIE,"),
        QStringLiteral("       NF.CHAVE_ACESSO, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.SITUACAO,"),
        QStringLiteral("       NF.CHAVE_ACESSO CHAVE_ACESSO_NFE, NF.NUMERO_DOCUMENTO NOTA_ENTRADA,"),
        QStringLiteral("       DECODE(NVL(NF.EMISSAO_PROPRIA, 1), 1, 0, 1) IMPORTADA,"),
        QStringLiteral("       DECODE(NVL(M.CODIGO, '55'), '57', 'CTE', 'NFE') ESPECIE"),
        QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_FIS.MODELO_DOCUMENTO_EFD M"),
        QStringLiteral(" WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD"),
        QStringLiteral("   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
    });

    Q_Parametros.sql().setLines({
        QStringLiteral("SELECT P.CODIGO_EMPRESA, TRANSLATE(E.CGC, '0./- ', '0') CNPJ, E.MUNICIPIO CIDADE, P.EDOC_GRUPO,"),
        QStringLiteral("       P.EDOC_MOTIVOS_CONTINGENCIA, NVL(P.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO,"),
        QStringLiteral("       NVL(P.ATIVA_CONTROLE_EPEC, 0) ATIVA_CONTROLE_EPEC, NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO,"),
        QStringLiteral("       CASE WHEN E.UF IN ('AC', 'AL', 'AP', 'DF', 'ES', 'MG', 'PB', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC', 'SE', 'SP', 'TO')"),
        QStringLiteral("            THEN 'SVC-AN' ELSE 'SVC-RS' END SVC,"),
        QStringLiteral("       NVL(FP.ENVIAR_EMAIL_BOLETO, 0) ENVIAR_EMAIL_BOLETO"),
        QStringLiteral("  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E, ZELTA_FIN.PARAMETROS FP"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND FP.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    Q_ParametrosVendas.sql().setLines({
        QStringLiteral("SELECT NVL(VP.UTILIZA_NFE, 0) UTILIZA_NFE,"),
        QStringLiteral("       DECODE(NVL(VP.UTILIZA_MONITORAMENTO_VIAGEM, 0), 1,"),
        QStringLiteral("              DECODE(COALESCE(VP.LAYOUT_INTEGRACAO_MONITORAMENTO, VP.LAYOUT_INTEGRACAO), 'R', 1, 0), 0) UTILIZA_MONITORAMENTO_VIAGEM,"),
        QStringLiteral("       NVL(VP.INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE"),
        QStringLiteral("  FROM ZELTA_FIS.EMPRESA E, ZELTA_VEN.PARAMETROS VP"),
        QStringLiteral(" WHERE VP.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA"),
        QStringLiteral("   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });

    Q_NFeSelecionada.sql().setLines({
        QStringLiteral("SELECT NF.*, NVL(VP.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA,"),
        QStringLiteral("       NVL(VP.IMPRIME_DOCUMENTO_PDF, 0) IMPRIME_DOCUMENTO_PDF,"),
        // Orders of the note shipped by label scanning: their cancellation asks where the goods go.
        QStringLiteral("       (SELECT COUNT(DISTINCT IP.SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.ITEM_PEDIDO IP"),
        QStringLiteral("         WHERE IP.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR,"),
        // Where each note's goods go, filled in by the cancellation dialog.
        QStringLiteral("       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO,"),
        // The issuing company as the certificates' totals blocks print it.
        QStringLiteral("       (SELECT E.MUNICIPIO FROM ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) CIDADE,"),
        QStringLiteral("       (SELECT E.RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) NOME_EMPRESA"),
        QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PARAMETROS VP"),
        QStringLiteral(" WHERE VP.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA"),
        QStringLiteral("   AND NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"),
        QStringLiteral(" ORDER BY NF.SERIE, NF.NUMERO_DOCUMENTO"),
    });
    Q_NFSeSelecionada.sql().setLines(Q_NFeSelecionada.sql().lines());
    Q_CTeSelecionada.sql().setLines({
        // The species ("CTe" or the paper "CT"), the category's flag of
        // documents issued outside the system and the taker's role decide
        // the buttons, the cancellation and the e-mail.
        QStringLiteral("SELECT C.*, NVL(C.ESPECIE, DECODE(NVL(C.DOCUMENTO_MANUAL, 0), 1, 'CT', 'CTe')) ESPECIE_DOCUMENTO,"),
        QStringLiteral("       NVL(CC.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) DOCUMENTO_EMITIDO_FORA_SISTEMA,"),
        QStringLiteral("       C.TOMADOR_SERVICO TOMADOR_PAPEL"),
        QStringLiteral("  FROM ZELTA_FIS.CTE C, ZELTA_FIS.CATEGORIA_CTE CC"),
        QStringLiteral(" WHERE CC.ID_CATEGORIA_CTE(+) = C.ID_CATEGORIA_CTE"),
        QStringLiteral("   AND C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"),
        QStringLiteral(" ORDER BY C.SERIE, C.NUMERO_DOCUMENTO"),
    });
    Q_MDFeSelecionada.sql().setLines({
        QStringLiteral("SELECT 1 SEL, ") + kColunasMDFe + QStringLiteral(", M.NUMERO_PROTOCOLO,"),
        QStringLiteral("       TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') DATA_HORA_EVENTO"),
        QStringLiteral("  FROM ZELTA_FIS.MDFE M"),
        QStringLiteral(" WHERE M.ID_MDFE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"),
        QStringLiteral(" ORDER BY M.NUMERO_MDFE"),
    });
}

void TF_eDoc::montaJanela() {
    // Wide enough for the service notice beside the extras at the default font.
    resize(1200, 605);
    setMinimumSize(760, 480);

    auto* corpo = new QWidget(this);
    auto* layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    // Pages on top, the log below: the splitter lets the clerk give the log room during a run.
    auto* divisor = new QSplitter(Qt::Vertical, corpo);
    divisor->setObjectName(QStringLiteral("SplitterEdoc"));
    auto* topo = new QWidget(divisor);
    auto* layoutTopo = new QVBoxLayout(topo);
    layoutTopo->setContentsMargins(0, 0, 0, 0);

    Panel4 = new QWidget(topo);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* barra = new QHBoxLayout(Panel4);
    barra->setContentsMargins(0, 0, 0, 0);
    B_SelecionarTodos = botao(QStringLiteral("B_SelecionarTodos"), QStringLiteral("Selecionar Todos"), Panel4);
    B_DesmarcarTodos = botao(QStringLiteral("B_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), Panel4);
    B_InverterSelecao = botao(QStringLiteral("B_InverterSelecao"), QStringLiteral("Inverter Seleção"), Panel4);
    B_ExportarExcel = botao(QStringLiteral("B_ExportarExcel"), QStringLiteral("Exportar para Excel"), Panel4);
    for (QPushButton* b : {B_SelecionarTodos, B_DesmarcarTodos, B_InverterSelecao, B_ExportarExcel}) barra->addWidget(b);
    barra->addStretch(1);
    layoutTopo->addWidget(Panel4);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), topo);
    montaPaginas();
    layoutTopo->addWidget(PageControl1, 1);

    pnlVerificaCertificado = new QWidget(topo);
    pnlVerificaCertificado->setObjectName(QStringLiteral("pnlVerificaCertificado"));
    auto* cert = new QHBoxLayout(pnlVerificaCertificado);
    cert->setContentsMargins(0, 0, 0, 0);
    cert->addWidget(new QLabel(QStringLiteral("Validade do Certificado:"), pnlVerificaCertificado));
    lblInfoDataCertificado = rotulo(QStringLiteral("lblInfoDataCertificado"), QString(), pnlVerificaCertificado);
    lblInfoCertificado = rotulo(QStringLiteral("lblInfoCertificado"), QString(), pnlVerificaCertificado);
    QFont negrito = lblInfoCertificado->font();
    negrito.setBold(true);
    lblInfoCertificado->setFont(negrito);
    cert->addWidget(lblInfoDataCertificado);
    cert->addWidget(lblInfoCertificado, 1);
    layoutTopo->addWidget(pnlVerificaCertificado);

    pnlAlerta = new QWidget(topo);
    pnlAlerta->setObjectName(QStringLiteral("pnlAlerta"));
    pnlAlerta->hide();
    layoutTopo->addWidget(pnlAlerta);

    montaPainelOperacoes(topo);
    layoutTopo->addWidget(Panel1);

    montaPainelPapel(topo);
    layoutTopo->addWidget(Pnl_Impressao);

    auto* baixo = new QWidget(divisor);
    auto* layoutBaixo = new QVBoxLayout(baixo);
    layoutBaixo->setContentsMargins(0, 0, 0, 0);
    GroupBoxProgresso = grupo(QStringLiteral("GroupBoxProgresso"), QStringLiteral("Progresso"), baixo);
    auto* prog = new QVBoxLayout(GroupBoxProgresso);
    RichProgresso = new ui::LogPane(QStringLiteral("RichProgresso"), GroupBoxProgresso);
    RichProgresso->setMinimumHeight(70);
    prog->addWidget(RichProgresso);
    layoutBaixo->addWidget(GroupBoxProgresso);

    pnlStatusComunicacaoManager = new QWidget(baixo);
    pnlStatusComunicacaoManager->setObjectName(QStringLiteral("pnlStatusComunicacaoManager"));
    auto* falha = new QVBoxLayout(pnlStatusComunicacaoManager);
    falha->setContentsMargins(0, 0, 0, 0);
    MemoMensagemFalhaComunicacao = new QPlainTextEdit(pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao->setObjectName(QStringLiteral("MemoMensagemFalhaComunicacao"));
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    QPalette p = MemoMensagemFalhaComunicacao->palette();
    p.setColor(QPalette::Text, Qt::red);
    MemoMensagemFalhaComunicacao->setPalette(p);
    falha->addWidget(MemoMensagemFalhaComunicacao);
    pnlStatusComunicacaoManager->hide();
    layoutBaixo->addWidget(pnlStatusComunicacaoManager);

    divisor->addWidget(topo);
    divisor->addWidget(baixo);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    layout->addWidget(divisor, 1);
    ClientLayout()->addWidget(corpo, 1);

    TimerAtualizaStatus = new ui::Timer(QStringLiteral("TimerAtualizaStatus"), this, 180000, true);
    TimerStandBy = new ui::Timer(QStringLiteral("TimerStandBy"), this, 60000, false);

    ui::bindClick(B_SelecionarTodos, this, &TF_eDoc::B_SelecionarTodosClick);
    ui::bindClick(B_DesmarcarTodos, this, &TF_eDoc::B_DesmarcarTodosClick);
    ui::bindClick(B_InverterSelecao, this, &TF_eDoc::B_InverterSelecaoClick);
    ligaAcoes();
    PageControl1->onChange = [this](QObject* sender) { PageControl1Change(sender); };
}

// Every button of the window runs an action routed by page: the documents'
// operations, and the other features, which say they are not available
// until their units install a routine.
void TF_eDoc::ligaAcoes() {
    const std::pair<QPushButton*, TAcaoEdoc> acoes[] = {
        {B_Envia, TAcaoEdoc::Envia}, {B_Resolve, TAcaoEdoc::Resolve}, {B_Cancela, TAcaoEdoc::Cancela},
        {B_ReenviaEmail, TAcaoEdoc::ReenviaEmail}, {B_ExportaXML, TAcaoEdoc::ExportaXML},
        {B_Imprime, TAcaoEdoc::Imprime}, {B_Preview, TAcaoEdoc::Preview}, {B_Inutiliza, TAcaoEdoc::Inutiliza},
        {B_Atualiza, TAcaoEdoc::Atualiza},
        {B_Documentos, TAcaoEdoc::Documentos}, {B_Certificados, TAcaoEdoc::Certificados},
        {B_Comprovantes, TAcaoEdoc::Comprovantes}, {B_Encerra, TAcaoEdoc::Encerra},
        {B_Monitoramento, TAcaoEdoc::Monitoramento}, {B_TermoCompromisso, TAcaoEdoc::TermoCompromisso},
        {B_ObservacoesRomaneio, TAcaoEdoc::Observacoes}, {B_DesfazerFaturamento, TAcaoEdoc::DesfazerFaturamento},
        {B_ObservacoesOrdemCompra, TAcaoEdoc::Observacoes}, {B_AverbarSeguroCte, TAcaoEdoc::AverbarSeguro},
        {B_DesfazerManifestacao, TAcaoEdoc::DesfazerManifestacao}, {B_ObservacoesViagem, TAcaoEdoc::Observacoes},
        {B_AverbarSeguroViagem, TAcaoEdoc::AverbarSeguro}, {B_ObservacoesMDFe, TAcaoEdoc::Observacoes},
        {B_InserirCondutor, TAcaoEdoc::InserirCondutor}, {B_ExportarExcel, TAcaoEdoc::ExportarExcel},
        {btnImprimeNota, TAcaoEdoc::ImprimeFormulario}, {BtnCancelaIntegral, TAcaoEdoc::CancelaIntegral},
        {BtnCancelaFormulario, TAcaoEdoc::CancelaFormulario}, {btnComprovantePy, TAcaoEdoc::Comprovantes},
        {btnDocumentosPy, TAcaoEdoc::Documentos},
    };
    for (const auto& [b, acao] : acoes) {
        const TAcaoEdoc a = acao;
        ui::bindClick(b, this, [this, a](QObject*) { executarAcao(a); });
    }
}

void TF_eDoc::montaPainelPapel(QWidget* pai) {
    Pnl_Impressao = new QWidget(pai);
    Pnl_Impressao->setObjectName(QStringLiteral("Pnl_Impressao"));
    auto* papel = new QHBoxLayout(Pnl_Impressao);
    papel->setContentsMargins(0, 0, 0, 0);
    btnImprimeNota = botao(QStringLiteral("btnImprimeNota"), QStringLiteral("Imprime"), Pnl_Impressao);
    BtnCancelaIntegral = botao(QStringLiteral("BtnCancelaIntegral"), QStringLiteral("Integral"), Pnl_Impressao);
    BtnCancelaFormulario = botao(QStringLiteral("BtnCancelaFormulario"), QStringLiteral("Formulário"), Pnl_Impressao);
    btnComprovantePy = botao(QStringLiteral("btnComprovantePy"), QStringLiteral("Comprovante"), Pnl_Impressao);
    btnDocumentosPy = botao(QStringLiteral("btnDocumentosPy"), QStringLiteral("Documentos"), Pnl_Impressao);
    for (QPushButton* b : {btnImprimeNota, BtnCancelaIntegral, BtnCancelaFormulario, btnComprovantePy, btnDocumentosPy})
        papel->addWidget(b);
    papel->addStretch(1);
    Pnl_Impressao->hide();
}

void TF_eDoc::montaPaginas() {
    TabSheetNFe = PageControl1->addPage(QStringLiteral("TabSheetNFe"), QStringLiteral("NFe"));
    TabSheetRomaneio = PageControl1->addPage(QStringLiteral("TabSheetRomaneio"), QStringLiteral("Romaneio"));
    TabSheetOrdemCompra = PageControl1->addPage(QStringLiteral("TabSheetOrdemCompra"), QStringLiteral("Ordem de Compra"));
    TabSheetCTe = PageControl1->addPage(QStringLiteral("TabSheetCTe"), QStringLiteral("CTe"));
    TabSheetViagem = PageControl1->addPage(QStringLiteral("TabSheetViagem"), QStringLiteral("Viagem"));
    TabSheetNFSe = PageControl1->addPage(QStringLiteral("TabSheetNFSe"), QStringLiteral("NFSe"));
    TabSheetMDFe = PageControl1->addPage(QStringLiteral("TabSheetMDFe"), QStringLiteral("MDFe"));
    TabSheetDFe = PageControl1->addPage(QStringLiteral("TabSheetDFe"), QStringLiteral(" DFe "));

    // The one note of the NF-e page, field by field.
    auto* nfe = new QVBoxLayout(TabSheetNFe);
    auto* campos = new QFormLayout;
    const std::array<std::pair<const char*, const char*>, 12> rotulos{{
        {"ID_NOTA_FISCAL", "ID"}, {"TIPO", "Tipo"}, {"NUMERO_DOCUMENTO", "Documento"}, {"ENTIDADE", "Entidade"},
        {"RAZAO_SOCIAL", "Razão Social"}, {"DATA_EMISSAO", "Data Emissão"}, {"VALOR_TOTAL", "Valor"},
        {"CHAVE_ACESSO", "Chave de Acesso"}, {"SITUACAO_NOTA", "Situação"}, {"DESCRICAO_FORMA_EMISSAO", "Modo"},
        {"PROTOCOLO", "Protocolo"}, {"FEITO_POR", "Feito por"},
    }};
    for (const auto& [campo, titulo] : rotulos) {
        QLabel* l = rotulo(QStringLiteral("lblNFe_") + QString::fromLatin1(campo), QString(), TabSheetNFe);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        campos->addRow(QString::fromUtf8(titulo), l);
        camposNFe[QString::fromLatin1(campo)] = l;
    }
    // The access key is what the clerk pastes into the tax authority's site:
    // a click or the pop-up menu copies it whole.
    QLabel* chave = camposNFe.at(QStringLiteral("CHAVE_ACESSO"));
    chave->setCursor(Qt::PointingHandCursor);
    chave->installEventFilter(new CliqueCopiaChave(chave, [this] { copiarChaveAcesso(); }));
    auto* copiar = new QAction(QStringLiteral("Copiar Chave de Acesso"), chave);
    copiar->setObjectName(QStringLiteral("acaoCopiarChaveAcesso"));
    connect(copiar, &QAction::triggered, this, [this] { copiarChaveAcesso(); });
    chave->addAction(copiar);
    chave->setContextMenuPolicy(Qt::ActionsContextMenu);
    nfe->addLayout(campos);
    GroupBoxCancelamento = grupo(QStringLiteral("GroupBoxCancelamento"), QStringLiteral("Cancelamento"), TabSheetNFe);
    auto* canc = new QFormLayout(GroupBoxCancelamento);
    lblCancelamentoProtocolo = rotulo(QStringLiteral("lblCancelamentoProtocolo"), QString(), GroupBoxCancelamento);
    lblCancelamentoFeitoPor = rotulo(QStringLiteral("lblCancelamentoFeitoPor"), QString(), GroupBoxCancelamento);
    canc->addRow(QStringLiteral("Protocolo"), lblCancelamentoProtocolo);
    canc->addRow(QStringLiteral("Feito por"), lblCancelamentoFeitoPor);
    GroupBoxCancelamento->hide();
    nfe->addWidget(GroupBoxCancelamento);
    nfe->addStretch(1);

    GridRomaneio = grade(QStringLiteral("GridRomaneio"), DS_Romaneio, TabSheetRomaneio,
                         {{nullptr, "SEQUENCIAL_ROMANEIO", "Romaneio", 70},
                          {nullptr, "ID_NOTA_FISCAL", "ID", 60},
                          {nullptr, "NUMERO_DOCUMENTO", "Nota", 70},
                          {nullptr, "SERIE", "Série", 40},
                          {nullptr, "RAZAO_SOCIAL", "Razão Social", 220},
                          {nullptr, "DATA_EMISSAO", "Data Emissão", 130},
                          {nullptr, "VALOR_TOTAL", "Valor", 90},
                          {nullptr, "PESO_BRUTO", "Peso Bruto", 90},
                          {nullptr, "SITUACAO_NOTA", "Situação", 120},
                          {nullptr, "CHAVE_ACESSO", "Chave de Acesso", 320}});
    B_ObservacoesRomaneio = botao(QStringLiteral("B_ObservacoesRomaneio"), QStringLiteral("Observações"), TabSheetRomaneio);
    B_DesfazerFaturamento = botao(QStringLiteral("B_DesfazerFaturamento"), QStringLiteral("Desfazer Faturamento"), TabSheetRomaneio);
    linhaBotoes(TabSheetRomaneio, {B_ObservacoesRomaneio, B_DesfazerFaturamento});

    GridOrdemCompra = grade(QStringLiteral("GridOrdemCompra"), DS_OrdemCompra, TabSheetOrdemCompra,
                            {{nullptr, "ID_NOTA_FISCAL", "ID", 60},
                             {nullptr, "NUMERO_DOCUMENTO", "Nota", 70},
                             {nullptr, "SERIE", "Série", 40},
                             {nullptr, "RAZAO_SOCIAL", "Razão Social", 220},
                             {nullptr, "DATA_EMISSAO", "Data Emissão", 130},
                             {nullptr, "VALOR_TOTAL", "Valor", 90},
                             {nullptr, "SITUACAO_NOTA", "Situação", 120},
                             {nullptr, "CHAVE_ACESSO", "Chave de Acesso", 320}});
    B_ObservacoesOrdemCompra = botao(QStringLiteral("B_ObservacoesOrdemCompra"), QStringLiteral("Observações"), TabSheetOrdemCompra);
    linhaBotoes(TabSheetOrdemCompra, {B_ObservacoesOrdemCompra});

    const auto colunasCte = {ui::ColumnSpec{nullptr, "ID_CTE", "ID", 60},
                             ui::ColumnSpec{nullptr, "NUMERO_DOCUMENTO", "CTe", 70},
                             ui::ColumnSpec{nullptr, "SERIE", "Série", 40},
                             ui::ColumnSpec{nullptr, "DATA_EMISSAO", "Data Emissão", 130},
                             ui::ColumnSpec{nullptr, "VALOR_TOTAL_CARGA", "Valor Carga", 90},
                             ui::ColumnSpec{nullptr, "SITUACAO_NOTA", "Situação", 110},
                             ui::ColumnSpec{nullptr, "CHAVE_ACESSO", "Chave de Acesso", 320}};
    GridCte = grade(QStringLiteral("GridCte"), DS_Cte, TabSheetCTe, colunasCte);
    B_AverbarSeguroCte = botao(QStringLiteral("B_AverbarSeguroCte"), QStringLiteral("Averbar Seguro"), TabSheetCTe);
    linhaBotoes(TabSheetCTe, {B_AverbarSeguroCte});
    GridViagem = grade(QStringLiteral("GridViagem"), DS_Viagem, TabSheetViagem, colunasCte);
    B_DesfazerManifestacao = botao(QStringLiteral("B_DesfazerManifestacao"), QStringLiteral("Desfazer Manifestação"), TabSheetViagem);
    B_ObservacoesViagem = botao(QStringLiteral("B_ObservacoesViagem"), QStringLiteral("Observações"), TabSheetViagem);
    B_AverbarSeguroViagem = botao(QStringLiteral("B_AverbarSeguroViagem"), QStringLiteral("Averbar Seguro"), TabSheetViagem);
    linhaBotoes(TabSheetViagem, {B_DesfazerManifestacao, B_ObservacoesViagem, B_AverbarSeguroViagem});
    GridNFSe = grade(QStringLiteral("GridNFSe"), DS_NFSe, TabSheetNFSe,
                     {{nullptr, "ID_NOTA_FISCAL", "ID", 60},
                      {nullptr, "NUMERO_DOCUMENTO", "RPS", 70},
                      {nullptr, "SERIE", "Série", 40},
                      {nullptr, "RAZAO_SOCIAL", "Tomador", 220},
                      {nullptr, "VALOR_TOTAL", "Valor", 90},
                      {nullptr, "SITUACAO_NOTA", "Situação", 120}});
    GridMDFe = grade(QStringLiteral("GridMDFe"), DS_MDFe, TabSheetMDFe,
                     {{nullptr, "MODELO_CODIGO_DOCUMENTO", "Modelo", 45},
                      {nullptr, "ESPECIE", "Espécie", 50},
                      {nullptr, "SERIE", "Série", 40},
                      {nullptr, "NUMERO_MDFE", "MDFe", 70},
                      {nullptr, "ID_MDFE", "ID", 60},
                      {nullptr, "DESCRICAO_SITUACAO", "Situação", 100},
                      {nullptr, "MODO", "Modo", 90},
                      {nullptr, "DESCRICAO_TIPO_EMITENTE", "Tipo Emitente", 330},
                      {nullptr, "EMITENTE_ID_ENTIDADE", "Emitente", 60},
                      {nullptr, "EMITENTE_RAZAO_SOCIAL", "Razão Social", 360},
                      {nullptr, "DATA_EMISSAO", "Data Emissão", 130},
                      {nullptr, "TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Carga", 90},
                      {nullptr, "USUARIO_CRIACAO", "Criado por", 90},
                      {nullptr, "TOTAL_QUANTIDADE_DOC", "Qtde Doc.", 60},
                      {nullptr, "USUARIO_CANCELAMENTO", "Cancelado por", 90},
                      {nullptr, "DATA_CANCELAMENTO", "Data Cancelamento", 130},
                      {nullptr, "PLACA", "Placa", 70}});
    B_ObservacoesMDFe = botao(QStringLiteral("B_ObservacoesMDFe"), QStringLiteral("Observações"), TabSheetMDFe);
    B_InserirCondutor = botao(QStringLiteral("B_InserirCondutor"), QStringLiteral("Inserir Condutor"), TabSheetMDFe);
    linhaBotoes(TabSheetMDFe, {B_ObservacoesMDFe, B_InserirCondutor});
    GridDFe = grade(QStringLiteral("GridDFe"), DS_NotasDestinadas, TabSheetDFe,
                    {{nullptr, "NUMERO_DOCUMENTO", "Documento", 70},
                     {nullptr, "SERIE", "Série", 40},
                     {nullptr, "DATA_EMISSAO", "Data Emissão", 130},
                     {nullptr, "VALOR_TOTAL", "Valor", 90},
                     {nullptr, "CHAVE_ACESSO", "Chave de Acesso", 320}});
    for (ui::DataGrid* g : {GridRomaneio, GridOrdemCompra, GridCte, GridViagem, GridNFSe, GridMDFe, GridDFe})
        g->setStyles(ui::GridStyleSheet::windowsStandard());
}

namespace {

// Keeps a grid of buttons packed: whenever one is shown or hidden, the
// visible ones are laid out again in their order, `colunas` to a row.
class ArrumacaoExtras : public QObject {
public:
    ArrumacaoExtras(QGridLayout* grade, QList<QPushButton*> botoes, int colunas = 3)
        : QObject(grade->parentWidget()), grade_(grade), botoes_(std::move(botoes)), colunas_(colunas) {
        for (QPushButton* b : botoes_) b->installEventFilter(this);
        arruma();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent) arruma();
        return QObject::eventFilter(objeto, evento);
    }

private:
    void arruma() {
        for (QPushButton* b : botoes_) grade_->removeWidget(b);
        int i = 0;
        for (QPushButton* b : botoes_) {
            if (b->isHidden()) continue;
            grade_->addWidget(b, i / colunas_, i % colunas_);
            ++i;
        }
    }

    QGridLayout* grade_;
    QList<QPushButton*> botoes_;
    int colunas_;
};

} // namespace

void TF_eDoc::montaPainelOperacoes(QWidget* pai) {
    Panel1 = new QWidget(pai);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(0, 0, 0, 0);

    GroupBoxOperacoes = grupo(QStringLiteral("GroupBoxOperacoes"), QStringLiteral("Operações"), Panel1);
    auto* op = new QHBoxLayout(GroupBoxOperacoes);
    B_Envia = botao(QStringLiteral("B_Envia"), QStringLiteral("Envia"), GroupBoxOperacoes);
    B_Resolve = botao(QStringLiteral("B_Resolve"), QStringLiteral("Resolve"), GroupBoxOperacoes);
    B_Cancela = botao(QStringLiteral("B_Cancela"), QStringLiteral("Cancela"), GroupBoxOperacoes);
    for (QPushButton* b : {B_Envia, B_Resolve, B_Cancela}) op->addWidget(b);
    linha->addWidget(GroupBoxOperacoes);

    GroupBoxImpressao = grupo(QStringLiteral("GroupBoxImpressao"), QString(), Panel1);
    auto* imp = new QHBoxLayout(GroupBoxImpressao);
    LblDanfeDacte = rotulo(QStringLiteral("LblDanfeDacte"), QStringLiteral("DANFE"), GroupBoxImpressao);
    B_Imprime = botao(QStringLiteral("B_Imprime"), QStringLiteral("Imprime"), GroupBoxImpressao);
    B_Preview = botao(QStringLiteral("B_Preview"), QStringLiteral("Preview"), GroupBoxImpressao);
    imp->addWidget(LblDanfeDacte);
    imp->addWidget(B_Imprime);
    imp->addWidget(B_Preview);
    linha->addWidget(GroupBoxImpressao);

    GroupBoxExtras = grupo(QStringLiteral("GroupBoxExtras"), QStringLiteral("Extras"), Panel1);
    auto* ex = new QGridLayout(GroupBoxExtras);
    B_ReenviaEmail = botao(QStringLiteral("B_ReenviaEmail"), QStringLiteral("Reenvia Email"), GroupBoxExtras);
    B_ExportaXML = botao(QStringLiteral("B_ExportaXML"), QStringLiteral("Exporta XML"), GroupBoxExtras);
    B_Inutiliza = botao(QStringLiteral("B_Inutiliza"), QStringLiteral("Inutiliza"), GroupBoxExtras);
    B_Documentos = botao(QStringLiteral("B_Documentos"), QStringLiteral("Documentos"), GroupBoxExtras);
    B_Certificados = botao(QStringLiteral("B_Certificados"), QStringLiteral("Certificados"), GroupBoxExtras);
    B_Comprovantes = botao(QStringLiteral("B_Comprovantes"), QStringLiteral("Comprovantes"), GroupBoxExtras);
    B_Encerra = botao(QStringLiteral("B_Encerra"), QStringLiteral("Encerra"), GroupBoxExtras);
    B_Monitoramento = botao(QStringLiteral("B_Monitoramento"), QStringLiteral("Monitoramento"), GroupBoxExtras);
    B_TermoCompromisso = botao(QStringLiteral("B_TermoCompromisso"), QStringLiteral("Termo Compromisso"), GroupBoxExtras);
    B_Encerra->hide();
    // Pages show different extras: the visible ones are packed two to a row
    // in their design order, so a hidden button leaves no hole and the
    // captions keep their width at the window's default size.
    new ArrumacaoExtras(ex, {B_ReenviaEmail, B_ExportaXML, B_Inutiliza, B_Documentos, B_Certificados,
                             B_Comprovantes, B_Encerra, B_Monitoramento, B_TermoCompromisso}, 2);
    linha->addWidget(GroupBoxExtras, 1);

    GroupBoxEdoc = grupo(QStringLiteral("GroupBoxEdoc"), QStringLiteral("Gerenciador e-Doc"), Panel1);
    auto* edoc = new QFormLayout(GroupBoxEdoc);
    lblAmbiente = rotulo(QStringLiteral("lblAmbiente"), QString(), GroupBoxEdoc);
    comboModo = new QComboBox(GroupBoxEdoc);
    comboModo->setObjectName(QStringLiteral("comboModo"));
    comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SCAN"), QStringLiteral("EPEC")});
    lblSituacaoSefaz = rotulo(QStringLiteral("lblSituacaoSefaz"), QString(), GroupBoxEdoc);
    lblSituacaoScan = rotulo(QStringLiteral("lblSituacaoScan"), QString(), GroupBoxEdoc);
    B_Atualiza = botao(QStringLiteral("B_Atualiza"), QStringLiteral("Atualiza"), GroupBoxEdoc);
    B_Atualiza->setToolTip(QStringLiteral("Consulta e Atualiza Status Serviço"));
    edoc->addRow(QStringLiteral("Ambiente"), lblAmbiente);
    edoc->addRow(QStringLiteral("Modo"), comboModo);
    edoc->addRow(QStringLiteral("Situação SEFAZ"), lblSituacaoSefaz);
    edoc->addRow(QStringLiteral("Situação SCAN"), lblSituacaoScan);
    edoc->addRow(B_Atualiza);
    GroupBoxMotivoContingencia = grupo(QStringLiteral("GroupBoxMotivoContingencia"), QStringLiteral("Motivo Contingência"), GroupBoxEdoc);
    auto* motivo = new QVBoxLayout(GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia = new QComboBox(GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia->setObjectName(QStringLiteral("ComboBoxMotivoContingencia"));
    motivo->addWidget(ComboBoxMotivoContingencia);
    GroupBoxMotivoContingencia->hide();
    edoc->addRow(GroupBoxMotivoContingencia);
    CheckUtilizaImpressaoEdoc = new QCheckBox(QStringLiteral("Utilizar Gerenciador eDoc"), GroupBoxEdoc);
    CheckUtilizaImpressaoEdoc->setObjectName(QStringLiteral("CheckUtilizaImpressaoEdoc"));
    ComboBoxImpressoras = new QComboBox(GroupBoxEdoc);
    ComboBoxImpressoras->setObjectName(QStringLiteral("ComboBoxImpressoras"));
    ComboBoxImpressoras->addItem(QStringLiteral("Impressora Padrão eDoc"));
    edoc->addRow(CheckUtilizaImpressaoEdoc);
    connect(CheckUtilizaImpressaoEdoc, &QCheckBox::clicked, this, [this] {
        ui::runGuarded(this, [this] { CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc); });
    });
    connect(ComboBoxImpressoras, &QComboBox::activated, this, [this] {
        ui::runGuarded(this, [this] { ComboBoxImpressorasCloseUp(ComboBoxImpressoras); });
    });
    edoc->addRow(ComboBoxImpressoras);
    linha->addWidget(GroupBoxEdoc);
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// --- Setters ---------------------------------------------------------------------------

void TF_eDoc::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                               int pCodigoEmpresa) {
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

void TF_eDoc::fncSetIdentificador(const QString& pIdentificador) { vIdentificador = pIdentificador; }

void TF_eDoc::fncSetEmitenteCTe(double) {}

// --- Life cycle --------------------------------------------------------------------------

void TF_eDoc::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    onCloseQuery = [this](QObject*, bool&) { gravarPreferenciasImpressao(); };
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    vCodigoEmpresa = 0;
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TabSheetDFe->setTabVisible(false);
}

void TF_eDoc::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    pnlAlerta->hide();
    pnlAlerta->setEnabled(false);
    carregarPreferenciasImpressao();
    carregarModoAtual();
    const bool importada = TabSheetDFe->tabVisible();
    if (importada) {
        GroupBoxEdoc->hide();
        return;
    }
    const bool paginaNFe = TabSheetNFe->tabVisible();
    B_Certificados->setVisible(paginaNFe && Q_NFe.active() && !Q_NFe.isEmpty() &&
                               Q_NFe.fieldByName("ORIGEM").asString() == u"A" &&
                               Q_NFe.fieldByName("SITUACAO").asString() == u"A");
    // The load page may bring its MDF-e page along; what counts is the page the window opens on.
    ui::TabSheet* inicial = PageControl1->activePage();
    B_Documentos->setVisible(inicial != TabSheetMDFe && inicial != TabSheetOrdemCompra);
    B_TermoCompromisso->setVisible(TabSheetRomaneio->tabVisible());
    btnImprimeNota->setEnabled(true);
    B_Monitoramento->setVisible(utilizaSistemaMonitoramento);
    // A missing EPEC interval aborts here: the indicator and the list's style wait for it.
    HabilitarControleContingenciaEPEC(true);
    TrataIndicadoresContingencia(formaEmissaoNFe());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(codigoEmpresaJanela());
    estiloModos();
}

void TF_eDoc::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_Single_Form5::FormClose(sender, action);
    RichProgresso->clear();
    // The window is made for one call: closing it frees it once its caller is done.
    action = ui::CloseAction::Free;
}

void RegistraTF_eDoc() {
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, [] {
        TGerenciadorEdocCriado criado;
        auto* janela = Application ? Application->createForm<TF_eDoc>() : new TF_eDoc(nullptr);
        criado.janela = janela;
        criado.edoc = janela;
        return criado;
    });
}

// --- Pages ----------------------------------------------------------------------------------

void TF_eDoc::mostraSomente(ui::TabSheet* pagina) {
    for (ui::TabSheet* p : PageControl1->pages()) p->setTabVisible(p == pagina);
    PageControl1->setActivePage(pagina);
}

bool TF_eDoc::abaMDFeAtiva() const {
    return TabSheetMDFe->tabVisible() && PageControl1->activePage() == TabSheetMDFe;
}

bool TF_eDoc::abaCTeAtiva() const {
    return TabSheetCTe->tabVisible() ||
           (TabSheetViagem->tabVisible() && PageControl1->activePage() == TabSheetViagem);
}

bool TF_eDoc::abaNFSeAtiva() const {
    return TabSheetNFSe->tabVisible() && PageControl1->activePage() == TabSheetNFSe;
}

TPaginaEdoc TF_eDoc::paginaAtiva() const {
    if (abaMDFeAtiva()) return TPaginaEdoc::MDFe;
    if (abaCTeAtiva()) return TPaginaEdoc::CTe;
    if (abaNFSeAtiva()) return TPaginaEdoc::NFSe;
    return TPaginaEdoc::NFe;
}

db::Query* TF_eDoc::documentosAtivos() {
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe})
        if (q->active() && !q->isEmpty()) return q;
    if (vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.active() && !Q_NotasDestinadas.isEmpty())
        return &Q_NotasDestinadas;
    return nullptr;
}

int TF_eDoc::codigoEmpresaJanela() {
    if (db::Query* q = documentosAtivos()) {
        const db::Field* f = q->findField(QStringLiteral("CODIGO_EMPRESA"));
        if (f && !f->isNull()) return int(f->asInteger());
    }
    return codigoEmpresa_ ? codigoEmpresa_ : EmpresaAtual();
}

void TF_eDoc::PageControl1Change(QObject*) {
    ui::TabSheet* pagina = PageControl1->activePage();
    if (pagina == TabSheetViagem) {
        if (v_sequencial_romaneio_viagem > 0) {
            Q_Viagem.close();
            Q_Viagem.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(v_sequencial_romaneio_viagem);
            Q_Viagem.open();
        }
        if (!Q_Viagem.isEmpty()) {
            for (QPushButton* b : {B_Comprovantes, B_TermoCompromisso, B_Encerra, B_Certificados}) b->hide();
            for (QPushButton* b : {B_Documentos, B_Preview, B_ExportaXML, B_Inutiliza}) b->show();
            LblDanfeDacte->setText(QStringLiteral("DACTE"));
            conexaoManager.configurarConexaoManager(codigoEmpresaJanela(), Q_Viagem.fieldByName("CNPJ").asString());
        }
        TCTeEdoc(*this).carregarModosCTe();
    } else if (pagina == TabSheetCTe) {
        for (QPushButton* b : {B_Certificados, B_TermoCompromisso, B_Comprovantes}) b->hide();
        B_Documentos->show();
        LblDanfeDacte->setText(QStringLiteral("DACTE"));
        TCTeEdoc(*this).carregarModosCTe();
    } else if (pagina == TabSheetRomaneio) {
        for (QPushButton* b : {B_Comprovantes, B_Documentos, B_TermoCompromisso, B_Preview, B_ExportaXML, B_Inutiliza}) b->show();
        B_Encerra->hide();
        B_Certificados->hide();
        LblDanfeDacte->setText(QStringLiteral("DANFE"));
        conexaoManager.configurarConexaoManager(codigoEmpresaJanela(), QString());
        preencherModosNFe();
    } else if (pagina == TabSheetMDFe) {
        abreLista(Q_MDFe);
        for (QPushButton* b : {B_InserirCondutor, B_Comprovantes, B_Documentos, B_TermoCompromisso, B_Inutiliza, B_Certificados})
            b->hide();
        B_Encerra->show();
        B_Preview->show();
        B_ExportaXML->show();
        LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        if (!Q_MDFe.isEmpty()) {
            conexaoManager.configurarConexaoManager(codigoEmpresaJanela(),
                                                    Q_MDFe.fieldByName("EMITENTE_CNPJ").asString());
            carregaMotivosContingencia();
            TMDFeEdoc(*this).carregarModosMDFe();
        }
    }
    TrataIndicadoresContingencia(formaEmissaoNFe());
}

// --- Parameters and modes ---------------------------------------------------------------

void TF_eDoc::abreParametros(int empresa) {
    codigoEmpresa_ = empresa;
    for (db::Query* q : {&Q_Parametros, &Q_ParametrosVendas}) {
        q->close();
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        q->open();
    }
    utilizaSistemaMonitoramento =
        !Q_ParametrosVendas.isEmpty() && Q_ParametrosVendas.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() == 1;
    utilizaIntegracaoSafeTrace =
        !Q_ParametrosVendas.isEmpty() && Q_ParametrosVendas.fieldByName("INTEGRA_SAFE_TRACE").asInteger() == 1;
}

bool TF_eDoc::utilizaNFe() {
    return !Q_ParametrosVendas.isEmpty() && Q_ParametrosVendas.fieldByName("UTILIZA_NFE").asInteger() == 1;
}

// The company prints its invoices on paper: no manager, the paper panel instead.
void TF_eDoc::modoPapel() {
    Panel1->hide();
    pnlVerificaCertificado->hide();
    Pnl_Impressao->show();
    resize(width(), 607 - Panel1->sizeHint().height());
    BtnCancelaFormulario->setEnabled(false);
}

void TF_eDoc::modoManager(int altura) {
    conexaoManager.configurarConexaoManager(codigoEmpresaJanela(), QString());
    VerificaVencimentoCertificado(QStringLiteral("nfe"));
    pnlVerificaCertificado->show();
    carregaMotivosContingencia();
    Panel1->show();
    Pnl_Impressao->hide();
    resize(width(), altura);
}

void TF_eDoc::carregaMotivosContingencia() {
    carregarMotivosContingencia(Q_Parametros.active() && !Q_Parametros.isEmpty()
                                    ? Q_Parametros.fieldByName("EDOC_MOTIVOS_CONTINGENCIA").asString()
                                    : QString());
}

void TF_eDoc::abreLista(db::Query& lista) {
    lista.close();
    lista.open();
}

// --- Printing through the manager ------------------------------------------------------------

void TF_eDoc::carregarPreferenciasImpressao() {
    ComboBoxImpressoras->clear();
    idEntidadeUsuario_ = db::Query::scalar(
        QStringLiteral("SELECT ID_ENTIDADE FROM ZELTA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = TRIM(USER)"));

    Q_UsuarioPreferencias.close();
    Q_UsuarioPreferencias.setDatabaseName(DataBaseName());
    Q_UsuarioPreferencias.sql().setLines({QStringLiteral("SELECT ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE"),
                                          QStringLiteral("  FROM ZELTA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :ID_ENTIDADE")});
    Upd_UsuarioPreferencias.modifySQL().setLines(
        {QStringLiteral("UPDATE ZELTA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC,"),
         QStringLiteral("       IMPRESSORA = :IMPRESSORA WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS")});
    Upd_UsuarioPreferencias.insertSQL().setLines(
        {QStringLiteral("INSERT INTO ZELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE)"),
         QStringLiteral("VALUES (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)")});
    Q_UsuarioPreferencias.setCachedUpdates(true);
    Q_UsuarioPreferencias.setUpdateObject(&Upd_UsuarioPreferencias);
    Q_UsuarioPreferencias.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidadeUsuario_);
    Q_UsuarioPreferencias.open();

    const bool usa = !Q_UsuarioPreferencias.isEmpty() &&
                     Q_UsuarioPreferencias.fieldByName("UTILIZA_IMPRESSAO_EDOC").asInteger() == 1;
    if (Q_UsuarioPreferencias.isEmpty()) {
        const QVariant id =
            db::Query::scalar(QStringLiteral("SELECT ZELTA.SQ_USUARIO_PREFERENCIAS.NEXTVAL ID FROM DUAL"));
        Q_UsuarioPreferencias.append();
        Q_UsuarioPreferencias.fieldByName("ID_USUARIO_PREFERENCIAS").setValue(id);
        Q_UsuarioPreferencias.fieldByName("UTILIZA_IMPRESSAO_EDOC").setValue(0);
    } else {
        Q_UsuarioPreferencias.edit();
    }
    CheckUtilizaImpressaoEdoc->setChecked(usa);
    if (usa)
        CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc);
    else
        ComboBoxImpressoras->hide();
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(QObject*) {
    if (!Q_UsuarioPreferencias.active()) return;
    if (CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->show();
        Q_UsuarioPreferencias.fieldByName("UTILIZA_IMPRESSAO_EDOC").setValue(1);
        const QString impressoras =
            db::Query::scalar(
                QStringLiteral(
                    "SELECT IMPRESSORAS_EDOC FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresaJanela()}})
                .toString();
        preencherImpressorasEdoc(impressoras,
                                 Q_UsuarioPreferencias.fieldByName("IMPRESSORA").asString());
    } else {
        ComboBoxImpressoras->clear();
        ComboBoxImpressoras->hide();
        Q_UsuarioPreferencias.fieldByName("UTILIZA_IMPRESSAO_EDOC").setValue(0);
    }
}

void TF_eDoc::preencherImpressorasEdoc(const QString& impressoras, const QString& impressoraSalva) {
    ComboBoxImpressoras->clear();
    // The manager's own default printer always comes first.
    ComboBoxImpressoras->addItem(QStringLiteral("Impressora Padrão eDoc"));
    for (const QString& nome : impressoras.split(u';')) {
        const QString impressora = nome.trimmed();
        if (!impressora.isEmpty()) ComboBoxImpressoras->addItem(impressora);
    }
    const int salva = impressoraSalva.trimmed().isEmpty() ? -1 : ComboBoxImpressoras->findText(impressoraSalva.trimmed());
    ComboBoxImpressoras->setCurrentIndex(salva >= 0 ? salva : 0);
}

void TF_eDoc::ComboBoxImpressorasCloseUp(QObject*) {
    if (!Q_UsuarioPreferencias.active()) return;
    Q_UsuarioPreferencias.fieldByName("IMPRESSORA").setValue(ComboBoxImpressoras->currentText());
}

void TF_eDoc::gravarPreferenciasImpressao() {
    // Nothing was read (the window never showed): there is no choice to keep.
    if (!Q_UsuarioPreferencias.active() || Q_UsuarioPreferencias.isEmpty()) return;
    if (Q_UsuarioPreferencias.state() == db::State::Browse) Q_UsuarioPreferencias.edit();
    const bool usa = CheckUtilizaImpressaoEdoc->isChecked();
    Q_UsuarioPreferencias.fieldByName("UTILIZA_IMPRESSAO_EDOC").setValue(usa ? 1 : 0);
    if (!usa)
        Q_UsuarioPreferencias.fieldByName("IMPRESSORA").clear();
    else if (!ComboBoxImpressoras->currentText().isEmpty())
        Q_UsuarioPreferencias.fieldByName("IMPRESSORA").setValue(ComboBoxImpressoras->currentText());
    Q_UsuarioPreferencias.fieldByName("ID_ENTIDADE").setValue(idEntidadeUsuario_);
    Q_UsuarioPreferencias.post();
    Q_UsuarioPreferencias.applyUpdates();
    Q_UsuarioPreferencias.commitUpdates();
}

void TF_eDoc::copiarChaveAcesso() {
    const QString chave = camposNFe.at(QStringLiteral("CHAVE_ACESSO"))->text().trimmed();
    // An empty key would wipe whatever the clerk had copied before.
    if (chave.isEmpty()) return;
    QGuiApplication::clipboard()->setText(chave);
}

void TF_eDoc::mostraNFe() {
    for (auto& [campo, rotuloCampo] : camposNFe) {
        const db::Field& f = Q_NFe.fieldByName(campo);
        rotuloCampo->setText(campo == u"VALOR_TOTAL" ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.asFloat(), 'f', 2)
                                                     : f.asString());
    }
    lblCancelamentoProtocolo->setText(Q_NFe.fieldByName("PROTOCOLO_CANCELAMENTO").asString());
    lblCancelamentoFeitoPor->setText(Q_NFe.fieldByName("FEITO_POR_CANCELAMENTO").asString());
}

// --- Entry operations -----------------------------------------------------------------------

void TF_eDoc::gerenciarNFe(int id_nota_fiscal, TNFe& result) {
    auto limpa = qScopeGuard([this] { V_ExistGuiaRecolhimento = false; });
    mostraSomente(TabSheetNFe);
    Panel4->hide();
    B_ExportarExcel->hide();
    B_Comprovantes->show();

    Q_NFe.close();
    Q_NFe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(id_nota_fiscal);
    Q_NFe.open();
    const bool chamadaNotaEntrada = vIdentificador == kIdentificadorNotaEntrada;
    if (chamadaNotaEntrada) {
        Q_NotasDestinadas.close();
        Q_NotasDestinadas.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(id_nota_fiscal);
        Q_NotasDestinadas.open();
    }
    int empresa = EmpresaAtual();
    if (!Q_NFe.isEmpty()) empresa = int(Q_NFe.fieldByName("CODIGO_EMPRESA").asInteger());
    else if (chamadaNotaEntrada && !Q_NotasDestinadas.isEmpty())
        empresa = int(Q_NotasDestinadas.fieldByName("CODIGO_EMPRESA").asInteger());
    abreParametros(empresa);

    auto devolve = [&] {
        if (Q_NFe.isEmpty()) return;
        result.id_nota = int(Q_NFe.fieldByName("ID_NOTA_FISCAL").asInteger());
        result.situacao = Q_NFe.fieldByName("SITUACAO").asString();
        result.descricao_situacao = Q_NFe.fieldByName("SITUACAO_NOTA").asString();
    };

    if (chamadaNotaEntrada && !Q_NotasDestinadas.isEmpty() &&
        Q_NotasDestinadas.fieldByName("IMPORTADA").asInteger() == 1) {
        mostraSomente(TabSheetDFe);
        comboModo->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{pnlVerificaCertificado, Pnl_Impressao, GroupBoxCancelamento, GroupBoxEdoc})
            w->hide();
        GroupBoxOperacoes->hide();
        GroupBoxExtras->setTitle(QString());
        for (QPushButton* b : botoesAcao() + botoesExtras())
            if (b != B_Preview && b != B_Imprime && b != B_ExportaXML) b->hide();
        // Only the three print buttons remain: they move beside the print label.
        B_ExportaXML->setParent(GroupBoxImpressao);
        GroupBoxImpressao->layout()->addWidget(B_ExportaXML);
        B_ExportaXML->show();
        const bool cte = Q_NotasDestinadas.fieldByName("ESPECIE").asString().toUpper() == u"CTE";
        LblDanfeDacte->setText(cte ? QStringLiteral("DACTE") : QStringLiteral("DANFE"));
        TabSheetDFe->setCaption(cte ? QStringLiteral(" CTe ") : QStringLiteral(" NFe "));
        if (utilizaNFe()) {
            conexaoManager.configurarConexaoManager(empresa, QString());
            resize(width(), 531);
        }
        showModal();
        devolve();
        return;
    }

    if (Q_NFe.isEmpty()) {
        ui::Dialogs::messageDlg(kNadaAGerenciar, ui::mtWarning, ui::mbOK);
        return;
    }
    mostraNFe();
    GroupBoxCancelamento->setVisible(Q_NFe.fieldByName("SITUACAO").asString() == u"C");
    if (!utilizaNFe())
        modoPapel();
    else
        modoManager(605);
    V_ExistGuiaRecolhimento = existeGuiaRecolhimentoNotaAcerto(id_nota_fiscal);
    showModal();
    devolve();
}

void TF_eDoc::gerenciarRomaneio() {
    auto fim = qScopeGuard([this] {
        for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe,
                             &Q_NotasDestinadas, &Q_Parametros, &Q_ParametrosVendas, &Q_NFeSelecionada,
                             &Q_CTeSelecionada, &Q_MDFeSelecionada, &Q_NFSeSelecionada, &Q_VerificaFat_NFe_CTe,
                             &Q_VerificaFatVia_MDFe})
            q->close();
        LimpaClausulaIn(14);
    });
    mostraSomente(TabSheetRomaneio);
    Panel4->show();
    B_ExportarExcel->show();
    B_Comprovantes->show();
    // Opening lands on the first row: its load's trip and MDF-e get their pages.
    v_sequencial_romaneio_selecionado = 0;
    abreLista(Q_Romaneio);
    abreParametros(Q_Romaneio.isEmpty() ? EmpresaAtual()
                                        : int(Q_Romaneio.fieldByName("CODIGO_EMPRESA").asInteger()));
    if (Q_Romaneio.isEmpty()) return;
    if (!utilizaNFe())
        modoPapel();
    else
        modoManager(600);
    showModal();
    if (Q_Romaneio.active() && !Q_Romaneio.isEmpty()) Q_Romaneio.edit();
    preencherModosNFe();
}

void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra) {
    auto limpa = qScopeGuard([this] {
        V_ValidaSigSifApuracaoFechamentoAbate = false;
        V_ExistGuiaRecolhimento = false;
    });
    mostraSomente(TabSheetOrdemCompra);
    if (ui::GridColumn* c = GridOrdemCompra->columnByField(QStringLiteral("ID_NOTA_FISCAL"))) c->setVisible(false);
    B_Comprovantes->hide();
    Q_OrdemCompra.close();
    Q_OrdemCompra.paramByName(QStringLiteral("ID_ORDEM_COMPRA")).setValue(id_ordem_compra);
    Q_OrdemCompra.open();
    Panel4->show();
    B_ExportarExcel->hide();
    if (Q_OrdemCompra.isEmpty()) {
        ui::Dialogs::messageDlg(kNadaAGerenciar, ui::mtWarning, ui::mbOK);
        return;
    }
    abreParametros(codigoEmpresaJanela());
    modoManager(height());
    V_ValidaSigSifApuracaoFechamentoAbate = existeApuracaoAbateAberta(id_ordem_compra);
    V_ExistGuiaRecolhimento = existeGuiaRecolhimentoICMS(id_ordem_compra, codigoEmpresaJanela());
    showModal();
    if (Q_OrdemCompra.active() && !Q_OrdemCompra.isEmpty()) Q_OrdemCompra.edit();
    preencherModosNFe();
}

void TF_eDoc::gerenciarCTe() {
    mostraSomente(TabSheetCTe);
    Panel4->show();
    B_ExportarExcel->hide();
    abreLista(Q_Cte);
    if (Q_Cte.isEmpty()) {
        ui::Dialogs::messageDlg(kNadaAGerenciar, ui::mtWarning, ui::mbOK);
        return;
    }
    for (QPushButton* b : {B_Certificados, B_TermoCompromisso, B_Comprovantes}) b->hide();
    B_Documentos->show();
    abreParametros(codigoEmpresaJanela());
    LblDanfeDacte->setText(QStringLiteral("DACTE"));
    conexaoManager.configurarConexaoManager(codigoEmpresaJanela(), Q_Cte.fieldByName("CNPJ").asString());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregaMotivosContingencia();
    TCTeEdoc(*this).carregarModosCTe();
    showModal();
}

void TF_eDoc::gerenciarViagem() {
    mostraSomente(TabSheetViagem);
    Panel4->show();
    B_ExportarExcel->hide();
    abreLista(Q_Viagem);
    if (Q_Viagem.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum documento eletrônico a ser gerenciado"), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    abreParametros(codigoEmpresaJanela());
    LblDanfeDacte->setText(QStringLiteral("DACTE"));
    conexaoManager.configurarConexaoManager(codigoEmpresaJanela(), Q_Viagem.fieldByName("CNPJ").asString());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    carregaMotivosContingencia();
    // A trip sends CT-e: its mode list is the CT-e one (the NF-e list's "EPEC" would be form 8 here).
    TCTeEdoc(*this).carregarModosCTe();
    showModal();
}

void TF_eDoc::gerenciarMDFe() {
    mostraSomente(TabSheetMDFe);
    Panel4->show();
    B_ExportarExcel->hide();
    abreLista(Q_MDFe);
    if (Q_MDFe.isEmpty()) {
        ui::Dialogs::messageDlg(kNadaAGerenciar, ui::mtWarning, ui::mbOK);
        return;
    }
    abreParametros(codigoEmpresaJanela());
    PageControl1Change(PageControl1);
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    showModal();
}

void TF_eDoc::gerenciarNFSe(int key) {
    mostraSomente(TabSheetNFSe);
    Panel4->show();
    B_ExportarExcel->hide();
    Q_NFSe.close();
    Q_NFSe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(key);
    Q_NFSe.open();
    if (Q_NFSe.isEmpty()) {
        ui::Dialogs::messageDlg(kNadaAGerenciar, ui::mtWarning, ui::mbOK);
        return;
    }
    abreParametros(codigoEmpresaJanela());
    LblDanfeDacte->setText(QStringLiteral("DANFSE"));
    B_Comprovantes->hide();
    // A company that does not send its invoices prints them on paper: no manager to reach.
    if (!utilizaNFe()) {
        modoPapel();
    } else {
        conexaoManager.configurarConexaoManager(codigoEmpresaJanela(), QString());
        VerificaVencimentoCertificado(QStringLiteral("nfse"));
        carregaMotivosContingencia();
        Panel1->show();
        Pnl_Impressao->hide();
        resize(width(), 600);
    }
    showModal();
}

// --- Selection ---------------------------------------------------------------------------------

db::Query* TF_eDoc::listaSelecao() {
    if (TabSheetOrdemCompra->tabVisible()) return &Q_OrdemCompra;
    if (TabSheetRomaneio->tabVisible() && PageControl1->activePage() == TabSheetRomaneio) return &Q_Romaneio;
    if (TabSheetViagem->tabVisible() && PageControl1->activePage() == TabSheetViagem) return &Q_Viagem;
    if (TabSheetCTe->tabVisible()) return &Q_Cte;
    if (TabSheetMDFe->tabVisible() && PageControl1->activePage() == TabSheetMDFe) return &Q_MDFe;
    if (TabSheetNFSe->tabVisible()) return &Q_NFSe;
    return nullptr;
}

ui::DataGrid* TF_eDoc::gradeDe(db::Query* lista) const {
    if (lista == &Q_Romaneio) return GridRomaneio;
    if (lista == &Q_OrdemCompra) return GridOrdemCompra;
    if (lista == &Q_Cte) return GridCte;
    if (lista == &Q_Viagem) return GridViagem;
    if (lista == &Q_MDFe) return GridMDFe;
    if (lista == &Q_NFSe) return GridNFSe;
    return nullptr;
}

// modo: 1 ticks, 0 clears, -1 inverts every row of the visible list.
void TF_eDoc::marcaSelecao(int modo) {
    db::Query* lista = listaSelecao();
    ui::DataGrid* g = gradeDe(lista);
    if (!lista || !g) return;
    if (modo >= 0) abreLista(*lista);
    g->expandAll();
    QList<int> linhas = g->displayRows();
    if (modo == 1 && lista == &Q_Romaneio && linhas.size() > 50 &&
        ui::Dialogs::messageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"),
                                QStringLiteral("Atenção"), ui::MB_YESNO) == ui::IDYES) {
        db::markRows(*lista, QStringLiteral("SEL"), db::Mark::Off, linhas);
        linhas = linhas.mid(0, 50);
    }
    db::markRows(*lista, QStringLiteral("SEL"), db::markOf(modo), linhas);
}

void TF_eDoc::B_SelecionarTodosClick(QObject*) { marcaSelecao(1); }
void TF_eDoc::B_DesmarcarTodosClick(QObject*) { marcaSelecao(0); }
void TF_eDoc::B_InverterSelecaoClick(QObject*) { marcaSelecao(-1); }

db::Query& TF_eDoc::selecionar(ui::DataGrid*, db::Query& lista, const QString& campoId, db::Query& selecao) {
    LimpaClausulaIn(1);
    if (lista.active()) {
        lista.checkBrowseMode();
        for (int linha = 0; linha < lista.rowCount(); ++linha) {
            lista.atRow(linha, [&] {
                if (lista.fieldByName("SEL").asInteger() == 1)
                    InsereClausulaIn(1, lista.fieldByName(campoId).asFloat());
            });
        }
    }
    selecao.close();
    selecao.open();
    return selecao;
}

db::Query* TF_eDoc::selecionarNFe() {
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    auto notaAtual = [](db::Query& lista) {
        if (lista.active() && !lista.isEmpty())
            InsereClausulaIn(1, lista.fieldByName("ID_NOTA_FISCAL").asFloat());
    };
    if (TabSheetNFe->tabVisible()) notaAtual(Q_NFe);
    if (TabSheetNFSe->tabVisible() && Q_NFSe.active() && !Q_NFSe.isEmpty()) {
        notaAtual(Q_NFSe);
        const db::Field* titulo = Q_NFSe.findField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        if (titulo && !titulo->isNull()) InsereClausulaIn(10, titulo->asFloat());
    }
    if (TabSheetOrdemCompra->tabVisible()) selecionarNotasOrdemCompra();
    if (TabSheetRomaneio->tabVisible()) selecionarNotasRomaneio();
    // An imported incoming document is the one note of its page.
    if (TabSheetDFe->tabVisible()) notaAtual(Q_NotasDestinadas);
    Q_NFeSelecionada.close();
    Q_NFeSelecionada.open();
    return &Q_NFeSelecionada;
}

namespace {

// Puts under key 1 the id of every ticked row of a grid, in the order the grid
// shows them; `contar` sees each ticked row.
void selecionarNotasGrade(ui::DataGrid* grade, db::Query& lista, const std::function<void()>& contar) {
    if (!lista.active()) return;
    lista.checkBrowseMode();
    grade->expandAll();
    for (int linha : grade->displayRows()) {
        lista.atRow(linha, [&] {
            if (lista.fieldByName("SEL").asInteger() != 1) return;
            InsereClausulaIn(1, lista.fieldByName("ID_NOTA_FISCAL").asFloat());
            if (contar) contar();
        });
    }
}

} // namespace

void TF_eDoc::selecionarNotasRomaneio() {
    V_QtdeReentradaSelecionado = 0;
    selecionarNotasGrade(GridRomaneio, Q_Romaneio, [this] {
        const db::Field* reentrega = Q_Romaneio.findField(QStringLiteral("REENTREGA"));
        if (reentrega && reentrega->asString() == u"Sim") ++V_QtdeReentradaSelecionado;
    });
}

void TF_eDoc::selecionarNotasOrdemCompra() { selecionarNotasGrade(GridOrdemCompra, Q_OrdemCompra, {}); }

db::Query* TF_eDoc::selecionarCTe() {
    db::Query& lista = TabSheetViagem->tabVisible() && PageControl1->activePage() == TabSheetViagem ? Q_Viagem : Q_Cte;
    return &selecionar(gradeDe(&lista), lista, QStringLiteral("ID_CTE"), Q_CTeSelecionada);
}

db::Query* TF_eDoc::selecionarMDFe() {
    return &selecionar(GridMDFe, Q_MDFe, QStringLiteral("ID_MDFE"), Q_MDFeSelecionada);
}

db::Query* TF_eDoc::selecionarNFSe() {
    return &selecionar(GridNFSe, Q_NFSe, QStringLiteral("ID_NOTA_FISCAL"), Q_NFSeSelecionada);
}

// --- Log and buttons ---------------------------------------------------------------------------

void TF_eDoc::exibirLog(const QString& texto, const QColor& cor) {
    RichProgresso->addLine(texto, cor, cor != QColor(Qt::black));
    if (PodeReceberFoco(RichProgresso)) RichProgresso->setFocus();
    ui::Application::processMessages();
    if (!texto.isEmpty() && LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860)
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r") +
                                    texto,
                                ui::mtWarning, ui::mbOK);
}

bool TF_eDoc::xmlDoManagerGravavel(const QString& xml, const QString& documento) {
    if (TConexaoManagerEdoc::contemException(xml)) {
        exibirLog(documento + QStringLiteral(" : XML não gravado, o Manager eDoc respondeu: ") +
                      conexaoManager.textoException(xml),
                  Qt::red);
        return false;
    }
    return temXmlGuardado(xml);
}

QList<QPushButton*> TF_eDoc::botoesAcao() const {
    return {B_Envia, B_Resolve, B_Cancela, B_Imprime, B_Preview, B_ReenviaEmail, B_ExportaXML, B_Inutiliza, B_Encerra,
            B_Atualiza};
}

QList<QPushButton*> TF_eDoc::botoesExtras() const {
    return {B_ObservacoesRomaneio, B_ObservacoesOrdemCompra, B_Documentos, B_TermoCompromisso, B_Comprovantes};
}

void TF_eDoc::habilitarBotoes(bool on, bool manterExtras) {
    // While the failure panel reports an unreachable manager the actions stay
    // off, whoever asks: their results would only reach the hidden log.
    const bool falhaComunicacao = !pnlStatusComunicacaoManager->isHidden();
    for (QPushButton* b : botoesAcao()) b->setEnabled(on && !falhaComunicacao);
    for (QPushButton* b : botoesExtras()) b->setEnabled(on || manterExtras);
}

// --- Action routing --------------------------------------------------------------------------------

void TF_eDoc::defineRotinaAcao(TPaginaEdoc pagina, TAcaoEdoc acao, TRotinaAcao rotina) {
    if (rotina)
        rotinas_[{pagina, acao}] = std::move(rotina);
    else
        rotinas_.erase({pagina, acao});
}

TF_eDoc::TRotinaAcao TF_eDoc::rotinaAcao(TPaginaEdoc pagina, TAcaoEdoc acao) const {
    const auto rotina = rotinas_.find({pagina, acao});
    return rotina == rotinas_.end() ? TRotinaAcao() : rotina->second;
}

void TF_eDoc::controleDataFaturamentoRomaneio() {
    if (vParametroDataFaturamento != 1 || !TabSheetRomaneio->tabVisible() || !Q_Romaneio.active()) return;
    for (int linha = 0; linha < Q_Romaneio.rowCount(); ++linha) {
        const auto [forma, saida] = Q_Romaneio.atRow(linha, [&] {
            return std::pair{Q_Romaneio.fieldByName("FORMA_EMISSAO").asInteger(),
                             Q_Romaneio.fieldByName("DATA_SAIDA").asString()};
        });
        if (forma == 1) verificaControleDataFaturamento(vDataFaturamento, saida, vCodigoEmpresa);
    }
}

void TF_eDoc::executarAcao(TAcaoEdoc acao) {
    if (acao == TAcaoEdoc::Envia || acao == TAcaoEdoc::Resolve || acao == TAcaoEdoc::Cancela) {
        controleDataFaturamentoRomaneio();
        if (FSemControle) {
            const QString texto = acao == TAcaoEdoc::Envia
                ? QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.")
                : acao == TAcaoEdoc::Resolve
                ? QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.")
                : QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle.");
            ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
            return;
        }
    }
    // The log's repaints let the clerk's clicks and the status timer through
    // while a call waits: nothing they ask may run inside it, nor change the
    // mode the call was made in.
    if (acaoEmAndamento_) {
        if (acao == TAcaoEdoc::Atualiza) return;
        throw Exception(QStringLiteral("Atenção! Aguarde o término da operação em andamento."));
    }
    if (acao == TAcaoEdoc::Inutiliza) RichProgresso->clear();
    if (acao == TAcaoEdoc::Atualiza && LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) return;

    const TPaginaEdoc pagina = paginaAtiva();
    const auto rotina = rotinas_.find({pagina, acao});
    if (rotina == rotinas_.end()) {
        throw Exception(QStringLiteral("Atenção! A operação \"%1\" não está disponível para este documento.")
                            .arg(nomeAcaoEdoc(acao)));
    }
    db::Query* selecao = pagina == TPaginaEdoc::MDFe ? selecionarMDFe()
                         : pagina == TPaginaEdoc::CTe ? selecionarCTe()
                         : pagina == TPaginaEdoc::NFSe ? selecionarNFSe()
                                                       : selecionarNFe();
    // The status query and the mode change keep "Atualiza" to its own timer.
    if (acao == TAcaoEdoc::Atualiza || acao == TAcaoEdoc::AlteraModo) {
        rotina->second(*this, *selecao);
        return;
    }
    // Buttons come back in every case, also when the routine fails.
    habilitarBotoes(false);
    acaoEmAndamento_ = true;
    // The pages hold the grids: no click reaches a list, a tick or a mode while the action runs.
    ui::InputLock trava{comboModo, ComboBoxMotivoContingencia, PageControl1};
    auto reabilita = qScopeGuard([this, &trava] {
        acaoEmAndamento_ = false;
        trava.release();
        habilitarBotoes(true);
    });
    rotina->second(*this, *selecao);
    if ((acao == TAcaoEdoc::Envia || acao == TAcaoEdoc::ReenviaEmail) &&
        PageControl1->activePage() == TabSheetRomaneio && TabSheetRomaneio->tabVisible()) {
        if (passosEnvioNFe.enviarAvisosTransportadora) passosEnvioNFe.enviarAvisosTransportadora(*this, *selecao);
        if (passosEnvioNFe.gerarArquivoExpedicao) passosEnvioNFe.gerarArquivoExpedicao(*this, *selecao);
    }
}

// --- Trips and MDF-e of the loads ------------------------------------------------------------

namespace {

// The MDF-e of a load are those of its master load when it has one.
const QString kMDFeDoRomaneio = QStringLiteral(
    "M.SEQUENCIAL_ROMANEIO = NVL((SELECT R.SEQUENCIAL_ROMANEIO_MESTRE FROM ZELTA_VEN.ROMANEIO R"
    " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), :SEQUENCIAL_ROMANEIO)");

} // namespace

void TF_eDoc::montaQueriesRomaneio(const QString& colunasCte) {
    Q_VerificaFat_NFe_CTe.setCachedUpdates(true);
    Q_VerificaFat_NFe_CTe.sql().setLines({
        QStringLiteral("SELECT DISTINCT CVP.ID_CTE_VIAGEM"),
        QStringLiteral("  FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO CVP, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIS.CTE C"),
        QStringLiteral(" WHERE NS.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND C.ID_CTE = CVP.ID_CTE"),
        QStringLiteral("   AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral(" ORDER BY CVP.ID_CTE_VIAGEM"),
    });
    // The trip page's list for one load: the CT-e of the trips carrying its notes.
    Q_ViagemCteNfe.sql().setLines({
        QStringLiteral("SELECT ") + colunasCte,
        QStringLiteral("  FROM ZELTA_FIS.CTE C"),
        QStringLiteral(" WHERE C.ID_CTE_VIAGEM IN (SELECT CVP.ID_CTE_VIAGEM"),
        QStringLiteral("                             FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO CVP, ZELTA_MAT.NOTA_SAIDA NS"),
        QStringLiteral("                            WHERE NS.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("                              AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)"),
        QStringLiteral(" ORDER BY C.SERIE, C.NUMERO_DOCUMENTO"),
    });
    Q_VerificaFatVia_MDFe.sql().setLines({
        QStringLiteral("SELECT M.ID_MDFE FROM ZELTA_FIS.MDFE M"),
        QStringLiteral(" WHERE ") + kMDFeDoRomaneio,
        QStringLiteral("UNION"),
        QStringLiteral("SELECT M.ID_MDFE FROM ZELTA_FIS.MDFE M"),
        QStringLiteral(" WHERE M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM"),
    });
    // The MDF-e page's list for a load or a trip: the closed MDF-e, none ticked.
    Q_MDFeRomaneioViagem.sql().setLines({
        QStringLiteral("SELECT 0 SEL, ") + kColunasMDFe,
        QStringLiteral("  FROM ZELTA_FIS.MDFE M"),
        QStringLiteral(" WHERE M.SITUACAO_FECHAMENTO = 'F'"),
        QStringLiteral("   AND (") + kMDFeDoRomaneio + QStringLiteral(" OR M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)"),
        QStringLiteral(" ORDER BY M.NUMERO_MDFE"),
    });
    Q_Romaneio.afterOpen = [this](db::DataSet& d) { Q_RomaneioAfterOpen(d); };
    Q_Romaneio.afterScroll = [this](db::DataSet& d) { Q_RomaneioAfterScroll(d); };
    Q_Viagem.afterScroll = [this](db::DataSet& d) { Q_ViagemAfterScroll(d); };
}

void TF_eDoc::Q_ViagemAfterScroll(db::DataSet& dataSet) {
    if (dataSet.isEmpty() || TabSheetRomaneio->tabVisible()) return;
    const db::Field* viagem = dataSet.findField(QStringLiteral("ID_CTE_VIAGEM"));
    if (!viagem || viagem->isNull()) return;
    const int id = int(viagem->asInteger());
    if (id == v_sequencial_viagem_selecionada) return;
    v_sequencial_viagem_selecionada = id;
    verificarMDFeRomaneioViagem(0, id);
}

// A reopened list stands on its first row: when the clerk was on another
// load, the trip and MDF-e pages follow the list back instead of going on
// showing that load's documents.
void TF_eDoc::Q_RomaneioAfterOpen(db::DataSet& dataSet) {
    if (db::Field* valor = dataSet.findField(QStringLiteral("VALOR_TOTAL")))
        ui::setValueKind(*valor, ui::ValueKind::Money);
    if (db::Field* peso = dataSet.findField(QStringLiteral("PESO_BRUTO")))
        ui::setValueKind(*peso, ui::ValueKind::Weight);
    Q_RomaneioAfterScroll(dataSet);
}

void TF_eDoc::Q_RomaneioAfterScroll(db::DataSet& dataSet) {
    if (dataSet.isEmpty()) return;
    const int romaneio = int(dataSet.fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = romaneio;
    viagensDoRomaneio(romaneio);
}

void TF_eDoc::viagensDoRomaneio(int sequencialRomaneio) {
    // The trip and MDF-e pages of the load before would otherwise go on
    // showing that load's documents (and undoing a CT-e billing there would
    // take it for a trip of this load). The page being shown stays.
    for (ui::TabSheet* p : {TabSheetViagem, TabSheetMDFe})
        if (PageControl1->activePage() != p) p->setTabVisible(false);
    v_id_viagem_romaneio = 0;
    v_sequencial_romaneio_viagem = 0;
    verificaViagemRomaneio(sequencialRomaneio);
    verificarMDFeRomaneioViagem(sequencialRomaneio, v_id_viagem_romaneio);
}

void TF_eDoc::verificaViagemRomaneio(int sequencialRomaneio) {
    Q_VerificaFat_NFe_CTe.close();
    Q_VerificaFat_NFe_CTe.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(sequencialRomaneio);
    Q_VerificaFat_NFe_CTe.open();
    if (Q_VerificaFat_NFe_CTe.isEmpty()) return;
    v_id_viagem_romaneio = int(Q_VerificaFat_NFe_CTe.fieldByName("ID_CTE_VIAGEM").asInteger());
    v_sequencial_romaneio_viagem = sequencialRomaneio;
    habilitaEdoc_Nfe_Cte(sequencialRomaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencialRomaneio) {
    Q_Viagem.close();
    Q_Viagem.sql().setLines(Q_ViagemCteNfe.sql().lines());
    Q_Viagem.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(sequencialRomaneio);
    Q_Viagem.open();
    if (!Q_Viagem.isEmpty()) TabSheetViagem->setTabVisible(true);
}

void TF_eDoc::verificarMDFeRomaneioViagem(int sequencialRomaneio, int idCteViagem) {
    Q_VerificaFatVia_MDFe.close();
    Q_VerificaFatVia_MDFe.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(sequencialRomaneio);
    Q_VerificaFatVia_MDFe.paramByName(QStringLiteral("ID_CTE_VIAGEM")).setValue(idCteViagem);
    Q_VerificaFatVia_MDFe.open();
    if (!Q_VerificaFatVia_MDFe.isEmpty()) habilitaEdocViagem(sequencialRomaneio, idCteViagem);
}

void TF_eDoc::habilitaEdocViagem(int sequencialRomaneio, int idCteViagem) {
    Q_MDFe.close();
    Q_MDFe.sql().setLines(Q_MDFeRomaneioViagem.sql().lines());
    Q_MDFe.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(sequencialRomaneio);
    Q_MDFe.paramByName(QStringLiteral("ID_CTE_VIAGEM")).setValue(idCteViagem);
    Q_MDFe.open();
    if (!Q_MDFe.isEmpty()) TabSheetMDFe->setTabVisible(true);
}

void TF_eDoc::colunasLista(ui::DataGrid* grade, std::span<const ui::ColumnSpec> colunas) {
    const QString nome = grade->objectName();
    grade->addColumn(nome + QStringLiteral("SEL"), QStringLiteral("SEL"), QStringLiteral("Sel"), 32)
        ->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    std::vector<ui::ColumnSpec> lidas(colunas.begin(), colunas.end());
    for (ui::ColumnSpec& c : lidas) {
        c.readOnly = true;
        if (QLatin1String(c.field).startsWith(QLatin1String("VALOR"))) c.valueKind = ui::ValueKind::Money;
    }
    grade->addColumns(lidas, nome);
}

} // namespace zelta
