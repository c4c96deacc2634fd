// The entry category of an earlier-family note: what it switches on the
// detail window (tabs, groups, panels, the counterpart), what it completes in
// the header (model, series, species, number) and its search.
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/ui/ControlEvents.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

// True while the header can be written, whether the note is new or stored. Code that calls muda on
// the header tests this first, and a note that is merely being looked at fails the test.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// The category with its document model; the model's default series comes
// formatted when the model has a format.
const char* const kSqlCategoria =
    R"(SELECT /*PRG #1754*/ C.*, M.CODIGO CODIGO_MODELO_EFD, M.DESCRICAO DESCRICAO_MODELO_EFD,
       CASE WHEN M.FORMATO_SERIE IS NOT NULL AND M.SERIE_PADRAO IS NOT NULL
            THEN LTRIM(TO_CHAR(TO_NUMBER(M.SERIE_PADRAO), M.FORMATO_SERIE)) ELSE M.SERIE_PADRAO END SERIE_MODELO_EFD
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD
 WHERE C.CODIGO_CATEGORIA = :CATEGORIA)";

// Active categories the user may use (no user list, or the user on it).
const char* const kSqlCategoriasPermitidas =
    R"(SELECT /*PRG #1754*/ C.DESCRICAO "Descrição", C.CODIGO_CATEGORIA "Código"
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C
 WHERE C.ATIVA = 1
   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0
        OR EXISTS (SELECT 1 FROM ZELTA_MAT.CATEGORIA_ENTRADA_USUARIO U
                    WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.CODIGO_CATEGORIA AND U.USUARIO = USER)))";

// The LEFT JOIN keeps the sales parameters of a firm that has no finance row, and a null XML
// version is read as '3.10'.
const char* const kSqlParametros = R"(SELECT /*PRG #1754*/ V.*, NVL(V.VERSAO_XML_NFE, '3.10') VERSAO_NFE
  FROM ZELTA_VEN.PARAMETROS V LEFT JOIN ZELTA_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = V.CODIGO_EMPRESA
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// SERIE_FORMATADA is null unless the model has both a format and a default series, while
// kSqlCategoria falls back to the plain series; a caller here must therefore test the parts
// itself. With SERIE_PADRAO '1' and FORMATO_SERIE '000', TO_CHAR gives ' 001' with a blank for the
// sign, and LTRIM leaves '001'.
const char* const kSqlModelo = R"(SELECT /*PRG #1754*/ ESPECIE_PADRAO, SERIE_PADRAO, FORMATO_SERIE,
       CASE WHEN FORMATO_SERIE IS NOT NULL AND SERIE_PADRAO IS NOT NULL
            THEN LTRIM(TO_CHAR(TO_NUMBER(SERIE_PADRAO), FORMATO_SERIE)) END SERIE_FORMATADA
  FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO_MODELO_DOCUMENTO)";

// The next number of the firm's own returns of a species and series: one
// past the highest used by its outgoing notes and its own-issued entries.
const char* const kSqlProximaDevolucao = R"(SELECT /*PRG #1754*/ GREATEST(
       NVL((SELECT MAX(NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA
             WHERE CODIGO_EMPRESA = :EMPRESA AND ESPECIE = :ESPECIE AND SERIE = :SERIE), 0),
       NVL((SELECT MAX(NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA
             WHERE ORIGEM = 'D' AND CODIGO_EMPRESA = :EMPRESA AND ESPECIE = :ESPECIE AND SERIE = :SERIE), 0)) + 1
  FROM DUAL)";

// The group starts hidden, so nothing tied to a category shows before a category asks for it. The
// parent owns it, but the caller still has to put it in a layout. The title is decoded as UTF-8
// for its accents; the object name must be plain Latin-1.
QGroupBox* grupo(QWidget* pai, const char* nome, const char* titulo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->hide();
    return g;
}

// A frame on the same terms as grupo: hidden at first, owned by the parent, placed by the caller.
QFrame* painel(QWidget* pai, const char* nome) {
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->hide();
    return p;
}

