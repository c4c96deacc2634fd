/*
 * Builds the notes list window and keeps its filter panel, grid and buttons in step with one
 * dataset, MainTable. Opening MainTable runs MainTableBeforeOpen, which turns the panel's company,
 * dates and ticked boxes into parameters and filter letters; a new filter therefore takes effect
 * by closing and opening the list again. After an open, the columns get their formats and the
 * buttons are set; moving between rows checks the note's history. The click handlers read the
 * current row and pass its identifiers to windows built by registered creators, which are released
 * when the click ends, except the detail form, which stays until FormDestroy.
 */
#include "fiscalnotes/U_NotasFiscais.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/U_HistoricoAlteracaoNFSaida.h"
#include "fiscalnotes/U_NotasFiscais_p.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>

namespace zelta {

// Points at the newest window: ExecutaNotasFiscais overwrites it on each call, and the QPointer
// turns null by itself when that window is destroyed.
QPointer<TF_NotasFiscais> F_NotasFiscais;

namespace {

using namespace notasfiscais;

// A situation box: the code the description procedure knows it by and the
// note letter it adds to the list's filter.
struct CaixaSituacao {
    // A pointer to member lets one static table serve any instance. The constructor stores the box
    // through it; FormShow and MainTableBeforeOpen later read it without a null test, so each row
    // needs its box created there.
    QCheckBox* TF_NotasFiscais::*caixa;
    const char* nome;
    const char* legenda;
    // Not interchangeable with letra. Emitidas is "A" here but "I" in the filter and in
    // SITUACAO_NOTA, and Em Emissão is "E" here but "G" there; the other two rows happen to use
    // one letter for both.
    const char* codigoTela;
    const char* letra;
};

// In the order the boxes are asked for and their letters written.
const CaixaSituacao kCaixas[] = {
    {&TF_NotasFiscais::CkbEmEmissao, "CkbEmEmissao", "* Em Emissão", "E", "G"},
    {&TF_NotasFiscais::CkbEmitidas, "CkbEmitidas", "* Emitida", "A", "I"},
    {&TF_NotasFiscais::CkbCanceladas, "CkbCanceladas", "* Cancelada", "C", "C"},
    {&TF_NotasFiscais::CkbDenegadas, "CkbDenegadas", "* Denegada", "R", "R"},
};

// The grid's columns.
const ui::ColumnSpec kColunas[] = {
    {"DBGrid1Modelo", "MODELO_DOCUMENTO", "Mod.", 40},
    {"DBGrid1Especie", "ESPECIE", "Esp.", 40},
    {"DBGrid1Serie", "SERIE", "Série", 40},
    {"DBGrid1Documento", "NOTA_SAIDA", "Documento", 75},
    {"DBGrid1Situacao", "DESC_SITUACAO", "Situação", 120},
    {"DBGrid1Modo", "DESC_FORMA_EMISSAO", "Modo", 110},
    {"DBGrid1Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 65},
    {"DBGrid1Destinatario", "CODIGO_CLIENTE_FORNECEDOR", "Destinatário", 80},
    {"DBGrid1RazaoSocial", "NOME_CLIENTE_FORNECEDOR", "Razão Social ", 230},
    {"DBGrid1Emissao", "DATA_EMISSAO", "Emissão", 80},
    {"DBGrid1Saida", "DATA_SAIDA", "Saída", 80},
    {"DBGrid1ValorTotal", "VALOR_TOTAL", "Valor Total", 100},
    {"DBGrid1CCe", "CCE", "CCe", 40},
    {"DBGrid1Criacao", "CRIACAO", "Criação", 190},
};

// Looked up with findField after each open, so a name that the list's query does not return is
// skipped instead of stopping the open.
const char* const kValores[] = {"TOTAL_PRODUTOS", "DESCONTO",         "VALOR_TOTAL",        "VALOR_IPI",
                                "ALIQUOTA_FRETE", "VALOR_ICMS_FRETE", "DESPESAS_ACESSORIAS"};
const char* const kPesos[] = {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"};

// Frees a window another unit created for one click.
void LiberaJanela(QWidget* janela) {
    // Null does nothing, so the scope guards can hand over whatever pointer the creator returned.
    if (!janela) return;
    // A ui::Form is released through its own free(); qobject_cast gives null for any other widget,
    // which is deleted directly.
    if (auto* form = qobject_cast<ui::Form*>(janela)) form->free();
    else delete janela;
}

} // namespace

TF_NotasFiscais::TF_NotasFiscais(QWidget* owner)
    : TF_EntryGrid5(owner), Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      SP_DESCRICAO_SITUACAO_TELAS(DataBaseName(), QStringLiteral("SP_DESCRICAO_SITUACAO_TELAS")) {
    setObjectName(QStringLiteral("F_NotasFiscais"));
    setCaption(QStringLiteral("Notas Fiscais"));

    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresa));
    SP_DESCRICAO_SITUACAO_TELAS.sql().setText(QString::fromUtf8(kSqlDescricaoSituacao));
    // SITUACAO carries the box's code to the server and brings a value back in the same parameter,
    // while COR_LABEL only comes back.
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("SITUACAO")).setDirection(db::ParamDirection::InOut);
    SP_DESCRICAO_SITUACAO_TELAS.paramByName(QStringLiteral("COR_LABEL")).setDirection(db::ParamDirection::Out);
    MainTable.sql().setText(sqlNotas());
    // The hooks go through virtual methods, so a derived window that overrides them is called
    // without assigning the hooks again.
    MainTable.beforeOpen = [this](db::DataSet& ds) { MainTableBeforeOpen(ds); };
    MainTable.afterScroll = [this](db::DataSet& ds) { MainTableAfterScroll(ds); };

