/*
 * Lets a clerk pick open receivable titles, queue a collection instruction for each and write the
 * whole queue to the database at once. Searches build SQL text that fills Q_Titulo; adding copies
 * titles into the in-memory Q_Instrucao, and the list above is rebuilt without them; confirming
 * inserts the queued rows in one transaction. When devolucao is set the window serves a goods
 * return: the opener supplies the title query, the search handlers do nothing, and presets and
 * amounts come from F_DevolucaoMercadoria. Whether the account panel is visible and the species
 * field enabled is shared state that decides what gets checked and stored. FormShow has to run
 * before each use, because it resets the lists this window keeps in ZELTA.CLAUSULA_IN.
 */
#include "receivables/U_Instrucao_Titulo.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "receivables/U_Instrucao_Titulo_Detalhe.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>

namespace zelta {

// A QPointer turns null by itself when the window is destroyed, so code that reaches the window
// through it can test it instead of holding a dangling address.
QPointer<TF_Instrucao_Titulo> F_Instrucao_Titulo;

namespace {

// The instructions of one code a title carries.
const char* const kSqlInstrucoesDoCodigo =
    "SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC"
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
    "   AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA AND IC.CODIGO_INSTRUCAO_COBRANCA = :codigo_instrucao";
const QString kNenhum = QStringLiteral("< Nenhum >");
const QString kAtencao = QStringLiteral(".:: Atenção ::.");

// The columns of every title list, in this order and with these names.
const char* const kColunasTitulo =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\","
    "       E.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\","
    "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\","
    "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", NVL(T.ABATIMENTO, 0) ABATIMENTO,"
    "       T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\","
    "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ABERTO"
    "  FROM ZELTA_FIN.V_TITULO_RECEBER T, ZELTA_FIN.ESPECIE_TITULO E"
    " WHERE E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO";

// Both company filters use 0 for "all": with :empresa = 0 the DECODE returns T.CODIGO_EMPRESA and
// the column is compared with itself, with :empresa = 3 it returns 3. The text has to end inside
// its WHERE clause and keep the alias T, because BaseSelecao appends a further AND on T's dates.
QString sqlTitulo() {
    return QString::fromUtf8(kColunasTitulo) +
           QStringLiteral(
               "   AND T.DATA_BAIXA IS NULL"
               "   AND T.CODIGO_EMPRESA = DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa)"
               "   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:codigo_empresa_local, 0, T.CODIGO_EMPRESA_LOCAL, "
               ":codigo_empresa_local)");
}

// The open titles of closed loads that carry no instruction sent to the bank yet.
QString sqlPastasFechadas() {
    // DISTINCT is needed because a title tied to several orders or loads comes out of the joins
    // once for each of them. The quoted names repeat those of kColunasTitulo, since the grid, the
    // filter and PreencheLinha read either query by the same names. The alias E and the open WHERE
    // clause are needed too: BaseSelecao may append a condition on E.CODIGO_ESPECIE.
    return QStringLiteral(
        "SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\","
        "       T.CODIGO_EMPRESA \"Codigo Empresa\", E.CODIGO_ESPECIE \"Especie\","
        "       SUBSTR(ZELTA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\","
        "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\","
        "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\","
        "       NVL(T.ABATIMENTO, 0) ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\","
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ABERTO"
        "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_VEN.ITEM_ROMANEIO IR,"
        "       ZELTA_VEN.ROMANEIO RO, ZELTA_FIN.ESPECIE_TITULO E, ZELTA_FIN.ESPECIE_COBRANCA C"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "   AND IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
        "   AND RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO"
        "   AND RO.DATA_BAIXA IS NOT NULL"
        "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "   AND E.REMESSA_BANCARIA = 1"
        "   AND C.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        "   AND C.TIPO = 'CO'"
        "   AND T.DATA_BAIXA IS NULL"
        "   AND T.CODIGO_EMPRESA = DECODE(:empresa, 0, T.CODIGO_EMPRESA, :empresa)"
        "   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:codigo_empresa_local, 0, T.CODIGO_EMPRESA_LOCAL, "
        ":codigo_empresa_local)"
        "   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC"
        "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "                      AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
        "                      AND IC.GERA_REMESSA = 1)");
}

// Used in two ways by ValidarEmpresaLocal: as the list of the search window, and as a subquery
// filtered on "Código". Renaming that column alias breaks the check of a typed code.
const QString kListaEmpresaLocal = QStringLiteral(
    "select codigo_empresa \"Código\"       ,razao_social \"Razão Social\"   from zelta_fis.empresa  order by "
    "codigo_empresa ");

QLineEdit* editNomeado(const char* nome, QWidget* pai, int largura = 80) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

QLabel* rotuloNomeado(const char* nome, QWidget* pai, const QString& texto = QString()) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void aviso(const QString& texto, unsigned icone = ui::MB_ICONWARNING) {
    ui::Dialogs::messageBox(texto, kAtencao, ui::MB_OK | icone);
}

// Makes F3 in the edit act as a click on its search button. A disabled button leaves the key
// untouched, and a handled key is set to 0 for the caller to see. The handler is assigned, not
// added, so a second onKeyDown given to the same edit would replace this one.
void F3(QLineEdit* e, ui::SpeedButton* b) {
    ui::ControlEvents::of(e)->onKeyDown = [b](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !b->isEnabled()) return;
        key = 0;
        ui::performClick(b);
    };
}

// The search window is created at its first use, without a parent, and then shared by the lookups
// here that go through this function. F_PesquisaGlobal2 is tested at each call, so a null pointer
// leads to a new window.
TF_PesquisaGlobal2& Pesquisa2() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}

// A code typed as digits only (instruction, species, company codes).
bool SoDigitos(const QString& t) {
    // Empty text answers false, as do "1a", "-1" and "1.5"; "015" answers true. Callers skip the
    // query altogether on false, so text that is no number is not sent to be compared with a
    // numeric column.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Both texts go into one arg call, which replaces %1 and %2 in a single pass. With two chained
// calls, a user name holding "%2" would be filled in by the second one.
QString permissaoNegada(const QString& descricao) {
    return QStringLiteral(
               "Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: "
               "\"%2\".  Por favor, verifique")
        .arg(UsuarioAtual(), descricao);
}

// A line of the window's own, off its edges by the style's side margins as
// the form lines above it.
QWidget* linhaComMargens(QWidget* pai, std::initializer_list<QWidget*> controles) {
    // LinhaControles gives the row its layout, so the margins can be changed only after that call.
    // Top and bottom stay 0 to keep the row as tight as its neighbours.
    QWidget* linha = LinhaControles(pai, controles);
    const int margem = linha->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    linha->layout()->setContentsMargins(margem, 0, margem, 0);
    return linha;
}

} // namespace

// --- Current account --------------------------------------------------------

