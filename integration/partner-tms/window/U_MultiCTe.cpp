#include "integration/partner-tms/window/U_MultiCTe_p.h"
#include "platform/db/MarkRows.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

namespace zelta {

using namespace multicte_janela;

namespace {

QAbstractButton* botaoGrupo(const char* nome, const char* titulo, QGroupBox* grupo) {
    auto* b = new QToolButton(grupo);
    b->setObjectName(texto(nome));
    b->setText(texto(titulo));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(78);
    grupo->layout()->addWidget(b);
    return b;
}

QGroupBox* grupo(const char* titulo, QWidget* pai) {
    auto* g = new QGroupBox(texto(titulo), pai);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 4);
    return g;
}

// The grid's columns, each under its band, at its share of the grid's width;
// only the tick column takes the clerk's input.
enum Banda { Notas, MultiCTe };
// clang-format off
const ui::ColumnSpec kColunas[] = {
    {.name = nullptr, .field = "MODELO", .caption = "Mod.", .width = 40, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "ESPECIE", .caption = "Esp", .width = 40, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 40, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "NUMERO_DOCUMENTO", .caption = "Documento", .width = 75, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "SITUACAO_NOTA", .caption = "Situação", .width = 85, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "CODIGO_ENTIDADE_DEST", .caption = "Destinatário", .width = 80, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "NOME_DEST", .caption = "Razão Social", .width = 230, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "NUMERO_PEDIDO", .caption = "Pedido", .width = 60, .readOnly = true, .band = Notas},
    {.name = nullptr, .field = "ID_NOTA_FISCAL", .caption = "", .width = 0, .readOnly = true, .hidden = true, .band = Notas},
    {.name = nullptr, .field = "ID_ITEM_MULTICTE", .caption = "", .width = 0, .readOnly = true, .hidden = true, .band = Notas},
    {.name = nullptr, .field = "CTE_INTEGRADO", .caption = "Integrado", .width = 65, .readOnly = true, .band = MultiCTe},
    {.name = nullptr, .field = "SEL", .caption = "", .width = 30, .band = MultiCTe, .checked = "1", .unchecked = "0"},
    {.name = nullptr, .field = "CTE_NUMERO", .caption = "CTe", .width = 60, .readOnly = true, .band = MultiCTe},
    {.name = nullptr, .field = "DESCRICAO_CTE_SITUACAO", .caption = "Situação CTe", .width = 110, .readOnly = true, .band = MultiCTe},
};
// clang-format on

} // namespace

QString multicte_janela::erroRetorno(const multicte::Retorno& r) {
    return QStringLiteral("Código Retorno: %1 Mensagem: %2").arg(r.codigoMensagem()).arg(r.mensagem());
}

