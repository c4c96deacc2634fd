// The payable-titles list: its window, search and buttons. The record rules
// of Q_TituloPagar are in U_Titulo_Pagar_Registro.cpp.
#include "payables/titles/U_Titulo_Pagar.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/print/Report.h"
#include "payables/titles/U_Titulo_Pagar_Consultas.h"
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace zelta {

// A QPointer goes back to null by itself when the window object is destroyed, so code that keeps
// it can test it before use.
QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

// The quick search's fields, by item index of ComboBox1: the caption the
// clerk reads (the search goes by index, never by caption), the parameter of
// the block "CRITERIO-<index>" and how the text is read.
enum class TipoBusca { Texto, Numero, Data };
// One row of the quick search. The caption is UTF-8 and is decoded with fromUtf8 when the box is
// filled; parametro is plain ASCII and is read with fromLatin1.
struct CampoBusca {
    const char* caption;
    const char* parametro;
    // Decides the conversion in AplicaBuscaRapida: Numero goes through strToFloat, Data becomes
    // midnight of the typed day, Texto is sent as typed after the case choice and the wildcards.
    TipoBusca tipo;
};
// The order of the rows is a contract. A row's position is its item index in ComboBox1, the number
// of its SQL block and the number tested by SoComparacoes. "Data Vencimento" is row 7, so it uses
// CRITERIO-07 and gets comparisons only. A row inserted in the middle shifts all those after it,
// and the blocks and SoComparacoes must shift with them.
const CampoBusca kCamposBusca[] = {
    {"Número Título", "NUMERO_TITULO", TipoBusca::Texto},
    {"Chave", "CHAVE", TipoBusca::Numero},
    {"Espécie", "CODIGO_ESPECIE", TipoBusca::Texto},
    {"Nº Título Banco", "NUMERO_TITULO_BANCO", TipoBusca::Texto},
    {"Favorecido", "FAVORECIDO", TipoBusca::Texto},
    {"Nome Fantasia Fornecedor", "NOME_FANTASIA", TipoBusca::Texto},
    {"Data Emissão", "DATA_EMISSAO", TipoBusca::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", TipoBusca::Data},
    {"Data Baixa", "DATA_BAIXA", TipoBusca::Data},
    {"Valor", "VALOR", TipoBusca::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", TipoBusca::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", TipoBusca::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", TipoBusca::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", TipoBusca::Texto},
};

// Fields whose operator box offers only comparisons.
bool SoComparacoes(int campo) { return campo == 1 || campo == 6 || campo == 7 || campo == 8 || campo == 9; }

// Q_TituloPagarBeforeOpen switches off exactly the blocks listed here. A block that is switched on
// somewhere but not listed would not be turned off again before the next opening, so a new block
// in the statement has to be added here too.
const QStringList kBlocos = {
    QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01"), QStringLiteral("CRITERIO-02"), QStringLiteral("CRITERIO-03"),
    QStringLiteral("CRITERIO-04"), QStringLiteral("CRITERIO-05"), QStringLiteral("CRITERIO-06"), QStringLiteral("CRITERIO-07"),
    QStringLiteral("CRITERIO-08"), QStringLiteral("CRITERIO-09"), QStringLiteral("CRITERIO-10"), QStringLiteral("CRITERIO-11"),
    QStringLiteral("CRITERIO-12"), QStringLiteral("CRITERIO-13"), QStringLiteral("CRITERIO-A"),  QStringLiteral("CRITERIO-B"),
    QStringLiteral("CRITERIO-C"),  QStringLiteral("CRITERIO-D"),  QStringLiteral("CRITERIO-E"),  QStringLiteral("CRITERIO-U"),
    QStringLiteral("CRITERIO-U2"), QStringLiteral("CRITERIO-R"),  QStringLiteral("CRITERIO-F"),
};

// The state blocks by the boxes "Abertos", "Liquidados", "Vencidos".
QStringList BlocosDeEstado(bool aberto, bool liquidado, bool vencido) {
    // Each case tests all three boxes, so at most one can match and their order does not matter.
    // With only "Abertos" ticked, as the window starts, the result is blocks A and B; ticking
    // "Vencidos" as well leaves A alone.
    if (aberto && !liquidado && !vencido) return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
    if (aberto && liquidado && !vencido) return {QStringLiteral("CRITERIO-F")};
    if (aberto && !liquidado && vencido) return {QStringLiteral("CRITERIO-A")};
    if (!aberto && liquidado && !vencido) return {QStringLiteral("CRITERIO-D")};
    if (!aberto && liquidado && vencido) return {QStringLiteral("CRITERIO-C")};
    if (!aberto && !liquidado && vencido) return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
    // Reached by the two combinations not tested above, all three boxes ticked or none: no state
    // block is switched on, so neither choice narrows the list by state.
    return {};
}

// The boxes travel as text parameters; Q_TituloPagarBeforeOpen compares them with "S" to choose
// the state blocks, so both places must keep the same letters.
QString SN(bool marcado) { return marcado ? QStringLiteral("S") : QStringLiteral("N"); }

// The two "PagFor" marks: a grey dot for no pending item, a green arrow for a
// title waiting for the bank's return.
QIcon MarcaPagFor(bool pendente) {
    QPixmap p(17, 16);
    // A new pixmap holds undefined pixels, so it is cleared to transparent first; the cell's own
    // background then shows around the mark.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (pendente) {
        g.setBrush(QColor(0, 128, 0));
        g.setPen(Qt::NoPen);
        // The shaft runs from x 3 to 10 between y 4 and 12, and the head widens to y 1 and 15 at x
        // 10 before closing at the tip (15, 8). The count passed to drawPolygon must match these
        // seven points.
        const QPointF seta[] = {{3, 4}, {10, 4}, {10, 1}, {15, 8}, {10, 15}, {10, 12}, {3, 12}};
        g.drawPolygon(seta, 7);
    } else {
        g.setBrush(QColor(192, 192, 192));
        g.setPen(QColor(128, 128, 128));
        g.drawEllipse(QRectF(4, 3, 9, 9));
    }
    return QIcon(p);
}

} // namespace