void TContaCorrente::carregaDados(double sequencial) {
    // Loads an account together with its agency and bank by the account's key. The key doubles as
    // the "loaded" mark: ValidarContaCorrente calls this and then tests the key against 0 to learn
    // whether an account was found.
    db::Query q(DataBaseName());
    q.open(QStringLiteral(" SELECT cc.numero_conta, cc.nome, a.codigo_banco, b.nome nomeBanco, a.codigo_agencia,"
                          "        a.nome nomeAgencia, cc.sequencial_conta_corrente"
                          "   FROM zelta_fin.conta_corrente cc, zelta_fin.agencia a, zelta_fin.banco b"
                          "  WHERE cc.sequencial_agencia = a.sequencial_agencia"
                          "    AND a.codigo_banco = b.codigo_banco"
                          "    AND cc.sequencial_conta_corrente = :sequencial_conta_corrente "),
           {{QStringLiteral("sequencial_conta_corrente"), sequencial}});
    // An unknown key clears the object rather than leaving the previous account in it; otherwise
    // the next title added could carry an account the clerk did not choose.
    if (q.isEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = sequencial;
    numeroConta = q.fieldByName("NUMERO_CONTA").asFloat();
    descricaoConta = q.fieldByName("NOME").asString();
    codigoBanco = q.fieldByName("CODIGO_BANCO").asFloat();
    nomeBanco = q.fieldByName("NOMEBANCO").asString();
    codigoAgencia = q.fieldByName("CODIGO_AGENCIA").asString();
    nomeAgencia = q.fieldByName("NOMEAGENCIA").asString();
}

// Assigning a freshly built object returns each field to its default, including fields added
// later, so this needs no upkeep when the type grows.
void TContaCorrente::limpaDados() { *this = TContaCorrente{}; }

// --- Window -----------------------------------------------------------------

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner)
    : TF_Single_Form(owner),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      Q_Titulo(DataBaseName(), QStringLiteral("Q_Titulo")),
      Q_Auxiliar(DataBaseName(), QStringLiteral("Q_Auxiliar")),
      Q_Parametro(DataBaseName(), QStringLiteral("Q_Parametro")),
      Q_Parametros_Financeiro(DataBaseName(), QStringLiteral("Q_Parametros_Financeiro")),
      Q_Instrucao(QStringLiteral("Q_Instrucao")),
      DS_Titulo(QStringLiteral("DS_Titulo"), &Q_Titulo),
      DS_Instrucao(QStringLiteral("DS_Instrucao"), &Q_Instrucao) {
    // Builds the window in code, in a fixed order: queries and the in-memory dataset, then
    // controls, then event bindings, and last the steps that read what was built. The bindings use
    // the control pointers directly, so a new control has to be created above them.
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setCaption(QStringLiteral("Instruções"));
    b_confirmar = AdicionaBotao(QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Grava as instruções da lista"));

    // The row with code 0 stands for all companies and is the value the DECODE filters of the
    // title queries understand. The other rows are limited to the companies PERMISSAO_EMPRESA
    // grants.
    Q_Empresa.sql().setText(
        QStringLiteral("SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL\n"
                       "  FROM ZELTA_FIS.EMPRESA WHERE ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                       " ORDER BY 2"));
    Q_Titulo.sql().setText(sqlTitulo());
    // Hooked to the opening rather than set once, because the query's text is replaced and
    // reopened after each search, each title added and each removal, and the money format has to
    // be given to the fields of each new result.
    Q_Titulo.afterOpen = [](db::DataSet& d) {
        ui::setValueKinds(d, {{"Valor", ui::ValueKind::Money},
                              {"ABATIMENTO", ui::ValueKind::Money},
                              {"VALOR_ABERTO", ui::ValueKind::Money}});
    };
    Q_Parametro.sql().setText(
        QStringLiteral("select codigo_instrucao_cobranca from zelta_fin.parametros "
                       "where codigo_empresa = :codigo_empresa"));
    // The columns read here are the ones InstrucaoPreset picks by name; a column dropped from this
    // list would fail there, at the moment the clerk leaves the species field during a goods
    // return.
    Q_Parametros_Financeiro.sql().setText(
        QStringLiteral("select codigo_instrucao_parcial, codigo_instrucao_integral, instrucao_parcial_deposito,"
                       " instrucao_integral_deposito, classificacao_sem_envio, classificacao_com_envio,"
                       " devolucao_outra_venda_c_envio, devolucao_outra_venda_s_envio"
                       "  from zelta_fin.parametros p where codigo_empresa = :codigo_empresa"));
    // The layout of the pending list. These rows live in memory until b_confirmarClick writes
    // them, so whatever the INSERT needs has to have a field here and be filled by PreencheLinha.
    // The last number is the text length and is 0 for types without one; FAVORECIDO's 40 is the
    // length PreencheLinha cuts to.
    const struct {
        const char* nome;
        db::FieldType tipo;
        int tamanho;
    } campos[] = {
        {"SEQUENCIAL_TITULO_RECEBER", db::FieldType::Float, 0},
        {"NUMERO_TITULO", db::FieldType::String, 30},
        {"NUMERO_TITULO_BANCO", db::FieldType::String, 30},
        {"DATA_VENCIMENTO", db::FieldType::DateTime, 0},
        {"VALOR", db::FieldType::Float, 0},
        {"FAVORECIDO", db::FieldType::String, 40},
        {"CODIGO_INSTRUCAO_COBRANCA", db::FieldType::Float, 0},
        {"DATA", db::FieldType::DateTime, 0},
        {"USUARIO", db::FieldType::Float, 0},
        {"COMPLEMENTO", db::FieldType::String, 30},
        {"DESCRICAO_INSTRUCAO", db::FieldType::String, 40},
        {"ID_ESPECIE_COBRANCA", db::FieldType::Float, 0},
        {"OBSERVACAO", db::FieldType::String, 1024},
        {"SEQUENCIAL_CONTA_CORRENTE", db::FieldType::Float, 0},
        // How many instructions of this code the title had when it was added:
        // one another clerk records meanwhile stops the confirmation.
        {"INSTRUCOES_LIDAS", db::FieldType::Float, 0},
    };
    for (const auto& c : campos)
        Q_Instrucao.addField(QString::fromLatin1(c.nome), c.tipo, db::FieldKind::Data, c.tamanho);
    ui::setValueKind(Q_Instrucao.fieldByName("VALOR"), ui::ValueKind::Money);

    // The instruction, the species and the account.
    // The top lines are a form of their own: the style's margins keep the
    // captions off the window's edge and its spacing between each caption
    // and its edit.
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnlInstrucao"));
    ui::FieldGrid linhasTopo(topo, nullptr);
    Edit_Instrucao = editNomeado("Edit_Instrucao", this);
    b_instrucao = BotaoPesquisa("b_instrucao", this);
    Lb_Instrucao = rotuloNomeado("Lb_Instrucao", this, kNenhum);
    Edit_Especie = editNomeado("Edit_Especie", this);
    b_especie = BotaoPesquisa("b_especie", this);
    Lb_Especie = rotuloNomeado("Lb_Especie", this, kNenhum);
    linhasTopo.addLine("Ins&trução", LinhaControles(topo, {Edit_Instrucao, b_instrucao, Lb_Instrucao}));
    linhasTopo.addLine("Espécie Co&brança", LinhaControles(topo, {Edit_Especie, b_especie, Lb_Especie}));
    linhasTopo.layout()->setColumnStretch(1, 1);
    const QMargins margens = linhasTopo.layout()->contentsMargins();
    linhasTopo.layout()->setContentsMargins(margens.left(), 4, margens.right(), 4);
    Lb_Instrucao->setMinimumWidth(300);
    Lb_Especie->setMinimumWidth(300);
    ClientLayout()->addWidget(topo);
    // The panel's visibility is state, not just looks. While it is shown, b_adicionaClick demands
    // a valid account, PreencheLinha stores that account's key, and LigaParametros filters the
    // titles by the local company. Edit_EspecieExit shows it for species of type "CO"; several
    // other steps hide it.
    pnlContaCorrente = new QFrame(this);
    pnlContaCorrente->setObjectName(QStringLiteral("pnlContaCorrente"));
    auto* pc = new QGridLayout(pnlContaCorrente);
    EdtEmpresaLocal = editNomeado("EdtEmpresaLocal", pnlContaCorrente, 50);
    b_pesquisaEmpresaLocal = BotaoPesquisa("b_pesquisaEmpresaLocal", pnlContaCorrente);
    lblDescricaoEmpresaLocal = rotuloNomeado("lblDescricaoEmpresaLocal", pnlContaCorrente);
    EdtContaCorrente = editNomeado("EdtContaCorrente", pnlContaCorrente);
    b_pesquisaContaCorrente = BotaoPesquisa("b_pesquisaContaCorrente", pnlContaCorrente);
    lblDescricaoContaCorrente = rotuloNomeado("lblDescricaoContaCorrente", pnlContaCorrente);
    lblDescricaoBanco = rotuloNomeado("lblDescricaoBanco", pnlContaCorrente);
    lblDescricaoAgencia = rotuloNomeado("lblDescricaoAgencia", pnlContaCorrente);
    pc->addWidget(new QLabel(QStringLiteral("Local "), pnlContaCorrente), 0, 0);
    pc->addWidget(LinhaControles(pnlContaCorrente, {EdtEmpresaLocal, b_pesquisaEmpresaLocal, lblDescricaoEmpresaLocal}),
                  0, 1);
    pc->addWidget(new QLabel(QStringLiteral("Conta Corrente "), pnlContaCorrente), 1, 0);
    pc->addWidget(
        LinhaControles(pnlContaCorrente, {EdtContaCorrente, b_pesquisaContaCorrente, lblDescricaoContaCorrente}), 1, 1);
    pc->addWidget(new QLabel(QStringLiteral("Banco"), pnlContaCorrente), 2, 0);
    pc->addWidget(lblDescricaoBanco, 2, 1);
    pc->addWidget(new QLabel(QStringLiteral("Agência"), pnlContaCorrente), 3, 0);
    pc->addWidget(lblDescricaoAgencia, 3, 1);
    ClientLayout()->addWidget(pnlContaCorrente);

    // The search panel.
    auto* busca = new QGroupBox(this);
    auto* g = new QGridLayout(busca);
    DBLookupComboBox1 = new QComboBox(busca);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(260);
    CheckBox1 = new QCheckBox(QStringLiteral("Período"), busca);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    RadioVencimento = new QRadioButton(QStringLiteral("Vencimento"), busca);
    RadioVencimento->setObjectName(QStringLiteral("RadioVencimento"));
    // BaseSelecao asks just whether RadioEmissao is checked and takes the due date otherwise, so
    // this initial choice and the fallback there agree.
    RadioVencimento->setChecked(true);
    RadioEmissao = new QRadioButton(QStringLiteral("Emissão"), busca);
    RadioEmissao->setObjectName(QStringLiteral("RadioEmissao"));
    DataInicial = new ui::DateEdit(QStringLiteral("DataInicial"), busca);
    DataFinal = new ui::DateEdit(QStringLiteral("DataFinal"), busca);
    CheckBox2 = new QCheckBox(QStringLiteral("Todos os Títulos de Pastas Fechadas"), busca);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    cbEspecie = new QCheckBox(QStringLiteral("Espécie"), busca);
    cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
    edEspecie = editNomeado("edEspecie", busca, 60);
    SpeedButton1 = BotaoPesquisa("SpeedButton1", busca);
    lbEspecie = rotuloNomeado("lbEspecie", busca);
    ComboBox1 = new QComboBox(busca);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(busca);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // These texts are also keys: Predicado and LigaParametros compare the chosen text with the
    // same literals. Changing or translating an entry here without changing both makes Predicado
    // throw for an unknown operator.
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->addItem(QString::fromUtf8(o));
    Word_Search = editNomeado("Word_Search", busca, 220);
    RadioMaiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), busca);
    RadioMaiusculas->setObjectName(QStringLiteral("RadioMaiusculas"));
    RadioMinusculas = new QRadioButton(QStringLiteral("Mi&núsculas"), busca);
    RadioMinusculas->setObjectName(QStringLiteral("RadioMinusculas"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), busca);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), busca);
    b_seleciona = new ui::SpeedButton(QStringLiteral("b_seleciona"), QStringLiteral("Selecionar &Todos"), busca);
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisar e &Incluir"), busca);
    g->addWidget(new QLabel(QStringLiteral("E&mpresa"), busca), 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 2);
    g->addWidget(LinhaControles(busca, {CheckBox1, RadioVencimento, RadioEmissao, DataInicial, DataFinal}), 0, 3, 1, 3);
    g->addWidget(LinhaControles(busca, {CheckBox2, cbEspecie, edEspecie, SpeedButton1, lbEspecie}), 1, 0, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Filtro"), busca), 2, 0);
    g->addWidget(
        LinhaControles(busca, {ComboBox1, ComboBox2, Word_Search, RadioMaiusculas, RadioMinusculas, RadioIdentico}), 2,
        1, 1, 5);
    g->addWidget(LinhaControles(busca, {B_Pesquisa, b_seleciona, SpeedButton2}), 3, 1, 1, 5);
    ClientLayout()->addWidget(busca);
    // The period and species controls start hidden to match their unticked check boxes;
    // CheckBox1Click and CheckBox2Click show and hide them from then on.
    for (QWidget* w : std::initializer_list<QWidget*>{RadioVencimento, RadioEmissao, DataInicial, DataFinal, cbEspecie,
                                                      edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(false);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    // Multiple selection is what lets b_adicionaClick give one instruction to several titles; it
    // reads the selected rows back as bookmarks.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_Titulo);
    // The second entry of each row is the field name and has to match a column alias of the title
    // queries, such as "Codigo Empresa" with its space. FormShow also borrows these captions for
    // the filter list.
    const ui::ColumnSpec titulos[] = {
        {nullptr, "Codigo Empresa", "Empresa", 55},
        {nullptr, "Chave", "Chave", 65},
        {nullptr, "Especie", "Esp.", 45},
        {nullptr, "Numero", "Número", 85},
        {nullptr, "NUMERO_TITULO_BANCO", "No Titulo Banco", 100},
        {nullptr, "Favorecido", "Favorecido", 220},
        {nullptr, "Vencimento", "Vencimento", 80},
        {nullptr, "Valor", "Valor", 90},
    };
    for (ui::GridColumn* c : DBGrid1->addColumns(titulos, QStringLiteral("DBGrid1_")))
        if (c->fieldName() == QLatin1String("Valor")) c->setValueKind(ui::ValueKind::Money);
    ClientLayout()->addWidget(DBGrid1, 1);
    b_adiciona = new ui::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), this);
    b_remove = new ui::SpeedButton(QStringLiteral("b_remove"), QStringLiteral("&Remove"), this);
    ClientLayout()->addWidget(LinhaControles(this, {b_adiciona, b_remove}));
    ClientLayout()->addWidget(linhaComMargens(this, {new QLabel(QStringLiteral("Instruções"), this)}));
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Instrucao);
    const ui::ColumnSpec instrucoes[] = {
        {nullptr, "SEQUENCIAL_TITULO_RECEBER", "Chave", 65},
        {nullptr, "NUMERO_TITULO", "Número", 85},
        {nullptr, "NUMERO_TITULO_BANCO", "No Título Banco", 100},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 80},
        {nullptr, "VALOR", "Valor", 90},
        {nullptr, "DESCRICAO_INSTRUCAO", "Instrução", 160},
        {nullptr, "COMPLEMENTO", "Complemento", 100},
        {nullptr, "OBSERVACAO", "Observação", 200},
    };
    for (ui::GridColumn* c : DBGrid2->addColumns(instrucoes, QStringLiteral("DBGrid2_")))
        if (c->fieldName() == QLatin1String("VALOR")) c->setValueKind(ui::ValueKind::Money);
    ClientLayout()->addWidget(DBGrid2, 1);
    Label6 = rotuloNomeado("Label6", this, ui::valueText(ui::ValueKind::Money, core::Decimal()));
    ClientLayout()->addWidget(linhaComMargens(this, {new QLabel(QStringLiteral("Total"), this), Label6}));

    ui::bindExit(Edit_Instrucao, this, &TF_Instrucao_Titulo::Edit_InstrucaoExit);
    ui::bindClick(b_instrucao, this, &TF_Instrucao_Titulo::b_instrucaoClick);
    ui::bindExit(Edit_Especie, this, &TF_Instrucao_Titulo::Edit_EspecieExit);
    ui::bindClick(b_especie, this, &TF_Instrucao_Titulo::b_especieClick);
    // Each check is bound twice with a different argument: false when the focus leaves the edit,
    // to check what was typed, and true from the search button, to let the clerk pick from a list
    // first.
    ui::bindExit(EdtEmpresaLocal, this, [this] { ValidarEmpresaLocal(false); });
    ui::bindClick(b_pesquisaEmpresaLocal, this, [this] { ValidarEmpresaLocal(true); });
    ui::bindExit(EdtContaCorrente, this, [this] { ValidarContaCorrente(false); });
    ui::bindClick(b_pesquisaContaCorrente, this, [this] { ValidarContaCorrente(true); });
    ui::bindClick(B_Pesquisa, this, &TF_Instrucao_Titulo::B_PesquisaClick);
    ui::bindClick(SpeedButton2, this, &TF_Instrucao_Titulo::SpeedButton2Click);
    ui::bindClick(b_seleciona, this, &TF_Instrucao_Titulo::b_selecionaClick);
    ui::bindClick(SpeedButton1, this, &TF_Instrucao_Titulo::SpeedButton1Click);
    ui::bindExit(edEspecie, this, &TF_Instrucao_Titulo::edEspecieExit);
    ui::bindClick(b_adiciona, this, &TF_Instrucao_Titulo::b_adicionaClick);
    ui::bindClick(b_remove, this, &TF_Instrucao_Titulo::b_removeClick);
    ui::bindClick(b_confirmar, this, &TF_Instrucao_Titulo::b_confirmarClick);
    QObject::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    QObject::connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    QObject::connect(cbEspecie, &QCheckBox::clicked, this, [this] { cbEspecieClick(); });
    // textEdited fires for the user's typing and not for setText, so the handler does not call
    // itself. The comparison spares text already in capitals, because setText would move the
    // cursor to the end at each keystroke.
    for (QLineEdit* e : {Word_Search, edEspecie})
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) e->setText(t.toUpper());
        });
    F3(Edit_Instrucao, b_instrucao);
    F3(Edit_Especie, b_especie);
    F3(EdtEmpresaLocal, b_pesquisaEmpresaLocal);
    F3(EdtContaCorrente, b_pesquisaContaCorrente);
    F3(edEspecie, SpeedButton1);
    ui::ControlEvents::of(DBGrid1)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Insert || !b_adiciona->isEnabled()) return;
        key = 0;
        ui::performClick(b_adiciona);
    };
    DBGrid1->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { OrdenarTitulos(coluna); };
    // Removal asks for Ctrl+Delete, not Delete alone, and goes through the button, so a disabled
    // button blocks the key as well.
    ui::ControlEvents::of(DBGrid2)->onKeyDown = [this](int& key, Qt::KeyboardModifiers m) {
        if (key != Qt::Key_Delete || !(m & Qt::ControlModifier) || !b_remove->isEnabled()) return;
        key = 0;
        ui::performClick(b_remove);
    };
    resize(900, 700);
    fireCreate();

    // Creation.
    sql_anterior_titulo = sql_apos_pesquisa = Q_Titulo.sql().text();
    // The detail window shares DS_Instrucao, so what the clerk types there lands straight in the
    // pending row of Q_Instrucao. That is why b_adicionaClick appends the row before showing it
    // and cancels the row when the clerk gives up.
    Detalhe = new TF_Instrucao_Titulo_Detalhe(this, &DS_Instrucao);
    Q_Empresa.open();
    // The company code is kept as the item's data, next to the name shown; EmpresaEscolhida reads
    // it back from there.
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLookupComboBox1->addItem(Q_Empresa.fieldByName("RAZAO_SOCIAL").asString(),
                                   Q_Empresa.fieldByName("CODIGO_EMPRESA").asInteger());
    // Picked by its code and not by its position, because the query sorts the rows by name and the
    // "all companies" row need not be the first.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0));
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() = default;

