// The stand-alone invoice browser: its window, filter, button rules, the
// deletion checks and the hand-over to the fiscal-document manager.
#include "invoices/U_Nota_Avulsa.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/Indisponivel.h"

#include "billing/U_Nota_Faturada.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "frame/C_DetailGrid2.h"
#include "frame/LibraryFrame.h"
#include "frame/TitulosReceberNota.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Cancela.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"
#include "invoices/U_Nota_Avulsa_p.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>

namespace zelta {

// Lists manual outgoing invoices by company, period and situation, and starts the work on the
// chosen one: editing, deleting, cancelling, printing or the fiscal-document manager. The checked
// situations reach the query as letters under key 0 of a shared clause table, which the duplicate
// printing also uses, so a key is cleared before it is filled. FormShow fills the company and
// dates, BeforeOpen binds them at each opening, and AfterOpen and AfterScroll set the buttons. The
// editing form is optional and comes from a registered creator. Closing the window may generate
// the current note's taxation.
QPointer<TF_Nota_Avulsa> F_Nota_Avulsa;

namespace {

using namespace notaavulsa;

// The static inside the function is built at the first call, so a registration made during another
// unit's static initialisation already finds it constructed.
TCriadorDetalheNotaAvulsa& criadorDetalhe() {
    static TCriadorDetalheNotaAvulsa criador;
    return criador;
}

// A situation box: the code the description procedure knows it by, the note
// letter it puts under key 0, and whether it starts checked.
struct CaixaSituacao {
    // A pointer to member lets one constant table serve every window: MontaTela stores each new
    // box through it, and the other methods reach the box with this->*c.caixa.
    QCheckBox* TF_Nota_Avulsa::*caixa;
    const char* nome;
    const char* letra;
    const char* codigoTela;
    bool marcada;
};
const CaixaSituacao kCaixas[] = {
    {&TF_Nota_Avulsa::CkbAbertas, "CkbAbertas", "P", "D", true},
    {&TF_Nota_Avulsa::CkbDivergentes, "CkbDivergentes", "D", "I", true},
    {&TF_Nota_Avulsa::CkbEmEmissao, "CkbEmEmissao", "G", "E", true},
    {&TF_Nota_Avulsa::CkbEmitidas, "CkbEmitidas", "I", "A", false},
    {&TF_Nota_Avulsa::CkbCanceladas, "CkbCanceladas", "C", "C", false},
    {&TF_Nota_Avulsa::CkbDenegadas, "CkbDenegadas", "R", "R", false},
};

// The widths also decide the window's size, since MontaTela adds them up.
const ui::ColumnSpec kColunas[] = {
    {nullptr, "MODELO_DOCUMENTO", "Mod.", 40},
    {nullptr, "ESPECIE", "Esp.", 40},
    {nullptr, "SERIE", "Série", 40},
    {nullptr, "NOTA_SAIDA", "Documento", 75},
    {nullptr, "DESC_SITUACAO", "Situação", 150},
    {nullptr, "DESC_FORMA_EMISSAO", "Modo", 100},
    {nullptr, "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 65},
    {nullptr, "CODIGO_CLIENTE", "Destinatário", 80},
    {nullptr, "RAZAO_SOCIAL_CLIENTE", "Razão Social", 230},
    {nullptr, "DATA_EMISSAO", "Emissão", 80},
    {nullptr, "DATA_SAIDA", "Saída", 80},
    {nullptr, "VALOR_TOTAL", "Valor Total", 100},
    {nullptr, "CRIACAO", "Criação", 190},
};

const char* const kValores[] = {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI",
                                "ALIQUOTA_FRETE", "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST"};
const char* const kPesos[] = {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"};

const QString kSemDetalhe =
    QStringLiteral("Atenção! A manutenção de notas fiscais de saída manuais ainda não está disponível nesta instalação.");

} // namespace

bool DetalheNotaAvulsaInstalado() { return static_cast<bool>(criadorDetalhe()); }

// Returns the creator that was in place, so a caller can put it back later. A window that already
// exists is not affected, because the creator is called only in FormCreate. Registering an empty
// creator leaves later windows without an editing form.
TCriadorDetalheNotaAvulsa RegistraDetalheNotaAvulsa(TCriadorDetalheNotaAvulsa criador) {
    TCriadorDetalheNotaAvulsa anterior = std::move(criadorDetalhe());
    criadorDetalhe() = std::move(criador);
    return anterior;
}

namespace {

// The manual invoices handed over under key 3, for the service-invoice layout.
const char* const kSqlNotasServico = R"(SELECT /*PRG#8112*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA,
       ZELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       ZELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,
       N.DATA_EMISSAO, N.DATA_SAIDA,
       NVL(E.ID_ENTIDADE, C.CODIGO_CLIENTE) || ' - ' || NVL(E.NOME, C.NOME) NOME_CLIENTE, C.TIPO_PESSOA,
       NVL(PR.ENDERECO, TRIM(C.ENDERECO || ' ' || C.NUMERO)) ENDERECO_CLIENTE,
       NVL2(PR.ID_PROPRIEDADE_RURAL, PR.BAIRRO, C.BAIRRO) BAIRRO_CLIENTE,
       NVL2(PR.ID_PROPRIEDADE_RURAL, CI.NOME, C.CIDADE) CIDADE_CLIENTE,
       NVL(PR.UF, C.UF) UF_CLIENTE, NVL(PR.CEP, C.CEP) CEP_CLIENTE,
       DECODE(C.UF, 'EX', NULL, C.CNPJ) CNPJ_CLIENTE,
       NVL2(PR.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_PRODUTOR, C.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,
       N.OBSERVACOES, N.OBSERVACOES_LIVROS_FISCAIS, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS,
       N.TOTAL_PRODUTOS, N.VALOR_TOTAL
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E, ZELTA_VEN.PROPRIEDADE_RURAL PR,
       ZELTA_FIN.CEP CP, ZELTA_FIN.CIDADE CI
 WHERE N.ORIGEM = 'M'
   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 3)
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
   AND E.ID_ENTIDADE(+) = C.ID_ENTIDADE
   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL
   AND CP.CEP(+) = PR.CEP
   AND CI.CODIGO_CIDADE(+) = CP.CODIGO_CIDADE
 ORDER BY N.NOTA_SAIDA)";

// An invoice's service rows in entry order; a row sold by the kilo shows its weight.
const char* const kSqlItensServico = R"(SELECT /*PRG#8112*/ LPAD(TRIM(I.CODIGO_PRODUTO), 6, '0') CODIGO_PRODUTO,
       I.UNIDADE CODIGO_UNIDADE_MEDIDA, DECODE(I.UNIDADE, 'KG', I.PESO, I.QUANTIDADE) QUANTIDADE,
       I.VALOR_UNITARIO, I.VALOR_TOTAL, I.DESCRICAO
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO I
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)";

// An invoice's distinct ISS rows.
const char* const kSqlTributacaoServico = R"(SELECT /*PRG#8112*/ DISTINCT T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO,
       T.ALIQUOTA, T.IMPOSTO_DEBITADO, SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACAO
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA T
 WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND T.CODIGO_TIPO_IMPOSTO = 11
   AND T.CODIGO_TIPO_TRIBUTACAO = 1)";

} // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(QWidget* owner)
    : TF_EntryGrid2(owner),
      Q_Nota_Saida(DataBaseName(), QStringLiteral("Q_Nota_Saida")),
      Upd_Nota_Saida(QStringLiteral("Upd_Nota_Saida")),
      DS_Nota_Saida(QStringLiteral("DS_Nota_Saida"), &Q_Nota_Saida),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      SP_DESCRICAO_SITUACAO_TELAS(DataBaseName(), QStringLiteral("SP_DESCRICAO_SITUACAO_TELAS")),
      Q_NotaSaida(DataBaseName(), QStringLiteral("Q_NotaSaida")),
      Q_Itens(DataBaseName(), QStringLiteral("Q_Itens")),
      Q_Tributacao(DataBaseName(), QStringLiteral("Q_Tributacao")) {
    setObjectName(QStringLiteral("F_Nota_Avulsa"));
    setCaption(QStringLiteral("Nota Fiscal de Saída Manual"));

    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresa));
    SP_DESCRICAO_SITUACAO_TELAS.sql().setText(QString::fromUtf8(kSqlDescricaoSituacao));
    // The procedure answers through its parameters: SITUACAO carries the code in and a value back,
    // and COR_LABEL only comes back. Both directions must be set before FormShow runs it for the
    // boxes.
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("SITUACAO")).setDirection(db::ParamDirection::InOut);
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("COR_LABEL")).setDirection(db::ParamDirection::Out);
    Q_Nota_Saida.sql().setText(QString::fromUtf8(kSqlNotaSaida));
    Q_NotaSaida.sql().setText(QString::fromUtf8(kSqlNotasServico));
    Q_Itens.sql().setText(QString::fromUtf8(kSqlItensServico));
    Q_Tributacao.sql().setText(QString::fromUtf8(kSqlTributacaoServico));
    Upd_Nota_Saida.deleteSQL().setText(QString::fromUtf8(kSqlExcluiNota));
    Q_Nota_Saida.setCachedUpdates(true);
    Q_Nota_Saida.setUpdateObject(&Upd_Nota_Saida);
    Q_Nota_Saida.setKeyFields(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // Hooking the opening itself means that whichever method closes and opens the list, the filter
    // is collected again. No caller has to bind the parameters.
    Q_Nota_Saida.beforeOpen = [this](db::DataSet& d) { Q_Nota_SaidaBeforeOpen(d); };
    Q_Nota_Saida.afterOpen = [this](db::DataSet& d) { Q_Nota_SaidaAfterOpen(d); };
    Q_Nota_Saida.afterScroll = [this](db::DataSet& d) { Q_Nota_SaidaAfterScroll(d); };
    Q_Nota_Saida.beforeDelete = [this](db::DataSet& d) { Q_Nota_SaidaBeforeDelete(d); };
    PreparaGravacao();

    MontaTela();
    MainTable = &Q_Nota_Saida;
    Grid = DBGrid1;
    // The layouts find this window through one registered pointer to a member of it, so the
    // destructor has to withdraw that pointer.
    layouts::RegistraJanelaNotaAvulsa(&paraLayouts_);
    // Comes after the screen and the queries are ready, because the creation step hands this
    // window to the forms it builds.
    fireCreate();
}

