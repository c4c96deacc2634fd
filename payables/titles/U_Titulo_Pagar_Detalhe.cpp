// The payable-title detail window: its layout, show steps and modes, saving
// and closing. Field exits and lookups are in U_Titulo_Pagar_Detalhe_Campos.cpp.
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_TitulosNota.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Chamador.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace zelta {

namespace {

// The window keeps no title row of its own. Every editor tied to this source works on the current
// row of the list's Q_TituloPagar, so an edit made here is at once an edit of the list's row, and
// the list must outlive this window.
db::DataSource* FonteDaLista(TF_Titulo_Pagar* lista) { return &lista->DS_TituloPagar; }

// Returns the control it was given, so creating, binding and storing an editor fit in one
// expression. The data source is set before the field name, and the name has to match a column of
// that source's data set, since nothing is checked here.
template <class T>
T* Liga(T* controle, db::DataSource* fonte, const char* campo) {
    controle->setDataSource(fonte);
    controle->setDataField(QString::fromLatin1(campo));
    return controle;
}

// NoFocus matters: a click on the button leaves the keyboard focus in the code field beside it, so
// pressing the button does not by itself move the user out of that field.
ui::SpeedButton* Botao(const char* nome, QWidget* pai, const QString& texto = QStringLiteral("...")) {
    auto* b = new ui::SpeedButton(QString::fromLatin1(nome), texto, pai);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Puts several controls in one form row. DBText controls get stretch 1 and the rest 0, so a
// description takes the spare width while code fields and buttons keep their own. Qt's layout
// reparents the controls to the row widget, whatever parent they were created with.
QWidget* Linha(QWidget* pai, std::initializer_list<QWidget*> controles) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) l->addWidget(c, qobject_cast<ui::DBText*>(c) ? 1 : 0);
    return w;
}

// Enables a control and gives it the matching look.
void Habilita(QWidget* c, bool sim) {
    // Callers pass whole lists of controls, so a null entry is skipped and does not stop the rest
    // of the list.
    if (!c) return;
    c->setEnabled(sim);
    ui::applyLook(c, sim ? ui::Look::Editable : ui::Look::Disabled);
}

// The buttons come back as a plain list, and FormCreate picks one by position. That position
// matches the item order given to setItems, so reordering the origins there changes which button
// an index means.
QList<QRadioButton*> ItensOrigem(ui::DBRadioGroup* grupo) { return grupo->findChildren<QRadioButton*>(); }

// Whether the row about to be saved adds to a note's titles: a title new to
// the note, or a higher value. A save that adds nothing is not refused for a
// note its titles already passed.
bool AcrescentaANota(const db::DataSet& t) {
    // The fields are looked up with findField, which lets a data set without these columns give an
    // answer of false rather than being treated as a mistake.
    const db::Field* nota = t.findField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    const db::Field* valor = t.findField(QStringLiteral("VALOR"));
    // A title tied to no note has nothing to be measured against.
    if (!nota || nota->isNull() || !valor) return false;
    // A null old note means the title is only now being linked, and a different old note means it
    // moved, as from note 10 to note 11. In both cases its full value is new to the note, so the
    // amounts need no comparison.
    if (nota->oldValue().isNull() || nota->oldValue() != nota->value() || valor->oldValue().isNull()) return true;
    // Same note as before, so only a rise counts: from 100.00 to 120.00 gives true, from 100.00 to
    // 80.00 or an unchanged value gives false. Both sides are decimals, which avoids binary
    // rounding differences.
    return valor->asDecimal() > core::Decimal::fromVariant(valor->oldValue());
}

} // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista)
    : TF_DetailGrid2(lista),
      Q_Custo_Titulo_Pagar(DataBaseName(), QStringLiteral("Q_Custo_Titulo_Pagar")),
      UpdateCusto(QStringLiteral("UpdateCusto")),
      DS_Custo_Titulo_Pagar(QStringLiteral("DS_Custo_Titulo_Pagar"), &Q_Custo_Titulo_Pagar),
      Q_Total_Custo(DataBaseName(), QStringLiteral("Q_Total_Custo")),
      Q_Total(DataBaseName(), QStringLiteral("Q_Total")),
      Q_NotaEntrada(DataBaseName(), QStringLiteral("Q_NotaEntrada")),
      DS_NotaEntrada(QStringLiteral("DS_NotaEntrada"), &Q_NotaEntrada),
      Q_HistoricoCancelamentoPagFor(DataBaseName(), QStringLiteral("Q_HistoricoCancelamentoPagFor")),
      Q_TitulosAdiantamento(DataBaseName(), QStringLiteral("Q_TitulosAdiantamento")),
      Q_HistoricoCancelamento(DataBaseName(), QStringLiteral("Q_HistoricoCancelamento")),
      Q_HistoricoAprovacao(DataBaseName(), QStringLiteral("Q_HistoricoAprovacao")),
      DS_HistoricoCancelamentoPagFor(QStringLiteral("DS_HistoricoCancelamentoPagFor"), &Q_HistoricoCancelamentoPagFor),
      DS_TitulosAdiantamento(QStringLiteral("DS_TitulosAdiantamento"), &Q_TitulosAdiantamento),
      DS_HistoricoCancelamento(QStringLiteral("DS_HistoricoCancelamento"), &Q_HistoricoCancelamento),
      DS_HistoricoAprovacao(QStringLiteral("DS_HistoricoAprovacao"), &Q_HistoricoAprovacao),
      Q_TotalAdiantamento(DataBaseName(), QStringLiteral("Q_TotalAdiantamento")),
      Q_TipoBaixa(DataBaseName(), QStringLiteral("Q_TipoBaixa")),
      DS_TipoBaixa(QStringLiteral("DS_TipoBaixa"), &Q_TipoBaixa),
      Q_ConversaoOrigem(DataBaseName(), QStringLiteral("Q_ConversaoOrigem")),
      Q_ConversaoDestino(DataBaseName(), QStringLiteral("Q_ConversaoDestino")),
      DS_ConversaoOrigem(QStringLiteral("DS_ConversaoOrigem"), &Q_ConversaoOrigem),
      DS_ConversaoDestino(QStringLiteral("DS_ConversaoDestino"), &Q_ConversaoDestino),
      Q_Baixa(DataBaseName(), QStringLiteral("Q_Baixa")),
      Q_Resumo(DataBaseName(), QStringLiteral("Q_Resumo")),
      DS_Baixa(QStringLiteral("DS_Baixa"), &Q_Baixa),
      Q_HistoricoOcorrencia(DataBaseName(), QStringLiteral("Q_HistoricoOcorrencia")),
      UpdateOcorrencia(QStringLiteral("UpdateOcorrencia")),
      DS_HistoricoOcorrencia(QStringLiteral("DS_HistoricoOcorrencia"), &Q_HistoricoOcorrencia),
      Q_TituloPagarAnexos(DataBaseName(), QStringLiteral("Q_TituloPagarAnexos")),
      UpdateAnexos(QStringLiteral("UpdateAnexos")),
      DS_TituloPagarAnexos(QStringLiteral("DS_TituloPagarAnexos"), &Q_TituloPagarAnexos),
      Q_Titulo_Modalidade(DataBaseName(), QStringLiteral("Q_Titulo_Modalidade")),
      Upd_Titulo_Modalidade(QStringLiteral("Upd_Titulo_Modalidade")),
      DS_Titulo_Modalidade(QStringLiteral("DS_Titulo_Modalidade"), &Q_Titulo_Modalidade),
      Q_Total_Modalidade(DataBaseName(), QStringLiteral("Q_Total_Modalidade")),
      Q_ValorAtualizado(DataBaseName(), QStringLiteral("Q_ValorAtualizado")),
      Q_Cotacao(DataBaseName(), QStringLiteral("Q_Cotacao")),
      lista_(lista) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setCaption(QStringLiteral("Título Pagar Detalhe"));
    // Sum of the cost lines already distributed for one title. NVL turns the null that SUM returns
    // for no lines into 0. FormShow opens it with the title's key in Chave.
    Q_Total.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ NVL(SUM(VALOR), 0) TOTAL_DISTRIBUIDO FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :Chave"));
    // The controls have to exist before fireCreate, because FormCreate fills RG_Origem and reaches
    // into its radio buttons.
    MontaTela();
    fireCreate();
    // Whichever road opened the window (the list, a note's "Adiciona" or
    // "Modifica"), a save that adds to a note's titles measures them against
    // the note inside its transaction.
    auto medeNota = std::make_shared<bool>(false);
    // The comparison needs the old values beside the new ones, so it is made before the save and
    // its answer kept for OnCommit. The flag is a shared_ptr because both lambdas outlive the
    // constructor, and it is rewritten at each save. MainTable is assigned when the window is
    // shown, hence the null test.
    AntesDeGravar = [this, medeNota] { *medeNota = MainTable && AcrescentaANota(*MainTable); };
    // Deleting a title cannot push a note over its amount, so an exclusion is not measured. For
    // other saves the flag set by AntesDeGravar decides, and the refusal is left to
    // RecusaTitulosAcimaDaNota.
    OnCommit = [this, medeNota](bool exclusao) {
        if (!exclusao && *medeNota)
            titulos_pagar::RecusaTitulosAcimaDaNota(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(),
                                                    DataBaseName());
    };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