int TF_Instrucao_Titulo::EmpresaEscolhida() const { return DBLookupComboBox1->currentData().toInt(); }

bool TF_Instrucao_Titulo::especieHabilitada() const { return Edit_Especie->isEnabled(); }

// Reopens the in-memory list for a fresh start. Atualiza_Dados sets the total to zero and
// b_confirmarClick disables the buttons after it, so both count on no pending row remaining.
void TF_Instrucao_Titulo::AbreInstrucoes() {
    Q_Instrucao.close();
    Q_Instrucao.open();
}

// Prepares one showing of the window. In ordinary use it drops the last search and opens the plain
// title list; in a goods return it leaves Q_Titulo as the opener set it up and just remembers its
// text. The order matters: the title query has to be settled before its fields can fill the filter
// list and its rows decide b_adiciona.
void TF_Instrucao_Titulo::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // 1.
    pnlContaCorrente->setVisible(false);
    // Two number lists are emptied: key 0 holds the titles gathered by SpeedButton2Click, key 5
    // the titles a goods return has already given an instruction. Left over from an earlier
    // showing, the first would bring old finds back and the second would hide titles.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    // The recorded keys cover one showing. FormClose may delete the instructions listed here, so
    // keys from an earlier showing must not survive.
    instrucoesGravadas_.clear();
    // 2.
    if (!devolucao) Lb_Instrucao->setText(kNenhum);
    Lb_Especie->setText(kNenhum);
    // 3.
    if (!devolucao) {
        // Goes back to the base query, so a search made in the previous showing does not limit
        // this one.
        sql_apos_pesquisa = sql_anterior_titulo;
        Montar_SQL_Titulo();
    } else {
        // Two copies are kept: sqlDevolucao_ grows by a condition at each confirmation, and
        // sqlDevolucaoOriginal_ stays as it came, for FormClose to restore when the clerk has the
        // instructions undone.
        sqlDevolucao_ = sqlDevolucaoOriginal_ = Q_Titulo.sql().text();
        }
    // 4.
    ComboBox1->clear();
    // The filter offers the columns of the open query, so it fits the opener's query too. With the
    // query closed the list stays empty, and CondicaoFiltro then adds no filter.
    if (Q_Titulo.active())
        for (int i = 0; i < Q_Titulo.fieldCount(); ++i) {
            // A column without an alias reads as the list's caption of it; the search keeps the column.
            const QString campo = Q_Titulo.field(i).fieldName();
            // A name with an underscore has no friendly alias, so a caption is looked for.
            // NUMERO_TITULO_BANCO takes the grid's "No Titulo Banco"; VALOR_ABERTO has no grid
            // column and becomes "Valor aberto"; "Favorecido" has no underscore and is shown as it
            // is.
            const ui::GridColumn* coluna = campo.contains(u'_') ? DBGrid1->columnByField(campo) : nullptr;
            const QString legenda = coluna ? coluna->caption()
                                    : campo.contains(u'_') && campo == campo.toUpper()
                                        ? campo.left(1) + campo.mid(1).toLower().replace(u'_', u' ')
                                        : campo;
            // The real column name travels as item data, because CondicaoFiltro has to put the
            // column, not the caption, into the SQL.
            ComboBox1->addItem(legenda, campo);
        }
    // Counted from 0, entry 4 of the window's own title query is "Favorecido". Adding or moving a
    // column before it in the SELECT changes which filter the window starts with.
    ComboBox1->setCurrentIndex(4);
    ComboBox2->setCurrentIndex(0);
    // 5.
    AbreInstrucoes();
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    b_adiciona->setEnabled(Q_Titulo.active() && !Q_Titulo.isEmpty());
    // 6.
    Q_Parametro.close();
    // The parameter row of the current company holds the highest instruction code that
    // b_instrucaoClick offers.
    Q_Parametro.paramByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
    Q_Parametro.open();
    if (devolucao) {
        // Opened for goods returns alone; InstrucaoPreset checks that the query is active before
        // reading it, so it gives no preset in ordinary use.
        Q_Parametros_Financeiro.close();
        Q_Parametros_Financeiro.paramByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
        Q_Parametros_Financeiro.open();
    }
    // Edit_InstrucaoExit may have disabled the species field in the last showing, for an
    // instruction that takes no species.
    Edit_Especie->setEnabled(true);
    b_especie->setEnabled(true);
}

// --- Instruction and species ------------------------------------------------