    // Filter panel: company, period and the situation boxes.
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel_Filtro"));
    auto* grade = new QGridLayout(painel);
    combo_empresas = ComboEmpresas(QStringLiteral("combo_empresas"), DS_Empresa, painel);
    ZozazoDateTimeEdit1 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit1"), painel);
    ZozazoDateTimeEdit2 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit2"), painel);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), painel), 0, 0);
    grade->addWidget(combo_empresas, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial"), painel), 0, 1);
    grade->addWidget(ZozazoDateTimeEdit1, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Final"), painel), 0, 2);
    grade->addWidget(ZozazoDateTimeEdit2, 1, 2);
    // Columns 0 to 2 hold the company and the two dates. The four boxes take 3 to 6, which leaves
    // coluna at 7 for the stretch that absorbs spare width.
    int coluna = 3;
    for (const CaixaSituacao& c : kCaixas) {
        auto* caixa = new QCheckBox(QString::fromUtf8(c.legenda), painel);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        this->*c.caixa = caixa;
        grade->addWidget(caixa, 1, coluna++);
    }
    grade->setColumnStretch(coluna, 1);
    ClientLayout()->addWidget(painel);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->addColumns(kColunas);
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { DBGrid1DrawColumnCell(cell); };
    DBGrid1->openWithButton(B_Altera);
    LigaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);

    Btn_Edoc = AdicionaBotao(QStringLiteral("Btn_Edoc"), QStringLiteral("e&Doc"),
                             QStringLiteral("Gerencia a NF-e da nota no gerenciador de documentos eletrônicos"));
    btnCartaCorrecao = AdicionaBotao(QStringLiteral("btnCartaCorrecao"), QStringLiteral("&Carta Correção"),
                                     QStringLiteral("Cartas de correção da NF-e da nota"));
    btnHistorico = AdicionaBotao(QStringLiteral("btnHistorico"), QStringLiteral("&Histórico"),
                                 QStringLiteral("Histórico de alterações da nota"));
    btnEventos = AdicionaBotao(QStringLiteral("btnEventos"), QStringLiteral("E&ventos"),
                               QStringLiteral("Eventos fiscais da NF-e da nota"));
    // The window's own buttons go before "Sair", which stays last.
    int ordem = 0;
    // The tags follow the toolbar's present order, so the widgets keep their relative places: with
    // 12 others they get 0 to 11 and B_Sair gets 1000. The number for B_Sair has to stay above the
    // count of widgets.
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    ui::bindClick(Btn_Edoc, this, &TF_NotasFiscais::Btn_EdocClick);
    ui::bindClick(btnCartaCorrecao, this, &TF_NotasFiscais::btnCartaCorrecaoClick);
    ui::bindClick(btnHistorico, this, &TF_NotasFiscais::btnHistoricoClick);
    ui::bindClick(btnEventos, this, &TF_NotasFiscais::btnEventosClick);
    ui::bindExit(ZozazoDateTimeEdit2, this, &TF_NotasFiscais::ZozazoDateTimeEdit2Exit);

    // New, delete and print are withdrawn in pairs, here the buttons and below their menu items,
    // so that neither route stays visible.
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Exclui), static_cast<QWidget*>(B_Print)})
        w->hide();
    for (ui::MenuItem* m : {Novo1, Exclui1, Imprime1}) m->setVisible(false);
    btnCartaCorrecao->setEnabled(false);
    AtivaBotoesJanelas();

    // Wide enough for every column of the grid (with its indicator and scroll bar): none is cut at the edge.
    int largura = 60;
    for (const ui::ColumnSpec& c : kColunas) largura += c.width;
    // The present columns add up to 1290, so largura is 1350 and the floor of 1100 has no effect.
    // It would matter only after columns were removed or narrowed.
    resize(std::max(1100, largura), 600);
    fireCreate();
}