// Builds the screen in code, in an order that matters: the header panel, the empty pages, the
// document page, the event bindings, then the Monta methods that fill the other pages, and last
// the F3 table, which copies button pointers and so needs them all created. Qt parents own the
// widgets; the members only point to them.
void TF_Titulo_Pagar_Detalhe::MontaTela() {
    resize(900, 620);
    db::DataSource* fonte = FonteDaLista(lista_);
    b_parcela = AdicionaBotao(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), QStringLiteral("Gera as parcelas do Título"));
    ui::bindClick(b_parcela, this, &TF_Titulo_Pagar_Detalhe::b_parcelaClick);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* cab = new QGridLayout(Panel1);
    RG_Origem = Liga(new ui::DBRadioGroup(QStringLiteral("RG_Origem"), QStringLiteral("Origem"), Panel1), fonte, "ORIGEM");
    cab->addWidget(RG_Origem, 0, 0, 5, 1);
    auto* campos = new QFormLayout;
    DBEditChave = Liga(new ui::DBEdit(QStringLiteral("DBEditChave"), Panel1), fonte, "SEQUENCIAL_TITULO_PAGAR");
    DBEditChave->setReadOnly(true);
    DBEditChave->setMaximumWidth(90);
    DBText32 = Liga(new ui::DBText(QStringLiteral("DBText32"), Panel1), fonte, "COTACAO_DIA");
    auto* cotacao = new QLabel(QStringLiteral("Cotação Dia"), Panel1);
    QFont negrito = cotacao->font();
    negrito.setBold(true);
    cotacao->setFont(negrito);
    DBText32->setFont(negrito);
    campos->addRow(QStringLiteral("Chave"), Linha(Panel1, {DBEditChave, cotacao, DBText32}));
    // Builds one code row: a narrow editor, its search button and the description read from
    // another column. The editor and button arrive as references to the member pointers, so the
    // call itself fills the members. The description is named after the editor, for example
    // DBText_DBEdit13.
    auto codigo = [&](ui::DBEdit*& e, const char* nome, const char* campo, ui::SpeedButton*& b, const char* botao,
                      const char* descricao, const QString& rotulo) {
        e = Liga(new ui::DBEdit(QString::fromLatin1(nome), Panel1), fonte, campo);
        e->setMaximumWidth(80);
        b = Botao(botao, Panel1);
        auto* t = Liga(new ui::DBText(QStringLiteral("DBText_%1").arg(QString::fromLatin1(nome)), Panel1), fonte, descricao);
        campos->addRow(rotulo, Linha(Panel1, {e, b, t}));
    };
    codigo(DBEdit13, "DBEdit13", "CODIGO_EMPRESA_LOCAL", B_Local, "B_Local", "RAZAO_SOCIAL_LOCAL", QStringLiteral("Local"));
    codigo(DBEdit20, "DBEdit20", "CODIGO_EMPRESA", b_Empresa, "b_Empresa", "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Empresa"));
    codigo(DBEdit15, "DBEdit15", "CODIGO_ESPECIE", B_Especie, "B_Especie", "DESCRICAO_ESPECIE_TITULO", QStringLiteral("Espécie"));
    DBEdit1 = Liga(new ui::DBEdit(QStringLiteral("DBEdit1"), Panel1), fonte, "NUMERO_TITULO");
    DBEdit1->setMaximumWidth(160);
    campos->addRow(QStringLiteral("Número"), DBEdit1);
    codigo(DBEdit2, "DBEdit2", "CODIGO_FORNECEDOR", b_Fornecedor, "b_Fornecedor", "RAZAO_SOCIAL_FORNECEDOR",
           QStringLiteral("Fornecedor"));
    auto* cnpj = Liga(new ui::DBText(QStringLiteral("DBText_CNPJ"), Panel1), fonte, "CGC_FORNECEDOR");
    campos->addRow(QStringLiteral("CNPJ"), cnpj);
    DBEdit18 = Liga(new ui::DBEdit(QStringLiteral("DBEdit18"), Panel1), fonte, "ID_CONTRATO");
    DBEdit18->setMaximumWidth(80);
    B_Contrato = Botao("B_Contrato", Panel1);
    Label_Contrato = new QLabel(QStringLiteral("Contrato"), Panel1);
    Label_Contrato->setObjectName(QStringLiteral("Label_Contrato"));
    dbdtDocumento = Liga(new ui::DBEdit(QStringLiteral("dbdtDocumento"), Panel1), fonte, "DOCUMENTO");
    dbdtDocumento->setMaximumWidth(80);
    b_Matricula = Botao("b_Matricula", Panel1);
    Label_Documento = new QLabel(QStringLiteral("Documento"), Panel1);
    Label_Documento->setObjectName(QStringLiteral("Label_Documento"));
    campos->addRow(Linha(Panel1, {Label_Contrato, DBEdit18, B_Contrato, Label_Documento, dbdtDocumento, b_Matricula}));
    // These six share one row and start hidden, yet they are fully bound, with exits, clicks and
    // F3 wired further down. Showing them is enough to make them work.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Contrato, DBEdit18, B_Contrato, Label_Documento, dbdtDocumento, b_Matricula})
        w->setVisible(false);
    cab->addLayout(campos, 0, 1, 5, 1);
    cab->setColumnStretch(1, 1);
    ClientLayout()->addWidget(Panel1);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    // Each entry holds the address of a member pointer, so the loop below both adds the page and
    // stores it. The order of the entries is the order of the tabs.
    const struct {
        ui::TabSheet** pagina;
        const char* nome;
        const char* caption;
    } paginas[] = {
        {&TabSheet1, "TabSheet1", "Documento"},
        {&TabSheet2, "TabSheet2", "Distribuição Financeira"},
        {&tbFavorecido, "tbFavorecido", "Favorecido"},
        {&TabSheet4, "TabSheet4", "Modalidade Pagamento"},
        {&TabSheet3, "TabSheet3", "Histórico Pagamento"},
        {&TabSheet5, "TabSheet5", "Ocorrências"},
        {&tabAnexos, "tabAnexos", "Anexos"},
        {&TabSheet6, "TabSheet6", "Nota Entrada"},
        {&TabSheet7, "TabSheet7", "Histórico Cancelamento PagFor"},
        {&tbs_Conversao, "tbs_Conversao", "Conversão"},
        {&tabTitulosAdiantamento, "tabTitulosAdiantamento", "Títulos de Adiantamento"},
        {&tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa"},
        {&tbsHistoricoAprovacao, "tbsHistoricoAprovacao", "Histórico Aprovação"},
    };
    // Object names are plain ASCII, while the captions carry accents and are decoded as UTF-8.
    // Reading them as Latin-1 would garble words such as Distribuição.
    for (const auto& p : paginas)
        *p.pagina = PageControl1->addPage(QString::fromLatin1(p.nome), QString::fromUtf8(p.caption));
    // Both tabs start hidden and stay so until something calls setTabVisible(true) on them.
    TabSheet7->setTabVisible(false);
    tbsHistoricoAprovacao->setTabVisible(false);

    QWidget* doc = TabSheet1;
    auto* grade = new QGridLayout(doc);
    int linha = 0;
    // Places a label and its control on the current row; linha is captured by reference, so each
    // ++linha below moves later calls down. A pair takes columns col and col + 1, which is why
    // calls use 0, 2 and 4. With col 0 and span 3 the control covers columns 1 to 3 and leaves 4
    // and 5 for one more pair, as with Moeda and Valor.
    auto rotulo = [&](const QString& texto, int col, QWidget* w, int span = 1) {
        auto* l = new QLabel(texto, doc);
        grade->addWidget(l, linha, col);
        grade->addWidget(w, linha, col + 1, 1, span);
        return l;
    };
    auto edit = [&](const char* nome, const char* campo) {
        return Liga(new ui::DBEdit(QString::fromLatin1(nome), doc), fonte, campo);
    };
    auto data = [&](const char* nome, const char* campo) {
        return Liga(new ui::DBDateEdit(QString::fromLatin1(nome), doc), fonte, campo);
    };
    DBDateEdit1 = data("DBDateEdit1", "DATA_EMISSAO");
    // The issue date starts closed. The last steps of FormShow decide, through the list's
    // habilitarDataEmissao, whether the current title may have it changed.
    DBDateEdit1->setEnabled(false);
    Label6 = rotulo(QStringLiteral("Emissão"), 0, DBDateEdit1);
    Label6->setObjectName(QStringLiteral("Label6"));
    DBDateEdit2 = data("DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    rotulo(QStringLiteral("Vencimento Original"), 2, DBDateEdit2);
    DBDateEdit3 = data("DBDateEdit3", "DATA_VENCIMENTO");
    rotulo(QStringLiteral("Vencimento"), 4, DBDateEdit3);
    ++linha;
    DBEdit4 = edit("DBEdit4", "CODIGO_INDICE");
    b_indice = Botao("b_indice", doc);
    rotulo(QStringLiteral("Moeda"), 0, Linha(doc, {DBEdit4, b_indice, Liga(new ui::DBText(QStringLiteral("DBText_Indice"), doc), fonte, "DESCRICAO_INDICE")}), 3);
    DBEdit7 = edit("DBEdit7", "VALOR");
    rotulo(QStringLiteral("Valor"), 4, DBEdit7);
    ++linha;
    dbMultaPerc = edit("dbMultaPerc", "JUROS_MULTA");
    DBEdit8 = edit("DBEdit8", "MULTA");
    rotulo(QStringLiteral("Multa"), 0, Linha(doc, {dbMultaPerc, new QLabel(QStringLiteral("%"), doc), DBEdit8}), 1);
    dbMoraPerc = edit("dbMoraPerc", "JUROS_MORA");
    DBEdit9 = edit("DBEdit9", "MORA_DIARIA");
    rotulo(QStringLiteral("Mora Diária"), 2, Linha(doc, {dbMoraPerc, new QLabel(QStringLiteral("%"), doc), DBEdit9}), 1);
    DBEdit12 = edit("DBEdit12", "VALOR_JUROS");
    rotulo(QStringLiteral("Valor Juros"), 4, DBEdit12);
    ++linha;
    ZozazoDBCalcEdit4 = edit("ZozazoDBCalcEdit4", "DESCONTO");
    DBComboBox1 = Liga(new ui::DBComboBox(QStringLiteral("DBComboBox1"), doc), fonte, "DESC_TIPO_DESCONTO");
    DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBDateEdit4 = data("DBDateEdit4", "DATA_DESCONTO");
    rotulo(QStringLiteral("Desconto"), 0, Linha(doc, {ZozazoDBCalcEdit4, DBComboBox1, new QLabel(QStringLiteral("Até"), doc), DBDateEdit4}), 3);
    DBEdit16 = edit("DBEdit16", "DESCONTO_DIARIO");
    rotulo(QStringLiteral("Desconto Diário"), 4, Linha(doc, {DBEdit16, new QLabel(QStringLiteral("Até Vencimento"), doc)}));
    ++linha;
    DBEdit10 = edit("DBEdit10", "CODIGO_BANCO");
    b_Banco = Botao("b_Banco", doc);
    rotulo(QStringLiteral("Banco Portador"), 0, Linha(doc, {DBEdit10, b_Banco, Liga(new ui::DBText(QStringLiteral("DBText_Banco"), doc), fonte, "NOME_BANCO")}), 3);
    DBEdit11 = edit("DBEdit11", "NUMERO_TITULO_BANCO");
    rotulo(QStringLiteral("Nº Título Banco"), 4, DBEdit11);
    ++linha;
    DBEdit14 = edit("DBEdit14", "DESPESAS");
    rotulo(QStringLiteral("Despesas"), 0, DBEdit14);
    dbEdtTaxaBoleto = edit("dbEdtTaxaBoleto", "TAXA_BOLETO");
    rotulo(QStringLiteral("Taxa de Boleto"), 2, dbEdtTaxaBoleto);
    rotulo(QStringLiteral("Abatimento"), 4, Liga(new ui::DBText(QStringLiteral("DBText_Abatimento"), doc), fonte, "ABATIMENTO"));
    ++linha;
    rotulo(QStringLiteral("Valor Atualizado"), 0, Liga(new ui::DBText(QStringLiteral("DBText_ValorAtualizado"), doc), fonte, "VALOR_ATUALIZADO"));
    // Bound to the same column as DBText32 in the header, so the two quotations show the same
    // value. The label is kept in Label45 so that it can be handled together with this text.
    DBText28 = Liga(new ui::DBText(QStringLiteral("DBText28"), doc), fonte, "COTACAO_DIA");
    Label45 = rotulo(QStringLiteral("Cotação Dia"), 2, DBText28);
    Label45->setObjectName(QStringLiteral("Label45"));
    pnlFechamentoCambio = new QGroupBox(QStringLiteral("Fechamento Câmbio"), doc);
    pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    DBDateEdit5 = Liga(new ui::DBDateEdit(QStringLiteral("DBDateEdit5"), pnlFechamentoCambio), fonte, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = Liga(new ui::DBEdit(QStringLiteral("DBEdit3"), pnlFechamentoCambio), fonte, "VALOR_FECHAMENTO_CAMBIO");
    auto* cambio = new QFormLayout(pnlFechamentoCambio);
    cambio->addRow(QStringLiteral("Data"), DBDateEdit5);
    cambio->addRow(QStringLiteral("Valor"), DBEdit3);
    grade->addWidget(pnlFechamentoCambio, linha, 4, 1, 2);
    ++linha;
    auto* usuarios = new QGroupBox(QStringLiteral("Usuários"), doc);
    auto* lu = new QFormLayout(usuarios);
    const struct {
        const char* rotulo;
        const char* usuario;
        const char* data;
    } atos[] = {{"Criação", "USUARIO_CRIACAO", "DATA_CRIACAO"},
                {"Visto", "USUARIO_VISTO", "DATA_VISTO"},
                {"Aprovação", "USUARIO_APROVACAO", "DATA_APROVACAO"},
                {"Redirecionamento", "USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}};
    for (const auto& a : atos)
        lu->addRow(QString::fromUtf8(a.rotulo),
                   Linha(usuarios, {Liga(new ui::DBText(QStringLiteral("DBText_%1").arg(QString::fromLatin1(a.usuario)), usuarios), fonte, a.usuario),
                                    Liga(new ui::DBText(QStringLiteral("DBText_%1").arg(QString::fromLatin1(a.data)), usuarios), fonte, a.data)}));
    grade->addWidget(usuarios, linha, 0, 1, 3);
    auto* pgcObservacao = new ui::PageControl(QStringLiteral("pgcObservacao"), doc);
    auto* obs = pgcObservacao->addPage(QStringLiteral("tbsObservacao"), QStringLiteral("Observação"));
    edmObservacao = Liga(new ui::DBMemo(QStringLiteral("edmObservacao"), obs), fonte, "OBSERVACAO");
    (new QVBoxLayout(obs))->addWidget(edmObservacao);
    auto* obsPag = pgcObservacao->addPage(QStringLiteral("tbsObservacaoPagEletronico"), QStringLiteral("Observação Pagamento Eletrônico"));
    edmObservacaoPagEletronico = Liga(new ui::DBMemo(QStringLiteral("edmObservacaoPagEletronico"), obsPag), fonte, "OBSERVACAO_PAGFOR");
    (new QVBoxLayout(obsPag))->addWidget(edmObservacaoPagEletronico);
    grade->addWidget(pgcObservacao, linha, 3, 1, 3);
    // Only the last row stretches, so extra window height goes to the remarks and the user box and
    // the entry rows stay compact.
    grade->setRowStretch(linha, 1);
    ClientLayout()->addWidget(PageControl1, 1);
    // Hooked after the pages were added, so adding them does not run PageControl1Change, which
    // reads the title through MainTable before the window has been shown with one.
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };

    // Exits carry the lookups and recalculations, so a value set by code does not trigger them.
    // Code that fills a field itself has to call the exit, as FormShow does for the two company
    // fields.
    ui::bindExit(DBEdit20, this, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
    ui::bindExit(DBEdit13, this, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
    ui::bindExit(DBEdit15, this, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
    ui::bindExit(DBEdit1, this, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit);
    ui::bindExit(DBEdit2, this, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
    ui::bindExit(DBEdit10, this, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
    ui::bindExit(DBDateEdit2, this, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit);
    ui::bindExit(DBDateEdit3, this, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit);
    ui::bindExit(dbMultaPerc, this, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit);
    ui::bindExit(DBEdit8, this, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit);
    // The discount's limit date shares the exit of the fine amount, so a change to DBEdit8Exit
    // affects both fields.
    ui::bindExit(DBDateEdit4, this, &TF_Titulo_Pagar_Detalhe::DBEdit8Exit);
    ui::bindExit(dbMoraPerc, this, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit);
    ui::bindExit(DBEdit9, this, &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido);
    ui::bindExit(DBEdit12, this, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit);
    ui::bindExit(dbEdtTaxaBoleto, this, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit);
    ui::bindExit(ZozazoDBCalcEdit4, this, &TF_Titulo_Pagar_Detalhe::ZozazoDBCalcEdit4Exit);
    ui::bindExit(DBComboBox1, this, &TF_Titulo_Pagar_Detalhe::DBComboBox1Exit);
    ui::bindExit(DBEdit16, this, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit);
    ui::bindExit(DBEdit7, this, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
    // The exchange closing value shares the exit of the title value, so DBEdit7Exit has to work
    // for either of them.
    ui::bindExit(DBEdit3, this, &TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
    ui::bindExit(DBEdit4, this, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
    ui::bindClick(b_Empresa, this, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick);
    ui::bindClick(B_Local, this, &TF_Titulo_Pagar_Detalhe::B_LocalClick);
    ui::bindClick(B_Especie, this, &TF_Titulo_Pagar_Detalhe::B_EspecieClick);
    ui::bindClick(b_Fornecedor, this, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick);
    ui::bindClick(b_Banco, this, &TF_Titulo_Pagar_Detalhe::b_BancoClick);
    ui::bindClick(b_indice, this, &TF_Titulo_Pagar_Detalhe::b_indiceClick);
    ui::bindClick(B_Contrato, this, &TF_Titulo_Pagar_Detalhe::B_ContratoClick);
    ui::bindClick(b_Matricula, this, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick);
    ui::bindExit(DBEdit18, this, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit);
    // Each of these fills a page created by the table above, so none can move ahead of it. They
    // also come before the F3 loop, which needs every button it lists to exist.
    MontaDistribuicao();
    MontaConversao();
    MontaHistoricoPagamento();
    MontaOcorrencias();
    MontaAnexos();
    MontaNotaEntrada();
    MontaRelacionados();
    MontaModalidade();
    MontaFavorecido();
    // F3 in a code field presses its search button.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {{DBEdit13, B_Local}, {DBEdit20, b_Empresa}, {DBEdit15, B_Especie},
                                                           {DBEdit2, b_Fornecedor}, {DBEdit10, b_Banco}, {DBEdit4, b_indice},
                                                           {DBEdit18, B_Contrato}, {dbdtDocumento, b_Matricula}};
    for (const auto& [e, b] : f3) {
        // The button is copied into a plain pointer because the lambda runs long after this loop
        // and its local array are gone. Capturing b by reference would leave it dangling.
        ui::SpeedButton* botao = b;
        ui::ControlEvents::of(e)->onKeyDown = [botao](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            // Zeroing the key marks it as handled, so F3 is not processed again after the search
            // has been opened.
            key = 0;
            ui::performClick(botao);
        };
    }
}

// Runs the base creation first and then fills the origin group. The caption list and the code list
// run in parallel: entry n of one belongs to entry n of the other, and the code is what the ORIGEM
// column stores and what the rest of this class compares. Any origin added must go into both lists
// at the same place.
void TF_Titulo_Pagar_Detalhe::FormCreate(QObject* sender) {
    TF_DetailGrid2::FormCreate(sender);
    nao_gravou = false;
    QStringList itens = {QStringLiteral("Notas de Entrada"), QStringLiteral("Contratos"), QStringLiteral("Adiantamento"),
                         QStringLiteral("Outras Despesas"), QStringLiteral("Previsões")};
    QStringList valores = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("P")};
    // The optional entry goes in after the five fixed ones, so Conversão is at index 5 without it
    // and at index 6 with it. The first five keep their positions in both setups.
    if (LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1) {
        itens << QStringLiteral("Acadêmico");
        valores << QStringLiteral("C");
    }
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->setItems(itens, valores);
    LigaOrigem();
    // Index 2 is Adiantamento, one of the fixed entries, so it holds with or without the academic
    // item. The button must already exist: QList::value gives a null pointer for an index out of
    // range, and setItems above is what creates the buttons.
    ItensOrigem(RG_Origem).value(2)->setEnabled(AdiantamentoFornecedorDetalhe);
}

// False while no title is attached and while the row is only being browsed. Code that writes to
// fields asks this first.
bool TF_Titulo_Pagar_Detalhe::Edita() const {
    return MainTable && (MainTable->state() == db::State::Edit || MainTable->state() == db::State::Insert);
}

// Tells whether a note window is currently acting as the caller, not whether the title is linked
// to a note. A note-linked title opened from the list gives false here.
bool TF_Titulo_Pagar_Detalhe::TemNotaEntrada() const { return NotaEntradaDetalheAtiva() != nullptr; }

// Loads or prepares a page when the user turns to it, so the data follows changes made meanwhile
// on other pages. The tests are independent, and the origin adjustment runs after each page change
// whichever page was chosen.
void TF_Titulo_Pagar_Detalhe::PageControl1Change() {
    ui::TabSheet* pagina = PageControl1->activePage();
    if (pagina == TabSheet4) AbreModalidades();
    if (pagina == TabSheet5) AbreOcorrencias();
    if (pagina == tabAnexos) AbreAnexos();
    if (pagina == tbFavorecido)
        MascaraDocumentoFavorecido(MainTable->fieldByName("TIPO_PESSOA_FAVORECIDO_CCE").asString());
    if (pagina == TabSheet2) GeraCustoTituloPagar();
    desabilita_origem_avulso();
    // The open value is rounded to cents before the test: 0.004 counts as nothing open and zeroes
    // the day's quotation, 0.01 does not. Edita() is tested first, so looking at the history of a
    // title that is only being viewed does not write to it.
    if (pagina == TabSheet3 && Edita() &&
        MainTable->fieldByName("VALOR_ABERTO").asDecimal().rounded(2).isZero())
        MainTable->fieldByName("COTACAO_HOJE").setAsFloat(0);
}

// Shows the title modally without going through an edit call. MainTable is set beforehand so that
// anything asking Edita() has a data set, and FormShow then sets it to the same query.
void TF_Titulo_Pagar_Detalhe::MostraBloqueado() {
    MainTable = &lista_->Q_TituloPagar;
    showModal();
}

// Opens the title's related data and then applies the enabling rules in layers, where a later step
// overrides an earlier one. The order is therefore part of the behaviour: for a new title of
// origin M, step 15 opens DBEdit20 and step 24 closes it again. Moving a step can change which
// rule wins. RestauraNeutro clears these effects on closing, so each show starts from an enabled
// screen.
void TF_Titulo_Pagar_Detalhe::FormShow(QObject* sender) {
    db::Query& q = lista_->Q_TituloPagar;
    MainTable = &q;
    auto campo = [&q](const char* c) -> db::Field& { return q.fieldByName(c); };
    // 1-2.
    const bool adiantamento = campo("ORIGEM").asString() == QLatin1String("A");
    TabSheet6->setCaption(adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    Q_Total.open({{QStringLiteral("Chave"), campo("SEQUENCIAL_TITULO_PAGAR").value()}});
    // Cleared on each show because AtivaDesativaControle returns at once while it is set, and
    // FormClose skips the minimum-term check.
    aprovacao = false;
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C"))
        Label6->setText(QStringLiteral("Movimento"));
    else
        Label6->setText(QStringLiteral("Emissão"));
    // 3.
    if (RG_Origem->isEnabled()) FirstTabField = RG_Origem;
    else if (DBEdit13->isEnabled()) FirstTabField = DBEdit13;
    else if (DBEdit20->isEnabled()) FirstTabField = DBEdit20;
    else FirstTabField = DBEdit15;
    // The first field was chosen from the enabled states as they stand on entry, since the rules
    // that lock fields for this title run further down.
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    PageControl1->setActivePage(TabSheet1);
    // The other amounts take the display format of VALOR, so all of them show the same decimals as
    // the title's own value.
    const QString formato = campo("VALOR").displayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        campo(c).setDisplayFormat(formato);
    // 4. The day's quotation pair follows the title's currency (its text as the list read it);
    // the payment history and its summary.
    MostraCotacaoDia();
    AbreHistoricoPagamento();
    AbreOcorrencias();
    AbreAnexos();
    // The linked histories; the approval history shows where a title takes more than one approval.
    AbreRelacionados();
    // The window object is shown again for other titles, so the query is closed before being
    // opened with the new key; otherwise the previous title's distribution could stay on the grid.
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), campo("SEQUENCIAL_TITULO_PAGAR").value()}});
    AbreTotalCusto();
    AbreNotasEntrada();
    AbreConversao();
    if (ui::GridColumn* c = DBGrid2->columnByField(QStringLiteral("DESCRICAO_EMPENHO")))
        c->setCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Panel12->setVisible(plano_contas_unificado == 1);
    // Called directly because the user has not touched the group yet, and the screen still has to
    // match the origin already stored in the title.
    RG_OrigemChange();
    // 5.
    if (Edita() && campo("ORIGEM").asString().isEmpty()) campo("ORIGEM").setAsString(QStringLiteral("M"));
    // 6.
    if (q.state() != db::State::Insert &&
        db::Query::scalar(QStringLiteral("SELECT PEDIDO_CHEQUE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :C"),
                          {{QStringLiteral("C"), campo("SEQUENCIAL_TITULO_PAGAR").value()}}, 0)
                .toInt() == 1)
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
                                ui::mtInformation, ui::mbOK);
    // 7.
    ModoDaAprovacao();
    // 8-9.
    if (!campo("DATA_INTEGRACAO").isNull() && campo("NUMERO_RECNO_DATAFLEX").asInteger() != 0 && !TemNotaEntrada())
        RG_Origem->setEnabled(true);
    // Each show starts with no instalments generated. FormClose looks for 1 here to decide whether
    // the list must be searched afresh.
    gerou_parcela = 0;
    // 10.
    if (ChamadorNotaEntrada* nota = NotaEntradaDetalheAtiva()) {
        const QString flag = nota->flag();
        // A title added from a note that brings no due date starts with both dates empty, so the
        // user has to enter them rather than accept a prefilled day. The clearing needs the row in
        // insert or edit state.
        if (flag == QLatin1String("Adiciona") && nota->InsereDataVencimentoTitulo().isEmpty() && Edita()) {
            campo("DATA_VENCIMENTO_ORIGINAL").clear();
            campo("DATA_VENCIMENTO").clear();
        }
        if (flag == QLatin1String("Adiciona") || flag == QLatin1String("AdicionaImpostoRetido")) {
            // The company codes were filled by code, so their exits are run by hand to do what
            // leaving the fields would do. The focus then goes to the original due date, the next
            // thing to fill.
            DBEdit13Exit();
            DBEdit20Exit();
            FocaControle(DBDateEdit2);
        }
    }
    // 11.
    AtivaDesativaControle();
    // 12.
    RegraM4();
    // 13. Goods returns.
    if (lista_->utiliza_devolucao == 1 && Edita()) {
        // The return's company, supplier and value come from the list. The supplier's name is read
        // here because setting the code from the program does not run the field's exit, and the
        // issue date is the server's, not the workstation's. New is closed because in this mode
        // B_GravaClick saves and closes the window.
        campo("CODIGO_EMPRESA").setAsFloat(lista_->v_EmpresaDevolucao);
        campo("CODIGO_FORNECEDOR").setAsFloat(lista_->v_ClienteDevolucao);
        campo("RAZAO_SOCIAL_FORNECEDOR").setValue(db::Query::scalar(
            QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"),
            {{QStringLiteral("F"), lista_->v_ClienteDevolucao}}));
        campo("VALOR").setAsDecimal(lista_->v_ValorDevolucao);
        campo("DATA_EMISSAO").setAsDateTime(DataHoraServidor());
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        FocaControle(DBEdit1);
    }
    // 15.
    if (q.state() == db::State::Insert) {
        // Under data replication AtivaDesativaControle has just locked the company. A title being
        // inserted still needs one, so it is opened again here, and read-only is cleared
        // separately because regraR sets both.
        Habilita(DBEdit20, true);
        DBEdit20->setReadOnly(false);
    }
    // 16.
    DefineLocalCobrancaUsuario();
    // 17. Origin items.
    AjustaItensOrigem();
    // 18. Payroll titles: every field but the electronic-payment remark.
    if (campo("ORIGEM").asString() == QLatin1String("L")) {
        // The issue date in this list is not settled here: the last steps ask the list about it
        // again and may open it.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, DBEdit20, DBEdit15, DBEdit1, DBEdit2, B_Local, b_Empresa,
                                                          B_Especie, b_Fornecedor, DBDateEdit1, DBDateEdit2, DBDateEdit3,
                                                          DBDateEdit4, DBEdit4, b_indice, DBEdit7, dbMultaPerc, DBEdit8, dbMoraPerc,
                                                          DBEdit9, DBEdit12, dbEdtTaxaBoleto, ZozazoDBCalcEdit4, DBComboBox1,
                                                          DBEdit16, DBEdit10, b_Banco, DBEdit11, DBEdit14, edmObservacao, RG_Origem})
            Habilita(w, false);
    }
    // 19. The exchange closing; advance titles lose the origin, the supplier and the instalments.
    MostraFechamentoCambio();
    // Uses the origin read at the top of the method. Contrary to payroll titles, the amounts,
    // dates and remaining codes keep whatever the earlier steps gave them.
    if (adiantamento) {
        for (QWidget* w : std::initializer_list<QWidget*>{RG_Origem, DBEdit2, b_Fornecedor, b_parcela}) Habilita(w, false);
    }
    // 20. Editing from the visible list: the identity of the title stays as stored.
    if (q.state() == db::State::Edit && lista_->isVisible()) {
        // The visible list tells an edit started there from one opened through another window,
        // where these locks are not applied. habilita_origem_previsao runs after them because
        // RG_Origem has just been closed, and whatever it allows must come last.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor,
                                                          DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit11, RG_Origem,
                                                          ZozazoDBCalcEdit4, DBDateEdit4})
            Habilita(w, false);
        habilita_origem_previsao();
    }
    // 21. Closed note or tax-linked title.
    if (v_nota_entrada_fechado || !campo("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull()) {
        // HabilitaControles covers what lies on the pages. The header fields sit in Panel1,
        // outside PageControl1, so they have to be locked one by one. A tax link alone, with the
        // note still open, clears read-only on the two remarks.
        HabilitaControles(PageControl1, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, DBEdit20, DBEdit15, DBEdit1, DBEdit2, B_Local, b_Empresa,
                                                          B_Especie, b_Fornecedor, RG_Origem})
            Habilita(w, false);
        b_parcela->setEnabled(false);
        if (!v_nota_entrada_fechado) {
            edmObservacao->setReadOnly(false);
            edmObservacaoPagEletronico->setReadOnly(false);
        }
    }
    // 23. Contract titles cannot save and start another.
    const bool contrato = campo("ORIGEM").asString() == QLatin1String("T") ||
                          (campo("ORIGEM").asString() == QLatin1String("P") && lista_->v_CadastroContrato);
    // SemNovo lets a caller forbid New as well. For example, a forecast (P) keeps New unless the
    // list is registering contracts, while a contract title (T) loses it in either case.
    const bool novo = !contrato && !SemNovo;
    B_Novo->setVisible(novo);
    Novo1->setVisible(novo);
    if (!novo) {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // 24. Incoming-note titles keep their company and supplier.
    if (campo("ORIGEM").asString() == QLatin1String("M")) {
        Habilita(DBEdit20, false);
        Habilita(DBEdit2, false);
    }
    // 25. Working capital: only the due date stays editable.
    if (lista_->vCapitalGiro) {
        // The whole page is closed first and the due date opened afterwards; in the reverse order
        // the page lock would take the due date with it.
        HabilitaEdicao(TabSheet1, 0);
        HabilitaCampo(DBDateEdit3, 1);
        HabilitaCampo(DBDateEdit2, 0);
    }
    // 26.
    Habilita(DBDateEdit1, lista_->habilitarDataEmissao(q));
    // A title only shown (locked after approval) keeps its distribution as it is.
    if (!AtivaOuDesativa)
        for (QWidget* b : std::initializer_list<QWidget*>{b_adiciona, b_modifica, b_exclui}) b->setEnabled(false);
}

// Extra rules for the local company, applied only with the METODO_C calculation. They read the
// stored row from the database and not the one on screen, so values typed but not yet saved do not
// affect the outcome. A title not yet stored gives no row, and its controls stay as the earlier
// steps left them.
void TF_Titulo_Pagar_Detalhe::RegraM4() {
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() != QLatin1String("METODO_C")) return;
    db::Query& q = lista_->Q_TituloPagar;
    db::Query t(DataBaseName());
    // TRUNC drops the time of day on both sides, so the difference is in whole days: due today
    // gives 0 at any hour, an overdue title gives a negative number. The code below reads the
    // columns by position, so their order must be kept.
    t.sql().setText(QStringLiteral(R"(SELECT /*PRG #4043*/ TRUNC(DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) DIAS, NUMERO_RECNO_DATAFLEX,
       SITUACAO_APROVACAO
  FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE)"));
    t.open({{QStringLiteral("CHAVE"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    const bool integrado = !t.isEmpty() && !t.field(1).isNull();
    // A title that carries an integration record number has its local company and supplier opened
    // even when the row is not in edit state, which is why this stands before the Edita() test.
    if (integrado) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor}) Habilita(w, true);
    }
    if (!Edita()) return;
    if (integrado) {
        Habilita(DBEdit13, true);
    } else if (q.state() == db::State::Edit) {
        // The local company may change only while the original due date is more than one day
        // ahead: 3 days left opens the field, 1 day left or an overdue date closes it, and so does
        // a missing row.
        Habilita(DBEdit13, !t.isEmpty() && t.field(0).asFloat() > 1);
    }
    // Comes last because it overrides the day limit: with the list's titulo set, or a stored
    // approval status of N, the field opens however near the due date is.
    if (q.state() == db::State::Edit && (lista_->titulo || (!t.isEmpty() && t.field(2).asString() == QLatin1String("N"))))
        Habilita(DBEdit13, true);
}

// Chooses the editing mode from the row state, the approval setting, the status and the origin.
// There are four outcomes: inserting, status other than A or V, status A or V outside forecasts,
// and status A or V for a forecast. With approvals switched off, a stored title keeps the controls
// as they are. RG_Origem is left alone while a note window is the caller.
void TF_Titulo_Pagar_Detalhe::ModoDaAprovacao() {
    db::Query& q = lista_->Q_TituloPagar;
    const bool semNota = !TemNotaEntrada();
    const QString origem = q.fieldByName("ORIGEM").asString();
    const QString situacao = q.fieldByName("SITUACAO_APROVACAO").asString();
    // Replicated data must not have its company changed here, so the field is both disabled and
    // read-only and the search button is closed with it.
    auto regraR = [this] {
        const bool replica = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        Habilita(DBEdit20, !replica);
        DBEdit20->setReadOnly(replica);
        b_Empresa->setEnabled(!replica);
    };
    // Looks up the connected database user's own employee row. NVL makes an unset permission 0,
    // which forbids; no row at all gives null, and then altera_distribuicao keeps its current
    // value.
    auto regraD = [this] {
        const QVariant v = db::Query::scalar(
            QStringLiteral("SELECT NVL(ALTERAR_DISTRIBUICAO, 0) FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER"));
        if (!v.isNull()) altera_distribuicao = v.toInt() != 0;
    };
    // Shared by the insert, unapproved and approved branches. The forecast branch spells out its
    // own list instead, because it leaves the supplier controls untouched.
    const std::initializer_list<QWidget*> identidade = {DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                                                        DBEdit7, DBEdit2, b_Fornecedor};
    // A title being inserted has no approval to respect, so this branch returns before the
    // approval setting is read and opens the company even under replication.
    if (q.state() == db::State::Insert) {
        if (semNota && !(origem == QLatin1String("P") && lista_->v_CadastroContrato)) RG_Origem->setEnabled(true);
        for (QWidget* w : identidade) Habilita(w, true);
        Habilita(DBEdit20, true);
        b_Empresa->setEnabled(true);
        TabSheet6->setTabVisible(origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A"));
        return;
    }
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1) return;
    if (situacao != QLatin1String("A") && situacao != QLatin1String("V")) {
        if (semNota) RG_Origem->setEnabled(true);
        for (QWidget* w : identidade) Habilita(w, true);
        for (QWidget* w : std::initializer_list<QWidget*>{ZozazoDBCalcEdit4, DBComboBox1, DBDateEdit4}) Habilita(w, true);
        TabSheet6->setTabVisible(origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A"));
        regraR();
    } else if (origem != QLatin1String("P")) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, B_Local, DBDateEdit1, ZozazoDBCalcEdit4, DBComboBox1, DBDateEdit4})
            Habilita(w, false);
        if (semNota) RG_Origem->setEnabled(false);
        for (QWidget* w : identidade) Habilita(w, false);
        // Must follow the loop that locks the identity, which includes DBEdit1: an approved title
        // may still have its number and remarks changed.
        Habilita(DBEdit1, true);
        edmObservacao->setReadOnly(false);
        edmObservacaoPagEletronico->setReadOnly(false);
        TabSheet6->setTabVisible(true);
        regraR();
        regraD();
    } else {
        if (semNota && !lista_->v_CadastroContrato) RG_Origem->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7})
            Habilita(w, true);
        TabSheet6->setTabVisible(false);
        regraR();
        regraD();
    }
}