void TF_Instrucao_Titulo::Edit_InstrucaoExit() {
    // Checks the typed instruction and shapes the window for it. A goods return keeps the
    // description, since the species step may have preset it. An empty code returns quietly, an
    // unknown one gets the focus back, and one the user has no permission for gets a message while
    // its code stays in the edit, which is why b_adicionaClick checks again.
    if (!devolucao) Lb_Instrucao->setText(kNenhum);
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty()) return;
    const bool ok = SoDigitos(codigo);
    db::Query q(DataBaseName());
    if (ok)
        q.open(QStringLiteral("SELECT campo_modificacao, descricao,"
                              " ZELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) "
                              "PERMISSAO_USUARIO"
                              "  FROM ZELTA_FIN.Instrucao_Cobranca WHERE codigo_instrucao_cobranca = :codigo"),
               {{QStringLiteral("codigo"), codigo}});
    // The query is opened for digits alone, so ok has to be tested first; the short circuit keeps
    // isEmpty from being asked of a query that was not opened.
    if (!ok || q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Instrução cobrança inválida !"), ui::mtError, ui::mbOK);
        FocaControle(Edit_Instrucao);
        return;
    }
    if (q.fieldByName("PERMISSAO_USUARIO").asInteger() == 0) {
        ui::Dialogs::messageDlg(permissaoNegada(q.fieldByName("DESCRICAO").asString()), ui::mtInformation, ui::mbOK);
        return;
    }
    Lb_Instrucao->setText(q.fieldByName("DESCRICAO").asString());
    // An instruction whose CAMPO_MODIFICACAO is "I" needs a collection species, so the species
    // field is enabled and the focus goes there. The account panel waits until the species itself
    // is known.
    if (q.fieldByName("CAMPO_MODIFICACAO").asString() == QLatin1String("I")) {
        Edit_Especie->setEnabled(true);
        b_especie->setEnabled(true);
        FocaControle(Edit_Especie);
        return;
    }
    // Any other instruction takes neither species nor account. Disabling the field makes
    // especieHabilitada false, and hiding the panel below keeps the account out, so PreencheLinha
    // stores null for both even if something had been typed before.
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    for (QLineEdit* e : {EdtEmpresaLocal, EdtContaCorrente, Edit_Especie}) e->clear();
    for (QLabel* l :
         {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia, Lb_Especie})
        l->clear();
    contaCorrenteSelecionada.limpaDados();
    pnlContaCorrente->setVisible(false);
    if (ComboBox1->isEnabled()) FocaControle(ComboBox1);
}