TF_NotasFiscais::~TF_NotasFiscais() = default;

// Gives 0 when the company query is closed or empty. Callers pass that 0 on as the company code
// instead of testing for it.
double TF_NotasFiscais::EmpresaSelecionada() const {
    return Q_Empresa.active() && !Q_Empresa.isEmpty()
               ? Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat()
               : 0;
}

// Run at the end of construction, on show and after each open of the list, because the answer
// depends both on registered creators and on whether there is a current note.
void TF_NotasFiscais::AtivaBotoesJanelas() {
    const bool temNota = MainTable.active() && !MainTable.isEmpty();
    // One registered creator of the two is enough to enable the button. Which one is used depends
    // on the company, so the click still has to test its own creator.
    const bool cce = CriadorCartaCorrecao(TJanelaCartaCorrecao::ManagerEdoc) ||
                     CriadorCartaCorrecao(TJanelaCartaCorrecao::Componente);
    btnCartaCorrecao->setEnabled(temNota && cce);
    // Needs no note: btnEventosClick opens the window with 0 when the list is closed or empty.
    btnEventos->setEnabled(bool(CriadorConsultaEventosNFe()));
    // Only ever switches editing off. When the detail form exists, the enabled state is left as it
    // stands.
    if (!detalhe_) {
        B_Altera->setEnabled(false);
        Altera1->setEnabled(false);
    }
}

void TF_NotasFiscais::FormShow(QObject* sender) {
    for (const CaixaSituacao& c : kCaixas)
        AplicaSituacaoTela(SP_DESCRICAO_SITUACAO_TELAS, this->*c.caixa, QString::fromLatin1(c.codigoTela));

    Q_Empresa.close();
    // Closed and opened on each show so the companies are read afresh. The combo reloads its list
    // before the key is set, so the key is looked for among the new rows.
    Q_Empresa.open();
    combo_empresas->reloadList();
    combo_empresas->setKeyValue(EmpresaAtual());

    const QDate hoje = QDate::currentDate();
    // The company and a period of today only are in place before the base FormShow runs, so an
    // open of the list from there on finds its filters filled.
    ZozazoDateTimeEdit1->setDate(hoje);
    ZozazoDateTimeEdit2->setDate(hoje);

    TF_EntryGrid5::FormShow(sender);

    // The first pair of parentheses fetches the registered creator and the second runs it. A later
    // show finds the QPointer set and reuses the same form.
    if (!F_NotasFiscaisDetalhe && CriadorDetalheNotaFiscal()) {
        const JanelaCriada<IDetalheNotaFiscal> detalhe = CriadorDetalheNotaFiscal()();
        F_NotasFiscaisDetalhe = detalhe.janela;
        detalhe_ = detalhe.interface;
    }
    AtivaBotoesJanelas();
}

void TF_NotasFiscais::FormDestroy(QObject* sender) {
    // Both pointers are cleared before the form is released, so nothing run during its destruction
    // can reach it through this window.
    detalhe_ = nullptr;
    if (QWidget* detalhe = F_NotasFiscaisDetalhe) {
        F_NotasFiscaisDetalhe = nullptr;
        LiberaJanela(detalhe);
    }
    TF_EntryGrid5::FormDestroy(sender);
}

