// The receivable-title window: its layout, creation, show steps, page
// changes, saving, closing and the refresh of the title row.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/Indisponivel.h"
#include "receivables/U_DevolucaoMercadoria.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>

namespace zelta {

// Builds a grid that belongs to `pai`, so callers place the returned pointer in a layout and do
// not delete it. `nome` serves twice: as the grid's own name and, with an underscore added, as the
// prefix handed to addColumns; "DBGridBoletos" gives "DBGridBoletos_".
ui::DataGrid* GradeSomenteLeitura(const char* nome, QWidget* pai, db::DataSource* fonte,
                                  std::initializer_list<ui::ColumnSpec> colunas) {
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), pai);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    // The span views the caller's braced list, whose array ends with the caller's full expression,
    // so nothing may hold on to the column specs by address after this returns.
    g->addColumns(std::span(colunas.begin(), colunas.size()), QString::fromLatin1(nome) + u'_');
    return g;
}

// Closes and opens a query with the binds its statement declares. A query
// whose statement is still to come (its page's feature) stays closed.
void TF_Titulo_Receber_Novo_Detalhe::Reabre(db::Query& q, std::initializer_list<std::pair<QString, QVariant>> binds) {
    // Closing comes before the test for a statement, so a query without one is left empty instead
    // of holding the rows of the title shown before.
    q.close();
    if (q.sql().text().trimmed().isEmpty()) return;
    // A bind the statement does not declare is skipped, which lets a caller pass a fuller list
    // than the query needs. The reverse is not covered: a declared parameter missing from the list
    // is not touched here.
    for (const auto& [nome, valor] : binds)
        if (db::Parameter* p = q.findParam(nome)) p->setValue(valor);
    q.open();
}

namespace {

// One choice of the origin group: the code stored in ORIGEM and the text the clerk reads. Captions
// hold accented letters and are converted from UTF-8, the codes as Latin-1.
struct Origem {
    const char* codigo;
    const char* caption;
};
// The order here is the order of the radio buttons and of origens_, which AjustaOrigem pairs by
// position. FormCreate may leave out "M", so an entry's place in this table is not necessarily its
// place on screen.
const Origem kOrigens[] = {{"D", "Diversos"},     {"P", "Previsões"},   {"F", "Faturamento"}, {"T", "Contrato"},
                           {"A", "Adiantamento"}, {"M", "Mensalidades"}, {"O", "Conversão"}};

} // namespace