// Lets the clerk choose among the instructions the user may use. The first number given to Open is
// the column whose value comes back: 2 is "Código" here, while b_especieClick passes 1 because its
// code comes first.
void TF_Instrucao_Titulo::b_instrucaoClick() {
    FocaControle(Edit_Instrucao);
    QString sql = QStringLiteral(
        "SELECT UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" "
        "  FROM ZELTA_FIN.INSTRUCAO_COBRANCA "
        " WHERE zelta_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1");
    // The company's parameter caps the list: with 50 stored there, codes up to 50 are offered. A
    // missing row or a null value leaves the list without a cap. The value is joined into the text
    // as an integer, so nothing but digits can get in.
    if (Q_Parametro.active() && !Q_Parametro.isEmpty() &&
        !Q_Parametro.fieldByName("CODIGO_INSTRUCAO_COBRANCA").isNull())
        sql += QStringLiteral(" AND codigo_instrucao_cobranca <= ") +
               QString::number(Q_Parametro.fieldByName("CODIGO_INSTRUCAO_COBRANCA").asInteger());
    const QVariant v = Pesquisa2().Open(sql, 2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit_Instrucao->setText(v.toString());
    // Setting the text by code does not make the focus leave the edit, so the exit check is called
    // by hand to load the description and set up the species field.
    Edit_InstrucaoExit();
}

// Looks up the typed species, shows its description and decides whether the account panel is
// needed. An unknown code clears the description and hides the panel without a message. During a
// goods return the species also chooses the instruction.
void TF_Instrucao_Titulo::Edit_EspecieExit() {
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    const bool numero = SoDigitos(especie);
    db::Query q(DataBaseName());
    if (numero)
        q.open(
            QStringLiteral(" SELECT ec.descricao, ec.tipo, ec.cobranca_eletronica FROM ZELTA_FIN.Especie_Cobranca ec "
                           "  WHERE ec.id_especie_cobranca = :id_especie_cobranca "),
            {{QStringLiteral("id_especie_cobranca"), especie}});
    // Hidden first and shown again just for type "CO", so changing from such a species to another,
    // or to an unknown code, cannot leave the account panel on screen.
    pnlContaCorrente->setVisible(false);
    const bool existe = numero && !q.isEmpty();
    Lb_Especie->setText(existe ? q.fieldByName("DESCRICAO").asString() : QString());
    if (existe && q.fieldByName("TIPO").asString() == QLatin1String("CO")) pnlContaCorrente->setVisible(true);
    // The goods return presets the instruction by its kind and the species' electronic collection.
    if (devolucao && existe) {
        const QVariant codigo = InstrucaoPreset(q.fieldByName("COBRANCA_ELETRONICA").asInteger() == 1);
        if (!codigo.isNull()) {
            Edit_Instrucao->setText(codigo.toString());
            Lb_Instrucao->setText(BuscaValor(QStringLiteral("ZELTA_FIN.INSTRUCAO_COBRANCA"),
                                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"),
                                             QString(), codigo)
                                      .toString());
        }
    }
}

// Picks the parameter column that holds the instruction for this kind of return. Type 1 with
// ParcialIntegral 0 and no electronic collection reads INSTRUCAO_PARCIAL_DEPOSITO; type 8 with
// electronic collection reads DEVOLUCAO_OUTRA_VENDA_C_ENVIO; type 3 matches no branch and gives an
// empty value, which the caller takes as "keep what is there".
QVariant TF_Instrucao_Titulo::InstrucaoPreset(bool eletronica) const {
    const TF_DevolucaoMercadoria* d = F_DevolucaoMercadoria;
    if (!d || !Q_Parametros_Financeiro.active() || Q_Parametros_Financeiro.isEmpty()) return {};
    const int tipo = d->TipoDevolucao;
    const char* coluna = nullptr;
    // This test has to come first: type 0 also fits the partial and full branches below, and one
    // marked as a classification would otherwise get their instruction.
    if (tipo == 6 || (tipo == 0 && d->Classificacao))
        coluna = eletronica ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO";
    else if ((tipo == 0 || tipo == 1) && d->ParcialIntegral == 0)
        coluna = eletronica ? "CODIGO_INSTRUCAO_PARCIAL" : "INSTRUCAO_PARCIAL_DEPOSITO";
    else if (tipo == 0 || tipo == 1)
        coluna = eletronica ? "CODIGO_INSTRUCAO_INTEGRAL" : "INSTRUCAO_INTEGRAL_DEPOSITO";
    else if (tipo == 8)
        coluna = eletronica ? "DEVOLUCAO_OUTRA_VENDA_C_ENVIO" : "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    if (!coluna) return {};
    // The const is cast away because fieldByName cannot be called on a const query; the row is
    // read here and not changed.
    return const_cast<db::Query&>(Q_Parametros_Financeiro).fieldByName(coluna).value();
}

void TF_Instrucao_Titulo::b_especieClick() {
    const QVariant v = Pesquisa2().Open(
        QStringLiteral(
            "SELECT id_especie_cobranca \"Código\", descricao \"Descrição\"  FROM ZELTA_FIN.ESPECIE_COBRANCA"),
        1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit_Especie->setText(v.toString());
    Edit_EspecieExit();
}

// --- Local company and account ----------------------------------------------

bool TF_Instrucao_Titulo::ValidarEmpresaLocal(bool pesquisa) {
    // Messages and focus changes inside the check can make the edit lose the focus and start the
    // same check again; the flag stops that second run. It is shared with ValidarContaCorrente, so
    // neither check starts while the other is at work.
    if (validando_) return false;
    validando_ = true;
    // Clears the flag on each way out, early returns and exceptions included. If it stayed set,
    // both checks would answer false until the window was built again.
    const auto fim = qScopeGuard([this] { validando_ = false; });
    if (pesquisa && b_pesquisaEmpresaLocal->isEnabled()) {
        const QVariant v = Pesquisa2().Open(kListaEmpresaLocal, 1, 2, 1, pgWordSearch);
        // Leaving the search without a choice keeps the typed code, and the check goes on with
        // that.
        if (!v.isNull()) EdtEmpresaLocal->setText(v.toString());
    }
    const QString texto = EdtEmpresaLocal->text().trimmed();
    // An empty company is refused without a message here; ValidarContaCorrente asks for it once an
    // account is being chosen.
    if (texto.isEmpty()) return false;
    const bool numero = SoDigitos(texto);
    db::Query q(DataBaseName());
    if (numero)
        q.open(QStringLiteral("select * from (") + kListaEmpresaLocal +
                   QStringLiteral(") where \"Código\" = :codigo_Empresa "),
               {{QStringLiteral("codigo_Empresa"), texto}});
    if (!numero || q.isEmpty()) {
        aviso(QStringLiteral("Empresa Local não cadastrada!"));
        lblDescricaoEmpresaLocal->clear();
        FocaControle(EdtEmpresaLocal);
        return false;
    }
    lblDescricaoEmpresaLocal->setText(q.fieldByName("Razão Social").asString());
    // The local company is one of the filters of the title query, so the list is searched again at
    // once. During a goods return this call does nothing.
    B_PesquisaClick();
    return true;
}

bool TF_Instrucao_Titulo::ValidarContaCorrente(bool pesquisa) {
    // Giving the focus back to a refused field does not check it again.
    if (validando_) return false;
    // Settles which account goes with the instructions, in a chain where each step needs the one
    // before: the species gives the bank, bank and local company give the list of possible
    // accounts, and the typed number or the picked row singles out one. True is returned solely
    // with contaCorrenteSelecionada loaded; b_adicionaClick stops on false.
    validando_ = true;
    const auto fim = qScopeGuard([this] { validando_ = false; });
    // 1.
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        aviso(QStringLiteral("Informe a Epécie de Cobrança!"));
        FocaControle(Edit_Especie);
        return false;
    }
    // 2.
    const bool numero = SoDigitos(especie);
    db::Query q(DataBaseName());
    if (numero)
        q.open(QStringLiteral(" select codigo_banco from zelta_fin.especie_cobranca "
                              "  where id_especie_cobranca = :id_especie_cobranca "),
               {{QStringLiteral("id_especie_cobranca"), especie}});
    if (!numero || q.isEmpty()) {
        aviso(QStringLiteral("Espécie de Cobrança não cadastrada!"));
        return false;
    }
    // Without a bank on the species there is nothing to limit the account list by, and accounts of
    // other banks would be offered.
    if (q.fieldByName("CODIGO_BANCO").isNull()) {
        aviso(QStringLiteral("Banco não informado na Epécie de Cobrança!"));
        return false;
    }
    const qint64 banco = q.fieldByName("CODIGO_BANCO").asInteger();
    // 3.
    bool empresaNumero = false;
    // toInt reports failure for empty text as well, so a missing company and one that is no number
    // end in the same message. The query below puts the result into its text as an integer.
    const int local = EdtEmpresaLocal->text().trimmed().toInt(&empresaNumero);
    if (!empresaNumero) {
        aviso(QStringLiteral("Informe a Empresa Local!"), ui::MB_ICONINFORMATION);
        return false;
    }
    // 4. The accounts of the species' bank held by the local company or by a
    // company the local company is a branch of; both codes are numbers read above.
    const QString lista =
        QStringLiteral(
            "SELECT C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", B.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\","
            "       A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\""
            "  FROM ZELTA_FIN.CONTA_CORRENTE C, ZELTA_FIN.AGENCIA A, ZELTA_FIN.BANCO B"
            " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
            "   AND B.CODIGO_BANCO = A.CODIGO_BANCO"
            "   AND B.CODIGO_BANCO = %1"
            "   AND (C.CODIGO_EMPRESA = %2 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F"
            "                                                     WHERE F.CODIGO_EMPRESA_FILIAL = %2))"
            " ORDER BY B.CODIGO_BANCO, C.NUMERO_CONTA")
            .arg(banco)
            .arg(local);
    // 5.
    double chave = 0;
    // Tells the two uses apart from here on: after a search the key decides and the typed number
    // is ignored, otherwise the typed number decides and the key stays 0.
    const bool buscou = pesquisa && b_pesquisaContaCorrente->isEnabled();
    if (buscou) chave = Pesquisa2().Open(lista, 7, 1, 1, pgWordSearch).toDouble();
    // 6.
    const QString conta = EdtContaCorrente->text().trimmed();
    if (conta.isEmpty() && !buscou) {
        aviso(
            QStringLiteral("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração "
                           "de Espécie de Cobrança."));
        FocaControle(EdtContaCorrente);
        return false;
    }
    // 7.
    // The account number is text in the table: the typed number is compared as
    // text, and a search (no number) compares none.
    db::Query filtro(DataBaseName());
    // A null number or a key of 0 switches its own condition off. Typing 1234 binds "1234" and 0,
    // which leaves the accounts with that number; picking the row with key 57 binds null and 57,
    // which leaves that row.
    filtro.open(
        QStringLiteral(" select * from ( ") + lista +
            QStringLiteral(" ) where (:Numero_conta IS NULL OR \"Número\" = :Numero_conta) "
                           "     and (:sequencial_conta_corrente = 0 OR \"Chave\" = :sequencial_conta_corrente)"),
        {{QStringLiteral("Numero_conta"), buscou ? QVariant() : QVariant(conta)},
         {QStringLiteral("sequencial_conta_corrente"), chave}});
    if (filtro.isEmpty()) {
        for (QLabel* l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia}) l->clear();
        aviso(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"));
        FocaControle(EdtContaCorrente);
        // The stored account goes together with its labels, so a refused number does not leave the
        // earlier account to be saved with the next title.
        contaCorrenteSelecionada.limpaDados();
        return false;
    }
    // One match is taken directly. Several can share a number, for instance at different agencies,
    // and then the clerk picks the row from the full list.
    if (filtro.recordCount() == 1)
        chave = filtro.fieldByName("Chave").asFloat();
    else
        chave = Pesquisa2().Open(lista, 7, 1, 1, pgWordSearch).toDouble();
    // 8.
    contaCorrenteSelecionada.carregaDados(chave);
    // carregaDados clears the object when it finds nothing for the key, so a key of 0 here means
    // no account was settled and the labels below are not touched.
    if (contaCorrenteSelecionada.getSequencialContaCorrente() == 0) return false;
    const TContaCorrente& c = contaCorrenteSelecionada;
    lblDescricaoContaCorrente->setText(c.descricaoConta);
    lblDescricaoBanco->setText(QString::number(qint64(c.codigoBanco)) + QStringLiteral(" - ") + c.nomeBanco);
    lblDescricaoAgencia->setText(c.codigoAgencia + QStringLiteral(" - ") + c.nomeAgencia);
    EdtContaCorrente->setText(QString::number(qint64(c.numeroConta)));
    return true;
}

// --- Title list -------------------------------------------------------------

QString TF_Instrucao_Titulo::Predicado(const QString& coluna, const QString& operador) {
    // A column name cannot be a bind parameter, so it is joined in as a quoted identifier, after
    // removing any quote marks that would end it early. Predicado("Valor", ">=") gives
    // TO_CHAR("Valor") >= :FILTRO; the searched text itself stays a parameter.
    const QString c = QLatin1Char('"') + QString(coluna).remove(QLatin1Char('"')) + QLatin1Char('"');
    if (operador == u"Contendo" || operador == u"Iniciado" || operador == u"Finalizado")
        return QStringLiteral("TO_CHAR(%1) LIKE :FILTRO").arg(c);
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // The operator also becomes part of the SQL text, so anything outside the fixed list is
    // refused with an exception instead of being joined in.
    if (!comparacoes.contains(operador)) throw Exception(QStringLiteral("Operador inválido: %1").arg(operador));
    return QStringLiteral("TO_CHAR(%1) %2 :FILTRO").arg(c, operador);
}

// Chooses the query a search starts from: the open titles within a period, those of closed loads,
// or all open titles. The period is tested first, although the click handlers keep the two boxes
// from being ticked together. Conditions are added here, inside the query, because the aliases T
// and E cannot be seen once it is wrapped.
QString TF_Instrucao_Titulo::BaseSelecao() const {
    if (CheckBox1->isChecked()) {
        const QString coluna =
            RadioEmissao->isChecked() ? QStringLiteral("data_emissao") : QStringLiteral("data_vencimento");
        // TRUNC drops the time of day, so a title dated 15:30 on the final day still falls inside
        // a range whose end is bound as midnight of that day.
        return sql_anterior_titulo +
               QStringLiteral(" AND TRUNC(T.%1) between :data_inicial and :data_final").arg(coluna);
    }
    if (CheckBox2->isChecked())
        return sqlPastasFechadas() +
               (cbEspecie->isChecked() ? QStringLiteral(" AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE") : QString());
    return sql_anterior_titulo;
}

// Gives the WHERE clause of the chosen column, or nothing when the filter list has no entry. It
// has to follow a query wrapped in SELECT * FROM (...), where the quoted aliases can be used as
// column names.
QString TF_Instrucao_Titulo::CondicaoFiltro() const {
    const QString campo = ComboBox1->currentData().toString();
    if (campo.isEmpty()) return QString();
    return QStringLiteral(" WHERE ") + Predicado(campo, ComboBox2->currentText());
}

// Keeps titles already in the pending list from being offered again. With titles 101 and 205
// pending it yields WHERE "Chave" not In ( 101,205); with none it yields no text. It brings its
// own WHERE, so callers wrap the query first.
QString TF_Instrucao_Titulo::Exclusao() const {
    if (!Q_Instrucao.active() || Q_Instrucao.isEmpty()) return QString();
    QStringList chaves;
    auto& lista = const_cast<db::MemDataset&>(Q_Instrucao);
    // The loop walks the same dataset the lower grid shows. Going back to the bookmark keeps the
    // clerk's current row, which is the one b_removeClick would delete.
    const db::Bookmark b = lista.bookmark();
    for (lista.first(); !lista.eof(); lista.next())
        chaves << QString::number(lista.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger());
    if (lista.bookmarkValid(b)) lista.gotoBookmark(b);
    return QStringLiteral(" WHERE \"Chave\" not In ( ") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Fills the parameters the text actually has and passes over the rest, so one routine serves each
// form of the search. It reads the controls at the time of the call, so reopening the list after
// adding a title also picks up dates or filter text changed since the last search.
void TF_Instrucao_Titulo::LigaParametros(db::Query& q) const {
    auto liga = [&q](const char* nome, const QVariant& v) {
        if (db::Parameter* p = q.findParam(QString::fromLatin1(nome))) p->setValue(v);
    };
    liga("empresa", EmpresaEscolhida());
    const QString local = EdtEmpresaLocal->text().trimmed();
    // The local company counts just while the account panel is shown; otherwise 0 is bound and no
    // local company is left out by the choice. isVisibleTo asks about the panel's own state, which
    // holds even while the window itself is not on screen.
    liga("codigo_empresa_local", pnlContaCorrente->isVisibleTo(this) && !local.isEmpty() ? local.toInt() : 0);
    if (CheckBox1->isChecked()) {
        liga("data_inicial", QDateTime(DataInicial->date(), QTime()));
        liga("data_final", QDateTime(DataFinal->date(), QTime()));
    }
    if (cbEspecie->isChecked()) liga("CODIGO_ESPECIE", edEspecie->text().trimmed());
    QString texto = Word_Search->text().trimmed();
    // The database compares text with regard to case, so the typed word is converted first when
    // one of these options is chosen. With neither, it goes as typed.
    if (RadioMaiusculas->isChecked()) texto = texto.toUpper();
    if (RadioMinusculas->isChecked()) texto = texto.toLower();
    const QString op = ComboBox2->currentText();
    // Turns the word into a LIKE pattern for the three text operators: "SILVA" becomes "%SILVA%",
    // "SILVA%" or "%SILVA". With nothing typed, "Contendo" binds "%%", which accepts any title
    // whose column is not null. The comparison operators take the word unchanged.
    if (op == u"Contendo")
        texto = u'%' + texto + u'%';
    else if (op == u"Iniciado")
        texto += u'%';
    else if (op == u"Finalizado")
        texto = u'%' + texto;
    liga("FILTRO", texto);
}

void TF_Instrucao_Titulo::OrdenarTitulos(ui::GridColumn* coluna) {
    OrdenaColuna(DBGrid1, coluna, ordenacao::TitulosInstrucao);
}

// Reopens the title list from the last search minus the pending titles, so it has to run after
// each change to Q_Instrucao. The parameters are bound after the text is set because the text
// decides which of them exist. In a goods return it leaves the opener's query alone; there the
// list is renewed in b_confirmarClick.
void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao) return;
    Q_Titulo.close();
    Q_Titulo.sql().setText(QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa + QStringLiteral(" ) ") + Exclusao());
    LigaParametros(Q_Titulo);
    Q_Titulo.open();
    b_adiciona->setEnabled(!Q_Titulo.isEmpty());
}