// Sets the screen for editing or for viewing, according to AtivaOuDesativa. It runs after
// ModoDaAprovacao during the show, so where both touch a control, this one prevails. The company
// field depends only on replication, in either mode.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    if (aprovacao) return;
    const bool semNota = !TemNotaEntrada();
    const bool replica = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    Habilita(DBEdit20, !replica);
    b_Empresa->setEnabled(!replica);
    const std::initializer_list<QWidget*> valores = {DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16,
                                                     DBEdit10, DBEdit11, DBEdit14, dbEdtTaxaBoleto, b_indice, b_Banco};
    if (AtivaOuDesativa) {
        Habilita(DBEdit13, true);
        B_Local->setEnabled(true);
        if (semNota) {
            RG_Origem->setEnabled(true);
            if (!SemNovo) {
                B_Novo->setVisible(true);
                Novo1->setEnabled(true);
            }
        }
        b_parcela->setEnabled(true);
        for (QWidget* w : valores) Habilita(w, true);
        Habilita(DBEdit1, true);
        b_Matricula->setEnabled(true);
        edmObservacao->setReadOnly(false);
        edmObservacaoPagEletronico->setReadOnly(false);
        return;
    }
    Habilita(DBEdit13, false);
    B_Local->setEnabled(false);
    if (semNota) RG_Origem->setEnabled(false);
    // Instalments stay available for a title that is only being viewed; other rules may close the
    // button afterwards.
    b_parcela->setEnabled(true);
    Novo1->setEnabled(false);
    B_Novo->setEnabled(false);
    for (QWidget* w : valores) Habilita(w, false);
    // Despite the query's name, a non-zero first value opens the identity fields in the viewing
    // mode. The query is read only if it is open; a closed one counts as no permission.
    const bool altera = lista_->Q_BloqueiaAlteracaoTitulo.active() &&
                        lista_->Q_BloqueiaAlteracaoTitulo.firstValue(0).toInt() != 0;
    const std::initializer_list<QWidget*> identidade = {DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7,
                                                        ZozazoDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula};
    for (QWidget* w : identidade) Habilita(w, altera);
    if (!altera) Habilita(DBDateEdit1, false);
    // The general remark follows the same permission as the identity fields, while the
    // electronic-payment remark is closed in this mode in either case.
    edmObservacao->setReadOnly(!altera);
    edmObservacaoPagEletronico->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject* sender) {
    db::Query& q = lista_->Q_TituloPagar;
    // The field being edited may still hold the focus when Save is pressed, so its exit is run
    // first. The checks and the save then see the value it leaves behind.
    ExecutaOnExit();
    if (q.fieldByName("NUMERO_TITULO").asString().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), ui::mtError, ui::mbOK);
        abort();
    }
    if (q.fieldByName("CODIGO_ESPECIE").asString().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), ui::mtError,
                                ui::mbOK);
        abort();
    }
    // A title that was opened for viewing is put into edit state first, so that the save path
    // finds a row it can post.
    if (!Edita()) q.edit();
    // A goods return is written straight through Gravar, without the base save, and the window
    // closes. If Gravar throws, close is not reached and the window stays open with the data.
    if (lista_->utiliza_devolucao == 1) {
        Gravar(q);
        close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

// The distribution is generated and checked while the current title is still the current row, so
// both calls must stay ahead of the base method, which saves and moves on to a new one. Afterwards
// the fields that the previous title may have locked are opened for the new title.
void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject* sender) {
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!Edita()) lista_->Q_TituloPagar.edit();
    TF_DetailGrid2::B_NovoClick(sender);
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled()) FocaControle(RG_Origem);
    Habilita(DBEdit20, true);
    DBEdit20->setReadOnly(false);
    b_Empresa->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ZozazoDBCalcEdit4, DBDateEdit4}) Habilita(w, true);
    edmObservacao->setReadOnly(false);
    edmObservacaoPagEletronico->setReadOnly(false);
}

