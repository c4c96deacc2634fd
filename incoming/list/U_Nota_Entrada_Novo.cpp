/*
 * Runs the incoming-invoice window: it searches notes by company, period, situation and one chosen
 * field, and hands the current note to the detail window for entry, change or deletion. The
 * constructor builds the window and checks the setting that enables it, FormShow fills in the
 * defaults, and PreparaConsulta rebuilds the statement from the saved SQLOriginalNotaEntrada
 * before btnLocalizaClick opens it. The detail window works on the same Q_Nota_Entrada, so the
 * query's events are where defaults, deletion rules and follow-up work are attached. When
 * vAtivaCadNotaEntrada is false, SQLOriginalNotaEntrada stays unset and notaDetalhe gives null.
 */
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/Indisponivel.h"
#include "incoming/detail/ExclusaoNotaEntrada.h"
#include "incoming/list/C_PesquisaGlobal5Report.h"

#include "frame/LibraryFrame.h"
#include "frame/TelaDesativada.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/list/U_Dados_XML_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo_p.h"
#include "incoming/list/RegrasGravacaoNotaEntrada.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta {

// Clears itself when the window is destroyed, so readers test it first. ExecutaNotaEntradaNovo
// assigns it after createForm returns, so code running inside the constructor does not find the
// new window here.
QPointer<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;
// A global, not a member, so its value outlives the window; B_AlteraClick puts it back to false
// before a change.
bool vGravandoNotaImportada = false;

namespace {

using namespace notaentrada;

// A situation box: the code the description procedure knows it by, the
// note letter whose rows take its colour, and its ticked state at design.
struct CaixaSituacao {
    // A pointer to member lets one loop reach every box: this->*c.caixa is the checkbox of the
    // current window. The constructor stores the new widgets through it.
    QCheckBox* TF_Nota_Entrada_Novo::*caixa;
    // Serves as object name and as first caption.
    const char* nome;
    // Not the same alphabet as letra: an open note is "D" here but "A" in the row, and a divergent
    // one is "I" here but "D" in the row. Mixing the two would swap descriptions and colours.
    const char* codigoTela;
    const char* letra;
    // The bind of the list's statement that receives "S" for a ticked box and "N" for an unticked
    // one.
    const char* parametro;
    bool marcada;
};
// The order is the left-to-right order of the boxes. A new entry also needs its bind in the
// statement, because PreparaConsulta sets one parameter per entry.
const CaixaSituacao kCaixas[] = {
    {&TF_Nota_Entrada_Novo::CkbAbertas, "CkbAbertas", "D", "A", "ABERTA", true},
    {&TF_Nota_Entrada_Novo::CkbAdvertencia, "CkbAdvertencia", "V", "V", "ADVERTENCIA", true},
    {&TF_Nota_Entrada_Novo::CkbDivergentes, "CkbDivergentes", "I", "D", "DIVERGENTE", true},
    {&TF_Nota_Entrada_Novo::CkbCanceladas, "CkbCanceladas", "C", "C", "CANCELADA", false},
    {&TF_Nota_Entrada_Novo::CkbDenegadas, "CkbDenegadas", "R", "R", "DENEGADA", false},
    {&TF_Nota_Entrada_Novo::ChkAgAnalise, "ChkAgAnalise", "O", "O", "AG_ANALISE", true},
    {&TF_Nota_Entrada_Novo::ChkAnalisado, "ChkAnalisado", "L", "L", "ANALISADO", true},
    {&TF_Nota_Entrada_Novo::CkbFechadas, "CkbFechadas", "F", "F", "FECHADA", false},
};

// The search fields: caption, the list's column, whether the value must be a
// number, whether only its digits count.
struct CampoPesquisa {
    const char* titulo;
    // Each text begins with AND because it is put in front of an operator and inserted into an
    // existing WHERE clause.
    const char* coluna;
    // The typed text must read as a whole number; "12a" and "12,5" are refused with a message.
    bool numerico;
    // Everything but digits is removed from the typed value, so a key or CNPJ may be entered with
    // its punctuation.
    bool soDigitos;
};
// The positions have meaning elsewhere: 1 is the key search, 2 the issuer code with its lookup
// button, 4 the issuer name, and 4 is also the upper limit given to qBound. Moving or adding a
// field means adjusting PreparaConsulta, CondicaoPesquisa and the ComboCampo and Word_Search
// handlers.
const CampoPesquisa kCampos[] = {
    {"Documento", " AND N.NUMERO_NOTA ", true, false},
    {"Chave de Acesso", " AND N.CHAVE_ACESSO_NFE ", false, true},
    {"Código Emitente", " AND DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)", true, false},
    {"CPF/CNPJ Emitente", " AND ZELTA.SO_NUMERO(NVL(F.CGC,C.CNPJ)) ", false, true},
    {"Nome Emitente", " AND DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) ", false, false},
};
// The first three are turned into LIKE patterns; from index 3 on the text itself is the SQL
// operator. PreparaConsulta relies on that border when it chooses the type of the bind.
const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

const ui::ColumnSpec kColunas[] = {
    {nullptr, "CODIGO_EMPRESA", "Empresa", 55},
    {nullptr, "CODIGO_MODELO_DOCUMENTO", "Mod.", 40},
    {nullptr, "ESPECIE", "Esp.", 45},
    {nullptr, "SERIE", "Série", 40},
    {nullptr, "NOTA_ENTRADA", "Documento", 75},
    {nullptr, "DESC_SITUACAO", "Situação", 110},
    {nullptr, "DESC_FORMA_EMISSAO", "Modo", 80},
    {nullptr, "NOME_CATEGORIA", "Categoria", 160},
    {nullptr, "CODIGO_CLIENTE_FORNECEDOR", "Emitente", 65},
    {nullptr, "NOME_CLIENTE_FORNECEDOR", "Razão Social", 220},
    {nullptr, "DATA_EMISSAO", "Emissão", 80},
    {nullptr, "DATA_ENTRADA", "Entrada", 80},
    {nullptr, "VALOR_TOTAL", "Valor Total", 95},
    {nullptr, "CHAVE_ACESSO_NFE", "Chave de Acesso", 320},
    {nullptr, "CRIACAO", "Criação", 150},
    {nullptr, "IMPORTADA_D", "Importada", 65},
    {nullptr, "ULTIMO_EVENTO", "MDe", 150},
    {nullptr, "MultiCte", "MultiCte", 60},
};

const char* const kValores[] = {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS",
                                "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO"};
const char* const kQuantidades[] = {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"};

QDate hojeServidor() { return DataHoraServidor().date(); }

} // namespace

// Goes from the statements and their events to the widgets, the button handlers and the enabling
// check. The list itself is not opened here; company and parameters are read briefly near the end
// and closed again, since FormShow loads them afresh.
TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(QWidget* owner)
    : TF_EntryGrid2(owner),
      Q_Nota_Entrada(DataBaseName(), QStringLiteral("Q_Nota_Entrada")),
      Upd_Nota_Entrada(QStringLiteral("Upd_Nota_Entrada")),
      DS_Nota_Entrada(QStringLiteral("DS_Nota_Entrada"), &Q_Nota_Entrada),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      Q_NotaEntradaParametro(DataBaseName(), QStringLiteral("Q_NotaEntradaParametro")),
      Q_ConfigZelta(DataBaseName(), QStringLiteral("Q_ConfigZelta")),
      SP_DESCRICAO_SITUACAO_TELAS(DataBaseName(), QStringLiteral("SP_DESCRICAO_SITUACAO_TELAS")),
      Q_ImportaXML(DataBaseName(), QStringLiteral("Q_ImportaXML")),
      DS_ImportaXML(QStringLiteral("DS_ImportaXML"), &Q_ImportaXML),
      Q_ParametrosEDoc(DataBaseName(), QStringLiteral("Q_ParametrosEDoc")),
      Q_MultiCTE(DataBaseName(), QStringLiteral("Q_MultiCTE")),
      DS_MultiCTE(QStringLiteral("DS_MultiCTE"), &Q_MultiCTE),
      Q_ParametroMultiCte(DataBaseName(), QStringLiteral("Q_ParametroMultiCte")) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Novo"));
    setCaption(QStringLiteral("Notas Entrada"));