// Withdraws only its own registration: if another window has registered since, that window's
// pointer stays in place.
TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    if (layouts::JanelaNotaAvulsaAberta() == &paraLayouts_) layouts::RegistraJanelaNotaAvulsa(nullptr);
}

void TF_Nota_Avulsa::MontaTela() {
    // Wide enough for every column of the grid (with its indicator and scroll bar): none is cut at the edge.
    int largura = 60;
    // The thirteen widths add up to 1270, which with the 60 above gives 1330. That exceeds the
    // minimum of 1100, so the window opens 1330 wide.
    for (const ui::ColumnSpec& c : kColunas) largura += c.width;
    resize(std::max(1100, largura), 600);
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel_Filtro"));
    auto* grade = new QGridLayout(painel);
    combo_empresas = ComboEmpresas(QStringLiteral("combo_empresas"), DS_Empresa, painel);
    DataInicial = new ui::DateEdit(QStringLiteral("DataInicial"), painel);
    DataFinal = new ui::DateEdit(QStringLiteral("DataFinal"), painel);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), painel), 0, 0);
    grade->addWidget(combo_empresas, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Período"), painel), 0, 1);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), painel));
    periodo->addWidget(DataFinal);
    grade->addLayout(periodo, 1, 1);
    // Columns 0 and 1 hold the company and the period, so the six boxes take 2 to 7 and the
    // stretch goes to column 8, which keeps the boxes together on the left.
    int coluna = 2;
    for (const CaixaSituacao& c : kCaixas) {
        // The object name serves as a provisional caption until FormShow passes the box to
        // AplicaSituacaoTela.
        auto* caixa = new QCheckBox(QString::fromLatin1(c.nome), painel);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        caixa->setChecked(c.marcada);
        this->*c.caixa = caixa;
        grade->addWidget(caixa, 1, coluna++);
    }
    grade->setColumnStretch(coluna, 1);
    ClientLayout()->addWidget(painel);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setDataSource(&DS_Nota_Saida);
    DBGrid1->addColumns(kColunas, QStringLiteral("DBGrid1"));
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { DBGrid1DrawColumnCell(cell); };
    DBGrid1->openWithButton(B_Altera);
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);

    B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    b_eDoc = AdicionaBotao(QStringLiteral("b_eDoc"), QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"));
    b_imprime_duplicata = AdicionaBotao(QStringLiteral("b_imprime_duplicata"), QStringLiteral("D&uplicata"),
                                        QStringLiteral("Imprime a(s) duplicata(s) da nota"));
    b_certificado = AdicionaBotao(QStringLiteral("b_certificado"), QStringLiteral("&Certificado"),
                                  QStringLiteral("Imprime o certificado sanitário ou a guia de trânsito da nota"));
    b_imprime_boleto = AdicionaBotao(QStringLiteral("b_imprime_boleto"), QStringLiteral("&Boleto"),
                                     QStringLiteral("Imprime o(s) boleto(s) da nota"));
    b_cancela = AdicionaBotao(QStringLiteral("b_cancela"), QStringLiteral("Ca&ncela"),
                              QStringLiteral("Cancela a nota fiscal selecionada"));
    int ordem = 0;
    // Each widget keeps its present place in the numbering, except that B_Sair gets 1000 and so
    // ends up behind the buttons just added. The counter does not advance for B_Sair, so the
    // others are numbered without a gap.
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    Localiza1 = PopupMenu1->addItem(QStringLiteral("Localiza1"), QStringLiteral("Localiza"), QKeySequence(Qt::CTRL | Qt::Key_L));
    eDoc1 = PopupMenu1->addItem(QStringLiteral("eDoc1"), QStringLiteral("eDoc"), QKeySequence(Qt::CTRL | Qt::Key_D));
    // The menu items press the buttons and do not call the handlers, so menu and toolbar share one
    // path.
    ui::bindMenuClick(Localiza1, this, [this](QObject*) { ui::performClick(B_Localiza); });
    ui::bindMenuClick(eDoc1, this, [this](QObject*) { ui::performClick(b_eDoc); });

    ui::bindClick(B_Localiza, this, &TF_Nota_Avulsa::B_LocalizaClick);
    ui::bindClick(b_eDoc, this, &TF_Nota_Avulsa::b_eDocClick);
    ui::bindClick(b_imprime_duplicata, this, &TF_Nota_Avulsa::b_imprime_duplicataClick);
    ui::bindClick(b_cancela, this, &TF_Nota_Avulsa::b_cancelaClick);
    ui::bindClick(b_imprime_boleto, this, &TF_Nota_Avulsa::b_imprime_boletoClick);
    ui::bindClick(b_certificado, this, [](QObject*) { ExecutaCertificadoNotaAvulsa(); });
    ui::bindClick(B_Novo, this, &TF_Nota_Avulsa::B_NovoClick);

    // This list prints nothing of its own and its rights are the base's.
    B_Print->hide();
    Imprime1->setItemVisible(false);
    Permisses1->setItemVisible(false);
}