// Unlike grupo and painel this does not hide what it makes; a label that stands alone and depends
// on the category has to be hidden by the caller, as LabelUFDestino is.
QLabel* rotulo(QWidget* pai, const char* nome, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Builds the controls that DBEdit28Exit and AplicaCategoria later show, hide and enable. It needs
// the window's own panels, tabs, page control, DBGrid2, b_categoria and DBEdit28 to exist already.
// Run it once per window: a second call would create another set of widgets and move the member
// pointers to it, leaving the first set in the layouts.
void TF_Nota_Entrada_Detalhe::MontaCategoria() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_EspecieSerie.sql().setText(QString::fromUtf8(kSqlModelo));
    // The three queries are only prepared here. Their rows are read later, by AbreParametros,
    // AbreEspecieSerie and the freight step of AplicaCategoria, once the note's firm, model or
    // category is known.
    for (db::Query* q : {&Q_Parametros, &Q_EspecieSerie, &Q_UF}) q->setDatabaseName(DataBaseName());
    DS_UF.setDataSet(&Q_UF);
    // The added NULL row lets the user choose no state at all, and UNION also drops repeated
    // states.
    Q_UF.sql().setText(
        QStringLiteral("SELECT /*PRG #1754*/ UF FROM ZELTA_MAT.ESTADO UNION SELECT NULL FROM DUAL ORDER BY 1"));

    // The casts to a layout class in this method are unchecked: Panel1 and PnlDados must have a
    // grid layout, and the tab sheets a vertical box. Changing one of those layouts elsewhere
    // means changing the cast here too.
    auto* cab = static_cast<QGridLayout*>(Panel1->layout());
    DBText1 = new ui::DBText(QStringLiteral("DBText1"), Panel1);
    DBText1->setDataSource(fonte);
    DBText1->setDataField(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    // A long name goes on over a second line rather than losing its end.
    DBText1->setWordWrap(true);
    cab->addWidget(DBText1, 0, 9);
    // The origin note of a complement, beside the number.
    LblNFOrigem = rotulo(Panel1, "LblNFOrigem", "NF Origem");
    dbNFOrigem = new ui::DBEdit(QStringLiteral("dbNFOrigem"), Panel1);
    dbNFOrigem->setDataSource(fonte);
    dbNFOrigem->setDataField(QStringLiteral("NOTA_COMPLEMENTO"));
    b_NF_Origem = new ui::SpeedButton(QStringLiteral("b_NF_Origem"), QStringLiteral("..."), Panel1);
    LblSerieComplemento = rotulo(Panel1, "LblSerieComplemento", "Série");
    dbSerieOrigem = new ui::DBEdit(QStringLiteral("dbSerieOrigem"), Panel1);
    dbSerieOrigem->setDataSource(fonte);
    dbSerieOrigem->setDataField(QStringLiteral("SERIE_COMPLEMENTO"));
    int coluna = 0;
    // The five controls take columns 0 to 4 of row 3 in list order and stay hidden until a
    // category with NOTA_COMPLEMENTO shows them; AplicaCategoria walks the same five.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LblNFOrigem, dbNFOrigem, b_NF_Origem, LblSerieComplemento, dbSerieOrigem}) {
        cab->addWidget(w, 3, coluna++);
        w->hide();
    }

    // Dados: the extra value edit, reception, destination state and the middle groups.
    auto* grade = static_cast<QGridLayout*>(PnlDados->layout());
    DBEdit9 = new ui::DBEdit(QStringLiteral("DBEdit9"), PnlDados);
    DBEdit9->setDataSource(fonte);
    DBEdit9->setDataField(QStringLiteral("DESPESAS_ACESSORIAS"));
    ui::bindEnter(DBEdit9, this, &TF_Nota_Entrada_Detalhe::DBEdit9Enter);
    ui::bindExit(DBEdit9, this, &TF_Nota_Entrada_Detalhe::DBEdit9Exit);
    // The row count is taken before anything is added, so the new controls go below what the grid
    // already holds: the value and the state share this row, and the reception panel spans the
    // four columns of the next.
    const int linha = grade->rowCount();
    grade->addWidget(new QLabel(QStringLiteral("Desp. Acessórias"), PnlDados), linha, 0);
    grade->addWidget(DBEdit9, linha, 1);
    LabelUFDestino = rotulo(PnlDados, "LabelUFDestino", "UF Destino");
    DBLookupComboBox1 = new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox1"), PnlDados);
    DBLookupComboBox1->setDataSource(fonte);
    DBLookupComboBox1->setDataField(QStringLiteral("UF_DESTINO"));
    DBLookupComboBox1->setListSource(&DS_UF);
    // The key and the shown text are the same column, so UF_DESTINO receives the state code
    // exactly as the list displays it.
    DBLookupComboBox1->keyField = DBLookupComboBox1->listField = QStringLiteral("UF");
    grade->addWidget(LabelUFDestino, linha, 2);
    grade->addWidget(DBLookupComboBox1, linha, 3);
    LabelUFDestino->hide();
    DBLookupComboBox1->hide();
    PnRecepcao = painel(PnlDados, "PnRecepcao");
    auto* recepcao = new QHBoxLayout(PnRecepcao);
    recepcao->setContentsMargins(0, 0, 0, 0);
    recepcao->addWidget(new QLabel(QStringLiteral("Recepção do produto"), PnRecepcao));
    grade->addWidget(PnRecepcao, linha + 1, 0, 1, 4);

    auto* dados = static_cast<QVBoxLayout*>(TabSheetDados->layout());
    GroupBox6 = grupo(TabSheetDados, "GroupBox6", "Boletim Ocorrência");
    auto* boletim = new QHBoxLayout(GroupBox6);
    SpeedButton8 = new ui::SpeedButton(QStringLiteral("SpeedButton8"), QStringLiteral("Adiciona"), GroupBox6);
    SpeedButton9 = new ui::SpeedButton(QStringLiteral("SpeedButton9"), QStringLiteral("Exclui"), GroupBox6);
    boletim->addWidget(SpeedButton8);
    boletim->addWidget(SpeedButton9);
    GRB_RegraFinanceira = grupo(TabSheetDados, "GRB_RegraFinanceira", "Regra Financeira");
    gbOrdemAbastecimento = grupo(TabSheetDados, "gbOrdemAbastecimento", "Ordem Abastecimento");
    grbContratoDespesas = grupo(TabSheetDados, "grbContratoDespesas", "Contrato Despesas");
    gbCartaFrete = grupo(TabSheetDados, "gbCartaFrete", "Carta Frete");
    groupOrdemCompraAnimais = grupo(TabSheetDados, "groupOrdemCompraAnimais", "Ordem Compra Animais");
    for (QGroupBox* g : {GroupBox6, GRB_RegraFinanceira, gbOrdemAbastecimento, grbContratoDespesas, gbCartaFrete,
                         groupOrdemCompraAnimais}) {
        // GroupBox6 already got its horizontal layout above, and a Qt widget takes only one
        // layout; the test gives a vertical one just to the groups still without.
        if (!g->layout()) new QVBoxLayout(g);
        dados->addWidget(g);
    }
    // Keep these four calls after the loop: from here on each middle group exists, has a layout
    // and sits in the Dados tab.
    MontaContrato();
    MontaRegraFinanceira();
    MontaBoletins();
    MontaAnimaisAbastecimento();
    // Closing of commissions and purchase freight.
    PnlContaCorrente = painel(TabSheetDados, "PnlContaCorrente");
    auto* contaCorrente = new QHBoxLayout(PnlContaCorrente);
    contaCorrente->addWidget(new QLabel(QStringLiteral("Fechamento Comissão Venda"), PnlContaCorrente));
    DBContaCorrente = new ui::DBEdit(QStringLiteral("DBContaCorrente"), PnlContaCorrente);
    DBContaCorrente->setDataSource(&lista_->DS_Nota_Entrada);
    DBContaCorrente->setDataField(QStringLiteral("ID_CONTA_CORRENTE_AGENTE"));
    SbtContaCorrente = new ui::SpeedButton(QStringLiteral("SbtContaCorrente"), QStringLiteral("..."), PnlContaCorrente);
    contaCorrente->addWidget(DBContaCorrente);
    contaCorrente->addWidget(SbtContaCorrente);
    contaCorrente->addStretch(1);
    ui::bindClick(SbtContaCorrente, this, &TF_Nota_Entrada_Detalhe::SbtContaCorrenteClick);
    ui::bindExit(DBContaCorrente, this, &TF_Nota_Entrada_Detalhe::DBContaCorrenteExit);
    // F3 in the edit does what a click on the button beside it does, and other keys go through
    // untouched. The key is set to zero before the click runs.
    ui::ControlEvents::of(DBContaCorrente)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        ui::performClick(SbtContaCorrente);
    };
    Pnl_FechamentoComissaEntidade = painel(TabSheetDados, "Pnl_FechamentoComissaEntidade");
    auto* comissao = new QHBoxLayout(Pnl_FechamentoComissaEntidade);
    Lb_ComissaoEntidade = rotulo(Pnl_FechamentoComissaEntidade, "Lb_ComissaoEntidade", "Fechamento Comissão Compra");
    comissao->addWidget(Lb_ComissaoEntidade);
    DBE_ComissaoEntidade = new ui::DBEdit(QStringLiteral("DBE_ComissaoEntidade"), Pnl_FechamentoComissaEntidade);
    DBE_ComissaoEntidade->setDataSource(&lista_->DS_Nota_Entrada);
    DBE_ComissaoEntidade->setDataField(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"));
    b_comissaoentidade =
        new ui::SpeedButton(QStringLiteral("b_comissaoentidade"), QStringLiteral("..."), Pnl_FechamentoComissaEntidade);
    comissao->addWidget(DBE_ComissaoEntidade);
    comissao->addWidget(b_comissaoentidade);
    comissao->addStretch(1);
    ui::bindClick(b_comissaoentidade, this, &TF_Nota_Entrada_Detalhe::b_comissaoentidadeClick);
    ui::bindExit(DBE_ComissaoEntidade, this, &TF_Nota_Entrada_Detalhe::DBE_ComissaoEntidadeExit);
    ui::ControlEvents::of(DBE_ComissaoEntidade)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        ui::performClick(b_comissaoentidade);
    };
    dados->addWidget(PnlContaCorrente);
    // This panel goes to the top of the Dados tab, while the sales one is appended at its end.
    // DBEdit28Exit shows at most one of the two.
    dados->insertWidget(0, Pnl_FechamentoComissaEntidade);

    // Transport: the volumes.
    PnlQuantVol = painel(tbsTransporte, "PnlQuantVol");
    auto* volumes = new QHBoxLayout(PnlQuantVol);
    volumes->addWidget(new QLabel(QStringLiteral("Volumes"), PnlQuantVol));
    static_cast<QVBoxLayout*>(tbsTransporte->layout())->insertWidget(1, PnlQuantVol);

    // Impostos: the debit-account taxes.
    GrOutrosImpostos = grupo(TabSheetImpostos, "GrOutrosImpostos", "Outros Impostos");
    new QVBoxLayout(GrOutrosImpostos);
    static_cast<QVBoxLayout*>(TabSheetImpostos->layout())->addWidget(GrOutrosImpostos, 1);
    // Called once the group has its layout and its place in the tab.
    MontaOutrosImpostos();

    // Financeiro: the apportionment-table panel and the titles' buttons.
    Panel9 = painel(TabSheetCusto, "Panel9");
    new QHBoxLayout(Panel9);
    static_cast<QVBoxLayout*>(TabSheetCusto->layout())->insertWidget(0, Panel9);
    auto* botoes = new QHBoxLayout();
    b_add_vencimento =
        new ui::SpeedButton(QStringLiteral("b_add_vencimento"), QStringLiteral("Adiciona"), TabSheetCusto);
    b_modifica_vencimento =
        new ui::SpeedButton(QStringLiteral("b_modifica_vencimento"), QStringLiteral("Modifica"), TabSheetCusto);
    b_exclui_vencimento =
        new ui::SpeedButton(QStringLiteral("b_exclui_vencimento"), QStringLiteral("Exclui"), TabSheetCusto);
    // The menu actions belong to the grid and merely click the matching buttons, so menu and
    // buttons run the same handlers. Whoever enables or disables one set has to do the same with
    // the other, as AplicaCategoria does.
    Adiciona2 = new QAction(QStringLiteral("&Adiciona"), DBGrid2);
    Modifica2 = new QAction(QStringLiteral("&Modifica"), DBGrid2);
    Exclui2 = new QAction(QStringLiteral("&Exclui"), DBGrid2);
    Adiciona2->setObjectName(QStringLiteral("Adiciona2"));
    Modifica2->setObjectName(QStringLiteral("Modifica2"));
    Exclui2->setObjectName(QStringLiteral("Exclui2"));
    for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) botoes->addWidget(b);
    ui::bindClick(b_add_vencimento, this, &TF_Nota_Entrada_Detalhe::b_add_vencimentoClick);
    ui::bindClick(b_modifica_vencimento, this, &TF_Nota_Entrada_Detalhe::b_modifica_vencimentoClick);
    ui::bindClick(b_exclui_vencimento, this, &TF_Nota_Entrada_Detalhe::b_exclui_vencimentoClick);
    for (QAction* a : {Adiciona2, Modifica2, Exclui2}) DBGrid2->addAction(a);
    connect(Adiciona2, &QAction::triggered, this, [this] { b_add_vencimento->click(); });
    connect(Modifica2, &QAction::triggered, this, [this] { b_modifica_vencimento->click(); });
    connect(Exclui2, &QAction::triggered, this, [this] { b_exclui_vencimento->click(); });
    // With this policy Qt builds the grid's context menu from the actions added to it, so no menu
    // object is needed.
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    botoes->addStretch(1);
    static_cast<QVBoxLayout*>(TabSheetCusto->layout())->addLayout(botoes);

    // Tabs the category shows.
    TabSheetEquipamento =
        PageControl1->addPage(QStringLiteral("TabSheetEquipamento"), QStringLiteral("Histórico do Bem"));
    TabInvoice = PageControl1->addPage(QStringLiteral("TabInvoice"), QStringLiteral("Invoices"));
    tsDocumentosRelacionados =
        PageControl1->addPage(QStringLiteral("tsDocumentosRelacionados"), QStringLiteral("Documentos Relacionados"));
    TabSheetFrete = PageControl1->addPage(QStringLiteral("TabSheetFrete"), QStringLiteral("Rateio de Frete"));
    tabAnexos = PageControl1->addPage(QStringLiteral("tabAnexos"), QStringLiteral("Anexos"));
    TabSheetConferencia = PageControl1->addPage(QStringLiteral("TabSheetConferencia"), QStringLiteral("Conferência"));
    // These calls come after all the pages have been added, so the page pointers are set by the
    // time they run.
    MontaDocumentosRelacionados();
    MontaInvoices();
    MontaHistoricoEquipamento();
    MontaAnexos();
    MontaConferencia();
    // The freight tab shows until a category's rules hide it.
    for (ui::TabSheet* t : {TabSheetEquipamento, TabInvoice, tsDocumentosRelacionados}) t->setTabVisible(false);

    ui::bindClick(b_categoria, this, &TF_Nota_Entrada_Detalhe::b_categoriaClick);
    ui::bindExit(DBEdit28, this, &TF_Nota_Entrada_Detalhe::DBEdit28Exit);
    // DBEdit28KeyDown tests for 114, the Windows virtual key code of F3, which differs from
    // Qt::Key_F3. The code is translated here and other keys are passed on as they are.
    ui::bindKeyDown(DBEdit28, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        DBEdit28KeyDown(key == Qt::Key_F3 ? 114 : key);
    });
}

