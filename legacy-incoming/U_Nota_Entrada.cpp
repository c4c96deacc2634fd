// The earlier incoming-invoice list: its gate, filters, colours, the buttons
// that hand the current row to the detail window, and the header's defaults.
#include "legacy-incoming/U_Nota_Entrada.h"

#include "incoming/detail/ExclusaoNotaEntrada.h"

#include "frame/CustoMedioNotaEntradaAnterior.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/Indisponivel.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "frame/LibraryFrame.h"
#include "frame/TelaDesativada.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "incoming/list/U_Nota_Entrada_Consultas.h"
#include "incoming/list/RegrasGravacaoNotaEntrada.h"
#include "legacy-incoming/U_Nota_Entrada_p.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QLabel>

namespace zelta {

// Runs the list window of incoming invoices, from the filter panel through the query to the grid
// and its buttons. FormShow loads companies, captions and default dates and binds the query's
// parameters; later runs rebind them from the filters, and the before-open handler switches the
// SQL blocks to match. New, change and delete go through one detail window obtained from
// detalhe(), while the query's own events fill, check and clean up the note. A flag set in the
// constructor decides whether the window works at all, and showing, closing and the detail window
// all depend on it.
QPointer<TF_Nota_Entrada> F_Nota_Entrada;

namespace {

using namespace notaentradaantiga;

// A situation box: the code the caption procedure knows it by, the note
// letter whose rows take its colour and the list parameter it switches.
struct CaixaSituacao {
    // A pointer to member, because this table is constant while the boxes belong to each window;
    // this->*c.caixa finds the box of the window at hand.
    QCheckBox* TF_Nota_Entrada::*caixa;
    const char* nome;
    // Not interchangeable with letra: "D" asks for the caption of the open notes here, but as a
    // note letter it marks a divergent one, whose caption code is "I".
    const char* codigoTela;
    const char* letra;
    const char* parametro;
};
// In the order the captions are asked for.
const CaixaSituacao kCaixas[] = {
    {&TF_Nota_Entrada::CkbAbertas, "CkbAbertas", "D", "A", "ABERTA"},
    {&TF_Nota_Entrada::CkbAdvertencia, "CkbAdvertencia", "V", "V", "ADVERTENCIA"},
    {&TF_Nota_Entrada::CkbDivergentes, "CkbDivergentes", "I", "D", "DIVERGENTE"},
    {&TF_Nota_Entrada::CkbCanceladas, "CkbCanceladas", "C", "C", "CANCELADA"},
    {&TF_Nota_Entrada::CkbDenegadas, "CkbDenegadas", "R", "R", "DENEGADA"},
    {&TF_Nota_Entrada::CkbFechadas, "CkbFechadas", "F", "F", "FECHADA"},
};

const ui::ColumnSpec kColunas[] = {
    {nullptr, "CODIGO_EMPRESA", "Emp.", 40},
    {nullptr, "CODIGO_MODELO_DOCUMENTO", "Mod.", 40},
    {nullptr, "ESPECIE", "Esp.", 45},
    {nullptr, "SERIE", "Série", 40},
    {nullptr, "NOTA_ENTRADA", "Documento", 75},
    {nullptr, "DESC_SITUACAO", "Situação", 120},
    {nullptr, "DESC_FORMA_EMISSAO", "Modo", 80},
    {nullptr, "SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", 65},
    {nullptr, "CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70},
    {nullptr, "NOME_CLIENTE_FORNECEDOR", "Razão Social", 240},
    {nullptr, "DATA_EMISSAO", "Emissão", 80},
    {nullptr, "DATA_ENTRADA", "Entrada", 80},
    {nullptr, "VALOR_TOTAL", "Valor Total", 95},
    {nullptr, "CRIACAO", "Criação", 150},
};

const char* const kValores[] = {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS",
                                "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO"};
const char* const kQuantidades[] = {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"};

QDate hojeServidor() { return DataHoraServidor().date(); }

// Lets errors through to the caller: FormShow passes them on, while FormDestroy swallows them.
void executaBloco(const QString& bloco) {
    db::Query q(DataBaseName());
    q.sql().setText(bloco);
    q.execSql();
}

} // namespace

// Builds the whole window in code: queries and their events, then filters, grid, buttons and
// menus, and last the gate. Event handlers capture this window, which owns the queries as members.
TF_Nota_Entrada::TF_Nota_Entrada(QWidget* owner)
    : TF_EntryGrid2(owner), Q_Nota_Entrada(DataBaseName(), QStringLiteral("Q_Nota_Entrada")),
      Upd_Nota_Entrada(QStringLiteral("Upd_Nota_Entrada")),
      DS_Nota_Entrada(QStringLiteral("DS_Nota_Entrada"), &Q_Nota_Entrada),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")), DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      Q_ConfigZelta(DataBaseName(), QStringLiteral("Q_ConfigZelta")),
      Q_NotaEntradaParametro(DataBaseName(), QStringLiteral("Q_NotaEntradaParametro")),
      SP_DESCRICAO_SITUACAO_TELAS(DataBaseName(), QStringLiteral("SP_DESCRICAO_SITUACAO_TELAS")) {
    setObjectName(QStringLiteral("F_Nota_Entrada"));
    setCaption(QStringLiteral("Notas Entrada"));

    Q_Nota_Entrada.sql().setText(QString::fromUtf8(kSqlNotaEntrada));
    Upd_Nota_Entrada.insertSQL().setText(QString::fromUtf8(kSqlInsere));
    Upd_Nota_Entrada.modifySQL().setText(QString::fromUtf8(kSqlModifica));
    Upd_Nota_Entrada.deleteSQL().setText(QString::fromUtf8(kSqlExclui));
    // Edits stay in the dataset until they are applied, and then go to the database through the
    // three statements of Upd_Nota_Entrada.
    Q_Nota_Entrada.setCachedUpdates(true);
    Q_Nota_Entrada.setUpdateObject(&Upd_Nota_Entrada);
    Q_Nota_Entrada.beforeOpen = [this](db::DataSet& ds) { Q_Nota_EntradaBeforeOpen(ds); };
    Q_Nota_Entrada.afterOpen = [this](db::DataSet& ds) { Q_Nota_EntradaAfterOpen(ds); };
    Q_Nota_Entrada.afterInsert = [this](db::DataSet& ds) { Q_Nota_EntradaAfterInsert(ds); };
    Q_Nota_Entrada.beforePost = [this](db::DataSet& ds) { Q_Nota_EntradaBeforePost(ds); };
    Q_Nota_Entrada.afterPost = [this](db::DataSet& ds) { Q_Nota_EntradaAfterPost(ds); };
    Q_Nota_Entrada.beforeDelete = [this](db::DataSet& ds) { Q_Nota_EntradaBeforeDelete(ds); };
    Q_Empresa.sql().setText(QString::fromUtf8(notaentrada::kSqlEmpresa));
    Q_ConfigZelta.sql().setText(
        QStringLiteral("SELECT /*PRG #1753*/ CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM ZELTA.CONFIG_ZELTA"));
    Q_NotaEntradaParametro.sql().setText(QStringLiteral(
        "SELECT /*PRG #1753*/ MASCARA_NUMERO_DOCUMENTO, PERMITE_VARIAS_ORDENS_COMPRA "
        "FROM ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    SP_DESCRICAO_SITUACAO_TELAS.sql().setText(QString::fromUtf8(notaentrada::kSqlDescricaoSituacao));
    // SITUACAO carries the code in and brings a result back, and COR_LABEL only comes out. The
    // directions are set after the text because the parameters come from it.
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("SITUACAO")).setDirection(db::ParamDirection::InOut);
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("COR_LABEL")).setDirection(db::ParamDirection::Out);

    auto* filtros = new QFrame(this);
    filtros->setObjectName(QStringLiteral("pnFiltros"));
    auto* grade = new QGridLayout(filtros);
    Combo_Empresa = ComboEmpresas(QStringLiteral("Combo_Empresa"), DS_Empresa, filtros);
    Combo_Empresa->onCloseUp = [this](QObject* s) { Combo_EmpresaCloseUp(s); };
    CheckBox6 = new QCheckBox(QStringLiteral("Entrada"), filtros);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    CheckBox6->setChecked(true);
    const DatasPeriodo periodo =
        CriaDatasPeriodo(QStringLiteral("DataInicialEd"), QStringLiteral("DataFinalEd"), filtros);
    DataInicialEd = periodo.inicial;
    DataFinalEd = periodo.final;
    PoeEmpresaPeriodo(*grade, Combo_Empresa, CheckBox6, periodo);
    int coluna = 3;
    // The six boxes take columns 3 to 8 of row 1, and the counter ends at 9, the empty column that
    // receives the stretch. Each box shows its object name as text until FormShow applies the real
    // caption.
    for (const CaixaSituacao& c : kCaixas) {
        auto* caixa = new QCheckBox(QString::fromLatin1(c.nome), filtros);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        caixa->setChecked(true);
        this->*c.caixa = caixa;
        grade->addWidget(caixa, 1, coluna++);
    }
    grade->setColumnStretch(coluna, 1);
    ClientLayout()->addWidget(filtros);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setDataSource(&DS_Nota_Entrada);
    DBGrid1->addColumns(kColunas, QStringLiteral("DBGrid1"));
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { DBGrid1DrawColumnCell(cell); };
    DBGrid1->openWithButton(B_Altera);
    LigaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);

    b_executa = AdicionaBotao(QStringLiteral("b_executa"), QStringLiteral("Executa Consulta"),
                              QStringLiteral("Executa a consulta com os filtros informados (F9)"));
    BtneDoc = AdicionaBotao(QStringLiteral("BtneDoc"), QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"));
    btnImportaXML = AdicionaBotao(QStringLiteral("btnImportaXML"), QStringLiteral("&Importa XML"),
                                  QStringLiteral("Importa o XML de um fornecedor"));
    int ordem = 0;
    // Numbers the buttons in their present order but gives the exit button 1000, so it sorts last.
    // With new, exit and query in that order the tags are 0, 1000 and 1.
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    ExecutaConsulta1 = PopupMenu1->addItem(QStringLiteral("ExecutaConsulta1"), QStringLiteral("Executa Consulta"),
                                           QKeySequence(Qt::Key_F9));
    eDoc1 = PopupMenu1->addItem(QStringLiteral("eDoc1"), QStringLiteral("eDoc"));
    ImportaXML1 = PopupMenu1->addItem(QStringLiteral("ImportaXML1"), QStringLiteral("Importa XML"));
    ui::bindClick(b_executa, this, &TF_Nota_Entrada::b_executaClick);
    ui::bindClick(BtneDoc, this, &TF_Nota_Entrada::BtneDocClick);
    ui::bindClick(btnImportaXML, this, &TF_Nota_Entrada::btnImportaXMLClick);
    ui::bindClick(B_Novo, this, &TF_Nota_Entrada::B_NovoClick);
    // F9 runs the query only while its button may be used.
    ui::bindMenuClick(ExecutaConsulta1, this, [this](QObject* s) {
        if (b_executa->isEnabled()) b_executaClick(s);
    });
    ui::bindMenuClick(eDoc1, this, &TF_Nota_Entrada::BtneDocClick);
    ui::bindMenuClick(ImportaXML1, this, &TF_Nota_Entrada::btnImportaXMLClick);
    // The clicked signal comes from the user and not from setChecked, so ticking the box during
    // construction does not run the handler; FormShow sets the first dates itself.
    connect(CheckBox6, &QCheckBox::clicked, this, [this] { CheckBox6Click(CheckBox6); });
    B_Print->hide();
    Imprime1->setVisible(false);
    BtnImprimeNota = AdicionaBotao(QStringLiteral("BtnImprimeNota"), QStringLiteral("Imprime &Nota"),
                                   QStringLiteral("Imprimir a nota de entrada selecionada"));
    ImprimeNota1 = PopupMenu1->addItem(QStringLiteral("ImprimeNota1"), QStringLiteral("Imprime Nota"));
    ui::bindClick(BtnImprimeNota, this, &TF_Nota_Entrada::BtnImprimeNotaClick);
    ui::bindMenuClick(ImprimeNota1, this, &TF_Nota_Entrada::BtnImprimeNotaClick);
    RDprint1.OpcoesPreview.Preview = true;
    RDprint1.Titulo = QStringLiteral("Nota de Entrada");
    // Registered before the gate is read, so a refused window is registered too, and the
    // destructor withdraws it in either case.
    layouts::RegistraJanelaNotaEntradaGlobal(this);
    RegistraCustoMedioNotaEntradaAnterior(this, [this](double sequencial, QObject* importacao) {
        AtualizaCustoMedioNotaImportada(sequencial, importacao);
    });

    resize(1200, 660);

    // The creation gate: this family is refused while the unified one is on.
    vAtivaCadNotaEntrada = true;
    // Only the value 1 closes the gate. An empty or non-numeric setting converts to 0 and leaves
    // the window usable.
    if (LeConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")).toInt() == 1) {
        vAtivaCadNotaEntrada = false;
        // Said in the window itself, which stays for the clerk to read and leave.
        MostraTelaDesativada(
            *this,
            QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Desative o parâmetro "
                           "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "));
    } else {
        // Set only when the gate is open, so a refused window has no main table and no import
        // window from here.
        MainTable = &Q_Nota_Entrada;
        F_Dados_XML = new TF_Dados_XML(this);
    }
    // Comes last so that whatever runs on creation finds the controls, the queries and the gate
    // flag ready.
    fireCreate();
}

TF_Nota_Entrada::~TF_Nota_Entrada() { layouts::RetiraJanelaNotaEntradaGlobal(this); }

// Needs a listed note that already has its key, then looks up the layout named in the
// configuration and calls it with that key.
void TF_Nota_Entrada::BtnImprimeNotaClick(QObject*) {
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione a nota de entrada a imprimir."), ui::mtWarning, ui::mbOK);
        return;
    }
    if (Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Grave a nota de entrada antes de imprimi-la."), ui::mtWarning, ui::mbOK);
        return;
    }
    using Layout = void (*)(QObject*, print::RDprint*, double);
    Layout layout = nullptr;
    try {
        // The cast checks nothing, so every layout that can be configured here must have exactly
        // the Layout signature: owner, printer and the note's key as a double. A layout that
        // cannot be loaded ends in a translated message instead of a print.
        layout = reinterpret_cast<Layout>(
            layouts::EnderecoLayout(LeConfiguracao(QStringLiteral("imprime_nota_entrada")).toString()));
    } catch (const layouts::ErroCarregandoDll& e) {
        ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
        return;
    }
    // The layout reads id_propriedade as the window holds it (0: none chosen).
    try {
        layout(this, &RDprint1, Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat());
    } catch (const Abort&) {
        // The form's own message, if any, was shown.
    }
}

double TF_Nota_Entrada::EmpresaSelecionada() const { return EmpresaDoCombo(*Combo_Empresa); }

// Covers the last 60 days up to today: on 30 June the range starts on 1 May.
void TF_Nota_Entrada::DatasPadrao() {
    const QDate hoje = hojeServidor();
    DataInicialEd->setDate(hoje.addDays(-60));
    DataFinalEd->setDate(hoje);
}

// Does nothing in a refused window. Otherwise the order matters: companies are loaded before the
// combo is given its value, and combo and dates are set before the query parameters are read from
// them.
void TF_Nota_Entrada::FormShow(QObject* sender) {
    if (!vAtivaCadNotaEntrada) return;
    Q_ConfigZelta.close();
    Q_ConfigZelta.open();
    vCalculoFaturamento = Q_ConfigZelta.fieldByName("CALCULO_FATURAMENTO").asString();
    for (const CaixaSituacao& c : kCaixas)
        AplicaSituacaoTela(SP_DESCRICAO_SITUACAO_TELAS, this->*c.caixa, QString::fromLatin1(c.codigoTela));

    Q_Empresa.close();
    Q_Empresa.open();
    Combo_Empresa->reloadList();
    Combo_Empresa->setKeyValue(EmpresaAtual());
    DatasPadrao();

    Q_Nota_Entrada.close();
    Q_Nota_Entrada.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    // The first listing accepts all six situations, which agrees with the boxes being ticked at
    // construction.
    for (const CaixaSituacao& c : kCaixas)
        Q_Nota_Entrada.paramByName(QString::fromLatin1(c.parametro)).setAsString(QStringLiteral("S"));
    // Zero stands for no particular note. The before-open handler then leaves the key block off
    // and lets the period apply.
    Q_Nota_Entrada.paramByName(QStringLiteral("CHAVE")).setAsFloat(0);
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(DataInicialEd->date());
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(DataFinalEd->date());
    // The base class runs after the parameters are bound, so an opening of the list made there
    // already finds its filters.
    TF_EntryGrid2::FormShow(sender);

    // Switches on a package flag for this session; FormDestroy switches it off again with 0.
    executaBloco(QStringLiteral("BEGIN Zelta_mat.pkg_nota_entrada.set_nota_suprimento(1); COMMIT; END;"));

    // The entry flow is read for the company of the first listed note, or for company 0 when the
    // list is closed or empty. The electronic invoice settings further down use the current
    // company instead.
    const QVariant empresaPrimeira = Q_Nota_Entrada.active() && !Q_Nota_Entrada.isEmpty()
                                         ? Q_Nota_Entrada.fieldByName("CODIGO_EMPRESA").value()
                                         : QVariant(0);
    vFluxoEntrada = db::Query::scalar(QStringLiteral("SELECT /*PRG#1753*/ fluxo_entrada FROM ZELTA_VEN.PARAMETROS "
                                                     "WHERE CODIGO_EMPRESA = :p_codigo_empresa"),
                                      {{QStringLiteral("p_codigo_empresa"), empresaPrimeira}}, QString())
                        .toString();
    db::Query parametros(DataBaseName());
    parametros.open(QStringLiteral("SELECT /*PRG#1753*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE "
                                   "FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                    {{QStringLiteral("EMPRESA"), EmpresaAtual()}});
    utiliza_nfe = int(parametros.fieldByName("UTILIZA_NFE").asInteger());
    tipo_ambiente = int(parametros.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger());
}

void TF_Nota_Entrada::FormDestroy(QObject* sender) {
    // A refused window left FormShow before setting the package flag, so there is nothing to undo.
    if (!vAtivaCadNotaEntrada) return;
    TF_EntryGrid2::FormDestroy(sender);
    try {
        executaBloco(QStringLiteral("BEGIN Zelta_mat.pkg_nota_entrada.set_nota_suprimento(0); COMMIT; END;"));
    } catch (const std::exception&) {
        // The session flag dies with the session; a closing window has no one to tell.
    }
}

// Closes first, then rebinds every filter from the screen. A ticked box sends "S" and an unticked
// one "N", so with no box ticked all six situations are sent as "N".
void TF_Nota_Entrada::b_executaClick(QObject*) {
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    for (const CaixaSituacao& c : kCaixas)
        Q_Nota_Entrada.paramByName(QString::fromLatin1(c.parametro))
            .setAsString((this->*c.caixa)->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    Q_Nota_Entrada.paramByName(QStringLiteral("CHAVE")).setAsFloat(0);
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(DataInicialEd->date());
    Q_Nota_Entrada.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(DataFinalEd->date());
    Q_Nota_Entrada.open();
}

// Rebinds the company alone. Situation boxes and dates changed since the last run wait for the
// query button, but the period box is read at each opening and so takes effect here too.
void TF_Nota_Entrada::Combo_EmpresaCloseUp(QObject*) {
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    Q_Nota_Entrada.open();
}

// Switching the period off empties and locks the dates; switching it on again restores the default
// 60 days and not the dates typed before.
void TF_Nota_Entrada::CheckBox6Click(QObject*) {
    const bool periodo = CheckBox6->isChecked();
    DataInicialEd->setEnabled(periodo);
    DataFinalEd->setEnabled(periodo);
    if (periodo) {
        DatasPadrao();
    } else {
        DataInicialEd->clearDate();
        DataFinalEd->clearDate();
    }
}

void TF_Nota_Entrada::Q_Nota_EntradaBeforeOpen(db::DataSet&) {
    // Switching blocks rewrites the SQL, which drops the parameters: they are
    // kept and given back.
    QHash<QString, QVariant> valores;
    for (const char* nome : {"CODIGO_EMPRESA", "ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "FECHADA",
                             "CHAVE", "DATA_INICIAL", "DATA_FINAL"})
        if (db::Parameter* p = Q_Nota_Entrada.findParam(QString::fromLatin1(nome)))
            valores.insert(QString::fromLatin1(nome), p->value());
    // Read from the saved values because the first block switch already drops the parameters. A
    // missing parameter counts as 0.
    const double chave = valores.value(QStringLiteral("CHAVE")).toDouble();
    // The two blocks exclude each other. Key 0 with the box ticked filters by period; key 1234
    // filters by key and ignores the period, whatever the box says; key 0 with the box clear uses
    // neither.
    AtivaBlocosSQL(Q_Nota_Entrada, {QStringLiteral("DATA")}, CheckBox6->isChecked() && chave == 0);
    AtivaBlocosSQL(Q_Nota_Entrada, {QStringLiteral("CHAVE")}, chave != 0);
    // A name that the rewritten SQL no longer contains has no parameter and is skipped.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Parameter* p = Q_Nota_Entrada.findParam(it.key())) p->setValue(it.value());
    // Bound values keep their types even when a run leaves them empty.
    for (const char* nome : {"DATA_INICIAL", "DATA_FINAL"})
        if (db::Parameter* p = Q_Nota_Entrada.findParam(QString::fromLatin1(nome))) p->setDataType(db::FieldType::DateTime);
}

void TF_Nota_Entrada::Q_Nota_EntradaAfterOpen(db::DataSet&) {
    // The document parameters are kept per company, so when no company is chosen the current one
    // supplies them.
    double empresa = EmpresaSelecionada();
    if (empresa <= 0) empresa = EmpresaAtual();
    Q_NotaEntradaParametro.close();
    Q_NotaEntradaParametro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_NotaEntradaParametro.open();
    // The list can be opened before this query has been, and the country test below needs its row.
    if (!Q_ConfigZelta.active()) Q_ConfigZelta.open();
    // The company's own number mask is applied for this country code alone, both for showing and
    // for typing. With any other code the field keeps its existing format.
    if (Q_ConfigZelta.fieldByName("CODIGO_PAIS_EMPRESA").asInteger() == 5860) {
        const QString mascara = Q_NotaEntradaParametro.fieldByName("MASCARA_NUMERO_DOCUMENTO").asString();
        if (db::Field* f = Q_Nota_Entrada.findField(QStringLiteral("NOTA_ENTRADA"))) {
            f->setDisplayFormat(mascara);
            f->setEditMask(mascara);
        }
    }
    // Formats are given again after each opening. Fields are looked up with findField, so a column
    // absent from the SELECT is passed over without an error.
    for (const char* campo : kValores)
        if (db::Field* f = Q_Nota_Entrada.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    for (const char* campo : kQuantidades)
        if (db::Field* f = Q_Nota_Entrada.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    // Groups the 44 digits of the electronic invoice access key: 2, 4, 14, 2, 3, 9, 9 and 1.
    if (db::Field* f = Q_Nota_Entrada.findField(QStringLiteral("CHAVE_ACESSO_NFE")))
        f->setEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
}

void TF_Nota_Entrada::DBGrid1DrawColumnCell(ui::GridCell& cell) {
    // White text wins on the focused selected row, where a situation colour could be unreadable.
    // When the grid loses focus, that row goes back to its situation colour.
    if (cell.selected && DBGrid1->hasFocus()) {
        cell.textColor = Qt::white;
        return;
    }
    const QString situacao = Q_Nota_Entrada.fieldByName("SITUACAO").asString();
    // Takes the colour from the filter box itself, so grid and filters agree. The six letters
    // differ, so at most one matches; an unknown or empty letter leaves the cell's colour alone.
    for (const CaixaSituacao& c : kCaixas)
        if (situacao == QLatin1String(c.letra)) cell.textColor = ui::fontColor(this->*c.caixa);
}

void TF_Nota_Entrada::BtneDocClick(QObject*) {
    // The row must carry an electronic document id, since that id is what the manager is opened
    // with. The test for an empty list comes first because the field is read from the current row.
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty() ||
        Q_Nota_Entrada.fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    IImplementsEdocRef gerenciador;
    CriarGerenciadorEdoc(0, gerenciador, Q_Nota_Entrada.fieldByName("CODIGO_EMPRESA").asFloat());
    TNFe nfe;
    gerenciador->gerenciarNFe(int(Q_Nota_Entrada.fieldByName("ID_NOTA_FISCAL").asInteger()), nfe);
    gerenciador.release();
    // Reopens the list so that changes made in the manager show up; the before-open handler
    // carries the same filters over.
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.open();
}

void TF_Nota_Entrada::btnImportaXMLClick(QObject*) {
    // The import needs a company to work for, so without one the focus goes to the combo and
    // nothing is imported.
    if (EmpresaSelecionada() == 0) {
        ui::Dialogs::messageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        Combo_Empresa->setFocus();
        return;
    }
    // The constructor normally creates this window; it is created again here if the pointer is
    // empty.
    if (!F_Dados_XML) F_Dados_XML = new TF_Dados_XML(this);
    F_Dados_XML->ImportaXML(this, EmpresaSelecionada());
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.open();
}

// --- New, change and delete -----------------------------------------------------------

void TF_Nota_Entrada::B_NovoClick(QObject*) {
    TF_Nota_Entrada_Detalhe* d = detalhe();
    // Null means the gate refused this window, and the click then does nothing.
    if (!d) return;
    // The detail window is prepared before the insert, because the insert fires the after-insert
    // handler, which also works on that window.
    d->PreparaNovo();
    d->NovoRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada::B_AlteraClick(QObject*) {
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty()) return;
    TF_Nota_Entrada_Detalhe* d = detalhe();
    if (!d) return;
    d->PreparaAlteracao();
    // The note's DEVOLUCAO value decides between supplier and client before editing begins; a new
    // note uses 0 for the same choice.
    d->HabilitaFornecedorOuCliente(int(Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
    d->AlteraRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada::B_ExcluiClick(QObject*) {
    if (!Q_Nota_Entrada.active() || Q_Nota_Entrada.isEmpty()) return;
    if (TF_Nota_Entrada_Detalhe* d = detalhe()) d->ExcluiRegistro(Q_Nota_Entrada);
}

// Asks for a reason to refuse before touching anything. With a reason, it is shown and the delete
// stops with the dependents intact; without one, the dependents go first, ahead of the note's own
// row.
void TF_Nota_Entrada::Q_Nota_EntradaBeforeDelete(db::DataSet&) {
    const QVariant chave = Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const QString motivo = entrada::MotivoNaoExcluiNota(DataBaseName(), chave);
    if (!motivo.isEmpty()) {
        ui::Dialogs::messageDlg(motivo, ui::mtError, ui::mbOK);
        abort();
    }
    // The delete runs in the editor's transaction: the note goes with everything that hangs on it, or nothing goes.
    entrada::ExcluiDependentesNota(DataBaseName(), chave);
}

void TF_Nota_Entrada::Q_Nota_EntradaAfterInsert(db::DataSet&) {
    // The company list may still be closed when a note is inserted, so it is opened before the
    // defaults are filled in.
    if (!Q_Empresa.active()) Q_Empresa.open();
    notaentrada::PreencheNotaNova(Q_Nota_Entrada, EmpresaSelecionada());
    if (TF_Nota_Entrada_Detalhe* d = detalhe()) d->HabilitaFornecedorOuCliente(0);
}

void TF_Nota_Entrada::Q_Nota_EntradaAfterPost(db::DataSet&) {
    notaentrada::DepoisDeGravarNota(Q_Nota_Entrada, detalhe());
}

TF_Nota_Entrada_Detalhe* TF_Nota_Entrada::detalhe() const {
    // The detail window takes a non-const owner, hence the cast in this const method. The function
    // handed to obtem creates the window, or gives null while the gate is closed, so callers test
    // the result.
    auto* lista = const_cast<TF_Nota_Entrada*>(this);
    return detalhe_.obtem(
        [lista] { return lista->vAtivaCadNotaEntrada ? new TF_Nota_Entrada_Detalhe(lista) : nullptr; });
}

// --- Entry ---------------------------------------------------------------------------

void ExecutaNotaEntrada(bool modal) {
    // Passes the clock as a function and not as a time, so the hour is taken when it is asked for.
    ExecutaNotaEntrada(modal, [] { return QDateTime::currentDateTime(); });
}

void ExecutaNotaEntrada(bool modal, const std::function<QDateTime()>& relogioLocal) {
    // The connection comes first because the window's constructor already reads the configuration.
    // F_Nota_Entrada is a QPointer, so it turns null by itself once the window is destroyed.
    GaranteConexaoBiblioteca();
    F_Nota_Entrada = zelta::Application->createForm<TF_Nota_Entrada>();
    ShowLibraryForm(F_Nota_Entrada, modal, relogioLocal);
}

} // namespace zelta