TF_MultiCTe::TF_MultiCTe(QWidget* owner)
    : TF_Single_Form5(owner),
      Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")),
      Q_NotasFiscais(DataBaseName(), QStringLiteral("Q_NotasFiscais")),
      Q_ItensNotaFiscal(DataBaseName(), QStringLiteral("Q_ItensNotaFiscal")),
      Q_DadosAPI(DataBaseName(), QStringLiteral("Q_DadosAPI")),
      Q_Remetente(DataBaseName(), QStringLiteral("Q_Remetente")),
      Q_ItemMultiCTe(DataBaseName(), QStringLiteral("Q_ItemMultiCTe")),
      Q_Transportadora(DataBaseName(), QStringLiteral("Q_Transportadora")),
      Q_RomaneioMultiCTe(DataBaseName(), QStringLiteral("Q_RomaneioMultiCTe")),
      Q_Veiculo(DataBaseName(), QStringLiteral("Q_Veiculo")),
      Q_ParametroMultiCte(DataBaseName(), QStringLiteral("Q_ParametroMultiCte")),
      Q_ParametrosEDoc(DataBaseName(), QStringLiteral("Q_ParametrosEDoc")) {
    setObjectName(QStringLiteral("F_MultiCTe"));
    setCaption(QStringLiteral("Multi CTe"));
    configuraQueries();
    montaTela();
    // The clerk's reload is an action like the others; the window's own
    // reloads call B_LocalizaClick directly.
    ui::bindClick(B_Localiza, this, [this] { executaAcao([] {}, true); });
    ui::bindClick(b_SelecionarTodos, this, &TF_MultiCTe::b_SelecionarTodosClick);
    ui::bindClick(b_DesmarcarTodos, this, &TF_MultiCTe::b_DesmarcarTodosClick);
    ui::bindClick(b_InverterSelecao, this, &TF_MultiCTe::b_InverterSelecaoClick);
    ui::bindClick(btnEnviarNFe, this, &TF_MultiCTe::btnEnviarNFeClick);
    ui::bindClick(btnResolveNFe, this, &TF_MultiCTe::btnResolveNFeClick);
    ui::bindClick(btnCancelaNFe, this, &TF_MultiCTe::btnCancelaNFeClick);
    ui::bindClick(btnParar, this, [this] {
        if (!executando_) return;
        paraSolicitado_ = true;
        exibirLog(QStringLiteral("Interrompendo a chamada ao Multi CTe..."));
    });
    // The window stays while an action runs: its partner call and writes end first.
    onCloseQuery = [this](QObject*, bool& podeFechar) {
        if (executando_) podeFechar = false;
    };
    ui::bindClick(btnVisualizaCTe, this, &TF_MultiCTe::btnVisualizaCTeClick);
    ui::bindClick(btnImprimeCTe, this, &TF_MultiCTe::btnImprimeCTeClick);
    ui::bindClick(btnVisualizaMDFe, this, &TF_MultiCTe::btnVisualizaMDFeClick);
    ui::bindClick(btnImprimeMDFe, this, &TF_MultiCTe::btnImprimeMDFeClick);
    resize(1000, 620);
    fireCreate();
}

TF_MultiCTe::~TF_MultiCTe() = default;

void TF_MultiCTe::configuraQueries() {
    const std::pair<db::Query*, const char*> textos[] = {{&Q_Romaneio, kSqlRomaneio},
                                                         {&Q_NotasFiscais, kSqlNotasFiscais},
                                                         {&Q_ItensNotaFiscal, kSqlItensNotaFiscal},
                                                         {&Q_DadosAPI, kSqlDadosAPI},
                                                         {&Q_Remetente, kSqlRemetente},
                                                         {&Q_ItemMultiCTe, kSqlItemMultiCTe},
                                                         {&Q_Transportadora, kSqlTransportadora},
                                                         {&Q_RomaneioMultiCTe, kSqlRomaneioMultiCTe},
                                                         {&Q_Veiculo, kSqlVeiculo},
                                                         {&Q_ParametroMultiCte, kSqlParametroMultiCte},
                                                         {&Q_ParametrosEDoc, kSqlParametrosEDoc}};
    for (const auto& [q, sql] : textos) q->sql().setText(texto(sql));
    // The selection flags stay in the window: their statements write nothing.
    UPD_NotasFiscais.modifySQL().setText(QStringLiteral("/* seleção local */"));
    UPD_NotasFiscais.insertSQL().setText(QStringLiteral("/* seleção local */"));
    UPD_NotasFiscais.deleteSQL().setText(QStringLiteral("/* seleção local */"));
    Q_NotasFiscais.setUpdateObject(&UPD_NotasFiscais);
    UPD_ItemMultiCTe.insertSQL().setText(texto(kSqlItemMultiCTeInsert));
    UPD_ItemMultiCTe.modifySQL().setText(texto(kSqlItemMultiCTeUpdate));
    UPD_ItemMultiCTe.deleteSQL().setText(QStringLiteral("/* itens não são excluídos */"));
    Q_ItemMultiCTe.setUpdateObject(&UPD_ItemMultiCTe);
    UPD_RomaneioMultiCTe.insertSQL().setText(texto(kSqlRomaneioMultiCTeInsert));
    UPD_RomaneioMultiCTe.modifySQL().setText(texto(kSqlRomaneioMultiCTeUpdate));
    UPD_RomaneioMultiCTe.deleteSQL().setText(QStringLiteral("/* registros não são excluídos */"));
    Q_RomaneioMultiCTe.setUpdateObject(&UPD_RomaneioMultiCTe);

    Q_ItemMultiCTe.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("ID_ITEM_MULTICTE")
            .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_ITEM_MULTICTE")));
        d.fieldByName("SEQUENCIAL_ROMANEIO").setAsFloat(FSequencialRomaneio);
        d.fieldByName("INTEGRADO").setAsInteger(0);
    };
    Q_RomaneioMultiCTe.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("ID_ROMANEIO_MULTICTE")
            .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_ROMANEIO_MULTICTE")));
        d.fieldByName("SEQUENCIAL_ROMANEIO").setAsFloat(FSequencialRomaneio);
    };
}