// The one way this code writes header fields. The header must be in edit or insert state when a
// value really changes, which the callers ensure with editando.
void TF_Nota_Entrada_Detalhe::muda(const char* nome, const QVariant& valor) {
    // A value the header already holds is not written again, so a show that
    // changes nothing leaves the note unchanged.
    db::Field& f = campo(nome);
    // An empty text counts as null, so writing "" to a null field does nothing and writing it to a
    // filled one clears it. Zero is not null: a null field given 0 does become 0.
    const bool nulo = valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    if (f.isNull() && nulo) return;
    if (!f.isNull() && !nulo) {
        bool a = false, b = false;
        // When both sides read as numbers they are compared as numbers, so a stored 55 equals the
        // text "55" and is left alone. When either side does not, such as "NFe", the texts are
        // compared.
        const double x = f.value().toDouble(&a), y = valor.toDouble(&b);
        if (a && b ? x == y : f.asString() == valor.toString()) return;
    }
    if (nulo)
        f.clear();
    else
        f.setValue(valor);
}

// The shortcut obeys the button: while the button is disabled, F3 opens no search.
void TF_Nota_Entrada_Detalhe::DBEdit28KeyDown(int key) {
    if (key == 114 && b_categoria->isEnabled()) ui::performClick(b_categoria);
}