    Q_Nota_Entrada.sql().setText(QString::fromUtf8(kSqlNotaEntrada));
    Upd_Nota_Entrada.insertSQL().setText(QString::fromUtf8(kSqlInsere));
    Upd_Nota_Entrada.modifySQL().setText(QString::fromUtf8(kSqlModifica));
    Upd_Nota_Entrada.deleteSQL().setText(QString::fromUtf8(kSqlExclui));
    // With cached updates, edits stay in memory until they are applied, and they then go through
    // the three statements of Upd_Nota_Entrada.
    Q_Nota_Entrada.setCachedUpdates(true);
    Q_Nota_Entrada.setUpdateObject(&Upd_Nota_Entrada);
    Q_Nota_Entrada.beforeOpen = [this](db::DataSet& ds) { Q_Nota_EntradaBeforeOpen(ds); };
    Q_Nota_Entrada.afterOpen = [this](db::DataSet& ds) { Q_Nota_EntradaAfterOpen(ds); };
    Q_Nota_Entrada.afterInsert = [this](db::DataSet& ds) { Q_Nota_EntradaAfterInsert(ds); };
    Q_Nota_Entrada.beforePost = [this](db::DataSet& ds) { Q_Nota_EntradaBeforePost(ds); };
    Q_Nota_Entrada.afterPost = [this](db::DataSet& ds) { Q_Nota_EntradaAfterPost(ds); };
    Q_Nota_Entrada.beforeDelete = [this](db::DataSet& ds) { Q_Nota_EntradaBeforeDelete(ds); };
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresa));
    Q_NotaEntradaParametro.sql().setText(QStringLiteral(
        "SELECT /*PRG #1753*/ MASCARA_NUMERO_DOCUMENTO, PERMITE_VARIAS_ORDENS_COMPRA, UTILIZA_CONSOLE_DIVERGENCIA "
        "FROM ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ConfigZelta.sql().setText(
        QStringLiteral("SELECT /*PRG #1753*/ CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM ZELTA.CONFIG_ZELTA"));
    SP_DESCRICAO_SITUACAO_TELAS.sql().setText(QString::fromUtf8(kSqlDescricaoSituacao));
    // SITUACAO carries a value both ways, COR_LABEL only back. The directions are set once because
    // FormShow uses this same object for each box in turn.
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("SITUACAO")).setDirection(db::ParamDirection::InOut);
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("COR_LABEL")).setDirection(db::ParamDirection::Out);

    // The search bar, shared by the three tabs.
    auto* barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("pnPesquisa"));
    auto* grade = new QGridLayout(barra);
    Combo_Empresa = ComboEmpresas(QStringLiteral("Combo_Empresa"), DS_Empresa, barra, 300);
    // Choosing a company searches at once, on whichever tab is active, by the same path as the
    // button.
    Combo_Empresa->onCloseUp = [this](QObject* s) { btnLocalizaClick(s); };
    ComboCampo = new QComboBox(barra);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    for (const CampoPesquisa& c : kCampos) ComboCampo->addItem(QString::fromUtf8(c.titulo));
    ComboOperador = new QComboBox(barra);
    ComboOperador->setObjectName(QStringLiteral("ComboOperador"));
    for (const char* o : kOperadores) ComboOperador->addItem(QString::fromLatin1(o));
    // Index 3 is "=".
    ComboOperador->setCurrentIndex(3);
    Word_Search = new QLineEdit(barra);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    lbEmitente = new QLabel(barra);
    lbEmitente->setObjectName(QStringLiteral("lbEmitente"));
    btnPesquisaEmitente = new ui::SpeedButton(QStringLiteral("btnPesquisaEmitente"), QStringLiteral("..."), barra);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), barra), 0, 0);
    grade->addWidget(Combo_Empresa, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Campo"), barra), 0, 1);
    grade->addWidget(ComboCampo, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Operador"), barra), 0, 2);
    grade->addWidget(ComboOperador, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), barra), 0, 3);
    grade->addWidget(Word_Search, 1, 3);
    grade->addWidget(btnPesquisaEmitente, 1, 4);
    grade->addWidget(lbEmitente, 1, 5);
    grade->setColumnStretch(6, 1);
    ClientLayout()->addWidget(barra);

    pgPrincipal = new ui::PageControl(QStringLiteral("pgPrincipal"), this);
    tbsNotasEntrada = pgPrincipal->addPage(QStringLiteral("tbsNotasEntrada"), QStringLiteral("Notas de Entrada"));
    tbsImportacaoXML = pgPrincipal->addPage(QStringLiteral("tbsImportacaoXML"), QStringLiteral("Importação XML"));
    tbsMultiCTe = pgPrincipal->addPage(QStringLiteral("tbsMultiCTe"), QStringLiteral("Multi CTe"));
    ClientLayout()->addWidget(pgPrincipal, 1);

    auto* notas = new QVBoxLayout(tbsNotasEntrada);
    auto* filtros = new QFrame(tbsNotasEntrada);
    auto* gf = new QGridLayout(filtros);
    const DatasPeriodo entrada =
        CriaDatasPeriodo(QStringLiteral("DataInicialEd"), QStringLiteral("DataFinalEd"), filtros);
    DataInicialEd = entrada.inicial;
    DataFinalEd = entrada.final;
    gf->addWidget(new QLabel(QStringLiteral("Período Entrada"), filtros), 0, 0, 1, 2);
    gf->addWidget(DataInicialEd, 1, 0);
    gf->addWidget(DataFinalEd, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Situação"), filtros), 0, 2);
    // The boxes start at column 2. With the eight entries of kCaixas they fill columns 2 to 9, and
    // coluna ends at 10, the empty column that takes up the spare width.
    int coluna = 2;
    for (const CaixaSituacao& c : kCaixas) {
        auto* caixa = new QCheckBox(QString::fromLatin1(c.nome), filtros);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        caixa->setChecked(c.marcada);
        this->*c.caixa = caixa;
        gf->addWidget(caixa, 1, coluna++);
    }
    gf->setColumnStretch(coluna, 1);
    notas->addWidget(filtros);
    view_NotasEntrada = new ui::DataGrid(QStringLiteral("view_NotasEntrada"), tbsNotasEntrada);
    view_NotasEntrada->setReadOnly(true);
    view_NotasEntrada->setStyles(EstiloGrade());
    view_NotasEntrada->setDataSource(&DS_Nota_Entrada);
    view_NotasEntrada->addColumns(kColunas, QStringLiteral("view_NotasEntrada"));
    view_NotasEntrada->onDrawCell = [this](ui::GridCell& cell) { view_NotasEntradaCustomDrawCell(cell); };
    view_NotasEntrada->openWithButton(B_Altera);
    LigaCliqueTitulo(view_NotasEntrada);
    Grid = view_NotasEntrada;
    notas->addWidget(view_NotasEntrada, 1);

    MontaAbaImportacaoXml();
    MontaAbaMultiCTe();

    btnLocaliza = AdicionaBotao(QStringLiteral("btnLocaliza"), QStringLiteral("&Localiza"),
                                QStringLiteral("Localiza as notas pelo filtro informado"));
    BtneDoc = AdicionaBotao(QStringLiteral("BtneDoc"), QStringLiteral("e&Doc"),
                            QStringLiteral("Gerencia a NF-e da nota no gerenciador de documentos eletrônicos"));
    btn_ExportaExcelNotaEntrada = AdicionaBotao(QStringLiteral("btn_ExportaExcelNotaEntrada"), QStringLiteral("E&xcel"),
                                                QStringLiteral("Exporta a lista para uma planilha"));
    int ordem = 0;
    // The other buttons are numbered from 0 in their present order, while B_Sair gets 1000, far
    // above them. This must follow the AdicionaBotao calls, or the added buttons would have no
    // number.
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    ui::bindClick(btnLocaliza, this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    ui::bindClick(BtneDoc, this, &TF_Nota_Entrada_Novo::BtneDocClick);
    ui::bindClick(btn_ExportaExcelNotaEntrada, this, &TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick);
    ui::bindClick(btnPesquisaEmitente, this, &TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick);
    ui::bindClick(B_Novo, this, &TF_Nota_Entrada_Novo::B_NovoClick);
    ui::bindExit(Word_Search, this, &TF_Nota_Entrada_Novo::Word_SearchExit);
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    // Enter does what the button does, and nothing while the button is disabled.
    connect(Word_Search, &QLineEdit::returnPressed, this, [this] {
        if (btnLocaliza->isEnabled()) ui::performClick(btnLocaliza);
    });
    // Qt emits activated for a choice by the user, not for setCurrentIndex. FormShow, which resets
    // the field in code, therefore hides the issuer widgets itself.
    connect(ComboCampo, &QComboBox::activated, this, [this] { ComboCampoCloseUp(ComboCampo); });
    connect(ComboOperador, &QComboBox::activated, this, [this] { Word_Search->setFocus(); });
    pgPrincipal->onChange = [this](QObject*) {
        // These buttons work on the note list, so they are disabled on the other two tabs.
        const bool notas = pgPrincipal->activePage() == tbsNotasEntrada;
        for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Altera),
                           static_cast<QWidget*>(B_Exclui), static_cast<QWidget*>(B_Filtro), static_cast<QWidget*>(BtneDoc)})
            w->setEnabled(notas);
        // The Multi CTe tab loads when its query is not open yet. The XML tab also reloads when it
        // is open but empty, and only with a company chosen, since switching tabs should not raise
        // the message of EmpresaEscolhida.
        if (pgPrincipal->activePage() == tbsMultiCTe && !Q_MultiCTE.active()) AtualizaMultiCTe();
        if (pgPrincipal->activePage() == tbsImportacaoXML && (!Q_ImportaXML.active() || Q_ImportaXML.isEmpty()) &&
            EmpresaSelecionada() != 0)
            AtualizaImportacaoXml();
    };
    B_Filtro->hide();
    Filtro1->setVisible(false);
    B_Print->hide();
    Imprime1->setVisible(false);

    MainTable = &Q_Nota_Entrada;
    resize(1200, 680);

    // The creation gate.
    vAtivaCadNotaEntrada = true;
    // A setting of 0 leaves vAtivaCadNotaEntrada false. FormShow then returns early, FormDestroy
    // leaves the session flag alone and notaDetalhe creates nothing.
    if (LeConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")).toInt() == 0) {
        vAtivaCadNotaEntrada = false;
        // Said in the window itself, which stays for the clerk to read and leave.
        MostraTelaDesativada(
            *this,
            QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                           "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "));
    } else {
        // Keeps the text with all its markers. Each search replaces some of them, so
        // PreparaConsulta must start from this copy and not from the text of the search before.
        SQLOriginalNotaEntrada = Q_Nota_Entrada.sql().text();
        // The XML-data window lives with the list: F_Dados_XML_Novo, freed with it.
        new TF_Dados_XML_Novo(this);
    }
    Q_Empresa.open();
    // Takes the first company of the list, or the current one when the list is empty or its first
    // code is not positive.
    double empresa = Q_Empresa.isEmpty() ? 0 : Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat();
    if (empresa <= 0) empresa = EmpresaAtual();
    Q_NotaEntradaParametro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_NotaEntradaParametro.open();
    const bool console = Q_NotaEntradaParametro.fieldByName("UTILIZA_CONSOLE_DIVERGENCIA").asInteger() == 1;
    // Hiding a box does not untick it. Both start ticked in kCaixas, so notes in these two
    // situations are still asked for while the boxes are out of sight.
    ChkAgAnalise->setVisible(console);
    ChkAnalisado->setVisible(console);
    Q_NotaEntradaParametro.close();
    Q_Empresa.close();
    fireCreate();
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() = default;