void TF_MultiCTe::montaTela() {
    B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                               QStringLiteral("Localizar Notas Fiscais"));

    auto* pnlDados = new QWidget(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    auto* dados = new QGridLayout(pnlDados);
    // The load's figures, framed, and the MDF-e's in a box of their own beside them.
    using ui::ControlKind::Text;
    using ui::WidthRule::Minimum;
    // clang-format off
    const ui::FieldRow carga[] = {
        {.name = "txtRomaneio", .field = "SEQUENCIAL_ROMANEIO", .label = "Romaneio", .kind = Text, .width = 140, .widthRule = Minimum, .into = txtRomaneio, .line = 0, .column = 1},
        {.name = "txtTransportador", .field = "DESCRICAO_TRANSPORTADOR", .label = "Transportador", .kind = Text, .width = 140, .widthRule = Minimum, .into = txtTransportador, .line = 0, .column = 3},
        {.name = "txtPlaca", .field = "PLACA_VEICULO", .label = "Placa", .kind = Text, .width = 140, .widthRule = Minimum, .into = txtPlaca, .line = 1, .column = 1},
        {.name = "txtSituacaoCargaMuliCTe", .field = "DESCR_SIT_CARGA_MULTICTE", .label = "Situação Carga", .kind = Text, .width = 140, .widthRule = Minimum, .into = txtSituacaoCargaMuliCTe, .line = 1, .column = 3},
    };
    const ui::FieldRow figurasMDFe[] = {
        {.name = "txtNumeroMDFe", .field = "MDFE_DESCRICAO_NUMERO", .label = "Número", .kind = Text, .width = 140, .widthRule = Minimum, .into = txtNumeroMDFe, .line = 0, .column = 1},
        {.name = "txtSituacaoMDFe", .field = "MDFE_DESCRICAO_SITUACAO", .label = "Situação", .kind = Text, .width = 140, .widthRule = Minimum, .into = txtSituacaoMDFe, .line = 1, .column = 1},
    };
    // clang-format on
    const auto emMoldura = [](QWidget* figura, QLabel*) { static_cast<QFrame*>(figura)->setFrameShape(QFrame::StyledPanel); };
    ui::placeFields(dados, carga, &DS_Romaneio, pnlDados, emMoldura);
    auto* pnlStatusMDF = new QGroupBox(QStringLiteral("MDFe"), pnlDados);
    pnlStatusMDF->setObjectName(QStringLiteral("pnlStatusMDF"));
    ui::placeFields(new QGridLayout(pnlStatusMDF), figurasMDFe, &DS_Romaneio, pnlStatusMDF, emMoldura);
    dados->addWidget(pnlStatusMDF, 0, 4, 2, 1);
    ClientLayout()->addWidget(pnlDados);

    cxGridNotasFiscais = new ui::DataGrid(QStringLiteral("cxGridNotasFiscais"), this);
    cxGridNotasFiscais->setStyles(EstiloGrade(true));
    cxGridNotasFiscais->addBand(QStringLiteral("Notas Fiscais Emitidas"));
    cxGridNotasFiscais->addBand(QStringLiteral("MultiCTe"));
    cxGridNotasFiscais->addColumns(kColunas, QStringLiteral("cxGridNotasFiscaisDBBTV"));
    cxGridNotasFiscais->setDataSource(&DS_NotasFiscais);
    // The columns fill the grid at any window width, the name taking the most.
    cxGridNotasFiscais->setColumnsFitWidth(true);
    ClientLayout()->addWidget(cxGridNotasFiscais, 1);

    auto* barra = new QWidget(this);
    auto* bl = new QHBoxLayout(barra);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* selecao = grupo("Seleção", barra);
    b_SelecionarTodos = botaoGrupo("b_SelecionarTodos", "Todos", selecao);
    b_SelecionarTodos->setToolTip(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botaoGrupo("b_DesmarcarTodos", "Nenhum", selecao);
    b_DesmarcarTodos->setToolTip(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botaoGrupo("b_InverterSelecao", "Inverter", selecao);
    b_InverterSelecao->setToolTip(QStringLiteral("Inverter Seleção"));
    auto* operacoes = grupo("Operações", barra);
    btnEnviarNFe = botaoGrupo("btnEnviarNFe", "Envia", operacoes);
    btnResolveNFe = botaoGrupo("btnResolveNFe", "Resolve", operacoes);
    btnCancelaNFe = botaoGrupo("btnCancelaNFe", "Cancela", operacoes);
    btnParar = botaoGrupo("btnParar", "Parar", operacoes);
    btnParar->setToolTip(QStringLiteral("Interromper a chamada ao Multi CTe"));
    btnParar->setEnabled(false);
    auto* cte = grupo("CTe", barra);
    btnVisualizaCTe = botaoGrupo("btnVisualizaCTe", "Visualizar", cte);
    btnImprimeCTe = botaoGrupo("btnImprimeCTe", "Imprimir", cte);
    auto* mdfe = grupo("MDFe", barra);
    btnVisualizaMDFe = botaoGrupo("btnVisualizaMDFe", "Visualizar", mdfe);
    btnImprimeMDFe = botaoGrupo("btnImprimeMDFe", "Imprimir", mdfe);
    for (QGroupBox* g : {selecao, operacoes, cte, mdfe}) bl->addWidget(g);
    bl->addStretch(1);
    ClientLayout()->addWidget(barra);

    auto* progresso = new QGroupBox(QStringLiteral("Progresso"), this);
    auto* pl = new QVBoxLayout(progresso);
    RichProgresso = new ui::LogPane(QStringLiteral("RichProgresso"), progresso);
    RichProgresso->setMinimumHeight(110);
    pl->addWidget(RichProgresso);
    ClientLayout()->addWidget(progresso);
}

void TF_MultiCTe::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    B_LocalizaClick(sender);
}

QString TF_MultiCTe::NumeroCarga() const { return QString::number(qint64(FSequencialRomaneio)); }

void TF_MultiCTe::B_LocalizaClick(QObject*) {
    const QVariant romaneio = FSequencialRomaneio;
    Q_Romaneio.close();
    Q_Romaneio.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    Q_NotasFiscais.close();
    Q_NotasFiscais.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    if (Q_Romaneio.isEmpty()) return;
    const QVariant empresa = Q_Romaneio.fieldByName("CODIGO_EMPRESA").value();
    Q_DadosAPI.close();
    Q_DadosAPI.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    Q_Remetente.close();
    Q_Remetente.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    Q_Transportadora.close();
    Q_Transportadora.open(
        {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), Q_Romaneio.fieldByName("SEQUENCIAL_TRANSPORTADORA").value()}});
    const bool reenvia = !Q_Romaneio.fieldByName("SITUACAO_CARGA_MULTICTE").asString().isEmpty();
    btnEnviarNFe->setText(reenvia ? QStringLiteral("Reenvia") : QStringLiteral("Envia"));
    btnResolveNFe->setEnabled(reenvia);
    btnCancelaNFe->setEnabled(reenvia);
    Q_NotasFiscais.first();
    const bool cteAutorizado =
        !Q_NotasFiscais.isEmpty() && Q_NotasFiscais.fieldByName("CTE_SITUACAO").asString() == QLatin1String("A");
    btnVisualizaCTe->setEnabled(cteAutorizado);
    btnImprimeCTe->setEnabled(cteAutorizado);
    const bool mdfeAutorizado = Q_Romaneio.fieldByName("MDFE_SITUACAO").asString() == QLatin1String("A");
    btnVisualizaMDFe->setEnabled(mdfeAutorizado);
    btnImprimeMDFe->setEnabled(mdfeAutorizado);
}