void TF_Instrucao_Titulo::B_PesquisaClick() {
    if (devolucao) return;
    const ui::BusyCursor espera;
    // The base query is wrapped before the filter is added, because the filter names columns by
    // aliases such as "Valor" that cannot be used in the WHERE of the SELECT defining them. The
    // result is kept, so the list can be rebuilt after adding or removing without a new search.
    sql_apos_pesquisa = QStringLiteral("SELECT * FROM (") + BaseSelecao() + QLatin1Char(')') + CondicaoFiltro() +
                        QStringLiteral(" /* Clausula WHERE */ /* Clausula ORDER BY */");
    Montar_SQL_Titulo();
}

// Searches and queues the result in one step. Two queries are made: one with the filter, to find
// titles, and one that lists whatever is stored under key 0, which becomes the query behind the
// grid. A first search finding 10 and 11 and a second finding 12 leave all three listed, less
// those already pending or outside the base selection.
void TF_Instrucao_Titulo::SpeedButton2Click() {
    if (devolucao) return;
    // 1.-2.
    const QString envolto = QStringLiteral("SELECT * FROM (") + BaseSelecao() + QLatin1Char(')');
    sql_apos_pesquisa2 = envolto + CondicaoFiltro();
    sql_apos_pesquisa =
        envolto + QStringLiteral(" WHERE \"Chave\" IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)");
    // 3. The titles found join those of the earlier searches of this showing.
    Q_Auxiliar.close();
    // The search runs in its own query, so the grid does not move while the keys are collected.
    // Pending titles are left out here too; they neither count as found nor get stored again.
    Q_Auxiliar.sql().setText(QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa2 + QStringLiteral(" ) ") +
                             Exclusao());
    LigaParametros(Q_Auxiliar);
    Q_Auxiliar.open();
    const bool achou = !Q_Auxiliar.isEmpty();
    for (Q_Auxiliar.first(); !Q_Auxiliar.eof(); Q_Auxiliar.next())
        InsereClausulaIn(0, Q_Auxiliar.fieldByName("Chave").asFloat());
    Q_Auxiliar.close();
    // 4.
    Montar_SQL_Titulo();
    // 5.
    if (achou) {
        DBGrid1->selectAll();
        b_adicionaClick();
    }
}

void TF_Instrucao_Titulo::b_selecionaClick() {
    DBGrid1->selectAll();
    Q_Titulo.first();
}

// Shows the period fields and starts both dates at today. Period and closed loads exclude each
// other, so ticking this box unticks the other.
void TF_Instrucao_Titulo::CheckBox1Click() {
    const bool sim = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{RadioVencimento, RadioEmissao, DataInicial, DataFinal})
        w->setVisible(sim);
    if (!sim) return;
    DataInicial->setDate(QDate::currentDate());
    DataFinal->setDate(QDate::currentDate());
    if (CheckBox2->isChecked()) {
        // The handlers are connected to clicked, which setChecked does not emit, so the other
        // handler is called by hand to hide its controls. It finds its box unticked and therefore
        // does not call back here.
        CheckBox2->setChecked(false);
        CheckBox2Click();
    }
}