// The editing form is made only if a creator is registered; otherwise its pointer stays null and
// DetalheDisponivel tells the user. F_Nota_Faturada serves as the context for printing duplicates.
// editorExclusao_ is a plain record form used just for its ExcluiRegistro, so deleting works
// without the editing form.
void TF_Nota_Avulsa::FormCreate(QObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    if (criadorDetalhe()) F_Nota_Avulsa_Detalhe = criadorDetalhe()(this);
    F_Nota_Faturada = new TF_Nota_Faturada(this);
    editorExclusao_ = std::make_unique<TF_DetailGrid2>(nullptr);
}

// The three helpers end differently. editorExclusao_ has no parent and is released by its
// unique_ptr, F_Nota_Faturada is deleted explicitly, and the editing form's pointer is only
// cleared, with no delete here.
void TF_Nota_Avulsa::FormDestroy(QObject* sender) {
    TF_EntryGrid2::FormDestroy(sender);
    editorExclusao_.reset();
    F_Nota_Avulsa_Detalhe = nullptr;
    delete F_Nota_Faturada;
    F_Nota_Faturada = nullptr;
}

void TF_Nota_Avulsa::FormShow(QObject* sender) {
    // Must run before rows are painted: DBGrid1DrawColumnCell takes the colour of a row from the
    // font of its situation's box.
    for (const CaixaSituacao& c : kCaixas)
        AplicaSituacaoTela(SP_DESCRICAO_SITUACAO_TELAS, this->*c.caixa, QString::fromLatin1(c.codigoTela));

    db::Query parametros(DataBaseName());
    parametros.sql().setText(QStringLiteral(
        "SELECT /*PRG #4486*/ NVL(UTILIZA_NFE, 0) UTILIZA_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) IDENTIFICACAO_AMBIENTE_NFE, "
        "NVL(TIPO_EMISSOR, 0) TIPO_EMISSOR FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
    // A company without a parameter row gets 0 in all three settings. b_cancelaClick needs 1 in
    // each of them to point to the issuer, so such a company gets the cancellation dialog.
    utiliza_nfe = parametros.isEmpty() ? 0 : int(parametros.fieldByName("UTILIZA_NFE").asInteger());
    tipo_ambiente = parametros.isEmpty() ? 0 : int(parametros.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger());
    tipo_emissor = parametros.isEmpty() ? 0 : int(parametros.fieldByName("TIPO_EMISSOR").asInteger());

    sql_q_nota_saida = Q_Nota_Saida.sql().text();
    Q_Empresa.close();
    Q_Empresa.open();
    combo_empresas->reloadList();
    // The filter starts at the current company, and the combo's rows have to be loaded before its
    // key is set.
    combo_empresas->setKeyValue(EmpresaAtual());
    // The period follows the server's date and not the workstation's. On 31 March it runs from 1
    // March to 31 March.
    const QDate hoje = DataHoraServidor().date();
    DataInicial->setDate(hoje.addDays(-30));
    DataFinal->setDate(hoje);

    // Left to the end so that a list opened by the base step already finds the company and the
    // dates that BeforeOpen binds.
    TF_EntryGrid2::FormShow(sender);
}

// Looks only at the note that is current when the window closes; with a closed or empty list there
// is nothing to generate.
void TF_Nota_Avulsa::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_EntryGrid2::FormClose(sender, action);
    if (!Q_Nota_Saida.active() || Q_Nota_Saida.isEmpty()) return;
    const QVariant nota = Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // The detail's taxation list follows the current note; without a detail the rows are counted.
    const bool temTributacao =
        F_Nota_Avulsa_Detalhe ? F_Nota_Avulsa_Detalhe->ReabreTributacao(nota)
                              : db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM "
                                                                 "ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                                                  {{QStringLiteral("NOTA"), nota}}, 0)
                                        .toInt() > 0;
    // The country is that of the note's own company, read from its row, and not that of the
    // company selected in the filter.
    const QString pais = db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ P.CODIGO_PAIS FROM ZELTA_FIS.PAIS P, ZELTA_FIS.EMPRESA E "
                                                          "WHERE P.ID_PAIS = E.ID_PAIS AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                           {{QStringLiteral("CODIGO_EMPRESA"), Q_Nota_Saida.fieldByName("CODIGO_EMPRESA").value()}})
                             .toString();
    // The code is compared as text, so a company or country that is not found gives an empty
    // string and ends here too. A note that already has taxation rows is left alone, which keeps
    // them from being generated again each time the window closes.
    if (pais != u"55" || temTributacao) return;
    // The block commits by itself, which in Oracle also makes permanent whatever else is pending
    // in the same session.
    executaBloco(QStringLiteral("BEGIN ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:P_NOTA); COMMIT; END;"),
                 {{QStringLiteral("P_NOTA"), nota}}, QStringLiteral("Problemas ao gerar a tributação da nota! "));
}

// Falls back to the current company while the combo has no key. The list, the fiscal-document
// manager and the bank slip dialog all ask here, so they work on the same company.
int TF_Nota_Avulsa::EmpresaEscolhida() const {
    const QVariant v = combo_empresas->keyValue();
    return v.isValid() && !v.isNull() ? v.toInt() : EmpresaAtual();
}

// --- The list -----------------------------------------------------------------------------

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeOpen(db::DataSet&) {
    // Removes the letters of the previous opening, or the note number that
    // b_imprime_duplicataClick put under the same key. With the boxes as they start, the key then
    // receives P, D and G; with no box checked it stays empty.
    LimpaClausulaIn(0);
    for (const CaixaSituacao& c : kCaixas)
        if ((this->*c.caixa)->isChecked()) InsereClausulaIn(0, QString::fromLatin1(c.letra));
    Q_Nota_Saida.paramByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaEscolhida());
    Q_Nota_Saida.paramByName(QStringLiteral("DATA_INICIAL")).setValue(QDateTime(DataInicial->date(), QTime(0, 0)));
    Q_Nota_Saida.paramByName(QStringLiteral("DATA_FINAL")).setValue(QDateTime(DataFinal->date(), QTime(0, 0)));
}