// Runs the category search and then hands over to DBEdit28Exit, so a chosen code has the same
// effects as a typed one.
void TF_Nota_Entrada_Detalhe::b_categoriaClick(QObject*) {
    db::Query& n = Cabecalho();
    // The requester goes whatever the search gives.
    if (editando(n)) {
        muda("CODIGO_FUNCIONARIO", QVariant());
        muda("NOME", QVariant());
    }
    // With the category edit disabled there is no search, although the requester has been cleared
    // by then if the note was being written.
    if (!DBEdit28->isEnabled()) return;
    DBEdit28->setFocus();
    // The search window is a shared global, made on first use and kept. Its query is closed and
    // its text, result column and search mode are set anew at each call, since the previous use
    // may have left others.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QString::fromUtf8(kSqlCategoriasPermitidas));
    // The second column of kSqlCategoriasPermitidas, the category code, is what Open returns;
    // reordering that SELECT means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhida = F_PesquisaGlobal->Open();
    // A search that ends without a choice stops here, before the note is put into edit, so a note
    // that was only being looked at stays that way.
    if (escolhida.isNull()) return;
    if (!editando(n)) n.edit();
    muda("SEQUENCIAL_CATEGORIA_ENTRADA", escolhida);
    // Passing the button as sender applies the category but skips the step that moves the focus on
    // to the number.
    DBEdit28Exit(b_categoria);
}

// True from the configured start date on, that day included: with a start of 1 March, an entry on
// 1 March qualifies and one on 28 February does not. Without a start date or a valid entry date
// the answer is false.
bool TF_Nota_Entrada_Detalhe::verificaNovaDevolucaoFinanceira() {
    const QVariant inicio = LeConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    const QDate entrada = campo("DATA_ENTRADA").asDateTime().date();
    return !inicio.isNull() && inicio.isValid() && entrada.isValid() && entrada >= inicio.toDateTime().date();
}