// Sends the row through the cached-update sequence of post, apply and commit, then goes back to
// edit state so the window can keep working on it. A successful call therefore ends with the row
// in Edit, and RestauraNeutro is what finally cancels that state.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& query) {
    try {
        query.post();
        query.applyUpdates();
        query.commitUpdates();
        query.edit();
    } catch (...) {
        // If post itself failed the row may still be in edit or insert state; if a later step
        // failed it is not. Only the second case needs edit() again. The error is passed on, and
        // the user can correct the same row.
        if (query.state() != db::State::Edit && query.state() != db::State::Insert) query.edit();
        throw;
    }
}

// Settles pending changes, checks the distribution, refreshes the list after instalments and
// verifies the minimum term, in that order. Refusing means setting the action to None and calling
// abort(), which skips the rest, so RestauraNeutro runs only when the window really closes.
void TF_Titulo_Pagar_Detalhe::FormClose(QObject*, ui::CloseAction& action) {
    RestauraLegendasHistorico();
    LimpaCopiasAnexos();
    db::Query& q = lista_->Q_TituloPagar;
    // Moves what is still in the editors into the record before the test for changes; otherwise
    // the last value typed could go unnoticed.
    if (Edita()) q.updateRecord();
    // Two kinds of change count: rows already posted to the cache but not applied, and a
    // difference in the current row that has not been posted yet.
    const bool pendente = q.cachedUpdates() && (q.updatesPending() || RegistroAlterado(&q));
    if (lista_->utiliza_devolucao == 1) {
        // There is no Cancel in this question, so the window goes on closing after either answer.
        // After No, the row still in edit state is cancelled by RestauraNeutro.
        if (pendente && ui::Dialogs::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation,
                                                ui::mbYesNo) == ui::mrYes) {
            if (Edita()) q.post();
            q.applyUpdates();
            q.commitUpdates();
        }
    } else if (!NO_Update && pendente) {
        switch (ui::Dialogs::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation,
                                        ui::mbYesNoCancel)) {
        case ui::mrYes: Grava(); break;
        case ui::mrNo:
            Cancela();
            // Records that the user threw the changes away, a state that FormCreate starts as
            // false.
            nao_gravou = true;
            break;
        default:
            action = ui::CloseAction::None;
            abort();
        }
    }
    if (AtivaOuDesativa) {
        // While a note window is the caller the apportionment is not checked on closing.
        if (!TemNotaEntrada()) Verifica_Rateio();
        if (gerou_parcela == 1) {
            // New instalments are separate titles that the list has not read. The query is closed,
            // its key and filters go back to neutral and the search is run again, so that they can
            // appear.
            q.close();
            q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
            // findData gives -1 when no entry holds 0, and -1 would leave the combo with nothing
            // selected; qMax then takes the first entry.
            lista_->Combo_Empresa->setCurrentIndex(qMax(0, lista_->Combo_Empresa->findData(0)));
            lista_->CheckBox1->setChecked(true);
            lista_->CheckBox2->setChecked(false);
            lista_->CheckBox3->setChecked(false);
            lista_->CheckBox4->setChecked(false);
            lista_->ComboBox1->setCurrentIndex(0);
            lista_->ComboBox2->setCurrentIndex(0);
            lista_->Word_Search->clear();
            lista_->B_PesquisaClick();
        }
        // The destination of a conversion keeps the term the conversion gave it.
        const bool destinoConversao =
            q.active() && !q.isEmpty() &&
            db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"),
                              {{QStringLiteral("CHAVE"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}}, 0)
                    .toInt() > 0;
        if (!aprovacao && q.active() && !q.isEmpty() && !destinoConversao) {
            // The minimum of the title's local company. Both an unset value and a company without
            // parameters give 0, which switches the check off.
            int minimo = db::Query::scalar(
                QStringLiteral("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                {{QStringLiteral("E"), q.fieldByName("CODIGO_EMPRESA_LOCAL").value()}}, 0).toInt();
            const QDate emissao = q.fieldByName("DATA_EMISSAO").asDateTime().date();
            const QDate vencimento = q.fieldByName("DATA_VENCIMENTO").asDateTime().date();
            // Days from issue to due date: 1 March to 31 March gives 30. If either date is missing
            // the term counts as 0, which falls short of any positive minimum.
            const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
            const bool alterado = q.updatesPending() || RegistroAlterado(&q);
            if (alterado) {
                // For a changed title the distribution lines may set their own minimum, and the
                // smallest wins. With a company minimum of 10 and lines of 5 and 7 the limit
                // becomes 5. The result -1 means no line has a rule and keeps the 10, while a rule
                // of 0 is a real value and turns the check off.
                const int porEmpenho = db::Query::scalar(QStringLiteral(R"(SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)
  FROM ZELTA_FIN.CUSTO_TITULO_PAGAR C, ZELTA_FIN.PARAMETROS_EMPENHO PE, ZELTA_FIN.PARAMETROS P
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO AND PE.ID_PARAMETRO = P.ID_PARAMETRO
   AND P.CODIGO_EMPRESA = :EMPRESA)"),
                    {{QStringLiteral("CHAVE"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()},
                     {QStringLiteral("EMPRESA"), q.fieldByName("CODIGO_EMPRESA").value()}}, -1).toInt();
                if (porEmpenho >= 0) minimo = porEmpenho;
            }
            if (minimo > 0 && dias < minimo && !(Edita() && q.modified())) {
                ui::Dialogs::messageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                                        ui::mtInformation, ui::mbOK);
                // The document page is brought forward first, because the due date cannot take the
                // focus while its page is hidden.
                PageControl1->setActivePage(TabSheet1);
                FocaControle(DBDateEdit2);
                action = ui::CloseAction::None;
                abort();
            }
        }
    }
    RestauraNeutro();
}

// Undoes the locks that FormShow and its helpers placed, so that one title's restrictions do not
// carry over to the next one shown in the same window. A control that a new rule disables should
// also be restored here unless every show sets it afresh.
void TF_Titulo_Pagar_Detalhe::RestauraNeutro() {
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7,
                                                      dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11,
                                                      DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, B_Local, b_Empresa,
                                                      B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco,
                                                      DBDateEdit2, DBDateEdit3, DBDateEdit4, DBComboBox1, ZozazoDBCalcEdit4, RG_Origem})
        Habilita(w, true);
    // Read-only is a separate state from enabled, so enabling the field above is not enough to
    // make it editable again.
    for (ui::DBEdit* e : {DBEdit20}) e->setReadOnly(false);
    edmObservacao->setReadOnly(false);
    edmObservacaoPagEletronico->setReadOnly(false);
    // In Qt a button disabled on its own stays disabled when its group is enabled, so each origin
    // item is opened individually.
    for (QRadioButton* r : ItensOrigem(RG_Origem)) r->setEnabled(true);
    HabilitaControles(PageControl1, true);
    // A blocked or contract title disabled them; the next title starts with them back.
    SemNovo = false;
    B_Novo->setVisible(true);
    B_Novo->setEnabled(true);
    Novo1->setVisible(true);
    Novo1->setEnabled(true);
    // Drops an edit or insert still open, including the one Gravar leaves behind after a save, so
    // the list does not stay in edit state once the window is gone.
    if (lista_->Q_TituloPagar.state() == db::State::Edit || lista_->Q_TituloPagar.state() == db::State::Insert)
        lista_->Q_TituloPagar.cancel();
}

} // namespace zelta