double TF_Nota_Entrada_Novo::EmpresaSelecionada() const { return EmpresaDoCombo(*Combo_Empresa); }

// Guards the commands that need one single company, 0 meaning that none was chosen. On failure it
// puts the current company in the combo but still returns false, so the clerk sees the choice and
// has to repeat the command.
bool TF_Nota_Entrada_Novo::EmpresaEscolhida() {
    if (EmpresaSelecionada() != 0) return true;
    ui::Dialogs::messageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"),
                            ui::MB_ICONINFORMATION | ui::MB_OK);
    Combo_Empresa->setKeyValue(EmpresaAtual());
    Combo_Empresa->setFocus();
    return false;
}

// Rereads the general settings and those of the selected company. With 0 in the combo the current
// company's parameters are used, even though the list may then hold notes of several companies.
void TF_Nota_Entrada_Novo::LeParametrosEmpresa() {
    double empresa = EmpresaSelecionada();
    if (empresa <= 0) empresa = EmpresaAtual();
    Q_ConfigZelta.close();
    Q_ConfigZelta.open();
    Q_NotaEntradaParametro.close();
    Q_NotaEntradaParametro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_NotaEntradaParametro.open();
}

void TF_Nota_Entrada_Novo::FormShow(QObject* sender) {
    vLimpaMemo = true;
    // With the window switched off, the inherited FormShow is skipped as well, and no query is
    // prepared.
    if (!vAtivaCadNotaEntrada) return;
    pgPrincipal->setActivePage(tbsNotasEntrada);
    lbEmitente->hide();
    btnPesquisaEmitente->hide();
    Word_Search->setFixedWidth(280);
    ComboCampo->setCurrentIndex(0);

    const QDate hoje = hojeServidor();
    // The period covers the last 60 days: on 1 March 2024 it starts on 1 January 2024.
    DataInicialEd->setDate(hoje.addDays(-60));
    DataFinalEd->setDate(hoje);
    Q_ConfigZelta.close();
    Q_ConfigZelta.open();
    vCalculoFaturamento = Q_ConfigZelta.fieldByName("CALCULO_FATURAMENTO").asString();

    // Has to happen before rows are drawn, because the list takes its text colours from these
    // boxes. The lookup goes by codigoTela, not by the row letter.
    for (const CaixaSituacao& c : kCaixas)
        AplicaSituacaoTela(SP_DESCRICAO_SITUACAO_TELAS, this->*c.caixa, QString::fromLatin1(c.codigoTela));

    v_ExibeMensagem = true;
    Q_Empresa.close();
    Q_Empresa.open();
    // The combo is reloaded after the query is reopened and before its key is set, so that the key
    // is looked for among the new rows.
    Combo_Empresa->reloadList();
    Combo_Empresa->setKeyValue(EmpresaAtual());

    // Sets text and parameters without opening the query. It comes before the inherited FormShow,
    // so that an opening from there on does not meet a statement still lacking its filters.
    PreparaConsulta();
    TF_EntryGrid2::FormShow(sender);

    // Switches on a flag in the database session that FormDestroy switches off again. The COMMIT
    // inside the block also ends whatever is pending in that session, so the block must not move
    // to a point where an edit is under way.
    db::Query bloco(DataBaseName());
    bloco.sql().setText(QStringLiteral("BEGIN Zelta_mat.pkg_nota_entrada.set_nota_suprimento(1); COMMIT; END;"));
    bloco.execSql();

    // The flow setting follows the company of the first listed note, not the combo. An empty list
    // binds 0, and if no row matches, the result is the empty default.
    const QVariant empresaPrimeira = Q_Nota_Entrada.isEmpty()
                                         ? QVariant(0)
                                         : Q_Nota_Entrada.fieldByName("CODIGO_EMPRESA").value();
    vFluxoEntrada = db::Query::scalar(QStringLiteral("SELECT /*PRG#1753*/ fluxo_entrada FROM ZELTA_VEN.PARAMETROS "
                                                     "WHERE CODIGO_EMPRESA = :p_codigo_empresa"),
                                      {{QStringLiteral("p_codigo_empresa"), empresaPrimeira}}, QString())
                        .toString();
    v_AprovacaoTituloPagar = false;
    db::Query parametros(DataBaseName());
    // These settings belong to the current company, unlike the one above. NVL turns a null flag
    // into 0, so the Multi CTe tab shows only when the flag is exactly 1.
    parametros.open(QStringLiteral("SELECT /*PRG#1753*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
                                   "NVL(ATIVAR_INTEGRACAO_MULTI_CTE,0) ATIVAR_INTEGRACAO_MULTI_CTE "
                                   "FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                    {{QStringLiteral("EMPRESA"), EmpresaAtual()}});
    utiliza_nfe = int(parametros.fieldByName("UTILIZA_NFE").asInteger());
    tipo_ambiente = int(parametros.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger());
    tipo_emissor = int(parametros.fieldByName("TIPO_EMISSOR").asInteger());
    tbsMultiCTe->setTabVisible(parametros.fieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").asInteger() == 1);
}

// Undoes the session flag set by FormShow. A failure there is swallowed so that the inherited
// FormDestroy still runs.
void TF_Nota_Entrada_Novo::FormDestroy(QObject* sender) {
    if (vAtivaCadNotaEntrada) {
        try {
            db::Query bloco(DataBaseName());
            bloco.sql().setText(QStringLiteral("BEGIN Zelta_mat.pkg_nota_entrada.set_nota_suprimento(0); COMMIT; END;"));
            bloco.execSql();
        } catch (const std::exception&) {
            // The session flag dies with the session; a closing window has no one to tell.
        }
    }
    TF_EntryGrid2::FormDestroy(sender);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(db::DataSet&) {
    // The parameter is usually null, and a null has no value to take a type from. Setting the type
    // here covers every opening, including those that do not pass through PreparaConsulta.
    Q_Nota_Entrada.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setDataType(db::FieldType::Float);
}

// Switches both blocks off and then exactly one on: 0 selects the period search, any other number
// selects one note and binds that number. This chave is a numeric key, not the 44-digit access
// key.
void TF_Nota_Entrada_Novo::AtivaBlocos(double chave) {
    // The blocks change the SQL text, which closes the query and drops the
    // parameters of a switched-off block: done before the parameters are set.
    AtivaBlocosSQL(Q_Nota_Entrada, {QStringLiteral("DATA"), QStringLiteral("CHAVE")}, false);
    AtivaBlocosSQL(Q_Nota_Entrada, {chave == 0 ? QStringLiteral("DATA") : QStringLiteral("CHAVE")}, true);
    // The parameter exists only while the CHAVE block is on, hence findParam with a null test and
    // not paramByName.
    if (db::Parameter* p = Q_Nota_Entrada.findParam(QStringLiteral("CHAVE"))) p->setAsFloat(chave);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::DataSet&) {
    // Must come first, since the mask below is read from the parameters it loads. As part of the
    // open event it runs again for each search.
    LeParametrosEmpresa();
    // For other country codes the document number keeps its default format.
    if (Q_ConfigZelta.fieldByName("CODIGO_PAIS_EMPRESA").asInteger() == 5860) {
        const QString mascara = Q_NotaEntradaParametro.fieldByName("MASCARA_NUMERO_DOCUMENTO").asString();
        if (db::Field* f = Q_Nota_Entrada.findField(QStringLiteral("NOTA_ENTRADA"))) {
            f->setDisplayFormat(mascara);
            f->setEditMask(mascara);
        }
    }
    // findField returns null for a column the statement does not have, so such a name is passed
    // over without an error.
    for (const char* campo : kValores)
        if (db::Field* f = Q_Nota_Entrada.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    for (const char* campo : kQuantidades)
        if (db::Field* f = Q_Nota_Entrada.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    if (db::Field* f = Q_Nota_Entrada.findField(QStringLiteral("CHAVE_ACESSO_NFE")))
        f->setEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
}

// Returns the SQL condition and leaves the value to bind in valor. An empty search text gives an
// empty condition with valido still true, meaning no extra filter; valido turns false only for
// text that should be a number and is not.
QString TF_Nota_Entrada_Novo::CondicaoPesquisa(QString& valor, bool& valido) {
    valido = true;
    // qBound also covers the index -1 that a combo without selection reports.
    const CampoPesquisa& campo = kCampos[qBound(0, ComboCampo->currentIndex(), 4)];
    valor = Word_Search->text().trimmed();
    if (valor.isEmpty()) return QString();
    if (campo.numerico) {
        bool ok = false;
        (void)valor.toLongLong(&ok);   // only whether it reads as a number
        if (!ok) {
            valido = false;
            return QString();
        }
    }
    // "123.456/0001" becomes "1234560001", which suits columns that hold or are reduced to digits.
    if (campo.soDigitos) valor.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString operador = ComboOperador->currentText();
    // The value is always a bind: what a clerk types never becomes SQL text.
    if (operador == QLatin1String("Contendo")) {
        // With "45" typed, this gives "%45%" and finds 1450; "Iniciado" gives "45%" and
        // "Finalizado" gives "%45".
        valor = u'%' + valor + u'%';
        return QString::fromUtf8(campo.coluna) + QStringLiteral(" LIKE :WP_VALOR");
    }
    if (operador == QLatin1String("Iniciado")) {
        valor += u'%';
        return QString::fromUtf8(campo.coluna) + QStringLiteral(" LIKE :WP_VALOR");
    }
    if (operador == QLatin1String("Finalizado")) {
        valor = u'%' + valor;
        return QString::fromUtf8(campo.coluna) + QStringLiteral(" LIKE :WP_VALOR");
    }
    // The operator may be joined to the SQL because it comes from the fixed list kOperadores, not
    // from typed text.
    return QString::fromUtf8(campo.coluna) + u' ' + operador + QStringLiteral(" :WP_VALOR");
}

// One button serves the three tabs. The two others insist on a single company, while the note list
// accepts 0 for all. When PreparaConsulta refuses the search text, the list stays closed, because
// it was closed before the check.
void TF_Nota_Entrada_Novo::btnLocalizaClick(QObject*) {
    if (pgPrincipal->activePage() != tbsNotasEntrada) {
        if (!EmpresaEscolhida()) return;
        if (pgPrincipal->activePage() == tbsImportacaoXML) {
            AtualizaImportacaoXml();
            return;
        }
        AtualizaMultiCTe();
        return;
    }
    if (!PreparaConsulta()) return;
    Q_Nota_Entrada.open();
}

// Shapes the next search and leaves the query closed for the caller to open. All changes to the
// text come first and the parameters after them, since changing the text can drop parameters
// already set.
bool TF_Nota_Entrada_Novo::PreparaConsulta() {
    Q_Nota_Entrada.close();
    QString valor;
    bool valido = true;
    const QString condicao = CondicaoPesquisa(valor, valido);
    const CampoPesquisa& campo = kCampos[qBound(0, ComboCampo->currentIndex(), 4)];
    if (!valido) {
        ui::Dialogs::messageBox(QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"") +
                                    QString::fromUtf8(campo.titulo) + QStringLiteral("\"."),
                                QStringLiteral("Informação"), ui::MB_ICONINFORMATION | ui::MB_OK);
        Word_Search->setFocus();
        return false;
    }
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.sql().setText(SQLOriginalNotaEntrada);
    AtivaBlocos(0);
    // A key search finds the note whatever its date and situation.
    const bool porChave = ComboCampo->currentIndex() == 1 && !valor.isEmpty();
    FiltrosListaNotaEntrada(Q_Nota_Entrada, porChave, EmpresaSelecionada());
    if (!condicao.isEmpty()) {
        // When there is no condition the marker is left alone; to the database it is just a
        // comment.
        SubstituiTextoSQL(Q_Nota_Entrada, QStringLiteral("/*FILTRO*/"), condicao);
        // Comparison operators on a numeric field bind a number, so "45" with "=" is sent as 45. A
        // LIKE pattern such as "%45%" is not a number and goes as text.
        if (campo.numerico && ComboOperador->currentIndex() >= 3)
            Q_Nota_Entrada.paramByName(QStringLiteral("WP_VALOR")).setAsFloat(valor.toDouble());
        else
            Q_Nota_Entrada.paramByName(QStringLiteral("WP_VALOR")).setAsString(valor);
    }
    // A null here leaves the search without a particular note; the type has to be given again
    // after clear.
    Q_Nota_Entrada.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).clear();
    Q_Nota_Entrada.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setDataType(db::FieldType::Float);
    // A key search sends "S" for every situation, whatever is ticked, so that the note is found
    // even when cancelled or closed.
    for (const CaixaSituacao& c : kCaixas)
        Q_Nota_Entrada.paramByName(QString::fromLatin1(c.parametro))
            .setAsString(porChave || (this->*c.caixa)->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // An empty date box counts as today by the local clock.
    const QDate hoje = QDate::currentDate();
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(DataInicialEd->date().isValid() ? DataInicialEd->date() : hoje);
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(DataFinalEd->date().isValid() ? DataFinalEd->date() : hoje);
    return true;
}

// Adapts the search bar to the chosen field. Clearing the text also fires Word_SearchChange, which
// enables the filters again after a key search.
void TF_Nota_Entrada_Novo::ComboCampoCloseUp(QObject*) {
    Word_Search->clear();
    lbEmitente->clear();
    const bool codigo = ComboCampo->currentIndex() == 2;
    lbEmitente->setVisible(codigo);
    btnPesquisaEmitente->setVisible(codigo);
    // A code needs little room; the narrow box leaves space for the lookup button and the issuer's
    // name.
    Word_Search->setFixedWidth(codigo ? 50 : 280);
    // A name search starts with "Contendo" (0), the other fields with "=" (3).
    ComboOperador->setCurrentIndex(ComboCampo->currentIndex() == 4 ? 0 : 3);
    Word_Search->setFocus();
}

// While a key is typed, the filters that PreparaConsulta would ignore are disabled; deleting the
// text brings them back.
void TF_Nota_Entrada_Novo::Word_SearchChange() {
    const bool chave = !Word_Search->text().trimmed().isEmpty() && ComboCampo->currentIndex() == 1;
    for (QCheckBox* c : {CkbAbertas, CkbAdvertencia, CkbDivergentes, CkbCanceladas, CkbDenegadas, CkbFechadas})
        c->setEnabled(!chave);
    DataInicialEd->setEnabled(!chave);
    DataFinalEd->setEnabled(!chave);
}

// Shows the supplier's name beside a typed code. Empty or non-numeric text clears the label
// without asking the database.
void TF_Nota_Entrada_Novo::Word_SearchExit(QObject*) {
    if (ComboCampo->currentIndex() != 2) return;
    const QString valor = Word_Search->text().trimmed();
    bool numero = false;
    (void)valor.toLongLong(&numero);   // only whether it reads as a number
    lbEmitente->setText(valor.isEmpty() || !numero
                            ? QString()
                            : BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("CODIGO_FORNECEDOR"), QString(), valor)
                                  .toString());
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(QObject*) {
    Word_Search->setFocus();
    TF_PesquisaGlobal5Report* pesquisa = F_PesquisaGlobal5Report();
    // CODIGO_FORNECEDOR has to stay the first column, because the first text returned is used as
    // the code.
    pesquisa->parametrosPesquisa.Sql = QStringLiteral(
        " SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" FROM ZELTA_MAT.FORNECEDOR ");
    const std::optional<QStringList> escolhidos = pesquisa->Open();
    if (!escolhidos || escolhidos->isEmpty()) return;
    Word_Search->setText(escolhidos->front());
    // Setting the text in code does not leave the field, so the exit handler is called directly to
    // show the name.
    Word_SearchExit(Word_Search);
}

void TF_Nota_Entrada_Novo::BtneDocClick(QObject*) {
    // The order protects the field access: ID_NOTA_FISCAL is read only from an open query that has
    // a row.
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty() ||
        Q_Nota_Entrada.fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
            ui::mtInformation, ui::mbOK);
        return;
    }
    const int idNotaFiscal = int(Q_Nota_Entrada.fieldByName("ID_NOTA_FISCAL").asInteger());
    // Kept before the list is closed, to find the same note again afterwards.
    const QVariant sequencial = Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    {
        // The manager of the invoice's own company, whatever the combo shows;
        // it is let go also when it fails.
        IImplementsEdocRef gerenciador;
        // Declared after the reference and before the manager is created, so it also runs when
        // creation itself fails, and while the reference still exists.
        const auto solta = qScopeGuard([&] { gerenciador.release(); });
        CriarGerenciadorEdoc(0, gerenciador, Q_Nota_Entrada.fieldByName("CODIGO_EMPRESA").asFloat());
        gerenciador->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
        TNFe nota;
        gerenciador->gerenciarNFe(idNotaFiscal, nota);
    }
    // The situation columns show what the manager did.
    Q_Nota_Entrada.close();
    // Reopens with the text and parameters of the last search, as PreparaConsulta is not called in
    // between.
    Q_Nota_Entrada.open();
    // The note may no longer match the situation filter after the manager's work; the result of
    // locate is not needed, and the list then simply stays where it opened.
    Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
}

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(QObject*) {
    if (Q_Nota_Entrada.active() && !Q_Nota_Entrada.isEmpty()) ExportaGridExcel(view_NotasEntrada);
}

// The text takes the font colour of the box whose letter matches the note's situation, so boxes
// and rows share one set of colours. A letter outside kCaixas stays black, and a selected cell
// returns before the lookup.
void TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell(ui::GridCell& cell) {
    cell.textColor = Qt::black;
    cell.bold = false;
    if (cell.selected) {
        cell.textColor = Qt::white;
        cell.background = ui::colors::clNavy;
        return;
    }
    const QString situacao = Q_Nota_Entrada.fieldByName("SITUACAO").asString();
    for (const CaixaSituacao& c : kCaixas)
        if (situacao == QLatin1String(c.letra)) cell.textColor = ui::fontColor(this->*c.caixa);
}

// Appends one paragraph at the end of the log in its own colour and weight. The format is built
// anew for each call, so a bold or coloured entry does not affect the next one.
void TF_Nota_Entrada_Novo::AdicionarLog(const QString& texto, const QColor& cor, bool negrito) {
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    QTextCursor cursor = redtResultado->textCursor();
    cursor.movePosition(QTextCursor::End);
    // A new block is started only when there is text already, which avoids an empty first line.
    if (!redtResultado->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(texto, formato);
    // Moves the visible cursor to the end as well; ensureCursorVisible scrolls to that cursor.
    redtResultado->setTextCursor(cursor);
    redtResultado->ensureCursorVisible();
}

// --- New, change and delete -----------------------------------------------------------

void TF_Nota_Entrada_Novo::B_NovoClick(QObject*) {
    // A new note takes its company from the combo in Q_Nota_EntradaAfterInsert, so 0 for all
    // companies cannot be accepted here.
    if (!EmpresaEscolhida()) return;
    NotaEntradaDetalhe* d = notaDetalhe();
    if (!d) return;
    // The detail window is prepared before the query is handed over for the new record.
    d->PreparaNovo();
    d->novoRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(QObject*) {
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty()) return;
    NotaEntradaDetalhe* d = notaDetalhe();
    if (!d) return;
    // These flags may still hold the state of an earlier note or import, so they are cleared
    // before the detail window prepares the change.
    vGravandoNotaImportada = false;
    encontrouDivergencia = false;
    geraCustoMedio = false;
    d->PreparaAlteracao();
    // The clerk works on the invoice now, whatever import left it: its closing asks the tax authority again.
    d->ImportandoXML = false;
    // DEVOLUCAO of the current row decides the mode; a new note uses 0, as set in
    // Q_Nota_EntradaAfterInsert.
    d->HabilitaFornecedorOuCliente(int(Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
    d->alteraRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(QObject*) {
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty()) return;
    // The deletion rules are not here: they sit in Q_Nota_EntradaBeforeDelete, which runs when the
    // row is deleted from the query.
    if (NotaEntradaDetalhe* d = notaDetalhe()) d->excluiRegistro(Q_Nota_Entrada);
}

// Runs before the note's own row goes. An empty reason lets the deletion continue; otherwise the
// reason is shown and the dependent records are not touched.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::DataSet&) {
    const QVariant chave = Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const QString motivo = entrada::MotivoNaoExcluiNota(DataBaseName(), chave);
    if (!motivo.isEmpty()) {
        ui::Dialogs::messageDlg(motivo, ui::mtError, ui::mbOK);
        abort();
    }
    // The delete runs in the editor's transaction: the note goes with everything that hangs on it, or nothing goes.
    entrada::ExcluiDependentesNota(DataBaseName(), chave);
}

// Fills the defaults of a fresh row with the combo's company and puts the detail window, if there
// is one, in the mode for DEVOLUCAO 0.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::DataSet&) {
    notaentrada::PreencheNotaNova(Q_Nota_Entrada, EmpresaSelecionada());
    if (NotaEntradaDetalhe* d = notaDetalhe()) d->HabilitaFornecedorOuCliente(0);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::DataSet&) {
    // The detail object passed on can be null when the window is switched off.
    notaentrada::DepoisDeGravarNota(Q_Nota_Entrada, notaDetalhe());
}

// --- Entry ---------------------------------------------------------------------------

void ExecutaNotaEntradaNovo(bool modal) {
    // Supplies the computer's own clock; the other overload lets a caller pass a different one.
    ExecutaNotaEntradaNovo(modal, [] { return QDateTime::currentDateTime(); });
}

void ExecutaNotaEntradaNovo(bool modal, const std::function<QDateTime()>& relogioLocal) {
    // The connection has to exist before the form is created, because its constructor already
    // reads settings and companies.
    GaranteConexaoBiblioteca();
    F_Nota_Entrada_Novo = zelta::Application->createForm<TF_Nota_Entrada_Novo>();
    ShowLibraryForm(F_Nota_Entrada_Novo, modal, relogioLocal);
}

// Hands detalhe_ a factory, so the detail object is created when first needed and not together
// with the list. The result is null while the window is switched off, and callers have to test it.
// The const_cast is needed because the factory takes a modifiable list although this method is
// const.
NotaEntradaDetalhe* TF_Nota_Entrada_Novo::notaDetalhe() const {
    auto* lista = const_cast<TF_Nota_Entrada_Novo*>(this);
    return detalhe_.obtem([lista] { return lista->vAtivaCadNotaEntrada ? CriaDetalheNotaEntrada(lista) : nullptr; });
}

TF_Nota_Entrada_Detalhe_Novo* TF_Nota_Entrada_Novo::detalhe() const {
    NotaEntradaDetalhe* d = notaDetalhe();
    return d ? d->janelaDetalhe() : nullptr;
}

} // namespace zelta