// The four buttons depend on there being a row at all. b_eDoc is not among them: its handler tests
// for an empty list and shows a message.
void TF_Nota_Avulsa::Q_Nota_SaidaAfterOpen(db::DataSet&) {
    b_imprime_duplicata->setEnabled(!Q_Nota_Saida.isEmpty());
    b_certificado->setEnabled(!Q_Nota_Saida.isEmpty());
    b_cancela->setEnabled(!Q_Nota_Saida.isEmpty());
    b_imprime_boleto->setEnabled(!Q_Nota_Saida.isEmpty());
    // The display kinds are set again at each opening, on the fields as they then are. A name the
    // query does not return gives a null field and is passed over.
    for (const char* campo : kValores)
        if (db::Field* f = Q_Nota_Saida.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    for (const char* campo : kPesos)
        if (db::Field* f = Q_Nota_Saida.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Weight);
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterScroll(db::DataSet&) {
    // Undoes what a C or R row may have left disabled. On an empty list the method stops after
    // this, and the edit handler tests for emptiness itself.
    B_Altera->setEnabled(true);
    Altera1->setEnabled(true);
    if (Q_Nota_Saida.isEmpty()) return;
    const QString situacao = Q_Nota_Saida.fieldByName("SITUACAO").asString();
    bool altera = true;
    bool exclui = true;
    if (situacao == u"I") {
        exclui = Q_Nota_Saida.fieldByName("NOTA_MANUAL").asInteger() == 1;
    } else if (situacao == u"C" || situacao == u"R") {
        altera = false;
        exclui = false;
    }
    B_Altera->setEnabled(altera);
    Altera1->setEnabled(altera);
    B_Exclui->setEnabled(exclui);
    Exclui1->setEnabled(exclui);
    Incide_ISS = Q_Nota_Saida.fieldByName("INCIDE_ISS").asFloat();
}

void TF_Nota_Avulsa::DBGrid1DrawColumnCell(ui::GridCell& cell) {
    // White text keeps the selected row readable over the highlight, in place of its situation's
    // colour. A selected row in a grid without focus keeps that colour.
    if (cell.selected && cell.gridFocused) {
        cell.textColor = Qt::white;
        return;
    }
    // Reads the query and not the cell, so it relies on the query standing on the row being
    // painted. The letters are those of kCaixas, and C shares its branch with an empty or unlisted
    // letter, which all take the colour of CkbCanceladas.
    const QString s = Q_Nota_Saida.fieldByName("SITUACAO_NOTA").asString();
    QCheckBox* caixa = s == u"I"   ? CkbEmitidas
                       : s == u"P" ? CkbAbertas
                       : s == u"D" ? CkbDivergentes
                       : s == u"G" ? CkbEmEmissao
                       : s == u"R" ? CkbDenegadas
                                   : CkbCanceladas;
    cell.textColor = ui::fontColor(caixa);
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeDelete(db::DataSet&) {
    // The titles go with the note only while nothing was received on them.
    const QVariant nota = Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const QString numero = Q_Nota_Saida.fieldByName("NOTA_SAIDA").asString();
    // Asked before the first write, so a refusal here leaves the titles untouched.
    RecusaTitulosRecebidosNota(nota, numero);
    db::Query q(DataBaseName());
    // The condition on the received value is evaluated by the database as it deletes, so a title
    // that got a receipt after the check above is left standing.
    q.sql().setText(QStringLiteral("DELETE /*PRG #4486*/ FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                                   "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                   "WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA)"
                                   " AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(SEQUENCIAL_TITULO_RECEBER) = 0"));
    q.paramByName(QStringLiteral("NOTA")).setValue(nota);
    q.execSql();
    // Asked again because the delete may have skipped a title received in the meantime; the note
    // must not go while such a title remains.
    RecusaTitulosRecebidosNota(nota, numero);
}

// The bookmark is taken before the close and tested against the new rows. A note that no longer
// fits the filter, for instance one just cancelled while CkbCanceladas is unchecked, has no valid
// mark, and the list stays where the opening put it.
void TF_Nota_Avulsa::ReabreMantendoLinha() {
    const db::Bookmark marca = Q_Nota_Saida.bookmark();
    Q_Nota_Saida.close();
    Q_Nota_Saida.open();
    if (Q_Nota_Saida.bookmarkValid(marca)) Q_Nota_Saida.gotoBookmark(marca);
}

// --- Buttons ---------------------------------------------------------------------------------

void TF_Nota_Avulsa::B_LocalizaClick(QObject*) {
    // Reopening is the whole search: BeforeOpen reads the boxes, company and dates as they stand
    // now.
    Q_Nota_Saida.close();
    Q_Nota_Saida.open();
}

void TF_Nota_Avulsa::B_FiltroClick(QObject* sender) { TF_EntryGrid2::B_FiltroClick(sender); }

// Shows the message itself, so a caller has only to return when it gets false.
bool TF_Nota_Avulsa::DetalheDisponivel() {
    if (F_Nota_Avulsa_Detalhe) return true;
    ui::Dialogs::messageDlg(kSemDetalhe, ui::mtInformation, ui::mbOK);
    return false;
}

void TF_Nota_Avulsa::B_NovoClick(QObject*) {
    if (!DetalheDisponivel()) return;
    // One editing form serves all notes, so what an issued note or a transfer disabled before has
    // to be enabled again.
    F_Nota_Avulsa_Detalhe->HabilitaControles(true);
    F_Nota_Avulsa_Detalhe->HabilitaMenus(true);
    F_Nota_Avulsa_Detalhe->editor().NovoRegistro(Q_Nota_Saida);
}

void TF_Nota_Avulsa::B_AlteraClick(QObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    if (Q_Nota_Saida.isEmpty() || !DetalheDisponivel()) return;
    IDetalheNotaAvulsa& d = *F_Nota_Avulsa_Detalhe;
    if (Q_Nota_Saida.fieldByName("SITUACAO").asString() == u"I") {
        d.HabilitaControles(false);
        d.HabilitaMenus(false);
        d.editor().showModal();
        return;
    }
    if (Q_Nota_Saida.fieldByName("TRANSFERENCIA").asInteger() != 1) {
        d.HabilitaControles(true);
        d.HabilitaMenus(true);
    } else {
        // The order matters: everything is switched off first, and HabilitaTransferencia then
        // enables what a transfer may change.
        d.HabilitaControles(false);
        d.HabilitaTransferencia();
    }
    // AfterScroll has disabled the button for a C or R note, so if the handler is reached for one
    // by another way, it opens for consultation and not for editing.
    if (B_Altera->isEnabled())
        d.editor().AlteraRegistro(Q_Nota_Saida);
    else
        d.editor().ConsultaRegistro(Q_Nota_Saida);
}

void TF_Nota_Avulsa::B_ExcluiClick(QObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    if (Q_Nota_Saida.isEmpty()) return;
    const QVariant nota = Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // Items and titles are counted before the delete starts, so the user learns what must be
    // removed first. The code after each message relies on zelta::abort not returning.
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                          {{QStringLiteral("NOTA"), nota}}, 0)
            .toInt() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota."),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    // The join counts only links whose title still exists, so a leftover link row does not hold
    // the note back.
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                                         "ZELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                                         "AND R.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                          {{QStringLiteral("NOTA"), nota}}, 0)
            .toInt() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois excluir a nota."),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    // The plain record form carries out the deletion on this query, whose BeforeDelete handler
    // then looks at the titles once more.
    editorExclusao_->ExcluiRegistro(Q_Nota_Saida);
}

// Only a stored 1 counts as yes. A null flag becomes 0 in the query, and a category that is not
// found gives the default 0, so both let the note go on to the manager.
bool TF_Nota_Avulsa::NFeTrasmitidaForaSistema() {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #4486*/ NVL(NFE_TRANSMITIDA_FORA_SISTEMA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                            "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                             {{QStringLiteral("CATEGORIA"), Q_Nota_Saida.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}},
                             0)
               .toInt() == 1;
}