void TF_MultiCTe::b_SelecionarTodosClick(QObject*) {
    executaAcao([this] { MarcarNotas(1); }, false);
}
void TF_MultiCTe::b_DesmarcarTodosClick(QObject*) {
    executaAcao([this] { MarcarNotas(0); }, false);
}
void TF_MultiCTe::b_InverterSelecaoClick(QObject*) {
    executaAcao([this] { InverterSelecaoNotas(); }, false);
}

void TF_MultiCTe::MarcarNotas(int valor) {
    Q_NotasFiscais.close();
    Q_NotasFiscais.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
    Q_NotasFiscais.first();
    cxGridNotasFiscais->expandAll();
    QList<int> linhas = cxGridNotasFiscais->displayRows();
    if (linhas.size() > 50 && valor == 1 &&
        ui::Dialogs::messageBox(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"),
                                QStringLiteral("Atenção"), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        // The notes already authorized or sent lose their tick; the first fifty shown get it.
        QList<int> enviadas;
        for (int r = 0; r < Q_NotasFiscais.rowCount(); ++r) {
            const QString s = Q_NotasFiscais.atRow(r, [this] { return Q_NotasFiscais.fieldByName("SITUACAO").asString(); });
            if (s == QLatin1String("A") || s == QLatin1String("T")) enviadas << r;
        }
        db::markRows(Q_NotasFiscais, QStringLiteral("SEL"), db::Mark::Off, enviadas);
        linhas = linhas.mid(0, 50);
    }
    db::markRows(Q_NotasFiscais, QStringLiteral("SEL"), db::markOf(valor), linhas);
}

void TF_MultiCTe::InverterSelecaoNotas() {
    Q_NotasFiscais.first();
    cxGridNotasFiscais->expandAll();
    db::markRows(Q_NotasFiscais, QStringLiteral("SEL"), db::Mark::Invert, cxGridNotasFiscais->displayRows());
}

int TF_MultiCTe::ContarNotasSelecionadas() const {
    int n = 0;
    for (int linha = 0; linha < Q_NotasFiscais.rowCount(); ++linha)
        n += Q_NotasFiscais.atRow(linha, [this] { return Q_NotasFiscais.fieldByName("SEL").asInteger() == 1 ? 1 : 0; });
    return n;
}

void TF_MultiCTe::exibirLog(const QString& texto, const QColor& cor) {
    RichProgresso->addLine(texto, cor, cor != QColor(Qt::black));
    if (RichProgresso->focusPolicy() != Qt::NoFocus && RichProgresso->isVisible()) RichProgresso->setFocus();
    ui::Application::processMessages();
}

void TF_MultiCTe::ValidarConfiguracaoAPI() {
    exibirLog(QStringLiteral("Iniciando Validação das configurações da API."));
    if (!Q_DadosAPI.active())
        Q_DadosAPI.open({{QStringLiteral("CODIGO_EMPRESA"), Q_Romaneio.fieldByName("CODIGO_EMPRESA").value()}});
    const db::Field& api = Q_DadosAPI.fieldByName("ID_INTEGRACAO_API_MULTI_CTE");
    if (Q_DadosAPI.isEmpty() || api.isNull() || api.asDecimal() <= core::Decimal(0))
        throw Exception(QStringLiteral("Processo abortado! É necessário configurar a API de Integração Multi CTe."));
    const std::optional<core::Decimal> filial =
        core::Decimal::tryParse(Q_DadosAPI.fieldByName("CODIGO_FILIAL_INTEG_MULTI_CTE").asString().trimmed());
    if (!filial || *filial <= core::Decimal(0))
        throw Exception(
            QStringLiteral("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."));
    if (Q_DadosAPI.fieldByName("TOKEN").asString().isEmpty())
        throw Exception(
            QStringLiteral("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API ") +
            Q_DadosAPI.fieldByName("NOME").asString() + QStringLiteral("."));
    exibirLog(QStringLiteral("Validação das configurações da API concluído."), kVerde);
}

void TF_MultiCTe::ValidarSituacaoNotas() {
    exibirLog(QStringLiteral("Realizando validação da situação das NFe(s)."));
    for (Q_NotasFiscais.first(); !Q_NotasFiscais.eof(); Q_NotasFiscais.next()) {
        const QString s = Q_NotasFiscais.fieldByName("SITUACAO").asString();
        if (s == QLatin1String("P") || s == QLatin1String("V") || s == QLatin1String("I") || s == QLatin1String("D"))
            throw Exception(
                QStringLiteral("Existe(m) Nota(s) com a situação \"%1\". Para o envio do Multi CTe todas as "
                               "notas deverão estar com a situação \"Autorizada\".")
                    .arg(Q_NotasFiscais.fieldByName("SITUACAO_NOTA").asString()));
    }
    exibirLog(QStringLiteral("Validação da situação das NFe(s) concluída."), kVerde);
}

void TF_MultiCTe::AtualizarSituacaoCarga(qint64 protocoloIntegracaoCarga) {
    if (falhaTransporte_) return;
    try {
        const std::optional<multicte::Retorno> r =
            chamaOperacao(ServicoCargas, QStringLiteral("BuscarSituacaoCarga"),
                          {multicte::protocolosDaCarga(protocoloIntegracaoCarga)});
        if (!multicte::retornoAceito(QStringLiteral("BuscarSituacaoCarga"), r)) return;
        const std::optional<QString> situacao = multicte::situacaoDaCarga(*r);
        if (!situacao) return;
        Q_RomaneioMultiCTe.close();
        Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
        // The situation of a load cancelled here never makes a new record: the
        // load would show as sent, without the protocol it was cancelled under.
        if (Q_RomaneioMultiCTe.isEmpty() &&
            db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO_MULTICTE "
                                             "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
                                             "AND SITUACAO_CANCELAMENTO = 'C'"),
                              {{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}}, 0, DataBaseName())
                    .toInt() > 0)
            return;
        if (Q_RomaneioMultiCTe.isEmpty())
            Q_RomaneioMultiCTe.append();
        else
            Q_RomaneioMultiCTe.edit();
        Q_RomaneioMultiCTe.fieldByName("SITUACAO_CARGA_MULTICTE").setAsString(*situacao);
        Q_RomaneioMultiCTe.post();
    } catch (...) {
        // The refresh is advisory: the stored situation stays as it was.
        if (Q_RomaneioMultiCTe.active() && Q_RomaneioMultiCTe.state() != db::State::Browse) Q_RomaneioMultiCTe.cancel();
    }
}