// The order of the body matters: statements and events first, then the controls, then fireCreate.
// FormCreate copies the text of Q_TituloPagar as the pristine statement, and MontaTela ties the
// grid to DS_TituloPagar, so both need the datasets prepared.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner)
    : TF_EntryGrid2(owner), Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa), Q_TituloPagar(DataBaseName(), QStringLiteral("Q_TituloPagar")),
      UpdateSQL1(QStringLiteral("UpdateSQL1")), DS_TituloPagar(QStringLiteral("DS_TituloPagar"), &Q_TituloPagar),
      Q_BloqueiaAlteracaoTitulo(DataBaseName(), QStringLiteral("Q_BloqueiaAlteracaoTitulo")),
      Q_Ocorrencias(DataBaseName(), QStringLiteral("Q_Ocorrencias")),
      Q_ValidaEmpresa(DataBaseName(), QStringLiteral("Q_ValidaEmpresa")) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setCaption(QStringLiteral("Título a Pagar"));
    Q_Empresa.sql().setText(titulos_pagar::SqlEmpresas());
    Q_TituloPagar.sql().setText(titulos_pagar::SqlTituloPagar());
    UpdateSQL1.insertSQL().setText(titulos_pagar::SqlInsereTitulo());
    UpdateSQL1.modifySQL().setText(titulos_pagar::SqlAlteraTitulo());
    UpdateSQL1.deleteSQL().setText(titulos_pagar::SqlExcluiTitulo());
    // With cached updates the list's query does not write by itself from its SELECT: UpdateSQL1
    // carries the insert, modify and delete statements, and SEQUENCIAL_TITULO_PAGAR is the key
    // that tells one title from another.
    Q_TituloPagar.setCachedUpdates(true);
    Q_TituloPagar.setUpdateObject(&UpdateSQL1);
    Q_TituloPagar.setKeyFields(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    // One flag per company, read by B_AlteraClick. NVL turns an unset flag into 0, which leaves
    // approved titles closed to changes.
    Q_BloqueiaAlteracaoTitulo.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ NVL(ALTERA_TITULO_PAGAR, 0) ALTERA_TITULO_PAGAR FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // SUM over no rows is null in Oracle, so the outer NVL makes a title without matching
    // occurrences give 0 instead of null.
    Q_Ocorrencias.sql().setText(QStringLiteral(R"(SELECT /*PRG #4043*/ NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) VALOR
  FROM ZELTA_FIN.HISTORICO_OCORRENCIA H, ZELTA_FIN.OCORRENCIA_PAGAR O
 WHERE O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
   AND H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A'
   AND O.ATUALIZA_TITULO = 1)"));
    // COUNT(*) returns one row even when nothing matches, so the answer is a number in either
    // case: 0 means the company is not in the permitted list.
    Q_ValidaEmpresa.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ COUNT(*) FROM ZELTA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // The WHERE blocks are chosen in this event and not in the search button, so every opening of
    // the query gets them, whichever method asked for it.
    Q_TituloPagar.beforeOpen = [this](db::DataSet& d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar.afterOpen = [this](db::DataSet& d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar.afterInsert = [this](db::DataSet& d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar.afterEdit = [this](db::DataSet& d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar.beforePost = [this](db::DataSet& d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar.afterPost = [this](db::DataSet& d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar.beforeDelete = [this](db::DataSet& d) { Q_TituloPagarBeforeDelete(d); };

    // MontaTela creates DBGrid1, so it has to run before Grid takes the pointer below; earlier,
    // Grid would not point to the list's grid.
    MontaTela();
    MainTable = &Q_TituloPagar;
    Grid = DBGrid1;
    fireCreate();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() = default;

// Builds the controls from top to bottom and connects the events only at the end, when every
// control the handlers touch already exists. The object names repeat the member names.
void TF_Titulo_Pagar::MontaTela() {
    resize(1000, 560);
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    // The company, the search and the states wrap onto a second row in a narrow window.
    auto* linha = new ui::FlowLayout(topo);
    auto* empresa = new QWidget(topo);
    auto* le = new QHBoxLayout(empresa);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(new QLabel(QStringLiteral("Empresa"), empresa));
    Combo_Empresa = new QComboBox(empresa);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->setMinimumWidth(220);
    le->addWidget(Combo_Empresa);
    linha->addWidget(empresa);

    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), topo);
    pesquisa->setObjectName(QStringLiteral("GroupBox1"));
    auto* lp = new QHBoxLayout(pesquisa);
    ComboBox1 = new QComboBox(pesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Items are added in table order, which is what makes the item index usable as an index into
    // kCamposBusca.
    for (const CampoBusca& c : kCamposBusca) ComboBox1->addItem(QString::fromUtf8(c.caption));
    ComboBox2 = new QComboBox(pesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new QLineEdit(pesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(140);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), pesquisa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // The three case buttons share one parent, so Qt keeps only one of them checked. With
    // "Idêntico" checked, AplicaBuscaRapida matches neither case branch and leaves the typed
    // letters alone, apart from trimming spaces at the ends.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), pesquisa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), pesquisa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("Pesquisa"), pesquisa);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula,
                                                      RadioIdentico, B_Pesquisa})
        lp->addWidget(w);
    linha->addWidget(pesquisa);

    auto* estados = new QWidget(topo);
    auto* ls = new QHBoxLayout(estados);
    CheckBox1 = new QCheckBox(QStringLiteral("Abertos"), estados);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Liquidados"), estados);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Vencidos"), estados);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox4 = new QCheckBox(QStringLiteral("PagFor"), estados);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) ls->addWidget(c);
    linha->addWidget(estados);
    ClientLayout()->addWidget(topo);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_TituloPagar);
    DBGrid1->setStyles(EstiloGrade());
    // Nothing is typed into the list itself; a double click goes to B_AlteraClick, which first
    // decides whether the title may be changed.
    DBGrid1->setReadOnly(true);
    // B_ReciboClick prints one run of receipts for all the marked rows.
    DBGrid1->setMultiSelect(true);
    const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_EMPRESA", "Empresa", 55},
        {nullptr, "SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
        {nullptr, "CODIGO_ESPECIE", "Espécie", 55},
        {nullptr, "NUMERO_TITULO", "Número", 90},
        {nullptr, "CODIGO_FORNECEDOR", "Fornecedor", 70},
        {nullptr, "RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 200},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 80},
        {nullptr, "CIFRA", "Moeda", 45},
        {nullptr, "VALOR", "Valor", 90},
        {nullptr, "SITUACAO", "Situação", 80},
        {nullptr, "RETORNO", "PagFor", 40},
        {nullptr, "VALOR_ATUALIZADO", "Valor Atualizado", 100},
        {nullptr, "VALOR_PAGO", "Valor Pago", 90},
        {nullptr, "NUMERO_TITULO_BANCO", "Nº Título Banco", 90},
        {nullptr, "DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 90},
        {nullptr, "DATA_BAIXA", "Liquidação", 80},
        {nullptr, "CODIGO_TIPO_BAIXA", "Tipo Baixa", 60},
        {nullptr, "DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 130},
        {nullptr, "CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 90},
        {nullptr, "CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 90},
        {nullptr, "NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 120},
        {nullptr, "DOCUMENTO_PAGAMENTO", "Documento Pagamento", 120},
        {nullptr, "NUMERO_ORDEM_VENDA", "No. Ordem Venda", 100},
        {nullptr, "NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 130},
        {nullptr, "NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 120},
    };
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    // The colours are read from the query's current record, so this handler relies on the grid
    // standing on the row it is painting. The focused selection is tested first, so its white text
    // wins over the state colours. An unpaid title due yesterday is red, one due today is still
    // blue, and one without a valid due date is blue; a settled title keeps the grid's default
    // colour.
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) {
        const QDate vencimento = Q_TituloPagar.fieldByName("DATA_VENCIMENTO").asDateTime().date();
        const bool aberto = Q_TituloPagar.fieldByName("DATA_BAIXA").isNull();
        if (cell.selected && cell.gridFocused)
            cell.textColor = ui::colors::clWhite;
        else if (aberto && vencimento.isValid() && vencimento < QDate::currentDate())
            cell.textColor = ui::colors::clRed;
        else if (aberto)
            cell.textColor = ui::colors::clBlue;
        // The PagFor column shows a mark instead of its number; without clearing the text the
        // number would be left in the cell along with the image.
        if (cell.column && cell.column->fieldName() == QLatin1String("RETORNO")) {
            cell.image = MarcaPagFor(Q_TituloPagar.fieldByName("RETORNO").asInteger() != 0);
            cell.text.clear();
        }
    };
    DBGrid1->onDblClick = [this](QObject* s) { B_AlteraClick(s); };
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);

    B_Recibo = AdicionaBotao(QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"), QStringLiteral("Imprime o recibo de pagamento"));
    ui::bindClick(B_Novo, this, &TF_Titulo_Pagar::B_NovoClick);
    ui::bindClick(B_Recibo, this, &TF_Titulo_Pagar::B_ReciboClick);
    ui::bindClick(B_Pesquisa, this, &TF_Titulo_Pagar::B_PesquisaClick);
    // Qt emits activated only when the user picks an item, so filling the box and choosing an item
    // in FormShow starts no search through this handler.
    ui::connect(Combo_Empresa, &QComboBox::activated, this, &TF_Titulo_Pagar::Combo_EmpresaCloseUp);
    // Unlike activated, currentIndexChanged also follows changes made by code, so the operators
    // are rebuilt when FormShow puts the box back on its first item from another one.
    ui::connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TF_Titulo_Pagar::ComboBox1Change);
    ui::bindClick(CheckBox2, this, &TF_Titulo_Pagar::CheckBox2Click);
    ui::bindClick(CheckBox4, this, &TF_Titulo_Pagar::CheckBox4Click);
    setKeyPreview(true);
    onKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { FormKeyDown(s, key, shift); };
    // The first item was selected while the box was being filled, before the connection above
    // existed, so the operator box is still empty and has to be filled once by hand.
    ComboBox1Change();
}

// Creates the two helper windows with this window as owner. The detail window works on the list's
// own dataset, so it shows and changes the record the list stands on.
void TF_Titulo_Pagar::FormCreate(QObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(this);
    F_Titulo_Pagar_Detalhe->MainTable = &Q_TituloPagar;
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    v_origem = QStringLiteral("O");
    vCapitalGiro = false;
    // The pristine statement, kept because a quick search rewrites operators inside the query's
    // text. DefineParametrosBusca goes back to this copy before each search.
    sql_titulo_pagar = Q_TituloPagar.sql().text();
}

// Resets the company, field and operator boxes before the first search, because
// Q_TituloPagarBeforeOpen and the parameters are read from those controls. The base's FormShow
// runs after the search, and the print controls are enabled after it so that their state here is
// the final one.
void TF_Titulo_Pagar::FormShow(QObject* sender) {
    Q_Empresa.close();
    Q_Empresa.open();
    Combo_Empresa->clear();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        Combo_Empresa->addItem(Q_Empresa.fieldByName("RAZAO_SOCIAL").asString(),
                               Q_Empresa.fieldByName("CODIGO_EMPRESA").asInteger());
    Q_Empresa.first();
    // Selects the entry whose company code is 0, which means no company filter. If the query
    // brings no such entry, findData gives -1 and nothing is selected; EmpresaEscolhida then
    // returns 0 as well, so the search covers the same titles.
    Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(0));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    B_PesquisaClick();
    // The receipt button appears only where the setting is exactly 1.
    B_Recibo->setVisible(LeConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow(sender);
    // The listing is this window's own (the base leaves the button to it).
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
}

// The helper windows go before the base class tears down this one. Each pointer is tested and then
// cleared, so a second pass finds null and frees nothing twice.
void TF_Titulo_Pagar::FormDestroy(QObject* sender) {
    if (F_Titulo_Pagar_Detalhe) {
        F_Titulo_Pagar_Detalhe->free();
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    if (F_Titulo_Pagar_DataPagamento) {
        F_Titulo_Pagar_DataPagamento->free();
        F_Titulo_Pagar_DataPagamento = nullptr;
    }
    TF_EntryGrid2::FormDestroy(sender);
}

void TF_Titulo_Pagar::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F9) {
        // Setting the key to 0 marks F9 as used, so it is not handled again after the search.
        key = 0;
        B_PesquisaClick();
    }
}

// Returns 0 both for the entry with code 0 and when nothing is selected; either way CRITERIO-E
// stays off and all companies are listed.
int TF_Titulo_Pagar::EmpresaEscolhida() const {
    const QVariant v = Combo_Empresa->currentData();
    return v.isValid() ? v.toInt() : 0;
}

// Sets what both kinds of search share. RETORNO_PAGFOR is left to the callers, because they take
// it from different places, and each must set it before opening the query.
void TF_Titulo_Pagar::DefineParametrosBusca(int empresa) {
    // Must come first. After a "Contendo" search the criterion line reads LIKE instead of "=", and
    // AjustaOperadorFiltro looks for "=" to replace; without going back to the original text, a
    // following "<" search would find nothing to replace and still run with LIKE.
    Q_TituloPagar.sql().setText(sql_titulo_pagar);
    Q_TituloPagar.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    Q_TituloPagar.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual().trimmed());
    // 0 means that no single title is asked for, so the state boxes decide. A key left over from
    // an earlier search would make Q_TituloPagarBeforeOpen skip the state blocks.
    Q_TituloPagar.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    Q_TituloPagar.paramByName(QStringLiteral("ABERTO")).setAsString(SN(CheckBox1->isChecked()));
    Q_TituloPagar.paramByName(QStringLiteral("LIQUIDADO")).setAsString(SN(CheckBox2->isChecked()));
    Q_TituloPagar.paramByName(QStringLiteral("VENCIDO")).setAsString(SN(CheckBox3->isChecked()));
}

void TF_Titulo_Pagar::B_PesquisaClick() {
    ui::BusyCursor ampulheta;
    Q_TituloPagar.close();
    DefineParametrosBusca(EmpresaEscolhida());
    // The PagFor choice is remembered here so that changing the company repeats the last search's
    // choice.
    retornoPagforUltimaBusca_ = CheckBox4->isChecked() ? 1 : 0;
    Q_TituloPagar.paramByName(QStringLiteral("RETORNO_PAGFOR")).setAsInteger(retornoPagforUltimaBusca_);
    Q_TituloPagar.open();
}

// Searches again for the new company. "Abertos", "Liquidados" and "Vencidos" are read as they
// stand now, but PagFor comes from the last search, so a PagFor tick made since then waits for the
// search button or F9.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp() {
    Q_TituloPagar.close();
    DefineParametrosBusca(EmpresaEscolhida());
    Q_TituloPagar.paramByName(QStringLiteral("RETORNO_PAGFOR")).setAsInteger(retornoPagforUltimaBusca_);
    Q_TituloPagar.open();
}

// Rebuilds the operators for the chosen field. "Valor" (index 9) gets the six comparisons and
// starts at "="; "Favorecido" (index 4) gets all nine and starts at "Contendo".
void TF_Titulo_Pagar::ComboBox1Change() {
    ComboBox2->clear();
    if (!SoComparacoes(ComboBox1->currentIndex()))
        ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")});
    ComboBox2->addItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    ComboBox2->setCurrentIndex(0);
}

// "Liquidados" and "PagFor" exclude each other, and a click in either direction on "Liquidados"
// drops PagFor. No search starts here.
void TF_Titulo_Pagar::CheckBox2Click() { CheckBox4->setChecked(false); }

// Ticking PagFor sets the states that go with it, open and overdue, which BlocosDeEstado turns
// into block A alone; CRITERIO-R is added at the next search. Unticking returns at once and leaves
// the other boxes as they are.
void TF_Titulo_Pagar::CheckBox4Click() {
    if (!CheckBox4->isChecked()) return;
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
}

// True restricts the list through CRITERIO-U. A database user without an employee row gives null
// and one with the flag unset gives 0, and both are restricted; only a value other than 0 opens
// the full list.
bool TF_Titulo_Pagar::SomenteTitulosDoUsuario() {
    const QVariant v = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #4043*/ NVL(VISUALIZAR_TITULO_PAGAR, 0) FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    return v.isNull() || v.toInt() == 0;
}

// Changes the comparison on the lines that carry the given block's marker, so the marker and its
// "=" must stand on the same line of the statement. The other lines keep their operators.
void TF_Titulo_Pagar::AjustaOperadorFiltro(const QString& marcador) {
    // The operator goes into the statement's text: only the box's own choices are taken.
    static const QStringList kOperadores = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    const QString op = kOperadores.contains(ComboBox2->currentText()) ? ComboBox2->currentText() : QStringLiteral("=");
    // The three word operators all become LIKE; what tells them apart is the position of the %
    // that AplicaBuscaRapida puts into the parameter.
    const bool semelhante = op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado");
    QStringList linhas = Q_TituloPagar.sql().lines();
    for (QString& l : linhas)
        if (l.contains(marcador)) l = SubstituiTexto(l, QStringLiteral("="), semelhante ? QStringLiteral("LIKE") : op);
    Q_TituloPagar.sql().setLines(linhas);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::DataSet&) {
    // Every opening starts from all blocks off, so earlier choices never pile up.
    AtivaBlocosSQL(Q_TituloPagar, kBlocos, false);
    // Today is taken from the server at midnight, so the workstation's clock has no say in the
    // query and the time of day does not affect comparisons with plain dates.
    Q_TituloPagar.paramByName(QStringLiteral("HOJE")).setAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_TituloPagar.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual().trimmed());
    // The blocks are collected first and switched on in one call, after all have been switched off
    // above.
    QStringList ligar;
    if (SomenteTitulosDoUsuario()) ligar << QStringLiteral("CRITERIO-U");
    ligar << QStringLiteral("CRITERIO-U2");
    if (Q_TituloPagar.paramByName(QStringLiteral("EMPRESA")).asInteger() != 0) ligar << QStringLiteral("CRITERIO-E");
    if (Q_TituloPagar.paramByName(QStringLiteral("RETORNO_PAGFOR")).asInteger() == 1) ligar << QStringLiteral("CRITERIO-R");
    // With a key given, the state boxes are ignored, so the title is found whether it is open,
    // settled or overdue. The user, company and PagFor blocks still apply.
    if (Q_TituloPagar.paramByName(QStringLiteral("CHAVE")).asInteger() != 0) {
        ligar << QStringLiteral("CRITERIO-01");
    } else {
        auto sim = [this](const char* p) { return Q_TituloPagar.paramByName(QString::fromLatin1(p)).asString() == QLatin1String("S"); };
        ligar << BlocosDeEstado(sim("ABERTO"), sim("LIQUIDADO"), sim("VENCIDO"));
    }
    AtivaBlocosSQL(Q_TituloPagar, ligar, true);
    // Runs last and narrows what the blocks above have chosen. For the field "Chave" it sets the
    // CHAVE parameter after the test above, so a quick search by key still respects the state
    // boxes.
    if (!Word_Search->text().isEmpty()) AplicaBuscaRapida();
}

void TF_Titulo_Pagar::AplicaBuscaRapida() {
    // A box with nothing selected gives -1; the bound turns it into 0, so the table is never read
    // outside its rows.
    const int campo = qBound(0, ComboBox1->currentIndex(), int(std::size(kCamposBusca)) - 1);
    // Two digits with a leading zero, to match the names in the statement: field 7 gives
    // CRITERIO-07, field 12 gives CRITERIO-12.
    const QString bloco = QStringLiteral("CRITERIO-%1").arg(campo, 2, 10, QLatin1Char('0'));
    AtivaBlocosSQL(Q_TituloPagar, {bloco}, true);
    // The block is switched on before its operator is changed, and the parameter is filled only
    // after both edits of the statement's text.
    AjustaOperadorFiltro(bloco);
    QString texto = Word_Search->text().trimmed();
    if (RadioMaiuscula->isChecked()) texto = texto.toUpper();
    else if (RadioMinuscula->isChecked()) texto = texto.toLower();
    const QString op = ComboBox2->currentText();
    // "ABC" becomes "%ABC%" for "Contendo", "ABC%" for "Iniciado" and "%ABC" for "Finalizado".
    // Number and date fields do not offer these operators, so no % reaches the conversions below.
    if (op == QLatin1String("Contendo")) texto = u'%' + texto + u'%';
    else if (op == QLatin1String("Iniciado")) texto += u'%';
    else if (op == QLatin1String("Finalizado")) texto.prepend(u'%');
    const CampoBusca& c = kCamposBusca[campo];
    db::Parameter& p = Q_TituloPagar.paramByName(QString::fromLatin1(c.parametro));
    switch (c.tipo) {
    case TipoBusca::Numero: p.setAsFloat(core::strToFloat(texto)); break;
    case TipoBusca::Data: p.setAsDateTime(QDateTime(core::strToDate(texto), QTime(0, 0))); break;
    case TipoBusca::Texto: p.setAsString(texto); break;
    }
}

// The instalment button is enabled for a new title and disabled by B_AlteraClick for an existing
// one.
void TF_Titulo_Pagar::B_NovoClick() {
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    d.b_parcela->setEnabled(true);
    d.NovoRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(QObject*) {
    if (!Q_TituloPagar.active() || Q_TituloPagar.isEmpty()) return;
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    // A title counts as unapproved only when it has neither an approval nor a visto; one of the
    // two is enough to need the company's permission.
    const bool semAprovacao = Q_TituloPagar.fieldByName("EXISTE_APROVACAO").asInteger() == 0 &&
                              Q_TituloPagar.fieldByName("EXISTE_VISTO").asInteger() == 0;
    Q_BloqueiaAlteracaoTitulo.open({{QStringLiteral("CODIGO_EMPRESA"), Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value()}});
    // A company without a parameter row falls back to 0, the same as a flag of 0. So a title with
    // EXISTE_APROVACAO 1 in such a company opens blocked, while an unapproved one can still be
    // changed.
    const bool liberado = Q_BloqueiaAlteracaoTitulo.firstValue(0).toInt() != 0;
    if (semAprovacao || liberado) {
        // The log text is taken before the detail window starts the change, while the record still
        // holds its stored values.
        Log_Zelta = TextoLogAlteracao();
        d.AtivaOuDesativa = true;
        d.b_parcela->setEnabled(false);
        d.AlteraRegistro(Q_TituloPagar);
    } else {
        d.AtivaOuDesativa = false;
        d.MostraBloqueado();
    }
    d.Q_Total.open({{QStringLiteral("Chave"), Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
}

void TF_Titulo_Pagar::B_ExcluiClick(QObject*) {
    if (!Q_TituloPagar.active() || Q_TituloPagar.isEmpty()) return;
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    // Composed before the deletion, while the title's fields can still be read from the list.
    Log_Zelta = TextoLogExclusao();
    d.ExcluiRegistro(Q_TituloPagar);
}

// Collects the marked titles' keys, picks the receipt queries by the configured layout and shows
// the report on screen. Each refusal returns before the report is touched.
void TF_Titulo_Pagar::B_ReciboClick() {
    if (!Q_TituloPagar.active() || Q_TituloPagar.isEmpty()) return;
    const QList<db::Bookmark> marcados = DBGrid1->selectedBookmarks();
    const db::Bookmark atual = Q_TituloPagar.bookmark();
    // The current row must itself be among the marked ones, because the company, the proposed
    // payment date and the title number in the message are all taken from it.
    if (marcados.isEmpty() || !marcados.contains(atual)) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), ui::mtInformation, ui::mbOK);
        DBGrid1->setFocus();
        return;
    }
    LimpaClausulaIn(0);
    for (const db::Bookmark& b : marcados) {
        Q_TituloPagar.gotoBookmark(b);
        InsereClausulaIn(0, Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    }
    // The loop leaves the query on the last marked title; this goes back to the row the user was
    // on before its fields are read below.
    Q_TituloPagar.gotoBookmark(atual);
    TF_Titulo_Pagar_DataPagamento& recibos = *F_Titulo_Pagar_DataPagamento;
    recibos.AbreEmpresa(Q_TituloPagar.fieldByName("CODIGO_EMPRESA").value());
    const QString layout = LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString();
    static const QStringList comPagamento = {QStringLiteral("LAYOUT_B"), QStringLiteral("LAYOUT_C"), QStringLiteral("LAYOUT_D"),
                                             QStringLiteral("LAYOUT_E"), QStringLiteral("LAYOUT_F")};
    if (comPagamento.contains(layout)) {
        // The layouts that print one day's payments ask for that day, proposing the title's latest payment.
        if (layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D")) {
            const QDate ultimo = UltimoPagamentoRecibo(Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
            if (!ultimo.isValid()) {
                ui::Dialogs::messageDlg(QStringLiteral("Não existe Pagamento nesta data!"), ui::mtWarning, ui::mbOK);
                return;
            }
            // The date is proposed, not imposed: the user may change it in the dialog, and any
            // answer other than OK ends the printing.
            recibos.data_pagamento->setDate(ultimo);
            if (recibos.showModal() != ui::mrOk) return;
        }
        recibos.Q_Recibo.close();
        recibos.Q_Recibo.open();
        // An empty result has no record to read from, so null values go to ValorPago instead of
        // fields.
        const bool vazio = recibos.Q_Recibo.isEmpty();
        const QVariant fornecedor = vazio ? QVariant() : recibos.Q_Recibo.fieldByName("CODIGO_FORNECEDOR").value();
        const QVariant tipoParte = vazio ? QVariant() : recibos.Q_Recibo.fieldByName("TIPO_PARTE").value();
        // A total of zero stops the receipt as well as a negative one, for instance when a payment
        // of 100.00 is cancelled out by a reversal of 100.00.
        if (recibos.ValorPago(fornecedor, tipoParte).sign() <= 0) {
            ui::Dialogs::messageDlg(QStringLiteral("Não existe pagamento para o título ") +
                                        Q_TituloPagar.fieldByName("NUMERO_TITULO").asString() + u'!',
                                    ui::mtWarning, ui::mbOK);
            return;
        }
    } else {
        // Any other layout value, including an unset one, uses this query, and no paid amount is
        // required.
        recibos.Q_Recibo_layoutA.close();
        recibos.Q_Recibo_layoutA.open();
    }
    print::Report& relatorio = recibos.Relatorio(layout);
    relatorio.device = QStringLiteral("Screen");
    TF_Preview(this).Execute(relatorio);
}

// The latest day on which the title was paid, directly or through an invoice payment, counting
// only settlement types with PAGAR = 1 and TIPO B, C or D. A direct payment on the 10th and an
// invoice payment on the 15th give the 15th.
QDate TF_Titulo_Pagar::UltimoPagamentoRecibo(const QVariant& chave) {
    db::Query q(DataBaseName(), QStringLiteral("Q_UltimoPagamento"));
    q.sql().setText(
        QStringLiteral("SELECT MAX(X.DATA) DATA"
                       "  FROM (SELECT PT.DATA FROM ZELTA_FIN.PAGAMENTO_TITULO PT, ZELTA_FIN.TIPO_BAIXA TB"
                       "         WHERE PT.SEQUENCIAL_TITULO_PAGAR = :Chave AND %1"
                       "           AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"
                       "        UNION ALL"
                       "        SELECT PF.DATA FROM ZELTA_FIN.PAGAMENTO_FATURA PF, ZELTA_FIN.TIPO_BAIXA TB"
                       "         WHERE PF.SEQUENCIAL_TITULO_PAGAR = :Chave AND %2"
                       "           AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')) X")
            .arg(TF_Titulo_Pagar_DataPagamento::MesmoTipoBaixa(QStringLiteral("TB"), QStringLiteral("PT")),
                 TF_Titulo_Pagar_DataPagamento::MesmoTipoBaixa(QStringLiteral("TB"), QStringLiteral("PF"))));
    // The key appears in both halves of the UNION ALL under one name, so it is given once.
    q.open({{QStringLiteral("Chave"), chave}});
    const db::Field& f = q.fieldByName("DATA");
    // MAX returns one row even without payments, with a null date; the null becomes an invalid
    // QDate, which B_ReciboClick tests with isValid.
    return f.isNull() ? QDate() : f.asDateTime().date();
}

} // namespace zelta