// Reads the parameters of the note's own firm. The query is closed and opened at each call, so the
// rows follow the note when its firm differs from the last one.
void TF_Nota_Entrada_Detalhe::AbreParametros() {
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
    Q_Parametros.open();
}

// Looks up the default species and series of the note's current model, so the model must be in the
// header before this is called. With a null model the comparison in the SQL matches nothing and
// the query comes back without a row.
void TF_Nota_Entrada_Detalhe::AbreEspecieSerie() {
    Q_EspecieSerie.close();
    // The model's code is bound as text.
    const db::Field& modelo = campo("CODIGO_MODELO_DOCUMENTO");
    Q_EspecieSerie.paramByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))
        .setValue(modelo.isNull() ? QVariant() : QVariant(modelo.asString()));
    Q_EspecieSerie.open();
}

// Replaces both species and series by the rural producer's. Where model defaults are applied too,
// this is called after them, because the last write is the one that stays.
void TF_Nota_Entrada_Detalhe::EspecieSerieProdutorRural() {
    AbreParametros();
    muda("ESPECIE", Q_Parametros.fieldByName("ESPECIE_NFE_ENT_PRODUTOR_RURAL").value());
    muda("SERIE", Q_Parametros.fieldByName("SERIE_NFE_ENT_PRODUTOR_RURAL").value());
}

// Applies the category in the header to the whole window, whether the user left the edit or
// b_categoriaClick called it. It reads the category, sets the flags, lets AplicaCategoria do the
// bulk, then settles panels and focus from the flags left behind. The numbered steps depend on
// that order.
void TF_Nota_Entrada_Detalhe::DBEdit28Exit(QObject* sender) {
    db::Query& n = Cabecalho();
    const QVariant codigo = campo("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    const bool inserindo = n.state() == db::State::Insert;

    // 1. Three flags in any state; the rest only while the note is written.
    db::Query cat(DataBaseName());
    cat.open(QString::fromUtf8(kSqlCategoria), {{QStringLiteral("CATEGORIA"), codigo}});
    auto c = [&cat](const char* nome) { return int(cat.fieldByName(nome).asInteger()); };
    if (!cat.isEmpty()) {
        // The flag is the inverse of the column: set when the category does not print a return
        // note. A code with no category row leaves all three flags as they were.
        v_atualiza_boletim = c("IMPRIME_NOTA_DEVOLUCAO") == 0;
        NFE_transferenciaICMS = c("NOTA_TRANSFERENCIA_ICMS");
        NFeEstorno = c("NFE_ESTORNO");
    }
    // Everything below may write to the header, so a note open just for viewing stops here.
    if (!editando(n)) return;
    // 2.
    tsDocumentosRelacionados->setTabVisible(false);
    // 3. Only an active category the user may use is named; the typed code stays.
    if (inserindo || codigo != n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").oldValue()) {
        db::Query permitida(DataBaseName());
        // The condition can simply be appended because the base query ends inside its WHERE, and
        // its OR is in parentheses, so the code restricts both the categories without a user list
        // and those with one.
        permitida.open(
            QString::fromUtf8(kSqlCategoriasPermitidas) + QStringLiteral(" AND C.CODIGO_CATEGORIA = :CATEGORIA"),
            {{QStringLiteral("CATEGORIA"), codigo}});
        // A code that is inactive or not allowed to the user gives an empty name, which muda turns
        // into null. Names are cut to 40 characters.
        muda("NOME_CATEGORIA",
             permitida.isEmpty() ? QString() : permitida.fieldByName("Descrição").asString().left(40));
    }
    // 4.
    vInformarQtdeAuxMovEstoque = lista_->vCalculoFaturamento == QLatin1String("METODO_M") && !cat.isEmpty()
                                     ? c("INFORMAR_QTDE_AUX_MOV_ESTOQUE")
                                     : 0;
    // An unknown code skips this whole step, so tabs, groups and header keep what the previous
    // category gave them.
    if (!cat.isEmpty()) AplicaCategoria(cat, inserindo);
    // 25-26.
    if (!cat.isEmpty() && !cat.fieldByName("OBRIGATORIO_ORDEM_COMPRA").isNull())
        obriga_ordem_compra = c("OBRIGATORIO_ORDEM_COMPRA");
    // MAX returns one row even when no group matches, and the outer NVL makes that 0; a single
    // active group for the table is enough to give 1.
    utiliza_workflow = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(NVL(ATIVO, 0)), 0) FROM "
                                                        "ZELTA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"),
                                         {}, 0)
                           .toInt();
    // 27.
    panel_Solicitante->setVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    // 28. Closing panels.
    PnlContaCorrente->setVisible(valida_comissao);
    // The sales commission takes precedence over both purchase closings, which share this one
    // panel and its edit.
    Pnl_FechamentoComissaEntidade->setVisible(!valida_comissao &&
                                              (valida_comissao_compra || valida_fechamento_frete_compra));
    // When a category asks for both purchase closings, the commission caption is the one shown.
    Lb_ComissaoEntidade->setText(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                        : QStringLiteral("Fechamento Frete Compra"));
    // 29.
    for (ui::SpeedButton* b : {SpeedButton8, SpeedButton9}) b->setEnabled(solicita_boletim_ocorrencia == 1);
    // 30.
    if (inserindo && campo("CODIGO_MODELO_DOCUMENTO").asString() == QLatin1String("55"))
        muda("ESPECIE", QStringLiteral("NFe"));
    // 31. Leaving the edit itself goes on to the number.
    if (sender == DBEdit28)
        for (QWidget* w :
             std::initializer_list<QWidget*>{DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem, DBEdtCNPJPessoa})
            if (w->isEnabled() && w->isVisibleTo(this)) {
                // The first control in the list that is enabled and not hidden gets the focus. For
                // the firm's own electronic note DBEdit4, DBEdit25 and DBEdit30 are disabled, so
                // the focus goes to dbNFOrigem on a complement and otherwise to DBEdtCNPJPessoa,
                // if that one is available.
                w->setFocus();
                break;
            }
    // 32. The freight defaults compare with the category of the previous exit.
    ExibeAbaEnergia();
    exibePageControlInferior();
    AplicaModalidadesCategoria();
    // Must stay after AplicaModalidadesCategoria: stored earlier, the old and the new category
    // would be equal and a change could not be noticed.
    v_sequencial_categoria_entrada_old = codigo;
    ReiniciaConsultaChaveAcesso();
}