// The browse must not be null and must outlive the window: it becomes the parent, and the title's
// controls are tied to its data source. Statements are set first, then the controls are built,
// then the create event fires.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* browse)
    : TF_DetailGrid2(browse), Q_Documento(DataBaseName(), QStringLiteral("Q_Documento")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")), Q_Parametro(DataBaseName(), QStringLiteral("Q_Parametro")),
      Q_Baixa(DataBaseName(), QStringLiteral("Q_Baixa")), Q_Bordero(DataBaseName(), QStringLiteral("Q_Bordero")),
      Q_Instrucao(DataBaseName(), QStringLiteral("Q_Instrucao")), Q_Observacao(DataBaseName(), QStringLiteral("Q_Observacao")),
      Q_Comentario(DataBaseName(), QStringLiteral("Q_Comentario")), Q_ConfigZelta(DataBaseName(), QStringLiteral("Q_ConfigZelta")),
      Q_Resumo(DataBaseName(), QStringLiteral("Q_Resumo")), Q_ParametrosVenda(DataBaseName(), QStringLiteral("Q_ParametrosVenda")),
      qryTituloReceberBoleto(DataBaseName(), QStringLiteral("qryTituloReceberBoleto")),
      Q_OrigemSerasa(DataBaseName(), QStringLiteral("Q_OrigemSerasa")), Q_BoletoSerasa(DataBaseName(), QStringLiteral("Q_BoletoSerasa")),
      Q_Comissao(DataBaseName(), QStringLiteral("Q_Comissao")),
      Q_HistCancelamentoBaixa(DataBaseName(), QStringLiteral("Q_HistCancelamentoBaixa")),
      DS_Documento(QStringLiteral("DS_Documento"), &Q_Documento),
      DS_TituloReceberBoleto(QStringLiteral("DS_TituloReceberBoleto"), &qryTituloReceberBoleto), browse_(browse) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setCaption(QStringLiteral("Detalhes do Título a Receber"));
    Q_Documento.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ DOCUMENTO FROM ZELTA_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    Q_Parametros.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ CODIGO_ESPECIE_COBRANCA, JUROS_MORA, OBRIG_APROV_RECEBER_MANUAIS FROM ZELTA_FIN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Reads the same table as Q_Parametros but the whole row. FormShow opens Q_Parametros once for
    // the title's company, while DBEdit30Exit reopens this one whenever the company field is left.
    Q_Parametro.sql().setText(
        QStringLiteral("SELECT /*PRG #4043*/ * FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ParametrosVenda.sql().setText(
        QStringLiteral("SELECT /*PRG #4043*/ * FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // An origin of 'M' is listed as "Financeiro" and 'A' as "Faturamento"; another code passes
    // through the DECODE as stored. Newest slips come first, and the id settles the order of two
    // created at the same moment.
    qryTituloReceberBoleto.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ ID_TITULO_RECEBER_BOLETO, DATA_CRIACAO, USUARIO_CRIACAO, NOME_ARQUIVO, "
        "DECODE(ORIGEM, 'M', 'Financeiro', 'A', 'Faturamento', ORIGEM) ORIGEM, VALOR_BOLETO, JUSTIFICATIVA "
        "FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
        "ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    // FormCreate fills the origin radio group, which MontaTela creates, so the layout has to exist
    // before the create event fires.
    MontaTela();
    fireCreate();
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() = default;

// Builds the window once, for whatever title is shown later. The order counts: the header, then
// the pages, then the event bindings at the end, because those use controls that the page builders
// assign, such as DBEdit13 and ZozazoDBDateTimeEdit2 from MontaDocumento.
void TF_Titulo_Receber_Novo_Detalhe::MontaTela() {
    // Wide enough for every tab of the pages at once.
    resize(1120, 680);
    // The title's controls share this source, so what the clerk types goes straight into the
    // browse's current row; the window keeps no copy to synchronise.
    db::DataSource* fonte = &browse_->DS_Titulo_Receber;
    b_parcela = AdicionaBotao(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), QStringLiteral("Gera as parcelas do Título"));
    B_EnviarAprovacao = AdicionaBotao(QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"),
                                      QStringLiteral("Envia o título para aprovação"));
    ui::bindClick(b_parcela, this, &TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick);
    ui::bindClick(B_EnviarAprovacao, this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cab = new QGridLayout(Panel1);
    cab->setContentsMargins(4, 2, 4, 2);
    // The group has no choices at this point. FormCreate supplies them with setItems, since one of
    // them depends on the configuration.
    ZozazoDBRadioGroup1 = LigaCampo(new ui::DBRadioGroup(QStringLiteral("ZozazoDBRadioGroup1"), QStringLiteral("Origem"), Panel1), fonte, "ORIGEM");
    cab->addWidget(ZozazoDBRadioGroup1, 0, 0, 3, 1);
    auto* esquerda = new QFormLayout;
    auto* direita = new QFormLayout;
    // Makes one header row of code edit, search button and description text, and stores the edit
    // and the button in the members passed by reference. The layout is a parameter so that the
    // cost-object row can go into its own panel. The text is named after the edit: "DBEdit11"
    // gives "DBText_DBEdit11". The label is returned for callers that change it later.
    auto codigo = [&](QFormLayout* f, ui::DBEdit*& e, const char* nome, const char* coluna, ui::SpeedButton*& b, const char* botao,
                      const char* descricao, const QString& rotulo) -> QLabel* {
        e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), Panel1), fonte, coluna);
        e->setMaximumWidth(80);
        b = BotaoPesquisa(botao, Panel1);
        auto* t = LigaCampo(new ui::DBText(QStringLiteral("DBText_%1").arg(QString::fromLatin1(nome)), Panel1), fonte, descricao);
        auto* l = new QLabel(rotulo, Panel1);
        f->addRow(l, LinhaControles(Panel1, {e, b, t}));
        return l;
    };
    DBEditChave = LigaCampo(new ui::DBEdit(QStringLiteral("DBEditChave"), Panel1), fonte, "SEQUENCIAL_TITULO_RECEBER");
    DBEditChave->setReadOnly(true);
    DBEditChave->setMaximumWidth(90);
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), Panel1), fonte, "NUMERO_TITULO");
    DBEdit1->setMaximumWidth(140);
    esquerda->addRow(QStringLiteral("Número"), LinhaControles(Panel1, {DBEdit1, new QLabel(QStringLiteral("Chave"), Panel1), DBEditChave}));
    codigo(esquerda, DBEdit11, "DBEdit11", "CODIGO_EMPRESA_LOCAL", b_Local, "b_Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", QStringLiteral("Local"));
    codigo(esquerda, DBEdit30, "DBEdit30", "CODIGO_EMPRESA", b_empresa, "b_empresa", "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Empresa"));
    codigo(esquerda, DBEdit12, "DBEdit12", "CODIGO_ESPECIE", B_Especie, "B_Especie", "DESCRICAO_ESPECIE_TITULO", QStringLiteral("Espécie"));
    codigo(esquerda, DBEdit2, "DBEdit2", "CODIGO_CLIENTE", b_cliente, "b_cliente", "RAZAO_SOCIAL_CLIENTE", QStringLiteral("Cliente"));
    lbCNPJ = new QLabel(Panel1);
    lbCNPJ->setObjectName(QStringLiteral("lbCNPJ"));
    esquerda->addRow(QStringLiteral("CNPJ"), lbCNPJ);
    codigo(esquerda, DBEdit14, "DBEdit14", "CODIGO_CLIENTE_EMITENTE", b_emitente, "b_emitente", "EMITENTE", QStringLiteral("Emitente"));
    codigo(esquerda, DBEdit16, "DBEdit16", "CODIGO_REPRESENTANTE", b_representante, "b_representante", "RAZAO_SOCIAL_REPRESENTANTE",
           QStringLiteral("Agente"));
    // The label is kept because FormShow rewrites it: "Conta Contábil" under the unified chart of
    // accounts, "Empenho" otherwise.
    lbEmpenho = codigo(direita, DBEdit3, "DBEdit3", "CODIGO_EMPENHO", b_empenho, "b_empenho", "DESCRICAO_EMPENHO", QStringLiteral("Empenho"));
    lbEmpenho->setObjectName(QStringLiteral("lbEmpenho"));
    {
        // The cost-object row has a panel of its own so that DBEdit30Exit can show or hide label,
        // edit, button and description with one call.
        pnlObjetoCusto = new QWidget(Panel1);
        pnlObjetoCusto->setObjectName(QStringLiteral("pnlObjetoCusto"));
        auto* l = new QFormLayout(pnlObjetoCusto);
        l->setContentsMargins(0, 0, 0, 0);
        codigo(l, DBEdit15, "DBEdit15", "CODIGO_OBJETO_CUSTO", b_objeto_custo, "b_objeto_custo", "DESCRICAO_OBJETO_CUSTO",
               QStringLiteral("Objeto Custo"));
        direita->addRow(pnlObjetoCusto);
    }
    codigo(direita, DBEdit8, "DBEdit8", "ID_ESPECIE_COBRANCA", b_Especie_Cobranca, "b_Especie_Cobranca", "DESCRICAO_ESPECIE_COBRANCA",
           QStringLiteral("Espécie Cobrança"));
    codigo(direita, DBEdit27, "DBEdit27", "CODIGO_BANCO", b_banco, "b_banco", "NOME_BANCO", QStringLiteral("Banco"));
    // This row is put together by hand instead of through `codigo` because FormShow hides its four
    // widgets one by one, and `codigo` does not hand back the description text.
    DBEdit17 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit17"), Panel1), fonte, "NUMERO_CONTA");
    DBEdit17->setMaximumWidth(100);
    b_conta_corrente = BotaoPesquisa("b_conta_corrente", Panel1);
    DBTextContaCorrente = LigaCampo(new ui::DBText(QStringLiteral("DBTextContaCorrente"), Panel1), fonte, "NOME_CONTA_CORRENTE");
    lbContaCorrente = new QLabel(QStringLiteral("Conta Corrente"), Panel1);
    lbContaCorrente->setObjectName(QStringLiteral("lbContaCorrente"));
    direita->addRow(lbContaCorrente, LinhaControles(Panel1, {DBEdit17, b_conta_corrente, DBTextContaCorrente}));
    codigo(direita, edtCedente, "edtCedente", "CODIGO_CEDENTE", btnCedente, "btnCedente", "RAZAO_SOCIAL_CEDENTE", QStringLiteral("Cedente"));
    auto* usuarios = new QGroupBox(QStringLiteral("Usuários"), Panel1);
    auto* lu = new QFormLayout(usuarios);
    lu->addRow(QStringLiteral("Criação"),
               LinhaControles(usuarios, {LigaCampo(new ui::DBText(QStringLiteral("DBTextUsuarioCriacao"), usuarios), fonte, "USUARIO_CRIACAO"),
                                LigaCampo(new ui::DBText(QStringLiteral("DBTextDataCriacao"), usuarios), fonte, "DATA_CRIACAO")}));
    lbAprovacao = new QLabel(QStringLiteral("Aprovação"), usuarios);
    lbAprovacao->setObjectName(QStringLiteral("lbAprovacao"));
    lu->addRow(lbAprovacao,
               LinhaControles(
                   usuarios,
                   {LigaCampo(new ui::DBText(QStringLiteral("DBTextUsuarioAprova"), usuarios), fonte, "USUARIO_APROVA"),
                    LigaCampo(new ui::DBText(QStringLiteral("DBTextDataAprova"), usuarios), fonte, "DATA_APROVA")}));
    direita->addRow(usuarios);
    cab->addLayout(esquerda, 0, 1);
    cab->addLayout(direita, 0, 2);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(2, 1);
    ClientLayout()->addWidget(Panel1);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    // Ties the member that receives a page to its name and caption; the order of the entries is
    // the order of the tabs. The pages must be created before the Monta calls below, which take
    // them as parents.
    const struct {
        ui::TabSheet** pagina;
        const char* nome;
        const char* caption;
    } paginas[] = {
        {&tsDocumento, "tsDocumento", "Documento"},
        {&tsInstrucoes, "tsInstrucoes", "Instruções"},
        {&tsBoleto, "tsBoleto", "Boleto"},
        {&tsNegociacao, "tsNegociacao", "Negociação"},
        {&tsHistoricoRecebimento, "tsHistoricoRecebimento", "Histórico Recebimento"},
        {&tsConversao, "tsConversao", "Conversão"},
        {&tsSerasa, "tsSerasa", "Serasa/PEFIN"},
        {&tsLucrosPerdas, "tsLucrosPerdas", "Lucros e Perdas"},
        {&tsObservacoes, "tsObservacoes", "Observações"},
        {&tsComentarios, "tsComentarios", "Comentários"},
        {&tsComissao, "tsComissao", "Comissão"},
        {&tsHistCancelamentoBaixa, "tsHistCancelamentoBaixa", "Hist. Cancelamento Baixa"},
    };
    for (const auto& p : paginas)
        *p.pagina = PageControl1->addPage(QString::fromLatin1(p.nome), QString::fromUtf8(p.caption));
    // Assigned after the pages are added, so a change raised while adding them cannot reach
    // PageControl1Change, which reads the title row and compares page pointers.
    PageControl1->onChange = [this](QObject* s) { PageControl1Change(s); };
    MontaDocumento(tsDocumento);
    MontaComentarios(tsComentarios);
    MontaObservacoes(tsObservacoes);
    MontaInstrucoes(tsInstrucoes);
    MontaNegociacao(tsNegociacao);
    MontaHistoricoRecebimento(tsHistoricoRecebimento);
    MontaComissao(tsComissao);
    MontaHistCancelamento(tsHistCancelamentoBaixa);
    MontaConversao(tsConversao);
    MontaSerasa(tsSerasa);
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);

    // "Boleto": the slips stored for the title and the five slip operations.
    {
        auto* l = new QVBoxLayout(tsBoleto);
        auto* botoes = new QWidget(tsBoleto);
        auto* lb = new QHBoxLayout(botoes);
        // Keeps button, caption and click handler of a slip operation in one entry. A sixth
        // operation would also need adding to the list in PageControl1Change, which enables these
        // buttons together.
        const struct {
            ui::SpeedButton** botao;
            const char* nome;
            const char* caption;
            void (TF_Titulo_Receber_Novo_Detalhe::*clique)();
        } slips[] = {
            {&btnVisualizaBoleto, "btnVisualizaBoleto", "Visualiza", &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick},
            {&btnEnvia, "btnEnvia", "Envia", &TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick},
            {&btnNovoBoleto, "btnNovoBoleto", "Atualizar", &TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick},
            {&btnSubstituirBoleto, "btnSubstituirBoleto", "Substituir", &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick},
            {&btnComplementar, "btnComplementar", "Complementar", &TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick},
        };
        for (const auto& s : slips) {
            *s.botao = new ui::SpeedButton(QString::fromLatin1(s.nome), QString::fromUtf8(s.caption), botoes);
            lb->addWidget(*s.botao);
            ui::bindClick(*s.botao, this, s.clique);
        }
        lb->addStretch(1);
        l->addWidget(botoes);
        l->addWidget(GradeSomenteLeitura(
                         "DBGridBoletos", tsBoleto, &DS_TituloReceberBoleto,
                         {{.name = nullptr, .field = "DATA_CRIACAO", .caption = "Gerado em", .width = 120},
                          {.name = nullptr, .field = "USUARIO_CRIACAO", .caption = "Usuário", .width = 90},
                          {.name = nullptr, .field = "NOME_ARQUIVO", .caption = "Arquivo", .width = 200},
                          {.name = nullptr, .field = "ORIGEM", .caption = "Origem", .width = 80},
                          {.name = nullptr, .field = "VALOR_BOLETO", .caption = "Valor", .width = 90},
                          {.name = nullptr, .field = "JUSTIFICATIVA", .caption = "Justificativa", .width = 200}}),
                     1);
    }
    // "Lucros e Perdas".
    {
        // These controls edit columns of the title row itself. FormShow hides the tab unless the
        // configuration value controla_lucro_perda is 1.
        auto* f = new QFormLayout(tsLucrosPerdas);
        f->addRow(QStringLiteral("Data"), LigaCampo(new ui::DBDateEdit(QStringLiteral("DBDateLucroPerda"), tsLucrosPerdas), fonte, "DATA_LUCRO_PERDA"));
        f->addRow(QStringLiteral("Índice"),
                  LigaCampo(new ui::DBEdit(QStringLiteral("DBEditIndiceLucroPerda"), tsLucrosPerdas), fonte, "CODIGO_INDICE_LUCRO_PERDA"));
        f->addRow(QStringLiteral("Valor"), LigaCampo(new ui::DBEdit(QStringLiteral("DBEditValorLucroPerda"), tsLucrosPerdas), fonte, "VALOR_LUCRO_PERDA"));
    }
    ClientLayout()->addWidget(PageControl1, 1);

    // Correspondent bank and account; approval situation.
    auto* rodape = new QWidget(this);
    auto* lr = new QHBoxLayout(rodape);
    lr->setContentsMargins(4, 0, 4, 0);
    // Display only, filled from the title row. FormShow hides the group for a title without a
    // correspondent account.
    pnlCorrespondente = new QGroupBox(QStringLiteral("Banco Correspondente"), rodape);
    pnlCorrespondente->setObjectName(QStringLiteral("pnlCorrespondente"));
    auto* lc = new QHBoxLayout(pnlCorrespondente);
    for (auto [nome, coluna] : {std::pair{"DBTextBancoCorrespondente", "BANCO_CORRESPONDENTE"},
                                {"DBTextNomeBancoCorrespondente", "NOME_BANCO_CORRESPONDENTE"},
                                {"DBTextContaCorrespondente", "NUMERO_CONTA_CORRES"}, {"DBTextNomeContaCorrespondente", "NOME_CONTA_CORRES"},
                                {"DBTextNossoNumeroCorrespondente", "NOSSO_NUMERO_BCOCORRESPONDENTE"}})
        lc->addWidget(LigaCampo(new ui::DBText(QString::fromLatin1(nome), pnlCorrespondente), fonte, coluna));
    lr->addWidget(pnlCorrespondente, 1);
    pnlAprovacao = new QGroupBox(QStringLiteral("Situação"), rodape);
    pnlAprovacao->setObjectName(QStringLiteral("pnlAprovacao"));
    auto* la = new QHBoxLayout(pnlAprovacao);
    DBTextSituacao = LigaCampo(new ui::DBText(QStringLiteral("DBTextSituacao"), pnlAprovacao), fonte, "DESCRICAO_SITUACAO_APROVACAO");
    la->addWidget(DBTextSituacao);
    lr->addWidget(pnlAprovacao);
    ClientLayout()->addWidget(rodape);

    // Several of these handlers are also called directly by FormShow, for the bank, company and
    // commitment fields. They must therefore work on a row that has just been shown, with no focus
    // change and nothing typed.
    ui::bindEnter(DBEdit27, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter);
    ui::bindExit(DBEdit27, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
    ui::bindExit(DBEdit3, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
    ui::bindExit(DBEdit30, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    ui::bindExit(DBEdit2, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    ui::bindExit(edtCedente, this, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
    ui::bindExit(DBEdit14, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
    ui::bindExit(DBEdit16, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
    ui::bindExit(DBEdit15, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
    ui::bindExit(DBEdit8, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
    ui::bindExit(ZozazoDBDateTimeEdit2, this, &TF_Titulo_Receber_Novo_Detalhe::ZozazoDBDateTimeEdit2Exit);
    // Only the clerk's choice reconfigures the header, not a row being shown.
    if (auto* grupo = ZozazoDBRadioGroup1->findChild<QButtonGroup*>())
        connect(grupo, &QButtonGroup::idClicked, this, [this](int) { ZozazoDBRadioGroup1Change(); });
    ui::bindExit(DBEdit11, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
    ui::bindExit(DBEdit12, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
    ui::bindExit(DBEdit13, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
    ui::bindExit(DBEdit17, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit);
    // textEdited is raised by typing and not by setText, so moving to another title does not run
    // DBEdit17Change.
    connect(DBEdit17, &QLineEdit::textEdited, this, [this] { DBEdit17Change(); });
    // The lookups of the header; F3 in a code edit presses its button.
    using Pesquisa = void (TF_Titulo_Receber_Novo_Detalhe::*)();
    const std::tuple<ui::DBEdit*, ui::SpeedButton*, Pesquisa> pesquisas[] = {
        {DBEdit11, b_Local, &TF_Titulo_Receber_Novo_Detalhe::b_LocalClick},
        {DBEdit30, b_empresa, &TF_Titulo_Receber_Novo_Detalhe::b_empresaClick},
        {DBEdit12, B_Especie, &TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick},
        {DBEdit2, b_cliente, &TF_Titulo_Receber_Novo_Detalhe::b_clienteClick},
        {DBEdit14, b_emitente, &TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick},
        {DBEdit16, b_representante, &TF_Titulo_Receber_Novo_Detalhe::b_representanteClick},
        {DBEdit3, b_empenho, &TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick},
        {DBEdit15, b_objeto_custo, &TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick},
        {DBEdit8, b_Especie_Cobranca, &TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick},
        {DBEdit27, b_banco, &TF_Titulo_Receber_Novo_Detalhe::b_bancoClick},
        {DBEdit17, b_conta_corrente, &TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick},
        {edtCedente, btnCedente, &TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick},
        {DBEdit13, b_indice, &TF_Titulo_Receber_Novo_Detalhe::b_indiceClick},
    };
    // The table can be walked only here, after MontaDocumento has assigned DBEdit13 and b_indice;
    // earlier, the currency entry would hold null pointers.
    for (const auto& [e, b, acao] : pesquisas) {
        ui::bindClick(b, this, acao);
        // The key handler outlives this function and its table, so it captures a plain copy of the
        // button pointer.
        ui::SpeedButton* botao = b;
        ui::ControlEvents::of(e)->onKeyDown = [botao](int& key, Qt::KeyboardModifiers) {
            // F3 follows the state of the button: when a rule disables the button the keyboard
            // lookup stops too, and the key is passed on unchanged. Locking a code field therefore
            // means disabling its button as well as the edit.
            if (key != Qt::Key_F3 || !botao->isEnabled()) return;
            // Zero marks the key as used before the click runs the lookup.
            key = 0;
            ui::performClick(botao);
        };
    }
}

// Lays out six columns, labels in 0, 2 and 4 and controls in 1, 3 and 5. `linha` is advanced by
// hand between rows, and the helper below reads it by reference, so a control lands on whichever
// row is current when it is added.
void TF_Titulo_Receber_Novo_Detalhe::MontaDocumento(QWidget* doc) {
    db::DataSource* fonte = &browse_->DS_Titulo_Receber;
    auto* grade = new QGridLayout(doc);
    int linha = 0;
    // Puts the label in `col` and the control beside it, over `span` columns. The observation
    // memo, with column 0 and span 5, fills columns 1 to 5. The label is returned for the few
    // callers that rename or hide it.
    auto rotulo = [&](const QString& texto, int col, QWidget* w, int span = 1) {
        auto* l = new QLabel(texto, doc);
        grade->addWidget(l, linha, col);
        grade->addWidget(w, linha, col + 1, 1, span);
        return l;
    };
    auto edit = [&](const char* nome, const char* campo) { return LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), doc), fonte, campo); };
    auto data = [&](const char* nome, const char* campo) {
        return LigaCampo(new ui::DBDateEdit(QString::fromLatin1(nome), doc), fonte, campo);
    };
    // Left out of LiberaEdicao on purpose of its own rule: HabilitaDataEmissao decides whether
    // this date may be typed, after asking the browse.
    ZozazoDBDateTimeEdit1 = data("ZozazoDBDateTimeEdit1", "DATA_EMISSAO");
    lbDataEmissao = rotulo(QStringLiteral("Emissão"), 0, ZozazoDBDateTimeEdit1);
    lbDataEmissao->setObjectName(QStringLiteral("lbDataEmissao"));
    ZozazoDBDateTimeEdit2 = data("ZozazoDBDateTimeEdit2", "DATA_VENCIMENTO_ORIGINAL");
    rotulo(QStringLiteral("Vencimento Original"), 2, ZozazoDBDateTimeEdit2);
    ZozazoDBDateTimeEdit3 = data("ZozazoDBDateTimeEdit3", "DATA_VENCIMENTO");
    rotulo(QStringLiteral("Vencimento"), 4, ZozazoDBDateTimeEdit3);
    ++linha;
    DBEdit13 = edit("DBEdit13", "CODIGO_INDICE");
    DBEdit13->setMaximumWidth(50);
    b_indice = BotaoPesquisa("b_indice", doc);
    rotulo(QStringLiteral("Moeda"), 0,
           LinhaControles(doc, {DBEdit13, b_indice, LigaCampo(new ui::DBText(QStringLiteral("DBTextIndice"), doc), fonte, "DESCRICAO_INDICE")}), 3);
    lbCotacaoDia = new QLabel(QStringLiteral("Cotação Dia"), doc);
    lbCotacaoDia->setObjectName(QStringLiteral("lbCotacaoDia"));
    DBTextCotacaoDia = LigaCampo(new ui::DBText(QStringLiteral("DBTextCotacaoDia"), doc), fonte, "COTACAO_DIA");
    // The currency row above spans columns 1 to 3, so the day's rate goes into column 5 of the
    // same row. Label and value are members because FormShow hides both for a title in the
    // national currency.
    grade->addWidget(LinhaControles(doc, {lbCotacaoDia, DBTextCotacaoDia}), linha, 5);
    ++linha;
    DBEdit4 = edit("DBEdit4", "VALOR");
    rotulo(QStringLiteral("Valor"), 0, LinhaControles(doc, {LigaCampo(new ui::DBText(QStringLiteral("DBTextCifra1"), doc), fonte, "CIFRA_MOEDA_NACIONAL"), DBEdit4}));
    DBEditMulta = edit("DBEditMulta", "MULTA");
    rotulo(QStringLiteral("Multa"), 2, DBEditMulta);
    DBEditMora = edit("DBEditMora", "MORA_DIARIA");
    rotulo(QStringLiteral("Mora Diária"), 4, DBEditMora);
    ++linha;
    // The percentage and its limit date sit together and are locked together by HabilitaDesconto.
    DBEdit7 = edit("DBEdit7", "DESCONTO");
    DBDateDesconto = data("DBDateDesconto", "DATA_DESCONTO");
    rotulo(QStringLiteral("Desconto"), 0, LinhaControles(doc, {DBEdit7, new QLabel(QStringLiteral("%  até"), doc), DBDateDesconto}), 3);
    DBEditDespesas = edit("DBEditDespesas", "DESPESAS");
    rotulo(QStringLiteral("Despesas"), 4, DBEditDespesas);
    ++linha;
    // No member is kept for this control or the other display fields below. Code that sweeps the
    // window by type, as FormShow and AplicaSomenteConsulta do, still reaches them.
    auto* abatimento = edit("DBEditAbatimento", "ABATIMENTO");
    abatimento->setReadOnly(true);
    rotulo(QStringLiteral("Abatimento"), 0, abatimento);
    auto* atualizado = edit("DBEditValorAtualizado", "VALOR_ATUALIZADO");
    atualizado->setReadOnly(true);
    rotulo(QStringLiteral("Valor Atualizado"), 2, atualizado);
    // Starts disabled and is missing from LiberaEdicao's list, so the step that opens the fields
    // at the start of a show does not enable it.
    DBEditNumeroBanco = edit("DBEditNumeroBanco", "NUMERO_TITULO_BANCO");
    DBEditNumeroBanco->setEnabled(false);
    rotulo(QStringLiteral("Nº Título Banco"), 4, DBEditNumeroBanco);
    ++linha;
    auto* correspondente = edit("DBEditNossoNumeroCorrespondente", "NOSSO_NUMERO_BCOCORRESPONDENTE");
    correspondente->setReadOnly(true);
    rotulo(QStringLiteral("Nº Título Banco Correspondente"), 0, correspondente);
    auto* cotacaoEmissao = edit("DBEditCotacaoEmissao", "COTACAO_EMISSAO");
    cotacaoEmissao->setReadOnly(true);
    rotulo(QStringLiteral("Cotação Dia Emissão"), 2, cotacaoEmissao);
    auto* perda = data("DBDateBaixaPerda", "DATA_BAIXA_PERDA");
    perda->setEnabled(false);
    rotulo(QStringLiteral("Data Baixa Perda"), 4, perda);
    ++linha;
    DBEditNotaSaida = edit("DBEditNotaSaida", "NOTA_SAIDA");
    rotulo(QStringLiteral("Nota Saída"), 0, DBEditNotaSaida);
    DBEditEspecieNota = edit("DBEditEspecieNota", "ESPECIE_NOTA");
    rotulo(QStringLiteral("Espécie"), 2, DBEditEspecieNota);
    DBEditSerieNota = edit("DBEditSerieNota", "SERIE_NOTA");
    rotulo(QStringLiteral("Série"), 4, DBEditSerieNota);
    ++linha;
    // Unlike its neighbours this text reads Q_Documento, not the title row, so it changes when
    // FormShow reopens that query. FormShow also finds it by this object name, through the label's
    // parent; renaming it here alone would leave that lookup with a null pointer.
    auto* documento = new ui::DBText(QStringLiteral("DBTextDocumentoOrigem"), doc);
    documento->setDataSource(&DS_Documento);
    documento->setDataField(QStringLiteral("DOCUMENTO"));
    lbDocumentoOrigem = rotulo(QStringLiteral("Documento Origem"), 0, documento);
    lbDocumentoOrigem->setObjectName(QStringLiteral("lbDocumentoOrigem"));
    auto* cambio = new QGroupBox(QStringLiteral("Fechamento Câmbio"), doc);
    auto* lcambio = new QHBoxLayout(cambio);
    lcambio->addWidget(data("DBDateFechamentoCambio", "DATA_FECHAMENTO_CAMBIO"));
    lcambio->addWidget(edit("DBEditValorFechamentoCambio", "VALOR_FECHAMENTO_CAMBIO"));
    grade->addWidget(cambio, linha, 2, 1, 4);
    ++linha;
    DBMemoObservacao = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemoObservacao"), doc), fonte, "OBSERVACAO");
    DBMemoObservacao->setMaximumHeight(70);
    rotulo(QStringLiteral("Observação"), 0, DBMemoObservacao, 5);
    // The memo is on row 8, so the stretch goes to the empty row 9. That row takes the spare
    // height and the fields stay packed at the top.
    grade->setRowStretch(linha + 1, 1);
    for (int c : {1, 3, 5}) grade->setColumnStretch(c, 1);
    ui::bindEnter(DBEdit7, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter);
    ui::bindExit(DBEdit7, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit);
    ui::bindExit(DBEdit4, this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit);
}

// --- Life cycle ------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(QObject* sender) {
    TF_DetailGrid2::FormCreate(sender);
    // The observation rows typed in the grid are written in the title's own save.
    OnCommit = [this](bool exclusao) {
        // Nothing is written when the commit is a deletion. The save of a goods-return title does
        // not go through the base class, so B_GravaClick calls the same method itself there.
        if (!exclusao) GravaObservacoesPendentes();
    };
    // The instruction, instalment and goods-return dialogs arrive with their features.
    origens_.clear();
    QStringList captions;
    // A value other than 1 counts as not in use and removes "Mensalidades" from the choices.
    const bool academico = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    for (const Origem& o : kOrigens) {
        // The skip happens before either list grows, so captions and codes stay in step. With "M"
        // present "O" is at index 6; without it, at index 5 in both lists.
        if (QLatin1String(o.codigo) == QLatin1String("M") && !academico) continue;
        origens_ << QString::fromLatin1(o.codigo);
        captions << QString::fromUtf8(o.caption);
    }
    ZozazoDBRadioGroup1->setItems(captions, origens_);
    // While this flag is set, FormShow leaves out the base class's show and the focus step but
    // still loads the title and applies its rules.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
}

void TF_Titulo_Receber_Novo_Detalhe::FormDestroy(QObject* sender) { TF_DetailGrid2::FormDestroy(sender); }

// Shorthand for a column of the browse's current row. It can be const and still return a writable
// field because the row belongs to the browse. Use it for columns that must exist; where one may
// be absent the code calls findField and tests for null.
db::Field& TF_Titulo_Receber_Novo_Detalhe::campo(const char* nome) const {
    return browse_->Q_Titulo_Receber.fieldByName(nome);
}

// True for a row not yet saved for the first time; a stored title being edited gives false.
bool TF_Titulo_Receber_Novo_Detalhe::Inserindo() const { return browse_->Q_Titulo_Receber.state() == db::State::Insert; }

// Prepares the window for the browse's current title, so that query must already be open on it or
// inserting. The sequence opens the fields, loads the related queries and then applies rule after
// rule; a lock moved ahead of the opening step would be undone. The last step locks a manual "D"
// title whose approval situation is not "P"; otherwise it restricts the slip operations or, for a
// parameter consultation, makes the window read-only.
void TF_Titulo_Receber_Novo_Detalhe::FormShow(QObject* sender) {
    db::Query& q = browse_->Q_Titulo_Receber;
    // Set on each show and before the base class's own step, because the save, close and cancel
    // logic works through MainTable.
    MainTable = &q;
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    // Nothing of the title shown before stays locked: each show starts from the open editing set.
    LiberaEdicao(!browse_->consulta);
    // This lock lives in the data link and is separate from the enabling done by LiberaEdicao. The
    // sweep goes by type, so it also covers edits that LiberaEdicao does not list.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) e->setDataReadOnly(false);
    for (ui::DBDateEdit* e : findChildren<ui::DBDateEdit*>()) e->dataLink().setReadOnly(false);
    // The kind is set on the field, not on a control, and a column the query does not bring is
    // passed over.
    for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "VALOR_ATUALIZADO", "VALOR_FECHAMENTO_CAMBIO", "VALOR_LUCRO_PERDA"})
        if (db::Field* f = q.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    // 1.
    PesquisarConta = false;
    // The window is reused for other titles, so amounts left from the previous one are cleared
    // first.
    mora = multa = 0;
    // Reduced to 0 or 1, so later tests can compare with 1 whatever else the configuration holds.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1 ? 1 : 0;
    nUtilizaEmpresaLocal = LeConfiguracao(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt();
    lbEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // 2.
    Reabre(Q_Documento, {{QStringLiteral("CHAVE"), chave}});
    Reabre(Q_Parametros, {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    // A company without a parameter row counts as 0 and gets the label "Movimento"; a default
    // species of, say, 3 gives "Emissão".
    const int especiePadrao = Q_Parametros.isEmpty() ? 0 : int(Q_Parametros.fieldByName("CODIGO_ESPECIE_COBRANCA").asInteger());
    lbDataEmissao->setText(especiePadrao == 0 ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
    lbDocumentoOrigem->parentWidget()->findChild<ui::DBText*>(QStringLiteral("DBTextDocumentoOrigem"))
        ->setVisible(campo("ORIGEM").asString() == QLatin1String("F"));
    lbDocumentoOrigem->setVisible(campo("ORIGEM").asString() == QLatin1String("F"));
    // 3.
    FirstTabField = DBEdit11;
    // FirstTabField is set just before this call so that it is in place when the base class shows
    // the window.
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow(sender);
    // 4.
    if (!Inserindo() && plano_contas_unificado == 1) verifica_conta_contabil();
    // 5.
    pnlCorrespondente->setVisible(!campo("SEQ_CONTA_CORRESPONDENTE").isNull());
    // 6.
    Reabre(Q_Baixa, {{QStringLiteral("CHAVE"), chave}});
    Reabre(Q_Bordero, {{QStringLiteral("SEQUENCIAL_BORDERO"), campo("SEQUENCIAL_BORDERO").value()}, {QStringLiteral("CHAVE"), chave}});
    // Whether the query is open is tested first, because Reabre leaves one without a statement
    // closed. The tab appears only for a title that has a bordero row.
    tsNegociacao->setTabVisible(Q_Bordero.active() && !Q_Bordero.isEmpty());
    Reabre(Q_Instrucao, {{QStringLiteral("CHAVE"), chave}});
    Reabre(Q_Observacao, {{QStringLiteral("CHAVE"), chave}});
    tsObservacoes->setTabVisible(LeConfiguracao(QStringLiteral("codigo_cooperativa")).toDouble() > 0);
    // 7.
    Reabre(Q_ConfigZelta, {{QStringLiteral("CHAVE"), chave}});
    // Q_ConfigZelta is reopened just before because its two currency columns are binds of this
    // query. Swapping the two would compute the summary with the currencies read for the title
    // shown before.
    Reabre(Q_Resumo, {{QStringLiteral("CHAVE"), chave},
                      {QStringLiteral("MOEDA_RECEBIMENTO1"),
                       Q_ConfigZelta.fieldByName("MOEDA_RECEBIMENTO1").value()},
                      {QStringLiteral("MOEDA_RECEBIMENTO2"),
                       Q_ConfigZelta.fieldByName("MOEDA_RECEBIMENTO2").value()}});
    // 8.
    lbCNPJ->setText(db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                      {{QStringLiteral("C"), campo("CODIGO_CLIENTE").value()}}, QString())
                        .toString());
    // 9. A validation failing here ends the show.
    PageControl1->setActivePage(tsDocumento);
    // An empty code is not sent through the exit check, so a title without one does not stop the
    // show here.
    if (!campo("CODIGO_EMPENHO").isNull()) DBEdit3Exit();
    // Enter and exit handlers are called in the order that real focus would call them.
    DBEdit27Enter();
    DBEdit27Exit();
    // Loads the company's parameters and settles the cost-object panel before the editing rules of
    // step 12 are applied.
    DBEdit30Exit();
    // 10.
    tsLucrosPerdas->setTabVisible(LeConfiguracao(QStringLiteral("controla_lucro_perda")).toInt() == 1);
    // 11.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    // 12.
    AplicaRegrasEdicao();
    // Both marks are read by FormClose. Clearing them here makes the refresh on closing depend on
    // what was done during this show and not an earlier one.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // 13.
    const bool contaCorrente = LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit17, b_conta_corrente, DBTextContaCorrente, lbContaCorrente})
        w->setVisible(contaCorrente);
    const QVariant moedaNacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // A title without a currency counts as national. If the national currency is 1, a title with 2
    // shows the day's rate, while one with 1 or null hides it.
    const bool outraMoeda = !campo("CODIGO_INDICE").isNull() && campo("CODIGO_INDICE").asInteger() != moedaNacional.toInt();
    lbCotacaoDia->setVisible(outraMoeda);
    DBTextCotacaoDia->setVisible(outraMoeda);
    // Runs when either the edit or the button is still enabled, and then gives both the same
    // answer. If the earlier rules disabled both, they stay disabled; otherwise the currency can
    // change only without settlements and outside a consultation. Q_Baixa was opened in step 6,
    // which this relies on.
    if (b_indice->isEnabled() || DBEdit13->isEnabled()) {
        const bool semBaixa = Q_Baixa.isEmpty();
        HabilitaControle(DBEdit13, semBaixa && !browse_->consulta);
        b_indice->setEnabled(semBaixa && !browse_->consulta);
    }
    // 14.
    ExibeResumo();
    // 15.
    DBEdit30Exit();
    // The state is tested first, so the count is not run for a title being inserted. One linked
    // reimbursement of an advance is enough to fix the customer.
    if (q.state() == db::State::Edit &&
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                          {{QStringLiteral("T"), chave}}, 0)
                .toInt() > 0) {
        // Read-only keeps the customer code legible. Disabling the button below also stops F3,
        // whose handler checks the button.
        DBEdit2->setReadOnly(true);
        ui::applyLook(DBEdit2, ui::Look::ReadOnly);
        b_cliente->setEnabled(false);
    }
    // 16.
    old_banco = campo("CODIGO_BANCO").value();
    // Bank and account as stored, kept for comparison when the title is saved.
    // AtualizaTituloReceber sets both again after rereading the row, so a change made by the
    // database is not taken for one made by the clerk.
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE").value();
    // 17.
    AjustaOrigem();
    // 18.
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    // Puts the focus on the first field of the list that is visible, enabled and not read-only, so
    // it depends on the locks above and must follow them. isVisibleTo is used because isVisible
    // would be false while the window itself is not yet on screen. If no field qualifies the focus
    // is left where it is.
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3,
                                                          DBEdit15, DBEdit8, DBEdit27, DBEdit17, DBEditNotaSaida, DBEditEspecieNota,
                                                          DBEditSerieNota, DBEdit13, DBEdit4, DBEditMulta, DBEditMora}) {
            auto* e = qobject_cast<QLineEdit*>(w);
            if (w->isVisibleTo(this) && w->isEnabled() && !(e && e->isReadOnly())) {
                FocaControle(w);
                break;
            }
        }
    }
    // 19.
    Reabre(qryTituloReceberBoleto, {{QStringLiteral("CHAVE"), chave}});
    for (const char* nome : {"DBTextCifra1"})
        if (auto* cifra = findChild<QWidget*>(QString::fromLatin1(nome))) cifra->setVisible(outraMoeda);
    Reabre(Q_ParametrosVenda, {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    // 20. A title of a load keeps its origin, customer and companies.
    if (!campo("SEQUENCIAL_ROMANEIO").isNull() && campo("SEQUENCIAL_ROMANEIO").asFloat() != 0)
        for (QWidget* w : std::initializer_list<QWidget*>{ZozazoDBRadioGroup1, DBEdit2, b_cliente, DBEdit11, b_Local, DBEdit30, b_empresa})
            HabilitaControle(w, false);
    // 21.
    HabilitaDataEmissao();
    ConfiguraAprovacao();
    // 22.
    if (campo("MANUAL").asInteger() == 1 && campo("ORIGEM").asString() == QLatin1String("D") &&
        SituacaoAprovacao() != QLatin1String("P"))
        HabilitaEdicaoTitulo(false);
    else if (!browse_->ConsultaParametrosCobranca)
        RestringeBoletoAutorizacao();
    else
        AplicaSomenteConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(QObject* sender) {
    // The consultation lock is applied again after the base handler, so a control enabled during
    // activation does not stay usable.
    TF_DetailGrid2::FormActivate(sender);
    if (browse_->ConsultaParametrosCobranca) AplicaSomenteConsulta();
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    // Leaving a return's title asks nothing: what was not saved is dropped.
    if (TituloDevolucaoEmAndamento() && MainTable && MainTable->state() != db::State::Browse) Cancela();
    // The base class may refuse to close by setting the action to None. The refreshes and resets
    // below wait for that answer, since the window would otherwise remain open over a browse that
    // had moved to other rows.
    TF_DetailGrid2::FormClose(sender, action);
    if (action == ui::CloseAction::None) return;
    // Repeats the browse's current search with its filters unchanged; the branch for generated
    // instalments replaces the filters first.
    if (gerou_abatimento_integral == 1) browse_->B_PesquisaClick();
    if (gerou_parcela == 1) {
        browse_->Q_Titulo_Receber.close();
        // The single-title key is zeroed so that the search is not held to the title the browse
        // was opened on and can list the new instalments.
        browse_->Q_Titulo_Receber.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
        browse_->DBLookupComboBox1->setCurrentIndex(browse_->DBLookupComboBox1->findData(0));
        // The first box is ticked before the other two are cleared, so at no moment are all three
        // off.
        browse_->CheckBox1->setChecked(true);
        browse_->CheckBox2->setChecked(false);
        browse_->CheckBox3->setChecked(false);
        // The field is chosen before the operator because the operators offered depend on the
        // field. Both texts must match the combo entries exactly: findText gives -1 for an unknown
        // text, which would leave the combo without a choice.
        browse_->ComboBox1->setCurrentIndex(browse_->ComboBox1->findText(QStringLiteral("Numero Titulo")));
        browse_->ComboBox2->setCurrentIndex(browse_->ComboBox2->findText(QStringLiteral("Contendo")));
        browse_->Word_Search->clear();
        browse_->B_PesquisaClick();
    }
    // Wording set for one title must not carry over to the next, so the labels go back to their
    // defaults.
    for (QLabel* l : {lbLiquidadoN, lbLiquidadoE1, lbLiquidadoE2}) l->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    // The link to a supplier advance is held by the browse and would outlive this window's title.
    // It is dropped on closing, and again in B_NovoClick.
    browse_->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(QObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    // This label is not bound to the row; FormShow fills it from a query. Without clearing it, the
    // new title would show the previous customer's number.
    lbCNPJ->clear();
    b_parcela->setEnabled(true);
    mora = multa = 0;
    // The title shown before may have had its company locked, as one belonging to a load does.
    // Edit, read-only flag and button are separate locks, so the three are released.
    HabilitaControle(DBEdit30, true);
    DBEdit30->setReadOnly(false);
    b_empresa->setEnabled(true);
    browse_->id_adiantamento_fornecedor = 0;
}

// Saving takes one of two routes. A title being entered for a goods return is written here and the
// window closes; another title goes through the base class and its commit hook, and the window
// stays open.
void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(QObject* sender) {
    // The focused field's exit check comes before anything is written.
    ExecutaOnExit();
    if (TituloDevolucaoEmAndamento()) {
        // A return's title is written at once and the window closes.
        db::Query& t = browse_->Q_Titulo_Receber;
        // post moves the typed values into the cached row, applyUpdates sends them to the
        // database, and commitUpdates then drops them from the cache. An exception in an earlier
        // step keeps the later ones from running. It also leaves the row in browse state, so the
        // cancel in FormClose has nothing to discard.
        if (t.state() != db::State::Browse) t.post();
        t.applyUpdates();
        t.commitUpdates();
        // The key is read after the row has been written. Zero counts as no key, and the contains
        // test keeps a title saved twice from being listed twice: saving 512 again leaves one
        // entry.
        const qint64 titulo = t.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
        if (titulo != 0 && !F_DevolucaoMercadoria->TitulosLancados.contains(titulo))
            F_DevolucaoMercadoria->TitulosLancados << titulo;
        // Written after the title, so that the row the observations belong to is already stored.
        GravaObservacoesPendentes();
        close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
    // Both locks depend on the instructions recorded for the title, so they are worked out again
    // once the save is done.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
}

// --- Pages -----------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(QObject*) {
    // The queries handled here are reopened each time their page is entered, so a visit shows
    // current rows and pages not visited cost nothing.
    ui::TabSheet* pagina = PageControl1->activePage();
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    if (pagina == tsComentarios) {
        Reabre(Q_Comentario, {{QStringLiteral("CHAVE"), chave}});
    } else if (pagina == tsBoleto) {
        // Null and zero both mean that no collection species was chosen.
        const bool temEspecie = !campo("ID_ESPECIE_COBRANCA").isNull() && campo("ID_ESPECIE_COBRANCA").asFloat() != 0;
        // The title counts as having no invoice only when both the invoice key and the typed
        // invoice number are empty.
        const bool semNota = campo("SEQUENCIAL_NOTA_SAIDA").isNull() && campo("NOTA_SAIDA").isNull();
        bool habilita = false;
        // With a species, no invoice and METODO_A the slip buttons are enabled without looking at
        // the species type. In other cases the type must be "CO" or the origin "F": a "D" title
        // with an invoice therefore needs "CO". Without a species the lookup falls back to an
        // empty text, and the origin alone decides.
        if (temEspecie && semNota && LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_A"))
            habilita = true;
        else
            habilita = db::Query::scalar(QStringLiteral("SELECT TIPO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"),
                                         {{QStringLiteral("E"), campo("ID_ESPECIE_COBRANCA").value()}}, QString())
                               .toString() == QLatin1String("CO") ||
                       campo("ORIGEM").asString() == QLatin1String("F");
        for (ui::SpeedButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
            b->setEnabled(habilita);
    } else if (pagina == tsConversao || pagina == tsComissao || pagina == tsNegociacao ||
               pagina == tsHistCancelamentoBaixa) {
        CarregaPaginaInformacao(pagina);
    } else if (pagina == tsSerasa) {
        Reabre(Q_OrigemSerasa, {{QStringLiteral("CHAVE"), chave}});
        Reabre(Q_BoletoSerasa, {{QStringLiteral("CHAVE"), chave}});
        // The button needs a stored slip to open, so it follows the query reopened just above.
        btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa.isEmpty());
    }
    // Comes after the page's own enabling, so a restriction applied there has the last word over
    // the buttons switched on above.
    AplicaRegrasPagina();
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaRegrasPagina() {
    // This lock and the next can enable controls, so they come before the consultation lock. In
    // the opposite order a read-only window would get its discount and local company fields back
    // on the next page change.
    HabilitaDesconto(!PossuiInstrucaoCampo(QStringLiteral("T")));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(QStringLiteral("L")));
    if (browse_->ConsultaParametrosCobranca)
        AplicaSomenteConsulta();
    else
        RestringeBoletoAutorizacao();
    RestauraCotacao();
}

// --- Refresh of the title row -----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    db::Query& titulo = browse_->Q_Titulo_Receber;
    db::UpdateSQL& atualizacao = browse_->UpdateSQL1;
    // The real update statement is saved, and the guard below puts it back on leaving, including
    // the early return and an exception. If it stayed replaced, a later save would run the
    // placeholder and lose the clerk's changes.
    const QString modifica = atualizacao.modifySQL().text();
    auto restaura = qScopeGuard([&] { atualizacao.modifySQL().setText(modifica); });
    db::Query lido(DataBaseName(), QStringLiteral("Q_AtualizaTitulo"));
    // The outer joins keep a title that has no bank, account, correspondent or species; their
    // names then come back null. The updated value is computed by the database as of today.
    lido.open(QStringLiteral(
                  "SELECT T.*, B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, BC.NOME NOME_BANCO_CORRESPONDENTE, "
                  "CCR.NUMERO_CONTA NUMERO_CONTA_CORRES, CCR.NOME NOME_CONTA_CORRES, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, "
                  "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:SEQUENCIAL, SYSDATE) VALOR_ATUALIZADO "
                  "FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.BANCO B, ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CONTA_CORRENTE CC, "
                  "ZELTA_FIN.BANCO BC, ZELTA_FIN.CONTA_CORRENTE CCR "
                  "WHERE T.CODIGO_BANCO = B.CODIGO_BANCO (+) AND T.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA (+) "
                  "AND T.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE (+) "
                  "AND T.BANCO_CORRESPONDENTE = BC.CODIGO_BANCO (+) "
                  "AND T.SEQ_CONTA_CORRESPONDENTE = CCR.SEQUENCIAL_CONTA_CORRENTE (+) "
                  "AND T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"),
              {{QStringLiteral("SEQUENCIAL"), titulo.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
    // When the title is no longer stored, the browse's row is left as it was, in whatever state it
    // had.
    if (lido.isEmpty()) return;
    // Key 43 is emptied first so that placeholder rows from earlier refreshes do not pile up.
    LimpaClausulaIn(43);
    // Fields can be assigned only while the row is being edited or inserted. A row already in one
    // of those states is not switched again.
    if (titulo.state() == db::State::Browse) titulo.edit();
    // The cached update writes a placeholder row instead of the title, which
    // the database already changed by itself.
    atualizacao.modifySQL().setText(QStringLiteral("INSERT INTO zelta.clausula_in(chave, numero) VALUES (43,1)"));
    // Columns are matched by name. Those the browse does not have are passed over, and browse
    // columns missing from this statement, such as the customer's name, keep their values.
    for (int i = 0; i < lido.fieldCount(); ++i) {
        const db::Field& origem = lido.field(i);
        if (db::Field* destino = titulo.findField(origem.fieldName())) destino->setValue(origem.value());
    }
    // The account just read is the stored one: nothing for the save's account check.
    old_banco = titulo.fieldByName("CODIGO_BANCO").value();
    old_conta = titulo.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value();
    // The values copied above leave the cache as if they had been saved, although only the
    // placeholder statement is run. A later save then starts from the stored row.
    titulo.applyUpdates();
    titulo.commitUpdates();
    // The row ends in edit state even if it was only being browsed before, so the clerk can go on
    // typing. Callers must expect that.
    titulo.edit();
}

// --- Rules shared by show and page changes -------------------------------------------------

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const QString& campoModificacao) {
    // Counts the title's instructions whose type changes the given field: callers here ask for "T"
    // before opening the discount and "L" before opening the local company. A count of 0 leaves
    // the field open. Each call queries the database, so the answer reflects instructions just
    // added or removed.
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC "
                                            "WHERE IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
                                            "AND IT.SEQUENCIAL_TITULO_RECEBER = :T AND IC.CAMPO_MODIFICACAO = :C"),
                             {{QStringLiteral("T"), campo("SEQUENCIAL_TITULO_RECEBER").value()}, {QStringLiteral("C"), campoModificacao}},
                             0)
               .toInt() > 0;
}

// Callers pass the negated result of PossuiInstrucaoCampo: a title with a discount instruction has
// both fields locked.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool flag) {
    HabilitaControle(DBEdit7, flag);
    HabilitaControle(DBDateDesconto, flag);
}

// A title of a load keeps the local company billing gave it (step 20 of the
// show), whatever the instructions allow, on every later page change or save.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool flag) {
    // A null or zero load key means the title belongs to no load. With load 120 the field stays
    // locked even when `flag` is true.
    const bool deCarga = !campo("SEQUENCIAL_ROMANEIO").isNull() && campo("SEQUENCIAL_ROMANEIO").asFloat() != 0;
    HabilitaControle(DBEdit11, flag && !deCarga);
    b_Local->setEnabled(flag && !deCarga);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDataEmissao() {
    const bool pode = browse_->habilitarDataEmissao(browse_->Q_Titulo_Receber);
    // The control stays enabled in both cases so that the date remains readable; the refusal to
    // write is placed in the data link, and the look tells the clerk which applies.
    ZozazoDBDateTimeEdit1->setEnabled(true);
    ZozazoDBDateTimeEdit1->dataLink().setReadOnly(!pode);
    ui::applyLook(ZozazoDBDateTimeEdit1, pode ? ui::Look::Editable : ui::Look::ReadOnly);
}

void TF_Titulo_Receber_Novo_Detalhe::AjustaOrigem() {
    // A new title not coming from billing may be "Diversos" or "Previsões"; no other title changes its origin.
    const bool novoManual = Inserindo() && campo("ORIGEM").asString() != QLatin1String("F");
    // Buttons and codes are paired by position, so the group must list its buttons in the order
    // given to setItems in FormCreate.
    const QList<QRadioButton*> itens = ZozazoDBRadioGroup1->findChildren<QRadioButton*>();
    for (int i = 0; i < itens.size(); ++i) {
        // value() returns an empty text past the end of the list, so a button without a code ends
        // up disabled.
        const QString codigo = origens_.value(i);
        itens[i]->setEnabled(novoManual && (codigo == QLatin1String("D") || codigo == QLatin1String("P")));
    }
}

// Turns the whole window read-only by sweeping its child widgets by type, so controls added later
// are covered without a list to maintain. It has to run after methods that enable controls, which
// is why show, activation and page change each call it again.
void TF_Titulo_Receber_Novo_Detalhe::AplicaSomenteConsulta() {
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            w->setEnabled(false);
            ui::applyLook(w, ui::Look::Disabled);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            w->setEnabled(false);
        } else if (auto* b = qobject_cast<ui::SpeedButton*>(w)) {
            b->setEnabled(false);
        }
    }
    // The slip list stays readable; "Visualiza" is no change.
    btnVisualizaBoleto->setEnabled(true);
    // The sweep above also disabled the exit button, so it is enabled again, along with the
    // matching menu entry where there is one.
    B_Sair->setEnabled(true);
    if (Sair1) Sair1->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreInformacoesTitulo() {
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    // Reloads the commission and cancelled-settlement rows for the current title without waiting
    // for their pages to be entered.
    Reabre(Q_Comissao, {{QStringLiteral("CHAVE"), chave}});
    Reabre(Q_HistCancelamentoBaixa, {{QStringLiteral("CHAVE"), chave}});
}

// --- Rules of the title ------------------------------------------------------------------
// Until each rule set arrives the window keeps what the show steps set: no
// extra lock, no extra check. Buttons of operations still to come say so.

void TF_Titulo_Receber_Novo_Detalhe::LiberaEdicao(bool flag) {
    // FormShow passes true unless the browse is consulting, and the later rules then take fields
    // away. A new editable field belongs in this list, or it would keep the lock left by the title
    // shown before. The issue date is absent because HabilitaDataEmissao handles it.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3,
                                                      DBEdit15, DBEdit8, DBEdit27, DBEdit17, edtCedente, DBEdit13, DBEdit4,
                                                      DBEditMulta, DBEditMora, DBEdit7, DBEditDespesas, ZozazoDBDateTimeEdit2,
                                                      ZozazoDBDateTimeEdit3, DBDateDesconto})
        HabilitaControle(w, flag);
    for (ui::SpeedButton* b : {b_Local, b_empresa, B_Especie, b_cliente, b_emitente, b_representante, b_empenho, b_objeto_custo,
                               b_Especie_Cobranca, b_banco, b_conta_corrente, btnCedente, b_indice, b_parcela})
        b->setEnabled(flag);
    // Switches the group as a whole; which origins inside it can be chosen is decided per button
    // in AjustaOrigem.
    ZozazoDBRadioGroup1->setEnabled(flag);
}

// Runs when the company field is left and twice during a show, so it must be harmless to repeat:
// it rereads the parameters and sets the panel from them.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit() {
    // The company's parameters; a company that requires a cost object shows it.
    Reabre(Q_Parametro, {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    // A company without a parameter row, or with a value other than 1, hides the cost object. The
    // empty test comes first so that no field is read from a missing row.
    pnlObjetoCusto->setVisible(!Q_Parametro.isEmpty() &&
                               Q_Parametro.fieldByName("OBRIGATORIO_OBJETO_CUSTO").asInteger() == 1);
}


} // namespace zelta