void TF_MultiCTe::habilitaOperacoes(bool ligado) {
    if (ligado) return travaOperacoes_.release();
    // The grid too: a click on it would move the rows an action reads.
    travaOperacoes_.lock({cxGridNotasFiscais, B_Localiza, B_Sair, b_SelecionarTodos, b_DesmarcarTodos,
                          b_InverterSelecao, btnEnviarNFe, btnResolveNFe, btnCancelaNFe, btnVisualizaCTe,
                          btnImprimeCTe, btnVisualizaMDFe, btnImprimeMDFe});
}

bool TF_MultiCTe::executaAcao(const std::function<void()>& acao, bool recarrega) {
    if (executando_) return false;
    executando_ = true;
    paraSolicitado_ = false;
    falhaTransporte_ = false;
    habilitaOperacoes(false);
    btnParar->setEnabled(true);
    const auto fim = qScopeGuard([this] {
        btnParar->setEnabled(false);
        habilitaOperacoes(true);
        executando_ = false;
    });
    acao();
    if (recarrega) {
        // The reload decides which operations the load allows now.
        habilitaOperacoes(true);
        B_LocalizaClick(nullptr);
    }
    return true;
}

ui::Form* CriaJanelaMultiCTe(QWidget* owner, double, double romaneio, bool) {
    auto* janela = new TF_MultiCTe(owner);
    janela->FSequencialRomaneio = romaneio;
    return janela;
}

} // namespace zelta