void TF_NotasFiscais::MainTableBeforeOpen(db::DataSet&) {
    MainTable.paramByName(QStringLiteral("EMPRESA")).setAsFloat(EmpresaSelecionada());
    MainTable.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(ZozazoDateTimeEdit1->date());
    MainTable.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(ZozazoDateTimeEdit2->date());
    // The letters of the previous open are removed first; otherwise a box unticked since then
    // would still count. Ticking Em Emissão and Canceladas leaves G and C under key 0.
    LimpaClausulaIn(0);
    for (const CaixaSituacao& c : kCaixas)
        if ((this->*c.caixa)->isChecked()) InsereClausulaIn(0, QString::fromLatin1(c.letra));
}

void TF_NotasFiscais::MainTableAfterOpen(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    for (const char* campo : kValores)
        if (db::Field* f = MainTable.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    for (const char* campo : kPesos)
        if (db::Field* f = MainTable.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Weight);
    // The mask has 44 digit places, the length of an NF-e access key.
    if (db::Field* chave = MainTable.findField(QStringLiteral("CHAVE_ACESSO_NFE")))
        chave->setEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    AtivaBotoesJanelas();
}

// Costs one query per row change. A count of 1 or more sets HISTORICO to 1 on the row; a count of
// 0 leaves the value the list brought, and the button follows the field, not the count.
void TF_NotasFiscais::MainTableAfterScroll(db::DataSet&) {
    if (MainTable.isEmpty()) return;
    const QVariant sequencial = MainTable.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const int historicos = db::Query::scalar(QString::fromUtf8(kSqlContaHistorico),
                                             {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencial}}, 0)
                               .toInt();
    if (historicos >= 1) MainTable.refreshValue(QStringLiteral("HISTORICO"), 1);
    btnHistorico->setEnabled(MainTable.fieldByName("HISTORICO").asInteger() == 1);
}

void TF_NotasFiscais::DBGrid1DrawColumnCell(ui::GridCell& cell) {
    if (cell.selected && cell.gridFocused) {
        cell.textColor = Qt::white;
        return;
    }
    const QString situacao = MainTable.fieldByName("SITUACAO_NOTA").asString();
    // Anything other than I, G or R falls to the Canceladas box, so C needs no test of its own.
    // The colour is read from the box itself, which keeps rows and legend alike.
    QCheckBox* caixa = situacao == QLatin1String("I")   ? CkbEmitidas
                       : situacao == QLatin1String("G") ? CkbEmEmissao
                       : situacao == QLatin1String("R") ? CkbDenegadas
                                                        : CkbCanceladas;
    cell.textColor = ui::fontColor(caixa);
}

void TF_NotasFiscais::B_LocalizaClick(QObject* sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable.close();
    MainTable.open();
}

void TF_NotasFiscais::ZozazoDateTimeEdit2Exit(QObject*) { ui::performClick(B_Localiza); }