// Needs a category row in cat and a header in edit or insert state; DBEdit28Exit checks both.
// Later steps read what earlier ones wrote, such as the model and the rural producer flag, so
// steps cannot be moved freely. With inserindo false, most defaults are held back to spare what a
// stored note already has.
void TF_Nota_Entrada_Detalhe::AplicaCategoria(db::Query& cat, bool inserindo) {
    auto c = [&cat](const char* nome) { return int(cat.fieldByName(nome).asInteger()); };
    // 5.
    vNFE_Produtor_Rural = c("NFE_PRODUTOR_RURAL");
    utiliza_registroc100 = c("EFD_REGISTROC100");
    vObrigatorioTituloPagar = c("OBRIGATORIO_TITULO_PAGAR");
    vRealizaApontamentoRetornoNotaRemessa = c("REALIZAR_APONTAMENTO_RET_REM");
    utilizaQuantidadeCaixa = c("UTILIZA_QUANTIDADE_CAIXA");
    // These three flags are only recorded here; DBEdit28Exit turns them into visible panels after
    // this method returns.
    valida_comissao = c("VALIDA_COMISSAO") == 1;
    valida_comissao_compra = c("VALIDA_COMISSAO_COMPRA") == 1;
    valida_fechamento_frete_compra = c("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
    vNF_Frete = c("FRETE");
    solicitarBoletimOcorrencia = c("SOLICITAR_BOLETIM_OCORRENCIA");
    // 6-8.
    if (inserindo) {
        muda("EH_FRETE", c("FRETE"));
        muda("CREDITO_CIAP", cat.fieldByName("CREDITO_CIAP").value());
        muda("EXIGE_OS_MNT_APLICACAO_DIRETA", cat.fieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA").value());
    }
    // Written for stored notes too, unlike the defaults around it, so the print flag follows the
    // category whenever it is applied.
    muda("IMPRIME_NOTA", c("IMPRIME_NOTA_DEVOLUCAO"));
    if (inserindo) {
        muda("CODIGO_MODELO_DOCUMENTO", cat.fieldByName("CODIGO_MODELO_EFD").value());
        muda("DESCRICAO_MODELO_DOCUMENTO", cat.fieldByName("DESCRICAO_MODELO_EFD").value());
        muda("ID_MODELO_DOCUMENTO_EFD", cat.fieldByName("ID_MODELO_DOCUMENTO_EFD").value());
        muda("SERIE", cat.fieldByName("SERIE_MODELO_EFD").value());
        // Read back from the header after the write, so it holds the model the category has just
        // given and not the one before.
        v_codigo_modelo_documento_old = campo("CODIGO_MODELO_DOCUMENTO").value();
    }
    // 9-10.
    ExibeChaveAcesso();
    v_credito_icms_ativo_permanente = c("CREDITO_ICMS_ATIVO_PERMANENTE");
    if (vNFE_Produtor_Rural == 1) EspecieSerieProdutorRural();
    // 11. A fixed-asset credit carries no values and no titles of its own.
    const bool ativo = v_credito_icms_ativo_permanente == 1;
    for (ui::DBEdit* e : {DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10}) {
        // The amount is zeroed only for a fixed-asset credit and only when the edit is bound to a
        // field. Going back to another category enables the edits again but does not bring the old
        // amounts back.
        if (ativo && e->field()) muda(e->dataField().toLatin1().constData(), 0);
        e->setEnabled(!ativo);
        PintaCampo(e, !ativo);
    }
    for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->setEnabled(!ativo);
    for (QAction* a : {Adiciona2, Modifica2, Exclui2}) a->setEnabled(!ativo);
    // The grid stays enabled even when its buttons and menu are off, so the titles can still be
    // looked at.
    DBGrid2->setEnabled(true);
    // 12.
    PnRecepcao->setVisible(c("SOLICITA_NUMERO_RECEPCAO") == 1);
    Estoque = c("ESTOQUE");
    // 13. The destination state of a freight note.
    TabSheetFrete->setTabVisible(false);
    const bool frete = c("FRETE") == 1;
    LabelUFDestino->setVisible(frete);
    DBLookupComboBox1->setVisible(frete);
    if (frete) {
        Panel9->setVisible(true);
        // The states are read afresh, and the list is reloaded only after the query is open again,
        // since that is where it gets its rows.
        Q_UF.close();
        Q_UF.open();
        DBLookupComboBox1->reloadList();
    } else {
        Q_UF.close();
        // A category other than freight leaves no destination state behind, in stored notes as
        // well.
        muda("UF_DESTINO", QVariant());
    }
    // 14.
    const bool livro = c("LIVRO_FISCAL") == 1, debito = c("CONTA_DEBITO") == 1;
    // Either reason is enough for the tab, and each group then has its own test. A category with
    // just CONTA_DEBITO set shows the tab with the other taxes, and without the ICMS/IPI group
    // unless INCLUIR_ESC_PIS_COFINS is 1.
    TabSheetImpostos->setTabVisible(livro || debito);
    GrIcmsIpi->setVisible(livro || c("INCLUIR_ESC_PIS_COFINS") == 1);
    GrOutrosImpostos->setVisible(debito);
    // 15. Tabs and the middle groups of the Dados tab.
    TabSheetEquipamento->setTabVisible(c("INFORMAR_EQUIPAMENTO_ITEM") == 1);
    TabInvoice->setTabVisible(c("UTILIZA_INVOICE") == 1);
    // The first match wins, in the order bulletin, supply order, expense contract, and GroupBox1
    // is what remains when none applies. A category with both the bulletin and the supply order
    // set is treated as a bulletin one.
    if (c("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        GroupBox6->setVisible(true);
        // The rule depends on the entry date as well as on the category, so the same category may
        // show it for one note and not for another.
        GRB_RegraFinanceira->setVisible(verificaNovaDevolucaoFinanceira());
        GroupBox1->setVisible(false);
        gbOrdemAbastecimento->setVisible(false);
        solicita_boletim_ocorrencia = 1;
        exige_ordem_abastecimento = 0;
    } else if (c("EXIGE_ORDEM_ABASTECIMENTO") == 1) {
        gbOrdemAbastecimento->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{GroupBox6, GRB_RegraFinanceira, GroupBox1})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
        exige_ordem_abastecimento = 1;
    } else if (c("CONTRATO_DESPESA") == 1) {
        grbContratoDespesas->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, GroupBox6, GRB_RegraFinanceira,
                                                          gbOrdemAbastecimento, gbCartaFrete, groupOrdemCompraAnimais})
            w->setVisible(false);
        solicita_boletim_ocorrencia = exige_ordem_abastecimento = 0;
        contrato_despesa = 1;
    } else {
        GroupBox1->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{GroupBox6, GRB_RegraFinanceira, gbOrdemAbastecimento})
            w->setVisible(false);
        solicita_boletim_ocorrencia = exige_ordem_abastecimento = contrato_despesa = 0;
    }
    // Tested apart from the chain above and after it, so it overrides what the chain has just
    // shown. With the bulletin flag also set, solicita_boletim_ocorrencia goes from 1 back to 0,
    // and DBEdit28Exit then disables the bulletin buttons.
    if (c("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{GroupBox6, GRB_RegraFinanceira, GroupBox1})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
        groupOrdemCompraAnimais->setVisible(true);
    }
    // 16.
    tbsContabil->setTabVisible(LeConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
    // 17. The transport sub-tab.
    const QString modelo = campo("CODIGO_MODELO_DOCUMENTO").asString();
    // Model codes are compared as text. For a new note the model is the one the category wrote a
    // few steps earlier; for a stored note it is the note's own.
    const bool transporte = c("REGISTRO_88_GRF") == 1 || c("IMPORTACAO") == 1 || c("NFE_ESTORNO") == 1 ||
                            modelo == QLatin1String("57") || modelo == QLatin1String("63") ||
                            modelo == QLatin1String("67") || NFeEstorno == 1;
    tbsTransporte->setTabVisible(transporte);
    if (transporte) {
        DBEditPlaca->setEditMask(QStringLiteral("LLL 0A00"));
        if (c("IMPORTACAO") == 1 || NFeEstorno == 1) PnlQuantVol->setVisible(true);
    } else {
        DBEditPlaca->setEditMask(QString());
        PnlQuantVol->setVisible(false);
    }
    // 18. Transport controls; the modality list comes with the freight defaults.
    if (!frete || transporte) {
        // Transport goes before freight: a freight category whose note has model 57 comes this
        // way, and the branch below is left to freight notes with no transport reason. With
        // neither, nothing is changed here.
        if (transporte) {
            AbreParametros();
            ExibePlacaVeiculo(true);
        }
    } else {
        PnlTransporte->setVisible(true);
        ExibePlacaVeiculo(false);
    }
    // 19. The counterpart, and the number of a return the firm prints.
    const bool devolucao = c("DEVOLUCAO") == 1;
    HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
    // A note has one counterpart: a return goes to a client, so the supplier is cleared, and any
    // other entry clears the client.
    muda(devolucao ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE", QVariant());
    bool numeracaoPropria = false;
    if (devolucao && inserindo && c("IMPRIME_NOTA_DEVOLUCAO") == 1) {
        AbreParametros();
        // Kept for the series step further down, which must not put the model's default over the
        // firm's own series.
        numeracaoPropria = Q_Parametros.fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger() == 1;
        if (!numeracaoPropria) {
            // A note in situation F keeps its species and series; the same test guards the model
            // defaults further down.
            if (Situacao() != QLatin1String("F")) {
                AbreEspecieSerie();
                if (!Q_EspecieSerie.fieldByName("SERIE_PADRAO").isNull())
                    muda("SERIE", Q_EspecieSerie.fieldByName("SERIE_PADRAO").value());
                muda("ESPECIE", Q_EspecieSerie.fieldByName("ESPECIE_PADRAO").value());
                if (!Q_EspecieSerie.fieldByName("FORMATO_SERIE").isNull())
                    muda("SERIE", Q_EspecieSerie.fieldByName("SERIE_FORMATADA").value());
                if (vNFE_Produtor_Rural == 1) EspecieSerieProdutorRural();
            }
        } else {
            const QString serie = Q_Parametros.fieldByName("SERIE_MATERIA_PRIMA").asString();
            const QString especie = Q_Parametros.fieldByName("ESPECIE_MATERIA_PRIMA").asString();
            muda("SERIE", serie);
            muda("ESPECIE", especie);
            // A number already in the note is kept, so leaving the category edit again does not
            // renumber it. Otherwise, with 120 as the highest outgoing number and 125 as the
            // highest own-issued entry of that species and series, the note gets 126; with neither
            // it gets 1.
            if (campo("NOTA_ENTRADA").isNull())
                muda("NOTA_ENTRADA", db::Query::scalar(QString::fromUtf8(kSqlProximaDevolucao),
                                                       {{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()},
                                                        {QStringLiteral("ESPECIE"), especie},
                                                        {QStringLiteral("SERIE"), serie}}));
        }
    }
    // 20. The origin note of a complement.
    const bool complemento = c("NOTA_COMPLEMENTO") == 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{LblNFOrigem, dbNFOrigem, b_NF_Origem, LblSerieComplemento, dbSerieOrigem})
        w->setVisible(complemento);
    // Without the flag the hidden fields are emptied too, so no origin note stays in the header
    // unseen.
    if (!complemento) {
        muda("NOTA_COMPLEMENTO", QVariant());
        muda("SERIE_COMPLEMENTO", QVariant());
    }
    // 21. The firm's own electronic note: its number comes from the database,
    // asked once per new note and kind, as each request spends a number.
    const bool propria = lista_->utiliza_nfe == 1 && c("IMPRIME_NOTA_DEVOLUCAO") == 1;
    if (propria) {
        AbreParametros();
        if (inserindo) {
            // Returns and other own notes take their species and series from different columns of
            // the firm's parameters; the two names must be switched together.
            const char* serie = devolucao ? "SERIE_DEVOLUCAO_SAIDA" : "SERIE_MATERIA_PRIMA";
            const char* especie = devolucao ? "ESPECIE_DEVOLUCAO_SAIDA" : "ESPECIE_MATERIA_PRIMA";
            muda("SERIE", Q_Parametros.fieldByName(serie).value());
            muda("ESPECIE", Q_Parametros.fieldByName(especie).value());
            // The rural producer is tested first, so a producer's return is asked for as NEP and
            // not as DS.
            const QString tipo = vNFE_Produtor_Rural == 1 ? QStringLiteral("NEP")
                                 : devolucao              ? QStringLiteral("DS")
                                                          : QStringLiteral("NE");
            // Leaving the edit twice with the same kind reuses the number held. Changing from an
            // ordinary entry to a return turns NE into DS and asks for a new one; changing back
            // asks once more, because only the last kind is remembered.
            if (numeroNFeTipo_ != tipo || numeroNFe_.isNull()) {
                numeroNFe_ = ProximoNumeroNFe(campo("CODIGO_EMPRESA").value(), tipo);
                numeroNFeTipo_ = tipo;
            }
            muda("NOTA_ENTRADA", numeroNFe_);
            muda("ORIGEM", QStringLiteral("D"));
        }
    } else {
        if (inserindo) muda("ORIGEM", QStringLiteral("M"));
        // The series of a stored note is the one its issuer printed: the
        // model's default completes a new note, or a stored one without series.
        // A return numbered in the firm's own series keeps that series.
        if (Situacao() != QLatin1String("F") && !numeracaoPropria && (inserindo || campo("SERIE").isNull())) {
            AbreEspecieSerie();
            // A reference into Q_EspecieSerie, valid here because nothing below reopens that
            // query; EspecieSerieProdutorRural reopens Q_Parametros instead.
            const db::Field& padrao = Q_EspecieSerie.fieldByName("SERIE_PADRAO");
            if (!padrao.isNull()) muda("SERIE", padrao.value());
            // The species is completed for a new note alone, while a stored note that lacks a
            // series gets just the series.
            if (inserindo && !Q_EspecieSerie.fieldByName("ESPECIE_PADRAO").isNull())
                muda("ESPECIE", Q_EspecieSerie.fieldByName("ESPECIE_PADRAO").value());
            if (!Q_EspecieSerie.fieldByName("FORMATO_SERIE").isNull() && !padrao.isNull())
                muda("SERIE", Q_EspecieSerie.fieldByName("SERIE_FORMATADA").value());
            if (vNFE_Produtor_Rural == 1) EspecieSerieProdutorRural();
        }
    }
    // The edits are locked when the firm numbers the note itself. The loop runs in both cases, so
    // changing to a category with outside notes opens them again.
    for (ui::DBEdit* e : {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30}) {
        e->setEnabled(!propria);
        PintaCampo(e, !propria);
    }
    // 22-24.
    tsDocumentosRelacionados->setTabVisible(c("RELACIONAR_DOCUMENTOS") == 1);
    const bool material = c("POSSUI_RECEPCAO_MATERIAL") == 1;
    // Material reception implies physical reception, and so does the occurrence bulletin; any of
    // the three shows the group.
    const bool fisica = c("POSSUI_RECEPCAO_FISICA") == 1 || c("SOLICITAR_BOLETIM_OCORRENCIA") == 1 || material;
    grpRecepcaoFisica->setVisible(fisica);
    if (fisica) {
        // The grid is reused from one category to the next, so visibility and captions are set
        // both ways. For material the quantity columns are hidden and the weight columns carry the
        // quantity, hence their caption "Quantidade" instead of "Kg".
        for (const char* q : {"QtdeNota", "QtdeRecepcao", "QtdeCompl", "QtdeDev", "DifQtde"})
            RecepcaoFisica->column(QStringLiteral("RecepcaoFisicaDB") + QString::fromLatin1(q))->setVisible(!material);
        for (const char* p : {"PesoNota", "PesoRecepcao", "PesoCompl", "PesoDev", "DifPeso"})
            RecepcaoFisica->column(QStringLiteral("RecepcaoFisicaDB") + QString::fromLatin1(p))
                ->setCaption(material ? QStringLiteral("Quantidade") : QStringLiteral("Kg"));
    }
    // Both conditions are needed: an import outside that rule, or the rule without an import,
    // leaves the flag off.
    v_nf_importacao_cat108 = c("IMPORTACAO") == 1 && c("PORTARIA_CAT108_2013") == 1;
}

} // namespace zelta