void TF_Instrucao_Titulo::CheckBox2Click() {
    const bool sim = CheckBox2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(sim);
    // The species filter is dropped whenever this box changes, in either direction, so a tick on a
    // box now hidden cannot go on taking part in the search.
    cbEspecie->setChecked(false);
    cbEspecieClick();
    if (sim && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
}

void TF_Instrucao_Titulo::cbEspecieClick() {
    HabilitaControle(edEspecie, cbEspecie->isChecked());
    SpeedButton1->setEnabled(cbEspecie->isChecked());
    // The visibility test matters because CheckBox2Click also calls this, and a hidden edit should
    // not be given the focus.
    if (cbEspecie->isChecked() && edEspecie->isVisible()) FocaControle(edEspecie);
}

// Fills the title species of the search filter, which is a different table from the collection
// species of Edit_Especie. The search window is shared, so its query and options are set again at
// each use; ResultField 2 is the "Código" column. The exit handler is then called by hand to show
// the description.
void TF_Instrucao_Titulo::SpeedButton1Click() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(
        QStringLiteral("SELECT descricao \"Descrição\", Codigo_especie \"Código\"  FROM zelta_fin.especie_titulo"));
    p.ResultField = 2;
    p.WordSearch = false;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    edEspecie->setText(v.toString());
    edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit() {
    lbEspecie->setText(BuscaValor(QStringLiteral("ZELTA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("CODIGO_ESPECIE"), QString(), edEspecie->text().trimmed())
                           .toString());
}

// --- Adding, removing and confirming ----------------------------------------

core::Decimal TF_Instrucao_Titulo::Truncar(const core::Decimal& valor) {
    // Cents cut at the second decimal, then one more cent when the third is 5 or more.
    core::Decimal r = valor.truncated(2);
    // With 10.345 the cut gives 10.34 and the remainder times 1000 is 5, so the result is 10.35;
    // 10.3449 leaves 4.9 and stays at 10.34. Zero and negative values are cut and never raised.
    if (valor > 0 && (valor - r) * 1000 >= 5) r = r + core::Decimal::parse(QStringLiteral("0.01"));
    return r;
}

// Works out the amount a return writes as the complement, from the return's totals and the current
// row of Q_Titulo, so the caller has to stand on the right title first. Without the return window
// it gives ".", the mark used here for no value. The composition "O" is tested before anything
// else and uses its own discount.
QString TF_Instrucao_Titulo::ComplementoDevolucao() const {
    const TF_DevolucaoMercadoria* d = F_DevolucaoMercadoria;
    if (!d) return QStringLiteral(".");
    auto& t = const_cast<db::Query&>(Q_Titulo);
    const core::Decimal valor = t.fieldByName("Valor").asDecimal();
    const core::Decimal abatimento = t.fieldByName("ABATIMENTO").asDecimal();
    const core::Decimal aberto = t.fieldByName("VALOR_ABERTO").asDecimal();
    // Complements are written as the database reads numbers back (TO_NUMBER), never with separators.
    if (d->Composicao == QLatin1String("O")) return Truncar(d->DescontoSobrepreco).toString();
    if (!d->Agrupado) {
        if (d->ParcialIntegral == 1 || d->TipoDevolucao == 3 || d->TipoDevolucao == 6) {
            const core::Decimal total = d->TotalDesconto2 + d->TotalValorIcmsSt;
            // The title's open value is the ceiling: with 90 of discount and 10 of ST the total is
            // 100, so a title with 150 open gets 100 and one with 80 open gets 80.
            return (aberto >= total ? total.rounded(2, core::Rounding::HalfUp) : aberto).toString();
        }
        return d->TotalGeral.toString();
    }
    // For grouped returns the ceiling is the title's value less its rebate. A title of 100 with a
    // rebate of 10 and a discount of 95 fails to cover 105 and gets 90; with a discount of 85 it
    // gets the full 85.
    if (valor < d->TotalDesconto + abatimento) return (valor - abatimento).toString();
    return d->TotalDesconto.toString();
}

// Leaves Q_Instrucao with a new row still being edited, so the caller has to post or cancel it. It
// also sets the detail window's complement field to suit the instruction, which is why it runs
// before that window is shown.
void TF_Instrucao_Titulo::PreparaLinha() {
    // Step 4 of adding: a new pending row shaped by the instruction's complement.
    Q_Instrucao.append();
    // The detail window is reused, so a date mask set for an earlier instruction has to go before
    // the type of this one is looked at.
    Detalhe->DBEdit1->setEditMask(QString());
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT tipo_complemento, complemento tem_complemento FROM ZELTA_FIN.Instrucao_Cobranca "
                          "WHERE codigo_instrucao_cobranca = :codigo"),
           {{QStringLiteral("codigo"), Edit_Instrucao->text().trimmed()}});
    db::Field& complemento = Q_Instrucao.fieldByName("COMPLEMENTO");
    // The row is read without testing for an empty result because b_adicionaClick has already
    // looked the code up. A date complement gets the mask, type "V" gets "." and cannot be edited,
    // and an instruction without a complement gets "." with the field disabled.
    if (q.fieldByName("TEM_COMPLEMENTO").asInteger() == 1) {
        HabilitaControle(Detalhe->DBEdit1, true);
        Detalhe->DBEdit1->setDataReadOnly(false);
        const QString tipo = q.fieldByName("TIPO_COMPLEMENTO").asString();
        if (tipo == QLatin1String("D")) {
            Detalhe->DBEdit1->setEditMask(QStringLiteral("99/99/0000"));
        } else if (tipo == QLatin1String("V")) {
            complemento.setAsString(QStringLiteral("."));
            Detalhe->DBEdit1->setDataReadOnly(true);
        }
    } else {
        complemento.setAsString(QStringLiteral("."));
        HabilitaControle(Detalhe->DBEdit1, false);
    }
    // Comes last so that the return's amount replaces whatever the instruction's type had put
    // there.
    if (devolucao) complemento.setAsString(ComplementoDevolucao());
}

// Copies the current title and the window's choices into the row being edited. With fixos false
// the date, complement and observation are left for the caller or the detail window; with true the
// shared values of a multiple selection are written.
void TF_Instrucao_Titulo::PreencheLinha(const QString& complemento, const QDate& data, const QString& observacao,
                                        bool fixos) {
    db::MemDataset& d = Q_Instrucao;
    d.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(Q_Titulo.fieldByName("Chave").value());
    d.fieldByName("CODIGO_INSTRUCAO_COBRANCA").setValue(Edit_Instrucao->text().trimmed());
    d.fieldByName("DESCRICAO_INSTRUCAO").setAsString(Lb_Instrucao->text());
    // A species is stored just while its field is enabled and filled. Null has a meaning later:
    // b_confirmarClick then leaves the title's fine and interest alone.
    d.fieldByName("ID_ESPECIE_COBRANCA")
        .setValue(especieHabilitada() && !Edit_Especie->text().trimmed().isEmpty()
                      ? QVariant(Edit_Especie->text().trimmed())
                      : QVariant());
    d.fieldByName("NUMERO_TITULO").setValue(Q_Titulo.fieldByName("Numero").value());
    d.fieldByName("NUMERO_TITULO_BANCO").setValue(Q_Titulo.fieldByName("NUMERO_TITULO_BANCO").value());
    // Counts the title's instructions of this code at this moment. The INSERT repeats the same
    // count when confirming, so both have to use the same SQL; that is why the text is a shared
    // constant.
    d.fieldByName("INSTRUCOES_LIDAS")
        .setValue(db::Query::scalar(QString::fromUtf8(kSqlInstrucoesDoCodigo),
                                    {{QStringLiteral("sequencial_titulo_receber"), Q_Titulo.fieldByName("Chave").value()},
                                     {QStringLiteral("codigo_instrucao"), d.fieldByName("CODIGO_INSTRUCAO_COBRANCA").value()}},
                                    0));
    d.fieldByName("DATA_VENCIMENTO").setValue(Q_Titulo.fieldByName("Vencimento").value());
    d.fieldByName("VALOR").setValue(Q_Titulo.fieldByName("Valor").value());
    // Cut to the 40 characters the field was declared with.
    d.fieldByName("FAVORECIDO").setValue(Q_Titulo.fieldByName("Favorecido").asString().left(40));
    d.fieldByName("SEQUENCIAL_CONTA_CORRENTE")
        .setValue(pnlContaCorrente->isVisibleTo(this) ? QVariant(contaCorrenteSelecionada.getSequencialContaCorrente())
                                                      : QVariant());
    if (fixos) {
        d.fieldByName("DATA").setAsDateTime(QDateTime(data, QTime()));
        d.fieldByName("COMPLEMENTO").setAsString(complemento);
        d.fieldByName("OBSERVACAO").setAsString(observacao);
    }
}

// Shows the total held in valor_total and lets the clerk remove or confirm while rows are pending.
// It does not add anything up, so callers change valor_total before calling it.
void TF_Instrucao_Titulo::AtualizaBotoes() {
    Label6->setText(ui::valueText(ui::ValueKind::Money, valor_total));
    const bool linhas = Q_Instrucao.active() && !Q_Instrucao.isEmpty();
    b_remove->setEnabled(linhas);
    b_confirmar->setEnabled(linhas);
}

// Queues the instruction for the selected titles. Account and instruction are checked first, then
// the row or rows are built, and last the title list is reopened without them. Nothing reaches the
// instruction table until b_confirmarClick.
void TF_Instrucao_Titulo::b_adicionaClick() {
    if (!Q_Titulo.active() || Q_Titulo.isEmpty()) return;
    // 1.
    if (pnlContaCorrente->isVisibleTo(this) && !ValidarContaCorrente(false)) return;
    // 2.-3.
    const QString codigo = Edit_Instrucao->text().trimmed();
    const bool numero = SoDigitos(codigo);
    db::Query q(DataBaseName());
    // Checked again although leaving the edit has already done so: a refused instruction gets a
    // message there, but its code stays in the field and the clerk can still press the button.
    if (numero)
        q.open(QStringLiteral("SELECT i.descricao, zelta_fin.pkg_instrucao_cobranca.permissao_usuario("
                              "i.codigo_instrucao_cobranca) permissao_usuario FROM ZELTA_FIN.Instrucao_Cobranca I "
                              " WHERE i.codigo_instrucao_cobranca = :codigo"),
               {{QStringLiteral("codigo"), codigo}});
    if (!numero || q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Instrução cobrança inválida !"), ui::mtError, ui::mbOK);
        FocaControle(Edit_Instrucao);
        return;
    }
    if (q.fieldByName("PERMISSAO_USUARIO").asInteger() == 0) {
        ui::Dialogs::messageDlg(permissaoNegada(q.fieldByName("DESCRICAO").asString()), ui::mtInformation, ui::mbOK);
        return;
    }
    const QDate hoje = QDate::currentDate();
    const bool especie = especieHabilitada() && !Edit_Especie->text().trimmed().isEmpty();
    const QList<db::Bookmark> selecionados = DBGrid1->selectedBookmarks();
    // With no selection or a single row, the title under the cursor is taken, and the clerk edits
    // its row directly.
    if (selecionados.size() < 2) {
        // 6. The current title.
        PreparaLinha();
        PreencheLinha(QString(), hoje, QString(), false);
        Q_Instrucao.fieldByName("DATA").setAsDateTime(QDateTime(hoje, QTime()));
        // A change of species needs no further input: the species code is itself the complement
        // and the observation is ".". Otherwise the detail window asks for them.
        if (especie) {
            Q_Instrucao.fieldByName("COMPLEMENTO").setAsString(Edit_Especie->text().trimmed());
            Q_Instrucao.fieldByName("OBSERVACAO").setAsString(QStringLiteral("."));
        } else if (Detalhe->showModal() != ui::mrOk) {
            // Giving up discards the unfinished row before anything is added to the total, so list
            // and total still agree.
            Q_Instrucao.cancel();
            AtualizaBotoes();
            return;
        }
        Q_Instrucao.post();
        valor_total = valor_total + Q_Instrucao.fieldByName("VALOR").asDecimal();
        Montar_SQL_Titulo();
        AtualizaBotoes();
        return;
    }
    // 7. Several titles share one date, complement and observation.
    PreparaLinha();
    // This row is a template: it gives the detail window something to edit and is never posted.
    // The one dialog then serves all the selected titles.
    PreencheLinha(QString(), hoje, QString(), false);
    Q_Instrucao.fieldByName("DATA").setAsDateTime(QDateTime(hoje, QTime()));
    QDate data = hoje;
    QString complemento, observacao;
    bool ok = true;
    if (especie) {
        complemento = Edit_Especie->text().trimmed();
        observacao = QStringLiteral(".");
    } else if (Detalhe->showModal() == ui::mrOk) {
        // What the clerk entered is copied out now because the cancel below throws the template
        // row away, whether the dialog was accepted or not.
        data = Q_Instrucao.fieldByName("DATA").asDateTime().date();
        complemento = Q_Instrucao.fieldByName("COMPLEMENTO").asString();
        observacao = Detalhe->DBMemo1->toPlainText();
    } else {
        ok = false;
    }
    Q_Instrucao.cancel();
    if (ok) {
        for (const db::Bookmark& b : selecionados) {
            if (!Q_Titulo.bookmarkValid(b)) continue;
            // Moving the title query to each selected row is what makes PreencheLinha and
            // ComplementoDevolucao read that title's own figures.
            Q_Titulo.gotoBookmark(b);
            Q_Instrucao.append();
            PreencheLinha(complemento, data, observacao, true);
            // A goods return's complement is the value of each title's own share.
            if (devolucao) Q_Instrucao.fieldByName("COMPLEMENTO").setAsString(ComplementoDevolucao());
            Q_Instrucao.post();
            valor_total = valor_total + Q_Instrucao.fieldByName("VALOR").asDecimal();
        }
    }
    // Reopened after the loop and not inside it: the bookmarks belong to the result as it is now
    // open, and a new opening would change the rows beneath them.
    Montar_SQL_Titulo();
    AtualizaBotoes();
}

void TF_Instrucao_Titulo::b_removeClick() {
    // Only the current row goes, and the total drops by its own value.
    if (!Q_Instrucao.active() || Q_Instrucao.isEmpty()) return;
    // Taken off before the row is deleted, because afterwards the current row is another one and
    // its value would be subtracted instead.
    valor_total = valor_total - Q_Instrucao.fieldByName("VALOR").asDecimal();
    Q_Instrucao.del();
    // The title is no longer pending, so reopening the list offers it again if it still fits the
    // last search.
    Montar_SQL_Titulo();
    AtualizaBotoes();
}

// Writes each pending row as an instruction. A goods return then links it to the return; otherwise
// a change of species may also update the title's fine and interest. After the commit the window
// is cleared and, for a return, the list is reopened without the titles just handled.
void TF_Instrucao_Titulo::b_confirmarClick() {
    if (!Q_Instrucao.active() || Q_Instrucao.isEmpty()) return;
    TiraFoco();
    const TF_DevolucaoMercadoria* dev = devolucao ? F_DevolucaoMercadoria : nullptr;
    // Collected apart and handed to instrucoesGravadas_ after the commit, so a confirmation that
    // fails leaves no keys of rows that were undone.
    QList<qint64> gravadas;
    db::Query q(DataBaseName());
    {
        // One unit: a failing row undoes the rows written before it, and the
        // list stays for the clerk to correct and confirm again. Under a
        // transaction of the goods-return flow this is a savepoint of its own.
        db::Transaction t(q.database());
        const QString mora = LeConfiguracao(QStringLiteral("CALCULO_MORA")).toString().toUpper();
        const QString multa = LeConfiguracao(QStringLiteral("CALCULO_MULTA")).toString().toUpper();
        for (Q_Instrucao.first(); !Q_Instrucao.eof(); Q_Instrucao.next()) {
            // The key is fetched before the INSERT because it is needed again, for the link to the
            // return and for the list of recorded keys. A sequence does not go back on a rollback,
            // so failed confirmations leave gaps in the numbering.
            const qint64 chave = qint64(ProximoValorSequence(QStringLiteral("zelta_fin.sq_instrucao_titulo")));
            const QVariant titulo = Q_Instrucao.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
            // A key of 0 means no account was loaded, and it is written as null rather than as a
            // reference to an account 0.
            const QVariant conta = Q_Instrucao.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat() != 0
                                       ? Q_Instrucao.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value()
                                       : QVariant();
            q.close();
            // The title only while the list would still offer it: open, and
            // with no instruction of this code recorded by another clerk
            // since it was added.
            q.sql().setText(QStringLiteral(
                "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, ID_INSTRUCAO_COBRANCA,"
                " SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, USUARIO_CRIACAO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO,"
                " SEQ_CONTA_CORRENTE, ORIGEM)"
                " SELECT :sequencial_instrucao_receber, (SELECT MIN(ID_INSTRUCAO_COBRANCA) FROM"
                " ZELTA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo_instrucao),"
                " T.SEQUENCIAL_TITULO_RECEBER, TRUNC(:data), :usuario, USER, :complemento, :observacao, SYSDATE,"
                " :seq_conta_corrente, 'M' FROM ZELTA_FIN.TITULO_RECEBER T"
                " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber AND T.DATA_BAIXA IS NULL"
                "   AND (") + QString::fromUtf8(kSqlInstrucoesDoCodigo) + QStringLiteral(") = :instrucoes_lidas"));
            // Compared with a fresh count inside the INSERT: if 1 was read when the title was
            // added and another clerk has since recorded one, the count is 2, the SELECT gives no
            // row and nothing is inserted. :codigo_instrucao and :sequencial_titulo_receber appear
            // in the embedded count as well, so their names have to match those in
            // kSqlInstrucoesDoCodigo.
            q.paramByName(QStringLiteral("instrucoes_lidas")).setValue(Q_Instrucao.fieldByName("INSTRUCOES_LIDAS").value());
            q.paramByName(QStringLiteral("sequencial_instrucao_receber")).setValue(chave);
            q.paramByName(QStringLiteral("codigo_instrucao"))
                .setValue(Q_Instrucao.fieldByName("CODIGO_INSTRUCAO_COBRANCA").value());
            q.paramByName(QStringLiteral("sequencial_titulo_receber")).setValue(titulo);
            q.paramByName(QStringLiteral("data")).setAsDateTime(Q_Instrucao.fieldByName("DATA").asDateTime());
            q.paramByName(QStringLiteral("usuario")).setValue(CodigoUsuarioAtual());
            q.paramByName(QStringLiteral("complemento")).setAsString(Q_Instrucao.fieldByName("COMPLEMENTO").asString());
            q.paramByName(QStringLiteral("observacao")).setAsString(Q_Instrucao.fieldByName("OBSERVACAO").asString());
            q.paramByName(QStringLiteral("seq_conta_corrente")).setValue(conta);
            q.execSql();
            // An INSERT that selects no row is not an error to the database, so the result is
            // checked here; the count of the title by its key is passed along with it.
            db::requireWritten(q,
                               QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER"
                                              " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"),
                               {{QStringLiteral("sequencial_titulo_receber"), titulo}});
            // During a return the instruction is tied to the return's own record, and the title
            // goes under key 5, which takes it off the list when that is reopened below. The
            // continue skips the fine and interest step for returns.
            if (dev) {
                q.close();
                q.sql().setText(
                    QStringLiteral(" begin zelta_ven.pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, "
                                   ":sequencial_instrucao_receber); end; "));
                q.paramByName(QStringLiteral("id_devolucao_pedido")).setValue(dev->IdDevolucaoPedido);
                q.paramByName(QStringLiteral("sequencial_instrucao_receber")).setValue(chave);
                q.execSql();
                InsereClausulaIn(5, titulo.toDouble());
                gravadas << chave;
                continue;
            }
            // A title moved to a collection species of another bank takes its fine and interest from it.
            const QVariant especie = Q_Instrucao.fieldByName("ID_ESPECIE_COBRANCA").value();
            if (especie.isNull()) continue;
            db::Query ec(DataBaseName());
            ec.open(QStringLiteral("SELECT tipo, codigo_banco, percentual_mora_diaria, multa FROM "
                                   "zelta_fin.especie_cobranca WHERE id_especie_cobranca = :id_especie_cobranca"),
                    {{QStringLiteral("id_especie_cobranca"), especie}});
            if (ec.isEmpty()) continue;
            db::Query tr(DataBaseName());
            tr.open(QStringLiteral("SELECT T.* FROM ZELTA_FIN.V_Titulo_Receber T WHERE T.Data_Baixa is null"
                                   "   AND T.Sequencial_Titulo_Receber = :Sequencial_Titulo_Receber"),
                    {{QStringLiteral("Sequencial_Titulo_Receber"), titulo}});
            // The fine and interest stay as they are unless the title is still open, has origin
            // "D", the new species is of type "CO" and its bank differs from the title's.
            if (tr.isEmpty() || tr.fieldByName("ORIGEM").asString() != QLatin1String("D") ||
                ec.fieldByName("TIPO").asString() != QLatin1String("CO") ||
                tr.fieldByName("CODIGO_BANCO").value() == ec.fieldByName("CODIGO_BANCO").value())
                continue;
            const core::Decimal valor = tr.fieldByName("VALOR").asDecimal();
            const core::Decimal pMora = ec.fieldByName("PERCENTUAL_MORA_DIARIA").asDecimal();
            const core::Decimal pMulta = ec.fieldByName("MULTA").asDecimal();
            // Each setting decides between storing the species' figure as it is and turning it
            // into an amount. For a title of 1000 with 0.2 of interest and 2 of fine, METODO_C
            // gives interest 0.2 and fine 20; any other setting gives interest 2 and fine 2.
            const core::Decimal novaMora = mora == QLatin1String("METODO_C") ? pMora : valor * pMora / 100;
            const core::Decimal novaMulta = multa == QLatin1String("METODO_C") ? valor * pMulta / 100 : pMulta;
            q.close();
            q.sql().setText(
                QStringLiteral("update zelta_fin.titulo_receber set multa = :multa, mora_diaria = "
                               ":mora_diaria where sequencial_titulo_receber = :sequencial_titulo_receber"));
            q.paramByName(QStringLiteral("multa")).setAsDecimal(novaMulta);
            q.paramByName(QStringLiteral("mora_diaria")).setAsDecimal(novaMora);
            q.paramByName(QStringLiteral("sequencial_titulo_receber")).setValue(titulo);
            q.execSql();
        }
        t.commit();
    }
    instrucoesGravadas_ += gravadas;
    // 4.-5.
    Atualiza_Dados();
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
    // 6.
    if (devolucao) {
        // The condition is joined to the end of the opener's query, which therefore has to end
        // inside its WHERE clause and call the title table T.
        sqlDevolucao_ += QStringLiteral(
            "\nAND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 5)");
        // The order's key is read before the text is replaced and bound again before opening. An
        // opener's query without that parameter is accepted: both places look for it first.
        const QVariant pedido = Q_Titulo.findParam(QStringLiteral("SEQUENCIAL_PEDIDO"))
                                    ? Q_Titulo.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()
                                    : QVariant();
        Q_Titulo.close();
        Q_Titulo.sql().setText(sqlDevolucao_);
        if (db::Parameter* p = Q_Titulo.findParam(QStringLiteral("SEQUENCIAL_PEDIDO"))) p->setValue(pedido);
        Q_Titulo.open();
            b_adiciona->setEnabled(!Q_Titulo.isEmpty());
    } else {
        FocaControle(Edit_Instrucao);
    }
    // 7.
    ui::Dialogs::messageDlg(QStringLiteral("Operação confirmada !"), ui::mtInformation, ui::mbOK);
}