void TF_Nota_Avulsa::b_eDocClick(QObject*) {
    // ID_NOTA_FISCAL links the invoice to its fiscal document; without it the manager would have
    // nothing to open.
    if (Q_Nota_Saida.isEmpty() || Q_Nota_Saida.fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    if (NFeTrasmitidaForaSistema()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Quorvane (eDoc)."),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    // Declared before the guard that captures it by reference, so it still exists when the guard
    // releases the manager at the end of the inner block.
    IImplementsEdocRef gerenciador;
    {
        // The manager is let go and the list read again whatever the manager did.
        const auto fim = qScopeGuard([&] {
            gerenciador.release();
            Q_Nota_Saida.close();
            Q_Nota_Saida.open();
        });
        CriarGerenciadorEdoc(0, gerenciador, EmpresaEscolhida());
        // The current row's ESPECIE decides for the whole click. For a kind other than NFe the
        // selected rows go together under key 10; an NFe is handled singly, from the current row,
        // whatever else is selected.
        if (Q_Nota_Saida.fieldByName("ESPECIE").asString() != u"NFe") {
            LimpaClausulaIn(10);
            for (const db::Bookmark& marca : DBGrid1->selectedBookmarks()) {
                const int linha = Q_Nota_Saida.rowOf(marca);
                // A bookmark that no longer matches a row gives a negative number and is skipped.
                // Selected notes without a fiscal document are left out below, so three selected
                // rows of which one has no ID_NOTA_FISCAL put two numbers under the key.
                if (linha < 0) continue;
                Q_Nota_Saida.atRow(linha, [&] {
                    const db::Field& id = Q_Nota_Saida.fieldByName("ID_NOTA_FISCAL");
                    if (!id.isNull()) InsereClausulaIn(10, int(id.asInteger()));
                });
            }
            gerenciador->gerenciarNFSe(10);
        } else {
            TNFe nota;
            gerenciador->gerenciarNFe(int(Q_Nota_Saida.fieldByName("ID_NOTA_FISCAL").asInteger()), nota);
        }
    }
}

// --- Operations without controls ----------------------------------------------------------------

void TF_Nota_Avulsa::b_cancelaClick(QObject*) {
    if (Q_Nota_Saida.isEmpty()) return;
    const int papel = db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(:NOTA) FROM DUAL"),
                                        {{QStringLiteral("NOTA"), Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}},
                                        0)
                          .toInt();
    // The user is sent to the issuer only if all three settings are 1 and the package answers 0
    // for paper. One deviation is enough for the dialog: with utiliza_nfe at 0 it opens whatever
    // the rest says.
    if (utiliza_nfe != 1 || tipo_ambiente != 1 || tipo_emissor != 1 || papel != 0) {
        auto* dialogo = new TF_Nota_Avulsa_Cancela(this);
        // Runs when the dialog ends, also through an exception: the dialog is released first and
        // the list is then read again on the same row, so a new situation shows at once.
        const auto libera = qScopeGuard([this, dialogo] {
            dialogo->free();
            ReabreMantendoLinha();
        });
        dialogo->showModal();
        return;
    }
    ui::Dialogs::messageDlg(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Zelta."), ui::mtInformation,
                            ui::mbOK);
}

void TF_Nota_Avulsa::SpeedButton1Click(QObject*) {
    if (Q_Nota_Saida.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // The note only as the list read it: one another clerk cancelled or
    // re-numbered while the question was up stays as that clerk left it.
    const QVariant nota = Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    db::Query q(DataBaseName());
    // In SQL null does not equal null, so both sides of each comparison go through NVL. A note
    // without a number, read as null and still null in the table, matches as -1 = -1.
    q.sql().setText(QStringLiteral(
        "UPDATE /*PRG #4486*/ ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
        "   AND NVL(NOTA_SAIDA, -1) = NVL(:NUMERO_LIDO, -1) AND NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ')"));
    q.paramByName(QStringLiteral("NOTA")).setValue(nota);
    // The old values are the ones read from the database, which is what the comparison needs; an
    // edited value would not tell whether the stored row has changed.
    q.paramByName(QStringLiteral("NUMERO_LIDO")).setValue(Q_Nota_Saida.fieldByName("NOTA_SAIDA").oldValue());
    q.paramByName(QStringLiteral("SITUACAO_LIDA")).setValue(Q_Nota_Saida.fieldByName("SITUACAO").oldValue());
    {
        db::Transaction t(q.database());
        q.execSql();
        // Comes before the commit, so an update that reached no row is dealt with before success
        // is reported. The count tells whether the note still exists.
        db::requireWritten(q,
                           QStringLiteral("SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE "
                                          "SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                           {{QStringLiteral("NOTA"), nota}});
        t.commit();
    }
    ui::Dialogs::messageDlg(QStringLiteral("Processo concluído com sucesso!"), ui::mtInformation, ui::mbOK);
    ReabreMantendoLinha();
}

void TF_Nota_Avulsa::b_imprime_duplicataClick(QObject*) {
    if (Q_Nota_Saida.isEmpty() || !F_Nota_Faturada) return; // the button is off without a note
    // The duplicate layouts work on this form's fields, so the note is placed there as if the
    // print had been asked for in that window. The number goes both into clausula_in and under key
    // 0.
    TF_Nota_Faturada& contexto = *F_Nota_Faturada;
    contexto.clausula_in.clear();
    // The key still holds the situation letters of the last opening, which must not mix with the
    // note's number. The next opening of the list clears it and puts the letters back.
    LimpaClausulaIn(0);
    contexto.sql_impressao_duplicata = contexto.Q_Impressao_Duplicata_MetodoC.sql().text();
    const int nota = int(Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
    contexto.clausula_in += QString::number(nota);
    InsereClausulaIn(0, nota);
    contexto.VerificouCondEspeciais = false;
    void* layout = nullptr;
    // Only finding the layout is covered by the try. An error raised while the layout prints goes
    // on to the caller and is not reported as a layout that could not be loaded.
    try {
        layout = layouts::EnderecoLayout(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString());
    } catch (const layouts::ErroCarregandoDll&) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), ui::mtError, ui::mbOK);
        return;
    }
    // The cast is unchecked, so the configured layout must export a function with exactly this
    // signature. It receives the address of the form pointer, not the form itself.
    reinterpret_cast<LayoutNotaSaidaFn>(layout)(&F_Nota_Faturada);
}

void TF_Nota_Avulsa::b_imprime_boletoClick(QObject*) {
    if (Q_Nota_Saida.isEmpty()) return; // the button is off without a note
    auto* dialogo = new TF_Nota_Faturada_Detalhe_Impressao(this);
    // Set up right after the dialog is created, so it is released even if preparing the note
    // throws.
    const auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    // The company is filled in before PreparaNotaAvulsa, so it is already there while the note is
    // prepared.
    dialogo->Empresa = EmpresaEscolhida();
    dialogo->PreparaNotaAvulsa(Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    dialogo->showModal();
}

void ExecutaNotaAvulsa(bool modal) {
    // The connection has to exist before the form is created, because showing it runs queries at
    // once.
    GaranteConexaoBiblioteca();
    // The global is a QPointer, so it turns null by itself when the window is destroyed. A second
    // call makes it point to the newer window.
    F_Nota_Avulsa = Application->createForm<TF_Nota_Avulsa>();
    ShowLibraryForm(F_Nota_Avulsa, modal);
}

} // namespace zelta