void TF_NotasFiscais::B_AlteraClick(QObject* sender) {
    TF_EntryGrid5::B_AlteraClick(sender);
    // Both are tested because the QPointer turns null if the form is destroyed elsewhere, while
    // the plain interface pointer would not.
    if (!detalhe_ || !F_NotasFiscaisDetalhe) {
        ui::Dialogs::messageDlg(QStringLiteral("A alteração da nota fiscal ainda não está disponível."),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    detalhe_->AlteraRegistro(MainTable);
    // Repeated by hand because editing can leave the cursor on the same row, and the change may
    // have added the note's first history entry.
    MainTableAfterScroll(MainTable);
}

void TF_NotasFiscais::Btn_EdocClick(QObject*) {
    if (!MainTable.active() || MainTable.isEmpty() || MainTable.fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
            ui::mtInformation, ui::mbOK);
        return;
    }
    const int idNota = MainTable.fieldByName("ID_NOTA_FISCAL").asInteger();
    IImplementsEdocRef gerenciador;
    // Covers an exception from the calls below. On the normal path the manager is released
    // explicitly, so it is gone before the list is read again.
    const auto libera = qScopeGuard([&gerenciador] { gerenciador.release(); });
    CriarGerenciadorEdoc(0, gerenciador, EmpresaSelecionada());
    TNFe nota;
    gerenciador->gerenciarNFe(idNota, nota);
    gerenciador.release();
    MainTable.close();
    MainTable.open();
}

void TF_NotasFiscais::btnCartaCorrecaoClick(QObject*) {
    QString mensageiro;
    RetornaMensageiroEmpresa(int(EmpresaSelecionada()), mensageiro);
    // Only "M" selects the manager; any other answer, an empty one included, selects the
    // components.
    const TJanelaCartaCorrecao tipo =
        mensageiro == QLatin1String("M") ? TJanelaCartaCorrecao::ManagerEdoc : TJanelaCartaCorrecao::Componente;
    const CriadorJanela<IImplementsCCe>& criador = CriadorCartaCorrecao(tipo);
    if (!criador) {
        ui::Dialogs::messageDlg(
            tipo == TJanelaCartaCorrecao::ManagerEdoc
                ? QStringLiteral("A carta de correção pelo gerenciador de documentos eletrônicos ainda não está disponível.")
                : QStringLiteral("A carta de correção pelos componentes fiscais ainda não está disponível."),
            ui::mtInformation, ui::mbOK);
        return;
    }
    const QVariant id = MainTable.fieldByName("ID_NOTA_FISCAL").value();
    int quantidade = 0;
    {
        // The inner block ends the window's life before the row is updated. gerenciarCCE takes
        // quantidade by reference, and its value becomes the row's CCE.
        const JanelaCriada<IImplementsCCe> janela = criador();
        const auto libera = qScopeGuard([&janela] { LiberaJanela(janela.janela); });
        janela.interface->gerenciarCCE(id.isNull() ? 0 : id.toInt(), quantidade);
    }
    // By now the letters have been dealt with, so a failure to update the displayed count is shown
    // as a warning and goes no further.
    try {
        MainTable.refreshValue(QStringLiteral("CCE"), quantidade);
    } catch (const std::exception& e) {
        ui::Dialogs::messageBox(QStringLiteral("Problemas ao atualizar a quantidade de CCe´s!") + u'\n' +
                                    TraduzMensagemErro(ui::exceptionMessage(e)),
                                QStringLiteral("Atenção"), ui::MB_ICONWARNING | ui::MB_OK);
    }
}

void TF_NotasFiscais::btnEventosClick(QObject*) {
    const CriadorJanela<IConsultaEventosNFe>& criador = CriadorConsultaEventosNFe();
    if (!criador) {
        ui::Dialogs::messageDlg(QStringLiteral("A consulta de eventos da NF-e ainda não está disponível."),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    const QVariant id = MainTable.active() && !MainTable.isEmpty()
                            ? MainTable.fieldByName("ID_NOTA_FISCAL").value()
                            : QVariant();
    const JanelaCriada<IConsultaEventosNFe> janela = criador();
    const auto libera = qScopeGuard([&janela] { LiberaJanela(janela.janela); });
    janela.interface->ConsultaEventosNFe(id.isNull() ? 0.0 : id.toDouble());
}

void TF_NotasFiscais::btnHistoricoClick(QObject*) {
    auto* historico = zelta::Application->createForm<TF_HistoricoAlteracaoNFSaida>();
    const auto libera = qScopeGuard([historico] { historico->free(); });
    historico->SequencialNota = MainTable.active() && !MainTable.isEmpty()
                                    ? MainTable.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()
                                    : 0;
    historico->showModal();
}

void ExecutaNotasFiscais(bool modal) {
    ExecutaNotasFiscais(modal, [] { return QDateTime::currentDateTime(); });
}

void ExecutaNotasFiscais(bool modal, const std::function<QDateTime()>& relogioLocal) {
    // Comes before the form is created because its constructor already builds queries on
    // DataBaseName().
    GaranteConexaoBiblioteca();
    F_NotasFiscais = zelta::Application->createForm<TF_NotasFiscais>();
    ShowLibraryForm(F_NotasFiscais, modal, relogioLocal);
}

} // namespace zelta