// Returns the window to its state before any title was added. A goods return keeps the instruction
// and its description, so the remaining titles can be given the same one without typing it again.
void TF_Instrucao_Titulo::Atualiza_Dados() {
    AbreInstrucoes();
    if (!devolucao) Edit_Instrucao->clear();
    Edit_Especie->clear();
    Lb_Especie->clear();
    if (!devolucao) Lb_Instrucao->clear();
    pnlContaCorrente->setVisible(false);
    EdtEmpresaLocal->clear();
    EdtContaCorrente->clear();
    for (QLabel* l : {lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->clear();
    contaCorrenteSelecionada.limpaDados();
    valor_total = 0;
    Label6->setText(ui::valueText(ui::ValueKind::Money, valor_total));
}

// For a full return that is not grouped, compares the instructions recorded for the order with the
// return's total before letting the window close. Answering no deletes what this showing recorded
// and keeps the window open; answering yes, or equal sums, goes on to the ordinary closing.
void TF_Instrucao_Titulo::FormClose(QObject* sender, ui::CloseAction& action) {
    const TF_DevolucaoMercadoria* d = devolucao ? F_DevolucaoMercadoria : nullptr;
    // The sum is checked once the clerk gave instructions here: a window
    // closed untouched asks nothing.
    if (d && !instrucoesGravadas_.isEmpty() && !d->Agrupado && (d->TipoDevolucao == 0 || d->TipoDevolucao == 1) &&
        d->ParcialIntegral == 1 && d->Composicao != QLatin1String("O")) {
        // The complements are summed exactly here: a complement of another
        // kind ("." of an instruction without one) never reaches a number conversion.
        db::Query v(DataBaseName());
        v.open(QStringLiteral("select i.complemento from zelta_fin.instrucao_titulo i,"
                              " zelta_fin.instrucao_cobranca c, zelta_fin.relacionamento_titulo_receber r"
                              " where i.sequencial_titulo_receber = r.sequencial_titulo_receber"
                              "   and c.id_instrucao_cobranca = i.id_instrucao_cobranca"
                              "   and c.codigo_instrucao_cobranca = :codigo_instrucao_cobranca"
                              "   and r.sequencial_pedido = :sequencial_pedido"),
               {{QStringLiteral("codigo_instrucao_cobranca"), d->CodigoInstrucaoIntegral},
                {QStringLiteral("sequencial_pedido"), d->SequencialPedido}});
        // With complements "100.00", "." and "49.50" the sum is 149.50, because "." does not parse
        // and is passed over. Against a total of 150.00 the question is asked. Both sides are
        // rounded to cents first, so a difference beyond the second decimal does not raise it by
        // itself.
        core::Decimal soma;
        for (v.first(); !v.eof(); v.next())
            if (const auto n = core::Decimal::tryParse(v.fieldByName("COMPLEMENTO").asString().trimmed()))
                soma = soma + *n;
        if (d->TotalDesconto.rounded(2) != soma.rounded(2)) {
            const int r = ui::Dialogs::messageDlg(
                QStringLiteral("Valor da Instrução (R$ %1) não confere com o Valor Total da Devolução (R$ %2). "
                               "Deseja Continuar!")
                    .arg(ui::valueText(ui::ValueKind::Money, soma), ui::valueText(ui::ValueKind::Money, d->TotalDesconto)),
                ui::mtInformation, ui::mbYesNo);
            if (r == ui::mrNo) {
                // Only what this window wrote goes: instructions of the order's
                // titles from other windows or other days stay.
                if (!instrucoesGravadas_.isEmpty()) {
                    QStringList chaves;
                    for (qint64 c : instrucoesGravadas_) chaves << QString::number(c);
                    db::Query q(DataBaseName());
                    // Both deletions stand or fall together, and the links go first because they
                    // refer to the instructions by ID_INSTRUCAO_TITULO. The keys joined into the
                    // text are integers taken from the sequence when the rows were written.
                    db::Transaction t(q.database());
                    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE "
                                                   "ID_INSTRUCAO_TITULO IN (") +
                                    chaves.join(QLatin1Char(',')) + QLatin1Char(')'));
                    q.execSql();
                    q.sql().setText(
                        QStringLiteral("DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO IN (") +
                        chaves.join(QLatin1Char(',')) + QLatin1Char(')'));
                    q.execSql();
                    t.commit();
                    // Done after the commit, so the keys are forgotten once the rows are really
                    // gone. Emptying key 5 and going back to the original query puts the titles
                    // back on the list, ready for new instructions.
                    instrucoesGravadas_.clear();
                    LimpaClausulaIn(5);
                    sqlDevolucao_ = sqlDevolucaoOriginal_;
                    const QVariant pedido = d->SequencialPedido;
                    Q_Titulo.close();
                    Q_Titulo.sql().setText(sqlDevolucao_);
                    if (db::Parameter* p = Q_Titulo.findParam(QStringLiteral("SEQUENCIAL_PEDIDO"))) p->setValue(pedido);
                    Q_Titulo.open();
                    b_adiciona->setEnabled(!Q_Titulo.isEmpty());
                }
                // Stops the closing, so the clerk can enter the instructions again; the return
                // right after it also skips the base class's closing steps.
                action = ui::CloseAction::None;
                return;
            }
        }
    }
    TF_Single_Form::FormClose(sender, action);
}

} // namespace zelta
